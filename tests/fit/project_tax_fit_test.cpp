// The Project Tax window with its widest texts, and the Rack Layout window
// of a metric project with its weights in kilograms: every text whole at
// each scale factor the fit tests run at.
#include "costing/ui/project_tax_window.h"
#include "fit/fit_fixture.h"
#include "rack/ui/rack_window.h"
#include "units/units.h"

using fit::WindowsFit;
using testsupport::ExpectTextsFit;
using testsupport::Sample;
namespace user = platform::user;

TEST_F(WindowsFit, ProjectTaxWindow)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* w = openAnswering<costing::ProjectTaxWindow>("GoProjectTax");
    ASSERT_TRUE(w);
    ExpectTextsFit(w, "project tax");
    // the widest: a 24-character name, the longest rate, the longest note
    w->ComboTaxName->setCurrentText(QStringLiteral("Goods and Services Taxes"));
    w->TxtTaxRate->setText(QStringLiteral("100.000"));
    user::Click(w->CmdDefaults);
    w->ComboTaxName->setCurrentText(QStringLiteral("Goods and Services Taxes"));
    w->TxtTaxRate->setText(QStringLiteral("100.000"));
    user::ProcessEvents();
    ExpectTextsFit(w, "project tax, widest texts");
    answerEverything();
}

TEST_F(WindowsFit, RackWindowWithKilograms)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    units::ChangeProjectSystem(units::System::Metric);
    auto* w = openAnswering<rack::RackWindow>("GoLayout");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->LabWt->text(), "Rack Weight kg");
    ExpectTextsFit(w, "rack, metric");
    // the widest weight a rack shows: four digits and a decimal
    w->DatWt2->setText(units::KilogramsText(2204.6));
    EXPECT_EQ(w->DatWt2->text().size(), 6);
    ExpectTextsFit(w, "rack, metric, a tonne");
    answerEverything();
}
