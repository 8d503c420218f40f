#pragma once
// A zone's room of any outline: the polygon of its walls, up to 64 corners,
// with holes (cores, shafts) of up to 64 corners each, in feet as doubles in
// the room's frame (x along the length, y along the width, downwards; the
// outline's bounding box starts at 0, 0). A zone uses it when its RoomShape
// is ShapePolygon; the four shapes of the fixed file never read it.
//
// Stored in section OUTLINE of the extension block (project_extension.h),
// one line a ring, each outline's holes after it:
//
//   OUTLINE zone=4 corners=0,0,40,0,40,20,20,20,20,40,0,40
//   OUTLINE.HOLE zone=4 corners=25,25,30,25,30,30,25,30
//
// corners: x1,y1,x2,y2,... in feet, exact (the shortest text that reads
// back to the same double). A project without polygon rooms has no OUTLINE
// lines and is written byte for byte as before. A line that is damaged (a
// bad zone, an odd or short list of numbers, a hole before its outline, a
// second outline of a zone, an outline that crosses itself or a hole that
// leaves its room) refuses the block with its line number.
//
// The geometry here (area, inside, distance to the walls, the checks) is
// the one every reader uses: the array, the plan, the prediction.
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace store {

struct ProjectRecord;

// RoomShape of a zone whose room is its outline (beside the shapes of
// codes.h: 1 rectangle to 8 right triangle).
constexpr int16_t ShapePolygon = 9;

constexpr int MaxOutlineCorners = 64;   // corners of the outline, and of each hole
constexpr int MaxOutlineHoles = 16;
constexpr double MaxOutlineFeet = 9999;  // the largest room's length or width

struct RoomOutline {
    std::vector<QPointF> corners;             // the walls, in order (either direction)
    std::vector<std::vector<QPointF>> holes;  // cores and shafts inside it
    bool operator==(const RoomOutline&) const = default;
};

// Why the outline cannot be a room ("" when it can): corners and holes
// within their limits, finite, each ring of at least 3 corners enclosing an
// area, no wall crossing or touching another (of any ring), every hole
// inside the outline and outside the other holes, the bounding box at least
// 1 ft and at most 9999 ft each way. `atOrigin`: the bounding box must
// also start at 0, 0 (a stored outline).
QString OutlineFault(const RoomOutline& o, bool atOrigin);

// The outline moved so its bounding box starts at 0, 0.
RoomOutline AtOrigin(const RoomOutline& o);

QRectF OutlineBounds(const RoomOutline& o);
// The floor area: the outline's less its holes' (square feet).
double OutlineArea(const RoomOutline& o);
// Whether (x, y) lies inside the outline and outside every hole (a point on
// a wall counts either way).
bool InsideOutline(const RoomOutline& o, double x, double y);
// The distance from (x, y) to the nearest wall of the outline or a hole.
double DistanceToWalls(const RoomOutline& o, double x, double y);
// Every wall as a segment, the outline's first, then each hole's.
std::vector<std::pair<QPointF, QPointF>> OutlineWalls(const RoomOutline& o);

// The outlines of a project's zones (section OUTLINE), by zone number.
struct ZoneOutlines {
    std::map<int, RoomOutline> zones;
    bool operator==(const ZoneOutlines&) const = default;
};

// Registers section OUTLINE (once, at start-up, before a project is read).
void RegisterRoomOutlineSection();

// The outline of zone z, nullptr when it has none.
const RoomOutline* ZoneOutline(const ProjectRecord& p, int z);
// Stores the outline of zone z as it is (nullopt removes it; the last one
// removed leaves the project without OUTLINE lines).
void PutZoneOutline(ProjectRecord& p, int z, const std::optional<RoomOutline>& o);
// Zone z deleted from a zoning of `last` zones: its outline goes, those of
// the zones after it move down one number with their zones.
void DeleteZoneOutline(ProjectRecord& p, int z, int last);

} // namespace store
