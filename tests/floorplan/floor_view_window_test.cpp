// The Floor View window driven as a user drives it: the wheel zooms about
// the pointer, dragging pans, Fit shows the whole page again, the page
// chooser, Place Rack, Print on the recording printer; the zones drawn in
// their channel's colour on the picture; a missing plan is said and nothing
// can be done.
#include <gtest/gtest.h>

#include <QFile>
#include <QWheelEvent>

#include "costing/cable_drawing.h"
#include "costing/cable_layout.h"
#include "floorplan/floor_view.h"
#include "plans/floor_view_page.h"
#include "floorplan/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_scale.h"
#include "floorplan/ui/floor_view_window.h"
#include "plan_fixture.h"
#include "platform/recording_printer.h"
#include "platform/ui/printer_list.h"
#include "plans/plans_fixture.h"
#include "store/project_extension.h"
#include "store/project_versions.h"
#include "store/session.h"
#include "support/window_test.h"

using namespace floorplan;
namespace user = platform::user;

namespace {

class FloorViewWindowTest : public testui::MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        store::ResetStore();
        store::ResetSession();
        RegisterPlanSection();
        ASSERT_TRUE(dir.isValid());
        pdf = dir.path() + "/Level 2.pdf";
        ASSERT_TRUE(plan_test::WritePdf(pdf, 2));
        store::ProjectRecord& prj = store::Prj();
        plans_test::PutZone(prj, 3, store::ShapeRect, 100, 60, {10, 10, 5, 6, 10, 5}, 60);
        prj.ZoneChan[3] = 2;
        plans_test::PutZone(prj, 5, store::ShapeRect, 40, 30, {4, 10, 5, 3, 10, 5}, 12);
        prj.ZoneChan[5] = 4;
        PlanRecord p;
        p.path = pdf;
        p.sha256Hex = HexOf(FileSha256(pdf));
        p.sheetFeetPerInch = 8;
        p.feetPerUnit = FeetPerUnit(8, 72);
        p.zones[3] = Placement{0, QPointF(144, 144), 0};
        p.zones[5] = Placement{1, QPointF(144, 792), 0};
        SetPlan(prj, p);
        platform::SetPrinter(&rec);
    }
    void TearDown() override
    {
        MenuWindowTest::TearDown();
        platform::SetPrinter(nullptr);
        store::ext::UnregisterSection("PLAN");
        store::ResetStore();
    }
    FloorViewWindow* open()
    {
        auto* w = OpenWindow<FloorViewWindow>(&OpenFloorView);
        if (w) w->FinishTiles();
        return w;
    }
    static void wheel(FloorCanvas* c, QPointF at, int delta)
    {
        QWheelEvent e(at, c->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(c, &e);
        user::ProcessEvents();
    }

    QTemporaryDir dir;
    QString pdf;
    platform::RecordingPrinter rec;
};

TEST_F(FloorViewWindowTest, ZoomPanAndFitMoveThePlanUnderThePointer)
{
    FloorViewWindow* w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->HasPlan());
    const QRectF area(0, 0, w->PicFloor->width(), w->PicFloor->height());
    const ViewMap fit = FitView(QSizeF(24 * 72, 18 * 72), area);
    EXPECT_EQ(w->Map(), fit);
    EXPECT_EQ(w->Page(), 0);
    EXPECT_EQ(w->CboPage->ListCount(), 2);

    // the zone's first speaker, in its channel's colour, where the map puts it
    const QPointF speaker = fit.Map(QPointF(144 + 45, 144 + 45));
    EXPECT_EQ(w->PicFloor->Point(speaker.x(), speaker.y()), ChannelColour(2));

    // a notch of the wheel in: the plan point under the pointer stays under it
    const QPointF at(200, 150);
    const QPointF planAt = fit.Unmap(at);
    wheel(w->PicFloor, at, 120);
    EXPECT_NEAR(w->Map().scale, fit.scale * 1.25, 1e-12);
    EXPECT_NEAR(w->Map().Map(planAt).x(), at.x(), 1e-9);
    EXPECT_NEAR(w->Map().Map(planAt).y(), at.y(), 1e-9);
    wheel(w->PicFloor, at, 240);
    EXPECT_NEAR(w->Map().scale, fit.scale * 1.25 * 1.5625, 1e-12);

    // dragging moves the plan with the pointer
    const ViewMap before = w->Map();
    ASSERT_TRUE(user::MouseDownAt(w->PicFloor, 300, 200));
    ASSERT_TRUE(user::MouseMoveAt(w->PicFloor, 340, 230, Qt::LeftButton));
    ASSERT_TRUE(user::MouseMoveAt(w->PicFloor, 360, 215, Qt::LeftButton));
    ASSERT_TRUE(user::MouseUpAt(w->PicFloor, 360, 215));
    EXPECT_EQ(w->Map().scale, before.scale);
    EXPECT_NEAR(w->Map().offset.x() - before.offset.x(), 60, 1e-9);
    EXPECT_NEAR(w->Map().offset.y() - before.offset.y(), 15, 1e-9);
    // a move without the button held moves nothing
    const ViewMap dragged = w->Map();
    ASSERT_TRUE(user::MouseMoveAt(w->PicFloor, 10, 10));
    EXPECT_EQ(w->Map(), dragged);
    w->FinishTiles();
    const QPointF moved = w->Map().Map(QPointF(144 + 45, 144 + 45));
    EXPECT_EQ(w->PicFloor->Point(moved.x(), moved.y()), ChannelColour(2));

    user::Click(w->CmdZoomOut);
    EXPECT_NEAR(w->Map().scale, before.scale / 1.25, 1e-12);
    user::Click(w->CmdFit);
    EXPECT_EQ(w->Map(), fit);
}

// The cable runs on the screen as on the printed floor plan (the plan layer
// "cable runs"): none before the rack has its place; then the chain between
// the first two speakers in the standard cable's colour over the zone's
// wiring, in the plenum colour once the zone is marked as in a plenum.
TEST_F(FloorViewWindowTest, TheRunsAreDrawnOverTheZonesOnceTheRackHasItsPlace)
{
    // half-way between the first two speakers of the chain (room feet 5,5 and 15,5)
    const QPointF link(144 + 90, 144 + 45);
    {
        FloorViewWindow* w = open();
        ASSERT_TRUE(w);
        const QPointF at = w->Map().Map(link);
        EXPECT_NE(w->PicFloor->Point(at.x(), at.y()), costing::StandardRunColour());
        // placing the rack draws the runs at once
        user::Click(w->CmdRack);
        const QPointF rack = w->Map().Map(QPointF(60, 60));
        ASSERT_TRUE(user::ClickPictureAt(w->PicFloor, rack.x(), rack.y()));
        w->FinishTiles();
        EXPECT_EQ(w->PicFloor->Point(at.x(), at.y()), costing::StandardRunColour());
        user::Click(w->CmdDone);
    }
    ASSERT_TRUE(PlanOf(store::Prj())->rack);
    {
        FloorViewWindow* w = open();
        ASSERT_TRUE(w);
        const QPointF at = w->Map().Map(link);
        EXPECT_EQ(w->PicFloor->Point(at.x(), at.y()), costing::StandardRunColour());
        user::Click(w->CmdDone);
    }
    costing::CableSettings s;
    s.plenumZones = {3};
    costing::SetCableSettings(store::Prj(), s);
    {
        FloorViewWindow* w = open();
        ASSERT_TRUE(w);
        const QPointF at = w->Map().Map(link);
        EXPECT_EQ(w->PicFloor->Point(at.x(), at.y()), costing::PlenumRunColour());
        user::Click(w->CmdDone);
    }
}

TEST_F(FloorViewWindowTest, ThePageChooserRackAndPrint)
{
    FloorViewWindow* w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->View().zones.size(), 1u);
    EXPECT_EQ(w->View().zones[0].zone, 3);
    w->CboPage->SetListIndex(1);
    user::ProcessEvents();
    EXPECT_EQ(w->Page(), 1);
    ASSERT_EQ(w->View().zones.size(), 1u);
    EXPECT_EQ(w->View().zones[0].zone, 5);

    // the rack's place from the next click, kept in the project
    store::St().ProjectChanged = false;
    user::Click(w->CmdRack);
    const QPointF click(250, 180);
    ASSERT_TRUE(user::ClickPictureAt(w->PicFloor, click.x(), click.y()));
    const std::optional<PlanRecord> plan = PlanOf(store::Prj());
    ASSERT_TRUE(plan && plan->rack);
    EXPECT_EQ(plan->rack->page, 1);
    EXPECT_NEAR(plan->rack->origin.x(), w->Map().Unmap(click).x(), 1.0 / w->Map().scale);
    EXPECT_NEAR(plan->rack->origin.y(), w->Map().Unmap(click).y(), 1.0 / w->Map().scale);
    EXPECT_TRUE(store::St().ProjectChanged);
    ASSERT_TRUE(w->View().rack);
    EXPECT_EQ(*w->View().rack, plan->rack->origin);
    // a later click pans again, it places nothing
    ASSERT_TRUE(user::ClickPictureAt(w->PicFloor, 20, 20));
    EXPECT_EQ(PlanOf(store::Prj())->rack, plan->rack);

    // Print: the page shown, the part with its zone and the rack, turned as
    // that part is (wider than high: landscape), on the printer of the program
    user::Click(w->CmdPrint);
    ASSERT_EQ(rec.Pages().size(), 1u);
    EXPECT_TRUE(rec.Transcript().contains("Level 2.pdf, page 2 \u2013 printed at "));
    EXPECT_TRUE(rec.Transcript().contains("\"RACK\""));
    EXPECT_EQ(rec.Pages()[0].at(0).orientation, plans::FloorViewOrientation(plans::FloorPrintPart(w->View()).size()));

    user::Click(w->CmdDone);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(FloorViewWindowTest, AMissingPlanIsSaidAndNothingCanBeDone)
{
    ASSERT_TRUE(QFile::remove(pdf));
    FloorViewWindow* w = open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->HasPlan());
    EXPECT_TRUE(w->LabNote->text().contains("Level 2.pdf")) << w->LabNote->text().toStdString();
    for (QWidget* c : std::initializer_list<QWidget*>{w->CmdPrint, w->CmdFit, w->CmdRack, w->CboPage})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(FloorViewAvailable());  // the project still has its plan: Locate… finds it
    SetPlan(store::Prj(), std::nullopt);
    EXPECT_FALSE(FloorViewAvailable());
}

// The rack's place is written straight into the project: a sold version
// keeps its place as sold and the new one goes into the next revision
// (told in a box); with no revision letter left the place is not changed.
TEST_F(FloorViewWindowTest, PlacingTheRackInASoldVersionStartsARevision)
{
    struct Case {
        const char* name;
        int revisions;  // after Base
        QString told;
        bool kept;
    };
    const Case cases[] = {
        {"Base sold", 0, "Version Base is sold: your change is kept as revision A.", true},
        {"Z sold", store::MaxVersions - 1, "Version Z is sold and no revision letter is left: your change is not kept.",
         false},
    };
    store::RegisterVersionSection();
    const store::ProjectRecord unsold = store::Prj();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store::Prj() = unsold;
        store::StartVersions(store::Prj(), QDate(2026, 11, 2), QString());
        for (int k = 0; k < c.revisions; ++k) ASSERT_TRUE(store::NewRevision(store::Prj(), QDate(2026, 11, 2), {}).ok());
        ASSERT_TRUE(store::MarkCurrentSold(store::Prj()).ok());
        const QString soldLabel = store::VersionsOf(store::Prj()).list.back().label;
        store::St().ProjectChanged = false;
        FloorViewWindow* w = open();
        ASSERT_TRUE(w);
        dlg.answer(platform::Answer::Ok, c.told);
        user::Click(w->CmdRack);
        ASSERT_TRUE(user::ClickPictureAt(w->PicFloor, 250, 180));
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        const store::ProjectVersions vs = store::VersionsOf(store::Prj());
        const platform::Outcome<store::ProjectRecord> sold = store::VersionRecord(store::Prj(), soldLabel);
        ASSERT_TRUE(sold.ok());
        EXPECT_FALSE(PlanOf(*sold)->rack) << "the sold version keeps its plan as sold";
        EXPECT_TRUE(vs.list[std::size_t(vs.current())].label != soldLabel || !c.kept);
        EXPECT_EQ(PlanOf(store::Prj())->rack.has_value(), c.kept);
        EXPECT_EQ(bool(w->View().rack), c.kept) << "the window shows what the project holds";
        EXPECT_EQ(store::St().ProjectChanged, c.kept);
        EXPECT_EQ(w->LabNote->text(), c.kept ? QString("The rack's place is kept with the project.")
                                             : QString("The rack's place is not changed."));
        user::Click(w->CmdDone);
        dlg.clear();
    }
}

}  // namespace
