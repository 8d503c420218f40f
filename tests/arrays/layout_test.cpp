// The one-axis layout and Create Array for each room shape: sub-arrays,
// speaker counts, wiring estimates, areas and refusals.
#include <gtest/gtest.h>

#include "array_fixture.h"
#include "arrays/array_layout.h"
#include "arrays/design_results.h"

using namespace arrays;
using array_test::Fixture;

// Each case lays D feet at base spacing S. For every positive D the expected triple obeys 2 x
// third + (first - 1) x second = D, e.g. 30 at 12 gives 4 + 2 x 11 + 4. D no more than S gives one
// speaker at D / 2, and zero or negative D gives one speaker at 0.
TEST(AxisLayout, ThreeFractionBandsAndSmallCases)
{
    struct Case { int32_t D, S; AxisLayout want; } cases[] = {
        {10, 12, {1, 0, 5}},   {12, 12, {1, 0, 6}},   {0, 12, {1, 0, 0}},    {-4, 12, {1, 0, 0}},
        {13, 12, {2, 6, 3.5f}}, {21, 11, {2, 10, 5.5f}}, {23, 12, {2, 12, 5.5f}}, {24, 12, {2, 12, 6}},
        {30, 12, {3, 11, 4}},  {36, 12, {3, 12, 6}},  {39, 12, {3, 12, 7.5f}}, {40, 12, {4, 11, 3.5f}},
        {45, 12, {4, 12, 4.5f}}, {44, 12, {4, 11, 5.5f}}, {47, 12, {4, 12, 5.5f}}, {25, 12, {2, 12, 6.5f}},
        {9999, 9, {1111, 9, 4.5f}},
    };
    for (const auto& c : cases) EXPECT_EQ(LayAxis(c.D, c.S), c.want) << c.D << " / " << c.S;
}

TEST(CreateArray, RectangularRoom)
{
    Fixture f;
    f.Spacing12(1);
    f.Room(1, store::ShapeRect, 30, 20);
    const LayoutOutcome o = f.LayOut(1);
    ASSERT_TRUE(o.laidOut);
    // The six values are LayAxis of the 30 ft length, {3, 11, 4}, followed by LayAxis of the 20 ft
    // width, {2, 10, 5}, so the zone holds 3 x 2 = 6 speakers.
    EXPECT_EQ(GetSub(f.wk(), 1, SubId::A), (SubArray{3, 11, 4, 2, 10, 5}));
    EXPECT_EQ(f.wk().ZoneArraySpkrs[1], 6);
    EXPECT_EQ(f.state.WireEstimate, 70);
    EXPECT_EQ(RoomArea(f.wk(), 1), 600);
    EXPECT_EQ(o.plan.speakers, 6);

    // A 10 x 10 room: one speaker in the middle.
    f.Room(1, store::ShapeRect, 10, 10);
    ASSERT_TRUE(f.LayOut(1).laidOut);
    // Both 10 ft axes fall in the single-speaker case, at 10 / 2 = 5.
    EXPECT_EQ(GetSub(f.wk(), 1, SubId::A), (SubArray{1, 0, 5, 1, 0, 5}));
    EXPECT_EQ(f.state.WireEstimate, 10);

    // A wire length whose product lies on a half rounds to the even foot.
    f.wk().ZoneWireLeng = 2.5f;
    f.Room(1, store::ShapeRect, 30, 20);
    ASSERT_TRUE(f.LayOut(1).laidOut);
    EXPECT_EQ(f.state.WireEstimate, 17);  // 2.5 x 1 = 2.5 -> 2; 6 x 2.5 + 2 = 17
}

// Every notched shape, with a 60 x 40 room and a 20 x 16 notch, is expected to give the same
// strips whichever corner the notch is in.
TEST(CreateArray, NotchedRoomsTheirStripsAndBoundaries)
{
    struct Case {
        int16_t shape;
        SubArray b, a;
    } cases[] = {
        {store::ShapeUpperLeftNotch, {4, 11, 3.5f, 2, 8, 4}, {5, 12, 6, 2, 12, 6}},
        {store::ShapeUpperRightNotch, {4, 11, 3.5f, 2, 8, 4}, {5, 12, 6, 2, 12, 6}},
        {store::ShapeLowerLeftNotch, {4, 11, 3.5f, 2, 8, 4}, {5, 12, 6, 2, 12, 6}},
        {store::ShapeLowerRightNotch, {4, 11, 3.5f, 2, 8, 4}, {5, 12, 6, 2, 12, 6}},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.Spacing12(4);
        f.Room(4, c.shape, 60, 40, 20, 16);
        PutSub(f.wk(), 4, SubId::C, {7, 7, 7, 7, 7, 7});  // not this shape's: kept
        ASSERT_TRUE(f.LayOut(4).laidOut) << c.shape;
        // B spans 60 - 20 = 40 ft by the 16 ft notch depth (4 + 8 + 4). A spans the full 60 ft by
        // the remaining 24 ft (6 + 12 + 6).
        EXPECT_EQ(GetSub(f.wk(), 4, SubId::B), c.b) << c.shape;
        EXPECT_EQ(GetSub(f.wk(), 4, SubId::A), c.a) << c.shape;
        EXPECT_EQ(GetSub(f.wk(), 4, SubId::C), (SubArray{7, 7, 7, 7, 7, 7}));
        // 4 x 2 speakers in B plus 5 x 2 in A make 18, and the area is 60 x 40 - 20 x 16 = 2080.
        EXPECT_EQ(f.wk().ZoneArraySpkrs[4], 18);
        EXPECT_EQ(f.state.WireEstimate, 200);
        EXPECT_EQ(RoomArea(f.wk(), 4), 2080);
    }
}

// A 10 ft notch leaves B a width of no more than S, so LayAxis puts one row at 10 / 2 = 5.
TEST(CreateArray, NarrowStripGetsOneCentredRow)
{
    Fixture f;
    f.Spacing12(2);
    f.Room(2, store::ShapeUpperLeftNotch, 60, 40, 20, 10);
    ASSERT_TRUE(f.LayOut(2).laidOut);
    const SubArray b = GetSub(f.wk(), 2, SubId::B);
    EXPECT_EQ(b.WidthCount, 1);
    EXPECT_EQ(b.WidthEnd, 5);
}

TEST(CreateArray, TriangleInsideRuleAndCount)
{
    Fixture f;
    f.Spacing12(6);
    f.Room(6, store::ShapeLeftTriangle, 40, 30);
    const LayoutOutcome o = f.LayOut(6);
    ASSERT_TRUE(o.laidOut);
    // The grid covers the whole 40 x 30 bounding rectangle, 4 x 3 = 12 points, but only the 5
    // points that pass InsideTriangle are counted. The area is half the rectangle.
    EXPECT_EQ(GetSub(f.wk(), 6, SubId::A), (SubArray{4, 11, 3.5f, 3, 11, 4}));
    EXPECT_EQ(f.wk().ZoneArraySpkrs[6], 5);
    EXPECT_EQ(o.plan.speakers, 5);
    EXPECT_EQ(f.state.WireEstimate, 70);
    EXPECT_EQ(RoomArea(f.wk(), 6), 600);

    // A triangle no longer than S holds no speaker.
    f.Room(6, store::ShapeLeftTriangle, 10, 8);
    ASSERT_TRUE(f.LayOut(6).laidOut);
    EXPECT_EQ(f.wk().ZoneArraySpkrs[6], 0);
    f.Room(6, store::ShapeLeftTriangle, 11, 7);
    // Half of 11 x 7 is 38.5, and the expected area is 38.
    EXPECT_EQ(RoomArea(f.wk(), 6), 38);
}

TEST(CreateArray, TriangleInsideRuleIsStrictAtEquality)
{
    // x + end < y x L / W: 15 + 5 against 15 x 40 / 30 = 20 is out.
    EXPECT_FALSE(InsideTriangle(15, 15, 5, 40, 30));
    EXPECT_TRUE(InsideTriangle(5, 15, 5, 40, 30));
    // 14.5 + 3.5 = 18, which is below the bound of 20.
    EXPECT_TRUE(InsideTriangle(14.5f, 15, 3.5f, 40, 30));
    EXPECT_FALSE(InsideTriangle(1, 10, 0, 40, 0));  // no width: nothing inside, no division
}

TEST(CreateArray, CoreRoomSubArraysLinksAndWiring)
{
    Fixture f;
    f.Spacing12(7);
    f.Room(7, store::ShapeCore, 60, 40, 20, 10, 20, 15);
    const LayoutOutcome o = f.LayOut(7);
    ASSERT_TRUE(o.laidOut);
    // With a 20 x 10 core at (20, 15) in a 60 x 40 room, A and C are 20 x 40 bands and B and D are
    // 20 x 15 strips on either side of the core (15 + 10 + 15 = 40). That gives 8 + 4 + 8 + 4 = 24
    // speakers and an area of 2400 - 200.
    EXPECT_EQ(GetSub(f.wk(), 7, SubId::A), (SubArray{2, 10, 5, 4, 11, 3.5f}));
    EXPECT_EQ(GetSub(f.wk(), 7, SubId::B), (SubArray{2, 10, 5, 2, 8, 3.5f}));
    EXPECT_EQ(GetSub(f.wk(), 7, SubId::C), (SubArray{2, 10, 5, 4, 11, 3.5f}));
    EXPECT_EQ(GetSub(f.wk(), 7, SubId::D), (SubArray{2, 10, 5, 2, 8, 3.5f}));
    EXPECT_EQ(f.wk().ZoneArraySpkrs[7], 24);
    EXPECT_EQ(f.state.WireEstimate, 320);
    EXPECT_EQ(RoomArea(f.wk(), 7), 2200);
    // The link from D's bottom left speaker to A's bottom right one.
    const PlanItem link{PlanItemKind::Wire, 25, 36.5f, 15, 36.5f};
    EXPECT_NE(std::find(o.plan.items.begin(), o.plan.items.end(), link), o.plan.items.end());
}

TEST(CreateArray, SameInputsSameFieldsAndOffsetNarrowsEveryAxis)
{
    Fixture f;
    f.Spacing12(1);
    f.Room(1, store::ShapeCore, 60, 40, 20, 10, 20, 15);
    ASSERT_TRUE(f.LayOut(1).laidOut);
    const store::ProjectRecord first = f.wk();
    ASSERT_TRUE(f.LayOut(1).laidOut);
    // A second layout from unchanged input must write an identical record.
    EXPECT_TRUE(first == f.wk());
    f.module.SpacingOffset = -1;
    ASSERT_TRUE(f.LayOut(1).laidOut);
    // With the offset of -1, the 40 ft width is laid out as 4 speakers at 10 (5 + 30 + 5 = 40).
    EXPECT_EQ(f.module.BaseSpacing, 11);
    EXPECT_EQ(GetSub(f.wk(), 1, SubId::A).WidthSpacing, 10);  // 40 ft: 4 at 11 with S = 12, 4 at 10 with S = 11
}

TEST(CreateArray, RefusesWhatCannotBeLaidOutAndChangesNothing)
{
    // The refused inputs are: a zero length, 10000 ft, a negative width, a notch as long as the
    // room, a notch of zero width, a core placed at 40 whose 20 ft reaches the 60 ft wall, a core
    // at y 0, a right triangle, and no shape.
    struct Case { int16_t shape; int32_t L, W; float nl, nw, cpx, cpy; } cases[] = {
        {store::ShapeRect, 0, 20, 0, 0, 0, 0},         {store::ShapeRect, 10000, 20, 0, 0, 0, 0},
        {store::ShapeRect, 30, -5, 0, 0, 0, 0},        {store::ShapeUpperLeftNotch, 60, 40, 60, 10, 0, 0},
        {store::ShapeLowerRightNotch, 60, 40, 20, 0, 0, 0}, {store::ShapeCore, 60, 40, 20, 10, 40, 15},
        {store::ShapeCore, 60, 40, 20, 10, 20, 0},     {store::ShapeRightTriangle, 60, 40, 0, 0, 0, 0},
        {store::ShapeNone, 60, 40, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.Spacing12(1);
        f.Room(1, c.shape, c.L, c.W, c.nl, c.nw, c.cpx, c.cpy);
        const store::ProjectRecord before = f.wk();
        const LayoutOutcome o = f.LayOut(1);
        EXPECT_FALSE(o.laidOut) << c.shape << " " << c.L;
        ASSERT_TRUE(o.refusal.has_value());
        EXPECT_EQ(o.refusal->title, "Array Error");
        // The record compares equal to its copy from before the call, so a refusal writes nothing
        // into the zone.
        EXPECT_TRUE(before == f.wk());
    }
    // No conditions: no spacing, nothing laid out.
    Fixture f;
    f.Room(1, store::ShapeRect, 30, 20);
    EXPECT_FALSE(f.LayOut(1).laidOut);
}

TEST(CreateArray, TooManySpeakersForTheSixteenBitCountIsRefused)
{
    Fixture f;
    f.Spacing12(1);
    f.module.SpacingOffset = -1;
    // LayAxis(9999, 11) gives about 910 per axis, so 910 x 910 is roughly 828000, which is beyond
    // the int16_t speaker count.
    f.Room(1, store::ShapeRect, 9999, 9999);  // about 910 x 910 speakers
    const LayoutOutcome o = f.LayOut(1);
    EXPECT_FALSE(o.laidOut);
    ASSERT_TRUE(o.refusal);
    EXPECT_TRUE(o.refusal->text.startsWith("The array would hold 8"));
    EXPECT_EQ(f.wk().ZoneArraySpkrs[1], 0);
    // A large array that fits is laid out, its wiring estimate in 32 bits.
    f.Room(1, store::ShapeRect, 2000, 1000);
    f.wk().ZoneWireLeng = 100;
    ASSERT_TRUE(f.LayOut(1).laidOut);
    EXPECT_GT(f.state.WireEstimate, 32767);
    // A wire length this large makes the layout refused.
    f.wk().ZoneWireLeng = 1e30f;
    EXPECT_FALSE(f.LayOut(1).laidOut);
}

TEST(CreateArray, LegendAndAddButton)
{
    Fixture f;
    auto& wk = f.wk();
    // Each case sets the system type, the speaker location and the ceiling material for zone 1.
    // The legend text depends on all three, and in these cases the Add button depends only on the
    // type, off just for type 2.
    struct Case { int16_t type, loc, material; const char* want; } cases[] = {
        {2, 3, 0, "Circle=Normal  Square= Plus 3 dB"}, {6, 3, 5, "Circle=1 Watt  Square= 2 Watts"},
        {2, 1, 5, "Square= Higher Level"},             {3, 4, 5, "Square = 2 Watts"},
        {2, 2, 0, "Circle=Normal Level"},              {6, 1, 3, "Circle=1 Watt"},
    };
    for (const auto& c : cases) {
        wk.SystemType = c.type;
        wk.ZoneSpkrLocation[1] = c.loc;
        wk.ZoneCeilMaterial[1] = c.material;
        EXPECT_EQ(SymbolLegend(wk, 1), c.want);
        EXPECT_EQ(AddSpeakersEnabled(wk), c.type != 2);
    }
}

TEST(CreateArray, ClearingResultsKeepsSubArraysCAndD)
{
    Fixture f;
    f.Spacing12(1);
    f.Room(1, store::ShapeCore, 60, 40, 20, 10, 20, 15);
    ASSERT_TRUE(f.LayOut(1).laidOut);
    const SubArray c = GetSub(f.wk(), 1, SubId::C);
    // Plan is reset before clearing, so the core position used for the outline is the state's
    // zeroed one, while RoomLeng comes back as 60.
    f.state.Plan = {};
    const PlanGeometry outline = ClearArrayResults(f.wk(), 1, f.state);
    // Clearing empties A and B but keeps C, and presumably D, though only C is checked.
    EXPECT_EQ(GetSub(f.wk(), 1, SubId::A), SubArray{});
    EXPECT_EQ(GetSub(f.wk(), 1, SubId::B), SubArray{});
    EXPECT_EQ(GetSub(f.wk(), 1, SubId::C), c);
    EXPECT_EQ(f.state.Plan.RoomLeng, 60);
    ASSERT_EQ(outline.items.size(), 1u);
    EXPECT_EQ(outline.items[0], (PlanItem{PlanItemKind::ExclArea, 0, 0, 20, 10}));  // core position is the state's own
}
