#pragma once
// The cable runs drawn over a floor plan page: each run's path (floor feet)
// through a map onto the surface. Chains are thin solid lines, home runs and
// links dashed lines two pixels wide; standard cable in dark orange, plenum
// cable in magenta, so a plenum run shows at a glance. Runs without a path
// on the page (estimated ones, other pages) are not drawn. The surface's
// line width, style and fore colour are restored.
#include <QColor>
#include <QPointF>

#include <functional>

#include "arrays/plan_drawing.h"
#include "costing/cable_runs.h"
#include "platform/drawing.h"

namespace costing {

inline QColor StandardRunColour() { return QColor(200, 100, 0); }
inline QColor PlenumRunColour() { return QColor(200, 0, 160); }

// toSurface: floor feet -> the surface's user units.
void DrawCableRuns(platform::Drawing& d, const CableLayout& l, int page,
                   const std::function<QPointF(QPointF)>& toSurface);

// What the floor view's cable controls act on, drawn over a page on screen:
// each plenum region of the page outlined in the plenum colour (dashed, two
// pixels wide) and each point the runs pass a filled square of `half`
// surface units each side of it, in the standard cable's colour edged in
// black. toSurface: plan units -> the surface's user units. The surface's
// line width, style and fore colour are restored.
void DrawCableMarks(platform::Drawing& d, const CableSettings& s, int page, double half,
                    const std::function<QPointF(QPointF)>& toSurface);

// The plan layer "cable runs" (registered at start-up): on the floor view,
// on screen and on paper alike, the runs of a page drawn over its zones once
// the rack has its place. The floor view draws each zone's layers with the
// zone; the runs are drawn once a page, with the zone drawn last on it (the
// highest zone number placed there), through that zone's placement mapped
// back to the floor, so they lie over every zone of the page. Other
// surfaces get nothing.
arrays::PlanLayers CableRunLayers(const store::ProjectRecord& wk, int zone, const arrays::PlanLayerRequest& request);

} // namespace costing
