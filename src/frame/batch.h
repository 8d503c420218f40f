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
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/message.h"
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
// (ReadBatchStartupFiles).
std::optional<BatchFailure> LoadBatchProject(const QString& appFolder, const QString& project,
                                             std::vector<BatchFailure>* notes = nullptr);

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

// The workbook of the priced project (the System Costs window's six lists)
// written into folder. Any failure of a sheet fails the whole workbook.
QString MakeWorkbookIn(const QString& folder, QString* why);

// The predicted levels of the open project's zones (acoustics::
// PredictedLevelsCsv) written into folder; with `grid` every grid point.
QString MakePredictedLevelsIn(const QString& folder, bool grid, QString* why);

} // namespace frame
