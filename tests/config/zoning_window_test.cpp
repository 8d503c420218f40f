// The zoning window driven on the offscreen platform: opening fresh and
// existing designs, the generator and channel panel, zone rows by keyboard,
// deleting zones, Done with its questions and the allocation, Cancel and the
// close box, the hand-off to the array designer and "Print Arrays".
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStyle>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>

#include "arrays/ui/designer_link.h"
#include "arrays/zone_edit.h"
#include "config/ui/config_windows.h"
#include "support/test_catalogue.h"
#include "config/ui/zoning_window.h"
#include "platform/numbers.h"
#include "platform/recording_printer.h"
#include "platform/ui/user_input.h"
#include "support/window_test.h"
#include "store/store.h"
#include "support/stand_in_designer.h"

using platform::Answer;
using platform::Buttons;
using config::ZoningWindow;
namespace user = platform::user;
namespace zn = config::zoning;

namespace {

using testui::StandInDesigner;

// The designer leaves a 40 x 30 room with five columns, also with no speakers.
void ZoningDesigner(StandInDesigner& d)
{
    d.columns = 5;
    d.columnsWithoutSpeakers = true;
    d.roomLeng = 40;
    d.roomWidth = 30;
}

class ZoningWindowTest : public testui::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        zoning_test::ResetZoningStore(1);
        store::St().ProjectStage = 2;
        platform::SetPrinter(&printer);
    }
    void TearDown() override
    {
        arrays::SetDesignerWindow(nullptr);
        arrays::SetCallerWindow(store::CallerZoning, nullptr);
        platform::SetPrinter(nullptr);
        WindowTest::TearDown();
    }

    ZoningWindow* Open()
    {
        config::OpenZoningWindow();
        user::ProcessEvents();
        w = platform::ExistingFormInstance<ZoningWindow>();
        if (w) user::ActivateWindow(w);
        return w;
    }
    bool Closed()
    {
        user::ProcessEvents();
        return w.isNull() || !w->IsLoaded();
    }

    // A committed two-channel design: channel 1 masking, channel 2 horns.
    static void ExistingDesign()
    {
        store::ProjectRecord& p = store::Prj();
        p.GenOption = 2;
        p.GenRow = 2;
        p.GenQty = 1;
        p.SchedulerQty = 1;
        p.GenChanCt = 2;
        p.ChanFunction[1] = store::FuncMaskingOnly;
        p.ChanFunction[2] = store::FuncHornPage;
        p.AmpRow = 6;
        zoning_test::PutZone(p, 1, 1, 1, 50);
        zoning_test::PutZone(p, 2, 2, 10, 12, 2);
        zoning_test::PutZone(p, 3, 1, 2, 30);
        p.ZoneFunctionName[1] = "Masking Only";
        p.ZoneFunctionName[2] = "Horn Page";
        p.ZoneFunctionName[3] = "Masking Only";
        p.ZoneDescriptor[1] = "Lobby";
        p.ZoneLowProfile[3] = true;
        p.ZoneSpkrModel[3] = 6;
    }

    // Sets up channels on an open fresh window by typing, as the user does.
    void EnterChannels(const QList<int>& functions)
    {
        user::Type(w->TxtChanCt, QString::number(functions.size()));
        user::Key(w->TxtChanCt, Qt::Key_Return);
        user::Click(w->CmdChanOpen);
        for (int k = 1; k <= functions.size(); ++k) user::Click(&w->OptChan[k][functions[k - 1]]);
        user::Click(w->CmdChanClose);
    }

    // Types a row by keyboard: channel, Enter, count, Enter.
    void EnterZone(int z, int chan, int count)
    {
        user::Type(&w->TxtWatt[z], QString::number(chan));
        user::Key(&w->TxtWatt[z], Qt::Key_Return);
        user::Type(&w->TxtNr[z], QString::number(count));
        user::Key(&w->TxtNr[z], Qt::Key_Return);
    }

    QWidget* Focused() { return QApplication::focusWidget(); }

    platform::RecordingPrinter printer;
    QPointer<ZoningWindow> w;
};

} // namespace

TEST_F(ZoningWindowTest, AFreshDesignOpensWithOptionOneAndNothingElse)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(w->width(), 10155 / 15);
    EXPECT_EQ(w->height(), 7900 / 15);
    EXPECT_EQ(w->windowTitle(), "Vududuv Evaviz Oziver");
    EXPECT_TRUE(w->OptGen[1].value());
    EXPECT_EQ(w->TxtChanCt->text(), "");
    EXPECT_FALSE(w->FramChanUse->isVisible());
    EXPECT_FALSE(w->FramZone->isEnabled());
    EXPECT_FALSE(w->CmdDone->isEnabled());
    EXPECT_FALSE(w->CmdClear->isEnabled());
    EXPECT_FALSE(w->CmdPrt->isEnabled());
    EXPECT_FALSE(w->CmdChanOpen->isEnabled());
    EXPECT_EQ(w->LabNote->text(), "Choose the generator type and enter the number of generator channels.");
    EXPECT_TRUE(store::St().ExportAllowed);
    const store::ProjectRecord& wk = store::Wk();
    EXPECT_EQ(wk.GenOption, 1);
    EXPECT_EQ(wk.GenRow, 2);
    EXPECT_EQ(wk.GenQty, 1);
    EXPECT_EQ(wk.AmpRow, 6);
    EXPECT_EQ(wk.AmpQty, 1);
    EXPECT_EQ(wk.GenChanCt, 0);
    EXPECT_EQ(wk.SpareChanCt, 2);
    EXPECT_EQ(platform::MainWindowHolds(), 1);
    EXPECT_TRUE(dlg.shown.empty());

    // The close box commits the fresh design and raises the stage to 3.
    dlg.answer(Answer::Ok, "You may save these data to a file with File/Save As.");
    user::CloseWindow(w);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(store::St().ProjectStage, 3);
    EXPECT_EQ(store::Prj().GenOption, 1);
    EXPECT_EQ(store::Prj().SpareChanCt, 2);
    EXPECT_EQ(platform::MainWindowHolds(), 0);
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(ZoningWindowTest, ChannelsPanelAndAZoneByKeyboard)
{
    ASSERT_TRUE(Open());
    user::Click(&w->OptGen[2]);
    EXPECT_EQ(w->LabNote->text(), "Choose the number of generator channels.");
    user::Type(w->TxtChanCt, "3");
    user::Key(w->TxtChanCt, Qt::Key_Return);
    EXPECT_EQ(Focused(), w->CmdChanOpen);  // via Cancel, then on to Set Channel Functions
    EXPECT_EQ(store::Wk().GenChanCt, 3);
    EXPECT_EQ(store::Wk().GenQty, 1);
    EXPECT_EQ(store::Wk().SchedulerQty, 1);
    EXPECT_EQ(w->LabNote->text(), "Press SET CHANNEL FUNCTIONS.");

    user::Click(w->CmdChanOpen);
    EXPECT_TRUE(w->FramChanUse->isVisible());
    EXPECT_EQ(platform::WidthTw(w->FramChanUse), 4155);
    EXPECT_EQ(w->FramChan[1].title(), "Channel 1 (KR36 1/3)") << "the channel's number as the guide names it";
    EXPECT_EQ(w->FramChan[2].title(), "Channel 2 (KR36 1/4)");
    EXPECT_EQ(w->FramChan[5].title(), "Channel 5 (KR36 2/3)");
    EXPECT_TRUE(w->OptChan[4][6].value());
    EXPECT_FALSE(w->FramChan[4].isEnabled());
    EXPECT_EQ(store::Wk().ChanFunction[4], 6);

    user::Click(&w->OptChan[1][2]);
    EXPECT_EQ(store::Wk().ChanFunction[1], 2);
    dlg.answer(Answer::Ok);
    user::Click(w->CmdChanClose);
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].title, "Missing Function");
    EXPECT_EQ(dlg.shown[0].text, "Choose an audio function for generator channels  2, 3 or Cancel.");
    EXPECT_TRUE(w->FramChanUse->isVisible());

    user::Click(&w->OptChan[2][4]);
    user::Click(&w->OptChan[3][5]);
    user::Click(w->CmdChanClose);
    EXPECT_FALSE(w->FramChanUse->isVisible());
    EXPECT_TRUE(w->FramZone->isEnabled());
    EXPECT_TRUE(w->TxtWatt[1].isEnabled());
    EXPECT_FALSE(w->TxtWatt[2].isEnabled());
    EXPECT_EQ(w->LabNote->text(), "Proceed to zone data entry.  Enter channel assignment for Zone 1");

    // Zone 1: channel 1 (Masking+Page) gives tap 1 and the masking speaker.
    user::Type(&w->TxtWatt[1], "1");
    user::Key(&w->TxtWatt[1], Qt::Key_Return);
    EXPECT_EQ(Focused(), &w->TxtNr[1]);
    EXPECT_EQ(w->TxtTap[1].text(), "1");
    EXPECT_EQ(w->LabSType[1].text(), "SP5");
    EXPECT_EQ(store::Wk().ZoneFunctionName[1], "Masking + Page");
    EXPECT_TRUE(w->LabNote->text().startsWith("Enter the number of speakers in Zone 1.  Maximum is 120"));
    user::Type(&w->TxtNr[1], "80");
    user::Key(&w->TxtNr[1], Qt::Key_Return);
    EXPECT_EQ(store::Wk().ZoneCount, 1);
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 80);
    EXPECT_EQ(Focused(), &w->TxtWatt[2]);
    EXPECT_EQ(w->LabNote->text(), "Enter the generator channel number to which Zone 2 is assigned. Press ENTER when "
                                  "done.\n Channels 1 to 3 are available.");
    EXPECT_EQ(w->LabZone[1].palette().color(QPalette::Window), ZoningWindow::ZoneInUseColour());
    EXPECT_EQ(w->LabSpkr[1].text(), "80");
    EXPECT_EQ(w->DatTotCt->text(), "80");
    EXPECT_EQ(w->DatAmpCt->text(), "3");
    EXPECT_TRUE(w->CmdDone->isEnabled());
    EXPECT_TRUE(w->CmdName->isEnabled());

    // A channel that is not in use, and typed letters, are taken back.
    user::Type(&w->TxtWatt[2], "4x");
    EXPECT_EQ(w->TxtWatt[2].text(), "");
    // Zone 2 on the horn channel: 20 horns are over the maximum; No sets 12.
    dlg.answer(Answer::No, "The number of speakers in zone  2 is over the recommended maximum of  12");
    EnterZone(2, 3, 20);
    EXPECT_EQ(store::Wk().ZoneTap[2], 10);
    EXPECT_EQ(w->TxtTap[2].text(), "10");
    EXPECT_EQ(store::Wk().ZoneSpkrModel[2], 2);
    ASSERT_EQ(dlg.shown.size(), 2u);
    EXPECT_EQ(dlg.shown[1].title, "Maximum Speakers Per Zone");
    EXPECT_EQ(store::Wk().ZoneSpkrCount[2], 12);
    EXPECT_EQ(w->TxtNr[2].text(), "12");
    EXPECT_EQ(store::Wk().ZoneCount, 2);
}

namespace {

void Retype(platform::TextBox* box, const QString& text) { testui::TypeOver(box, text); }

} // namespace

TEST_F(ZoningWindowTest, AnExistingDesignOpensAsCommittedWithItsTaps)
{
    ExistingDesign();
    store::Prj().DefTap = 2;
    store::Prj().ClientData[1] = "Acme";
    store::Prj().ZoneSpkrCount[1] = 150;             // above 120 at tap 1
    zoning_test::PutZone(store::Prj(), 4, 1, 0, 70);  // tap 0: the default tap 2 allows 60
    store::St().ProjectStage = 5;
    dlg.answer(Answer::Ok, "The tap setting has reduced the number of speakers in some zones.");
    ASSERT_TRUE(Open());
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].title, "Speaker Limits");
    EXPECT_EQ(w->windowTitle(), "Vududuv Evaviz Oziver for Acme");
    EXPECT_TRUE(w->OptGen[2].value());
    EXPECT_EQ(w->TxtChanCt->text(), "2");
    EXPECT_TRUE(w->OptChan[1][1].value());
    EXPECT_TRUE(w->OptChan[2][5].value());
    EXPECT_TRUE(w->CmdChanOpen->isEnabled());
    EXPECT_TRUE(w->FramZone->isEnabled());
    for (int z = 1; z <= 5; ++z) EXPECT_TRUE(w->TxtNr[z].isEnabled()) << z;
    EXPECT_FALSE(w->TxtNr[6].isEnabled());
    EXPECT_EQ(w->TxtNr[1].text(), "120");
    EXPECT_EQ(w->TxtNr[4].text(), "60");
    EXPECT_EQ(w->TxtTap[2].text(), "10");  // the horn zone keeps its 10 W
    EXPECT_EQ(w->TxtNr[2].text(), "12");
    EXPECT_EQ(w->TxtTap[3].text(), "2");
    EXPECT_EQ(w->TxtTap[4].text(), "2");
    EXPECT_EQ(store::Wk().ZoneTap[2], 10);
    EXPECT_EQ(store::Wk().ZoneTap[4], 2);
    EXPECT_TRUE(w->ChkNr[3].value());
    EXPECT_EQ(w->LabSType[2].text(), "SP2");
    EXPECT_EQ(w->TxtName[1].text(), "Lobby");
    EXPECT_EQ(w->LabSpkr[1].text(), "210");  // 120 + 30 + 60 after the cut
    EXPECT_EQ(w->LabSpkr[2].text(), "12");
    EXPECT_TRUE(w->CmdName->isEnabled());
    EXPECT_TRUE(w->CmdDone->isEnabled());
    EXPECT_FALSE(w->CmdPrt->isEnabled());
    EXPECT_EQ(w->LabZone[1].palette().color(QPalette::Window), ZoningWindow::ZoneInUseColour());
    EXPECT_EQ(w->LabZone[5].palette().color(QPalette::Window), ZoningWindow::ZoneIdleColour());

    // The close box commits without the Done checks; the cut counts are a change.
    dlg.answer(Answer::Ok, "You may save these data");
    user::CloseWindow(w);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(store::St().ProjectStage, 3);
    EXPECT_EQ(store::Prj().ZoneSpkrCount[1], 120);
    EXPECT_EQ(store::Prj().ZoneTap[2], 10);
    EXPECT_EQ(store::Prj().ZoneTap[4], 2);
}

TEST_F(ZoningWindowTest, ASmallAmplifierDesignKeepsItsAmplifierRow)
{
    ExistingDesign();
    store::Prj().SmallAmps = true;
    store::Prj().AmpRow = 7;
    store::St().ProjectStage = 5;
    ASSERT_TRUE(Open());
    EXPECT_EQ(store::Wk().AmpRow, 7);
    EXPECT_EQ(w->AmpPower, 200);
    dlg.answer(Answer::Ok, "You may save these data");
    user::CloseWindow(w);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(store::Prj().AmpRow, 7);
    EXPECT_EQ(store::St().ProjectStage, 5);  // nothing changed
}

// A keyboard user tabbing through the window: through the empty row's
// Channel box into its count and tap boxes no box pops up (the note says why
// nothing can be typed there, and what is typed is taken back); tabbing past
// the generator channel count as it stands keeps the speaker counts and sends
// nobody back to Set Channel Functions.
TEST_F(ZoningWindowTest, TabThroughAnEmptyRowAndPastAnUnchangedChannelCount)
{
    ExistingDesign();
    ASSERT_TRUE(Open());
    dlg.clear();
    const QString counts = w->LabSpkr[1].text() + "|" + w->LabSpkr[2].text();
    ASSERT_FALSE(w->LabSpkr[1].text().isEmpty());

    ASSERT_TRUE(user::Focus(&w->TxtWatt[4]));  // zone 4: the empty row after the three zones
    user::Key(&w->TxtWatt[4], Qt::Key_Tab);
    EXPECT_EQ(Focused(), &w->TxtNr[4]) << "the focus goes on, not back to the channel";
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(w->LabNote->text(), "Enter the channel assignment before entering the number of speakers.");
    user::Type(&w->TxtNr[4], "5");
    EXPECT_EQ(w->TxtNr[4].text(), "") << "no count without a channel";
    EXPECT_EQ(store::Wk().ZoneSpkrCount[4], 0);
    user::Key(&w->TxtNr[4], Qt::Key_Tab);
    EXPECT_NE(Focused(), &w->TxtWatt[4]);
    EXPECT_NE(Focused(), &w->TxtNr[4]);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(store::Wk().ZoneCount, 3);

    ASSERT_TRUE(user::Focus(w->TxtChanCt));
    user::Key(w->TxtChanCt, Qt::Key_Tab);
    EXPECT_NE(Focused(), w->TxtChanCt);
    EXPECT_EQ(w->LabSpkr[1].text() + "|" + w->LabSpkr[2].text(), counts) << "the speaker counts stay";
    EXPECT_NE(w->LabNote->text(), "Press SET CHANNEL FUNCTIONS.");
    EXPECT_EQ(w->TxtChanCt->text(), "2");
    EXPECT_EQ(store::Wk().ChanFunction[2], store::FuncHornPage);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
}

TEST_F(ZoningWindowTest, ChannelCountsRoundRefuseAndRestart)
{
    ASSERT_TRUE(Open());
    user::Type(w->TxtChanCt, "9");
    user::Key(w->TxtChanCt, Qt::Key_Return);
    EXPECT_EQ(w->LabNote->text(), "The maximum number of generator channels is 8.");
    EXPECT_EQ(w->TxtChanCt->text(), "");
    EXPECT_FALSE(w->CmdChanOpen->isEnabled());

    user::Type(w->TxtChanCt, "2.5");
    user::Key(w->TxtChanCt, Qt::Key_Return);
    EXPECT_EQ(store::Wk().GenChanCt, 2);
    EXPECT_EQ(w->TxtChanCt->text(), "2");

    user::Click(&w->OptGen[3]);
    EXPECT_EQ(store::Wk().GenRow, 3);
    Retype(w->TxtChanCt, "8");  // a different count restarts at once
    EXPECT_EQ(store::Wk().GenChanCt, 0);
    EXPECT_EQ(w->TxtChanCt->text(), "");
    EXPECT_EQ(w->LabNote->text(), "Rechoose the number of generator channels.");
    user::Type(w->TxtChanCt, "8");
    user::Key(w->TxtChanCt, Qt::Key_Return);
    EXPECT_EQ(store::Wk().GenChanCt, 8);
    EXPECT_EQ(store::Wk().GenQty, 2);
    EXPECT_EQ(store::Wk().SchedulerQty, 0);
    user::Click(w->CmdChanOpen);
    EXPECT_EQ(platform::WidthTw(w->FramChanUse), 8250);
    EXPECT_FALSE(w->OptChan[8][6].isEnabled());  // a used channel cannot be "Not Used"
    user::Click(&w->OptChan[5][3]);
    EXPECT_EQ(store::Wk().ChanFunction[5], 3);

    user::Click(w->CmdChanCancel);  // Restart
    EXPECT_FALSE(w->FramChanUse->isVisible());
    EXPECT_EQ(store::Wk().GenChanCt, 0);
    EXPECT_EQ(store::Wk().ChanFunction[5], 0);
    EXPECT_FALSE(w->OptChan[5][3].value());
    EXPECT_FALSE(w->CmdChanOpen->isEnabled());
    EXPECT_EQ(w->LabNote->text(), "Rechoose the number of generator channels.");
}

TEST_F(ZoningWindowTest, LoweringTheCountUnderAssignedZonesClearsThem)
{
    ExistingDesign();
    store::Prj().GenChanCt = 4;
    store::Prj().ChanFunction[3] = store::FuncMaskingOnly;
    store::Prj().ChanFunction[4] = store::FuncMaskingOnly;
    store::Prj().ZoneChan[3] = 4;
    ASSERT_TRUE(Open());
    user::Type(w->TxtChanCt, "2");  // "42": a different count
    EXPECT_EQ(w->TxtChanCt->text(), "");
    EXPECT_FALSE(w->FramZone->isEnabled());
    for (int z = 1; z <= 3; ++z) {
        EXPECT_EQ(store::Wk().ZoneChan[z], 0);
        EXPECT_EQ(w->TxtWatt[z].text(), "");
    }
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(store::Wk().ChanFunction[c], 0);
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 50);  // counts stay

    dlg.answer(Answer::Ok, "Some previously assigned channels for zones have been deleted.  Reassign the zones.");
    user::Type(w->TxtChanCt, "2");
    user::Key(w->TxtChanCt, Qt::Key_Return);
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].title, "Zone Error");
    EXPECT_EQ(store::Wk().GenChanCt, 2);
    EXPECT_EQ(w->PrevGenChanCt, 0);  // the count before: none since the restart
}

TEST_F(ZoningWindowTest, TapsAreRaisedAndLowered)
{
    ExistingDesign();
    store::Prj().ZoneSpkrCount[1] = 100;
    ASSERT_TRUE(Open());
    dlg.answer(Answer::Ok, "The number of speakers in Zone 1 were reduced due to a tap setting increase.");
    Retype(&w->TxtTap[1], "2");
    user::Key(&w->TxtTap[1], Qt::Key_Return);
    EXPECT_EQ(store::Wk().ZoneTap[1], 2);
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 60);
    EXPECT_EQ(w->TxtNr[1].text(), "60");

    dlg.answer(Answer::Ok, "The number of speakers in Zone 1 have reverted to previous values, verify correctness.");
    Retype(&w->TxtTap[1], "1");
    user::Key(&w->TxtTap[1], Qt::Key_Return);
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 100);

    // A tap above 2 cannot be typed; 2.6 rounds to 3 and is refused on leaving.
    Retype(&w->TxtTap[1], "3");
    EXPECT_EQ(w->TxtTap[1].text(), "");
    Retype(&w->TxtTap[1], "2.6");
    user::Key(&w->TxtTap[1], Qt::Key_Return);
    EXPECT_EQ(store::Wk().ZoneTap[1], 1);
    EXPECT_EQ(w->TxtTap[1].text(), "1");
    EXPECT_EQ(w->LabNote->text(), "The tap setting of Zone 1 must be 1 or 2 Watts.");

    // Leaving the horn zone's tap box as it is keeps its 10 W.
    user::Focus(&w->TxtTap[2]);
    user::Focus(&w->TxtTap[3]);
    EXPECT_EQ(store::Wk().ZoneTap[2], 10);
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(ZoningWindowTest, CountsAboveTheMaximumAskAndArrowsMove)
{
    ExistingDesign();
    ASSERT_TRUE(Open());
    dlg.answer(Answer::Yes, "The number of speakers in zone  1 is over the recommended maximum of  120");
    Retype(&w->TxtNr[1], "150");
    user::Key(&w->TxtNr[1], Qt::Key_Down);  // the count is taken as the focus leaves
    EXPECT_EQ(Focused(), &w->TxtNr[2]);
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 150);
    EXPECT_EQ(dlg.shown.size(), 1u);

    user::Key(&w->TxtNr[2], Qt::Key_Right);
    EXPECT_EQ(Focused(), &w->TxtTap[2]);
    user::Key(&w->TxtTap[2], Qt::Key_Right);
    EXPECT_EQ(Focused(), &w->TxtTap[2]);
    user::Key(&w->TxtTap[2], Qt::Key_Left);
    user::Key(&w->TxtNr[2], Qt::Key_Left);
    EXPECT_EQ(Focused(), &w->TxtWatt[2]);
    user::Key(&w->TxtWatt[2], Qt::Key_Up);
    user::Key(&w->TxtWatt[1], Qt::Key_Up);
    EXPECT_EQ(Focused(), &w->TxtWatt[1]);
    user::Key(&w->TxtWatt[1], Qt::Key_Down);
    user::Key(&w->TxtWatt[2], Qt::Key_Down);
    user::Key(&w->TxtWatt[3], Qt::Key_Down);
    user::Key(&w->TxtWatt[4], Qt::Key_Down);  // row 5 is disabled
    EXPECT_EQ(Focused(), &w->TxtWatt[4]);

    // A count beyond the 16-bit range is refused.
    Retype(&w->TxtNr[3], "40000");
    user::Key(&w->TxtNr[3], Qt::Key_Return);
    EXPECT_EQ(store::Wk().ZoneSpkrCount[3], 30);
    EXPECT_EQ(w->TxtNr[3].text(), "30");
    EXPECT_TRUE(w->LabNote->text().startsWith("The number of speakers in Zone 3 is too large"));
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(ZoningWindowTest, SpeakerListLowProfileAndDescriptors)
{
    ExistingDesign();
    ASSERT_TRUE(Open());
    user::Click(&w->LabSType[1]);
    ASSERT_TRUE(w->FramSpkr->isVisible());
    EXPECT_EQ(w->FramSpkr->title(), "Speaker type for Zone 1.");
    ASSERT_EQ(w->ListSpkr->ListCount(), 5);
    EXPECT_EQ(w->ListSpkr->List(0), "SP5  Speaker 5");
    w->ListSpkr->SetListIndex(4);  // row 6, the low-profile speaker
    EXPECT_FALSE(w->FramSpkr->isVisible());
    EXPECT_TRUE(w->ChkNr[1].value());
    EXPECT_TRUE(store::Wk().ZoneLowProfile[1]);
    EXPECT_EQ(store::Wk().ZoneSpkrModel[1], 6);
    EXPECT_EQ(w->LabSType[1].text(), "SP6");

    user::Click(&w->ChkNr[1]);  // unticked: the standard speaker again
    EXPECT_EQ(store::Wk().ZoneSpkrModel[1], 5);
    EXPECT_EQ(w->LabNote->text(), "A normal speaker has been chosen for Zone 1.");

    user::Click(&w->ChkNr[2]);  // a horn zone: undone silently
    EXPECT_FALSE(w->ChkNr[2].value());
    EXPECT_FALSE(store::Wk().ZoneLowProfile[2]);

    // A horn zone of 50 (allowed) is cut to 12 by a horn choice.
    dlg.answer(Answer::Yes, "recommended maximum of  12");
    Retype(&w->TxtNr[2], "50");
    user::Key(&w->TxtNr[2], Qt::Key_Return);
    EXPECT_EQ(store::Wk().ZoneSpkrCount[2], 50);
    user::Click(&w->LabSType[2]);
    ASSERT_EQ(w->ListSpkr->ListCount(), 2);
    dlg.answer(Answer::Ok, "The number of speakers in Zone 2 has been reduced to avoid overloading the zone controls.");
    w->ListSpkr->SetListIndex(1);
    EXPECT_EQ(store::Wk().ZoneSpkrModel[2], 3);
    EXPECT_EQ(w->TxtTap[2].text(), "10");
    EXPECT_EQ(w->TxtNr[2].text(), "12");
    EXPECT_EQ(w->LabSpkr[2].text(), "12");

    // Descriptors: boxes of the zones in use only; keys wrap around.
    user::Click(w->CmdName);
    EXPECT_EQ(w->CmdName->text(), "Close Names");
    EXPECT_TRUE(w->FramName->isVisible());
    EXPECT_TRUE(w->TxtName[3].isVisible());
    EXPECT_FALSE(w->TxtName[4].isVisible());
    EXPECT_EQ(Focused(), &w->TxtName[1]);
    user::Key(&w->TxtName[1], Qt::Key_Up);
    EXPECT_EQ(Focused(), &w->TxtName[3]);
    user::Key(&w->TxtName[3], Qt::Key_Down);
    EXPECT_EQ(Focused(), &w->TxtName[1]);
    user::Key(&w->TxtName[1], Qt::Key_Return);
    EXPECT_EQ(Focused(), &w->TxtName[2]);
    user::Type(&w->TxtName[2], " Hall ");
    user::Key(&w->TxtName[2], Qt::Key_Return);
    user::Key(&w->TxtName[3], Qt::Key_Return);
    EXPECT_EQ(Focused(), w->CmdName);
    EXPECT_EQ(store::Wk().ZoneDescriptor[2], " Hall ");
    user::Click(w->CmdName);
    EXPECT_FALSE(w->FramName->isVisible());
    EXPECT_EQ(w->CmdName->text(), "Name Zones");
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(ZoningWindowTest, DeletingAZoneMovesTheRowsBelow)
{
    ExistingDesign();
    store::Prj().ZoneDescriptor[3] = "Offices";
    store::Prj().RoomLeng[3] = 50;
    store::Prj().SubCLengCount[3] = 7;
    ASSERT_TRUE(Open());
    EXPECT_TRUE(w->CmdPrt->isEnabled());

    // No keeps the zone as it was.
    dlg.answer(Answer::No, "Do you wish to remove zone 2?");
    Retype(&w->TxtNr[2], "0");
    user::Key(&w->TxtNr[2], Qt::Key_Return);
    EXPECT_EQ(store::Wk().ZoneCount, 3);
    EXPECT_EQ(w->TxtNr[2].text(), "12");

    dlg.answer(Answer::Yes, "Do you wish to remove zone 2?");
    Retype(&w->TxtNr[2], "0");
    user::Key(&w->TxtNr[2], Qt::Key_Return);
    const store::ProjectRecord& wk = store::Wk();
    EXPECT_EQ(wk.ZoneCount, 2);
    EXPECT_EQ(wk.ZoneSpkrCount[2], 30);
    EXPECT_EQ(wk.ZoneTap[2], 2);
    EXPECT_TRUE(wk.ZoneLowProfile[2]);
    EXPECT_EQ(wk.ZoneDescriptor[2], "Offices");
    EXPECT_EQ(wk.RoomLeng[2], 50);
    EXPECT_EQ(wk.SubCLengCount[2], 7);
    EXPECT_EQ(w->TxtNr[2].text(), "30");
    EXPECT_EQ(w->TxtTap[2].text(), "2");
    EXPECT_TRUE(w->ChkNr[2].value());
    EXPECT_EQ(w->TxtName[2].text(), "Offices");
    EXPECT_EQ(wk.ZoneSpkrCount[3], 0);
    EXPECT_EQ(wk.ZoneDescriptor[3], "");
    EXPECT_EQ(wk.SubCLengCount[3], 0);
    EXPECT_EQ(w->TxtNr[3].text(), "");
    EXPECT_FALSE(w->ChkNr[3].value());
    EXPECT_TRUE(w->TxtNr[3].isEnabled());
    EXPECT_FALSE(w->TxtNr[4].isEnabled());
    EXPECT_EQ(w->LabSpkr[2].text(), "0");
    EXPECT_TRUE(w->CmdPrt->isEnabled());  // the moved zone keeps its array
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(ZoningWindowTest, DoneListsIncompleteZones)
{
    ExistingDesign();
    store::Prj().ZoneChan[3] = 0;
    ASSERT_TRUE(Open());
    dlg.answer(Answer::Ok);
    user::Click(w->CmdDone);
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].title, "Missing Data");
    EXPECT_EQ(dlg.shown[0].text,
              "The following zones have incomplete data:  3.\nComplete data entry, delete zone(s).Start over, or Cancel.");
    EXPECT_FALSE(w->CmdDone->isEnabled());
    EXPECT_FALSE(Closed());
}

TEST_F(ZoningWindowTest, DoneAllocatesAsksAboutSupportsRaisesTheStageAndSaves)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ExistingDesign();
    store::St().ProjectStage = 5;
    store::Run().ProjectPath = dir.filePath("JOB.RCK");
    store::Run().ProjectFileName = "JOB.RCK";
    ASSERT_TRUE(Open());
    dlg.answer(Answer::Yes, "NV258 supports are recommended");
    dlg.answer(Answer::Yes, "Save results to JOB.RCK?");
    user::Click(w->CmdDone);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(dlg.allUsed());
    const store::ProjectRecord& p = store::Prj();
    EXPECT_EQ(p.AmpQty, 1);  // 110 W and 120 W: one channel each
    EXPECT_EQ(p.RearSupportQty, 1);
    EXPECT_EQ(p.ZoneAmpChan[1], 1);
    EXPECT_EQ(p.ZoneAmpChan[2], 2);
    EXPECT_EQ(p.ZoneAmpChan[3], 1);
    EXPECT_EQ(p.AmpChanSpkrCount[1], 80);
    EXPECT_EQ(p.TotalSpkrs, 92);
    EXPECT_EQ(p.ZoneCtrlCount, 3);
    EXPECT_EQ(p.ZonePanelQty, 1);
    EXPECT_FALSE(p.SmallAmps);
    EXPECT_EQ(store::St().ProjectStage, 3);  // the allocation changed the design
    EXPECT_TRUE(QFile::exists(dir.filePath("JOB.RCK")));
}

TEST_F(ZoningWindowTest, SmallAmplifiersOfferedAndKept)
{
    ExistingDesign();
    store::Prj().ZoneCount = 2;
    store::Prj().ZoneSpkrCount[2] = 7;  // 70 W of horns
    store::St().ProjectStage = 3;
    ASSERT_TRUE(Open());
    dlg.answer(Answer::Yes, "The low number of channels and speakers permits use of small amplifiers to reduce cost.");
    dlg.answer(Answer::Ok, "You may save these data");
    user::Click(w->CmdDone);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(store::Prj().SmallAmps);
    EXPECT_EQ(store::Prj().AmpRow, 7);  // largest zone 70 W
    EXPECT_EQ(store::Prj().AmpQty, 2);

    // Next time the question is whether to continue; No goes to the standard allocation.
    ASSERT_TRUE(Open());
    EXPECT_EQ(store::Wk().AmpRow, 7);
    dlg.answer(Answer::No, "Do you wish to continue using the small amplifiers?.");
    dlg.answer(Answer::No, "NV258 supports are recommended");
    dlg.answer(Answer::Ok, "You may save these data");
    user::Click(w->CmdDone);
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(store::Prj().SmallAmps);
    EXPECT_EQ(store::Prj().AmpRow, 6);
    EXPECT_EQ(store::Prj().AmpQty, 1);
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(ZoningWindowTest, TheChannelLimitStopsWithNothingCommitted)
{
    store::ProjectRecord& p = store::Prj();
    p.GenOption = 1;
    p.GenRow = 2;
    p.GenChanCt = 1;
    p.ChanFunction[1] = store::FuncMaskingOnly;
    for (int z = 1; z <= 11; ++z) zoning_test::PutZone(p, z, 1, 1, 100);
    p.AmpQty = 4;
    const store::ProjectRecord before = p;
    ASSERT_TRUE(Open());
    dlg.answer(Answer::Ok, "The number of amplifier channels exceeds the program limit of 10.");
    dlg.answer(Answer::Yes, "Then number of amplifier channels has exceeded the program limit of 10.");
    user::Click(w->CmdDone);
    EXPECT_FALSE(Closed());
    EXPECT_EQ(dlg.shown[0].title, "Smpliifier Errpr");
    EXPECT_EQ(dlg.shown[1].title, "Amplifier Channel Error");
    EXPECT_EQ(store::Wk().AmpQty, 4);
    EXPECT_EQ(store::Wk().ZoneAmpChan[1], 0);

    // No leads to Cancel; the window as it opened closes without its
    // question, and drops everything.
    dlg.answer(Answer::Ok, "The number of amplifier channels exceeds");
    dlg.answer(Answer::No, "Then number of amplifier channels");
    user::Click(w->CmdDone);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(store::Prj() == before);
    EXPECT_EQ(store::St().ProjectStage, 2);
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(ZoningWindowTest, CancelAsksAndTheCloseBoxAsksAgain)
{
    ExistingDesign();
    const store::ProjectRecord before = store::Prj();
    ASSERT_TRUE(Open());
    Retype(&w->TxtNr[1], "40");
    user::Key(&w->TxtNr[1], Qt::Key_Return);
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 40);

    dlg.answer(Answer::Cancel, "Ok to exit without saving changes?");
    user::Click(w->CmdCancel);
    EXPECT_FALSE(Closed());
    EXPECT_EQ(platform::MainWindowHolds(), 1);
    EXPECT_EQ(dlg.shown.back().title, "Exit Zoning Form");

    dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
    user::CloseWindow(w);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(store::Prj() == before);
    EXPECT_EQ(store::St().ProjectStage, 2);
    EXPECT_EQ(platform::MainWindowHolds(), 0);
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(ZoningWindowTest, StartOverClearsTheDesign)
{
    ExistingDesign();
    ASSERT_TRUE(Open());
    user::Click(w->CmdClear);
    EXPECT_TRUE(w->OptGen[1].value());
    EXPECT_EQ(store::Wk().GenOption, 1);
    EXPECT_EQ(store::Wk().ZoneCount, 0);
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 0);
    EXPECT_TRUE(store::Wk().ZoneLowProfile[3]);  // kept
    EXPECT_TRUE(w->ChkNr[3].value());
    EXPECT_FALSE(w->FramZone->isEnabled());
    EXPECT_FALSE(w->CmdDone->isEnabled());
    EXPECT_EQ(w->TxtChanCt->text(), "");
    EXPECT_EQ(w->TxtNr[1].text(), "");
    EXPECT_EQ(w->LabNote->text(), "Chose the generator type and enter the number of generator channels.");
}

TEST_F(ZoningWindowTest, HandOffToTheDesignerAndBack)
{
    StandInDesigner designer;
    ZoningDesigner(designer);
    arrays::SetDesignerWindow(&designer);
    ExistingDesign();
    ASSERT_TRUE(Open());
    user::Click(w->CmdName);
    user::Type(&w->TxtName[3], "East");
    user::Click(w->CmdName);

    // Horn zones cannot be designed.
    dlg.answer(Answer::Ok, "The speaker array module cannot be used for horn speakers.  Oly quantities can be entered here");
    user::DoubleClick(&w->TxtNr[2]);
    EXPECT_EQ(dlg.shown.back().title, "Limitation");
    EXPECT_TRUE(w->isVisible());

    user::DoubleClick(&w->TxtNr[1]);
    user::ProcessEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(designer.isVisible());
    EXPECT_EQ(designer.width(), 11000 / 15);
    EXPECT_EQ(store::St().Handoff.CurZone, 1);
    EXPECT_EQ(store::St().Handoff.ArrayCaller, 2);
    EXPECT_EQ(store::St().Handoff.ArrayReturn, -1);
    EXPECT_EQ(store::Prj().ZoneDescriptor[3], "East");  // committed at the hand-off

    designer.Done(64);
    user::ProcessEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->TxtNr[1].text(), "64");
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], 64);
    EXPECT_TRUE(w->CmdPrt->isEnabled());
    EXPECT_EQ(store::St().Handoff.ArrayReturn, -1);

    // Cancel in the designer: the row shows what was committed.
    user::DoubleClick(&w->TxtNr[1]);
    designer.Cancel();
    user::ProcessEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->TxtNr[1].text(), "64");

    // Typing a count drops the array; Print Arrays goes off.
    Retype(&w->TxtNr[1], "70");
    EXPECT_EQ(store::Wk().RoomLeng[1], 0);
    EXPECT_FALSE(w->CmdPrt->isEnabled());
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(ZoningWindowTest, WithoutADesignerTheDoubleClickDoesNothing)
{
    ExistingDesign();
    ASSERT_TRUE(Open());
    user::DoubleClick(&w->TxtNr[1]);
    user::ProcessEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(store::St().Handoff.ArrayReturn, 0);
    EXPECT_TRUE(dlg.shown.empty());
}

TEST_F(ZoningWindowTest, AFailedOpeningShowsLoadErrorAndCommitsNothing)
{
    ExistingDesign();
    store::Prj().GenOption = 5;  // no such option
    const store::ProjectRecord before = store::Prj();
    dlg.answer(Answer::Ok, "Subscript out of range occurred on line 8 in loading the large systems function form.");
    Open();
    EXPECT_TRUE(Closed());
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].title, "Load Error");
    EXPECT_EQ(dlg.shown[0].icon, platform::Icon::Critical);
    EXPECT_TRUE(store::Prj() == before);
    EXPECT_EQ(store::St().ProjectStage, 2);
    EXPECT_EQ(platform::MainWindowHolds(), 0);
}

TEST_F(ZoningWindowTest, PrintArraysPrintsTheCommittedZones)
{
    ExistingDesign();
    store::Prj().RoomLeng[1] = 40;
    ASSERT_TRUE(Open());
    EXPECT_TRUE(w->CmdPrt->isEnabled());
    QList<int> printed;
    w->PrintZonePlan = [&](platform::Printer&, int16_t z, int16_t) {
        printed.append(z);
        return std::vector<platform::Message>{};
    };
    EnterZone(4, 1, 10);  // typed since the last commit: not printed
    user::Click(w->CmdPrt);
    EXPECT_EQ(printed, (QList<int>{1, 2, 3}));

    w->PrintZonePlan = [](platform::Printer&, int16_t, int16_t) -> std::vector<platform::Message> {
        throw platform::PrinterError("No printer");
    };
    dlg.answer(Answer::Ok, "No printer error occurred.");
    user::Click(w->CmdPrt);
    EXPECT_EQ(dlg.shown.back().title, "Printer Error");
    EXPECT_TRUE(dlg.allUsed());
}

// The real plans: one page per committed zone with an array; a zone with a
// width of 0 prints its header, its error is shown once, the next zone prints.
TEST_F(ZoningWindowTest, PrintArraysShowsAZonesFailureAndGoesOn)
{
    ExistingDesign();
    store::ProjectRecord& p = store::Prj();
    for (int z = 1; z <= 3; ++z) {
        p.RoomShape[z] = store::ShapeRect;
        p.RoomLeng[z] = 40;
        p.RoomWidth[z] = z == 2 ? 0 : 30;
        p.SubALengCount[z] = 4;
        p.SubALengSpacing[z] = 10;
        p.SubAWidthCount[z] = 3;
        p.SubAWidthSpacing[z] = 10;
        p.ZoneSpkrLocation[z] = store::LocAboveCeiling;
    }
    store::St().Names.SpkrLocationNames[store::LocAboveCeiling] = "Above suspended ceiling";
    platform::RecordingPrinter rec;
    platform::SetPrinter(&rec);
    struct Restore {
        ~Restore() { platform::SetPrinter(nullptr); }
    } restore;
    ASSERT_TRUE(Open());
    dlg.answer(Answer::Ok, "Division by zero error occurred.");
    user::Click(w->CmdPrt);
    EXPECT_EQ(dlg.shown.back().title, "Printer Error");
    EXPECT_EQ(dlg.shown.back().icon, platform::Icon::Critical);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(rec.Pages().size(), 3u);
    EXPECT_EQ(rec.EndDocCount(), 3 + 1);
}

TEST_F(ZoningWindowTest, TooManyAmplifierChannelsShowTheirPanel)
{
    store::ProjectRecord& p = store::Prj();
    p.GenOption = 1;
    p.GenRow = 2;
    p.GenChanCt = 2;
    p.ChanFunction[1] = store::FuncMaskingOnly;
    p.ChanFunction[2] = store::FuncMaskingOnly;
    for (int z = 1; z <= 10; ++z) zoning_test::PutZone(p, z, 1, 1, 110);
    zoning_test::PutZone(p, 11, 2, 1, 10);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(w->FramInfo->isVisible());  // hidden again on opening
    EXPECT_EQ(w->DatAmpCt->text(), "11");
    Retype(&w->TxtNr[11], "20");
    user::Key(&w->TxtNr[11], Qt::Key_Return);
    EXPECT_TRUE(w->FramInfo->isVisible());
    EXPECT_EQ(w->FramInfo->title(), "Insufficient Amplifier Channels");
    EXPECT_TRUE(w->FramInfo->info()->text().startsWith("The 2 generator channels"));
    user::Click(w->FramInfo);
    EXPECT_FALSE(w->FramInfo->isVisible());
}

TEST_F(ZoningWindowTest, AChannelWithoutZonesIsQuestioned)
{
    ExistingDesign();
    store::Prj().GenChanCt = 3;
    store::Prj().ChanFunction[3] = store::FuncCeilingPage;
    const store::ProjectRecord before = store::Prj();
    ASSERT_TRUE(Open());
    dlg.answer(Answer::Yes, "The following generator channels are active but unused:  3.  Do you wish to correct?");
    user::Click(w->CmdDone);
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(store::Prj() == before);
    EXPECT_EQ(store::Wk().ZoneAmpChan[1], 0);

    // No: the unused channel still opens an amplifier channel of its own.
    dlg.answer(Answer::No, "active but unused");
    dlg.answer(Answer::No, "NV258 supports are recommended");
    dlg.answer(Answer::Ok, "You may save these data");
    user::Click(w->CmdDone);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(store::Prj().AmpQty, 2);  // channels 1, 2 and the empty 3
    EXPECT_EQ(store::Prj().RearSupportQty, 0);
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(ZoningWindowTest, AZoneBackFromTheDesignerWithoutSpeakersAsksForACount)
{
    StandInDesigner designer;
    ZoningDesigner(designer);
    arrays::SetDesignerWindow(&designer);
    ExistingDesign();
    ASSERT_TRUE(Open());
    user::DoubleClick(&w->TxtNr[3]);
    user::ProcessEvents();
    ASSERT_FALSE(w->isVisible());
    dlg.answer(Answer::Ok, "Enter the number of speakers for Zone 3 manually.");
    designer.roomLeng = 0;
    designer.Done(0);
    user::ProcessEvents();
    EXPECT_TRUE(w->isVisible());
    ASSERT_FALSE(dlg.shown.empty());
    EXPECT_EQ(dlg.shown.back().title, "");  // the program's own title
    EXPECT_TRUE(w->FormReady);
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(ZoningWindowTest, CaptionsHeadingsAndPanelsAreShownWhole)
{
    ASSERT_TRUE(Open());

    // Each generator option shows its whole caption, over two lines where it
    // is wider than the option.
    const char* captions[] = {"KR36 without Scheduler", "KR36 with uninstalled Scheduler",
                              "KR36 with installed Scheduler"};
    for (int i = 1; i <= 3; ++i) {
        const platform::OptionButton& opt = w->OptGen[i];
        EXPECT_EQ(opt.text().replace('\n', ' '), captions[i - 1]);
        const int indicator = opt.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &opt) +
                              opt.style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &opt);
        const QStringList lines = opt.text().split('\n');
        for (const QString& line : lines)
            EXPECT_LE(opt.fontMetrics().horizontalAdvance(line) + indicator, opt.width()) << line.toStdString();
        EXPECT_LE(lines.size() * opt.fontMetrics().height(), opt.height());
    }

    // The grid is disabled until the channels are set; its headings stay readable.
    ASSERT_FALSE(w->FramZone->isEnabled());
    const QColor text = w->LabZ[3].palette().color(QPalette::Disabled, QPalette::WindowText);
    const QColor back = w->palette().color(QPalette::Window);
    EXPECT_GE(std::abs(text.lightness() - back.lightness()), 60);
    EXPECT_EQ(w->LabZ[3].text(), "Channel Nr.");

    // Eight channels: the whole channel panel lies inside the window.
    user::Type(w->TxtChanCt, "8");
    user::Key(w->TxtChanCt, Qt::Key_Return);
    user::Click(w->CmdChanOpen);
    ASSERT_TRUE(w->FramChanUse->isVisible());
    EXPECT_EQ(platform::WidthTw(w->FramChanUse), 8250);
    EXPECT_LE(w->FramChanUse->geometry().right(), w->width());
    EXPECT_GE(w->FramChanUse->x(), 0);

    // A help panel is tall enough for its whole text.
    w->FramChanUse->hide();
    w->FramZone->Click();
    ASSERT_TRUE(w->FramInfo->isVisible());
    EXPECT_EQ(w->FramInfo->title(), "Zone Design");
    const platform::Label* info = w->FramInfo->info();
    EXPECT_LE(info->heightForWidth(info->width()), info->height());
}

// After the channels panel's Done the note asks for zone 1's channel, and
// the typing goes into that box.
TEST_F(ZoningWindowTest, ChannelsDoneLeavesTheFocusInZoneOnesChannelBox)
{
    ASSERT_TRUE(Open());
    user::Click(&w->OptGen[2]);
    EnterChannels({2, 4});
    ASSERT_FALSE(w->FramChanUse->isVisible());
    EXPECT_EQ(Focused(), &w->TxtWatt[1]);
    EXPECT_EQ(w->LabNote->text(), "Proceed to zone data entry.  Enter channel assignment for Zone 1");
    EXPECT_EQ(store::St().Handoff.CurZone, 1);
}

// Every help panel lies inside the window and shows its whole text; the
// generator's is not left mostly empty.
TEST_F(ZoningWindowTest, EveryHelpPanelFitsInTheWindow)
{
    ASSERT_TRUE(Open());
    const platform::Label* info = w->FramInfo->info();
    const auto check = [&](const char* title) {
        ASSERT_TRUE(w->FramInfo->isVisible()) << title;
        EXPECT_EQ(w->FramInfo->title(), title);
        EXPECT_TRUE(w->rect().contains(w->FramInfo->geometry())) << title;
        EXPECT_TRUE(w->FramInfo->rect().contains(info->geometry())) << title;
        EXPECT_LE(info->heightForWidth(info->width()), info->height()) << title;
        EXPECT_FALSE(info->text().isEmpty()) << title;
    };
    w->FramGenerator->Click();
    check("Large System Generator");
    EXPECT_TRUE(info->text().endsWith("KR36 plus pre-installed level scheduler."));
    EXPECT_LE(info->height(), info->heightForWidth(info->width()) + 2 * platform::TwipsToPixels(platform::TextHeightTw(w)));
    w->FramZone->Click();
    check("Zone Design");
    w->FramChanUse->Click();
    check("Four Channel Masking Generator");
    w->LabZone[1].Click();
    check("Zoning");
}

TEST_F(ZoningWindowTest, TheAmplifierChannelsPanelFitsInTheWindow)
{
    store::ProjectRecord& p = store::Prj();
    p.GenOption = 1;
    p.GenRow = 2;
    p.GenChanCt = 2;
    p.ChanFunction[1] = store::FuncMaskingOnly;
    p.ChanFunction[2] = store::FuncMaskingOnly;
    for (int z = 1; z <= 10; ++z) zoning_test::PutZone(p, z, 1, 1, 110);
    zoning_test::PutZone(p, 11, 2, 1, 10);
    ASSERT_TRUE(Open());
    Retype(&w->TxtNr[11], "20");
    user::Key(&w->TxtNr[11], Qt::Key_Return);
    ASSERT_TRUE(w->FramInfo->isVisible());
    ASSERT_EQ(w->FramInfo->title(), "Insufficient Amplifier Channels");
    const platform::Label* info = w->FramInfo->info();
    EXPECT_TRUE(w->rect().contains(w->FramInfo->geometry()));
    EXPECT_TRUE(w->FramInfo->rect().contains(info->geometry()));
    EXPECT_LE(info->heightForWidth(info->width()), info->height());
}

TEST_F(ZoningWindowTest, OwnedByTheMainWindowWithAFixedBorder)
{
    platform::Form mainWin;
    platform::SetMainWindow(&mainWin);
    mainWin.Show();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(w->windowHandle());
    EXPECT_EQ(w->windowHandle()->transientParent(), mainWin.windowHandle());
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->size(), QSize(platform::TwipsToPixels(ZoningWindow::WidthTw), platform::TwipsToPixels(ZoningWindow::HeightTw)));
    EXPECT_FALSE(mainWin.isEnabled());
    EXPECT_TRUE(w->isEnabled());
    platform::ResetForms();
}

// The zones the designer copied its zone onto (Duplicate Zone, committed by
// its Done): the resumption shows their rows as well and counts them in the
// channel totals, then forgets them.
TEST_F(ZoningWindowTest, RowsOfZonesTheDesignerCopiedOntoAreShownAgain)
{
    StandInDesigner designer;
    ZoningDesigner(designer);
    arrays::SetDesignerWindow(&designer);
    ExistingDesign();
    ASSERT_TRUE(Open());
    user::DoubleClick(&w->TxtNr[1]);
    user::ProcessEvents();
    ASSERT_TRUE(designer.isVisible());
    // What a copy of zone 1 onto zone 3 leaves in the designer's edit buffer.
    store::Wk().ZoneArraySpkrs[3] = 64;
    store::Wk().ZoneSpkrCount[3] = 64;
    arrays::DesignerCopies().zones = {3};
    designer.Done(64);
    user::ProcessEvents();
    EXPECT_EQ(w->TxtNr[1].text(), "64");
    EXPECT_EQ(w->TxtNr[3].text(), "64");
    EXPECT_EQ(w->LabSpkr[1].text().trimmed(), "128");  // zones 1 and 3 are on channel 1
    EXPECT_TRUE(arrays::DesignerCopies().zones.empty());
}
