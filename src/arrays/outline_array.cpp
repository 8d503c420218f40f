#include "arrays/outline_array.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "arrays/spacing_rules.h"
#include "platform/numbers.h"
#include "units/quantities.h"
#include "units/units.h"

namespace arrays {

namespace {

platform::Message OutlineRefusal(const QString& text)
{
    return {text, QStringLiteral("Array Error"), platform::Buttons::Ok, platform::Icon::Critical};
}

// LayAxis's rule on an exact length D (feet): the same counts and spacings
// for a whole D, the end distance exact.
void Axis(double D, int32_t S, int32_t& count, int32_t& spacing, float& end)
{
    if (!(D > 0)) D = 0;
    if (S < 1) S = 1;
    if (D <= S) {
        count = 1;
        spacing = 0;
    } else if (D <= 2.0 * S) {
        count = 2;
        spacing = int32_t(platform::RoundHalfEven(D / 2.0));
    } else {
        const float c = float(D) / float(S);
        const int32_t n = int32_t(c);
        const float f = c - float(n);
        if (f <= 0.25f) {
            count = n;
            spacing = S;
        } else if (f < 0.75f) {
            count = n + 1;
            spacing = S - 1;
        } else {
            count = n + 1;
            spacing = S;
        }
    }
    end = float((D - double(count - 1) * double(spacing)) / 2.0);
}

// A little below the edge distance still keeps it: a speaker exactly at the
// distance (a rectangle's end) must not fall to rounding.
constexpr double EdgeSlackFt = 1e-4;

} // namespace

SubArray OutlineGrid(const store::RoomOutline& o, int32_t S)
{
    const QRectF box = store::OutlineBounds(o);
    SubArray a;
    Axis(box.width(), S, a.LengCount, a.LengSpacing, a.LengEnd);
    Axis(box.height(), S, a.WidthCount, a.WidthSpacing, a.WidthEnd);
    return a;
}

double OutlineEdgeDistance(const SubArray& grid) { return std::min(double(grid.LengEnd), double(grid.WidthEnd)); }

OutlineSpeakers ClipGrid(const store::RoomOutline& o, const SubArray& grid, std::size_t limit)
{
    OutlineSpeakers out;
    if (o.corners.size() < 3 || grid.LengCount < 1 || grid.WidthCount < 1) return out;
    // a grid that is not the outline's (a damaged file's) places nothing
    const QRectF box = store::OutlineBounds(o);
    const double xLast = double(grid.LengEnd) + double(grid.LastCol()) * double(grid.LengSpacing);
    const double yLast = double(grid.WidthEnd) + double(grid.LastRow()) * double(grid.WidthSpacing);
    if (grid.LengSpacing < 0 || grid.WidthSpacing < 0 || (grid.LengSpacing == 0 && grid.LengCount > 1)
        || (grid.WidthSpacing == 0 && grid.WidthCount > 1) || !(xLast <= box.right() + 1) || !(yLast <= box.bottom() + 1)
        || !(grid.LengEnd >= 0) || !(grid.WidthEnd >= 0))
        return out;
    const double e = OutlineEdgeDistance(grid);
    const auto walls = store::OutlineWalls(o);
    std::vector<double> xs;
    for (int32_t j = 0; j < grid.WidthCount; ++j) {
        const double y = grid.Y(j);
        // where the row crosses the walls: the inside runs between pairs
        xs.clear();
        for (const auto& [a, b] : walls)
            if ((a.y() > y) != (b.y() > y)) xs.push_back(a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            const double lo = xs[k] + e - EdgeSlackFt, hi = xs[k + 1] - e + EdgeSlackFt;
            if (lo > hi) continue;
            int32_t i0 = 0, i1 = grid.LastCol();
            if (grid.LengSpacing > 0) {
                i0 = std::max<int32_t>(0, int32_t(std::floor((lo - grid.LengEnd) / grid.LengSpacing)));
                i1 = std::min<int32_t>(grid.LastCol(), int32_t(std::ceil((hi - grid.LengEnd) / grid.LengSpacing)));
            }
            for (int32_t i = i0; i <= i1; ++i) {
                const double x = grid.X(i);
                if (x < lo || x > hi) continue;
                if (store::DistanceToWalls(o, x, y) < e - EdgeSlackFt) continue;
                if (out.speakers.size() >= limit) {
                    out.more = true;
                    return out;
                }
                out.speakers.push_back({i, j, grid.X(i), grid.Y(j)});
            }
        }
    }
    return out;
}

platform::Outcome<store::RoomOutline> SetZoneOutline(store::ProjectRecord& wk, int zone, const store::RoomOutline& outline)
{
    if (zone < 0 || zone > store::MaxZones)
        return platform::Outcome<store::RoomOutline>::Failed(QStringLiteral("There is no zone %1.").arg(zone));
    const QString before = store::OutlineFault(outline, false);
    if (!before.isEmpty())
        return platform::Outcome<store::RoomOutline>::Failed(QStringLiteral("The room cannot be taken: ") + before + ".");
    const store::RoomOutline o = store::AtOrigin(outline);
    const QString fault = store::OutlineFault(o, true);
    if (!fault.isEmpty())
        return platform::Outcome<store::RoomOutline>::Failed(QStringLiteral("The room cannot be taken: ") + fault + ".");
    const QRectF box = store::OutlineBounds(o);
    wk.RoomShape[zone] = store::ShapePolygon;
    wk.RoomLeng[zone] = int32_t(std::ceil(box.width() - 1e-9));
    wk.RoomWidth[zone] = int32_t(std::ceil(box.height() - 1e-9));
    wk.ExclLeng[zone] = wk.ExclWidth[zone] = 0;
    wk.CoreLengPos[zone] = wk.CoreWidthPos[zone] = 0;
    wk.ZoneArea[zone] = int32_t(platform::RoundHalfEven(store::OutlineArea(o)));
    wk.ZoneArraySpkrs[zone] = 0;
    wk.DelSpkrCount[zone] = 0;
    ClearSubArrays(wk, zone);
    store::PutZoneOutline(wk, zone, o);
    return o;
}

LayoutOutcome LayOutOutlineZone(store::ProjectRecord& wk, int z, DesignState& s, int16_t S, int16_t wiringStyle)
{
    LayoutOutcome out;
    const store::RoomOutline* o = store::ZoneOutline(wk, z);
    if (!o || !store::OutlineFault(*o, true).isEmpty()) {
        out.refusal = OutlineRefusal(QStringLiteral("The zone has no room outline to lay the array in. Please take the "
                                             "room from the drawing again."));
        return out;
    }
    const int16_t used = OutlineSpacing(*o, S);
    const SubArray A = OutlineGrid(*o, used);
    const OutlineSpeakers clip = ClipGrid(*o, A);
    if (clip.more) {
        out.refusal = OutlineRefusal(QStringLiteral("The array would hold more than %1 speakers, more than a zone can hold. "
                                             "Please take a smaller room.")
                                  .arg(MaxArraySpkrs));
        return out;
    }
    if (clip.speakers.empty()) {
        out.refusal = OutlineRefusal(QStringLiteral("The room's outline leaves no place for a speaker at this spacing. "
                                             "Please choose more speakers or another room."));
        return out;
    }
    // as a rectangle: a run along every row used, then a speaker's length each
    const int64_t N = int64_t(clip.speakers.size());
    int32_t rows = 0, lastRow = -1;
    for (const OutlineSpeaker& p : clip.speakers)
        if (p.row != lastRow) {
            ++rows;
            lastRow = p.row;
        }
    const double WL = wk.ZoneWireLeng;
    const double estimate = WL * double(rows - 1) + double(N) * WL;
    if (!std::isfinite(estimate) || std::fabs(estimate) > 2.0e9) {
        out.refusal = OutlineRefusal(QStringLiteral("The zone wire length per speaker is too large to estimate the "
                                             "wiring. Please correct it in the service costs."));
        return out;
    }
    const int32_t first = int32_t(platform::RoundHalfEven(WL * double(rows - 1)));
    PutSub(wk, z, SubId::A, A);
    PutSub(wk, z, SubId::B, {});
    wk.ZoneArraySpkrs[z] = int16_t(N);
    wk.ZoneArea[z] = int32_t(platform::RoundHalfEven(store::OutlineArea(*o)));
    s.WireEstimate = int32_t(platform::RoundHalfEven(double(N) * WL + first));
    out.laidOut = true;
    out.spacing = used;
    out.plan = ZonePlan(wk, z, PlanValuesOf(wk, z), wiringStyle);
    return out;
}

int16_t OutlineSpacing(const store::RoomOutline& o, int16_t S)
{
    if (S < 1) return S;
    const int16_t closest = int16_t(std::max(4.0, std::ceil(double(S) * 0.6)));
    for (int32_t t = S; t >= closest; --t)
        if (!ClipGrid(o, OutlineGrid(o, t), 1).speakers.empty()) return int16_t(t);
    return S;
}

QString CloserSpacingNote(const store::ProjectRecord& wk, int16_t used, int16_t S)
{
    if (used < 1 || used >= S) return QString();
    const units::Formatter say = units::Formatter::Of(wk);
    return QStringLiteral("The room's narrow part has no speaker at the %1 its ceiling gives: the array is laid out "
                          "at %2.")
        .arg(say.length(units::Length::Feet(S), units::form::ShortFt).trimmed(),
             say.length(units::Length::Feet(used), units::form::ShortFt).trimmed());
}

std::vector<bool> PerimeterOf(const OutlineSpeakers& s)
{
    const auto key = [](int32_t i, int32_t j) { return (int64_t(j) << 32) | uint32_t(i); };
    std::unordered_set<int64_t> kept;
    for (const OutlineSpeaker& p : s.speakers) kept.insert(key(p.col, p.row));
    std::vector<bool> out;
    out.reserve(s.speakers.size());
    for (const OutlineSpeaker& p : s.speakers)
        out.push_back(!kept.count(key(p.col - 1, p.row)) || !kept.count(key(p.col + 1, p.row))
                      || !kept.count(key(p.col, p.row - 1)) || !kept.count(key(p.col, p.row + 1)));
    return out;
}

PlanGeometry OutlineWallsPlan(const store::RoomOutline& o)
{
    PlanGeometry g;
    for (const auto& [a, b] : store::OutlineWalls(o))
        g.items.push_back({PlanItemKind::Diagonal, float(a.x()), float(a.y()), float(b.x()), float(b.y())});
    return g;
}

PlanGeometry ZoneOutlinePlan(const store::ProjectRecord& wk, int z, const PlanValues& pv)
{
    if (wk.RoomShape[z] != store::ShapePolygon) return RoomOutline(wk.RoomShape[z], pv);
    const store::RoomOutline* o = store::ZoneOutline(wk, z);
    return o && store::OutlineFault(*o, true).isEmpty() ? OutlineWallsPlan(*o) : PlanGeometry{};
}

PlanGeometry OutlineZonePlan(const store::ProjectRecord& wk, int z, int16_t)
{
    const store::RoomOutline* o = store::ZoneOutline(wk, z);
    if (!o || !store::OutlineFault(*o, true).isEmpty()) return {};
    PlanGeometry g = OutlineWallsPlan(*o);
    const SubArray A = GetSub(wk, z, SubId::A);
    const OutlineSpeakers clip = ClipGrid(*o, A, std::size_t(MaxArraySpkrs));
    const std::vector<bool> perimeter = PerimeterOf(clip);
    for (std::size_t k = 0; k < clip.speakers.size(); ++k) {
        const OutlineSpeaker& p = clip.speakers[k];
        g.items.push_back({SpeakerSymbol(wk, z, perimeter[k]), p.x, p.y, 0, 0});
        ++g.speakers;
    }
    // the wiring: each row's run, then from the row's end (right on even
    // rows, left on odd ones) to the nearest speaker of the next row
    std::size_t k = 0;
    int rowNr = 0;
    const OutlineSpeaker* prevEnd = nullptr;
    while (k < clip.speakers.size()) {
        std::size_t e = k;
        while (e + 1 < clip.speakers.size() && clip.speakers[e + 1].row == clip.speakers[k].row) ++e;
        const OutlineSpeaker& a = clip.speakers[k];
        const OutlineSpeaker& b = clip.speakers[e];
        if (e > k) g.items.push_back({PlanItemKind::Wire, a.x, a.y, b.x, b.y});
        if (prevEnd) {
            const OutlineSpeaker* best = &a;
            for (std::size_t m = k; m <= e; ++m)
                if (std::fabs(clip.speakers[m].x - prevEnd->x) < std::fabs(best->x - prevEnd->x)) best = &clip.speakers[m];
            g.items.push_back({PlanItemKind::Wire, prevEnd->x, prevEnd->y, best->x, best->y});
        }
        prevEnd = rowNr % 2 == 0 ? &b : &a;
        ++rowNr;
        k = e + 1;
    }
    return g;
}

OutlineRoomView OutlineRoomShown(const store::ProjectRecord& wk, int z)
{
    OutlineRoomView v;
    const store::RoomOutline* o = store::ZoneOutline(wk, z);
    if (!o) return v;
    const QRectF box = store::OutlineBounds(*o);
    // as the boxes show a length (the unit is the boxes' caption): metres
    // with centimetres, feet to the tenth
    const units::System sys = units::ProjectSystem(wk);
    const units::Formatter say = units::Formatter::Of(wk);
    const units::FeetForm tenths{units::Digits::Pattern, "#0.0", ""};
    auto text = [&](double feet) {
        return sys == units::System::Metric ? units::LengthBoxText(feet, sys) : say.length(units::Length::Feet(feet), tenths);
    };
    v.lengthBox = text(box.width());
    v.widthBox = text(box.height());
    const int holes = int(o->holes.size());
    v.note = QStringLiteral("The room's outline of %1 corners%2 is taken from the drawing; its bounding size is "
                            "shown. Press Close to go on.")
                 .arg(o->corners.size())
                 .arg(holes == 0 ? QString()
                                 : holes == 1 ? QStringLiteral(" and 1 hole")
                                              : QStringLiteral(" and %1 holes").arg(holes));
    return v;
}

} // namespace arrays
