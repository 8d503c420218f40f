#pragma once
// A room taken by clicking its corners, kept at its measured size.
//
// The clicks measure the room far finer than the designer's whole feet. Its
// sizes are kept to the centimetre in a metric project and to the tenth of
// an inch otherwise (MeasuredFeet), and a room that is not whole feet every
// way becomes the zone's outline (store/room_outline.h) of its shape: the
// rectangle, the notched room, the room with its core as a hole, the
// triangle. The array, the plan, the prediction and the price then use the
// measured size as they do for a room found by a click inside it.
//
//   const CapturedRoom c = RoomFromClicks(shape, clicks, plan.feetPerUnit);
//   if (std::optional<TakenRoom> t = MeasuredRoom(c, metric)) ApplyTakenRoom(wk, zone, *t);
//   else /* whole feet: the shape's boxes hold it exactly, typed as before */;
#include <optional>

#include "floorplan/room_capture.h"
#include "floorplan/room_taking.h"

namespace floorplan {

// A length in feet kept as measured: to the centimetre (metric) or to the
// tenth of an inch (imperial). Not finite or negative: 0.
double MeasuredFeet(double feet, bool metric);

// The captured room (no problem) at its measured size as a zone's outline in
// the room's frame (length along x), its place the captured one (turn kept);
// nullopt when every size it uses is whole feet, or the room has a problem.
// `clickFeet`: what a click can tell apart (feet a couple of screen pixels
// stand for); a size within it of a whole foot is that whole foot, the
// dimension the drawing states, not the pixel the click hit.
std::optional<TakenRoom> MeasuredRoom(const CapturedRoom& r, bool metric, double feetPerUnit, double clickFeet = 0);

}  // namespace floorplan
