#include "store/recovery.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

#include "platform/new_files.h"
#include "store/project_file_guard.h"
#include "store/store.h"

#include <unistd.h>

namespace store {

namespace {

const QByteArray Marker = QByteArrayLiteral("SOUNDMASK RECOVERY 1");

QByteArray encode(const QString& s) { return QUrl::toPercentEncoding(s); }
QString decode(const QByteArray& b) { return QUrl::fromPercentEncoding(b); }

const QRegularExpression& fileNamePattern()
{
    static const QRegularExpression re(QStringLiteral("^recovery-(\\d{1,10})\\.recover$"));
    return re;
}

QString cleanPath(const QString& p)
{
    const QFileInfo f(p);
    const QString canonical = f.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(f.absoluteFilePath()) : canonical;
}

} // namespace

QString RecoveryFileName(qint64 pid) { return QStringLiteral("recovery-%1.recover").arg(pid); }

QString RecoveryFilePath(const QString& folder, qint64 pid) { return QDir(folder).filePath(RecoveryFileName(pid)); }

QString RecoveryProjectName(const QString& description, const QString& projectPath)
{
    const QString d = description.trimmed();
    const QString file = projectPath.isEmpty() ? QString() : QFileInfo(projectPath).fileName();
    if (!d.isEmpty() && !file.isEmpty()) return d + QStringLiteral(" (") + file + QStringLiteral(")");
    if (!d.isEmpty()) return d;
    if (!file.isEmpty()) return file;
    return QStringLiteral("a project not saved to a file yet");
}

RecoveryHeader CurrentRecoveryHeader(const QDateTime& now)
{
    RecoveryHeader h;
    h.projectPath = Run().ProjectPath;
    h.projectName = RecoveryProjectName(Prj().ClientData[8], h.projectPath);
    h.written = now.toUTC();
    h.seenPath = Run().ProjectFileSeenPath;
    h.seenHash = SeenProjectFileHash();
    return h;
}

QByteArray RecoveryFileText(const RecoveryHeader& h, const QByteArray& project)
{
    QByteArray t;
    t.reserve(project.size() + 512);
    t += Marker + "\r\n";
    t += "file=" + encode(h.projectPath) + "\r\n";
    t += "project=" + encode(h.projectName) + "\r\n";
    t += "written=" + h.written.toUTC().toString(Qt::ISODateWithMs).toLatin1() + "\r\n";
    t += "seen=" + encode(h.seenPath) + "\r\n";
    t += "seenhash=" + h.seenHash.toHex() + "\r\n";
    t += "bytes=" + QByteArray::number(project.size()) + "\r\n";
    t += "\r\n";
    t += project;
    return t;
}

std::optional<RecoveryFile> ReadRecoveryText(const QByteArray& text, QString* problem)
{
    auto fail = [&](const QString& why) -> std::optional<RecoveryFile> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    qsizetype pos = 0;
    auto line = [&](QByteArray* out) {
        const qsizetype end = text.indexOf('\n', pos);
        if (end < 0) return false;
        *out = text.mid(pos, end - pos);
        if (out->endsWith('\r')) out->chop(1);
        pos = end + 1;
        return true;
    };
    QByteArray l;
    if (!line(&l) || l != Marker) return fail(QStringLiteral("it is not a recovery file"));
    RecoveryFile f;
    qint64 bytes = -1;
    bool sawFile = false, sawWritten = false;
    for (;;) {
        if (!line(&l)) return fail(QStringLiteral("it is cut short"));
        if (l.isEmpty()) break;
        const qsizetype eq = l.indexOf('=');
        if (eq <= 0) return fail(QStringLiteral("a line of its header is damaged"));
        const QByteArray key = l.left(eq), value = l.mid(eq + 1);
        if (key == "file") {
            f.header.projectPath = decode(value);
            sawFile = true;
        } else if (key == "project") {
            f.header.projectName = decode(value);
        } else if (key == "written") {
            f.header.written = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
            sawWritten = f.header.written.isValid();
        } else if (key == "seen") {
            f.header.seenPath = decode(value);
        } else if (key == "seenhash") {
            f.header.seenHash = QByteArray::fromHex(value);
        } else if (key == "bytes") {
            bool ok = false;
            bytes = value.toLongLong(&ok);
            if (!ok || bytes < 0) return fail(QStringLiteral("a line of its header is damaged"));
        }  // a key of a later program: skipped
    }
    if (!sawFile || !sawWritten || bytes < 0) return fail(QStringLiteral("its header is incomplete"));
    if (text.size() - pos != bytes) return fail(QStringLiteral("it is cut short"));
    f.header.written = f.header.written.toUTC();
    f.project = text.mid(pos);
    return f;
}

RecoveryWork WorkToKeep(bool projectChanged, bool editing, const QByteArray& bufferAtStart, const QByteArray& bufferNow)
{
    if (editing && !bufferNow.isEmpty() && bufferNow != bufferAtStart) return RecoveryWork::EditBuffer;
    return projectChanged ? RecoveryWork::Project : RecoveryWork::None;
}

QString RecoveryStateText(RecoveryState state)
{
    switch (state) {
    case RecoveryState::NothingUnsaved: return QString();
    case RecoveryState::NotYetKept: return QStringLiteral("Unsaved changes not yet kept");
    case RecoveryState::Kept: return QStringLiteral("Unsaved changes kept for recovery");
    case RecoveryState::NotKept: return QStringLiteral("Unsaved changes NOT kept for recovery");
    }
    return QString();
}

RecoveryStep NextRecoveryStep(bool projectChanged, bool written, const QByteArray& last, const QByteArray& now)
{
    if (!projectChanged) return written ? RecoveryStep::Remove : RecoveryStep::Nothing;
    if (written && !now.isEmpty() && now == last) return RecoveryStep::Nothing;
    return RecoveryStep::Write;
}

QString RecoveryTargetProblem(const QString& recoveryPath, const QString& projectPath)
{
    if (recoveryPath.isEmpty()) return QStringLiteral("there is no data folder");
    if (!projectPath.isEmpty() && cleanPath(recoveryPath) == cleanPath(projectPath))
        return QStringLiteral("it is the project's own file");
    const QFileInfo f(recoveryPath);
    if (f.isSymLink()) return QStringLiteral("it is a link");
    if (f.exists() && !f.isFile()) return QStringLiteral("it is not a file");
    return platform::TargetProblem(recoveryPath);
}

QStringList LeftRecoveryFiles(const QString& folder)
{
    std::vector<std::pair<QDateTime, QString>> found;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& f : entries) {
        const QRegularExpressionMatch m = fileNamePattern().match(f.fileName());
        if (!m.hasMatch()) continue;
        const qint64 pid = m.captured(1).toLongLong();
        const QDateTime changed = f.lastModified();
        // This process's own file, and one gone while listed, are not offered.
        if (pid == ::getpid() || !changed.isValid()) continue;
        if (platform::ProcessRunningSince(pid, changed)) continue;
        found.emplace_back(changed, f.absoluteFilePath());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList paths;
    for (const auto& f : found) paths << f.second;
    return paths;
}

platform::Message RecoveryOffer(const RecoveryHeader& h)
{
    const QString when = h.written.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    platform::Message m;
    m.title = QStringLiteral("Recover Unsaved Work");
    m.text = QStringLiteral("The program did not end normally. Unsaved work on ") + h.projectName +
             QStringLiteral(" was kept at ") + when +
             QStringLiteral(".\n\nRecover opens it as the current project, still to be saved; Discard deletes it.");
    m.buttons = platform::Buttons::YesNo;
    m.icon = platform::Icon::Question;
    m.yesCaption = QStringLiteral("Recover");
    m.noCaption = QStringLiteral("Discard");
    return m;
}

platform::Message RecoveryUnreadable(const QString& path, const QString& problem, bool removed)
{
    return platform::Message{QStringLiteral("The recovery file ") + path + QStringLiteral(" cannot be used (") +
                                 problem +
                                 (removed ? QStringLiteral("); it has been deleted.") : QStringLiteral("); it is left as it is.")),
                             QStringLiteral("Recover Unsaved Work"), platform::Buttons::Ok,
                             platform::Icon::Exclamation};
}

} // namespace store
