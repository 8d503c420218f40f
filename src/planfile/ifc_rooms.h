#pragma once
// Rooms of a building model (IFC 2x3 and IFC 4, the STEP text form): every
// IfcSpace with a footprint the reader can follow, as a FoundRoom.
//
// - name: the space's Name (its number) and LongName, "A101 Office" (one of
//   them when the other is empty or the same);
// - storey: the IfcBuildingStorey the space belongs to (IfcRelAggregates,
//   also through a space it is part of, or IfcRelContainedInSpatialStructure),
//   the storeys listed with their elevations in metres;
// - corners, holes: the footprint of the space's body, an IfcExtrudedAreaSolid
//   (also as the first operand of a clipping) of an IfcArbitraryClosedProfileDef,
//   IfcArbitraryProfileDefWithVoids (IfcPolyline, IfcIndexedPolyCurve, arcs
//   flattened to 2 cm, IfcCompositeCurve of those) or IfcRectangleProfileDef,
//   placed through the solid's position and the space's IfcLocalPlacement
//   chain, in metres of the model's world frame; a profile standing upright
//   and swept sideways (a stair's section) covers the strip it passes over,
//   a tilted one is left out;
// - ceilingHeightM: Qto_SpaceBaseQuantities' (IFC 2x3: BaseQuantities')
//   FinishCeilingHeight; statedAreaM2: its NetFloorArea, else GrossFloorArea;
// - the project's length unit (IfcSIUnit with its prefix, or a conversion
//   based unit such as the foot) and area unit turned into metres.
//
// A space whose footprint cannot be followed is left out with a note naming
// the file's line. The file is untrusted: references are looked up, the
// placement chain and curves are followed a bounded number of steps, a cycle
// ends the chain with a note.
#include <QByteArray>
#include <QString>

#include "planfile/found_room.h"
#include "platform/outcome.h"

namespace floorplan {

// The largest model read (the whole file is held while it is read).
constexpr qint64 MaxIfcBytes = qint64(1024) * 1024 * 1024;

platform::Outcome<RoomsRead> ReadIfcRooms(const QString& path);
platform::Outcome<RoomsRead> ReadIfcRoomsFromBytes(QByteArray bytes);

// Whether the start of a file is a STEP exchange file.
bool LooksLikeIfc(const QByteArray& head);

} // namespace floorplan
