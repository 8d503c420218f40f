// The low-impedance calculator's largest table, 50 columns by 50 rows, with
// its result texts and verdict; and the scale converter's conversions both
// ways with the nearest sixteenth. Goal: far below a keystroke (1 ms).
#include <benchmark/benchmark.h>

#include "arrays/low_impedance_rules.h"
#include "arrays/scale_converter_rules.h"

namespace {

void LargestWiringTable(benchmark::State& state)
{
    const arrays::lowimp::Inputs in{8, 8, arrays::lowimp::MaxLines, arrays::lowimp::MaxLines};
    for (auto _ : state) {
        auto result = arrays::lowimp::Calculate(in);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(LargestWiringTable);

void ScaleConversions(benchmark::State& state)
{
    namespace sc = arrays::scale;
    for (auto _ : state) {
        const auto s = *sc::ComputeScale(10, 2.375f);
        QString feet = sc::InchToFeetText(s.FeetPerInch, 7.8125f);
        const float v = sc::FeetToInches(250, s.InchesPerFoot);
        QString inches = sc::InchFractionText(v);
        benchmark::DoNotOptimize(feet);
        benchmark::DoNotOptimize(inches);
    }
}
BENCHMARK(ScaleConversions);

} // namespace
