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
#include <QByteArray>
#include <QString>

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

// Whether `name` is one of the program's temporary file names.
bool IsTempFileName(const QString& name);
// Removes the program's temporary files (IsTempFileName, regular files)
// from `folder` that were last changed more than `minAgeSeconds` ago: left
// by a writer that was killed. The number removed.
int RemoveStaleTempFiles(const QString& folder, int minAgeSeconds = 600);

} // namespace platform
