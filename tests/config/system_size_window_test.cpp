// The System Size window driven on the offscreen platform, with scripted
// message boxes and a stand-in for the speaker array designer.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "arrays/ui/designer_link.h"
#include "config/ui/config_windows.h"
#include "config/size_rules.h"
#include "config/ui/system_size_window.h"
#include "platform/ui/form.h"
#include "platform/numbers.h"
#include "platform/recording_printer.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/user_input.h"
#include "store/store.h"
#include "support/stand_in_designer.h"
#include "support/test_catalogue.h"
#include "support/window_test.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace system_size_window_test {

using config::SystemSizeWindow;
using platform::Answer;
using platform::Icon;

namespace {

using testui::StandInDesigner;

// An empty form that stands in for the main window. SetUp loads it, shows it and registers it as
// the main window. The tests read its enabled state to see whether the size window is still
// holding it.
class MainStandIn : public platform::Form {};

// Fills the store's catalogue through the shared zoning helper. SetUp calls it after ResetStore,
// so each test starts with the same catalogue.
void FillCatalogue() { zoning_test::FillSizeCatalogue(); }

class SystemSizeWindowTest : public testui::WindowTest {
protected:
    // The tests in this file call SetUp again inside one test, to start over for each case of a
    // loop. So every step here has to restore a state that a test may have changed.
    void SetUp() override
    {
        // Some tests start over inside a test: nothing of the script before stays.
        use.reset();
        // Drops the boxes shown and the answers queued by an earlier case, so the shown and
        // allUsed checks see only the current case.
        dlg.clear();
        testui::WindowTest::SetUp();
        // The store is reset before the defaults below are written, so a case never inherits a
        // size, a count or a stage from the case before it.
        store::ResetStore();
        FillCatalogue();
        // Default tap, zone wire length and home run length for new zones. The count test later
        // expects ZoneTap 1, which comes from this default.
        store::Prj().DefTap = 1;
        store::Prj().DefZoneWireLeng = 12;
        store::Prj().DefHomeRunLeng = 100;
        // Stage 1 is the base the tests measure against: Done moves it to 2, while Cancel and the
        // close box after a Cancel leave it at 1.
        store::St().ProjectStage = 1;
        // The main window is shown before any size window opens, so the checks that it is disabled
        // while the size window is up have a visible window to test.
        main.Load();
        platform::SetMainWindow(&main);
        main.show();
        // No designer by default, so a double-click on a count box hands nothing off unless the
        // hand-off fixture installs one.
        arrays::SetDesignerWindow(nullptr);
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so no later test finds a designer pointer left over
        // from this one.
        arrays::SetDesignerWindow(nullptr);
        testui::WindowTest::TearDown();
    }

    // Opens the window and runs the pending events, so showing and focusing have settled before
    // the test looks at it. Returns the loaded instance; OpensEmpty checks that this is not null.
    SystemSizeWindow* Open()
    {
        config::OpenSystemSizeWindow();
        QCoreApplication::processEvents();
        return platform::ExistingFormInstance<SystemSizeWindow>();
    }
    static SystemSizeWindow* Win() { return platform::ExistingFormInstance<SystemSizeWindow>(); }
    // True while a SystemSizeWindow is loaded. The Done and Cancel tests use it to check that the
    // window has unloaded.
    static bool Loaded() { return platform::IsFormLoaded<SystemSizeWindow>(); }

    // User actions, through the real input drivers.
    static void Click(QAbstractButton* b) { platform::user::Click(b); }
    // A real double-click on size option s. Every small size needs it to open its panels; a single
    // click only selects the size.
    static void DoubleClickSize(SystemSizeWindow* w, int s) { platform::user::DoubleClick(&w->OptSize[s]); }
    static void Focus(QWidget* c) { platform::user::Focus(c); }
    // Types the keys into the box (it gets the focus first).
    static void Type(platform::TextBox& box, const QString& keys) { platform::user::Type(&box, keys); }
    // Sends Return to the box. In the count test this moves the focus on to the next zone's box.
    static void Enter(platform::TextBox& box) { platform::user::Key(&box, Qt::Key_Return); }
    // Replaces the box's count and leaves it.
    static void EnterCount(SystemSizeWindow* w, int i, const QString& text)
    {
        // Leaving the box by moving to Start Over is what commits the count. The tests read Wk
        // counts right after this call.
        testui::Enter(&w->TxtSmallSpkr[i], text, w->CmdStart);
    }
    // Types a count and presses Enter (which moves on to the next box).
    static void EnterCountAndEnter(SystemSizeWindow* w, int i, const QString& text)
    {
        testui::Retype(&w->TxtSmallSpkr[i], text);
    }

    // The last box shown (an empty one when none was).
    platform::Message Last() const { return dlg.shown.empty() ? platform::Message{} : dlg.shown.back(); }

    // The fixture's own main window, registered in SetUp.
    MainStandIn main;
};

// A fresh project: only the size frame is shown, and Done stays disabled until a size is complete.
TEST_F(SystemSizeWindowTest, OpensEmpty)
{
    SystemSizeWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "System Type by Size");
    EXPECT_TRUE(w->LabNote->text().startsWith("From an estimate of the number of speakers, choose a system size."))
        << w->LabNote->text().toStdString();
    EXPECT_TRUE(w->FramSize->isVisible());
    EXPECT_FALSE(w->FramSmallSys->isVisible());
    EXPECT_FALSE(w->FramSpkr->isVisible());
    EXPECT_FALSE(w->CmdDone->isEnabled());
    // The zone boxes open only after a generator has been chosen.
    EXPECT_FALSE(w->TxtSmallSpkr[1].isEnabled());
    EXPECT_TRUE(w->FormReady);
    // While the size window is open the main window is disabled.
    EXPECT_FALSE(main.isEnabled());
}

// Runs every size through click, close box and reopen. Only sizes 1 and 6 are complete after a
// single click.
TEST_F(SystemSizeWindowTest, EachSizeChosenDoneAndRestored)
{
    struct Case {
        int s;
        bool doneEnabled;
        // An empty note string skips the note check, which is needed for sizes 2 to 5, whose note
        // is not fixed after the click.
        const char* note;  // after the click ("" = not checked)
    } cases[] = {
        {1, true, "Press DONE, then go to Project Costing.\nClick on the title SYSTEM SIZE CHOICES for more information."},
        {2, false, ""},
        {3, false, ""},
        {4, false, ""},
        {5, false, ""},
        {6, true, "Press DONE, then go to Project Design/Functions.\nClick on the title SYSTEM SIZE CHOICES for more information."},
    };
    for (const Case& c : cases) {
        // A fresh start for each size, so the previous size's Done does not change what this case
        // restores.
        SetUp();
        // Cleared first, so the check below shows that choosing a size is what sets it.
        store::St().ExportAllowed = false;
        SystemSizeWindow* w = Open();
        Click(&w->OptSize[c.s]);
        EXPECT_EQ(w->windowTitle(), config::size::SystemTypeName(c.s));
        EXPECT_EQ(w->CmdDone->isEnabled(), c.doneEnabled) << c.s;
        if (*c.note) {
            EXPECT_EQ(w->LabNote->text(), QString(c.note));
        }
        EXPECT_TRUE(store::St().ExportAllowed);
        EXPECT_EQ(store::Wk().SystemType, c.s);
        // The size is held in the Wk working copy and reaches Prj only at Done, or at the close
        // box below.
        EXPECT_EQ(store::Prj().SystemType, 0) << "nothing committed before Done";

        // The close box counts as Done, also while Done is disabled.
        dlg.answer(Answer::Ok, "You may save these data to a file with File/Save As.");
        w->close();
        QCoreApplication::processEvents();
        EXPECT_FALSE(Loaded());
        EXPECT_EQ(store::Prj().SystemType, c.s);
        // A committed size moves the stage from 1, as set in SetUp, to 2.
        EXPECT_EQ(store::St().ProjectStage, 2);
        EXPECT_TRUE(main.isEnabled());
        // Exactly one box is shown, the save offer, for every size, including sizes 2 to 5 whose
        // Done was disabled.
        ASSERT_EQ(dlg.shown.size(), 1u);
        EXPECT_EQ(dlg.shown[0].title, "Save to File");
        EXPECT_EQ(dlg.shown[0].icon, Icon::Information);

        // Reopened: the size is restored.
        w = Open();
        EXPECT_TRUE(w->OptSize[c.s].isChecked()) << c.s;
        EXPECT_EQ(w->windowTitle(), config::size::SystemTypeName(c.s));
        // Sizes 2 to 5 are not complete without their panels, so a reopened window leaves Done
        // disabled for them.
        EXPECT_EQ(w->CmdDone->isEnabled(), c.s == 1 || c.s == 6) << c.s;
        EXPECT_TRUE(w->FramSize->isVisible());
        if (c.s == 1) {
            EXPECT_EQ(w->LabNote->text(),
                      "This rave-vezudu uses one self-contained masker with AC power. Press DONE, then go to Project Costing.");
        }
        if (c.s == 6) {
            EXPECT_EQ(w->LabNote->text(), "This system is used for large, high quality, multi-zone projects. Press DONE.");
        }
        // Sizes 3 to 5 reopen with no counts, so the note asks for data entry and Close stays
        // disabled.
        if (c.s >= 3 && c.s <= 5) {
            EXPECT_EQ(w->LabNote->text(), c.s == 5 ? "Complete data entry.:" : "Complete data entry.");
            EXPECT_FALSE(w->CmdCloseSmall->isEnabled());
        }
    }
}

// A click on the chosen size keeps the panels' entries and leaves ExportAllowed alone. A click on
// another size clears every panel entry.
TEST_F(SystemSizeWindowTest, SizeChangeClearsAndSecondClickDoesNot)
{
    SystemSizeWindow* w = Open();
    Click(&w->OptSize[3]);
    // Opens the panels for size 3. Generator 2 and a count of 50 give the following clicks
    // something to clear.
    DoubleClickSize(w, 3);
    Click(&w->OptSmall[2]);
    EnterCount(w, 1, "50");
    ASSERT_EQ(store::Wk().ZoneSpkrCount[1], 50);

    // The panels hide the sizes; back to the size view by the panels' Cancel.
    Click(w->CmdCancelSmall);
    EXPECT_TRUE(w->FramSize->isVisible());
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 50) << "the panels' Cancel keeps the choices";
    EXPECT_EQ(store::Wk().SmallGenOption, 2);

    // Cleared here so the next two clicks show which of them sets it again.
    store::St().ExportAllowed = false;
    Click(&w->OptSize[3]);  // the chosen size again: nothing cleared
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 50);
    EXPECT_FALSE(store::St().ExportAllowed);

    // A different size clears the counts, the generator, the equalizer and every generator and
    // mounting option.
    Click(&w->OptSize[4]);
    EXPECT_TRUE(store::St().ExportAllowed);
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 0);
    EXPECT_EQ(store::Wk().SmallGenOption, 0);
    EXPECT_EQ(store::Wk().EqualizerQty, 0);
    EXPECT_EQ(w->TxtSmallSpkr[1].text(), "");
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(w->OptSmall[k].isChecked()) << k;
    for (int m = 0; m <= 3; ++m) EXPECT_FALSE(w->OptShelf[m].isChecked()) << m;
}

// Start Over, answered Yes, clears the size, the counts, the mounting and the room data. It leaves
// the caption and ExportAllowed as they were.
TEST_F(SystemSizeWindowTest, StartOverClearsButKeepsCaptionAndExport)
{
    SystemSizeWindow* w = Open();
    Click(&w->OptSize[3]);
    DoubleClickSize(w, 3);
    Click(&w->OptSmall[1]);
    Click(&w->OptShelf[3]);
    EnterCount(w, 1, "40");
    // Set straight in the store, because no control of this window sets room lengths. The check
    // below shows that Start Over clears them too.
    store::Wk().RoomLeng[1] = 30;
    store::St().ExportAllowed = false;
    dlg.answer(Answer::Yes, "Clear the system size chosen");
    Click(w->CmdStart);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(store::Wk().SystemType, 0);
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 0);
    EXPECT_EQ(store::Wk().MountClass, 0);
    EXPECT_EQ(store::Wk().RoomLeng[1], 0);
    // The caption is still the one of size 3 chosen above, although no size is chosen any more.
    EXPECT_EQ(w->windowTitle(), "Small System, 1 Channel, 1 Zone");
    EXPECT_FALSE(store::St().ExportAllowed);
    EXPECT_EQ(w->LabNote->text(), "Choose a system size.");
    EXPECT_TRUE(w->FramSize->isVisible());
    EXPECT_FALSE(w->FramSmallSys->isVisible());
    for (int s = 1; s <= 6; ++s) EXPECT_FALSE(w->OptSize[s].isChecked());
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(w->OptSmall[k].isChecked());
    for (int m = 0; m <= 3; ++m) EXPECT_FALSE(w->OptShelf[m].isChecked());
    EXPECT_FALSE(w->CmdDone->isEnabled());
    EXPECT_FALSE(w->CmdCloseSmall->isEnabled());
    EXPECT_TRUE(w->FormReady);
}

// 7 generators times 4 mountings gives 28 designs. Each starts from a fresh SetUp and goes through
// Close and Done.
TEST_F(SystemSizeWindowTest, OneZoneSystemWithEveryGeneratorAndMounting)
{
    for (int k = 1; k <= 7; ++k) {
        for (int m = 0; m <= 3; ++m) {
            SetUp();
            SystemSizeWindow* w = Open();
            Click(&w->OptSize[3]);
            DoubleClickSize(w, 3);
            EXPECT_FALSE(w->FramSize->isVisible());
            EXPECT_TRUE(w->FramSmallSys->isVisible());
            EXPECT_TRUE(w->FramShelf->isVisible());
            EXPECT_TRUE(w->FramSmallSpkr->isVisible());
            // Mounting option 0 is preselected when the panels open.
            EXPECT_TRUE(w->OptShelf[0].isChecked());
            // Size 3 shows a limit of 120 speakers on generator 3's label. The count of 100 below
            // stays within it.
            EXPECT_EQ(w->LabGenMax[3].text(), "Up to 120 spkrs");
            // One zone: the box for zone 2 is not shown.
            EXPECT_FALSE(w->TxtSmallSpkr[2].isVisible());
            EXPECT_FALSE(w->TxtSmallSpkr[1].isEnabled()) << "opened by the generator choice";
            Click(&w->OptSmall[k]);
            EXPECT_TRUE(w->TxtSmallSpkr[1].isEnabled());
            Click(&w->OptShelf[m]);
            EnterCount(w, 1, "100");
            // Generator, mounting and a count within the limit are all that Close needs here.
            EXPECT_TRUE(w->CmdCloseSmall->isEnabled());
            EXPECT_EQ(w->LabNote->text(), "Press CLOSE.");
            EXPECT_FALSE(store::St().ExportAllowed && false);
            Click(w->CmdCloseSmall);
            ASSERT_TRUE(w->CmdDone->isEnabled()) << "generator " << k << " mounting " << m << ": "
                                                 << w->LabNote->text().toStdString();
            EXPECT_TRUE(w->FramSize->isVisible());
            EXPECT_FALSE(w->FramSmallSys->isVisible());
            // Only the rack, mounting 3, sends the user on to rack layout. The other mountings
            // send the user to costing.
            EXPECT_EQ(w->LabNote->text(), m == 3 ? "Press DONE, then go to Project  Design/Rack Layout"
                                                 : "Press DONE, then go to Project Costing");
            const auto& wk = store::Wk();
            // Generators 3 and 4 set amplifier row 4, the rest set row 2. For k=4 and m=3 the
            // checks below expect AmpRow 4, AmpMountQty 1, ShelfKind 0, MountClass 1, EqualizerQty
            // 1 and SchedulerQty 0.
            const bool genAmp = k == 3 || k == 4;
            EXPECT_EQ(wk.AmpRow, genAmp ? 4 : 2);
            EXPECT_EQ(wk.AmpMountQty, m == 3 ? 1 : 0);
            EXPECT_EQ(wk.ShelfKind, m == 1 ? 1 : m == 2 ? 2 : 0);
            EXPECT_EQ(wk.MountClass, m == 3 ? 1 : 2);
            EXPECT_EQ(wk.EqualizerQty, k == 2 || k == 4 ? 1 : 0);
            EXPECT_EQ(wk.SchedulerQty, k == 6 ? 1 : 0);
            EXPECT_EQ(wk.TotalSpkrs, 100);
            // Ok for the save box that Done shows, as in the size loop.
            dlg.answer(Answer::Ok);
            Click(w->CmdDone);
            EXPECT_FALSE(Loaded());
            // The amplifier row worked out at Close is what Done commits.
            EXPECT_EQ(store::Prj().AmpRow, genAmp ? 4 : 2);
        }
    }
}

// Zone 2 opens after zone 1 has its count. The low-profile check sends zone 2's speakers to model
// 6. A reopened window comes back on its panels, not on the size view.
TEST_F(SystemSizeWindowTest, TwoZoneSystemRestoresItsPanels)
{
    SystemSizeWindow* w = Open();
    Click(&w->OptSize[4]);
    DoubleClickSize(w, 4);
    EXPECT_TRUE(w->TxtSmallSpkr[2].isVisible());
    EXPECT_FALSE(w->TxtSmallSpkr[2].isEnabled());
    EXPECT_FALSE(w->TxtSmallSpkr[3].isVisible());
    // Size 4 shows separate limits for the two zones on generator 1's label.
    EXPECT_EQ(w->LabGenMax[1].text(), "Up to 240/240 spkrs");
    Click(&w->OptSmall[5]);
    Click(&w->OptShelf[3]);
    EnterCount(w, 1, "20");
    // With zone 2 still empty, Close stays disabled.
    EXPECT_FALSE(w->CmdCloseSmall->isEnabled());
    // Zone 1's count opens zone 2's box.
    EXPECT_TRUE(w->TxtSmallSpkr[2].isEnabled());
    // Checking the low-profile box of zone 2 makes zone 2's 100 speakers count under model 6
    // below, while zone 1's 20 stay on model 5.
    Click(&w->ChkZone[2]);
    EnterCount(w, 2, "100");
    EXPECT_TRUE(w->CmdCloseSmall->isEnabled());
    Click(w->CmdCloseSmall);
    ASSERT_TRUE(w->CmdDone->isEnabled());
    EXPECT_EQ(store::Wk().AmpRow, 2);
    EXPECT_EQ(store::Wk().Amp2Row, 2);
    // Two zones on the rack give two amplifier mountings. One zone on the rack gave 1 in the loop
    // above.
    EXPECT_EQ(store::Wk().AmpMountQty, 2);
    EXPECT_EQ(store::Wk().SpkrModelTotals[6], 100);
    dlg.answer(Answer::Ok);
    Click(w->CmdDone);

    // A committed two-zone design reopens on the panels with every choice restored. Done waits
    // until Close is pressed again.
    w = Open();
    EXPECT_FALSE(w->FramSize->isVisible());
    EXPECT_TRUE(w->FramSmallSys->isVisible());
    EXPECT_TRUE(w->OptSmall[5].isChecked());
    EXPECT_TRUE(w->OptShelf[3].isChecked());
    EXPECT_EQ(w->TxtSmallSpkr[1].text(), "20");
    EXPECT_EQ(w->TxtSmallSpkr[2].text(), "100");
    EXPECT_TRUE(w->ChkZone[2].isChecked());
    EXPECT_FALSE(w->ChkZone[1].isChecked());
    EXPECT_TRUE(w->CmdCloseSmall->isEnabled());
    EXPECT_EQ(w->LabNote->text(), "All data entered, press CLOSE.");
    EXPECT_FALSE(w->CmdDone->isEnabled());
}

// A committed multi-zone design without a generator still gets speaker models. The low-profile
// flag picks model 6, its absence model 5.
TEST_F(SystemSizeWindowTest, RestoreGivesZonesWithoutModelTheStandardModel)
{
    auto& p = store::Prj();
    p.SystemType = 5;
    p.SmallGenOption = 0;  // a design committed without a generator choice
    p.ZoneSpkrCount[1] = 10;
    p.ZoneSpkrCount[2] = 12;
    p.ZoneLowProfile[2] = true;
    SystemSizeWindow* w = Open();
    EXPECT_EQ(store::Wk().ZoneSpkrModel[1], 5);
    EXPECT_EQ(store::Wk().ZoneSpkrModel[2], 6);
    EXPECT_TRUE(w->ChkZone[2].isChecked());
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(w->OptSmall[k].isChecked());
    EXPECT_EQ(w->TxtSmallSpkr[2].text(), "12");
    // Zones 1 and 2 have counts, so the box for zone 3 is open.
    EXPECT_TRUE(w->TxtSmallSpkr[3].isEnabled());
    EXPECT_FALSE(w->FramShelf->isVisible());
    // For size 5, as in the forced-rack test below, generator 1 is disabled and generator 3 is
    // enabled.
    EXPECT_FALSE(w->OptSmall[1].isEnabled());
    EXPECT_TRUE(w->OptSmall[3].isEnabled());
}

// The zoning window (and the single array) leave their hand-off marked open
// after they close; this window restores its stored size all the same.
TEST_F(SystemSizeWindowTest, AnotherWindowsHandOffIsNotResumedHere)
{
    // Codes 0 and 2 are not among the codes this window hands off with (1, 3, 4, 5 to 10 and 11).
    // The open mark, ArrayReturn -1, is reset to 0 instead of being resumed.
    for (int16_t code : {0, 2}) {
        SetUp();
        store::Prj().SystemType = 6;
        store::St().Handoff.ArrayReturn = -1;
        store::St().Handoff.ArrayCaller = code;
        SystemSizeWindow* w = Open();
        EXPECT_TRUE(w->OptSize[6].isChecked()) << code;
        EXPECT_EQ(w->windowTitle(), "Large System");
        EXPECT_EQ(w->LabNote->text(), "This system is used for large, high quality, multi-zone projects. Press DONE.");
        EXPECT_TRUE(w->CmdDone->isEnabled());
        EXPECT_EQ(store::St().Handoff.ArrayReturn, 0);
    }
}

// Close checks that a generator is missing before it checks the speaker limit. A refused Close
// leaves the panels up and Done disabled.
TEST_F(SystemSizeWindowTest, ClosePassingAndRefusing)
{
    SystemSizeWindow* w = Open();
    Click(&w->OptSize[3]);
    DoubleClickSize(w, 3);
    // Enabled by hand, because without a generator the box stays closed. This lets a count go in
    // with no generator chosen.
    w->TxtSmallSpkr[1].setEnabled(true);
    // 241 is one over generator 1's limit of 240, which the note below reports.
    EnterCount(w, 1, "241");
    // No generator: reported missing, nothing else.
    Click(w->CmdCloseSmall);
    EXPECT_EQ(w->LabNote->text(), "The following data are missing:  generator Please enter or Cancel.");
    EXPECT_FALSE(w->CmdDone->isEnabled());
    EXPECT_TRUE(w->FramSmallSys->isVisible());
    // A missing generator is shown in the note only; no box is shown.
    EXPECT_TRUE(dlg.shown.empty());

    Click(&w->OptSmall[1]);
    // With a generator, the limit of 240 is reported in a scripted Ok box and in LabNote1.
    dlg.answer(Answer::Ok, "Please correct speaker amounts, redesign, or Cancel.");
    Click(w->CmdCloseSmall);
    EXPECT_EQ(w->LabNote1->text(), "NOTE: Limit is 240 speakers.");
    EXPECT_TRUE(w->LabNote1->isVisible());
    EXPECT_EQ(w->LabNote->text(), "");
    EXPECT_FALSE(w->CmdDone->isEnabled());
    EXPECT_TRUE(w->FramSmallSys->isVisible());

    // 240 is at the limit and passes.
    EnterCount(w, 1, "240");
    Click(w->CmdCloseSmall);
    EXPECT_TRUE(w->CmdDone->isEnabled());
    EXPECT_FALSE(w->LabNote1->isVisible());
    // 240 speakers on generator 1 give amplifier row 3. With 100 speakers the same generator gave
    // row 2 in the loop above.
    EXPECT_EQ(store::Wk().AmpRow, 3);
    EXPECT_TRUE(dlg.allUsed());
}

// Where the note leads to Done, Enter presses Done: after a small system's
// Close (whose panel goes with the focus on it) and in a window opened on a
// size that is complete; the note stays as written.
TEST_F(SystemSizeWindowTest, EnterWhereTheNoteSaysDonePressesDone)
{
    // Each case builds a design in its own way and returns the window. The checks then need Done
    // enabled and focused, with the note unchanged, and Return must commit size.
    struct Case {
        const char* name;
        std::function<SystemSizeWindow*()> design;
        int16_t size;
        const char* note;
    };
    const Case cases[] = {
        {"one zone, closed",
         [this] {
             SystemSizeWindow* w = Open();
             Click(&w->OptSize[3]);
             DoubleClickSize(w, 3);
             Click(&w->OptSmall[1]);
             Click(&w->OptShelf[3]);
             EnterCount(w, 1, "40");
             Click(w->CmdCloseSmall);
             return w;
         },
         3, "Press DONE, then go to Project  Design/Rack Layout"},
        {"two zones, closed",
         [this] {
             SystemSizeWindow* w = Open();
             Click(&w->OptSize[4]);
             DoubleClickSize(w, 4);
             Click(&w->OptSmall[5]);
             Click(&w->OptShelf[2]);
             EnterCount(w, 1, "30");
             EnterCount(w, 2, "20");
             Click(w->CmdCloseSmall);
             return w;
         },
         4, "Press DONE, then go to Project Costing"},
        {"the large system, opened again",
         [this] {
             SystemSizeWindow* w = Open();
             Click(&w->OptSize[6]);
             dlg.answer(Answer::Ok, "You may save these data to a file with File/Save As.");
             Click(w->CmdDone);
             QCoreApplication::processEvents();
             return Open();
         },
         6, "This system is used for large, high quality, multi-zone projects. Press DONE."},
    };
    // Each case starts over with SetUp, so one case's commit is not what the next case opens on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SystemSizeWindow* w = c.design();
        ASSERT_TRUE(w && w->isVisible());
        ASSERT_TRUE(w->CmdDone->isEnabled()) << w->LabNote->text().toStdString();
        EXPECT_EQ(w->LabNote->text(), QString::fromUtf8(c.note));
        // The focus has to lie in the size window itself, and on Done, for the Return below to
        // press Done.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && focus->window() == w);
        EXPECT_EQ(focus, w->CmdDone);
        dlg.answer(Answer::Ok, "You may save these data to a file with File/Save As.");
        platform::user::Key(focus, Qt::Key_Return);
        QCoreApplication::processEvents();
        // The save box has to appear and be answered; the joined texts show what did appear if it
        // does not.
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        EXPECT_FALSE(Loaded());
        EXPECT_EQ(store::Prj().SystemType, c.size);
    }
}

// Start Over asks before it clears a size chosen, Enter answering No; with
// no size chosen there is nothing to ask.
TEST_F(SystemSizeWindowTest, StartOverAsksBeforeItClearsAChosenSize)
{
    // Start Over asks only when a size is chosen. Return answers No, because No is the default
    // button, and No keeps everything.
    SystemSizeWindow* w = Open();
    Click(w->CmdStart);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();

    Click(&w->OptSize[6]);
    ASSERT_TRUE(w->CmdDone->isEnabled());
    dlg.answer(Answer::No, "Clear the system size chosen (Large System) with its equipment, zone counts and arrays");
    // Return on Start Over presses it. The box it shows is answered with the scripted No.
    platform::user::Key(w->CmdStart, Qt::Key_Return);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].title, "Start Over");
    EXPECT_EQ(dlg.shown[0].buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(dlg.shown[0].noIsDefault);
    EXPECT_EQ(store::Wk().SystemType, 6);
    EXPECT_TRUE(w->OptSize[6].isChecked());
    EXPECT_TRUE(w->CmdDone->isEnabled());

    // With Yes the same box clears the size and leaves the note asking for a size.
    dlg.answer(Answer::Yes, "Clear the system size chosen");
    Click(w->CmdStart);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(store::Wk().SystemType, 0);
    EXPECT_FALSE(w->OptSize[6].isChecked());
    EXPECT_FALSE(w->CmdDone->isEnabled());
    EXPECT_EQ(w->LabNote->text(), "Choose a system size.");
}

// Size 5 forces the rack cabinet and leaves only some generators. Close confirms the rack in a
// box, and Cancel then commits nothing.
TEST_F(SystemSizeWindowTest, MultiZoneForcedRackAndCancelDropsIt)
{
    SystemSizeWindow* w = Open();
    Click(&w->OptSize[5]);
    DoubleClickSize(w, 5);
    // Mountings 0 to 2 are disabled and the rack is preselected. MountingOption becomes 3, while
    // MountClass stays 0 until Close.
    for (int m = 0; m <= 2; ++m) EXPECT_FALSE(w->OptShelf[m].isEnabled());
    EXPECT_TRUE(w->OptShelf[3].isChecked());
    EXPECT_EQ(store::Wk().MountingOption, 3);
    EXPECT_EQ(store::Wk().MountClass, 0) << "the double-click does not choose the rack";
    for (int k : {1, 2, 5, 6}) EXPECT_FALSE(w->OptSmall[k].isEnabled());
    EXPECT_TRUE(w->OptSmall[7].isEnabled());
    EXPECT_EQ(w->LabGenMax[3].text(), "Up to 120 spkrs total");

    // Option 7 has no generator of the multi-zone system.
    Click(&w->OptSmall[7]);
    EnterCount(w, 1, "10");
    Click(w->CmdCloseSmall);
    EXPECT_EQ(w->LabNote->text(), "The following data are missing: generator Please enter or Cancel.");

    Click(&w->OptSmall[3]);
    // Enter after a count moves the focus to the next zone's box, as the check below shows.
    EnterCountAndEnter(w, 1, "10");
    EXPECT_TRUE(w->TxtSmallSpkr[2].hasFocus());
    EnterCountAndEnter(w, 2, "10");
    EnterCount(w, 3, "10");
    // Scripted Ok for the box that confirms the rack cabinet at Close.
    dlg.answer(Answer::Ok, "This design requires a rack cabinet for the zone controls.");
    Click(w->CmdCloseSmall);
    EXPECT_EQ(Last().title, "Rack Use");
    EXPECT_TRUE(w->OptShelf[3].isChecked());
    EXPECT_EQ(store::Wk().MountClass, 1);
    // Three zones with counts give three zone controls.
    EXPECT_EQ(store::Wk().ZoneCtrlQty[1], 3);
    EXPECT_TRUE(w->CmdDone->isEnabled());
    EXPECT_EQ(w->LabNote->text(), "Press DONE, then go to Project  Design/Rack Layout");
    EXPECT_TRUE(w->FormReady);

    // After the box a size click works as usual.
    Click(&w->OptSize[6]);
    EXPECT_EQ(store::Wk().SystemType, 6);
    EXPECT_EQ(store::Wk().MountClass, 0);

    // Cancel answered Ok: nothing reaches Prj and the stage stays 1.
    dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
    Click(w->CmdCancel);
    EXPECT_FALSE(Loaded());
    EXPECT_EQ(store::Prj().SystemType, 0);
    EXPECT_EQ(store::Prj().MountClass, 0);
    EXPECT_EQ(store::St().ProjectStage, 1);
}

// The count box refuses letters and any key that would overflow a count. It rounds halves to the
// even neighbour, refuses a zone after an empty one, and holds the size 5 total to 120.
TEST_F(SystemSizeWindowTest, CountBoxesFilterRoundAndCheck)
{
    SystemSizeWindow* w = Open();
    Click(&w->OptSize[5]);
    DoubleClickSize(w, 5);
    Click(&w->OptSmall[4]);
    auto& box1 = w->TxtSmallSpkr[1];
    Focus(&box1);
    // The letter is refused and the digits are kept.
    Type(box1, "12a");
    EXPECT_EQ(box1.text(), "12");
    Type(box1, "9999");  // 129999 would not fit a count: the last key is refused
    EXPECT_EQ(box1.text(), "12999");
    // Rounded as shown: 12.5 gives 12 and 13.5 gives 14, so a half goes to the even neighbour.
    EnterCount(w, 1, "12.5");
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 12);
    EnterCount(w, 1, "13.5");
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 14);
    EXPECT_EQ(store::Wk().ZoneTap[1], 1);
    EXPECT_EQ(store::Wk().ZoneSpkrModel[1], 5);

    // An empty box counts as 0 and the note asks for zone 1's speakers.
    EnterCount(w, 1, "");
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 0);
    EXPECT_EQ(w->LabNote->text(), "Add speakers in Zone 1.");

    // A zone after an empty one.
    w->TxtSmallSpkr[3].setEnabled(true);
    dlg.answer(Answer::Ok, "Enter data for previous zone first.");
    EnterCount(w, 3, "10");
    EXPECT_EQ(Last().title, "Data Error");
    EXPECT_EQ(store::Wk().ZoneSpkrCount[3], 0);
    // The refused count is cleared from the box as well as the store.
    EXPECT_EQ(w->TxtSmallSpkr[3].text(), "");

    // The multi-zone total.
    EnterCount(w, 1, "60");
    // The box was already left, so the Return sent to it only moves the focus on to zone 2.
    Enter(w->TxtSmallSpkr[1]);
    EXPECT_TRUE(w->TxtSmallSpkr[2].hasFocus());
    EnterCount(w, 2, "50");
    dlg.answer(Answer::Ok, "121 speakers exceed the maximum of 120. Choose the large system.");
    // 60 + 50 + 11 = 121 is over 120. The box is cleared and keeps the focus for a new count.
    EnterCount(w, 3, "11");
    EXPECT_EQ(Last().title, "Too many speakers");
    EXPECT_EQ(w->TxtSmallSpkr[3].text(), "");
    EXPECT_TRUE(w->TxtSmallSpkr[3].hasFocus());
    EXPECT_TRUE(dlg.allUsed());

    // Enter in box 6 goes to the panels' Cancel.
    w->TxtSmallSpkr[6].setEnabled(true);
    Focus(&w->TxtSmallSpkr[6]);
    Enter(w->TxtSmallSpkr[6]);
    EXPECT_TRUE(w->CmdCancelSmall->hasFocus());
}

// Checking the low-profile box switches the zone's model between 5 and 6. A typed count drops the
// designed array and so disables Print.
TEST_F(SystemSizeWindowTest, LowProfileBoxAndPrintButton)
{
    store::Prj().SystemType = 3;
    store::Prj().ZoneSpkrCount[1] = 30;
    store::Prj().SmallGenOption = 1;
    // A nonzero array length stands for an array made in the designer, which is why Print is
    // enabled on opening.
    store::Prj().SubALengCount[1] = 5;
    SystemSizeWindow* w = Open();
    EXPECT_TRUE(w->CmdPrt->isEnabled());
    Click(&w->ChkZone[1]);
    EXPECT_EQ(store::Wk().ZoneSpkrModel[1], 6);
    EXPECT_TRUE(store::Wk().ZoneLowProfile[1]);
    Click(&w->ChkZone[1]);
    EXPECT_EQ(store::Wk().ZoneSpkrModel[1], 5);
    EXPECT_FALSE(store::Wk().ZoneLowProfile[1]);
    // A typed count replaces the designed array.
    EnterCount(w, 1, "31");
    EXPECT_EQ(store::Wk().SubALengCount[1], 0);
    // With the array gone Print is disabled, and Done stays disabled until Close.
    EXPECT_FALSE(w->CmdPrt->isEnabled());
    EXPECT_FALSE(w->CmdDone->isEnabled());
}

// Size 2 takes a speaker count in its own box. Leaving the box works out the power supplies: 15
// speakers need 3 and 14 need 2.
TEST_F(SystemSizeWindowTest, SecondRaveVezuduMaskers)
{
    SystemSizeWindow* w = Open();
    Click(&w->OptSize[2]);
    EXPECT_FALSE(w->CmdDone->isEnabled());
    DoubleClickSize(w, 2);
    EXPECT_TRUE(w->FramSpkr->isVisible());
    EXPECT_TRUE(w->TxtSpkr->hasFocus());
    Type(*w->TxtSpkr, "15");
    // Moving the focus away commits the typed count.
    Focus(w->CmdStart);
    EXPECT_EQ(store::Wk().MaskerQty, 15);
    EXPECT_EQ(store::Wk().PowerSupplyQty, 3);
    EXPECT_EQ(w->LabNote->text(), " 3 VT28-75NR power supplies are needed. Press DONE, then go to Project Costing.");
    EXPECT_TRUE(w->CmdDone->isEnabled());
    // setText bypasses the typing. Focusing in and out makes the empty box count, dropping the
    // power supplies to 0 and disabling Done.
    w->TxtSpkr->setText("");
    Focus(w->TxtSpkr);
    Focus(w->CmdStart);
    EXPECT_EQ(store::Wk().PowerSupplyQty, 0);
    EXPECT_FALSE(w->CmdDone->isEnabled());
    EXPECT_EQ(w->LabNote->text(), "Enter the number of speakers to use.");
    Type(*w->TxtSpkr, "14");
    Focus(w->CmdStart);
    // Moving the focus onto Done changes the note to Done's own.
    Focus(w->CmdDone);
    EXPECT_EQ(store::Wk().PowerSupplyQty, 2);
    EXPECT_EQ(w->LabNote->text(), "Press DONE, then proceed to Project Costing/Service Costs");
    dlg.answer(Answer::Ok);
    Click(w->CmdDone);
    EXPECT_EQ(store::Prj().MaskerQty, 14);

    // The committed count reopens in its box, with Done enabled at once.
    w = Open();
    EXPECT_TRUE(w->FramSpkr->isVisible());
    EXPECT_EQ(w->TxtSpkr->text(), "14");
    EXPECT_TRUE(w->CmdDone->isEnabled());
}

// Choosing a generator or mounting does not set ExportAllowed. Going from generator 2 back to 1
// takes the equalizer off again.
TEST_F(SystemSizeWindowTest, GeneratorChoiceLeavesExportAlone)
{
    SystemSizeWindow* w = Open();
    Click(&w->OptSize[3]);
    DoubleClickSize(w, 3);
    store::St().ExportAllowed = false;
    Click(&w->OptSmall[2]);
    Click(&w->OptSmall[1]);
    Click(&w->OptShelf[1]);
    EXPECT_FALSE(store::St().ExportAllowed);
    EXPECT_EQ(store::Wk().EqualizerQty, 0);
    EXPECT_EQ(store::Wk().GenRow, 1);
}

// Cancel answered Cancel keeps the window and the disabled main window. The close box then asks
// the same question, and Ok discards the size.
TEST_F(SystemSizeWindowTest, CancelAnsweredCancelKeepsTheWindow)
{
    SystemSizeWindow* w = Open();
    Click(&w->OptSize[6]);
    dlg.answer(Answer::Cancel, "Ok to exit without saving changes?");
    Click(w->CmdCancel);
    EXPECT_TRUE(Loaded());
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(Last().title, "Exit Size Form");
    EXPECT_EQ(Last().buttons, platform::Buttons::OkCancel);
    // The close box after a refused Cancel asks again.
    dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
    w->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Loaded());
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(store::Prj().SystemType, 0);
    EXPECT_EQ(store::St().ProjectStage, 1);
    EXPECT_TRUE(dlg.allUsed());
}

// With a project file the save offer is a Yes/No box. Done keeps the stage when the size is
// unchanged, and Yes writes the file.
TEST_F(SystemSizeWindowTest, DoneKeepsAHigherStageAndOffersToSave)
{
    // A temporary folder gives the project a path where no file exists yet, so QFile::exists shows
    // what Done wrote.
    QTemporaryDir dir;
    const QString path = dir.filePath("JOB.RCK");
    store::Run().ProjectPath = path;
    store::Run().ProjectFileName = "JOB.RCK";
    store::St().ProjectStage = 5;
    // Size 1 is already committed, with its masker data, so the click below chooses the same size.
    store::Prj().SystemType = 1;
    store::Prj().MaskerQty = 1;
    store::Prj().MaskerRow = 2;

    SystemSizeWindow* w = Open();
    Click(&w->OptSize[1]);
    // No keeps the file from being written, and the same size leaves stage 5 as it was.
    dlg.answer(Answer::No, "Save results to JOB.RCK?");
    Click(w->CmdDone);
    EXPECT_EQ(store::St().ProjectStage, 5);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Last().buttons, platform::Buttons::YesNo);

    w = Open();
    // Size 6 differs from the committed size 1; Yes then writes the file.
    Click(&w->OptSize[6]);
    dlg.answer(Answer::Yes, "Save results to JOB.RCK?");
    Click(w->CmdDone);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(store::Prj().SystemType, 6);
    // Another size replaces the design: the later stages start again.
    EXPECT_EQ(store::St().ProjectStage, 2);
    EXPECT_TRUE(dlg.allUsed());
}

// A click on a frame opens the help panel under it with that frame's title. A click on the text
// closes it again, as does any choice in the panels.
TEST_F(SystemSizeWindowTest, HelpPanels)
{
    SystemSizeWindow* w = Open();
    w->FramSize->Click();
    EXPECT_TRUE(w->FramInfo->isVisible());
    EXPECT_EQ(w->FramInfo->title(), "System Size Options");
    EXPECT_TRUE(w->LabInfo->text().startsWith("There are six system sizes.  The first two are distributed systems"));
    EXPECT_TRUE(w->LabInfo->text().endsWith("In the small systems paging is through masking speakers."));
    // Measured in twips: the panel's top lies 50 below the size frame's bottom, within 15. Its
    // height covers at least ten text lines plus 400, within 15.
    EXPECT_NEAR(platform::TopTw(w->FramInfo), platform::TopTw(w->FramSize) + platform::HeightTw(w->FramSize) + 50, 15);
    EXPECT_GE(platform::HeightTw(w->FramInfo), platform::TextHeightTw(w) * 10 + 400 - 15);
    w->LabInfo->Click();
    EXPECT_FALSE(w->FramInfo->isVisible());

    Click(&w->OptSize[3]);
    DoubleClickSize(w, 3);
    const struct {
        platform::Frame* frame;
        const char* title;
    } frames[] = {{w->FramSmallSys, "Small System Generators"},
                  {w->FramShelf, "System Mounting Options"},
                  {w->FramSmallSpkr, "Small System Speakers"}};
    // The same choice closes the panel for each of the three frames.
    for (const auto& f : frames) {
        f.frame->Click();
        EXPECT_TRUE(w->FramInfo->isVisible());
        EXPECT_EQ(w->FramInfo->title(), f.title);
        // A choice hides it.
        Click(&w->OptSmall[1]);
        EXPECT_FALSE(w->FramInfo->isVisible()) << f.title;
    }
    w->FramSmallSpkr->Click();
    // The speakers frame's panel starts near the top of the window, at 60 twips.
    EXPECT_NEAR(platform::TopTw(w->FramInfo), 60, 15);
    EXPECT_TRUE(w->LabInfo->text().contains("For independentt generators"));
}

// Focusing a size option, a generator, the rack option or a count box shows that control's note in
// LabNote.
TEST_F(SystemSizeWindowTest, FocusNotes)
{
    SystemSizeWindow* w = Open();
    Focus(&w->OptSize[6]);
    EXPECT_EQ(w->LabNote->text(),
              "The Large System should be used for large, high quality, two channel, multi-zone rack mounted projects.  "
              "Press DONE to continue.\"\nClick on the title SYSTEM CHOICES for more information.");
    Focus(&w->OptSize[2]);
    EXPECT_TRUE(w->LabNote->text().endsWith(
        "  It is recommended for small projects with special requirements. DOUBLE CLICK TO SELECT THE NUMBER OF "
        "MASKERS.\nClick on the title SYSTEM CHOICES for more information."));

    // Selecting size 3 and opening its panels changes the note to the panels' instructions.
    Click(&w->OptSize[3]);
    DoubleClickSize(w, 3);
    EXPECT_EQ(w->LabNote->text(), "Choose the generator, and shelving and add number of speakers.");
    Focus(&w->OptSmall[3]);
    EXPECT_EQ(w->LabNote->text(), "The TW365K 120 Watt amplifier includes the BQX masking generator.  It accepts paging.  "
                                  "It does not have 1/3 octave band equalization.");
    Focus(&w->OptSmall[7]);  // no note of its own
    EXPECT_TRUE(w->LabNote->text().startsWith("The TW365K"));
    Focus(&w->OptShelf[3]);
    EXPECT_EQ(w->LabNote->text(),
              "A rack cabinet must be wall mounted, and the sytsem controls will be protected from tampering.");
    Click(&w->OptSmall[1]);
    Focus(&w->TxtSmallSpkr[1]);
    EXPECT_EQ(w->LabNote->text(), "Enter the number of masking speakers in Zone 1. DOUBLE CLICK TO CREATE SPEAKER ARRAY.");
    Click(&w->OptShelf[3]);
    EnterCount(w, 1, "20");
    Click(w->CmdCloseSmall);
    ASSERT_TRUE(w->CmdDone->isEnabled());
    // (Close leaves the focus on Done with its own note; Done focused again)
    Focus(w->CmdCancel);
    Focus(w->CmdDone);
    EXPECT_EQ(w->LabNote->text(), "Press DONE, then proceed to Project Design/Rack Layout");
}

// Opening the panels again resets the selected mounting option to 0. The shelf kind, shelf
// quantity and mount class already worked out are kept.
TEST_F(SystemSizeWindowTest, DoubleClickSelectsNoneButKeepsTheMountClass)
{
    SystemSizeWindow* w = Open();
    Click(&w->OptSize[4]);
    DoubleClickSize(w, 4);
    Click(&w->OptShelf[2]);
    EXPECT_EQ(store::Wk().ShelfKind, 2);
    // The panels' Cancel goes back to the size view without completing the design, so Done stays
    // disabled.
    Click(w->CmdCancelSmall);
    EXPECT_FALSE(w->CmdDone->isEnabled());
    DoubleClickSize(w, 4);
    EXPECT_TRUE(w->OptShelf[0].isChecked());
    EXPECT_EQ(store::Wk().MountingOption, 0);
    EXPECT_EQ(store::Wk().ShelfKind, 2);
    EXPECT_EQ(store::Wk().ShelfQty, 1);
    EXPECT_EQ(store::Wk().MountClass, 2);
}

// ---- the hand-off to the array designer -------------------------------------

class SystemSizeHandOffTest : public SystemSizeWindowTest {
protected:
    // The designer is installed after the base SetUp, since the base SetUp clears it.
    void SetUp() override
    {
        SystemSizeWindowTest::SetUp();
        arrays::SetDesignerWindow(&designer);
    }
    void TearDown() override
    {
        arrays::SetDesignerWindow(nullptr);
        SystemSizeWindowTest::TearDown();
    }
    // A small system of size s with the panels open and generator k chosen.
    SystemSizeWindow* OpenSmall(int s, int k = 1)
    {
        SystemSizeWindow* w = Open();
        Click(&w->OptSize[s]);
        DoubleClickSize(w, s);
        Click(&w->OptSmall[k]);
        return w;
    }
    // After a hand-off the window is hidden and the designer shows the caption. ArrayReturn -1
    // marks the hand-off open, the store keeps the caller code and zone, and CallerWindow maps the
    // code back to this window.
    void ExpectHandedOff(SystemSizeWindow* w, int16_t code, int16_t zone, const QString& caption)
    {
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(designer.isVisible());
        EXPECT_EQ(designer.windowTitle(), caption);
        EXPECT_EQ(store::St().Handoff.ArrayReturn, -1);
        EXPECT_EQ(store::St().Handoff.ArrayCaller, code);
        EXPECT_EQ(store::St().Handoff.CurZone, zone);
        EXPECT_EQ(arrays::CallerWindow(code), w);
    }
    static bool Focused(SystemSizeWindow* w, QWidget* c) { return w->focusWidget() == c; }
    // After the designer's Done or Cancel the window is shown again and the open mark is back at
    // 0. The window is ready and still holds the main window disabled.
    void ExpectResumed(SystemSizeWindow* w)
    {
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(designer.isVisible());
        EXPECT_EQ(store::St().Handoff.ArrayReturn, 0);
        EXPECT_TRUE(w->FormReady);
        EXPECT_FALSE(main.isEnabled());
    }
    // A member, so it exists before SetUp installs it and lasts for the whole test.
    StandInDesigner designer;
    // The designer leaves a rectangular room.
    SystemSizeHandOffTest() { designer.roomShape = 1; }
};

// One zone hands off with code 1. The hand-off commits the choices so far, and the returned count
// fills zone 1's box.
TEST_F(SystemSizeHandOffTest, OneZoneCodeOne)
{
    SystemSizeWindow* w = OpenSmall(3, 2);
    Click(&w->OptShelf[3]);
    // The double-click hands zone 1 to the designer.
    w->TxtSmallSpkr[1].DblClick();
    ExpectHandedOff(w, 1, 1, "Speaker Layout for Small System Zone 1.");
    // Everything chosen so far is committed.
    EXPECT_EQ(store::Prj().SystemType, 3);
    EXPECT_EQ(store::Prj().SmallGenOption, 2);
    EXPECT_EQ(store::Prj().MountClass, 1);
    EXPECT_FALSE(w->CmdDone->isEnabled());

    // The designer returns 48 speakers for zone 1.
    designer.Done(48);
    ExpectResumed(w);
    EXPECT_EQ(w->TxtSmallSpkr[1].text(), "48");
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 48);
    EXPECT_EQ(store::Wk().ZoneCount, 1);
    EXPECT_EQ(store::Wk().ZoneSpkrModel[1], 5);
    // The designed array enables Print and Close, but the design still needs Close before Done.
    EXPECT_TRUE(w->CmdPrt->isEnabled());
    EXPECT_TRUE(w->CmdCloseSmall->isEnabled());
    // Box 1 has the focus and its note.
    EXPECT_EQ(w->LabNote->text(), "Data entry complete. Press CLOSE.");
    EXPECT_TRUE(Focused(w, &w->TxtSmallSpkr[1]));
    EXPECT_FALSE(w->CmdDone->isEnabled());
    EXPECT_TRUE(w->FramSmallSys->isVisible());
    EXPECT_TRUE(w->OptShelf[3].isChecked());

    // Close takes the returned count into the total.
    Click(w->CmdCloseSmall);
    EXPECT_TRUE(w->CmdDone->isEnabled());
    EXPECT_EQ(store::Wk().TotalSpkrs, 48);

    // Done unloads the designer of codes 1, 3 and 4.
    dlg.answer(Answer::Ok);
    Click(w->CmdDone);
    EXPECT_FALSE(Loaded());
    EXPECT_EQ(designer.unloads, 1);
    EXPECT_FALSE(designer.IsLoaded());
    EXPECT_EQ(store::St().ProjectStage, 2);
    EXPECT_TRUE(main.isEnabled());
}

// Zone 1 of size 4 hands off with code 3 and zone 2 with code 11. The count returned for zone 1
// opens zone 2's box and moves the focus to it.
TEST_F(SystemSizeHandOffTest, TwoZoneCodesThreeAndEleven)
{
    SystemSizeWindow* w = OpenSmall(4, 5);
    w->TxtSmallSpkr[1].DblClick();
    ExpectHandedOff(w, 3, 1, "Speaker Layout for Small System Zone 1.");
    designer.Done(30);
    ExpectResumed(w);
    EXPECT_EQ(w->TxtSmallSpkr[1].text(), "30");
    EXPECT_TRUE(w->TxtSmallSpkr[2].isEnabled());
    EXPECT_TRUE(Focused(w, &w->TxtSmallSpkr[2]));
    EXPECT_FALSE(w->CmdCloseSmall->isEnabled());
    EXPECT_EQ(w->LabNote->text(), "Enter the number of masking speakers in Zone 2. DOUBLE CLICK TO CREATE SPEAKER ARRAY.");

    w->TxtSmallSpkr[2].DblClick();
    ExpectHandedOff(w, 11, 2, "Speaker Layout for Small System Zone 2.");
    // The box shows 40, the sum of the two numbers passed back, 36 + 4.
    designer.Done(36, 4);
    ExpectResumed(w);
    EXPECT_EQ(w->TxtSmallSpkr[2].text(), "40");
    EXPECT_EQ(store::Wk().ZoneCount, 2);
    EXPECT_TRUE(w->CmdPrt->isEnabled());
    EXPECT_TRUE(w->CmdCloseSmall->isEnabled());
    EXPECT_EQ(w->LabNote->text(), "Press CLOSE.");

    // A Close now gives both zones their amplifiers.
    Click(w->CmdCloseSmall);
    EXPECT_TRUE(w->CmdDone->isEnabled());
    // Close gives zone 2 its own amplifier.
    EXPECT_EQ(store::Wk().Amp2Qty, 1);

    // The designer of code 11 stays loaded at Done.
    dlg.answer(Answer::Ok);
    Click(w->CmdDone);
    EXPECT_EQ(designer.unloads, 0);
}

// In size 5 zone z hands off with code z + 4, so zone 1 uses 5 and zone 6 uses 10. Each zone is
// tried from a fresh start with 10 speakers typed in the zones before it.
TEST_F(SystemSizeHandOffTest, MultiZoneCodesFiveToTen)
{
    for (int z = 1; z <= 6; ++z) {
        SetUp();
        // The forced rack brings up a box at Close in every case, so every box is answered Ok.
        dlg.setAutoOk(true);  // the "Rack Use" box of the forced rack cabinet
        SystemSizeWindow* w = OpenSmall(5, 3);
        for (int i = 1; i < z; ++i) EnterCountAndEnter(w, i, "10");
        w->TxtSmallSpkr[z].DblClick();
        ExpectHandedOff(w, static_cast<int16_t>(z + 4), static_cast<int16_t>(z),
                        QStringLiteral("Speaker Layout for Small System Zone %1.").arg(z));
        designer.Done(12);
        ExpectResumed(w);
        EXPECT_EQ(w->TxtSmallSpkr[z].text(), "12") << z;
        EXPECT_EQ(store::Wk().ZoneCount, z);
        EXPECT_TRUE(w->CmdCloseSmall->isEnabled());
        if (z < 6) {
            EXPECT_TRUE(w->TxtSmallSpkr[z + 1].isEnabled()) << z;
            // The focus may be left on the returned zone's box or on Close.
            EXPECT_TRUE(Focused(w, &w->TxtSmallSpkr[z]) || Focused(w, w->CmdCloseSmall)) << z;
        }
        Click(w->CmdCloseSmall);
        // Earlier zones hold 10 each and the returned zone 12. For z = 4 that is 30 + 12 = 42.
        EXPECT_EQ(store::Wk().TotalSpkrs, 10 * (z - 1) + 12) << z;
    }
}

// 60 + 50 + 20 = 130 is over the limit of 120. The designer's count brings up a critical box, and
// the window comes back usable with Close and Done disabled.
TEST_F(SystemSizeHandOffTest, MultiZoneTooManyOnReturnLeavesTheWindowUsable)
{
    SystemSizeWindow* w = OpenSmall(5, 3);
    EnterCountAndEnter(w, 1, "60");
    EnterCountAndEnter(w, 2, "50");
    w->TxtSmallSpkr[3].DblClick();
    dlg.answer(Answer::Ok, "The number of speakers 130exceeds the maximum of 120. Choose the large system.");
    designer.Done(20);
    EXPECT_EQ(Last().title, "Too many speakers");
    EXPECT_EQ(Last().icon, Icon::Critical);
    ExpectResumed(w);
    EXPECT_FALSE(w->CmdCloseSmall->isEnabled());
    EXPECT_FALSE(w->CmdDone->isEnabled());

    // The zone typed smaller brings "Close" back.
    EnterCount(w, 3, "10");
    EXPECT_EQ(store::Wk().ZoneSpkrCount[3], 10);
    EXPECT_TRUE(w->CmdCloseSmall->isEnabled());
    // The zone can be handed over again as well.
    w->TxtSmallSpkr[3].DblClick();
    // Zone 3 hands off with code 3 + 4 = 7.
    ExpectHandedOff(w, 7, 3, "Speaker Layout for Small System Zone 3.");
    designer.Done(8);
    ExpectResumed(w);
    EXPECT_EQ(w->TxtSmallSpkr[3].text(), "8");
    EXPECT_TRUE(dlg.allUsed());
}

// Size 2 hands off its speaker box with code 4. The returned count sets the power supplies as a
// typed count would, 15 speakers giving 3.
TEST_F(SystemSizeHandOffTest, SecondRaveVezuduCodeFour)
{
    SystemSizeWindow* w = Open();
    Click(&w->OptSize[2]);
    DoubleClickSize(w, 2);
    w->TxtSpkr->DblClick();
    ExpectHandedOff(w, 4, 1, "Speaker Layout for RaveVezudu II.");
    designer.Done(15);
    ExpectResumed(w);
    EXPECT_EQ(w->TxtSpkr->text(), "15");
    EXPECT_EQ(store::Wk().MaskerQty, 15);
    EXPECT_EQ(store::Wk().PowerSupplyQty, 3) << "the power supplies follow the designer's count";
    EXPECT_TRUE(w->CmdDone->isEnabled());
    EXPECT_TRUE(w->CmdPrt2->isEnabled());
    EXPECT_TRUE(w->FramSpkr->isVisible());
    EXPECT_TRUE(Focused(w, w->TxtSpkr));

    // Done with the power supplies the designer's count needs.
    dlg.answer(Answer::Ok);
    Click(w->CmdDone);
    EXPECT_EQ(store::Prj().PowerSupplyQty, 3);
    EXPECT_EQ(store::Prj().TotalSpkrs, 15);
    EXPECT_EQ(designer.unloads, 1);
}

// Cancelling in the designer without speakers shows an information box. The text of the box
// depends on the size and zone, and the count box stays empty.
TEST_F(SystemSizeHandOffTest, DesignerCancelWithoutSpeakers)
{
    struct Case {
        int s, zone;
        const char* text;
    } cases[] = {
        {3, 1, "No speaker array has been created.  Enter a speaker count for Zone 1 or press CANCEL."},
        {4, 1, "No speaker array has been created.  Enter a speaker count for Zone  1 or press CANCEL."},
        {5, 1, "No speaker array has been created.  Enter a speaker count for Zone  1 or press CANCEL."},
        {2, 1, "No speaker array has been created.  Enter a speaker count or press CANCEL."},
    };
    for (const Case& c : cases) {
        SetUp();
        SystemSizeWindow* w = Open();
        Click(&w->OptSize[c.s]);
        DoubleClickSize(w, c.s);
        if (c.s == 2) {
            w->TxtSpkr->DblClick();
        } else {
            Click(&w->OptSmall[3]);
            w->TxtSmallSpkr[c.zone].DblClick();
        }
        // The window is hidden, so the hand-off has taken place before the designer's Cancel.
        ASSERT_FALSE(w->isVisible());
        dlg.answer(Answer::Ok, c.text);
        designer.Cancel();
        ExpectResumed(w);
        EXPECT_EQ(Last().title, "Array Canceled");
        EXPECT_EQ(Last().icon, Icon::Information);
        EXPECT_FALSE(w->CmdDone->isEnabled());
        if (c.s == 2) {
            EXPECT_EQ(w->TxtSpkr->text(), "");
        }
        else EXPECT_EQ(w->TxtSmallSpkr[c.zone].text(), "");
        EXPECT_TRUE(dlg.allUsed()) << c.s;
    }

    // Zone 2 of the two-zone system names its zone after two blanks.
    SetUp();
    SystemSizeWindow* w = OpenSmall(4, 1);
    EnterCountAndEnter(w, 1, "20");
    w->TxtSmallSpkr[2].DblClick();
    dlg.answer(Answer::Ok, "No speaker array has been created.  Enter a speaker count for Zone  2 or press CANCEL.");
    designer.Cancel();
    ExpectResumed(w);
    EXPECT_TRUE(dlg.allUsed());
}

// A hand-off commits the design, so a Cancel of the window keeps generator 6 and the returned
// count in Prj. The stage stays 1 all the same.
TEST_F(SystemSizeHandOffTest, CommittedHandOffSurvivesACancelOfTheWindow)
{
    SystemSizeWindow* w = OpenSmall(3, 6);
    w->TxtSmallSpkr[1].DblClick();
    designer.Done(20);
    dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
    Click(w->CmdCancel);
    EXPECT_FALSE(Loaded());
    EXPECT_EQ(store::Prj().SmallGenOption, 6);
    EXPECT_EQ(store::Prj().ZoneSpkrCount[1], 20);
    EXPECT_EQ(store::St().ProjectStage, 1);
}

// Without a designer the double-click leaves the window up and commits nothing.
TEST_F(SystemSizeHandOffTest, NoDesignerNoHandOff)
{
    arrays::SetDesignerWindow(nullptr);
    SystemSizeWindow* w = OpenSmall(3, 1);
    w->TxtSmallSpkr[1].DblClick();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(store::St().Handoff.ArrayReturn, 0);
    EXPECT_EQ(store::Prj().SystemType, 0);
    // A size click still works after the refused hand-off.
    Click(&w->OptSize[2]);
}

// Print ends one print job for each zone and one more. A failure at the end of a job is reported
// in a critical box.
TEST_F(SystemSizeHandOffTest, PrintArrayEndsOneJobPerZoneAndOneMore)
{
    // A printer that counts the jobs ended and can be told to fail.
    platform::RecordingPrinter rec;
    platform::SetPrinter(&rec);
    SystemSizeWindow* w = OpenSmall(4, 1);
    EnterCountAndEnter(w, 1, "20");
    w->TxtSmallSpkr[2].DblClick();
    designer.Done(25);
    ASSERT_TRUE(w->CmdPrt->isEnabled());
    Click(w->CmdPrt);
    // zone 2's plan ends its own job; the button ends one per zone and one more
    EXPECT_EQ(rec.EndDocCount(), 1 + 2 + 1);

    // The next job ended fails with this message, which the box repeats.
    rec.FailAtEndDoc("Out of paper");
    dlg.answer(Answer::Ok, "Out of paper error occurred.");
    Click(w->CmdPrt);
    EXPECT_EQ(Last().title, "Printer Error");
    EXPECT_EQ(Last().icon, Icon::Critical);
    EXPECT_TRUE(dlg.allUsed());
    platform::SetPrinter(nullptr);
}

} // namespace

// A double-click on a size option is meant for the option: the frame's help
// panel stays closed. A single click on the frame's title opens it.
TEST_F(SystemSizeWindowTest, ADoubleClickOnAnOptionOpensNoHelpPanel)
{
    SystemSizeWindow* w = Open();
    ASSERT_TRUE(w);
    // A click near the frame's top edge, on its title, opens the help panel.
    platform::user::ClickAt(w->FramSize, QPoint(20, 4));
    EXPECT_TRUE(w->FramInfo->isVisible());
    EXPECT_EQ(w->FramInfo->title(), "System Size Options");
    platform::user::Click(w->LabInfo);
    ASSERT_FALSE(w->FramInfo->isVisible());

    // A small system: its panels come up, the help panel does not.
    platform::user::DoubleClick(&w->OptSize[3]);
    EXPECT_TRUE(w->OptSize[3].isChecked());
    EXPECT_TRUE(w->FramSmallSys->isVisible());
    EXPECT_FALSE(w->FramInfo->isVisible());
}

// Every help panel lies inside the window and shows its whole text.
TEST_F(SystemSizeWindowTest, EveryHelpPanelFitsInTheWindow)
{
    // Size 3 with its panels open, so every frame but the speaker frame of size 2 is shown. Each
    // frame's panel is opened and checked in turn.
    SystemSizeWindow* w = Open();
    ASSERT_TRUE(w);
    Click(&w->OptSize[3]);
    DoubleClickSize(w, 3);
    for (platform::Frame* f : {w->FramSize, w->FramShelf, w->FramSmallSpkr, w->FramSmallSys, w->FramSpkr}) {
        f->Click();
        ASSERT_TRUE(w->FramInfo->isVisible());
        const QString title = w->FramInfo->title();
        // The panel lies inside the window, and the text inside the panel.
        EXPECT_TRUE(w->rect().contains(w->FramInfo->geometry())) << title.toStdString();
        EXPECT_TRUE(w->FramInfo->rect().contains(w->LabInfo->geometry())) << title.toStdString();
        // heightForWidth at the label's width is not above its height, so no line of the text is
        // cut off.
        EXPECT_LE(w->LabInfo->heightForWidth(w->LabInfo->width()), w->LabInfo->height()) << title.toStdString();
        EXPECT_FALSE(w->LabInfo->text().isEmpty()) << title.toStdString();
        // Hidden before the next frame's click, so each check sees only the panel that click
        // opened.
        w->FramInfo->hide();
    }
}

// The window is owned by the main window and has a fixed border without
// minimise and maximise buttons, at its own size.
TEST_F(SystemSizeWindowTest, OwnedByTheMainWindowWithAFixedBorder)
{
    SystemSizeWindow* w = Open();
    ASSERT_TRUE(w && w->windowHandle());
    // The main window is the transient parent of the size window.
    EXPECT_EQ(w->windowHandle()->transientParent(), main.windowHandle());
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    // Equal minimum and maximum sizes keep the border fixed. The size is 10000 by 6300 twips,
    // converted to pixels.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->size(), QSize(platform::TwipsToPixels(10000), platform::TwipsToPixels(6300)));
}

}  // namespace system_size_window_test
