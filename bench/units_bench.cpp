// A metric project against the same project in feet, in the same run: the
// six printouts of the System Costs window, "Print Arrays" and the workbook
// of the priced large design. Arg 0 is the imperial anchor, arg 1 the
// metric project; goal: metric within 1.1 times the imperial figure.
#include <benchmark/benchmark.h>

#include "large_design.h"
#include "six_printouts_loop.h"
#include "plans_design.h"
#include "workbook_loop.h"

#include <QFile>
#include <QTemporaryDir>

#include "costing/pricing.h"
#include "export/export_lists.h"
#include "export/sheet_rows.h"
#include "plans/array_plans.h"
#include "platform/recording_printer.h"
#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"
#include "store/store.h"
#include "units/units.h"

namespace {

struct Priced {
    store::ProjectRecord wk;
    costing::CostTable t;
    bool ok = false;
};

// The priced large design, in the project data and the edit buffer, in the system of the arg.
const Priced& Design(benchmark::State& state)
{
    static Priced d = [&state] {
        Priced p;
        if (!benchdesign::LoadCatalogue(state)) return p;
        store::Run().CurrencySymbol = "$";
        p.wk = benchdesign::LargeDesign();
        testsupport::PutSampleOwner(p.wk);
        p.wk.ClientData[1] = "NORTHWIND LEGAL LLP";
        p.ok = costing::ComputeCostsAndPrices(p.t, p.wk, store::Cat(), p.wk.PriceLevel).ok;
        return p;
    }();
    const units::System s = state.range(0) ? units::System::Metric : units::System::Imperial;
    units::SetProjectSystem(d.wk, s);
    store::Prj() = d.wk;
    store::Wk() = d.wk;
    if (!d.ok) state.SkipWithError("pricing failed");
    return d;
}

void BM_UnitsSixPrintouts(benchmark::State& state)
{
    const Priced& d = Design(state);
    const reports::ReportSource s{d.t, d.wk, store::Cat(), "$", store::Prj().ClientData[1], QDate(2026, 12, 3)};
    benchreports::SixPrintoutsLoop(state, s);
}
BENCHMARK(BM_UnitsSixPrintouts)->ArgName("metric")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);


void BM_UnitsWorkbook(benchmark::State& state)
{
    const Priced& d = Design(state);
    benchworkbook::ExportLoop(state, QStringLiteral("UNITS"), [&] {
        return exporting::RowsFromCostTable(d.t, d.wk, store::Cat(), QStringLiteral("$"));
    });
}
BENCHMARK(BM_UnitsWorkbook)->ArgName("metric")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Last: it builds its own design in a fresh store.
void BM_UnitsPrintArrays(benchmark::State& state)
{
    benchplans::LargeDesign();
    const units::System s = state.range(0) ? units::System::Metric : units::System::Imperial;
    units::SetProjectSystem(store::Prj(), s);
    units::SetProjectSystem(store::Wk(), s);
    platform::RecordingPrinter rec;
    for (auto _ : state) {
        rec.ClearRecord();
        benchmark::DoNotOptimize(plans::PrintZoningArrays(rec));
    }
    state.counters["pages"] = double(rec.Pages().size());
}
BENCHMARK(BM_UnitsPrintArrays)->ArgName("metric")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
