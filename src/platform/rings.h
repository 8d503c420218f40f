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

// The area a ring encloses, positive whatever its direction (0 for fewer
// than three corners): the shoelace about its first corner, so far-off
// coordinates keep their digits. A room's outline in the record and a room
// found in a file are measured by this one sum.
double RingArea(const std::vector<QPointF>& ring);
// An outline's area: its corners' less its holes', never below 0.
double OutlineArea(const std::vector<QPointF>& corners, const std::vector<std::vector<QPointF>>& holes);

}  // namespace platform
