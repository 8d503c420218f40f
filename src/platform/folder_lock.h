#pragma once
// The lock that makes "is the file still the one I read?" and "put my file
// in its place" one step (and, beside it, the test for a loop of links). Every copy of the program takes the advisory lock
// (flock) of a file's folder before it checks and replaces a file there and
// keeps it until the rename is done, so of two copies saving one file at the
// same moment the second checks only after the first has put its file in
// place: it sees the change and is refused (project_file_guard.h), instead
// of both being told "saved" and one copy's work being gone.
//
//   platform::FolderLock lock(QFileInfo(target).path());
//   if (lock.Error()) ... ;                       // another copy kept it
//   if (!stillTheFileIRead()) ... refuse;
//   rename(made, target);                         // still under the lock
//
// The folder itself is locked (no lock file is left beside the user's
// files). A lock of one folder taken again by the same thread while it
// holds it is counted, not waited for (a save that writes a backup in the
// same folder); other threads and processes wait. Where the folder cannot be
// opened for reading or its file system has no locks, nothing is locked and
// the caller goes on as without one.
#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/types.h>

namespace platform {

struct FileIdentity;

class FolderLock {
public:
    // Waits at most waitMs for the lock of `folder` ("" is the working folder).
    explicit FolderLock(const QString& folder, int waitMs = DefaultWaitMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // 0 when the lock is held (or nothing can be locked there); EWOULDBLOCK
    // when another copy kept it for the whole wait.
    int Error() const { return err_; }
    // The reason in a message's words ("" when held).
    QString Problem() const;

    static constexpr int DefaultWaitMs = 10000;

private:
    int fd_ = -1;
    int heldFd_ = -1;  // the descriptor this thread's lock of the folder is held on
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    bool nested_ = false;
    int err_ = 0;
};

// WriteFileAtomically (records.h) asking `mayReplace` under the lock of the
// file's folder just before the new file takes the old one's place, the
// lock held through the rename: false leaves the old file as it is and
// sets *refused (no *error then). Every replacement takes that lock (a plain
// WriteFileAtomically too), so another copy's check and replacement never
// fall between the two. *written: the identity of the file put in place
// (records.h), taken before the rename.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error,
                         const std::function<bool()>& mayReplace, bool* refused = nullptr,
                         FileIdentity* written = nullptr);

// Whether `path` is a symbolic link that leads round in a circle of links
// (it names no file: opening it fails with "Too many levels of symbolic
// links"), and what a message says of such a path: "is a link that leads
// round in a circle (Too many levels of symbolic links)".
bool IsLinkLoop(const QString& path);
QString LinkLoopText();

} // namespace platform
