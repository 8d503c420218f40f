#include "server/job_list_rules.h"

#include <QFileInfo>

#include "platform/dates.h"
#include "server/job_session.h"
#include "server/shared_database_choice.h"
#include "store/program_settings.h"

namespace server {

platform::Outcome<QSqlDatabase> SharedConnection()
{
    using R = platform::Outcome<QSqlDatabase>;
    const SharedDatabaseChoice choice = ReadSharedDatabaseChoice(store::Settings());
    if (!choice.shared)
        return R::Failed(QStringLiteral("This copy keeps its jobs in project files. To work with the office's jobs, "
                                        "type the server's address in File/Shared Jobs and press Connect."));
    if (const QString p = SharedDatabaseProblem(choice); !p.isEmpty()) return R::Failed(p);
    const QString name = QString::fromLatin1(SharedConnectionName);
    const ServerAddress address = AddressOf(choice);
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        const bool same = db.hostName() == address.host && db.port() == address.port &&
                          db.databaseName() == address.database && db.userName() == address.user;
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
    for (const JobSummary& j : jobs) {
        const QDateTime local = j.lastChange.toLocalTime();
        const QString when = local.isValid() ? platform::DateBoxText(local.date(), locale) + QLatin1Char(' ') +
                                                   local.time().toString(QStringLiteral("HH:mm"))
                                             : QString();
        QString status = j.status;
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
    return QFileInfo(path).completeBaseName().trimmed();
}

QString OpenJobBanner()
{
    const OpenJobState& s = OpenJob();
    return s.readOnly ? s.banner : QString();
}

} // namespace server
