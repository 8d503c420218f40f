// A plan layer registered once appears wherever a zone's plan is drawn: the
// designer's room picture, the printed zone plan, the printed level page and
// the floor view (on screen and paper alike, through DrawFloorItems), each
// at the same plan position, also on a room placed turned on the floor.
#include "designer_fixture.h"

#include "arrays/plan_drawing.h"
#include "floorplan/floor_view.h"
#include "plans/array_plans.h"
#include "plans/level_pages.h"
#include "plans/plan_page.h"
#include "platform/recording_drawing.h"
#include "platform/recording_printer.h"

using namespace designer_test;
using platform::DrawOp;

namespace {

const QColor LayerColour(1, 200, 3);

// A box over the plan from (10, 5) to (20, 10) ft, in a colour nothing
// else draws in; mapped point by point, so a turned room turns it too.
arrays::PlanLayers TestLayer()
{
    arrays::PlanLayers l;
    l.over.push_back([](platform::Drawing& d, const arrays::PlanTransform& t) {
        const QPointF a = t.At(10, 5), b = t.At(20, 10);
        d.FilledBox(a.x(), a.y(), b.x(), b.y(), LayerColour);
    });
    return l;
}

// The layer's box on a recorded page, normalised; nullopt when absent.
std::optional<QRectF> LayerBox(const std::vector<DrawOp>& ops)
{
    for (const DrawOp& op : ops)
        if (op.kind == DrawOp::FilledBox && op.colour == LayerColour)
            return QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized();
    return std::nullopt;
}

} // namespace

TEST_F(DesignerTest, ALayerRegisteredOnceIsDrawnOnEverySurfaceOfTheZone)
{
    const arrays::PlanLayerRegistration layer(
        [](const store::ProjectRecord&, int zone) { return zone == 3 ? TestLayer() : arrays::PlanLayers{}; },
        QStringLiteral("test layer"));

    // the designer: its picture's scale is the room in feet
    HandOver(3, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 60, 30);
    AboveCeiling();
    user::Click(d->CmdCalculate);
    ASSERT_GT(store::Wk().ZoneArraySpkrs[3], 0);
    const auto inside = d->PicRoom->Point(15, 7.5), outside = d->PicRoom->Point(40, 20);
    ASSERT_TRUE(inside && outside);
    EXPECT_EQ(inside->rgb(), LayerColour.rgb());
    EXPECT_NE(outside->rgb(), LayerColour.rgb());

    // the printed zone plan: 9000 twips for 60 ft, 150 a foot, from (C - 4500, 5800)
    platform::RecordingPrinter rec;
    ASSERT_TRUE(plans::PrintZoneArrayPlan(rec, plans::StorePlanData(), 3, store::ShapeRect).empty());
    ASSERT_EQ(rec.Pages().size(), 1u);
    const std::optional<QRectF> plan = LayerBox(rec.Pages()[0]);
    ASSERT_TRUE(plan.has_value());
    const double left = int(std::lround(rec.ScaleWidth())) / 2 - 4500;
    EXPECT_EQ(*plan, QRectF(QPointF(left + 1500, 5800 + 750), QPointF(left + 3000, 5800 + 1500)));

    // the printed level page of the zone
    platform::RecordingPrinter levels;
    ASSERT_TRUE(plans::HasLevelPage(store::Wk(), 3));
    std::vector<platform::Message> frame;
    plans::DrawLevelPage(levels, plans::StorePlanData(), 3, frame);
    EXPECT_TRUE(LayerBox(levels.OpenPage()).has_value());

    // the floor view: the room placed at (100, 50) plan units, 2 units a foot,
    // as laid and turned by 90 degrees (room x down the page, room y leftwards)
    for (const int turn : {0, 90}) {
        SCOPED_TRACE(turn);
        floorplan::PlanRecord floor;
        floor.feetPerUnit = 0.5;
        floor.zones[3] = floorplan::Placement{0, QPointF(100, 50), turn};
        const floorplan::FloorView v = floorplan::BuildFloorView(store::Wk(), floor, 0, QSizeF(400, 300));
        ASSERT_EQ(v.zones.size(), 1u);
        platform::RecordingDrawing screen;
        screen.SetTwipsSize(400 * 15, 300 * 15);
        screen.Scale(0, 0, 400, 300);
        const floorplan::ViewMap m = floorplan::FitView(v.pageUnits, QRectF(0, 0, 400, 300));
        ASSERT_DOUBLE_EQ(m.scale, 1);
        floorplan::DrawFloorItems(screen, v, m, floorplan::ScreenFloorStyle());
        const std::optional<QRectF> box = LayerBox(screen.Ops());
        ASSERT_TRUE(box.has_value());
        const QRectF expected = turn == 0 ? QRectF(QPointF(120, 60), QPointF(140, 70))
                                          : QRectF(QPointF(80, 70), QPointF(90, 90));
        EXPECT_NEAR(box->left(), expected.left(), 1e-9);
        EXPECT_NEAR(box->top(), expected.top(), 1e-9);
        EXPECT_NEAR(box->right(), expected.right(), 1e-9);
        EXPECT_NEAR(box->bottom(), expected.bottom(), 1e-9);
    }
}

// The program's own sources draw nothing on the floor view: the floor's
// plan is the view's own picture, and no level map is asked for there.
TEST_F(DesignerTest, TheProgramsLayersLeaveTheFloorViewToItsOwnPlan)
{
    HandOver(3, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 60, 30);
    AboveCeiling();
    user::Click(d->CmdCalculate);
    arrays::PlanLayerRequest floor;
    floor.surface = arrays::PlanLayerRequest::Surface::Floor;
    const arrays::PlanLayers layers = arrays::ZonePlanLayers(store::Wk(), 3, floor);
    EXPECT_TRUE(layers.under.empty());
    EXPECT_TRUE(layers.over.empty());
}
