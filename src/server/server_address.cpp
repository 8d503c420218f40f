#include "server/server_address.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include "server/server_call.h"

namespace server {

bool IsPlainName(const QString& name)
{
    // Lower case only, with a letter or "_" first and 63 characters at most, PostgreSQL's default
    // identifier length.
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return plain.match(name).hasMatch();
}

QString QuotedName(const QString& name)
{
    QString q = name;
    // Doubling inner quotes is SQL's identifier escape.
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

platform::Outcome<ServerAddress> ParseServerAddress(const QString& url)
{
    using R = platform::Outcome<ServerAddress>;
    const QString text = url.trimmed();
    // Checked on the raw text first, because QUrl accepts any scheme.
    if (!text.startsWith(QStringLiteral("postgresql://")) && !text.startsWith(QStringLiteral("postgres://")))
        return R::Failed(QStringLiteral("The address must start with postgresql:// (postgresql://user@host:port/database)."));
    const QUrl u(text, QUrl::StrictMode);
    if (!u.isValid()) return R::Failed(QStringLiteral("The address \"%1\" is not a valid address.").arg(text));
    // "user:password@" (even an empty password) before the host.
    const QString beforeHost = text.contains(QLatin1Char('@')) ? text.section(QLatin1Char('@'), 0, -2) : QString();
    if (!u.password().isEmpty() || beforeHost.count(QLatin1Char(':')) > 1)
        return R::Failed(QStringLiteral("The address carries a password: keep it in the password file (~/.pgpass) instead."));
    if (u.hasQuery() || u.hasFragment())
        return R::Failed(QStringLiteral("The address must not carry options (after \"?\" or \"#\")."));
    ServerAddress a;
    a.user = u.userName();
    a.host = u.host();
    // path() starts with "/", which mid(1) drops; a path with more parts keeps its slashes and
    // fails IsPlainName below.
    a.database = u.path().mid(1);
    if (a.user.isEmpty()) return R::Failed(QStringLiteral("The address names no user (postgresql://user@host/database)."));
    if (!IsPlainName(a.user))
        return R::Failed(QStringLiteral("The user name \"%1\" may hold only lower-case letters, digits and \"_\".").arg(a.user));
    if (a.host.isEmpty()) return R::Failed(QStringLiteral("The address names no server."));
    // Accepts a name of letters, digits, dots and hyphens, or an IP literal of hex digits, colons
    // and dots, with optional brackets.
    static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9.\\-]{1,253}$|^\\[?[0-9A-Fa-f:.]+\\]?$"));
    if (!hostName.match(a.host).hasMatch())
        return R::Failed(QStringLiteral("The server name \"%1\" is not a host name.").arg(a.host));
    if (a.database.isEmpty()) return R::Failed(QStringLiteral("The address names no database (postgresql://user@host/database)."));
    if (!IsPlainName(a.database))
        return R::Failed(QStringLiteral("The database name \"%1\" may hold only lower-case letters, digits and \"_\".").arg(a.database));
    // Gives 5432 when the URL names no port.
    const int port = u.port(5432);
    if (port < 1 || port > 65535) return R::Failed(QStringLiteral("The port must be a number from 1 to 65535."));
    a.port = port;
    return a;
}

QString ServerAddressText(const ServerAddress& a)
{
    // Always writes the port, even the default, so parsing the text gives back an equal
    // ServerAddress.
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(a.user, a.host).arg(a.port).arg(a.database);
}

platform::Outcome<QSqlDatabase> OpenServer(const ServerAddress& address, const QString& connectionName,
                                           int timeoutSeconds)
{
    using R = platform::Outcome<QSqlDatabase>;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return R::Failed(QStringLiteral("The driver for PostgreSQL (Qt's QPSQL, package libqt6sql6-psql) is not installed."));
    // An existing connection under this name is closed and removed first, so addDatabase never
    // replaces one still registered.
    if (QSqlDatabase::contains(connectionName)) CloseServer(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(address.host);
    db.setPort(address.port);
    db.setDatabaseName(address.database);
    db.setUserName(address.user);
    // connect_timeout bounds only connecting. It is at least 1 because libpq reads 0 as waiting
    // forever.
    db.setConnectOptions(QStringLiteral("connect_timeout=%1;application_name=soundmask").arg(qMax(1, timeoutSeconds)));
    if (!db.open()) {
        const QString why = db.lastError().text().trimmed();
        // The handle is cleared before removeDatabase so no copy keeps the failed connection in
        // use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        return R::Failed(QStringLiteral("Cannot connect to %1: %2").arg(ServerAddressText(address), why));
    }
    // The server ends a statement of ours it has not finished in time
    // (a constant of this program, no outside text).
    QString refused;
    {
        // The deadline guards the SET itself, since the statement timeout is not in force until it
        // succeeds.
        const CallDeadline deadline(db);
        QSqlQuery q(db);
        // Example: with the 10000 ms call deadline, the server's timeout is 10000 − 2000 = 8000
        // ms. A slow statement is then ended by the server with its own error before the watchdog
        // cuts the socket.
        if (!q.exec(QStringLiteral("SET statement_timeout = %1").arg(StatementTimeoutMs())))
            refused = q.lastError().text().trimmed();
    }
    if (!refused.isEmpty()) {
        // A connection that refuses the timeout is closed and removed, so callers never receive
        // one without it.
        db = QSqlDatabase();
        CloseServer(connectionName);
        return R::Failed(QStringLiteral("Cannot connect to %1: %2").arg(ServerAddressText(address), refused));
    }
    return db;
}

void CloseServer(const QString& connectionName)
{
    {
        // The handle lives only in this block so it is gone before removeDatabase; passing false
        // means it is never opened here.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

bool ServerAnswers(QSqlDatabase& db)
{
    // A closed connection answers false without any server call.
    if (!db.isOpen()) return false;
    const CallDeadline deadline(db);
    QSqlQuery q(db);
    // A cut or dead connection fails exec or next, so the function answers false.
    return q.exec(QStringLiteral("SELECT 1")) && q.next();
}

} // namespace server
