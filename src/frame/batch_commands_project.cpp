// The commands on a project file that write a priced or predicted output:
// the workbook, the proposal, the predicted levels and privacy, the cable
// schedule and the difference of two versions.
#include "frame/batch_commands.h"

#include <QFileInfo>
#include <memory>

#include "documents/batch_document.h"
#include "paper/paper_choice.h"
#include "platform/printer.h"

namespace frame {

namespace {

// The output and the project file of a project command: "" or why not.
QString readProjectCommand(const BatchArguments& a, const QString& command, CommandLine& c)
{
    // The output is read before the project, so an output error is told first.
    if (QString why = ReadOutputName(a, command, &c.output); !why.isEmpty()) return why;
    return ReadProjectName(a, command, &c.project);
}

// The output, the project file, --units and --paper of the workbook and
// the proposal.
QString readOutputForm(const BatchArguments& a, const QString& command, CommandLine& c, OutputFormArgs& form)
{
    // --units and --paper are checked before the output and the project, so their lines come
    // first. The units must match "metric" or "imperial" exactly, untrimmed and case-sensitive.
    if (a.isSet(QStringLiteral("units"))) {
        form.units = a.value(QStringLiteral("units"));
        if (form.units != QLatin1String("metric") && form.units != QLatin1String("imperial"))
            return QStringLiteral("--units takes metric or imperial");
    }
    if (a.isSet(QStringLiteral("paper"))) {
        // A paper name ParsePaperName does not know leaves form.paper empty, and the value is
        // quoted as given in the refusal.
        form.paper = platform::ParsePaperName(a.value(QStringLiteral("paper")));
        if (!form.paper) return QStringLiteral("--paper takes a4 or letter, not \"%1\"").arg(a.value(QStringLiteral("paper")));
    }
    return readProjectCommand(a, command, c);
}

// The proposal on the PDF printer on `paper`, its one print job written
// into folder.
QString makeProposalIn(const BatchSession& s, platform::PaperSize paper, bool withoutAppendix, const QString& folder,
                       QString* why)
{
    std::vector<platform::Message> messages;
    QString made;
    // The draw ends the printer's document itself after the proposal is drawn, and returns the
    // drawing's messages for makeProposalIn to judge.
    const PdfDraw draw = [withoutAppendix](platform::Printer& prn) {
        std::vector<platform::Message> m = documents::DrawBatchDocument(prn, withoutAppendix);
        prn.EndDoc();
        return m;
    };
    // When printPdf fails it has set *why; "" with *why set is each failure's return.
    if (!s.printPdf(folder, paper, draw, &messages, &made, why)) return QString();
    // Any message fails the proposal: its first trimmed line is wrapped as "the document could not
    // be printed (...)".
    if (!messages.empty()) {
        *why = QStringLiteral("the document could not be printed (") +
               messages.front().text.trimmed().section(QLatin1Char('\n'), 0, 0) + QStringLiteral(")");
        return QString();
    }
    // The made file must lie directly in folder; "" or a file elsewhere is taken as a document
    // without a page.
    if (made.isEmpty() || QFileInfo(made).absolutePath() != QFileInfo(folder).absoluteFilePath()) {
        *why = QStringLiteral("the document has no page");
        return QString();
    }
    return made;
}

} // namespace

// The workbook is priced, in the units given or the project's own.
BatchCommand ExportWorkbookCommand()
{
    BatchCommand b;
    b.name = QStringLiteral("export-workbook");
    b.valueName = QStringLiteral("OUT.xlsx");
    b.options = {UnitsOption(), PaperOption()};
    b.usage = QStringLiteral("       soundmask --export-workbook OUT.xlsx PATH.RCK\n");
    b.help = QStringLiteral(
        "  --export-workbook OUT.xlsx  write the project's workbook (six price lists,\n"
        "                              at the project's own price level) and exit\n");
    ReadsAndRuns<OutputFormArgs>(
        b,
        [](const BatchArguments& a, CommandLine& c, OutputFormArgs& form) {
            return readOutputForm(a, QStringLiteral("export-workbook"), c, form);
        },
        [](const CommandLine& c, const OutputFormArgs& form, const BatchSession& s) {
            ProjectCommandRun how;
            how.units = form.units;
            how.priced = true;
            // MakeWorkbookIn already has the shape of a maker, so it is used directly without a
            // lambda.
            how.make = MakeWorkbookIn;
            return RunProjectCommand(c, s, how);
        });
    return b;
}

// The proposal takes --no-appendix of its own and shares --units and --paper with the workbook; it
// needs the GUI side of Qt for its PDF printer.
BatchCommand PrintPdfCommand()
{
    BatchCommand b;
    b.name = QStringLiteral("print-pdf");
    b.valueName = QStringLiteral("OUT.pdf");
    b.options = {{QCommandLineOption(QStringLiteral("no-appendix")), QStringLiteral("--print-pdf")}, UnitsOption(),
                 PaperOption()};
    b.usage = QStringLiteral(
        "       soundmask --print-pdf OUT.pdf PATH.RCK [--no-appendix]\n"
        "       (either with --units metric|imperial and --paper a4|letter)\n");
    b.help = QStringLiteral(
        "  --print-pdf OUT.pdf         write the project's proposal document (cover, customer\n"
        "                              breakdowns and list, rack, schematic, plans) and exit\n"
        "  --no-appendix               with --print-pdf: leave out the installer's appendix\n"
        "                              (cable schedule, labor build-up, tuning settings)\n"
        "  --units metric|imperial     the output's units (default: the project's own)\n"
        "  --paper a4|letter           the paper of the printed pages (default: the one\n"
        "                              chosen in Default Data, else Letter)\n");
    b.needsWindows = true;
    ReadsAndRuns<ProposalArgs>(
        b,
        [](const BatchArguments& a, CommandLine& c, ProposalArgs& p) {
            // --no-appendix is a flag, so reading it cannot fail and it is set before the shared
            // checks run.
            p.withoutAppendix = a.isSet(QStringLiteral("no-appendix"));
            return readOutputForm(a, QStringLiteral("print-pdf"), c, p);
        },
        [](const CommandLine& c, const ProposalArgs& p, const BatchSession& s) {
            ProjectCommandRun how;
            how.units = p.units;
            how.priced = true;
            // The arguments and session are captured by reference; RunProjectCommand calls make
            // while this run's frame is live.
            how.make = [&p, &s](const QString& folder, QString* why) {
                // the paper is read after the project, from the data folder it set
                return makeProposalIn(s, paper::BatchPaper(p.paper), p.withoutAppendix, folder, why);
            };
            // Written, but without what of the floor plan could not be printed.
            how.firstWarnings = PlanPrintNotes;
            return RunProjectCommand(c, s, how);
        });
    return b;
}

// The predicted levels take only the --grid flag besides the output and project.
BatchCommand PredictLevelsCommand()
{
    BatchCommand b;
    b.name = QStringLiteral("predict-levels");
    b.valueName = QStringLiteral("OUT.csv");
    b.options = {{QCommandLineOption(QStringLiteral("grid")), QStringLiteral("--predict-levels")}};
    b.usage = QStringLiteral("       soundmask --predict-levels OUT.csv PATH.RCK [--grid]\n");
    b.help = QStringLiteral(
        "  --predict-levels OUT.csv    write the predicted masking level of every zone with\n"
        "                              an array (zone,name,mean_dBA,min_dBA,max_dBA,spread_dB,\n"
        "                              within_1dB_pct,target_dBA,drive_W,note) from typical\n"
        "                              speaker data at 1 W a speaker (rated output); a zone\n"
        "                              without figures gives its reason in note\n"
        "  --grid                      with --predict-levels: zone,x_ft,y_ft,dBA for every\n"
        "                              point of a 1 ft grid at listener height instead\n");
    ReadsAndRuns<PredictLevelsArgs>(
        b,
        [](const BatchArguments& a, CommandLine& c, PredictLevelsArgs& p) {
            // --grid is a flag read before the output and project; it cannot fail.
            p.grid = a.isSet(QStringLiteral("grid"));
            return readProjectCommand(a, QStringLiteral("predict-levels"), c);
        },
        [](const CommandLine& c, const PredictLevelsArgs& p, const BatchSession& s) {
            ProjectCommandRun how;
            how.make = [grid = p.grid](const QString& folder, QString* why) {
                return MakePredictedLevelsIn(folder, grid, why);
            };
            return RunProjectCommand(c, s, how);
        });
    return b;
}

// With no arguments of its own, the privacy command sets parse and run directly rather than
// through ReadsAndRuns.
BatchCommand PredictPrivacyCommand()
{
    BatchCommand b;
    b.name = QStringLiteral("predict-privacy");
    b.valueName = QStringLiteral("OUT.csv");
    b.usage = QStringLiteral("       soundmask --predict-privacy OUT.csv PATH.RCK\n");
    b.help = QStringLiteral(
        "  --predict-privacy OUT.csv   write the predicted speech privacy of every zone with\n"
        "                              an array (zone,name,SII_2m,SII_4m,SII_8m,D2S_dB,\n"
        "                              LpAS4m_dB,privacy_distance_m): a talker of normal voice\n"
        "                              against the zone's masking at its target level\n");
    b.parse = [](const BatchArguments& a, CommandLine& c) { return readProjectCommand(a, QStringLiteral("predict-privacy"), c); };
    b.run = [](const CommandLine& c, const BatchSession& s) {
        // make fills notes and lastWarnings reads them; RunProjectCommand calls the warnings after
        // the file is made, so both see the same list.
        QStringList notes;
        ProjectCommandRun how;
        how.make = [&notes](const QString& folder, QString* why) { return MakePredictedPrivacyIn(folder, &notes, why); };
        // Zones written without their privacy figures, and why.
        how.lastWarnings = [&notes, &c] {
            std::vector<BatchFailure> w;
            // Each note becomes a warning on the output file, "soundmask: OUT.csv: note".
            for (const QString& n : notes) w.push_back(BatchFailure{c.output, n});
            return w;
        };
        return RunProjectCommand(c, s, how);
    };
    return b;
}

// The cable schedule reads only its output and project and uses MakeCableScheduleIn as its maker.
BatchCommand CableScheduleCommand()
{
    BatchCommand b;
    b.name = QStringLiteral("cable-schedule");
    b.valueName = QStringLiteral("OUT.csv");
    b.usage = QStringLiteral("       soundmask --cable-schedule OUT.csv PATH.RCK\n");
    b.help = QStringLiteral(
        "  --cable-schedule OUT.csv    write the cable runs of every zone with speakers\n"
        "                              (zone,run,from,to,horizontal_ft,drops_ft,slack_ft,\n"
        "                              waste_ft,total_ft,cable; _m columns in metres in a\n"
        "                              metric project) from the layout on the floor plan\n");
    b.parse = [](const BatchArguments& a, CommandLine& c) { return readProjectCommand(a, QStringLiteral("cable-schedule"), c); };
    b.run = [](const CommandLine& c, const BatchSession& s) {
        ProjectCommandRun how;
        how.make = MakeCableScheduleIn;
        return RunProjectCommand(c, s, how);
    };
    return b;
}

// --from and --to each take a version's label and go with --compare only.
BatchCommand CompareCommand()
{
    BatchCommand b;
    b.name = QStringLiteral("compare");
    b.valueName = QStringLiteral("OUT.csv");
    b.options = {{QCommandLineOption(QStringLiteral("from"), QString(), QStringLiteral("A")), QStringLiteral("--compare")},
                 {QCommandLineOption(QStringLiteral("to"), QString(), QStringLiteral("B")), QStringLiteral("--compare")}};
    b.usage = QStringLiteral("       soundmask --compare OUT.csv PATH.RCK --from A --to B\n");
    b.help = QStringLiteral(
        "  --compare OUT.csv           write the difference between two versions of the\n"
        "                              project (kind,zone,item,from,to,amount): zones and\n"
        "                              speakers added, removed or moved, priced lines,\n"
        "                              labour, wire and the predicted evenness\n"
        "  --from A, --to B            with --compare: the two versions' labels (Base, A, ...)\n");
    ReadsAndRuns<CompareArgs>(
        b,
        [](const BatchArguments& a, CommandLine& c, CompareArgs& v) {
            if (QString why = readProjectCommand(a, QStringLiteral("compare"), c); !why.isEmpty()) return why;
            // --from is checked before --to, so with both absent only --from is told; a label of
            // spaces alone is refused as empty.
            for (const QString& name : {QStringLiteral("from"), QStringLiteral("to")}) {
                if (!a.isSet(name)) return QStringLiteral("--compare needs --%1 and the version's label").arg(name);
                if (a.value(name).trimmed().isEmpty()) return QStringLiteral("--%1 needs a version's label").arg(name);
            }
            // The labels are stored trimmed: " A " compares version "A".
            v.fromVersion = a.value(QStringLiteral("from")).trimmed();
            v.toVersion = a.value(QStringLiteral("to")).trimmed();
            return QString();
        },
        [](const CommandLine& c, const CompareArgs& v, const BatchSession& s) {
            // prepare fills comparison and make writes it; RunProjectCommand calls prepare before
            // make, so make never sees an empty array from a comparison that failed.
            QByteArray comparison;
            ProjectCommandRun how;
            // A version the project lacks is the project's fault: told before
            // any output is begun.
            how.prepare = [&]() -> std::optional<BatchFailure> {
                const platform::Outcome<QByteArray> csv = ComparisonCsv(v.fromVersion, v.toVersion);
                // An unknown version is blamed on the project file, with ComparisonCsv's reason as
                // the line.
                if (!csv) return BatchFailure{c.project, csv.Why()};
                comparison = *csv;
                return std::nullopt;
            };
            how.make = [&comparison](const QString& folder, QString* why) {
                return MakeComparisonIn(folder, comparison, why);
            };
            return RunProjectCommand(c, s, how);
        });
    return b;
}

} // namespace frame
