// Money as shown in the user's style, and money boxes read back.
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/money.h"
#include "platform/numbers.h"
#include "support/qstring_print.h"

namespace {

using platform::MoneyStyle;

const MoneyStyle Us{};
const MoneyStyle German{QStringLiteral("€"), u',', u'.'};
const MoneyStyle British{QStringLiteral("£"), u'.', u','};
const MoneyStyle FrenchLike{QStringLiteral("€"), u',', QChar(0x00A0)};
const MoneyStyle Swiss{QStringLiteral("CHF "), u'.', u'\''};

struct FormatCase {
    MoneyStyle style;
    double value;
    const char* pattern;
    QString expected;
};

TEST(MoneyFormat, EveryStyleOverTheProgramsPatterns)
{
    const QString nb(QChar(0x00A0));
    const FormatCase cases[] = {
        {Us, 1234567.5, "#,###,###.00", "1,234,567.50"},
        {Us, 0.5, "#,###,###.00", ".50"},
        {Us, 0, "#####.00", ".00"},
        {Us, 0.05, "#0.000", "0.050"},
        {Us, -5, "#,###,###.00", "-5.00"},
        {German, 1234567.5, "#,###,###.00", "1.234.567,50"},
        {German, 0.5, "#,###,###.00", ",50"},
        {German, 1500, "#####.00", "1500,00"},
        {German, 0.05, "#0.000", "0,050"},
        {German, -1234.5, "#,###,###.00", "-1.234,50"},
        {British, 1234567.5, "#,###,###.00", "1,234,567.50"},
        {FrenchLike, 1234567.5, "#,###,###.00", "1" + nb + "234" + nb + "567,50"},
        {FrenchLike, 999.99, "#,###,###.00", "999,99"},
        {Swiss, 12345.678, "#,###,###.00", "12'345.68"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(platform::FormatMoney(c.value, QString::fromLatin1(c.pattern), c.style), c.expected)
            << c.value << " " << c.pattern;
    }
}

TEST(MoneyFormat, TheUnitedStatesStyleIsExactlyTheProgramsText)
{
    const char* patterns[] = {"#,###,###.00", "#####.00", "####.00", "###.00", "#0.000", "#0.00", "####0.00",
                              "###,###.00"};
    const double values[] = {0, 0.004, 0.005, 0.5, 1, 12.345, 999.995, 1500, 123456.789, 98765432.1, -3.5};
    for (const char* p : patterns)
        for (double v : values)
            EXPECT_EQ(platform::FormatMoney(v, QString::fromLatin1(p), Us), platform::Format(v, QString::fromLatin1(p)))
                << p << " " << v;
    EXPECT_EQ(platform::MoneyTotalText(1234.5, Us), "$1,234.50");
    EXPECT_EQ(platform::MoneyTotalText(0, Us), "$.00");
    EXPECT_EQ(platform::MoneyTotalText(1234.5, German), "€1.234,50");
}

TEST(MoneyFormat, TheLocalesGiveTheirSymbolAndSigns)
{
    EXPECT_EQ(platform::LocaleMoneyStyle(QLocale::c()), Us);
    EXPECT_EQ(platform::LocaleMoneyStyle(QLocale(QLocale::English, QLocale::UnitedStates)), Us);
    EXPECT_EQ(platform::LocaleMoneyStyle(QLocale(QLocale::German, QLocale::Germany)), German);
    EXPECT_EQ(platform::LocaleMoneyStyle(QLocale(QLocale::English, QLocale::UnitedKingdom)), British);
    const MoneyStyle fr = platform::LocaleMoneyStyle(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(fr.symbol, "€");
    EXPECT_EQ(fr.decimal, u',');
    EXPECT_TRUE(fr.group.isSpace() || fr.group == QChar(0x202F)) << int(fr.group.unicode());
    EXPECT_TRUE(platform::ValidMoneyStyle(fr));
}

TEST(MoneyFormat, AStyleThatCannotBeReadBackIsRefused)
{
    EXPECT_TRUE(platform::ValidMoneyStyle(Us));
    EXPECT_TRUE(platform::ValidMoneyStyle(MoneyStyle{QString(), u'.', u','}));  // no symbol at all
    EXPECT_FALSE(platform::ValidMoneyStyle(MoneyStyle{QStringLiteral("$"), u'.', u'.'}));
    EXPECT_FALSE(platform::ValidMoneyStyle(MoneyStyle{QStringLiteral("$"), u'5', u','}));
    EXPECT_FALSE(platform::ValidMoneyStyle(MoneyStyle{QStringLiteral("$"), u'.', u'-'}));
    EXPECT_FALSE(platform::ValidMoneyStyle(MoneyStyle{QStringLiteral("$"), u' ', u','}));
    EXPECT_FALSE(platform::ValidMoneyStyle(MoneyStyle{QStringLiteral("$\n"), u'.', u','}));
    EXPECT_FALSE(platform::ValidMoneyStyle(MoneyStyle{QStringLiteral("123456789"), u'.', u','}));
}

struct ReadCase {
    MoneyStyle style;
    QString typed;
    double value;
};

TEST(MoneyRead, TheBoxesTextReadsBackInEveryStyle)
{
    const QString nb(QChar(0x00A0));
    const ReadCase cases[] = {
        {Us, "12.50", 12.5},         {Us, "1,250", 1},  // the program's own reading: the number up to the comma
        {Us, " 7abc", 7},            {Us, "", 0},
        {German, "12,50", 12.5},     {German, "12.50", 12.5},      {German, "1.234,50", 1234.5},
        {German, "1.250", 1250},     {German, "1,250", 1.25},      {German, "1.234.567,5", 1234567.5},
        {German, "-3,5", -3.5},      {German, ",75", 0.75},        {German, "12,5 €", 12.5},
        {German, "abc", 0},          {German, "", 0},
        // the point and the comma of the United States: read as the program always read them
        {British, "1,250", 1},       {British, "12.5", 12.5},      {British, "12,5", 12},
        {FrenchLike, "1 234,50", 1234.5}, {FrenchLike, "1" + nb + "234,5", 1234.5}, {FrenchLike, "12.5", 12.5},
        {Swiss, "12'345.5", 12345.5},
    };
    for (const ReadCase& c : cases)
        EXPECT_DOUBLE_EQ(platform::ReadMoney(c.typed, c.style), c.value) << c.typed.toStdString();
}

TEST(MoneyRead, WhatAStyleShowsReadsBackToTheSameAmount)
{
    const MoneyStyle styles[] = {Us, German, British, FrenchLike, Swiss};
    const double values[] = {0.01, 0.5, 12.34, 999.99, 1000, 1234.5, 98765.43};
    for (const MoneyStyle& s : styles)
        for (double v : values)
            for (const char* p : {"####0.00", "##0.00", "#,###,###.00"}) {
                // the boxes' patterns; boxes with the United States' signs never group (Val stops at a comma)
                if (s.decimal == u'.' && s.group == u',' && QString::fromLatin1(p).contains(u',')) continue;
                const QString shown = platform::FormatMoney(v, QString::fromLatin1(p), s);
                EXPECT_DOUBLE_EQ(platform::ReadMoney(shown, s), v) << shown.toStdString();
            }
}

} // namespace
