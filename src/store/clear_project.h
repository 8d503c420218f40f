#pragma once
// Turning the project data into a new, empty project.
#include <QList>
#include <QString>

#include "platform/message.h"

namespace store {

// Sets every design, equipment and pricing member of the project data to 0,
// false or "" (every zone's ZoneFunctionName to "0"), the stage to 0, then
// reads the defaults file from folder again and seeds EquipmentMarkup, both
// OverallMarkup entries and ProjectTap from the defaults. Kept: sub-arrays C
// and D, MountClass, RackRow, SpareChanCt, ExportAllowed, the owner data,
// the run state, CurZone and ArrayCaller; the edit buffer is not touched.
// Returns the message to show when the defaults file could not be read
// (the project is cleared all the same).
QList<platform::Message> ClearProject(const QString& folder);

} // namespace store
