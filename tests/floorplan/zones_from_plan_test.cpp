// Zones from Plan on a floor of 20 rooms: every room a zone with its name,
// outline, place, designed array and speaker count, on channels by room
// size, by floor area per channel or by hand; refusals that change nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "arrays/outline_array.h"
#include "floorplan/plan_record.h"
#include "floorplan/room_taking.h"
#include "floorplan/zones_from_plan.h"
#include "store/codes.h"
#include "store/room_outline.h"
#include "store/session.h"
#include "store/store.h"
#include "store/zone_fields.h"
#include "twenty_rooms_fixture.h"

using namespace floorplan;

namespace {

constexpr double ZonesFt = 0.3048;

double AreaM2(const TakenRoom& r) { return TakenArea(r) * ZonesFt * ZonesFt; }

// A project with a plan and the generator's channels: 1 to 3 masking, 4 a
// horn paging channel.
store::ProjectRecord Project(int zones = 0)
{
    store::ProjectRecord p;
    PlanRecord plan;
    plan.path = QStringLiteral("/tmp/floor.pdf");
    plan.feetPerUnit = 100 * 0.0254 / 72 / ZonesFt;
    SetPlan(p, plan);
    p.GenChanCt = 4;
    p.ChanFunction[1] = store::FuncMaskingOnly;
    p.ChanFunction[2] = store::FuncMaskingPage;
    p.ChanFunction[3] = store::FuncPlenumPage;
    p.ChanFunction[4] = store::FuncHornPage;
    p.ZoneWireLeng = 12;
    p.ZoneCount = int16_t(zones);
    for (int z = 1; z <= zones; ++z) {
        p.RoomShape[z] = store::ShapeRect;
        p.RoomLeng[z] = p.RoomWidth[z] = 20;
        p.ZoneSpkrCount[z] = p.ZoneArraySpkrs[z] = 4;
    }
    return p;
}

class ZonesFromPlanTest : public ::testing::Test {
protected:
    void SetUp() override { store::ResetSession(); }
};

}  // namespace

TEST_F(ZonesFromPlanTest, TwentyRoomsBecomeTwentyDesignedZonesOnChannelsBySize)
{
    const std::vector<TakenRoom> rooms = twenty_rooms::Floor();
    ASSERT_EQ(rooms.size(), 20u);
    store::ProjectRecord wk = Project();
    const platform::Outcome<ZonesMade> made = MakeZonesFromPlan(wk, 1, rooms, {});
    ASSERT_TRUE(made.ok()) << made.Why().toStdString();
    ASSERT_EQ(made->zones.size(), 20u);
    EXPECT_EQ(wk.ZoneCount, 20);
    const std::optional<PlanRecord> plan = PlanOf(wk);
    ASSERT_TRUE(plan);
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        const int z = made->zones[k];
        SCOPED_TRACE(rooms[k].name.toStdString());
        EXPECT_EQ(z, int(k) + 1);
        EXPECT_EQ(wk.ZoneDescriptor[z], rooms[k].name);
        EXPECT_EQ(wk.RoomShape[z], store::ShapePolygon);
        ASSERT_NE(store::ZoneOutline(wk, z), nullptr);
        EXPECT_EQ(*store::ZoneOutline(wk, z), rooms[k].outline);
        EXPECT_EQ(plan->zones.at(z), rooms[k].place);
        // designed above a mineral tile ceiling at its default spacing
        EXPECT_EQ(wk.ZoneSpkrLocation[z], store::LocAboveCeiling);
        EXPECT_GT(wk.ZoneArraySpkrs[z], 0);
        EXPECT_EQ(wk.ZoneSpkrCount[z], wk.ZoneArraySpkrs[z]);
        // channels by size: offices on 1, meeting rooms and kitchens on 2, open plans on 3
        const double a = AreaM2(rooms[k]);
        const int16_t expect = a <= SmallRoomM2 ? 1 : a <= LargeRoomM2 ? 2 : 3;
        EXPECT_EQ(wk.ZoneChan[z], expect) << a;
        EXPECT_EQ(wk.ZoneTap[z], 1);
        EXPECT_EQ(wk.ZoneSpkrModel[z], store::ModelMasking);
    }
    // the open plans hold more speakers than an office
    EXPECT_GT(wk.ZoneArraySpkrs[19], 4 * wk.ZoneArraySpkrs[1]);
    const platform::Message m = ZonesMadeMessage(wk, *made);
    EXPECT_TRUE(m.text.startsWith("20 zones are made from the plan (zones 1 to 20)")) << m.text.toStdString();
}

TEST_F(ZonesFromPlanTest, ChannelsByFloorAreaAndByHand)
{
    const std::vector<TakenRoom> rooms = twenty_rooms::Floor();
    std::vector<double> areas;
    for (const TakenRoom& r : rooms) areas.push_back(AreaM2(r));
    // 12 offices of 12 m² fill 100 m² channels 8 and 4, then the rest
    QStringList notes;
    const std::vector<int16_t> ch = ChannelsByRule(areas, {1, 2, 3}, {ChannelRule::ByArea, 100}, &notes);
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(ch[k], 1) << k;
    for (std::size_t k = 8; k < 12; ++k) EXPECT_EQ(ch[k], 2) << k;
    EXPECT_EQ(ch[12], 2);  // 48 + 30 m² still within 100
    for (std::size_t k = 13; k < 20; ++k) EXPECT_EQ(ch[k], 3) << k;
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].startsWith("Channel 3 holds more")) << notes[0].toStdString();
    // plenty of area: one channel
    const std::vector<int16_t> one = ChannelsByRule(areas, {1, 2, 3}, {ChannelRule::ByArea, 1e6});
    EXPECT_EQ(std::count(one.begin(), one.end(), 1), 20);
    // sizes with fewer channels than sizes: the larger share the last
    const std::vector<int16_t> two = ChannelsByRule(areas, {2, 3}, {});
    EXPECT_EQ(two[0], 2);
    EXPECT_EQ(two[12], 3);
    EXPECT_EQ(two[19], 3);

    store::ProjectRecord wk = Project(2);
    const platform::Outcome<ZonesMade> made = MakeZonesFromPlan(wk, 3, rooms, {ChannelRule::ByHand, 0});
    ASSERT_TRUE(made.ok()) << made.Why().toStdString();
    EXPECT_EQ(made->zones.front(), 3);
    EXPECT_EQ(wk.ZoneCount, 22);
    for (int z = 3; z <= 22; ++z) {
        EXPECT_EQ(wk.ZoneChan[z], 0);
        EXPECT_GT(wk.ZoneTap[z], 0);
        EXPECT_EQ(wk.ZoneSpkrModel[z], store::ModelMasking);
        EXPECT_GT(wk.ZoneSpkrCount[z], 0);
    }
    // the zones there before are as they were
    EXPECT_EQ(wk.RoomShape[1], store::ShapeRect);
    EXPECT_EQ(wk.ZoneSpkrCount[2], 4);

    EXPECT_TRUE(ReadAreaPerChannel("400", true).ok());
    EXPECT_NEAR(*ReadAreaPerChannel("1000", false), 92.90304, 1e-9);
    for (const char* bad : {"", "0", "-5", "abc"}) EXPECT_FALSE(ReadAreaPerChannel(bad, true).ok()) << bad;
}

// The designer's zone holding a design already is kept; the zones are added
// after the last one; the conditions are the designer's zone's when set.
TEST_F(ZonesFromPlanTest, TheDesignersZoneAndItsConditions)
{
    std::vector<TakenRoom> rooms = twenty_rooms::Floor();
    rooms.resize(3);
    store::ProjectRecord wk = Project(5);
    wk.ZoneSpkrLocation[2] = store::LocAboveCeiling;
    wk.ZonePlenumDepth[2] = store::PlenumThreeToSix;
    wk.ZoneCeilMaterial[2] = store::MaterialGypsum;
    wk.ZoneCeilHeight[2] = store::Ceil12OrHigher;
    rooms[1].ceilingHeightM = 3.0;  // below 12 ft
    const platform::Outcome<ZonesMade> made = MakeZonesFromPlan(wk, 2, rooms, {});
    ASSERT_TRUE(made.ok()) << made.Why().toStdString();
    EXPECT_EQ(made->zones, (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(wk.ZoneCount, 8);
    EXPECT_EQ(wk.ZonePlenumDepth[6], store::PlenumThreeToSix);
    EXPECT_EQ(wk.ZoneCeilMaterial[8], store::MaterialGypsum);
    EXPECT_EQ(wk.ZoneCeilHeight[6], store::Ceil12OrHigher);
    EXPECT_EQ(wk.ZoneCeilHeight[7], store::CeilBelow12);

    // the designer's zone being designed after the last one is passed over
    store::ProjectRecord next = Project(5);
    next.RoomShape[6] = store::ShapeRect;
    next.RoomLeng[6] = next.RoomWidth[6] = 30;
    const store::ProjectRecord before = next;
    const platform::Outcome<ZonesMade> after = MakeZonesFromPlan(next, 6, rooms, {});
    ASSERT_TRUE(after.ok()) << after.Why().toStdString();
    EXPECT_EQ(after->zones, (std::vector<int>{7, 8, 9}));
    EXPECT_TRUE(store::ZoneDifferences(before, 6, next, 6).empty());
}

TEST_F(ZonesFromPlanTest, RefusalsChangeNothing)
{
    const std::vector<TakenRoom> rooms = twenty_rooms::Floor();
    struct Case {
        const char* what;
        store::ProjectRecord wk;
        std::vector<TakenRoom> rooms;
        ZonesFromPlanChoice choice;
        const char* why;
    };
    store::ProjectRecord noChannels = Project();
    noChannels.GenChanCt = 0;
    store::ProjectRecord noPlan = Project();
    SetPlan(noPlan, std::nullopt);
    std::vector<TakenRoom> bad = rooms;
    bad[5].outline.corners.resize(2);  // damaged
    Case cases[] = {
        {"no rooms", Project(), {}, {}, "No rooms are taken"},
        {"no plan", noPlan, rooms, {}, "no plan"},
        {"no masking channel", noChannels, rooms, {}, "no masking channel"},
        {"no area per channel", Project(), rooms, {ChannelRule::ByArea, 0}, "floor area per channel"},
        {"more than 30 zones", Project(11), rooms, {}, "do not fit after its 11 zones"},
        {"a room that is no room", Project(), bad, {}, "cannot be taken"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const store::ProjectRecord before = c.wk;
        const platform::Outcome<ZonesMade> made = MakeZonesFromPlan(c.wk, 1, c.rooms, c.choice);
        ASSERT_FALSE(made.ok());
        EXPECT_TRUE(made.Why().contains(QLatin1String(c.why))) << made.Why().toStdString();
        EXPECT_EQ(c.wk, before);
    }
}

// A thin L whose grid row falls outside both its legs holds no speaker at
// any spacing tried: its zone is made without an array and a note says so;
// the other rooms are made as ever.
TEST_F(ZonesFromPlanTest, ARoomThatHoldsNoSpeakerIsMadeAZoneAndNoted)
{
    FoundRoom thin;
    thin.name = QStringLiteral("PASSAGE");
    thin.corners = {{0, 0}, {8, 0}, {8, 1.2}, {1.2, 1.2}, {1.2, 4}, {0, 4}};
    std::vector<TakenRoom> rooms = twenty_rooms::Floor();
    rooms.resize(2);
    const platform::Outcome<TakenRoom> t = TakeFoundRoom(thin, twenty_rooms::FeetPerPoint, 0);
    ASSERT_TRUE(t.ok());
    rooms.insert(rooms.begin() + 1, *t);
    store::ProjectRecord wk = Project();
    const platform::Outcome<ZonesMade> made = MakeZonesFromPlan(wk, 1, rooms, {});
    ASSERT_TRUE(made.ok()) << made.Why().toStdString();
    EXPECT_EQ(wk.ZoneCount, 3);
    EXPECT_EQ(wk.ZoneSpkrCount[2], 0);
    EXPECT_EQ(wk.RoomShape[2], store::ShapePolygon);
    EXPECT_GT(wk.ZoneSpkrCount[3], 0);
    ASSERT_EQ(made->notes.size(), 1);
    EXPECT_TRUE(made->notes[0].startsWith("Zone 2 (PASSAGE) has no array")) << made->notes[0].toStdString();
    const platform::Message m = ZonesMadeMessage(wk, *made);
    EXPECT_TRUE(m.text.contains("Zone 2 (PASSAGE) has no array"));
    EXPECT_EQ(m.icon, platform::Icon::Exclamation);
}

// Corridors of 44 m whose grid at the ceiling's spacing misses their narrow
// legs: made at a closer spacing, each is laid out again (the designer
// reopening the zone, the density where it was) with the same grid and
// speakers, and Create Array's note says why the spacing is closer.
TEST_F(ZonesFromPlanTest, ACorridorMadeAtACloserSpacingIsLaidOutAgainTheSame)
{
    struct Case {
        const char* name;
        std::vector<QPointF> corners;  // metres
    };
    const Case cases[] = {
        {"L", {{0, 0}, {34, 0}, {34, 10}, {32, 10}, {32, 2}, {0, 2}}},
        {"U", {{0, 0}, {24, 0}, {24, 12}, {14, 12}, {14, 10}, {22, 10}, {22, 2}, {2, 2}, {2, 8}, {0, 8}}},
        {"stepped",
         {{0, 0}, {12, 0}, {12, 0.3}, {26, 0.3}, {26, 0}, {36, 0}, {36, 8}, {34, 8}, {34, 2}, {26, 2}, {26, 2.3},
          {12, 2.3}, {12, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FoundRoom f;
        f.name = QStringLiteral("CORRIDOR");
        f.corners = c.corners;
        const platform::Outcome<TakenRoom> t = TakeFoundRoom(f, twenty_rooms::FeetPerPoint, 0);
        ASSERT_TRUE(t.ok()) << t.Why().toStdString();
        store::ProjectRecord wk = Project();
        const platform::Outcome<ZonesMade> made = MakeZonesFromPlan(wk, 1, {*t}, {});
        ASSERT_TRUE(made.ok()) << made.Why().toStdString();
        ASSERT_GT(wk.ZoneArraySpkrs[1], 0);
        ASSERT_EQ(made->notes.size(), 1);
        EXPECT_TRUE(made->notes[0].contains("closer than the 15 ft its ceiling gives")) << made->notes[0].toStdString();

        store::ProjectRecord again = wk;
        arrays::ModuleState module;
        arrays::DesignState s;
        s.module = &module;
        s.Plan = arrays::PlanValuesOf(again, 1);
        const arrays::LayoutOutcome laid = arrays::LayOutZone(again, 1, s, 0);
        ASSERT_TRUE(laid.laidOut) << (laid.refusal ? laid.refusal->text.toStdString() : std::string());
        EXPECT_LT(laid.spacing, module.BaseSpacing);
        EXPECT_EQ(arrays::GetSub(again, 1, arrays::SubId::A), arrays::GetSub(wk, 1, arrays::SubId::A));
        EXPECT_EQ(again.ZoneArraySpkrs[1], wk.ZoneArraySpkrs[1]);
        EXPECT_EQ(laid.plan.speakers, wk.ZoneArraySpkrs[1]);
        const QString note = arrays::CloserSpacingNote(again, laid.spacing, module.BaseSpacing);
        EXPECT_TRUE(note.startsWith("The room's narrow part has no speaker at the 15 ft its ceiling gives: the array "
                                    "is laid out at "))
            << note.toStdString();
    }
}
