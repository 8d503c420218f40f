// The array of a room of any outline: the grid of the zone's spacing clipped
// to the outline with the edge distance kept, counted by hand on an L, a
// cross of 12 corners and a room with a core; the plan drawn from it.
#include <gtest/gtest.h>

#include <cmath>

#include "array_fixture.h"
#include "arrays/outline_array.h"
#include "arrays/plan_geometry.h"
#include "platform/rings.h"
#include "store/room_outline.h"

using namespace arrays;
using array_test::Fixture;
using Outline = store::RoomOutline;

namespace {

std::vector<QPointF> Ring(std::initializer_list<double> xy)
{
    std::vector<QPointF> r;
    for (auto it = xy.begin(); it != xy.end(); it += 2) r.emplace_back(*it, *(it + 1));
    return r;
}

// 40 x 40 ft without its upper left 20 x 20 ft.
Outline LRoom() { return {Ring({20, 0, 40, 0, 40, 40, 0, 40, 0, 20, 20, 20}), {}}; }
// A cross of 12 corners: arms 20 ft wide, 60 ft across.
Outline Cross()
{
    return {Ring({20, 0, 40, 0, 40, 20, 60, 20, 60, 40, 40, 40, 40, 60, 20, 60, 20, 40, 0, 40, 0, 20, 20, 20}), {}};
}
// 60 x 40 ft with a core of 20 x 10 ft at (20, 15).
Outline CoreRoom()
{
    return {Ring({0, 0, 60, 0, 60, 40, 0, 40}), {Ring({20, 15, 40, 15, 40, 25, 20, 25})}};
}

// The distance from p to segment a-b, worked out here apart from the program's.
double SegDist(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double t = std::clamp(QPointF::dotProduct(p - a, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
    const QPointF q = a + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// Every symbol of the plan inside the room, outside its holes and at least
// `edge` from every wall.
void ExpectClearOfWalls(const PlanGeometry& g, const Outline& o, double edge)
{
    std::vector<std::vector<QPointF>> rings{o.corners};
    rings.insert(rings.end(), o.holes.begin(), o.holes.end());
    for (std::size_t k = 0; k < g.items.size(); ++k) {
        if (!g.isSymbol(k)) continue;
        const QPointF p(g.items[k].x1, g.items[k].y1);
        EXPECT_TRUE(platform::PointInRing(o.corners, p)) << p.x() << ", " << p.y();
        for (const auto& h : o.holes) EXPECT_FALSE(platform::PointInRing(h, p)) << p.x() << ", " << p.y();
        for (const auto& r : rings)
            for (std::size_t i = 0; i < r.size(); ++i)
                EXPECT_GE(SegDist(p, r[i], r[(i + 1) % r.size()]), edge - 1e-4) << p.x() << ", " << p.y();
    }
}

int Count(const PlanGeometry& g, PlanItemKind kind)
{
    return int(std::count_if(g.items.begin(), g.items.end(), [&](const PlanItem& it) { return it.kind == kind; }));
}

struct OutlineFixture : Fixture {
    LayoutOutcome Take(int z, const Outline& o)
    {
        Spacing12(z);
        const auto set = SetZoneOutline(wk(), z, o);
        EXPECT_TRUE(set.ok()) << set.Why().toStdString();
        return LayOut(z);
    }
};

} // namespace

TEST(OutlineArray, ARectangularOutlineGivesTheRectanglesArray)
{
    OutlineFixture f;
    f.Spacing12(2);
    f.Room(2, store::ShapeRect, 30, 20);
    ASSERT_TRUE(f.LayOut(2).laidOut);
    const SubArray rect = GetSub(f.wk(), 2, SubId::A);
    const int32_t rectWire = f.state.WireEstimate;

    const LayoutOutcome o = f.Take(1, {Ring({0, 0, 30, 0, 30, 20, 0, 20}), {}});
    ASSERT_TRUE(o.laidOut);
    EXPECT_EQ(GetSub(f.wk(), 1, SubId::A), rect);
    EXPECT_EQ(f.wk().ZoneArraySpkrs[1], 6);
    EXPECT_EQ(o.plan.speakers, 6);
    EXPECT_EQ(f.state.WireEstimate, rectWire);
    EXPECT_EQ(RoomArea(f.wk(), 1), 600);
}

// S = 12: each axis of 40 ft is 4 at 11 ft from 3.5 ft (3.5, 14.5, 25.5,
// 36.5); the 4 in the missing corner go, 12 stay, as the notched room of
// the same size has (4 beside the notch and 8 along the full length).
TEST(OutlineArray, AnLCountedByHand)
{
    OutlineFixture f;
    const LayoutOutcome o = f.Take(1, LRoom());
    ASSERT_TRUE(o.laidOut);
    EXPECT_EQ(f.wk().ZoneArraySpkrs[1], 12);
    EXPECT_EQ(GetSub(f.wk(), 1, SubId::A), (SubArray{4, 11, 3.5f, 4, 11, 3.5f}));
    EXPECT_DOUBLE_EQ(OutlineEdgeDistance(GetSub(f.wk(), 1, SubId::A)), 3.5);
    ExpectClearOfWalls(o.plan, LRoom(), 3.5);
    EXPECT_EQ(RoomArea(f.wk(), 1), 1200);
    EXPECT_EQ(f.wk().ZoneArea[1], 1200);
    // 4 rows used: 3 x 10 ft + 12 x 10 ft
    EXPECT_EQ(f.state.WireEstimate, 150);

    f.Room(2, store::ShapeUpperLeftNotch, 40, 40, 20, 20);
    f.Spacing12(2);
    ASSERT_TRUE(f.LayOut(2).laidOut);
    EXPECT_EQ(f.wk().ZoneArraySpkrs[2], 12);
}

// The cross: 5 at 12 ft from 6 ft each way (6, 18, 30, 42, 54): the row and
// the column through the middle, 5 + 4 speakers.
TEST(OutlineArray, ATwelveCornerCross)
{
    OutlineFixture f;
    const LayoutOutcome o = f.Take(3, Cross());
    ASSERT_TRUE(o.laidOut);
    EXPECT_EQ(f.wk().ZoneArraySpkrs[3], 9);
    EXPECT_EQ(o.plan.speakers, 9);
    ExpectClearOfWalls(o.plan, Cross(), 6);
    EXPECT_EQ(Count(o.plan, PlanItemKind::Diagonal), 12) << "one line a wall";
    EXPECT_EQ(RoomArea(f.wk(), 3), 2000);
    EXPECT_EQ(f.wk().RoomLeng[3], 60);
    EXPECT_EQ(f.wk().RoomWidth[3], 60);

    // under an access floor the middle speaker, with all four neighbours, is
    // the square; the others stand at the array's edge
    f.wk().ZoneSpkrLocation[3] = store::LocUnderFloor;
    const PlanGeometry g = ZonePlan(f.wk(), 3, PlanValuesOf(f.wk(), 3), 0);
    EXPECT_EQ(Count(g, PlanItemKind::Square), 1);
    EXPECT_EQ(Count(g, PlanItemKind::Circle), 8);
    const auto sq = std::find_if(g.items.begin(), g.items.end(), [](const PlanItem& it) { return it.kind == PlanItemKind::Square; });
    EXPECT_EQ(QPointF(sq->x1, sq->y1), QPointF(30, 30));
    // the wiring joins every speaker: runs along the rows and a link to each next row
    EXPECT_EQ(Count(g, PlanItemKind::Wire), 1 + 4);
}

// 60 x 40 ft at S = 12: 5 at 12 ft from 6 ft across, 4 at 11 ft from 3.5 ft
// down; edge distance 3.5 ft. The core (20..40 x 15..25) sends away the
// six speakers within 3.5 ft of it: (18|30|42, 14.5) and (18|30|42, 25.5).
TEST(OutlineArray, ARoomWithACoreCountedByHand)
{
    OutlineFixture f;
    const LayoutOutcome o = f.Take(1, CoreRoom());
    ASSERT_TRUE(o.laidOut);
    EXPECT_EQ(f.wk().ZoneArraySpkrs[1], 14);
    ExpectClearOfWalls(o.plan, CoreRoom(), 3.5);
    EXPECT_EQ(Count(o.plan, PlanItemKind::Diagonal), 8);
    EXPECT_EQ(RoomArea(f.wk(), 1), 2200);
}

TEST(OutlineArray, TheOutlineIsTakenExactlyAndMovedToTheRoomsCorner)
{
    Fixture f;
    Outline o{Ring({105.25, 7.5, 145.7, 7.5, 145.7, 37.83, 105.25, 37.83}), {}};
    const auto set = SetZoneOutline(f.wk(), 5, o);
    ASSERT_TRUE(set.ok());
    EXPECT_EQ(f.wk().RoomShape[5], store::ShapePolygon);
    EXPECT_EQ(f.wk().RoomLeng[5], 41);  // 40.45 rounded up: the fixed fields cover the room
    EXPECT_EQ(f.wk().RoomWidth[5], 31);
    const Outline* kept = store::ZoneOutline(f.wk(), 5);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->corners[0], QPointF(0, 0));
    EXPECT_NEAR(kept->corners[2].x(), 40.45, 1e-12);
    EXPECT_NEAR(kept->corners[2].y(), 30.33, 1e-12);
    EXPECT_EQ(f.wk().ZoneArea[5], 1227);  // 40.45 x 30.33 = 1226.85

    // refused: the zone is left as it was
    const store::ProjectRecord before = f.wk();
    const auto bad = SetZoneOutline(f.wk(), 5, {Ring({0, 0, 10, 0, 0, 10, 12, 12}), {}});
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(bad.Why().contains("crosses itself")) << bad.Why().toStdString();
    EXPECT_FALSE(SetZoneOutline(f.wk(), store::MaxZones + 1, o).ok());
    EXPECT_FALSE(SetZoneOutline(f.wk(), -1, o).ok());
    EXPECT_TRUE(f.wk() == before);
}

TEST(OutlineArray, RoomsThatGiveNoArray)
{
    OutlineFixture f;
    // a sliver whose one grid place lies on its sloping wall
    LayoutOutcome o = f.Take(1, {Ring({0, 0, 10, 0, 0, 1}), {}});
    EXPECT_FALSE(o.laidOut);
    ASSERT_TRUE(o.refusal);
    EXPECT_TRUE(o.refusal->text.contains("no place for a speaker"));
    EXPECT_EQ(f.wk().ZoneArraySpkrs[1], 0);

    // more speakers than a zone's count holds: stopped, nothing written
    o = f.Take(2, {Ring({0, 0, 9999, 0, 9999, 9999, 0, 9999}), {}});
    EXPECT_FALSE(o.laidOut);
    ASSERT_TRUE(o.refusal);
    EXPECT_TRUE(o.refusal->text.contains("more than 32767 speakers"));
    EXPECT_EQ(f.wk().ZoneArraySpkrs[2], 0);
    EXPECT_EQ(GetSub(f.wk(), 2, SubId::A), SubArray{});

    // a polygon zone whose outline is missing (a file saved without it)
    f.Spacing12(3);
    f.wk().RoomShape[3] = store::ShapePolygon;
    f.wk().RoomLeng[3] = f.wk().RoomWidth[3] = 20;
    o = f.LayOut(3);
    EXPECT_FALSE(o.laidOut);
    ASSERT_TRUE(o.refusal);
    EXPECT_TRUE(o.refusal->text.contains("no room outline"));
    EXPECT_EQ(ZonePlan(f.wk(), 3, PlanValuesOf(f.wk(), 3), 0).items.size(), 0u);
}

TEST(OutlineArray, AGridThatIsNotTheOutlinesPlacesNothing)
{
    // a damaged file's sub-array: counts far beyond the room, spacing 0
    const Outline o = LRoom();
    EXPECT_TRUE(ClipGrid(o, SubArray{2000000000, 0, 5, 3, 10, 5}).speakers.empty());
    EXPECT_TRUE(ClipGrid(o, SubArray{4, 11, 3.5f, 2000000000, 11, 3.5f}).speakers.empty());
    EXPECT_TRUE(ClipGrid(o, SubArray{4, -11, 3.5f, 4, 11, 3.5f}).speakers.empty());
    EXPECT_EQ(ClipGrid(o, SubArray{4, 11, 3.5f, 4, 11, 3.5f}).speakers.size(), 12u);
}
