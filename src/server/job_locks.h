#pragma once
// Locks on jobs (server_schema.h): opening a job takes its lock for this
// user and this running copy; while the job is open the copy beats every
// DefaultHeartbeatSeconds; a lock whose beat is older than the server's
// lock_expiry_seconds (45) has lapsed and the next opener takes it, so a
// copy that was killed or cut off frees its jobs within a minute. Another
// opener meanwhile gets the job read-only, told who holds it since when.
#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>

#include "platform/outcome.h"

namespace server {

struct LockAnswer {
    bool taken = false;  // this copy holds the lock now
    QString holder;      // who holds it (this user when taken)
    QDateTime since;     // since when (UTC)
};

// This running copy's name in the locks: one per process.
QString InstanceName();

platform::Outcome<LockAnswer> TakeLock(QSqlDatabase& db, const QString& job, const QString& instance);
// True while this copy still holds the lock (the beat was stored).
platform::Outcome<bool> BeatLock(QSqlDatabase& db, const QString& job, const QString& instance);
platform::Outcome<bool> ReleaseLock(QSqlDatabase& db, const QString& job, const QString& instance);
// Administrator only (refused by the server otherwise). True when there was a lock.
platform::Outcome<bool> BreakLock(QSqlDatabase& db, const QString& job);

// "Job 1042 is open for editing by alice since Dec 15 2026 14:02: it is shown read-only."
QString ReadOnlyBanner(const QString& job, const LockAnswer& lock);
// "Job 1042 is sold: it is shown read-only."
QString SoldBanner(const QString& job);

// Beats the lock of the open job every `intervalMs` on the connection
// `connection`; `lost` when the server says the lock is no longer this
// copy's, `unreachable` when the server does not answer (the beat goes on,
// so the lock is kept when the server comes back in time).
class LockKeeper : public QObject {
    Q_OBJECT
public:
    LockKeeper(QString connection, QString job, QString instance, int intervalMs = DefaultIntervalMs(),
               QObject* parent = nullptr);
    static int DefaultIntervalMs();
    void Stop() { timer_.stop(); }
    bool Running() const { return timer_.isActive(); }

signals:
    void lost();
    void unreachable();

private:
    void beat();
    QString connection_, job_, instance_;
    QTimer timer_;
};

} // namespace server
