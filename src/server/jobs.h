#pragma once
// Jobs on the shared database (server_schema.h): the list, and a job's
// content read and written whole. A job's content is exactly the bytes its
// .RCK file would hold (store::ProjectFileBytes), the extension block
// included.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "platform/outcome.h"

namespace server {

struct JobSummary {
    QString number;
    QString client;
    QString estimator;
    QString status;        // "open", "quoted" or "sold"
    QDateTime lastChange;  // the server's time, UTC
    int priceListVersion = 0;  // the price list it was priced with, 0 none
    bool operator==(const JobSummary&) const = default;
};

struct Job {
    JobSummary summary;
    QByteArray content;
};

// A job number: 1 to 64 characters, no control characters. "" when it may
// be one, else why not.
QString JobNumberProblem(const QString& number);
// A job status word; "" when it is one, else why not.
QString JobStatusProblem(const QString& status);

// Every job, newest change first.
platform::Outcome<QList<JobSummary>> ListJobs(QSqlDatabase& db);

// The job `number`, content included.
platform::Outcome<Job> ReadJob(QSqlDatabase& db, const QString& number);

// How a save ended.
struct SaveResult {
    // LockLost: the copy's lock on the job had lapsed or was taken (`holder`
    // holds it since `since`; no holder when nobody does).
    enum class Kind { Saved, Refused, Unreachable, LockLost };
    Kind kind = Kind::Saved;
    QString why;  // Refused, Unreachable, LockLost: in the user's terms
    QString holder;
    QDateTime since;
    bool ok() const { return kind == Kind::Saved; }
};

// Writes the job (number, client, status, price list version and content;
// the estimator of a new job is the user) in one transaction: the server
// holds either the whole new job or the job as it was. The server refuses a
// sold job and a job another user holds a live lock on. With `instance`
// (the saving copy, InstanceName()) the job is written only while that copy
// holds a live lock on it: the lock is checked and held on the server in the
// same transaction, so it can neither lapse into another's hands nor be
// taken before the write is committed; otherwise the save is LockLost and
// nothing is written. `beforeCommit` (tests) runs after the write, before
// the commit. A save the server did not answer, or not within the call's
// deadline (server_call.h), is Unreachable.
SaveResult SaveJob(QSqlDatabase& db, const JobSummary& job, const QByteArray& content,
                   const std::function<void()>& beforeCommit = {}, const QString& instance = {});

} // namespace server
