// The Floor View window driven as a user drives it: the wheel zooms about
// the pointer, dragging pans, Fit shows the whole page again, the page
// chooser, Place Rack, Print on the recording printer; the zones drawn in
// their channel's colour on the picture; a missing plan is said and nothing
// can be done.
#include <gtest/gtest.h>

#include <QFile>
#include <QWheelEvent>

#include "costing/cable_drawing.h"
#include "costing/cable_edit.h"
#include "costing/cable_layout.h"
#include "costing/cable_runs.h"
#include "reports/equipment_lists.h"
#include "store/project_file.h"
#include "floorplan/floor_view.h"
#include "plans/layout_dxf.h"
#include "plans/floor_view_page.h"
#include "planfile/plan_file.h"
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
        costing::RegisterCableSection();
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

    // the rack at plan (60, 60), up and left of zone 3, and the window open on it
    FloorViewWindow* openWithRack()
    {
        PlanRecord p = *PlanOf(store::Prj());
        p.rack = Placement{0, QPointF(60, 60), 0};
        SetPlan(store::Prj(), p);
        return open();
    }
    static const costing::CableRun& feed(int zone)
    {
        static costing::CableLayout l;
        l = costing::CableRunsOf(store::Prj());
        for (const costing::CableRun& r : l.runs)
            if (r.zone == zone && r.kind == costing::RunKind::HomeRun) return r;
        throw std::runtime_error("no home run");
    }
    static bool clickPlan(FloorViewWindow* w, QPointF plan)
    {
        const QPointF at = w->Map().Map(plan);
        return user::ClickPictureAt(w->PicFloor, at.x(), at.y());
    }
    static std::optional<QColor> colourAt(FloorViewWindow* w, QPointF plan)
    {
        w->FinishTiles();
        const QPointF at = w->Map().Map(plan);
        return w->PicFloor->Point(at.x(), at.y());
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

// Zone 3's home run: from its first speaker (plan 189, 189) along x to the
// rack's column, then along y to the rack (60, 60); 8/72 ft a plan unit.
TEST_F(FloorViewWindowTest, APointAddedToARunAndDraggedLengthensItByItsDetour)
{
    FloorViewWindow* w = openWithRack();
    ASSERT_TRUE(w);
    const double fpu = PlanOf(store::Prj())->feetPerUnit;
    const double before = feed(3).horizontalFt;
    EXPECT_NEAR(before, (129 + 129) * fpu, 1e-9);
    EXPECT_FALSE(w->CmdUndo->isEnabled());

    // Add Point, then a click on the run: a point it passes, the length as it was
    user::Click(w->CmdAddPoint);
    ASSERT_TRUE(clickPlan(w, QPointF(120, 189)));
    costing::CableSettings s = costing::CableSettingsOf(store::Prj());
    ASSERT_EQ(s.waypoints.size(), 1u);
    EXPECT_EQ(s.waypoints[0].zone, 3);
    EXPECT_NEAR(s.waypoints[0].at.x(), 120, 1 / w->Map().scale);
    EXPECT_NEAR(feed(3).horizontalFt, before, 2 / w->Map().scale * fpu);
    EXPECT_TRUE(w->LabNote->text().startsWith("A point added to zone 3's run.")) << w->LabNote->text().toStdString();
    EXPECT_TRUE(w->CmdUndo->isEnabled());
    // drawn as a square of the standard cable's colour
    EXPECT_EQ(colourAt(w, s.waypoints[0].at), costing::StandardRunColour());

    // dragged past the rack, up and left: the run goes round it, one step
    const QString pressed = costing::FeedLengthText(store::Prj(), 3);
    const QPointF from = w->Map().Map(s.waypoints[0].at), to = w->Map().Map(QPointF(24, 30));
    ASSERT_TRUE(user::MouseDownAt(w->PicFloor, from.x(), from.y()));
    ASSERT_TRUE(user::MouseMoveAt(w->PicFloor, (from.x() + to.x()) / 2, from.y(), Qt::LeftButton));
    ASSERT_TRUE(user::MouseMoveAt(w->PicFloor, to.x(), to.y(), Qt::LeftButton));
    ASSERT_TRUE(user::MouseUpAt(w->PicFloor, to.x(), to.y()));
    s = costing::CableSettingsOf(store::Prj());
    ASSERT_EQ(s.waypoints.size(), 1u);
    const QPointF p = s.waypoints[0].at;
    EXPECT_NEAR(p.x(), 24, 1 / w->Map().scale);
    EXPECT_NEAR(p.y(), 30, 1 / w->Map().scale);
    // by hand: speaker to the point, the point to the rack, each along x and y
    const double hand = ((189 - p.x()) + (189 - p.y()) + (60 - p.x()) + (60 - p.y())) * fpu;
    EXPECT_NEAR(feed(3).horizontalFt, hand, 1e-9);
    EXPECT_NEAR(feed(3).horizontalFt - before, 2 * ((60 - p.x()) + (60 - p.y())) * fpu, 1e-9);
    EXPECT_NE(w->View().zones.size(), 0u);
    EXPECT_EQ(costing::CableUndo().undo.size(), 2u);  // the add and the drag, not each move
    // the note: the length now against the length when the point was taken
    EXPECT_EQ(w->LabNote->text(), "The point moved. Zone 3's run to the rack: " + costing::FeedLengthText(store::Prj(), 3) +
                                      " (was " + pressed + ").");
    // the map did not pan while the point was dragged
    EXPECT_NEAR(w->Map().Map(p).x(), to.x(), 1.0);

    // Remove Point and a click on it
    user::Click(w->CmdRemovePoint);
    ASSERT_TRUE(clickPlan(w, p));
    EXPECT_TRUE(costing::CableSettingsOf(store::Prj()).waypoints.empty());
    EXPECT_NEAR(feed(3).horizontalFt, before, 1e-9);
    // a click near no run adds nothing and says so
    user::Click(w->CmdAddPoint);
    ASSERT_TRUE(clickPlan(w, QPointF(1500, 1100)));
    EXPECT_TRUE(costing::CableSettingsOf(store::Prj()).waypoints.empty());
    EXPECT_EQ(w->LabNote->text(), "Click on a run to the rack to add a point it passes.");
    user::Click(w->CmdDone);
}

// Zone 5 lies on another page than the rack: its runs keep the typed
// lengths, in the standard cable.
TEST_F(FloorViewWindowTest, AZoneMarkedPlenumTakesPlenumCableInTheEquipmentList)
{
    FloorViewWindow* w = openWithRack();
    ASSERT_TRUE(w);
    double zone3 = 0, all = 0;
    for (const costing::CableRun& r : costing::CableRunsOf(store::Prj()).runs) {
        all += r.totalFt();
        if (r.zone == 3) zone3 += r.totalFt();
    }
    ASSERT_GT(zone3, 0);
    ASSERT_GT(all, zone3);
    std::vector<reports::CableLine> lines = reports::CableLines(store::Prj());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].cable, "CL2");
    EXPECT_DOUBLE_EQ(lines[0].feet, all);
    const QPointF link(144 + 90, 144 + 45);
    EXPECT_EQ(colourAt(w, link), costing::StandardRunColour());

    user::Click(w->CmdZone);
    ASSERT_TRUE(clickPlan(w, QPointF(144 + 450, 144 + 270)));
    EXPECT_EQ(costing::CableSettingsOf(store::Prj()).plenumZones, std::set<int>{3});
    EXPECT_EQ(w->LabNote->text(), "Zone 3 is marked as in an air-handling plenum. Zone(s) 3 now use CL2P.");
    lines = reports::CableLines(store::Prj());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].cable, "CL2");
    EXPECT_DOUBLE_EQ(lines[0].feet, all - zone3);
    EXPECT_EQ(lines[1].cable, "CL2P");
    EXPECT_TRUE(lines[1].text.startsWith("Cable, plenum-rated: ")) << lines[1].text.toStdString();
    EXPECT_DOUBLE_EQ(lines[1].feet, zone3);
    EXPECT_EQ(colourAt(w, link), costing::PlenumRunColour());

    // Ctrl+Z: standard again
    user::Key(w->CmdFit, Qt::Key_Z, Qt::ControlModifier);  // a button has the focus
    EXPECT_TRUE(costing::CableSettingsOf(store::Prj()).plenumZones.empty());
    EXPECT_EQ(reports::CableLines(store::Prj()).size(), 1u);
    EXPECT_EQ(colourAt(w, link), costing::StandardRunColour());
    user::Click(w->CmdDone);
}

// A region dragged over the rack's end of the home run: that run plenum,
// the chain not; a click inside unmarks it.
TEST_F(FloorViewWindowTest, APlenumRegionDraggedSwitchesExactlyItsRuns)
{
    FloorViewWindow* w = openWithRack();
    ASSERT_TRUE(w);
    user::Click(w->CmdRegion);
    const QPointF a = w->Map().Map(QPointF(20, 20)), b = w->Map().Map(QPointF(100, 120));
    ASSERT_TRUE(user::MouseDownAt(w->PicFloor, a.x(), a.y()));
    ASSERT_TRUE(user::MouseMoveAt(w->PicFloor, b.x(), b.y(), Qt::LeftButton));
    ASSERT_TRUE(user::MouseUpAt(w->PicFloor, b.x(), b.y()));
    const costing::CableSettings s = costing::CableSettingsOf(store::Prj());
    ASSERT_EQ(s.plenumRegions.size(), 1u);
    EXPECT_EQ(s.plenumRegions[0].corners.size(), 4u);
    for (const costing::CableRun& r : costing::CableRunsOf(store::Prj()).runs)
        if (r.zone == 3) EXPECT_EQ(r.plenum, r.kind == costing::RunKind::HomeRun) << costing::RunName(r).toStdString();

    // a click inside it unmarks it
    user::Click(w->CmdRegion);
    ASSERT_TRUE(clickPlan(w, QPointF(50, 50)));
    EXPECT_TRUE(costing::CableSettingsOf(store::Prj()).plenumRegions.empty());
    for (const costing::CableRun& r : costing::CableRunsOf(store::Prj()).runs) EXPECT_FALSE(r.plenum);
    user::Click(w->CmdDone);
}

// Every step undone gives back the project's very bytes; redone, the bytes of each step.
TEST_F(FloorViewWindowTest, UndoGivesBackTheProjectByteForByte)
{
    FloorViewWindow* w = openWithRack();
    ASSERT_TRUE(w);
    std::vector<QByteArray> states{store::RecordBytes(store::Prj())};
    user::Click(w->CmdAddPoint);
    ASSERT_TRUE(clickPlan(w, QPointF(120, 189)));
    states.push_back(store::RecordBytes(store::Prj()));
    user::Click(w->CmdZone);
    ASSERT_TRUE(clickPlan(w, QPointF(144 + 450, 144 + 270)));
    states.push_back(store::RecordBytes(store::Prj()));
    user::Click(w->CmdRegion);
    const QPointF a = w->Map().Map(QPointF(300, 20)), b = w->Map().Map(QPointF(400, 120));
    ASSERT_TRUE(user::MouseDownAt(w->PicFloor, a.x(), a.y()));
    ASSERT_TRUE(user::MouseMoveAt(w->PicFloor, b.x(), b.y(), Qt::LeftButton));
    ASSERT_TRUE(user::MouseUpAt(w->PicFloor, b.x(), b.y()));
    states.push_back(store::RecordBytes(store::Prj()));
    for (std::size_t k = 1; k < states.size(); ++k) EXPECT_NE(states[k], states[k - 1]) << k;

    for (std::size_t k = states.size() - 1; k-- > 0;) {
        ASSERT_TRUE(w->CmdUndo->isEnabled()) << k;
        user::Click(w->CmdUndo);
        EXPECT_EQ(store::RecordBytes(store::Prj()), states[k]) << k;
    }
    EXPECT_FALSE(w->CmdUndo->isEnabled());
    EXPECT_FALSE(costing::HasCableSection(store::Prj()));
    for (std::size_t k = 1; k < states.size(); ++k) {
        ASSERT_TRUE(w->CmdRedo->isEnabled()) << k;
        user::Key(w->CmdFit, Qt::Key_Y, Qt::ControlModifier);  // a button has the focus
        EXPECT_EQ(store::RecordBytes(store::Prj()), states[k]) << k;
    }
    EXPECT_FALSE(w->CmdRedo->isEnabled());
    user::Click(w->CmdDone);
}

// Print on Sheet: the sheet's own size (Yes), tiles of A3 (No, Yes) or
// Letter (No, No), or nothing (Cancel); Export Layout DXF: the file chosen
// written whole, a cancelled dialog writes nothing.
TEST_F(FloorViewWindowTest, PrintOnSheetAndExportLayoutDxf)
{
    FloorViewWindow* w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->CmdSheet->isEnabled());
    struct Case {
        std::vector<platform::Answer> answers;
        std::size_t pages;
        const char* sheetPage;
    } cases[] = {
        {{platform::Answer::Yes}, 1, "sheetpage 1296 x 1728 pt"},
        {{platform::Answer::No, platform::Answer::Yes}, 4, "sheetpage 841.89 x 1190.551 pt"},
        {{platform::Answer::No, platform::Answer::No}, 8, "sheetpage 612 x 792 pt"},
        {{platform::Answer::Cancel}, 0, ""},
        {{platform::Answer::No, platform::Answer::Cancel}, 0, ""},
    };
    for (const Case& c : cases) {
        rec.ClearRecord();
        dlg.answer(c.answers[0], "sheet's own size");
        if (c.answers.size() > 1) dlg.answer(c.answers[1], "A3");
        user::Click(w->CmdSheet);
        EXPECT_EQ(dlg.pendingAnswers(), 0);
        EXPECT_EQ(rec.Pages().size(), c.pages > 0 ? 1u : 0u);
        EXPECT_EQ(rec.Transcript().count("\nnewpage\n") + (c.pages > 0 ? 1 : 0), qsizetype(c.pages));
        if (c.pages > 0) {
            EXPECT_TRUE(rec.Transcript().startsWith(c.sheetPage)) << rec.Transcript().left(80).toStdString();
            EXPECT_TRUE(rec.Transcript().contains("\ncircle ")) << "the zone's speakers";
            EXPECT_TRUE(rec.Transcript().contains("\nshapes ")) << "the sheet in vectors";
        }
        EXPECT_EQ(rec.TwipsWidth(), 11520) << "the printer's paper back";
    }

    const QString target = dir.path() + "/layout.dxf";
    dlg.file(QString());
    user::Click(w->CmdDxf);
    EXPECT_FALSE(QFile::exists(target));
    dlg.file(target);
    user::Click(w->CmdDxf);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), *plans::LayoutDxf(store::Prj(), w->Page()));
    EXPECT_TRUE(w->LabNote->text().contains("layout.dxf")) << w->LabNote->text().toStdString();
    // a target that cannot be written: said, nothing left
    dlg.file(dir.path() + "/none/layout.dxf");
    dlg.answer(platform::Answer::Ok, "layout.dxf");
    user::Click(w->CmdDxf);
    EXPECT_EQ(dlg.pendingAnswers(), 0);
    EXPECT_FALSE(QFile::exists(dir.path() + "/none/layout.dxf"));
    user::Click(w->CmdDone);
}

TEST_F(FloorViewWindowTest, AMissingPlanIsSaidAndNothingCanBeDone)
{
    ASSERT_TRUE(QFile::remove(pdf));
    FloorViewWindow* w = open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->HasPlan());
    EXPECT_TRUE(w->LabNote->text().contains("Level 2.pdf")) << w->LabNote->text().toStdString();
    for (QWidget* c : std::initializer_list<QWidget*>{w->CmdPrint, w->CmdSheet, w->CmdDxf, w->CmdFit, w->CmdRack, w->CboPage, w->CmdAddPoint,
                                                      w->CmdRemovePoint, w->CmdRegion, w->CmdZone, w->CmdUndo,
                                                      w->CmdRedo})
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
