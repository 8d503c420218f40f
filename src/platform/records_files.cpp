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

} // namespace

bool ReadWholeFile(const QString& path, QByteArray* data, QString* error, bool* refused, qint64 maxBytes)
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
                         const std::function<bool()>& mayReplace, bool* refused)
{
    if (refused) *refused = false;
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // Only a target that may be replaced (new_files.h: a link is followed,
    // a device, a pipe, a folder or a write-protected file stays as it is).
    const TargetCheck check = CheckTarget(path);
    if (check.issue != TargetIssue::None) return fail(TargetErrorText(check));

    // A new file in the same folder, so the rename cannot cross devices:
    // unnamed until it is whole (new_files.h). The mode lets the usual
    // creation mask apply; an existing file's own permissions are kept.
    const QString folder = QFileInfo(check.target).path();
    TempFile tmp;
    if (const int err = tmp.Open(folder)) return fail(SystemError(err));
    if (const int err = tmp.Write(data)) return fail(SystemError(err));
    // The check and the rename as one step for every other copy.
    const FolderLock lock(folder);
    if (lock.Error()) return fail(lock.Problem());
    if (mayReplace && !mayReplace()) {
        if (refused) *refused = true;
        if (error) error->clear();
        return false;
    }
    const QString why = ReplaceWithTempFile(tmp, check.target);
    if (!why.isEmpty()) return fail(why);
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
