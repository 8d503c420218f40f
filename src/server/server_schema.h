#pragma once
// The shared database's tables, roles and rules, made by
// `soundmask --setup-server URL` (SetupServer) and enforced by the server
// itself, whatever program talks to it.
//
// Tables (all "soundmask_..."):
//   jobs        number (the key), client, estimator, status ("open",
//               "quoted", "sold"), last change, content (the project file's
//               bytes, extension block included), price list version used
//   locks       one a job: holder (the server's user name), the holder's
//               program instance, since, last heartbeat
//   price_lists version 0 is the draft; 1, 2, ... the published lists, each
//               with when and by whom
//   price_rows  every row of every table of the product database, one row a
//               row: version, table, row number, the row's cells by column
//   settings    lock_expiry_seconds (45: a lock whose heartbeat is older has
//               lapsed; the program beats every 15 s)
//
// Roles (NOLOGIN groups; a user is made a member with GRANT):
//   soundmask_estimator         reads the price lists, reads and writes jobs,
//                               takes, beats and releases its own locks
//   soundmask_pricelist_editor  an estimator who also edits the draft and
//                               publishes it
//   soundmask_admin             all of that, breaks locks, deletes jobs,
//                               sets the lock expiry
// The server refuses: an estimator's write to a price list; any write to a
// published price list (row security: only version 0 is written, the publish
// function copies it); saving or deleting a sold job (a trigger, for
// everyone); saving a job another user holds a live lock on (the same
// trigger); taking a lock another holder keeps alive; breaking a lock
// without the administrator role. The program saves an open job only while
// its copy's lock is alive, checked and held in the saving transaction
// (soundmask_hold_lock). Locks are written only through the functions
// soundmask_take_lock, _heartbeat_lock, _release_lock, _break_lock; publishing only through soundmask_publish_price_list, which
// copies the draft and sends NOTIFY soundmask_price_list with the version,
// all in one transaction.
//
// Setting up again changes nothing that is there (tables, rows, roles) and
// puts the functions and grants back as this program wants them.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "platform/outcome.h"
#include "server/server_address.h"

namespace server {

inline const char* const EstimatorRole = "soundmask_estimator";
inline const char* const PriceListEditorRole = "soundmask_pricelist_editor";
inline const char* const AdminRole = "soundmask_admin";
inline const char* const PriceListChannel = "soundmask_price_list";
constexpr int DefaultLockExpirySeconds = 45;
constexpr int DefaultHeartbeatSeconds = 15;

// Makes or completes the schema in `database` (the name the connection is
// open on, checked with IsPlainName), in one transaction; on a failure
// nothing of it stays. Returns the lines to report ("Made the table
// soundmask_jobs", ... or "already there").
platform::Outcome<QStringList> SetupSchema(QSqlDatabase& db, const QString& database);

// Whether the schema is there (the jobs table can be read).
bool SchemaPresent(QSqlDatabase& db);

} // namespace server
