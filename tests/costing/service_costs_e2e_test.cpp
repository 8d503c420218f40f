// End to end from the real main window: a small system designed through the
// System Size window and priced, the service costs entered through
// "Project Costing" / "Service Costs", Done with its questions and the save,
// the System Costs window with the services in its totals and its "Change
// Service Markup", File/New, the file opened again and the services still there.
#include <QFileInfo>

#include "costing/cost_table.h"
#include "costing/pricing.h"
#include "costing/ui/service_costs_window.h"
#include "costing/ui/system_costs_window.h"
#include "store/session.h"
#include "support/e2e_fixture.h"

using config::SystemSizeWindow;
using costing::ServiceCostsWindow;
namespace user = platform::user;
using platform::Answer;

namespace {

class ServiceCostsEndToEnd : public e2e::EndToEnd {
protected:
    void SetUp() override
    {
        e2e::EndToEnd::SetUp();
        store::ResetSession();
    }
    void TearDown() override
    {
        e2e::EndToEnd::TearDown();
        store::ResetSession();
    }
    // The committed project priced with its customer price column.
    static costing::CostTable Priced()
    {
        costing::CostTable t;
        store::ProjectRecord p = store::Prj();
        EXPECT_TRUE(costing::ComputeCostsAndPrices(t, p, store::Cat(), p.PriceLevel).ok);
        return t;
    }
};

} // namespace

TEST_F(ServiceCostsEndToEnd, ServicesEnteredSavedAndOpenedAgain)
{
    writeProgramFiles();
    frame::MainWindow* m = startWithClient("harbor offices");
    ASSERT_TRUE(m);
    const QString file = app + "/HARBOR.RCK";
    saveAs(file);

    // A two-zone system on a shelf: the costing menu opens at stage 2.
    ASSERT_NO_FATAL_FAILURE(
        chooseSmallSystem({store::SysTwoZone, 1, 1, {30, 24}}, {{Answer::Yes, "Save results to HARBOR.RCK?"}}));
    ASSERT_EQ(store::St().ProjectStage, store::StageSize);
    ASSERT_TRUE(enabled("GoService"));
    const costing::CostTable before = Priced();
    EXPECT_GT(before.TotalPrice, 0.f);
    EXPECT_EQ(before.OtherSubPrice, 0.f);

    // Service Costs from the menu: design labour, freight and its markup.
    ServiceCostsWindow* w = open<ServiceCostsWindow>("GoService");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Service and Wire Costs for HARBOR OFFICES");
    EXPECT_EQ(w->TxtLCost[7].text(), "35.00");
    enter(&w->TxtLCost[1], "200", &w->TxtLCost[2]);
    enter(&w->TxtMarkup[2], "1.5", &w->TxtSCost[1]);
    enter(&w->TxtSCost[1], "75", &w->TxtSCost[2]);
    EXPECT_EQ(w->LabLPrice[1].text(), "280.00");
    EXPECT_EQ(w->LabSPrice[1].text(), "112.50");
    ASSERT_TRUE(w->CmdDone->isEnabled()) << w->LabNote->text().toStdString();
    // Only the overall markup that changed is asked about.
    clickDone(w,
              {{Answer::Yes, "Do you wish to save the present multiplier for the other costs?"},
               {Answer::Yes, "Save results to HARBOR.RCK?"}},
              "Service Costs");
    EXPECT_EQ(store::St().ProjectStage, store::StageService);
    EXPECT_TRUE(store::St().ServCostsDone);
    EXPECT_EQ(m->GuideText(), frame::guide::Stage6);

    // The pricing counts the services now.
    const costing::CostTable after = Priced();
    EXPECT_EQ(after.OtherSubPrice, 112.5f);
    EXPECT_GT(after.LaborSubPrice, before.LaborSubPrice + 279.f);
    EXPECT_GT(after.TotalPrice, before.TotalPrice + 391.f);

    // Equipment and Pricing: both price frames enabled, the services in the
    // totals. "Change Service Markup" opens the service window over it; its
    // Done brings the new service into the System Costs window's pricing.
    auto* costs = open<costing::SystemCostsWindow>("GoEstimates");
    ASSERT_TRUE(costs);
    EXPECT_TRUE(costs->FramClient->isEnabled());
    EXPECT_TRUE(costs->FramSeller->isEnabled());
    EXPECT_EQ(costing::Costs().OtherSubPrice, 112.5f);
    EXPECT_EQ(costing::Costs().TotalPrice, after.TotalPrice);
    user::Click(costs->CmdMark);
    user::ProcessEvents();
    w = platform::ExistingFormInstance<ServiceCostsWindow>();
    ASSERT_TRUE(w && w->isVisible());
    user::ActivateWindow(w);
    EXPECT_EQ(w->size(), QSize(platform::TwipsToPixels(11300), platform::TwipsToPixels(8420)));
    EXPECT_EQ(store::St().ProjectStage, store::StageRack);
    enter(&w->TxtSCost[store::OtherPermit], "40", &w->TxtSCost[store::OtherTaxes]);
    dlg.answer(Answer::Yes, "Save results to HARBOR.RCK?");
    user::Click(w->CmdDone);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(platform::FrontForm(), costs);
    EXPECT_EQ(store::St().ProjectStage, store::StageService);
    EXPECT_EQ(costing::Costs().OtherSubPrice, 172.5f);
    EXPECT_EQ(costing::Costs().TotalPrice, Priced().TotalPrice);
    EXPECT_FALSE(main()->isEnabled());
    costs->CancelPressed = false;
    dlg.answer(Answer::No, "Save the data  to HARBOR.RCK?");
    user::Click(costs->CmdDone);
    user::ProcessEvents();
    // The main window loads it again, hidden, to set its frames.
    auto* hidden = platform::ExistingFormInstance<costing::SystemCostsWindow>();
    EXPECT_TRUE(!hidden || !hidden->isVisible());
    EXPECT_TRUE(main()->isEnabled());
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(store::St().ProjectStage, store::StageCosts);

    // File/New, the file opened again: the services are still there.
    fileNew();
    EXPECT_EQ(store::Prj().LaborCost[store::LaborDesign], 0.f);
    openLocal("HARBOR.RCK");
    EXPECT_EQ(store::St().ProjectStage, store::StageService);
    EXPECT_TRUE(store::St().ServCostsDone);
    EXPECT_EQ(store::Prj().OtherPrice[store::OtherPermit], 60.f);
    EXPECT_EQ(store::Prj().LaborCost[store::LaborDesign], 200.f);
    EXPECT_EQ(store::Prj().OtherPrice[store::OtherFreight], 112.5f);
    EXPECT_EQ(store::Prj().InstRatePerSpkr, 35.f);
    w = open<ServiceCostsWindow>("GoService");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TxtLCost[1].text(), "200.00");
    EXPECT_EQ(w->TxtSCost[1].text(), "75.00");
    EXPECT_EQ(w->TxtMarkup[2].text(), "1.50");
    EXPECT_EQ(w->LabSubSPrice->text(), "$172.50");
    // (left as it opened: Cancel asks nothing)
    user::Click(w->CmdCancel);
    expectClosed<ServiceCostsWindow>("Service Costs, cancelled");
}

// The two windows share the edit buffer. The close box of the System Costs
// window while the service window is in front with an entry not yet committed
// brings the System Costs window to the front first: its activation takes the
// buffer back from the project, so its Done path commits none of the service
// entries, and the service window's own Cancel still leaves the project as it was.
TEST_F(ServiceCostsEndToEnd, SystemCostsCloseBoxBehindTheServiceWindowCommitsNoServiceEntry)
{
    writeProgramFiles();
    ASSERT_TRUE(startWithClient("harbor offices"));
    ASSERT_NO_FATAL_FAILURE(chooseSmallSystem({store::SysTwoZone, 1, 1, {30, 24}}, {{Answer::Ok, SaveNote}}));
    ServiceCostsWindow* w = open<ServiceCostsWindow>("GoService");
    ASSERT_TRUE(w);
    enter(&w->TxtLCost[1], "200", &w->TxtLCost[2]);
    clickDone(w, {{Answer::Ok, SaveNote}}, "Service Costs");

    auto* costs = open<costing::SystemCostsWindow>("GoEstimates");
    ASSERT_TRUE(costs);
    user::Click(costs->CmdMark);
    user::ProcessEvents();
    w = platform::ExistingFormInstance<ServiceCostsWindow>();
    ASSERT_TRUE(w && w->isVisible());
    user::ActivateWindow(w);
    enter(&w->TxtSCost[store::OtherPermit], "40", &w->TxtSCost[store::OtherTaxes]);
    ASSERT_EQ(store::Wk().OtherCost[store::OtherPermit], 40.f);
    ASSERT_EQ(store::Prj().OtherCost[store::OtherPermit], 0.f);

    int activations = 0;  // the window is deleted once it unloads
    QObject::connect(costs, &platform::Form::activated, [&activations] { ++activations; });
    dlg.answer(Answer::Ok, SaveNote);
    user::CloseWindow(costs);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_FALSE(dlg.unexpected()) << dlg.unexpectedLog.join("|").toStdString();
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(store::Prj().OtherCost[store::OtherPermit], 0.f);
    EXPECT_EQ(store::Prj().LaborCost[1], 200.f);

    w = platform::ExistingFormInstance<ServiceCostsWindow>();
    ASSERT_TRUE(w && w->IsLoaded() && w->isVisible());
    EXPECT_EQ(platform::FrontForm(), w);
    dlg.answer(Answer::Ok, "Ok to exit without saving any changes?");
    user::Click(w->CmdCancel);
    user::ProcessEvents();
    w = platform::ExistingFormInstance<ServiceCostsWindow>();
    EXPECT_FALSE(w && w->IsLoaded());
    EXPECT_EQ(store::Prj().OtherCost[store::OtherPermit], 0.f);
    EXPECT_EQ(store::Prj().LaborCost[1], 200.f);
    EXPECT_TRUE(main()->isEnabled());
}

// A new project's Service Costs: a rate typed over the default, "Sub
// Contractor Only", "Internal Only": the typed rate stays in the box and in
// the labour totals, and Done commits it into the project's pricing.
TEST_F(ServiceCostsEndToEnd, ATypedRateSurvivesTheLaborSourceSwitches)
{
    writeProgramFiles();
    ASSERT_TRUE(startWithClient("harbor offices"));
    ASSERT_NO_FATAL_FAILURE(chooseSmallSystem({store::SysTwoZone, 1, 1, {30, 24}}, {{Answer::Ok, SaveNote}}));
    const int spkrs = store::Prj().TotalSpkrs;
    ASSERT_EQ(spkrs, 54);
    ServiceCostsWindow* w = open<ServiceCostsWindow>("GoService");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->TxtLCost[7].text(), "35.00");
    testui::TypeOver(&w->TxtLCost[7], "48");
    user::Click(&w->OptDistrib[store::LaborSubOnly]);
    enter(&w->TxtLCost[store::LaborSubcontract], "500", &w->TxtLCost[4]);
    user::Click(&w->OptDistrib[store::LaborInternalOnly]);
    EXPECT_EQ(w->TxtLCost[7].text(), "48.00");
    EXPECT_EQ(w->LabLCost7->text(), "2592.00");  // 54 x $48
    EXPECT_EQ(w->LabSubLCost->text(), "$2,592.00");
    clickDone(w, {{Answer::Ok, SaveNote}}, "Service Costs");
    EXPECT_EQ(store::Prj().InstRatePerSpkr, 48.f);
    const costing::CostTable t = Priced();
    EXPECT_EQ(t.ExtCost[costing::CostLine::InstallLabor], 54.f * 48.f);
}
