// A room of any outline predicted with the same field: the map covers the
// outline only (nothing in a core or beyond an L's walls), the room
// constant takes the outline's floor and walls, and a speaker outside the
// walls is refused as in any room.
#include <gtest/gtest.h>

#include <cmath>

#include "acoustics/room_bounds.h"
#include "acoustics/zone_model.h"
#include "arrays/array_layout.h"
#include "arrays/outline_array.h"
#include "store/room_outline.h"
#include "store/store.h"
#include "support/rect_zone.h"

using namespace acoustics;

namespace {

std::vector<QPointF> Ring(std::initializer_list<double> xy)
{
    std::vector<QPointF> r;
    for (auto it = xy.begin(); it != xy.end(); it += 2) r.emplace_back(*it, *(it + 1));
    return r;
}

// Zone 1 above a mineral-tile ceiling, its room the outline, laid out by the real rules.
store::ProjectRecord OutlineZone(const store::RoomOutline& o)
{
    store::ProjectRecord wk = testsupport::RectZoneProject(40, 30, store::LocAboveCeiling);
    EXPECT_TRUE(arrays::SetZoneOutline(wk, 1, o).ok());
    arrays::ModuleState module;
    arrays::DesignState s;
    s.module = &module;
    const arrays::LayoutOutcome out = arrays::LayOutZone(wk, 1, s, 0);
    EXPECT_TRUE(out.laidOut) << (out.refusal ? out.refusal->text.toStdString() : std::string());
    return wk;
}

} // namespace

TEST(OutlinePrediction, TheMapCoversTheOutlineOnly)
{
    const store::RoomOutline core{Ring({0, 0, 60, 0, 60, 40, 0, 40}), {Ring({20, 15, 40, 15, 40, 25, 20, 25})}};
    const store::RoomOutline l{Ring({20, 0, 40, 0, 40, 40, 0, 40, 0, 20, 20, 20}), {}};
    for (const store::RoomOutline& o : {core, l}) {
        const store::ProjectRecord wk = OutlineZone(o);
        const ZoneModel m = ModelOfZone(wk, 1);
        ASSERT_TRUE(m.error.isEmpty()) << m.error.toStdString();
        EXPECT_DOUBLE_EQ(m.zone.room.floorFt2, store::OutlineArea(o));
        const ZoneLevels r = PredictZoneLevels(wk, 1);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        int inside = 0;
        for (int iy = 0; iy < m.grid.ny; ++iy)
            for (int ix = 0; ix < m.grid.nx; ++ix) {
                const std::size_t k = std::size_t(iy) * m.grid.nx + ix;
                const double x = m.grid.x0Ft + ix, y = m.grid.y0Ft + iy;
                EXPECT_EQ(bool(r.inside[k]), store::InsideOutline(o, x, y)) << x << ", " << y;
                inside += r.inside[k] ? 1 : 0;
            }
        // 1 ft cells: the count of cell centres inside is the floor area
        EXPECT_EQ(inside, int(std::lround(store::OutlineArea(o))));
        EXPECT_LE(r.stats.min, r.stats.mean);
        EXPECT_GT(r.stats.mean, 20.0);
    }
}

TEST(OutlinePrediction, TheRoomConstantTakesTheOutlinesFloorAndWalls)
{
    // the same L predicted as a polygon and as its bounding square with the
    // same speakers: the smaller room of the L absorbs less, so its
    // reverberant level cannot be lower
    const store::RoomOutline l{Ring({20, 0, 40, 0, 40, 40, 0, 40, 0, 20, 20, 20}), {}};
    const store::ProjectRecord wk = OutlineZone(l);
    ZoneModel polygon = ModelOfZone(wk, 1);
    ASSERT_TRUE(polygon.error.isEmpty());
    EXPECT_DOUBLE_EQ(polygon.zone.room.wallRunFt, 160.0);
    ZoneModel square = polygon;
    square.zone.room.floorFt2 = 0;
    square.zone.room.wallRunFt = 0;
    const ZoneLevels a = PredictZoneLevels(polygon), b = PredictZoneLevels(square);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_GE(a.stats.mean, b.stats.mean);
}

TEST(OutlinePrediction, APolygonZonePassesTheFilesCheck)
{
    // the check every project file's reading runs: the clipped speakers lie
    // within the walls, whatever the bounding box of whole feet says
    const store::RoomOutline tilted{Ring({0, 0, 40.5, 10, 30.25, 40.75, 2, 30}), {}};
    const store::ProjectRecord wk = OutlineZone(tilted);
    EXPECT_GT(wk.ZoneArraySpkrs[1], 0);
    EXPECT_TRUE(SpeakersOutsideRooms(wk).empty());
}
