// A markup no contractor uses (above 3 times the cost) is asked about, with
// the reading as a percentage offered (20 -> 1.20); the usual ones and the
// values the boxes refuse themselves are not.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "costing/markup_doubt.h"
#include "costing/system_costs_rules.h"
#include "support/qstring_print.h"

namespace markup_doubt_test {

TEST(MarkupDoubt, AMarkupAboveThreeTimesIsAskedAboutAsAPercentage)
{
    const struct {
        double typed;
        double asPercent;  // 0: no question
        const char* mean;   // "Did you mean ..."
    } cases[] = {
        {1.20, 0, ""},       {2.5, 0, ""},     {3.0, 0, ""},  // what contractors use
        {0.5, 0, ""},        {0, 0, ""},       {-20, 0, ""},  // refused by the boxes themselves
        {std::numeric_limits<double>::quiet_NaN(), 0, ""},
        {std::numeric_limits<double>::infinity(), 0, ""},
        {3.01, 1.03, "3.01 %, a markup of 1.03"},
        {20, 1.20, "20 %, a markup of 1.20"},
        {30, 1.30, "30 %, a markup of 1.30"},
        {12.5, 1.12, "12.5 %, a markup of 1.12"},  // to the cent, half to even as the boxes round
        {250, 3.50, "250 %, a markup of 3.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto d = costing::DoubtfulMarkup(c.typed, QStringLiteral("Equipment Markup"));
        if (c.asPercent == 0) {
            EXPECT_FALSE(d.has_value());
            continue;
        }
        ASSERT_TRUE(d.has_value());
        EXPECT_DOUBLE_EQ(d->asPercent, c.asPercent);
        EXPECT_EQ(d->question.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(d->question.title, "Equipment Markup");
        EXPECT_TRUE(d->question.text.contains(QStringLiteral("Did you mean %1?").arg(QLatin1String(c.mean))))
            << d->question.text.toStdString();
        EXPECT_TRUE(d->question.text.contains("A markup is a multiplier: 1.20 adds 20 %."));
    }
    const auto twenty = costing::DoubtfulMarkup(20, QStringLiteral("Services Markup"));
    ASSERT_TRUE(twenty);
    EXPECT_TRUE(twenty->question.text.startsWith("Services Markup 20.00 sells each item at 20 times its cost."))
        << twenty->question.text.toStdString();
    EXPECT_TRUE(twenty->question.text.endsWith("Yes: use 1.20.   No: keep 20.00.")) << twenty->question.text.toStdString();
}

// System Costs' box: asked about a new unusual value only, with the
// percentage's reading as the box's text.
TEST(MarkupDoubt, TheEquipmentMarkupBoxAsksOnceForANewValue)
{
    const auto q = costing::MarkupQuestionOnLeave(QStringLiteral("20"), 1.35f);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->percentText, "1.20");
    EXPECT_FALSE(costing::MarkupQuestionOnLeave(QStringLiteral("20"), 20.0f)) << "the markup in force already";
    EXPECT_FALSE(costing::MarkupQuestionOnLeave(QStringLiteral("1.5"), 1.35f));
    EXPECT_FALSE(costing::MarkupQuestionOnLeave(QStringLiteral(""), 1.35f));
}

} // namespace markup_doubt_test
