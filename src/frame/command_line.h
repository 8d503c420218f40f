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
// the help text and RunBatch know them only through that list; each entry
// reads its own options into the fields below it uses.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/paper_size.h"

namespace frame {

struct CommandLine {
    enum class Mode {
        Start,           // the program with its windows; project may be ""
        Help,            // print HelpText() and exit 0
        Version,         // print VersionText() and exit 0
        ExportWorkbook,  // batch: the workbook to `output`
        PrintPdf,        // batch: the proposal document to `output`
        SpeechPrivacy,   // batch: the speech privacy of `measurements` to `output`
        PredictLevels,   // batch: the predicted levels of the project's zones to `output`
        PredictPrivacy,  // batch: the predicted speech privacy of the project's zones to `output`
        ListRooms,       // batch: the rooms of `drawing` to `output`
        CableSchedule,   // batch: the cable runs of the project's zones to `output`
        Compare,         // batch: the difference of versions `fromVersion` and `toVersion` to `output`
        SetupServer,     // batch: the shared database at `serverUrl` set up
        AnalyseRecording,  // batch: the readings of `recording` to `output`
        PrintSheet,      // batch: the layout on the plan's sheet at its own size to `output`
        ExportDxf,       // batch: the layout of a plan page as a DXF drawing to `output`
        Invalid,         // print `error` and exit with UsageStatus
    };
    Mode mode = Mode::Start;
    QString project;  // the project file named on the command line, "" none
    QString output;   // the batch command's output file
    QString units;    // batch: "metric" or "imperial" (--units), "" the project's own
    QString error;    // Invalid: the one line to print (without the program name)
    QString measurements;       // SpeechPrivacy: the measurement file read
    double distanceM = 1.0;     // SpeechPrivacy: the talker's distance
    double speechLossDb = 0.0;  // SpeechPrivacy: further loss of the speech
    std::optional<platform::PaperSize> paper;  // --paper, nullopt when not given
    QString serverUrl;          // SetupServer: the address, checked (no password in it)
    bool withoutAppendix = false;  // PrintPdf: the proposal without the installer's appendix (--no-appendix)
    bool grid = false;          // PredictLevels: every grid point rather than a line per zone
    QString fromVersion, toVersion;  // Compare: the versions' labels as given
    QString drawing;            // ListRooms: the PDF, DXF or IFC file read
    int page = 0;               // ListRooms, PrintSheet, ExportDxf: the page (from 1), 0 not given
    QString tile;               // PrintSheet: "a3" or "letter" to tile the sheet, "" its own size
    QStringList layers;         // ListRooms: the DXF's layers of rooms, empty all
    double sheetFeetPerInch = 0;  // ListRooms: --scale (1:100, 1/8 in = 1 ft) as feet per inch of paper, 0 not given
    // AnalyseRecording: the recording, its channel (from 1), the calibrator's
    // recording and level, the microphone's response and self-noise files,
    // the times it is split at and the parts' location names.
    QString recording;
    int channel = 1;
    QString calibration;
    double calibratorDb = 94.0;
    QString micResponse;
    QString selfNoise;
    std::vector<double> splits;
    QStringList locations;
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
