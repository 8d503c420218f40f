#pragma once
// The rooms of an architect's file, whatever its kind: a building model
// (IFC, ifc_rooms.h), a CAD drawing (DXF, dxf_rooms.h) or a PDF plan's page
// (pdf_rooms.h). The kind is told by the file's first bytes, not its name.
//
//   RoomSourceOptions o; o.layers = {"A-AREA"};
//   const platform::Outcome<RoomsRead> r = ReadRoomSource(path, o);
#include <QString>
#include <QStringList>

#include "floorplan/found_room.h"
#include "platform/outcome.h"

namespace floorplan {

enum class RoomSourceKind { Unknown, Ifc, Dxf, Pdf };

// The kind of a file from its first bytes (a few hundred are enough).
RoomSourceKind RoomSourceKindOf(const QByteArray& head);

// Whether a file is a zipped building model (an .ifczip: a zip container
// named so, or whose first entry is an .ifc file), from its first bytes and
// its name; it is not read as one: the user is told to unzip it.
bool IsZippedModel(const QByteArray& head, const QString& path);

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
