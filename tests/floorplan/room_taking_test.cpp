// A room found on a plan taken as a zone's outline: its size kept exactly in
// feet, its place on the plan, a ragged outline brought within the corners
// an outline keeps, refusals that change nothing, the door gap typed, and
// the designer's undo giving back the outline with the zone.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "arrays/design_history.h"
#include "floorplan/plan_record.h"
#include "floorplan/room_taking.h"
#include "store/room_outline.h"
#include "store/session.h"
#include "store/store.h"
#include "units/units.h"

using namespace floorplan;

namespace {

constexpr double TakingFt = 0.3048;

FoundRoom Rect(double x0, double y0, double x1, double y1, const QString& name = QStringLiteral("101 OFFICE"))
{
    FoundRoom r;
    r.name = name;
    r.corners = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    r.areaM2 = OutlineArea(r.corners, {});
    return r;
}

store::ProjectRecord WithPlan()
{
    store::ProjectRecord p;
    PlanRecord plan;
    plan.path = QStringLiteral("/tmp/sheet.pdf");
    plan.feetPerUnit = 100 * 0.0254 / 72 / TakingFt;
    SetPlan(p, plan);
    return p;
}

class RoomTakingTest : public ::testing::Test {
protected:
    void SetUp() override { store::ResetSession(); }
    void TearDown() override { store::ResetSession(); }
};

}  // namespace

// A 6 x 4 m office 1.7 m from the page's corner on a 1:100 sheet: its
// outline is 6 m by 4 m in feet to far below a millimetre (not whole feet),
// at the room's place on the plan.
TEST_F(RoomTakingTest, TheRoomKeepsItsMeasuredSizeAndPlace)
{
    const double fpu = 100 * 0.0254 / 72 / TakingFt;  // feet a point at 1:100
    const platform::Outcome<TakenRoom> t = TakeFoundRoom(Rect(1.7, 1.7, 7.7, 5.7), fpu, 2);
    ASSERT_TRUE(t.ok()) << t.Why().toStdString();
    const QRectF box = store::OutlineBounds(t->outline);
    EXPECT_EQ(box.topLeft(), QPointF(0, 0));
    EXPECT_NEAR(box.width() * TakingFt, 6.0, 1e-9);
    EXPECT_NEAR(box.height() * TakingFt, 4.0, 1e-9);
    EXPECT_NEAR(TakenArea(*t) * TakingFt * TakingFt, 24.0, 1e-9);
    EXPECT_EQ(t->name, "101 OFFICE");
    EXPECT_EQ(t->place.page, 2);
    EXPECT_EQ(t->place.turn, 0);
    // 1.7 m from the corner: 1.7 / 0.0254 * 72 / 100 points
    EXPECT_NEAR(t->place.origin.x(), 1.7 / 0.0254 * 72 / 100, 1e-9);
    EXPECT_NEAR(t->place.origin.y(), 1.7 / 0.0254 * 72 / 100, 1e-9);
    ASSERT_EQ(t->ring.size(), 4u);
    EXPECT_NEAR(t->ring[2].x(), 7.7 / 0.0254 * 72 / 100, 1e-9);
    // a point inside it on the plan finds it in a list; outside, or on
    // another page, none
    const std::vector<TakenRoom> list{*t};
    EXPECT_EQ(TakenRoomAt(list, 2, t->place.origin + QPointF(10, 10)), 0);
    EXPECT_EQ(TakenRoomAt(list, 1, t->place.origin + QPointF(10, 10)), -1);
    EXPECT_EQ(TakenRoomAt(list, 2, t->place.origin - QPointF(10, 10)), -1);
}

// A round room found as 200 corners keeps within the outline's 64, its area
// within half a percent (a 64-gon in a circle is 0.16 % short); a room with a core keeps the core as a hole.
TEST_F(RoomTakingTest, ARaggedOutlineIsBroughtWithinItsCornersAndAHoleIsKept)
{
    FoundRoom round;
    for (int k = 0; k < 200; ++k) {
        const double a = 2 * std::numbers::pi * k / 200;
        round.corners.emplace_back(10 + 5 * std::cos(a), 10 + 5 * std::sin(a));
    }
    const platform::Outcome<TakenRoom> t = TakeFoundRoom(round, 0.1, 0);
    ASSERT_TRUE(t.ok()) << t.Why().toStdString();
    EXPECT_LE(t->outline.corners.size(), std::size_t(store::MaxOutlineCorners));
    const double area = OutlineArea(round.corners, {});
    EXPECT_LT(std::abs(TakenArea(*t) * TakingFt * TakingFt - area) / area, 0.005);

    FoundRoom cored = Rect(0, 0, 20, 10);
    cored.holes = {{{8, 4}, {11, 4}, {11, 7}, {8, 7}}};
    const platform::Outcome<TakenRoom> c = TakeFoundRoom(cored, 0.1, 0);
    ASSERT_TRUE(c.ok());
    ASSERT_EQ(c->outline.holes.size(), 1u);
    EXPECT_NEAR(TakenArea(*c) * TakingFt * TakingFt, 200 - 9, 1e-9);
    ASSERT_EQ(c->holes.size(), 1u);
    EXPECT_EQ(TakenRoomAt({*c}, 0, QPointF(9.5, 5.5) / TakingFt / 0.1), -1);  // in the core
    EXPECT_EQ(TakenRoomAt({*c}, 0, QPointF(2, 2) / TakingFt / 0.1), 0);
}

TEST_F(RoomTakingTest, RoomsThatCannotBeTakenAreRefused)
{
    struct Case {
        const char* what;
        FoundRoom room;
        double fpu;
        const char* why;
    } cases[] = {
        {"no scale", Rect(0, 0, 5, 5), 0, "Set the plan's scale"},
        {"no outline", FoundRoom{}, 0.1, "no outline"},
        {"smaller than a foot", Rect(0, 0, 0.2, 0.2), 0.1, "cannot be taken"},
        {"larger than 9999 ft", Rect(0, 0, 4000, 10), 0.1, "cannot be taken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::Outcome<TakenRoom> t = TakeFoundRoom(c.room, c.fpu, 0);
        ASSERT_FALSE(t.ok());
        EXPECT_TRUE(t.Why().contains(QLatin1String(c.why))) << t.Why().toStdString();
    }
}

// Applied to a zone: the polygon room, its bounding size rounded up, the
// zone's place on the plan; refused for a zone out of range or a project
// without a plan, nothing changed.
TEST_F(RoomTakingTest, TheRoomTakenIsTheZonesOrNothingChanges)
{
    const double fpu = 0.1;
    const platform::Outcome<TakenRoom> t = TakeFoundRoom(Rect(3, 3, 9.1, 7.05), fpu, 1);
    ASSERT_TRUE(t.ok());
    store::ProjectRecord p = WithPlan();
    ASSERT_TRUE(ApplyTakenRoom(p, 4, *t).ok());
    EXPECT_EQ(p.RoomShape[4], store::ShapePolygon);
    EXPECT_EQ(p.RoomLeng[4], int(std::ceil(6.1 / TakingFt)));
    EXPECT_EQ(p.RoomWidth[4], int(std::ceil(4.05 / TakingFt)));
    ASSERT_NE(store::ZoneOutline(p, 4), nullptr);
    EXPECT_EQ(*store::ZoneOutline(p, 4), t->outline);
    EXPECT_EQ(PlanOf(p)->zones.at(4), t->place);

    const store::ProjectRecord before = p;
    EXPECT_FALSE(ApplyTakenRoom(p, store::MaxZones + 1, *t).ok());
    EXPECT_FALSE(ApplyTakenRoom(p, -1, *t).ok());
    EXPECT_EQ(p, before);
    store::ProjectRecord none;
    const store::ProjectRecord empty = none;
    const auto r = ApplyTakenRoom(none, 4, *t);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.Why(), "The project has no plan.");
    EXPECT_EQ(none, empty);
}

TEST_F(RoomTakingTest, TheDoorGapTypedIsCheckedAndKeptInTheSession)
{
    EXPECT_DOUBLE_EQ(DoorGapInUse(), 1.2);
    struct Case {
        const char* typed;
        bool metric;
        bool ok;
        double metres;
    } cases[] = {
        {"0.9", true, true, 0.9},   {"3", true, true, 3},      {"3.1", true, false, 0},
        {"-1", true, false, 0},     {"abc", true, false, 0},   {"", true, false, 0},
        {"4", false, true, 4 * TakingFt}, {"10", false, true, 3.048}, {"11", false, false, 0},
        {"0", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        store::ResetSession();
        const auto m = SetDoorGap(QString::fromLatin1(c.typed), c.metric);
        EXPECT_EQ(!m.has_value(), c.ok);
        EXPECT_NEAR(DoorGapInUse(), c.ok ? c.metres : 1.2, 1e-12);
        if (m) {
            EXPECT_TRUE(m->text.contains(c.metric ? "0 to 3 m" : "0 to 10 ft")) << m->text.toStdString();
        }
    }
    store::ResetSession();
    EXPECT_FALSE(SetDoorGap(QStringLiteral("0.8"), true).has_value());
    EXPECT_EQ(DoorGapText(true), units::NumberText(0.8, 2));
    store::ResetSession();
    EXPECT_DOUBLE_EQ(DoorGapInUse(), 1.2);
}

// The gap box read back as it shows the gap in use keeps that gap (1.2 m is
// shown as 3.9 ft: read as typed it would become 1.19 m, and every click's
// walls would be prepared again); anything else typed is taken.
TEST_F(RoomTakingTest, TheDoorGapShownAndReadBackIsTheGapInUse)
{
    for (const bool metric : {false, true}) {
        SCOPED_TRACE(metric);
        store::ResetSession();
        EXPECT_FALSE(SetDoorGap(DoorGapText(metric), metric).has_value());
        EXPECT_EQ(DoorGapInUse(), 1.2);
        EXPECT_FALSE(SetDoorGap(QStringLiteral("  ") + DoorGapText(metric) + QStringLiteral(" "), metric).has_value());
        EXPECT_EQ(DoorGapInUse(), 1.2);
        ASSERT_FALSE(SetDoorGap(QStringLiteral("2"), metric).has_value());
        EXPECT_NEAR(DoorGapInUse(), metric ? 2 : 2 * TakingFt, 1e-12);
    }
    // the shown text of a gap typed reads back as itself
    store::ResetSession();
    ASSERT_FALSE(SetDoorGap(QStringLiteral("3.5"), false).has_value());
    const double typed = DoorGapInUse();
    EXPECT_FALSE(SetDoorGap(DoorGapText(false), false).has_value());
    EXPECT_EQ(DoorGapInUse(), typed);
    store::ResetSession();
}

// Undo in the designer gives the zone back with the outline it had (a room
// taken, then undone, leaves no outline behind; redone, it is there again).
TEST_F(RoomTakingTest, TheDesignersSnapshotHoldsTheOutline)
{
    store::ProjectRecord wk = WithPlan(), prj;
    arrays::DesignState s;
    const arrays::ZoneSnapshot before = arrays::TakeSnapshot(wk, prj, 2, s);
    const platform::Outcome<TakenRoom> t = TakeFoundRoom(Rect(0, 0, 8, 5), 0.1, 0);
    ASSERT_TRUE(t.ok());
    ASSERT_TRUE(ApplyTakenRoom(wk, 2, *t).ok());
    const arrays::ZoneSnapshot after = arrays::TakeSnapshot(wk, prj, 2, s);
    EXPECT_NE(before, after);
    arrays::RestoreSnapshot(wk, prj, 2, s, before);
    EXPECT_EQ(store::ZoneOutline(wk, 2), nullptr);
    EXPECT_NE(wk.RoomShape[2], store::ShapePolygon);
    arrays::RestoreSnapshot(wk, prj, 2, s, after);
    ASSERT_NE(store::ZoneOutline(wk, 2), nullptr);
    EXPECT_EQ(*store::ZoneOutline(wk, 2), t->outline);
}
