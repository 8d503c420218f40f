// Zones from Plan as a user does it in the real program: the large sample's
// zoning, the designer on its next empty zone, the Floor Plan window on a
// 1:100 sheet, the floor's rooms taken in a row, Zones from Plan by room
// size; back in the zoning every room is a zone with its name, channel and
// speaker count, saved with the project and read back.
#include <QDir>
#include <QTemporaryDir>

#include "arrays/sample_window_fixture.h"
#include "floorplan/plan_record.h"
#include "floorplan/room_sheet_fixture.h"
#include "floorplan/room_taking.h"
#include "floorplan/ui/floor_plan_window.h"
#include "floorplan/zones_from_plan.h"
#include "store/room_outline.h"
#include "store/zone_fields.h"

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
    user::Click(d->CmdPlan);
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

}  // namespace
}  // namespace arrays_test
