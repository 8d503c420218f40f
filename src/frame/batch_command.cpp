/*
 * Keeps one process-wide list of batch commands, along with the helpers the commands share for
 * reading arguments and printing results. RegisterBatchCommands fills the list, and registering a
 * name a second time replaces the earlier entry where it stands. RunProjectCommand is the common
 * path for commands that work on a project: check the output, load, choose units, price and
 * prepare when asked, write through WriteBatchFile, then print warnings in a fixed order. It
 * returns 0, or 1 after printing a single failure line.
 */
#include "frame/batch_command.h"

#include <QCommandLineParser>
#include <QLocale>

#include <cmath>
#include <cstdio>

#include "frame/batch_commands.h"
#include "units/units.h"
#include "units/units_switch.h"

namespace frame {

namespace {

std::vector<BatchCommand>& registered()
{
    // The function-local static is made on first use, so a registration from any point in start-up
    // finds the list already built.
    static std::vector<BatchCommand> commands;
    return commands;
}

} // namespace

bool BatchArguments::isSet(const QString& option) const { return parser.isSet(option); }
QString BatchArguments::value(const QString& option) const { return parser.value(option); }

void RegisterBatchCommand(BatchCommand command)
{
    // Replacing in place keeps the command's first position in the list.
    for (BatchCommand& b : registered())
        if (b.name == command.name) {
            b = std::move(command);
            return;
        }
    registered().push_back(std::move(command));
}

const std::vector<BatchCommand>& BatchCommands() { return registered(); }

const BatchCommand* FindBatchCommand(const QString& name)
{
    // An empty name never matches, even if a command was registered with one.
    if (name.isEmpty()) return nullptr;
    for (const BatchCommand& b : registered())
        if (b.name == name) return &b;
    return nullptr;
}

void RegisterBatchCommands()
{
    RegisterBatchCommand(ExportWorkbookCommand());
    RegisterBatchCommand(PrintPdfCommand());
    RegisterBatchCommand(SpeechPrivacyCommand());
    RegisterBatchCommand(PredictLevelsCommand());
    RegisterBatchCommand(PredictPrivacyCommand());
    RegisterBatchCommand(ListRoomsCommand());
    RegisterBatchCommand(CableScheduleCommand());
    RegisterBatchCommand(CompareCommand());
    RegisterBatchCommand(PrintSheetCommand());
    RegisterBatchCommand(ExportDxfCommand());
    RegisterBatchCommand(SetupServerCommand());
    RegisterBatchCommand(AnalyseRecordingCommand());
}

// Blank names are rejected, and so is any control character below 0x20 or DEL; "out\tx.csv" fails,
// while letters beyond ASCII pass.
bool UsableName(const QString& name)
{
    if (name.trimmed().isEmpty()) return false;
    for (const QChar ch : name)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) return false;
    return true;
}

bool ReadNumber(const QString& text, double& out)
{
    bool ok = false;
    // The C locale reads "1.5" the same way under any user locale, and "1,5" fails. Infinity and
    // NaN are refused, and out is left unchanged on any failure.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return false;
    out = v;
    return true;
}

QString ReadOutputName(const BatchArguments& a, const QString& command, QString* output)
{
    *output = a.value(command);
    if (!UsableName(*output)) return QStringLiteral("the output file name is not usable");
    return QString();
}

QString ReadProjectName(const BatchArguments& a, const QString& command, QString* project)
{
    // The project is the single positional argument; none, or more than one, is a mistake.
    if (a.files.isEmpty()) return QStringLiteral("--%1 needs the project file (PATH.RCK)").arg(command);
    if (a.files.size() > 1) return QStringLiteral("only one project file can be given");
    if (!UsableName(a.files.first())) return QStringLiteral("the project file name is not usable");
    *project = a.files.first();
    return QString();
}

QString ReadPageOption(const BatchArguments& a, int* page)
{
    const QString name = QStringLiteral("page");
    if (!a.isSet(name)) return QString();
    bool ok = false;
    const int n = a.value(name).trimmed().toInt(&ok);
    // Only 1 to 100000 is accepted, so "0" or "abc" fails. When --page is not set, *page keeps its
    // value.
    if (!ok || n < 1 || n > 100000)
        return QStringLiteral("--page \"%1\" is not a page number (1, 2, ...)").arg(a.value(name));
    *page = n;
    return QString();
}

BatchOption PageOption(const QString& goesWith)
{
    return {QCommandLineOption(QStringLiteral("page"), QString(), QStringLiteral("N")), goesWith};
}

BatchOption UnitsOption()
{
    return {QCommandLineOption(QStringLiteral("units"), QString(), QStringLiteral("metric|imperial")),
            QStringLiteral("--export-workbook or --print-pdf")};
}

BatchOption PaperOption()
{
    return {QCommandLineOption(QStringLiteral("paper"), QString(), QStringLiteral("a4|letter")),
            QStringLiteral("--export-workbook or --print-pdf")};
}

int PrintBatchFailure(const BatchFailure& f)
{
    std::fprintf(stderr, "%s\n", BatchFailureLine(f).toLocal8Bit().constData());
    // It returns 1 so the caller can return it directly as the exit status.
    return 1;
}

void PrintBatchWarnings(const std::vector<BatchFailure>& warnings)
{
    for (const BatchFailure& w : warnings)
        std::fprintf(stderr, "%s\n", BatchWarningLine(w).toLocal8Bit().constData());
}

int RunProjectCommand(const CommandLine& c, const BatchSession& s, const ProjectCommandRun& how)
{
    if (auto f = CheckBatchOutput(c.output, c.project)) return PrintBatchFailure(*f);
    std::vector<BatchFailure> notes;
    QStringList designFaults;
    if (auto f = LoadBatchProject(s.appFolder, c.project, &notes, &designFaults)) return PrintBatchFailure(*f);
    // The output's units; the project file is not written.
    if (const std::optional<units::System> u = units::SystemFromName(how.units)) units::UseSystemForOutput(*u);
    if (how.priced)
        if (auto f = PriceBatchProject()) return PrintBatchFailure(*f);
    if (how.prepare)
        if (auto f = how.prepare()) return PrintBatchFailure(*f);
    // The maker is wrapped so a box raised while making the file is seen: s.refused is checked
    // after make, and its text replaces the reason.
    const BatchMaker make = [&](const QString& folder, QString* why) {
        const QString made = how.make(folder, why);
        // Something wanted to tell the user about a problem: the file is
        // not trusted, and never takes the target's name.
        if (const QString refused = s.refused ? s.refused() : QString(); !refused.isEmpty()) {
            *why = refused;
            return QString();
        }
        return made;
    };
    if (auto f = WriteBatchFile(c.output, make)) return PrintBatchFailure(*f);
    // Warnings come out in a fixed order: the command's first warnings, then the startup notes for
    // priced outputs, the design faults, and the command's last warnings.
    if (how.firstWarnings) PrintBatchWarnings(how.firstWarnings());
    // Written, but without what a missing owner or defaults file gives
    // (only the priced outputs take anything from them).
    if (how.priced) PrintBatchWarnings(notes);
    // What the design read holds that the rules refuse (its zone is left out).
    for (const QString& n : designFaults) PrintBatchWarnings({BatchFailure{c.project, n}});
    if (how.lastWarnings) PrintBatchWarnings(how.lastWarnings());
    return 0;
}

} // namespace frame
