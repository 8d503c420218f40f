#pragma once
// The plan as the windows show it: the plan file kept open for the project,
// the room's part of it greyed and lightened under the designer's array, and
// the zone's array drawn over the whole page at its place.
//
//   QString why;
//   std::shared_ptr<const PlanFile> f = OpenedPlan(record, &why);  // nullptr: why (open_plan.h)
//   QImage under = RoomUnderlay(*f, place, feetPerUnit, 100, 60, QSize(700, 420));
//   arrays::PlanLayer layer = UnderLayer(wk, zone, QSize(700, 420));  // empty: none
//   DrawArrayOnPlan(surface, geometry, values, place, feetPerUnit, ZoneColour(wk, zone));
//
// The tiles are a part of the session (store/session.h), the room pictures
// are kept with the open plan (plan_underlay.h): File/New and the tests'
// fresh session drop them.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "arrays/plan_drawing.h"
#include "arrays/plan_geometry.h"
#include "floorplan/open_plan.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_underlay.h"
#include "floorplan/room_capture.h"
#include "platform/drawing.h"
#include "store/store.h"

namespace floorplan {

class PlanFile;
class TileCache;

// The tile cache of the open plans (bounded, tile_cache.h).
TileCache& PlanTiles();

// The designer's layer under zone z's plan: the plan's room greyed under the
// array (KeptRoomUnderlay at `pixels`), drawn over the room (0,0)-(L,W) in
// feet. Empty (no function) when the project has no plan, the plan is not
// found, the scale is unknown or the zone has no place on it. With `ready`
// (a window) a picture not made yet is drawn off the window's thread: empty
// now, and `ready` runs in the window's thread once it is kept.
arrays::PlanLayer UnderLayer(const store::ProjectRecord& wk, int z, QSize pixels, std::function<void()> ready = nullptr);

// The floor plan's layer source ("floor plan", registered at start-up): the
// room's part of the plan under zone z, on the screen at the request's
// pixels (UnderLayer, drawn later when the request has `ready`), on paper
// the printed underlay (PrintedUnderlay); nothing for a surface that does
// not name itself, or when the zone has no place on a plan.
arrays::PlanLayers FloorPlanLayers(const store::ProjectRecord& wk, int z, const arrays::PlanLayerRequest& request);

// The colour a zone is drawn in on a plan: the colour of its generator
// channel (ChannelColour), grey for none.
QColor ZoneColour(const store::ProjectRecord& wk, int z);

// Draws a zone's array on a surface whose scale is plan units: the room's
// outline (its `walls` when they are given, a room of any outline's, else
// its bounding box) and excluded area, the wiring and a symbol per speaker
// (a circle, or a filled square for the higher level), in `colour`.
void DrawArrayOnPlan(platform::Drawing& d, const arrays::PlanGeometry& g, const arrays::PlanValues& room,
                     const Placement& place, double feetPerUnit, double symbolFeet, const QColor& colour,
                     const arrays::PlanGeometry& walls = {});

// The walls a zone's room is drawn by on the plan: a room of any outline's
// (arrays' ZoneOutlinePlan), nothing for the other shapes (their bounding box
// is their outline).
arrays::PlanGeometry ZoneWallsOnPlan(const store::ProjectRecord& wk, int z);

// Marks of clicked points (a cross of half size `half`, plan units), joined
// in order when `joined`.
void DrawClickMarks(platform::Drawing& d, const std::vector<QPointF>& points, double half, bool joined,
                    const QColor& colour);

}  // namespace floorplan
