// The main window's guide around the zoning window of a large system: the
// zoning window opened from "Project Design"/"Functions" of the real main
// window, its Cancel, close box and Done, and the menus and guide text the
// main window shows at stages 2, 3 and 4 when it has the focus back.
#include <QPointer>
#include <gtest/gtest.h>

#include "support/test_catalogue.h"
#include "config/ui/zoning_window.h"
#include "support/frame_fixture.h"
#include "frame/program_status.h"
#include "platform/ui/user_input.h"

using config::ZoningWindow;
using frame::MainWindow;
using platform::Answer;
namespace guide = frame::guide;
namespace user = platform::user;
namespace zn = config::zoning;

namespace {

// What the guide shows: Functions, Schematic, Rack Layout, the costing menu,
// and the text.
struct Guide {
    bool functions, schematic, rackLayout, costing;
    QString text;
};

class ZoningGuideTest : public mainwin::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        zoning_test::FillZoningCatalogue(200);
        store::Prj().SystemType = 6;
        store::Prj().ClientData[1] = "Harbor Offices";
        store::St().ProjectStage = 2;
    }

    void ExpectGuide(MainWindow* m, const Guide& g, const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(m->isEnabled());
        EXPECT_TRUE(m->StatusBarVisible());
        EXPECT_EQ(m->GuideText(), g.text);
        EXPECT_EQ(enabled(m, "GoFunctions"), g.functions);
        EXPECT_EQ(enabled(m, "GoSchematic"), g.schematic);
        EXPECT_EQ(enabled(m, "GoLayout"), g.rackLayout);
        EXPECT_EQ(enabled(m, "DoCost"), g.costing);
        EXPECT_TRUE(enabled(m, "DoDesign") && enabled(m, "GoClient") && enabled(m, "GoSysSize"));
    }

    // "Project Design"/"Functions": the zoning window, shown and active.
    ZoningWindow* OpenFunctions(MainWindow* m)
    {
        m->Item("GoFunctions")->trigger();
        user::ProcessEvents();
        w = platform::ExistingFormInstance<ZoningWindow>();
        if (!w || !w->isVisible()) return nullptr;
        user::ActivateWindow(w);
        return w;
    }
    bool Closed()
    {
        user::ProcessEvents();
        return w.isNull() || !w->IsLoaded();
    }

    QPointer<ZoningWindow> w;
};

const Guide Stage2{true, false, false, false, guide::Stage2Large};
const Guide Stage3{true, true, true, false, guide::Stage3};
const Guide Stage4{true, true, true, false, guide::Stage4};

} // namespace

TEST_F(ZoningGuideTest, FunctionsDoneRaisesTheStageToThreeAndOpensSchematicAndRackLayout)
{
    MainWindow* m = showMain();
    ExpectGuide(m, Stage2, "stage 2 at start");

    // Cancel leaves the stage at 2.
    ASSERT_TRUE(OpenFunctions(m));
    EXPECT_FALSE(m->isEnabled());
    EXPECT_FALSE(m->StatusBarVisible());
    EXPECT_EQ(w->windowTitle(), "Vududuv Evaviz Oziver for Harbor Offices");
    EXPECT_EQ(w->width(), ZoningWindow::WidthTw / 15);
    EXPECT_EQ(w->height(), ZoningWindow::HeightTw / 15);
    // (left as it opened: Cancel asks nothing)
    user::Click(w->CmdCancel);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(store::St().ProjectStage, 2);
    ExpectGuide(m, Stage2, "stage 2 after Cancel");

    // A design of two channels (masking, horns) with one zone each; Done
    // allocates, asks about rear supports and informs about saving.
    ASSERT_TRUE(OpenFunctions(m));
    user::Type(w->TxtChanCt, "2");
    user::Key(w->TxtChanCt, Qt::Key_Return);
    user::Click(w->CmdChanOpen);
    user::Click(&w->OptChan[1][store::FuncMaskingOnly]);
    user::Click(&w->OptChan[2][store::FuncHornPage]);
    user::Click(w->CmdChanClose);
    const int channels[] = {1, 2};
    const int counts[] = {100, 10};
    for (int z = 1; z <= 2; ++z) {
        user::Type(&w->TxtWatt[z], QString::number(channels[z - 1]));
        user::Key(&w->TxtWatt[z], Qt::Key_Return);
        user::Type(&w->TxtNr[z], QString::number(counts[z - 1]));
        user::Key(&w->TxtNr[z], Qt::Key_Return);
    }
    ASSERT_EQ(store::Wk().ZoneCount, 2);
    dlg.answer(Answer::No, "NV258 supports are recommended");
    dlg.answer(Answer::Ok, "You may save these data to a file with File/Save As.");
    user::Click(w->CmdDone);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join(" | ").toStdString();
    EXPECT_EQ(store::St().ProjectStage, 3);
    EXPECT_EQ(store::Prj().ZoneCount, 2);
    EXPECT_EQ(store::Prj().AmpQty, 1);
    EXPECT_EQ(store::Prj().TotalSpkrs, 110);
    ExpectGuide(m, Stage3, "stage 3 after Done");
}

TEST_F(ZoningGuideTest, StageFourStaysWithoutChangesAndGoesBackToThreeWithThem)
{
    // A committed design, and the schematic closed since (stage 4).
    store::ProjectRecord& p = store::Prj();
    p.GenOption = 1;
    p.GenRow = 2;
    p.GenQty = 1;
    p.GenChanCt = 1;
    p.ChanFunction[1] = store::FuncMaskingOnly;
    p.AmpRow = store::AmpRowLarge;
    p.AmpQty = 1;
    zoning_test::PutZone(p, 1, 1, 1, 90);
    p.ZoneFunctionName[1] = "Masking Only";
    p.AmpChanSpkrCount[1] = 90;
    store::St().ProjectStage = 4;
    MainWindow* m = showMain();
    ExpectGuide(m, Stage4, "stage 4 at start");

    // The close box commits without checks; nothing changed, so stage 4 stays.
    ASSERT_TRUE(OpenFunctions(m));
    EXPECT_EQ(w->TxtNr[1].text(), "90");
    dlg.answer(Answer::Ok, "You may save these data to a file with File/Save As.");
    user::CloseWindow(w);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(store::St().ProjectStage, 4);
    ExpectGuide(m, Stage4, "stage 4 after the close box");

    // A descriptor given and Done: the zoning data changed, the stage goes back to 3.
    ASSERT_TRUE(OpenFunctions(m));
    user::Click(w->CmdName);
    user::Type(&w->TxtName[1], "Lobby");
    user::Click(w->CmdName);
    EXPECT_EQ(store::Wk().ZoneDescriptor[1], "Lobby");
    dlg.answer(Answer::Yes, "NV258 supports are recommended");
    dlg.answer(Answer::Ok, "You may save these data to a file with File/Save As.");
    user::Click(w->CmdDone);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join(" | ").toStdString();
    EXPECT_EQ(store::St().ProjectStage, 3);
    EXPECT_EQ(store::Prj().ZoneDescriptor[1], "Lobby");
    EXPECT_EQ(store::Prj().RearSupportQty, 1);
    ExpectGuide(m, Stage3, "stage 3 after a change");
}
