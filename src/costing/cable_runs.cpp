#include "costing/cable_runs.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>

#include "arrays/deletion_rules.h"
#include "arrays/plan_geometry.h"
#include "floorplan/plan_record.h"
#include "floorplan/room_capture.h"
#include "units/quantities.h"
#include "units/units.h"

namespace costing {

namespace {

constexpr double RowToleranceFt = 0.5;
constexpr double WallEquipmentTopFt = 6.0;
constexpr double InchesPerRackUnit = 1.75;
constexpr double OverTwentyFt = 22.0;
constexpr float DeletionReachFt = 1.0f;
constexpr double DefaultWirePerSpeakerFt = 20.0;

double RunManhattan(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()); }

// The legs from a to b: along x, then along y.
void AddLegs(std::vector<QPointF>& path, QPointF b)
{
    if (path.empty()) {
        path.push_back(b);
        return;
    }
    const QPointF a = path.back();
    if (a.x() != b.x() && a.y() != b.y()) path.push_back(QPointF(b.x(), a.y()));
    path.push_back(b);
}

double PathLength(const std::vector<QPointF>& path)
{
    double sum = 0;
    for (std::size_t k = 1; k < path.size(); ++k) sum += RunManhattan(path[k - 1], path[k]);
    return sum;
}

bool HasArray(const store::ProjectRecord& wk, int z)
{
    return wk.RoomShape[z] > 0 && wk.ZoneArraySpkrs[z] > 0 && wk.RoomLeng[z] > 0 && wk.RoomWidth[z] > 0;
}

// The speakers of zone z in room feet, in chain order (the serpentine).
std::vector<QPointF> ChainOfZone(const store::ProjectRecord& wk, int z)
{
    std::vector<QPointF> pts;
    if (!HasArray(wk, z)) return pts;
    const arrays::PlanValues pv = arrays::PlanValuesOf(wk, z);
    const arrays::PlanGeometry plan = arrays::ZonePlan(wk, z, pv, 0);
    for (std::size_t k = 0; k < plan.items.size(); ++k) {
        if (!plan.isSymbol(k)) continue;
        const arrays::PlanItem& it = plan.items[k];
        if (!std::isfinite(it.x1) || !std::isfinite(it.y1)) continue;
        if (arrays::IsDeletedSpkr(wk, z, it.x1, it.y1, DeletionReachFt / 2.0f)) continue;
        pts.emplace_back(it.x1, it.y1);
    }
    std::sort(pts.begin(), pts.end(), [](QPointF a, QPointF b) {
        return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
    });
    std::vector<QPointF> out;
    out.reserve(pts.size());
    std::size_t start = 0;
    bool leftToRight = true;
    while (start < pts.size()) {
        std::size_t end = start + 1;
        while (end < pts.size() && pts[end].y() - pts[start].y() <= RowToleranceFt) ++end;
        std::vector<QPointF> row(pts.begin() + std::ptrdiff_t(start), pts.begin() + std::ptrdiff_t(end));
        std::sort(row.begin(), row.end(), [&](QPointF a, QPointF b) { return leftToRight ? a.x() < b.x() : a.x() > b.x(); });
        out.insert(out.end(), row.begin(), row.end());
        leftToRight = !leftToRight;
        start = end;
    }
    return out;
}

std::size_t Nearest(const std::vector<QPointF>& pts, QPointF to)
{
    std::size_t best = 0;
    double d = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < pts.size(); ++k) {
        const double m = RunManhattan(pts[k], to);
        if (m < d) {
            d = m;
            best = k;
        }
    }
    return best;
}

QString SpeakerName(std::size_t k) { return QStringLiteral("speaker %1").arg(k + 1); }

struct ZoneState {
    int z = 0;
    std::vector<QPointF> chain;  // floor feet when placed, else room feet
    bool placed = false;         // on the plan, on the rack's page
    int page = -1;
    ZoneHeights h;
    std::vector<QPointF> points; // the home run's points, floor feet
};

} // namespace

ZoneHeights HeightsOf(const store::ProjectRecord& wk, int z)
{
    ZoneHeights h;
    const double ceiling = wk.ZoneCeilHeight[z] == store::Ceil12OrHigher ? 12.0 : 9.0;
    double plenum = 2.0;
    switch (wk.ZonePlenumDepth[z]) {
    case store::PlenumHalfToOne: plenum = 0.75; break;
    case store::PlenumOneToThree: plenum = 2.0; break;
    case store::PlenumThreeToSix: plenum = 4.5; break;
    case store::PlenumOverSix: plenum = 7.0; break;
    default: break;
    }
    switch (wk.ZoneSpkrLocation[z]) {
    case store::LocOpenCeiling: {
        const double deck = wk.ZoneStructHeight[z] > 0 ? double(wk.ZoneStructHeight[z]) : OverTwentyFt;
        double hang = wk.ZoneHangHeight[z];
        if (!(hang > 0) || hang >= deck) hang = deck - 2.0;
        h.cableFt = deck;
        h.speakerFt = hang;
        break;
    }
    case store::LocUnderFloor:
        h.underFloor = true;
        break;
    default:
        h.cableFt = ceiling + plenum;
        h.speakerFt = ceiling;
        break;
    }
    return h;
}

double RackTopFt(const store::ProjectRecord& wk)
{
    if (wk.MountClass == 1 && wk.RackUnits > 0) return double(wk.RackUnits) * InchesPerRackUnit / 12.0;
    return WallEquipmentTopFt;
}

namespace {

// What every run of a layout is made from: the settings, the plan's scale
// and the rack's place on it.
struct RunSource {
    const store::ProjectRecord& wk;
    CableSettings s;
    std::optional<floorplan::PlanRecord> plan;
    double fpu = 0;  // floor feet per plan unit (0: no usable plan)
    bool rackPlaced = false;
    QPointF rack;
    int rackPage = -1;
    double rackTop = 0;
    double wirePerSpeaker = 0;
    std::vector<std::pair<int, std::vector<QPointF>>> regions;  // plenum regions in floor feet, by page

    explicit RunSource(const store::ProjectRecord& record) : wk(record), s(CableSettingsOf(record)), plan(floorplan::PlanOf(record))
    {
        fpu = plan && plan->feetPerUnit > 0 && std::isfinite(plan->feetPerUnit) ? plan->feetPerUnit : 0.0;
        rackPlaced = fpu > 0 && plan->rack.has_value();
        rack = rackPlaced ? plan->rack->origin * fpu : QPointF();
        rackPage = rackPlaced ? plan->rack->page : -1;
        rackTop = RackTopFt(wk);
        wirePerSpeaker = wk.ZoneWireLeng > 0 ? double(wk.ZoneWireLeng) : DefaultWirePerSpeakerFt;
        if (fpu > 0)
            for (const PlenumRegion& r : s.plenumRegions) {
                std::vector<QPointF> c;
                for (const QPointF& p : r.corners) c.push_back(p * fpu);
                regions.emplace_back(r.page, std::move(c));
            }
    }
};

// Whether a run goes through the plenum: its zone's cable does, or its
// path touches a plenum region of its page.
bool RunInPlenum(const RunSource& src, const CableRun& r)
{
    if (src.s.plenumZones.count(r.zone)) return true;
    if (r.page < 0) return false;
    for (const auto& [page, corners] : src.regions) {
        if (page != r.page) continue;
        if (r.path.size() == 1 && InsidePolygon(corners, r.path.front())) return true;
        for (std::size_t k = 1; k < r.path.size(); ++k)
            if (SegmentTouchesPolygon(corners, r.path[k - 1], r.path[k])) return true;
    }
    return false;
}

// The zones with speakers: their chains, placed on the plan where they
// can be, and their home runs' points.
std::vector<ZoneState> ZonesWithSpeakers(const RunSource& src)
{
    const store::ProjectRecord& wk = src.wk;
    std::vector<ZoneState> zones;
    for (int z = 0; z <= store::MaxZones; ++z) {
        const bool array = HasArray(wk, z);
        if (!array && wk.ZoneSpkrCount[z] <= 0) continue;
        ZoneState st;
        st.z = z;
        st.h = HeightsOf(wk, z);
        st.chain = ChainOfZone(wk, z);
        if (src.fpu > 0 && !st.chain.empty()) {
            const auto it = src.plan->zones.find(z);
            if (it != src.plan->zones.end()) {
                const QTransform t = floorplan::RoomToPlan(it->second, src.fpu);
                for (QPointF& p : st.chain) p = t.map(p) * src.fpu;
                st.page = it->second.page;
                st.placed = src.rackPlaced && st.page == src.rackPage;
            }
        }
        if (st.placed) {
            bool own = false;
            for (const CableWaypoint& w : src.s.waypoints) own = own || (w.zone == z && w.page == st.page);
            for (const CableWaypoint& w : src.s.waypoints)
                if (w.zone == (own ? z : 0) && w.page == st.page) st.points.push_back(w.at * src.fpu);
        }
        zones.push_back(std::move(st));
    }
    return zones;
}

// The run along a zone's speakers, estimated from the wire per speaker
// without an array.
CableRun ChainRun(const RunSource& src, const ZoneState& st)
{
    CableRun r;
    r.zone = st.z;
    r.kind = RunKind::Chain;
    if (st.chain.empty()) {
        const int n = std::max<int>(src.wk.ZoneSpkrCount[st.z], 0);
        r.estimated = true;
        r.horizontalFt = n > 1 ? double(n - 1) * src.wirePerSpeaker : 0.0;
        r.note = QStringLiteral("no array: %1 ft per speaker").arg(src.wirePerSpeaker);
        r.from = QStringLiteral("%1 speakers").arg(n);
    } else {
        const std::size_t links = st.chain.size() - 1;
        for (const QPointF& p : st.chain) AddLegs(r.path, p);
        r.horizontalFt = PathLength(r.path);
        r.dropsFt = double(links) * 2.0 * (st.h.cableFt - st.h.speakerFt);
        r.slackFt = double(links) * 2.0 * src.s.deviceSlackFt;
        r.page = st.page;
        r.from = SpeakerName(0);
        r.to = SpeakerName(st.chain.size() - 1);
    }
    return r;
}

// A zone's home run to the rack: along its points from its nearest
// speaker, or the typed length when it has no place on the rack's page.
CableRun HomeRun(const RunSource& src, const ZoneState& st)
{
    CableRun r;
    r.zone = st.z;
    r.kind = RunKind::HomeRun;
    r.to = QStringLiteral("rack");
    if (!st.placed) {
        r.estimated = true;
        r.horizontalFt = src.wk.HomeRunLeng > 0 ? double(src.wk.HomeRunLeng) : 0.0;
        r.note = !src.rackPlaced    ? QStringLiteral("the rack has no place on the plan: typed home-run length")
                 : st.chain.empty() ? QStringLiteral("no array: typed home-run length")
                 : st.page < 0      ? QStringLiteral("no place on the plan: typed home-run length")
                                    : QStringLiteral("on another page than the rack: typed home-run length");
        r.from = QStringLiteral("zone");
        return r;
    }
    const QPointF first = st.points.empty() ? src.rack : st.points.front();
    const std::size_t k = Nearest(st.chain, first);
    r.path.push_back(st.chain[k]);
    for (const QPointF& p : st.points) AddLegs(r.path, p);
    AddLegs(r.path, src.rack);
    r.horizontalFt = PathLength(r.path);
    r.dropsFt = st.h.underFloor ? 0.0 : (st.h.cableFt - st.h.speakerFt) + std::max(0.0, st.h.cableFt - src.rackTop);
    r.slackFt = src.s.deviceSlackFt + src.s.rackSlackFt;
    r.page = st.page;
    r.from = SpeakerName(k);
    return r;
}

// The feeds of the placed zones of one amplifier channel: the zone whose
// home run is shortest takes it, and each other zone is linked in turn to
// the nearest zone already fed.
void FeedChannel(const RunSource& src, const std::vector<const ZoneState*>& group, std::map<int, CableRun>& feeds)
{
    std::size_t first = 0;
    double best = std::numeric_limits<double>::infinity();
    std::vector<CableRun> runs;
    for (std::size_t k = 0; k < group.size(); ++k) {
        runs.push_back(HomeRun(src, *group[k]));
        if (runs.back().horizontalFt < best) {
            best = runs.back().horizontalFt;
            first = k;
        }
    }
    feeds[group[first]->z] = runs[first];
    std::vector<bool> joined(group.size(), false);
    joined[first] = true;
    for (std::size_t round = 1; round < group.size(); ++round) {
        double d = std::numeric_limits<double>::infinity();
        std::size_t from = 0, to = 0, fi = 0, ti = 0;
        for (std::size_t a = 0; a < group.size(); ++a) {
            if (joined[a]) continue;
            for (std::size_t b = 0; b < group.size(); ++b) {
                if (!joined[b]) continue;
                for (std::size_t i = 0; i < group[a]->chain.size(); ++i)
                    for (std::size_t j = 0; j < group[b]->chain.size(); ++j) {
                        const double m = RunManhattan(group[a]->chain[i], group[b]->chain[j]);
                        if (m < d) {
                            d = m;
                            from = a, to = b, fi = i, ti = j;
                        }
                    }
            }
        }
        joined[from] = true;
        const ZoneState& A = *group[from];
        const ZoneState& B = *group[to];
        CableRun r;
        r.zone = A.z;
        r.kind = RunKind::Link;
        r.path.push_back(A.chain[fi]);
        AddLegs(r.path, B.chain[ti]);
        r.horizontalFt = PathLength(r.path);
        r.dropsFt = (A.h.cableFt - A.h.speakerFt) + (B.h.cableFt - B.h.speakerFt);
        r.slackFt = 2.0 * src.s.deviceSlackFt;
        r.page = A.page;
        r.from = SpeakerName(fi);
        r.to = QStringLiteral("zone %1 %2").arg(B.z).arg(SpeakerName(ti));
        feeds[A.z] = r;
    }
}

} // namespace

CableLayout CableRunsOf(const store::ProjectRecord& wk)
{
    CableLayout out;
    const RunSource src(wk);
    const double waste = src.s.wastePct / 100.0;
    auto finish = [&](CableRun& r) {
        if (!r.estimated) r.wasteFt = waste * (r.horizontalFt + r.dropsFt + r.slackFt);
        r.plenum = RunInPlenum(src, r);
        out.runs.push_back(std::move(r));
    };

    // 1. the zones with speakers, their chains
    const std::vector<ZoneState> zones = ZonesWithSpeakers(src);
    std::map<int, CableRun> chains;  // by zone
    for (const ZoneState& st : zones) chains[st.z] = ChainRun(src, st);

    // 2. home runs and links
    std::map<int, CableRun> feeds;  // by zone
    std::map<int, std::vector<const ZoneState*>> byChannel;
    for (const ZoneState& st : zones) {
        const int16_t c = wk.ZoneAmpChan[st.z];
        if (st.placed && c > 0) byChannel[c].push_back(&st);
        else feeds[st.z] = HomeRun(src, st);
    }
    for (auto& [channel, group] : byChannel) FeedChannel(src, group, feeds);

    for (const ZoneState& st : zones) {
        finish(chains[st.z]);
        finish(feeds[st.z]);
    }
    return out;
}

bool HasLayoutRuns(const CableLayout& l)
{
    for (const CableRun& r : l.runs)
        if (!r.estimated && r.kind != RunKind::Chain) return true;
    return false;
}

QString RunName(const CableRun& r)
{
    QString name = r.kind == RunKind::Chain ? QStringLiteral("chain")
                   : r.kind == RunKind::HomeRun ? QStringLiteral("home run")
                                                : QStringLiteral("link");
    if (r.estimated) name += QStringLiteral(" (estimated: ") + r.note + QLatin1Char(')');
    return name;
}

QString CableName(const CableRun& r, const CableSettings& s) { return r.plenum ? s.plenumCable : s.standardCable; }

CableSplit SplitOf(const CableLayout& l, int zone)
{
    CableSplit sp;
    for (const CableRun& r : l.runs) {
        if (zone != 0 && r.zone != zone) continue;
        (r.plenum ? sp.plenumFt : sp.standardFt) += r.totalFt();
    }
    return sp;
}

namespace {

QByteArray CsvField(const QString& t)
{
    if (!t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('"')) && !t.contains(QLatin1Char('\n')))
        return t.toUtf8();
    QString q = t;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return "\"" + q.toUtf8() + "\"";
}

} // namespace

QByteArray CableScheduleCsv(const store::ProjectRecord& wk)
{
    const bool metric = units::ProjectSystem(wk) == units::System::Metric;
    const char* u = metric ? "m" : "ft";
    QByteArray text = QByteArray("zone,run,from,to,horizontal_") + u + ",drops_" + u + ",slack_" + u + ",waste_" + u +
                      ",total_" + u + ",cable\n";
    const CableSettings s = CableSettingsOf(wk);
    auto num = [&](double ft) {
        const double v = metric ? units::FeetToMetres(ft) : ft;
        return QByteArray::number(v + 0.0, 'f', 2);
    };
    for (const CableRun& r : CableRunsOf(wk).runs) {
        text += QByteArray::number(r.zone) + ',' + CsvField(RunName(r)) + ',' + CsvField(r.from) + ',' +
                CsvField(r.to) + ',' + num(r.horizontalFt) + ',' + num(r.dropsFt) + ',' + num(r.slackFt) + ',' +
                num(r.wasteFt) + ',' + num(r.totalFt()) + ',' + CsvField(CableName(r, s)) + '\n';
    }
    return text;
}

std::vector<CableLine> CableLines(const store::ProjectRecord& wk)
{
    const CableLayout layout = CableRunsOf(wk);
    if (!HasLayoutRuns(layout)) return {};
    const CableSettings settings = CableSettingsOf(wk);
    const CableSplit split = SplitOf(layout);
    const units::Formatter fmt = units::Formatter::Of(wk);
    std::vector<CableLine> out;
    auto add = [&](const QString& cable, const QString& kind, double ft) {
        if (!(ft > 0)) return;
        out.push_back({cable, QStringLiteral("Cable, %1: %2 (the runs from the layout)")
                                  .arg(kind, fmt.length(units::Length::Feet(ft), units::form::TenthFt).trimmed()),
                       ft});
    };
    add(settings.standardCable, QStringLiteral("standard"), split.standardFt);
    add(settings.plenumCable, QStringLiteral("plenum-rated"), split.plenumFt);
    return out;
}

} // namespace costing
