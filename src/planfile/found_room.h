#pragma once
// A room found in an architect's file: a building model's space (IFC), a
// closed polyline of a CAD drawing (DXF) or the walls around a click on a
// PDF plan. Every reader gives the same plain result, in metres in the
// file's own frame (x to the right, y up as the drawing has it), so the
// windows and the --list-rooms command treat them alike.
//
//   const platform::Outcome<floorplan::RoomsRead> r = floorplan::ReadIfcRooms(path);
//   for (const floorplan::FoundRoom& room : r->rooms) ...
//
// The area is always the outline's own (outer ring less its holes); a
// quantity the file states is kept beside it (statedAreaM2), never in its
// place: a model may measure its area by other rules (to the wall centres,
// less columns).
#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

#include "platform/rings.h"

namespace floorplan {

struct FoundRoom {
    QString storey;                             // the storey's name, "" when the file has none
    QString name;                               // the room's number and name as the file gives them
    std::vector<QPointF> corners;               // the outer ring, metres, not repeating the first corner
    std::vector<std::vector<QPointF>> holes;    // cores and shafts inside it
    double areaM2 = 0;                          // the outline's area, holes taken off
    double ceilingHeightM = 0;                  // as the file states it, 0 unknown
    double solidHeightM = 0;                    // a model space's solid's height, 0 unknown
    double statedAreaM2 = 0;                    // the file's own area quantity, 0 none
    int storeyIndex = -1;                       // its storey in RoomsRead::storeys, -1 none
};

struct FoundStorey {
    QString name;
    double elevationM = 0;
};

// What a reader gives: the rooms in the file's order (a model's by storey),
// its storeys, and a line for everything it passed over and why (a space
// without a footprint it can read, naming the file's line).
struct RoomsRead {
    std::vector<FoundRoom> rooms;
    std::vector<FoundStorey> storeys;
    QStringList notes;
};

// The area of a ring and of corners less their holes (platform/rings.h).
using platform::OutlineArea;
using platform::RingArea;
// A ring cleaned for use: the closing corner that repeats the first and
// corners repeating their neighbour (within `tolerance`) taken out.
std::vector<QPointF> CleanRing(std::vector<QPointF> ring, double tolerance = 1e-9);

// The --list-rooms file: a header line, then one line a room,
//   storey,name,area_m2,ceiling_height_m,corners
// area to 0.001 m², the height to 0.001 m (empty when unknown), corners
// "x1 y1;x2 y2;..." to the millimetre; a field with a comma, quote or line
// break is quoted. Lines end with LF.
QByteArray RoomsCsv(const std::vector<FoundRoom>& rooms);

} // namespace floorplan
