#pragma once
// The rooms of an architect's file, whatever its kind: a building model
// (IFC, planfile/ifc_rooms.h), a CAD drawing (DXF, planfile/dxf_rooms.h) or a
// PDF plan's page (pdf_rooms.h). The kind is told by the file's first bytes
// (planfile/plan_file_kinds.h), not its name.
//
//   RoomSourceOptions o; o.layers = {"A-AREA"};
//   const platform::Outcome<RoomsRead> r = ReadRoomSource(path, o);
#include <QString>
#include <QStringList>

#include "planfile/found_room.h"
#include "platform/outcome.h"

namespace floorplan {

struct RoomSourceOptions {
    int page = 0;            // a PDF's page from 1 (0: the first)
    QStringList layers;      // a DXF's layers of rooms (empty: every layer)
    double sheetFeetPerInch = 0;  // a PDF's sheet scale, feet of building an inch of paper (0: refused)
    double doorGapM = 1.2;        // a PDF's widest doorway closed
};

// The rooms of the file at path. An option that does not fit the file's
// kind (layers for a model) is refused, naming it.
platform::Outcome<RoomsRead> ReadRoomSource(const QString& path, const RoomSourceOptions& options);

} // namespace floorplan
