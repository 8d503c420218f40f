// A zone whose room is an outline, in the real designer: opened from the
// zoning, it shows its walls and its clipped array; Edit Zone shows the
// outline's bounding size read-only; Done keeps the outline in the file.
#include "sample_window_fixture.h"

#include <QTemporaryDir>

#include "arrays/outline_array.h"
#include "store/room_outline.h"
#include "arrays/ui/history_panel.h"

namespace {

using arrays_test::SampleWindowTest;
using testsupport::Sample;
namespace user = platform::user;

// The large sample with zone 2 (a notched room of 60 x 40 ft) turned into a
// room of 12 corners with a shaft, as a drawing would give it.
QByteArray OutlineSample()
{
    QByteArray d = testfile::ReadBytes(testsupport::SamplePath(Sample::LargeDesign));
    d.replace("\r\n60,40,2,20,16,2080,", "\r\n60,40,9,0,0,2080,");
    d += "[EXTENSIONS 1]\r\n"
         "OUTLINE zone=2 corners=0,0,40,0,40,8,60,8,60,40,30,40,30,34,14,34,14,40,0,40,0,22,8,14\r\n"
         "OUTLINE.HOLE zone=2 corners=36,18,46,18,46,28,36,28\r\n"
         "[END]\r\n";
    return d;
}

class DesignerOutline : public SampleWindowTest {};

TEST_F(DesignerOutline, TheZoneShowsItsWallsAndArrayAndKeepsItsOutline)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("OUTLINE.RCK");
    ASSERT_TRUE(testfile::WriteBytes(file, OutlineSample()));
    ASSERT_TRUE(startWith(Sample::LargeDesign, file));
    ASSERT_NE(store::ZoneOutline(store::Prj(), 2), nullptr);
    const store::RoomOutline outline = *store::ZoneOutline(store::Prj(), 2);

    platform::Form* caller = openCaller();
    ASSERT_TRUE(caller);
    arrays::SpkrArrayWindow* d = openDesigner(caller, 2);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->PicRoom->isVisible());
    int walls = 0, symbols = 0;
    for (std::size_t k = 0; k < d->Plan.items.size(); ++k) {
        if (d->Plan.items[k].kind == arrays::PlanItemKind::Diagonal) ++walls;
        if (d->Plan.isSymbol(k)) ++symbols;
    }
    EXPECT_EQ(walls, 16) << "12 walls of the room and 4 of the shaft";
    EXPECT_GT(symbols, 0);
    EXPECT_EQ(symbols, store::Wk().ZoneArraySpkrs[2]);
    EXPECT_EQ(d->LabList[7].text(), "Room Area is  1956 Square Feet");
    d->grab().save(qEnvironmentVariable("SHOT_DIR", dir.path()) + "/designer_outline.png");

    // Edit Zone: the outline's size shown, not typed
    user::Click(d->History->Edit);
    user::ProcessEvents();
    EXPECT_TRUE(d->DatFeet[1].isReadOnly());
    EXPECT_EQ(d->DatFeet[1].text(), "60.0");
    EXPECT_EQ(d->DatFeet[2].text(), "40.0");
    EXPECT_TRUE(d->LabNote->text().contains("12 corners and 1 hole")) << d->LabNote->text().toStdString();
    d->grab().save(qEnvironmentVariable("SHOT_DIR", dir.path()) + "/designer_outline_edit.png");
    user::Click(d->CmdData);  // Close: the array made again
    user::ProcessEvents();
    EXPECT_EQ(store::Wk().RoomShape[2], store::ShapePolygon);
    ASSERT_TRUE(d->CmdDone->isEnabled());
    user::Click(d->CmdDone);
    user::ProcessEvents();
    doneAndSave(caller);
    const QByteArray saved = projectBytes();
    EXPECT_TRUE(saved.contains("OUTLINE zone=2 corners=0,0,40,0,40,8,60,8,")) << "the outline kept in the file";
    ASSERT_NE(store::ZoneOutline(store::Prj(), 2), nullptr);
    EXPECT_EQ(*store::ZoneOutline(store::Prj(), 2), outline);
    EXPECT_EQ(store::Prj().ZoneSpkrCount[2], store::Prj().ZoneArraySpkrs[2]);
}

} // namespace
