// Zones from Plan as a user does it in the real program: the large sample's
// zoning, the designer on its next empty zone, the Floor Plan window on a
// 1:100 sheet, the floor's rooms taken in a row, Zones from Plan by room
// size; back in the zoning every room is a zone with its name, channel and
// speaker count, saved with the project and read back.
#include <QDir>
#include <QTemporaryDir>

#include "arrays/sample_window_fixture.h"
#include "arrays/sub_arrays.h"
#include "floorplan/dxf_fixtures.h"
#include "floorplan/room_capture.h"
#include "floorplan/plan_record.h"
#include "floorplan/room_sheet_fixture.h"
#include "floorplan/room_taking.h"
#include "floorplan/ui/floor_plan_window.h"
#include "floorplan/zones_from_plan.h"
#include "store/room_outline.h"
#include "store/zone_fields.h"
#include "support/platform/recording_drawing.h"
#include "arrays/ui/floor_plan_panel.h"

namespace arrays_test {
namespace {

using platform::Answer;

class ZonesFromPlanWindow : public SampleWindowTest {};

TEST_F(ZonesFromPlanWindow, TheFloorsRoomsBecomeTheZoningsZones)
{
    ASSERT_TRUE(startWith(testsupport::Sample::LargeDesign));
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("Ground Floor.pdf"));
    ASSERT_TRUE(room_sheet::WriteSheet(sheet));
    auto* zoning = dynamic_cast<config::ZoningWindow*>(openCaller());
    ASSERT_TRUE(zoning);
    const int before = store::Wk().ZoneCount;
    ASSERT_LE(before + 6, store::MaxZones);
    const int first = before + 1;
    arrays::SpkrArrayWindow* d = openDesigner(zoning, first);
    ASSERT_TRUE(d);
    user::Click(d->FloorPlan->CmdPlan);
    user::ProcessEvents();
    auto* w = platform::ExistingFormInstance<floorplan::FloorPlanWindow>();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_TRUE(w->CmdZones->isVisible());
    EXPECT_FALSE(w->CmdZones->isEnabled());
    dlg.file(sheet);
    user::Click(w->CmdChoose);
    testui::Replace(w->TxtSheet, "1:100");
    user::Click(w->CmdSheet);

    user::Click(w->CmdTakeRooms);
    const std::vector<room_sheet::Room> rooms = room_sheet::Rooms();
    for (const room_sheet::Room& r : rooms) {
        dlg.answer(Answer::Yes, "\"" + r.name + "\"");
        const QPointF p = room_sheet::Sheet(r.click.x(), r.click.y());
        ASSERT_TRUE(user::ClickPictureAt(w->PicPlan, p.x(), p.y()));
    }
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_TRUE(w->CmdZones->isEnabled());
    user::Click(w->CmdZones);
    ASSERT_TRUE(w->FramZones->isVisible());
    EXPECT_TRUE(w->LabZonesRooms->text().startsWith("6 rooms taken")) << w->LabZonesRooms->text().toStdString();

    // by floor area with nothing typed: refused, the panel stays
    user::Click(&w->OptRule[2]);
    EXPECT_TRUE(w->TxtAreaPerChan->isEnabled());
    dlg.answer(Answer::Ok, "floor area per channel");
    user::Click(w->CmdMakeZones);
    EXPECT_TRUE(w->FramZones->isVisible());

    user::Click(&w->OptRule[1]);
    dlg.answer(Answer::Ok, "6 zones are made from the plan");
    user::Click(w->CmdMakeZones);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_FALSE(d->isVisible());
    ASSERT_TRUE(zoning->isVisible());
    EXPECT_TRUE(floorplan::RoomsTaken().rooms.empty());

    const store::ProjectRecord& p = store::Prj();
    ASSERT_EQ(p.ZoneCount, before + 6);
    // every zone has its data: the note says what is left, not "Enter data for Zone N"
    EXPECT_EQ(zoning->LabNote->text(), QStringLiteral("Data entry is complete for zones 1 to %1. Enter data for Zone "
                                                      "%2, add zone descriptors or press DONE.")
                                           .arg(before + 6)
                                           .arg(before + 7));
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        const int z = first + int(k);
        SCOPED_TRACE(rooms[k].name.toStdString());
        EXPECT_EQ(p.ZoneDescriptor[z], rooms[k].name);
        EXPECT_EQ(p.RoomShape[z], store::ShapePolygon);
        EXPECT_NE(store::ZoneOutline(p, z), nullptr);
        EXPECT_GT(p.ZoneSpkrCount[z], 0);
        EXPECT_GT(p.ZoneChan[z], 0);
        EXPECT_EQ(zoning->TxtNr[z].text(), QString::number(p.ZoneSpkrCount[z]));
        EXPECT_EQ(zoning->TxtWatt[z].text(), QString::number(p.ZoneChan[z]));
        EXPECT_TRUE(floorplan::PlanOf(p)->zones.count(z));
    }
    EXPECT_EQ(store::Wk().ZoneCount, p.ZoneCount);

    doneAndSave(zoning);
    const store::ProjectRecord saved = store::Prj();
    fileNew();
    openLocal(QStringLiteral("SAMPLE.RCK"));
    // read back as saved (the plan's file as the project names it aside)
    for (int z = 1; z <= saved.ZoneCount; ++z)
        for (const char* f : store::ZoneDifferences(saved, z, store::Prj(), z)) ADD_FAILURE() << "zone " << z << " " << f;
    {
        const auto a = floorplan::PlanOf(saved), b = floorplan::PlanOf(store::Prj());
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->path, b->path);
        EXPECT_EQ(a->sha256Hex, b->sha256Hex);
        EXPECT_EQ(a->feetPerUnit, b->feetPerUnit);
        for (const auto& [z, pl] : a->zones) EXPECT_TRUE(b->zones.count(z) && b->zones.at(z) == pl) << z;
        for (int z = 1; z <= 30; ++z) {
            const auto* x = store::ZoneOutline(saved, z);
            const auto* y = store::ZoneOutline(store::Prj(), z);
            EXPECT_EQ(x == nullptr, y == nullptr) << z;
            if (x && y) EXPECT_TRUE(*x == *y) << z;
        }
    }
    EXPECT_EQ(store::Prj().ZoneCount, saved.ZoneCount);
}

// A floor drawn in metres: a corridor 44 m long of 14 corners (a long leg
// with a narrower stretch, turning into a short one) and two offices beside
// it, inside its bounding box.
QByteArray CorridorFloorDxf()
{
    dxf_test::Drawing d(6);
    d.lwpolyline("A-AREA", {{0, 0}, {12, 0}, {12, 0.3}, {26, 0.3}, {26, 0}, {36, 0}, {36, 8}, {34, 8}, {34, 2},
                            {26, 2}, {26, 2.3}, {12, 2.3}, {12, 2}, {0, 2}})
        .text("A-AREA-IDEN", {4, 1}, 0.3, "CORRIDOR")
        .lwpolyline("A-AREA", {{0, 2.5}, {5, 2.5}, {5, 6.5}, {0, 6.5}})
        .text("A-AREA-IDEN", {1, 4}, 0.3, "101 OFFICE")
        .lwpolyline("A-AREA", {{5.2, 2.5}, {10.2, 2.5}, {10.2, 6.5}, {5.2, 6.5}})
        .text("A-AREA-IDEN", {6, 4}, 0.3, "102 OFFICE");
    return d.ascii();
}

// The corridor made a zone by Zones from Plan (its narrow parts laid out
// closer than its ceiling's spacing), saved and read back, opens in the
// designer with the array it was made with and Done on; its Floor Plan
// window draws the corridor's own walls, not its bounding box over the
// offices beside it.
TEST_F(ZonesFromPlanWindow, ACorridorMadeFromTheDrawingReopensWithItsArrayAndItsWalls)
{
    ASSERT_TRUE(startWith(testsupport::Sample::LargeDesign));
    QTemporaryDir dir;
    const QString drawing = dir.filePath(QStringLiteral("floor.dxf"));
    {
        QFile f(drawing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CorridorFloorDxf());
    }
    auto* zoning = dynamic_cast<config::ZoningWindow*>(openCaller());
    ASSERT_TRUE(zoning);
    const int first = store::Wk().ZoneCount + 1;
    ASSERT_LE(first + 2, store::MaxZones);
    arrays::SpkrArrayWindow* d = openDesigner(zoning, first);
    ASSERT_TRUE(d);
    user::Click(d->FloorPlan->CmdPlan);
    user::ProcessEvents();
    auto* w = platform::ExistingFormInstance<floorplan::FloorPlanWindow>();
    ASSERT_TRUE(w && w->isVisible());
    dlg.file(drawing);
    user::Click(w->CmdChoose);
    dlg.answer(Answer::Yes, "Take the 3 rooms of the drawing");
    user::Click(w->CmdTakeAll);
    ASSERT_TRUE(w->CmdZones->isEnabled());
    user::Click(w->CmdZones);
    user::Click(&w->OptRule[1]);
    dlg.answer(Answer::Ok, "is laid out at");
    user::Click(w->CmdMakeZones);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    int corridor = 0;
    for (int z = first; z <= first + 2; ++z)
        if (store::Prj().ZoneDescriptor[z] == "CORRIDOR") corridor = z;
    ASSERT_GT(corridor, 0);
    const int16_t made = store::Prj().ZoneArraySpkrs[corridor];
    const arrays::SubArray grid = arrays::GetSub(store::Prj(), corridor, arrays::SubId::A);
    ASSERT_GT(made, 0);

    doneAndSave(zoning);
    fileNew();
    openLocal(QStringLiteral("SAMPLE.RCK"));
    ASSERT_EQ(store::Prj().ZoneArraySpkrs[corridor], made);
    const store::RoomOutline* stored = store::ZoneOutline(store::Prj(), corridor);
    ASSERT_NE(stored, nullptr);
    const store::RoomOutline outline = *stored;

    zoning = dynamic_cast<config::ZoningWindow*>(openCaller());
    ASSERT_TRUE(zoning);
    d = openDesigner(zoning, corridor);
    ASSERT_TRUE(d);
    EXPECT_FALSE(dlg.texts().join("|").contains("Array Error")) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(d->Plan.speakers, made);
    EXPECT_EQ(arrays::GetSub(store::Wk(), corridor, arrays::SubId::A), grid);
    EXPECT_TRUE(d->CmdDone->isEnabled());
    EXPECT_TRUE(d->LabNote->text().startsWith("The room's narrow part has no speaker at the")) << d->LabNote->text().toStdString();

    user::Click(d->FloorPlan->CmdPlan);
    user::ProcessEvents();
    w = platform::ExistingFormInstance<floorplan::FloorPlanWindow>();
    ASSERT_TRUE(w && w->isVisible());
    platform::RecordingDrawing rec;
    const QRectF vis = w->Visible();
    rec.Scale(vis.left(), vis.top(), vis.right(), vis.bottom());
    w->DrawOverlay(rec);
    const auto plan = floorplan::PlanOf(store::Wk());
    ASSERT_TRUE(plan);
    const QTransform toPlan = floorplan::RoomToPlan(plan->zones.at(corridor), plan->feetPerUnit);
    int boxes = 0;
    std::vector<std::pair<QPointF, QPointF>> lines;
    for (const platform::DrawOp& op : rec.Ops()) {
        if (op.kind == platform::DrawOp::Box) ++boxes;
        if (op.kind == platform::DrawOp::Line) lines.push_back({{op.x1, op.y1}, {op.x2, op.y2}});
    }
    EXPECT_EQ(boxes, 0) << "the corridor drawn as its bounding box";
    const auto walls = store::OutlineWalls(outline);
    ASSERT_EQ(walls.size(), outline.corners.size());
    for (const auto& [a, b] : walls) {
        const QPointF pa = toPlan.map(a), pb = toPlan.map(b);
        const bool drawn = std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
            return QLineF(l.first, pa).length() < 1e-3 && QLineF(l.second, pb).length() < 1e-3;
        });
        EXPECT_TRUE(drawn) << "wall " << a.x() << "," << a.y() << " to " << b.x() << "," << b.y();
    }
    user::Click(w->CmdClose);
    user::ProcessEvents();
    user::Click(d->CmdDone);
    user::ProcessEvents();
    EXPECT_EQ(store::Wk().ZoneSpkrCount[corridor], made);
    EXPECT_FALSE(dlg.unexpected()) << dlg.unexpectedLog.join("|").toStdString();
}

}  // namespace
}  // namespace arrays_test
