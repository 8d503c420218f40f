/*
 * Turns the settings' shared-database choice into a checked address and a live connection, and a
 * list of job summaries into what the Shared Jobs window shows. SharedConnection asks
 * SharedAddress first, then reuses the program's one named connection when it already points at
 * the same host, port, database and user and the server still answers; otherwise it opens that
 * name again. JobListViewOf formats each last change in local time, caching one zone offset per
 * quarter hour and one date text per day. The import number and the banner helpers read only their
 * arguments and the open job's state.
 */
#include "server/job_list_rules.h"

#include <QFileInfo>
#include <QHash>

#include "platform/dates.h"
#include "server/job_session.h"
#include "server/shared_database_choice.h"
#include "store/program_settings.h"

namespace server {

platform::Outcome<ServerAddress> SharedAddress()
{
    using R = platform::Outcome<ServerAddress>;
    // The choice is read from the settings at every call, so a new address typed in File/Shared
    // Jobs is used from the next call on.
    const SharedDatabaseChoice choice = ReadSharedDatabaseChoice(store::Settings());
    if (!choice.shared)
        return R::Failed(QStringLiteral("This copy keeps its jobs in project files. To work with the office's jobs, "
                                        "type the server's address in File/Shared Jobs and press Connect."));
    // A shared choice with a problem fails with that problem's text; the address is made only when
    // the problem text is empty.
    if (const QString p = SharedDatabaseProblem(choice); !p.isEmpty()) return R::Failed(p);
    return AddressOf(choice);
}

platform::Outcome<QSqlDatabase> SharedConnection()
{
    using R = platform::Outcome<QSqlDatabase>;
    const platform::Outcome<ServerAddress> chosen = SharedAddress();
    if (!chosen) return R::Failed(chosen.Why());
    const QString name = QString::fromLatin1(SharedConnectionName);
    const ServerAddress address = *chosen;
    if (QSqlDatabase::contains(name)) {
        // Fetched without opening it (the second argument), so a closed or stale connection is not
        // reopened here.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        // All four must match: the same server under another user or database gets a fresh
        // connection under the same name.
        const bool same = db.hostName() == address.host && db.port() == address.port &&
                          db.databaseName() == address.database && db.userName() == address.user;
        // A matching connection whose server no longer answers is not reused either; both cases
        // fall through to OpenServer.
        if (same && ServerAnswers(db)) return db;
    }
    return OpenServer(address, name);
}

JobListView JobListViewOf(const QList<JobSummary>& jobs, const QString& where, const QLocale& locale)
{
    JobListView v;
    v.caption = QStringLiteral("Jobs on %1").arg(where);
    v.headers = {QStringLiteral("Number"), QStringLiteral("Client"), QStringLiteral("Estimator"),
                 QStringLiteral("Status"), QStringLiteral("Last Change")};
    // The local time of each change: a zone's offset from UTC changes only on
    // a quarter of an hour, so it is asked once a quarter; a day's text is
    // made once a day (ten thousand jobs are not ten thousand time-zone
    // lookups and date texts).
    QHash<qint64, int> offsets;
    QHash<qint64, QString> days;
    v.rows.reserve(jobs.size());
    for (const JobSummary& j : jobs) {
        QString when;
        if (j.lastChange.isValid()) {
            constexpr qint64 QuarterMs = 15 * 60 * 1000;
            const qint64 ms = j.lastChange.toMSecsSinceEpoch();
            // A floor division, also for times before 1970: ms = -1 gives -((1 + 899999) / 900000)
            // = -1, so it joins the quarter from -900000 to -1 and not quarter 0; ms = 1000000
            // gives quarter 1.
            const qint64 quarter = ms >= 0 ? ms / QuarterMs : -((-ms + QuarterMs - 1) / QuarterMs);
            auto offset = offsets.constFind(quarter);
            if (offset == offsets.constEnd())
                offset = offsets.insert(quarter, QDateTime::fromMSecsSinceEpoch(quarter * QuarterMs, Qt::UTC)
                                                     .toLocalTime()
                                                     .offsetFromUtc());
            // Adding the offset and reading the result as UTC gives the local wall time without a
            // zone lookup: an offset of 3600 s adds 3600000 ms.
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms + qint64(*offset) * 1000, Qt::UTC);
            const QDate day = local.date();
            // Keyed by Julian day, so every job changed on one local day shares one date text.
            auto text = days.constFind(day.toJulianDay());
            if (text == days.constEnd()) text = days.insert(day.toJulianDay(), platform::DateBoxText(day, locale));
            const QTime t = local.time();
            // Zero-padded: 9:05 becomes " 09:05" after the date text.
            when = *text + QStringLiteral(" %1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
        }
        QString status = j.status;
        // Only the first letter is raised: "open" shows as "Open"; an empty status stays empty.
        if (!status.isEmpty()) status[0] = status[0].toUpper();
        v.rows << QStringList{j.number, j.client, j.estimator, status, when};
    }
    v.note = jobs.isEmpty() ? QStringLiteral("No jobs on the server yet.")
             : jobs.size() == 1 ? QStringLiteral("1 job")
                                : QStringLiteral("%1 jobs").arg(jobs.size());
    return v;
}

QString ImportedJobNumber(const QString& typed, const QString& path)
{
    const QString t = typed.trimmed();
    if (!t.isEmpty()) return t;
    // completeBaseName cuts only the last extension: "a.b.RCK" gives "a.b". A typed number of only
    // spaces counts as none.
    return QFileInfo(path).completeBaseName().trimmed();
}

QString OpenJobBanner()
{
    const OpenJobState& s = OpenJob();
    // An editable open job, or none, gives "".
    return s.readOnly ? s.banner : QString();
}

} // namespace server
