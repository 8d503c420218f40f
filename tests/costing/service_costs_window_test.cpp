// The Service Costs window driven on the offscreen platform: opening both
// ways, the activation and its order, the labour source and method rows,
// every box through the keys a user types, Enter and Tab, the help panels,
// the markup file buttons and Revert, Done with its questions, Cancel, the
// close box, the program's shut-down and the screen print.
#include <QFile>
#include <QWindow>

#include <algorithm>
#include <optional>

#include "costing/markup_file.h"
#include "platform/key_codes.h"
#include "service_window_fixture.h"

using platform::Answer;
using service_test::ServiceWindowTest;
namespace user = platform::user;

namespace {

bool Yellowed(const QWidget& w) { return w.palette().color(QPalette::Window) == QColor(255, 255, 0); }
bool Shown(const QWidget& w) { return w.isVisibleTo(w.window()); }

} // namespace

TEST_F(ServiceWindowTest, OpensFromTheMenuWithTheProjectPriced)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(w->size(), QSize(platform::TwipsToPixels(10850), platform::TwipsToPixels(8620)));
    EXPECT_EQ(w->windowTitle(), "Service and Wire Costs for HARBOR OFFICES");
    EXPECT_EQ(platform::MainWindowHolds(), 1);
    EXPECT_FALSE(main.isEnabled());
    EXPECT_TRUE(w->OptDistrib[1].value());
    // Overall and line markups take the services markup; the rate the default.
    EXPECT_EQ(w->TxtMarkup[1].text(), "1.40");
    EXPECT_EQ(w->TxtMarkup[2].text(), "1.40");
    EXPECT_EQ(w->TxtLMark[7].text(), "1.40");
    EXPECT_EQ(w->TxtSMark[9].text(), "1.40");
    EXPECT_FALSE(w->CmdRevert[1].isEnabled());
    EXPECT_FALSE(w->CmdRevert[2].isEnabled());
    EXPECT_EQ(w->LabLabor[7].text(), "Labor, Install($/Spkr)");
    EXPECT_EQ(w->TxtLCost[7].text(), "24.00");
    EXPECT_EQ(w->LabLCost7->text(), "960.00");
    EXPECT_EQ(w->LabLPrice[7].text(), "1344.00");
    EXPECT_EQ(w->LabSubLCost->text(), "$960.00");
    EXPECT_EQ(w->LabSubLPrice->text(), "$1,344.00");
    EXPECT_EQ(w->LabSubSCost->text(), "");
    EXPECT_FALSE(Shown(w->TxtLCost[8]));
    EXPECT_EQ(w->TxtLCost[1].text(), "");
    EXPECT_EQ(w->LabLPrice[1].text(), "0.00");
    // Wire data of a system with wire.
    EXPECT_TRUE(w->FramWire->isEnabled());
    EXPECT_EQ(w->LabWireLeng->text(), "Estimated Average Home Run Length Ft");
    EXPECT_EQ(w->LabWireCost[1].text(), "Cost of Home Run Wire $/1000 Ft");
    EXPECT_EQ(w->LabWireCost[2].text(), "Cost of Zone Wire $/1000 Ft");
    EXPECT_EQ(w->TxtWireLeng->text(), "100");
    EXPECT_EQ(w->TxtWireCost[1].text(), "150.00");
    EXPECT_EQ(w->TxtWireCost[2].text(), "90.00");
    // Nothing is missing: "Done" is enabled and the note empty.
    EXPECT_TRUE(w->CmdDone->isEnabled());
    // The first box has the focus and its prompt.
    EXPECT_EQ(Focused(), &w->TxtLCost[1]);
    EXPECT_EQ(w->LabNote->text(),
              "Enter your design costs. Step through each field with ENTER or TAB until DONE is enabled.");
    EXPECT_TRUE(w->CmdGetMarkup->isEnabled());
    EXPECT_TRUE(w->CmdPrtScr->isVisible());
    EXPECT_FALSE(w->FramInfo->isVisible());
    // The project data are untouched until Done.
    EXPECT_EQ(store::Prj().InstRatePerSpkr, 0.f);
    EXPECT_EQ(store::Wk().InstRatePerSpkr, 24.f);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
}

TEST_F(ServiceWindowTest, OpensFromTheSystemCostsWindowAtItsSize)
{
    ASSERT_TRUE(Open(true));
    EXPECT_EQ(w->size(), QSize(platform::TwipsToPixels(11300), platform::TwipsToPixels(8420)));
    // Every control lies inside the window at both sizes.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c->parentWidget() == w && c != w->FramInfo) {
            EXPECT_TRUE(w->rect().contains(c->geometry())) << c->metaObject()->className();
        }
    }
}

TEST_F(ServiceWindowTest, CaptionByCompanyAndSystemType)
{
    struct Case {
        const char* company;
        int16_t type;
        const char* caption;
    };
    const Case cases[] = {
        {"HARBOR OFFICES", store::SysTwoZone, "Service and Wire Costs for HARBOR OFFICES"},
        {"  ", store::SysTwoZone, "Service and Wire Costs"},
        {"SOLO DESK", store::SysRaveVezudu1, "Service Costing for SOLO DESK"},
        {"", store::SysRaveVezudu1, "Service Costing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        store::Prj().ClientData[1] = QString::fromLatin1(c.company);
        store::Prj().SystemType = c.type;
        ASSERT_TRUE(Open());
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.caption));
        dlg.answer(Answer::Ok, "Ok to exit without saving any changes?");
        user::Click(w->CmdCancel);
        ASSERT_TRUE(Closed());
    }
}

// The option of the project's source is selected without running the
// change (which would set the subcontractor cost aside); the overall markup
// is settled before the line markups take it; a system of one masker has
// no wire, and its lengths become 0 in the edit buffer only.
TEST_F(ServiceWindowTest, ActivationEffectsInTheirOrder)
{
    store::ProjectRecord& p = store::Prj();
    p.LaborCost[store::LaborSubcontract] = 500;
    p.OverallMarkup[store::OverallLabor] = 0.99f;
    p.OverallMarkup[store::OverallOther] = 1;
    p.OtherMarkup[2] = 0.5f;
    p.SystemType = store::SysRaveVezudu1;
    ASSERT_TRUE(Open());
    const store::ProjectRecord& wk = store::Wk();
    EXPECT_EQ(w->TxtLCost[3].text(), "500.00");
    EXPECT_EQ(wk.LaborCost[store::LaborSubcontract], 500.f);
    EXPECT_EQ(w->LabLPrice[3].text(), "700.00");
    EXPECT_EQ(w->TxtMarkup[1].text(), "1.40");
    EXPECT_EQ(w->TxtLMark[1].text(), "1.40");
    EXPECT_EQ(w->TxtMarkup[2].text(), "1.00");
    EXPECT_EQ(w->TxtSMark[1].text(), "1.00");
    EXPECT_EQ(w->TxtSMark[2].text(), "0.50");
    EXPECT_FALSE(w->FramWire->isEnabled());
    EXPECT_EQ(w->TxtWireLeng->text(), "");
    EXPECT_EQ(wk.HomeRunLeng, 0.f);
    EXPECT_EQ(wk.ZoneWireLeng, 0.f);
    EXPECT_EQ(store::Prj().HomeRunLeng, 100.f);
    EXPECT_TRUE(w->CmdDone->isEnabled());

    // Coming back to the window copies the project data in again: an
    // overall markup typed since is gone.
    Enter(&w->TxtMarkup[1], "2", &w->TxtLCost[1]);
    EXPECT_EQ(w->TxtLMark[1].text(), "2.00");
    const int before = w->ActivationCount();
    platform::Form other;
    other.Show();
    user::ProcessEvents();
    other.Unload();
    user::ProcessEvents();
    EXPECT_EQ(w->ActivationCount(), before + 1);
    EXPECT_EQ(w->TxtMarkup[1].text(), "1.40");
    EXPECT_EQ(w->TxtLMark[1].text(), "1.40");
    EXPECT_EQ(store::Wk().OverallMarkup[store::OverallLabor], 1.4f);
    EXPECT_FALSE(w->CmdRevert[1].isEnabled());
}

// The rows each labour source and method shows, and which ones are yellow.
TEST_F(ServiceWindowTest, SourceAndMethodSwitchTheRows)
{
    struct Case {
        int16_t source, method;
        bool install, hours, subcontractYellow;
        int costBoxes;
    };
    const Case cases[] = {
        {store::LaborInternalOnly, store::LaborPerSpkr, true, false, false, 7},
        {store::LaborInternalOnly, store::LaborPerHour, true, true, false, 8},
        {store::LaborSubOnly, store::LaborPerSpkr, false, false, true, 6},
        {store::LaborSubOnly, store::LaborPerHour, false, false, true, 6},
        {store::LaborBoth, store::LaborPerSpkr, true, false, true, 7},
        {store::LaborBoth, store::LaborPerHour, true, true, true, 8},
    };
    for (const Case& c : cases) {
        for (bool byClick : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "source " << c.source << " method " << c.method
                                              << (byClick ? " clicked" : " opened"));
            store::Prj().LaborMethod = c.method;
            store::Prj().LaborSource = byClick ? int16_t(store::LaborInternalOnly) : c.source;
            ASSERT_TRUE(Open());
            if (byClick) user::Click(&w->OptDistrib[c.source]);
            EXPECT_TRUE(w->OptDistrib[c.source].value());
            EXPECT_EQ(store::Wk().LaborSource, c.source);
            for (QWidget* x : {static_cast<QWidget*>(&w->LabLabor[7]), static_cast<QWidget*>(&w->TxtLCost[7]),
                               static_cast<QWidget*>(&w->TxtLMark[7]), static_cast<QWidget*>(&w->LabLPrice[7]),
                               static_cast<QWidget*>(w->LabLCost7)}) {
                EXPECT_EQ(Shown(*x), c.install);
                if (c.install) {
                    EXPECT_TRUE(Yellowed(*x));
                }
            }
            EXPECT_EQ(Shown(w->TxtLCost[8]), c.hours);
            EXPECT_EQ(Shown(w->LabLabor[8]), c.hours);
            if (c.hours) {
                EXPECT_EQ(w->LabLabor[8].text(), "Labor, Install(Hrs/Spkr)");
                EXPECT_EQ(w->LabLabor[7].text(), "Labor, Install($/Hr)");
                EXPECT_EQ(w->TxtLCost[7].text(), "48.00");
                EXPECT_EQ(w->TxtLCost[8].text(), "0.50");
                EXPECT_TRUE(Yellowed(w->TxtLCost[8]));
            }
            EXPECT_EQ(Yellowed(w->TxtLCost[3]), c.subcontractYellow);
            EXPECT_EQ(Yellowed(w->LabLabor[3]), c.subcontractYellow);
            EXPECT_EQ(costing::RunServiceState().LaborCostBoxCount, c.costBoxes);
            // Under Sub Contractor Only the subcontractor cost is required and
            // the installation is not priced.
            if (c.source == store::LaborSubOnly) {
                EXPECT_FALSE(w->CmdDone->isEnabled());
                if (byClick) {
                    EXPECT_EQ(w->LabNote->text(), "The following items require data: subcontractor cost");
                }
                EXPECT_EQ(w->LabSubLPrice->text(), "");
            }
            dlg.answer(Answer::Ok, "Ok to exit without saving any changes?");
            user::Click(w->CmdCancel);
            ASSERT_TRUE(Closed());
        }
    }
}

// Internal Only sets the subcontractor cost aside and clears its box; Both
// brings it back. A double-click on Internal Only keeps the cost set aside.
TEST_F(ServiceWindowTest, InternalOnlySetsTheSubcontractorCostAside)
{
    store::Prj().LaborSource = store::LaborBoth;
    ASSERT_TRUE(Open());
    Enter(&w->TxtLCost[3], "750", &w->TxtLCost[4]);
    EXPECT_EQ(w->LabLPrice[3].text(), "1050.00");
    user::DoubleClick(&w->OptDistrib[1]);
    EXPECT_EQ(w->TxtLCost[3].text(), "");
    EXPECT_EQ(store::Wk().LaborCost[store::LaborSubcontract], 0.f);
    EXPECT_EQ(w->LabLPrice[3].text(), "0.00");
    EXPECT_FALSE(Yellowed(w->TxtLCost[3]));
    user::Click(&w->OptDistrib[3]);
    EXPECT_EQ(w->TxtLCost[3].text(), "750.00");
    EXPECT_EQ(store::Wk().LaborCost[store::LaborSubcontract], 750.f);
    EXPECT_TRUE(Yellowed(w->TxtLCost[3]));
    EXPECT_TRUE(w->CmdDone->isEnabled());
}

// Every box through the keys a user types: a letter after the digits is
// taken out at once; leaving the box stores the value, shows it in the
// box's format and reprices.
TEST_F(ServiceWindowTest, EveryBoxTakesTypedKeys)
{
    store::Prj().LaborMethod = store::LaborPerHour;
    ASSERT_TRUE(Open());
    struct Case {
        costing::BoxRef box;
        const char* typed;
        const char* shown;
        float stored;
    };
    using F = costing::BoxFamily;
    std::vector<Case> cases;
    for (int i = 1; i <= 6; ++i) cases.push_back({{F::LaborCost, i}, "12.125x", "12.12", 12.12f});
    cases.push_back({{F::LaborCost, 7}, "55.5q", "55.50", 55.5f});
    cases.push_back({{F::LaborCost, 8}, "0.75z", "0.75", 0.75f});
    for (int i = 1; i <= 7; ++i) cases.push_back({{F::LaborMark, i}, "1.375k", "1.38", 1.38f});
    for (int i = 1; i <= 9; ++i) cases.push_back({{F::OtherCost, i}, "40y", "40.00", 40.f});
    for (int i = 1; i <= 9; ++i) cases.push_back({{F::OtherMark, i}, "0.8m", "1.00", 1.f});
    cases.push_back({{F::WireCost, 1}, "175.5a", "175.5", 175.5f});
    cases.push_back({{F::WireCost, 2}, "1500b", "1500", 1500.f});
    cases.push_back({{F::WireLeng, 1}, "101.5c", "102", 102.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.box.family) << "(" << c.box.index << ") " << c.typed);
        platform::TextBox& box = w->Box(c.box);
        testui::Replace(&box, QString::fromLatin1(c.typed));
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(box.text(), typed.left(typed.size() - 1));  // the letter was taken out
        user::Focus(w->CmdCancel);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown));
        const store::ProjectRecord& wk = store::Wk();
        float stored = 0;
        switch (c.box.family) {
        case F::LaborCost:
            stored = c.box.index <= 6 ? wk.LaborCost[c.box.index]
                                      : c.box.index == 7 ? wk.InstRatePerHr : wk.InstHrsPerSpkr;
            break;
        case F::LaborMark: stored = wk.LaborMarkup[c.box.index]; break;
        case F::OtherCost: stored = wk.OtherCost[c.box.index]; break;
        case F::OtherMark: stored = wk.OtherMarkup[c.box.index]; break;
        case F::WireCost: stored = c.box.index == 1 ? wk.HomeRunWireCost : wk.ZoneWireCost; break;
        case F::WireLeng: stored = wk.HomeRunLeng; break;
        case F::Overall: break;
        }
        EXPECT_EQ(stored, c.stored);
    }
    // The prices follow: line 1 at 12.12 x 1.38, other line 1 at 40 x 1.
    EXPECT_EQ(w->LabLPrice[1].text(), "16.73");
    EXPECT_EQ(w->LabSPrice[1].text(), "40.00");
    EXPECT_EQ(w->LabSubSCost->text(), "$360.00");
    // 40 speakers x 0.75 hours x $55.50, marked up 1.38.
    EXPECT_EQ(w->LabLCost7->text(), "1665.00");
    EXPECT_EQ(w->LabLPrice[7].text(), "2297.70");
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
}

TEST_F(ServiceWindowTest, OverallMarkupCopiesIntoItsGroupAndRevertPutsItBack)
{
    ASSERT_TRUE(Open());
    Enter(&w->TxtLMark[2], "1.9", &w->TxtLCost[1]);
    Enter(&w->TxtMarkup[1], "1.6", &w->TxtLCost[1]);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(w->TxtLMark[i].text(), "1.60") << i;
    EXPECT_EQ(w->TxtSMark[1].text(), "1.40");
    EXPECT_TRUE(w->CmdRevert[1].isEnabled());
    EXPECT_FALSE(w->CmdRevert[2].isEnabled());
    EXPECT_EQ(w->LabLPrice[7].text(), "1536.00");
    user::Click(&w->CmdRevert[1]);
    EXPECT_EQ(w->TxtMarkup[1].text(), "1.40");
    EXPECT_EQ(w->TxtLMark[2].text(), "1.90");
    EXPECT_EQ(w->TxtLMark[1].text(), "1.40");
    EXPECT_EQ(w->LabLPrice[7].text(), "1344.00");
    EXPECT_FALSE(w->CmdRevert[1].isEnabled());

    // A markup of 1 is refused and the box takes the focus back.
    dlg.answer(Answer::Ok, "The entry says you are selling the project at, or less, than cost.");
    Enter(&w->TxtMarkup[2], "1", &w->TxtLCost[1]);
    EXPECT_EQ(dlg.shown.back().title, "Pricing Error");
    EXPECT_EQ(w->TxtMarkup[2].text(), "1.40");
    EXPECT_EQ(Focused(), &w->TxtMarkup[2]);
    EXPECT_EQ(store::Wk().OverallMarkup[store::OverallOther], 1.4f);
    EXPECT_TRUE(dlg.allUsed());
}

// A service markup typed as a percentage: asked about, read as one on Yes
// (and copied into its group like any overall markup), kept on No.
TEST_F(ServiceWindowTest, AMarkupTypedAsAPercentageIsAskedAbout)
{
    ASSERT_TRUE(Open());
    dlg.answer(Answer::Yes, "Did you mean 30 %, a markup of 1.30?");
    Enter(&w->TxtMarkup[1], "30", &w->TxtLCost[1]);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(w->TxtMarkup[1].text(), "1.30");
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(w->TxtLMark[i].text(), "1.30") << i;
    EXPECT_EQ(store::Wk().OverallMarkup[store::OverallLabor], 1.3f);

    dlg.answer(Answer::No, "Service Markup 25.00 sells each item at 25 times its cost.");
    Enter(&w->TxtSMark[2], "25", &w->TxtLCost[1]);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(w->TxtSMark[2].text(), "25.00");
    EXPECT_EQ(store::Wk().OtherMarkup[2], 25.0f);
    // the markup in force, and a usual one, are not asked about
    const std::size_t asked = dlg.shown.size();
    Enter(&w->TxtSMark[2], "25", &w->TxtLCost[1]);
    Enter(&w->TxtSMark[3], "1.8", &w->TxtLCost[1]);
    EXPECT_EQ(dlg.shown.size(), asked) << dlg.texts().join("|").toStdString();
}

TEST_F(ServiceWindowTest, RefusedInstallationEntriesPutTheValueInForceBack)
{
    ASSERT_TRUE(Open());
    dlg.answer(Answer::Ok, "You must enter a cost for $/Speaker");
    Enter(&w->TxtLCost[7], "", &w->TxtSCost[1]);
    EXPECT_EQ(dlg.shown.back().title, "Cost Error");
    EXPECT_EQ(w->TxtLCost[7].text(), "24.00");
    EXPECT_EQ(Focused(), &w->TxtSCost[1]);
    EXPECT_EQ(w->LabLCost7->text(), "960.00");
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(ServiceWindowTest, WireCostWarningAndRequiredCheck)
{
    store::Prj().ZoneWireCost = 0;
    ASSERT_TRUE(Open());
    EXPECT_FALSE(w->CmdDone->isEnabled());
    // Enter leaves the zone wire box for "Cancel" while "Done" is disabled;
    // the entry enables "Done".
    testui::Retype(&w->TxtWireCost[2], "95");
    EXPECT_TRUE(w->CmdDone->isEnabled());
    EXPECT_EQ(Focused(), w->CmdCancel);
    EXPECT_EQ(store::Wk().ZoneWireCost, 95.f);
    // With "Done" enabled Enter leads there, and the range warning stays in the note.
    testui::Retype(&w->TxtWireCost[2], "9.99");
    EXPECT_EQ(Focused(), w->CmdDone);
    EXPECT_EQ(w->LabNote->text(), "The cost for zone wire appears out of the normal range.");
    EXPECT_EQ(w->TxtWireCost[2].text(), "9.99");
    EXPECT_EQ(store::Wk().ZoneWireCost, 9.99f);
    // 1500 is in the normal range.
    testui::Retype(&w->TxtWireCost[2], "1500");
    EXPECT_EQ(Focused(), w->CmdDone);
    EXPECT_EQ(w->LabNote->text(), "");
}

TEST_F(ServiceWindowTest, FocusPromptsAndEnterSteps)
{
    ASSERT_TRUE(Open());
    user::Focus(&w->TxtLCost[1]);
    EXPECT_EQ(w->LabNote->text(),
              "Enter your design costs. Step through each field with ENTER or TAB until DONE is enabled.");
    // Enter down the labour costs (installation rate included), then the other costs.
    for (int i = 1; i <= 6; ++i) {
        user::Key(&w->TxtLCost[i], Qt::Key_Return);
        EXPECT_EQ(Focused(), &w->TxtLCost[i + 1]) << i;
    }
    EXPECT_EQ(w->LabNote->text(), " Enter your installation cost in $ per speaker. This entry is required. Step "
                                  "through each field with ENTER or TAB until DONE is enabled.");
    user::Key(&w->TxtLCost[7], Qt::Key_Return);
    EXPECT_EQ(Focused(), &w->TxtSCost[1]);
    // The other-cost markups step back to the next cost box.
    user::Focus(&w->TxtSMark[4]);
    EXPECT_EQ(w->LabNote->text(), " Enter the markup on tax costs.");
    user::Key(&w->TxtSMark[4], Qt::Key_Return);
    EXPECT_EQ(Focused(), &w->TxtSCost[5]);
    // Arrows wrap in their column and go sideways to the markup box.
    user::Key(&w->TxtSCost[5], Qt::Key_Right);
    EXPECT_EQ(Focused(), &w->TxtSMark[5]);
    user::Focus(&w->TxtSCost[9]);
    user::Key(&w->TxtSCost[9], Qt::Key_Down);
    EXPECT_EQ(Focused(), &w->TxtSCost[1]);
    user::Key(&w->TxtSCost[1], Qt::Key_Up);
    EXPECT_EQ(Focused(), &w->TxtSCost[9]);
    // Enter in the last other-cost box enables "Done" even with data missing.
    Enter(&w->TxtWireCost[2], "0", &w->TxtSCost[9]);
    EXPECT_FALSE(w->CmdDone->isEnabled());
    user::Key(&w->TxtSCost[9], Qt::Key_Return);
    EXPECT_TRUE(w->CmdDone->isEnabled());
    EXPECT_EQ(Focused(), w->CmdDone);
    // The home-run prompt names the zones of a two-zone system.
    user::Focus(w->TxtWireLeng);
    EXPECT_EQ(w->LabNote->text(), "Enter the estimated average home run length in feet for each of the  2 zones.");
    user::Focus(w->CmdCancel);
    EXPECT_EQ(w->LabNote->text(), "");
}

// Tab visits the cost, wire and button stops in order; markup boxes,
// Revert and the options are no Tab stops.
TEST_F(ServiceWindowTest, TabOrder)
{
    store::Prj().LaborMethod = store::LaborPerHour;
    ASSERT_TRUE(Open());
    std::vector<QWidget*> expected;
    for (int i = 1; i <= 7; ++i) expected.push_back(&w->TxtLCost[i]);
    for (int i = 1; i <= 9; ++i) expected.push_back(&w->TxtSCost[i]);
    for (QWidget* x : {static_cast<QWidget*>(w->TxtWireLeng), static_cast<QWidget*>(&w->TxtWireCost[1]),
                       static_cast<QWidget*>(&w->TxtWireCost[2]), static_cast<QWidget*>(w->CmdCancel),
                       static_cast<QWidget*>(w->CmdDone), static_cast<QWidget*>(w->CmdPrtScr),
                       static_cast<QWidget*>(&w->TxtLCost[8]), static_cast<QWidget*>(w->CmdGetMarkup),
                       static_cast<QWidget*>(w->CmdSaveMArkup), static_cast<QWidget*>(&w->TxtLCost[1])})
        expected.push_back(x);
    user::Focus(expected[0]);
    for (std::size_t k = 1; k < expected.size(); ++k) {
        user::Key(nullptr, Qt::Key_Tab);
        EXPECT_EQ(Focused(), expected[k]) << k;
    }
}

TEST_F(ServiceWindowTest, HelpPanelsOpenBesideTheirFramesAndCloseOnAClick)
{
    ASSERT_TRUE(Open());
    struct Case {
        platform::Frame* frame;
        const char* title;
        int left, top;
    };
    const Case cases[] = {
        {w->FramDistribution, "Source of Installation Labor", 60, 710},
        {w->FramLCost, "Labor Costs and Pricing", 60, 5030},
        {w->FramMarkup, "Service Markups", 5880, 1250},
        {w->FramOCost, "Other Costs and Pricing", 60, 710},
        {w->FramWire, "Wire Data", 60, 2820},
    };
    const platform::Label* info = w->FramInfo->info();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        user::ClickAt(c.frame, QPoint(4, 4));
        ASSERT_TRUE(w->FramInfo->isVisible());
        EXPECT_EQ(w->FramInfo->title(), QString::fromLatin1(c.title));
        // A panel that would reach past the window's right edge moves left.
        EXPECT_NEAR(platform::LeftTw(w->FramInfo), std::min(c.left, platform::WidthTw(w) - 5200), 15);
        EXPECT_NEAR(platform::TopTw(w->FramInfo), c.top, 15);
        EXPECT_TRUE(w->rect().contains(w->FramInfo->geometry()));
        EXPECT_LE(info->heightForWidth(info->width()), info->height());
        // In front of the frames it covers.
        QWidget* atCentre = w->childAt(w->FramInfo->geometry().center());
        EXPECT_TRUE(atCentre == w->FramInfo || w->FramInfo->isAncestorOf(atCentre));
    }
    user::Click(const_cast<platform::Label*>(info));
    EXPECT_FALSE(w->FramInfo->isVisible());
}

TEST_F(ServiceWindowTest, SaveAndGetMarkupsWithTheMarkupFile)
{
    ASSERT_TRUE(Open());
    Enter(&w->TxtMarkup[1], "1.5", &w->TxtLCost[1]);
    Enter(&w->TxtMarkup[2], "1.35", &w->TxtLCost[1]);
    user::Click(w->CmdSaveMArkup);
    QFile f(costing::MarkupFilePath(tmp.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1.5,1.35\r\n1.5,1.5,1.5,1.5,1.5,1.5,1.5\r\n"
                                      "1.35,1.35,1.35,1.35,1.35,1.35,1.35,1.35,1.35\r\n"));
    f.close();

    // Other markups typed, then the file's read back; Revert gives the typed ones again.
    Enter(&w->TxtMarkup[1], "2", &w->TxtLCost[1]);
    user::Click(&w->CmdRevert[1]);  // the Revert button is used up before "Get Markups"
    Enter(&w->TxtMarkup[1], "2", &w->TxtLCost[1]);
    Enter(&w->TxtLMark[3], "3", &w->TxtLCost[1]);
    user::Click(w->CmdGetMarkup);
    EXPECT_EQ(w->TxtMarkup[1].text(), "1.50");
    EXPECT_EQ(w->TxtLMark[3].text(), "1.50");
    EXPECT_EQ(w->TxtSMark[9].text(), "1.35");
    EXPECT_TRUE(w->CmdRevert[1].isEnabled());
    EXPECT_TRUE(w->CmdRevert[2].isEnabled());
    EXPECT_EQ(w->LabLPrice[7].text(), "1440.00");
    user::Click(&w->CmdRevert[1]);
    EXPECT_EQ(w->TxtMarkup[1].text(), "2.00");
    EXPECT_EQ(w->TxtLMark[3].text(), "3.00");
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();

    // A damaged file changes nothing shown.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("1.5,1.35\r\n1.5,abc\r\n");
    f.close();
    dlg.answer(Answer::Ok, "MARKUP.DAT");
    user::Click(w->CmdGetMarkup);
    EXPECT_EQ(dlg.shown.back().title, "File Error");
    EXPECT_EQ(w->TxtMarkup[1].text(), "2.00");
    EXPECT_EQ(store::Wk().OverallMarkup[store::OverallLabor], 2.f);
    // No file at all.
    ASSERT_TRUE(QFile::remove(costing::MarkupFilePath(tmp.path())));
    dlg.answer(Answer::Ok, "The file MARKUP.DAT was not found or could not be opened.");
    user::Click(w->CmdGetMarkup);
    EXPECT_EQ(w->TxtMarkup[1].text(), "2.00");
    // A folder where the file cannot be written says so.
    store::Run().DataPath = tmp.path() + "/missing/folder";
    dlg.answer(Answer::Ok, "The file MARKUP.DAT could not be saved");
    user::Click(w->CmdSaveMArkup);
    EXPECT_EQ(dlg.shown.back().title, "File Error");
    EXPECT_TRUE(dlg.allUsed());
}

// A "Get Markups" that finds no file still takes the Revert copies first: the
// Revert button enabled by a new overall markup stays enabled, and a Revert
// then puts back the markups shown before the read, so nothing changes.
TEST_F(ServiceWindowTest, RevertAfterAFailedGetMarkupsChangesNothing)
{
    store::Prj().OverallMarkup[store::OverallLabor] = 1.4f;
    ASSERT_TRUE(Open());
    QFile::remove(costing::MarkupFilePath(tmp.path()));
    Enter(&w->TxtMarkup[1], "2", &w->TxtLCost[1]);
    ASSERT_TRUE(w->CmdRevert[1].isEnabled());
    dlg.answer(Answer::Ok, "The file MARKUP.DAT was not found or could not be opened.");
    user::Click(w->CmdGetMarkup);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_TRUE(w->CmdRevert[1].isEnabled());
    EXPECT_EQ(w->TxtMarkup[1].text(), "2.00");
    user::Click(&w->CmdRevert[1]);
    EXPECT_EQ(w->TxtMarkup[1].text(), "2.00");
    EXPECT_EQ(store::Wk().OverallMarkup[store::OverallLabor], 2.f);
    EXPECT_FALSE(w->CmdRevert[1].isEnabled());
}

// Done asks about each changed overall markup, labour first; No keeps the
// project's value, only for that markup.
TEST_F(ServiceWindowTest, DoneAsksPerChangedOverallMarkupThenCommitsAndOffersToSave)
{
    const QString path = tmp.path() + "/HARBOR.RCK";
    store::Run().ProjectPath = path;
    store::Run().ProjectFileName = "HARBOR.RCK";
    store::Prj().OverallMarkup[store::OverallLabor] = 1.4f;
    store::Prj().OverallMarkup[store::OverallOther] = 1.4f;
    ASSERT_TRUE(Open());
    Enter(&w->TxtMarkup[1], "1.6", &w->TxtLCost[1]);
    Enter(&w->TxtMarkup[2], "1.7", &w->TxtLCost[1]);
    Enter(&w->TxtLCost[1], "100", &w->TxtLCost[2]);
    dlg.answer(Answer::No, "Do you wish to save the present labor multiplier?");
    dlg.answer(Answer::Yes, "Do you wish to save the present multiplier for the other costs?");
    dlg.answer(Answer::Yes, "Save results to HARBOR.RCK?");
    user::Click(w->CmdDone);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(dlg.shown.size(), 3u);
    EXPECT_EQ(dlg.shown[0].title, "Save New Data");
    EXPECT_EQ(dlg.shown[2].title, "Save to File");
    const store::ProjectRecord& p = store::Prj();
    EXPECT_EQ(p.OverallMarkup[store::OverallLabor], 1.4f);
    EXPECT_EQ(p.OverallMarkup[store::OverallOther], 1.7f);
    EXPECT_EQ(p.LaborMarkup[1], 1.6f);  // the line markups stay as edited
    EXPECT_EQ(p.LaborCost[1], 100.f);
    EXPECT_EQ(p.LaborPrice[1], 160.f);
    EXPECT_EQ(p.InstRatePerSpkr, 24.f);
    EXPECT_EQ(store::St().ProjectStage, store::StageService);
    EXPECT_TRUE(store::St().ServCostsDone);
    EXPECT_TRUE(main.isEnabled());
    // The file holds what was committed.
    const store::ProjectRecord committed = store::Prj();
    store::Prj() = store::ProjectRecord();
    QString name;
    ASSERT_TRUE(store::LoadProjectFile(path, name).ok());
    EXPECT_EQ(store::Prj().LaborCost[1], 100.f);
    EXPECT_EQ(store::Prj().OverallMarkup[store::OverallOther], 1.7f);
    EXPECT_EQ(store::Prj().InstPriceSpkrMethod, committed.InstPriceSpkrMethod);
}

TEST_F(ServiceWindowTest, StageAfterDone)
{
    struct Case {
        int16_t stage;
        bool change;
        int16_t after;
    };
    const Case cases[] = {{store::StageSize, false, store::StageService},
                          {store::StageRack, false, store::StageService},
                          {store::StageCosts, false, store::StageCosts},
                          {store::StageCosts, true, store::StageService}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stage << (c.change ? " changed" : ""));
        // A committed service state, so that an unchanged window changes nothing.
        store::Prj().InstRatePerSpkr = 24;
        store::Prj().InstPriceSpkrMethod = 24 * 1.4f;
        store::Prj().OverallMarkup[store::OverallLabor] = 1.4f;
        store::Prj().OverallMarkup[store::OverallOther] = 1.4f;
        store::St().ProjectStage = c.stage;
        ASSERT_TRUE(Open());
        // A line markup changed on a line without cost is no change.
        Enter(&w->TxtLMark[2], "1.8", &w->TxtLCost[1]);
        if (c.change) Enter(&w->TxtSCost[2], "10", &w->TxtSCost[3]);
        dlg.answer(Answer::Ok, "You may save these data to a file with File/Save As.");
        user::Click(w->CmdDone);
        ASSERT_TRUE(Closed());
        EXPECT_EQ(store::St().ProjectStage, c.after);
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        dlg.clear();
    }
}

TEST_F(ServiceWindowTest, CancelAsksAndDropsTheEdits)
{
    const store::ProjectRecord before = store::Prj();
    ASSERT_TRUE(Open());
    Enter(&w->TxtLCost[1], "100", &w->TxtLCost[2]);
    // Answered Cancel: the window stays and holds the main window.
    dlg.answer(Answer::Cancel, "Ok to exit without saving any changes?");
    user::Click(w->CmdCancel);
    EXPECT_FALSE(Closed());
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(w->TxtLCost[1].text(), "100.00");
    // CancelPressed stays set until the window's next activation clears it:
    // the close box asks the exit question again and commits nothing.
    EXPECT_TRUE(w->CancelPressed);
    dlg.answer(Answer::Cancel, "Ok to exit without saving any changes?");
    user::CloseWindow(w);
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(store::Prj() == before);
    EXPECT_EQ(store::St().ProjectStage, store::StageSize);
    // Esc answers "Cancel"; OK closes without committing.
    dlg.answer(Answer::Ok, "Ok to exit without saving any changes?");
    user::Key(&w->TxtLCost[2], Qt::Key_Escape);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(dlg.shown.back().title, "Save to File");
    EXPECT_TRUE(store::Prj() == before);
    EXPECT_EQ(store::St().ProjectStage, store::StageSize);
    EXPECT_FALSE(store::St().ServCostsDone);
    EXPECT_TRUE(main.isEnabled());
}

// The close box takes the Done path without the markup questions, also
// while "Done" is disabled; the save question's Cancel keeps the window open
// with the commit already done.
TEST_F(ServiceWindowTest, CloseBoxTakesTheDonePath)
{
    store::Run().ProjectPath = tmp.path() + "/HARBOR.RCK";
    store::Run().ProjectFileName = "HARBOR.RCK";
    store::Prj().ZoneWireCost = 0;
    ASSERT_TRUE(Open());
    EXPECT_FALSE(w->CmdDone->isEnabled());
    Enter(&w->TxtMarkup[1], "1.9", &w->TxtLCost[1]);
    dlg.answer(Answer::Cancel, "Save results to HARBOR.RCK?");
    user::CloseWindow(w);
    EXPECT_FALSE(Closed());
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(store::St().ProjectStage, store::StageService);
    EXPECT_TRUE(store::St().ServCostsDone);
    EXPECT_EQ(store::Prj().OverallMarkup[store::OverallLabor], 1.9f);
    dlg.answer(Answer::No, "Save results to HARBOR.RCK?");
    user::CloseWindow(w);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_FALSE(QFile::exists(tmp.path() + "/HARBOR.RCK"));
    EXPECT_TRUE(main.isEnabled());
}

// The program ending while the window is open asks nothing and commits nothing.
TEST_F(ServiceWindowTest, ShutDownAsksNothingAndKeepsTheCommittedData)
{
    const store::ProjectRecord before = store::Prj();
    ASSERT_TRUE(Open());
    Enter(&w->TxtLCost[1], "100", &w->TxtLCost[2]);
    platform::EndProgram();
    user::ProcessEvents();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(store::Prj() == before);
    EXPECT_EQ(store::St().ProjectStage, store::StageSize);
    EXPECT_FALSE(store::St().ServCostsDone);
}

TEST_F(ServiceWindowTest, PrintFormPrintsTheWindowAndReportsAFailure)
{
    ASSERT_TRUE(Open());
    user::Click(w->CmdPrtScr);
    ASSERT_EQ(printer.Pages().size(), 1u);
    int pictures = 0;
    for (const platform::PrintOp& op : printer.Pages()[0])
        if (op.kind == platform::PrintOp::Picture) ++pictures;
    EXPECT_EQ(pictures, 1);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    ASSERT_GE(dlg.busyLog.size(), 2u);
    EXPECT_TRUE(dlg.busyLog[dlg.busyLog.size() - 2]);
    EXPECT_FALSE(dlg.busyLog.back());

    printer.FailAtEndDoc("Printer out of paper");
    dlg.answer(Answer::Ok, "Printer out of paper occurred during printing.");
    user::Click(w->CmdPrtScr);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(dlg.shown.back().title, "Print Error");
    EXPECT_TRUE(w->IsLoaded());
}

TEST_F(ServiceWindowTest, ANewProjectIsOfferedTheDefaultOverallMarkups)
{
    ASSERT_TRUE(Open());
    // A new project has no overall markups of its own: the window offers the default ones.
    dlg.answer(Answer::Yes, "Do you wish to save the present labor multiplier?");
    dlg.answer(Answer::No, "Do you wish to save the present multiplier for the other costs?");
    dlg.answer(Answer::Ok, "You may save these data to a file with File/Save As.");
    user::Click(w->CmdDone);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(store::Prj().OverallMarkup[store::OverallLabor], 1.4f);
    EXPECT_EQ(store::Prj().OverallMarkup[store::OverallOther], 0.f);
    ASSERT_TRUE(Open());
    EXPECT_EQ(w->TxtLCost[7].text(), "24.00");
    EXPECT_EQ(w->TxtMarkup[2].text(), "1.40");
    EXPECT_TRUE(dlg.allUsed());
}

// Opened over the System Costs window: that window stays open behind it and
// takes the main window's hold again when it comes back to the front; the
// service window's Done reaches it only through the project data.
TEST_F(ServiceWindowTest, OpenedOverTheSystemCostsWindow)
{
    struct StandInCosts : platform::Form {
        int activations = 0;
        float laborPriceSeen = -1;
        void onActivate() override
        {
            ++activations;
            DisableMainWindow();
            store::CopyToEditBuffer();
            laborPriceSeen = store::Wk().LaborPrice[store::LaborDesign];
        }
    } costs;
    platform::ShowFormCentred(costs, 11300, 8600);
    user::ProcessEvents();
    ASSERT_EQ(costs.activations, 1);
    store::CommitEditBuffer();
    store::St().ProjectStage = store::StageRack;
    ASSERT_TRUE(Open(true));
    EXPECT_EQ(platform::FrontForm(), w.data());
    EXPECT_TRUE(costs.isVisible());
    Enter(&w->TxtLCost[1], "100", &w->TxtLCost[2]);
    dlg.answer(Answer::Yes, "Do you wish to save the present labor multiplier?");
    dlg.answer(Answer::Yes, "Do you wish to save the present multiplier for the other costs?");
    dlg.answer(Answer::Ok, "You may save these data to a file with File/Save As.");
    user::Click(w->CmdDone);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(store::St().ProjectStage, store::StageService);
    EXPECT_EQ(platform::FrontForm(), &costs);
    EXPECT_EQ(costs.activations, 2);
    EXPECT_EQ(costs.laborPriceSeen, 140.f);
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(platform::MainWindowHolds(), 1);
    costs.Unload();
    EXPECT_TRUE(main.isEnabled());
}

// Switching the labour source never loses an installation rate in force:
// back on Internal Only or Both the rate (and the hours) fall back to the
// project's own, then to the defaults, as opening the window does, for both
// labour methods and whichever source the window opened with.
TEST_F(ServiceWindowTest, SwitchingTheLaborSourceKeepsTheInstallationRate)
{
    struct Case {
        int16_t method;
        float projectRate, projectHours;  // 0: the project has none, the defaults hold
        const char *rate, *hours, *cost;  // 40 speakers
    };
    const Case cases[] = {
        {store::LaborPerSpkr, 0, 0, "24.00", nullptr, "960.00"},
        {store::LaborPerSpkr, 30, 0, "30.00", nullptr, "1200.00"},
        {store::LaborPerHour, 0, 0, "48.00", "0.50", "960.00"},
        {store::LaborPerHour, 60, 0.75f, "60.00", "0.75", "1800.00"},
    };
    const std::vector<int16_t> walks[] = {
        {store::LaborSubOnly, store::LaborInternalOnly, store::LaborSubOnly, store::LaborBoth,
         store::LaborInternalOnly},
        {store::LaborInternalOnly, store::LaborSubOnly, store::LaborBoth},
    };
    for (const Case& c : cases) {
        for (int16_t opened : {store::LaborInternalOnly, store::LaborSubOnly}) {
            SCOPED_TRACE(::testing::Message() << "method " << c.method << " project rate " << c.projectRate
                                              << " opened with source " << opened);
            store::Prj().LaborMethod = c.method;
            store::Prj().LaborSource = opened;
            store::Prj().InstRatePerSpkr = c.method == store::LaborPerSpkr ? c.projectRate : 0;
            store::Prj().InstRatePerHr = c.method == store::LaborPerHour ? c.projectRate : 0;
            store::Prj().InstHrsPerSpkr = c.projectHours;
            ASSERT_TRUE(Open());
            for (int16_t source : walks[opened == store::LaborSubOnly ? 1 : 0]) {
                SCOPED_TRACE(::testing::Message() << "clicked source " << source);
                user::Click(&w->OptDistrib[source]);
                ASSERT_EQ(store::Wk().LaborSource, source);
                if (source == store::LaborSubOnly) {
                    Enter(&w->TxtLCost[3], "500", &w->TxtLCost[4]);
                    continue;
                }
                EXPECT_EQ(w->TxtLCost[7].text(), c.rate);
                if (c.hours) {
                    EXPECT_EQ(w->TxtLCost[8].text(), c.hours);
                }
                EXPECT_EQ(w->LabLCost7->text(), c.cost);
                EXPECT_TRUE(w->CmdDone->isEnabled()) << w->LabNote->text().toStdString();
                EXPECT_FALSE(w->LabNote->text().contains("require data")) << w->LabNote->text().toStdString();
            }
            // asked where the walk left another source than it opened with
            // (one back where it opened shows and holds what it opened with)
            if (walks[opened == store::LaborSubOnly ? 1 : 0].back() != opened)
                dlg.answer(Answer::Ok, "Ok to exit without saving any changes?");
            user::Click(w->CmdCancel);
            ASSERT_TRUE(Closed());
        }
    }
    EXPECT_TRUE(dlg.allUsed());
}

// Every failed read of the markup file, whatever the cause, says the one
// text of the file box, and nothing shown or held changes after it.
TEST_F(ServiceWindowTest, EveryFailedMarkupReadGivesTheFileBoxText)
{
    const QString text = "The file MARKUP.DAT was not found or could not be opened.";
    struct Case {
        const char* what;
        std::optional<QByteArray> bytes;  // none: no file
    };
    const Case cases[] = {
        {"no file", std::nullopt},
        {"empty", QByteArray()},
        {"short", QByteArray("1.5,1.35\r\n1.5,1.5,1.5\r\n")},
        {"a word", QByteArray("1.5,1.35\r\n1.5,abc\r\n")},
        {"a negative markup", QByteArray("-1,1.35\r\n1,1,1,1,1,1,1\r\n1,1,1,1,1,1,1,1,1\r\n")},
        {"far too large", QByteArray(int(costing::MaxMarkupFileBytes) + 10, '1')},
    };
    ASSERT_TRUE(Open());
    Enter(&w->TxtMarkup[1], "2", &w->TxtLCost[1]);
    Enter(&w->TxtLMark[3], "3", &w->TxtLCost[1]);
    const store::ProjectRecord held = store::Wk();
    const QString price7 = w->LabLPrice[7].text();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = costing::MarkupFilePath(tmp.path());
        QFile::remove(path);
        if (c.bytes) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.bytes);
        }
        dlg.answer(Answer::Ok, text);
        user::Click(w->CmdGetMarkup);
        ASSERT_FALSE(dlg.shown.empty());
        EXPECT_EQ(dlg.shown.back().text, text);
        EXPECT_EQ(dlg.shown.back().title, "File Error");
        EXPECT_EQ(dlg.shown.back().icon, platform::Icon::Information);
        EXPECT_TRUE(store::Wk() == held);
        EXPECT_EQ(w->TxtMarkup[1].text(), "2.00");
        EXPECT_EQ(w->TxtLMark[3].text(), "3.00");
        EXPECT_EQ(w->LabLPrice[7].text(), price7);
    }
    EXPECT_TRUE(dlg.allUsed());
}
