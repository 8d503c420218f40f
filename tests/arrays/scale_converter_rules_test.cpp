// The drawing-scale converter's rules: the scale, the conversions both ways,
// the nearest sixteenth, the texts and the limits.
#include <gtest/gtest.h>

#include "arrays/scale_converter_rules.h"

namespace sc = arrays::scale;

namespace {

TEST(ScaleConverterRules, FractionListsHoldSixteenthsInLowestTerms)
{
    const auto& names = sc::FractionNames();
    EXPECT_EQ(names[0], "0");
    EXPECT_EQ(names[2], "1/8");
    EXPECT_EQ(names[8], "1/2");
    EXPECT_EQ(names[15], "15/16");
    EXPECT_FLOAT_EQ(sc::FractionValue(6), 0.375f);
    EXPECT_FLOAT_EQ(sc::FractionValue(16), 0.0f);
    EXPECT_FLOAT_EQ(sc::FractionValue(-1), 0.0f);
}

TEST(ScaleConverterRules, NoScaleWithoutBothReferenceValues)
{
    EXPECT_FALSE(sc::ComputeScale(0, 2));
    EXPECT_FALSE(sc::ComputeScale(10, 0));
    EXPECT_FALSE(sc::ComputeScale(-1, 2));
    const auto s = sc::ComputeScale(1, 0.25f);
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->FeetPerInch, 4.0f);
    EXPECT_FLOAT_EQ(s->InchesPerFoot, 0.25f);
    // rounded to 6 decimals
    const auto t = sc::ComputeScale(1, 3);
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(t->FeetPerInch, 0.333333f);
    EXPECT_FLOAT_EQ(t->InchesPerFoot, 3.0f);
}

TEST(ScaleConverterRules, QuarterInchToTheFoot)
{
    const auto s = *sc::ComputeScale(1, 0.25f);
    EXPECT_EQ(sc::RefInchText(0.25f), "0.2500");
    EXPECT_EQ(sc::FeetPerInchText(s.FeetPerInch), "4.000");
    // 2 3/8 inches: 9.5 feet, an exact half, to the even 10
    EXPECT_EQ(sc::DrawInchText(2.375f), "2.3750");
    EXPECT_EQ(sc::InchToFeetText(s.FeetPerInch, 2.375f), "10");
    EXPECT_EQ(sc::InchToFeetText(s.FeetPerInch, 2.625f), "10");  // 10.5 to 10
    EXPECT_EQ(sc::InchToFeetText(s.FeetPerInch, 2.875f), "12");  // 11.5 to 12
    const float v = sc::FeetToInches(10, s.InchesPerFoot);
    EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_EQ(sc::FeetToInchText(v), "2.5000");
    EXPECT_EQ(sc::InchFractionText(v), " 2 1/2");
}

TEST(ScaleConverterRules, FeetPerInchBelowOneHasNoLeadingZero)
{
    EXPECT_EQ(sc::FeetPerInchText(sc::ComputeScale(1, 2)->FeetPerInch), ".500");
}

TEST(ScaleConverterRules, NearestSixteenth)
{
    struct Case {
        float inches;
        const char* text;
    } cases[] = {
        {0.5f, " 1/2"},      // no whole part
        {3.0f, " 3 "},       // whole inches: a trailing blank
        {0.03f, " "},        // up to 1/32: no fraction
        {0.03125f, " "},     // exactly 1/32
        {0.04f, " 1/16"},
        {0.97f, " 15/16"},   // not the next whole inch
        {1.96875f, " 1 15/16"},
        {2.09375f, " 2 1/16"},  // the midpoint 3/32 goes down
        {2.1f, " 2 1/8"},
        {7.8125f, " 7 13/16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inches);
        EXPECT_EQ(sc::InchFractionText(c.inches), c.text);
    }
}

TEST(ScaleConverterRules, BoxTexts)
{
    EXPECT_EQ(sc::InchBoxText(0), "");
    EXPECT_EQ(sc::InchBoxText(12), "12");
    EXPECT_EQ(sc::FeetBoxText(0), "0");
    EXPECT_EQ(sc::FeetBoxText(250), "250");
}

TEST(ScaleConverterRules, EntriesAboveTheirRangeAreRefused)
{
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"", 0},          {"12", 12},       {"3.5", 4},  {"2.5", 2},      {"-5", 0},
        {"32767", 32767}, {"32768", std::nullopt},     {"99999999", std::nullopt},
        {"1e9", 1},       {"abc", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sc::EntryValue(QString::fromLatin1(c.text)), c.value);
    }
    EXPECT_FALSE(sc::EntryValue(QString(400, QChar('9'))));
}

TEST(ScaleConverterRules, ExtremeScalesStayFinite)
{
    // the finest reference against the largest feet, and the other way round
    const auto big = *sc::ComputeScale(32767, 0.0625f);
    EXPECT_FLOAT_EQ(big.FeetPerInch, 524272.0f);
    const QString feet = sc::InchToFeetText(big.FeetPerInch, 32767.9375f);
    EXPECT_EQ(feet.size(), 11) << feet.toStdString();
    EXPECT_TRUE(feet.startsWith("171")) << feet.toStdString();
    const auto small = *sc::ComputeScale(1, 32767.9375f);
    EXPECT_GT(small.FeetPerInch, 0.0f);
    const float v = sc::FeetToInches(32767, small.InchesPerFoot);
    EXPECT_GT(v, 1.0e9f);
    EXPECT_FALSE(sc::InchFractionText(v).isEmpty());
}

TEST(ScaleConverterRules, HelpTopics)
{
    EXPECT_EQ(sc::Help(1).caption, "Scaling English Drawings");
    EXPECT_EQ(sc::Help(1).lines, 2);
    EXPECT_EQ(sc::Help(2).caption, "Creating a Scale Conversion");
    EXPECT_EQ(sc::Help(2).lines, 4);
    EXPECT_TRUE(sc::Help(2).text.startsWith("  Find some location"));
    EXPECT_TRUE(sc::Help(2).text.contains("doorway, aisle width"));
    EXPECT_EQ(sc::Help(3).caption, "Converting Inches to Feet");
    EXPECT_TRUE(sc::Help(3).text.contains("will calculate the integer feet"));
    EXPECT_EQ(sc::Help(4).lines, 1);
    EXPECT_EQ(sc::Help(9).caption, sc::Help(1).caption);
}

} // namespace
