#include "frame/command_line_layout.h"

#include <QCommandLineParser>

namespace frame {

namespace {

const QString SheetOption = QStringLiteral("print-sheet");
const QString DxfOption = QStringLiteral("export-dxf");

CommandLine refused(const QString& why)
{
    CommandLine c;
    c.mode = CommandLine::Mode::Invalid;
    c.error = why + QStringLiteral(" (see --help)");
    return c;
}

bool usable(const QString& name)
{
    if (name.trimmed().isEmpty()) return false;
    for (const QChar ch : name)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) return false;
    return true;
}

// Whether an argument names the option (--name, -name, with =value or not).
bool names(const QString& arg, const QString& option)
{
    for (const QString& dashes : {QStringLiteral("--"), QStringLiteral("-")}) {
        const QString o = dashes + option;
        if (arg == o || arg.startsWith(o + QLatin1Char('='))) return true;
    }
    return false;
}

}  // namespace

std::optional<CommandLine> ParseLayoutCommand(const QStringList& arguments)
{
    bool named = false;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        named = named || names(arguments[i], SheetOption) || names(arguments[i], DxfOption);
    if (!named) return std::nullopt;

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption sheet(SheetOption, QString(), QStringLiteral("OUT.pdf"));
    const QCommandLineOption dxf(DxfOption, QString(), QStringLiteral("OUT.dxf"));
    const QCommandLineOption page(QStringLiteral("page"), QString(), QStringLiteral("N"));
    const QCommandLineOption tile(QStringLiteral("tile"), QString(), QStringLiteral("a3|letter"));
    parser.addOptions({sheet, dxf, page, tile});
    if (!parser.parse(arguments)) {
        // an option of another command
        QString why = parser.errorText();
        if (why.endsWith(QLatin1Char('.'))) why.chop(1);
        return refused(why + QStringLiteral(" with --print-sheet or --export-dxf"));
    }
    if (parser.isSet(sheet) && parser.isSet(dxf)) return refused(QStringLiteral("give one of --print-sheet and --export-dxf"));
    const bool toSheet = parser.isSet(sheet);
    const QCommandLineOption& chosen = toSheet ? sheet : dxf;
    for (const QCommandLineOption* o : {&chosen, &page, &tile})
        if (parser.values(*o).size() > 1)
            return refused(QStringLiteral("--%1 is given more than once").arg(o->names().first()));
    CommandLine c;
    c.mode = toSheet ? CommandLine::Mode::PrintSheet : CommandLine::Mode::ExportDxf;
    c.output = parser.value(chosen);
    if (!usable(c.output)) return refused(QStringLiteral("the output file name is not usable"));
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) return refused(QStringLiteral("--%1 needs the project file (PATH.RCK)").arg(chosen.names().first()));
    if (files.size() > 1) return refused(QStringLiteral("only one project file can be given"));
    if (!usable(files.first())) return refused(QStringLiteral("the project file name is not usable"));
    c.project = files.first();
    if (parser.isSet(page)) {
        bool ok = false;
        const int n = parser.value(page).trimmed().toInt(&ok);
        if (!ok || n < 1 || n > 100000)
            return refused(QStringLiteral("--page \"%1\" is not a page number (1, 2, ...)").arg(parser.value(page)));
        c.page = n;
    }
    if (parser.isSet(tile)) {
        if (!toSheet) return refused(QStringLiteral("--tile goes with --print-sheet"));
        const QString t = parser.value(tile).trimmed().toLower();
        if (t != QLatin1String("a3") && t != QLatin1String("letter"))
            return refused(QStringLiteral("--tile takes a3 or letter, not \"%1\"").arg(parser.value(tile)));
        c.tile = t;
    }
    return c;
}

}  // namespace frame
