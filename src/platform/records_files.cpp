// The record files on disk: reading a whole file, the safe save.
#include "platform/records.h"

#include "platform/folder_lock.h"
#include "platform/new_files.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

QString SystemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Closes a descriptor once.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // 0, or the errno of a failed close
    int close()
    {
        if (fd_ < 0) return 0;
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Whether the file system of the open file `fd` is one that, on a kernel
// that stamps times finer than the clock's tick, gives every change after a
// look at a file a later time than the one looked at (ext4, XFS, Btrfs,
// tmpfs).
bool StampsEveryChange(int fd)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFul) {
    case 0xEF53ul:      // ext4
    case 0x58465342ul:  // XFS
    case 0x9123683Eul:  // Btrfs
    case 0x01021994ul:  // tmpfs
        return true;
    default: return false;
    }
}

// The identity of the file `st` describes, seen just now (`fd` open on it,
// or -1). A time stamp is the coarse clock's time of the change, cut to the
// file system's step (read off the stamp's trailing zeros: a whole second
// may be a two-second step): once that step has passed, a later change
// stamps a later time. A stamp ahead of the coarse clock is a fine-grained
// one, which a kernel gives only where every change after a look at a file
// is stamped later (on the file systems StampsEveryChange names; elsewhere
// such a kernel may stamp the same fine time again).
FileIdentity IdentityOf(const struct stat& st, int fd)
{
    FileIdentity id;
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    id.size = qint64(st.st_size);
    id.writtenSec = qint64(st.st_mtim.tv_sec);
    id.writtenNsec = qint64(st.st_mtim.tv_nsec);
    id.changedSec = qint64(st.st_ctim.tv_sec);
    id.changedNsec = qint64(st.st_ctim.tv_nsec);
    qint64 step = 1;
    if (id.writtenNsec == 0) {
        step = 2'000'000'000;
    } else {
        for (qint64 n = id.writtenNsec; n % 10 == 0; n /= 10) step *= 10;
    }
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    // nanoseconds from the stamp to now, held within three seconds either way
    constexpr qint64 Billion = 1'000'000'000;
    const qint64 nowSec = qint64(now.tv_sec);
    qint64 since;
    if (id.writtenSec < nowSec - 3) since = 3 * Billion;
    else if (id.writtenSec > nowSec + 3) since = -3 * Billion;
    else since = (nowSec - id.writtenSec) * Billion + (qint64(now.tv_nsec) - id.writtenNsec);
    if (since >= step) id.recent = false;  // the step has passed
    else if (since < 0 && fd >= 0) id.recent = !StampsEveryChange(fd);
    else id.recent = true;
    return id;
}

} // namespace

FileIdentity IdentityOfFile(const QString& path)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return FileIdentity();
    return IdentityOf(st, -1);
}

bool ReadWholeFile(const QString& path, QByteArray* data, QString* error, bool* refused, qint64 maxBytes,
                   FileIdentity* identity)
{
    if (refused) *refused = false;
    auto fail = [&](const QString& why, bool refusal) {
        if (error) *error = why;
        if (refused) *refused = refusal;
        return false;
    };
    // Not blocking: opening a named pipe must not wait for a writer.
    Fd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return fail(SystemError(errno), false);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return fail(SystemError(errno), false);
    if (!S_ISREG(st.st_mode)) return fail(QStringLiteral("Not a regular file"), true);
    if (st.st_size > maxBytes) return fail(SystemError(EFBIG), true);
    if (identity) *identity = IdentityOf(st, fd.get());

    QByteArray out;
    out.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    while (true) {
        if (got == out.size()) {
            // Read as many bytes as the file had: one more read into a small
            // buffer says whether it ends there (the usual case: no larger
            // buffer, no copy) or grew while it was read.
            char more[4096];
            const ssize_t r = ::read(fd.get(), more, sizeof more);
            if (r < 0) {
                if (errno == EINTR) continue;
                return fail(SystemError(errno), false);
            }
            if (r == 0) break;
            if (got + r > maxBytes) return fail(SystemError(EFBIG), true);
            out.resize(std::min<qsizetype>(std::max<qsizetype>(got + 65536, got + r), qsizetype(maxBytes) + 1));
            std::memcpy(out.data() + got, more, std::size_t(r));
            got += r;
            continue;
        }
        const ssize_t r = ::read(fd.get(), out.data() + got, size_t(out.size() - got));
        if (r < 0) {
            if (errno == EINTR) continue;
            return fail(SystemError(errno), false);
        }
        if (r == 0) break;
        got += r;
    }
    if (got > maxBytes) return fail(SystemError(EFBIG), true);
    out.truncate(got);
    *data = std::move(out);
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    return WriteFileAtomically(path, data, error, {}, nullptr);
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error,
                         const std::function<bool()>& mayReplace, bool* refused, FileIdentity* written)
{
    if (refused) *refused = false;
    if (written) *written = FileIdentity();
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // Only a target that may be replaced (new_files.h: a link is followed,
    // a device, a pipe, a folder or a write-protected file stays as it is).
    // The usual target, a file named as it is (no link), is told by one
    // look at it; its folder's faults show when the new file is made there.
    // Anything else takes the whole check.
    QString target = path;
    struct stat old {};
    bool replacing = false;
    const QByteArray name = QFile::encodeName(path);
    if (!name.isEmpty() && ::lstat(name.constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        // The mode bits decide, whoever runs the program: the superuser's
        // access() says yes to every file.
        if ((old.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0) return fail(SystemError(EACCES));
        replacing = true;
    } else {
        const TargetCheck check = CheckTarget(path);
        if (check.issue != TargetIssue::None) return fail(TargetErrorText(check));
        target = check.target;
        replacing = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    }

    // A new file in the same folder, so the rename cannot cross devices:
    // unnamed until it is whole (new_files.h). The mode lets the usual
    // creation mask apply; an existing file's own permissions are kept.
    const qsizetype cut = target.lastIndexOf(u'/');
    const QString folder = cut < 0 ? QStringLiteral(".") : cut == 0 ? QStringLiteral("/") : target.left(cut);
    TempFile tmp;
    if (const int err = tmp.Open(folder)) return fail(SystemError(err));
    // A look at the new file before it is written: a kernel that stamps
    // finer than its clock's tick then stamps the write finely, which shows
    // that the file's identity tells every later change (IdentityOf).
    if (written) {
        struct stat fresh {};
        ::fstat(tmp.Fd(), &fresh);
    }
    if (const int err = tmp.Write(data)) return fail(SystemError(err));
    // The old file's owner and mode, where the new file has others (the
    // new file's own look gives its identity too, which neither a change
    // of owner or mode nor the rename alters).
    struct stat made {};
    const bool looked = ::fstat(tmp.Fd(), &made) == 0;
    if (replacing && (!looked || made.st_uid != old.st_uid || made.st_gid != old.st_gid ||
                      (made.st_mode & 07777) != (old.st_mode & 07777)))
        if (const int err = KeepFileAttributes(tmp.Fd(), old.st_uid, old.st_gid, old.st_mode))
            return fail(SystemError(err));
    if (written && looked) *written = IdentityOf(made, tmp.Fd());
    // The check and the rename as one step for every other copy.
    const FolderLock lock(folder);
    if (lock.Error()) return fail(lock.Problem());
    if (mayReplace && !mayReplace()) {
        if (refused) *refused = true;
        if (error) error->clear();
        if (written) *written = FileIdentity();
        return false;
    }
    if (const int err = tmp.Replace(target)) {
        if (written) *written = FileIdentity();
        return fail(SystemError(err));
    }
    return true;
}

int RenameNoReplace(const QString& from, const QString& to)
{
    const QByteArray src = QFile::encodeName(from), dst = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0) return 0;
    const int err = errno;
    if (err != EINVAL && err != ENOSYS) return err;
    // A file system that cannot rename without replacing: a hard link is
    // never made over an existing name either.
    if (::link(src.constData(), dst.constData()) != 0) return errno;
    if (::unlink(src.constData()) != 0) {
        const int e = errno;
        ::unlink(dst.constData());
        return e;
    }
    return 0;
}

} // namespace platform
