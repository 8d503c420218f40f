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
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

#include "platform/message.h"
#include "platform/outcome.h"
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
    bool pendingSave = false;  // a save the server did not take yet
    QString recoveryPath;      // the recovery file written for it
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

// Saves the open job (refused for a read-only one). When the server does
// not answer, the job is written to the recovery file in `folder` and kept
// for RetrySavingOpenJob; `ok` is false and the message says so.
JobStep SaveOpenJob(QSqlDatabase& db, const QString& folder, const std::function<void()>& beforeCommit = {});
// Saves a job kept by a lost connection once the server answers again
// (the connection is made again first). ok and no message when nothing waits.
JobStep RetrySavingOpenJob(QSqlDatabase& db, const QString& folder);

// Saves the open project as a new job `number` on the server, priced with
// the newest published price list unless it already has one.
JobStep SaveAsServerJob(QSqlDatabase& db, const QString& number, const QString& folder);

// Releases the open job's lock (closing it); nothing for a read-only job.
void CloseServerJob(QSqlDatabase& db);

// The job's content written to `path` as a project file (atomically).
JobStep ExportJobFile(QSqlDatabase& db, const QString& number, const QString& path);
// The project file at `path`, checked by reading it as File/Open does,
// stored as job `number` (its bytes as they are); the project is left open
// as that job, unlocked.
JobStep ImportJobFile(QSqlDatabase& db, const QString& path, const QString& number, const QString& folder);

// "Price list 4 is published. Re-price job 1042 with it? It is priced with
// price list 3." (Yes/No); empty text when no job is open or it is read-only
// or already priced with it.
platform::Message PublishedPriceListQuestion(int version);
// Takes price list `version` as the catalogue and marks the job changed.
JobStep RepriceOpenJob(QSqlDatabase& db, int version);

} // namespace server
