#pragma once
// Where the product database is read from and saved to.
//
// The catalogue lives in the program folder. When that folder cannot be
// written, the Product Catalogue window saves it into the folder of the
// writable files (RunState::DataPath: the program folder when writable, else
// the user's data folder), and from then on it is read from there: a
// catalogue in the data folder is the user's own and wins over the one the
// program came with.
#include <QString>

namespace store {

// RunState::DataPath when set, else the program folder when it can be
// written, else the user's data folder (QStandardPaths::AppDataLocation).
// Not created here.
QString WritableDataFolder();

// The folder whose HalvexdB.db the program reads: the data folder when it
// holds one (and is not the program folder), else the program folder.
QString CatalogueReadFolder();

// The folder a saved catalogue goes to: the folder it is read from when
// that can be written, else the data folder.
QString CatalogueSaveFolder();

} // namespace store
