#pragma once
// The array of a room of any outline (RoomShape ShapePolygon, the outline in
// store/room_outline.h): the spacing grid of the zone's pattern over the
// outline's bounding box, clipped to the outline with the edge distance
// kept.
//
// - The grid is sub-array A: each axis of the bounding box (exact feet) laid
//   out by the rule of LayAxis (one speaker up to S, two up to 2S, then by
//   the fraction of D / S: n at S, n + 1 at S - 1 or n + 1 at S), the end
//   distances measured from the bounding box.
// - The edge distance is the smaller of the grid's two end distances: no
//   speaker stands closer than that to any wall of the outline or of a hole.
//   A rectangular outline therefore keeps every speaker of its grid, the
//   same array as the rectangle shape of the same size, and an L of whole
//   spacings the same as the notched room.
// - The speaker count, the sub-array and the wiring estimate go where every
//   shape's go (ZoneArraySpkrs, sub-array A, the state's WireEstimate), so
//   the zoning, the channels and the pricing count them as any other.
#include <QString>
#include <cstdint>
#include <vector>

#include "arrays/array_layout.h"
#include "arrays/plan_geometry.h"
#include "arrays/sub_arrays.h"
#include "platform/outcome.h"
#include "store/room_outline.h"
#include "store/store.h"

namespace arrays {

// Makes zone z a room of the outline `o` (feet, the room's frame; moved so
// its bounding box starts at 0, 0): RoomShape ShapePolygon, RoomLeng and
// RoomWidth the bounding box rounded up to whole feet (what a reader of the
// fixed fields takes as the room), ZoneArea the outline's area rounded, the
// notch and core values 0, the sub-arrays and the zone's deletions cleared.
// The outline is kept exactly in the project's extension block. Refused,
// with nothing changed, when z is no zone or the outline cannot be a room
// (store::OutlineFault); gives the outline as stored.
platform::Outcome<store::RoomOutline> SetZoneOutline(store::ProjectRecord& wk, int zone,
                                                     const store::RoomOutline& outline);

// The grid of an outline at base spacing S (sub-array A of the zone).
SubArray OutlineGrid(const store::RoomOutline& o, int32_t S);
// The edge distance of a grid: its smaller end distance (feet).
double OutlineEdgeDistance(const SubArray& grid);

struct OutlineSpeaker {
    int32_t col = 0, row = 0;  // in the grid
    float x = 0, y = 0;        // exact place, feet (the grid's X and Y)
    bool operator==(const OutlineSpeaker&) const = default;
};
// The speakers of the grid that stand inside the outline at least the edge
// distance from every wall, row by row, each row from its first column.
// Stops after `limit` speakers (`more` then says there were more).
struct OutlineSpeakers {
    std::vector<OutlineSpeaker> speakers;
    bool more = false;
};
OutlineSpeakers ClipGrid(const store::RoomOutline& o, const SubArray& grid, std::size_t limit = MaxArraySpkrs + 1u);
// For each speaker: whether it stands at the array's perimeter (a
// neighbour missing in its row or column), which chooses its symbol under
// an access floor on screen and on paper alike.
std::vector<bool> PerimeterOf(const OutlineSpeakers& s);

// The spacing a room of this outline is laid out at for base spacing S: S
// when its grid places a speaker; else the closest spacing below S, down to
// 60 % of it (never below 4 ft), whose grid does (a grid row falling outside
// the narrow legs of an L or a corridor at S); S when none does. The one
// rule for every layout of an outline, so a zone laid out once (Zones from
// Plan, Create Array) gets the same array whenever it is laid out again.
int16_t OutlineSpacing(const store::RoomOutline& o, int16_t S);

// Create Array for a polygon zone at base spacing S (LayOutZone's part):
// the grid at OutlineSpacing(S); the outcome's `spacing` says which.
LayoutOutcome LayOutOutlineZone(store::ProjectRecord& wk, int z, DesignState& s, int16_t S, int16_t wiringStyle);

// The note when an outline is laid out closer than its base spacing S
// (`used` below S), e.g. "The room's narrow part has no speaker at the 15 ft
// its ceiling gives: the array is laid out at 10 ft."; "" otherwise.
QString CloserSpacingNote(const store::ProjectRecord& wk, int16_t used, int16_t S);

// The outline of zone z: RoomOutline of its shape, the walls of a polygon
// room (nothing when its outline is missing).
PlanGeometry ZoneOutlinePlan(const store::ProjectRecord& wk, int z, const PlanValues& pv);

// The plan items of an outline alone: every wall of it and of its holes as
// a Diagonal line (the array line colour, 3 pixels wide, as a triangle's
// sloping side: every surface draws it).
PlanGeometry OutlineWallsPlan(const store::RoomOutline& o);
// The whole plan of a polygon zone from its stored sub-array A: the walls,
// then a symbol for every speaker of the clipped grid (a speaker with a
// neighbour missing in its row or column counts as at the perimeter), then
// the wiring: each row's run from its first to its last speaker, and each
// row's end linked to the nearest speaker of the next row.
PlanGeometry OutlineZonePlan(const store::ProjectRecord& wk, int z, int16_t wiringStyle);

// The designer's dimension boxes for a room of any outline: its bounding
// length and width, exact in the project's units, shown read-only, and the
// note that says where the room comes from.
struct OutlineRoomView {
    QString lengthBox, widthBox;
    QString note;
};
OutlineRoomView OutlineRoomShown(const store::ProjectRecord& wk, int z);

} // namespace arrays
