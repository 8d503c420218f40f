// End to end, a project switched between the large system and a small one:
// no equipment of the abandoned design survives, Start Over clears, and
// Cancel (OK or Cancel) keeps or drops the edits.
#include "support/e2e_fixture.h"

#include "config/zoning_rules.h"

using config::SystemSizeWindow;
using config::ZoningWindow;
namespace guide = frame::guide;
namespace user = platform::user;
namespace zn = config::zoning;
using platform::Answer;

namespace {

class SwitchEndToEnd : public e2e::EndToEnd {
protected:
    // System Size: the large system, Done.
    void sizeLarge() { chooseLargeSystem("System Size, large"); }
    // Functions: two channels (unless the design kept its channels), three
    // zones, Done with rear supports.
    void designLarge()
    {
        auto* w = openFunctions();
        ASSERT_TRUE(w);
        LargeDesign d{3, {store::FuncMaskingOnly, store::FuncMaskingPage},
                      {{1, 100}, {2, 90}, {1, 80}}, {{Answer::Yes, "supports are recommended"}}};
        if (store::Wk().GenChanCt != 0) d.functions.clear();
        ASSERT_NO_FATAL_FAILURE(zoneLargeSystem(w, d));
        const store::ProjectRecord& p = store::Prj();
        EXPECT_EQ(store::St().ProjectStage, 3);
        EXPECT_GT(p.AmpQty, 0);
        EXPECT_GT(p.RearSupportQty, 0);
        EXPECT_GT(p.GenQty, 0);
        EXPECT_EQ(p.TotalSpkrs, 270);
    }
    // System Size: two zones of the small system in a rack, Close, Done.
    void sizeSmallTwoZones()
    {
        auto* s = open<SystemSizeWindow>("GoSysSize");
        ASSERT_TRUE(s);
        user::Click(&s->OptSize[store::SysTwoZone]);
        enterSmallSystem(s, {store::SysTwoZone, 2, 3, {30, 20}});
        ASSERT_TRUE(s->CmdDone->isEnabled()) << s->LabNote->text().toStdString();
        clickDone(s, {{Answer::Ok, SaveNote}}, "System Size, small");
    }
    // What a small two-zone design of 50 speakers may hold, and nothing of
    // the large design.
    static void expectOnlyTheSmallDesign(const char* when)
    {
        SCOPED_TRACE(when);
        const store::ProjectRecord& p = store::Prj();
        EXPECT_EQ(p.SystemType, 4);
        EXPECT_EQ(p.ZoneCount, 2);
        EXPECT_EQ(p.TotalSpkrs, 50);
        EXPECT_EQ(p.ZoneSpkrCount[3], 0);
        EXPECT_EQ(p.RearSupportQty, 0);
        EXPECT_EQ(p.SchedulerQty, 0);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.ZoneCtrlQty[i], 0) << i;
        EXPECT_EQ(p.ZoneCtrlUsed, 0);
        EXPECT_EQ(p.ZonePanelQty, 0);
        int models = 0;
        for (int r = 1; r <= 10; ++r) models += p.SpkrModelTotals[r];
        EXPECT_EQ(models, 50);
        EXPECT_NE(p.AmpRow, 6);
    }
};

} // namespace

TEST_F(SwitchEndToEnd, LargeToSmallAndBackLeavesNoEquipmentOfTheAbandonedDesign)
{
    writeProgramFiles(1);
    frame::MainWindow* m = startWithClient("harbor offices");
    ASSERT_TRUE(m);
    ASSERT_NO_FATAL_FAILURE(sizeLarge());
    ASSERT_NO_FATAL_FAILURE(designLarge());

    // The large design abandoned for a small one.
    sizeSmallTwoZones();
    EXPECT_EQ(store::St().ProjectStage, 2);  // the large design's stages no longer hold
    EXPECT_EQ(m->GuideText(), guide::Stage2Rack);
    EXPECT_FALSE(enabled("GoFunctions"));
    EXPECT_FALSE(enabled("GoSchematic"));
    expectOnlyTheSmallDesign("after the switch to the small system");

    // And back to the large system: its generator and channels are kept,
    // its zones are to be entered again.
    sizeLarge();
    EXPECT_EQ(store::St().ProjectStage, 2);
    EXPECT_EQ(m->GuideText(), guide::Stage2Large);
    auto* w = openFunctions();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TxtNr[1].text(), "");
    EXPECT_EQ(store::Wk().ZoneCount, 0);
    EXPECT_EQ(store::Wk().GenChanCt, 2);
    EXPECT_EQ(store::Wk().GenQty, 1);
    EXPECT_EQ(store::Wk().GenRow, 3);
    // (left as it opened: Cancel asks nothing)
    user::Click(w->CmdCancel);
    expectClosed<ZoningWindow>("zoning window cancelled");
    designLarge();
    const store::ProjectRecord& p = store::Prj();
    EXPECT_EQ(p.SmallGenOption, 0);
    EXPECT_EQ(p.EqualizerQty, 0);
    EXPECT_EQ(p.GenAmpQty, 0);
    EXPECT_EQ(p.ShelfQty, 0);
    EXPECT_EQ(p.MountingOption, 0);
}

TEST_F(SwitchEndToEnd, StartOverAndCancelAnswers)
{
    writeProgramFiles(1);
    frame::MainWindow* m = startWithClient("harbor offices");
    ASSERT_TRUE(m);
    ASSERT_NO_FATAL_FAILURE(sizeLarge());
    ASSERT_NO_FATAL_FAILURE(designLarge());
    const store::ProjectRecord large = store::Prj();

    // Start Over and a small design, then Cancel answered Cancel: the window
    // stays with its edits; answered OK: the large design is untouched.
    auto* s = open<SystemSizeWindow>("GoSysSize");
    ASSERT_TRUE(s);
    dlg.answer(Answer::Yes, "Clear the system size chosen (Large System)");
    user::Click(s->CmdStart);
    EXPECT_EQ(store::Wk().SystemType, 0);
    EXPECT_FALSE(s->CmdDone->isEnabled());
    enterSmallSystem(s, {store::SysOneZone, 1, 1, {40}});
    dlg.answer(Answer::Cancel, "Ok to exit without saving changes?");
    user::Click(s->CmdCancel);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed());
    ASSERT_TRUE(s->IsLoaded());
    EXPECT_EQ(store::Wk().SystemType, 3);
    EXPECT_FALSE(m->isEnabled());
    dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
    user::Click(s->CmdCancel);
    expectClosed<SystemSizeWindow>("System Size cancelled");
    EXPECT_TRUE(store::Prj() == large);
    EXPECT_EQ(m->GuideText(), guide::Stage3);

    // The zoning window's Start Over and Cancel: the design stays.
    auto* w = openFunctions();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TxtNr[1].text(), "100");
    dlg.setAutoOk(false);
    user::Click(w->CmdClear);
    user::ProcessEvents();
    EXPECT_EQ(store::Wk().ZoneCount, 0) << dlg.texts().join("|").toStdString();
    dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
    user::Click(w->CmdCancel);
    expectClosed<ZoningWindow>("zoning window cancelled");
    EXPECT_TRUE(store::Prj() == large);

    // Start Over in System Size, one zone on a shelf, Done: the small design only.
    s = open<SystemSizeWindow>("GoSysSize");
    ASSERT_TRUE(s);
    dlg.answer(Answer::Yes, "Clear the system size chosen (Large System)");
    user::Click(s->CmdStart);
    enterSmallSystem(s, {store::SysOneZone, 1, 1, {40}});
    ASSERT_TRUE(s->CmdDone->isEnabled()) << s->LabNote->text().toStdString();
    clickDone(s, {{Answer::Ok, SaveNote}}, "System Size after Start Over");
    const store::ProjectRecord& p = store::Prj();
    EXPECT_EQ(p.SystemType, 3);
    EXPECT_EQ(p.ZoneCount, 1);
    EXPECT_EQ(p.TotalSpkrs, 40);
    EXPECT_EQ(p.ZoneSpkrCount[2], 0);
    EXPECT_EQ(p.ZoneSpkrCount[3], 0);
    EXPECT_EQ(p.RearSupportQty, 0);
    EXPECT_EQ(p.SchedulerQty, 0);
    EXPECT_EQ(store::St().ProjectStage, 2);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.ZoneCtrlQty[i], 0) << i;
    int models = 0;
    for (int r = 1; r <= 10; ++r) models += p.SpkrModelTotals[r];
    EXPECT_EQ(models, 40);
    EXPECT_EQ(m->GuideText(), guide::Stage2Small);
}
