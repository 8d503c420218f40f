#include "frame/command_line.h"

#include <QCommandLineParser>
#include <QFile>

#include "platform/new_files.h"

#ifndef SOUNDMASK_VERSION
#define SOUNDMASK_VERSION "0"
#endif

namespace frame {

namespace {

const QString ExportOption = QStringLiteral("export-workbook");
const QString PdfOption = QStringLiteral("print-pdf");
const QString PaperOption = QStringLiteral("paper");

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

} // namespace

QString ProgramVersion() { return QStringLiteral(SOUNDMASK_VERSION); }

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption exportBook(ExportOption, QString(), QStringLiteral("OUT.xlsx"));
    const QCommandLineOption printPdf(PdfOption, QString(), QStringLiteral("OUT.pdf"));
    const QCommandLineOption paperSize(PaperOption, QString(), QStringLiteral("a4|letter"));
    parser.addOptions({help, version, exportBook, printPdf, paperSize});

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
    if (files.size() > 1) return invalid(QStringLiteral("only one project file can be given"));
    CommandLine c;
    if (!files.isEmpty()) {
        if (!usableName(files.first())) return invalid(QStringLiteral("the project file name is not usable"));
        c.project = files.first();
    }

    const bool toBook = parser.isSet(exportBook);
    const bool toPdf = parser.isSet(printPdf);
    if (parser.isSet(paperSize)) {
        if (!toBook && !toPdf) return invalid(QStringLiteral("--paper goes with --export-workbook or --print-pdf"));
        if (parser.values(paperSize).size() > 1) return invalid(QStringLiteral("--paper is given more than once"));
        c.paper = platform::ParsePaperName(parser.value(paperSize));
        if (!c.paper)
            return invalid(QStringLiteral("--paper takes a4 or letter, not \"%1\"").arg(parser.value(paperSize)));
    }
    if (!toBook && !toPdf) return c;
    if (toBook && toPdf) return invalid(QStringLiteral("give one of --export-workbook and --print-pdf"));
    const QCommandLineOption& chosen = toBook ? exportBook : printPdf;
    if (parser.values(chosen).size() > 1)
        return invalid(QStringLiteral("--%1 is given more than once").arg(chosen.names().first()));
    c.mode = toBook ? CommandLine::Mode::ExportWorkbook : CommandLine::Mode::PrintPdf;
    c.output = parser.value(chosen);
    if (!usableName(c.output)) return invalid(QStringLiteral("the output file name is not usable"));
    if (c.project.isEmpty())
        return invalid(QStringLiteral("--%1 needs the project file (PATH.RCK)").arg(chosen.names().first()));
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
    return c.mode == CommandLine::Mode::ExportWorkbook || c.mode == CommandLine::Mode::PrintPdf;
}

QString HelpText()
{
    return QStringLiteral(
        "Usage: soundmask [PATH.RCK]\n"
        "       soundmask --export-workbook OUT.xlsx PATH.RCK\n"
        "       soundmask --print-pdf OUT.pdf PATH.RCK\n"
        "       (either with --paper a4|letter)\n"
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
        "  --paper a4|letter           the paper of the printed pages (default: the one\n"
        "                              chosen in Default Data, else Letter)\n"
        "  -h, --help                  print this help and exit\n"
        "  -v, --version               print the version and exit\n"
        "\n"
        "The two output commands open no window and need no display. They exit with\n"
        "status 0 when the file was written; otherwise they print one line naming the\n"
        "file and the reason, exit with a non-zero status and leave no output file.\n"
        "An existing output file is replaced only by a complete new one.\n");
}

QString VersionText() { return QStringLiteral("soundmask ") + ProgramVersion() + QLatin1Char('\n'); }

} // namespace frame
