#pragma once
// The folder of the program's writable files: the defaults file, the owner
// file, the markup file and a user's own catalogue. It is the program folder
// while that folder can be written (a program run from its build folder);
// an installed program's folder is read-only, and its writable files then
// live in the user's data folder (QStandardPaths::AppDataLocation). The
// choice says nothing to the user.
#include <QString>

namespace store {

// The rule on its own: the program folder when it is writable, otherwise the
// user's data folder (the program folder again when there is none).
QString ChooseDataFolder(const QString& appFolder, bool appFolderWritable, const QString& userFolder);

// True when a new file can be made in folder: a temporary file is created
// there and removed again. A path that is not a folder is not writable.
bool FolderWritable(const QString& folder);

// The user's data folder of this program (QStandardPaths::AppDataLocation).
QString UserDataFolder();

// The folder of the writable files for appFolder. With create, the user's
// data folder is made (with its parents) when it is chosen and missing;
// a run that writes none of these files (a batch command) passes false.
QString ResolveDataFolder(const QString& appFolder, bool create);

} // namespace store
