/*
 * Reads and writes rows of soundmask_jobs with prepared queries, each call bounded by a
 * CallDeadline on the connection. ListJobs and ReadJob select the same leading columns
 * (SummaryColumns), and summaryOf reads them by position, so that list and the indexes in
 * summaryOf must stay in step. SaveJob checks the number and status here first. It then writes the
 * whole row in one transaction, holding this copy's lock row when an instance is given. Each
 * failure is sorted into Refused, Unreachable or LockLost.
 */
#include "server/jobs.h"

#include <QSqlError>
#include <QSqlQuery>

#include "server/server_address.h"
#include "server/server_call.h"

namespace server {

namespace {

// Prefers the server's own message and falls back to Qt's text when the database gave none.
QString jobsFailureOf(const QSqlError& e)
{
    const QString t = e.databaseText().trimmed();
    return t.isEmpty() ? e.text().trimmed() : t;
}

// Columns 0 to 5 in SummaryColumns order. A NULL price_list_version reads as 0, meaning no price
// list.
JobSummary summaryOf(const QSqlQuery& q)
{
    JobSummary s;
    s.number = q.value(0).toString();
    s.client = q.value(1).toString();
    s.estimator = q.value(2).toString();
    s.status = q.value(3).toString();
    // Seconds since the epoch: a number, not a date text to parse per row.
    s.lastChange = QDateTime::fromMSecsSinceEpoch(qint64(q.value(4).toDouble() * 1000.0), Qt::UTC);
    s.priceListVersion = q.value(5).isNull() ? 0 : q.value(5).toInt();
    return s;
}

// last_change comes as float8 seconds so summaryOf only multiplies by 1000: 1700000000.5 becomes
// 1700000000500 ms, UTC. ReadJob appends content as column 6.
const char* const SummaryColumns =
    "number, client, estimator, status, extract(epoch FROM last_change)::float8, price_list_version";

} // namespace

// The length is QString::size, in UTF-16 units, so a character outside the BMP counts as two. The
// trim only rejects an all-space number; spaces around a real number are kept.
QString JobNumberProblem(const QString& number)
{
    if (number.trimmed().isEmpty()) return QStringLiteral("A job needs a number.");
    if (number.size() > 64) return QStringLiteral("A job number has at most 64 characters.");
    for (const QChar c : number)
        if (c.category() == QChar::Other_Control) return QStringLiteral("A job number holds no control characters.");
    return {};
}

QString JobStatusProblem(const QString& status)
{
    // The match is exact and case-sensitive, so "Open" is refused.
    if (status == QLatin1String("open") || status == QLatin1String("quoted") || status == QLatin1String("sold")) return {};
    return QStringLiteral("\"%1\" is not a job status (open, quoted or sold).").arg(status);
}

// Rows with the same last_change fall back to number order, so the list order is stable.
platform::Outcome<QList<JobSummary>> ListJobs(QSqlDatabase& db)
{
    using R = platform::Outcome<QList<JobSummary>>;
    const CallDeadline deadline(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM soundmask_jobs ORDER BY last_change DESC, number")
                  .arg(QLatin1String(SummaryColumns)));
    if (!q.exec()) return R::Failed(QStringLiteral("Cannot read the jobs: ") + jobsFailureOf(q.lastError()));
    QList<JobSummary> jobs;
    while (q.next()) jobs.append(summaryOf(q));
    return jobs;
}

platform::Outcome<Job> ReadJob(QSqlDatabase& db, const QString& number)
{
    using R = platform::Outcome<Job>;
    const CallDeadline deadline(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1, content FROM soundmask_jobs WHERE number = ?").arg(QLatin1String(SummaryColumns)));
    q.addBindValue(number);
    if (!q.exec()) return R::Failed(QStringLiteral("Cannot read job %1: %2").arg(number, jobsFailureOf(q.lastError())));
    // A missing row is its own failure, separate from a query error.
    if (!q.next()) return R::Failed(QStringLiteral("There is no job %1 on the server.").arg(number));
    Job j;
    j.summary = summaryOf(q);
    j.content = q.value(6).toByteArray();
    return j;
}

SaveResult SaveJob(QSqlDatabase& db, const JobSummary& job, const QByteArray& content,
                   const std::function<void()>& beforeCommit, const QString& instance)
{
    // Refusals made here happen before any transaction, so a bad number or status never reaches
    // the server.
    auto refused = [](const QString& why) { return SaveResult{SaveResult::Kind::Refused, why, {}, {}}; };
    if (const QString p = JobNumberProblem(job.number); !p.isEmpty()) return refused(p);
    if (const QString p = JobStatusProblem(job.status); !p.isEmpty()) return refused(p);
    const CallDeadline deadline(db);
    // A failure the server did not answer is the connection's, not a refusal.
    auto failed = [&](const QSqlError& e) {
        const QString why = jobsFailureOf(e);
        db.rollback();
        // The rollback comes first so the connection is not left in a failed transaction. A call
        // cut at its deadline is Unreachable without probing; otherwise ServerAnswers separates a
        // dead connection from a real refusal.
        if (deadline.Passed())
            return SaveResult{SaveResult::Kind::Unreachable,
                              QStringLiteral("The server did not answer within %1 seconds.").arg(CallDeadlineMs() / 1000.0),
                              {}, {}};
        if (!ServerAnswers(db))
            return SaveResult{SaveResult::Kind::Unreachable,
                              QStringLiteral("The server did not answer (%1).").arg(why), {}, {}};
        return refused(QStringLiteral("The server refused to save job %1: %2").arg(job.number, why));
    };
    if (!db.isOpen() || !db.transaction()) return failed(db.lastError());
    if (!instance.isEmpty()) {
        // The lock row is held until the commit: a copy taking the job now
        // waits for this save and then finds the lock alive.
        QSqlQuery hold(db);
        hold.prepare(QStringLiteral("SELECT held, lock_holder, lock_since FROM soundmask_hold_lock(?, ?)"));
        hold.addBindValue(job.number);
        hold.addBindValue(instance);
        if (!hold.exec() || !hold.next()) return failed(hold.lastError());
        // Columns 1 and 2 give the current holder and since when; a NULL since stays an invalid
        // QDateTime.
        if (!hold.value(0).toBool()) {
            SaveResult lost{SaveResult::Kind::LockLost, {}, hold.value(1).toString(),
                            hold.value(2).isNull() ? QDateTime() : hold.value(2).toDateTime().toUTC()};
            // The query is dropped so that no active query remains on the connection when it rolls
            // back.
            hold = QSqlQuery();
            db.rollback();
            lost.why = lost.holder.isEmpty()
                           ? QStringLiteral("This copy's lock on job %1 lapsed.").arg(job.number)
                           : QStringLiteral("This copy's lock on job %1 lapsed and %2 has opened it since.")
                                 .arg(job.number, lost.holder);
            return lost;
        }
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO soundmask_jobs AS j (number, client, status, content, price_list_version)"
        " VALUES (?, ?, ?, ?, ?)"
        " ON CONFLICT (number) DO UPDATE SET client = EXCLUDED.client, status = EXCLUDED.status,"
        " content = EXCLUDED.content, price_list_version = EXCLUDED.price_list_version"));
    q.addBindValue(job.number);
    q.addBindValue(job.client);
    q.addBindValue(job.status);
    q.addBindValue(content);
    // A version of 0 or less is sent as a typed NULL, which summaryOf reads back as 0.
    q.addBindValue(job.priceListVersion > 0 ? QVariant(job.priceListVersion) : QVariant(QMetaType(QMetaType::Int)));
    if (!q.exec()) return failed(q.lastError());
    // This runs inside the open transaction, after the write and with the lock row still held.
    if (beforeCommit) beforeCommit();
    if (!db.commit()) return failed(db.lastError());
    // The default SaveResult is Kind::Saved.
    return {};
}

} // namespace server
