// End to end, a large system: System Size type 6, the zoning window with
// channels, a dozen zones, a deleted zone, Done with the allocation; saved,
// opened again, and the zoning window showing the design exactly as left.
#include "support/e2e_fixture.h"

#include <QFileInfo>

#include "config/zoning_rules.h"

using config::SystemSizeWindow;
using config::ZoningWindow;
namespace guide = frame::guide;
namespace user = platform::user;
namespace zn = config::zoning;
using platform::Answer;

namespace {

// Fixture for both tests below. It adds a zoning-window opener that checks the window title, a
// large-system chooser that checks stage 2, and a check of every zone row against the saved
// project record.
class LargeSystemEndToEnd : public e2e::EndToEnd {
protected:
    // Returns whatever openFunctions returns. The title is checked only when a window opened, so a
    // null result reaches the caller's ASSERT_TRUE. The title ends with the client name from
    // startWithClient, in capitals.
    ZoningWindow* openHarborFunctions()
    {
        auto* w = openFunctions();
        if (w) {
            EXPECT_EQ(w->windowTitle(), "Vududuv Evaviz Oziver for HARBOR OFFICES");
        }
        return w;
    }
    // Large system chosen in System Size and Done (stage 2).
    void chooseLarge()
    {
        // A fatal failure inside chooseLargeSystem stops this helper before the stage and guide
        // checks run.
        ASSERT_NO_FATAL_FAILURE(chooseLargeSystem());
        EXPECT_EQ(store::St().ProjectStage, 2);
        EXPECT_EQ(main()->GuideText(), guide::Stage2Large);
    }

    // One zone row as the test types it. A tap of 10 is never typed (see the loop below), yet zone
    // 6 is still expected to end at 10.
    struct Zone {
        int chan, count, tap;
        bool lp;
        const char* name;
    };
    // Every control of a zone row against the project data.
    void expectRowsShowTheDesign(ZoningWindow* w)
    {
        const store::ProjectRecord& p = store::Prj();
        // All 30 rows are checked. Rows past ZoneCount must show empty count and channel fields,
        // which catches a row left over after a deletion moves the zones up.
        for (int z = 1; z <= 30; ++z) {
            SCOPED_TRACE(z);
            if (z <= p.ZoneCount) {
                EXPECT_EQ(w->TxtWatt[z].text(), QString::number(p.ZoneChan[z]));
                EXPECT_EQ(w->TxtNr[z].text(), QString::number(p.ZoneSpkrCount[z]));
                EXPECT_EQ(w->TxtTap[z].text(), QString::number(p.ZoneTap[z]));
                EXPECT_EQ(w->ChkNr[z].value() != 0, p.ZoneLowProfile[z]);
                EXPECT_EQ(w->TxtName[z].text(), p.ZoneDescriptor[z]);
                // The label must show the catalog model name at the index stored for that zone, so
                // a model changed by hand survives the reopen.
                EXPECT_EQ(w->LabSType[z].text(), store::Cat().SpkrTable[p.ZoneSpkrModel[z]].model);
            } else {
                EXPECT_EQ(w->TxtNr[z].text(), "");
                EXPECT_EQ(w->TxtWatt[z].text(), "");
            }
        }
        // Only channels in use are checked: the option button for each channel's stored function
        // must be set.
        for (int c = 1; c <= 8; ++c) {
            SCOPED_TRACE(c);
            if (c <= p.GenChanCt) {
                EXPECT_TRUE(w->OptChan[c][p.ChanFunction[c]].value());
            }
        }
        EXPECT_EQ(w->TxtChanCt->text(), QString::number(p.GenChanCt));
        EXPECT_TRUE(w->OptGen[p.GenOption].value());
    }
};

} // namespace

TEST_F(LargeSystemEndToEnd, ADozenZonesSavedReopenedAndDoneAgainChangesNothing)
{
    writeProgramFiles(1);
    frame::MainWindow* m = startWithClient("harbor offices");
    ASSERT_TRUE(m);
    chooseLarge();

    ZoningWindow* w = openHarborFunctions();
    ASSERT_TRUE(w);
    // Four channels get functions in the listed order. allUsed means every queued dialog answer
    // was consumed, and on failure it prints the dialog texts.
    ASSERT_NO_FATAL_FAILURE(setChannels(
        w, 2, {store::FuncMaskingOnly, store::FuncMaskingPage, store::FuncCeilingPage, store::FuncHornPage}));
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();

    const Zone zones[] = {
        {1, 60, 1, false, "Lobby"},      {1, 45, 2, true, "Open office A"}, {2, 80, 1, false, "Open office B"},
        {2, 30, 2, false, "Conference"}, {3, 20, 1, false, "Corridor"},     {4, 8, 10, false, "Loading dock"},
        {1, 50, 1, true, "Library"},     {2, 40, 1, false, "Cafeteria"},    {3, 25, 2, false, "Training"},
        {1, 35, 1, false, "Reception"},  {2, 55, 1, false, "Open office C"}, {4, 6, 10, false, "Warehouse"},
    };
    // n is 12 zones.
    const int n = std::size(zones);
    for (int z = 1; z <= n; ++z) {
        SCOPED_TRACE(z);
        const Zone& d = zones[z - 1];
        enterZone(w, z, {d.chan, d.count});
        // The tap is retyped only when it differs from what the entry produced. For zone 2 (tap 2)
        // that causes one edit; for zone 1 (tap 1) it usually causes none.
        if (d.tap != 10 && store::Wk().ZoneTap[z] != d.tap) retype(&w->TxtTap[z], QString::number(d.tap));
        // Only zones 2 and 7 get the low-profile box.
        if (d.lp) user::Click(&w->ChkNr[z]);
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        // Any dialog that appeared without a queued answer fails the zone and logs its text.
        EXPECT_FALSE(dlg.unexpected()) << dlg.unexpectedLog.join("|").toStdString();
    }
    ASSERT_EQ(store::Wk().ZoneCount, n);
    EXPECT_EQ(store::Wk().ZoneTap[6], 10);
    EXPECT_TRUE(store::Wk().ZoneLowProfile[2]);

    // Another speaker model for zone 3 and for the ceiling-page zone 9.
    QStringList chosen;
    // Clicking a zone's speaker label opens the model list. Index 1 needs at least two entries,
    // and the model must actually change. The label text is kept for the check after reopening.
    for (int z : {3, 9}) {
        user::Click(&w->LabSType[z]);
        ASSERT_TRUE(w->FramSpkr->isVisible()) << z;
        ASSERT_GE(w->ListSpkr->ListCount(), 2) << z;
        const int16_t before = store::Wk().ZoneSpkrModel[z];
        w->ListSpkr->SetListIndex(1);
        // Lets the list selection reach the work record before it is compared.
        user::ProcessEvents();
        EXPECT_NE(store::Wk().ZoneSpkrModel[z], before) << z;
        chosen << w->LabSType[z].text();
    }
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_FALSE(dlg.unexpected()) << dlg.unexpectedLog.join("|").toStdString();

    // Descriptors.
    user::Click(w->CmdName);
    for (int z = 1; z <= n; ++z) retype(&w->TxtName[z], zones[z - 1].name);
    user::Click(w->CmdName);

    // Zone 5 deleted: the rows below move up.
    dlg.answer(Answer::Yes, "Do you wish to remove zone 5?");
    retype(&w->TxtNr[5], "0");
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(store::Wk().ZoneCount, n - 1);
    // Former zone 6 now sits in row 5 with its name and tap 10.
    EXPECT_EQ(store::Wk().ZoneDescriptor[5], "Loading dock");
    EXPECT_EQ(w->TxtName[5].text(), "Loading dock");
    EXPECT_EQ(store::Wk().ZoneTap[5], 10);

    // The four channel speaker labels and two totals shown before Done must reappear unchanged
    // after the file is reopened.
    QStringList shownCounts;
    for (int c = 1; c <= 4; ++c) shownCounts << w->LabSpkr[c].text();
    shownCounts << w->DatTotCt->text() << w->DatAmpCt->text();
    // Done asks about rear supports (Yes) and shows the save note (Ok); it reaches stage 3.
    clickDone(w, {{Answer::Yes, "supports are recommended"}, {Answer::Ok, SaveNote}}, "zoning window Done");
    EXPECT_EQ(store::St().ProjectStage, 3);
    EXPECT_EQ(m->GuideText(), guide::Stage3);
    EXPECT_TRUE(enabled("GoSchematic"));
    EXPECT_TRUE(enabled("GoLayout"));
    const store::ProjectRecord designed = store::Prj();
    EXPECT_EQ(designed.ZoneCount, n - 1);
    EXPECT_GT(designed.AmpQty, 0);
    EXPECT_GT(designed.RearSupportQty, 0);
    // With zone 5 gone the 11 counts sum to 434, and TotalSpkrs must equal that sum.
    int total = 0;
    for (int z = 1; z <= designed.ZoneCount; ++z) total += designed.ZoneSpkrCount[z];
    EXPECT_EQ(designed.TotalSpkrs, total);

    // Saved, File/New, opened again.
    saveAs(app + "/TOWER.RCK");
    fileNew();
    EXPECT_EQ(store::Prj().ZoneCount, 0);
    openLocal("TOWER.RCK");
    // The whole reopened record is compared with operator==, not field by field.
    EXPECT_TRUE(store::Prj() == designed);
    EXPECT_EQ(store::St().ProjectStage, 3);
    EXPECT_EQ(m->GuideText(), guide::Stage3);

    // The zoning window shows the design as left; Done again changes nothing.
    w = openHarborFunctions();
    ASSERT_TRUE(w);
    expectRowsShowTheDesign(w);
    EXPECT_EQ(w->LabSType[3].text(), chosen[0]);
    // The model chosen for zone 9 is now in row 8.
    EXPECT_EQ(w->LabSType[8].text(), chosen[1]);  // zone 9 moved up
    QStringList reopenedCounts;
    for (int c = 1; c <= 4; ++c) reopenedCounts << w->LabSpkr[c].text();
    reopenedCounts << w->DatTotCt->text() << w->DatAmpCt->text();
    EXPECT_EQ(reopenedCounts, shownCounts);
    // Opening the window copies the project into the work record without change.
    EXPECT_TRUE(store::Wk() == designed);
    // The second Done keeps the existing equipment (Yes) and declines saving (No), so nothing is
    // written.
    clickDone(w, {{Answer::Yes, "Do you wish to keep them?"}, {Answer::No, "Save results to TOWER.RCK?"}},
              "zoning window Done again");
    EXPECT_TRUE(store::Prj() == designed);
    EXPECT_EQ(store::St().ProjectStage, 3);
}

// A design small enough for small amplifiers: chosen at Done, saved and
// opened again; the zoning window keeps the small amplifier row and Done
// (continuing with them) changes nothing.
TEST_F(LargeSystemEndToEnd, SmallAmplifiersSurviveSaveOpenAndDoneAgain)
{
    writeProgramFiles(1);
    frame::MainWindow* m = startWithClient("harbor offices");
    ASSERT_TRUE(m);
    chooseLarge();
    ZoningWindow* w = openHarborFunctions();
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(setChannels(w, 0, {store::FuncMaskingOnly, store::FuncMaskingPage}));
    // Three zones of 20, 15 and 10 speakers make Done offer small amplifiers, which the test
    // accepts.
    enterZones(w, {{1, 20}, {2, 15}, {1, 10}});
    clickDone(w, {{Answer::Yes, "Do you wish to use small amplifiers?"}, {Answer::Ok, SaveNote}},
              "zoning window Done");
    const store::ProjectRecord designed = store::Prj();
    EXPECT_TRUE(designed.SmallAmps);
    EXPECT_EQ(designed.AmpQty, 3);
    // The chosen amplifier row must not be the large-amplifier row.
    EXPECT_NE(designed.AmpRow, store::AmpRowLarge);
    EXPECT_EQ(store::St().ProjectStage, 3);

    saveAs(app + "/SMALLAMP.RCK");
    fileNew();
    openLocal("SMALLAMP.RCK");
    EXPECT_TRUE(store::Prj() == designed);

    w = openHarborFunctions();
    ASSERT_TRUE(w);
    expectRowsShowTheDesign(w);
    // The work record keeps the saved small-amplifier row instead of recomputing the large one.
    EXPECT_EQ(store::Wk().AmpRow, designed.AmpRow);
    // Done again asks whether to continue with small amplifiers (Yes) and whether to save (No).
    // The record must stay equal to the saved one.
    clickDone(w,
              {{Answer::Yes, "Do you wish to continue using the small amplifiers?."},
               {Answer::No, "Save results to SMALLAMP.RCK?"}},
              "zoning window Done again");
    EXPECT_TRUE(store::Prj() == designed);
    EXPECT_EQ(store::St().ProjectStage, 3);
}
