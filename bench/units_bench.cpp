// A metric project against the same project in feet, in the same run: the
// six printouts of the System Costs window and "Print Arrays" (each on the
// recording printer and to PDF) and the workbook of the priced large design.
// Each benchmark runs both sides alternately (paired_cases.h): the anchor is
// the project in feet, the case the same project metric, on the same paper.
// Goal: "ratio" within 1.1.
#include <benchmark/benchmark.h>

#include "smoke.h"

#include "plans_design.h"
#include "priced_design.h"

#include <memory>

#include "plans/array_plans.h"
#include "units/units.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace units_bench {

namespace {

units::System SideSystem(int side) { return side ? units::System::Metric : units::System::Imperial; }

// The open project (data and edit buffer) in the side's system.
void UseSystem(int side)
{
    units::SetProjectSystem(store::Prj(), SideSystem(side));
    units::SetProjectSystem(store::Wk(), SideSystem(side));
}

// The priced design and its two copies: in feet (side 0) and metric (side 1).
struct UnitSides {
    benchpriced::Priced p;
    store::ProjectRecord wk[2];
};

std::unique_ptr<UnitSides> MakeSides(benchmark::State& state)
{
    auto u = std::make_unique<UnitSides>();
    u->p = benchpriced::PricedLargeDesign(state);
    for (int side : {0, 1}) {
        u->wk[side] = u->p.wk;
        units::SetProjectSystem(u->wk[side], SideSystem(side));
    }
    return u;
}

void SixPrintouts(benchmark::State& state, bool pdf)
{
    const std::unique_ptr<UnitSides> u = MakeSides(state);
    if (u->p.ok)
        benchpriced::SixPrintoutsPair(state, pdf, UseSystem,
                                      [&](int side) { return benchpriced::Source(u->p, u->wk[side]); });
}

void BM_UnitsSixPrintouts(benchmark::State& state) { SixPrintouts(state, false); }
BENCHMARK(BM_UnitsSixPrintouts)->MinTime(benchsmoke::MinTime(1.0))->Unit(benchmark::kMillisecond);

void BM_UnitsSixPrintoutsPdf(benchmark::State& state) { SixPrintouts(state, true); }
BENCHMARK(BM_UnitsSixPrintoutsPdf)->MinTime(benchsmoke::MinTime(2.0))->Unit(benchmark::kMillisecond);

void BM_UnitsWorkbook(benchmark::State& state)
{
    const std::unique_ptr<UnitSides> u = MakeSides(state);
    if (u->p.ok) benchpriced::WorkbookPair(state, u->p, u->wk, UseSystem, QStringLiteral("UNITS"));
}
BENCHMARK(BM_UnitsWorkbook)->MinTime(benchsmoke::MinTime(1.0))->Unit(benchmark::kMillisecond);

// "Print Arrays" of the 30 designed zones; it builds its own design in a
// fresh store.
void PrintArrays(benchmark::State& state, bool pdf)
{
    benchplans::LargeDesign();
    benchpriced::PrintoutPair(state, pdf, UseSystem,
                              [](int, platform::Printer& p) { return plans::PrintZoningArrays(p).empty(); });
}

void BM_UnitsPrintArrays(benchmark::State& state) { PrintArrays(state, false); }
BENCHMARK(BM_UnitsPrintArrays)->MinTime(benchsmoke::MinTime(1.0))->Unit(benchmark::kMillisecond);

void BM_UnitsPrintArraysPdf(benchmark::State& state) { PrintArrays(state, true); }
BENCHMARK(BM_UnitsPrintArraysPdf)->MinTime(benchsmoke::MinTime(3.0))->Unit(benchmark::kMillisecond);

} // namespace

}  // namespace units_bench
