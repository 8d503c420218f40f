#pragma once
// The six printouts (reseller, customer and materials lists, summary and
// detailed each) of one report source to a fresh recording printer once an
// iteration: the loop the unit and tax benchmarks compare their cases with.
#include <benchmark/benchmark.h>

#include "platform/recording_printer.h"
#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"

namespace benchreports {

inline void SixPrintoutsLoop(benchmark::State& state, const reports::ReportSource& s)
{
    for (auto _ : state) {
        platform::RecordingPrinter prn;
        for (int16_t kind : {1, 2}) {
            benchmark::DoNotOptimize(reports::PrintResellerList(kind, s, prn).size());
            benchmark::DoNotOptimize(reports::PrintCustomerList(kind, s, prn).size());
            benchmark::DoNotOptimize(reports::PrintMaterialsList(kind, s, prn).size());
        }
        benchmark::DoNotOptimize(prn.Pages().size());
    }
}

} // namespace benchreports
