// The designer and the single-array window from the real main window: the
// single array's masking and paging arrays up to the print, and a large
// design zoned, one zone designed, Done, saved and opened again.
#include <QApplication>

#include "arrays/ui/designer_link.h"
#include "arrays/ui/designer_window.h"
#include "arrays/ui/single_array_window.h"
#include "floorplan/ui/floor_plan_window.h"
#include "support/e2e_fixture.h"
#include "config/zoning_rules.h"
#include "platform/printer.h"
#include "platform/recording_printer.h"
#include "store/codes.h"
#include "arrays/ui/conditions_panel.h"
#include "arrays/ui/floor_plan_panel.h"

namespace {

namespace user = platform::user;
namespace zn = config::zoning;
using arrays::SingleArrayWindow;
using arrays::SpkrArrayWindow;
using config::ZoningWindow;
using platform::Answer;

class ArraysEndToEnd : public e2e::EndToEnd {
protected:
    void TearDown() override
    {
        platform::SetPrinter(nullptr);
        e2e::EndToEnd::TearDown();
    }
    SpkrArrayWindow* designer() { return static_cast<SpkrArrayWindow*>(arrays::DesignerWindow()); }

    // A rectangle in feet above a suspended ceiling, Create Array.
    void designRectangle(int L, int W)
    {
        SpkrArrayWindow* d = designer();
        ASSERT_TRUE(d && d->isVisible());
        for (auto [k, v] : {std::pair{1, L}, std::pair{2, W}}) {
            user::Focus(&d->DatFeet[k]);
            user::Type(&d->DatFeet[k], QString::number(v));
            user::Key(&d->DatFeet[k], Qt::Key_Return);
        }
        user::Click(d->CmdData);
        ASSERT_TRUE(d->Conditions->FramMasking->isVisible());
        user::Click(&d->Conditions->OptMask[store::LocAboveCeiling]);
        d->Conditions->ListPlenum->SetListIndex(store::PlenumOneToThree - 1);
        d->Conditions->ListCeil->SetListIndex(store::MaterialMineralTile - 1);
        d->Conditions->ListCeilHt->SetListIndex(store::CeilBelow12 - 1);
        ASSERT_TRUE(d->CmdCalculate->isEnabled());
        user::Click(d->CmdCalculate);
    }
    // A large design of two zones; zone 2 designed as a 60 x 30 ft rectangle
    // with " 3" added speakers, Done, then the zoning window's Done.
    frame::MainWindow* designZoneTwoWithAddedSpeakers()
    {
        writeProgramFiles(1);
        frame::MainWindow* m = startWithClient("harbor offices");
        if (!m) return nullptr;
        chooseLargeSystem();
        auto* w = openFunctions();
        if (HasFatalFailure() || !w) return nullptr;
        setChannels(w, 2, {store::FuncMaskingOnly});
        if (HasFatalFailure()) return nullptr;
        enterZones(w, {{1, 21}, {1, 22}});
        dlg.clear();
        user::DoubleClick(&w->TxtNr[2]);
        user::ProcessEvents();
        designRectangle(60, 30);
        const int16_t array = store::Wk().ZoneArraySpkrs[2];
        EXPECT_GT(array, 0);
        user::Click(designer()->CmdAdd);
        designer()->ComboAdd->SetListIndex(3);
        EXPECT_EQ(designer()->ComboAdd->currentText(), " 3");
        user::Click(designer()->CmdDone);
        user::ProcessEvents();
        EXPECT_EQ(store::Prj().ZoneAddedSpkrs[2], 4);
        EXPECT_EQ(store::Prj().ZoneSpkrCount[2], array + 3);
        dlg.setAutoOk(true);
        dlg.answer(Answer::Yes);
        user::Click(w->CmdDone);
        user::ProcessEvents();
        EXPECT_FALSE(platform::IsFormLoaded<ZoningWindow>()) << dlg.texts().join("|").toStdString();
        EXPECT_EQ(store::Prj().ZoneAddedSpkrs[2], 4);
        dlg.setAutoOk(false);
        return m;
    }
    void enterCustomer(SingleArrayWindow* s)
    {
        user::Type(&s->TxtOne[1], "  quiet works ");
        user::Key(&s->TxtOne[1], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), &s->TxtOne[2]);
        user::Type(&s->TxtOne[2], "555-0100");
        user::Key(&s->TxtOne[2], Qt::Key_Return);
        user::Type(&s->TxtOne[3], "lobby");
        user::Key(&s->TxtOne[3], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), s->CmdArray);
    }
};

TEST_F(ArraysEndToEnd, SingleArrayMaskingAndPagingUpToThePrint)
{
    writeProgramFiles(2);
    frame::MainWindow* m = start();
    ASSERT_TRUE(m);
    store::Prj().ClientData[1] = "OLD CLIENT";
    store::Prj().ZoneSpkrCount[4] = 40;
    store::Run().ProjectFileName = "OLD.RCK";

    auto* s = open<SingleArrayWindow>("GoSpkrLayout");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), "Simple Speaker Array");
    EXPECT_EQ(m->windowTitle(), "SPEAKER ARRAY DESIGN  Current File: NONE");
    EXPECT_FALSE(m->isEnabled());
    EXPECT_FALSE(m->StatusBarVisible());
    EXPECT_NEAR(platform::WidthTw(s), SingleArrayWindow::WidthTw, 15);
    EXPECT_EQ(store::Prj().ClientData[1], "");
    EXPECT_EQ(store::Prj().ZoneSpkrCount[4], 0);
    EXPECT_EQ(store::Run().ProjectFileName, "");
    EXPECT_FALSE(s->CmdPrt->isEnabled());

    dlg.answer(Answer::Ok, "Complete customer data entry.");
    user::Click(s->CmdArray);
    EXPECT_EQ(dlg.shown.back().title, "DataEntry");

    enterCustomer(s);
    EXPECT_TRUE(s->LabNote->text().startsWith("Press CREATE MASKING ARRAY"));
    EXPECT_EQ(s->TxtOne[1].text(), "QUIET WORKS");

    // Masking array, cancelled in the designer.
    user::Click(s->CmdArray);
    user::ProcessEvents();
    SpkrArrayWindow* d = designer();
    ASSERT_TRUE(d && d->isVisible());
    EXPECT_FALSE(s->isVisible());
    // the single array is no zone of a project: no "Zone 0" in the titles
    EXPECT_EQ(d->windowTitle(), "Masking or Paging Speaker Array");
    user::Click(d->FloorPlan->CmdPlan);
    user::ProcessEvents();
    {
        auto* plan = platform::ExistingFormInstance<floorplan::FloorPlanWindow>();
        ASSERT_TRUE(plan && plan->isVisible());
        EXPECT_EQ(plan->windowTitle(), "Floor Plan");
        user::Click(plan->CmdClose);
        user::ProcessEvents();
    }
    EXPECT_EQ(d->windowTitle(), "Masking or Paging Speaker Array");
    EXPECT_EQ(store::Prj().ChanFunction[1], store::FuncMaskingOnly);
    EXPECT_EQ(store::Prj().ZoneSpkrModel[0], store::ModelMasking);
    EXPECT_EQ(store::Prj().ClientData[1], "QUIET WORKS");
    dlg.answer(Answer::Ok, "No speaker array has been created. Press CREATE ARRAY or DONE.");
    user::Click(d->CmdCancel);
    user::ProcessEvents();
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(s->CmdPrt->isEnabled());
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();

    // Paging array designed and printed.
    user::Click(s->CmdArrayPage);
    user::ProcessEvents();
    EXPECT_EQ(store::Prj().ChanFunction[1], store::FuncPlenumPage);
    EXPECT_EQ(store::Prj().ZoneSpkrModel[0], store::ModelCeiling);
    EXPECT_EQ(designer()->windowTitle(), "Masking or Paging Speaker Array");
    designRectangle(40, 30);
    const int16_t count = store::Wk().ZoneArraySpkrs[0];
    ASSERT_GT(count, 0);
    user::Click(designer()->CmdDone);
    user::ProcessEvents();
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(designer()->IsLoaded());
    EXPECT_TRUE(s->CmdPrt->isEnabled());
    EXPECT_EQ(s->LabNote->text(), "This array will NOT be saved.  Press PRINT ARRAY for a printout.");
    EXPECT_EQ(store::Prj().ZoneSpkrCount[0], count);

    platform::RecordingPrinter printer;
    platform::SetPrinter(&printer);
    store::Wk().ZoneTap[0] = 2;
    user::Click(s->CmdPrt);
    // the plan's own job, then the window ends the document once more (no page)
    EXPECT_EQ(printer.EndDocCount(), 2);
    EXPECT_EQ(printer.Pages().size(), 1u);
    EXPECT_EQ(store::Wk().ZoneTap[0], 2);  // the print does not change the zone's tap

    // A failing end of the document: one report, one end.
    platform::RecordingPrinter failing;
    failing.FailAtEndDoc("Out of paper", -1);
    platform::SetPrinter(&failing);
    dlg.answer(Answer::Ok, "Out of paper error occurred.");
    user::Click(s->CmdPrt);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(dlg.shown.back().title, "Printer Error");
    EXPECT_EQ(dlg.shown.back().icon, platform::Icon::Critical);

    user::Click(s->CmdDone);
    user::ProcessEvents();
    EXPECT_FALSE(platform::IsFormLoaded<SingleArrayWindow>());
    EXPECT_TRUE(m->isEnabled());
    EXPECT_FALSE(dlg.unexpected()) << dlg.unexpectedLog.join("|").toStdString();
}

TEST_F(ArraysEndToEnd, ZoneDesignedFromTheZoningWindowSavedAndReopened)
{
    writeProgramFiles(1);
    frame::MainWindow* m = startWithClient("harbor offices");
    ASSERT_TRUE(m);
    ASSERT_NO_FATAL_FAILURE(chooseLargeSystem());

    auto* w = openFunctions();
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(setChannels(w, 2, {store::FuncMaskingOnly}));
    enterZones(w, {{1, 21}, {1, 22}});
    ASSERT_EQ(store::Wk().ZoneCount, 2);
    dlg.clear();

    // Zone 2 designed in the designer.
    user::DoubleClick(&w->TxtNr[2]);
    user::ProcessEvents();
    ASSERT_TRUE(designer() && designer()->isVisible());
    EXPECT_FALSE(w->isVisible());
    designRectangle(60, 30);
    const int16_t count = store::Wk().ZoneArraySpkrs[2];
    ASSERT_GT(count, 0);
    user::Click(designer()->CmdDone);
    user::ProcessEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(designer()->isVisible());
    EXPECT_EQ(w->TxtNr[2].text(), QString::number(count));
    EXPECT_EQ(store::Wk().ZoneSpkrCount[2], count);

    dlg.setAutoOk(true);
    dlg.answer(Answer::Yes);
    user::Click(w->CmdDone);
    user::ProcessEvents();
    ASSERT_FALSE(platform::IsFormLoaded<ZoningWindow>()) << dlg.texts().join("|").toStdString();
    const store::ProjectRecord designed = store::Prj();
    EXPECT_EQ(designed.ZoneSpkrCount[2], count);

    saveAs(app + "/HARBOR.RCK");
    fileNew();
    EXPECT_EQ(store::Prj().ZoneSpkrCount[2], 0);
    openLocal("HARBOR.RCK");
    EXPECT_EQ(store::Prj().ZoneSpkrCount[2], count);
    EXPECT_EQ(store::Prj().RoomLeng[2], 60);
    EXPECT_EQ(store::Prj().ZoneSpkrLocation[2], store::LocAboveCeiling);

    // The zone opens again with its plan.
    w = openFunctions();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TxtNr[2].text(), QString::number(count));
    user::DoubleClick(&w->TxtNr[2]);
    user::ProcessEvents();
    ASSERT_TRUE(designer()->isVisible());
    EXPECT_EQ(store::Wk().ZoneArraySpkrs[2], count);
    int symbols = 0;
    for (std::size_t k = 0; k < designer()->Plan.items.size(); ++k) symbols += designer()->Plan.isSymbol(k);
    EXPECT_EQ(symbols, count);
    user::Click(designer()->CmdCancel);
    user::ProcessEvents();
    EXPECT_TRUE(w->isVisible());
}

// Zone 2 of a large design designed with " 3" added speakers, Done, and the
// zoning window closed: the choice is in the project data and in its file.
TEST_F(ArraysEndToEnd, AddedSpeakersChoiceSavedAndReopened)
{
    frame::MainWindow* m = designZoneTwoWithAddedSpeakers();
    ASSERT_TRUE(m);
    const int16_t count = store::Prj().ZoneSpkrCount[2];
    saveAs(app + "/HARBOR.RCK");
    fileNew();
    EXPECT_EQ(store::Prj().ZoneAddedSpkrs[2], 0);
    openLocal("HARBOR.RCK");
    EXPECT_EQ(store::Prj().ZoneAddedSpkrs[2], 4);
    EXPECT_EQ(store::Prj().ZoneSpkrCount[2], count);
}

// The zoning window leaves its hand-off marked open when it closes; the
// single-array window that follows still clears the project, closes the
// file and starts afresh.
TEST_F(ArraysEndToEnd, SingleArrayAfterTheZoningWindowStartsAfresh)
{
    frame::MainWindow* m = designZoneTwoWithAddedSpeakers();
    ASSERT_TRUE(m);
    // Saved: nothing unsaved, so the single array asks no save question.
    saveAs(app + "/HARBOR.RCK");
    store::Run().ProjectFileName = "HARBOR.RCK";
    m->setWindowTitle("old caption");
    ASSERT_NE(store::St().Handoff.ArrayReturn, store::ReturnIdle);
    dlg.clear();
    auto* s = open<SingleArrayWindow>("GoSpkrLayout");
    ASSERT_TRUE(s);
    EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(m->windowTitle(), "SPEAKER ARRAY DESIGN  Current File: NONE");
    EXPECT_EQ(store::Run().ProjectFileName, "");
    EXPECT_EQ(store::Prj().ClientData[1], "");
    EXPECT_EQ(store::Prj().ZoneSpkrCount[2], 0);
    EXPECT_FALSE(s->CmdPrt->isEnabled());
    EXPECT_TRUE(s->CmdArray->isEnabled());
    EXPECT_EQ(store::St().Handoff.ArrayReturn, store::ReturnIdle);
}

} // namespace
