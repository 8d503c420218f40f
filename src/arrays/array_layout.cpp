/*
 * Lays out a zone's speaker array. LayAxis splits one dimension into a count, a spacing and an end
 * distance, and LayOutZone applies it to the sub-arrays of each room shape, then counts the
 * speakers and chains a wiring estimate. Every check runs before anything is written: the base
 * spacing, the whole-foot extents, the speaker count and the wiring range. Only once all of them
 * pass are the sub-arrays, the count, the estimate and the plan written. Polygon rooms go to
 * LayOutOutlineZone instead. Room area, the legend text and clearing of sub-arrays complete the
 * results that the designer shows.
 */
#include "arrays/array_layout.h"

#include "units/quantities.h"

#include <cmath>
#include <limits>

#include "arrays/outline_array.h"
#include "arrays/spacing_rules.h"
#include "platform/numbers.h"

namespace arrays {

using store::ProjectRecord;

// Example with D=100 and S=12: c is about 8.33, so n=8 and f is about 0.33, giving 9 speakers at
// 11 ft with end (100-88)/2 = 6. With D=25 and S=12: f is about 0.08, giving 2 at 12 ft with end
// 6.5.
AxisLayout LayAxis(int32_t D, int32_t S)
{
    AxisLayout a;
    if (D < 0) D = 0;
    if (S < 1) S = 1;
    if (D <= S) {
        a.count = 1;
        a.spacing = 0;
        a.end = float(D) / 2.0f;
        return a;
    }
    // Example with D=20 and S=12: spacing is RoundHalfEven(10) = 10 and the end is 5.
    if (D <= 2 * S) {
        a.count = 2;
        a.spacing = int32_t(platform::RoundHalfEven(double(D) / 2.0));
        a.end = float(double(D - a.spacing) / 2.0);
        return a;
    }
    const float c = float(D) / float(S);
    const int32_t n = int32_t(c);
    const float f = c - float(n);
    if (f <= 0.25f) {
        a.count = n;
        a.spacing = S;
    } else if (f < 0.75f) {
        a.count = n + 1;
        a.spacing = S - 1;
    } else {
        a.count = n + 1;
        a.spacing = S;
    }
    a.end = float(double(D - (a.count - 1) * a.spacing) / 2.0);
    return a;
}

namespace {

platform::Message Refusal(const QString& text)
{
    return {text, QStringLiteral("Array Error"), platform::Buttons::Ok, platform::Icon::Critical};
}

// A plan dimension as whole feet when it lies in 1 to 9999.
bool WholeFeet(double v, int32_t& out)
{
    // The bounds are checked on the unrounded value, so NaN fails. The second check refuses 0.5,
    // which rounds half to even to 0.
    if (!(v >= 0.5 && v < MaxDimensionFeet + 0.5)) return false;
    out = int32_t(platform::RoundHalfEven(v));
    return out >= 1 && out <= MaxDimensionFeet;
}

SubArray Lay(int32_t lx, int32_t ly, int32_t S)
{
    const AxisLayout l = LayAxis(lx, S);
    const AxisLayout w = LayAxis(ly, S);
    return {l.count, l.spacing, l.end, w.count, w.spacing, w.end};
}

// One step of the wiring estimate: the value rounded half to even, refused
// when it leaves the 32-bit range.
bool Wire(double v, int32_t& e)
{
    // The estimate is chained, with each step reading the previous E, so one refused step refuses
    // the whole estimate.
    if (!std::isfinite(v) || std::fabs(v) > 2.0e9) return false;
    e = int32_t(platform::RoundHalfEven(v));
    return true;
}

struct Extents {
    int32_t L = 0, W = 0, NL = 0, NW = 0, CPx = 0, CPy = 0;
};

} // namespace

LayoutOutcome LayOutZone(ProjectRecord& wk, int z, DesignState& s, int16_t wiringStyle)
{
    LayoutOutcome out;
    const int16_t shape = wk.RoomShape[z];
    // A spacing below 1 means the zone's location and conditions are not complete yet, so the zone
    // is refused before anything is set.
    const int16_t S = BaseSpacingFor(wk, z, s.module->SpacingOffset);
    if (S < 1) {
        out.refusal = Refusal(QStringLiteral("The speaker location and conditions of the zone are not complete. "
                                             "Choose them before creating the array."));
        return out;
    }
    // Set before the polygon branch and the dimension checks, so the module holds S even when the
    // layout is then refused.
    s.module->BaseSpacing = S;
    if (shape == store::ShapePolygon) return LayOutOutlineZone(wk, z, s, S, wiringStyle);

    // The extents of the shape, checked before anything is written.
    const PlanValues& pv = s.Plan;
    Extents x;
    bool ok = true;
    // Rectangles and left triangles take their size from the zone record; every other shape takes
    // it from the designer's plan values.
    const bool useRoom = shape == store::ShapeRect || shape == store::ShapeLeftTriangle;
    ok = useRoom ? WholeFeet(double(wk.RoomLeng[z]), x.L) && WholeFeet(double(wk.RoomWidth[z]), x.W)
                 : WholeFeet(pv.RoomLeng, x.L) && WholeFeet(pv.RoomWidth, x.W);
    const bool notch = shape >= store::ShapeUpperLeftNotch && shape <= store::ShapeLowerRightNotch;
    if (ok && (notch || shape == store::ShapeCore))
        ok = WholeFeet(pv.ExclLeng, x.NL) && WholeFeet(pv.ExclWidth, x.NW);
    // A notch must leave at least 1 ft of room on both axes.
    if (ok && notch) ok = x.L - x.NL >= 1 && x.W - x.NW >= 1;
    // The core's position plus its size must leave at least 1 ft beyond it on both axes.
    if (ok && shape == store::ShapeCore)
        ok = WholeFeet(pv.CoreLengPos, x.CPx) && WholeFeet(pv.CoreWidthPos, x.CPy) && x.L - x.NL - x.CPx >= 1
             && x.W - x.NW - x.CPy >= 1;
    // Shape codes outside the rectangle-to-core range are refused.
    if (ok && (shape < store::ShapeRect || shape > store::ShapeCore)) ok = false;
    if (!ok) {
        out.refusal = Refusal(QStringLiteral("The dimensions of the zone do not leave room for an array. "
                                             "Please start a new design and enter them again."));
        return out;
    }

    const double WL = wk.ZoneWireLeng;
    int64_t N = 0;
    int32_t E = 0;
    bool wireOk = true;
    SubArray A, B, C, D;
    switch (shape) {
    case store::ShapeRect:
        A = Lay(x.L, x.W, S);
        N = A.Speakers();
        // Example with WL=10, 5 rows across and N=40: E becomes 10*4 = 40, then 40*10 + 40 = 440.
        wireOk = Wire(WL * double(A.WidthCount - 1), E) && Wire(double(N) * WL + E, E);
        break;
    case store::ShapeLeftTriangle: {
        A = Lay(x.L, x.W, S);
        // The grid covers the whole bounding rectangle, but only positions that InsideTriangle
        // accepts are counted, so N can be less than A.Speakers().
        for (int32_t i = 0; i < A.LengCount; ++i)
            for (int32_t j = 0; j < A.WidthCount; ++j)
                if (InsideTriangle(A.X(i), A.Y(j), A.LengEnd, x.L, x.W)) ++N;
        wireOk = Wire(WL * double(A.WidthCount - 1), E) && Wire(double(N) * WL + E, E);
        break;
    }
    case store::ShapeCore:
        // A is the strip before the core and C the strip after it, both at full width. B and D lie
        // beside the core, before and after it across the width.
        A = Lay(x.CPx, x.W, S);
        B = Lay(x.NL, x.CPy, S);
        C = Lay(x.L - x.NL - x.CPx, x.W, S);
        D = Lay(x.NL, x.W - x.NW - x.CPy, S);
        N = A.Speakers() + B.Speakers() + C.Speakers() + D.Speakers();
        wireOk = Wire(WL * double(A.WidthCount - 1), E) && Wire(WL * double(B.WidthCount - 1) + E, E)
                 && Wire(WL * double(C.WidthCount - 1) + E, E)
                 && Wire(WL * double(D.WidthCount - 1 + N) + E, E);
        break;
    default:  // the notched rooms: B beside the notch, A the full length
        B = Lay(x.L - x.NL, x.NW, S);
        A = Lay(x.L, x.W - x.NW, S);
        N = A.Speakers() + B.Speakers();
        wireOk = Wire(WL * double(B.WidthCount - 1), E) && Wire(WL * double(A.WidthCount - 1 + N) + E, E);
        break;
    }
    // The count is stored as int16_t, so it is checked against MaxArraySpkrs before anything is
    // written.
    if (N > MaxArraySpkrs) {
        out.refusal = Refusal(QStringLiteral("The array would hold") + platform::NumText(double(N))
                              + QStringLiteral(" speakers, more than a zone can hold. Please start a new design "
                                               "with smaller dimensions."));
        return out;
    }
    if (!wireOk) {
        out.refusal = Refusal(QStringLiteral("The zone wire length per speaker is too large to estimate the "
                                             "wiring. Please correct it in the service costs."));
        return out;
    }

    PutSub(wk, z, SubId::A, A);
    // B is written only for notch and core shapes, and C and D only for the core; other sub-arrays
    // keep their values.
    if (shape != store::ShapeRect && shape != store::ShapeLeftTriangle) PutSub(wk, z, SubId::B, B);
    if (shape == store::ShapeCore) {
        PutSub(wk, z, SubId::C, C);
        PutSub(wk, z, SubId::D, D);
    }
    wk.ZoneArraySpkrs[z] = int16_t(N);
    s.WireEstimate = E;
    out.laidOut = true;
    out.spacing = S;
    out.plan = ZonePlan(wk, z, pv, wiringStyle);
    return out;
}

int32_t RoomArea(const ProjectRecord& wk, int z)
{
    const int64_t L = wk.RoomLeng[z], W = wk.RoomWidth[z];
    double a = 0;
    switch (wk.RoomShape[z]) {
    case store::ShapeRect: a = double(L * W); break;
    // Integer division truncates the triangle's area; for example, 15 by 7 gives 52.
    case store::ShapeLeftTriangle: a = double((L * W) / 2); break;
    case store::ShapePolygon: {
        const store::RoomOutline* o = store::ZoneOutline(wk, z);
        a = o ? platform::RoundHalfEven(store::OutlineArea(*o)) : 0.0;
        break;
    }
    default:
        // Notched and core rooms subtract the excluded rectangle, and the result is rounded half
        // to even.
        a = platform::RoundHalfEven(double(L * W) - double(wk.ExclWidth[z]) * double(wk.ExclLeng[z]));
        break;
    }
    // The result is clamped to the int32 range, and a non-finite area gives 0.
    if (!std::isfinite(a)) return 0;
    if (a > double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (a < double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int32_t(a);
}

QString RoomAreaLine(int32_t area, const units::Formatter& say)
{
    if (area < 1) return {};
    return QStringLiteral("Room Area is ") + say.area(units::Area::SquareFeet(area));
}

QString SymbolLegend(const ProjectRecord& wk, int z)
{
    const bool rv2 = wk.SystemType == store::SysRaveVezudu2;
    if (wk.ZoneSpkrLocation[z] == store::LocUnderFloor)
        return rv2 ? QStringLiteral("Circle=Normal  Square= Plus 3 dB") : QStringLiteral("Circle=1 Watt  Square= 2 Watts");
    if (wk.ZoneCeilMaterial[z] == store::MaterialGypsum)
        return rv2 ? QStringLiteral("Square= Higher Level") : QStringLiteral("Square = 2 Watts");
    return rv2 ? QStringLiteral("Circle=Normal Level") : QStringLiteral("Circle=1 Watt");
}

QString CreateArrayNote()
{
    return QStringLiteral("You may remove speakers by clicking on them. Press ADD SPEAKERS to add speakers not in the array.");
}

bool AddSpeakersEnabled(const ProjectRecord& wk) { return wk.SystemType != store::SysRaveVezudu2; }

PlanGeometry ClearArrayResults(ProjectRecord& wk, int z, DesignState& s)
{
    const int16_t shape = wk.RoomShape[z];
    PlanGeometry g;
    // A rectangle returns an empty geometry. Other shapes reload the plan values from the zone and
    // return its outline.
    if (shape != store::ShapeRect) {
        s.Plan.RoomLeng = float(wk.RoomLeng[z]);
        s.Plan.RoomWidth = float(wk.RoomWidth[z]);
        s.Plan.ExclLeng = wk.ExclLeng[z];
        s.Plan.ExclWidth = wk.ExclWidth[z];
        g = ZoneOutlinePlan(wk, z, s.Plan);
    }
    // Only A and B are cleared here; ClearSubArrays clears all four.
    PutSub(wk, z, SubId::A, {});
    PutSub(wk, z, SubId::B, {});
    return g;
}

void ClearSubArrays(ProjectRecord& wk, int z)
{
    for (SubId id : {SubId::A, SubId::B, SubId::C, SubId::D}) PutSub(wk, z, id, {});
}

} // namespace arrays
