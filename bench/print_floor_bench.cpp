// The floor of `soundmask --print-pdf` (batch_runs.h): the calls the
// proposal makes on its printer for a project, kept once in this process
// (print_floor/print_calls.h), then made again on the program's PDF printer
// (the same Qt PDF writer, fonts, pictures and outline module) by
// print_floor, a process that does nothing else; its bare start reads the
// same calls and makes them on a printer that draws nothing. printing_ms:
// the floor less its start, what the pages themselves cost a process. For
// the large sample and for the 30-zone design with its floor plan and level
// pages, the goals' two projects.
#include <benchmark/benchmark.h>

#include "smoke.h"
#include "support/test_paths.h"
#include "batch_runs.h"
#include "documents/batch_document.h"
#include "frame/batch.h"
#include "paper/paper_choice.h"
#include "platform/ui/qt_printer.h"
#include "print_floor/print_calls.h"
#include "proposal_design.h"
#include "store/store.h"

#include <QDir>
#include <QProcess>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace {

// The proposal's calls for `project`, read and priced as the batch command
// reads and prices it, kept in callsPath; "" or why not.
std::string KeepPrintCalls(const QString& project, const QString& callsPath)
{
    // as in a fresh process: nothing of what ran before (an owner's name
    // that the program folder's missing defaults would not give)
    store::ResetStore();
    if (frame::LoadBatchProject(testpaths::AppDir(), project) || frame::PriceBatchProject())
        return "the project could not be read";
    QByteArray calls;
    std::string why;
    try {
        if (paper::BatchPaper(std::nullopt) != platform::PaperSize::Letter)
            why = "the floor prints on Letter paper, the project's is another";
        const std::unique_ptr<platform::QtPrinter> measure = platform::QtPrinter::Pdf();
        benchprint::CallLog log(*measure);
        if (why.empty() && !documents::DrawBatchDocument(log).empty()) why = "the proposal could not be printed";
        log.EndDoc();
        if (why.empty() && log.Incomplete()) why = "the proposal made a call the floor cannot keep";
        calls = log.Bytes();
    } catch (const std::exception& e) {
        why = e.what();
    }
    store::ResetStore();  // the next benchmark finds no project
    if (!why.empty()) return why;
    QSaveFile f(callsPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(calls) != calls.size() || !f.commit()) return "the calls could not be kept";
    return {};
}

// What a reader of a PDF finds in it: its pages' texts and its pictures
// (page, size, colours, bits, encoding), from Poppler's own tools.
QString PdfFacts(const QString& pdf)
{
    QString facts;
    for (const QStringList& args : {QStringList{QStringLiteral("pdftotext"), pdf, QStringLiteral("-")},
                                    QStringList{QStringLiteral("pdfimages"), QStringLiteral("-list"), pdf}}) {
        QProcess p;
        p.start(args.first(), args.mid(1));
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QString();
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (args.first() == QLatin1String("pdftotext")) {
                facts += line + QLatin1Char('\n');
                continue;
            }
            // page num type width height color comp bpc enc: not the object's number or size
            const QStringList cells = line.simplified().split(QLatin1Char(' '));
            facts += cells.mid(0, 9).join(QLatin1Char(' ')) + QLatin1Char('\n');
        }
    }
    return facts;
}

void FloorOfPrint(benchmark::State& state, const QString& project, const QTemporaryDir& out)
{
    const QString calls = out.filePath(QStringLiteral("calls"));
    if (const std::string why = KeepPrintCalls(project, calls); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const QString floor = testpaths::BuildDir() + QStringLiteral("/print_floor");
    const QString made = out.filePath(QStringLiteral("command.pdf")), floorMade = out.filePath(QStringLiteral("by_floor.pdf"));
    const QString program = benchbatch::Program();
    const benchbatch::Side sides[] = {
        {program, {QStringLiteral("--version")}},
        {program, {QStringLiteral("--print-pdf"), made, project}},
        {floor, {calls}},
        {floor, {testpaths::AppDir(), calls, floorMade}},
    };
    for (const benchbatch::Side& side : sides)  // untimed: the catalogue's snapshot made, the files' pages read
        if (!benchbatch::RunProgramAt(side.program, side.args)) {
            state.SkipWithError("a run of the print floor failed");
            return;
        }
    // the floor printed the command's document: the same texts and pictures
    const QString facts = PdfFacts(made);
    if (facts.isEmpty() || facts != PdfFacts(floorMade)) {
        state.SkipWithError("the print floor printed another document than the command");
        return;
    }
    benchbatch::FloorRounds(state, sides, "printing_ms", "a run of the print floor failed");
}

void BM_ProcessPrintPdfFloorLargeDesign(benchmark::State& state)
{
    QTemporaryDir out;
    FloorOfPrint(state, QStringLiteral(SAMPLES_DIR "/LARGE_DESIGN.RCK"), out);
}
BENCHMARK(BM_ProcessPrintPdfFloorLargeDesign)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(benchsmoke::MinTime(3.0));

// The 30-zone design (the proposal benchmarks') saved beside its floor sheet.
void BM_ProcessPrintPdfFloorThirtyZones(benchmark::State& state)
{
    QTemporaryDir out;
    QString project;
    if (const std::string why = benchproposal::SaveThirtyZones(QDir(out.path()), &project); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    FloorOfPrint(state, project, out);
}
BENCHMARK(BM_ProcessPrintPdfFloorThirtyZones)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(benchsmoke::MinTime(3.0));

} // namespace
