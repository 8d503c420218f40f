// The small routines several windows share: the keystroke test, the speaker
// limits, the ceiling division, the price column, the price-list date test
// and the name tables.
#include <gtest/gtest.h>

#include "platform/text_rules.h"
#include "store/shared.h"
#include "store/store.h"

using namespace store;
using platform::CheckChars;

namespace {

TEST(CheckChars, OnlyTheLastCharacterUpperCasedDecides)
{
    struct Case {
        const char* text;
        const char* allowed;
        int16_t ok;
    };
    const Case cases[] = {
        {"12a", "0123456789.", 0}, {"a1", "0123456789.", 1}, {"", "0123456789.", 0},
        {"12.", "0123456789.", 1}, {"x", "X", 1},            {"x", "x", 0},  // lower case in the set never matches
        {"AB", "", 0},             {" ", " ", 1},            {"5-", "0123456789", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckChars(QString::fromLatin1(c.text), QString::fromLatin1(c.allowed)), c.ok)
            << '"' << c.text << "\" in \"" << c.allowed << '"';
}

TEST(MaxZoneSpkrs, OneHundredTwentyDividedByTheTap)
{
    ResetStore();
    Prj().DefTap = 2;
    struct Case {
        int16_t tap, max, tapAfter;
    };
    const Case cases[] = {{1, 120, 1}, {2, 60, 2}, {10, 12, 10}, {4, 30, 4}, {7, 17, 7}, {0, 60, 2}};
    for (const Case& c : cases) {
        int16_t tap = c.tap;
        EXPECT_EQ(MaxZoneSpkrs(tap), c.max) << c.tap;
        EXPECT_EQ(tap, c.tapAfter) << c.tap;
    }
}

TEST(MaxZoneSpkrs, ATapOfZeroWithoutADefaultTapCountsAsOne)
{
    ResetStore();  // no defaults file read: DefTap 0
    int16_t tap = 0;
    EXPECT_EQ(MaxZoneSpkrs(tap), 120);
    EXPECT_EQ(tap, 1);
    EXPECT_EQ(EffectiveTap(0), 1);
    int16_t negative = -3;  // never stored by the program; gives no limit rather than a crash
    EXPECT_EQ(MaxZoneSpkrs(negative), 0);
}

TEST(MaxSmallZoneSpkrs, BySystemGeneratorTapAndZone)
{
    ResetStore();
    Prj().DefTap = 1;
    struct Case {
        int16_t sys, sub, tap, zone, max;
    };
    const Case cases[] = {
        {4, 6, 2, 1, 72},   {4, 6, 2, 2, 144}, {3, 1, 1, 1, 288}, {5, 7, 1, 3, 144}, {2, 1, 1, 1, 0},
        {3, 8, 1, 1, 0},    {3, 0, 1, 1, 0},   {6, 1, 1, 1, 0},   {4, 7, 1, 1, 144}, {4, 7, 1, 2, 288},
        {3, 6, 10, 1, 72},  {5, 5, 2, 4, 144}, {4, 3, 4, 2, 144}, {3, 1, 0, 1, 288},  // tap 0: DefTap 1
    };
    for (const Case& c : cases) {
        int16_t tap = c.tap;
        EXPECT_EQ(MaxSmallZoneSpkrs(c.sys, c.sub, tap, c.zone), c.max)
            << c.sys << ", " << c.sub << ", " << c.tap << ", " << c.zone;
    }
    int16_t tap = 0;
    Prj().DefTap = 2;
    EXPECT_EQ(MaxSmallZoneSpkrs(3, 1, tap, 1), 144);
    EXPECT_EQ(tap, 2) << "the default tap is written back";
}

TEST(CeilDiv, RoundsUp)
{
    const int cases[][3] = {{0, 7, 0}, {7, 0, 0}, {14, 7, 2}, {15, 7, 3}, {8, 4, 2}, {9, 4, 3},
                            {3, 4, 1}, {1, 1, 1}, {32767, 1, 32767}, {32767, 2, 16384}};
    for (const auto& c : cases) EXPECT_EQ(CeilDiv(c[0], c[1]), c[2]) << c[0] << " / " << c[1];
}

TEST(CostPriceColumn, AlwaysDealer)
{
    EXPECT_EQ(CostPriceColumn(), PriceDealer);
    EXPECT_EQ(CostPriceColumn(3), 2);
}

TEST(PriceListExpired, TodayLaterThanTheTermDate)
{
    ResetStore();
    EXPECT_TRUE(PriceListExpired(QDate(2026, 3, 4))) << "no catalogue read: the zero date";
    EXPECT_EQ(store::Run().TodayText, "3/4/2026");
    store::Run().PriceTermDate = QDate(2028, 12, 31);
    EXPECT_FALSE(PriceListExpired(QDate(2028, 12, 31)));
    EXPECT_TRUE(PriceListExpired(QDate(2029, 1, 1)));
    EXPECT_EQ(store::Run().TodayText, "1/1/2029");
}

TEST(InitNameTables, FillsTheNamesColoursAndProgramFolder)
{
    ResetStore();
    InitNameTables(QStringLiteral("/opt/masking"));
    const NameTables& n = St().Names;
    const char* functions[] = {"Masking Only", "Masking + Page", "Plenum Page", "Ceiling Page", "Horn Page", "Spare"};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(n.AudioFunctionNames[i], functions[i - 1]);
    for (int i = 7; i <= 10; ++i) EXPECT_EQ(n.AudioFunctionNames[i], "");
    EXPECT_EQ(n.SpkrLocationNames[1], "Above suspended ceiling");
    EXPECT_EQ(n.SpkrLocationNames[2], "In open ceiling space");
    EXPECT_EQ(n.SpkrLocationNames[3], "Under raised access floor");
    EXPECT_EQ(n.SpkrLocationNames[4], "In suspended ceiling");
    EXPECT_EQ(n.SpkrLocationNames[5], "");
    EXPECT_EQ(n.ExclFillColor, QColor(220, 220, 220));
    EXPECT_EQ(n.ArrayLineColor, QColor(80, 80, 255));
    EXPECT_EQ(store::Run().AppPath, "/opt/masking");
}

} // namespace
