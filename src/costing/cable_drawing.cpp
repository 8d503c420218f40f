#include "costing/cable_drawing.h"

#include <memory>

#include "floorplan/plan_record.h"
#include "floorplan/room_capture.h"

namespace costing {

void DrawCableRuns(platform::Drawing& d, const CableLayout& l, int page,
                   const std::function<QPointF(QPointF)>& toSurface)
{
    const int16_t width = d.DrawWidth();
    const platform::DrawStyle style = d.DrawStyle();
    const QColor fore = d.ForeColor();
    for (const CableRun& r : l.runs) {
        if (r.page != page || r.path.size() < 2) continue;
        const bool chain = r.kind == RunKind::Chain;
        d.SetDrawWidth(chain ? 1 : 2);
        d.SetDrawStyle(chain ? platform::DrawStyle::Solid : platform::DrawStyle::Dash);
        const QColor c = r.plenum ? PlenumRunColour() : StandardRunColour();
        for (std::size_t k = 1; k < r.path.size(); ++k) {
            const QPointF a = toSurface(r.path[k - 1]), b = toSurface(r.path[k]);
            d.Line(a.x(), a.y(), b.x(), b.y(), c);
        }
    }
    d.SetDrawWidth(width);
    d.SetDrawStyle(style);
    d.SetForeColor(fore);
}

void DrawCableMarks(platform::Drawing& d, const CableSettings& s, int page, double half,
                    const std::function<QPointF(QPointF)>& toSurface)
{
    const int16_t width = d.DrawWidth();
    const platform::DrawStyle style = d.DrawStyle();
    const QColor fore = d.ForeColor();
    d.SetDrawWidth(2);
    d.SetDrawStyle(platform::DrawStyle::Dash);
    for (const PlenumRegion& r : s.plenumRegions) {
        if (r.page != page || r.corners.size() < 3) continue;
        for (std::size_t k = 0; k < r.corners.size(); ++k) {
            const QPointF a = toSurface(r.corners[k]), b = toSurface(r.corners[(k + 1) % r.corners.size()]);
            d.Line(a.x(), a.y(), b.x(), b.y(), PlenumRunColour());
        }
    }
    d.SetDrawWidth(1);
    d.SetDrawStyle(platform::DrawStyle::Solid);
    for (const CableWaypoint& w : s.waypoints) {
        if (w.page != page) continue;
        const QPointF c = toSurface(w.at);
        d.FilledBox(c.x() - half, c.y() - half, c.x() + half, c.y() + half, StandardRunColour());
        d.Box(c.x() - half, c.y() - half, c.x() + half, c.y() + half, QColor(Qt::black));
    }
    d.SetDrawWidth(width);
    d.SetDrawStyle(style);
    d.SetForeColor(fore);
}

arrays::PlanLayers CableRunLayers(const store::ProjectRecord& wk, int zone, const arrays::PlanLayerRequest& request)
{
    if (request.surface != arrays::PlanLayerRequest::Surface::Floor) return {};
    const std::optional<floorplan::PlanRecord> plan = floorplan::PlanOf(wk);
    if (!plan || !plan->rack || !(plan->feetPerUnit > 0)) return {};
    const auto here = plan->zones.find(zone);
    if (here == plan->zones.end()) return {};
    const int page = here->second.page;
    // the zone the floor view draws last on the page (it shows rooms of a length and width)
    int last = 0;
    for (const auto& [z, place] : plan->zones)
        if (place.page == page && z >= 1 && z <= store::MaxZones && wk.RoomLeng[z] >= 1 && wk.RoomWidth[z] >= 1)
            last = std::max(last, z);
    if (zone != last) return {};
    bool invertible = false;
    const QTransform toRoom = floorplan::RoomToPlan(here->second, plan->feetPerUnit).inverted(&invertible);
    if (!invertible) return {};
    const double fpu = plan->feetPerUnit;
    auto layout = std::make_shared<const CableLayout>(CableRunsOf(wk));
    arrays::PlanLayers layers;
    layers.over.push_back([layout, toRoom, fpu, page](platform::Drawing& d, const arrays::PlanTransform& t) {
        DrawCableRuns(d, *layout, page, [&](QPointF feet) {
            const QPointF room = toRoom.map(feet / fpu);
            return t.At(room.x(), room.y());
        });
    });
    return layers;
}

} // namespace costing
