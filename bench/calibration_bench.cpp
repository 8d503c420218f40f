// The calibration of the prediction from 1,000 placed test locations spread
// over the zones of the largest sample (Calibrate Prediction: each zone
// modelled and prepared once, the model's level at every location, the fit
// per ceiling type with its residuals), with its anchor: a bare loop doing
// the same energy sums (every location, every speaker of its zone, every
// band: inverse-square energy times the band's power), built with the same
// flags.
#include <benchmark/benchmark.h>

#include "acoustics/zone_model.h"
#include "commissioning/calibration.h"
#include "store/catalogue_loader.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/test_paths.h"

#include <vector>

namespace {

using namespace acoustics;

struct Site {
    store::ProjectRecord wk;
    commissioning::Commissioning c;
};

// 1,000 locations on a spiral of points inside the rooms of the sample's
// zones with arrays, each measured in round 1.
const Site& LargestSampleMeasured()
{
    static const Site site = [] {
        Site s;
        store::ResetStore();
        store::LoadProductData(testpaths::AppDir());
        QString name;
        store::LoadProjectFile(testpaths::DataDir() + QStringLiteral("/samples/LARGE_DESIGN.RCK"), name);
        s.wk = store::Prj();
        std::vector<ZoneModel> models;
        std::vector<int> zones;
        for (int z = 1; z <= store::MaxZones; ++z)
            if (ZoneHasArray(s.wk, z) && ModelOfZone(s.wk, z).error.isEmpty()) {
                models.push_back(ModelOfZone(s.wk, z));
                zones.push_back(z);
            }
        for (int i = 0; s.c.locations.size() < 1000 && i < 100000 && !models.empty(); ++i) {
            const std::size_t m = std::size_t(i) % models.size();
            const field::Grid& g = models[m].grid;
            const int ix = (i * 7) % g.nx, iy = (i * 13) % g.ny;
            if (!models[m].inside[std::size_t(iy) * std::size_t(g.nx) + std::size_t(ix)]) continue;
            commissioning::Location l;
            l.name = QStringLiteral("L%1").arg(i);
            l.zone = zones[m];
            l.located = true;
            l.xFt = ix + 0.5;
            l.yFt = iy + 0.5;
            l.readingFor(1).bands.fill(40.0 + (i % 9));
            s.c.locations.push_back(l);
        }
        // measured at the prediction's own drive, every zone
        commissioning::RoundSetting rated;
        rated.round = 1;
        for (int z = 1; z <= store::MaxZones; ++z) {
            rated.zones.push_back(z);
            rated.driveDb.push_back(0.0);
        }
        s.c.putSetting(rated);
        return s;
    }();
    return site;
}

void BM_Calibrate1000PlacedReadings(benchmark::State& state)
{
    const Site& s = LargestSampleMeasured();
    store::LoadProductData(testpaths::AppDir());  // the speakers' acoustic data
    if (s.c.locations.size() != 1000) state.SkipWithError("the sample has too few zones to place");
    for (auto _ : state) {
        const commissioning::CalibrationResult cal = commissioning::CalibrateFromRound(s.c, s.wk, 1, {});
        if (!cal || cal->rows.size() != 1000) {
            state.SkipWithError("readings left out");
            break;
        }
        benchmark::DoNotOptimize(cal->rows.data());
    }
}
BENCHMARK(BM_Calibrate1000PlacedReadings)->Unit(benchmark::kMillisecond);

void BM_AnchorCalibrateBareLoop(benchmark::State& state)
{
    const Site& s = LargestSampleMeasured();
    store::LoadProductData(testpaths::AppDir());  // the speakers' acoustic data
    struct Bare {
        std::vector<float> xs, ys, power;
    };
    std::vector<Bare> zones(store::MaxZones + 1);
    for (int z = 1; z <= store::MaxZones; ++z) {
        if (!ZoneHasArray(s.wk, z)) continue;
        const ZoneModel m = ModelOfZone(s.wk, z);
        if (!m.error.isEmpty()) continue;
        for (const field::Speaker& sp : m.zone.groups[0].speakers) {
            zones[size_t(z)].xs.push_back(float(sp.xFt));
            zones[size_t(z)].ys.push_back(float(sp.yFt));
        }
        for (int k = 0; k < BandCount; ++k)
            zones[size_t(z)].power.push_back(float(LevelToEnergy(m.zone.groups[0].powerDb[k])));
    }
    const float h2 = 25.0f;
    for (auto _ : state) {
        std::vector<float> out(s.c.locations.size() * BandCount);
        for (std::size_t i = 0; i < s.c.locations.size(); ++i) {
            const commissioning::Location& l = s.c.locations[i];
            const Bare& b = zones[size_t(l.zone)];
            float acc[BandCount] = {};
            for (std::size_t k = 0; k < b.xs.size(); ++k) {
                const float dx = float(l.xFt) - b.xs[k], dy = float(l.yFt) - b.ys[k];
                const float inv = 1.0f / (dx * dx + dy * dy + h2);
                for (int band = 0; band < BandCount; ++band) acc[band] += b.power[size_t(band)] * inv;
            }
            std::copy(acc, acc + BandCount, out.begin() + std::ptrdiff_t(i * BandCount));
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_AnchorCalibrateBareLoop)->Unit(benchmark::kMillisecond);

} // namespace
