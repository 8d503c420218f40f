// The System Costs window driven as a user drives it, on the offscreen
// platform with scripted boxes: activation and pricing, the list buttons,
// the markup box, the frames, Done, Cancel and the close box, the hidden
// load, the shut-down, "Change Service Markup", printing and the export.
#include <QElapsedTimer>
#include <QThread>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "costing/markup_doubt.h"

#include <QRegularExpression>
#include "support/hostile_input.h"
#include "costing/cost_lists.h"
#include "costing/costing_fixture.h"
#include "costing/pricing.h"
#include "costing/ui/system_costs_window.h"
#include "platform/documents.h"
#include "platform/file_size_limit.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "support/file_util.h"
#include "support/pdf_check.h"
#include "platform/recording_printer.h"
#include "support/window_test.h"
#include "platform/ui/user_input.h"
#include "store/project_file.h"
#include "store/session.h"
#include "store/store.h"

using costing::SystemCostsWindow;
using platform::Answer;
namespace user = platform::user;

namespace {

class SystemCostsWin : public testui::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(costing_test::SmallDesignForTheCostsWindows(tmp.path()));
        store::Prj().ClientData[1] = QStringLiteral("Harbour Offices");
        store::Prj().DefEquipMarkup = 1.3f;
        store::St().ProjectStage = 6;
        store::St().ServCostsDone = true;
        store::ResetSession();
        mainWin.Load();
        platform::SetMainWindow(&mainWin);
        mainWin.show();
    }
    void TearDown() override
    {
        costing::SetServiceWindowOpener(nullptr);
        platform::SetPrinter(nullptr);
        WindowTest::TearDown();
        store::ResetStore();
    }

    // As the main window does it: the hidden load with the frames from
    // ServCostsDone, then the menu item.
    SystemCostsWindow* open()
    {
        costing::EnableSystemCostsFrames(store::St().ServCostsDone);
        costing::OpenSystemCostsWindow();
        user::ProcessEvents();
        auto* w = platform::ExistingFormInstance<SystemCostsWindow>();
        if (w) user::ActivateWindow(w);
        return w;
    }
    static bool loaded() { return platform::IsFormLoaded<SystemCostsWindow>(); }

    // The edit buffer priced apart from the window.
    static costing::CostTable pricedAlone(store::ProjectRecord wk)
    {
        costing::CostTable t;
        costing::ComputeCostsAndPrices(t, wk, store::Cat(), store::Prj().PriceLevel);
        return t;
    }
    static costing::ListColumns expected(costing::ListKindCode k)
    {
        const costing::ListSource s = costing::EditBufferSource();
        switch (k) {
        case costing::ListCustShort: return costing::CustomerListColumns(s, 2);
        case costing::ListCustLong: return costing::CustomerListColumns(s, 1);
        case costing::ListDistShort: return costing::ResellerListColumns(s, 2);
        case costing::ListDistLong: return costing::ResellerListColumns(s, 1);
        case costing::ListCustMaterials: return costing::MaterialsListColumns(s, 2);
        case costing::ListDistMaterials: return costing::MaterialsListColumns(s, 1);
        default: return {};
        }
    }
    static bool profitShown(SystemCostsWindow* w)
    {
        return w->LabProfit[0].isVisible() && w->LabProfit[1].isVisible() && w->LabProfit[2].isVisible() &&
               w->DatProfit[0].isVisible() && w->DatProfit[1].isVisible();
    }
    static bool profitHidden(SystemCostsWindow* w)
    {
        return !w->LabProfit[0].isVisible() && !w->LabProfit[1].isVisible() && !w->LabProfit[2].isVisible() &&
               !w->DatProfit[0].isVisible() && !w->DatProfit[1].isVisible();
    }
    // Replaces the markup box's text as a user would and presses Enter.
    static void typeMarkup(SystemCostsWindow* w, const QString& text)
    {
        user::Focus(w->TxtMarkup);
        w->TxtMarkup->selectAll();
        user::Key(w->TxtMarkup, Qt::Key_Delete);
        user::Type(w->TxtMarkup, text);
        user::Key(w->TxtMarkup, Qt::Key_Return);
        user::ProcessEvents();
    }

    QTemporaryDir tmp;
    platform::Form mainWin;
};

// ---- activation --------------------------------------------------------------

TEST_F(SystemCostsWin, ActivationPricesTheEditBufferAndShowsNoList)
{
    store::St().ExportAllowed = true;
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Project Cost Breakdowns for Harbour Offices");
    EXPECT_EQ(w->TxtMarkup->text(), "1.35");
    EXPECT_EQ(store::Wk(), store::Prj());
    EXPECT_EQ(costing::Costs(), pricedAlone(store::Wk()));
    EXPECT_GT(costing::Costs().TotalPrice, costing::Costs().TotalCost);
    EXPECT_EQ(w->Shown(), costing::ListColumns{});
    EXPECT_TRUE(profitHidden(w));
    EXPECT_TRUE(w->CmdExcel->isEnabled());
    EXPECT_EQ(w->CmdExcel->text(), "Save Lists to Spreadsheet");
    EXPECT_FALSE(mainWin.isEnabled());
    // 11300 x 8600 twips, to the pixel (15 twips).
    EXPECT_NEAR(platform::WidthTw(w), SystemCostsWindow::WidthTw, 14);
    EXPECT_NEAR(platform::HeightTw(w), SystemCostsWindow::HeightTw, 14);
}

TEST_F(SystemCostsWin, DefaultMarkupWhenTheProjectHasNone)
{
    struct Case {
        float def;
        const char* box;
    } cases[] = {{1.35f, "1.35"}, {0.8f, ".80"}, {2.0f, "2.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        platform::ResetForms();
        mainWin.Load();
        platform::SetMainWindow(&mainWin);
        store::Prj().EquipmentMarkup = 0;
        store::Prj().DefEquipMarkup = c.def;
        store::St().ExportAllowed = false;
        SystemCostsWindow* w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->TxtMarkup->text(), c.box);
        EXPECT_EQ(store::Prj().EquipmentMarkup, c.def);
        EXPECT_EQ(store::Wk().EquipmentMarkup, c.def);
        EXPECT_EQ(costing::Costs(), pricedAlone(store::Wk()));
        EXPECT_FALSE(w->CmdExcel->isEnabled());
    }
}

TEST_F(SystemCostsWin, BlankCompanyGivesThePlainCaption)
{
    store::Prj().ClientData[1] = QStringLiteral("   ");
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Project Cost Breakdowns");
}

// Every activation copies the project data again and prices it: a markup
// accepted in the box but not committed is dropped.
TEST_F(SystemCostsWin, ActivationDropsAnUncommittedMarkup)
{
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    typeMarkup(w, "1.5");
    EXPECT_EQ(store::Wk().EquipmentMarkup, 1.5f);
    platform::Form other;
    other.Show();  // another window in front, then gone
    user::ProcessEvents();
    other.Unload();
    user::ProcessEvents();
    EXPECT_EQ(store::Wk().EquipmentMarkup, 1.35f);
    EXPECT_EQ(w->TxtMarkup->text(), "1.35");
    EXPECT_EQ(costing::Costs(), pricedAlone(store::Prj()));
}

// A markup typed as a percentage: asked about, read as one on Yes, kept as
// typed on No; the box says beside it that a markup multiplies the cost.
TEST_F(SystemCostsWin, AMarkupTypedAsAPercentageIsAskedAbout)
{
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->LabMarkupUnit);
    EXPECT_EQ(w->LabMarkupUnit->text(), costing::MarkupUnitText());
    EXPECT_TRUE(w->LabMarkupUnit->isVisible());
    dlg.answer(Answer::Yes, "Did you mean 20 %, a markup of 1.20?");
    typeMarkup(w, "20");
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(w->TxtMarkup->text(), "1.20");
    EXPECT_EQ(store::Wk().EquipmentMarkup, 1.2f);
    EXPECT_EQ(costing::Costs(), pricedAlone(store::Wk()));

    dlg.answer(Answer::No, "Did you mean 30 %, a markup of 1.30?");
    typeMarkup(w, "30");
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(w->TxtMarkup->text(), "30.00");
    EXPECT_EQ(store::Wk().EquipmentMarkup, 30.0f);
    // the markup in force is not asked about again
    const std::size_t asked = dlg.shown.size();
    typeMarkup(w, "30");
    EXPECT_EQ(dlg.shown.size(), asked);
}

// ---- list buttons ------------------------------------------------------------

TEST_F(SystemCostsWin, EachListButtonFillsTheColumns)
{
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    struct Case {
        platform::CommandButton* button;
        costing::ListKindCode kind;
        const char* caption;
        bool profit;
    } cases[] = {
        {w->CmdCustShort, costing::ListCustShort, "Customer Summary List with Total Price", true},
        {w->CmdCustLong, costing::ListCustLong, "Customer Detailed List with Unit Prices", true},
        {w->CmdDistShort, costing::ListDistShort, "Reseller Summary List with Total Cost", true},
        {w->CmdDistLong, costing::ListDistLong, "Detailed List with Dealer Unit Costs", true},
        {w->CmdCustMatList, costing::ListCustMaterials, "Customer Equipment List without Unit Costs", false},
        {w->CmdDistmatList, costing::ListDistMaterials, "Equipment List with Dealer Unit Costs", false},
    };
    const costing::CostTable& t = costing::Costs();
    const float profit = t.TotalPrice - t.TotalCost;
    const QString amount = "$" + platform::Format(profit, "#,###,###.00");
    const QString percent = platform::Format(float(double(profit) * 100.0 / double(t.TotalPrice)), "##0.0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        w->LabNote->setText("old note");
        // Hide the figures first so that a button that leaves them alone shows.
        w->DatProfit[0].setVisible(false);
        user::Click(c.button);
        user::Click(c.button);  // twice: the list once
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(w->LabNote->text(), "");
        EXPECT_EQ(costing::RunListKind(), c.kind);
        const costing::ListColumns shown = w->Shown();
        EXPECT_EQ(shown, expected(c.kind));
        EXPECT_GT(shown.col[3].size(), 5);
        if (c.profit) {
            EXPECT_TRUE(profitShown(w));
            EXPECT_EQ(w->DatProfit[0].text(), amount);
            EXPECT_EQ(w->DatProfit[1].text(), percent);
        } else {
            EXPECT_FALSE(w->DatProfit[0].isVisible());
        }
    }
}

TEST_F(SystemCostsWin, NothingPricedShowsNoProfit)
{
    const QString keepName = store::Prj().RackName;
    store::Prj() = costing_test::EmptyDesign();
    store::St().ServCostsDone = true;
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    for (platform::CommandButton* b : {w->CmdCustShort, w->CmdCustLong, w->CmdDistShort, w->CmdDistLong}) {
        user::Click(b);
        EXPECT_TRUE(profitHidden(w)) << b->objectName().toStdString();
    }
    typeMarkup(w, "2.5");
    EXPECT_TRUE(profitHidden(w));
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
}

// A list taller than the columns: scrolling one column scrolls all five,
// so each line stays side by side.
TEST_F(SystemCostsWin, ColumnsScrollTogether)
{
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    costing::ListColumns c;
    for (int i = 1; i <= 5; ++i)
        for (int r = 0; r < 120; ++r) c.col[i] << QString("%1-%2").arg(i).arg(r);
    w->ShowColumns(c);
    user::ProcessEvents();
    w->LstProd[3].scrollToItem(w->LstProd[3].item(100));
    user::ProcessEvents();
    const int top = w->LstProd[3].verticalScrollBar()->value();
    EXPECT_GT(top, 0);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(w->LstProd[i].verticalScrollBar()->value(), top) << i;
        EXPECT_EQ(w->LstProd[i].horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << i;
        EXPECT_EQ(w->LstProd[i].textElideMode(), Qt::ElideNone) << i;
    }
    // Only the frames' titles are blue.
    EXPECT_EQ(w->CmdCustLong->palette().color(QPalette::ButtonText), QColor(Qt::black));
    EXPECT_EQ(w->FramClient->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

// ---- the markup box ------------------------------------------------------------

TEST_F(SystemCostsWin, MarkupTypedAsAUserWould)
{
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    user::Click(w->CmdCustLong);
    const costing::CostTable before = costing::Costs();

    // A letter is taken out at once.
    user::Focus(w->TxtMarkup);
    EXPECT_EQ(w->LabNote->text(), "If you wish to change the equipment markup, enter the markup here.");
    w->TxtMarkup->selectAll();
    user::Key(w->TxtMarkup, Qt::Key_Delete);
    user::Type(w->TxtMarkup, "1.2a");
    EXPECT_EQ(w->TxtMarkup->text(), "1.2");
    user::Type(w->TxtMarkup, "56");
    user::Key(w->TxtMarkup, Qt::Key_Return);
    user::ProcessEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->CmdCustLong);
    EXPECT_EQ(w->TxtMarkup->text(), "1.26");
    EXPECT_EQ(store::Wk().EquipmentMarkup, 1.26f);
    EXPECT_EQ(store::Prj().EquipmentMarkup, 1.35f);  // not committed
    EXPECT_EQ(costing::Costs(), pricedAlone(store::Wk()));
    EXPECT_LT(costing::Costs().TotalPrice, before.TotalPrice);
    EXPECT_EQ(costing::Costs().TotalCost, before.TotalCost);
    // The detailed customer list on show is drawn with the new prices.
    EXPECT_EQ(w->Shown(), expected(costing::ListCustLong));
    EXPECT_TRUE(profitShown(w));
    const float profit = costing::Costs().TotalPrice - costing::Costs().TotalCost;
    EXPECT_EQ(w->DatProfit[0].text(), "$" + platform::Format(profit, "#,###,###.00"));

    // 1 is refused: the message, the markup in force again, nothing priced.
    const costing::CostTable accepted = costing::Costs();
    dlg.answer(Answer::Ok, "The entry says you are selling the equipment at, or less, than cost.");
    typeMarkup(w, "1");
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].title, "Pricing Error");
    EXPECT_EQ(dlg.shown[0].icon, platform::Icon::Critical);
    EXPECT_EQ(w->TxtMarkup->text(), "1.26");
    EXPECT_EQ(store::Wk().EquipmentMarkup, 1.26f);
    EXPECT_EQ(costing::Costs(), accepted);
    EXPECT_EQ(QApplication::focusWidget(), w->TxtMarkup);

    // The value in force again: nothing changes, the list is drawn again.
    w->LstProd[1].Clear();
    typeMarkup(w, "1.26");
    EXPECT_EQ(costing::Costs(), accepted);
    EXPECT_EQ(w->Shown(), expected(costing::ListCustLong));
    EXPECT_EQ(dlg.shown.size(), 1u);
}

TEST_F(SystemCostsWin, MarkupChangeLeavesTheResellerListAlone)
{
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    user::Click(w->CmdDistLong);
    const costing::ListColumns reseller = w->Shown();
    w->LstProd[3].AddItem("marker");
    typeMarkup(w, "1.8");
    EXPECT_EQ(store::Wk().EquipmentMarkup, 1.8f);
    EXPECT_EQ(w->Shown().col[3].last(), "marker");  // not drawn again
    EXPECT_EQ(costing::RunListKind(), costing::ListDistLong);
}

// Pasted and typed values: no handler error, the box shows a markup above 1
// or is refused, the edit buffer holds a markup above 1 that the project
// file keeps, and the table is the pricing of the edit buffer.
TEST_F(SystemCostsWin, HostileMarkupTexts)
{
    dlg.onUnexpected = [](const QString&) {};
    dlg.setAutoOk(true);
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    user::Click(w->CmdCustShort);
    QStringList texts = hostile::Pastes();
    texts << "1e40" << "340282346638528859811704284734443315" << "1.005" << "1.015" << "99999999999";
    for (int typed = 0; typed < 2; ++typed) {
        for (const QString& text : texts) {
            SCOPED_TRACE((typed ? "typed: " : "pasted: ") + text.toStdString());
            const std::size_t from = dlg.shown.size();
            user::Focus(w->TxtMarkup);
            if (typed) {
                w->TxtMarkup->selectAll();
                user::Key(w->TxtMarkup, Qt::Key_Delete);
                user::Type(w->TxtMarkup, text);
            } else {
                w->TxtMarkup->setText(text);
            }
            user::Focus(w->CmdCustShort);
            user::ProcessEvents();
            EXPECT_TRUE(hostile::HandlerErrors(dlg, from).isEmpty()) << hostile::HandlerErrors(dlg, from).join("|").toStdString();
            const float m = store::Wk().EquipmentMarkup;
            EXPECT_GT(m, 1.0f);
            EXPECT_TRUE(std::isfinite(m));
            EXPECT_EQ(platform::Val(w->TxtMarkup->text()), double(platform::RoundHalfEven(m, 2)))
                << w->TxtMarkup->text().toStdString();
            EXPECT_EQ(costing::Costs(), pricedAlone(store::Wk()));
            EXPECT_EQ(w->Shown(), expected(costing::ListCustShort));
            // The project file takes the edit buffer back as it is.
            const store::Store keep = store::St();
            store::Prj() = store::Wk();
            QString name;
            const QString path = tmp.path() + "/check.RCK";
            EXPECT_TRUE(store::SaveProjectFile(path, name).ok());
            EXPECT_TRUE(store::LoadProjectFile(path, name).ok());
            EXPECT_EQ(store::Prj().EquipmentMarkup, m);
            store::St() = keep;
        }
    }
    // Nothing reached the project data.
    EXPECT_EQ(store::Prj().EquipmentMarkup, 1.35f);
}

// ---- frames --------------------------------------------------------------------

TEST_F(SystemCostsWin, FramesFollowServCostsDone)
{
    for (bool done : {false, true}) {
        SCOPED_TRACE(done);
        platform::ResetForms();
        mainWin.Load();
        platform::SetMainWindow(&mainWin);
        store::St().ServCostsDone = done;
        costing::EnableSystemCostsFrames(done);
        auto* w = platform::ExistingFormInstance<SystemCostsWindow>();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->IsLoaded());
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->ActivatedSinceLoad());
        EXPECT_EQ(w->FramClient->isEnabled(), done);
        EXPECT_EQ(w->FramSeller->isEnabled(), done);
        EXPECT_TRUE(w->FramCorvane->isEnabled());
        // Again on the loaded window: the same window, frames set again.
        costing::EnableSystemCostsFrames(!done);
        EXPECT_EQ(platform::ExistingFormInstance<SystemCostsWindow>(), w);
        EXPECT_EQ(w->FramClient->isEnabled(), !done);
        costing::EnableSystemCostsFrames(done);
        ASSERT_EQ(open(), w);
        EXPECT_EQ(w->CmdCustLong->isEnabled(), done);
        EXPECT_EQ(w->TxtMarkup->isEnabled(), done);
        EXPECT_TRUE(w->CmdDistmatList->isEnabled());
        EXPECT_TRUE(w->CmdDone->isEnabled());
        EXPECT_TRUE(w->CmdCancel->isEnabled());
    }
}

// ---- Done, Cancel, the close box ---------------------------------------------------

TEST_F(SystemCostsWin, DoneRaisesTheStageCommitsAndAsks)
{
    struct Case {
        bool servCostsDone;
        int16_t stageBefore;
        QString file;
        Answer answer;
        int16_t stageAfter;
        const char* question;
    } cases[] = {
        {true, 6, "", Answer::Ok, 7, "You may save these data to a file with File/Save As."},
        {true, 7, "", Answer::Ok, 7, "You may save these data to a file with File/Save As."},
        {false, 5, "", Answer::Ok, 5, "You may save these data to a file with File/Save As."},
        {true, 6, "JOB.RCK", Answer::No, 7, "Save the data  to JOB.RCK?"},
        {true, 6, "JOB.RCK", Answer::Yes, 7, "Save the data  to JOB.RCK?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.question) + " stage " + std::to_string(c.stageBefore));
        platform::ResetForms();
        mainWin.Load();
        platform::SetMainWindow(&mainWin);
        dlg.clear();
        costing_test::FullSmallDesign(store::Prj());
        store::St().ServCostsDone = c.servCostsDone;
        store::St().ProjectStage = c.stageBefore;
        const QString path = tmp.filePath(c.file);
        QFile::remove(path);
        store::Run().ProjectFileName = c.file;
        store::Run().ProjectPath = c.file.isEmpty() ? QString() : path;
        SystemCostsWindow* w = open();
        ASSERT_TRUE(w);
        if (c.servCostsDone) typeMarkup(w, "1.6");
        else store::Wk().EquipmentMarkup = 1.6f;  // what the edit buffer holds is committed
        dlg.answer(c.answer, c.question);
        user::Click(w->CmdDone);
        user::ProcessEvents();
        EXPECT_TRUE(dlg.allUsed());
        ASSERT_EQ(dlg.shown.size(), 1u);
        EXPECT_EQ(dlg.shown[0].text, c.question);
        EXPECT_EQ(dlg.shown[0].title, "Save to File");
        EXPECT_FALSE(loaded());
        EXPECT_TRUE(mainWin.isEnabled());
        EXPECT_EQ(store::St().ProjectStage, c.stageAfter);
        EXPECT_EQ(store::Prj().EquipmentMarkup, 1.6f);
        EXPECT_EQ(QFile::exists(path) && !c.file.isEmpty(), c.answer == Answer::Yes);
    }
}

TEST_F(SystemCostsWin, CancelAskedThenStaysOrCloses)
{
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    typeMarkup(w, "1.7");
    dlg.answer(Answer::Cancel, "Ok to exit without saving changes?");
    user::Click(w->CmdCancel);
    user::ProcessEvents();
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].title, "Exit Total Cost Form");
    EXPECT_EQ(dlg.shown[0].buttons, platform::Buttons::OkCancel);
    EXPECT_TRUE(loaded());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(mainWin.isEnabled());

    dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
    user::Click(w->CmdCancel);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_FALSE(loaded());
    EXPECT_TRUE(mainWin.isEnabled());
    EXPECT_EQ(store::Prj().EquipmentMarkup, 1.35f);
    EXPECT_EQ(store::St().ProjectStage, 6);
}

TEST_F(SystemCostsWin, CloseBoxIsDoneAndANewOpeningStartsClear)
{
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    // An opening that ended with Cancel (left as it opened: no question)...
    user::Click(w->CmdCancel);
    user::ProcessEvents();
    EXPECT_FALSE(loaded());
    // ... leaves the close box of the next one the Done path.
    w = open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->CancelPressed);
    typeMarkup(w, "1.45");
    dlg.answer(Answer::Ok, "You may save these data to a file with File/Save As.");
    user::CloseWindow(w);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_FALSE(loaded());
    EXPECT_EQ(store::St().ProjectStage, 7);
    EXPECT_EQ(store::Prj().EquipmentMarkup, 1.45f);
}

// ---- hidden load and shut-down ---------------------------------------------------------

TEST_F(SystemCostsWin, HiddenLoadUnloadsSilentlyAtShutDown)
{
    store::Wk().EquipmentMarkup = 3;  // an edit buffer another window left
    store::St().ServCostsDone = false;
    costing::EnableSystemCostsFrames(false);
    const store::Store before = store::St();
    ASSERT_TRUE(loaded());
    platform::EndProgram();
    user::ProcessEvents();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(loaded());
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(store::St().ProjectStage, before.ProjectStage);
    EXPECT_EQ(store::Prj(), before.Prj);
}

TEST_F(SystemCostsWin, ShutDownWhileOpenAsksNothing)
{
    struct Case {
        bool cancelPressed;
        int16_t appClosing;
    } cases[] = {{false, -1}, {false, 0}, {true, -1}, {true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cancelPressed) + " closing " + std::to_string(c.appClosing));
        platform::ResetForms();
        platform::SetExitHook([this] { ++exits; });
        mainWin.Load();
        platform::SetMainWindow(&mainWin);
        dlg.clear();
        costing_test::FullSmallDesign(store::Prj());
        store::St().ProjectStage = 6;
        store::Run().ProjectFileName = "JOB.RCK";
        SystemCostsWindow* w = open();
        ASSERT_TRUE(w);
        typeMarkup(w, "1.9");
        w->CancelPressed = c.cancelPressed;
        store::Run().AppClosing = c.appClosing;
        platform::EndProgram();
        user::ProcessEvents();
        store::Run().AppClosing = 0;
        EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
        EXPECT_FALSE(loaded());
        // The Done path commits and raises the stage; the Cancel path drops the edits.
        EXPECT_EQ(store::Prj().EquipmentMarkup, c.cancelPressed ? 1.35f : 1.9f);
        EXPECT_EQ(store::St().ProjectStage, c.cancelPressed ? 6 : 7);
    }
}

// ---- "Change Service Markup" -------------------------------------------------------------

TEST_F(SystemCostsWin, ChangeServiceMarkupCommitsAndSetsStageFive)
{
    store::St().ProjectStage = 7;
    std::vector<std::pair<int, int>> opened;
    costing::SetServiceWindowOpener([&](int wd, int ht) { opened.emplace_back(wd, ht); });
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    typeMarkup(w, "1.55");
    user::Click(w->CmdMark);
    EXPECT_EQ(store::Prj().EquipmentMarkup, 1.55f);
    EXPECT_EQ(store::St().ProjectStage, 5);
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{11300, 8420}}));
    EXPECT_TRUE(loaded());
    // A later Cancel no longer undoes the committed markup.
    dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
    user::Click(w->CmdCancel);
    user::ProcessEvents();
    EXPECT_EQ(store::Prj().EquipmentMarkup, 1.55f);
    EXPECT_EQ(store::St().ProjectStage, 5);
}

// ---- printing and the export ---------------------------------------------------------------

TEST_F(SystemCostsWin, PrintButtonsShowTheirListAndPrintIt)
{
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    struct Case {
        platform::CommandButton* button;
        costing::ListKindCode kind;
        const char* title;
        const char* noteAfter;
    } cases[] = {
        {w->CmdCustShortPrt, costing::ListCustShort, "SUMMARY PROJECT BREAKDOWN", ""},
        {w->CmdCustLongPrt, costing::ListCustLong, "DETAILED PROJECT BREAKDOWN", ""},
        {w->CmdDistShortPrt, costing::ListDistShort, "SUMMARY PROJECT BREAKDOWN", ""},
        {w->CmdDistLongPrt, costing::ListDistLong, "DETAILED PROJECT BREAKDOWN", ""},
        {w->CmdCustMatListPrt, costing::ListCustMaterials, "CUSTOMER EQUIPMENT LIST", ""},
        // The reseller equipment list's button leaves the note as its list left it.
        {w->CmdDistMatListPrt, costing::ListDistMaterials, "RESELLER EQUIPMENT LIST", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        platform::RecordingPrinter rec;
        platform::SetPrinter(&rec);
        user::Click(c.button);
        platform::SetPrinter(nullptr);
        EXPECT_EQ(costing::RunListKind(), c.kind);
        EXPECT_EQ(w->Shown(), expected(c.kind));
        EXPECT_EQ(rec.EndDocCount(), 1);
        EXPECT_TRUE(rec.Transcript().contains(c.title));
        EXPECT_EQ(w->LabNote->text(), c.noteAfter);
    }
    EXPECT_TRUE(dlg.shown.empty());
}

// On the "PDF file" printer each print button's note tells where the file
// went, with its full path; a full disk says why and names no file.
TEST_F(SystemCostsWin, OnThePdfPrinterTheNoteTellsWhereTheFileWent)
{
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    QTemporaryDir dir;
    platform::SetPdfFolder(dir.path());
    auto pdf = platform::QtPrinter::Pdf();
    platform::SetPrinter(pdf.get());
    for (platform::CommandButton* b : {w->CmdCustShortPrt, w->CmdCustLongPrt, w->CmdDistShortPrt, w->CmdDistLongPrt,
                                       w->CmdCustMatListPrt, w->CmdDistMatListPrt}) {
        SCOPED_TRACE(b->text().toStdString());
        const int before = platform::PdfFilesWritten();
        user::Click(b);
        ASSERT_EQ(platform::PdfFilesWritten(), before + 1);
        const QString file = platform::LastPdfFile();
        EXPECT_EQ(w->LabNote->text(), "PDF file written: " + file);
        EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        EXPECT_TRUE(testsupport::HasPdfHeader(file));
    }
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();

    dlg.answer(Answer::Ok, "File too large");
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    {
        testfile::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.ok());
        user::Click(w->CmdCustLongPrt);
    }
    platform::SetPrinter(nullptr);
    platform::SetPdfFolder(QString());
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(w->LabNote->text(), "");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
}

TEST_F(SystemCostsWin, APrinterFailureIsShownAndTheWindowGoesOn)
{
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    platform::RecordingPrinter rec;
    rec.FailAtEndDoc("Paper jam");
    platform::SetPrinter(&rec);
    dlg.answer(Answer::Ok, "Paper jam");
    user::Click(w->CmdDistLongPrt);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].title, "Print Error");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Shown(), expected(costing::ListDistLong));
}

TEST_F(SystemCostsWin, ExportWritesTheWorkbookAndDisablesTheButton)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    testui::ScopedUserFolders folders(home.filePath("Documents"), home.filePath("data"));
    QStringList opened;
    platform::SetDocumentOpener([&](const QString& p) {
        opened << p;
        return true;
    });
    store::St().ExportAllowed = true;
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->CmdExcel->isEnabled());
    user::Click(w->CmdExcel);
    platform::SetDocumentOpener(nullptr);
    ASSERT_EQ(opened.size(), 1);
    // In the documents folder, made for it.
    EXPECT_EQ(QFileInfo(opened[0]).absolutePath(), home.filePath("Documents"));
    EXPECT_TRUE(QFile::exists(opened[0]));
    EXPECT_TRUE(opened[0].endsWith(".xlsx"));
    EXPECT_FALSE(w->CmdExcel->isEnabled());
    EXPECT_FALSE(store::St().ExportAllowed);
    EXPECT_EQ(w->LabNote->text(), "Lists saved to " + opened[0] +
                                      ".  To recopy data to spreadsheet, close PROGRAM and then reopen.");
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
}

// A shell script standing in for the desktop's opener at `path` ("" when it
// cannot be written).
QString OpenerScript(const QString& path, const char* body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return QString();
    f.write(QByteArray("#!/bin/sh\n") + body);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// On a desktop where nothing opens a workbook the desktop's opener fails:
// the user is told where the lists went, with the file's full path.
TEST_F(SystemCostsWin, AWorkbookNoApplicationOpensIsReportedWithItsFullPath)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    testui::ScopedUserFolders folders(home.filePath("Documents"), home.filePath("data"));
    // The desktop's opener as xdg-open behaves with no application for the type.
    const QString opener = OpenerScript(home.filePath("xdg-open"),
                                        "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    ASSERT_FALSE(opener.isEmpty());
    platform::SetDesktopOpenerProgram(opener);
    store::St().ExportAllowed = true;
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    dlg.answer(Answer::Ok, "no application could open the file");
    user::Click(w->CmdExcel);
    platform::SetDesktopOpenerProgram(QString());
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(dlg.shown.size(), 1u);
    const QStringList files = QDir(home.filePath("Documents")).entryList({"*.xlsx"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join("|").toStdString();
    const QString full = QDir(home.filePath("Documents")).absoluteFilePath(files[0]);
    EXPECT_EQ(dlg.shown[0].text, "The lists were saved, but no application could open the file:\n" + full);
    EXPECT_FALSE(w->CmdExcel->isEnabled());
}

// The desktop's opener still running when the program stops waiting, then
// failing (a desktop opener gave up after about 20 seconds): the note named
// the workbook at once, and the late failure still reaches the user.
TEST_F(SystemCostsWin, AnOpenerThatFailsLateIsStillReported)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    testui::ScopedUserFolders folders(home.filePath("Documents"), home.filePath("data"));
    const QString opener = OpenerScript(home.filePath("slow-open"), "sleep 1\nexit 4\n");
    ASSERT_FALSE(opener.isEmpty());
    platform::SetDesktopOpenerProgram(opener, 200);
    store::St().ExportAllowed = true;
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    user::Click(w->CmdExcel);
    platform::SetDesktopOpenerProgram(QString());
    const QDir documents(home.filePath("Documents"));
    const QStringList files = documents.entryList({"*.xlsx"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join("|").toStdString();
    const QString full = documents.absoluteFilePath(files[0]);
    EXPECT_TRUE(w->LabNote->text().startsWith("Lists saved to " + full)) << w->LabNote->text().toStdString();
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    // the opener ends a little later, failing: one box with the path
    dlg.answer(Answer::Ok, "no application could open the file");
    QElapsedTimer t;
    t.start();
    while (dlg.shown.empty() && t.elapsed() < 10000) {
        user::ProcessEvents();
        QThread::msleep(20);
    }
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].text, "The lists were saved, but no application could open the file:\n" + full);
    EXPECT_TRUE(dlg.allUsed());
}

} // namespace

// ---- the proposal and the whole names -------------------------------------------

TEST_F(SystemCostsWin, PrintProposalIsOneJobAndFollowsTheCustomerFrame)
{
    for (bool done : {false, true}) {
        SCOPED_TRACE(done);
        store::St().ServCostsDone = done;
        SystemCostsWindow* w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->CmdProposal->isEnabled(), done);
        EXPECT_EQ(w->CmdProposal->isEnabled(), w->CmdCustLongPrt->isEnabled());
        if (!done) {
            w->CancelPressed = true;
            dlg.answer(Answer::Ok, "without saving");
            w->Unload();
            continue;
        }
        platform::RecordingPrinter rec;
        platform::SetPrinter(&rec);
        user::Click(w->CmdProposal);
        platform::SetPrinter(nullptr);
        EXPECT_EQ(rec.EndDocCount(), 1);
        ASSERT_EQ(rec.Pages().size(), 1u);
        const QString t = rec.Transcript();
        for (const char* title : {"SOUND MASKING SYSTEM PROPOSAL", "SUMMARY PROJECT BREAKDOWN",
                                  "DETAILED PROJECT BREAKDOWN", "CUSTOMER EQUIPMENT LIST"})
            EXPECT_TRUE(t.contains(title)) << title;
        EXPECT_FALSE(t.contains("RESELLER"));
        EXPECT_EQ(w->LabNote->text(), "");
        EXPECT_TRUE(w->isVisible());
    }
}

// On the PDF printer the note names the file written, as every other print
// does, and the file's Title gives the project and the customer.
TEST_F(SystemCostsWin, PrintProposalNamesThePdfItWrote)
{
    store::St().ServCostsDone = true;
    store::Prj().ClientData[1] = "HARBOR OFFICES";
    store::Prj().ClientData[8] = "Third floor fit-out";
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->CmdProposal->isEnabled());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::SetPdfFolder(dir.path());
    auto pdf = platform::QtPrinter::Pdf();
    platform::SetPrinter(pdf.get());
    // The file's name and folder are asked for; the name offered names the
    // customer and the project.
    dlg.file(dir.filePath("Harbor proposal"));
    user::Click(w->CmdProposal);
    ASSERT_EQ(dlg.saveRequests.size(), 1u);
    EXPECT_EQ(dlg.saveRequests[0].fileName, "HARBOR OFFICES – Third floor fit-out.pdf");
    EXPECT_EQ(dlg.saveRequests[0].title, "Save Proposal As");
    const QString file = platform::LastPdfFile();
    EXPECT_EQ(file, dir.filePath("Harbor proposal.pdf"));
    ASSERT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    // Again to the same file: asked before it is replaced; No keeps it.
    const QByteArray first = testfile::ReadBytes(file);
    dlg.file(file);
    dlg.answer(Answer::No, "The file already exists.");
    user::Click(w->CmdProposal);
    EXPECT_EQ(testfile::ReadBytes(file), first);
    // A cancelled dialog prints nothing.
    const int written = platform::PdfFilesWritten();
    dlg.file(QString());
    user::Click(w->CmdProposal);
    EXPECT_EQ(platform::PdfFilesWritten(), written);
    platform::SetPrinter(nullptr);
    platform::SetPdfFolder(QString());
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(dlg.shown.size(), 1u) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Harbor proposal.pdf"});
    EXPECT_EQ(w->LabNote->text(), "PDF file written: " + file);
    const QString info = testsupport::PopplerOutput("pdfinfo", file);
    if (info.isNull()) GTEST_SKIP() << "poppler-utils not installed";
    EXPECT_TRUE(info.contains(QRegularExpression(
        "Title:\\s+Sound Masking System Proposal \u2013 Third floor fit-out \u2013 HARBOR OFFICES\n")))
        << info.toStdString();
}

TEST_F(SystemCostsWin, APrinterFailureOnTheProposalIsShownOnce)
{
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    platform::RecordingPrinter rec;
    rec.FailAtEndDoc("Paper jam", -1);
    platform::SetPrinter(&rec);
    dlg.answer(Answer::Ok, "Paper jam");
    user::Click(w->CmdProposal);
    platform::SetPrinter(nullptr);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].title, "Print Error");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(SystemCostsWin, ANameCutOffByItsColumnIsWholeInItsTooltip)
{
    for (int i = 1; i <= 6; ++i)
        store::Cat().GenTable[i].Name += QStringLiteral(", with two paging inputs and a clock-based level scheduler");
    SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    user::Click(w->CmdCustLong);
    platform::ListBox& names = w->LstProd[3];
    ASSERT_GT(names.count(), 0);
    int cut = 0;
    for (int r = 0; r < names.count(); ++r) {
        const QListWidgetItem* item = names.item(r);
        const int width = names.fontMetrics().horizontalAdvance(item->text());
        const int room = names.viewport()->width();
        SCOPED_TRACE(item->text().toStdString());
        // a name cut off by the column is whole in its tooltip; one that
        // fits, and the heading rule, have none
        if (item->text().startsWith("====")) {
            EXPECT_TRUE(item->toolTip().isEmpty());
        } else if (width > room) {
            EXPECT_EQ(item->toolTip(), item->text());
            ++cut;
        } else if (width < room - 8) {
            EXPECT_TRUE(item->toolTip().isEmpty());
        }
    }
    EXPECT_GE(cut, 1);  // the generator's name does not fit the column
}
