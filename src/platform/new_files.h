#pragma once
// Files that appear whole or not at all.
//
// A file is written into an unnamed temporary file in its own folder
// (O_TMPFILE, where the file system has it) and only linked in under a
// name once every byte is written and synced; a writer killed part-way
// leaves nothing behind. Where the file system has no unnamed files, a short
// temporary name (".tmp-" and 8 random letters or digits, plus an optional
// suffix) is used instead and removed on every failure; a crash can leave
// it, and RemoveStaleTempFiles clears it at the next start.
//
//   platform::TempFile t;
//   if (int err = t.Open(folder)) ...;            // the system's error number
//   if (int err = t.Write(bytes)) ...;
//   if (int err = t.LinkNew(target)) ...;         // EEXIST: the name is taken
//
// WriteFileAtomically (records.h) replaces a file this way; WriteNewFile
// makes a new one and never writes through a name that is already there
// (a file, a folder or a link).
//
// -------- New files --------
// `TempFile` is a file being written in its target's folder: unnamed (`O_TMPFILE`,
// linked in through `/proc/self/fd` with `linkat`) where the file system has it, else
// named ".tmp-" and 8 letters or digits (plus a suffix such as ".xlsx"); `Path()` names
// it for a library that opens files by name (the workbook writer). `LinkNew` puts it
// under a name only when nothing (no file, folder or link) has that name (EEXIST);
// `Replace` renames it over a file. `WriteNewFile` (the PDF printer) and
// `WriteFileAtomically` (records) use it; the workbook is written into one too.
//
// **What an output may be written onto** is decided in one place, `CheckTarget(path)`
// / `TargetProblem(path)`, used by every output (project and setting files through
// `WriteFileAtomically`, the batch commands, the catalogue export; the PDF printer and
// the workbook only ever link new names): a new name in a folder the process can write
// in, or an existing regular file that is not write-protected. A device, a pipe, a
// socket or a folder is never replaced, and a file without any write bit is refused
// whoever runs the program (the mode bits decide: `access(2)` says yes to root for
// every file). A link is followed to the file it names. `ReplaceWithFile` /
// `ReplaceWithTempFile` put a finished file in place of the target in one rename,
// keeping the old file's permission bits (and, for root, its owner and group).
// `NameLosesBytes` finds a name that does not read back as the same bytes (a byte
// that is not UTF-8): the command line refuses such a name.
//
// **Leftovers of killed writers.** Temporary names carry the process that made them
// where they can (`OwnTempName`: ".HalvexdB-new-<pid>-<n>.db" of a catalogue save,
// ".soundmask-<pid>-XXXXXX" of a batch run's `WorkFolder`); such a name is stale when
// its process is gone or is a newer process of the same number
// (`ProcessRunningSince`, from `/proc/<pid>/stat`), so a copy still running keeps its
// own. `RemoveStaleTempFiles(folder)` removes the stale ones (a save's new file and
// its `-journal`/`-wal`/`-shm`, a catalogue export's ".NAME.xlsx.tmp-<pid>" of an
// earlier form of the program, a batch work folder) and the unnamed-process
// ".tmp-XXXXXXXX" files older than ten minutes; it runs at start-up over the program
// and data folders, before each catalogue save in its folder, and before each batch
// run beside its output (`WorkFolder::Open`). `QuietStandardError` sends standard
// error nowhere while the workbook library closes a file (its "[ERROR]" lines), so the
// program's own message is the only one.
// `UsableDocumentsFolder` gives the documents folder, made when missing, or the reason
// it cannot be used (`FolderProblem`).
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <sys/types.h>

namespace platform {

class TempFile {
public:
    TempFile() = default;
    ~TempFile();  // an unlinked temporary file is discarded
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Opens a new temporary file in `folder` with the mode of any new file
    // (0666 less the creation mask). `suffix` ends the fallback name
    // (".xlsx"). 0 or the system's error number.
    int Open(const QString& folder, const QString& suffix = QString());
    // The descriptor, open for writing.
    int Fd() const { return fd_; }
    // A path that opens this same file (for a library that wants a name).
    QByteArray Path() const;
    // Whether the file is unnamed (O_TMPFILE) rather than the fallback name.
    bool Unnamed() const { return unnamed_; }

    // Writes all of data at the current position: 0 or the error number.
    int Write(const QByteArray& data);
    // Syncs (unless `sync` is false) and links the file in as `target`,
    // only when no file, folder nor link is named so (EEXIST then). 0 or the
    // error number.
    int LinkNew(const QString& target, bool sync = true);
    // Syncs and puts the file in place of `target` in one step (rename).
    int Replace(const QString& target);

private:
    int Sync();
    void Discard();

    int fd_ = -1;
    bool unnamed_ = false;
    QByteArray folder_;
    QByteArray named_;  // the fallback name while it exists
};

// Tests: false makes every TempFile take the named fallback, as on a file
// system without unnamed files.
void AllowUnnamedTempFiles(bool allowed);

// Writes `data` as the new file `path`: 0, EEXIST when the name is taken
// (nothing is written then), or the system's error number of the failure
// (ENOSPC, EFBIG, ...). No partial file is ever left at `path`. Without
// `sync` the file is linked in without waiting for the disk (a printout,
// which can be printed again; a power cut may then lose it).
int WriteNewFile(const QString& path, const QByteArray& data, bool sync = true);

// Why this process cannot make files in `folder` ("" when it can): the
// system's reason ("No such file or directory", "Not a directory",
// "Permission denied").
QString FolderProblem(const QString& folder);
// The user's documents folder (the desktop's usual place), made when it is
// missing. "" with *error (the reason) when it cannot be made or written in.
QString UsableDocumentsFolder(QString* error);

// The system's text of an error number ("No space left on device").
QString SystemErrorText(int err);

// ---- outputs: what may be written, and replacing a file -------------------
//
// Every output of the program (a project, a setting file, a batch output, a
// catalogue export) is written through these rules:
//  - the target is a new name in a folder this process can write in, or an
//    existing regular file that is not write-protected. A device, a pipe, a
//    socket or a folder is never replaced, and a file without any write
//    permission bit is refused whoever runs the program (root included);
//  - a file that is replaced keeps its permission bits (and its owner and
//    group where the process may set them);
//  - a link is followed: the file it names is written, the link stays.

// What stands in the way of writing `path`.
enum class TargetIssue { None, Folder, NotAFile, WriteProtected, NoFolder, FolderNotWritable, LinkLoop };
struct TargetCheck {
    TargetIssue issue = TargetIssue::None;
    int err = 0;     // the system's error number behind the issue
    QString target;  // the file a write reaches (the end of a chain of links)
};
TargetCheck CheckTarget(const QString& path);

// Why `path` may not be written ("" when it may), as said of the file:
// "is a folder", "is a device, a pipe or a socket, not a file",
// "is write-protected", "its folder does not exist",
// "cannot write in its folder (Permission denied)".
QString TargetProblem(const QString& path);
// The same issue as the system's short text ("Is a directory", "Not a
// regular file", "Permission denied", ...).
QString TargetErrorText(const TargetCheck& c);

// Puts the finished file `made` (in the target's folder) in place of `path`
// in one step, keeping an existing file's permissions. "" or the reason
// (TargetErrorText, or the system's error text); `made` is removed then.
QString ReplaceWithFile(const QString& made, const QString& path);
// The same for a finished TempFile (synced first).
QString ReplaceWithTempFile(TempFile& t, const QString& path);
// Gives the new file open as `fd` the permission bits of the file it
// replaces (`mode`) and, where the process may (root), its owner and group.
// 0 or the error number.
int KeepFileAttributes(int fd, uid_t owner, gid_t group, mode_t mode);

// Whether `name` is a file or folder name that does not read back as the
// same bytes on this system (a byte that is not valid in its encoding):
// such a name cannot be opened or written by the name the program holds.
bool NameLosesBytes(const QByteArray& name);

// ---- leftovers of a writer that was killed ----------------------------------
//
// Temporary names carry the process that made them where they can:
// "<prefix>-<pid>-<rest>". A name whose process is gone (or is now another
// process that started after the name was last changed) is stale.

// The hidden name for a temporary item of this process: ".<prefix>-<pid>-"
// followed by `rest`.
QString OwnTempName(const QString& prefix, const QString& rest);
// Whether process `pid` runs and was started no later than `since`.
bool ProcessRunningSince(qint64 pid, const QDateTime& since);

// Whether `name` is one of the program's temporary file names.
bool IsTempFileName(const QString& name);
// Removes the program's leftovers from `folder`: temporary files without a
// process (IsTempFileName) last changed more than `minAgeSeconds` ago,
// and the names of a process that is gone: a catalogue save's new file and
// its journal, a catalogue export's partial file, a batch run's work folder.
// The number removed.
int RemoveStaleTempFiles(const QString& folder, int minAgeSeconds = 600);

// A folder of work files beside an output (".soundmask-<pid>-XXXXXX"),
// removed with everything in it when this object goes. Made by Open, which
// first removes the stale work folders of killed runs in that folder.
class WorkFolder {
public:
    WorkFolder() = default;
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    // 0 or the system's error number.
    int Open(const QString& besideFolder);
    QString Path() const { return path_; }

private:
    QString path_;
};

// Standard error sent nowhere while this lives: a library's own lines
// ("[ERROR] ...") stay out of a message the program gives itself.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

} // namespace platform
