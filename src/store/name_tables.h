#pragma once
// The fixed name tables the windows and printouts read.
#include <QString>

namespace store {

// Fills the fixed name tables and sets AppPath, and DataPath until start-up
// chooses it (ResolveDataFolder), to appFolder.
void InitNameTables(const QString& appFolder);

} // namespace store
