#include "costing/cable_edit.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "costing/cable_runs.h"
#include "floorplan/plan_record.h"
#include "store/session.h"
#include "units/quantities.h"
#include "units/units.h"

namespace costing {

namespace {

double Manhattan(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()); }

double SegmentDistance(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    double t = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + ab * t;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

double FeetPerUnit(const store::ProjectRecord& wk)
{
    const std::optional<floorplan::PlanRecord> plan = floorplan::PlanOf(wk);
    return plan && plan->feetPerUnit > 0 && std::isfinite(plan->feetPerUnit) ? plan->feetPerUnit : 0.0;
}

// The runs the project would have with settings s.
CableLayout LayoutWith(const store::ProjectRecord& wk, const CableSettings& s)
{
    store::ProjectRecord copy = wk;
    SetCableSettings(copy, s);
    return CableRunsOf(copy);
}

const CableRun* FeedOf(const CableLayout& l, int zone)
{
    for (const CableRun& r : l.runs)
        if (r.zone == zone && r.kind != RunKind::Chain) return &r;
    return nullptr;
}

QString LengthText(const store::ProjectRecord& wk, double ft)
{
    return units::Formatter::Of(wk).length(units::Length::Feet(ft), units::form::TenthFt).trimmed();
}

QString ZoneList(const std::vector<int>& zones)
{
    QStringList t;
    for (int z : zones) t << QString::number(z);
    return t.join(QStringLiteral(", "));
}

// The zones with any run in the plenum cable.
std::vector<int> PlenumZones(const CableLayout& l)
{
    std::vector<int> out;
    for (const CableRun& r : l.runs)
        if (r.plenum && std::find(out.begin(), out.end(), r.zone) == out.end()) out.push_back(r.zone);
    std::sort(out.begin(), out.end());
    return out;
}

// The note after a plenum change: which zones' runs use which cable now.
QString PlenumNote(const store::ProjectRecord& wk, const CableSettings& before, const CableSettings& after,
                   const QString& done)
{
    const std::vector<int> was = PlenumZones(LayoutWith(wk, before)), now = PlenumZones(LayoutWith(wk, after));
    std::vector<int> on, off;
    std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(on));
    std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(off));
    QString note = done;
    if (!on.empty()) note += QStringLiteral(" Zone(s) %1 now use %2.").arg(ZoneList(on), after.plenumCable);
    if (!off.empty()) note += QStringLiteral(" Zone(s) %1 now use %2.").arg(ZoneList(off), after.standardCable);
    if (on.empty() && off.empty()) note += QStringLiteral(" No run changes its cable.");
    return note;
}

CableStep Unchanged(const CableSettings& s, const QString& why) { return {false, s, why}; }

CableStep PointStep(const store::ProjectRecord& wk, const CableSettings& s, int zone, const QString& done)
{
    const QString length = zone >= 0 ? FeedLengthText(wk, zone) : QString();
    CableStep step{true, s, done};
    if (zone >= 0 && !length.isEmpty()) {
        store::ProjectRecord copy = wk;
        SetCableSettings(copy, s);
        step.note += QStringLiteral(" Zone %1's run to the rack: %2 (was %3).").arg(zone).arg(FeedLengthText(copy, zone), length);
    }
    return step;
}

bool ValidPoint(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

} // namespace

int HomeRunZoneNear(const store::ProjectRecord& wk, int page, QPointF planPoint, double reach)
{
    const double fpu = FeetPerUnit(wk);
    if (!(fpu > 0) || !ValidPoint(planPoint)) return 0;
    const QPointF at = planPoint * fpu;
    double best = reach * fpu;
    int zone = 0;
    for (const CableRun& r : CableRunsOf(wk).runs) {
        if (r.kind != RunKind::HomeRun || r.estimated || r.page != page) continue;
        for (std::size_t k = 1; k < r.path.size(); ++k) {
            const double d = SegmentDistance(at, r.path[k - 1], r.path[k]);
            if (d <= best) {
                best = d;
                zone = r.zone;
            }
        }
    }
    return zone;
}

int CablePointAt(const CableSettings& s, int page, QPointF planPoint, double reach)
{
    int found = -1;
    double best = reach;
    for (std::size_t k = 0; k < s.waypoints.size(); ++k) {
        const CableWaypoint& w = s.waypoints[k];
        if (w.page != page) continue;
        const double d = std::hypot(w.at.x() - planPoint.x(), w.at.y() - planPoint.y());
        if (d <= best) {
            best = d;
            found = int(k);
        }
    }
    return found;
}

int PlenumRegionAt(const CableSettings& s, int page, QPointF planPoint)
{
    for (std::size_t k = s.plenumRegions.size(); k-- > 0;)
        if (s.plenumRegions[k].page == page && InsidePolygon(s.plenumRegions[k].corners, planPoint)) return int(k);
    return -1;
}

QString FeedLengthText(const store::ProjectRecord& wk, int zone)
{
    const CableLayout l = CableRunsOf(wk);
    const CableRun* r = FeedOf(l, zone);
    return r ? LengthText(wk, r->totalFt()) : QString();
}

CableStep AddCablePoint(const store::ProjectRecord& wk, int page, const QRectF& pageRect, QPointF at, double reach)
{
    const CableSettings s = CableSettingsOf(wk);
    if (!ValidPoint(at) || !pageRect.contains(at))
        return Unchanged(s, QStringLiteral("A point of a run must be on the plan's page."));
    const int zone = HomeRunZoneNear(wk, page, at, reach);
    const std::optional<floorplan::PlanRecord> plan = floorplan::PlanOf(wk);
    const double fpu = FeetPerUnit(wk);
    const CableLayout layout = CableRunsOf(wk);
    const CableRun* run = nullptr;
    for (const CableRun& r : layout.runs)
        if (r.zone == zone && r.kind == RunKind::HomeRun && !r.estimated && r.page == page && !r.path.empty()) run = &r;
    if (!run || !plan || !plan->rack || !(fpu > 0))
        return Unchanged(s, QStringLiteral("Click on a run to the rack to add a point it passes."));

    // the zone's points on the page as its run passes them (its own, or those of every zone)
    bool own = false;
    for (const CableWaypoint& w : s.waypoints) own = own || (w.zone == zone && w.page == page);
    std::vector<QPointF> points;
    for (const CableWaypoint& w : s.waypoints)
        if (w.zone == (own ? zone : 0) && w.page == page) points.push_back(w.at);

    // put where it lengthens the run least
    std::vector<QPointF> seq{run->path.front() / fpu};
    seq.insert(seq.end(), points.begin(), points.end());
    seq.push_back(plan->rack->origin);
    std::size_t where = 0;
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k + 1 < seq.size(); ++k) {
        const double more = Manhattan(seq[k], at) + Manhattan(at, seq[k + 1]) - Manhattan(seq[k], seq[k + 1]);
        if (more < least) {
            least = more;
            where = k;
        }
    }
    points.insert(points.begin() + std::ptrdiff_t(where), at);

    CableSettings next = s;
    std::vector<CableWaypoint> kept;
    bool placed = false;
    for (const CableWaypoint& w : s.waypoints) {
        if (own && w.zone == zone && w.page == page) {
            if (!placed)
                for (const QPointF& p : points) kept.push_back({zone, page, p});
            placed = true;
            continue;
        }
        kept.push_back(w);
    }
    if (!placed)
        for (const QPointF& p : points) kept.push_back({zone, page, p});
    next.waypoints = std::move(kept);
    return PointStep(wk, next, zone, QStringLiteral("A point added to zone %1's run.").arg(zone));
}

CableStep MoveCablePoint(const store::ProjectRecord& wk, int index, const QRectF& pageRect, QPointF to)
{
    const CableSettings s = CableSettingsOf(wk);
    if (index < 0 || std::size_t(index) >= s.waypoints.size()) return Unchanged(s, QString());
    if (!ValidPoint(to) || !pageRect.contains(to))
        return Unchanged(s, QStringLiteral("A point of a run must be on the plan's page."));
    CableSettings next = s;
    next.waypoints[std::size_t(index)].at = to;
    if (next == s) return Unchanged(s, QString());
    const int zone = s.waypoints[std::size_t(index)].zone;
    return PointStep(wk, next, zone > 0 ? zone : -1, QStringLiteral("The point moved."));
}

CableStep RemoveCablePoint(const store::ProjectRecord& wk, int index)
{
    const CableSettings s = CableSettingsOf(wk);
    if (index < 0 || std::size_t(index) >= s.waypoints.size())
        return Unchanged(s, QStringLiteral("Click on a point of a run to remove it."));
    CableSettings next = s;
    const int zone = s.waypoints[std::size_t(index)].zone;
    next.waypoints.erase(next.waypoints.begin() + index);
    return PointStep(wk, next, zone > 0 ? zone : -1, QStringLiteral("The point removed."));
}

CableStep MarkPlenumRect(const store::ProjectRecord& wk, int page, const QRectF& pageRect, QRectF rect, double reach)
{
    const CableSettings s = CableSettingsOf(wk);
    rect = rect.normalized().intersected(pageRect);
    if (!ValidPoint(rect.topLeft()) || !ValidPoint(rect.bottomRight()) || !(rect.width() >= reach) ||
        !(rect.height() >= reach))
        return Unchanged(s, QStringLiteral("Drag a rectangle over the plan to mark an air-handling plenum, or click "
                                           "inside one to unmark it."));
    CableSettings next = s;
    next.plenumRegions.push_back(
        {page, {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()}});
    return {true, next, PlenumNote(wk, s, next, QStringLiteral("The region is marked as an air-handling plenum."))};
}

CableStep UnmarkPlenumRegion(const store::ProjectRecord& wk, int index)
{
    const CableSettings s = CableSettingsOf(wk);
    if (index < 0 || std::size_t(index) >= s.plenumRegions.size()) return Unchanged(s, QString());
    CableSettings next = s;
    next.plenumRegions.erase(next.plenumRegions.begin() + index);
    return {true, next, PlenumNote(wk, s, next, QStringLiteral("The region is no longer a plenum."))};
}

CableStep TogglePlenumZone(const store::ProjectRecord& wk, int zone)
{
    const CableSettings s = CableSettingsOf(wk);
    if (zone < 1 || zone > store::MaxZones) return Unchanged(s, QStringLiteral("Click on a zone to mark it."));
    CableSettings next = s;
    const bool marked = next.plenumZones.count(zone) > 0;
    if (marked) next.plenumZones.erase(zone);
    else next.plenumZones.insert(zone);
    return {true, next,
            PlenumNote(wk, s, next,
                       marked ? QStringLiteral("Zone %1 is no longer marked as in a plenum.").arg(zone)
                              : QStringLiteral("Zone %1 is marked as in an air-handling plenum.").arg(zone))};
}

CableHistory& CableUndo() { return store::Ses().Part<CableHistory>(); }

void CommitCableStep(store::ProjectRecord& prj, const CableSettings& before, const CableSettings& after)
{
    if (before == after) return;
    CableHistory& h = CableUndo();
    CableHistory::Step step{before, after, HasCableSection(prj), false};
    SetCableSettings(prj, after);
    step.afterStored = HasCableSection(prj);
    h.undo.push_back(std::move(step));
    if (h.undo.size() > MaxCableSteps) h.undo.erase(h.undo.begin());
    h.redo.clear();
    store::St().ProjectChanged = true;
}

bool CanUndoCable(const store::ProjectRecord& prj)
{
    const CableHistory& h = CableUndo();
    return !h.undo.empty() && CableSettingsOf(prj) == h.undo.back().after;
}

bool CanRedoCable(const store::ProjectRecord& prj)
{
    const CableHistory& h = CableUndo();
    return !h.redo.empty() && CableSettingsOf(prj) == h.redo.back().before;
}

bool UndoCableStep(store::ProjectRecord& prj)
{
    CableHistory& h = CableUndo();
    if (h.undo.empty()) return false;
    if (!CanUndoCable(prj)) {
        h = {};  // changed elsewhere since: the steps no longer fit
        return false;
    }
    CableHistory::Step step = std::move(h.undo.back());
    h.undo.pop_back();
    SetCableSettings(prj, step.before, step.beforeStored);
    h.redo.push_back(std::move(step));
    store::St().ProjectChanged = true;
    return true;
}

bool RedoCableStep(store::ProjectRecord& prj)
{
    CableHistory& h = CableUndo();
    if (h.redo.empty()) return false;
    if (!CanRedoCable(prj)) {
        h = {};  // changed elsewhere since
        return false;
    }
    CableHistory::Step step = std::move(h.redo.back());
    h.redo.pop_back();
    SetCableSettings(prj, step.after, step.afterStored);
    h.undo.push_back(std::move(step));
    store::St().ProjectChanged = true;
    return true;
}

} // namespace costing
