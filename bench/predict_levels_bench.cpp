// The predicted levels of the largest sample (every zone with an array, as
// --predict-levels writes them; goal: under 100 ms), with its anchor: the
// floor of the same sums (tight_field_loop.h: every grid point, every
// speaker, every band, one distance law, four speakers a division, bands in
// registers) over the same points, speakers and bands of the same zones,
// built with the same flags. The speakers of a zone are its own and those
// of the neighbours leaking into it. BM_PredictLevelsAgainstTightLoop runs
// both in the same iterations, alternating (paired_cases.h: median CPU
// times); "ratio" is the model's time over the loop's (goal: 1.5 or less).
//
// Each benchmark reads the sample into a fresh store and session with the
// program's catalogue, and forgets the session's kept predictions before
// each round: a round predicts every zone as the command does.
#include <benchmark/benchmark.h>

#include "paired_cases.h"
#include "tight_field_loop.h"

#include "acoustics/masking_zones.h"
#include "acoustics/predicted_levels_csv.h"
#include "acoustics/prediction_cache.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_model.h"
#include "store/catalogue_loader.h"
#include "store/project_file.h"
#include "store/session.h"
#include "store/store.h"
#include "support/test_paths.h"


#include <vector>

namespace {

using namespace acoustics;

// The largest sample in a fresh store and session; false (the benchmark
// stopped) when it cannot be read.
bool LargestSample(benchmark::State& state, store::ProjectRecord& wk)
{
    store::ResetStore();
    store::ResetSession();
    store::LoadProductData(testpaths::AppDir());
    QString name;
    if (!store::LoadProjectFile(testpaths::DataDir() + QStringLiteral("/samples/LARGE_DESIGN.RCK"), name).ok()) {
        state.SkipWithError("the sample cannot be read");
        return false;
    }
    wk = store::Prj();
    if (store::Cat().AcousticRows == 0) {
        state.SkipWithError("the catalogue has no acoustic data");
        return false;
    }
    return true;
}

struct TightZone {
    field::Grid grid;
    std::vector<benchfloor::TightGroup> groups;
};

std::vector<TightZone> TightZones(const store::ProjectRecord& wk)
{
    std::vector<TightZone> zones;
    for (int z = 0; z <= store::MaxZones; ++z) {
        if (!ZoneHasArray(wk, z) || !CarriesMasking(wk, z)) continue;
        const ZoneModel m = ModelWithNeighbours(wk, z);
        if (!m.error.isEmpty()) continue;
        zones.push_back({m.grid, benchfloor::TightGroupsOf(m.zone)});
    }
    return zones;
}

void BM_PredictLevelsLargestSample(benchmark::State& state)
{
    store::ProjectRecord wk;
    if (!LargestSample(state, wk)) return;
    QString why;
    for (auto _ : state) {
        state.PauseTiming();
        Predictions() = PredictionCache{};
        state.ResumeTiming();
        QByteArray csv = PredictedLevelsCsv(wk, false, &why);
        benchmark::DoNotOptimize(csv.data());
    }
    if (!why.isEmpty())
        state.SkipWithError(why.toStdString().c_str());
}
BENCHMARK(BM_PredictLevelsLargestSample)->Unit(benchmark::kMillisecond);

void BM_AnchorPredictLevelsTightLoop(benchmark::State& state)
{
    store::ProjectRecord wk;
    if (!LargestSample(state, wk)) return;
    const std::vector<TightZone> zones = TightZones(wk);
    std::vector<float> out;
    for (auto _ : state)
        for (const TightZone& b : zones) {
            benchfloor::TightSums(b.groups, b.grid, out);
            benchmark::DoNotOptimize(out.data());
        }
    state.counters["zones"] = double(zones.size());
}
BENCHMARK(BM_AnchorPredictLevelsTightLoop)->Unit(benchmark::kMillisecond);

void BM_PredictLevelsAgainstTightLoop(benchmark::State& state)
{
    store::ProjectRecord wk;
    if (!LargestSample(state, wk)) return;
    const std::vector<TightZone> zones = TightZones(wk);
    std::vector<float> out;
    QString why;
    benchpair::AlternateSides(state, [](int) { Predictions() = PredictionCache{}; }, [&](int side) {
        if (side == 0) {
            for (const TightZone& b : zones) {
                benchfloor::TightSums(b.groups, b.grid, out);
                benchmark::DoNotOptimize(out.data());
            }
            return true;
        }
        QByteArray csv = PredictedLevelsCsv(wk, false, &why);
        benchmark::DoNotOptimize(csv.data());
        return !csv.isEmpty();
    });
    state.counters["zones"] = double(zones.size());
}
BENCHMARK(BM_PredictLevelsAgainstTightLoop)->Unit(benchmark::kMillisecond);

} // namespace
