#pragma once
// `soundmask --setup-server URL`: connects as the user the address names
// (the password, if the server asks for one, from ~/.pgpass or the file
// PGPASSFILE names; never from the command line), makes or completes the
// schema and roles (server_schema.h) and, when the server has no published
// price list yet, publishes the product database `catalogueFile` as price
// list 1.
#include <QString>
#include <QStringList>

#include "platform/outcome.h"

namespace server {

// What a failed setup had done before it failed.
struct SetupFailure {
    QStringList done;  // for standard output, as a success's lines
};
// What was done, a line each, for standard output; or the failure, one line
// for standard error, with what was done before it.
using SetupReport = platform::Outcome<QStringList, SetupFailure>;

SetupReport RunSetupServer(const QString& url, const QString& catalogueFile);

} // namespace server
