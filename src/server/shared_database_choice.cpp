/*
 * Moves the Shared Database choice between the program settings and the struct, checks it box by
 * box, and turns an accepted choice into a server address. Reading supplies defaults (not shared,
 * port "5432"); writing trims every text. AddressOf checks nothing itself, so a choice should pass
 * SharedDatabaseProblem first.
 */
#include "server/shared_database_choice.h"

#include "store/program_settings.h"

namespace server {

SharedDatabaseChoice ReadSharedDatabaseChoice(const store::ProgramSettings& s)
{
    SharedDatabaseChoice c;
    c.shared = s.Flag(QStringLiteral("server.shared"), false);
    c.host = s.Text(QStringLiteral("server.host"));
    c.port = s.Text(QStringLiteral("server.port"), QStringLiteral("5432"));
    c.database = s.Text(QStringLiteral("server.database"));
    c.user = s.Text(QStringLiteral("server.user"));
    return c;
}

void PutSharedDatabaseChoice(store::ProgramSettings& s, const SharedDatabaseChoice& c)
{
    s.SetFlag(QStringLiteral("server.shared"), c.shared);
    s.Set(QStringLiteral("server.host"), c.host.trimmed());
    s.Set(QStringLiteral("server.port"), c.port.trimmed());
    s.Set(QStringLiteral("server.database"), c.database.trimmed());
    s.Set(QStringLiteral("server.user"), c.user.trimmed());
}

QString SharedDatabaseProblem(const SharedDatabaseChoice& c)
{
    // A choice that is not shared needs no address, so it never has a problem.
    if (!c.shared) return {};
    // The URL is built before the box checks but parsed only after them, so an empty box is
    // reported by name rather than as a parse failure.
    const QString url = QStringLiteral("postgresql://%1@%2:%3/%4")
                            .arg(c.user.trimmed(), c.host.trimmed(), c.port.trimmed(), c.database.trimmed());
    if (c.host.trimmed().isEmpty()) return QStringLiteral("Type the name or address of the database server.");
    bool ok = false;
    const int port = c.port.trimmed().toInt(&ok);
    // Text that is not a whole number, such as "54a" or "", leaves ok false; "0" or "70000" parse
    // but fall outside the range.
    if (!ok || port < 1 || port > 65535) return QStringLiteral("The port is a whole number from 1 to 65535.");
    if (c.database.trimmed().isEmpty()) return QStringLiteral("Type the name of the database.");
    if (c.user.trimmed().isEmpty()) return QStringLiteral("Type your user name on the database server.");
    const platform::Outcome<ServerAddress> a = ParseServerAddress(url);
    return a ? QString() : a.Why();
}

ServerAddress AddressOf(const SharedDatabaseChoice& c)
{
    // On a port the checks did not pass, toInt gives 0 here.
    return ServerAddress{c.user.trimmed(), c.host.trimmed(), c.port.trimmed().toInt(), c.database.trimmed()};
}

} // namespace server
