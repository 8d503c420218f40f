// The project's zones in the sound-field model: every sample's arrays
// predicted with consistent figures, a symmetric room's symmetric map, and
// deletions that never raise the level.
#include "acoustics/zone_model.h"

#include "arrays/array_layout.h"
#include "store/store.h"
#include "support/rect_zone.h"
#include "support/sample_projects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace acoustics;
using testsupport::Sample;

namespace {

double MaxInside(const ZoneLevels& r)
{
    double m = -1e9;
    for (std::size_t k = 0; k < r.map.dBA.size(); ++k)
        if (r.inside[k])
            m = std::max(m, double(r.map.dBA[k]));
    return m;
}

// A rectangular zone of L x W ft laid out by the real rules (below 12 ft,
// mineral tile), in zone 1 of a fresh project.
store::ProjectRecord RectZone(int32_t L, int32_t W, int16_t location)
{
    return testsupport::RectZoneProject(L, W, location);
}

} // namespace

TEST(ZoneModel, EverySampleZoneWithAnArrayHasConsistentFigures)
{
    for (Sample s : {Sample::LargeDesign, Sample::SmallRack}) {
        ASSERT_TRUE(testsupport::LoadSample(s));
        const store::ProjectRecord& wk = store::Prj();
        int predicted = 0;
        for (int z = 0; z <= store::MaxZones; ++z) {
            if (!ZoneHasArray(wk, z))
                continue;
            const ZoneLevels r = PredictZoneLevels(wk, z);
            ASSERT_TRUE(r.ok()) << testsupport::SampleName(s).toStdString() << " zone " << z << ": "
                                << r.error.toStdString();
            ++predicted;
            EXPECT_LE(r.stats.min, r.stats.mean);
            EXPECT_LE(r.stats.mean, r.stats.max);
            EXPECT_DOUBLE_EQ(r.stats.spread, r.stats.max - r.stats.min);
            EXPECT_DOUBLE_EQ(MaxInside(r), r.stats.max);
            EXPECT_GT(r.stats.withinOneDbPct, 0.0);
            EXPECT_LE(r.stats.withinOneDbPct, 100.0);
            // Plausible masking levels for typical data, not tuned ones.
            EXPECT_GT(r.stats.mean, 20.0);
            EXPECT_LT(r.stats.mean, 90.0);
        }
        EXPECT_GT(predicted, 0) << testsupport::SampleName(s).toStdString();
    }
}

TEST(ZoneModel, SampleDeletionsLeaveTheirSpeakersOut)
{
    ASSERT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
    const store::ProjectRecord& wk = store::Prj();
    int checked = 0;
    for (int z = 0; z <= store::MaxZones; ++z) {
        if (!ZoneHasArray(wk, z) || wk.DelSpkrCount[z] <= 0)
            continue;
        store::ProjectRecord undeleted = wk;
        undeleted.DelSpkrCount[z] = 0;
        const ZoneModel with = ModelOfZone(wk, z), without = ModelOfZone(undeleted, z);
        ASSERT_TRUE(with.error.isEmpty() && without.error.isEmpty());
        EXPECT_EQ(with.zone.groups[0].speakers.size() + std::size_t(wk.DelSpkrCount[z]),
                  without.zone.groups[0].speakers.size())
            << "zone " << z;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(ZoneModel, SymmetricRectangularZoneGivesASymmetricMap)
{
    for (int16_t location : {store::LocInCeiling, store::LocAboveCeiling, store::LocOpenCeiling, store::LocUnderFloor}) {
        const ZoneLevels r = PredictZoneLevels(RectZone(40, 30, location), 1);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        const int nx = r.map.grid.nx, ny = r.map.grid.ny;
        ASSERT_EQ(nx, 40);
        ASSERT_EQ(ny, 30);
        double worst = 0;
        for (int iy = 0; iy < ny; ++iy)
            for (int ix = 0; ix < nx; ++ix) {
                const double v = r.map.dBA[std::size_t(iy * nx + ix)];
                worst = std::max(worst, std::abs(v - r.map.dBA[std::size_t(iy * nx + (nx - 1 - ix))]));
                worst = std::max(worst, std::abs(v - r.map.dBA[std::size_t((ny - 1 - iy) * nx + ix)]));
            }
        EXPECT_LE(worst, 0.01) << "location " << location;
    }
}

TEST(ZoneModel, DeletingASpeakerNeverRaisesAnyPointAndLowersMostNearIt)
{
    for (int16_t location : {store::LocInCeiling, store::LocAboveCeiling, store::LocUnderFloor}) {
        SCOPED_TRACE(location);
        store::ProjectRecord wk = RectZone(40, 30, location);
        const ZoneLevels before = PredictZoneLevels(wk, 1);
        ASSERT_TRUE(before.ok());
        wk.DelSpkrCount[1] = 1;
        wk.DelSpkrX[1][1] = 15;  // the second speaker of the first row
        wk.DelSpkrY[1][1] = 5;
        wk.ZoneArraySpkrs[1] = 11;
        EXPECT_EQ(ModelOfZone(wk, 1).zone.groups[0].speakers.size(), 11u);
        const ZoneLevels after = PredictZoneLevels(wk, 1);
        ASSERT_TRUE(after.ok());
        ASSERT_EQ(after.map.dBA.size(), before.map.dBA.size());
        double largestDrop = 0;
        std::size_t at = 0;
        for (std::size_t k = 0; k < after.map.dBA.size(); ++k) {
            EXPECT_LE(after.map.dBA[k], before.map.dBA[k] + 1e-4f) << "point " << k;
            if (before.map.dBA[k] - after.map.dBA[k] > largestDrop) {
                largestDrop = before.map.dBA[k] - after.map.dBA[k];
                at = k;
            }
        }
        EXPECT_GT(largestDrop, 0.25);
        EXPECT_NEAR(double(at % 40) + 0.5, 15.0, 1.0);
        EXPECT_NEAR(double(at / 40) + 0.5, 5.0, 1.0);
        EXPECT_LT(after.stats.mean, before.stats.mean);
    }
}

TEST(ZoneModel, ZonesThatCannotBeModelledSayWhy)
{
    store::ProjectRecord wk = RectZone(40, 30, store::LocInCeiling);
    EXPECT_FALSE(PredictZoneLevels(wk, 2).ok());  // no array there
    EXPECT_FALSE(PredictZoneLevels(wk, -1).ok());
    EXPECT_FALSE(PredictZoneLevels(wk, store::MaxZones + 1).ok());
    store::ProjectRecord low = RectZone(40, 30, store::LocOpenCeiling);
    low.ZoneStructHeight[1] = 5;  // the speakers would hang below the listener
    const ZoneLevels r = PredictZoneLevels(low, 1);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.isEmpty());
}
