// The layout commands: the speaker layout of a plan page on the plan's
// sheet (--print-sheet, --tile) or as a DXF drawing (--export-dxf).
#include "frame/batch_commands.h"

#include <QFileInfo>

#include "plans/sheet_print.h"
#include "platform/printer.h"
#include "store/store.h"

namespace frame {

namespace {

// The output, the project file and the page of a layout command.
QString readLayoutCommand(const BatchArguments& a, const QString& command, CommandLine& c, int* page)
{
    // A layout command reads its output, then its one project file, then --page, and the first
    // line of refusal wins.
    if (QString why = ReadOutputName(a, command, &c.output); !why.isEmpty()) return why;
    if (QString why = ReadProjectName(a, command, &c.project); !why.isEmpty()) return why;
    return ReadPageOption(a, page);
}

// The same goes-with text as the rooms command's --page, so the refusal line names all three
// commands that share the option.
BatchOption layoutPage()
{
    return PageOption(QStringLiteral("--list-rooms, --print-sheet or --export-dxf"));
}

// The layout on the plan's sheet on the PDF printer, its one print job
// written into folder.
QString makeSheetIn(const BatchSession& s, int page, const QString& tile, const QString& folder, QString* why)
{
    // The parse only stores "a3", "letter" or "", so any other tile falls through to the sheet's
    // own size.
    const plans::SheetPaper paper = tile == QLatin1String("a3")       ? plans::SheetPaper::A3
                                    : tile == QLatin1String("letter") ? plans::SheetPaper::Letter
                                                                      : plans::SheetPaper::Sheet;
    std::vector<platform::Message> messages;
    QString made;
    // The page and paper are captured by value; store::Prj() is the project RunProjectCommand has
    // already read before it calls make.
    const PdfDraw draw = [page, paper](platform::Printer& prn) {
        return plans::PrintOnSheet(prn, store::Prj(), BatchPlanPage(page), paper);
    };
    // When printPdf fails it has set *why itself; "" with *why set is how every failure of this
    // function returns.
    if (!s.printPdf(folder, platform::PaperSize::Letter, draw, &messages, &made, why)) return QString();
    // Any message the drawing returned fails the sheet: its first line, trimmed and without a
    // final full stop, so "No plan.\nMore" gives "No plan".
    if (!messages.empty()) {
        *why = messages.front().text.trimmed().section(QLatin1Char('\n'), 0, 0);
        if (why->endsWith(QLatin1Char('.'))) why->chop(1);
        return QString();
    }
    // The file must lie directly in folder (its directory equals the folder's absolute path); ""
    // means the print job wrote no page.
    if (made.isEmpty() || QFileInfo(made).absolutePath() != QFileInfo(folder).absoluteFilePath()) {
        *why = QStringLiteral("the sheet has no page");
        return QString();
    }
    return made;
}

} // namespace

// The sheet is drawn on a PDF printer, so the command needs the GUI side of Qt (needsWindows).
BatchCommand PrintSheetCommand()
{
    BatchCommand b;
    b.name = QStringLiteral("print-sheet");
    b.valueName = QStringLiteral("OUT.pdf");
    b.options = {layoutPage(),
                 {QCommandLineOption(QStringLiteral("tile"), QString(), QStringLiteral("a3|letter")),
                  QStringLiteral("--print-sheet")}};
    b.usage = QStringLiteral("       soundmask --print-sheet OUT.pdf PATH.RCK [--page N] [--tile a3|letter]\n");
    b.help = QStringLiteral(
        "  --print-sheet OUT.pdf       write the speaker layout (rooms, speakers, cable runs,\n"
        "                              labels) on the floor plan's sheet at the sheet's own\n"
        "                              size and scale, one page the size of the sheet\n"
        "  --tile a3|letter            with --print-sheet: the sheet tiled at its own scale\n"
        "                              onto A3 or Letter pages with trim and alignment marks\n");
    b.needsWindows = true;
    ReadsAndRuns<PrintSheetArgs>(
        b,
        [](const BatchArguments& a, CommandLine& c, PrintSheetArgs& sheet) {
            if (QString why = readLayoutCommand(a, QStringLiteral("print-sheet"), c, &sheet.page); !why.isEmpty())
                return why;
            // The tile is trimmed and lowercased, so " A3 " is stored as "a3"; a refusal quotes
            // the value as given.
            if (a.isSet(QStringLiteral("tile"))) {
                const QString t = a.value(QStringLiteral("tile")).trimmed().toLower();
                if (t != QLatin1String("a3") && t != QLatin1String("letter"))
                    return QStringLiteral("--tile takes a3 or letter, not \"%1\"").arg(a.value(QStringLiteral("tile")));
                sheet.tile = t;
            }
            return QString();
        },
        [](const CommandLine& c, const PrintSheetArgs& sheet, const BatchSession& s) {
            ProjectCommandRun how;
            // The sheet arguments and the session are captured by reference, which holds because
            // RunProjectCommand calls make within this run.
            how.make = [&sheet, &s](const QString& folder, QString* why) {
                return makeSheetIn(s, sheet.page, sheet.tile, folder, why);
            };
            return RunProjectCommand(c, s, how);
        });
    return b;
}

// The DXF export reads only --page besides its output and project, with no options of its own.
BatchCommand ExportDxfCommand()
{
    BatchCommand b;
    b.name = QStringLiteral("export-dxf");
    b.valueName = QStringLiteral("OUT.dxf");
    b.options = {layoutPage()};
    b.usage = QStringLiteral("       soundmask --export-dxf OUT.dxf PATH.RCK [--page N]\n");
    b.help = QStringLiteral(
        "  --export-dxf OUT.dxf        write the speaker layout as a DXF drawing (layers\n"
        "                              SM-SHEET, SM-ROOMS, SM-SPEAKERS, SM-WIRING, SM-RUNS,\n"
        "                              SM-LABELS) at the building's scale, in millimetres or\n"
        "                              inches as the project's units\n"
        "  --page N                    with --print-sheet or --export-dxf: the plan's page\n"
        "                              (default: the page the plan shows first)\n");
    ReadsAndRuns<ExportDxfArgs>(
        b,
        [](const BatchArguments& a, CommandLine& c, ExportDxfArgs& dxf) {
            return readLayoutCommand(a, QStringLiteral("export-dxf"), c, &dxf.page);
        },
        [](const CommandLine& c, const ExportDxfArgs& dxf, const BatchSession& s) {
            ProjectCommandRun how;
            // The page is copied into the lambda, so make does not depend on dxf outliving it.
            how.make = [page = dxf.page](const QString& folder, QString* why) { return MakeLayoutDxfIn(folder, page, why); };
            return RunProjectCommand(c, s, how);
        });
    return b;
}

} // namespace frame
