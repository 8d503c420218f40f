/*
 * Builds a zone's plan geometry: items to draw (symbols, wires, walls, hatching, excluded boxes)
 * and a parallel list of seats, one per symbol in item order. ShapePlan dispatches on the room
 * shape. A polygon goes to the outline code and a left triangle to AddTriangle. Other shapes start
 * from RoomOutline's excluded box; each sub-array is then added through AddArea and neighbouring
 * sub-arrays are joined by a wire. SpeakerSymbol chooses each symbol from the zone's ceiling
 * material, or from its perimeter place under an access floor. ShapeSpeakers pairs symbols with
 * seats again, and the Find functions hit-test symbols by position.
 */
#include "arrays/plan_geometry.h"

#include <algorithm>

#include <cmath>

#include "arrays/outline_array.h"
#include "platform/numbers.h"

namespace arrays {

using store::ProjectRecord;

namespace {

// Rounds half to even: 2.5 becomes 2, 3.5 becomes 4.
float R(double v) { return float(platform::RoundHalfEven(v)); }

// How an area chooses its symbols and draws its joins.
enum class AreaKind { Rect, Core, Notch };

// One sub-array placed at the origin (x0, y0), with what its kind needs to choose perimeter
// symbols and joins.
struct Area {
    SubId id;
    SubArray sa;
    float x0 = 0, y0 = 0;
    AreaKind kind = AreaKind::Rect;
    int16_t shape = 0;
    int16_t strip = 0;     // notch areas: StripTop or StripBottom
    int16_t boundary = 0;  // notch areas: the boundary x Q
};

// A group whose counts cannot be drawn (negative, or more speakers than any
// zone holds, as a damaged file could carry) draws nothing.
bool Drawable(const SubArray& s)
{
    return s.LengCount > 0 && s.WidthCount > 0 && s.Speakers() <= MaxArraySpkrs;
}

PlanItemKind SymbolKind(const ProjectRecord& wk, int z, bool perimeter) { return SpeakerSymbol(wk, z, perimeter); }

// The first and last columns are always perimeter. In an upper-left notch room with NL 10 and
// B.LengEnd 5, the boundary is 15. An A speaker at x 12 satisfies rx <= 15, so it lies beyond Q. A
// is the bottom strip there, so if it sits in A's first row it faces the notch and is perimeter.
bool NotchPerimeter(const Area& a, int32_t i, int32_t j, float rx)
{
    const SubArray& s = a.sa;
    if (i == 0 || i == s.LastCol()) return true;
    const bool leftNotch = a.shape == store::ShapeUpperLeftNotch || a.shape == store::ShapeLowerLeftNotch;
    const bool upperNotch = a.shape == store::ShapeUpperLeftNotch || a.shape == store::ShapeUpperRightNotch;
    const bool beyondQ = leftNotch ? rx <= float(a.boundary) : rx >= float(a.boundary);
    if (a.strip == store::StripTop) {
        if (j == 0) return true;
        // the full-length strip above a lower notch: its last row faces the notch
        return !upperNotch && j == s.LastRow() && beyondQ;
    }
    if (j == s.LastRow()) return true;
    // the full-length strip below an upper notch: its first row faces the notch
    return upperNotch && j == 0 && beyondQ;
}

void Line(PlanGeometry& g, PlanItemKind k, float x1, float y1, float x2, float y2)
{
    g.items.push_back({k, x1, y1, x2, y2});
}

void AddArea(PlanGeometry& g, const ProjectRecord& wk, int z, const Area& a, int16_t wiringStyle)
{
    const SubArray& s = a.sa;
    if (!Drawable(s)) return;
    // Core and notch areas place symbols at rounded feet, while rectangles keep exact positions.
    // The notch perimeter test uses the rounded x.
    const bool rounded = a.kind != AreaKind::Rect;
    for (int32_t i = 0; i < s.LengCount; ++i) {
        for (int32_t j = 0; j < s.WidthCount; ++j) {
            const float x = a.x0 + s.X(i);
            const float y = a.y0 + s.Y(j);
            const float sx = rounded ? R(x) : x;
            const float sy = rounded ? R(y) : y;
            bool perimeter;
            if (a.kind == AreaKind::Notch) perimeter = NotchPerimeter(a, i, j, sx);
            else perimeter = i == 0 || i == s.LastCol() || j == 0 || j == s.LastRow();
            // The item and the seat are pushed together, so the k-th symbol matches the k-th seat;
            // ShapeSpeakers relies on this.
            g.items.push_back({SymbolKind(wk, z, perimeter), sx, sy, 0, 0});
            g.seats.push_back({a.id, i, j});
            ++g.speakers;
        }
    }
    const float xFirst = a.x0 + s.X(0), xLast = a.x0 + s.X(s.LastCol());
    const float yFirst = a.y0 + s.Y(0), yLast = a.y0 + s.Y(s.LastRow());
    for (int32_t j = 0; j < s.WidthCount; ++j) {
        const float y = a.y0 + s.Y(j);
        Line(g, PlanItemKind::Wire, xFirst, y, xLast, y);
    }
    // A notch area gets one vertical run, down its last column for left notches and its first
    // column otherwise. In first-column style the run goes down the first column. Otherwise the
    // rows are joined serpentine: with 3 rows, rows 0 and 1 join at the last column and rows 1 and
    // 2 at the first.
    if (a.kind == AreaKind::Notch) {
        const bool lastColumn = a.shape == store::ShapeUpperLeftNotch || a.shape == store::ShapeLowerLeftNotch;
        const float x = lastColumn ? xLast : xFirst;
        Line(g, PlanItemKind::Wire, x, yFirst, x, yLast);
    } else if (wiringStyle == store::WiringFirstColumn) {
        Line(g, PlanItemKind::Wire, xFirst, yFirst, xFirst, yLast);
    } else {
        for (int32_t j = 0; j + 1 < s.WidthCount; ++j) {
            const float x = j % 2 == 0 ? xLast : xFirst;
            Line(g, PlanItemKind::Wire, x, a.y0 + s.Y(j), x, a.y0 + s.Y(j + 1));
        }
    }
}

// Exact position of column i, row j of a sub-array at an origin.
struct Pt {
    float x, y;
};
Pt At(const SubArray& s, float x0, float y0, int32_t i, int32_t j) { return {x0 + s.X(i), y0 + s.Y(j)}; }

void Link(PlanGeometry& g, Pt a, Pt b) { Line(g, PlanItemKind::Wire, a.x, a.y, b.x, b.y); }

// The wiring style is not used: the triangle always has row runs and a first-column run.
void AddTriangle(PlanGeometry& g, const ProjectRecord& wk, int z, int16_t)
{
    const int32_t L = wk.RoomLeng[z];
    const int32_t W = wk.RoomWidth[z];
    const SubArray s = GetSub(wk, z, SubId::A);
    if (Drawable(s)) {
        for (int32_t i = 0; i < s.LengCount; ++i) {
            for (int32_t j = 0; j < s.WidthCount; ++j) {
                const float x = s.X(i), y = s.Y(j);
                // Kept only when x + lengEnd < y x L / W. With L 30, W 20 and lengEnd 5, at y 10
                // the right side is 15, so only x below 10 is kept.
                if (!InsideTriangle(x, y, s.LengEnd, L, W)) continue;
                // The last column is not tested here, only the first column and the first and last
                // rows.
                const bool perimeter = i == 0 || j == 0 || j == s.LastRow();
                g.items.push_back({SymbolKind(wk, z, perimeter), R(x), R(y), 0, 0});
                g.seats.push_back({SubId::A, i, j});
                ++g.speakers;
                // The test is monotone in x, so column i-1 in the same row is also inside and the
                // wire joins two drawn speakers.
                if (i > 0) Line(g, PlanItemKind::Wire, s.X(i - 1), y, x, y);
            }
        }
        Line(g, PlanItemKind::Wire, 0, s.WidthEnd, s.LengEnd, s.WidthEnd);
        // One vertical run down the first column joins the rows.
        Line(g, PlanItemKind::Wire, s.X(0), s.Y(0), s.X(0), s.Y(s.LastRow()));
    }
    // The diagonal wall is drawn even when the sub-array is not drawable.
    Line(g, PlanItemKind::Diagonal, 0, 0, float(L), float(W));
    // Hatching is drawn only for positive dimensions within MaxDimensionFeet, which also bounds
    // the loop.
    if (W <= 0 || L <= 0 || W > MaxDimensionFeet || L > MaxDimensionFeet) return;
    const int32_t step = HatchStep(W);
    // p is the diagonal's x at y = k. With L 30, W 20 and k 10, p is 15. That gives a line from
    // (15, 10) to (30, 10) and one from (15, 0) to (15, 10).
    for (int32_t k = 0; k <= W; k += step) {
        const float p = float(double(k) * double(L) / double(W));
        Line(g, PlanItemKind::Hatch, p, float(k), float(L), float(k));
        Line(g, PlanItemKind::Hatch, p, 0, p, float(k));
    }
}

} // namespace

PlanItemKind SpeakerSymbol(const ProjectRecord& wk, int z, bool perimeter)
{
    // Under an access floor, perimeter speakers are circles and inner ones squares. Otherwise
    // gypsum ceilings get squares and all other materials circles.
    if (wk.ZoneSpkrLocation[z] == store::LocUnderFloor)
        return perimeter ? PlanItemKind::Circle : PlanItemKind::Square;
    return wk.ZoneCeilMaterial[z] == store::MaterialGypsum ? PlanItemKind::Square : PlanItemKind::Circle;
}

PlanValues PlanValuesOf(const ProjectRecord& wk, int z)
{
    PlanValues p;
    p.RoomLeng = float(wk.RoomLeng[z]);
    p.RoomWidth = float(wk.RoomWidth[z]);
    p.ExclLeng = wk.ExclLeng[z];
    p.ExclWidth = wk.ExclWidth[z];
    p.CoreLengPos = wk.CoreLengPos[z];
    p.CoreWidthPos = wk.CoreWidthPos[z];
    return p;
}

bool InsideTriangle(float x, float y, float lengEnd, int32_t L, int32_t W)
{
    // Refuses W <= 0 before it is used as a divisor.
    if (W <= 0) return false;
    const float left = x + lengEnd;
    const float right = float(double(y) * double(L) / double(W));
    return left < right;
}

int32_t HatchStep(int32_t W)
{
    // W / 10 rounded half to even, at least 1: W 25 gives 2, and W 4 gives 0, raised to 1.
    const double s = platform::RoundHalfEven(double(W) / 10.0);
    return s < 1 ? 1 : int32_t(s);
}

// Gives only the notch or core box, or the triangle's diagonal; other shapes get an empty
// geometry.
PlanGeometry RoomOutline(int16_t shape, const PlanValues& pv)
{
    PlanGeometry g;
    const float L = pv.RoomLeng, W = pv.RoomWidth, NL = pv.ExclLeng, NW = pv.ExclWidth;
    auto box = [&](float x1, float y1, float x2, float y2) {
        g.items.push_back({PlanItemKind::ExclArea, x1, y1, x2, y2});
    };
    switch (shape) {
    case store::ShapeUpperLeftNotch: box(0, 0, NL, NW); break;
    case store::ShapeUpperRightNotch: box(L - NL, 0, L, NW); break;
    case store::ShapeLowerLeftNotch: box(0, W - NW, NL, W); break;
    case store::ShapeLowerRightNotch: box(L - NL, W - NW, L, W); break;
    case store::ShapeLeftTriangle: Line(g, PlanItemKind::Diagonal, 0, 0, L, W); break;
    case store::ShapeCore: box(pv.CoreLengPos, pv.CoreWidthPos, pv.CoreLengPos + NL, pv.CoreWidthPos + NW); break;
    default: break;
    }
    return g;
}

PlanGeometry ZonePlan(const ProjectRecord& wk, int z, const PlanValues& pv, int16_t wiringStyle)
{
    return ShapePlan(wk, z, wk.RoomShape[z], pv, wiringStyle);
}

std::vector<PlacedSpeaker> ShapeSpeakers(const ProjectRecord& wk, int z, int16_t shape)
{
    // A right triangle is drawn as a left triangle and its columns are mirrored. With LastCol 4,
    // column 0 becomes 4 and column 1 becomes 3.
    const bool mirrored = shape == store::ShapeRightTriangle;
    const PlanGeometry g = ShapePlan(wk, z, mirrored ? int16_t(store::ShapeLeftTriangle) : shape,
                                     PlanValuesOf(wk, z), 0);
    std::vector<PlacedSpeaker> out;
    out.reserve(g.seats.size());
    std::size_t next = 0;
    // The next seat belongs to each symbol item, in the order AddArea and AddTriangle pushed them.
    for (std::size_t k = 0; k < g.items.size(); ++k) {
        if (!g.isSymbol(k)) continue;
        PlacedSpeaker s{g.seats.at(next++), g.items[k].kind};
        if (mirrored) s.seat.col = GetSub(wk, z, s.seat.group).LastCol() - s.seat.col;
        out.push_back(s);
    }
    // column by column from the left, as every other plan goes
    if (mirrored)
        std::stable_sort(out.begin(), out.end(), [](const PlacedSpeaker& a, const PlacedSpeaker& b) {
            return a.seat.col != b.seat.col ? a.seat.col < b.seat.col : a.seat.row < b.seat.row;
        });
    return out;
}

PlanGeometry ShapePlan(const ProjectRecord& wk, int z, int16_t shape, const PlanValues& pv, int16_t wiringStyle)
{
    if (shape == store::ShapePolygon) return OutlineZonePlan(wk, z, wiringStyle);
    if (shape == store::ShapeLeftTriangle) {
        // RoomOutline of a left triangle would add a diagonal, and AddTriangle draws its own, so
        // the triangle starts from an empty geometry.
        PlanGeometry g;  // the triangle's drawing starts on a cleared picture
        AddTriangle(g, wk, z, wiringStyle);
        return g;
    }
    PlanGeometry g = RoomOutline(shape, pv);
    const float L = pv.RoomLeng, W = pv.RoomWidth, NL = pv.ExclLeng, NW = pv.ExclWidth;
    const SubArray A = GetSub(wk, z, SubId::A);
    const SubArray B = GetSub(wk, z, SubId::B);
    switch (shape) {
    case store::ShapeRect:
        AddArea(g, wk, z, {SubId::A, A, 0, 0, AreaKind::Rect, shape, 0, 0}, wiringStyle);
        break;
    case store::ShapeUpperLeftNotch:
    case store::ShapeUpperRightNotch:
    case store::ShapeLowerLeftNotch:
    case store::ShapeLowerRightNotch: {
        const bool left = shape == store::ShapeUpperLeftNotch || shape == store::ShapeLowerLeftNotch;
        const bool upper = shape == store::ShapeUpperLeftNotch || shape == store::ShapeUpperRightNotch;
        // B lies beside the notch: at x NL for left notches, else 0, and at the top for upper
        // notches, else at W - NW. A starts below the notch (ay NW) for upper notches, else at 0.
        const float bx = left ? NL : 0, by = upper ? 0 : W - NW;
        const float ay = upper ? NW : 0;
        const int16_t bStrip = upper ? store::StripTop : store::StripBottom;
        const int16_t aStrip = upper ? store::StripBottom : store::StripTop;
        // With L 40, NL 10 and B.LengEnd 4, a right notch gives q = 26. q is kept as int16 when it
        // fits, else 0.
        const double q = left ? double(B.LengEnd) + double(NL) : double(L) - double(NL) - double(B.LengEnd);
        const int16_t boundary = platform::FitsInt16(q) ? platform::CInt(q) : 0;
        AddArea(g, wk, z, {SubId::B, B, bx, by, AreaKind::Notch, shape, bStrip, 0}, wiringStyle);
        AddArea(g, wk, z, {SubId::A, A, 0, ay, AreaKind::Notch, shape, aStrip, boundary}, wiringStyle);
        // The wire joins the B corner to the A corner nearest it, and only when both groups can be
        // drawn.
        if (Drawable(A) && Drawable(B)) {
            switch (shape) {
            case store::ShapeUpperLeftNotch:
                Link(g, At(B, bx, by, B.LastCol(), B.LastRow()), At(A, 0, ay, A.LastCol(), 0));
                break;
            case store::ShapeUpperRightNotch:
                Link(g, At(B, bx, by, 0, B.LastRow()), At(A, 0, ay, 0, 0));
                break;
            case store::ShapeLowerLeftNotch:
                Link(g, At(A, 0, ay, A.LastCol(), A.LastRow()), At(B, bx, by, B.LastCol(), 0));
                break;
            default:
                Link(g, At(A, 0, ay, 0, A.LastRow()), At(B, bx, by, 0, 0));
                break;
            }
        }
        break;
    }
    case store::ShapeCore: {
        const SubArray C = GetSub(wk, z, SubId::C);
        const SubArray D = GetSub(wk, z, SubId::D);
        const float cpx = pv.CoreLengPos, cpy = pv.CoreWidthPos;
        const float cx = cpx + NL, dy = cpy + NW;
        AddArea(g, wk, z, {SubId::A, A, 0, 0, AreaKind::Core, shape, 0, 0}, wiringStyle);
        // A lead from the left wall (x 0) to A's first speaker, in its row.
        if (Drawable(A)) Link(g, At(A, 0, 0, 0, 0), {0, A.Y(0)});
        AddArea(g, wk, z, {SubId::B, B, cpx, 0, AreaKind::Core, shape, 0, 0}, wiringStyle);
        // The chain runs A to B to C along the top, and D, below the core, is joined to A's last
        // speaker.
        if (Drawable(A) && Drawable(B)) Link(g, At(B, cpx, 0, 0, 0), At(A, 0, 0, A.LastCol(), 0));
        AddArea(g, wk, z, {SubId::C, C, cx, 0, AreaKind::Core, shape, 0, 0}, wiringStyle);
        if (Drawable(B) && Drawable(C)) Link(g, At(C, cx, 0, 0, 0), At(B, cpx, 0, B.LastCol(), 0));
        AddArea(g, wk, z, {SubId::D, D, cpx, dy, AreaKind::Core, shape, 0, 0}, wiringStyle);
        if (Drawable(A) && Drawable(D))
            Link(g, At(D, cpx, dy, 0, D.LastRow()), At(A, 0, 0, A.LastCol(), A.LastRow()));
        break;
    }
    default:
        break;
    }
    return g;
}

// Gives the first symbol in item order whose square (half-width scale) or circle (radius scale)
// holds the point, or -1.
int FindSymbolAt(const PlanGeometry& g, float x, float y, float scale)
{
    for (std::size_t k = 0; k < g.items.size(); ++k) {
        if (!g.isSymbol(k)) continue;
        const PlanItem& it = g.items[k];
        const float dx = x - it.x1, dy = y - it.y1;
        if (it.kind == PlanItemKind::Square) {
            if (std::fabs(dx) <= scale && std::fabs(dy) <= scale) return int(k);
        } else if (dx * dx + dy * dy <= scale * scale) {
            return int(k);
        }
    }
    return -1;
}

int FindSymbolNear(const PlanGeometry& g, float x, float y, float scale)
{
    // Both kinds use a square reach of 1.5 x scale here: scale 2 accepts a point 3 away on each
    // axis.
    const float reach = 1.5f * scale;
    for (std::size_t k = 0; k < g.items.size(); ++k) {
        if (!g.isSymbol(k)) continue;
        if (std::fabs(x - g.items[k].x1) <= reach && std::fabs(y - g.items[k].y1) <= reach) return int(k);
    }
    return -1;
}

int FindSymbolUnderPixel(const PlanGeometry& g, float cx, float cy, float scale, float pixel)
{
    // The radius is at least half a pixel's size: scale 0.1 with pixel 0.5 becomes 0.25.
    return FindSymbolAt(g, cx, cy, std::max(scale, 0.5f * std::fabs(pixel)));
}

void AddDeletionMark(PlanGeometry& g, float x, float y) { g.items.push_back({PlanItemKind::DeletionMark, x, y, 0, 0}); }

QColor ShapeButtonColour(int button, int shape)
{
    // Red marks the button of the current shape; every other button is cyan.
    return button == shape ? QColor(255, 0, 0) : QColor(0, 255, 255);
}

} // namespace arrays
