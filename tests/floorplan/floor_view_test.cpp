// The floor view built from the project: each zone's array lands on its
// room of the plan whatever its turn, only the zones of the page shown, the
// channel's colour, the rack; zooming keeps the point under the pointer and
// stays within its limits, panning keeps the page in view; the rack's place
// is kept in the project file.
#include <gtest/gtest.h>

#include <cmath>

#include "floor_view_fixture.h"
#include "floorplan/floor_view.h"
#include "platform/recording_drawing.h"
#include "store/project_extension.h"
#include "store/project_file.h"

using namespace floorplan;
using namespace floor_test;
using platform::DrawOp;

namespace {

class FloorViewTest : public FloorFixture {};

std::vector<QPointF> circleCentres(const std::vector<DrawOp>& ops)
{
    std::vector<QPointF> out;
    for (const DrawOp& op : ops)
        if (op.kind == DrawOp::Circle) out.emplace_back(op.x1, op.y1);
    return out;
}

TEST_F(FloorViewTest, EverySpeakerLandsOnItsRoomAtEveryTurn)
{
    const QPointF origin = plan_test::RectTopLeft() * 72;
    // room feet (x along the length, y along the width) to plan points, by turn
    struct Case {
        int turn;
        QPointF (*toPlan)(QPointF origin, double x, double y);
    } cases[] = {
        {0, [](QPointF o, double x, double y) { return o + QPointF(x, y) * PointsPerFoot; }},
        {90, [](QPointF o, double x, double y) { return o + QPointF(-y, x) * PointsPerFoot; }},
        {180, [](QPointF o, double x, double y) { return o + QPointF(-x, -y) * PointsPerFoot; }},
        {270, [](QPointF o, double x, double y) { return o + QPointF(y, -x) * PointsPerFoot; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        PlanRecord plan = chosenPlan();
        plan.zones[Z].turn = c.turn;
        const FloorView v = BuildFloorView(store::Prj(), plan, 0, QSizeF(24 * 72, 18 * 72));
        ASSERT_EQ(v.zones.size(), 1u);
        EXPECT_EQ(v.zones[0].zone, Z);
        EXPECT_EQ(v.zones[0].label, "3 OPEN OFFICE");
        EXPECT_EQ(v.zones[0].colour, ChannelColour(2));

        platform::RecordingDrawing d;
        d.SetTwipsSize(24 * 72 * 15, 18 * 72 * 15);
        d.Scale(0, 0, 24 * 72, 18 * 72);  // one unit a plan point
        const ViewMap m = FitView(v.pageUnits, QRectF(0, 0, 24 * 72, 18 * 72));
        ASSERT_DOUBLE_EQ(m.scale, 1);
        DrawFloorItems(d, v, m, ScreenFloorStyle());
        const std::vector<QPointF> got = circleCentres(d.Ops());
        ASSERT_EQ(got.size(), 60u);  // 10 x 6 speakers of 1 W above a fibreglass ceiling
        // the array's corners: the first speaker 5 ft in along both sides, the last 5 ft before the far ones
        auto near = [](QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1e-3 && std::abs(a.y() - b.y()) < 1e-3; };
        bool first = false, last = false;
        for (const QPointF& p : got) {
            first = first || near(p, c.toPlan(origin, 5, 5));
            last = last || near(p, c.toPlan(origin, 95, 55));
        }
        EXPECT_TRUE(first);
        EXPECT_TRUE(last);
        // every speaker inside the room's outline on the plan
        const QRectF room = v.zones[0].bounds.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
        for (const QPointF& p : got) EXPECT_TRUE(room.contains(p)) << p.x() << "," << p.y();
    }
}

TEST_F(FloorViewTest, OnlyTheZonesOfThePageAndTheRackAreShown)
{
    for (store::ProjectRecord* r : {&store::Prj()}) {
        plans_test::PutZone(*r, 5, store::ShapeRect, 40, 30, {4, 10, 5, 3, 10, 5}, 12);
        plans_test::PutZone(*r, 6, store::ShapeRect, 0, 30, {4, 10, 5, 3, 10, 5}, 12);  // no room
        r->ZoneChan[5] = 0;
    }
    PlanRecord plan = chosenPlan();
    plan.zones[5] = Placement{0, plan_test::NotchTopLeft() * 72, 0};
    plan.zones[6] = Placement{0, QPointF(10, 10), 0};
    plan.zones[7] = Placement{1, QPointF(10, 10), 0};  // another page
    plan.rack = Placement{0, QPointF(700, 900), 0};
    const FloorView v = BuildFloorView(store::Prj(), plan, 0, QSizeF(1728, 1296));
    ASSERT_EQ(v.zones.size(), 2u);
    EXPECT_EQ(v.zones[0].zone, Z);
    EXPECT_EQ(v.zones[1].zone, 5);
    EXPECT_EQ(v.zones[1].colour, ChannelColour(0));
    EXPECT_EQ(v.channels, std::vector<int>{2});
    ASSERT_TRUE(v.rack);
    EXPECT_EQ(*v.rack, QPointF(700, 900));
    EXPECT_EQ(ZoneAt(v, QPointF(200, 200)), Z);
    EXPECT_EQ(ZoneAt(v, QPointF(1700, 1200)), 0);
    EXPECT_FALSE(BuildFloorView(store::Prj(), plan, 1, QSizeF(1728, 1296)).rack);

    EXPECT_EQ(FloorViewPages(plan, 2), (std::vector<int>{0, 1}));
    plan.zones[7].page = 5;  // beyond the document: not offered
    EXPECT_EQ(FloorViewPages(plan, 2), (std::vector<int>{0}));

    // the channels' colours differ from each other and from "no channel"
    for (int a = 0; a <= 8; ++a)
        for (int b = a + 1; b <= 8; ++b) EXPECT_NE(ChannelColour(a), ChannelColour(b)) << a << " " << b;
    EXPECT_EQ(ChannelColour(9), ChannelColour(0));
    EXPECT_EQ(ChannelColour(-1), ChannelColour(0));
}

TEST_F(FloorViewTest, ZoomKeepsThePointerAndStaysWithinItsLimits)
{
    const QSizeF page(1728, 1296);
    const QRectF area(0, 0, 800, 600);
    const ViewMap fit = FitView(page, area);
    EXPECT_NEAR(fit.scale, 800.0 / 1728, 1e-12);
    EXPECT_NEAR(fit.Map(QPointF(864, 648)).x(), 400, 1e-9);  // centred
    EXPECT_NEAR(fit.Map(QPointF(864, 648)).y(), 300, 1e-9);

    struct Case {
        double factor;
        QPointF at;
    } cases[] = {{1.25, {400, 300}}, {2, {100, 50}}, {0.8, {700, 500}}, {3, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        const ViewMap z = ZoomAt(fit, c.factor, c.at, page, area);
        EXPECT_NEAR(z.scale, fit.scale * c.factor, 1e-12);
        const QPointF planAt = fit.Unmap(c.at);
        EXPECT_NEAR(z.Map(planAt).x(), c.at.x(), 1e-9);
        EXPECT_NEAR(z.Map(planAt).y(), c.at.y(), 1e-9);
    }
    // far in and far out stop at the limits
    ViewMap in = fit, out = fit;
    for (int k = 0; k < 100; ++k) {
        in = ZoomAt(in, WheelFactor(120), QPointF(400, 300), page, area);
        out = ZoomAt(out, WheelFactor(-120), QPointF(400, 300), page, area);
    }
    EXPECT_DOUBLE_EQ(in.scale, MaxPixelsPerUnit);
    EXPECT_DOUBLE_EQ(out.scale, fit.scale * MinZoomOfFit);
    EXPECT_NEAR(WheelFactor(240), 1.5625, 1e-12);
    // nonsense factors change nothing
    EXPECT_EQ(ZoomAt(fit, 0, QPointF(1, 1), page, area), fit);
    EXPECT_EQ(ZoomAt(fit, std::nan(""), QPointF(1, 1), page, area), fit);
}

TEST_F(FloorViewTest, PanningMovesThePlanButKeepsItInView)
{
    const QSizeF page(1728, 1296);
    const QRectF area(0, 0, 800, 600);
    const ViewMap zoomed = ZoomAt(FitView(page, area), 4, QPointF(400, 300), page, area);
    const ViewMap moved = PanBy(zoomed, QPointF(-120, 35), page, area);
    EXPECT_EQ(moved.scale, zoomed.scale);
    EXPECT_EQ(moved.offset, zoomed.offset + QPointF(-120, 35));
    // dragged far away: a quarter of the area still shows the page
    for (const QPointF d : {QPointF(1e6, 0), QPointF(-1e6, 0), QPointF(0, 1e6), QPointF(0, -1e6)}) {
        const QRectF shown = PanBy(zoomed, d, page, area).Map(QRectF(QPointF(0, 0), page));
        const QRectF inView = shown.intersected(area);
        EXPECT_GE(inView.width(), 200 - 1e-9);
        EXPECT_GE(inView.height(), 150 - 1e-9);
    }
}

TEST_F(FloorViewTest, TheRacksPlaceIsKeptInTheProjectFile)
{
    PlanRecord plan = chosenPlan();
    plan.rack = Placement{1, QPointF(321.5, 40.25), 0};
    setPlan(plan);
    const QString file = dir.path() + "/job.rck";
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(file, name).ok());
    store::ResetStore();
    ASSERT_TRUE(store::LoadProjectFile(file, name).ok());
    const std::optional<PlanRecord> back = PlanOf(store::Prj());
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->rack);
    EXPECT_EQ(*back->rack, *plan.rack);
    EXPECT_EQ(back->zones, plan.zones);

    // a damaged rack line refuses the block, as any damaged plan line does
    ASSERT_TRUE(store::ext::FindSection("PLAN"));
    for (const QByteArray& bad : {QByteArray("x=1e9 y=0 page=0"), QByteArray("x=1 y=2 page=-1")}) {
        store::ext::Block block;
        const QByteArray text = "[EXTENSIONS 1]\r\nPLAN file=\"a.pdf\" sha256=\"\" page=0 scale=0.1\r\nPLAN.RACK " + bad +
                                "\r\n[END]\r\n";
        EXPECT_TRUE(store::ext::ReadBlock(text, 1, block)) << bad.constData();
    }
}

}  // namespace
