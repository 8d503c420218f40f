/*
 * Turns a STEP building model's placements and shape items into plan footprints in metres.
 * Placement composes each IfcLocalPlacement's parent transform with its own axis placement,
 * recursing up the chain and caching every result by id in placements_. Footprint ranks a shape's
 * representation items and, for each in turn, resets depth_ and sweep_ and lets solidFootprint
 * find the profile rings, their position and the extrusion. It then carries the rings into the
 * world through place * position, scales them by scale_ and cleans them; the first item that reads
 * gives the Outline. Every failure goes through fail into why_, and Footprint reports the first
 * item's reason when none reads.
 */
#include "planfile/ifc_geometry.h"

#include <array>

#include <algorithm>
#include <cmath>

#include "planfile/found_room.h"

namespace floorplan::ifcgeo {

namespace {

using step::Value;
using step::Values;

// Deepest parent chain placementAt follows before giving up, so a loop of placements ends in an
// error rather than endless recursion.
constexpr int MaxChain = 64;
// Cap on the points one curve may gather, checked against a polyline's or point list's length and
// after each segment of a composed curve.
constexpr std::size_t MaxCurvePoints = 100000;
constexpr double ArcToleranceM = 0.02;  // the most an arc's chords stray from it

// Scales v to unit length in place; a length at or below 1e-12, infinite or NaN (the negated test
// also catches NaN) fails and leaves v unchanged.
bool normalise(double v[3])
{
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(n > 1e-12) || !std::isfinite(n)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= n;
    return true;
}

} // namespace

// Composes two transforms so that (this * b) applies b first, then this: the linear parts multiply
// and b's origin is carried through this. Example: this moving by (1,0,0) and b by (0,2,0) give a
// move by (1,2,0).
Affine Affine::operator*(const Affine& b) const
{
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            // The translation column starts from this's own origin, standing for the implicit
            // bottom row (0,0,0,1) of b.
            double s = j == 3 ? m[i][3] : 0;
            for (int k = 0; k < 3; ++k) s += m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    }
    return r;
}

void Affine::Apply(double x, double y, double z, double* ox, double* oy, double* oz) const
{
    *ox = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3];
    *oy = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3];
    *oz = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3];
}

// Finds entity id and parses its arguments; an id not in the file or arguments that do not parse
// set why_ and return false, so every caller can simply pass the false on.
bool Geometry::args(std::int64_t id, Values* a, const step::Entity** e)
{
    *e = f_.Find(id);
    if (!*e) return fail(QStringLiteral("#%1 is not in the file").arg(id));
    QString why;
    if (!f_.Arguments(**e, a, &why)) return fail(why);
    return true;
}

bool Geometry::point(std::int64_t id, double xyz[3])
{
    Values a;
    const step::Entity* e = nullptr;
    if (!args(id, &a, &e)) return false;
    // Takes one to three coordinates; missing ones stay 0, so a 2D point lies at z = 0.
    if (!f_.Is(*e, "IFCCARTESIANPOINT") || a.empty() || a[0].kind != Value::Kind::List || a[0].items.empty() ||
        a[0].items.size() > 3)
        return fail(QStringLiteral("line %1: #%2 is not a point").arg(f_.LineOf(*e)).arg(id));
    xyz[0] = xyz[1] = xyz[2] = 0;
    for (std::size_t i = 0; i < a[0].items.size(); ++i)
        if (!a[0].items[i].asNumber(&xyz[i]))
            return fail(QStringLiteral("line %1: #%2 has a coordinate that is not a number").arg(f_.LineOf(*e)).arg(id));
    return true;
}

bool Geometry::direction(std::int64_t id, double xyz[3])
{
    Values a;
    const step::Entity* e = nullptr;
    if (!args(id, &a, &e)) return false;
    if (!f_.Is(*e, "IFCDIRECTION") || a.empty() || a[0].kind != Value::Kind::List || a[0].items.empty() ||
        a[0].items.size() > 3)
        return fail(QStringLiteral("line %1: #%2 is not a direction").arg(f_.LineOf(*e)).arg(id));
    xyz[0] = xyz[1] = xyz[2] = 0;
    for (std::size_t i = 0; i < a[0].items.size(); ++i)
        if (!a[0].items[i].asNumber(&xyz[i]))
            return fail(QStringLiteral("line %1: #%2 is not a direction").arg(f_.LineOf(*e)).arg(id));
    // Directions come back unit length; a zero vector is refused here rather than giving a
    // degenerate frame later.
    if (!normalise(xyz)) return fail(QStringLiteral("line %1: #%2 is a direction of no length").arg(f_.LineOf(*e)).arg(id));
    return true;
}

// Builds a right-handed orthonormal frame whose columns are x, y, z and the location. Absent axes
// keep the defaults z = (0,0,1) and x = (1,0,0); a 2D placement has only a reference direction,
// kept level.
bool Geometry::axisPlacement(std::int64_t id, Affine* out)
{
    Values a;
    const step::Entity* e = nullptr;
    if (!args(id, &a, &e)) return false;
    const bool three = f_.Is(*e, "IFCAXIS2PLACEMENT3D");
    if (!three && !f_.Is(*e, "IFCAXIS2PLACEMENT2D"))
        return fail(QStringLiteral("line %1: #%2 (%3) is not a placement read").arg(f_.LineOf(*e)).arg(id).arg(f_.TypeName(*e)));
    if (a.empty() || a[0].kind != Value::Kind::Ref)
        return fail(QStringLiteral("line %1: #%2 has no location").arg(f_.LineOf(*e)).arg(id));
    double o[3];
    if (!point(a[0].ref, o)) return false;
    double z[3] = {0, 0, 1}, x[3] = {1, 0, 0};
    if (three) {
        if (a.size() > 1 && a[1].kind == Value::Kind::Ref && !direction(a[1].ref, z)) return false;
        if (a.size() > 2 && a[2].kind == Value::Kind::Ref && !direction(a[2].ref, x)) return false;
    } else if (a.size() > 1 && a[1].kind == Value::Kind::Ref) {
        if (!direction(a[1].ref, x)) return false;
        // A 2D placement's direction is flattened to the plan, since its z axis stays upright.
        x[2] = 0;
    }
    // x made square to z; y = z × x.
    const double d = x[0] * z[0] + x[1] * z[1] + x[2] * z[2];
    // Removes x's part along z. Example: z = (0,0,1), x = (1,0,1) gives d = 1 and x = (1,0,0).
    for (int i = 0; i < 3; ++i) x[i] -= d * z[i];
    // When x runs along z nothing is left, so a world axis far from z is taken instead: (1,0,0)
    // unless |z.x| ≥ 0.9, then (0,1,0). Example: z = (1,0,0), x = (1,0,0) falls back to (0,1,0).
    if (!normalise(x)) {
        // The reference direction along the axis: any square one.
        x[0] = std::abs(z[0]) < 0.9 ? 1 : 0;
        x[1] = std::abs(z[0]) < 0.9 ? 0 : 1;
        x[2] = 0;
        const double d2 = x[0] * z[0] + x[1] * z[1] + x[2] * z[2];
        for (int i = 0; i < 3; ++i) x[i] -= d2 * z[i];
        normalise(x);
    }
    // y = z × x completes the right-handed frame; for z = (0,0,1), x = (1,0,0) it is (0,1,0).
    const double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    for (int i = 0; i < 3; ++i) {
        out->m[i][0] = x[i];
        out->m[i][1] = y[i];
        out->m[i][2] = z[i];
        out->m[i][3] = o[i];
    }
    return true;
}

bool Geometry::Placement(std::int64_t id, Affine* out) { return placementAt(id, out, 0); }

bool Geometry::placementAt(std::int64_t id, Affine* out, int depth)
{
    // Cached transforms answer at once, so a placement many products share is resolved once.
    if (const auto it = placements_.find(id); it != placements_.end()) {
        *out = it->second;
        return true;
    }
    // depth counts parents followed from the first call; beyond MaxChain the chain is taken as a
    // loop or too deep.
    if (depth > MaxChain) return fail(QStringLiteral("the placements refer to each other in a circle or too deep"));
    Values a;
    const step::Entity* e = nullptr;
    if (!args(id, &a, &e)) return false;
    if (!f_.Is(*e, "IFCLOCALPLACEMENT") || a.size() < 2)
        return fail(QStringLiteral("line %1: #%2 (%3) is not a placement read").arg(f_.LineOf(*e)).arg(id).arg(f_.TypeName(*e)));
    Affine parent;
    // A parent that is not a reference leaves parent the identity, placing this one straight in
    // the world.
    if (a[0].kind == Value::Kind::Ref && !placementAt(a[0].ref, &parent, depth + 1)) return false;
    Affine local;
    if (a[1].kind != Value::Kind::Ref) return fail(QStringLiteral("line %1: #%2 has no placement").arg(f_.LineOf(*e)).arg(id));
    if (!axisPlacement(a[1].ref, &local)) return false;
    *out = parent * local;
    placements_[id] = *out;
    return true;
}

// Appends the arc from a through b to c as chords, leaving out a, which the caller has already
// pushed.
void Geometry::arc(QPointF a, QPointF b, QPointF c, std::vector<QPointF>* pts) const
{
    // The circle through a, b and c.
    const double d = 2 * (a.x() * (b.y() - c.y()) + b.x() * (c.y() - a.y()) + c.x() * (a.y() - b.y()));
    // span is the largest offset of b or c from a; d, twice the triangle's signed area, is
    // compared against span squared so the straightness test does not depend on the model's scale.
    // Nearly straight points go in as plain corners b and c.
    const double span = std::max({std::abs(b.x() - a.x()), std::abs(b.y() - a.y()), std::abs(c.x() - a.x()),
                                  std::abs(c.y() - a.y()), 1e-12});
    if (std::abs(d) < 1e-12 * span * span) {
        pts->push_back(b);
        pts->push_back(c);
        return;
    }
    const double a2 = a.x() * a.x() + a.y() * a.y(), b2 = b.x() * b.x() + b.y() * b.y(), c2 = c.x() * c.x() + c.y() * c.y();
    const QPointF o((a2 * (b.y() - c.y()) + b2 * (c.y() - a.y()) + c2 * (a.y() - b.y())) / d,
                    (a2 * (c.x() - b.x()) + b2 * (a.x() - c.x()) + c2 * (b.x() - a.x())) / d);
    const double r = std::hypot(a.x() - o.x(), a.y() - o.y());
    const double ta = std::atan2(a.y() - o.y(), a.x() - o.x());
    auto sweepTo = [&](QPointF p) {
        double t = std::atan2(p.y() - o.y(), p.x() - o.x()) - ta;
        while (t < 0) t += 2 * M_PI;
        return t;
    };
    // Angles are measured counter-clockwise from a, in [0, 2π). Example: centre (0,0), a = (1,0),
    // b = (0,1), c = (-1,0) gives tb = π/2 ≤ tc = π, so sweep = π; with b = (0,-1), tb = 3π/2 > tc
    // and sweep = π - 2π = -π, clockwise.
    double tb = sweepTo(b), tc = sweepTo(c);
    // Counter-clockwise when b lies on the way to c, else clockwise.
    double sweep = tb <= tc ? tc : tc - 2 * M_PI;
    // The tolerance is turned into model units and capped at the radius, so 1 - tol/r stays at or
    // above 0.
    const double tol = std::min(ArcToleranceM / (scale_ > 0 ? scale_ : 1), r);
    // The angle one chord may span when its middle strays tol from the arc: r(1 - cos(step/2)) =
    // tol. Example: r = 1 m, tol = 0.02 m gives step/2 = acos(0.98) ≈ 0.2003, step ≈ 0.4006, so a
    // half circle takes ceil(3.1416 / 0.4006) = 8 chords.
    const double step = 2 * std::acos(std::max(-1.0, 1 - tol / r));
    // Between 1 and 256 chords, whatever the radius.
    const int n = std::clamp(int(std::ceil(std::abs(sweep) / std::max(step, 1e-6))), 1, 256);
    for (int i = 1; i <= n; ++i) {
        const double t = ta + sweep * i / n;
        // The last point is c itself, not a recomputed one, so the next segment's first point
        // compares equal and is not repeated.
        pts->push_back(i == n ? c : QPointF(o.x() + r * std::cos(t), o.y() + r * std::sin(t)));
    }
}

// Appends the points of a polyline, indexed polycurve or composite curve to pts in plan, z
// dropped; depth bounds composite curves nesting one another.
bool Geometry::curve(std::int64_t id, std::vector<QPointF>* pts, int depth)
{
    if (depth > 8) return fail(QStringLiteral("curves nest too deep"));
    Values a;
    const step::Entity* e = nullptr;
    if (!args(id, &a, &e)) return false;
    const int line = f_.LineOf(*e);
    if (f_.Is(*e, "IFCPOLYLINE")) {
        if (a.empty() || a[0].kind != Value::Kind::List) return fail(QStringLiteral("line %1: #%2 has no points").arg(line).arg(id));
        if (a[0].items.size() > MaxCurvePoints) return fail(QStringLiteral("line %1: #%2 has too many points").arg(line).arg(id));
        for (const Value& v : a[0].items) {
            double p[3];
            // A point that fails to read fails the curve, its reason left by point().
            if (v.kind != Value::Kind::Ref || !point(v.ref, p)) return false;
            pts->push_back(QPointF(p[0], p[1]));
        }
        return true;
    }
    if (f_.Is(*e, "IFCINDEXEDPOLYCURVE")) {
        if (a.empty() || a[0].kind != Value::Kind::Ref) return fail(QStringLiteral("line %1: #%2 has no points").arg(line).arg(id));
        Values list;
        const step::Entity* le = nullptr;
        if (!args(a[0].ref, &list, &le)) return false;
        if ((!f_.Is(*le, "IFCCARTESIANPOINTLIST2D") && !f_.Is(*le, "IFCCARTESIANPOINTLIST3D")) || list.empty() ||
            list[0].kind != Value::Kind::List || list[0].items.size() > MaxCurvePoints)
            return fail(QStringLiteral("line %1: #%2 is not a list of points").arg(f_.LineOf(*le)).arg(a[0].ref));
        std::vector<QPointF> coords;
        // Only the first two coordinates of each listed point are kept, so 3D lists are read in
        // plan.
        for (const Value& c : list[0].items) {
            double x = 0, y = 0;
            if (c.kind != Value::Kind::List || c.items.size() < 2 || !c.items[0].asNumber(&x) || !c.items[1].asNumber(&y))
                return fail(QStringLiteral("line %1: #%2 has a point that cannot be read").arg(f_.LineOf(*le)).arg(a[0].ref));
            coords.push_back(QPointF(x, y));
        }
        // Without segments, the list is the polyline, every point in order.
        if (a.size() < 2 || a[1].isNull()) {
            pts->insert(pts->end(), coords.begin(), coords.end());
            return true;
        }
        if (a[1].kind != Value::Kind::List) return fail(QStringLiteral("line %1: #%2's segments cannot be read").arg(line).arg(id));
        auto at = [&](const Value& v, QPointF* p) {
            double k = 0;
            // Indices are 1-based whole numbers within the list; 0, a fraction or one past the end
            // is refused.
            if (!v.asNumber(&k) || k < 1 || k > double(coords.size()) || k != std::floor(k)) return false;
            *p = coords[std::size_t(k) - 1];
            return true;
        };
        for (const Value& s : a[1].items) {
            if (s.kind != Value::Kind::Typed || s.items.size() != 1 || s.items[0].kind != Value::Kind::List)
                return fail(QStringLiteral("line %1: #%2 has a segment that cannot be read").arg(line).arg(id));
            const std::vector<Value>& idx = s.items[0].items;
            std::vector<QPointF> seg(idx.size());
            for (std::size_t i = 0; i < idx.size(); ++i)
                if (!at(idx[i], &seg[i]))
                    return fail(QStringLiteral("line %1: #%2 has a segment pointing past its points").arg(line).arg(id));
            if (seg.empty()) continue;
            // Consecutive segments share an end point, which goes in once. Example: segments (1,2)
            // then an arc (2,3,4) give 1, 2, then the arc's chords ending on 4.
            if (pts->empty() || pts->back() != seg.front()) pts->push_back(seg.front());
            // Only an arc of exactly three indices is curved; anything else is walked as straight
            // sides through its points.
            if (s.text == QLatin1String("IFCARCINDEX") && seg.size() == 3) arc(seg[0], seg[1], seg[2], pts);
            else pts->insert(pts->end(), seg.begin() + 1, seg.end());
            if (pts->size() > MaxCurvePoints) return fail(QStringLiteral("line %1: #%2 has too many points").arg(line).arg(id));
        }
        return true;
    }
    if (f_.Is(*e, "IFCCOMPOSITECURVE")) {
        if (a.empty() || a[0].kind != Value::Kind::List) return fail(QStringLiteral("line %1: #%2 has no segments").arg(line).arg(id));
        for (const Value& s : a[0].items) {
            Values sa;
            const step::Entity* se = nullptr;
            if (s.kind != Value::Kind::Ref || !args(s.ref, &sa, &se)) return false;
            if (sa.size() < 3 || sa[2].kind != Value::Kind::Ref)
                return fail(QStringLiteral("line %1: #%2 is not a curve segment").arg(f_.LineOf(*se)).arg(s.ref));
            std::vector<QPointF> part;
            if (!curve(sa[2].ref, &part, depth + 1)) return false;
            // The segment's second argument F (same sense false) reverses the parent curve's
            // points before they join.
            if (sa[1].kind == Value::Kind::Enum && sa[1].text == QLatin1String("F")) std::reverse(part.begin(), part.end());
            // A point equal to the last one is skipped, so joints between segments are not
            // doubled.
            for (const QPointF& p : part)
                if (pts->empty() || pts->back() != p) pts->push_back(p);
            if (pts->size() > MaxCurvePoints) return fail(QStringLiteral("line %1: #%2 has too many points").arg(line).arg(id));
        }
        return true;
    }
    return fail(QStringLiteral("line %1: the curve #%2 is an %3, not read").arg(line).arg(id).arg(f_.TypeName(*e)));
}

// Appends a profile's rings in its own 2D frame, outer ring first and voids after, which Footprint
// relies on when it takes ring 0 as the outline.
bool Geometry::profile(std::int64_t id, std::vector<std::vector<QPointF>>* rings)
{
    Values a;
    const step::Entity* e = nullptr;
    if (!args(id, &a, &e)) return false;
    const int line = f_.LineOf(*e);
    const bool withVoids = f_.Is(*e, "IFCARBITRARYPROFILEDEFWITHVOIDS");
    if (withVoids || f_.Is(*e, "IFCARBITRARYCLOSEDPROFILEDEF")) {
        if (a.size() < 3 || a[2].kind != Value::Kind::Ref) return fail(QStringLiteral("line %1: #%2 has no outline").arg(line).arg(id));
        std::vector<QPointF> outer;
        if (!curve(a[2].ref, &outer, 0)) return false;
        rings->push_back(std::move(outer));
        if (withVoids && a.size() > 3 && a[3].kind == Value::Kind::List)
            for (const Value& v : a[3].items) {
                std::vector<QPointF> inner;
                if (v.kind != Value::Kind::Ref || !curve(v.ref, &inner, 0)) return false;
                rings->push_back(std::move(inner));
            }
        return true;
    }
    // Rounded rectangles are read as plain ones, their corners square.
    const bool rectangle = f_.Is(*e, "IFCRECTANGLEPROFILEDEF") || f_.Is(*e, "IFCROUNDEDRECTANGLEPROFILEDEF");
    const bool circle = f_.Is(*e, "IFCCIRCLEPROFILEDEF");
    if (rectangle || circle) {
        Affine pos;
        if (a.size() > 2 && a[2].kind == Value::Kind::Ref && !axisPlacement(a[2].ref, &pos)) return false;
        double w = 0, h = 0;
        // Argument 3 is the rectangle's x size or the circle's radius, argument 4 the rectangle's
        // y size; each must be a positive number.
        if (a.size() < (rectangle ? 5u : 4u) || !a[3].asNumber(&w) || !(w > 0) || (rectangle && (!a[4].asNumber(&h) || !(h > 0))))
            return fail(QStringLiteral("line %1: #%2 has no size").arg(line).arg(id));
        std::vector<QPointF> local;
        if (rectangle) {
            local = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
        } else {
            // 72 corners, one every 5 degrees, at radius w around the profile's origin.
            for (int i = 0; i < 72; ++i) local.push_back(QPointF(w * std::cos(i * M_PI / 36), w * std::sin(i * M_PI / 36)));
        }
        std::vector<QPointF> ring;
        for (const QPointF& p : local) {
            double x, y, z;
            // The profile's position carries the local shape into the profile plane; z is 0 there
            // and dropped.
            pos.Apply(p.x(), p.y(), 0, &x, &y, &z);
            ring.push_back(QPointF(x, y));
        }
        rings->push_back(std::move(ring));
        return true;
    }
    return fail(QStringLiteral("line %1: the profile #%2 is an %3, not read").arg(line).arg(id).arg(f_.TypeName(*e)));
}

// Finds an item's profile rings and their position in the shape's frame; for an extrusion it also
// sets depth_ and sweep_, which Footprint resets before each item.
bool Geometry::solidFootprint(std::int64_t item, Affine* position, std::vector<std::vector<QPointF>>* rings, int depth)
{
    if (depth > 16) return fail(QStringLiteral("solids nest too deep"));
    Values a;
    const step::Entity* e = nullptr;
    if (!args(item, &a, &e)) return false;
    if (f_.Is(*e, "IFCEXTRUDEDAREASOLID") || f_.Is(*e, "IFCEXTRUDEDAREASOLIDTAPERED")) {
        if (a.size() < 4 || a[0].kind != Value::Kind::Ref)
            return fail(QStringLiteral("line %1: #%2 has no profile").arg(f_.LineOf(*e)).arg(item));
        Affine pos;
        if (a[1].kind == Value::Kind::Ref && !axisPlacement(a[1].ref, &pos)) return false;
        *position = pos;
        double depth = 0, dir[3] = {0, 0, 1};
        if (a[3].asNumber(&depth) && std::isfinite(depth) && depth > 0) {
            // along the extrusion's direction: its upward part
            if (a[2].kind == Value::Kind::Ref && !direction(a[2].ref, dir)) dir[2] = 1;
            // depth_ keeps the upright height, sweep_ the whole extrusion. Example: depth 3 along
            // (0, 0.6, 0.8) gives depth_ = 2.4 and sweep_ = (0, 1.8, 2.4). A depth that is not a
            // positive number leaves both as Footprint reset them.
            depth_ = depth * std::abs(dir[2]);
            const double len = std::hypot(dir[0], dir[1], dir[2]);
            if (len > 1e-12)
                for (int k = 0; k < 3; ++k) sweep_[k] = dir[k] / len * depth;
        }
        return profile(a[0].ref, rings);
    }
    if (f_.Is(*e, "IFCBOOLEANCLIPPINGRESULT") || f_.Is(*e, "IFCBOOLEANRESULT")) {
        // A space clipped under a sloping roof keeps the footprint of what is clipped.
        if (a.size() < 2 || a[1].kind != Value::Kind::Ref)
            return fail(QStringLiteral("line %1: #%2 has no first operand").arg(f_.LineOf(*e)).arg(item));
        // Argument 1 is the first operand; the second, what cuts, is not looked at.
        return solidFootprint(a[1].ref, position, rings, depth + 1);
    }
    if (f_.Is(*e, "IFCPOLYLINE") || f_.Is(*e, "IFCINDEXEDPOLYCURVE") || f_.Is(*e, "IFCCOMPOSITECURVE")) {
        // A footprint drawn as a closed curve.
        std::vector<QPointF> ring;
        if (!curve(item, &ring, 0)) return false;
        *position = Affine();
        // A bare curve is already in the shape's frame and has no extrusion to sweep sideways.
        sweep_[0] = sweep_[1] = sweep_[2] = 0;
        rings->push_back(std::move(ring));
        return true;
    }
    return fail(QStringLiteral("line %1: the shape #%2 is an %3, not read").arg(f_.LineOf(*e)).arg(item).arg(f_.TypeName(*e)));
}

// Footprint of a solid whose profile stands upright: the profile's corners go into the world in
// metres and are measured along a level line.
bool Geometry::sideways(const std::vector<QPointF>& ring, const Affine& world, Outline* out)
{
    // An upright profile seen from above is a line: its extent along that line,
    // swept by the extrusion's level part, is the parallelogram the solid covers.
    why_.clear();
    std::vector<std::array<double, 3>> pts;
    for (const QPointF& p : ring) {
        std::array<double, 3> w;
        world.Apply(p.x(), p.y(), 0, &w[0], &w[1], &w[2]);
        for (double& c : w) c *= scale_;
        if (!std::isfinite(w[0]) || !std::isfinite(w[1]) || !std::isfinite(w[2]))
            return fail(QStringLiteral("its outline has a corner out of range"));
        pts.push_back(w);
    }
    // the extrusion in the world, metres (the transform's linear part)
    double e[3];
    // Only the linear part of world acts on the extrusion, a vector, so the origin column is left
    // out.
    for (int r = 0; r < 3; ++r)
        e[r] = (world.m[r][0] * sweep_[0] + world.m[r][1] * sweep_[1] + world.m[r][2] * sweep_[2]) * scale_;
    // the line the profile stands on: the profile's own x axis, or y if x points up
    double u[2] = {world.m[0][0], world.m[1][0]};
    // If the profile's x axis is upright it has no plan extent, so its y axis gives the line.
    if (std::hypot(u[0], u[1]) < 1e-6) u[0] = world.m[0][1], u[1] = world.m[1][1];
    const double ulen = std::hypot(u[0], u[1]);
    if (pts.size() < 3 || ulen < 1e-9 || !std::isfinite(e[0]) || !std::isfinite(e[1]))
        return fail(QStringLiteral("its upright profile covers no floor"));
    u[0] /= ulen;
    u[1] /= ulen;
    double lo = 0, hi = 0, zlo = 0, zhi = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Each corner's position along u from the first corner; lo and hi bound the profile's plan
        // extent, zlo and zhi its height.
        const double t = (pts[i][0] - pts[0][0]) * u[0] + (pts[i][1] - pts[0][1]) * u[1];
        lo = i == 0 ? t : std::min(lo, t);
        hi = i == 0 ? t : std::max(hi, t);
        zlo = i == 0 ? pts[i][2] : std::min(zlo, pts[i][2]);
        zhi = i == 0 ? pts[i][2] : std::max(zhi, pts[i][2]);
    }
    const QPointF a(pts[0][0] + lo * u[0], pts[0][1] + lo * u[1]);
    const QPointF b(pts[0][0] + hi * u[0], pts[0][1] + hi * u[1]);
    const QPointF s(e[0], e[1]);
    // Example: a profile spanning 2 m along u = (1,0) from a = (0,0), swept by s = (0,3), gives
    // corners (0,0), (2,0), (2,3), (0,3), 6 m². An extrusion with no level part collapses the
    // parallelogram and it fails below.
    std::vector<QPointF> corners = CleanRing({a, b, b + s, a + s}, 1e-6);
    if (corners.size() < 3 || RingArea(corners) < 1e-6)
        return fail(QStringLiteral("its upright profile covers no floor"));
    out->outer = std::move(corners);
    out->holes.clear();
    // The outline's height is the upright profile's own vertical extent.
    out->height = std::isfinite(zhi - zlo) ? zhi - zlo : 0;
    return true;
}

bool Geometry::Footprint(std::int64_t shape, const Affine& place, Outline* out)
{
    Values a;
    const step::Entity* e = nullptr;
    if (!args(shape, &a, &e)) return false;
    if (!f_.Is(*e, "IFCPRODUCTDEFINITIONSHAPE") || a.size() < 3 || a[2].kind != Value::Kind::List)
        return fail(QStringLiteral("line %1: #%2 is not a shape").arg(f_.LineOf(*e)).arg(shape));
    // The body first, then a footprint, then any other.
    std::vector<std::pair<int, std::int64_t>> items;
    for (const Value& r : a[2].items) {
        Values ra;
        const step::Entity* re = nullptr;
        // Representations that are not references or lack an items list are skipped without a
        // note.
        if (r.kind != Value::Kind::Ref || !args(r.ref, &ra, &re) || ra.size() < 4 || ra[3].kind != Value::Kind::List) continue;
        const QString id = ra[1].kind == Value::Kind::Text ? ra[1].text : QString();
        // Body ranks 0, FootPrint 1, any other identifier 2; stable_sort keeps the file's order
        // within a rank.
        const int rank = id == QLatin1String("Body") ? 0 : id == QLatin1String("FootPrint") ? 1 : 2;
        for (const Value& it : ra[3].items)
            if (it.kind == Value::Kind::Ref) items.push_back({rank, it.ref});
    }
    std::stable_sort(items.begin(), items.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    if (items.empty()) return fail(QStringLiteral("line %1: #%2 has no shape items").arg(f_.LineOf(*e)).arg(shape));
    QString firstWhy;
    for (const auto& [rank, item] : items) {
        Affine pos;
        std::vector<std::vector<QPointF>> rings;
        // Reset for each item because solidFootprint only sets them for an extrusion with a
        // positive depth.
        depth_ = 0;
        sweep_[0] = sweep_[1] = sweep_[2] = 0;
        if (!solidFootprint(item, &pos, &rings, 0)) {
            if (firstWhy.isEmpty()) firstWhy = why_;
            continue;
        }
        const Affine world = place * pos;
        // The profile's plane: level as a space's usually is, or standing
        // upright (a stair's section swept sideways); a tilted one is not read.
        const double nx = world.m[0][2], ny = world.m[1][2], nz = world.m[2][2];
        // The profile's z axis in the world is its plane's normal: level when it points nearly
        // straight up (|nz| / |n| > 1 - 1e-6), upright when nearly flat (< 1e-6), otherwise tilted
        // and skipped.
        const double nlen = std::hypot(nx, ny, nz);
        const double level = nlen > 0 ? std::abs(nz) / nlen : 0;
        if (!(level > 1 - 1e-6)) {
            Outline o;
            // Only the outer ring is swept sideways; holes are not kept.
            if (level < 1e-6 && !rings.empty() && sideways(rings[0], world, &o)) {
                *out = std::move(o);
                return true;
            }
            if (firstWhy.isEmpty())
                firstWhy = level < 1e-6 && !why_.isEmpty() ? why_ : QStringLiteral("its body's profile is tilted, not read");
            continue;
        }
        Outline o;
        bool good = true;
        // Ring 0 is the outer; if it is left with fewer than three corners the whole item fails,
        // while a hole that small is dropped.
        for (std::size_t i = 0; i < rings.size() && good; ++i) {
            std::vector<QPointF> ring;
            ring.reserve(rings[i].size());
            for (const QPointF& p : rings[i]) {
                double x, y, z;
                world.Apply(p.x(), p.y(), 0, &x, &y, &z);
                x *= scale_;
                y *= scale_;
                if (!std::isfinite(x) || !std::isfinite(y)) good = false;
                ring.push_back(QPointF(x, y));
            }
            // Repeated corners within a micrometre go, including a closing corner equal to the
            // first.
            ring = CleanRing(std::move(ring), 1e-6);
            if (ring.size() < 3) {
                if (i == 0) good = false;
                continue;
            }
            if (i == 0) o.outer = std::move(ring);
            else o.holes.push_back(std::move(ring));
        }
        if (!good) {
            if (firstWhy.isEmpty()) firstWhy = QStringLiteral("its outline has fewer than three corners");
            continue;
        }
        // The height comes from the extrusion's upright depth, 0 when there was none.
        o.height = std::isfinite(depth_ * scale_) ? depth_ * scale_ : 0;
        *out = std::move(o);
        return true;
    }
    // No item read: the first item's reason is reported.
    return fail(firstWhy);
}

} // namespace floorplan::ifcgeo
