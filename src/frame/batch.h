#pragma once
// The batch commands' rules (command_line.h): a project read for output
// only, priced as the System Costs window prices it, and an output file
// that appears complete or not at all. Nothing here shows or asks anything;
// every failure is a BatchFailure, printed by the caller as one line.
//
//   if (auto f = LoadBatchProject(appFolder, project)) return report(*f);
//   if (auto f = PriceBatchProject()) return report(*f);
//   if (auto f = WriteBatchFile(out, MakeWorkbookIn)) return report(*f);
//
// A batch run never writes the defaults, owner or markup files and never
// the project file: it reads them, and writes only the output file.
//
// -------- Installing, the command line and batch output --------
// - **The writable-files folder.** `store::Run().DataPath` (`store/data_folder.h`) is
//   where the defaults (`GORVAIN.DAT`), owner (`DNAME.DAT`) and markup (`MARKUP.DAT`)
//   files and the user's own catalogue are read and written; the program's catalogue,
//   pictures and manual stay in `AppPath`. Where the program runs from decides, never
//   whether a file could be made there: the build writes the marker
//   `.soundmask-build-folder` into `build/app/` (`IsBuildProgramFolder`), and a program
//   folder with it keeps its files (`DataPath == AppPath`); any other (an installed
//   prefix: the marker is never installed) is never written, root included, and
//   `DataPath` is `QStandardPaths::AppDataLocation` (`~/.local/share/soundmask`), made
//   by start-up. The rule is `ChooseDataFolder(app, build, user)`, applied by
//   `ResolveDataFolder(AppPath, create)` at start-up and in a batch run.
//   `InitNameTables` sets both paths to the program folder, so code and tests that
//   never start the program see the single folder; the tests' program folders
//   (`testui::MakeProgramFolder`) carry the marker, and the test runner points the
//   user's data and documents folders (`XDG_DATA_HOME`, `XDG_CONFIG_HOME`'s
//   `user-dirs.dirs`) at a temporary folder.
// - **The catalogue in force** is the one `store::CatalogueReadFolder()`
//   (`catalogue_folder.h`) names: `DataPath`'s `HalvexdB.db` once the user saved one
//   there, else `AppPath`'s. Start-up, the agreement window's term date and the batch
//   commands all read it; the Product Catalogue window saves into `DataPath`
//   (`CatalogueSaveFolder`) and says where only when the user's copy takes the program's
//   place.
// - **The user's documents.** Project files and outputs go to
//   `store::ProjectsFolder()`: the documents folder, made when missing
//   (`platform::UsableDocumentsFolder`), the home folder when it cannot be made. The
//   File window lists it, Save As and the catalogue's workbook dialogs start there, the
//   lists' workbook is written there; the PDF printer uses the same documents folder.
// - **The first start** (`store::IsFirstStart`: neither `DNAME.DAT` nor `GORVAIN.DAT` in
//   `DataPath`) shows no "File Error" box (not for a project named on the command line
//   either) and opens Default Data once the main window is up; files that exist but
//   cannot be read are still reported.
// - **The program's icon** (`platform/ui/program_icon`): the PNGs of
//   `data/desktop/icons` are built into `soundmask_ui` as Qt resources
//   (`qt_add_resources`), and start-up makes them the application's window icon.
// - **The package's documents** (`data/package/`): the copyright file and the changelog
//   (the maintainer from `SOUNDMASK_MAINTAINER`) and the manual page `soundmask.1`,
//   gzipped with `gzip -9n` by the build; installed into `share/doc/soundmask` and
//   `share/man/man1`. `CMAKE_SKIP_INSTALL_ALL_DEPENDENCY` keeps `cpack` from building the
//   tests and benchmarks first.
// - **The command line** (`command_line.h`, base) is parsed with `QCommandLineParser`
//   before any application object exists: `--help`, `--version`, a project file,
//   `--export-workbook OUT.xlsx PATH.RCK`, `--print-pdf OUT.pdf PATH.RCK`. Every
//   argument is checked there (one project file, one output command once, no empty
//   names or control characters); a mistake is one line and status 2. The version is
//   the CMake project's, compiled into `command_line.cpp` only.
// - **A project file at start-up**: `frame::Main(app, file)` opens it after the main
//   window with `OpenProjectPath(file, true, true)` (`file_window.h`), the routine
//   File/Open's two ways use too (clear, `LoadProjectFile`, its box, the Save items and
//   caption); the command line's file is also cleared again after a failure, so a bad
//   file leaves an empty project rather than the items read before the failure.
// - **Batch output**: `main` sets `QT_QPA_PLATFORM=offscreen`, drops Qt's own notes
//   from standard error, makes a plain `QCoreApplication` for the workbook (no
//   platform plugin, no fonts) or a `QApplication` for the PDF, and runs
//   `RunBatch` (`qt_batch.h`, UI: it makes the PDF printer and installs a dialog facade
//   that answers every box with "no" and turns its text into the failure). The rules are
//   in `batch.h` (base): `CheckBatchOutput` (the output's folder exists, it is not a
//   folder and not the project), `LoadBatchProject` (owner and defaults read
//   from `ResolveDataFolder(app, false)`, which makes nothing, by
//   `ReadBatchStartupFiles`: a missing or unreadable one becomes a warning line,
//   "soundmask: warning: FILE: missing: the output has no company name...", printed
//   after the output is written; the catalogue; then the
//   project as File/Open reads it), `PriceBatchProject` (as the System Costs window on
//   opening: `SettleProjectMarkup`, the edit buffer priced at the project's
//   `PriceLevel`), and `WriteBatchFile(target, maker)`: the maker writes the output
//   into a private `platform::WorkFolder` beside the target (".soundmask-<pid>-XXXXXX";
//   the ones of killed runs are removed first), and only a complete file is put onto
//   the target with `ReplaceWithFile` (one rename, the old file's permissions kept);
//   the folder goes with whatever is left. A failure's reason names the target, never
//   the work file. The workbook maker is `ExportLists` into that folder with no
//   opener (any message of a sheet fails the workbook); the PDF maker points the PDF
//   printer's folder there and draws `documents::DrawBatchDocument(prn)`, the one call that
//   chooses the document: today the customer's detailed breakdown (one print job);
//   a proposal printout of its own replaces that single call. A failure prints `soundmask: FILE: REASON` and exits 1.
// - **Install and package** (`CMakeLists.txt`): `cmake --install` puts the program
//   folder in `lib/soundmask` (`AppPath` is the executable's real folder, so the
//   link `bin/soundmask` works), `data/desktop/` (desktop entry, MIME type
//   `application/x-soundmask-project`, the icon as SVG and PNGs 16-256 rendered from
//   it and kept in the repository) under `share/`. `cpack -G DEB` builds the Debian
//   package with `CPACK_DEBIAN_PACKAGE_SHLIBDEPS` and the two run-time packages the
//   program does not link (`libqt6sql6-sqlite`, `fonts-liberation`); Debian's own
//   triggers update the desktop, MIME and icon caches. `tools/setup.sh package` runs it.
// - **Tests** (`tests/cli/`, `test_cli`): the batch commands run as processes of
//   their own (the executable copied into a temporary program folder, no display,
//   HOME in a temporary folder) and their outputs are read back with `pdfinfo`,
//   `pdftotext` and the tests' xlsx reader; the package test runs CPack on the build
//   and checks `dpkg-deb --field/--contents` and `desktop-file-validate`. The file
//   argument is tested through `frame::Main` (`tests/frame/startup_test.cpp`), the
//   writable-files rule in `tests/store/data_folder_test.cpp`.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/message.h"
#include "platform/outcome.h"
#include "platform/printer.h"

namespace frame {

struct BatchFailure {
    QString file;    // the file the failure is about
    QString reason;  // why, in a few words
};

// "soundmask: <file>: <reason>", one line.
QString BatchFailureLine(const BatchFailure& f);
// "soundmask: warning: <file>: <reason>": the run goes on.
QString BatchWarningLine(const BatchFailure& f);

// Reads the owner and defaults files of `dataFolder` into the project data;
// for each that is missing or cannot be read, the file and what the output
// lacks without it (none when both were read).
std::vector<BatchFailure> ReadBatchStartupFiles(const QString& dataFolder);

// The project file named on the command line read into the project data as
// File/Open reads it, over the owner and defaults files of the writable-files
// folder (read quietly when present) and the catalogue the windows read
// (store::CatalogueReadFolder: the user's own when saved). *notes (when
// given): what the output lacks for want of the owner or defaults file
// (ReadBatchStartupFiles). *designFaults (when given): the faults the load
// check found in the design read (store::LoadCheck: a speaker outside its
// room) after the damaged extension block a load refused, each a warning
// line of every command.
std::optional<BatchFailure> LoadBatchProject(const QString& appFolder, const QString& project,
                                             std::vector<BatchFailure>* notes = nullptr,
                                             QStringList* designFaults = nullptr);

// The open project priced into the program's cost table as the System Costs
// window prices it on opening: the project's own equipment markup (the
// default when it has none) and its own customer price level.
std::optional<BatchFailure> PriceBatchProject();

// Checks the output file's name before any work: it may be written
// (platform::TargetProblem: a new name in a folder that can be written in,
// or a regular file that is not write-protected) and it is not the project
// file.
std::optional<BatchFailure> CheckBatchOutput(const QString& output, const QString& project);

// Makes the output: `make` gets a new private folder beside `target`
// (platform::WorkFolder; the ones of killed runs are removed first) and
// returns the finished file it wrote there ("" with the reason in *why on a
// failure, where the work file's name is replaced by the target's). That
// file then takes the target's name in one step (an existing file at the
// target is replaced only then, keeping its permissions), and the private
// folder goes with whatever is left in it.
using BatchMaker = std::function<QString(const QString& folder, QString* why)>;
std::optional<BatchFailure> WriteBatchFile(const QString& target, const BatchMaker& make);

// The speech privacy command (no project): the measurement file read, the
// figures of every location written to the output file. The failure names
// the measurement file with the row and column of its first fault, or the
// output file.
std::optional<BatchFailure> RunSpeechPrivacy(const QString& output, const QString& measurements, double distanceM,
                                             double speechLossDb);

// The rooms command (no project): the rooms of `drawing` (floorplan::
// ReadRoomSource) written to the output as floorplan::RoomsCsv. *notes gets a
// warning for each room the file holds that could not be read (the run goes
// on). A drawing without any room that can be read fails, naming it.
std::optional<BatchFailure> RunListRooms(const QString& output, const QString& drawing, int page,
                                         const QStringList& layers, double sheetFeetPerInch,
                                         std::vector<BatchFailure>* notes);

// The recording command (no project): the recording analysed, calibrated
// and split as the command line says (measure::RunRecordingJob), its readings
// written to the output file. The failure names the file it is about; each
// warning (a reading without a calibration, or with an old one) names the
// recording and is printed after the file is written.
struct RecordingArgs;
std::optional<BatchFailure> RunAnalyseRecording(const QString& output, const RecordingArgs& recording,
                                                std::vector<BatchFailure>* warnings);

// The workbook of the priced project (the System Costs window's six lists)
// written into folder. Any failure of a sheet fails the whole workbook.
QString MakeWorkbookIn(const QString& folder, QString* why);

// What a printed document of the open project lacks of its floor plan, one
// warning each naming the plan file: the plan missing, not a file, changed
// since its scale was set or unreadable (the printout is without it), or a
// page its reader refused to draw (floorplan::PlanFile::Refusals). None
// when the project has no plan or all of it printed. (batch_plan_notes.cpp)
std::vector<BatchFailure> PlanPrintNotes();

// The predicted levels of the open project's zones (acoustics::
// PredictedLevelsCsv) written into folder; with `grid` every grid point.
QString MakePredictedLevelsIn(const QString& folder, bool grid, QString* why);

// The predicted speech privacy of the open project's zones (acoustics::
// PredictedPrivacyCsv) written into folder; *notes gets a line for each zone
// whose figures are missing and why (the run goes on).
QString MakePredictedPrivacyIn(const QString& folder, QStringList* notes, QString* why);

// The cable schedule of the open project (costing::CableScheduleCsv)
// written into folder; a project without a zone with speakers fails.
QString MakeCableScheduleIn(const QString& folder, QString* why);

// The plan page a layout command works on: the one given (from 1), else the
// page the plan shows first (from 0).
int BatchPlanPage(int given);
// The layout of the open project's plan page as a DXF drawing (floorplan/
// layout_dxf.h) written into folder; a project without a plan, its scale,
// its file or the page fails with the reason. (batch_layout.cpp)
QString MakeLayoutDxfIn(const QString& folder, int page, QString* why);

// The difference of two versions of the open project (documents::
// CompareVersions, DifferenceCsv) as CSV; a version the project does not
// have, or cannot read, fails naming it (a fault of the project file, not
// of the output). MakeComparisonIn writes it into folder.
platform::Outcome<QByteArray> ComparisonCsv(const QString& fromVersion, const QString& toVersion);
QString MakeComparisonIn(const QString& folder, const QByteArray& csv, QString* why);

} // namespace frame
