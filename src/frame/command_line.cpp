#include "frame/command_line.h"
#include "frame/command_line_layout.h"

#include <QCommandLineParser>
#include <QFile>
#include <QLocale>

#include <cmath>

#include "acoustics/speech_privacy.h"
#include "floorplan/plan_scale.h"
#include "platform/new_files.h"
#include "server/server_address.h"

#ifndef SOUNDMASK_VERSION
#define SOUNDMASK_VERSION "0"
#endif

namespace frame {

namespace {

const QString ExportOption = QStringLiteral("export-workbook");
const QString PdfOption = QStringLiteral("print-pdf");
const QString UnitsOption = QStringLiteral("units");
const QString PrivacyOption = QStringLiteral("speech-privacy");
const QString DistanceOption = QStringLiteral("distance");
const QString LossOption = QStringLiteral("speech-loss");
const QString PredictOption = QStringLiteral("predict-levels");
const QString GridOption = QStringLiteral("grid");
const QString PredictPrivacyOption = QStringLiteral("predict-privacy");
const QString PaperOption = QStringLiteral("paper");
const QString NoAppendixOption = QStringLiteral("no-appendix");
const QString RoomsOption = QStringLiteral("list-rooms");
const QString PageOption = QStringLiteral("page");
const QString LayersOption = QStringLiteral("layers");
const QString ScaleOption = QStringLiteral("scale");
const QString CableOption = QStringLiteral("cable-schedule");
const QString CompareOption = QStringLiteral("compare");
const QString FromOption = QStringLiteral("from");
const QString ToOption = QStringLiteral("to");
const QString SetupServerOption = QStringLiteral("setup-server");
const QString RecordingOption = QStringLiteral("analyse-recording");
const QString CalibrationOption = QStringLiteral("calibration");
const QString CalibratorOption = QStringLiteral("calibrator-db");
const QString ResponseOption = QStringLiteral("mic-response");
const QString SelfNoiseOption = QStringLiteral("self-noise");
const QString ChannelOption = QStringLiteral("channel");
const QString SplitOption = QStringLiteral("split");
constexpr int MaxSplitSeconds = 24 * 60 * 60;
const QString LocationsOption = QStringLiteral("locations");

CommandLine invalid(const QString& why)
{
    CommandLine c;
    c.mode = CommandLine::Mode::Invalid;
    c.error = why + QStringLiteral(" (see --help)");
    return c;
}

// A file name from the command line that the program can use: not empty,
// without control characters (a name that would break the one-line
// messages, and no project or output file has one).
bool usableName(const QString& name)
{
    if (name.trimmed().isEmpty()) return false;
    for (const QChar ch : name)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) return false;
    return true;
}

// A number given to an option: C notation whatever the locale, finite.
bool readNumber(const QString& text, double& out)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The speech privacy command: the measurement file, the talker.
CommandLine speechPrivacy(const QCommandLineParser& parser, const QCommandLineOption& privacy,
                          const QCommandLineOption& distance, const QCommandLineOption& loss,
                          const QStringList& files)
{
    for (const QCommandLineOption* o : {&privacy, &distance, &loss})
        if (parser.values(*o).size() > 1)
            return invalid(QStringLiteral("--%1 is given more than once").arg(o->names().first()));
    CommandLine c;
    c.mode = CommandLine::Mode::SpeechPrivacy;
    c.output = parser.value(privacy);
    if (!usableName(c.output)) return invalid(QStringLiteral("the output file name is not usable"));
    if (files.isEmpty()) return invalid(QStringLiteral("--speech-privacy needs the measurement file (MEAS.csv)"));
    if (files.size() > 1) return invalid(QStringLiteral("only one measurement file can be given"));
    if (!usableName(files.first())) return invalid(QStringLiteral("the measurement file name is not usable"));
    c.measurements = files.first();
    if (parser.isSet(distance) && !readNumber(parser.value(distance), c.distanceM))
        return invalid(QStringLiteral("--distance \"%1\" is not a number of metres").arg(parser.value(distance)));
    if (parser.isSet(loss) && !readNumber(parser.value(loss), c.speechLossDb))
        return invalid(QStringLiteral("--speech-loss \"%1\" is not a number of dB").arg(parser.value(loss)));
    const QString talker = acoustics::TalkerError(acoustics::Talker{c.distanceM, c.speechLossDb});
    if (!talker.isEmpty()) {
        QString why = talker;
        why[0] = why[0].toLower();
        if (why.endsWith(QLatin1Char('.'))) why.chop(1);
        return invalid(why);
    }
    return c;
}

// The rooms command: the output, the drawing, its page, layers and scale.
CommandLine listRooms(const QCommandLineParser& parser, const QCommandLineOption& rooms, const QCommandLineOption& page,
                      const QCommandLineOption& layers, const QCommandLineOption& scale, const QStringList& files)
{
    for (const QCommandLineOption* o : {&rooms, &page, &layers, &scale})
        if (parser.values(*o).size() > 1)
            return invalid(QStringLiteral("--%1 is given more than once").arg(o->names().first()));
    CommandLine c;
    c.mode = CommandLine::Mode::ListRooms;
    c.output = parser.value(rooms);
    if (!usableName(c.output)) return invalid(QStringLiteral("the output file name is not usable"));
    if (files.isEmpty()) return invalid(QStringLiteral("--list-rooms needs the drawing (a PDF, DXF or IFC file)"));
    if (files.size() > 1) return invalid(QStringLiteral("only one drawing can be given"));
    if (!usableName(files.first())) return invalid(QStringLiteral("the drawing's file name is not usable"));
    c.drawing = files.first();
    if (parser.isSet(page)) {
        bool ok = false;
        const int n = parser.value(page).trimmed().toInt(&ok);
        if (!ok || n < 1 || n > 100000)
            return invalid(QStringLiteral("--page \"%1\" is not a page number (1, 2, ...)").arg(parser.value(page)));
        c.page = n;
    }
    if (parser.isSet(layers)) {
        for (const QString& l : parser.value(layers).split(QLatin1Char(','))) {
            const QString name = l.trimmed();
            if (name.isEmpty()) return invalid(QStringLiteral("--layers has an empty layer name"));
            if (!usableName(name)) return invalid(QStringLiteral("--layers has a name that is not usable"));
            c.layers << name;
        }
    }
    if (parser.isSet(scale)) {
        // 1:100, 1/8 in = 1 ft: as the floor plan's sheet scale is typed
        QString why;
        const std::optional<double> feetPerInch = floorplan::ParseSheetScale(parser.value(scale), &why);
        if (!feetPerInch || !(*feetPerInch > 0))
            return invalid(QStringLiteral("--scale \"%1\" is not a sheet scale such as 1:100 or \"1/8 in = 1 ft\"")
                               .arg(parser.value(scale)));
        c.sheetFeetPerInch = *feetPerInch;
    }
    return c;
}

// The recording command: the recording, and how it is calibrated and split.
CommandLine analyseRecording(const QCommandLineParser& parser, const QList<const QCommandLineOption*>& options,
                             const QStringList& files)
{
    for (const QCommandLineOption* o : options)
        if (parser.values(*o).size() > 1)
            return invalid(QStringLiteral("--%1 is given more than once").arg(o->names().first()));
    const auto value = [&](const QString& name) { return parser.value(name); };
    const auto isSet = [&](const QString& name) { return parser.isSet(name); };
    CommandLine c;
    c.mode = CommandLine::Mode::AnalyseRecording;
    c.output = value(RecordingOption);
    if (!usableName(c.output)) return invalid(QStringLiteral("the output file name is not usable"));
    if (files.isEmpty()) return invalid(QStringLiteral("--analyse-recording needs the recording (REC.wav)"));
    if (files.size() > 1) return invalid(QStringLiteral("only one recording can be given"));
    if (!usableName(files.first())) return invalid(QStringLiteral("the recording's file name is not usable"));
    c.recording = files.first();
    if (isSet(CalibratorOption) && !isSet(CalibrationOption))
        return invalid(QStringLiteral("--calibrator-db goes with --calibration"));
    if (isSet(CalibrationOption)) {
        c.calibration = value(CalibrationOption);
        if (!usableName(c.calibration)) return invalid(QStringLiteral("the calibration recording's name is not usable"));
        if (!isSet(CalibratorOption))
            return invalid(QStringLiteral("--calibration needs the calibrator's level (--calibrator-db 94 or 114)"));
        if (!readNumber(value(CalibratorOption), c.calibratorDb) || c.calibratorDb < 90 || c.calibratorDb > 125)
            return invalid(QStringLiteral("--calibrator-db \"%1\" is not a calibrator's level in dB (90 to 125)")
                               .arg(value(CalibratorOption)));
    }
    for (const auto& [option, field] : {std::pair{ResponseOption, &c.micResponse}, std::pair{SelfNoiseOption, &c.selfNoise}}) {
        if (!isSet(option)) continue;
        *field = value(option);
        if (!usableName(*field)) return invalid(QStringLiteral("the --%1 file name is not usable").arg(option));
    }
    if (isSet(ChannelOption)) {
        bool ok = false;
        c.channel = value(ChannelOption).trimmed().toInt(&ok);
        if (!ok || c.channel < 1 || c.channel > 256)
            return invalid(QStringLiteral("--channel \"%1\" is not a channel number (1, 2, ...)").arg(value(ChannelOption)));
    }
    if (isSet(SplitOption)) {
        const QStringList times = value(SplitOption).split(QLatin1Char(','));
        if (times.size() > 1000) return invalid(QStringLiteral("--split takes at most 1000 times"));
        for (const QString& t : times) {
            double v = 0;
            if (!readNumber(t, v) || v <= 0 || (!c.splits.empty() && v <= c.splits.back()))
                return invalid(QStringLiteral("--split takes rising times in seconds after 0, such as 60,120; not \"%1\"")
                                   .arg(value(SplitOption)));
            // No survey records for more than a day: a larger time is a slip
            // of the keyboard, not a place in the recording.
            if (v > MaxSplitSeconds)
                return invalid(QStringLiteral("--split takes times within the first 24 hours of the recording (at most "
                                              "%1 seconds); not \"%2\"")
                                   .arg(MaxSplitSeconds)
                                   .arg(t.trimmed()));
            c.splits.push_back(v);
        }
    }
    if (isSet(LocationsOption)) {
        for (const QString& n : value(LocationsOption).split(QLatin1Char(','))) {
            const QString name = n.trimmed();
            if (!usableName(name)) return invalid(QStringLiteral("--locations has an empty or unusable name"));
            // each part is a location of its own, as in the recording window
            if (c.locations.contains(name))
                return invalid(QStringLiteral("--locations names \"%1\" twice: each part needs a location of its own")
                                   .arg(name));
            c.locations << name;
        }
        if (c.locations.size() != int(c.splits.size()) + 1)
            return invalid(QStringLiteral("--locations names %1 locations for %2 parts of the recording")
                               .arg(c.locations.size())
                               .arg(c.splits.size() + 1));
    }
    return c;
}

} // namespace

QString ProgramVersion() { return QStringLiteral(SOUNDMASK_VERSION); }

CommandLine ParseCommandLine(const QStringList& arguments)
{
    if (std::optional<CommandLine> layout = ParseLayoutCommand(arguments)) return *layout;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption exportBook(ExportOption, QString(), QStringLiteral("OUT.xlsx"));
    const QCommandLineOption printPdf(PdfOption, QString(), QStringLiteral("OUT.pdf"));
    const QCommandLineOption privacy(PrivacyOption, QString(), QStringLiteral("OUT.csv"));
    const QCommandLineOption distance(DistanceOption, QString(), QStringLiteral("M"));
    const QCommandLineOption loss(LossOption, QString(), QStringLiteral("DB"));
    const QCommandLineOption predict(PredictOption, QString(), QStringLiteral("OUT.csv"));
    const QCommandLineOption grid(GridOption);
    const QCommandLineOption predictPrivacy(PredictPrivacyOption, QString(), QStringLiteral("OUT.csv"));
    const QCommandLineOption unitsOption(UnitsOption, QString(), QStringLiteral("metric|imperial"));
    const QCommandLineOption paperSize(PaperOption, QString(), QStringLiteral("a4|letter"));
    const QCommandLineOption noAppendix(NoAppendixOption);
    const QCommandLineOption rooms(RoomsOption, QString(), QStringLiteral("OUT.csv"));
    const QCommandLineOption page(PageOption, QString(), QStringLiteral("N"));
    const QCommandLineOption layers(LayersOption, QString(), QStringLiteral("A,B"));
    const QCommandLineOption scale(ScaleOption, QString(), QStringLiteral("S"));
    const QCommandLineOption cable(CableOption, QString(), QStringLiteral("OUT.csv"));
    const QCommandLineOption compare(CompareOption, QString(), QStringLiteral("OUT.csv"));
    const QCommandLineOption fromVersion(FromOption, QString(), QStringLiteral("A"));
    const QCommandLineOption toVersion(ToOption, QString(), QStringLiteral("B"));
    const QCommandLineOption setupServer(SetupServerOption, QString(), QStringLiteral("URL"));
    const QCommandLineOption recording(RecordingOption, QString(), QStringLiteral("OUT.csv"));
    const QCommandLineOption calibration(CalibrationOption, QString(), QStringLiteral("CAL.wav"));
    const QCommandLineOption calibrator(CalibratorOption, QString(), QStringLiteral("DB"));
    const QCommandLineOption response(ResponseOption, QString(), QStringLiteral("FILE"));
    const QCommandLineOption selfNoise(SelfNoiseOption, QString(), QStringLiteral("FILE"));
    const QCommandLineOption channel(ChannelOption, QString(), QStringLiteral("N"));
    const QCommandLineOption split(SplitOption, QString(), QStringLiteral("T1,T2"));
    const QCommandLineOption locations(LocationsOption, QString(), QStringLiteral("NAMES"));
    parser.addOptions({help, version, exportBook, printPdf, unitsOption, paperSize, noAppendix, privacy, distance, loss, predict, grid,
                       predictPrivacy, rooms, page, layers, scale, cable, compare, fromVersion, toVersion, setupServer,
                       recording, calibration, calibrator, response, selfNoise, channel, split, locations});
    const QList<const QCommandLineOption*> recordingOptions = {&recording, &calibration, &calibrator, &response,
                                                               &selfNoise, &channel, &split, &locations};

    QStringList args = arguments;
    if (args.isEmpty()) args << QStringLiteral("soundmask");
    if (!parser.parse(args)) return invalid(parser.errorText());

    if (parser.isSet(help)) {
        CommandLine c;
        c.mode = CommandLine::Mode::Help;
        return c;
    }
    if (parser.isSet(version)) {
        CommandLine c;
        c.mode = CommandLine::Mode::Version;
        return c;
    }

    const QStringList files = parser.positionalArguments();
    if (parser.isSet(setupServer)) {
        // Alone: it sets up a server and reads no project.
        if (parser.values(setupServer).size() > 1) return invalid(QStringLiteral("--setup-server is given more than once"));
        for (const QCommandLineOption* o : {&exportBook, &printPdf, &privacy, &predict, &predictPrivacy, &unitsOption,
                                            &paperSize, &noAppendix, &distance, &loss, &grid, &rooms, &page, &layers, &scale, &cable,
                                            &compare, &fromVersion, &toVersion,
                                            &recording, &calibration, &calibrator, &response, &selfNoise, &channel,
                                            &split, &locations})
            if (parser.isSet(*o)) return invalid(QStringLiteral("--%1 does not go with --setup-server").arg(o->names().first()));
        if (!files.isEmpty()) return invalid(QStringLiteral("--setup-server takes no project file"));
        const platform::Outcome<server::ServerAddress> address = server::ParseServerAddress(parser.value(setupServer));
        if (!address) {
            QString why = address.Why();
            if (why.endsWith(QLatin1Char('.'))) why.chop(1);
            return invalid(QStringLiteral("--setup-server: ") + why);
        }
        CommandLine c;
        c.mode = CommandLine::Mode::SetupServer;
        c.serverUrl = server::ServerAddressText(*address);
        return c;
    }
    const int outputs = int(parser.isSet(exportBook)) + int(parser.isSet(printPdf)) + int(parser.isSet(privacy))
                        + int(parser.isSet(predict)) + int(parser.isSet(predictPrivacy)) + int(parser.isSet(rooms))
                        + int(parser.isSet(cable)) + int(parser.isSet(compare)) + int(parser.isSet(recording));
    if (outputs > 1)
        return invalid(QStringLiteral("give one of --export-workbook, --print-pdf, --speech-privacy, --predict-levels, "
                                      "--predict-privacy, --list-rooms, --cable-schedule, --compare and "
                                      "--analyse-recording"));
    for (const QCommandLineOption* o : {&fromVersion, &toVersion})
        if (parser.isSet(*o) && !parser.isSet(compare))
            return invalid(QStringLiteral("--%1 goes with --compare").arg(o->names().first()));
    if (parser.isSet(rooms)) {
        for (const QCommandLineOption* o : {&unitsOption, &paperSize, &distance, &loss, &grid})
            if (parser.isSet(*o))
                return invalid(QStringLiteral("--%1 does not go with --list-rooms").arg(o->names().first()));
        for (const QCommandLineOption* o : recordingOptions)
            if (parser.isSet(*o))
                return invalid(QStringLiteral("--%1 does not go with --list-rooms").arg(o->names().first()));
        return listRooms(parser, rooms, page, layers, scale, files);
    }
    for (const QCommandLineOption* o : {&page, &layers, &scale})
        if (parser.isSet(*o)) return invalid(QStringLiteral("--%1 goes with --list-rooms").arg(o->names().first()));
    if (parser.isSet(recording)) {
        if (parser.isSet(unitsOption))
            return invalid(QStringLiteral("--units goes with --export-workbook or --print-pdf"));
        if (parser.isSet(paperSize))
            return invalid(QStringLiteral("--paper goes with --export-workbook or --print-pdf"));
        if (parser.isSet(grid)) return invalid(QStringLiteral("--grid goes with --predict-levels"));
        if (parser.isSet(distance) || parser.isSet(loss))
            return invalid(QStringLiteral("--%1 goes with --speech-privacy").arg(parser.isSet(distance) ? DistanceOption : LossOption));
        return analyseRecording(parser, recordingOptions, files);
    }
    for (const QCommandLineOption* o : recordingOptions)
        if (parser.isSet(*o)) return invalid(QStringLiteral("--%1 goes with --analyse-recording").arg(o->names().first()));
    if (parser.isSet(grid) && !parser.isSet(predict)) return invalid(QStringLiteral("--grid goes with --predict-levels"));
    if (parser.isSet(privacy)) {
        if (parser.isSet(unitsOption))
            return invalid(QStringLiteral("--units goes with --export-workbook or --print-pdf"));
        if (parser.isSet(paperSize))
            return invalid(QStringLiteral("--paper goes with --export-workbook or --print-pdf"));
        return speechPrivacy(parser, privacy, distance, loss, files);
    }
    if (parser.isSet(distance) || parser.isSet(loss))
        return invalid(QStringLiteral("--%1 goes with --speech-privacy").arg(parser.isSet(distance) ? DistanceOption : LossOption));
    if (files.size() > 1) return invalid(QStringLiteral("only one project file can be given"));
    CommandLine c;
    if (!files.isEmpty()) {
        if (!usableName(files.first())) return invalid(QStringLiteral("the project file name is not usable"));
        c.project = files.first();
    }

    const bool toBook = parser.isSet(exportBook);
    const bool toPdf = parser.isSet(printPdf);
    if (parser.isSet(noAppendix)) {
        if (!toPdf) return invalid(QStringLiteral("--no-appendix goes with --print-pdf"));
        c.withoutAppendix = true;
    }
    if (parser.isSet(unitsOption)) {
        if (!toBook && !toPdf) return invalid(QStringLiteral("--units goes with --export-workbook or --print-pdf"));
        if (parser.values(unitsOption).size() > 1) return invalid(QStringLiteral("--units is given more than once"));
        c.units = parser.value(unitsOption);
        if (c.units != QLatin1String("metric") && c.units != QLatin1String("imperial"))
            return invalid(QStringLiteral("--units takes metric or imperial"));
    }
    if (parser.isSet(paperSize)) {
        if (!toBook && !toPdf) return invalid(QStringLiteral("--paper goes with --export-workbook or --print-pdf"));
        if (parser.values(paperSize).size() > 1) return invalid(QStringLiteral("--paper is given more than once"));
        c.paper = platform::ParsePaperName(parser.value(paperSize));
        if (!c.paper)
            return invalid(QStringLiteral("--paper takes a4 or letter, not \"%1\"").arg(parser.value(paperSize)));
    }
    const bool toLevels = parser.isSet(predict);
    const bool toPrivacy = parser.isSet(predictPrivacy);
    const bool toCable = parser.isSet(cable);
    const bool toCompare = parser.isSet(compare);
    if (!toBook && !toPdf && !toLevels && !toPrivacy && !toCable && !toCompare) return c;
    const QCommandLineOption& chosen = toBook      ? exportBook
                                       : toPdf     ? printPdf
                                       : toLevels  ? predict
                                       : toPrivacy ? predictPrivacy
                                       : toCable   ? cable
                                                   : compare;
    if (parser.values(chosen).size() > 1)
        return invalid(QStringLiteral("--%1 is given more than once").arg(chosen.names().first()));
    c.mode = toBook ? CommandLine::Mode::ExportWorkbook
             : toPdf  ? CommandLine::Mode::PrintPdf
             : toLevels ? CommandLine::Mode::PredictLevels
             : toPrivacy ? CommandLine::Mode::PredictPrivacy
             : toCable   ? CommandLine::Mode::CableSchedule
                         : CommandLine::Mode::Compare;
    c.grid = parser.isSet(grid);
    c.output = parser.value(chosen);
    if (!usableName(c.output)) return invalid(QStringLiteral("the output file name is not usable"));
    if (c.project.isEmpty())
        return invalid(QStringLiteral("--%1 needs the project file (PATH.RCK)").arg(chosen.names().first()));
    if (toCompare) {
        for (const QCommandLineOption* o : {&fromVersion, &toVersion}) {
            const QString name = o->names().first();
            if (!parser.isSet(*o)) return invalid(QStringLiteral("--compare needs --%1 and the version's label").arg(name));
            if (parser.values(*o).size() > 1) return invalid(QStringLiteral("--%1 is given more than once").arg(name));
            if (parser.value(*o).trimmed().isEmpty()) return invalid(QStringLiteral("--%1 needs a version's label").arg(name));
        }
        c.fromVersion = parser.value(fromVersion).trimmed();
        c.toVersion = parser.value(toVersion).trimmed();
    }
    return c;
}

CommandLine ParseCommandLine(const QList<QByteArray>& arguments)
{
    QStringList decoded;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& a = arguments[i];
        if (i > 0 && platform::NameLosesBytes(a))
            return invalid(QStringLiteral("the name \"%1\" has a byte that is not UTF-8 text (shown as %2); the "
                                          "program cannot open or write a file of that name: rename it")
                               .arg(QString::fromUtf8(a), QString(QChar::ReplacementCharacter)));
        decoded << QFile::decodeName(a);
    }
    return ParseCommandLine(decoded);
}

bool IsBatch(const CommandLine& c)
{
    return c.mode == CommandLine::Mode::ExportWorkbook || c.mode == CommandLine::Mode::PrintPdf ||
           c.mode == CommandLine::Mode::SpeechPrivacy || c.mode == CommandLine::Mode::PredictLevels ||
           c.mode == CommandLine::Mode::PredictPrivacy || c.mode == CommandLine::Mode::ListRooms ||
           c.mode == CommandLine::Mode::CableSchedule || c.mode == CommandLine::Mode::Compare ||
           c.mode == CommandLine::Mode::SetupServer || c.mode == CommandLine::Mode::PrintSheet ||
           c.mode == CommandLine::Mode::ExportDxf ||
           c.mode == CommandLine::Mode::AnalyseRecording;
}

QString HelpText()
{
    return QStringLiteral(
        "Usage: soundmask [PATH.RCK]\n"
        "       soundmask --export-workbook OUT.xlsx PATH.RCK\n"
        "       soundmask --print-pdf OUT.pdf PATH.RCK [--no-appendix]\n"
        "       (either with --units metric|imperial and --paper a4|letter)\n"
        "       soundmask --speech-privacy OUT.csv MEAS.csv [--distance M] [--speech-loss DB]\n"
        "       soundmask --predict-levels OUT.csv PATH.RCK [--grid]\n"
        "       soundmask --predict-privacy OUT.csv PATH.RCK\n"
        "       soundmask --list-rooms OUT.csv FILE [--page N] [--layers A,B] [--scale S]\n"
        "       soundmask --cable-schedule OUT.csv PATH.RCK\n"
        "       soundmask --compare OUT.csv PATH.RCK --from A --to B\n"
        "       soundmask --print-sheet OUT.pdf PATH.RCK [--page N] [--tile a3|letter]\n"
        "       soundmask --export-dxf OUT.dxf PATH.RCK [--page N]\n"
        "       soundmask --setup-server postgresql://USER@HOST[:PORT]/DATABASE\n"
        "       soundmask --analyse-recording OUT.csv REC.wav [--calibration CAL.wav --calibrator-db 94]\n"
        "                 [--mic-response FILE] [--self-noise FILE] [--channel N] [--split T1,T2,...]\n"
        "                 [--locations NAME,NAME,...]\n"
        "\n"
        "Designs and costs sound-masking systems.\n"
        "\n"
        "With a project file, the program starts as usual and then opens the file,\n"
        "as File/Open does.\n"
        "\n"
        "Options:\n"
        "  --export-workbook OUT.xlsx  write the project's workbook (six price lists,\n"
        "                              at the project's own price level) and exit\n"
        "  --print-pdf OUT.pdf         write the project's proposal document (cover, customer\n"
        "                              breakdowns and list, rack, schematic, plans) and exit\n"
        "  --no-appendix               with --print-pdf: leave out the installer's appendix\n"
        "                              (cable schedule, labor build-up, tuning settings)\n"
        "  --units metric|imperial     the output's units (default: the project's own)\n"
        "  --paper a4|letter           the paper of the printed pages (default: the one\n"
        "                              chosen in Default Data, else Letter)\n"
        "  --speech-privacy OUT.csv    read the measurement file MEAS.csv (location and the\n"
        "                              twenty band levels from 100 Hz to 8 kHz per row) and\n"
        "                              write location,LA,SII,AI,PI,class for every row; no\n"
        "                              project is read\n"
        "  --distance M                the talker's distance in metres (default 1)\n"
        "  --speech-loss DB            further loss of the speech in dB (default 0)\n"
        "  --predict-levels OUT.csv    write the predicted masking level of every zone with\n"
        "                              an array (zone,name,mean_dBA,min_dBA,max_dBA,spread_dB,\n"
        "                              within_1dB_pct,target_dBA,drive_W,note) from typical\n"
        "                              speaker data at 1 W a speaker (rated output); a zone\n"
        "                              without figures gives its reason in note\n"
        "  --grid                      with --predict-levels: zone,x_ft,y_ft,dBA for every\n"
        "                              point of a 1 ft grid at listener height instead\n"
        "  --predict-privacy OUT.csv   write the predicted speech privacy of every zone with\n"
        "                              an array (zone,name,SII_2m,SII_4m,SII_8m,D2S_dB,\n"
        "                              LpAS4m_dB,privacy_distance_m): a talker of normal voice\n"
        "                              against the zone's masking at its target level\n"
        "  --list-rooms OUT.csv        write the rooms the drawing FILE holds (an IFC\n"
        "                              building model's spaces, a DXF drawing's closed\n"
        "                              polylines, a PDF plan page's rooms by their labels)\n"
        "                              as storey,name,area_m2,ceiling_height_m,corners, the\n"
        "                              corners x1 y1;x2 y2;... in metres; no project is read\n"
        "  --page N                    with --list-rooms: the PDF plan's page (default 1)\n"
        "  --layers A,B                with --list-rooms: the DXF layers of the rooms\n"
        "                              (default: every layer)\n"
        "  --scale S                   with --list-rooms: the PDF plan's sheet scale\n"
        "                              (1:100, \"1/8 in = 1 ft\"); a PDF needs it\n"
        "  --cable-schedule OUT.csv    write the cable runs of every zone with speakers\n"
        "                              (zone,run,from,to,horizontal_ft,drops_ft,slack_ft,\n"
        "                              waste_ft,total_ft,cable; _m columns in metres in a\n"
        "                              metric project) from the layout on the floor plan\n"
        "  --compare OUT.csv           write the difference between two versions of the\n"
        "                              project (kind,zone,item,from,to,amount): zones and\n"
        "                              speakers added, removed or moved, priced lines,\n"
        "                              labour, wire and the predicted evenness\n"
        "  --from A, --to B            with --compare: the two versions' labels (Base, A, ...)\n"
        "  --print-sheet OUT.pdf       write the speaker layout (rooms, speakers, cable runs,\n"
        "                              labels) on the floor plan's sheet at the sheet's own\n"
        "                              size and scale, one page the size of the sheet\n"
        "  --tile a3|letter            with --print-sheet: the sheet tiled at its own scale\n"
        "                              onto A3 or Letter pages with trim and alignment marks\n"
        "  --export-dxf OUT.dxf        write the speaker layout as a DXF drawing (layers\n"
        "                              SM-SHEET, SM-ROOMS, SM-SPEAKERS, SM-WIRING, SM-RUNS,\n"
        "                              SM-LABELS) at the building's scale, in millimetres or\n"
        "                              inches as the project's units\n"
        "  --page N                    with --print-sheet or --export-dxf: the plan's page\n"
        "                              (default: the page the plan shows first)\n"
        "  --setup-server URL          make the shared database's tables, roles and grants\n"
        "                              (soundmask_estimator, soundmask_pricelist_editor,\n"
        "                              soundmask_admin) and publish the product database as\n"
        "                              its first price list; the password, if the server asks\n"
        "                              for one, comes from ~/.pgpass (or PGPASSFILE)\n"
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
        "  --locations NAME,NAME,...   the parts' location names (default Part 1, Part 2, ...)\n"
        "  -h, --help                  print this help and exit\n"
        "  -v, --version               print the version and exit\n"
        "\n"
        "The output commands open no window and need no display. They exit with\n"
        "status 0 when the file was written; otherwise they print one line naming the\n"
        "file and the reason, exit with a non-zero status and leave no output file.\n"
        "An existing output file is replaced only by a complete new one.\n");
}

QString VersionText() { return QStringLiteral("soundmask ") + ProgramVersion() + QLatin1Char('\n'); }

} // namespace frame
