#include "floorplan/measured_room.h"

#include <algorithm>
#include <cmath>

#include "store/codes.h"
#include "units/units.h"

namespace floorplan {

namespace {

using units::MetresPerFoot;

bool whole(double feet) { return std::abs(feet - std::round(feet)) < 1e-9; }

std::vector<QPointF> rect(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

}  // namespace

double MeasuredFeet(double feet, bool metric)
{
    if (!std::isfinite(feet) || feet <= 0) return 0;
    if (metric) return std::round(feet * MetresPerFoot * 100) / 100 / MetresPerFoot;
    return std::round(feet * 120) / 120;
}

std::optional<TakenRoom> MeasuredRoom(const CapturedRoom& r, bool metric, double feetPerUnit, double clickFeet)
{
    if (!(feetPerUnit > 0)) return std::nullopt;
    const double snap = std::isfinite(clickFeet) && clickFeet > 0 ? std::min(clickFeet, 0.49) : 0;
    auto kept = [&](double feet) {
        const double whole = std::round(feet);
        return std::abs(feet - whole) <= snap ? whole : MeasuredFeet(feet, metric);
    };
    const double L = kept(r.length), W = kept(r.width);
    const double e = kept(r.exclLength), f = kept(r.exclWidth);
    const double cx = kept(r.corePosLength), cy = kept(r.corePosWidth);
    const int16_t s = r.shape;
    const bool notch = s >= store::ShapeUpperLeftNotch && s <= store::ShapeLowerRightNotch;
    const bool core = s == store::ShapeCore;
    bool allWhole = whole(L) && whole(W);
    if (notch || core) allWhole = allWhole && whole(e) && whole(f);
    if (core) allWhole = allWhole && whole(cx) && whole(cy);
    if (allWhole) return std::nullopt;

    TakenRoom t;
    std::vector<QPointF>& c = t.outline.corners;
    if (s == store::ShapeRect) c = rect(0, 0, L, W);
    else if (s == store::ShapeUpperLeftNotch) c = {{e, 0}, {L, 0}, {L, W}, {0, W}, {0, f}, {e, f}};
    else if (s == store::ShapeUpperRightNotch) c = {{0, 0}, {L - e, 0}, {L - e, f}, {L, f}, {L, W}, {0, W}};
    else if (s == store::ShapeLowerLeftNotch) c = {{0, 0}, {L, 0}, {L, W}, {e, W}, {e, W - f}, {0, W - f}};
    else if (s == store::ShapeLowerRightNotch) c = {{0, 0}, {L, 0}, {L, W - f}, {L - e, W - f}, {L - e, W}, {0, W}};
    else if (core) {
        c = rect(0, 0, L, W);
        t.outline.holes.push_back(rect(cx, cy, cx + e, cy + f));
    } else if (s == store::ShapeLeftTriangle) c = {{0, 0}, {L, W}, {0, W}};       // the upper right corner cut
    else if (s == store::ShapeRightTriangle) c = {{L, 0}, {L, W}, {0, W}};       // the upper left corner cut
    else return std::nullopt;
    t.place = r.place;
    const QTransform toPlan = RoomToPlan(t.place, feetPerUnit);
    for (const QPointF& p : c) t.ring.push_back(toPlan.map(p));
    for (const auto& h : t.outline.holes) {
        std::vector<QPointF> ring;
        for (const QPointF& p : h) ring.push_back(toPlan.map(p));
        t.holes.push_back(std::move(ring));
    }
    return t;
}

}  // namespace floorplan
