// The batch commands as a script runs them: each run is the whole program
// process, from its start to its exit status. Goal: the workbook of the full
// sample project (tests/data/samples/LARGE_DESIGN.RCK) under 300 ms; the
// workbook, the predicted levels and the speech privacy within 1.3x, the
// proposal PDF of the sample within 2.5x and of the 30-zone design with its
// floor plan and level pages within 4x the whole-process CPU time of the
// anchor. Anchor: `soundmask --version`, the process that starts and ends
// without a platform, catalogue or project.
//
// A command and its anchor run alternately in the same benchmark, anchor
// then command, command then anchor (paired_cases.h), each run timed alone
// in the CPU time (user + system) of its process and of the helper
// processes it started (the plan readers, waited for even when they end
// after it: children_cpu.h); the counters are the
// medians: anchor_ms, case_ms, their ratio and ratio_min (the fastest over
// the fastest), and case_wall_ms and anchor_wall_ms, the median wall times.
// A figure so taken does not depend on what ran before it, or beside it:
// load on the machine slows both sides of a round alike.
// BM_ProcessVersion is the anchor alone. The runs keep their catalogue
// snapshot in a cache folder of the benchmark's own, made by an untimed run
// first (BM_ProcessPredictLevelsFirstAfterCatalogueChange: without it).
#include <benchmark/benchmark.h>

#include "smoke.h"
#include "support/test_paths.h"
#include "acoustics/measurement_csv.h"
#include "export/export_lists.h"
#include "export/xlsx_file_reader.h"
#include "export/sheet_rows.h"
#include "frame/batch.h"
#include "store/store.h"
#include "workbook_floor/workbook_calls.h"
#include "batch_runs.h"
#include "paired_cases.h"
#include "proposal_design.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "children_cpu.h"

#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using benchbatch::CacheHome;
using benchbatch::RunProgram;
using benchbatch::RunProgramAt;
const QString Program = benchbatch::Program();

QString SnapshotPath() { return CacheHome().filePath(QStringLiteral("soundmask/catalogue.snapshot")); }

// Runs the program with args once an iteration; cpu_ms: its CPU time a run.
void RunEach(benchmark::State& state, const QStringList& args, const char* failure)
{
    const double before = ChildrenCpuMs();
    for (auto _ : state)
        if (!RunProgram(args)) {
            state.SkipWithError(failure);
            return;
        }
    state.counters["cpu_ms"] = benchmark::Counter((ChildrenCpuMs() - before) / double(state.iterations()));
}

// The program with args against `soundmask --version`, alternately, each
// run timed in its own CPU time (the children's clock: the one process
// waited for is the only child that ends between the two readings). One
// untimed run first: every timed one finds the catalogue's snapshot, as
// every run after the first does, unless firstRead removes it before each
// run of the command (the first run after the catalogue changed).
void AgainstVersion(benchmark::State& state, const QStringList& args, const char* failure, bool firstRead = false)
{
    const QStringList version = {QStringLiteral("--version")};
    if (!RunProgram(args)) {
        state.SkipWithError(failure);
        return;
    }
    std::vector<double> wallMs[2];
    benchpair::AlternateSidesTimed(
        state, benchpair::ChildrenCpuSeconds,
        [&](int side) {
            if (side && firstRead) QFile::remove(SnapshotPath());
        },
        [&](int side) {
            const auto start = std::chrono::steady_clock::now();
            const bool ok = RunProgram(side ? args : version);
            wallMs[side].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            return ok;
        },
        [](int) {}, failure);
    if (state.error_occurred()) return;
    state.counters["anchor_wall_ms"] = benchpair::Median(wallMs[0]);
    state.counters["case_wall_ms"] = benchpair::Median(wallMs[1]);
}

void BM_ProcessVersion(benchmark::State& state)
{
    RunEach(state, {QStringLiteral("--version")}, "soundmask --version failed");
}
BENCHMARK(BM_ProcessVersion)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(benchsmoke::MinTime(1.0));

void BM_ProcessExportWorkbookLargeDesign(benchmark::State& state)
{
    QTemporaryDir out;
    AgainstVersion(state,
            {QStringLiteral("--export-workbook"), out.filePath(QStringLiteral("large.xlsx")),
             QStringLiteral(SAMPLES_DIR "/LARGE_DESIGN.RCK")},
            "soundmask --export-workbook failed");
}
BENCHMARK(BM_ProcessExportWorkbookLargeDesign)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(benchsmoke::MinTime(2.0));

// The floor of the workbook command (batch_runs.h): the calls the lists
// make on their workbook for the large sample, kept once in this process,
// then made again on the program's .xlsx writer (the same workbook module
// and library) by workbook_floor, a process that does nothing else.
// library_ms: the floor less its start.
bool KeepWorkbookCalls(const QString& callsPath)
{
    const auto calls = std::make_shared<QByteArray>();
    bool made = false;
    {
        QTemporaryDir dir;
        if (frame::LoadBatchProject(testpaths::AppDir(), QStringLiteral(SAMPLES_DIR "/LARGE_DESIGN.RCK")) ||
            frame::PriceBatchProject())
            return false;
        exporting::ExportSettings s;
        s.folder = dir.path();
        s.baseName = QStringLiteral("floor");
        s.open = [](const QString&) { return true; };
        s.makeWorkbook = [calls](const QString&) { return std::make_unique<benchworkbook::CallLog>(calls); };
        const exporting::ExportResult r = exporting::ExportLists(exporting::ProjectListRows(), s);
        made = !r.failed && r.messages.empty();
    }
    store::ResetStore();  // the next benchmark finds no project
    QSaveFile f(callsPath);
    return made && f.open(QIODevice::WriteOnly) && f.write(*calls) == calls->size() && f.commit();
}

// Two workbooks read back alike: the same sheets, each with the same cells
// (kind, text, value, format, bold, formula), widths and selection, and
// the same sheet shown first.
bool SameWorkbook(const QString& a, const QString& b)
{
    const exporting::XlsxRead x = exporting::ReadXlsxFile(a), y = exporting::ReadXlsxFile(b);
    if (!x.ok() || !y.ok() || x->activeTab != y->activeTab || x->sheets.size() != y->sheets.size()) return false;
    for (std::size_t i = 0; i < x->sheets.size(); ++i) {
        const exporting::XlsxSheet &s = x->sheets[i], &t = y->sheets[i];
        if (s.name != t.name || s.widths != t.widths || s.activeCell != t.activeCell || s.selection != t.selection ||
            s.tabSelected != t.tabSelected || s.cells.size() != t.cells.size())
            return false;
        for (const auto& [at, c] : s.cells) {
            const exporting::XlsxCell* d = t.cell(at.first, at.second);
            if (!d || d->kind != c.kind || d->text != c.text || d->number != c.number ||
                d->numberFormat != c.numberFormat || d->bold != c.bold || d->formula != c.formula)
                return false;
        }
    }
    return true;
}

void BM_ProcessWorkbookLibraryFloor(benchmark::State& state)
{
    QTemporaryDir out;
    const QString calls = out.filePath(QStringLiteral("calls"));
    if (!KeepWorkbookCalls(calls)) {
        state.SkipWithError("the workbook's calls could not be kept");
        return;
    }
    const QString floor = testpaths::BuildDir() + QStringLiteral("/workbook_floor");
    const benchbatch::Side sides[] = {
        {Program, {QStringLiteral("--version")}},
        {Program, {QStringLiteral("--export-workbook"), out.filePath(QStringLiteral("large.xlsx")),
                   QStringLiteral(SAMPLES_DIR "/LARGE_DESIGN.RCK")}},
        {floor, {}},
        {floor, {testpaths::AppDir(), calls, out.filePath(QStringLiteral("floor.xlsx"))}},
    };
    for (const benchbatch::Side& side : sides)  // untimed: the catalogue's snapshot made, the files' pages read
        if (!RunProgramAt(side.program, side.args)) {
            state.SkipWithError("a run of the workbook floor failed");
            return;
        }
    // the floor wrote the command's workbook: every sheet, cell and width alike
    if (!SameWorkbook(out.filePath(QStringLiteral("large.xlsx")), out.filePath(QStringLiteral("floor.xlsx")))) {
        state.SkipWithError("the workbook floor wrote another workbook than the command");
        return;
    }
    benchbatch::FloorRounds(state, sides, "library_ms", "a run of the workbook floor failed");
}
BENCHMARK(BM_ProcessWorkbookLibraryFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(benchsmoke::MinTime(3.0));

void BM_ProcessPredictLevelsLargeDesign(benchmark::State& state)
{
    QTemporaryDir out;
    AgainstVersion(state,
            {QStringLiteral("--predict-levels"), out.filePath(QStringLiteral("levels.csv")),
             QStringLiteral(SAMPLES_DIR "/LARGE_DESIGN.RCK")},
            "soundmask --predict-levels failed");
}
BENCHMARK(BM_ProcessPredictLevelsLargeDesign)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(benchsmoke::MinTime(1.0));

// The same, each run the first after the catalogue changed: the database
// read through SQLite and its snapshot written.
void BM_ProcessPredictLevelsFirstAfterCatalogueChange(benchmark::State& state)
{
    QTemporaryDir out;
    AgainstVersion(state,
            {QStringLiteral("--predict-levels"), out.filePath(QStringLiteral("levels.csv")),
             QStringLiteral(SAMPLES_DIR "/LARGE_DESIGN.RCK")},
            "soundmask --predict-levels failed", true);
}
BENCHMARK(BM_ProcessPredictLevelsFirstAfterCatalogueChange)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(benchsmoke::MinTime(1.0));

void BM_ProcessSpeechPrivacy(benchmark::State& state)
{
    QTemporaryDir out;
    // Twenty locations, the twenty band levels each.
    QByteArray text = acoustics::MeasurementHeader().toUtf8() + '\n';
    for (int row = 0; row < 20; ++row) {
        text += "Location " + QByteArray::number(row + 1);
        for (int b = 0; b < 20; ++b) text += ',' + QByteArray::number(40 + (row + b) % 10);
        text += '\n';
    }
    const QString meas = out.filePath(QStringLiteral("meas.csv"));
    QFile f(meas);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
        state.SkipWithError("the measurement file cannot be written");
        return;
    }
    f.close();
    AgainstVersion(state, {QStringLiteral("--speech-privacy"), out.filePath(QStringLiteral("privacy.csv")), meas},
            "soundmask --speech-privacy failed");
}
BENCHMARK(BM_ProcessSpeechPrivacy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(benchsmoke::MinTime(1.0));

void BM_ProcessPrintPdfLargeDesign(benchmark::State& state)
{
    QTemporaryDir out;
    AgainstVersion(state,
            {QStringLiteral("--print-pdf"), out.filePath(QStringLiteral("large.pdf")),
             QStringLiteral(SAMPLES_DIR "/LARGE_DESIGN.RCK")},
            "soundmask --print-pdf failed");
}
BENCHMARK(BM_ProcessPrintPdfLargeDesign)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(benchsmoke::MinTime(2.0));

// The proposal of the 30-zone design (the proposal benchmarks' design: every
// room shape, the rack and schematic, the zones placed on a floor plan sheet,
// each zone's level page) saved as a project file beside its sheet.
void BM_ProcessPrintPdfThirtyZones(benchmark::State& state)
{
    QTemporaryDir out;
    QString project;
    if (const std::string why = benchproposal::SaveThirtyZones(QDir(out.path()), &project); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    AgainstVersion(state, {QStringLiteral("--print-pdf"), out.filePath(QStringLiteral("thirty.pdf")), project},
            "soundmask --print-pdf of the 30 zones failed");
}
BENCHMARK(BM_ProcessPrintPdfThirtyZones)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(benchsmoke::MinTime(2.0));

} // namespace
