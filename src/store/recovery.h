#pragma once
// Automatic recovery: the rules behind the copy of unsaved work that the
// program keeps in its data folder, so a crash, a kill or a power cut loses
// at most the last few minutes.
//
// - Each running copy writes its own file, "recovery-<pid>.recover", in the
//   data folder: a few header lines, then the project file's bytes as a
//   save writes them. Two copies never write each other's file, and a
//   file whose process still runs is never offered.
// - When: within seconds of every change. The work is looked at
//   RecoveryLookMs after the user's input (a key, a click, the wheel, a
//   drop; at most that often while the input goes on), and a change not
//   yet in the copy is written RecoveryWriteDelayMs after it was first
//   seen, however long the typing goes on; also after each Done and every
//   RecoveryIntervalSeconds. Written while there is unsaved work and it
//   differs from the copy written last (NextRecoveryStep). A save,
//   File/New, an open and the end of the program remove the copy.
// - What: the work of an editing window still open (its edit buffer, once
//   it differs from what the window started with) as if its Done had been
//   pressed; otherwise the project data while they hold unsaved changes
//   (WorkToKeep).
// - The main window says whether unsaved work is kept (RecoveryStateText).
// - Where: never a project file's own name, never through a link (a copy
//   that would reach another file is not written: RecoveryTargetProblem).
// - At the next start a file left by a copy that is gone is offered:
//   RecoveryOffer names the project and the time; Recover loads it as the
//   open project, unsaved and tied to its own file again; Discard removes it.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/message.h"

namespace store {

constexpr int RecoveryIntervalSeconds = 120;
constexpr int RecoveryLookMs = 300;
constexpr int RecoveryWriteDelayMs = 2000;

// Which work the copy keeps: the edit buffer of an editing window still
// open once it differs from what the window started with (bufferAtStart,
// bufferNow: its bytes then and now); else the project data while they hold
// unsaved changes; else nothing.
enum class RecoveryWork { None, Project, EditBuffer };
RecoveryWork WorkToKeep(bool projectChanged, bool editing, const QByteArray& bufferAtStart,
                        const QByteArray& bufferNow);

// What the main window says of the copy: "" when nothing is unsaved.
enum class RecoveryState { NothingUnsaved, NotYetKept, Kept, NotKept };
QString RecoveryStateText(RecoveryState state);

// "recovery-<pid>.recover", and that name in folder.
QString RecoveryFileName(qint64 pid);
QString RecoveryFilePath(const QString& folder, qint64 pid);

// What a recovery file says of the project beside its bytes.
struct RecoveryHeader {
    QString projectPath;  // the project's own file ("" none yet)
    QString projectName;  // as the offer names it (RecoveryProjectName)
    QDateTime written;    // when the copy was made (UTC)
    // The project file as the copy that wrote it last read or wrote it
    // (project_file_guard.h), so a later save still notices another copy's.
    QString seenPath;
    QByteArray seenHash;
    bool operator==(const RecoveryHeader&) const = default;
};

// The header for the open project (Run() and the client data) at `now`.
RecoveryHeader CurrentRecoveryHeader(const QDateTime& now);

// The name the offer gives the project: the project's description and its
// file's name, "<description> (<FILE.RCK>)"; either alone when the other is
// missing; "a project not saved to a file yet" when both are.
QString RecoveryProjectName(const QString& description, const QString& projectPath);

// The file's text: the header lines, a blank line, the project's bytes.
QByteArray RecoveryFileText(const RecoveryHeader& header, const QByteArray& project);

struct RecoveryFile {
    QString path;  // the recovery file
    RecoveryHeader header;
    QByteArray project;
};
// Reads a recovery file's text; std::nullopt (and *problem) for a text that
// is not one or is cut short.
std::optional<RecoveryFile> ReadRecoveryText(const QByteArray& text, QString* problem = nullptr);

// What the keeper does now.
enum class RecoveryStep { Nothing, Write, Remove };
// projectChanged: the project holds unsaved changes; written: this copy's
// file exists; last: the project's bytes written last, now: its bytes now
// (empty when not made).
RecoveryStep NextRecoveryStep(bool projectChanged, bool written, const QByteArray& last, const QByteArray& now);

// Why the copy may not be written to recoveryPath ("" when it may): it is
// the project's own file, a link, or not a plain file.
QString RecoveryTargetProblem(const QString& recoveryPath, const QString& projectPath);

// The recovery files in folder left by copies of the program that are gone,
// the newest first.
QStringList LeftRecoveryFiles(const QString& folder);

// "Recover Unsaved Work": names the project and when its copy was made
// (local time, "yyyy-MM-dd HH:mm"); Yes is "Recover", No is "Discard".
platform::Message RecoveryOffer(const RecoveryHeader& header);
// A recovery file that cannot be used: said, and whether it was removed
// (one that is not a recovery file) or left in place (one that cannot be read).
platform::Message RecoveryUnreadable(const QString& path, const QString& problem, bool removed);

} // namespace store
