// Reading, rounding and writing numbers and dates.
#include "platform/fixed_text.h"
#include "platform/dates.h"
#include "platform/numbers.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace numbers_test {

using namespace platform;

namespace {

struct ValCase {
    const char* text;
    double value;
};

TEST(Val, ReadsTheNumberAtTheStartOfTheText)
{
    const ValCase cases[] = {
        {"", 0},          {"   ", 0},       {"abc", 0},      {"12", 12},       {"  12", 12},
        {"12abc", 12},    {"1 2 3", 123},   {"\t5", 5},      {"3.5.6", 3.5},   {".5", 0.5},
        {"-2.5", -2.5},   {" - 4", -4},     {"+7", 7},       {"1,000", 1},     {"007", 7},
        {"5.", 5},        {"-", 0},         {".", 0},        {"1e3", 1},       {"12.75 ft", 12.75},
        {"99999999", 99999999},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_FALSE(std::signbit(Val(QStringLiteral("-0"))));
    // more digits than a double holds is too large for any whole number type
    EXPECT_THROW(CLng(Val(QString(400, u'9'))), OverflowError);
}

struct RoundCase {
    double v;
    int decimals;
    double expected;
};

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const RoundCase cases[] = {
        {0.5, 0, 0},          {1.5, 0, 2},         {2.5, 0, 2},          {3.5, 0, 4},
        {-2.5, 0, -2},        {-3.5, 0, -4},       {2.4999, 0, 2},       {2.5001, 0, 3},
        {2.675, 2, 2.68},     {0.125, 2, 0.12},    {0.135, 2, 0.14},     {1.005, 2, 1.0},
        {1234.5678, 2, 1234.57}, {0.05, 1, 0.0},   {0.15, 1, 0.2},       {0.25, 1, 0.2},
        {1.23456785, 6, 1.234568}, {-0.004, 2, 0}, {7, 3, 7},            {1e20, 2, 1e20},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfEven(c.v, c.decimals), c.expected) << c.v << " to " << c.decimals;
    EXPECT_FALSE(std::signbit(RoundHalfEven(-0.004, 2)));
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""), 2)));
}

TEST(CInt, RoundsHalfEvenAndTrapsOverflow)
{
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-2.5), -2);
    EXPECT_EQ(CInt(2.5000001), 3);
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(CInt(-32768.5), -32768);
    EXPECT_THROW(CInt(32767.5), OverflowError);
    EXPECT_THROW(CInt(-32768.6), OverflowError);
    EXPECT_THROW(CInt(1e10), OverflowError);
    EXPECT_THROW(CInt(std::nan("")), OverflowError);
    EXPECT_THROW(CInt(std::numeric_limits<double>::infinity()), OverflowError);

    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(CLng(100000.5), 100000);
    EXPECT_THROW(CLng(2147483647.5), OverflowError);
    EXPECT_THROW(CLng(-2147483649.0), OverflowError);
    EXPECT_THROW(CLng(std::nan("")), OverflowError);

    EXPECT_TRUE(FitsInt16(32767.4));
    EXPECT_TRUE(FitsInt16(-32768.5));
    EXPECT_FALSE(FitsInt16(32767.5));
    EXPECT_FALSE(FitsInt16(std::nan("")));
    try {
        CInt(40000);
        FAIL();
    } catch (const OverflowError& e) {
        EXPECT_STREQ(e.what(), "Overflow");
    }
}

struct FormatCase {
    double v;
    const char* pattern;
    const char* expected;
};

TEST(Format, ZeroAlwaysAHashOnlyWhenSignificant)
{
    const FormatCase cases[] = {
        {5, "#0.00", "5.00"},
        {0.5, "#0.00", "0.50"},
        {0.5, "#.00", ".50"},
        {0.5, "###.00", ".50"},
        {0, "####.00", ".00"},
        {12345.67, "###.00", "12345.67"},  // the whole part is never cut
        {1234567.8, "#,###,###.00", "1,234,567.80"},
        {1234.5, "#,###,###.00", "1,234.50"},
        {0, "#,###,###.00", ".00"},
        {999, "#,###,###.00", "999.00"},
        {1e9, "#,###,###.00", "1,000,000,000.00"},
        {-1234.5, "#,###,###.00", "-1,234.50"},
        {0.125, "#0.000", "0.125"},
        {0, "#", ""},
        {0, "##", ""},
        {7, "#", "7"},
        {0, "##0", "0"},
        {0, "0", "0"},
        {12.5, "##0", "12"},
        {13.5, "##0", "14"},
        {-13.5, "##0", "-14"},
        {123456, "##0", "123456"},
        {12, "0000", "0012"},
        {2.5, "#0.0", "2.5"},
        {0.05, "##0.0", "0.0"},
        {0.15, "##0.0", "0.2"},
        {2.675, "#0.00", "2.68"},
        {0.125, "#0.00", "0.12"},
        {999.995, "###.00", "1000.00"},
        {1.23456, "#0.0000", "1.2346"},
        {3.0625, "#0.0000", "3.0625"},
        {5.25, "##.#0", "5.25"},
        {3.5, "##.#0", "3.50"},
        {-0.001, "0.00", "0.00"},  // no sign on a value that shows as zero
        {-0.4, "#", ""},
        {20, "#0", "20"},
        {2.5, "", "2.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.v, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.v << " in " << c.pattern;
}

TEST(Format, SinglesShowTheValueTheyWereGiven)
{
    EXPECT_EQ(Format(double(0.1f), "#.00"), QStringLiteral(".10"));
    EXPECT_EQ(Format(double(1.1f), "#0.0000"), QStringLiteral("1.1000"));
    EXPECT_EQ(Format(double(123456.7f), "#,###,###.00"), QStringLiteral("123,456.70"));
}

TEST(FixedText, TheSameTextAsFormatWithTheMatchingPattern)
{
    // The labels' and boxes' short way must give Format's text to the byte:
    // halves to even at 15 significant digits, no sign on a value shown as
    // zero, thousands grouped, values too large for their decimals.
    const double values[] = {0,       0.5,       1.5,         2.5,      -2.5,      0.05,       0.15,      2.675,
                             0.125,   12.4968,   3047.6952,   999.995,  -0.001,    -0.004999,  1234567.891, 1e9,
                             1e17,    1.5e18,    -1234.5,     0.3048,   999999.5,  double(0.1f), 1e-20,   123.456789};
    for (const double v : values)
        for (int decimals = 0; decimals <= 3; ++decimals)
            for (const bool grouped : {false, true}) {
                QString pattern = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
                if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
                EXPECT_EQ(FixedText(v, decimals, grouped), Format(v, pattern)) << v << " in " << pattern.toStdString();
            }
}

TEST(FixedText, WritesTheSignsItIsGiven)
{
    EXPECT_EQ(FixedText(1234567.891, 2, true, u',', u'.'), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(FixedText(1234567.891, 2, false, u',', u'.'), QStringLiteral("1234567,89"));
    EXPECT_EQ(FixedText(-1234.5, 1, true, u',', QChar(0x202F)), QStringLiteral("-1\u202F234,5"));
    EXPECT_EQ(FixedText(999.5, 0, true, u',', u'.'), QStringLiteral("1.000"));
    EXPECT_EQ(FixedText(-0.001, 2, true, u',', u'.'), QStringLiteral("0,00"));
    EXPECT_EQ(FixedText(12.5, -1, false), QStringLiteral("12"));
    EXPECT_EQ(FixedText(std::numeric_limits<double>::infinity(), 2, true), QStringLiteral("inf"));
    EXPECT_EQ(FixedText(std::nan(""), 1, false), QStringLiteral("nan"));
}

struct NumTextCase {
    double v;
    const char* expected;
};

TEST(NumText, LeadingBlankAndNoZeroBeforeThePoint)
{
    const NumTextCase cases[] = {
        {5, " 5"},
        {0, " 0"},
        {-0.0, " 0"},
        {-2, "-2"},
        {1.5, " 1.5"},
        {0.1f, " .1"},
        {-0.5, "-.5"},
        {1.1f, " 1.1"},
        {123456.7f, " 123456.7"},
        {1.0f / 3.0f, " .3333333"},
        {3.14159265, " 3.141593"},
        {0.0001f, " .0001"},
        {1e-6f, " 1E-06"},
        {-2.5e-7f, "-2.5E-07"},
        {2147483647.0, " 2147483647"},
        {-32768, "-32768"},
        {1.75 * 3, " 5.25"},
        {16777216.0f, " 16777216"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumText(c.v), QString::fromLatin1(c.expected)) << c.v;
}

class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

TEST_F(GermanLocale, DatesAreWrittenTheSameWhateverTheLocale)
{
    EXPECT_EQ(DateText(QDate(2026, 12, 14)), QStringLiteral("12/14/2026"));
    EXPECT_EQ(DateText(QDate(2026, 1, 5)), QStringLiteral("1/5/2026"));
    EXPECT_EQ(DateText(QDate()), QString());
    EXPECT_EQ(DateTextLong(QDate(2026, 12, 14)), QStringLiteral("Dec 14 2026"));
    EXPECT_EQ(DateTextLong(QDate(2026, 3, 1)), QStringLiteral("Mar 1 2026"));
    EXPECT_EQ(DateTextLong(QDate(2027, 5, 31)), QStringLiteral("May 31 2027"));
    EXPECT_EQ(DateTextLong(QDate(2025, 10, 9)), QStringLiteral("Oct 9 2025"));
    // numbers too: a German default locale must not bring in a decimal comma
    EXPECT_EQ(Format(1234.5, "#,###,###.00"), QStringLiteral("1,234.50"));
    EXPECT_EQ(NumText(1.5), QStringLiteral(" 1.5"));
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("2,5")), 2.0);
}

struct DateCase {
    const char* text;
    QDate expected;  // invalid when the text is no date
};

TEST_F(GermanLocale, ParseDateTextReadsMonthDayYear)
{
    const DateCase cases[] = {
        {"12/14/2026", QDate(2026, 12, 14)},
        {"1/5/2026", QDate(2026, 1, 5)},
        {"01/05/2026", QDate(2026, 1, 5)},
        {" 2/29/2028 ", QDate(2028, 2, 29)},
        {"2/29/2027", QDate()},
        {"2/30/2026", QDate()},
        {"14/12/2026", QDate()},
        {"0/1/2026", QDate()},
        {"12-14-2026", QDate()},
        {"14.12.2026", QDate()},
        {"1/5/26", QDate()},
        {"1/5/2026/1", QDate()},
        {"a/5/2026", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDateText(QString::fromLatin1(c.text)), c.expected) << c.text;
    const QDate d(2031, 7, 4);
    EXPECT_EQ(ParseDateText(DateText(d)), d);
}

// ---- dates typed and shown in boxes ----------------------------------------------

const QLocale UK(QLocale::English, QLocale::UnitedKingdom);
const QLocale US(QLocale::English, QLocale::UnitedStates);
const QLocale Sweden(QLocale::Swedish, QLocale::Sweden);

TEST(DateOrder, FollowsTheLocaleAndTheCLocaleReadsMonthFirst)
{
    EXPECT_EQ(DateOrderOf(UK), DateOrder::DayMonthYear);
    EXPECT_EQ(DateOrderOf(QLocale(QLocale::German, QLocale::Germany)), DateOrder::DayMonthYear);
    EXPECT_EQ(DateOrderOf(US), DateOrder::MonthDayYear);
    EXPECT_EQ(DateOrderOf(QLocale::c()), DateOrder::MonthDayYear);
    EXPECT_EQ(DateOrderOf(Sweden), DateOrder::YearMonthDay);
    EXPECT_EQ(DateOrderHint(UK), "day/month/year");
    EXPECT_EQ(DateOrderHint(US), "month/day/year");
    EXPECT_EQ(DateEditPattern(UK), "d/M/yyyy");
    EXPECT_EQ(DateEditPattern(US), "M/d/yyyy");
    EXPECT_EQ(DateEditPattern(Sweden), "yyyy-MM-dd");
    // the analysis date of 15 December 2026 as the picker shows it
    EXPECT_EQ(QDate(2026, 12, 15).toString(DateEditPattern(UK)), "15/12/2026");
}

TEST(DateBoxText, IsInTheLocalesOrderWithTheMonthsNameAndReadsBackAlike)
{
    const QDate d(2027, 1, 5);
    EXPECT_EQ(DateBoxText(d, UK), "5 Jan 2027");
    EXPECT_EQ(DateBoxText(d, US), "Jan 5 2027");
    EXPECT_EQ(DateBoxText(d, Sweden), "2027 Jan 5");
    EXPECT_EQ(DateBoxText(QDate(), UK), "");
    EXPECT_EQ(DateTextFull(d), "5 January 2027");
    for (const QLocale& shownIn : {UK, US, Sweden, QLocale::c()})
        for (const QLocale& readIn : {UK, US, Sweden, QLocale::c()}) {
            const DateReading r = ReadDate(DateBoxText(d, shownIn), readIn);
            EXPECT_EQ(r.date, d) << DateBoxText(d, shownIn).toStdString();
            EXPECT_FALSE(r.Ambiguous());
        }
}

struct ReadCase {
    const char* text;
    QDate uk, ukOther;  // the reading under en_GB and its other reading
    QDate us, usOther;  // the same under en_US
};

TEST(ReadDate, ReadsInTheLocalesOrderAndKnowsWhenATextReadsTwoWays)
{
    const QDate jan5(2027, 1, 5), may1(2027, 5, 1), none;
    const ReadCase cases[] = {
        {"05/01/2027", jan5, may1, may1, jan5},
        {"5.1.2027", jan5, may1, may1, jan5},
        {"5-1-2027", jan5, may1, may1, jan5},
        {"1/1/2027", QDate(2027, 1, 1), none, QDate(2027, 1, 1), none},       // both orders agree
        {"12/15/2026", QDate(2026, 12, 15), none, QDate(2026, 12, 15), none},  // 15 is no month
        {"15/12/2026", QDate(2026, 12, 15), none, QDate(2026, 12, 15), none},
        {"2027-01-05", jan5, none, jan5, none},                                // year first
        {"5 Jan 2027", jan5, none, jan5, none},
        {"January 5, 2027", jan5, none, jan5, none},
        {"jan 5 2027", jan5, none, jan5, none},
        {"2027 January 5", jan5, none, jan5, none},
        {"31/31/2027", none, none, none, none},
        {"29/2/2027", none, none, none, none},
        {"5/1/27", none, none, none, none},  // the year in full
        {"5/1-2027", none, none, none, none},
        {"5/1/2027/1", none, none, none, none},
        {"Jam 5 2027", none, none, none, none},
        {"5 Jan", none, none, none, none},
        {"", none, none, none, none},
    };
    for (const ReadCase& c : cases) {
        const QString t = QString::fromLatin1(c.text);
        const DateReading uk = ReadDate(t, UK), us = ReadDate(t, US), cl = ReadDate(t, QLocale::c());
        EXPECT_EQ(uk.date, c.uk) << c.text;
        EXPECT_EQ(uk.other, c.ukOther) << c.text;
        EXPECT_EQ(us.date, c.us) << c.text;
        EXPECT_EQ(us.other, c.usOther) << c.text;
        EXPECT_EQ(cl.date, c.us) << c.text << " (the C locale reads as en_US)";
    }
}

TEST(ReadDateAsking, AsksAboutAnAmbiguousDateOnlyAndTakesTheAnswer)
{
    std::vector<Message> asked;
    Answer reply = Answer::Yes;
    const auto ask = [&](const Message& m) {
        asked.push_back(m);
        return reply;
    };
    bool cancelled = true;
    EXPECT_EQ(ReadDateAsking("15/12/2026", ask, &cancelled, UK), QDate(2026, 12, 15));
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(asked.empty()) << "an unambiguous date is not asked about";

    EXPECT_EQ(ReadDateAsking("05/01/2027", ask, &cancelled, UK), QDate(2027, 1, 5));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "\"05/01/2027\" can be read as 5 January 2027 or as 1 May 2027.\n\n"
                             "Which date do you mean?");
    EXPECT_EQ(asked[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(asked[0].yesCaption, "5 January 2027");
    EXPECT_EQ(asked[0].noCaption, "1 May 2027");
    reply = Answer::No;
    EXPECT_EQ(ReadDateAsking("05/01/2027", ask, &cancelled, UK), QDate(2027, 5, 1));
    EXPECT_EQ(asked.back().yesCaption, "5 January 2027");
    reply = Answer::Yes;
    EXPECT_EQ(ReadDateAsking("05/01/2027", ask, &cancelled, US), QDate(2027, 5, 1));
    EXPECT_EQ(asked.back().yesCaption, "1 May 2027") << "under en_US the month-first reading is offered first";
    reply = Answer::Cancel;
    EXPECT_EQ(ReadDateAsking("05/01/2027", ask, &cancelled, UK), QDate());
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(ReadDateAsking("05/01/2027", {}, &cancelled, UK), QDate(2027, 1, 5)) << "no one to ask: the locale's";
    EXPECT_FALSE(cancelled);
}

} // namespace

}  // namespace numbers_test
