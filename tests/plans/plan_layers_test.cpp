// Layers under and over a zone's plan: one layer, drawn on the designer's
// surface and on the printed plan, lands on the same plan position, under
// the plan's items or over them.
#include <gtest/gtest.h>

#include <cmath>

#include "arrays/plan_drawing.h"
#include "arrays/plan_geometry.h"
#include "plans/array_plans.h"
#include "plans/plan_printouts.h"
#include "platform/recording_drawing.h"
#include "plans_fixture.h"

namespace {

using namespace plans_test;
using platform::DrawOp;

class PlanLayers : public PlanFixture {};

// A 60 x 40 ft rectangle: on the page the plan is 9000 x 6000 twips, 150
// twips a foot both ways.
constexpr int Z = 3;
void Room()
{
    PutZone(store::Wk(), Z, store::ShapeRect, 60, 40, {3, 20, 10, 2, 20, 10}, 6);
}

// The layers of the test: a box under the plan from (12, 8) to (30, 20) ft,
// a line over it from (6, 4) to (48, 36) ft.
arrays::PlanLayers TestLayers()
{
    arrays::PlanLayers l;
    l.under.push_back([](platform::Drawing& d, const arrays::PlanTransform& t) {
        d.Box(t.X(12), t.Y(8), t.X(30), t.Y(20), QColor(0, 128, 0));
    });
    l.over.push_back([](platform::Drawing& d, const arrays::PlanTransform& t) {
        d.Line(t.X(6), t.Y(4), t.X(48), t.Y(36), QColor(0, 0, 200));
    });
    return l;
}

int IndexOf(const std::vector<DrawOp>& ops, const QColor& colour)
{
    for (std::size_t k = 0; k < ops.size(); ++k)
        if (ops[k].colour == colour) return int(k);
    return -1;
}

int LastSymbol(const std::vector<DrawOp>& ops)
{
    int last = -1;
    for (std::size_t k = 0; k < ops.size(); ++k)
        if (ops[k].kind == DrawOp::Circle) last = int(k);
    return last;
}

TEST_F(PlanLayers, OneLayerLandsOnTheSamePlanPositionOnScreenAndOnPaper)
{
    Room();
    const arrays::PlanLayerRegistration source(
        [](const store::ProjectRecord&, int zone) { return zone == Z ? TestLayers() : arrays::PlanLayers{}; });

    // the designer's surface: its scale is the room in feet
    const arrays::PlanValues pv = arrays::PlanValuesOf(store::Wk(), Z);
    const arrays::PlanGeometry screenPlan = arrays::ZonePlan(store::Wk(), Z, pv, store::WiringFirstColumn);
    platform::RecordingDrawing screen;
    arrays::ScalePlan(screen, pv);
    arrays::DrawPlan(screen, screenPlan, {}, arrays::ZonePlanLayers(store::Wk(), Z));

    // the printed plan of the same zone
    EXPECT_TRUE(plans::PrintZoneArrayPlan(rec, plans::StorePlanData(), Z, store::ShapeRect).empty());

    ASSERT_EQ(rec.Pages().size(), 1u);
    const QColor under(0, 128, 0), over(0, 0, 200);
    for (const std::vector<DrawOp>* ops : {&screen.Ops(), &rec.Pages()[0]}) {
        const bool paper = ops != &screen.Ops();
        SCOPED_TRACE(paper ? "paper" : "screen");
        const int u = IndexOf(*ops, under), o = IndexOf(*ops, over);
        ASSERT_GE(u, 0);
        ASSERT_GE(o, 0);
        // back to plan feet: on paper from the plan's top left corner at
        // (C - 4500, 5800), 150 twips a foot
        const double left = paper ? double(int(std::lround(rec.ScaleWidth())) / 2 - 4500) : 0, top = paper ? 5800 : 0;
        const double unit = paper ? 150 : 1;
        auto feet = [&](double x, double y) { return QPointF((x - left) / unit, (y - top) / unit); };
        const DrawOp& box = (*ops)[std::size_t(u)];
        EXPECT_EQ(feet(box.x1, box.y1), QPointF(12, 8));
        EXPECT_EQ(feet(box.x2, box.y2), QPointF(30, 20));
        const DrawOp& line = (*ops)[std::size_t(o)];
        EXPECT_EQ(feet(line.x1, line.y1), QPointF(6, 4));
        EXPECT_EQ(feet(line.x2, line.y2), QPointF(48, 36));
        // under every item of the plan, over every symbol
        const int symbols = LastSymbol(*ops);
        ASSERT_GE(symbols, 0);
        EXPECT_LT(u, symbols);
        EXPECT_GT(o, symbols);
        int planStart = -1;  // the room's outline on paper, the first symbol on screen
        for (std::size_t k = 0; k < ops->size() && planStart < 0; ++k) {
            const DrawOp& op = (*ops)[k];
            if (paper ? op.kind == DrawOp::Box && op.drawWidth == 3 && op.y1 == 5800 : op.kind == DrawOp::Circle)
                planStart = int(k);
        }
        EXPECT_EQ(u + 1, planStart);
    }
}

TEST_F(PlanLayers, APageWithoutLayersIsTheSameAsBeforeTheyWereRegisteredAndAfter)
{
    Room();
    ASSERT_TRUE(plans::PrintZoneArrayPlan(rec, plans::StorePlanData(), Z, store::ShapeRect).empty());
    const QString before = Stable(rec.Transcript());
    {
        const arrays::PlanLayerRegistration other(
            [](const store::ProjectRecord&, int zone) { return zone == Z + 1 ? TestLayers() : arrays::PlanLayers{}; });
        rec.ClearRecord();
        ASSERT_TRUE(plans::PrintZoneArrayPlan(rec, plans::StorePlanData(), Z, store::ShapeRect).empty());
        EXPECT_EQ(Stable(rec.Transcript()), before);  // the source gives this zone nothing
    }
    {
        const arrays::PlanLayerRegistration mine([](const store::ProjectRecord&, int) { return TestLayers(); });
        EXPECT_EQ(arrays::ZonePlanLayers(store::Wk(), Z).under.size(), 1u);
    }
    // a registration ends with its scope
    EXPECT_TRUE(arrays::ZonePlanLayers(store::Wk(), Z).under.empty());
    rec.ClearRecord();
    ASSERT_TRUE(plans::PrintZoneArrayPlan(rec, plans::StorePlanData(), Z, store::ShapeRect).empty());
    EXPECT_EQ(Stable(rec.Transcript()), before);
}

// A layer that fails (its picture unreadable, a position off the page's
// arithmetic) fails the page as any other drawing of the page does.
TEST_F(PlanLayers, ALayerThatFailsIsThePagesFailure)
{
    Room();
    const arrays::PlanLayerRegistration source([](const store::ProjectRecord&, int) {
        arrays::PlanLayers l;
        l.over.push_back([](platform::Drawing&, const arrays::PlanTransform& t) { t.X(1e12); });
        return l;
    });
    const plans::Messages m = plans::PrintZoneArrayPlan(rec, plans::StorePlanData(), Z, store::ShapeRect);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].title, QStringLiteral("Printer Error"));
    EXPECT_EQ(With("circle ").size(), 6);  // the plan itself was drawn
}

} // namespace
