/*
 * Calls the server's lock functions (take, heartbeat, release, break) and builds the texts shown
 * for a job opened read-only. Each call runs under a CallDeadline on the caller's connection,
 * binds its arguments in order and reads the first row; a failed query or no row becomes a failure
 * naming the job and the server's text. InstanceName is the name every lock of this process is
 * held under.
 */
#include "server/job_locks.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>

#include "platform/dates.h"
#include "server/server_address.h"
#include "server/server_call.h"
#include "server/server_schema.h"

namespace server {

namespace {

// The server's own message when the driver gives one, else Qt's composed text.
QString failureOf(const QSqlError& e)
{
    const QString t = e.databaseText().trimmed();
    return t.isEmpty() ? e.text().trimmed() : t;
}

// Shared by BeatLock, ReleaseLock and BreakLock: the first column of the first row as a boolean.
platform::Outcome<bool> callBool(QSqlDatabase& db, const QString& sql, const QStringList& args, const QString& what)
{
    // Held for the whole scope, so the deadline covers prepare, exec and fetching the row.
    const CallDeadline deadline(db);
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QString& a : args) q.addBindValue(a);
    if (!q.exec() || !q.next())
        return platform::Outcome<bool>::Failed(QStringLiteral("%1: %2").arg(what, failureOf(q.lastError())));
    return q.value(0).toBool();
}

} // namespace

QString InstanceName()
{
    // The host and the process: two copies of one user never share a lock.
    return QStringLiteral("%1/%2").arg(QSysInfo::machineHostName().left(64)).arg(QCoreApplication::applicationPid());
}

platform::Outcome<LockAnswer> TakeLock(QSqlDatabase& db, const QString& job, const QString& instance)
{
    using R = platform::Outcome<LockAnswer>;
    const CallDeadline deadline(db);
    QSqlQuery q(db);
    // The server function returns one row: whether this instance now holds the lock, and who holds
    // it since when.
    q.prepare(QStringLiteral("SELECT taken, lock_holder, lock_since FROM soundmask_take_lock(?, ?)"));
    q.addBindValue(job);
    q.addBindValue(instance);
    if (!q.exec() || !q.next()) return R::Failed(QStringLiteral("Cannot open job %1 for editing: %2").arg(job, failureOf(q.lastError())));
    LockAnswer a;
    a.taken = q.value(0).toBool();
    a.holder = q.value(1).toString();
    // Stored as UTC whatever the driver gives, as LockAnswer.since requires.
    a.since = q.value(2).toDateTime().toUTC();
    return a;
}

platform::Outcome<bool> BeatLock(QSqlDatabase& db, const QString& job, const QString& instance)
{
    return callBool(db, QStringLiteral("SELECT soundmask_heartbeat_lock(?, ?)"), {job, instance},
                    QStringLiteral("Cannot keep the lock of job %1").arg(job));
}

platform::Outcome<bool> ReleaseLock(QSqlDatabase& db, const QString& job, const QString& instance)
{
    return callBool(db, QStringLiteral("SELECT soundmask_release_lock(?, ?)"), {job, instance},
                    QStringLiteral("Cannot release the lock of job %1").arg(job));
}

platform::Outcome<bool> BreakLock(QSqlDatabase& db, const QString& job)
{
    return callBool(db, QStringLiteral("SELECT soundmask_break_lock(?)"), {job},
                    QStringLiteral("Cannot break the lock of job %1").arg(job));
}

QString ReadOnlyBanner(const QString& job, const LockAnswer& lock)
{
    // The time since is shown in local time: the date as date boxes show it, then "HH:mm".
    return QStringLiteral("Job %1 is open for editing by %2 since %3: it is shown read-only.")
        .arg(job, lock.holder,
             platform::DateBoxText(lock.since.toLocalTime().date()) + QLatin1Char(' ') +
                 lock.since.toLocalTime().time().toString(QStringLiteral("HH:mm")));
}

// Takes no lock answer: a sold job is read-only for everyone.
QString SoldBanner(const QString& job) { return QStringLiteral("Job %1 is sold: it is shown read-only.").arg(job); }

} // namespace server
