#include "platform/folder_lock.h"

#include <QFile>

#include "platform/new_files.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The folders this thread holds the lock of, with how often it took each.
// Which folder a lock is of is asked only when this thread takes a second
// one (the usual save takes one lock and needs no look at its folder).
struct Held {
    int fd;  // the descriptor the lock is held on
    dev_t dev;
    ino_t ino;
    bool known;  // dev and ino asked
    int count;
};
thread_local std::vector<Held> t_held;

Held* HeldHere(dev_t dev, ino_t ino)
{
    for (Held& h : t_held) {
        if (!h.known) {
            struct stat st {};
            if (::fstat(h.fd, &st) != 0) continue;
            h.dev = st.st_dev;
            h.ino = st.st_ino;
            h.known = true;
        }
        if (h.dev == dev && h.ino == ino) return &h;
    }
    return nullptr;
}

Held* HeldOn(int fd)
{
    for (Held& h : t_held)
        if (h.fd == fd) return &h;
    return nullptr;
}

} // namespace

FolderLock::FolderLock(const QString& folder, int waitMs)
{
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    fd_ = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;  // cannot be opened for reading: nothing to lock
    const bool known = !t_held.empty();
    if (known) {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        dev_ = st.st_dev;
        ino_ = st.st_ino;
        if (Held* h = HeldHere(dev_, ino_)) {
            ++h->count;
            heldFd_ = h->fd;
            nested_ = true;
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (true) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) break;
        const int e = errno;
        if (e == EINTR) continue;
        if (e != EWOULDBLOCK) {
            // A file system without locks: go on as without one.
            ::close(fd_);
            fd_ = -1;
            return;
        }
        if (std::chrono::steady_clock::now() >= until) {
            err_ = EWOULDBLOCK;
            ::close(fd_);
            fd_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    heldFd_ = fd_;
    t_held.push_back({fd_, dev_, ino_, known, 1});
}

FolderLock::~FolderLock()
{
    if (err_ != 0) return;
    if (nested_ || fd_ >= 0) {
        Held* h = HeldOn(heldFd_);
        if (h && --h->count == 0) t_held.erase(t_held.begin() + (h - t_held.data()));
    }
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
}

bool IsLinkLoop(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty() || ::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    return ::stat(name.constData(), &st) != 0 && errno == ELOOP;
}

QString LinkLoopText()
{
    return QStringLiteral("is a link that leads round in a circle (") + SystemErrorText(ELOOP) + u')';
}

QString FolderLock::Problem() const
{
    if (err_ == 0) return QString();
    return QStringLiteral("another copy of the program kept its folder locked; try again");
}

} // namespace platform
