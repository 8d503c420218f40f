// Rooms taken by clicking their corners keep their measured size: to the
// centimetre in a metric project, to the tenth of an inch otherwise; a room
// of whole feet keeps its shape's boxes as typed.
#include <gtest/gtest.h>

#include <cmath>

#include "arrays/outline_array.h"
#include "floorplan/measured_room.h"
#include "floorplan/plan_record.h"
#include "floorplan/room_capture.h"
#include "store/codes.h"
#include "store/room_outline.h"
#include "store/session.h"
#include "store/store.h"

using namespace floorplan;

namespace {

constexpr double Ft = 0.3048;

store::ProjectRecord WithPlan(double fpu)
{
    store::ProjectRecord p;
    PlanRecord plan;
    plan.path = QStringLiteral("/tmp/sheet.pdf");
    plan.feetPerUnit = fpu;
    SetPlan(p, plan);
    return p;
}

}  // namespace

TEST(MeasuredRoom, SizesAreKeptToTheCentimetreOrTheTenthOfAnInch)
{
    struct Case {
        double feet;
        bool metric;
        double expectedFeet;
    };
    const Case cases[] = {
        {12.3456 / Ft, true, 12.35 / Ft},          // 12.3456 m: 12.35 m
        {12.3449 / Ft, true, 12.34 / Ft},          // rounds down below the half centimetre
        {40.5432, false, 40 + 6.5 / 12},           // 40 ft 6.518 in: 40 ft 6.5 in
        {40.0041, false, 40.0},                    // 0.049 in over: whole feet
        {100.0, false, 100.0},
        {30.48 / Ft, true, 100.0},                 // 30.48 m is 100 ft
        {-3, true, 0},
        {std::nan(""), false, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(MeasuredFeet(c.feet, c.metric), c.expectedFeet, 1e-9) << c.feet;
}

TEST(MeasuredRoom, CornerClicksGiveTheOutlineOfTheShapeAtItsMeasuredSize)
{
    const double fpu = 0.1;  // feet a plan unit
    // plan units for metres, so the clicks measure what the sheet says
    auto u = [&](double metres) { return metres / Ft / fpu; };
    struct Case {
        const char* name;
        int16_t shape;
        std::vector<QPointF> clicks;
        bool metric;
        int16_t shapeTaken;
        QSizeF sizeM;      // length x width as kept, metres
        double areaM2;     // floor area as kept
        int holes;
        int turn;
    };
    const double a = 12.3456, b = 7.6543;
    const Case cases[] = {
        {"rectangle, metric", store::ShapeRect, {{u(1), u(2)}, {u(1 + a), u(2 + b)}}, true, store::ShapeRect,
         {12.35, 7.65}, 12.35 * 7.65, 0, 0},
        {"tall rectangle turned", store::ShapeRect, {{u(1), u(2)}, {u(1 + b), u(2 + a)}}, true, store::ShapeRect,
         {12.35, 7.65}, 12.35 * 7.65, 0, 90},
        {"rectangle, imperial", store::ShapeRect, {{u(1), u(2)}, {u(1 + a), u(2 + b)}}, false, store::ShapeRect,
         {std::round(a / Ft * 120) / 120 * Ft, std::round(b / Ft * 120) / 120 * Ft},
         std::round(a / Ft * 120) / 120 * Ft * std::round(b / Ft * 120) / 120 * Ft, 0, 0},
        {"notch cut at the lower right", store::ShapeUpperLeftNotch,
         {{u(0), u(0)}, {u(10.004), u(0)}, {u(10.004), u(4.002)}, {u(6.001), u(4.002)}, {u(6.001), u(6.003)}, {u(0), u(6.003)}},
         true, store::ShapeLowerRightNotch, {10.0, 6.0}, 10.0 * 6.0 - 4.0 * 2.0, 0, 0},
        {"core", store::ShapeCore, {{u(0), u(0)}, {u(20.004), u(10.004)}, {u(5.003), u(3.002)}, {u(8.004), u(5.001)}},
         true, store::ShapeCore, {20.0, 10.0}, 20.0 * 10.0 - 3.0 * 2.0, 1, 0},
        {"triangle", store::ShapeLeftTriangle, {{u(0), u(0)}, {u(0), u(5.004)}, {u(9.003), u(5.004)}}, true,
         store::ShapeLeftTriangle, {9.0, 5.0}, 9.0 * 5.0 / 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RoomCapture captured = RoomFromClicks(c.shape, c.clicks, fpu);
        ASSERT_TRUE(captured.ok()) << captured.Why().toStdString();
        const CapturedRoom& r = *captured;
        EXPECT_EQ(r.shape, c.shapeTaken);
        const std::optional<TakenRoom> t = MeasuredRoom(r, c.metric, fpu);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(store::OutlineFault(t->outline, true), QString());
        const QRectF box = store::OutlineBounds(t->outline);
        EXPECT_NEAR(box.width() * Ft, c.sizeM.width(), 1e-9);
        EXPECT_NEAR(box.height() * Ft, c.sizeM.height(), 1e-9);
        EXPECT_NEAR(store::OutlineArea(t->outline) * Ft * Ft, c.areaM2, 1e-6);
        EXPECT_EQ(int(t->outline.holes.size()), c.holes);
        EXPECT_EQ(t->place.turn, c.turn);
        // the outline drawn on the plan lies where the corners were clicked
        double x0 = 1e300, y0 = 1e300;
        for (const QPointF& p : c.clicks) x0 = std::min(x0, p.x()), y0 = std::min(y0, p.y());
        double rx = 1e300, ry = 1e300;
        for (const QPointF& p : t->ring) rx = std::min(rx, p.x()), ry = std::min(ry, p.y());
        EXPECT_NEAR(rx, x0, 0.2);
        EXPECT_NEAR(ry, y0, 0.2);
    }
}

TEST(MeasuredRoom, AWholeFootRoomKeepsItsShapesBoxes)
{
    const RoomCapture captured = RoomFromClicks(store::ShapeRect, {{0, 0}, {1000, 600}}, 0.1);
    ASSERT_TRUE(captured.ok());
    EXPECT_FALSE(MeasuredRoom(*captured, false, 0.1).has_value());
    EXPECT_EQ(FeetBoxTexts(*captured), (QStringList{"100", "60", "", "", "", ""}));
    // within what a click tells apart of whole feet: the whole feet; past it, measured
    const RoomCapture near = RoomFromClicks(store::ShapeRect, {{0, 0}, {998.5, 603}}, 0.1);
    ASSERT_TRUE(near.ok());
    EXPECT_FALSE(MeasuredRoom(*near, false, 0.1, 0.35).has_value());
    const std::optional<TakenRoom> far = MeasuredRoom(*near, false, 0.1, 0.1);
    ASSERT_TRUE(far.has_value());
    EXPECT_NEAR(store::OutlineBounds(far->outline).width(), 99.85, 1e-9);
    EXPECT_NEAR(store::OutlineBounds(far->outline).height(), 60.3, 1e-9);
    // a plan without a scale measures nothing
    EXPECT_FALSE(MeasuredRoom(*captured, true, 0).has_value());
}

// The zone takes the measured outline: its array is laid over 12.35 m, not
// the 41 ft the boxes would hold, and its place on the plan is the clicks'.
TEST(MeasuredRoom, TheZonesArrayUsesTheMeasuredSize)
{
    store::ResetSession();
    const double fpu = 0.1;
    const double L = 12.35 / Ft, W = 7.65 / Ft;
    const RoomCapture r = RoomFromClicks(store::ShapeRect, {{30, 40}, {30 + L / fpu, 40 + W / fpu}}, fpu);
    ASSERT_TRUE(r.ok());
    std::optional<TakenRoom> t = MeasuredRoom(*r, true, fpu);
    ASSERT_TRUE(t.has_value());
    t->place.page = 1;
    store::ProjectRecord p = WithPlan(fpu);
    ASSERT_TRUE(ApplyTakenRoom(p, 3, *t).ok());
    EXPECT_EQ(p.RoomShape[3], store::ShapePolygon);
    const store::RoomOutline* o = store::ZoneOutline(p, 3);
    ASSERT_NE(o, nullptr);
    EXPECT_NEAR(store::OutlineBounds(*o).width(), L, 1e-9);
    EXPECT_EQ(PlanOf(p)->zones.at(3), t->place);
    const arrays::SubArray grid = arrays::OutlineGrid(*o, 10);
    // the grid spans the measured length: its two ends and spacings add up to it
    EXPECT_NEAR(2 * grid.LengEnd + (grid.LengCount - 1) * grid.LengSpacing, L, 1e-3);
    EXPECT_NEAR(2 * grid.WidthEnd + (grid.WidthCount - 1) * grid.WidthSpacing, W, 1e-3);
    store::ResetSession();
}
