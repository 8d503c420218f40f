// "Print Arrays" of a large design: all 30 zones designed (rectangles, the
// four notched rooms, triangles and cores in turn, each 120 by 80 ft with
// dense grids and deletions), printed to the recording printer and to PDF
// files. Goal: under 1 s to PDF.
#include <benchmark/benchmark.h>

#include "large_design.h"
#include "plans_design.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <optional>

#include "arrays/sub_arrays.h"
#include "plans/array_plans.h"
#include "plans/deleted_mark.h"
#include "platform/ui/qt_printer.h"
#include "platform/recording_printer.h"
#include "store/codes.h"
#include "store/shared.h"
#include "store/store.h"

namespace {


void BM_PrintArraysToRecording(benchmark::State& state)
{
    benchplans::LargeDesign();
    platform::RecordingPrinter rec;
    for (auto _ : state) {
        rec.ClearRecord();
        benchmark::DoNotOptimize(plans::PrintZoningArrays(rec));
    }
    state.counters["pages"] = double(rec.Pages().size());
}
BENCHMARK(BM_PrintArraysToRecording)->Unit(benchmark::kMillisecond);

void BM_PrintArraysToPdf(benchmark::State& state)
{
    benchplans::LargeDesign();
    QTemporaryDir dir;
    platform::SetPdfFolder(dir.path());
    auto pdf = platform::QtPrinter::Pdf();
    for (auto _ : state) benchmark::DoNotOptimize(plans::PrintZoningArrays(*pdf));
    state.counters["files"] = double(QDir(dir.path()).entryList(QDir::Files).size());
    platform::SetPdfFolder(QString());
}
BENCHMARK(BM_PrintArraysToPdf)->Unit(benchmark::kMillisecond);

// The deleted-speaker crosses of one plan: a 120 x 80 ft zone drawn with a
// symbol every 6 in (240 x 160 positions, far denser than any real grid)
// against 0 to 120 deletions. Worked out once per plan (PerPlan) the time
// hardly grows with the deletions; worked out again for every symbol
// (PerSymbol, one DeletedMarks a call) it grows with positions x deletions.
store::ProjectRecord DeletionZone(int deletions)
{
    store::ProjectRecord wk;
    wk.RoomLeng[1] = 120;
    wk.RoomWidth[1] = 80;
    wk.DelSpkrCount[1] = int16_t(deletions);
    for (int k = 1; k <= deletions; ++k) {
        wk.DelSpkrX[1][k] = float(6 + 12 * (k % 10));
        wk.DelSpkrY[1][k] = float(7 + 11 * (k % 7));
    }
    return wk;
}

template <bool PerPlan>
void DeletedCrosses(benchmark::State& state)
{
    const store::ProjectRecord wk = DeletionZone(int(state.range(0)));
    platform::RecordingPrinter rec;
    int64_t positions = 0;
    for (auto _ : state) {
        rec.ClearRecord();
        std::optional<plans::DeletedMarks> marks;
        if (PerPlan) marks.emplace(wk, 1, 1260, 5800, 9000, 6000);
        for (int i = 0; i < 240; ++i)
            for (int j = 0; j < 160; ++j) {
                const int32_t x = 1260 + i * 9000 / 240, y = 5800 + j * 6000 / 160;
                if (PerPlan) marks->Mark(rec, x, y);
                else plans::MarkDeletedSpkr(rec, wk, 1, 1260, 5800, 9000, 6000, x, y);
                ++positions;
            }
    }
    state.counters["crosses"] = double(rec.OpenPage().size() / 2);
    state.counters["per position"] =
        benchmark::Counter(double(positions), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_TEMPLATE(DeletedCrosses, true)->Name("DeletedCrossesPerPlan")->Arg(0)->Arg(10)->Arg(120)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DeletedCrosses, false)->Name("DeletedCrossesPerSymbol")->Arg(0)->Arg(10)->Arg(120)->Unit(benchmark::kMillisecond);

} // namespace
