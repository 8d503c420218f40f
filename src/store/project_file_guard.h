#pragma once
// Two copies of the program at one project file. Each copy keeps the
// bytes of the project file as it last read or wrote it (shared with the
// text it read or wrote, no copy; after a recovery only their hash); before a
// save replaces that file, it checks that the file still holds those bytes,
// under the lock of the file's folder held through the rename
// (platform/folder_lock.h), so of two copies saving at one moment the
// second always sees the first's file.
// When another copy saved it meanwhile, the save is refused and the window
// asks ProjectChangedQuestion: save this project as a new file, replace the
// other copy's file knowingly, or cancel. (A project file has no cells to
// merge: its items depend on one another, so it is one file or the other.)
#include <QByteArray>
#include <QString>

#include "platform/message.h"

namespace platform {
struct FileIdentity;
}

namespace store {

// Remembers `bytes` as what this copy read from or wrote to `path`, and
// the identity the file had then (platform/records.h): while the file keeps
// that identity, it still holds those bytes and is not read again.
void RememberProjectFile(const QString& path, const QByteArray& bytes);
void RememberProjectFile(const QString& path, const QByteArray& bytes, const platform::FileIdentity& identity);
// The same with the bytes the file holds now.
void RememberProjectFile(const QString& path);
// Remembers only the hash of what was seen (SeenProjectFileHash() of an
// earlier run, kept in a recovery file); `path` is taken as it is.
void RememberProjectFileHash(const QString& path, const QByteArray& hash);
// The MD5 of the bytes remembered (empty when none): the same in every run,
// so a recovery file can carry it to the next one.
QByteArray SeenProjectFileHash();

// True when `path` is the file this copy last read or wrote and it now
// holds other bytes (a file since removed is no change: nothing is lost).
bool ProjectFileChangedSince(const QString& path);

// "… was saved by another copy …": Yes "Save as a New File", No "Replace",
// Cancel.
platform::Message ProjectChangedQuestion(const QString& path);
// What a save refused for that reason says where nothing asks.
platform::Message ProjectChangedRefusal(const QString& path);

} // namespace store
