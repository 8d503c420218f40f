// The printed plan of a room of any outline: its walls and holes to the
// plan's scale, the speakers of the clipped grid, the exact size and edge
// distance; laid out clear on the page; golden transcripts.
#include "arrays/array_layout.h"
#include "arrays/outline_array.h"
#include "plans/array_plans.h"
#include "plans/plan_printouts.h"
#include "plans_fixture.h"
#include "store/room_outline.h"
#include "support/page_layout_check.h"

using namespace plans_test;

namespace {

std::vector<QPointF> Ring(std::initializer_list<double> xy)
{
    std::vector<QPointF> r;
    for (auto it = xy.begin(); it != xy.end(); it += 2) r.emplace_back(*it, *(it + 1));
    return r;
}

class PolygonPlan : public PlanFixture {
protected:
    // zone z's room the outline, laid out at S = 12 (fibreglass with foil,
    // shallow plenum, high ceiling) by the real rules
    void Take(int z, const store::RoomOutline& o)
    {
        store::ProjectRecord& w = store::Wk();
        w.ZoneSpkrLocation[z] = store::LocAboveCeiling;
        w.ZonePlenumDepth[z] = store::PlenumHalfToOne;
        w.ZoneCeilMaterial[z] = store::MaterialFiberglassFoil;
        w.ZoneCeilHeight[z] = store::Ceil12OrHigher;
        w.ZoneSpkrModel[z] = 5;
        w.ZoneTap[z] = 1;
        ASSERT_TRUE(arrays::SetZoneOutline(w, z, o).ok());
        arrays::ModuleState module;
        arrays::DesignState s;
        s.module = &module;
        ASSERT_TRUE(arrays::LayOutZone(w, z, s, 0).laidOut);
        w.ZoneSpkrCount[z] = w.ZoneArraySpkrs[z];
    }
    plans::Messages Print(int16_t zone)
    {
        return plans::PrintZoneArrayPlan(rec, plans::StorePlanData(), zone, store::Wk().RoomShape[zone]);
    }
};

} // namespace

// The cross of 12 corners, 60 x 60 ft: PL 1260, PT 5800, 150 twips a foot;
// its 9 speakers along the middle row and column (6, 18, 30, 42, 54 ft).
TEST_F(PolygonPlan, ATwelveCornerCross)
{
    Take(3, {Ring({20, 0, 40, 0, 40, 20, 60, 20, 60, 40, 40, 40, 40, 60, 20, 60, 20, 40, 0, 40, 0, 20, 20, 20}), {}});
    EXPECT_TRUE(Print(3).empty());
    EXPECT_EQ(rec.Pages().size(), 1u);
    ExpectGolden(rec.Transcript(), "polygon_cross");
    EXPECT_EQ(With("circle ").size(), 9);
    EXPECT_EQ(With("circle 5760,6700 r 100").size(), 1);   // (30, 6)
    EXPECT_EQ(With("circle 2160,10300 r 100").size(), 1);  // (6, 30)
    EXPECT_EQ(With("circle 5760,10300 r 100").size(), 1);  // the middle
    // one line a wall, 3 pixels wide: the top of the upper arm first
    EXPECT_EQ(With(" width 3").filter("line ").size(), 12);
    EXPECT_EQ(With("line 4260,5800 7260,5800 width 3").size(), 1);
    const QStringList t = Texts();
    EXPECT_EQ(t.filter("OVERALL DIMENSIONS: Length: 60.0 ft  Width: 60.0 ft.  Actual Area: 2000 sq ft").size(), 1)
        << t.join('\n').toStdString();
    EXPECT_EQ(t.filter("ROOM OUTLINE: 12 corners, 0 holes.  Edge distance: 6.0 ft from every wall.").size(), 1);
    EXPECT_TRUE(testsupport::LayoutFaults(rec).isEmpty()) << testsupport::LayoutFaults(rec).join('\n').toStdString();
}

// 60.125 x 40.3 ft with a core: the table gives the exact size, the plan the
// core's four walls and 14 speakers clear of it.
TEST_F(PolygonPlan, ARoomWithACore)
{
    Take(4, {Ring({0, 0, 60.125, 0, 60.125, 40.3, 0, 40.3}), {Ring({20, 15, 40, 15, 40, 25, 20, 25})}});
    EXPECT_TRUE(Print(4).empty());
    ExpectGolden(rec.Transcript(), "polygon_core");
    EXPECT_EQ(With("circle ").size(), std::size_t(store::Wk().ZoneArraySpkrs[4]));
    EXPECT_EQ(With(" width 3").filter("line ").size(), 8);
    const QStringList t = Texts();
    EXPECT_EQ(t.filter("Length: 60.1 ft  Width: 40.3 ft.").size(), 1) << t.join('\n').toStdString();
    EXPECT_EQ(t.filter("ROOM OUTLINE: 4 corners, 1 hole.").size(), 1);
    EXPECT_TRUE(testsupport::LayoutFaults(rec).isEmpty()) << testsupport::LayoutFaults(rec).join('\n').toStdString();
}

TEST_F(PolygonPlan, AZoneWithoutItsOutlinePrintsNoSpeakers)
{
    PutZone(store::Wk(), 2, store::ShapePolygon, 40, 30, {4, 10, 5.0f, 3, 10, 5.0f});
    EXPECT_TRUE(Print(2).empty());
    EXPECT_EQ(rec.Pages().size(), 1u);
    EXPECT_EQ(With("circle ").size(), 0);
    EXPECT_EQ(Texts().filter("ROOM OUTLINE: 0 corners").size(), 1);
}
