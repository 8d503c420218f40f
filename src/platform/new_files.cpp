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
#include <limits>
#include <signal.h>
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

// Links the open unnamed file `fd` in as `to` (never over a name that is
// there: EEXIST). By its descriptor where the kernel lets this process
// (with the right to search any folder, or a kernel that lets a file's
// opener link it), else through its name under /proc, which takes a longer
// walk. 0 or the error number.
int LinkUnnamed(int fd, const QByteArray& to)
{
    if (::linkat(fd, "", AT_FDCWD, to.constData(), AT_EMPTY_PATH) == 0) return 0;
    const int err = errno;
    if (err != ENOENT && err != EPERM && err != EINVAL) return err;
    if (::linkat(AT_FDCWD, ProcFdPath(fd).constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) != 0) return errno;
    return 0;
}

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
        if (const int err = LinkUnnamed(fd_, to)) return err;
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
            const int err = LinkUnnamed(fd_, name);
            if (err == 0)
                named_ = name;
            else if (err != EEXIST)
                return err;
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

// ---- outputs ------------------------------------------------------------------

namespace {

constexpr int kMaxLinkDepth = 40;

// Keeps the permissions (and where allowed the owner) of `old` on the new
// file open as `fd` or named `path`.
int KeepAttributes(const struct stat& old, int fd, const QByteArray& path)
{
    if (fd >= 0) return KeepFileAttributes(fd, old.st_uid, old.st_gid, old.st_mode);
    // The owner first: changing it clears set-id bits, which the mode then
    // gives back. Only root may give a file away; others keep their own.
    if (::geteuid() == 0) {
        if (::chown(path.constData(), old.st_uid, old.st_gid)) {
            // a file system without owners keeps the new file's
        }
    }
    if (::chmod(path.constData(), old.st_mode & 07777) != 0) return errno;
    return 0;
}

} // namespace

int KeepFileAttributes(int fd, uid_t owner, gid_t group, mode_t mode)
{
    // The owner first: changing it clears set-id bits, which the mode then
    // gives back. Only root may give a file away; others keep their own.
    if (::geteuid() == 0) {
        if (::fchown(fd, owner, group)) {
            // a file system without owners keeps the new file's
        }
    }
    if (::fchmod(fd, mode & 07777) != 0) return errno;
    return 0;
}

TargetCheck CheckTarget(const QString& path)
{
    TargetCheck c;
    QString target = path;
    for (int depth = 0; QFileInfo(target).isSymLink(); ++depth) {
        const QString next = QFileInfo(target).symLinkTarget();
        if (depth == kMaxLinkDepth || next.isEmpty()) {
            c.issue = TargetIssue::LinkLoop;
            c.err = ELOOP;
            c.target = path;
            return c;
        }
        target = next;
    }
    c.target = target;
    const QString folder = QFileInfo(target).absolutePath();
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            c.issue = TargetIssue::Folder;
            c.err = EISDIR;
            return c;
        }
        if (!S_ISREG(st.st_mode)) {
            c.issue = TargetIssue::NotAFile;
            c.err = EINVAL;
            return c;
        }
        // The mode bits decide, whoever runs the program: the superuser's
        // access() says yes to every file.
        if ((st.st_mode & 0222) == 0 || ::access(QFile::encodeName(target).constData(), W_OK) != 0) {
            c.issue = TargetIssue::WriteProtected;
            c.err = EACCES;
            return c;
        }
    }
    struct stat fs {};
    if (::stat(QFile::encodeName(folder).constData(), &fs) != 0 || !S_ISDIR(fs.st_mode)) {
        c.issue = TargetIssue::NoFolder;
        c.err = ENOENT;
        return c;
    }
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) {
        c.issue = TargetIssue::FolderNotWritable;
        c.err = errno;
    }
    return c;
}

QString TargetProblem(const QString& path)
{
    const TargetCheck c = CheckTarget(path);
    switch (c.issue) {
    case TargetIssue::None: return QString();
    case TargetIssue::Folder: return QStringLiteral("is a folder");
    case TargetIssue::NotAFile: return QStringLiteral("is a device, a pipe or a socket, not a file");
    case TargetIssue::WriteProtected: return QStringLiteral("is write-protected");
    case TargetIssue::NoFolder: return QStringLiteral("its folder does not exist");
    case TargetIssue::FolderNotWritable:
        return QStringLiteral("cannot write in its folder (") + SystemErrorText(c.err) + QStringLiteral(")");
    case TargetIssue::LinkLoop: return QStringLiteral("is a link that leads nowhere (") + SystemErrorText(ELOOP) + ')';
    }
    return QString();
}

QString TargetErrorText(const TargetCheck& c)
{
    if (c.issue == TargetIssue::None) return QString();
    if (c.issue == TargetIssue::NotAFile) return QStringLiteral("Not a regular file");
    return SystemErrorText(c.err);
}

QString ReplaceWithFile(const QString& made, const QString& path)
{
    const QByteArray from = QFile::encodeName(made);
    const TargetCheck c = CheckTarget(path);
    int err = 0;
    if (c.issue != TargetIssue::None) {
        ::unlink(from.constData());
        return TargetErrorText(c);
    }
    const QByteArray to = QFile::encodeName(c.target);
    struct stat old {};
    if (::stat(to.constData(), &old) == 0) err = KeepAttributes(old, -1, from);
    if (err == 0 && ::rename(from.constData(), to.constData()) != 0) err = errno;
    if (err == 0) return QString();
    ::unlink(from.constData());
    return SystemErrorText(err);
}

QString ReplaceWithTempFile(TempFile& t, const QString& path)
{
    const TargetCheck c = CheckTarget(path);
    if (c.issue != TargetIssue::None) return TargetErrorText(c);
    struct stat old {};
    if (::stat(QFile::encodeName(c.target).constData(), &old) == 0)
        if (const int err = KeepAttributes(old, t.Fd(), QByteArray())) return SystemErrorText(err);
    if (const int err = t.Replace(c.target)) return SystemErrorText(err);
    return QString();
}

bool NameLosesBytes(const QByteArray& name) { return QFile::encodeName(QFile::decodeName(name)) != name; }

// ---- leftovers ---------------------------------------------------------------

QString OwnTempName(const QString& prefix, const QString& rest)
{
    return QStringLiteral(".%1-%2-%3").arg(prefix).arg(::getpid()).arg(rest);
}

bool ProcessRunningSince(qint64 pid, const QDateTime& since)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
    // When it started: ticks after the boot (field 22 of its stat line).
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile sys(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly) || !sys.open(QIODevice::ReadOnly)) return true;  // cannot tell: it runs
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    bool ok = false;
    const qint64 ticks = fields.size() > 19 ? fields[19].toLongLong(&ok) : 0;
    qint64 boot = 0;
    for (const QByteArray& l : sys.readAll().split('\n'))
        if (l.startsWith("btime ")) boot = l.mid(6).trimmed().toLongLong();
    const long hz = ::sysconf(_SC_CLK_TCK);
    if (!ok || boot <= 0 || hz <= 0) return true;
    const qint64 started = boot + ticks / hz;
    // The boot time is counted in whole seconds: a little slack.
    return started <= since.toSecsSinceEpoch() + 2;
}

bool IsTempFileName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^\\.tmp-[a-z0-9]{8}(\\.xlsx|\\.pdf)?$"));
    return re.match(name).hasMatch();
}

namespace {

// The program's names that carry their process: a catalogue save's new file
// and the database's side files, a catalogue export's partial file (an
// earlier form of the program), a batch run's work folder.
const QRegularExpression& OwnedFileName()
{
    static const QRegularExpression re(
        QStringLiteral("^(?:\\.HalvexdB-new-(\\d+)-\\d+\\.db(?:-journal|-wal|-shm)?|\\..+\\.tmp-(\\d+))$"));
    return re;
}
const QRegularExpression& OwnedFolderName()
{
    static const QRegularExpression re(QStringLiteral("^\\.soundmask-(\\d+)-[A-Za-z0-9]{6}$"));
    return re;
}
// A work folder of an earlier form of the program, without its process.
bool IsUnownedWorkFolder(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^\\.soundmask-[A-Za-z0-9]{6}$"));
    return re.match(name).hasMatch();
}

} // namespace

int RemoveStaleTempFiles(const QString& folder, int minAgeSeconds)
{
    if (folder.isEmpty()) return 0;
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-minAgeSeconds);
    int removed = 0;
    // Every temporary name begins with a dot: the others are passed over by
    // their names alone (no look at the file, no pattern to compile).
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : names) {
        if (!name.startsWith(QLatin1Char('.'))) continue;
        const QFileInfo f(dir, name);
        if (f.isSymLink()) continue;  // never ours
        const QDateTime changed = f.lastModified().toUTC();
        if (f.isFile()) {
            if (IsTempFileName(name)) {
                if (changed > before) continue;  // a writer may still be at work
            } else {
                const QRegularExpressionMatch m = OwnedFileName().match(name);
                if (!m.hasMatch()) continue;
                const QString pid = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
                if (ProcessRunningSince(pid.toLongLong(), changed)) continue;
            }
            if (QFile::remove(f.absoluteFilePath())) ++removed;
        } else if (f.isDir()) {
            const QRegularExpressionMatch m = OwnedFolderName().match(name);
            if (m.hasMatch()) {
                if (ProcessRunningSince(m.captured(1).toLongLong(), changed)) continue;
            } else if (!IsUnownedWorkFolder(name) || changed > before) {
                continue;
            }
            if (QDir(f.absoluteFilePath()).removeRecursively()) ++removed;
        }
    }
    return removed;
}

WorkFolder::~WorkFolder()
{
    if (!path_.isEmpty()) QDir(path_).removeRecursively();
}

int WorkFolder::Open(const QString& besideFolder)
{
    RemoveStaleTempFiles(besideFolder);
    QByteArray name = QFile::encodeName(QDir(besideFolder).filePath(OwnTempName(QStringLiteral("soundmask"), QStringLiteral("XXXXXX"))));
    if (!::mkdtemp(name.data())) return errno;
    path_ = QFile::decodeName(name);
    return 0;
}

QuietStandardError::QuietStandardError()
{
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
}

QuietStandardError::~QuietStandardError()
{
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

} // namespace platform
