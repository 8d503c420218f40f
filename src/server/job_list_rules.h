#pragma once
// The Shared Jobs window's rules: the list of jobs as the window shows it,
// and the connection of this copy to the office's server (the "Shared
// Database" choice, shared_database_choice.h).
#include <QList>
#include <QLocale>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "platform/outcome.h"
#include "server/jobs.h"
#include "server/server_address.h"

namespace server {

// The connection the windows use, named once for the program.
inline const char* const SharedConnectionName = "soundmask-shared";

// Opens (or gives the open) connection of the choice in the settings; the
// failure says what to do ("... type the server's address in File/Shared
// Jobs and press Connect.", or why the server did not answer).
platform::Outcome<QSqlDatabase> SharedConnection();
// The address of that choice, checked, without asking the server anything.
platform::Outcome<ServerAddress> SharedAddress();

struct JobListView {
    QString caption;                 // "Jobs on postgresql://alice@db:5432/soundmask"
    QStringList headers;             // Number, Client, Estimator, Status, Last Change
    QList<QStringList> rows;         // one a job, in the list's order
    QString note;                    // "12 jobs" / "No jobs on the server yet."
};
// The list as shown: the last change in local time, the date as date boxes
// show it in `locale` (platform/dates.h) and the time "HH:mm".
JobListView JobListViewOf(const QList<JobSummary>& jobs, const QString& where, const QLocale& locale = QLocale());

// The number Import gives a project file's job: the number typed, else the
// file's name without its extension ("1042.RCK" is job 1042); checked by
// JobNumberProblem where it is used.
QString ImportedJobNumber(const QString& typed, const QString& path);

// The open job's banner ("" when no read-only job is open).
QString OpenJobBanner();

} // namespace server
