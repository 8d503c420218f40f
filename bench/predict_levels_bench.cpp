// The predicted levels of the largest sample (every zone with an array, as
// --predict-levels writes them; goal: under 100 ms), with its anchor: a bare
// loop doing the same energy sums (every grid point, every speaker, every
// band: inverse-square energy times the band's power) over the same points,
// speakers and bands of the same zones, built with the same flags. The
// speakers of a zone are its own and those of the neighbours leaking into it.
#include <benchmark/benchmark.h>

#include "acoustics/predicted_levels_csv.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_model.h"
#include "store/catalogue_loader.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/test_paths.h"

#include <vector>

namespace {

using namespace acoustics;

const store::ProjectRecord& LargestSample()
{
    static const store::ProjectRecord wk = [] {
        store::ResetStore();
        store::LoadProductData(testpaths::AppDir());
        QString name;
        store::LoadProjectFile(testpaths::DataDir() + QStringLiteral("/samples/LARGE_DESIGN.RCK"), name);
        store::ProjectRecord r = store::Prj();
        store::ResetStore();
        return r;
    }();
    // the speakers' acoustic data are the catalogue's
    if (store::Cat().AcousticRows == 0)
        store::LoadProductData(testpaths::AppDir());
    return wk;
}

void BM_PredictLevelsLargestSample(benchmark::State& state)
{
    const store::ProjectRecord& wk = LargestSample();
    QString why;
    for (auto _ : state) {
        QByteArray csv = PredictedLevelsCsv(wk, false, &why);
        benchmark::DoNotOptimize(csv.data());
    }
    if (!why.isEmpty())
        state.SkipWithError(why.toStdString().c_str());
}
BENCHMARK(BM_PredictLevelsLargestSample)->Unit(benchmark::kMillisecond);

void BM_AnchorPredictLevelsBareLoop(benchmark::State& state)
{
    const store::ProjectRecord& wk = LargestSample();
    struct Group {
        std::vector<float> xs, ys, power;
    };
    struct Bare {
        field::Grid grid;
        std::vector<Group> groups;
        float h2 = 25.0f;
    };
    std::vector<Bare> zones;
    for (int z = 0; z <= store::MaxZones; ++z) {
        if (!ZoneHasArray(wk, z))
            continue;
        const ZoneModel m = ModelWithNeighbours(wk, z);
        if (!m.error.isEmpty())
            continue;
        Bare b;
        b.grid = m.grid;
        for (const field::SpeakerGroup& g : m.zone.groups) {
            Group bg;
            for (const field::Speaker& s : g.speakers) {
                bg.xs.push_back(float(s.xFt));
                bg.ys.push_back(float(s.yFt));
            }
            for (int k = 0; k < BandCount; ++k)
                bg.power.push_back(float(LevelToEnergy(g.powerDb[k])));
            b.groups.push_back(std::move(bg));
        }
        zones.push_back(std::move(b));
    }
    for (auto _ : state) {
        for (const Bare& b : zones) {
            std::vector<float> out(size_t(b.grid.nx) * size_t(b.grid.ny) * BandCount);
            size_t k = 0;
            for (int iy = 0; iy < b.grid.ny; ++iy)
                for (int ix = 0; ix < b.grid.nx; ++ix, ++k) {
                    const float x = 0.5f + ix, y = 0.5f + iy;
                    float acc[BandCount] = {};
                    for (const Group& g : b.groups)
                        for (size_t s = 0; s < g.xs.size(); ++s) {
                            const float dx = x - g.xs[s], dy = y - g.ys[s];
                            const float inv = 1.0f / (dx * dx + dy * dy + b.h2);
                            for (int band = 0; band < BandCount; ++band)
                                acc[band] += g.power[size_t(band)] * inv;
                        }
                    std::copy(acc, acc + BandCount, out.begin() + k * BandCount);
                }
            benchmark::DoNotOptimize(out.data());
        }
    }
}
BENCHMARK(BM_AnchorPredictLevelsBareLoop)->Unit(benchmark::kMillisecond);

} // namespace
