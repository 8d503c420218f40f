#pragma once
// The catalogue as last read from its database file, kept in the user's
// cache folder (QStandardPaths::CacheLocation, "catalogue.snapshot") so that
// a later start reads it without loading the SQLite driver: a few
// kilobytes of the values read, not the database.
//
// A snapshot stands for the database file only while it proves that file
// unchanged: it names the file (its path, device, inode, size and write
// time, platform::FileIdentity, plus the time of its last change of any
// kind) and the build that wrote it (platform::BuildIdentity). Any write to
// the database, a rename over it, a catalogue saved by the program, another
// build of the program: the snapshot no longer matches and the database is
// read again, with every check of the loader. A database written within the
// clock tick of the look at it, or with a journal or write-ahead log beside
// it (a write in progress or an interrupted one), is never snapshotted nor
// answered from a snapshot.
//
// The file is checked whole (a SHA-1 of its bytes) before any of it is
// used, every count and choice is checked as it is read, and a snapshot
// that fails any check is ignored: the database is read instead.
#include <QDate>
#include <QString>

#include "store/catalogue.h"

namespace platform {
struct FileIdentity;
}

namespace store {

// Where the snapshot is kept.
QString CatalogueSnapshotPath();

// The catalogue and its term date from the snapshot of the database at
// `databasePath`, when there is one that proves the file unchanged; false
// (out and termDate untouched) otherwise.
bool ReadCatalogueSnapshot(const QString& databasePath, ProductCatalogue& out, QDate& termDate);

// Keeps a snapshot of what was read from the database at `databasePath`,
// whose identity was `before` when the read began; nothing is kept when the
// file changed meanwhile or cannot be proved unchanged later. Failures to
// write are silent: the snapshot only saves time.
void KeepCatalogueSnapshot(const QString& databasePath, const platform::FileIdentity& before,
                           const ProductCatalogue& cat, const QDate& termDate);

} // namespace store
