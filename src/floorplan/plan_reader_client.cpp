#include "floorplan/plan_reader_client.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "floorplan/plan_workers.h"
#include "floorplan/reader_socket.h"

extern char** environ;

namespace floorplan {

using readersocket::Io;
using readersocket::nowMs;
using readersocket::receiveMessage;
using readersocket::sendMessage;
using readersocket::Until;

namespace {

// Where the reader is (process-wide, set once at start-up).
std::mutex programMutex;
QString programPath;

ReaderReply::Outcome outcomeOf(Io io)
{
    return io == Io::Timeout   ? ReaderReply::Outcome::Deadline
           : io == Io::Stopped ? ReaderReply::Outcome::Stopped
                               : ReaderReply::Outcome::Died;
}

// A call's weight: a call of more weight holds the readers of the calls of
// less while it draws.
int weightOf(Lane lane) { return lane == Lane::Click ? 2 : lane == Lane::Background || lane == Lane::Paper ? 1 : 0; }

}  // namespace

bool ReaderCrashed(int waitStatus)
{
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus) != 0 && WEXITSTATUS(waitStatus) != reader::ExitOutOfMemory;
    if (!WIFSIGNALED(waitStatus)) return false;
    switch (WTERMSIG(waitStatus)) {
    case SIGSEGV:
    case SIGBUS:
    case SIGILL:
    case SIGFPE:
    case SIGSYS: return true;
    default: return false;
    }
}

namespace {

// The wait status of a reader whose socket closed: it is ending; one still
// there after a second is ended (a SIGKILL, not a fault of its own).
int reapEnded(pid_t pid)
{
    int status = 0;
    for (int i = 0; i < 200; ++i) {
        const pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == pid) return status;
        if (w < 0 && errno != EINTR) return 0;
        ::usleep(5000);
    }
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return 0;
    }
    return 0;
}

}  // namespace

int ReaderProcesses()
{
    // the cores this process may use (its affinity counted)
    static const int n = std::clamp(QThread::idealThreadCount(), 1, 3);
    return n;
}

int SpareReaders() { return ReaderProcesses() + 1; }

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
// The readers of a plan closed (`ended`, killed already) reaped and the next
// plan's spares started: off the window's thread when called on it.
void afterClose(std::vector<pid_t> ended, QByteArray program, int memoryMB);
// A plan's idle reader kept among the spares when there is room; false
// (the caller ends it) when not.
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
    // Each reader told to end at once (killed, its socket closed); waiting
    // for them to go and starting the next plan's readers (the spares) is
    // done off the window's thread, where the last owner of a plan is often
    // a drawing's answer landing: a plan's four readers took 30 to 50 ms to
    // be reaped and replaced, a frame and more of the window held.
    // A reader is not kept for the next plan: what its drawings left in its
    // memory counts against its bound, and one that had drawn a large part
    // of a page could not read the next page's words under it.
    const QByteArray program = QFile::encodeName(PlanReaderProgram());
    std::vector<pid_t> ended;
    for (const auto& r : idle) {
        if (r->fd < 0 || r->pid <= 0) continue;
        ::close(r->fd);
        ::kill(r->pid, SIGKILL);
        ended.push_back(r->pid);
    }
    afterClose(std::move(ended), program, memoryMB_);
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
    sigaddset(&dflt, SIGHUP);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &dflt);
    // A group of its own: should the program end while the reader is held
    // stopped (plan_reader_client.h), the group is orphaned with a stopped
    // member, and the system hangs it up (SIGHUP ends it) and lets it go.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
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
    bool lowered = false;  // below the program's priority (it drew tiles): never the clicks'
};
std::mutex sparesMutex;
std::vector<Spare> spares;
bool clicksExpected = true;  // under sparesMutex
// While the user waits for a click (a call in the clicks' lane, or a
// click's hold of the readers), the spares wait held stopped: one starting
// beside the click, or started by a plan that closed meanwhile, would take
// a processor from it (a reader's start takes some tens of milliseconds of
// one). One taken is let go at once; the others when the last click ends.
int clicksUnderWay = 0;  // under sparesMutex

void clickBegins()
{
    const std::lock_guard<std::mutex> lock(sparesMutex);
    if (clicksUnderWay++ == 0)
        for (const Spare& s : spares) ::kill(s.process.pid, SIGSTOP);
}

void clickEnds()
{
    const std::lock_guard<std::mutex> lock(sparesMutex);
    if (--clicksUnderWay == 0)
        for (const Spare& s : spares) ::kill(s.process.pid, SIGCONT);
}
// Plans closed whose readers are still being reaped and replaced (under sparesMutex).
int closing = 0;
std::condition_variable closed;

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

// The clicks take one at the program's priority, the oldest first; the
// tiles one lowered already (a reader of a plan closed), else the oldest.
std::optional<Spawned> takeSpare(const QByteArray& program, int memoryMB, bool clicks)
{
    const std::lock_guard<std::mutex> lock(sparesMutex);
    while (true) {
        auto fits = [&](const Spare& s) { return s.program == program && s.memoryMB == memoryMB; };
        auto it = std::find_if(spares.begin(), spares.end(), [&](const Spare& s) { return fits(s) && s.lowered; });
        if (clicks || it == spares.end())
            it = std::find_if(spares.begin(), spares.end(), [&](const Spare& s) { return fits(s) && !s.lowered; });
        if (it == spares.end()) return std::nullopt;
        const Spawned s = it->process;
        spares.erase(it);
        ::kill(s.pid, SIGCONT);  // (held while a click is under way)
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
        // without clicks (a batch command), a plan is read for paper: one
        // reader draws it (Lane::Paper), and any other is started when asked
        const std::size_t wanted = std::size_t(clicksExpected ? SpareReaders() : 1);
        while (spares.size() > wanted) {
            old.push_back(spares.back());
            spares.pop_back();
        }
        while (spares.size() < wanted) {
            const std::optional<Spawned> s = spawnReader(program, memoryMB, true);
            if (!s) break;
            if (clicksUnderWay > 0) ::kill(s->pid, SIGSTOP);
            spares.push_back({*s, program, memoryMB});
        }
    }
    for (const Spare& s : old) killReader(s.process.pid, s.process.fd);
}

void afterClose(std::vector<pid_t> ended, QByteArray program, int memoryMB)
{
    auto work = [ended = std::move(ended), program = std::move(program), memoryMB] {
        for (const pid_t pid : ended)
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        // the next plan's readers started while none draws
        keepSpares(program, memoryMB);
        const std::lock_guard<std::mutex> lock(sparesMutex);
        --closing;
        closed.notify_all();
    };
    {
        const std::lock_guard<std::mutex> lock(sparesMutex);
        ++closing;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) StartPlanWork(std::move(work), WaitedForWork);
    else work();
}

}  // namespace

void SetClicksExpected(bool expected)
{
    const std::lock_guard<std::mutex> lock(sparesMutex);
    clicksExpected = expected;
}

std::vector<pid_t> SpareReaderProcesses()
{
    std::unique_lock<std::mutex> lock(sparesMutex);
    // (the spares a plan's closing starts off the window's thread counted once they run)
    closed.wait_for(lock, std::chrono::milliseconds(OpenDeadlineMs), [] { return closing == 0; });
    std::vector<pid_t> out;
    for (const Spare& s : spares) out.push_back(s.process.pid);
    return out;
}

std::unique_ptr<PlanReaders::Reader> PlanReaders::start(bool clicks, bool fresh)
{
    const QByteArray program = QFile::encodeName(PlanReaderProgram());
    std::optional<Spawned> s = fresh ? std::nullopt : takeSpare(program, memoryMB_, clicks);
    const bool spare = s.has_value();
    // a spare serving the tiles draws below the program's priority, as a reader started for them does
    if (s && !clicks) ::setpriority(PRIO_PROCESS, id_t(s->pid), reader::ReaderNice);
    if (!s) s = spawnReader(program, memoryMB_, clicks);
    if (!s) return nullptr;
    auto r = std::make_unique<Reader>();
    r->pid = s->pid;
    r->fd = s->fd;
    r->clicks = clicks;
    r->spare = spare;
    return r;
}

bool PlanReaders::load(std::unique_ptr<Reader>& r, ReaderReply& reply, Lane lane, const std::function<bool()>& stop)
{
    const bool clicks = r->clicks, spare = r->spare;
    if (exchange(r, openKind_, document_, nowMs() + OpenDeadlineMs, reply, lane, stop)) {
        r->loaded = reply.kind == loadedKind_;
        return true;
    }
    if (!spare || reply.outcome != ReaderReply::Outcome::Died) return false;
    // A reader started ahead that ended before its plan reached it: the
    // plan is no cause of that; a fresh reader takes its place, once.
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (clicks ? clickRunning_ : running_ >= processes_) return false;
        if (clicks) clickRunning_ = true;
        else ++running_;
    }
    r = start(clicks, true);
    if (!r) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (clicks) clickRunning_ = false;
        else --running_;
        freed_.notify_all();
        reply.outcome = ReaderReply::Outcome::NotStarted;
        return false;
    }
    if (!exchange(r, openKind_, document_, nowMs() + OpenDeadlineMs, reply, lane, stop)) return false;
    r->loaded = reply.kind == loadedKind_;
    return true;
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
        // a reader to start: the clicks' own first, else a tile reader (for
        // paper only the first)
        const bool startClick = click && !clickRunning_;
        if (startClick || running_ < (lane == Lane::Paper ? 1 : processes_)) {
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

void PlanReaders::hold(Reader* r)
{
    if (r->heldSince != 0) return;
    ::kill(r->pid, SIGSTOP);
    r->heldSince = std::max<std::int64_t>(1, nowMs());
}

void PlanReaders::letGo(Reader* r)
{
    if (r->heldSince == 0) return;
    ::kill(r->pid, SIGCONT);
    r->heldMs += std::max<std::int64_t>(0, nowMs() - r->heldSince);
    r->heldSince = 0;
}

void PlanReaders::begin(Reader* r, int weight)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    r->weight = weight;
    r->heldMs = r->heldSince = 0;
    busy_.push_back(r);
    ++calls_[weight];
    for (Reader* b : busy_)
        if (b->weight < weight) hold(b);
    for (int w = weight + 1; w < Weights; ++w)
        if (calls_[w] > 0) hold(r);  // (it waits for them from the start)
}

void PlanReaders::letGoUnheld()
{
    for (Reader* b : busy_) {
        bool heavier = false;
        for (int w = b->weight + 1; w < Weights; ++w) heavier = heavier || calls_[w] > 0;
        if (!heavier) letGo(b);
    }
}

void PlanReaders::finish(Reader* r)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (r->weight < 0) return;
    std::erase(busy_, r);
    --calls_[r->weight];
    letGo(r);  // (a reader ended while held is not left stopped)
    r->weight = -1;
    letGoUnheld();
}

std::shared_ptr<void> PlanReaders::Hold(Lane lane)
{
    const int weight = weightOf(lane);
    const bool click = lane == Lane::Click;
    if (click) clickBegins();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++calls_[weight];
        for (Reader* b : busy_)
            if (b->weight < weight) hold(b);
    }
    return std::shared_ptr<void>(nullptr, [this, weight, click](void*) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            --calls_[weight];
            letGoUnheld();
        }
        if (click) clickEnds();
    });
}

std::int64_t PlanReaders::heldMs(const Reader* r) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return r->heldMs + (r->heldSince != 0 ? std::max<std::int64_t>(0, nowMs() - r->heldSince) : 0);
}

bool PlanReaders::exchange(std::unique_ptr<Reader>& r, std::uint32_t kind, const QByteArray& payload,
                           std::int64_t deadline, ReaderReply& reply, Lane lane, const std::function<bool()>& stop)
{
    Reader* const reader = r.get();
    const bool click = lane == Lane::Click;
    if (click) clickBegins();
    begin(reader, weightOf(lane));
    const Until until{deadline, [this, reader] { return heldMs(reader); }, stop};
    Io io = sendMessage(r->fd, kind, payload, until);
    reply.descriptor.reset();
    if (io == Io::Ok) io = receiveMessage(r->fd, &reply.kind, &reply.payload, until, &reply.descriptor);
    finish(reader);
    if (click) clickEnds();
    if (io != Io::Ok) {
        reply.outcome = outcomeOf(io);
        reply.payload.clear();
        reply.descriptor.reset();
        if (reply.outcome == ReaderReply::Outcome::Died && r->pid > 0) {
            // How it ended tells a fault from want of memory; reaped here,
            // its number is not killed again.
            reply.crashed = ReaderCrashed(reapEnded(r->pid));
            r->pid = -1;
        }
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
    if (!load(r, reply, lane, {})) return;
    release(std::move(r));
}

ReaderReply PlanReaders::Call(std::uint32_t kind, const QByteArray& payload, int deadlineMs, Lane lane,
                              const std::function<bool()>& stop)
{
    ReaderReply reply;
    std::unique_ptr<Reader> r = acquire(lane);
    if (!r) return reply;  // NotStarted
    if (stop && stop()) {
        // no longer wanted by the time a reader was free: given back unused
        release(std::move(r));
        reply.outcome = ReaderReply::Outcome::Stopped;
        return reply;
    }
    auto exchange = [&](std::uint32_t k, const QByteArray& out, std::int64_t deadline) {
        return this->exchange(r, k, out, deadline, reply, lane, stop);
    };
    if (!r->loaded) {
        if (!load(r, reply, lane, stop)) return reply;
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
    // A reader that ran out of memory is not kept: what the failed drawing
    // left in its memory would count against the next one's bound.
    reader::FailedBody f;
    if (reply.kind == reader::Failed && reader::Read(reply.payload, 0, &f) && f.fault == reader::OutOfMemory) {
        end(std::move(r));
        return reply;
    }
    release(std::move(r));
    return reply;
}

}  // namespace floorplan
