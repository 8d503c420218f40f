#pragma once
// `soundmask --setup-server URL`: connects as the user the address names
// (the password, if the server asks for one, from ~/.pgpass or the file
// PGPASSFILE names; never from the command line), makes or completes the
// schema and roles (server_schema.h) and, when the server has no published
// price list yet, publishes the product database `catalogueFile` as price
// list 1.
#include <QString>
#include <QStringList>

namespace server {

struct SetupReport {
    int status = 0;      // 0 done, 1 failed
    QStringList lines;   // what was done, for standard output
    QString error;       // the failure, one line, for standard error
};

SetupReport RunSetupServer(const QString& url, const QString& catalogueFile);

} // namespace server
