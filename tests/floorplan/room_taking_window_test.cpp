// Rooms taken by a click inside them in the Floor Plan window, driven from
// the designer on a 1:100 sheet drawn by QPdfWriter (room_sheet_fixture.h):
// the zone's room found, shown and asked, taken as its outline of measured
// size and designed; a floor's rooms taken in a row with their names from
// the sheet, one dropped again; the door gap typed and refused; clicks that
// find nothing said in the note with nothing changed.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTemporaryDir>

#include <cmath>

#include "arrays/designer_fixture.h"
#include "floorplan/open_plan.h"
#include "floorplan/pdf_rooms.h"
#include "floorplan/plan_record.h"
#include "floorplan/room_taking.h"
#include "floorplan/ui/floor_plan_window.h"
#include "platform/recording_drawing.h"
#include "platform/ui/user_keys.h"
#include "plan_fixture.h"
#include "room_sheet_fixture.h"
#include "store/room_outline.h"
#include "support/window_test.h"
#include "units/units.h"
#include "arrays/ui/floor_plan_panel.h"

namespace designer_test {
namespace {

using floorplan::FloorPlanWindow;
using floorplan::PlanOf;
using floorplan::RoomsTaken;

constexpr double Ft = 0.3048;

class RoomTakingWindowTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        sheet = dir.filePath(QStringLiteral("Ground Floor.pdf"));
        ASSERT_TRUE(room_sheet::WriteSheet(sheet));
    }

    // The designer's zone 3, the plan window open on the sheet at 1:100.
    FloorPlanWindow* openOnSheet()
    {
        HandOver(3, store::CallerZoning);
        user::Click(d->FloorPlan->CmdPlan);
        user::ProcessEvents();
        FloorPlanWindow* w = platform::ExistingFormInstance<FloorPlanWindow>();
        if (!w) return nullptr;
        dlg.file(sheet);
        user::Click(w->CmdChoose);
        testui::Replace(w->TxtSheet, "1:100");
        user::Click(w->CmdSheet);
        return w;
    }
    // A point of the building (metres) clicked on the plan.
    static bool clickAt(FloorPlanWindow* w, QPointF metres)
    {
        const QPointF p = room_sheet::Sheet(metres.x(), metres.y());
        return user::ClickPictureAt(w->PicPlan, p.x(), p.y());
    }
    static double areaM2(const store::RoomOutline& o) { return store::OutlineArea(o) * Ft * Ft; }
    // Every room of the sheet clicked in a row in Take Rooms, each asked by
    // its name and taken: the rooms taken have the sheet's names and areas
    // within 1 %.
    void takeEveryRoom(FloorPlanWindow* w)
    {
        const std::vector<room_sheet::Room> rooms = room_sheet::Rooms();
        for (const room_sheet::Room& r : rooms) {
            SCOPED_TRACE(r.name.toStdString());
            dlg.answer(platform::Answer::Yes, "\"" + r.name + "\"");
            ASSERT_TRUE(clickAt(w, r.click));
        }
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        ASSERT_EQ(RoomsTaken().rooms.size(), rooms.size());
        for (std::size_t k = 0; k < rooms.size(); ++k) {
            SCOPED_TRACE(rooms[k].name.toStdString());
            const floorplan::TakenRoom& t = RoomsTaken().rooms[k];
            EXPECT_EQ(t.name, rooms[k].name);
            EXPECT_LT(std::abs(areaM2(t.outline) - rooms[k].area) / rooms[k].area, 0.01) << areaM2(t.outline);
        }
    }
    // The plan window closed, then the designer cancelled.
    void closeBoth(FloorPlanWindow* w)
    {
        user::Click(w->CmdClose);
        user::ProcessEvents();
        user::Click(d->CmdCancel);
    }

    QTemporaryDir dir;
    QString sheet;
};

}  // namespace

// Click Inside: the office found, its outline drawn while asked, taken as
// zone 3's room of any outline within 1 % of its 24 m², its size shown as
// measured; Close, the ceiling, Create Array: a design in the outline.
TEST_F(RoomTakingWindowTest, AClickInsideTakesTheZonesRoomAndItIsDesigned)
{
    FloorPlanWindow* w = openOnSheet();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->CmdClickRoom->isEnabled());
    user::Click(w->CmdClickRoom);

    // Asked No: the outline was drawn while asking, nothing is taken.
    dlg.answer(platform::Answer::No, "\"101 OFFICE\"");
    ASSERT_TRUE(clickAt(w, {5, 1}));
    EXPECT_NE(store::Wk().RoomShape[3], store::ShapePolygon);
    EXPECT_EQ(store::ZoneOutline(store::Wk(), 3), nullptr);
    EXPECT_TRUE(w->LabNote->text().contains("not taken")) << w->LabNote->text().toStdString();

    // A click on a wall finds nothing: said in the note, no box.
    ASSERT_TRUE(clickAt(w, {0.1, 2}));
    EXPECT_TRUE(w->LabNote->text().startsWith("No room found there")) << w->LabNote->text().toStdString();

    dlg.answer(platform::Answer::Yes, "as this zone's room");
    ASSERT_TRUE(clickAt(w, {5, 1}));
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(store::Wk().RoomShape[3], store::ShapePolygon);
    const store::RoomOutline* o = store::ZoneOutline(store::Wk(), 3);
    ASSERT_NE(o, nullptr);
    EXPECT_LT(std::abs(areaM2(*o) - 24) / 24, 0.01) << areaM2(*o);
    EXPECT_EQ(o->corners.size(), 4u);
    // the zone placed where the office is: 1.7 m from the sheet's corner
    const floorplan::Placement place = PlanOf(store::Wk())->zones.at(3);
    EXPECT_NEAR(place.origin.x(), room_sheet::Sheet(0.2, 0.2).x(), 1.0);
    EXPECT_NEAR(place.origin.y(), room_sheet::Sheet(0.2, 0.2).y(), 1.0);
    // the designer shows the measured size to the tenth of a foot, not whole feet
    EXPECT_NEAR(d->DatFeet[1].text().toDouble(), 6 / Ft, 0.15) << d->DatFeet[1].text().toStdString();
    EXPECT_NEAR(d->DatFeet[2].text().toDouble(), 4 / Ft, 0.15) << d->DatFeet[2].text().toStdString();
    EXPECT_TRUE(d->DatFeet[1].isReadOnly());
    EXPECT_TRUE(w->LabNote->text().contains("outline as measured")) << w->LabNote->text().toStdString();

    user::Click(w->CmdClose);
    user::ProcessEvents();
    // back in the designer, the note says where the room comes from
    EXPECT_TRUE(d->LabNote->text().contains("taken from the drawing")) << d->LabNote->text().toStdString();
    user::Click(d->CmdData);
    AboveCeiling();
    user::Click(d->CmdCalculate);
    EXPECT_GT(store::Wk().ZoneArraySpkrs[3], 0);
    EXPECT_GT(d->Plan.speakers, 0);
    EXPECT_EQ(store::Wk().ZoneArea[3], int(std::lround(store::OutlineArea(*store::ZoneOutline(store::Wk(), 3)))));
    user::Click(d->CmdCancel);
}

// Take Rooms: every room of the sheet clicked in a row, each asked and
// kept with its name; a click on a room taken drops it; Take Rooms again
// stops. The zone's own room is not touched.
// Click Inside without a mouse: the button gives the plan the focus, the
// arrow keys move its cross-hair into the office and Enter clicks there.
TEST_F(RoomTakingWindowTest, AClickInsideFromTheKeyboardTakesTheRoom)
{
    FloorPlanWindow* w = openOnSheet();
    ASSERT_NE(w, nullptr);
    platform::PictureBox* pic = w->PicPlan;
    EXPECT_TRUE(pic->focusPolicy() & Qt::TabFocus) << "the plan is in the Tab order";
    user::Click(w->CmdClickRoom);
    user::ProcessEvents();
    ASSERT_EQ(QApplication::focusWidget(), pic);
    const QPointF p = room_sheet::Sheet(5, 1);
    const QPointF target = pic->PositionOfPixel(pic->PixelAt(p.x(), p.y()));
    // Ctrl+arrow 32 pixels, an arrow 8, Shift+arrow 1
    const auto walk = [&](double& at, double to, int less, int more) {
        for (const auto& [step, mods] : {std::pair{32, Qt::ControlModifier}, std::pair{8, Qt::NoModifier},
                                         std::pair{1, Qt::ShiftModifier}})
            while (std::abs(std::floor(to) - at) >= step) {
                user::PressKey(pic, std::floor(to) > at ? more : less, mods);
                at += std::floor(to) > at ? step : -step;
            }
    };
    double x = pic->KeyboardPoint().x(), y = pic->KeyboardPoint().y();
    walk(x, target.x(), Qt::Key_Left, Qt::Key_Right);
    walk(y, target.y(), Qt::Key_Up, Qt::Key_Down);
    EXPECT_EQ(pic->KeyboardPoint(), QPointF(x, y));
    dlg.answer(platform::Answer::Yes, "as this zone's room");
    user::PressKey(pic, Qt::Key_Return);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString() << " | " << w->LabNote->text().toStdString();
    EXPECT_EQ(store::Wk().RoomShape[3], store::ShapePolygon);
    const store::RoomOutline* o = store::ZoneOutline(store::Wk(), 3);
    ASSERT_NE(o, nullptr);
    EXPECT_LT(std::abs(areaM2(*o) - 24) / 24, 0.01) << areaM2(*o);
    closeBoth(w);
}

TEST_F(RoomTakingWindowTest, TakeRoomsKeepsAFloorsRoomsWithTheirNames)
{
    FloorPlanWindow* w = openOnSheet();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LabTaken->text(), "No rooms taken");
    user::Click(w->CmdTakeRooms);
    takeEveryRoom(w);
    if (HasFatalFailure()) return;
    const std::size_t taken = room_sheet::Rooms().size();
    EXPECT_EQ(w->LabTaken->text(), "6 rooms taken");
    EXPECT_EQ(store::ZoneOutline(store::Wk(), 3), nullptr);

    // The rooms taken are drawn over the plan with their names.
    platform::RecordingDrawing rec;
    const QRectF vis = w->Visible();
    rec.Scale(vis.left(), vis.top(), vis.right(), vis.bottom());
    w->DrawOverlay(rec);
    int names = 0;
    for (const platform::DrawOp& op : rec.Ops())
        if (op.kind == platform::DrawOp::Text && op.text == "KITCHEN") ++names;
    EXPECT_EQ(names, 1);

    // The kitchen clicked again: asked, dropped.
    dlg.answer(platform::Answer::Yes, "Drop \"KITCHEN\"");
    ASSERT_TRUE(clickAt(w, {24, 1}));
    EXPECT_EQ(RoomsTaken().rooms.size(), taken - 1);
    EXPECT_EQ(w->LabTaken->text(), "5 rooms taken");
    user::Click(w->CmdTakeRooms);  // stops
    ASSERT_TRUE(clickAt(w, {24, 1}));
    EXPECT_EQ(RoomsTaken().rooms.size(), taken - 1);
    EXPECT_TRUE(dlg.allUsed());
    closeBoth(w);
}

// The widest doorway closed: 0 lets the office run out into the corridor
// (one room of both), a gap out of range is refused with its message and
// the one before kept.
TEST_F(RoomTakingWindowTest, TheDoorGapDecidesWhereARoomEnds)
{
    FloorPlanWindow* w = openOnSheet();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TxtGap->text(), units::NumberText(1.2 / Ft, 1));
    testui::Replace(w->TxtGap, "12");
    dlg.answer(platform::Answer::Ok, "from 0 to 10 ft");
    user::Click(w->CmdTakeRooms);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_DOUBLE_EQ(floorplan::DoorGapInUse(), 1.2);

    testui::Replace(w->TxtGap, "0");
    user::Click(w->CmdTakeRooms);
    dlg.answer(platform::Answer::Yes);
    ASSERT_TRUE(clickAt(w, {5, 1}));
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(RoomsTaken().rooms.size(), 1u);
    // a room larger than the office and the corridor together
    EXPECT_GT(areaM2(RoomsTaken().rooms[0].outline), 24 + 51.2);
    closeBoth(w);
}

// Once its view is sharp, the page with its scale is made ready for clicks
// off the window's thread (the window goes on meanwhile); a door gap typed
// makes it ready again for that gap; the clicks then find their rooms.
TEST_F(RoomTakingWindowTest, ThePageIsMadeReadyForClicksOnceTheViewIsSharp)
{
    FloorPlanWindow* w = openOnSheet();
    ASSERT_NE(w, nullptr);
    const double metresPerUnit = PlanOf(store::Wk())->feetPerUnit * Ft;
    const std::shared_ptr<const floorplan::PlanFile> file = floorplan::OpenedPlan(*PlanOf(store::Wk()));
    ASSERT_TRUE(file);
    ASSERT_TRUE(plan_test::WaitFor([w] { return w->Sharp() && !w->PreparingRooms(); }, 30000));
    EXPECT_TRUE(floorplan::RoomsAreReady(*file, 0, metresPerUnit, 1.2));

    testui::Replace(w->TxtGap, units::NumberText(4, 1));  // 4 ft
    user::Click(w->CmdTakeRooms);
    EXPECT_TRUE(w->PreparingRooms());
    ASSERT_TRUE(plan_test::WaitFor([w] { return !w->PreparingRooms(); }, 30000));
    EXPECT_TRUE(floorplan::RoomsAreReady(*file, 0, metresPerUnit, floorplan::DoorGapInUse()));
    takeEveryRoom(w);
    if (HasFatalFailure()) return;

    // Closed, the page it kept gone with the session, and opened again: the
    // page is made ready again (nothing of the window's first opening stays).
    user::Click(w->CmdClose);
    user::ProcessEvents();
    store::ResetSession();
    user::Click(d->FloorPlan->CmdPlan);
    user::ProcessEvents();
    w = platform::ExistingFormInstance<FloorPlanWindow>();
    ASSERT_NE(w, nullptr);
    const std::shared_ptr<const floorplan::PlanFile> again = floorplan::OpenedPlan(*PlanOf(store::Wk()));
    ASSERT_TRUE(again);
    ASSERT_TRUE(plan_test::WaitFor([w] { return w->Sharp() && !w->PreparingRooms(); }, 30000));
    EXPECT_TRUE(floorplan::RoomsAreReady(*again, 0, metresPerUnit, floorplan::DoorGapInUse()));
    closeBoth(w);
}

// Clicks made at once after the sheet opens, its view still being drawn and
// the page made ready for none: each finds its room and name (its drawing
// goes ahead of the view's tiles), and the view sharpens after them.
TEST_F(RoomTakingWindowTest, ClicksBeforeTheViewIsSharpFindTheirRooms)
{
    FloorPlanWindow* w = openOnSheet();
    ASSERT_NE(w, nullptr);
    const std::shared_ptr<const floorplan::PlanFile> file = floorplan::OpenedPlan(*PlanOf(store::Wk()));
    ASSERT_TRUE(file);
    EXPECT_FALSE(floorplan::RoomsAreReady(*file, 0, PlanOf(store::Wk())->feetPerUnit * Ft, 1.2));
    user::Click(w->CmdTakeRooms);
    takeEveryRoom(w);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(plan_test::WaitFor([w] { return w->Sharp() && !w->PreparingRooms(); }, 30000));
    closeBoth(w);
}

// The plan's drawings and readers never wait in Qt's global thread pool:
// the window thread's own image scaling hands parts of its work to that
// pool and waits for them, so drawings waiting there for a reader held the
// window for as long as they took. Qt's own image work on the plan's
// worker threads takes the pool too, for a few milliseconds at a time.
TEST_F(RoomTakingWindowTest, ThePlansDrawingsLeaveQtsThreadPoolFree)
{
    FloorPlanWindow* w = openOnSheet();
    ASSERT_NE(w, nullptr);
    int turns = 0;
    qint64 longestBusy = 0;
    QElapsedTimer busySince;
    user::Click(w->CmdTakeRooms);
    ASSERT_TRUE(plan_test::WaitFor(
        [&] {
            ++turns;
            if (QThreadPool::globalInstance()->activeThreadCount() > 0) {
                if (!busySince.isValid()) busySince.start();
                longestBusy = std::max(longestBusy, busySince.elapsed());
            } else {
                busySince.invalidate();
            }
            return w->Sharp() && !w->PreparingRooms();
        },
        30000));
    EXPECT_GT(turns, 1);
    EXPECT_LT(longestBusy, 100) << "a drawing waited in Qt's pool";
    closeBoth(w);
}

}  // namespace designer_test
