/*
 * Runs the batch commands' steps without any window: it reads the owner, defaults and settings
 * files into notes, loads the catalogue and the project as File/Open does, prices the project,
 * checks the output name, and writes each output through a private work folder so the target is
 * only ever replaced by a finished file. The Make...In functions are makers handed to
 * WriteBatchFile: each writes one file into the folder it is given and returns that file's path,
 * or "" with the reason in *why. Every failure is returned as a BatchFailure of a file and a
 * reason, for the caller to print. LoadBatchProject must run before PriceBatchProject and the
 * project makers, since they read the store's open project.
 */
#include "frame/batch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "acoustics/measurement_csv.h"
#include "acoustics/predicted_levels_csv.h"
#include "acoustics/privacy_figures.h"
#include "acoustics/zone_privacy.h"
#include "commissioning/commissioning_section.h"
#include "costing/cable_runs.h"
#include "documents/version_difference.h"
#include "costing/equipment_walk.h"
#include "costing/pricing.h"
#include "costing/system_costs_rules.h"
#include "export/export_lists.h"
#include "frame/capabilities.h"
#include "frame/batch_commands.h"
#include "measure/reading_csv.h"
#include "export/sheet_rows.h"
#include "platform/new_files.h"
#include "store/catalogue_folder.h"
#include "store/catalogue_loader.h"
#include "store/clear_project.h"
#include "store/data_folder.h"
#include "store/defaults_files.h"
#include "store/program_settings.h"
#include "store/project_file.h"
#include "store/shared.h"
#include "store/store.h"

namespace frame {

namespace {

// Two names of one file: by their canonical form when both exist, else by
// their absolute, cleaned form.
// The text written as a file of folder; "" with the reason in *why.
QString writeTextIn(const QString& folder, const QString& name, const QByteArray& text, QString* why)
{
    // The name is a fixed file name, so "privacy.csv" in "/out/.w1" gives "/out/.w1/privacy.csv".
    // WriteNewFile returns zero on success and an error number otherwise. The returned path is the
    // file that WriteBatchFile later moves onto the target.
    const QString path = QDir(folder).filePath(name);
    // The system's own reason on a failure ("No space left on device",
    // "File too large"), and no partial file.
    if (const int err = platform::WriteNewFile(path, text)) {
        *why = QStringLiteral("cannot be written (") + platform::SystemErrorText(err) + QStringLiteral(")");
        return QString();
    }
    return path;
}

// canonicalFilePath resolves symbolic links but is empty for a file that does not exist, so it is
// used only when both exist. A new output therefore falls back to cleaned absolute paths, where
// "a/../b.csv" and "b.csv" in the same working folder compare equal.
bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// The first line of a message box's text, for the one-line report.
QString firstLine(const QString& text)
{
    // Trimming first keeps a leading newline from giving an empty line: "\nNo price\nsee list"
    // trims to "No price\nsee list", cut is 8, and the result is "No price".
    const QString t = text.trimmed();
    const qsizetype cut = t.indexOf(QLatin1Char('\n'));
    return cut < 0 ? t : t.left(cut).trimmed();
}

// The file system is asked first, so a folder or a missing path gets a plain reason whatever the
// loader's fault says. An empty description is reported as unreadable. When r.empty is set,
// problem alone is the reason. Otherwise problem goes in parentheses, or description when problem
// is empty.
QString projectReason(const QString& path, const store::ProjectFileFault& r)
{
    const QFileInfo info(path);
    if (info.isDir()) return QStringLiteral("is a folder, not a project file");
    if (!info.exists()) return QStringLiteral("no such file");
    if (r.description.isEmpty()) return QStringLiteral("cannot be read");
    if (r.empty) return r.problem;
    return QStringLiteral("not a readable project file (%1)").arg(r.problem.isEmpty() ? r.description : r.problem);
}

} // namespace

QString BatchFailureLine(const BatchFailure& f)
{
    // toNativeSeparators shows the path with the platform's own separators, for example
    // backslashes on Windows.
    return QStringLiteral("soundmask: ") + QDir::toNativeSeparators(f.file) + QStringLiteral(": ") + f.reason;
}

QString BatchWarningLine(const BatchFailure& f)
{
    return QStringLiteral("soundmask: warning: ") + QDir::toNativeSeparators(f.file) + QStringLiteral(": ") + f.reason;
}

// Each read fills the program's data as a side effect, and a nonzero return counts as not read.
// state tells a file that is absent from one that exists but failed to read. The result is empty
// when no note was added.
std::vector<BatchFailure> ReadBatchStartupFiles(const QString& dataFolder)
{
    std::vector<BatchFailure> notes;
    auto state = [](const QString& path) {
        return QFileInfo::exists(path) ? QStringLiteral("cannot be read") : QStringLiteral("missing");
    };
    const QString makeIt = QStringLiteral(" (Information/Default Data in the program writes it)");
    if (store::ReadOwnerFile(dataFolder) != 0) {
        const QString path = store::OwnerFilePath(dataFolder);
        notes.push_back({path, state(path) + QStringLiteral(": the output has no company name, address or phone") +
                                   makeIt});
    }
    if (store::ReadDefaultsFile(dataFolder) != 0) {
        const QString path = store::DefaultsFilePath(dataFolder);
        notes.push_back({path, state(path) +
                                   QStringLiteral(": the output prices wire at $0.00 and has no default labour "
                                                  "rate or markup") +
                                   makeIt});
    }
    // A settings file that is there but cannot be read (a named pipe, a
    // device, one too large) leaves the program's own units, paper and money.
    if (const store::ProgramSettings settings(dataFolder); !settings.ReadError().isEmpty())
        notes.push_back({store::SettingsFilePath(dataFolder),
                         QStringLiteral("cannot be read (%1): the output uses the program's own settings (units, "
                                        "paper, money); the file is left as it is")
                             .arg(settings.ReadError())});
    return notes;
}

std::optional<BatchFailure> LoadBatchProject(const QString& appFolder, const QString& project,
                                             std::vector<BatchFailure>* notes, QStringList* designFaults)
{
    // InitNameTables first points both paths at the program folder, and the next lines then
    // replace DataPath with the resolved writable folder.
    store::InitNameTables(appFolder);
    RegisterCapabilities();
    store::RunState& run = store::Run();
    // Read only: the user's folder is not made for a batch run.
    run.DataPath = store::ResolveDataFolder(appFolder, false);
    // Missing files leave the built-in defaults; the caller says what the
    // output then lacks.
    std::vector<BatchFailure> missing = ReadBatchStartupFiles(run.DataPath);
    // The files are read even when notes is null, because the reads themselves fill the project
    // data.
    if (notes) *notes = std::move(missing);

    // The catalogue the windows read: the user's own when saved, else the
    // program's.
    const QString catalogueFolder = store::CatalogueReadFolder();
    const store::CatalogueLoadResult cat = store::LoadProductData(catalogueFolder);
    // The catalogue is loaded before the project, and a failure names the product database file in
    // the folder that was tried.
    if (!cat.ok)
        return BatchFailure{QDir(catalogueFolder).filePath(store::ProductDatabaseName()),
                            QStringLiteral("the product catalogue cannot be read (") + cat.description +
                                QStringLiteral(")")};

    // As File/Open: a new project, then the file read into it.
    (void)store::ChangeProject(run.DataPath);
    run.ProjectPath = project;
    const store::ProjectFileResult r = store::LoadProjectFile(project, run.ProjectFileName);
    if (!r) {
        // Both are cleared so that after a failed load no project path names the file that failed.
        run.ProjectPath.clear();
        run.ProjectFileName.clear();
        return BatchFailure{project, projectReason(project, r.fault())};
    }
    if (designFaults) {
        *designFaults = r->checkFaults;
        // The output is made without the refused block (plan, targets, ...):
        // said, as the windows say it when the file is opened.
        if (!r->extensionFault.isEmpty())
            designFaults->prepend(r->extensionFault + QStringLiteral(": the output is made without any of it"));
    }
    return std::nullopt;
}

std::optional<BatchFailure> PriceBatchProject()
{
    // The markup is settled on the project before it is copied into the edit buffer, so the
    // pricing sees it. A pricing problem comes back as a message, and only that message's first
    // line goes into the one-line reason, which names the project file.
    store::Store& st = store::St();
    (void)costing::SettleProjectMarkup(st.Prj);
    store::CopyToEditBuffer();
    const costing::PricingResult r = costing::PriceEditBuffer();
    if (r.message)
        return BatchFailure{st.Run.ProjectPath,
                            QStringLiteral("the project cannot be priced (") + firstLine(r.message->text) +
                                QStringLiteral(")")};
    return std::nullopt;
}

std::optional<BatchFailure> CheckBatchOutput(const QString& output, const QString& project)
{
    // TargetProblem is checked first, so a bad output name fails before the paths are compared.
    const QString problem = platform::TargetProblem(output);
    if (!problem.isEmpty()) return BatchFailure{output, problem};
    if (sameFile(output, project)) return BatchFailure{output, QStringLiteral("is the project file itself")};
    return std::nullopt;
}

std::optional<BatchFailure> WriteBatchFile(const QString& target, const BatchMaker& make)
{
    const QFileInfo info(target);
    // A private folder beside the output; the work folders of runs that
    // were killed part-way go first.
    platform::WorkFolder work;
    // Open returns zero on success, otherwise an error number that is turned into the system's
    // text.
    if (const int err = work.Open(info.absolutePath()))
        return BatchFailure{target, QStringLiteral("cannot write in its folder (") + platform::SystemErrorText(err) +
                                        QStringLiteral(")")};
    QString why;
    const QString made = make(work.Path(), &why);
    // A returned path must name an existing regular file, so a maker that returns a folder, or a
    // path it never wrote, also fails.
    if (made.isEmpty() || !QFileInfo(made).isFile()) {
        // The reason speaks of the output, not of the work file that stood
        // in for it.
        static const QRegularExpression workFile(QStringLiteral("(?:/[^:)]*)?"));
        // The escaped work folder, followed by any "/..." that runs up to a colon or ')', becomes
        // the target's absolute path. With work "/out/.w1" and target "/out/a.csv",
        // "/out/.w1/x.csv: full" becomes "/out/a.csv: full".
        why.replace(QRegularExpression(QRegularExpression::escape(QDir::toNativeSeparators(work.Path())) +
                                       workFile.pattern()),
                    QDir::toNativeSeparators(info.absoluteFilePath()));
        // A maker that gives no reason still produces a non-empty failure line.
        return BatchFailure{target, why.isEmpty() ? QStringLiteral("the file could not be made") : why};
    }
    // The finished file takes the target's name in one step, so a reader
    // sees the old file or the whole new one; an existing file keeps its
    // permissions, and only a file that may be replaced is.
    const QString failed = platform::ReplaceWithFile(made, info.absoluteFilePath());
    // ReplaceWithFile returns "" on success and the reason otherwise.
    if (!failed.isEmpty()) return BatchFailure{target, failed};
    return std::nullopt;
}

std::optional<BatchFailure> RunSpeechPrivacy(const QString& output, const QString& measurements, double distanceM,
                                             double speechLossDb)
{
    // The checks go from cheapest to dearest, and the CSV is built in memory before any work
    // folder is made. A bad talker or measurement file therefore leaves the target folder
    // untouched.
    if (const QString problem = platform::TargetProblem(output); !problem.isEmpty()) return BatchFailure{output, problem};
    if (sameFile(output, measurements)) return BatchFailure{output, QStringLiteral("is the measurement file itself")};
    const acoustics::Talker talker{distanceM, speechLossDb};
    if (const QString why = acoustics::TalkerError(talker); !why.isEmpty()) return BatchFailure{measurements, why};
    const acoustics::MeasurementRead read = acoustics::ReadMeasurementFile(measurements);
    if (!read) return BatchFailure{measurements, read.Why()};
    const QByteArray text = acoustics::SpeechPrivacyCsv(*read, talker);
    // The lambda captures text by reference. WriteBatchFile calls it before returning, so text is
    // still alive when it runs.
    return WriteBatchFile(output, [&](const QString& folder, QString* why) {
        return writeTextIn(folder, QStringLiteral("privacy.csv"), text, why);
    });
}

std::optional<BatchFailure> RunAnalyseRecording(const QString& output, const RecordingArgs& c,
                                                std::vector<BatchFailure>* warnings)
{
    if (const QString problem = platform::TargetProblem(output); !problem.isEmpty()) return BatchFailure{output, problem};
    // Inputs that were not given are empty names and are skipped, since they are not files being
    // read.
    for (const QString& input : {c.recording, c.calibration, c.micResponse, c.selfNoise})
        if (!input.isEmpty() && sameFile(output, input))
            return BatchFailure{output, QStringLiteral("is one of the files read")};
    measure::RecordingJob job;
    job.recording = c.recording;
    job.channel = c.channel;
    job.calibration = c.calibration;
    job.calibratorDb = c.calibratorDb;
    job.response = c.micResponse;
    job.selfNoise = c.selfNoise;
    job.splits = c.splits;
    job.locations = c.locations;
    // The job gets today's date, against which a calibration can be judged old.
    job.today = QDate::currentDate();
    const measure::RecordingJobResult r = measure::RunRecordingJob(job);
    if (!r.ok()) return BatchFailure{r.failedFile, r.why};
    if (auto f = WriteBatchFile(output, [&](const QString& folder, QString* why) {
            return writeTextIn(folder, QStringLiteral("readings.csv"), r.csv, why);
        }))
        return f;
    // Warnings are added only after the file is written, so a failed write reports the failure
    // alone.
    if (warnings)
        for (const QString& w : r.warnings) warnings->push_back(BatchFailure{c.recording, w});
    return std::nullopt;
}

QString MakePredictedLevelsIn(const QString& folder, bool grid, QString* why)
{
    const QByteArray text = acoustics::PredictedLevelsCsv(store::Prj(), grid, why);
    // An empty CSV counts as a failure, with *why as the CSV builder left it.
    if (text.isEmpty()) return QString();
    return writeTextIn(folder, QStringLiteral("levels.csv"), text, why);
}

QString MakePredictedPrivacyIn(const QString& folder, QStringList* notes, QString* why)
{
    const QByteArray text = acoustics::PredictedPrivacyCsv(store::Prj(), notes, why);
    if (text.isEmpty()) return QString();
    return writeTextIn(folder, QStringLiteral("privacy.csv"), text, why);
}

QString MakeCableScheduleIn(const QString& folder, QString* why)
{
    // The cable runs are checked first, so a project with nothing to cable gets its own reason
    // instead of an empty schedule.
    if (costing::CableRunsOf(store::Prj()).runs.empty()) {
        *why = QStringLiteral("the project has no zone with speakers to cable");
        return QString();
    }
    return writeTextIn(folder, QStringLiteral("cable.csv"), costing::CableScheduleCsv(store::Prj()), why);
}

platform::Outcome<QByteArray> ComparisonCsv(const QString& fromVersion, const QString& toVersion)
{
    const platform::Outcome<std::vector<documents::Change>> d =
        documents::CompareVersions(store::Prj(), fromVersion, toVersion, true);
    if (!d) {
        QString why = d.Why();
        // The trailing full stop is dropped because the reason ends the one-line "file: reason"
        // report.
        if (why.endsWith(QLatin1Char('.'))) why.chop(1);
        return platform::Outcome<QByteArray>::Failed(why);
    }
    return documents::DifferenceCsv(*d);
}

QString MakeComparisonIn(const QString& folder, const QByteArray& csv, QString* why)
{
    return writeTextIn(folder, QStringLiteral("compare.csv"), csv, why);
}

QString MakeWorkbookIn(const QString& folder, QString* why)
{
    exporting::ExportSettings settings;
    settings.folder = folder;
    settings.baseName = QStringLiteral("batch");
    // The open callback reports success without opening anything, so no viewer starts in a batch
    // run.
    settings.open = [](const QString&) { return true; };  // nothing is opened
    const exporting::ExportResult r = exporting::ExportLists(exporting::ProjectListRows(), settings);
    // Any message fails the workbook, even when ExportLists reports no failure, so a sheet that
    // had something to say never yields an output.
    if (r.failed || !r.messages.empty()) {
        *why = r.messages.empty() ? QStringLiteral("the workbook could not be written")
                                  : QStringLiteral("the workbook could not be written (") +
                                        firstLine(r.messages.front().text) + QStringLiteral(")");
        return QString();
    }
    // The path is inside the work folder, and WriteBatchFile moves it onto the target.
    return r.path;
}

} // namespace frame
