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

#include "costing/cable_runs.h"
#include "platform/drawing.h"

namespace costing {

inline QColor StandardRunColour() { return QColor(200, 100, 0); }
inline QColor PlenumRunColour() { return QColor(200, 0, 160); }

// toSurface: floor feet -> the surface's user units.
void DrawCableRuns(platform::Drawing& d, const CableLayout& l, int page,
                   const std::function<QPointF(QPointF)>& toSurface);

} // namespace costing
