#include "frame/ui/qt_batch.h"
#include "frame/capabilities.h"

#include "units/units.h"
#include "units/units_switch.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "documents/batch_document.h"
#include "planfile/reader/plan_reader_client.h"
#include "frame/batch.h"
#include "paper/paper_choice.h"
#include "plans/sheet_print.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "server/server_setup.h"
#include "store/catalogue_loader.h"

namespace frame {

namespace {

// A batch run asks nothing: should any code try a box, the box is not
// shown, its text is kept as the run's failure and the answer is the one
// that changes nothing.
class RefusingDialogs : public platform::Dialogs {
public:
    platform::Answer show(const platform::Message& m) override
    {
        if (first.isEmpty()) first = m.text.trimmed().section(QLatin1Char('\n'), 0, 0);
        switch (m.buttons) {
        case platform::Buttons::YesNo:
        case platform::Buttons::YesNoCancel: return platform::Answer::No;
        default: return platform::Answer::Cancel;
        }
    }
    QString openFile(const platform::FileDialogRequest&) override { return QString(); }
    QString saveFile(const platform::FileDialogRequest&) override { return QString(); }
    void setBusy(bool) override {}
    QString first;
};

// The document on the PDF printer on `paper`, its one print job written
// into folder.
QString makePdfIn(platform::PaperSize paper, bool withoutAppendix, const QString& folder, QString* why)
{
    platform::SetPdfFolder(folder);
    std::vector<platform::Message> messages;
    try {
        std::unique_ptr<platform::QtPrinter> prn = platform::QtPrinter::Pdf(paper);
        messages = documents::DrawBatchDocument(*prn, withoutAppendix);
        prn->EndDoc();
    } catch (const std::exception& e) {
        *why = QString::fromUtf8(e.what());
        return QString();
    }
    if (!messages.empty()) {
        *why = QStringLiteral("the document could not be printed (") +
               messages.front().text.trimmed().section(QLatin1Char('\n'), 0, 0) + QStringLiteral(")");
        return QString();
    }
    const QString made = platform::LastPdfFile();
    if (made.isEmpty() || QFileInfo(made).absolutePath() != QFileInfo(folder).absoluteFilePath()) {
        *why = QStringLiteral("the document has no page");
        return QString();
    }
    return made;
}

// The layout on the plan's sheet on the PDF printer, its one print job
// written into folder.
QString makeSheetIn(int page, const QString& tile, const QString& folder, QString* why)
{
    platform::SetPdfFolder(folder);
    const plans::SheetPaper paper = tile == QLatin1String("a3")       ? plans::SheetPaper::A3
                                    : tile == QLatin1String("letter") ? plans::SheetPaper::Letter
                                                                      : plans::SheetPaper::Sheet;
    std::vector<platform::Message> messages;
    try {
        std::unique_ptr<platform::QtPrinter> prn = platform::QtPrinter::Pdf();
        messages = plans::PrintOnSheet(*prn, store::Prj(), BatchPlanPage(page), paper);
    } catch (const std::exception& e) {
        *why = QString::fromUtf8(e.what());
        return QString();
    }
    if (!messages.empty()) {
        *why = messages.front().text.trimmed().section(QLatin1Char('\n'), 0, 0);
        if (why->endsWith(QLatin1Char('.'))) why->chop(1);
        return QString();
    }
    const QString made = platform::LastPdfFile();
    if (made.isEmpty() || QFileInfo(made).absolutePath() != QFileInfo(folder).absoluteFilePath()) {
        *why = QStringLiteral("the sheet has no page");
        return QString();
    }
    return made;
}

int fail(const BatchFailure& f)
{
    std::fprintf(stderr, "%s\n", BatchFailureLine(f).toLocal8Bit().constData());
    return 1;
}

} // namespace

int RunBatch(const CommandLine& c, const QString& appFolder)
{
    RegisterCapabilities();  // before the project file is read
    floorplan::SetClicksExpected(false);  // a plan's readers: no clicks' own among them
    RefusingDialogs refusing;
    platform::SetDialogs(&refusing);
    struct Restore {
        ~Restore() { platform::SetDialogs(nullptr); }
    } restore;

    if (c.mode == CommandLine::Mode::SetupServer) {
        const server::SetupReport r =
            server::RunSetupServer(c.serverUrl, QDir(appFolder).filePath(store::ProductDatabaseName()));
        for (const QString& line : r ? *r : r.fault().done)
            std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
        if (!r) std::fprintf(stderr, "soundmask: %s\n", r.Why().toLocal8Bit().constData());
        return r ? 0 : 1;
    }
    if (c.mode == CommandLine::Mode::AnalyseRecording) {
        std::vector<BatchFailure> warnings;
        if (auto f = RunAnalyseRecording(c, &warnings)) return fail(*f);
        for (const BatchFailure& w : warnings)
            std::fprintf(stderr, "%s\n", BatchWarningLine(w).toLocal8Bit().constData());
        return 0;
    }
    if (c.mode == CommandLine::Mode::SpeechPrivacy) {
        if (auto f = RunSpeechPrivacy(c.output, c.measurements, c.distanceM, c.speechLossDb)) return fail(*f);
        return 0;
    }
    if (c.mode == CommandLine::Mode::ListRooms) {
        std::vector<BatchFailure> roomNotes;
        if (auto f = RunListRooms(c.output, c.drawing, c.page, c.layers, c.sheetFeetPerInch, &roomNotes)) return fail(*f);
        for (const BatchFailure& n : roomNotes)
            std::fprintf(stderr, "%s\n", BatchWarningLine(n).toLocal8Bit().constData());
        return 0;
    }
    if (auto f = CheckBatchOutput(c.output, c.project)) return fail(*f);
    std::vector<BatchFailure> notes;
    QStringList designFaults;
    if (auto f = LoadBatchProject(appFolder, c.project, &notes, &designFaults)) return fail(*f);
    // The output's units; the project file is not written.
    if (const std::optional<units::System> s = units::SystemFromName(c.units)) units::UseSystemForOutput(*s);
    // The predicted levels and privacy need no prices.
    const bool predicting = c.mode == CommandLine::Mode::PredictLevels || c.mode == CommandLine::Mode::PredictPrivacy ||
                            c.mode == CommandLine::Mode::CableSchedule || c.mode == CommandLine::Mode::Compare;
    const bool layout = c.mode == CommandLine::Mode::PrintSheet || c.mode == CommandLine::Mode::ExportDxf;
    if (!predicting && !layout)
        if (auto f = PriceBatchProject()) return fail(*f);
    // the paper is read after the project, from the data folder it set
    const platform::PaperSize paper = paper::BatchPaper(c.paper);
    const bool withoutAppendix = c.withoutAppendix;
    const BatchMaker pdfIn = [paper, withoutAppendix](const QString& folder, QString* why) {
        return makePdfIn(paper, withoutAppendix, folder, why);
    };
    const bool grid = c.grid;
    const BatchMaker levelsIn = [grid](const QString& folder, QString* why) {
        return MakePredictedLevelsIn(folder, grid, why);
    };
    QStringList privacyNotes;
    const BatchMaker privacyIn = [&privacyNotes](const QString& folder, QString* why) {
        return MakePredictedPrivacyIn(folder, &privacyNotes, why);
    };
    // A version the project lacks is the project's fault: told before any
    // output is begun.
    QByteArray comparison;
    if (c.mode == CommandLine::Mode::Compare) {
        const platform::Outcome<QByteArray> csv = ComparisonCsv(c.fromVersion, c.toVersion);
        if (!csv) return fail(BatchFailure{c.project, csv.Why()});
        comparison = *csv;
    }
    const BatchMaker compareIn = [&comparison](const QString& folder, QString* why) {
        return MakeComparisonIn(folder, comparison, why);
    };
    const int page = c.page;
    const QString tile = c.tile;
    const BatchMaker sheetIn = [page, tile](const QString& folder, QString* why) {
        return makeSheetIn(page, tile, folder, why);
    };
    const BatchMaker dxfIn = [page](const QString& folder, QString* why) { return MakeLayoutDxfIn(folder, page, why); };
    const BatchMaker inner = c.mode == CommandLine::Mode::PrintSheet         ? sheetIn
                             : c.mode == CommandLine::Mode::ExportDxf      ? dxfIn
                             : c.mode == CommandLine::Mode::PrintPdf         ? pdfIn
                             : c.mode == CommandLine::Mode::PredictLevels  ? levelsIn
                             : c.mode == CommandLine::Mode::PredictPrivacy ? privacyIn
                             : c.mode == CommandLine::Mode::CableSchedule  ? BatchMaker(MakeCableScheduleIn)
                             : c.mode == CommandLine::Mode::Compare        ? compareIn
                                                                           : BatchMaker(MakeWorkbookIn);
    const BatchMaker make = [&](const QString& folder, QString* why) {
        const QString made = inner(folder, why);
        // Something wanted to tell the user about a problem: the file is
        // not trusted, and never takes the target's name.
        if (!refusing.first.isEmpty()) {
            *why = refusing.first;
            return QString();
        }
        return made;
    };
    if (auto f = WriteBatchFile(c.output, make)) return fail(*f);
    // Written, but without what of the floor plan could not be printed.
    if (c.mode == CommandLine::Mode::PrintPdf)
        for (const BatchFailure& n : PlanPrintNotes())
            std::fprintf(stderr, "%s\n", BatchWarningLine(n).toLocal8Bit().constData());
    // Written, but without what a missing owner or defaults file gives
    // (the predictions take nothing from them).
    if (!predicting && !layout)
        for (const BatchFailure& n : notes)
            std::fprintf(stderr, "%s\n", BatchWarningLine(n).toLocal8Bit().constData());
    // What the design read holds that the rules refuse (its zone is left out).
    for (const QString& n : designFaults)
        std::fprintf(stderr, "%s\n", BatchWarningLine(BatchFailure{c.project, n}).toLocal8Bit().constData());
    // Zones written without their privacy figures, and why.
    for (const QString& n : privacyNotes)
        std::fprintf(stderr, "%s\n", BatchWarningLine(BatchFailure{c.output, n}).toLocal8Bit().constData());
    return 0;
}

} // namespace frame
