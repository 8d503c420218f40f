#include "costing/cable_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/rings.h"
#include "store/project_extension.h"

namespace costing {

namespace {

using store::ext::Item;
using store::ext::ItemError;

const QByteArray CableTag = "CABLE";
constexpr double MaxUnits = 1e7;  // plan units a coordinate may reach

double checkedNumber(const Item& it, const QByteArray& key, double hi, const QString& what)
{
    const double v = it.number(key);
    if (!(v >= 0) || !(v <= hi)) throw ItemError(what + QStringLiteral(" is out of range"), it.line());
    return v;
}

QPointF checkedPoint(double x, double y, const Item& it)
{
    if (!(std::abs(x) < MaxUnits) || !(std::abs(y) < MaxUnits))
        throw ItemError(QStringLiteral("a cable point is out of range"), it.line());
    return {x, y};
}

QString checkedName(const Item& it, const QByteArray& key, const QString& fallback)
{
    if (!it.has(key)) return fallback;
    const QString t = it.text(key).trimmed();
    if (t.isEmpty() || t.size() > 60 || t.contains(QChar(0)) || t.contains(QLatin1Char(',')) ||
        t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')))
        throw ItemError(QStringLiteral("a cable name is empty, too long or holds a comma, a quote or a line break"),
                        it.line());
    return t;
}

CableSettings readCable(const std::vector<Item>& items)
{
    CableSettings s;
    bool head = false;
    for (const Item& it : items) {
        if (it.tag() == CableTag) {
            if (head) throw ItemError(QStringLiteral("a second CABLE line"), it.line());
            head = true;
            if (it.has("device_slack"))
                s.deviceSlackFt = checkedNumber(it, "device_slack", MaxSlackFt, QStringLiteral("the slack at a speaker"));
            if (it.has("rack_slack"))
                s.rackSlackFt = checkedNumber(it, "rack_slack", MaxSlackFt, QStringLiteral("the slack at the rack"));
            if (it.has("waste")) s.wastePct = checkedNumber(it, "waste", MaxWastePct, QStringLiteral("the waste"));
            s.standardCable = checkedName(it, "standard", s.standardCable);
            s.plenumCable = checkedName(it, "plenum", s.plenumCable);
        } else if (it.tag() == CableTag + ".POINT") {
            CableWaypoint w;
            w.zone = it.integer("zone", 0, store::MaxZones);
            w.page = it.integer("page", 0, 99999);
            w.at = checkedPoint(it.number("x"), it.number("y"), it);
            s.waypoints.push_back(w);
        } else if (it.tag() == CableTag + ".REGION") {
            PlenumRegion r;
            r.page = it.integer("page", 0, 99999);
            const std::vector<double> xs = it.numbers("x"), ys = it.numbers("y");
            if (xs.size() != ys.size() || xs.size() < 3 || xs.size() > MaxRegionCorners)
                throw ItemError(QStringLiteral("a plenum region needs from 3 to %1 corners, as many x as y")
                                    .arg(MaxRegionCorners),
                                it.line());
            for (std::size_t k = 0; k < xs.size(); ++k) r.corners.push_back(checkedPoint(xs[k], ys[k], it));
            s.plenumRegions.push_back(std::move(r));
        } else if (it.tag() == CableTag + ".ZONE") {
            const int zone = it.integer("zone", 0, store::MaxZones);
            if (s.plenumZones.count(zone) || s.zoneDifficulty.count(zone))
                throw ItemError(QStringLiteral("a zone's cable line given twice"), it.line());
            if (it.has("plenum") && it.integer("plenum", 0, 1) == 1) s.plenumZones.insert(zone);
            if (it.has("difficulty")) {
                const int d = it.integer("difficulty", 0, 2);
                if (d > 0) s.zoneDifficulty[zone] = d;
            }
        } else {
            throw ItemError(QStringLiteral("an unknown cable line"), it.line());
        }
    }
    return s;
}

std::vector<Item> writeCable(const CableSettings& s)
{
    std::vector<Item> items;
    Item head(CableTag);
    head.set("device_slack", s.deviceSlackFt).set("rack_slack", s.rackSlackFt).set("waste", s.wastePct);
    head.set("standard", s.standardCable).set("plenum", s.plenumCable);
    items.push_back(head);
    for (const CableWaypoint& w : s.waypoints) {
        Item it(CableTag + ".POINT");
        it.set("zone", w.zone).set("page", w.page).set("x", w.at.x()).set("y", w.at.y());
        items.push_back(it);
    }
    for (const PlenumRegion& r : s.plenumRegions) {
        std::vector<double> xs, ys;
        for (const QPointF& p : r.corners) {
            xs.push_back(p.x());
            ys.push_back(p.y());
        }
        Item it(CableTag + ".REGION");
        it.set("page", r.page).set("x", xs).set("y", ys);
        items.push_back(it);
    }
    std::set<int> zones = s.plenumZones;
    for (const auto& [z, d] : s.zoneDifficulty)
        if (d > 0) zones.insert(z);
    for (int z : zones) {
        Item it(CableTag + ".ZONE");
        it.set("zone", z).set("plenum", s.plenumZones.count(z) ? 1 : 0);
        const auto d = s.zoneDifficulty.find(z);
        it.set("difficulty", d == s.zoneDifficulty.end() ? 0 : d->second);
        items.push_back(it);
    }
    return items;
}

double cross(QPointF o, QPointF a, QPointF b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

bool onSegment(QPointF a, QPointF b, QPointF p)
{
    return std::min(a.x(), b.x()) <= p.x() && p.x() <= std::max(a.x(), b.x()) && std::min(a.y(), b.y()) <= p.y() &&
           p.y() <= std::max(a.y(), b.y());
}

bool segmentsMeet(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    if (d1 == 0 && onSegment(c, d, a)) return true;
    if (d2 == 0 && onSegment(c, d, b)) return true;
    if (d3 == 0 && onSegment(a, b, c)) return true;
    if (d4 == 0 && onSegment(a, b, d)) return true;
    return false;
}

} // namespace

void RegisterCableSection() { store::ext::RegisterSection<CableSettings>(CableTag, &readCable, &writeCable); }

CableSettings CableSettingsOf(const store::ProjectRecord& wk)
{
    const CableSettings* s = wk.Extensions.find<CableSettings>(CableTag);
    return s ? *s : CableSettings{};
}

bool HasCableSection(const store::ProjectRecord& wk) { return wk.Extensions.find<CableSettings>(CableTag) != nullptr; }

void SetCableSettings(store::ProjectRecord& wk, const CableSettings& s, bool keepSection)
{
    if (s == CableSettings{} && !keepSection) wk.Extensions.erase(CableTag);
    else wk.Extensions.put(CableTag, s);
}

bool InsidePolygon(const std::vector<QPointF>& c, QPointF p)
{
    const std::size_t n = c.size();
    if (n < 3) return false;
    // a point on a side is inside
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        if (cross(c[j], c[i], p) == 0 && onSegment(c[j], c[i], p)) return true;
    return platform::PointInRing(c, p);
}

bool SegmentTouchesPolygon(const std::vector<QPointF>& c, QPointF a, QPointF b)
{
    const std::size_t n = c.size();
    if (n < 3) return false;
    if (InsidePolygon(c, a) || InsidePolygon(c, b)) return true;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        if (segmentsMeet(a, b, c[j], c[i])) return true;
    return false;
}

} // namespace costing
