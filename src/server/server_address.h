#pragma once
// The shared database's address and the connection to it.
//
// An address is written as a URL, "postgresql://user@host:port/database"
// (port optional, 5432 by default; "postgres://" is read too). It never
// carries a password: libpq reads the user's password file itself
// (~/.pgpass, or the file PGPASSFILE names), so no password passes through
// the command line, the settings or this program's memory.
//
// Every part of an address comes from outside and is checked where it is
// read: the user and database are names a statement may have to carry as
// identifiers (CREATE ROLE and GRANT take no parameters), so they must match
// `IsPlainName` (lower-case letters, digits and "_", a letter or "_" first,
// at most 63 characters) and are quoted all the same where they are used.
#include <QSqlDatabase>
#include <QString>

#include "platform/outcome.h"

namespace server {

struct ServerAddress {
    QString user;
    QString host;
    int port = 5432;
    QString database;
    bool operator==(const ServerAddress&) const = default;
};

// A name that may stand as an identifier in a statement.
bool IsPlainName(const QString& name);
// `name` as a quoted identifier ("name"); only for names IsPlainName accepts.
QString QuotedName(const QString& name);

// Reads "postgresql://user@host:port/database"; the failure says which part
// is wrong ("The address must start with postgresql://", "... carries a
// password: keep it in the password file (~/.pgpass)").
platform::Outcome<ServerAddress> ParseServerAddress(const QString& url);
// The address written back as a URL (no password, ever).
QString ServerAddressText(const ServerAddress& address);

// Opens a connection to the server under `connectionName` (Qt's driver for
// PostgreSQL); the failure is the driver's text after "Cannot connect to
// <address>: ". The connection waits at most `timeoutSeconds` for the server.
platform::Outcome<QSqlDatabase> OpenServer(const ServerAddress& address, const QString& connectionName,
                                           int timeoutSeconds = 5);
// Closes and forgets the connection (QSqlDatabase::removeDatabase).
void CloseServer(const QString& connectionName);

// Whether the server still answers on `db` (a "SELECT 1").
bool ServerAnswers(QSqlDatabase& db);

} // namespace server
