#pragma once
// The "Shared Database" choice (set in the Shared Jobs window): whether this
// copy keeps its price list and jobs on the office's server, and where
// (server, port, database, user). Kept in the program's settings under "server." (store::Settings()):
//   server.shared=1  server.host=db.office.lan  server.port=5432
//   server.database=soundmask  server.user=alice
// No password is ever kept: libpq reads it from ~/.pgpass (or the file
// PGPASSFILE names) when the server asks for one.
#include <QString>

#include "server/server_address.h"

namespace store {
class ProgramSettings;
}

namespace server {

struct SharedDatabaseChoice {
    bool shared = false;  // false: the product database and project files (the default)
    QString host;
    QString port = QStringLiteral("5432");  // as typed
    QString database;
    QString user;
    bool operator==(const SharedDatabaseChoice&) const = default;
};

SharedDatabaseChoice ReadSharedDatabaseChoice(const store::ProgramSettings& settings);
// The choice into the settings (not saved: the caller saves them).
void PutSharedDatabaseChoice(store::ProgramSettings& settings, const SharedDatabaseChoice& choice);

// What is wrong with the choice, a sentence naming the box ("" when it may
// be used; the embedded choice always may): the server a host name or
// address, the port 1 to 65535, the database and user plain names.
QString SharedDatabaseProblem(const SharedDatabaseChoice& choice);
// The address of a choice that SharedDatabaseProblem accepts.
ServerAddress AddressOf(const SharedDatabaseChoice& choice);

} // namespace server
