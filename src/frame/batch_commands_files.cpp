// The commands that read no project: the speech privacy of measured
// locations, the rooms of a drawing and the readings of a recording.
#include "frame/batch_commands.h"

#include "acoustics/speech_privacy.h"
#include "floorplan/plan_scale.h"

namespace frame {

namespace {

// The limit of --split in seconds: 24 × 60 × 60 = 86400, the figure the recording command's help
// text gives as "at most 86400".
constexpr int MaxSplitSeconds = 24 * 60 * 60;

// The three lines readOutputAndInput returns about a command's one input file, each command giving
// its own wording; they are string literals, read as UTF-8 when returned.
struct InputTexts {
    const char* needs;     // none given
    const char* onlyOne;   // more than one
    const char* unusable;  // a name that is not usable
};

// The output and the one file a command reads: "" or why not.
QString readOutputAndInput(const BatchArguments& a, const QString& command, const InputTexts& t, CommandLine& c,
                           QString* input)
{
    // The output is read first, into c.output, so a bad or absent output name is the line told
    // even when the input file is wrong as well.
    if (QString why = ReadOutputName(a, command, &c.output); !why.isEmpty()) return why;
    // The input is checked in this order: none given, more than one, then the one name unusable;
    // only a.files.first() needs the last check because by then it is the only file.
    if (a.files.isEmpty()) return QString::fromUtf8(t.needs);
    if (a.files.size() > 1) return QString::fromUtf8(t.onlyOne);
    // UsableName refuses an empty name and one with control characters, so a name such as "a\nb"
    // is refused here before any file is opened.
    if (!UsableName(a.files.first())) return QString::fromUtf8(t.unusable);
    *input = a.files.first();
    return QString();
}

// An option taking a value, with no description of its own (the command's help text carries its
// lines) and the commands it goes with, used in the line that refuses it with another command.
BatchOption valueOption(const char* name, const char* valueName, const char* goesWith)
{
    return {QCommandLineOption(QString::fromLatin1(name), QString(), QString::fromLatin1(valueName)),
            QString::fromLatin1(goesWith)};
}

// The speech privacy command: the talker.
QString readTalker(const BatchArguments& a, SpeechPrivacyArgs& c)
{
    // Each number is read only when its option is given, so an absent --distance keeps 1 m and an
    // absent --speech-loss keeps 0 dB from SpeechPrivacyArgs.
    const QString distance = QStringLiteral("distance"), loss = QStringLiteral("speech-loss");
    if (a.isSet(distance) && !ReadNumber(a.value(distance), c.distanceM))
        return QStringLiteral("--distance \"%1\" is not a number of metres").arg(a.value(distance));
    if (a.isSet(loss) && !ReadNumber(a.value(loss), c.speechLossDb))
        return QStringLiteral("--speech-loss \"%1\" is not a number of dB").arg(a.value(loss));
    // TalkerError judges the distance and loss together after both are read; its sentence is made
    // into this file's one-line form by lowering the first letter and dropping a final full stop,
    // so "Abc." comes back as "abc".
    QString why = acoustics::TalkerError(acoustics::Talker{c.distanceM, c.speechLossDb});
    // The guard keeps why[0] from being taken on an empty string when the talker is accepted.
    if (!why.isEmpty()) {
        why[0] = why[0].toLower();
        if (why.endsWith(QLatin1Char('.'))) why.chop(1);
    }
    return why;
}

// The rooms command: the drawing's layers and scale.
QString readRoomSource(const BatchArguments& a, ListRoomsArgs& c)
{
    // The page is read first, so a bad --page is told before the layers or the scale.
    if (QString why = ReadPageOption(a, &c.page); !why.isEmpty()) return why;
    if (a.isSet(QStringLiteral("layers"))) {
        // The list is split on commas and each name trimmed: "A, B" gives A and B, while "A,,B" or
        // a trailing comma gives an empty name and is refused; a name given twice is kept twice.
        for (const QString& l : a.value(QStringLiteral("layers")).split(QLatin1Char(','))) {
            const QString name = l.trimmed();
            if (name.isEmpty()) return QStringLiteral("--layers has an empty layer name");
            if (!UsableName(name)) return QStringLiteral("--layers has a name that is not usable");
            c.layers << name;
        }
    }
    // The scale stays 0 (not given) unless --scale is set; the help text says a PDF needs it,
    // which the run decides, not this parse.
    if (a.isSet(QStringLiteral("scale"))) {
        // 1:100, 1/8 in = 1 ft: as the floor plan's sheet scale is typed
        const QString scale = a.value(QStringLiteral("scale"));
        QString why;
        const std::optional<double> feetPerInch = floorplan::ParseSheetScale(scale, &why);
        // ParseSheetScale's own reason in why is not passed on; the line shows examples instead.
        // The !(x > 0) form refuses a NaN as well as zero and negative scales.
        if (!feetPerInch || !(*feetPerInch > 0))
            return QStringLiteral("--scale \"%1\" is not a sheet scale such as 1:100 or \"1/8 in = 1 ft\"").arg(scale);
        c.sheetFeetPerInch = *feetPerInch;
    }
    return QString();
}

// The recording command: how the recording is calibrated.
QString readCalibration(const BatchArguments& a, RecordingArgs& c)
{
    // --calibrator-db alone is refused first; with --calibration both are needed, and the level
    // must lie within 90 to 125 dB inclusive, so 94 and 114 pass and 80 is refused.
    const QString calibration = QStringLiteral("calibration"), calibrator = QStringLiteral("calibrator-db");
    if (a.isSet(calibrator) && !a.isSet(calibration)) return QStringLiteral("--calibrator-db goes with --calibration");
    if (a.isSet(calibration)) {
        c.calibration = a.value(calibration);
        if (!UsableName(c.calibration)) return QStringLiteral("the calibration recording's name is not usable");
        if (!a.isSet(calibrator))
            return QStringLiteral("--calibration needs the calibrator's level (--calibrator-db 94 or 114)");
        // ReadNumber may leave a value in c.calibratorDb before the range is checked; it does no
        // harm because ReadsAndRuns stores the arguments only when the returned line is empty.
        if (!ReadNumber(a.value(calibrator), c.calibratorDb) || c.calibratorDb < 90 || c.calibratorDb > 125)
            return QStringLiteral("--calibrator-db \"%1\" is not a calibrator's level in dB (90 to 125)")
                .arg(a.value(calibrator));
    }
    // Pairs of an option name and the field it fills, so both file options share one check; a file
    // option not given leaves its field "".
    for (const auto& [option, field] : {std::pair{QStringLiteral("mic-response"), &c.micResponse},
                                        std::pair{QStringLiteral("self-noise"), &c.selfNoise}}) {
        if (!a.isSet(option)) continue;
        *field = a.value(option);
        if (!UsableName(*field)) return QStringLiteral("the --%1 file name is not usable").arg(option);
    }
    // The channel is trimmed and read as a whole number from 1 to 256: " 2 " reads 2, while "2.0",
    // "0" or "257" are refused.
    if (a.isSet(QStringLiteral("channel"))) {
        bool ok = false;
        c.channel = a.value(QStringLiteral("channel")).trimmed().toInt(&ok);
        if (!ok || c.channel < 1 || c.channel > 256)
            return QStringLiteral("--channel \"%1\" is not a channel number (1, 2, ...)").arg(a.value(QStringLiteral("channel")));
    }
    return QString();
}

// The recording command: where the recording is split and the parts' names.
QString readParts(const BatchArguments& a, RecordingArgs& c)
{
    // At most 1000 times, counted before any is read, so a list of 1001 is refused whatever its
    // contents.
    if (a.isSet(QStringLiteral("split"))) {
        const QString given = a.value(QStringLiteral("split"));
        const QStringList times = given.split(QLatin1Char(','));
        if (times.size() > 1000) return QStringLiteral("--split takes at most 1000 times");
        for (const QString& t : times) {
            double v = 0;
            // Each time must be above 0 and above the one before: "60,120" is accepted, "120,60"
            // and "60,60" are refused. This line quotes the whole list, while the 24-hour line
            // below quotes the one time.
            if (!ReadNumber(t, v) || v <= 0 || (!c.splits.empty() && v <= c.splits.back()))
                return QStringLiteral("--split takes rising times in seconds after 0, such as 60,120; not \"%1\"").arg(given);
            // No survey records for more than a day: a larger time is a slip
            // of the keyboard, not a place in the recording.
            if (v > MaxSplitSeconds)
                return QStringLiteral("--split takes times within the first 24 hours of the recording (at most "
                                      "%1 seconds); not \"%2\"")
                    .arg(MaxSplitSeconds)
                    .arg(t.trimmed());
            c.splits.push_back(v);
        }
    }
    // Without --locations the parts get no names here and any number of splits is accepted;
    // c.locations stays empty.
    if (!a.isSet(QStringLiteral("locations"))) return QString();
    for (const QString& n : a.value(QStringLiteral("locations")).split(QLatin1Char(','))) {
        const QString name = n.trimmed();
        // A name that trims to "" fails UsableName, so "A,,B" is refused here with the same line
        // as a name holding a control character.
        if (!UsableName(name)) return QStringLiteral("--locations has an empty or unusable name");
        // each part is a location of its own, as in the recording window
        if (c.locations.contains(name))
            return QStringLiteral("--locations names \"%1\" twice: each part needs a location of its own").arg(name);
        c.locations << name;
    }
    // One name for each part: n split times make n + 1 parts, so --split 60,120 needs three names,
    // and two names give "names 2 locations for 3 parts".
    if (c.locations.size() != int(c.splits.size()) + 1)
        return QStringLiteral("--locations names %1 locations for %2 parts of the recording")
            .arg(c.locations.size())
            .arg(c.splits.size() + 1);
    return QString();
}

} // namespace

// The speech privacy command's two options are refused with any other command, their lines naming
// --speech-privacy.
BatchCommand SpeechPrivacyCommand()
{
    BatchCommand b;
    b.name = QStringLiteral("speech-privacy");
    b.valueName = QStringLiteral("OUT.csv");
    b.options = {valueOption("distance", "M", "--speech-privacy"), valueOption("speech-loss", "DB", "--speech-privacy")};
    b.usage = QStringLiteral("       soundmask --speech-privacy OUT.csv MEAS.csv [--distance M] [--speech-loss DB]\n");
    b.help = QStringLiteral(
        "  --speech-privacy OUT.csv    read the measurement file MEAS.csv (location and the\n"
        "                              twenty band levels from 100 Hz to 8 kHz per row) and\n"
        "                              write location,LA,SII,AI,PI,class for every row; no\n"
        "                              project is read\n"
        "  --distance M                the talker's distance in metres (default 1)\n"
        "  --speech-loss DB            further loss of the speech in dB (default 0)\n");
    // The parse reads the output, the one measurement file and then the talker; the run hands them
    // to RunSpeechPrivacy, printing its failure with status 1, else 0.
    ReadsAndRuns<SpeechPrivacyArgs>(
        b,
        [](const BatchArguments& a, CommandLine& c, SpeechPrivacyArgs& p) {
            const InputTexts t{"--speech-privacy needs the measurement file (MEAS.csv)",
                               "only one measurement file can be given", "the measurement file name is not usable"};
            if (QString why = readOutputAndInput(a, QStringLiteral("speech-privacy"), t, c, &p.measurements);
                !why.isEmpty())
                return why;
            return readTalker(a, p);
        },
        [](const CommandLine& c, const SpeechPrivacyArgs& p, const BatchSession&) {
            if (auto f = RunSpeechPrivacy(c.output, p.measurements, p.distanceM, p.speechLossDb))
                return PrintBatchFailure(*f);
            return 0;
        });
    return b;
}

// The rooms command's --page is the same option as the layout commands', so its refusal line names
// all three commands that take it.
BatchCommand ListRoomsCommand()
{
    BatchCommand b;
    b.name = QStringLiteral("list-rooms");
    b.valueName = QStringLiteral("OUT.csv");
    b.options = {PageOption(QStringLiteral("--list-rooms, --print-sheet or --export-dxf")),
                 valueOption("layers", "A,B", "--list-rooms"), valueOption("scale", "S", "--list-rooms")};
    b.usage = QStringLiteral("       soundmask --list-rooms OUT.csv FILE [--page N] [--layers A,B] [--scale S]\n");
    b.help = QStringLiteral(
        "  --list-rooms OUT.csv        write the rooms the drawing FILE holds (an IFC\n"
        "                              building model's spaces, a DXF drawing's closed\n"
        "                              polylines, a PDF plan page's rooms by their labels)\n"
        "                              as storey,name,area_m2,ceiling_height_m,corners, the\n"
        "                              corners x1 y1;x2 y2;... in metres; no project is read\n"
        "  --page N                    with --list-rooms: the PDF plan's page (default 1)\n"
        "  --layers A,B                with --list-rooms: the DXF layers of the rooms\n"
        "                              (default: every layer)\n"
        "  --scale S                   with --list-rooms: the PDF plan's sheet scale\n"
        "                              (1:100, \"1/8 in = 1 ft\"); a PDF needs it\n");
    // Another command's option given with --list-rooms is refused as "does not go with" it rather
    // than with the "goes with ..." line.
    b.refusesOthers = true;
    ReadsAndRuns<ListRoomsArgs>(
        b,
        [](const BatchArguments& a, CommandLine& c, ListRoomsArgs& r) {
            const InputTexts t{"--list-rooms needs the drawing (a PDF, DXF or IFC file)",
                               "only one drawing can be given", "the drawing's file name is not usable"};
            if (QString why = readOutputAndInput(a, QStringLiteral("list-rooms"), t, c, &r.drawing); !why.isEmpty())
                return why;
            return readRoomSource(a, r);
        },
        [](const CommandLine& c, const ListRoomsArgs& r, const BatchSession&) {
            // The notes the run gathers are printed as warnings only when it succeeds; on a
            // failure only the failure is printed.
            std::vector<BatchFailure> notes;
            if (auto f = RunListRooms(c.output, r.drawing, r.page, r.layers, r.sheetFeetPerInch, &notes))
                return PrintBatchFailure(*f);
            PrintBatchWarnings(notes);
            return 0;
        });
    return b;
}

// Each of the recording command's seven options goes with --analyse-recording only, named once in
// `with`.
BatchCommand AnalyseRecordingCommand()
{
    BatchCommand b;
    b.name = QStringLiteral("analyse-recording");
    b.valueName = QStringLiteral("OUT.csv");
    const char* with = "--analyse-recording";
    b.options = {valueOption("calibration", "CAL.wav", with), valueOption("calibrator-db", "DB", with),
                 valueOption("mic-response", "FILE", with),   valueOption("self-noise", "FILE", with),
                 valueOption("channel", "N", with),           valueOption("split", "T1,T2", with),
                 valueOption("locations", "NAMES", with)};
    b.usage = QStringLiteral(
        "       soundmask --analyse-recording OUT.csv REC.wav [--calibration CAL.wav --calibrator-db 94]\n"
        "                 [--mic-response FILE] [--self-noise FILE] [--channel N] [--split T1,T2,...]\n"
        "                 [--locations NAME,NAME,...]\n");
    b.help = QStringLiteral(
        "  --analyse-recording OUT.csv read the recording REC.wav (WAV, FLAC and other formats,\n"
        "                              44.1 to 192 kHz) and write its third-octave readings\n"
        "                              (location,start_s,end_s,LAeq,100,...,8000,note), the file\n"
        "                              the commissioning import reads; no project is read\n"
        "  --calibration CAL.wav       a recording of the sound calibrator on the microphone\n"
        "  --calibrator-db DB          the calibrator's level at 1 kHz (94 or 114)\n"
        "  --mic-response FILE         the microphone's response file (frequency, dB a line)\n"
        "  --self-noise FILE           the microphone's own noise: a recording in a quiet box\n"
        "                              or a file of band levels (frequency, dB a line); bands\n"
        "                              within 6 dB of it are marked with *\n"
        "  --channel N                 the channel analysed (default 1)\n"
        "  --split T1,T2,...           cut the recording into parts at these seconds (at\n"
        "                              most 86400), one reading a part (each at least 1 s long)\n"
        "  --locations NAME,NAME,...   the parts' location names (default Part 1, Part 2, ...)\n");
    ReadsAndRuns<RecordingArgs>(
        b,
        [](const BatchArguments& a, CommandLine& c, RecordingArgs& r) {
            const InputTexts t{"--analyse-recording needs the recording (REC.wav)", "only one recording can be given",
                               "the recording's file name is not usable"};
            if (QString why = readOutputAndInput(a, QStringLiteral("analyse-recording"), t, c, &r.recording);
                !why.isEmpty())
                return why;
            // The calibration and files are checked before the splits and names, so the first
            // failing check gives the one line returned.
            if (QString why = readCalibration(a, r); !why.isEmpty()) return why;
            return readParts(a, r);
        },
        [](const CommandLine& c, const RecordingArgs& r, const BatchSession&) {
            // The warnings are printed only after a successful run, each on its own line on
            // standard error.
            std::vector<BatchFailure> warnings;
            if (auto f = RunAnalyseRecording(c.output, r, &warnings)) return PrintBatchFailure(*f);
            PrintBatchWarnings(warnings);
            return 0;
        });
    return b;
}

} // namespace frame
