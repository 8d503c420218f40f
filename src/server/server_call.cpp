#include "server/server_call.h"

#include <QSqlDriver>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <sys/socket.h>

namespace server {

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> deadlineMs{10000};

// The socket of a connection of Qt's driver for PostgreSQL (-1 when it has
// none). The driver's library is in the process whenever such a connection
// is open; it is asked for the socket, never linked to.
int socketOf(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver()) return -1;
    const QVariant handle = db.driver()->handle();
    // libpq's PGconn, named by its struct's name
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return -1;
    const void* connection = *static_cast<void* const*>(handle.constData());
    if (!connection) return -1;
    using SocketOf = int (*)(const void*);
    static const SocketOf pqSocket = []() -> SocketOf {
        void* library = ::dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<SocketOf>(::dlsym(library, "PQsocket")) : nullptr;
    }();
    return pqSocket ? pqSocket(connection) : -1;
}

// One thread watching every call in progress. It lives as long as the
// process: never destroyed, so nothing of it goes while a call ends.
class Watchdog {
public:
    static Watchdog& Get()
    {
        static Watchdog* const w = new Watchdog;
        return *w;
    }

    quint64 Arm(int fd, int ms)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!started_) {
            std::thread([this] { run(); }).detach();
            started_ = true;
        }
        const quint64 id = next_++;
        watches_.push_back({id, fd, Clock::now() + std::chrono::milliseconds(qMax(1, ms)), false});
        wake_.notify_one();
        return id;
    }
    void Disarm(quint64 id)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(watches_, [id](const Watch& w) { return w.id == id; });
    }
    bool Cut(quint64 id)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Watch& w : watches_)
            if (w.id == id) return w.cut;
        return false;
    }
    void CutAll()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Watch& w : watches_) cut(w);
    }

private:
    struct Watch {
        quint64 id;
        int fd;
        Clock::time_point due;
        bool cut;
    };

    // The socket stays open (the driver closes it with its connection): no
    // other file can take its number while the call still holds it.
    static void cut(Watch& w)
    {
        if (w.cut) return;
        ::shutdown(w.fd, SHUT_RDWR);
        w.cut = true;
    }

    void run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            Clock::time_point first = Clock::time_point::max();
            for (const Watch& w : watches_)
                if (!w.cut) first = std::min(first, w.due);
            if (first == Clock::time_point::max()) {
                wake_.wait(lock);
                continue;
            }
            wake_.wait_until(lock, first);
            const Clock::time_point now = Clock::now();
            for (Watch& w : watches_)
                if (w.due <= now) cut(w);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Watch> watches_;
    quint64 next_ = 1;
    bool started_ = false;
};

} // namespace

int CallDeadlineMs() { return deadlineMs; }
void SetCallDeadlineMs(int ms) { deadlineMs = qBound(100, ms, 600000); }
int StatementTimeoutMs() { return qMax(50, CallDeadlineMs() - qMin(2000, CallDeadlineMs() / 5)); }

CallDeadline::CallDeadline(const QSqlDatabase& db, int ms)
{
    const int fd = socketOf(db);
    if (fd >= 0) id_ = Watchdog::Get().Arm(fd, ms);
}

CallDeadline::~CallDeadline()
{
    if (id_) Watchdog::Get().Disarm(id_);
}

bool CallDeadline::Passed() const { return id_ && Watchdog::Get().Cut(id_); }

void CutServerCalls() { Watchdog::Get().CutAll(); }

} // namespace server
