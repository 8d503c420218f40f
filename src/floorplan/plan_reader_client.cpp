#include "floorplan/plan_reader_client.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace floorplan {

namespace {

// Where the reader is (process-wide, set once at start-up).
std::mutex programMutex;
QString programPath;

std::int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

enum class Io { Ok, Timeout, Broken };

Io waitFor(int fd, short events, std::int64_t deadline)
{
    for (;;) {
        const std::int64_t left = deadline - nowMs();
        if (left <= 0) return Io::Timeout;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, int(std::min<std::int64_t>(left, 1 << 30)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Io::Broken;
        if (n == 0) return Io::Timeout;
        if (p.revents & (POLLERR | POLLNVAL)) return Io::Broken;
        return Io::Ok;  // readable, writable or hung up (the read sees the end)
    }
}

Io sendAll(int fd, const char* p, std::size_t n, std::int64_t deadline)
{
    while (n > 0) {
        const ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
        if (k > 0) {
            p += k;
            n -= std::size_t(k);
        } else if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (const Io w = waitFor(fd, POLLOUT, deadline); w != Io::Ok) return w;
        } else if (k < 0 && errno == EINTR) {
            continue;
        } else {
            return Io::Broken;
        }
    }
    return Io::Ok;
}

Io recvAll(int fd, char* p, std::size_t n, std::int64_t deadline)
{
    while (n > 0) {
        const ssize_t k = ::recv(fd, p, n, 0);
        if (k > 0) {
            p += k;
            n -= std::size_t(k);
        } else if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (const Io w = waitFor(fd, POLLIN, deadline); w != Io::Ok) return w;
        } else if (k < 0 && errno == EINTR) {
            continue;
        } else {
            return Io::Broken;  // the reader ended
        }
    }
    return Io::Ok;
}

Io sendMessage(int fd, std::uint32_t kind, const QByteArray& payload, std::int64_t deadline)
{
    reader::Header h;
    h.kind = kind;
    h.length = std::uint64_t(payload.size());
    if (const Io io = sendAll(fd, reinterpret_cast<const char*>(&h), sizeof h, deadline); io != Io::Ok) return io;
    return sendAll(fd, payload.constData(), std::size_t(payload.size()), deadline);
}

Io receiveMessage(int fd, std::uint32_t* kind, QByteArray* payload, std::int64_t deadline)
{
    reader::Header h;
    if (const Io io = recvAll(fd, reinterpret_cast<char*>(&h), sizeof h, deadline); io != Io::Ok) return io;
    if (h.length > reader::MaxPayload) return Io::Broken;
    try {
        payload->resize(qsizetype(h.length));
    } catch (const std::bad_alloc&) {
        return Io::Broken;
    }
    *kind = h.kind;
    return recvAll(fd, payload->data(), std::size_t(h.length), deadline);
}

ReaderReply::Outcome outcomeOf(Io io) { return io == Io::Timeout ? ReaderReply::Outcome::Deadline : ReaderReply::Outcome::Died; }

}  // namespace

void SetPlanReaderProgram(const QString& path)
{
    const std::lock_guard<std::mutex> lock(programMutex);
    programPath = path;
}

QString PlanReaderProgram()
{
    {
        const std::lock_guard<std::mutex> lock(programMutex);
        if (!programPath.isEmpty()) return programPath;
    }
    return QCoreApplication::applicationDirPath() + QStringLiteral("/soundmask-plan-reader");
}

namespace {
void keepSpares(const QByteArray& program, int memoryMB);
}  // namespace

PlanReaders::PlanReaders(QByteArray document, int processes, int memoryMB, std::uint32_t openKind,
                         std::uint32_t loadedKind)
    : document_(std::move(document)),
      processes_(std::max(1, processes)),
      memoryMB_(memoryMB),
      openKind_(openKind),
      loadedKind_(loadedKind)
{
    keepSpares(QFile::encodeName(PlanReaderProgram()), memoryMB_);
}

PlanReaders::~PlanReaders()
{
    std::vector<std::unique_ptr<Reader>> idle;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        idle.swap(idle_);
        if (clickIdle_) idle.push_back(std::move(clickIdle_));
    }
    for (auto& r : idle) end(std::move(r));
    // the next plan's readers started while none draws
    keepSpares(QFile::encodeName(PlanReaderProgram()), memoryMB_);
}

int PlanReaders::Running() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return running_ + (clickRunning_ ? 1 : 0);
}

namespace {

struct Spawned {
    pid_t pid = -1;
    int fd = -1;  // the program's end of the socket, not blocking
};

// A reader process started (`clicks`: at the program's own priority).
std::optional<Spawned> spawnReader(const QByteArray& program, int memoryMB, bool clicks)
{
    if (!QFileInfo(QFile::decodeName(program)).isExecutable()) return std::nullopt;
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return std::nullopt;
    // the reader's end above the standard three, whatever the program has open
    const int child = ::fcntl(sv[1], F_DUPFD_CLOEXEC, 3);
    ::close(sv[1]);
    if (child < 0) {
        ::close(sv[0]);
        return std::nullopt;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, child, 0);
    posix_spawn_file_actions_adddup2(&files, child, 1);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, dflt;
    sigemptyset(&none);
    sigemptyset(&dflt);
    sigaddset(&dflt, SIGPIPE);
    sigaddset(&dflt, SIGTERM);
    sigaddset(&dflt, SIGINT);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &dflt);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const QByteArray mb = QByteArray::number(memoryMB);
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(reader::ServeArgument),
                    const_cast<char*>(mb.constData()),
                    clicks ? const_cast<char*>(reader::ClicksArgument) : nullptr, nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program.constData(), &files, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    ::close(child);
    if (rc != 0) {
        ::close(sv[0]);
        return std::nullopt;
    }
    ::fcntl(sv[0], F_SETFL, ::fcntl(sv[0], F_GETFL) | O_NONBLOCK);
    return Spawned{pid, sv[0]};
}

void killReader(pid_t pid, int fd)
{
    if (fd >= 0) ::close(fd);
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

// Readers started ahead that hold no plan yet (process-wide): a plan's next
// reader is one of them, loaded with its plan at once, instead of a process
// started then (some tens of milliseconds before it answers, more on a busy
// machine). They run at the program's priority; one taken for the
// background is lowered to the readers' (plan_reader_protocol.h). Started
// when a plan opens (for its own readers) and when it closes (for the next
// plan's); one that ended meanwhile is not taken.
struct Spare {
    Spawned process;
    QByteArray program;
    int memoryMB = 0;
};
std::mutex sparesMutex;
std::vector<Spare> spares;

// Whether a spare still waits for its plan (it says nothing before it is
// asked: anything to read is its end). One that ended is reaped.
bool waiting(const Spawned& s)
{
    const pid_t w = ::waitpid(s.pid, nullptr, WNOHANG);
    if (w != 0) {
        // ended and reaped (or not ours to reap): its number is not killed
        ::close(s.fd);
        return false;
    }
    pollfd p{s.fd, POLLIN, 0};
    if (::poll(&p, 1, 0) != 0) {
        killReader(s.pid, s.fd);
        return false;
    }
    return true;
}

std::optional<Spawned> takeSpare(const QByteArray& program, int memoryMB)
{
    const std::lock_guard<std::mutex> lock(sparesMutex);
    while (true) {
        const auto it = std::find_if(spares.begin(), spares.end(),
                                     [&](const Spare& s) { return s.program == program && s.memoryMB == memoryMB; });
        if (it == spares.end()) return std::nullopt;
        const Spawned s = it->process;
        spares.erase(it);
        if (waiting(s)) return s;
    }
}

// Spares kept for plans read by `program` within memoryMB (those for
// another program or bound ended).
void keepSpares(const QByteArray& program, int memoryMB)
{
    std::vector<Spare> old;
    {
        const std::lock_guard<std::mutex> lock(sparesMutex);
        std::erase_if(spares, [&](Spare& s) {
            if (s.program == program && s.memoryMB == memoryMB) return !waiting(s.process);  // (an ended one reaped)
            old.push_back(s);
            return true;
        });
        while (spares.size() < std::size_t(SpareReaders)) {
            const std::optional<Spawned> s = spawnReader(program, memoryMB, true);
            if (!s) break;
            spares.push_back({*s, program, memoryMB});
        }
    }
    for (const Spare& s : old) killReader(s.process.pid, s.process.fd);
}

}  // namespace

std::vector<pid_t> SpareReaderProcesses()
{
    const std::lock_guard<std::mutex> lock(sparesMutex);
    std::vector<pid_t> out;
    for (const Spare& s : spares) out.push_back(s.process.pid);
    return out;
}

std::unique_ptr<PlanReaders::Reader> PlanReaders::start(bool clicks)
{
    const QByteArray program = QFile::encodeName(PlanReaderProgram());
    std::optional<Spawned> s = takeSpare(program, memoryMB_);
    // a spare serving the tiles draws below the program's priority, as a reader started for them does
    if (s && !clicks) ::setpriority(PRIO_PROCESS, id_t(s->pid), reader::ReaderNice);
    if (!s) s = spawnReader(program, memoryMB_, clicks);
    if (!s) return nullptr;
    auto r = std::make_unique<Reader>();
    r->pid = s->pid;
    r->fd = s->fd;
    r->clicks = clicks;
    return r;
}

std::unique_ptr<PlanReaders::Reader> PlanReaders::takeIdle(Lane lane)
{
    const bool click = lane == Lane::Click;
    if (click && clickIdle_) return std::move(clickIdle_);
    // a reader freed goes to a click waiting for one before any tile
    if ((click || clicksWaiting_ == 0) && !idle_.empty()) {
        std::unique_ptr<Reader> r = std::move(idle_.back());
        idle_.pop_back();
        return r;
    }
    return nullptr;
}

std::unique_ptr<PlanReaders::Reader> PlanReaders::acquire(Lane lane)
{
    const bool click = lane == Lane::Click;
    std::unique_lock<std::mutex> lock(mutex_);
    if (click) ++clicksWaiting_;
    for (;;) {
        if (std::unique_ptr<Reader> r = takeIdle(lane)) {
            if (click) --clicksWaiting_;
            return r;
        }
        // a reader to start: the clicks' own first, else a tile reader
        const bool startClick = click && !clickRunning_;
        if (startClick || running_ < processes_) {
            if (startClick) clickRunning_ = true;
            else ++running_;
            if (click) --clicksWaiting_;
            lock.unlock();
            std::unique_ptr<Reader> r = start(startClick);
            if (!r) {
                lock.lock();
                if (startClick) clickRunning_ = false;
                else --running_;
                freed_.notify_all();
            }
            return r;
        }
        // every reader is busy: each call ends by its deadline
        freed_.wait(lock);
    }
}

void PlanReaders::release(std::unique_ptr<Reader> r)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (r->clicks) clickIdle_ = std::move(r);
    else idle_.push_back(std::move(r));
    // (all told: a tile call woken while a click waits goes back to waiting)
    freed_.notify_all();
}

void PlanReaders::end(std::unique_ptr<Reader> r)
{
    if (!r) return;
    killReader(r->pid, r->fd);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (r->clicks) clickRunning_ = false;
    else --running_;
    freed_.notify_all();
}

bool PlanReaders::exchange(std::unique_ptr<Reader>& r, std::uint32_t kind, const QByteArray& payload,
                           std::int64_t deadline, ReaderReply& reply)
{
    Io io = sendMessage(r->fd, kind, payload, deadline);
    if (io == Io::Ok) io = receiveMessage(r->fd, &reply.kind, &reply.payload, deadline);
    if (io != Io::Ok) {
        reply.outcome = outcomeOf(io);
        reply.payload.clear();
        end(std::move(r));
        return false;
    }
    reply.outcome = ReaderReply::Outcome::Answered;
    return true;
}

void PlanReaders::Prepare(Lane lane)
{
    const bool click = lane == Lane::Click;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (click ? clickRunning_ : running_ >= processes_) return;
        if (click) clickRunning_ = true;
        else ++running_;
    }
    std::unique_ptr<Reader> r = start(click);
    if (!r) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (click) clickRunning_ = false;
        else --running_;
        freed_.notify_all();
        return;
    }
    ReaderReply reply;
    if (!exchange(r, openKind_, document_, nowMs() + OpenDeadlineMs, reply)) return;
    r->loaded = reply.kind == loadedKind_;
    release(std::move(r));
}

ReaderReply PlanReaders::Call(std::uint32_t kind, const QByteArray& payload, int deadlineMs, Lane lane)
{
    ReaderReply reply;
    std::unique_ptr<Reader> r = acquire(lane);
    if (!r) return reply;  // NotStarted
    auto exchange = [&](std::uint32_t k, const QByteArray& out, std::int64_t deadline) {
        return this->exchange(r, k, out, deadline, reply);
    };
    if (!r->loaded) {
        if (!exchange(openKind_, document_, nowMs() + OpenDeadlineMs)) return reply;
        r->loaded = reply.kind == loadedKind_;
        if (!r->loaded || kind == openKind_) {
            release(std::move(r));
            return reply;
        }
    } else if (kind == openKind_) {
        // loaded already: ask again for the pages (a fresh load answers them)
        r->loaded = false;
        if (!exchange(openKind_, document_, nowMs() + OpenDeadlineMs)) return reply;
        r->loaded = reply.kind == loadedKind_;
        release(std::move(r));
        return reply;
    }
    if (!exchange(kind, payload, nowMs() + deadlineMs)) return reply;
    release(std::move(r));
    return reply;
}

}  // namespace floorplan
