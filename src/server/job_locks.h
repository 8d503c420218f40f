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
#include <QThread>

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

// The open job's link to the server, kept off the window thread: a worker
// thread with its own connection (a copy of the connection `connection`)
// beats the lock of `job` every `intervalMs` and, once ListenForPriceLists
// is called, listens for published price lists. When the server stops
// answering, the worker makes its connection again at each beat (waiting
// at most two seconds for the server, on its own thread), subscribes to the
// notices again and beats the lock, so the lock is kept when the server
// comes back in time. The window thread only receives the signals; nothing
// here ever waits for the server on it.
//   lost         the server says the lock is no longer this copy's (the
//                beats stop; notices still come)
//   unreachable  the server stopped answering (once an outage)
//   back         it answers again (the lock beaten, the notices subscribed)
//   published    a price list was published (its version)
// An empty `job` keeps no lock: the link only listens.
class LockKeeper : public QObject {
    Q_OBJECT
public:
    LockKeeper(QString connection, QString job, QString instance, int intervalMs = DefaultIntervalMs(),
               QObject* parent = nullptr);
    ~LockKeeper() override;
    static int DefaultIntervalMs();
    // The beats stop (the link stays until it is deleted).
    void Stop();
    // True while the lock is beaten (not lost, not stopped).
    bool Running() const;
    // The lock is released when the keeper goes (on its thread), not left
    // to lapse.
    void Release() { release_ = true; }
    // Subscribes to the published price lists, and again after each
    // reconnection. `knownLatest` is the newest list the caller has seen
    // (-1: not known): one published after it but before a subscription took
    // (while the link was connecting, or the server away) is told as well.
    void ListenForPriceLists(int knownLatest = -1);
    QString Job() const { return job_; }
    // Another call found the server not answering (a save): the link goes
    // down as if its own beat had (unreachable, unless already down), and
    // tells `back` when the server answers again.
    void ServerLost();
    // The last beat or check found the server answering.
    bool Reachable() const;

signals:
    void lost();
    void unreachable();
    void back();
    void published(int version);

private:
    QString job_;
    bool release_ = false;
    class LockKeeperWorker* worker_ = nullptr;
    QThread* thread_ = nullptr;
};

// The program's end: the threads of ended links still in a call have their
// calls cut and are waited for, at most `waitMs` together (a link still
// connecting ends within its two seconds).
void EndLockKeepers(int waitMs = 3000);

} // namespace server
