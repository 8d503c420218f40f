#include "planfile/reader/plan_reader_client.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "planfile/reader/reader_pool.h"
#include "planfile/reader/reader_socket.h"

namespace floorplan {

using readersocket::Io;
using readersocket::nowMs;
using readersocket::receiveMessage;
using readersocket::sendMessage;
using readersocket::Until;

namespace {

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

void SetPlanReaderProgram(const QString& path) { Readers().SetProgram(path); }

QString PlanReaderProgram()
{
    const QString set = Readers().Program();
    if (!set.isEmpty()) return set;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/soundmask-plan-reader");
}

PlanReaders::PlanReaders(QByteArray document, int processes, int memoryMB, std::uint32_t openKind,
                         std::uint32_t loadedKind)
    : document_(std::move(document)),
      processes_(std::max(1, processes)),
      memoryMB_(memoryMB),
      openKind_(openKind),
      loadedKind_(loadedKind)
{
    Readers().Keep(QFile::encodeName(PlanReaderProgram()), memoryMB_);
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
    Readers().AfterClose(std::move(ended), program, memoryMB_);
}

int PlanReaders::Running() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return running_ + (clickRunning_ ? 1 : 0);
}

void SetClicksExpected(bool expected) { Readers().SetClicksExpected(expected); }

std::vector<pid_t> SpareReaderProcesses() { return Readers().SpareProcesses(); }

std::unique_ptr<PlanReaders::Reader> PlanReaders::start(bool clicks, bool fresh)
{
    const QByteArray program = QFile::encodeName(PlanReaderProgram());
    std::optional<SpawnedReader> s = fresh ? std::nullopt : Readers().Take(program, memoryMB_, clicks);
    const bool spare = s.has_value();
    // a spare serving the tiles draws below the program's priority, as a reader started for them does
    if (s && !clicks) ::setpriority(PRIO_PROCESS, id_t(s->pid), reader::ReaderNice);
    if (!s) s = SpawnReader(program, memoryMB_, clicks);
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
    KillReader(r->pid, r->fd);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (r->clicks) clickRunning_ = false;
    else --running_;
    freed_.notify_all();
}

void PlanReaders::hold(Reader* r)
{
    if (r->heldSince != 0) return;
    ReaderPool::Hold(r->pid);
    r->heldSince = std::max<std::int64_t>(1, nowMs());
}

void PlanReaders::letGo(Reader* r)
{
    if (r->heldSince == 0) return;
    ReaderPool::LetGo(r->pid);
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
    if (click) Readers().ClickBegins();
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
        if (click) Readers().ClickEnds();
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
    if (click) Readers().ClickBegins();
    begin(reader, weightOf(lane));
    const Until until{deadline, [this, reader] { return heldMs(reader); }, stop};
    Io io = sendMessage(r->fd, kind, payload, until);
    reply.descriptor.reset();
    if (io == Io::Ok) io = receiveMessage(r->fd, &reply.kind, &reply.payload, until, &reply.descriptor);
    finish(reader);
    if (click) Readers().ClickEnds();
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
    release(std::move(r));
    return reply;
}

}  // namespace floorplan
