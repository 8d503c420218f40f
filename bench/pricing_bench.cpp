// Pricing a full 30-zone large design over the sample catalogue, as the
// System Costs window does at every activation and markup change.
// Goal: under 0.1 ms a pricing.
#include <benchmark/benchmark.h>

#include "costing/cost_lists.h"
#include "costing/pricing.h"
#include "large_design.h"
#include "store/store.h"

namespace {

void BM_PriceLargeDesign(benchmark::State& state)
{
    if (!benchdesign::LoadCatalogue(state)) return;
    store::ProjectRecord w = benchdesign::LargeDesign();
    costing::CostTable t;
    for (auto _ : state) {
        const costing::PricingResult r = costing::ComputeCostsAndPrices(t, w, store::Cat(), store::PriceDirect);
        benchmark::DoNotOptimize(r.ok);
        benchmark::DoNotOptimize(t.TotalPrice);
    }
}
BENCHMARK(BM_PriceLargeDesign)->Unit(benchmark::kMicrosecond);

// The pricing and the texts of all six on-screen lists.
void BM_PriceAndListLargeDesign(benchmark::State& state)
{
    if (!benchdesign::LoadCatalogue(state)) return;
    store::ProjectRecord w = benchdesign::LargeDesign();
    costing::CostTable t;
    for (auto _ : state) {
        costing::ComputeCostsAndPrices(t, w, store::Cat(), store::PriceDirect);
        const costing::ListSource s{t, w, store::Cat(), QStringLiteral("$")};
        for (int16_t kind : {costing::KindDetailed, costing::KindShort}) {
            benchmark::DoNotOptimize(costing::ResellerListColumns(s, kind));
            benchmark::DoNotOptimize(costing::CustomerListColumns(s, kind));
            benchmark::DoNotOptimize(costing::MaterialsListColumns(s, kind));
        }
    }
}
BENCHMARK(BM_PriceAndListLargeDesign)->Unit(benchmark::kMicrosecond);

} // namespace
