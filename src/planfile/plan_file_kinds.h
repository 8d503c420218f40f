#pragma once
// The kinds of architect's file the program reads: a building model (IFC),
// a CAD drawing (DXF) or a PDF plan. The kind is told by the file's first
// bytes, not its name.
//
//   const platform::Outcome<QByteArray> head = ReadFileHead(path, 512);
//   if (head && RoomSourceKindOf(*head) == RoomSourceKind::Dxf) ...
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/outcome.h"

namespace floorplan {

enum class RoomSourceKind { Unknown, Ifc, Dxf, Pdf };

// The kind of a file from its first bytes (a few hundred are enough).
RoomSourceKind RoomSourceKindOf(const QByteArray& head);

// Whether a file is a zipped building model (an .ifczip: a zip container
// named so, or whose first entry is an .ifc file), from its first bytes and
// its name; it is not read as one: the user is told to unzip it.
bool IsZippedModel(const QByteArray& head, const QString& path);

// The first bytes of the file at path (up to `bytes`), or why not. Only an
// ordinary file is read: a folder, a named pipe or a device is refused
// unread.
platform::Outcome<QByteArray> ReadFileHead(const QString& path, qsizetype bytes);

} // namespace floorplan
