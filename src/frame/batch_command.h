#pragma once
// The batch commands of the command line (command_line.h), one registered
// entry each: its option, the options it reads, its lines of the help text,
// whether it needs the GUI side of Qt, how its options are read and how it
// runs. RegisterBatchCommands (called by RegisterCapabilities) registers
// the program's own in the order of the help text; ParseCommandLine,
// HelpText, main and RunBatch know the commands only through this list.
//
// A new command is one entry: a function returning its BatchCommand (beside
// its family in batch_commands_*.cpp, declared with its arguments in
// batch_commands.h) and its line in RegisterBatchCommands.
#include <QCommandLineOption>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "frame/batch.h"
#include "frame/command_line.h"
#include "platform/message.h"
#include "platform/paper_size.h"

class QCommandLineParser;

namespace platform {
class Printer;
}

namespace frame {

// An option a command reads, and the commands it goes with, for the line
// that refuses it with another command ("--grid goes with --predict-levels").
struct BatchOption {
    QCommandLineOption option;
    QString goesWith;
    QString name() const { return option.names().first(); }
};

// A command's arguments: the parsed command line and its file arguments.
struct BatchArguments {
    const QCommandLineParser& parser;
    const QStringList& files;
    bool isSet(const QString& option) const;
    QString value(const QString& option) const;
};

// What the running program lends a command.
using PdfDraw = std::function<std::vector<platform::Message>(platform::Printer&)>;
struct BatchSession {
    QString appFolder;  // the program folder
    // The first line of the first message box something tried to show
    // during the run, "" none: the output is then not trusted.
    std::function<QString()> refused;
    // Draws on a new PDF printer on `paper` that writes into `folder`:
    // true with the file it made ("" none) in *made and what draw returned
    // in *messages; false with the reason in *why when drawing threw.
    std::function<bool(const QString& folder, platform::PaperSize paper, const PdfDraw& draw,
                       std::vector<platform::Message>* messages, QString* made, QString* why)>
        printPdf;
};

struct BatchCommand {
    QString name;            // its option: "export-workbook"
    QString valueName;       // its option's value: "OUT.xlsx"
    std::vector<BatchOption> options;  // the options it reads besides its own
    QString usage;           // its lines of the help text's usage
    QString help;            // its lines under "Options:"
    bool needsWindows = false;  // the GUI side of Qt (a PDF printer), not a plain core application
    bool alone = false;         // given with any other option, that option "does not go with" it
    bool refusesOthers = false; // another command's option "does not go with" it rather than "goes with ..."
    // Reads its option and its own options into c (its output, its project
    // and its own arguments): "" or the one line why not.
    std::function<QString(const BatchArguments&, CommandLine& c)> parse;
    // Runs it: the exit status, any failure and warning printed.
    std::function<int(const CommandLine& c, const BatchSession&)> run;
};

// The parse and run of a command with arguments of its own (Args, kept in
// CommandLine::arguments): parse(a, c, args) reads them, "" or why not;
// run(c, args, session) runs on them.
template <class Args, class Parse, class Run>
void ReadsAndRuns(BatchCommand& b, Parse parse, Run run)
{
    b.parse = [parse = std::move(parse)](const BatchArguments& a, CommandLine& c) {
        Args args;
        QString why = parse(a, c, args);
        if (why.isEmpty()) c.arguments = std::move(args);
        return why;
    };
    b.run = [run = std::move(run)](const CommandLine& c, const BatchSession& s) {
        // a command line made by hand, not by its parse: the defaults
        const Args* args = c.argumentsAs<Args>();
        return run(c, args ? *args : Args{}, s);
    };
}

// Registers a command after those registered; one of the same name is
// replaced where it is.
void RegisterBatchCommand(BatchCommand command);
const std::vector<BatchCommand>& BatchCommands();
// The registered command of that name (without "--"), nullptr none.
const BatchCommand* FindBatchCommand(const QString& name);
// The program's commands, in the order of the help text.
void RegisterBatchCommands();

// -------- Helpers the commands share --------
// A file name from the command line that the program can use: not empty,
// without control characters (a name that would break the one-line
// messages, and no project or output file has one).
bool UsableName(const QString& name);
// A number given to an option: C notation whatever the locale, finite.
bool ReadNumber(const QString& text, double& out);
// The command's output file into *output: "" or why not.
QString ReadOutputName(const BatchArguments& a, const QString& command, QString* output);
// The one project file the command reads into *project: "" or why not.
QString ReadProjectName(const BatchArguments& a, const QString& command, QString* project);
// --page N (1 to 100000) into *page when given: "" or why not.
QString ReadPageOption(const BatchArguments& a, int* page);
// The options several commands read.
BatchOption PageOption(const QString& goesWith);
BatchOption UnitsOption();
BatchOption PaperOption();

// "soundmask: FILE: REASON" on standard error; the status 1.
int PrintBatchFailure(const BatchFailure& f);
// A "soundmask: warning: ..." line on standard error for each.
void PrintBatchWarnings(const std::vector<BatchFailure>& warnings);

// A command on a project file: the output checked, the project read (and
// priced when `priced`), the output's units set, `prepare` (a failure of
// the project's, told before any output is begun), the file made and
// then the warnings: `firstWarnings`, the missing owner or defaults file
// (when priced), the design's faults, `lastWarnings`.
struct ProjectCommandRun {
    QString units;  // "metric" or "imperial", "" the project's own
    bool priced = false;
    std::function<std::optional<BatchFailure>()> prepare;
    BatchMaker make;
    std::function<std::vector<BatchFailure>()> firstWarnings;
    std::function<std::vector<BatchFailure>()> lastWarnings;
};
int RunProjectCommand(const CommandLine& c, const BatchSession& s, const ProjectCommandRun& how);

} // namespace frame
