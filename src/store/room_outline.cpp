#include "store/room_outline.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

#include "platform/rings.h"
#include "store/project_extension.h"
#include "store/store.h"

namespace store {

namespace {

const QByteArray OutlineTag = "OUTLINE";

// ---- geometry ----------------------------------------------------------------

double Cross(const QPointF& a, const QPointF& b, const QPointF& c)
{
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

double SegmentDistance(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}

// p on segment a-b (within tol of its line and inside its box).
bool OnSegment(const QPointF& p, const QPointF& a, const QPointF& b, double tol)
{
    return SegmentDistance(p, a, b) <= tol;
}

// Segments a-b and c-d cross or touch.
bool Meet(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, double tol)
{
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return OnSegment(a, c, d, tol) || OnSegment(b, c, d, tol) || OnSegment(c, a, b, tol) || OnSegment(d, a, b, tol);
}

struct Wall {
    QPointF a, b;
    int ring = 0;
    int index = 0;
    int ringSize = 0;
};

std::vector<Wall> Walls(const RoomOutline& o)
{
    std::vector<Wall> w;
    auto add = [&](const std::vector<QPointF>& r, int ring) {
        for (std::size_t i = 0; i < r.size(); ++i)
            w.push_back({r[i], r[(i + 1) % r.size()], ring, int(i), int(r.size())});
    };
    add(o.corners, 0);
    for (std::size_t h = 0; h < o.holes.size(); ++h) add(o.holes[h], int(h) + 1);
    return w;
}

QString RingName(int ring) { return ring == 0 ? QStringLiteral("the room's outline") : QStringLiteral("hole %1").arg(ring); }

} // namespace

QRectF OutlineBounds(const RoomOutline& o)
{
    if (o.corners.empty()) return {};
    double x0 = o.corners[0].x(), x1 = x0, y0 = o.corners[0].y(), y1 = y0;
    for (const QPointF& p : o.corners) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

double OutlineArea(const RoomOutline& o)
{
    return platform::OutlineArea(o.corners, o.holes);
}

bool InsideOutline(const RoomOutline& o, double x, double y)
{
    if (o.corners.size() < 3 || !platform::PointInRing(o.corners, QPointF(x, y))) return false;
    for (const auto& h : o.holes)
        if (h.size() >= 3 && platform::PointInRing(h, QPointF(x, y))) return false;
    return true;
}

double DistanceToWalls(const RoomOutline& o, double x, double y)
{
    double d = INFINITY;
    const QPointF p(x, y);
    for (const Wall& w : Walls(o)) d = std::min(d, SegmentDistance(p, w.a, w.b));
    return d;
}

std::vector<std::pair<QPointF, QPointF>> OutlineWalls(const RoomOutline& o)
{
    std::vector<std::pair<QPointF, QPointF>> out;
    for (const Wall& w : Walls(o)) out.emplace_back(w.a, w.b);
    return out;
}

RoomOutline AtOrigin(const RoomOutline& o)
{
    const QPointF shift = OutlineBounds(o).topLeft();
    RoomOutline r = o;
    for (QPointF& p : r.corners) p -= shift;
    for (auto& h : r.holes)
        for (QPointF& p : h) p -= shift;
    return r;
}

QString OutlineFault(const RoomOutline& o, bool atOrigin)
{
    const int n = int(o.corners.size());
    if (n < 3 || n > MaxOutlineCorners)
        return QStringLiteral("the room's outline has %1 corners; a room has 3 to %2").arg(n).arg(MaxOutlineCorners);
    if (int(o.holes.size()) > MaxOutlineHoles)
        return QStringLiteral("the room has %1 holes; it may have up to %2").arg(o.holes.size()).arg(MaxOutlineHoles);
    for (std::size_t h = 0; h < o.holes.size(); ++h) {
        const int m = int(o.holes[h].size());
        if (m < 3 || m > MaxOutlineCorners)
            return QStringLiteral("hole %1 has %2 corners; a hole has 3 to %3").arg(h + 1).arg(m).arg(MaxOutlineCorners);
    }
    auto finite = [](const std::vector<QPointF>& r) {
        return std::all_of(r.begin(), r.end(), [](const QPointF& p) {
            return std::isfinite(p.x()) && std::isfinite(p.y()) && std::fabs(p.x()) < 1e7 && std::fabs(p.y()) < 1e7;
        });
    };
    if (!finite(o.corners) || !std::all_of(o.holes.begin(), o.holes.end(), finite))
        return QStringLiteral("a corner of the room lies out of range");
    const QRectF box = OutlineBounds(o);
    if (!(box.width() >= 1 && box.height() >= 1 && box.width() <= MaxOutlineFeet && box.height() <= MaxOutlineFeet))
        return QStringLiteral("the room's outline is %1 x %2 ft; a room is 1 to %3 ft each way")
            .arg(box.width(), 0, 'f', 2)
            .arg(box.height(), 0, 'f', 2)
            .arg(MaxOutlineFeet);
    // about a thousandth of an inch at the largest size, far finer than a drawing
    const double tol = 1e-7 * std::max(box.width(), box.height());
    for (std::size_t b = 0; b < o.holes.size() + 1; ++b) {
        const std::vector<QPointF>& r = b == 0 ? o.corners : o.holes[b - 1];
        if (!(platform::RingArea(r) > tol)) return RingName(int(b)) + QStringLiteral(" encloses no area");
    }
    if (atOrigin && (std::fabs(box.left()) > 1e-9 || std::fabs(box.top()) > 1e-9))
        return QStringLiteral("the room's outline does not start at the room's corner (0, 0)");
    const std::vector<Wall> walls = Walls(o);
    for (const Wall& u : walls)
        if (QLineF(u.a, u.b).length() <= tol)
            return RingName(u.ring) + QStringLiteral(" has the same corner twice in a row");
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const Wall& u = walls[i];
        for (std::size_t j = i + 1; j < walls.size(); ++j) {
            const Wall& v = walls[j];
            const bool sameRing = u.ring == v.ring;
            const bool next = sameRing && (v.index == u.index + 1 || (u.index == 0 && v.index == v.ringSize - 1));
            bool bad = false;
            if (next) {
                // neighbours share one corner; they must not fold back over each other
                const QPointF& far1 = v.index == u.index + 1 ? u.a : u.b;
                const QPointF& far2 = v.index == u.index + 1 ? v.b : v.a;
                bad = (OnSegment(far2, u.a, u.b, tol) || OnSegment(far1, v.a, v.b, tol));
            } else {
                bad = Meet(u.a, u.b, v.a, v.b, tol);
            }
            if (bad)
                return sameRing ? RingName(u.ring) + QStringLiteral(" crosses itself")
                                : RingName(u.ring) + QStringLiteral(" meets ") + RingName(v.ring);
        }
    }
    for (std::size_t h = 0; h < o.holes.size(); ++h) {
        const QPointF p = o.holes[h].front();
        if (!platform::PointInRing(o.corners, p))
            return QStringLiteral("hole %1 lies outside the room").arg(h + 1);
        for (std::size_t k = 0; k < o.holes.size(); ++k)
            if (k != h && platform::PointInRing(o.holes[k], p))
                return QStringLiteral("hole %1 lies inside hole %2").arg(h + 1).arg(k + 1);
    }
    return {};
}

// ---- section OUTLINE -----------------------------------------------------------

namespace {

// The lines of the section: the outline of a zone, then its holes.
struct LineKind {
    const char* tag;
    bool hole;
};
const LineKind Lines[] = {{"OUTLINE", false}, {"OUTLINE.HOLE", true}};
// Their values, the same on every line.
const char* const ZoneKey = "zone";
const char* const CornersKey = "corners";

std::vector<QPointF> ReadRing(const ext::Item& it)
{
    const std::vector<double> v = it.numbers(CornersKey);
    if (v.size() % 2 != 0)
        throw ext::ItemError(QStringLiteral("the corners are not pairs of numbers"), it.line());
    if (v.size() / 2 > std::size_t(MaxOutlineCorners) || v.size() < 6)
        throw ext::ItemError(QStringLiteral("a ring of %1 corners; a room or hole has 3 to %2").arg(v.size() / 2).arg(MaxOutlineCorners),
                             it.line());
    std::vector<QPointF> r;
    for (std::size_t i = 0; i < v.size(); i += 2) r.emplace_back(v[i], v[i + 1]);
    return r;
}

std::vector<double> RingNumbers(const std::vector<QPointF>& r)
{
    std::vector<double> v;
    for (const QPointF& p : r) {
        v.push_back(p.x());
        v.push_back(p.y());
    }
    return v;
}

ZoneOutlines ReadOutlineSection(const std::vector<ext::Item>& items)
{
    ZoneOutlines out;
    std::map<int, int> firstLine;
    int last = -1;  // the zone of the outline read last
    auto check = [&](int zone) {
        if (zone < 0) return;
        const QString fault = OutlineFault(out.zones[zone], true);
        if (!fault.isEmpty())
            throw ext::ItemError(QStringLiteral("zone %1: ").arg(zone) + fault, firstLine[zone]);
    };
    for (const ext::Item& it : items) {
        const LineKind* kind = nullptr;
        for (const LineKind& k : Lines)
            if (it.tag() == k.tag) kind = &k;
        if (!kind) throw ext::ItemError(QStringLiteral("an unknown outline line"), it.line());
        const int zone = it.integer(ZoneKey, 0, MaxZones);
        if (!kind->hole) {
            if (out.zones.count(zone))
                throw ext::ItemError(QStringLiteral("a second outline of zone %1").arg(zone), it.line());
            check(last);
            out.zones[zone].corners = ReadRing(it);
            firstLine[zone] = it.line();
            last = zone;
        } else {
            if (zone != last)
                throw ext::ItemError(QStringLiteral("a hole of zone %1 not after its outline").arg(zone), it.line());
            if (out.zones[zone].holes.size() >= std::size_t(MaxOutlineHoles))
                throw ext::ItemError(QStringLiteral("more than %1 holes in zone %2").arg(MaxOutlineHoles).arg(zone),
                                     it.line());
            out.zones[zone].holes.push_back(ReadRing(it));
        }
    }
    check(last);
    return out;
}

std::vector<ext::Item> WriteOutlineSection(const ZoneOutlines& s)
{
    std::vector<ext::Item> items;
    for (const auto& [zone, o] : s.zones) {
        for (const LineKind& k : Lines) {
            const std::vector<std::vector<QPointF>> rings = k.hole ? o.holes : std::vector<std::vector<QPointF>>{o.corners};
            for (const auto& r : rings) {
                ext::Item it(k.tag);
                it.set(ZoneKey, zone).set(CornersKey, RingNumbers(r));
                items.push_back(it);
            }
        }
    }
    return items;
}

} // namespace

void RegisterRoomOutlineSection() { ext::RegisterSection<ZoneOutlines>(OutlineTag, &ReadOutlineSection, &WriteOutlineSection); }

const RoomOutline* ZoneOutline(const ProjectRecord& p, int z)
{
    const ZoneOutlines* s = p.Extensions.find<ZoneOutlines>(OutlineTag);
    if (!s) return nullptr;
    const auto it = s->zones.find(z);
    return it == s->zones.end() ? nullptr : &it->second;
}

void PutZoneOutline(ProjectRecord& p, int z, const std::optional<RoomOutline>& o)
{
    const ZoneOutlines* now = p.Extensions.find<ZoneOutlines>(OutlineTag);
    ZoneOutlines s = now ? *now : ZoneOutlines{};
    if (o) s.zones[z] = *o;
    else s.zones.erase(z);
    if (s.zones.empty()) p.Extensions.erase(OutlineTag);
    else p.Extensions.put(OutlineTag, std::move(s));
}

void DeleteZoneOutline(ProjectRecord& p, int z, int last)
{
    const ZoneOutlines* now = p.Extensions.find<ZoneOutlines>(OutlineTag);
    if (!now) return;
    ZoneOutlines s;
    for (const auto& [zone, o] : now->zones) {
        if (zone == z) continue;
        s.zones[zone > z && zone <= last ? zone - 1 : zone] = o;
    }
    if (s.zones.empty()) p.Extensions.erase(OutlineTag);
    else p.Extensions.put(OutlineTag, std::move(s));
}

} // namespace store
