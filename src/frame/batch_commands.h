#pragma once
// The program's batch commands (batch_commands_*.cpp), each a function
// returning its registered entry (batch_command.h), and the arguments of
// its own that its entry reads into CommandLine::arguments.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "frame/batch_command.h"
#include "platform/paper_size.h"

namespace frame {

// --export-workbook and --print-pdf: the output's units and paper.
struct OutputFormArgs {
    QString units;  // "metric" or "imperial" (--units), "" the project's own
    std::optional<platform::PaperSize> paper;  // --paper, nullopt when not given
};
// --print-pdf: as the workbook, and the proposal without the installer's
// appendix (--no-appendix).
struct ProposalArgs : OutputFormArgs {
    bool withoutAppendix = false;
};
// --speech-privacy: the measurement file read and the talker.
struct SpeechPrivacyArgs {
    QString measurements;
    double distanceM = 1.0;     // the talker's distance
    double speechLossDb = 0.0;  // further loss of the speech
};
// --predict-levels: every grid point rather than a line per zone (--grid).
struct PredictLevelsArgs {
    bool grid = false;
};
// --compare: the versions' labels as given.
struct CompareArgs {
    QString fromVersion, toVersion;
};
// --list-rooms: the PDF, DXF or IFC file read and how.
struct ListRoomsArgs {
    QString drawing;
    int page = 0;                 // the page (from 1), 0 not given
    QStringList layers;           // the DXF's layers of rooms, empty all
    double sheetFeetPerInch = 0;  // --scale (1:100, 1/8 in = 1 ft) as feet per inch of paper, 0 not given
};
// --print-sheet: the plan's page and the tiling.
struct PrintSheetArgs {
    int page = 0;  // the page (from 1), 0 not given
    QString tile;  // "a3" or "letter" to tile the sheet, "" its own size
};
// --export-dxf: the plan's page.
struct ExportDxfArgs {
    int page = 0;  // the page (from 1), 0 not given
};
// --setup-server: the address, checked (no password in it).
struct SetupServerArgs {
    QString serverUrl;
};
// --analyse-recording: the recording, its channel (from 1), the
// calibrator's recording and level, the microphone's response and
// self-noise files, the times it is split at and the parts' location names.
struct RecordingArgs {
    QString recording;
    int channel = 1;
    QString calibration;
    double calibratorDb = 94.0;
    QString micResponse;
    QString selfNoise;
    std::vector<double> splits;
    QStringList locations;
};

BatchCommand ExportWorkbookCommand();
BatchCommand PrintPdfCommand();
BatchCommand SpeechPrivacyCommand();
BatchCommand PredictLevelsCommand();
BatchCommand PredictPrivacyCommand();
BatchCommand ListRoomsCommand();
BatchCommand CableScheduleCommand();
BatchCommand CompareCommand();
BatchCommand PrintSheetCommand();
BatchCommand ExportDxfCommand();
BatchCommand SetupServerCommand();
BatchCommand AnalyseRecordingCommand();

} // namespace frame
