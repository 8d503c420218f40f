#include "planfile/reader/reader_pool.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "planfile/reader/plan_reader_client.h"
#include "planfile/reader/plan_workers.h"

extern char** environ;

namespace floorplan {

std::optional<SpawnedReader> SpawnReader(const QByteArray& program, int memoryMB, bool clicks)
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
    return SpawnedReader{pid, sv[0]};
}

void KillReader(pid_t pid, int fd)
{
    if (fd >= 0) ::close(fd);
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

namespace {

// Whether a spare still waits for its plan (it says nothing before it is
// asked: anything to read is its end). One that ended is reaped.
bool waiting(const SpawnedReader& s)
{
    const pid_t w = ::waitpid(s.pid, nullptr, WNOHANG);
    if (w != 0) {
        // ended and reaped (or not ours to reap): its number is not killed
        ::close(s.fd);
        return false;
    }
    pollfd p{s.fd, POLLIN, 0};
    if (::poll(&p, 1, 0) != 0) {
        KillReader(s.pid, s.fd);
        return false;
    }
    return true;
}

}  // namespace

ReaderPool::~ReaderPool()
{
    // Each spare let go and its socket closed: it ends by itself, as it did
    // when the program ended with it.
    for (const Spare& s : spares_) {
        LetGo(s.process.pid);
        ::close(s.process.fd);
    }
}

void ReaderPool::Hold(pid_t pid)
{
    if (pid > 0) ::kill(pid, SIGSTOP);
}

void ReaderPool::LetGo(pid_t pid)
{
    if (pid > 0) ::kill(pid, SIGCONT);
}

void ReaderPool::SetProgram(const QString& path)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    program_ = path;
}

QString ReaderPool::Program() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return program_;
}

void ReaderPool::SetClicksExpected(bool expected)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    clicksExpected_ = expected;
}

void ReaderPool::ClickBegins()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (clicksUnderWay_++ == 0)
        for (const Spare& s : spares_) Hold(s.process.pid);
}

void ReaderPool::ClickEnds()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (--clicksUnderWay_ == 0)
        for (const Spare& s : spares_) LetGo(s.process.pid);
}

std::optional<SpawnedReader> ReaderPool::Take(const QByteArray& program, int memoryMB, bool clicks)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    while (true) {
        auto fits = [&](const Spare& s) { return s.program == program && s.memoryMB == memoryMB; };
        auto it = std::find_if(spares_.begin(), spares_.end(), [&](const Spare& s) { return fits(s) && s.lowered; });
        if (clicks || it == spares_.end())
            it = std::find_if(spares_.begin(), spares_.end(), [&](const Spare& s) { return fits(s) && !s.lowered; });
        if (it == spares_.end()) return std::nullopt;
        const SpawnedReader s = it->process;
        spares_.erase(it);
        LetGo(s.pid);  // (held while a click is under way)
        if (waiting(s)) return s;
    }
}

void ReaderPool::Keep(const QByteArray& program, int memoryMB)
{
    std::vector<Spare> old;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(spares_, [&](Spare& s) {
            if (s.program == program && s.memoryMB == memoryMB) return !waiting(s.process);  // (an ended one reaped)
            old.push_back(s);
            return true;
        });
        // without clicks (a batch command), a plan is read for paper: one
        // reader draws it (Lane::Paper), and any other is started when asked
        const std::size_t wanted = std::size_t(clicksExpected_ ? SpareReaders() : 1);
        while (spares_.size() > wanted) {
            old.push_back(spares_.back());
            spares_.pop_back();
        }
        while (spares_.size() < wanted) {
            const std::optional<SpawnedReader> s = SpawnReader(program, memoryMB, true);
            if (!s) break;
            if (clicksUnderWay_ > 0) Hold(s->pid);
            spares_.push_back({*s, program, memoryMB});
        }
    }
    for (const Spare& s : old) KillReader(s.process.pid, s.process.fd);
}

void ReaderPool::AfterClose(std::vector<pid_t> ended, QByteArray program, int memoryMB)
{
    auto work = [this, ended = std::move(ended), program = std::move(program), memoryMB] {
        for (const pid_t pid : ended)
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        // the next plan's readers started while none draws
        Keep(program, memoryMB);
        const std::lock_guard<std::mutex> lock(mutex_);
        --closing_;
        closed_.notify_all();
    };
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++closing_;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) StartPlanWork(std::move(work), WaitedForWork);
    else work();
}

std::vector<pid_t> ReaderPool::SpareProcesses()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // (the spares a plan's closing starts off the window's thread counted once they run)
    closed_.wait_for(lock, std::chrono::milliseconds(OpenDeadlineMs), [this] { return closing_ == 0; });
    std::vector<pid_t> out;
    for (const Spare& s : spares_) out.push_back(s.process.pid);
    return out;
}

namespace {

// The program's pool: made once, at start-up or by the first plan read.
std::mutex poolMutex;
std::unique_ptr<ReaderPool> pool;

}  // namespace

void StartReaderPool()
{
    const std::lock_guard<std::mutex> lock(poolMutex);
    if (!pool) pool = std::make_unique<ReaderPool>();
}

ReaderPool& Readers()
{
    const std::lock_guard<std::mutex> lock(poolMutex);
    if (!pool) pool = std::make_unique<ReaderPool>();
    return *pool;
}

} // namespace floorplan
