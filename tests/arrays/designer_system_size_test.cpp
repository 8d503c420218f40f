// The real System Size window handing zones to the real designer: the
// caption it sets, the design, Done, and System Size taking the count up
// (small system zone 1 and the second self-contained masker system).
#include "arrays/designer_fixture.h"
#include "config/ui/config_windows.h"
#include "config/ui/system_size_window.h"
#include "arrays/ui/conditions_panel.h"

namespace designer_test {
namespace {

using config::SystemSizeWindow;

class SystemSizeDesigner : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        caller.Hide();
        auto& c = store::Cat();
        const struct {
            int row;
            int16_t power;
        } amps[] = {{1, 35}, {2, 120}, {3, 240}, {4, 120}, {7, 60}};
        for (const auto& a : amps) c.AmpTable[a.row].Power = a.power;
        c.AmpRows = 7;
        store::Prj().SystemType = 0;
        store::Prj().ZoneChan[1] = 0;
        store::St().ProjectStage = 1;
        main.Load();
        platform::SetMainWindow(&main);
        main.show();
    }
    SystemSizeWindow* Open(int size)
    {
        config::OpenSystemSizeWindow();
        user::ProcessEvents();
        auto* w = platform::ExistingFormInstance<SystemSizeWindow>();
        if (!w) return nullptr;
        user::Click(&w->OptSize[size]);
        w->OptSize[size].DblClick();
        return w;
    }
    // A one-zone small system on a shelf; zone 1's count double-clicked
    // opens the designer.
    SystemSizeWindow* OpenSmallZoneOne()
    {
        SystemSizeWindow* w = Open(store::SysOneZone);
        if (!w) return nullptr;
        user::Click(&w->OptSmall[2]);
        w->TxtSmallSpkr[1].DblClick();
        user::ProcessEvents();
        return w;
    }
    platform::Form main;
};

TEST_F(SystemSizeDesigner, SmallSystemZoneDesignedAndTakenBack)
{
    SystemSizeWindow* w = OpenSmallZoneOne();
    ASSERT_TRUE(w);
    ASSERT_TRUE(d->isVisible());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(d->windowTitle(), "Speaker Layout for Small System Zone 1.");
    EXPECT_EQ(store::St().Handoff.ArrayCaller, store::CallerSystemSize);
    RoomInFeet(store::ShapeRect, 60, 30);
    AboveCeiling();
    user::Click(d->CmdCalculate);
    const int16_t count = store::Wk().ZoneArraySpkrs[1];
    ASSERT_GT(count, 0);
    user::Click(d->CmdDone);
    user::ProcessEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(w->TxtSmallSpkr[1].text(), QString::number(count));
    EXPECT_EQ(store::St().Handoff.ArrayReturn, 0);
    EXPECT_FALSE(main.isEnabled());
}

// A small system's designed zone (added speakers and a deletion with it),
// New Design, the designer's Cancel, System Size's Cancel answered OK: the
// zone and its count are as they were before New Design, and opening the
// zone again shows the stored design.
TEST_F(SystemSizeDesigner, NewDesignThenCancelLeavesTheZoneAsItWas)
{
    SystemSizeWindow* w = OpenSmallZoneOne();
    ASSERT_TRUE(w);
    ASSERT_TRUE(d->isVisible());
    RoomInFeet(store::ShapeRect, 60, 30);
    AboveCeiling();
    user::Click(d->CmdCalculate);
    const auto s = Symbols();
    ASSERT_GT(s.size(), 2u);
    user::MouseDownAt(d->PicRoom, s[0].x(), s[0].y());
    user::Click(d->CmdAdd);
    d->ComboAdd->SetListIndex(3);  // " 3" more
    user::Click(d->CmdDone);
    user::ProcessEvents();
    ASSERT_TRUE(w->isVisible());

    const store::ProjectRecord before = store::Prj();
    const int16_t count = before.ZoneSpkrCount[1];
    ASSERT_GT(count, 0);
    ASSERT_EQ(before.ZoneAddedSpkrs[1], 4);
    ASSERT_EQ(before.DelSpkrCount[1], 1);
    ASSERT_EQ(w->TxtSmallSpkr[1].text(), QString::number(count));

    // The stored zone opened again, New Design, Cancel.
    w->TxtSmallSpkr[1].DblClick();
    user::ProcessEvents();
    ASSERT_TRUE(d->isVisible());
    ASSERT_TRUE(d->CmdDone->isEnabled());
    dlg.answer(platform::Answer::Yes, "Start a new design");
    user::Click(d->CmdNew);
    EXPECT_TRUE(d->FramDimension->isVisible());
    EXPECT_EQ(store::Wk().ZoneSpkrLocation[1], 0);
    user::Click(d->CmdCancel);
    user::ProcessEvents();
    EXPECT_FALSE(d->isVisible());
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->TxtSmallSpkr[1].text(), QString::number(count));

    // System Size's Cancel, "Ok to exit without saving changes?" OK.
    dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
    user::Click(w->CmdCancel);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_FALSE(platform::IsFormLoaded<SystemSizeWindow>());

    const store::ProjectRecord& after = store::Prj();
    EXPECT_EQ(after.ZoneSpkrLocation[1], before.ZoneSpkrLocation[1]);
    EXPECT_EQ(after.ZoneSpkrCount[1], count);
    EXPECT_EQ(after.ZoneArraySpkrs[1], before.ZoneArraySpkrs[1]);
    EXPECT_EQ(after.ZoneAddedSpkrs[1], 4);
    EXPECT_EQ(after.DelSpkrCount[1], 1);
    EXPECT_EQ(after.RoomLeng[1], 60);
    EXPECT_EQ(after.RoomWidth[1], 30);
    EXPECT_EQ(after.ZonePlenumDepth[1], before.ZonePlenumDepth[1]);
    EXPECT_EQ(after.ZoneCeilMaterial[1], before.ZoneCeilMaterial[1]);
    EXPECT_EQ(after.ZoneCeilHeight[1], before.ZoneCeilHeight[1]);
    EXPECT_EQ(after.TotalSpkrs, before.TotalSpkrs);

    // Opened again: the stored design, its plan and Done.
    store::CopyToEditBuffer();
    ASSERT_TRUE(arrays::HandZoneOver(caller, 1, store::CallerZoning));
    user::ProcessEvents();
    ASSERT_TRUE(d->isVisible());
    EXPECT_FALSE(d->FramDimension->isVisible());
    EXPECT_TRUE(d->Conditions->OptMask[store::LocAboveCeiling].value());
    EXPECT_TRUE(d->CmdDone->isEnabled());
    EXPECT_EQ(store::Wk().ZoneArraySpkrs[1], before.ZoneArraySpkrs[1]);
    user::Click(d->CmdCancel);
    user::ProcessEvents();
}

TEST_F(SystemSizeDesigner, SecondMaskerSystemTakesTheArrayCount)
{
    SystemSizeWindow* w = Open(store::SysRaveVezudu2);
    ASSERT_TRUE(w);
    w->TxtSpkr->DblClick();
    user::ProcessEvents();
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), "Speaker Layout for RaveVezudu II.");
    RoomInFeet(store::ShapeRect, 40, 30);
    user::Click(&d->Conditions->OptMask[store::LocAboveCeiling]);
    dlg.answer(Answer::Ok, "The RZ3465 is 6 inches high.  You should point the speaker horizontally.");
    d->Conditions->ListPlenum->SetListIndex(store::PlenumHalfToOne - 1);
    d->Conditions->ListCeil->SetListIndex(store::MaterialMineralTile - 1);
    d->Conditions->ListCeilHt->SetListIndex(store::CeilBelow12 - 1);
    user::Click(d->CmdCalculate);
    EXPECT_FALSE(d->CmdAdd->isEnabled());  // no added speakers for this system
    const int16_t count = store::Wk().ZoneArraySpkrs[1];
    ASSERT_GT(count, 0);
    user::Click(d->CmdDone);
    user::ProcessEvents();
    EXPECT_EQ(store::Prj().TotalSpkrs, count);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->TxtSpkr->text(), QString::number(count));
}

} // namespace
} // namespace designer_test
