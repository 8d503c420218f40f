#pragma once
// The job open from the shared database: opening it (its lock, its price
// list, its content into the project data), saving it, keeping it when the
// server is lost, and a job's .RCK file out and in.
//
// - Opening goes through the one project change (store::ChangeProject),
//   then reads the job's content as the project file is read
//   (store::LoadProjectData). The catalogue becomes the price list the job
//   was priced with (a job priced with none takes the newest published), so
//   a published price list changes no saved job's prices until the job is
//   re-priced on purpose (RepriceOpenJob).
// - A sold job, and a job another copy holds the lock of, open read-only
//   with a banner naming why (and who, since when).
// - A save the server does not answer keeps the job in memory and writes it
//   to this copy's recovery file (store/recovery.h); the job is marked for
//   saving and RetrySavingOpenJob saves it once the server answers again.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

#include "platform/message.h"
#include "platform/outcome.h"
#include "server/job_locks.h"
#include "server/jobs.h"
#include "server/price_lists.h"

namespace server {

// A part of the session (store/session.h): the open job, when the project
// came from the server.
struct OpenJobState {
    QString number;       // "" when the open project is no server job
    QString status;       // "open", "quoted", "sold"
    bool readOnly = false;
    QString banner;       // why read-only ("" when not)
    int priceListVersion = 0;
    QDateTime priceListPublished;  // when that price list was published (UTC)
    bool pendingSave = false;  // a save the server did not take yet
    QString recoveryPath;      // the recovery file written for it
    bool outageTold = false;   // the user was told the server does not answer
    bool operator==(const OpenJobState&) const = default;
};
OpenJobState& OpenJob();

// A part of the session: the price list last read from the server, so
// opening another job priced with it does not read it again (a published
// version never changes: the server refuses any write to it). Kept across
// the project change of an open.
struct PriceListCache {
    QString source;  // the server and database it came from
    int version = 0;
    std::shared_ptr<const PriceList> list;
    bool operator==(const PriceListCache&) const = default;
};
PriceListCache& PriceLists();

struct JobStep {
    bool ok = false;
    platform::Message message;  // to show ("" text when nothing)
};

// Opens job `number` into the project data; `folder` is the data folder
// (defaults and recovery file). A failure leaves a new, empty project.
JobStep OpenServerJob(QSqlDatabase& db, const QString& number, const QString& folder);

// Saves the open job (refused for a read-only one) while this copy's lock
// on it is alive. When the server does not answer, the job is written to
// the recovery file in `folder` and kept for RetrySavingOpenJob; `ok` is
// false and the message says so. When the lock lapsed or another copy took
// it, nothing is written: LockLostOnSave.
JobStep SaveOpenJob(QSqlDatabase& db, const QString& folder, const std::function<void()>& beforeCommit = {});

// The steps of that save, for a save made on another thread
// (SaveOpenJobOffThread): what to write, read from the project on the
// window thread; then what the server's answer makes of the open job.
struct OpenJobSave {
    JobSummary summary;
    QByteArray content;
    QString instance;  // this copy, whose lock must be alive
};
JobStep PrepareOpenJobSave(OpenJobSave& save);
JobStep FinishOpenJobSave(const SaveResult& result, const QString& folder);

// The open job's save refused for a lock that lapsed or was taken: the job
// becomes read-only here (the banner says why), the work stays open and
// changed and goes to the recovery file in `folder`; the message says so and
// how to keep it (a project file, then a new job).
JobStep LockLostOnSave(const SaveResult& result, const QString& folder);
// Saves a job kept by a lost connection once the server answers again
// (the connection is made again first). ok and no message when nothing waits.
JobStep RetrySavingOpenJob(QSqlDatabase& db, const QString& folder);

// Saves the open project as a new job `number` on the server, priced with
// the newest published price list unless it already has one.
JobStep SaveAsServerJob(QSqlDatabase& db, const QString& number, const QString& folder);

// Keeps the open job for a later save when the server cannot be reached at
// all (`why` the connection's failure): in memory and in the recovery file in
// `folder`, marked for RetrySavingOpenJob. Always not ok, the message says so.
JobStep KeepOpenJobForLater(const QString& folder, const QString& why);

// A part of the session: the link of the job open for editing (its lock's
// heartbeat and the price-list notices, on a thread of its own: LockKeeper).
// A project change ends it, and the lock is released (on the link's thread:
// the window never waits for the server).
struct OpenJobLinkState {
    std::shared_ptr<LockKeeper> keeper;
    bool operator==(const OpenJobLinkState&) const = default;
};
OpenJobLinkState& OpenJobLink();
// Starts the link of the open job on a connection of its own to the server
// of `db` (nothing for a read-only job or none); it listens for published
// price lists. The link before is ended first.
LockKeeper* StartOpenJobLink(const QSqlDatabase& db, int intervalMs = LockKeeper::DefaultIntervalMs());

// Ends the open job's link (its lock released) and waits, at most a few
// seconds, for the threads of ended links still in a call: the program's
// end (registered with the first link; also a project change's part).
void EndOpenJobLink();

// The words of the link's events, for the windows:
// the server stopped answering while job N is open: its unsaved work goes
// to the recovery file in `folder` at once; told once an outage (an empty
// text when the user was told already, by this or by a save);
platform::Message ServerUnreachable(const QString& folder);
// it answers again: a save kept for later is made now (RetrySavingOpenJob);
// the message says how it went ("" text when nothing was waiting).
JobStep ServerBack(QSqlDatabase& db, const QString& folder);
// another copy took the lock (it lapsed while this copy was cut off): the
// job becomes read-only here, the message says why.
JobStep LockLost();

// Releases the open job's lock (closing it); nothing for a read-only job.
void CloseServerJob(QSqlDatabase& db);
// A read-only job's work saved as a project file (File/Save As): the open
// project is that file from now on, no longer the job (its link ends).
// Nothing for a job open for editing or none.
void LeaveReadOnlyJob();

// The job's content written to `path` as a project file (atomically).
JobStep ExportJobFile(QSqlDatabase& db, const QString& number, const QString& path);
// The project file at `path`, checked by reading it as File/Open does,
// stored as job `number` (its bytes as they are); the project is left open
// as that job, unlocked.
JobStep ImportJobFile(QSqlDatabase& db, const QString& path, const QString& number, const QString& folder);

// "Price list 4 is published. Re-price job 1042 with it? It is priced with
// price list 3." (Yes "Re-price now" / No "Keep the prices this job was
// priced with"); empty text when no job is open or it is read-only or
// already priced with it.
platform::Message PublishedPriceListQuestion(int version);
// Takes price list `version` as the catalogue and marks the job changed;
// refused while the current version of the project is sold (it keeps the
// prices it was sold with).
JobStep RepriceOpenJob(QSqlDatabase& db, int version);

// The price list the open job's prices come from, as the proposal's cover
// says it ("Prices: price list 3, published Dec 15 2026"); "" when the open
// project is no server job (its prices come from the program's product
// database).
QString PriceListNote();

} // namespace server
