#include "store/project_file_guard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include "platform/choice.h"
#include "platform/records.h"
#include "store/store.h"

namespace store {

namespace {

// A project file is at most a few hundred kilobytes; anything larger is no
// project this copy wrote.
constexpr qint64 MaxProjectBytes = qint64(16) << 20;

QString samePath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

// The file's fingerprint, to see whether the file changed since this copy
// read or wrote it. It is also written into the recovery file and compared
// by the next run, so it must not depend on the process: Qt's seeded
// qHashBits mixes in a random seed per process. MD5 is not a safeguard
// against anyone here, only a fast digest the same in every run.
QByteArray hashOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

// The bytes behind RunState::ProjectFileSeenPath while its hash is not
// worked out yet: kept as they are (the save's or the load's own text,
// shared, no copy). Comparing them byte for byte is cheaper than hashing them
// and exact; the hash is worked out only when a recovery file asks for it.
// Held beside the run state, with which it is set and cleared (only the
// functions below touch either).
struct SeenBytes {
    QString path;  // the run state's seen path they belong to
    QByteArray bytes;
    platform::FileIdentity identity;  // the file's as it held them (invalid: unknown)
    bool held = false;
};

SeenBytes& seenBytes()
{
    static SeenBytes seen;
    return seen;
}

} // namespace

void RememberProjectFile(const QString& path, const QByteArray& bytes, const platform::FileIdentity& identity)
{
    RunState& run = Run();
    run.ProjectFileSeenPath = samePath(path);
    run.ProjectFileSeenHash.clear();  // worked out when asked
    seenBytes() = SeenBytes{run.ProjectFileSeenPath, bytes, identity, true};
}

void RememberProjectFile(const QString& path, const QByteArray& bytes)
{
    RememberProjectFile(path, bytes, platform::FileIdentity());
}

void RememberProjectFileHash(const QString& path, const QByteArray& hash)
{
    Run().ProjectFileSeenPath = path;
    Run().ProjectFileSeenHash = hash;
    seenBytes() = SeenBytes{};
}

namespace {

// What is remembered for the run state's seen path, or null.
const SeenBytes* held()
{
    const RunState& run = Run();
    const SeenBytes& seen = seenBytes();
    if (!seen.held || !run.ProjectFileSeenHash.isEmpty() || seen.path != run.ProjectFileSeenPath) return nullptr;
    return &seen;
}

const QByteArray* heldBytes()
{
    const SeenBytes* seen = held();
    return seen ? &seen->bytes : nullptr;
}

} // namespace

QByteArray SeenProjectFileHash()
{
    RunState& run = Run();
    if (const QByteArray* bytes = heldBytes()) run.ProjectFileSeenHash = hashOf(*bytes);
    return run.ProjectFileSeenHash;
}

void RememberProjectFile(const QString& path)
{
    QByteArray bytes;
    QString error;
    platform::FileIdentity identity;
    if (platform::ReadWholeFile(path, &bytes, &error, nullptr, MaxProjectBytes, &identity))
        RememberProjectFile(path, bytes, identity);
}

bool ProjectFileChangedSince(const QString& path)
{
    const RunState& run = Run();
    const SeenBytes* seen = held();
    if (path.isEmpty() || (!seen && run.ProjectFileSeenHash.isEmpty()) || samePath(path) != run.ProjectFileSeenPath)
        return false;
    const platform::FileIdentity now = platform::IdentityOfFile(path);
    if (!now.valid()) return false;  // removed (or no longer a file): nothing of another copy is lost
    // The file as this copy left it, for certain: not read again.
    if (seen && seen->identity.Proves(now)) return false;
    QByteArray bytes;
    QString error;
    if (!platform::ReadWholeFile(path, &bytes, &error, nullptr, MaxProjectBytes)) return true;
    return seen ? bytes != seen->bytes : hashOf(bytes) != run.ProjectFileSeenHash;
}

platform::Message ProjectChangedQuestion(const QString& path)
{
    return platform::ChoiceQuestion(
        QStringLiteral("%1 was saved by another copy of the program after this one opened it. "
            "Saving now would replace that copy's work.\n\n"
            "Save as a New File: keep the other copy's file and save this project "
            "under a new name.\n"
            "Replace: save this project over the other copy's file.\n"
            "Cancel: save nothing.")
        .arg(QDir::toNativeSeparators(path)),
        QStringLiteral("File Save"), QStringLiteral("Save as a New File"), QStringLiteral("Replace"));
}

platform::Message ProjectChangedRefusal(const QString& path)
{
    return platform::Message{QStringLiteral("%1 was saved by another copy of the program after this one opened it, "
                                            "so it was not replaced. This project is still open with its changes: "
                                            "File/Save offers to save it as a new file or to replace the other "
                                            "copy's file.")
                                 .arg(QDir::toNativeSeparators(path)),
                             QStringLiteral("File Save"), platform::Buttons::Ok, platform::Icon::Exclamation};
}

} // namespace store
