// Default Data's Money tab with its widest texts: every text whole at each
// scale factor the fit tests run at.
#include "fit/fit_fixture.h"
#include "frame/ui/default_data_window.h"

using fit::WindowsFit;
using testsupport::ExpectTextsFit;
using testsupport::Sample;
namespace user = platform::user;

TEST_F(WindowsFit, DefaultDataMoneyTab)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* dd = openAnswering<frame::DefaultDataWindow>("GoDefault");
    ASSERT_TRUE(dd);
    dd->SSTab1->setCurrentIndex(frame::DefaultDataWindow::MoneyTab);
    user::ProcessEvents();
    exploreChoices(dd, "Money tab");
    // the widest: an 8-character symbol, blanks between the groups, a 24-character tax name
    dd->TxtSymbol->setText(QStringLiteral("CHF EURO"));
    dd->ComboGroup->SetListIndex(3);
    dd->ComboDecimal->SetListIndex(1);
    dd->ComboTaxName->setCurrentText(QStringLiteral("Goods and Services Taxes"));
    dd->TxtTaxRate->setText(QStringLiteral("100.000"));
    user::ProcessEvents();
    EXPECT_EQ(dd->LabExample->text(), QStringLiteral("Example: CHF EURO1\u00A0234\u00A0567,50"));
    ExpectTextsFit(dd, "Money tab, widest texts");
    answerEverything();
}
