#pragma once
// Turning the project data into a new, empty project.
#include <QList>
#include <QString>

#include "platform/message.h"

namespace store {

// Walks the field table (project_layout.h): sets every field whose OnNew is
// Cleared or Defaults to its empty value (0, false, "", every zone's
// ZoneFunctionName "0", no extension data), and ArrayReturn to 0, then reads
// the defaults file from folder again and seeds the Defaults fields that name
// a default setting (EquipmentMarkup, both OverallMarkup entries and
// ProjectTap). Kept: sub-arrays C and D, MountClass, RackRow, SpareChanCt,
// ExportAllowed, the owner data, the run state, CurZone and ArrayCaller; the
// edit buffer is not touched.
// Returns the message to show when the defaults file could not be read
// (the project is cleared all the same).
QList<platform::Message> ClearProject(const QString& folder);

// The one project change: the program's own catalogue back when another's
// prices were in its place (catalogue_origin.h), every part of the session
// back to its fresh value (store::ResetSession), then ClearProject. New, Open, recent files,
// recovery, the batch commands, closing the open file and the tests'
// fixtures run it, so nothing of the project before remains.
QList<platform::Message> ChangeProject(const QString& folder);

} // namespace store
