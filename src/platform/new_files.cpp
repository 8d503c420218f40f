// Unnamed temporary files linked in only when whole.
#include "platform/new_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The fallback name: short whatever the target's length, so any name the
// folder takes can be written.
QByteArray RandomTempName(const QString& suffix)
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray out(".tmp-");
    for (int i = 0; i < 8; ++i) out += kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))];
    return out + QFile::encodeName(suffix);
}

QByteArray ProcFdPath(int fd) { return "/proc/self/fd/" + QByteArray::number(fd); }

bool g_unnamedAllowed = true;

// Unnamed files are linked in through /proc; without it they cannot be.
bool ProcAvailable() { return ::access("/proc/self/fd", X_OK) == 0; }

int Renamed(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
    const int err = errno;
    if (err != EINVAL && err != ENOSYS) return err;
    if (::link(from.constData(), to.constData()) != 0) return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

void AllowUnnamedTempFiles(bool allowed) { g_unnamedAllowed = allowed; }

QString SystemErrorText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

TempFile::~TempFile() { Discard(); }

void TempFile::Discard()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!named_.isEmpty()) ::unlink(named_.constData());
    named_.clear();
}

int TempFile::Open(const QString& folder, const QString& suffix)
{
    Discard();
    folder_ = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
#ifdef O_TMPFILE
    if (g_unnamedAllowed && ProcAvailable()) {
        fd_ = ::open(folder_.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            unnamed_ = true;
            return 0;
        }
        // A file system without unnamed files falls back to a name; any
        // other failure (no folder, no permission) is the answer.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    }
#endif
    unnamed_ = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = folder_ + '/' + RandomTempName(suffix);
        fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            named_ = name;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

QByteArray TempFile::Path() const { return unnamed_ ? ProcFdPath(fd_) : named_; }

int TempFile::Write(const QByteArray& data)
{
    if (fd_ < 0) return EBADF;
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t r = ::write(fd_, data.constData() + done, size_t(data.size() - done));
        if (r < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (r == 0) return ENOSPC;  // nothing more fits
        done += r;
    }
    return 0;
}

int TempFile::Sync()
{
    if (fd_ < 0) return named_.isEmpty() ? EBADF : 0;  // the named file was closed after its sync
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) return errno;
    return 0;
}

int TempFile::LinkNew(const QString& target, bool sync)
{
    if (sync)
        if (const int err = Sync()) return err;
    const QByteArray to = QFile::encodeName(target);
    if (unnamed_) {
        // linkat never follows or replaces a name that is there: EEXIST.
        if (::linkat(AT_FDCWD, ProcFdPath(fd_).constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) != 0)
            return errno;
    } else {
        if (fd_ >= 0) {
            const int closed = ::close(fd_) == 0 ? 0 : errno;
            fd_ = -1;
            if (closed != 0) return closed;
        }
        if (const int err = Renamed(named_, to)) return err;
        named_.clear();
    }
    Discard();
    return 0;
}

int TempFile::Replace(const QString& target)
{
    if (const int err = Sync()) return err;
    if (unnamed_) {
        // Named for the moment between the link and the rename only.
        for (int attempt = 0; attempt < 100 && named_.isEmpty(); ++attempt) {
            const QByteArray name = folder_ + '/' + RandomTempName(QString());
            if (::linkat(AT_FDCWD, ProcFdPath(fd_).constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                named_ = name;
            else if (errno != EEXIST)
                return errno;
        }
        if (named_.isEmpty()) return EEXIST;
    }
    if (fd_ >= 0) {
        const int closed = ::close(fd_) == 0 ? 0 : errno;
        fd_ = -1;
        if (closed != 0) return closed;
    }
    if (::rename(named_.constData(), QFile::encodeName(target).constData()) != 0) return errno;
    named_.clear();
    return 0;
}

int WriteNewFile(const QString& path, const QByteArray& data, bool sync)
{
    const QFileInfo info(path);
    // The name is checked first so that nothing is written for a taken name;
    // the link below refuses it again should it appear meanwhile.
    if (info.exists() || info.isSymLink()) return EEXIST;
    TempFile t;
    if (const int err = t.Open(info.path())) return err;
    if (const int err = t.Write(data)) return err;
    return t.LinkNew(path, sync);
}

QString FolderProblem(const QString& folder)
{
    if (folder.isEmpty()) return SystemErrorText(ENOENT);
    const QByteArray f = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(f.constData(), &st) != 0) return SystemErrorText(errno);
    if (!S_ISDIR(st.st_mode)) return SystemErrorText(ENOTDIR);
    if (::access(f.constData(), W_OK | X_OK) != 0) return SystemErrorText(errno);
    return QString();
}

QString UsableDocumentsFolder(QString* error)
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) {
        if (error) *error = SystemErrorText(ENOENT);
        return QString();
    }
    const QByteArray d = QFile::encodeName(docs);
    struct stat st {};
    if (::lstat(d.constData(), &st) != 0 && errno == ENOENT) {
        // The desktop's usual place; its parent (the home folder) is made too
        // only when it is missing as well.
        if (::mkdir(d.constData(), 0777) != 0) {
            const int err = errno;
            if (err != ENOENT || !QDir().mkpath(docs)) {
                if (error) *error = SystemErrorText(err);
                return QString();
            }
        }
    }
    const QString problem = FolderProblem(docs);
    if (!problem.isEmpty()) {
        if (error) *error = problem;
        return QString();
    }
    return docs;
}

bool IsTempFileName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^\\.tmp-[a-z0-9]{8}(\\.xlsx|\\.pdf)?$"));
    return re.match(name).hasMatch();
}

int RemoveStaleTempFiles(const QString& folder, int minAgeSeconds)
{
    if (folder.isEmpty()) return 0;
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-minAgeSeconds);
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QStringList{QStringLiteral(".tmp-*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : entries) {
        if (!IsTempFileName(f.fileName()) || f.isSymLink() || !f.isFile()) continue;
        if (f.lastModified().toUTC() > before) continue;  // a writer may still be at work
        if (QFile::remove(f.absoluteFilePath())) ++removed;
    }
    return removed;
}

} // namespace platform
