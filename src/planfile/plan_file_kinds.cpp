#include "planfile/plan_file_kinds.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace floorplan {

// The file's first bytes, or why not. Opened without waiting (a named pipe
// has no writer to wait for) and looked at before a byte is read: anything
// but an ordinary file is refused here, never read.
platform::Outcome<QByteArray> ReadFileHead(const QString& path, qsizetype bytes)
{
    using Result = platform::Outcome<QByteArray>;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0) return Result::Failed(QStringLiteral("no such file"));
    if (S_ISDIR(st.st_mode)) return Result::Failed(QStringLiteral("is a folder, not a drawing"));
    if (!S_ISREG(st.st_mode))
        return Result::Failed(QStringLiteral("is not an ordinary file (a named pipe or a device), not a drawing"));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Result::Failed(QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Swapped for something else since it was looked at: refused as well.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return Result::Failed(QStringLiteral("is not an ordinary file (a named pipe or a device), not a drawing"));
    QByteArray head(bytes, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes) {
        const ssize_t r = ::read(fd, head.data() + got, std::size_t(bytes - got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return Result::Failed(QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
        if (r == 0) break;
        got += r;
    }
    head.truncate(got);
    return head;
}

RoomSourceKind RoomSourceKindOf(const QByteArray& head)
{
    const QByteArray t = head.trimmed();
    if (t.startsWith("ISO-10303-21;")) return RoomSourceKind::Ifc;
    if (head.startsWith("%PDF-")) return RoomSourceKind::Pdf;
    if (head.startsWith("AutoCAD Binary DXF")) return RoomSourceKind::Dxf;
    // An ASCII drawing opens with its first section: 0, SECTION (or a comment, 999).
    const QList<QByteArray> lines = t.left(256).split('\n');
    if (lines.size() >= 2) {
        const QByteArray code = lines[0].trimmed(), value = lines[1].trimmed();
        if ((code == "0" && value == "SECTION") || code == "999") return RoomSourceKind::Dxf;
    }
    return RoomSourceKind::Unknown;
}

bool IsZippedModel(const QByteArray& head, const QString& path)
{
    // A zip's first local header: the signature, then at 26 the length of
    // the entry's name (two bytes, little-endian) and the name from 30.
    if (!head.startsWith(QByteArrayView("PK\x03\x04", 4))) return false;
    if (path.endsWith(QLatin1String(".ifczip"), Qt::CaseInsensitive)) return true;
    if (head.size() < 30) return false;
    const int length = int(quint8(head[26])) | int(quint8(head[27])) << 8;
    const QByteArray name = head.mid(30, length);
    return name.size() == length && name.toLower().endsWith(".ifc");
}

} // namespace floorplan
