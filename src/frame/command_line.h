#pragma once
// The program's command line:
//
//   soundmask [PATH.RCK]                          start; then open the project file
//   soundmask --export-workbook OUT.xlsx PATH.RCK  write the project's workbook, no window
//   soundmask --print-pdf OUT.pdf PATH.RCK        write the project's proposal as PDF, no window
//     either with --units metric|imperial        in those units (default: the project's own)
//   ... --print-pdf ... --no-appendix             the proposal without the installer's appendix
//   ... --paper a4|letter                         the batch commands' paper (default: Default Data's)
//   soundmask --predict-levels OUT.csv PATH.RCK [--grid]
//                                                 predicted masking level per zone (or per grid point), no window
//   soundmask --predict-privacy OUT.csv PATH.RCK
//                                                 predicted speech privacy per zone, no window
//   soundmask --cable-schedule OUT.csv PATH.RCK
//                                                 the cable runs of every zone, no window
//   soundmask --compare OUT.csv PATH.RCK --from A --to B
//                                                 the difference of two versions of the project, no window
//   soundmask --speech-privacy OUT.csv MEAS.csv [--distance M] [--speech-loss DB]
//                                                 speech privacy of measured locations, no project
//   soundmask --list-rooms OUT.csv FILE [--page N] [--layers A,B] [--scale S]
//                                                 the rooms a PDF plan's page, a DXF drawing or an
//                                                 IFC model holds, no project
//   soundmask --print-sheet OUT.pdf PATH.RCK [--page N] [--tile a3|letter]
//                                                 the speaker layout on the plan's sheet at its
//                                                 own size (or tiled), no window
//   soundmask --export-dxf OUT.dxf PATH.RCK [--page N]
//                                                 the speaker layout as a DXF drawing, no window
//   soundmask --setup-server URL                  make the shared database's tables and roles
//                                                 (URL postgresql://user@host:port/database)
//   soundmask --analyse-recording OUT.csv REC.wav [--calibration CAL.wav --calibrator-db 94]
//             [--mic-response FILE] [--self-noise FILE] [--channel N] [--split T1,T2,...]
//             [--locations NAME,NAME,...]
//                                                 third-octave readings of a recording, no project
//   soundmask --help | --version                  print and exit
//
// Every argument comes from outside: ParseCommandLine checks them all
// before anything runs and turns a bad command line into one line of text
// for standard error.
//
// The batch commands are registered entries (batch_command.h): the parser,
// the help text and RunBatch know them only through that list. Each entry
// reads its own options into its own arguments, kept here whole.
#include <QString>
#include <QStringList>
#include <any>

namespace frame {

struct CommandLine {
    enum class Action {
        Start,    // the program with its windows; project may be ""
        Help,     // print HelpText() and exit 0
        Version,  // print VersionText() and exit 0
        Batch,    // run the registered command `command`, no window
        Invalid,  // print `error` and exit with UsageStatus
    };
    Action action = Action::Start;
    QString command;  // Batch: the registered command's name ("export-workbook")
    QString project;  // the project file named on the command line, "" none
    QString output;   // Batch: the command's output file, "" none
    QString error;    // Invalid: the one line to print (without the program name)
    // Batch: the command's own arguments, as its entry read them (empty
    // for a command with none besides its output and project).
    std::any arguments;
    template <class Args>
    const Args* argumentsAs() const
    {
        return std::any_cast<Args>(&arguments);
    }
};

// The exit status of a command line that was not understood.
constexpr int UsageStatus = 2;

// `arguments` as the process received them, the program's name first.
CommandLine ParseCommandLine(const QStringList& arguments);
// The same from the bytes the process received. A name with a byte that is
// not valid text in the system's encoding (UTF-8) could be neither opened
// nor written under that name: it is refused, naming the argument.
CommandLine ParseCommandLine(const QList<QByteArray>& arguments);

bool IsBatch(const CommandLine& c);

QString HelpText();     // several lines, ending in a line break
QString VersionText();  // "soundmask <version>\n"
QString ProgramVersion();

} // namespace frame
