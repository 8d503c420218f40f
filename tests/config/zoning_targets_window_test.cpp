// The zoning window's "Zone Targets" panel driven as a user does: the
// predicted figures of each zone with an array, a target typed, a preset
// chosen, a band changed, a refusal, and the channel's drive (the
// amplifier's output, the power a speaker, the tap) and the uneven zone in
// the panel's note; Done keeps the targets in the project.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <gtest/gtest.h>

#include <cmath>

#include "acoustics/level_map.h"
#include "acoustics/target_levels.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_model.h"
#include "acoustics/zone_targets.h"
#include "commissioning/commissioning_section.h"
#include "config/ui/config_windows.h"
#include "config/ui/zoning_window.h"
#include "platform/ui/control_grid.h"
#include "platform/ui/user_input.h"
#include "platform/ui/user_keys.h"
#include "store/store.h"
#include "support/test_catalogue.h"
#include "support/window_test.h"

using config::ZoningWindow;
using platform::Answer;
namespace user = platform::user;

namespace {

// A rectangular array of nx by ny speakers `spacing` ft apart, `end` ft from
// the walls, in the ceiling below 12 ft.
void PutArray(store::ProjectRecord& p, int z, int nx, int ny, int spacing, float end)
{
    p.RoomShape[z] = store::ShapeRect;
    p.RoomLeng[z] = int32_t(2 * end + (nx - 1) * spacing);
    p.RoomWidth[z] = int32_t(2 * end + (ny - 1) * spacing);
    p.ZoneSpkrLocation[z] = store::LocInCeiling;
    p.ZoneCeilHeight[z] = store::CeilBelow12;
    p.ZoneCeilMaterial[z] = store::MaterialMineralTile;
    p.ZonePlenumDepth[z] = store::PlenumThreeToSix;
    p.SubALengCount[z] = nx;
    p.SubALengSpacing[z] = spacing;
    p.SubALengEnd[z] = end;
    p.SubAWidthCount[z] = ny;
    p.SubAWidthSpacing[z] = spacing;
    p.SubAWidthEnd[z] = end;
    p.ZoneArraySpkrs[z] = int16_t(nx * ny);
    p.ZoneSpkrCount[z] = int16_t(nx * ny);
}

class ZoningTargetsWindow : public testui::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        commissioning::RegisterSection();
        zoning_test::ResetZoningStore(1);
        store::St().ProjectStage = 2;
        store::ProjectRecord& p = store::Prj();
        p.GenOption = 2;
        p.GenRow = 2;
        p.GenQty = 1;
        p.SchedulerQty = 1;
        p.GenChanCt = 2;
        p.ChanFunction[1] = store::FuncMaskingOnly;
        p.ChanFunction[2] = store::FuncMaskingOnly;
        p.AmpRow = 6;
        zoning_test::PutZone(p, 1, 1, 1, 12);
        zoning_test::PutZone(p, 2, 1, 1, 6);
        zoning_test::PutZone(p, 3, 2, 1, 20);
        for (int z = 1; z <= 3; ++z) p.ZoneFunctionName[z] = "Masking Only";
        p.ZoneDescriptor[2] = "Lobby";
        PutArray(p, 1, 4, 3, 10, 5);   // even
        PutArray(p, 2, 3, 2, 24, 12);  // far apart: uneven
    }

    ZoningWindow* Open()
    {
        config::OpenZoningWindow();
        user::ProcessEvents();
        w = platform::ExistingFormInstance<ZoningWindow>();
        if (w) user::ActivateWindow(w);
        return w;
    }
    void type(int row, int col, const QString& text)
    {
        QTableWidgetItem* item = w->GrdTargets->item(row, col);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->flags() & Qt::ItemIsEditable);
        item->setText(text);
        user::ProcessEvents();
    }
    QString cell(int row, int col) const { return w->GrdTargets->Cell(row, col); }

    QPointer<ZoningWindow> w;
};


// Answers as the scripted boxes do, taking the keyboard away first as a
// real message box does while it is up.
class FocusTakingDialogs : public platform::ScriptedDialogs {
public:
    QPointer<QWidget> takes;
    platform::Answer show(const platform::Message& m) override
    {
        if (takes) takes->setFocus(Qt::OtherFocusReason);
        return ScriptedDialogs::show(m);
    }
};

} // namespace

TEST_F(ZoningTargetsWindow, TargetsTypedShowTheGeneratorLevelAndTheUnevenZone)
{
    ASSERT_TRUE(Open());
    ASSERT_TRUE(w->CmdTargets->isEnabled());
    user::Click(w->CmdTargets);
    ASSERT_TRUE(w->FramTargets->isVisible());
    EXPECT_TRUE(w->CmdTargets->isChecked());
    ASSERT_EQ(w->GrdTargets->rowCount(), 3);

    const acoustics::ZoneLevels z1 = acoustics::PredictZoneLevelsWithLeakage(store::Wk(), 1);
    const acoustics::ZoneLevels z2 = acoustics::PredictZoneLevelsWithLeakage(store::Wk(), 2);
    ASSERT_TRUE(z1.ok() && z2.ok());
    ASSERT_TRUE(acoustics::MeetsEvenness(z1.stats.spread)) << z1.stats.spread;
    ASSERT_FALSE(acoustics::MeetsEvenness(z2.stats.spread)) << z2.stats.spread;
    // the level window's texts of the same zones (leakage included)
    EXPECT_EQ(cell(0, ZoningWindow::TcMean), acoustics::LevelMapOf(z1).figures[0].section(' ', 1, 1));
    EXPECT_EQ(cell(1, ZoningWindow::TcSpread), acoustics::LevelMapOf(z2).figures[3].section(' ', 1, 1));
    EXPECT_EQ(cell(1, ZoningWindow::TcName), "Lobby");
    EXPECT_EQ(cell(2, ZoningWindow::TcMean), "");  // no array, nothing predicted
    EXPECT_EQ(cell(0, ZoningWindow::TcLevel), "");
    EXPECT_TRUE(w->LabTargets->text().contains("Cannot meet ±1 dBA with their layout: zone 2 Lobby (spread"))
        << w->LabTargets->text().toStdString();

    // a level: the open office curve at it
    type(0, ZoningWindow::TcLevel, "44");
    EXPECT_EQ(cell(0, ZoningWindow::TcLevel), "44.0");
    EXPECT_EQ(cell(0, ZoningWindow::TcSpectrum), "Open office");
    // a preset for zone 2 at its own level
    type(1, ZoningWindow::TcSpectrum, "closed office");
    EXPECT_EQ(cell(1, ZoningWindow::TcSpectrum), "Closed office");
    EXPECT_EQ(cell(1, ZoningWindow::TcLevel), "40.0");
    // the channel's drive from both zones, worked out as the rule does: the
    // mean need without zone level controls, the larger with them
    const acoustics::DriveEquipment equipment = acoustics::EquipmentOf(store::Wk(), store::Cat());
    const double need1 = 44.0 - z1.stats.mean, need2 = 40.0 - z2.stats.mean;
    const double setting = equipment.zoneTrim == acoustics::TrimBy::Tap ? (need1 + need2) / 2.0 : std::max(need1, need2);
    const std::vector<acoustics::ChannelDrive> drives =
        acoustics::DrivesOf(acoustics::ZoneFigures(store::Wk(), acoustics::ProjectTargets(store::Wk())), equipment);
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_NEAR(drives[0].settingDb, setting, 1e-9);
    const QStringList lines = w->LabTargets->text().split('\n');
    EXPECT_TRUE(lines[0].startsWith("Predicted levels hold with every speaker at its lower tap")) << lines[0].toStdString();
    EXPECT_EQ(lines.value(1), acoustics::ChannelDriveLines(drives[0])[0]);
    EXPECT_TRUE(lines.value(1).startsWith("Channel 1 (zones 1, 2): amplifier at ")) << lines.value(1).toStdString();

    // a band: the zone's own curve
    type(0, ZoningWindow::TcFirstBand + 10, "41");
    EXPECT_EQ(cell(0, ZoningWindow::TcSpectrum), "Custom");
    EXPECT_EQ(cell(0, ZoningWindow::TcFirstBand + 10), "41.0");
    // a refusal keeps the target
    dlg.answer(Answer::Ok, "Zone 1: the target level of 95 dBA is outside 20 to 80 dBA. The target stays as it was.");
    const QString before = cell(0, ZoningWindow::TcLevel);
    type(0, ZoningWindow::TcLevel, "95");
    EXPECT_EQ(cell(0, ZoningWindow::TcLevel), before);
    EXPECT_TRUE(dlg.allUsed());

    // the targets are in the edit buffer, and Done puts them in the project
    const acoustics::ZoneTargets targets = acoustics::ProjectTargets(store::Wk());
    ASSERT_NE(targets.find(1), nullptr);
    EXPECT_EQ(targets.find(1)->preset, acoustics::TargetPreset::Custom);
    EXPECT_EQ(targets.find(2)->preset, acoustics::TargetPreset::ClosedOffice);
    EXPECT_EQ(acoustics::ProjectTargets(store::Prj()).zones.size(), 0u);
    user::Click(w->CmdTargets);
    EXPECT_FALSE(w->FramTargets->isVisible());
    dlg.answer(Answer::Ok, "You may save these data");
    user::CloseWindow(w);
    user::ProcessEvents();
    EXPECT_EQ(acoustics::ProjectTargets(store::Prj()), targets);
}

TEST_F(ZoningTargetsWindow, PanelLeavesItsButtonInSightAndTakesTheKeyboard)
{
    ASSERT_TRUE(Open());
    // Alt+T opens the panel in the zone grid's place: the buttons beside it
    // stay in sight, the grid it stands for is hidden (nothing under the
    // panel takes a click or a Tab).
    user::Focus(w->CmdDone);
    user::PressKey(w, Qt::Key_T, Qt::AltModifier);
    // a button's Alt letter clicks it after its short pressed look
    QElapsedTimer waited;
    waited.start();
    while (!w->FramTargets->isVisible() && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    ASSERT_TRUE(w->FramTargets->isVisible());
    EXPECT_FALSE(w->FramZone->isVisible());
    for (QWidget* b : {static_cast<QWidget*>(w->CmdTargets), static_cast<QWidget*>(w->CmdDone),
                       static_cast<QWidget*>(w->CmdCancel), static_cast<QWidget*>(w->CmdName)})
        EXPECT_FALSE(w->FramTargets->geometry().intersects(b->geometry())) << b->objectName().toStdString();
    EXPECT_TRUE(w->rect().contains(w->FramTargets->geometry()));
    // the keyboard is in the grid, at the first zone's target level
    EXPECT_TRUE(w->GrdTargets->hasFocus());
    EXPECT_EQ(w->GrdTargets->currentRow(), 0);
    EXPECT_EQ(w->GrdTargets->currentColumn(), int(ZoningWindow::TcLevel));
    // typed there and Enter: the target is taken
    user::Type(w->GrdTargets, "43");
    user::Key(w->GrdTargets, Qt::Key_Return);
    user::ProcessEvents();
    EXPECT_EQ(cell(0, ZoningWindow::TcLevel), "43.0");

    // Esc closes the panel, not the window (no question asked)
    user::Key(w->GrdTargets, Qt::Key_Escape);
    user::ProcessEvents();
    EXPECT_FALSE(w->FramTargets->isVisible());
    EXPECT_TRUE(w->FramZone->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->CmdTargets->isChecked());
    EXPECT_TRUE(dlg.allUsed());

    // one panel at a time: Name Zones closes the targets
    user::Click(w->CmdTargets);
    ASSERT_TRUE(w->FramTargets->isVisible());
    user::Click(w->CmdName);
    EXPECT_FALSE(w->FramTargets->isVisible());
    EXPECT_TRUE(w->FramZone->isVisible());
    EXPECT_FALSE(w->CmdTargets->isChecked());
    user::Click(w->CmdName);

    // Esc with the panel shut asks about leaving, as before
    dlg.answer(Answer::Cancel, "Ok to exit without saving changes?");
    user::Key(w->CmdDone, Qt::Key_Escape);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ZoningTargetsWindow, RefusedTargetGivesTheKeyboardBackToItsCell)
{
    ASSERT_TRUE(Open());
    user::Click(w->CmdTargets);
    ASSERT_TRUE(w->FramTargets->isVisible());
    FocusTakingDialogs boxes;
    boxes.takes = &w->OptGen[1];
    platform::ScopedDialogs use(boxes);
    boxes.answer(Answer::Ok, "Zone 2: the target level of 95 dBA is outside 20 to 80 dBA.");
    w->GrdTargets->setCurrentCell(1, ZoningWindow::TcLevel);
    user::Type(w->GrdTargets, "95");
    user::Key(w->GrdTargets, Qt::Key_Return);
    user::ProcessEvents();
    EXPECT_TRUE(boxes.allUsed());
    EXPECT_EQ(cell(1, ZoningWindow::TcLevel), "");
    // the keyboard is back in the cell: the next try is typed straight in
    EXPECT_TRUE(w->GrdTargets->hasFocus());
    EXPECT_EQ(w->GrdTargets->currentRow(), 1);
    EXPECT_EQ(w->GrdTargets->currentColumn(), int(ZoningWindow::TcLevel));
    user::Type(w->GrdTargets, "46");
    user::Key(w->GrdTargets, Qt::Key_Return);
    user::ProcessEvents();
    EXPECT_EQ(cell(1, ZoningWindow::TcLevel), "46.0");
    EXPECT_TRUE(boxes.allUsed());
}
