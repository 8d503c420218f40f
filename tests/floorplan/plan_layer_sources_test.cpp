// The program's plan layers on a zone placed on a floor plan: the floor plan
// and the level map come from their registered sources, each surface asking
// for what it shows; the printed level page shows the floor plan under its
// map, exactly over the room, and nothing else changes on the page.
#include <gtest/gtest.h>

#include <cmath>

#include "arrays/plan_drawing.h"
#include "floor_view_fixture.h"
#include "floorplan/plan_view.h"
#include "plans/level_layer.h"
#include "plans/level_pages.h"

using namespace floor_test;
using platform::PrintOp;
using Request = arrays::PlanLayerRequest;

namespace {

class PlanLayerSources : public FloorFixture {
protected:
    QString printLevelPage()
    {
        rec.ClearRecord();
        std::vector<platform::Message> msgs;
        plans::DrawLevelPage(rec, plans::StorePlanData(), Z, msgs);
        EXPECT_TRUE(msgs.empty());
        rec.EndDoc();
        return plans_test::Stable(rec.Transcript());
    }
    std::vector<PrintOp> pictures() const
    {
        std::vector<PrintOp> out;
        for (const PrintOp& op : rec.Pages().at(0))
            if (op.kind == PrintOp::Picture) out.push_back(op);
        return out;
    }
};

// What each surface is given: the layers' counts under and over the plan,
// and whether a level map was made.
TEST_F(PlanLayerSources, EachSurfaceGetsTheLayersItAsksFor)
{
    struct Case {
        const char* what;
        Request::Surface surface;
        QSize pixels;
        Request::Levels levels;
        std::size_t under, over;
        bool map;
    };
    const Case cases[] = {
        {"nothing asked", Request::Surface::Unnamed, QSize(), Request::Levels::Predicted, 0, 0, false},
        {"screen", Request::Surface::Screen, QSize(500, 300), Request::Levels::None, 1, 0, false},
        {"screen without a picture", Request::Surface::Screen, QSize(), Request::Levels::None, 0, 0, false},
        {"screen with levels", Request::Surface::Screen, QSize(500, 300), Request::Levels::Predicted, 2, 0, true},
        {"paper", Request::Surface::Paper, QSize(), Request::Levels::None, 1, 0, false},
        // on paper a deleted speaker is crossed out over the map
        {"paper with levels", Request::Surface::Paper, QSize(), Request::Levels::FromTargetWhenTuned, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Request r;
        r.surface = c.surface;
        r.pixels = c.pixels;
        r.levels = c.levels;
        r.catalogue = &store::Cat();
        const arrays::PlanLayers layers = arrays::ZonePlanLayers(store::Wk(), Z, r);
        EXPECT_EQ(layers.under.size(), c.under);
        EXPECT_EQ(layers.over.size(), c.over);
        const std::shared_ptr<plans::LevelMapMade> made = plans::MadeLevelMap(layers);
        EXPECT_EQ(bool(made), c.map);
        if (made) EXPECT_TRUE(made->view.shown) << made->view.note.toStdString();
    }
    // a zone not on the plan has the level map alone
    Request r;
    r.surface = Request::Surface::Paper;
    r.levels = Request::Levels::Predicted;
    setPlan(std::nullopt);
    EXPECT_EQ(arrays::ZonePlanLayers(store::Wk(), Z, r).under.size(), 1u);
    // a zone out of range asks nothing of either source
    EXPECT_TRUE(arrays::ZonePlanLayers(store::Wk(), store::MaxZones + 1, r).under.empty());
    EXPECT_TRUE(arrays::ZonePlanLayers(store::Wk(), -1, r).under.empty());
}

TEST_F(PlanLayerSources, ThePrintedLevelPageShowsTheFloorPlanUnderItsMap)
{
    ASSERT_TRUE(plans::HasLevelPage(store::Wk(), Z));
    floorplan::SetPrintedUnderlayOn(false);
    const QString bare = printLevelPage();
    ASSERT_EQ(pictures().size(), 1u) << "the map alone";
    const PrintOp map = pictures()[0];

    floorplan::SetPrintedUnderlayOn(true);
    const QString with = printLevelPage();
    const std::vector<PrintOp> pics = pictures();
    ASSERT_EQ(pics.size(), 2u);
    // the floor plan first, then the map over it, the map where it was
    const PrintOp& floor = pics[0];
    EXPECT_EQ(pics[1].ToString(), map.ToString());
    EXPECT_GT(floor.pictureSize.width(), 0);
    // exactly over the room: the frame the page draws round the map
    // (a 100 x 60 ft room, as wide as the page allows, from y 3000)
    const auto& ops = rec.Pages()[0];
    const PrintOp* frame = nullptr;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Box && op.y1 == 3000 && op.colour == QColor(0, 0, 0)) frame = &op;
    ASSERT_TRUE(frame);
    EXPECT_DOUBLE_EQ(floor.x1, frame->x1);
    EXPECT_DOUBLE_EQ(floor.y1, frame->y1);
    EXPECT_NEAR(floor.x1 + floor.x2, frame->x2, 1e-6);
    EXPECT_NEAR(floor.y1 + floor.y2, frame->y2, 1e-6);
    EXPECT_NEAR(floor.x2 / floor.y2, 100.0 / 60.0, 1e-9);
    // with the floor plan's line taken out, the page is the page without it
    QStringList lines = with.split('\n');
    const qsizetype before = lines.size();
    lines.removeOne(floor.ToString());
    ASSERT_EQ(lines.size(), before - 1) << with.toStdString();
    EXPECT_EQ(lines.join('\n'), bare);
}

// A page asks the floor plan only when its plan was built: the designer's
// screen and the printed plan get the same floor plan through one source.
TEST_F(PlanLayerSources, TheFloorPlanSourceIsTheUnderlayOfScreenAndPaper)
{
    Request screen;
    screen.surface = Request::Surface::Screen;
    screen.pixels = QSize(500, 300);
    Request paper;
    paper.surface = Request::Surface::Paper;
    EXPECT_EQ(floorplan::FloorPlanLayers(store::Wk(), Z, screen).under.size(), 1u);
    EXPECT_EQ(floorplan::FloorPlanLayers(store::Wk(), Z, paper).under.size(), 1u);
    floorplan::SetPrintedUnderlayOn(false);  // the Default Data option: paper only
    EXPECT_TRUE(floorplan::FloorPlanLayers(store::Wk(), Z, paper).under.empty());
    EXPECT_EQ(floorplan::FloorPlanLayers(store::Wk(), Z, screen).under.size(), 1u);
}

} // namespace
