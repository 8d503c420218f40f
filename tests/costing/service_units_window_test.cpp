// The Service Costs window's "Installation Labor" frame driven on the
// offscreen platform: choosing labour from units shows the build-up's total
// as the installation cost and hides today's rate and hours, the per cents
// are checked as typed, Done keeps the choice in the project, and going back
// to the default data method prices as before.
#include "costing/labour_choice.h"
#include "costing/labour_service.h"
#include "service_window_fixture.h"

using platform::Answer;
using service_test::ServiceWindowTest;
namespace user = platform::user;

namespace {

bool UnitsShown(const QWidget& w) { return w.isVisibleTo(w.window()); }

class ServiceUnitsWindow : public ServiceWindowTest {
protected:
    void SetUp() override
    {
        ServiceWindowTest::SetUp();
        store::Prj().ZoneSpkrCount[1] = 25;
        store::Prj().ZoneSpkrCount[2] = 15;
        store::Prj().OverallMarkup[store::OverallLabor] = 1.4f;
        store::Prj().OverallMarkup[store::OverallOther] = 1.4f;
    }
    static QString Total(const store::ProjectRecord& wk)
    {
        return costing::MoneyBoxText(float(costing::ProjectLabour(wk, store::Cat()).total));
    }
};

} // namespace

TEST_F(ServiceUnitsWindow, LabourFromUnitsPricesTheInstallationFromTheBuildUp)
{
    ASSERT_TRUE(Open());
    EXPECT_TRUE(w->OptUnits[1].value());
    EXPECT_FALSE(w->TxtPct[1].isEnabled());
    EXPECT_EQ(w->TxtPct[1].text(), "5");  // the catalogue's placeholders
    EXPECT_EQ(w->TxtPct[2].text(), "5");
    EXPECT_EQ(w->LabLCost7->text(), "960.00");

    user::Click(&w->OptUnits[2]);
    EXPECT_TRUE(costing::LabourFromUnits(store::Wk()));
    EXPECT_TRUE(w->TxtPct[1].isEnabled());
    EXPECT_EQ(w->LabLabor[7].text(), "Labor, Install (units)");
    EXPECT_FALSE(UnitsShown(w->TxtLCost[7]));
    EXPECT_FALSE(UnitsShown(w->TxtLCost[8]));
    const QString total = Total(store::Wk());
    EXPECT_NE(total, "0.00");
    EXPECT_EQ(w->LabLCost7->text(), total);
    EXPECT_EQ(w->LabLPrice[7].text(),
              costing::MoneyBoxText(float(costing::UnitsInstallationOf(store::Wk(), store::Cat()).price)));
    EXPECT_TRUE(w->LabNote->text().contains("placeholders")) << w->LabNote->text().toStdString();
    EXPECT_TRUE(w->CmdDone->isEnabled());

    // a per cent beyond 100 is refused and the box shows the one in force
    dlg.answer(Answer::Ok, "Project management is a per cent of the installation from 0 to 100. It stays 5 %.");
    Enter(&w->TxtPct[1], "150", &w->TxtPct[2]);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(w->TxtPct[1].text(), "5");
    Enter(&w->TxtPct[1], "12.5", &w->TxtPct[2]);
    EXPECT_EQ(w->TxtPct[1].text(), "12.5");
    EXPECT_EQ(*costing::LabourChoiceOf(store::Wk()).managementPct, 12.5);
    EXPECT_NE(w->LabLCost7->text(), total);
    EXPECT_EQ(w->LabLCost7->text(), Total(store::Wk()));

    // Done keeps the choice; the window opens with it again
    dlg.answer(Answer::Ok, "You may save these data to a file with File/Save As.");
    user::Click(w->CmdDone);
    ASSERT_TRUE(Closed());
    const costing::LabourChoice kept = costing::LabourChoiceOf(store::Prj());
    EXPECT_TRUE(kept.fromUnits);
    EXPECT_EQ(*kept.managementPct, 12.5);
    EXPECT_FALSE(kept.engineeringPct.has_value());
    ASSERT_TRUE(Open());
    EXPECT_TRUE(w->OptUnits[2].value());
    EXPECT_EQ(w->LabLCost7->text(), Total(store::Prj()));

    // back to the default data method: today's rate and total again
    user::Click(&w->OptUnits[1]);
    EXPECT_TRUE(UnitsShown(w->TxtLCost[7]));
    EXPECT_EQ(w->LabLabor[7].text(), "Labor, Install($/Spkr)");
    EXPECT_EQ(w->TxtLCost[7].text(), "24.00");
    EXPECT_EQ(w->LabLCost7->text(), "960.00");
    EXPECT_FALSE(w->TxtPct[1].isEnabled());
    dlg.answer(Answer::Ok, "Ok to exit without saving any changes?");
    user::Click(w->CmdCancel);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(costing::LabourFromUnits(store::Prj()));  // the cancel kept the committed choice
}

TEST_F(ServiceUnitsWindow, TheHourlyMethodsHoursRowComesBackWithIt)
{
    store::Prj().LaborMethod = store::LaborPerHour;
    ASSERT_TRUE(Open());
    EXPECT_TRUE(UnitsShown(w->TxtLCost[8]));
    user::Click(&w->OptUnits[2]);
    EXPECT_FALSE(UnitsShown(w->TxtLCost[8]));
    EXPECT_FALSE(UnitsShown(w->TxtLCost[7]));
    user::Click(&w->OptUnits[1]);
    EXPECT_TRUE(UnitsShown(w->TxtLCost[8]));
    EXPECT_TRUE(UnitsShown(w->TxtLCost[7]));
    EXPECT_EQ(w->LabLabor[7].text(), "Labor, Install($/Hr)");
    dlg.answer(Answer::Ok, "Ok to exit without saving any changes?");
    user::Click(w->CmdCancel);
    ASSERT_TRUE(Closed());
}
