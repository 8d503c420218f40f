// Loading the sample product catalogue from the program folder, as the
// start-up does. Goal: well under 20 ms a load.
#include <benchmark/benchmark.h>
#include "support/test_paths.h"

#include "large_design.h"

#include <QCoreApplication>

#include "store/catalogue_loader.h"
#include "store/store.h"

namespace {

void BM_LoadSampleCatalogue(benchmark::State& state)
{
    for (auto _ : state) {
        const store::CatalogueLoadResult r = store::LoadProductData(testpaths::AppDir());
        if (!r.ok) {
            state.SkipWithError(("catalogue load failed: " + r.description).toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(store::Cat().SpkrRows);
    }
}
BENCHMARK(BM_LoadSampleCatalogue)->Unit(benchmark::kMillisecond);

void BM_ReadPriceTermDate(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(store::ReadPriceTermDate(testpaths::AppDir()));
}
BENCHMARK(BM_ReadPriceTermDate)->Unit(benchmark::kMillisecond);

} // namespace
