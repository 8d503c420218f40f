// Leakage between zones that share a ceiling space: which zones neighbour,
// and that it raises the levels near the shared wall and never lowers any.
#include "acoustics/zone_leakage.h"

#include "support/rect_zone.h"

#include <gtest/gtest.h>

using namespace acoustics;
using testsupport::DesignRectZone;

namespace {

store::ProjectRecord ThreeZones(int16_t loc1, int16_t loc2, int16_t loc3)
{
    store::ProjectRecord wk;
    DesignRectZone(wk, 1, 40, 30, loc1);
    DesignRectZone(wk, 2, 40, 30, loc2);
    DesignRectZone(wk, 3, 40, 30, loc3);
    return wk;
}

} // namespace

TEST(ZoneLeakage, NeighboursAreTheAdjoiningNumbersInOneCeilingSpace)
{
    using V = std::vector<int>;
    const int16_t above = store::LocAboveCeiling, open = store::LocOpenCeiling, in = store::LocInCeiling;
    EXPECT_EQ(NeighbourZones(ThreeZones(above, above, above), 2), (V{1, 3}));
    EXPECT_EQ(NeighbourZones(ThreeZones(above, above, above), 1), (V{2}));
    EXPECT_EQ(NeighbourZones(ThreeZones(above, open, above), 2), V{});   // another ceiling space
    EXPECT_EQ(NeighbourZones(ThreeZones(in, in, in), 2), V{});            // in the ceiling: nothing shared
    EXPECT_EQ(NeighbourZones(ThreeZones(open, open, above), 2), (V{1}));
    store::ProjectRecord higher = ThreeZones(above, above, above);
    higher.ZoneCeilHeight[3] = store::Ceil12OrHigher;  // a step in the ceiling parts the plenum
    EXPECT_EQ(NeighbourZones(higher, 2), (V{1}));
    store::ProjectRecord gap = ThreeZones(above, above, above);
    gap.ZoneArraySpkrs[2] = 0;  // an undesigned zone between
    EXPECT_EQ(NeighbourZones(gap, 1), V{});
    EXPECT_EQ(NeighbourZones(gap, 3), V{});
    EXPECT_EQ(NeighbourZones(gap, 0), V{});
    EXPECT_EQ(NeighbourZones(gap, store::MaxZones + 1), V{});
}

TEST(ZoneLeakage, RaisesTheLevelsNearTheSharedWallAndNeverLowersAny)
{
    for (int16_t loc : {store::LocAboveCeiling, store::LocOpenCeiling}) {
        SCOPED_TRACE(loc);
        const store::ProjectRecord wk = ThreeZones(loc, loc, store::LocInCeiling);
        const ZoneLevels alone = PredictZoneLevels(wk, 1);
        const ZoneLevels with = PredictZoneLevelsWithLeakage(wk, 1);
        ASSERT_TRUE(alone.ok() && with.ok()) << with.error.toStdString();
        ASSERT_EQ(with.map.dBA.size(), alone.map.dBA.size());
        const int nx = alone.map.grid.nx;
        double nearWall = 0, farWall = 0;
        for (std::size_t k = 0; k < with.map.dBA.size(); ++k) {
            ASSERT_GE(with.map.dBA[k], alone.map.dBA[k]) << "point " << k;
            const int ix = int(k % std::size_t(nx));
            if (ix == nx - 1) nearWall = std::max(nearWall, double(with.map.dBA[k] - alone.map.dBA[k]));
            if (ix == 0) farWall = std::max(farWall, double(with.map.dBA[k] - alone.map.dBA[k]));
        }
        EXPECT_GT(nearWall, 0.05);
        EXPECT_GT(nearWall, 5 * farWall);
        EXPECT_GE(with.stats.mean, alone.stats.mean);
        EXPECT_GE(with.stats.max, alone.stats.max);
        EXPECT_DOUBLE_EQ(with.stats.spread, with.stats.max - with.stats.min);
    }
    // Without a neighbour, the levels are the zone's own exactly.
    const store::ProjectRecord lone = testsupport::RectZoneProject(40, 30, store::LocAboveCeiling);
    EXPECT_EQ(PredictZoneLevelsWithLeakage(lone, 1).map.dBA, PredictZoneLevels(lone, 1).map.dBA);
}
