// The open job's link to the server on its own thread (job_locks.h).
#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QTimer>
#include <QUuid>

#include <atomic>
#include <utility>

#include "server/job_locks.h"
#include "server/price_lists.h"
#include "server/server_address.h"
#include "server/server_call.h"
#include "server/server_schema.h"

namespace server {

namespace {

// The threads of ended links still in a call to a server that does not
// answer (the call is cut at its deadline): owned here, on the window
// thread, until each has finished; nothing else deletes them.
QList<QThread*>& endingThreads()
{
    static QList<QThread*> threads;
    return threads;
}

} // namespace

// Lives on the keeper's thread: its own connection, the beats, the notices.
class LockKeeperWorker : public QObject {
    Q_OBJECT
public:
    LockKeeperWorker(ServerAddress address, QString job, QString instance, int intervalMs)
        : address_(std::move(address)), job_(std::move(job)), instance_(std::move(instance)),
          intervalMs_(qMax(10, intervalMs)),
          name_(QStringLiteral("soundmask-keeper-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        beatLock = !job_.isEmpty();
    }
    ~LockKeeperWorker() override { close(); }

    std::atomic<bool> beatLock{false};
    std::atomic<bool> reachable{true};

    void start()
    {
        timer_ = new QTimer(this);
        timer_->setInterval(intervalMs_);
        connect(timer_, &QTimer::timeout, this, &LockKeeperWorker::tick);
        if (!connectAgain()) goDown();
        timer_->start();
    }
    // Gives the lock back (when it is still beaten and the server answers).
    void release()
    {
        if (!beatLock.exchange(false) || down_ || !QSqlDatabase::contains(name_)) return;
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        (void)ReleaseLock(db, job_, instance_);
    }
    // A save found the server not answering: the link makes its connection
    // again too, and tells `back` once the server answers (the save kept
    // for later is made then).
    void lose()
    {
        if (!down_) goDown();
    }
    void listen(int knownLatest)
    {
        listen_ = true;
        knownLatest_ = knownLatest;
        if (!down_ && QSqlDatabase::contains(name_)) subscribe();
    }

signals:
    void lost();
    void unreachable();
    void back();
    void published(int version);

private:
    // Waits at most this long for the server when connecting (libpq's least).
    static constexpr int ConnectTimeoutSeconds = 2;

    void tick()
    {
        const bool wasDown = down_;
        if (down_ && !connectAgain()) return;
        // The connection is let go before it may be closed (goDown): a copy
        // still held would keep the driver, and its notices, on a closed socket.
        bool answers = true, kept = true;
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            if (beatLock) {
                const platform::Outcome<bool> r = BeatLock(db, job_, instance_);
                answers = r.ok() || ServerAnswers(db);
                kept = r.ok() && *r;
            } else {
                answers = ServerAnswers(db);
            }
        }
        if (!answers) {
            goDown();
            return;
        }
        if (beatLock && !kept) {
            beatLock = false;
            emit lost();
        }
        if (wasDown) {
            down_ = false;
            reachable = true;
            emit back();
        }
    }

    bool connectAgain()
    {
        close();
        platform::Outcome<QSqlDatabase> db = OpenServer(address_, name_, ConnectTimeoutSeconds);
        if (!db) return false;
        if (listen_) subscribe();
        return true;
    }

    void subscribe()
    {
        if (!watcher_) {
            watcher_ = new PriceListWatcher(this);
            connect(watcher_, &PriceListWatcher::published, this, &LockKeeperWorker::tell);
        }
        // A failure shows as the server not answering at the next beat.
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (!watcher_->Watch(db) || knownLatest_ < 0) return;
        // A notice sent before the subscription took reached nobody.
        if (const platform::Outcome<int> latest = LatestPriceList(db); latest && *latest > knownLatest_) tell(*latest);
    }

    // A list published while the subscription was taking is both found by
    // the look after it and noticed: it is told once.
    void tell(int version)
    {
        if (knownLatest_ >= 0) {
            if (version <= knownLatest_) return;
            knownLatest_ = version;
        }
        emit published(version);
    }

    void goDown()
    {
        close();
        if (down_) return;
        down_ = true;
        reachable = false;
        emit unreachable();
    }

    void close()
    {
        if (watcher_) watcher_->Stop();
        if (QSqlDatabase::contains(name_)) CloseServer(name_);
    }

    ServerAddress address_;
    QString job_, instance_;
    int intervalMs_;
    QString name_;
    QTimer* timer_ = nullptr;
    PriceListWatcher* watcher_ = nullptr;
    bool listen_ = false;
    int knownLatest_ = -1;
    bool down_ = false;
};

LockKeeper::LockKeeper(QString connection, QString job, QString instance, int intervalMs, QObject* parent)
    : QObject(parent), job_(std::move(job))
{
    // The address of the connection, read here on the thread it belongs to.
    ServerAddress address;
    {
        const QSqlDatabase db = QSqlDatabase::database(connection, false);
        address = ServerAddress{db.userName(), db.hostName(), db.port(), db.databaseName()};
    }
    worker_ = new LockKeeperWorker(address, job_, std::move(instance), intervalMs);
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("soundmask-lock-keeper"));
    worker_->moveToThread(thread_);
    // The worker goes on its own thread as the thread ends; the thread is
    // the keeper's (or, once the keeper went, the ending threads').
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(worker_, &LockKeeperWorker::lost, this, &LockKeeper::lost, Qt::QueuedConnection);
    connect(worker_, &LockKeeperWorker::unreachable, this, &LockKeeper::unreachable, Qt::QueuedConnection);
    connect(worker_, &LockKeeperWorker::back, this, &LockKeeper::back, Qt::QueuedConnection);
    connect(worker_, &LockKeeperWorker::published, this, &LockKeeper::published, Qt::QueuedConnection);
    thread_->start();
    QMetaObject::invokeMethod(worker_, &LockKeeperWorker::start, Qt::QueuedConnection);
}

LockKeeper::~LockKeeper()
{
    disconnect(worker_, nullptr, this, nullptr);
    LockKeeperWorker* w = worker_;
    const bool release = release_;
    if (!release) w->beatLock = false;
    // After what the worker was asked before; then its thread ends.
    QMetaObject::invokeMethod(
        w,
        [w, release] {
            if (release) w->release();
            w->beatLock = false;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    // The window thread does not wait for a server that does not answer: a
    // thread still in a call ends when the call's deadline cuts it, and is
    // deleted then (or at the program's end, EndLockKeepers).
    QThread* t = thread_;
    thread_ = nullptr;
    if (t->wait(300)) {
        delete t;
        return;
    }
    endingThreads().append(t);
    QObject::connect(t, &QThread::finished, t, [t] {
        if (endingThreads().removeOne(t)) t->deleteLater();
    });
    if (t->isFinished() && endingThreads().removeOne(t)) t->deleteLater();
}

void EndLockKeepers(int waitMs)
{
    if (endingThreads().isEmpty()) return;
    CutServerCalls();
    QDeadlineTimer deadline(waitMs);
    for (QThread* t : std::exchange(endingThreads(), {})) {
        // One still connecting after the wait is left running, never deleted
        // under it.
        if (t->wait(deadline)) delete t;
    }
}

int LockKeeper::DefaultIntervalMs() { return DefaultHeartbeatSeconds * 1000; }

void LockKeeper::Stop() { worker_->beatLock = false; }

bool LockKeeper::Running() const { return worker_->beatLock; }

bool LockKeeper::Reachable() const { return worker_->reachable; }

void LockKeeper::ServerLost()
{
    LockKeeperWorker* w = worker_;
    QMetaObject::invokeMethod(w, [w] { w->lose(); }, Qt::QueuedConnection);
}

void LockKeeper::ListenForPriceLists(int knownLatest)
{
    LockKeeperWorker* w = worker_;
    QMetaObject::invokeMethod(w, [w, knownLatest] { w->listen(knownLatest); }, Qt::QueuedConnection);
}

} // namespace server

#include "lock_keeper.moc"
