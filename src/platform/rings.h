#pragma once
// Whether a point lies inside a closed ring of corners (a room's outline, a
// hole, a polygon read from a drawing): the crossings of a ray to the right
// of the point with the ring's sides, even-odd. The ring needs no closing
// corner; a ring of fewer than three corners holds no point. A point on a
// side may fall either way: callers that must count the sides as inside
// check them first.
//
//   if (platform::PointInRing(outline.corners, seat) && !platform::PointInRing(hole, seat)) ...
#include <QPointF>

#include <vector>

namespace platform {

bool PointInRing(const std::vector<QPointF>& ring, QPointF p);

}  // namespace platform
