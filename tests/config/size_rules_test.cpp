// The small-system rules and the System Size choices over the edit buffer.
#include <gtest/gtest.h>

#include "support/test_catalogue.h"

#include "config/size_choices.h"
#include "config/size_rules.h"
#include "store/store.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace size_rules_test {

using namespace config::size;
using config::size::CountEntry;  // not config::zoning's, which zoning_rules_test brings in
using platform::Icon;

namespace {

using Amp = zoning_test::SizeAmp;

// A small catalogue whose amplifier bands are explicit: rows 1 (35 W),
// 7 (60 W), 2 (120 W), 3 (240 W) and the generator amplifier 4 (120 W).
void FillCatalogue(std::initializer_list<Amp> amps = {{1, 35, 8}, {2, 120, 20}, {3, 240, 30}, {4, 120, 22}, {7, 60, 12}})
{
    zoning_test::FillSizeCatalogue(amps, true);
}

class SizeRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::ResetStore();
        FillCatalogue();
        store::Prj().DefTap = 1;
        store::Prj().DefZoneWireLeng = 12;
        store::Prj().DefHomeRunLeng = 100;
    }

    // A small system of type sys with generator k, mounting m and zones
    // given as {tap, count} from zone 1 on.
    static void Design(int16_t sys, int16_t k, int16_t m, std::initializer_list<std::pair<int16_t, int16_t>> zones)
    {
        auto& w = store::Wk();
        w.SystemType = sys;
        if (k) ChooseGenerator(store::Wk(), k);
        ChooseMounting(store::Wk(), m);
        int z = 1;
        for (auto [tap, n] : zones) {
            w.ZoneTap[z] = tap;
            w.ZoneSpkrCount[z] = n;
            w.ZoneSpkrModel[z] = store::ModelMasking;
            ++z;
        }
    }
};

TEST_F(SizeRules, MissingDataTextsAndNothingChanges)
{
    struct Case {
        int16_t sys, option, n1, n2;
        bool zeroGen;  // the generator quantity cleared after the choice
        const char* text;
    } cases[] = {
        {3, 0, 10, 0, false, "The following data are missing:  generator Please enter or Cancel."},
        {3, 2, 0, 0, true, "The following data are missing:  generator, equalizer, Zone 1 speakers Please enter or Cancel."},
        {3, 7, 10, 0, true, "The following data are missing:  generator Please enter or Cancel."},
        {4, 4, 10, 0, true, "The following data are missing:  generator, equalizer, Zone 2 speakers Please enter or Cancel."},
        {4, 1, 0, 0, false, "The following data are missing:  Zone 1 speakers, Zone 2 speakers Please enter or Cancel."},
        {4, 1, 0, 5, false, "The following data are missing:  Zone 1 speakers Please enter or Cancel."},
        {5, 7, 0, 0, false, "The following data are missing: generator, Zone 1 speakers Please enter or Cancel."},
        {5, 3, 0, 0, false, "The following data are missing:  Zone 1 speakers Please enter or Cancel."},
    };
    for (const Case& c : cases) {
        SetUp();
        Design(c.sys, c.option, store::MountRack, {{1, c.n1}, {1, c.n2}});
        if (c.zeroGen) {
            auto& w = store::Wk();
            w.GenQty = w.GenAmpQty = w.EqualizerQty = 0;
        }
        const store::ProjectRecord before = store::Wk();
        const CloseCheck r = CheckTypeData(store::Wk(), store::Cat());
        EXPECT_EQ(r.Missing, QString(c.text)) << c.sys << " option " << c.option;
        EXPECT_TRUE(r.Limits.isEmpty());
        EXPECT_TRUE(r.Boxes.empty());
        EXPECT_FALSE(r.Derived);
        EXPECT_TRUE(store::Wk() == before) << "a refused Close changed the edit buffer";
    }
}

TEST_F(SizeRules, ZoneLimitsByTypeOptionAndTap)
{
    struct Case {
        int16_t sys, option, tap1, n1, tap2, n2;
        const char* limits;
    } cases[] = {
        {3, 1, 1, 240, 0, 0, ""},
        {3, 1, 1, 241, 0, 0, "Limit is 240 speakers."},
        {3, 5, 2, 121, 0, 0, "Limit is 120 speakers."},
        {3, 7, 1, 241, 0, 0, "Limit is 240 speakers."},  // option 7 takes the rules of 5 and 6
        {3, 3, 1, 121, 0, 0, "Limit is 120 speakers."},
        {3, 4, 2, 61, 0, 0, "Limit is 60 speakers."},
        {3, 4, 2, 60, 0, 0, ""},
        {4, 3, 2, 61, 2, 121, "Limit for Zone 1 is 60 speakers, and limit for Zone 2 is 120 speakers."},
        {4, 3, 1, 100, 2, 121, "Limit for Zone 2 is 120 speakers."},
        {4, 3, 1, 100, 1, 240, ""},
        {4, 1, 1, 241, 1, 10, "Limit for Zone 1 is 240 speakers"},
        {4, 7, 2, 10, 2, 121, "Limit for Zone 2 is 120 speakers."},
        // A tap of 0 is the default tap (2 here).
        {3, 1, 0, 121, 0, 0, "Limit is 120 speakers."},
    };
    for (const Case& c : cases) {
        SetUp();
        store::Prj().DefTap = 2;
        Design(c.sys, c.option, store::MountNone, {{c.tap1, c.n1}, {c.tap2, c.n2}});
        const CloseCheck r = CheckTypeData(store::Wk(), store::Cat());
        EXPECT_EQ(r.Limits, QString(c.limits)) << c.sys << "/" << c.option << " " << c.n1 << "," << c.n2;
        EXPECT_TRUE(r.Missing.isEmpty());
        if (r.Limits.isEmpty()) {
            EXPECT_TRUE(r.Derived);
            EXPECT_TRUE(r.Boxes.empty());
        } else {
            ASSERT_EQ(r.Boxes.size(), 1u);
            EXPECT_EQ(r.Boxes[0].text, "Please correct speaker amounts, redesign, or Cancel.");
            EXPECT_EQ(r.Boxes[0].title, "Too many speakers");
            EXPECT_EQ(r.Boxes[0].icon, Icon::Critical);
            EXPECT_FALSE(r.Derived);
            EXPECT_EQ(store::Wk().AmpQty, 0) << "no amplifier after an exceeded limit";
        }
    }
}

TEST_F(SizeRules, OneZoneAmplifierBandsAndMounts)
{
    struct Case {
        int16_t tap, n, row;
    } cases[] = {
        {1, 1, 1}, {1, 35, 1}, {1, 36, 7}, {1, 60, 7}, {1, 61, 2}, {1, 120, 2}, {1, 121, 3}, {1, 240, 3},
        {2, 17, 1}, {2, 18, 7}, {2, 30, 7}, {2, 31, 2}, {2, 60, 2}, {2, 61, 3}, {2, 120, 3},
        // A tap of 0 loads the zone at the default tap (2), never at 0 W.
        {0, 31, 2},
    };
    for (const Case& c : cases) {
        for (int16_t option : {1, 2, 5, 6, 7}) {
            for (int16_t mount : {store::MountRack, store::MountOpenShelf}) {
                SetUp();
                store::Prj().DefTap = 2;
                Design(3, option, mount, {{c.tap, c.n}});
                const CloseCheck r = CheckTypeData(store::Wk(), store::Cat());
                ASSERT_TRUE(r.Derived) << c.tap << "W x" << c.n << ": " << r.Limits.toStdString();
                const auto& w = store::Wk();
                EXPECT_EQ(w.AmpRow, c.row) << c.tap << "W x" << c.n;
                EXPECT_EQ(w.AmpQty, 1);
                const bool small = c.row == 1 || c.row == 7;
                const bool rack = mount == store::MountRack;
                EXPECT_EQ(w.SmallAmpMountQty, rack && small ? 1 : 0);
                EXPECT_EQ(w.AmpMountQty, rack && !small ? 1 : 0);
                EXPECT_EQ(w.ZoneCount, 1);
                EXPECT_EQ(w.TotalSpkrs, c.n);
                EXPECT_EQ(w.SpkrModelTotals[store::ModelMasking], c.n);
                EXPECT_EQ(w.ZoneChan[1], 1);
                EXPECT_EQ(w.AmpChanGenChan[1], 1);
                EXPECT_EQ(w.ZoneAmpChan[1], 1);
            }
        }
    }
}

TEST_F(SizeRules, GeneratorInAmplifierUsesRowFour)
{
    for (int16_t option : {3, 4}) {
        SetUp();
        Design(3, option, store::MountRack, {{1, 30}});
        ASSERT_TRUE(CheckTypeData(store::Wk(), store::Cat()).Derived);
        EXPECT_EQ(store::Wk().AmpRow, store::AmpRowWithGen);
        EXPECT_EQ(store::Wk().AmpQty, 1);
        EXPECT_EQ(store::Wk().AmpMountQty, 1);
        EXPECT_EQ(store::Wk().SmallAmpMountQty, 0);
    }
}

TEST_F(SizeRules, TwoZoneWeightRuleAndMounts)
{
    struct Case {
        int16_t option, mount, n1, n2;
        float w7;  // weight of the 60 W row
        int16_t row1, row2, small, full;
    } cases[] = {
        // 20 W and 100 W: the heavier 120 W row serves both, two full mounts.
        {1, store::MountRack, 20, 100, 12, 2, 2, 0, 2},
        {5, store::MountRack, 100, 20, 12, 2, 2, 0, 2},
        // Shelf mounting: no rack mount, also when the rule changes a row.
        {1, store::MountNone, 20, 100, 12, 2, 2, 0, 0},
        {2, store::MountClosedShelf, 20, 100, 12, 2, 2, 0, 0},
        // The 60 W row heavier than the 120 W row: both 60 W, one small mount.
        {6, store::MountRack, 50, 100, 25, 7, 7, 1, 0},
        // Equal weights change nothing: one mount of each kind.
        {7, store::MountRack, 50, 100, 20, 7, 2, 1, 1},
        {1, store::MountRack, 10, 20, 12, 1, 1, 1, 0},
        // Generator in the amplifier: row 4 for zone 1, zone 2 by its load.
        {3, store::MountRack, 50, 50, 12, 4, 7, 1, 1},
        {4, store::MountRack, 50, 100, 12, 4, 2, 0, 2},
        {3, store::MountOpenShelf, 50, 100, 12, 4, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        FillCatalogue({{1, 35, 8}, {2, 120, 20}, {3, 240, 30}, {4, 120, 22}, {7, 60, c.w7}});
        Design(4, c.option, c.mount, {{1, c.n1}, {1, c.n2}});
        const CloseCheck r = CheckTypeData(store::Wk(), store::Cat());
        ASSERT_TRUE(r.Derived);
        const auto& w = store::Wk();
        EXPECT_EQ(w.AmpRow, c.row1) << "option " << c.option << " " << c.n1 << "/" << c.n2;
        EXPECT_EQ(w.Amp2Row, c.row2) << "option " << c.option << " " << c.n1 << "/" << c.n2;
        EXPECT_EQ(w.AmpQty, 1);
        EXPECT_EQ(w.Amp2Qty, 1);
        EXPECT_EQ(w.SmallAmpMountQty, c.small) << "option " << c.option << " " << c.n1 << "/" << c.n2;
        EXPECT_EQ(w.AmpMountQty, c.full) << "option " << c.option << " " << c.n1 << "/" << c.n2;
        EXPECT_EQ(w.ZoneCount, 2);
        EXPECT_EQ(w.TotalSpkrs, c.n1 + c.n2);
        EXPECT_EQ(w.ZoneChan[1], 1);
        EXPECT_EQ(w.ZoneChan[2], 1);
        EXPECT_EQ(w.AmpChanGenChan[1], 1);
        EXPECT_EQ(w.AmpChanGenChan[2], 1);
        EXPECT_EQ(w.ZoneAmpChan[1], 1);
        EXPECT_EQ(w.ZoneAmpChan[2], 2);
    }
}

// A zone's own amplifier is mounted by its band (rows 1 and 7 in the small
// mount, rows 2 and 3 in a full one); two amplifiers made one model by the
// weight rule are mounted by that model's power.
TEST_F(SizeRules, MountsByBandAndSharedModelByPower)
{
    struct Case {
        int16_t sys, n1, n2;
        int16_t power2;  // the catalogue's power of the 120 W band row
        float w1;        // weight of the 35 W band row
        int16_t small, full;
    } cases[] = {
        {3, 50, 0, 120, 8, 1, 0},   // row 7
        {3, 100, 0, 50, 8, 0, 1},   // row 2, whatever its listed power
        {4, 20, 100, 50, 8, 1, 0},  // both row 2 by weight, listed at 50 W
        {4, 20, 100, 120, 8, 0, 2},
        {4, 20, 100, 50, 20, 1, 1}, // equal weights: each zone by its band
    };
    for (const Case& c : cases) {
        SetUp();
        FillCatalogue({{1, 35, c.w1}, {2, c.power2, 20}, {3, 240, 30}, {4, 120, 22}, {7, 60, 12}});
        Design(c.sys, 1, store::MountRack, {{1, c.n1}, {1, c.n2}});
        ASSERT_TRUE(CheckTypeData(store::Wk(), store::Cat()).Derived);
        EXPECT_EQ(store::Wk().SmallAmpMountQty, c.small) << c.sys << " " << c.n1 << "/" << c.n2 << " at " << c.power2;
        EXPECT_EQ(store::Wk().AmpMountQty, c.full) << c.sys << " " << c.n1 << "/" << c.n2 << " at " << c.power2;
    }
}

TEST_F(SizeRules, TwoZoneTotalsPerModel)
{
    Design(4, 1, store::MountNone, {{1, 10}, {1, 20}});
    store::Wk().SpkrModelTotals[7] = 99;  // a total of an earlier Close
    store::Wk().ZoneSpkrModel[2] = store::ModelLowProfile;
    ASSERT_TRUE(CheckTypeData(store::Wk(), store::Cat()).Derived);
    EXPECT_EQ(store::Wk().SpkrModelTotals[5], 10);
    EXPECT_EQ(store::Wk().SpkrModelTotals[6], 20);
    EXPECT_EQ(store::Wk().SpkrModelTotals[7], 0);

    store::Wk().ZoneSpkrModel[2] = store::ModelMasking;
    ASSERT_TRUE(CheckTypeData(store::Wk(), store::Cat()).Derived);
    EXPECT_EQ(store::Wk().SpkrModelTotals[5], 30);
    EXPECT_EQ(store::Wk().SpkrModelTotals[6], 0);
}

TEST_F(SizeRules, EveryCloseDerivesFromACleanSlate)
{
    // A 100 W zone in a rack, then 20 W without a new generator choice: the
    // full mount of the first Close does not survive.
    Design(3, 1, store::MountRack, {{1, 100}});
    ASSERT_TRUE(CheckTypeData(store::Wk(), store::Cat()).Derived);
    EXPECT_EQ(store::Wk().AmpMountQty, 1);
    store::Wk().ZoneSpkrCount[1] = 20;
    ASSERT_TRUE(CheckTypeData(store::Wk(), store::Cat()).Derived);
    EXPECT_EQ(store::Wk().AmpRow, 1);
    EXPECT_EQ(store::Wk().AmpMountQty, 0);
    EXPECT_EQ(store::Wk().SmallAmpMountQty, 1);

    // Two zones pressed twice give the same mounts both times.
    SetUp();
    Design(4, 1, store::MountRack, {{1, 20}, {1, 100}});
    ASSERT_TRUE(CheckTypeData(store::Wk(), store::Cat()).Derived);
    const store::ProjectRecord first = store::Wk();
    ASSERT_TRUE(CheckTypeData(store::Wk(), store::Cat()).Derived);
    EXPECT_TRUE(store::Wk() == first);
    EXPECT_EQ(store::Wk().AmpMountQty, 2);
    EXPECT_EQ(store::Wk().SmallAmpMountQty, 0);
}

TEST_F(SizeRules, MultiZoneLimitText)
{
    struct Case {
        std::initializer_list<std::pair<int16_t, int16_t>> zones;
        const char* limits;
        int16_t zoneCount, total;
    } cases[] = {
        {{{2, 30}, {2, 20}, {2, 15}},
         "The limit for this Multi-Zone System is 120 Watts (120 speakers for a 1 Watt tap). The design has  65 speakers."
         "  For the present design, the limit is  2 zones and 50 speakers. Choose large system to keep design.",
         2, 65},
        {{{2, 61}},
         "The limit for this Multi-Zone System is 120 Watts (120 speakers for a 1 Watt tap). The design has  61 speakers."
         "  For the present design, the limit is  0 zones and 0 speakers. Choose large system to keep design.",
         0, 61},
        // Counts far beyond 16 bits of watts: loads and sums in 32 bits.
        {{{2, 30000}, {2, 30000}, {1, 30000}},
         "The limit for this Multi-Zone System is 120 Watts (120 speakers for a 1 Watt tap). The design has  90000 speakers."
         "  For the present design, the limit is  0 zones and 0 speakers. Choose large system to keep design.",
         0, 32767},
    };
    for (const Case& c : cases) {
        SetUp();
        Design(5, 3, store::MountRack, c.zones);
        const CloseCheck r = CheckTypeData(store::Wk(), store::Cat());
        EXPECT_EQ(r.Limits, QString(c.limits));
        ASSERT_EQ(r.Boxes.size(), 1u);
        EXPECT_EQ(r.Boxes[0].title, "Too many speakers");
        // The totals and the zone count are stored also when refused.
        EXPECT_EQ(store::Wk().ZoneCount, c.zoneCount);
        EXPECT_EQ(store::Wk().TotalSpkrs, c.total);
        EXPECT_EQ(store::Wk().AmpQty, 0);
    }
}

TEST_F(SizeRules, MultiZoneFitsExactly120Watts)
{
    Design(5, 4, store::MountRack, {{1, 60}, {2, 20}, {1, 20}});
    const CloseCheck r = CheckTypeData(store::Wk(), store::Cat());
    EXPECT_TRUE(r.Limits.isEmpty());
    ASSERT_TRUE(r.Derived);
    const auto& w = store::Wk();
    EXPECT_EQ(w.ZoneCount, 3);
    EXPECT_EQ(w.TotalSpkrs, 100);
    EXPECT_EQ(w.AmpRow, store::AmpRowWithGen);
    EXPECT_EQ(w.AmpQty, 1);
    EXPECT_EQ(w.AmpMountQty, 1);
    EXPECT_EQ(w.ZoneCtrlUsed, 1);
    EXPECT_EQ(w.ZoneCtrlQty[1], 3);
    EXPECT_EQ(w.ZoneCtrlCount, 3);
    EXPECT_EQ(w.ZonePanelQty, 1);
    EXPECT_FALSE(r.RackForced);
    EXPECT_TRUE(r.Boxes.empty());
    // Pressed again: the same totals.
    ASSERT_TRUE(CheckTypeData(store::Wk(), store::Cat()).Derived);
    EXPECT_EQ(store::Wk().TotalSpkrs, 100);
    EXPECT_EQ(store::Wk().SpkrModelTotals[5], 100);
}

TEST_F(SizeRules, MultiZoneForcesTheRackCabinet)
{
    for (int16_t mount : {store::MountNone, store::MountClosedShelf, store::MountOpenShelf}) {
        SetUp();
        Design(5, 3, mount, {{1, 10}, {1, 10}, {1, 10}});
        const CloseCheck r = CheckTypeData(store::Wk(), store::Cat());
        ASSERT_TRUE(r.Derived);
        EXPECT_TRUE(r.RackForced);
        ASSERT_EQ(r.Boxes.size(), 1u);
        EXPECT_EQ(r.Boxes[0], (platform::Message{"This design requires a rack cabinet for the zone controls.", "Rack Use",
                                                 platform::Buttons::Ok, Icon::Information}));
        const auto& w = store::Wk();
        EXPECT_EQ(w.MountClass, store::MountClassRack);
        EXPECT_EQ(w.MountingOption, store::MountRack);
        EXPECT_EQ(w.ShelfQty, 0);
        EXPECT_EQ(w.ShelfKind, 0);
        EXPECT_EQ(w.AmpMountQty, 1);
    }
}

TEST_F(SizeRules, MultiZoneOneZoneClearsTheZoneControls)
{
    Design(5, 3, store::MountRack, {{1, 10}, {1, 10}});
    ASSERT_TRUE(CheckTypeData(store::Wk(), store::Cat()).Derived);
    EXPECT_EQ(store::Wk().ZoneCtrlQty[1], 2);
    store::Wk().ZoneSpkrCount[2] = 0;
    ASSERT_TRUE(CheckTypeData(store::Wk(), store::Cat()).Derived);
    const auto& w = store::Wk();
    EXPECT_EQ(w.ZoneCount, 1);
    EXPECT_EQ(w.ZoneCtrlQty[1], 0);
    EXPECT_EQ(w.ZoneCtrlUsed, 0);
    EXPECT_EQ(w.ZoneCtrlCount, 0);
    EXPECT_EQ(w.ZonePanelQty, 0);
    EXPECT_EQ(w.AmpMountQty, 1);
}

TEST_F(SizeRules, MultiZoneChannelsGoToTheZonesWithSpeakers)
{
    Design(5, 3, store::MountRack, {{1, 10}, {1, 0}, {1, 10}, {1, 0}, {1, 5}});
    store::Wk().ZoneChan[2] = 1;
    store::Wk().ZoneAmpChan[2] = 1;
    ASSERT_TRUE(CheckTypeData(store::Wk(), store::Cat()).Derived);
    const auto& w = store::Wk();
    EXPECT_EQ(w.ZoneCount, 3);
    EXPECT_EQ(w.ZoneCtrlQty[1], 3);
    for (int z : {1, 3, 5}) {
        EXPECT_EQ(w.ZoneChan[z], 1) << z;
        EXPECT_EQ(w.ZoneAmpChan[z], 1) << z;
    }
    for (int z : {2, 4, 6}) {
        EXPECT_EQ(w.ZoneChan[z], 0) << z;
        EXPECT_EQ(w.ZoneAmpChan[z], 0) << z;
    }
    EXPECT_EQ(w.AmpChanGenChan[1], 1);
}

TEST_F(SizeRules, OtherSizesOnlyClearTheModelTotals)
{
    for (int16_t sys : {0, 1, 2, 6}) {
        SetUp();
        store::Wk().SystemType = sys;
        store::Wk().SpkrModelTotals[5] = 40;
        store::Wk().AmpRow = 6;
        const CloseCheck r = CheckTypeData(store::Wk(), store::Cat());
        EXPECT_TRUE(r.Missing.isEmpty() && r.Limits.isEmpty() && r.Boxes.empty());
        EXPECT_EQ(store::Wk().SpkrModelTotals[5], 0);
        EXPECT_EQ(store::Wk().AmpRow, 6);
    }
}

TEST_F(SizeRules, ZoneWithoutModelCountsAsStandard)
{
    Design(3, 1, store::MountNone, {{1, 10}});
    store::Wk().ZoneSpkrModel[1] = 0;
    ASSERT_TRUE(CheckTypeData(store::Wk(), store::Cat()).Derived);
    EXPECT_EQ(store::Wk().ZoneSpkrModel[1], store::ModelMasking);
    EXPECT_EQ(store::Wk().SpkrModelTotals[store::ModelMasking], 10);
}

TEST_F(SizeRules, ClearTypeDataAndZoneArrays)
{
    auto& w = store::Wk();
    Design(5, 4, store::MountRack, {{2, 10}, {1, 10}});
    ASSERT_TRUE(CheckTypeData(store::Wk(), store::Cat()).Derived);
    w.MaskerQty = 3;
    w.PowerSupplyQty = 1;
    w.BlankPanelQty[2] = 4;
    w.ZoneSpkrLocation[25] = 2;
    w.ZoneLowProfile[1] = true;
    w.SubALengCount[1] = 4;
    w.RoomLeng[1] = 40;
    w.RackQty = 1;
    w.ZoneWireLeng = 12;
    ClearTypeData(store::Wk(), store::Cat());
    EXPECT_EQ(w.SmallGenOption, 0);
    EXPECT_EQ(w.GenAmpQty, 0);
    EXPECT_EQ(w.EqualizerQty, 0);
    EXPECT_EQ(w.AmpRow, 0);
    EXPECT_EQ(w.AmpMountQty, 0);
    EXPECT_EQ(w.MountingOption, 0);
    EXPECT_EQ(w.MountClass, 0);
    EXPECT_EQ(w.RackQty, 0);
    EXPECT_EQ(w.ZoneCount, 0);
    EXPECT_EQ(w.TotalSpkrs, 0);
    EXPECT_EQ(w.MaskerQty, 0);
    EXPECT_EQ(w.PowerSupplyQty, 0);
    EXPECT_EQ(w.ZonePanelQty, 0);
    EXPECT_EQ(w.ZoneCtrlCount, 0);
    EXPECT_EQ(w.ZoneWireLeng, 0.0f);
    EXPECT_EQ(w.ZoneSpkrCount[1], 0);
    EXPECT_EQ(w.ZoneTap[1], 0);
    EXPECT_FALSE(w.ZoneLowProfile[1]);
    EXPECT_EQ(w.SubALengCount[1], 0);
    EXPECT_EQ(w.SpkrModelTotals[5], 0);
    EXPECT_EQ(w.BlankPanelQty[2], 0);
    EXPECT_EQ(w.ZoneSpkrLocation[25], 0);
    // The zone controls of the abandoned design go (the costing would price
    // them); the models and the room are left alone.
    EXPECT_EQ(w.ZoneCtrlQty[1], 0);
    EXPECT_EQ(w.ZoneCtrlUsed, 0);
    EXPECT_EQ(w.ZoneSpkrModel[1], store::ModelMasking);
    EXPECT_EQ(w.RoomLeng[1], 40);

    w.RoomShape[6] = 3;
    w.SubBWidthEnd[6] = 2.5f;
    w.RoomLeng[7] = 9;
    ClearZoneArrays(store::Wk());
    EXPECT_EQ(w.RoomLeng[1], 0);
    EXPECT_EQ(w.RoomShape[6], 0);
    EXPECT_EQ(w.SubBWidthEnd[6], 0.0f);
    EXPECT_EQ(w.ZoneSpkrModel[1], 0);
    EXPECT_EQ(w.RoomLeng[7], 9) << "only zones 1 to 6";
}

TEST_F(SizeRules, SmallRoutines)
{
    EXPECT_EQ(SystemTypeName(1), "Rave-Vezudu I");
    EXPECT_EQ(SystemTypeName(2), "Rave-Vezudu II");
    EXPECT_EQ(SystemTypeName(3), "Small System, 1 Channel, 1 Zone");
    EXPECT_EQ(SystemTypeName(4), "Small System, 1 Channel, 2 Zone");
    EXPECT_EQ(SystemTypeName(5), "Small System, 1 Channel, Multi-Zone");
    EXPECT_EQ(SystemTypeName(6), "Large System");
    EXPECT_EQ(SystemTypeName(0), "");
    EXPECT_EQ(SystemTypeName(7), "");

    using L = std::array<QString, 7>;
    EXPECT_EQ(GenLimitTexts(3), (L{"Up to 240 spkrs", "Up to 240 spkrs", "Up to 120 spkrs", "Up to 120 spkrs",
                                   "Up to 240 spkrs", "Up to 240 spkrs", "Up to 240 spkrs"}));
    EXPECT_EQ(GenLimitTexts(4), (L{"Up to 240/240 spkrs", "Up to 240/240 spkrs", "Up to 120/240 spkrs",
                                   "Up to 120/240 spkrs", "Up to 240/240 spkrs", "Up to 240/240 spkrs",
                                   "Up to 240/240 spkrs"}));
    EXPECT_EQ(GenLimitTexts(5), (L{"", "", "Up to 120 spkrs total", "Up to 120 spkrs total", "", "", ""}));
    EXPECT_FALSE(GenLimitTexts(2).has_value());
    EXPECT_FALSE(GenLimitTexts(6).has_value());

    struct Case {
        int16_t sys, n1, n2;
        bool entered;
    } cases[] = {{0, 5, 5, false}, {1, 0, 0, true}, {2, 0, 0, true}, {6, 0, 0, true}, {3, 0, 5, false},
                 {3, 5, 0, true},  {4, 5, 0, false}, {4, 5, 5, true}, {5, 5, 0, true},  {5, 0, 5, false}};
    for (const Case& c : cases) {
        store::Wk().SystemType = c.sys;
        store::Wk().ZoneSpkrCount[1] = c.n1;
        store::Wk().ZoneSpkrCount[2] = c.n2;
        EXPECT_EQ(ZoneCountsEntered(store::Wk()), c.entered) << c.sys << " " << c.n1 << "," << c.n2;
    }

    for (int z = 1; z <= 6; ++z) store::Wk().ZoneSpkrCount[z] = 20;
    EXPECT_EQ(CheckSpkrTotal(store::Wk()).Total, 120);
    EXPECT_FALSE(CheckSpkrTotal(store::Wk()).Over);
    store::Wk().ZoneSpkrCount[6] = 21;
    EXPECT_TRUE(CheckSpkrTotal(store::Wk()).Over);

    store::ResetStore();
    auto& w = store::Wk();
    w.MaskerRow = 1;
    w.TotalSpkrs = 3;
    w.PowerSupplyQty = 1;
    EXPECT_TRUE(RaveVezuduReady(store::Wk()));
    for (int16_t* item : {&w.MaskerRow, &w.TotalSpkrs, &w.PowerSupplyQty}) {
        const int16_t keep = *item;
        *item = 0;
        EXPECT_FALSE(RaveVezuduReady(store::Wk()));
        *item = keep;
    }
}

// ---- the window's choices -------------------------------------------------

TEST_F(SizeRules, ChoosingASize)
{
    auto& w = store::Wk();
    store::St().ExportAllowed = false;
    w.ZoneSpkrCount[1] = 30;
    w.SmallGenOption = 2;
    ASSERT_TRUE(ChooseSize(store::Wk(), store::Prj(), store::Cat(), 1));
    EXPECT_TRUE(store::St().ExportAllowed);
    EXPECT_EQ(w.SystemType, 1);
    EXPECT_EQ(w.ZoneSpkrCount[1], 0);
    EXPECT_EQ(w.SmallGenOption, 0);
    EXPECT_EQ(w.MaskerQty, 1);
    EXPECT_EQ(w.MaskerRow, 2);
    EXPECT_EQ(w.TotalSpkrs, 1);
    EXPECT_EQ(w.ZoneWireLeng, 0.0f);

    // A second click on the chosen size clears nothing.
    store::St().ExportAllowed = false;
    w.ZoneSpkrCount[1] = 7;
    EXPECT_FALSE(ChooseSize(store::Wk(), store::Prj(), store::Cat(), 1));
    EXPECT_FALSE(store::St().ExportAllowed);
    EXPECT_EQ(w.ZoneSpkrCount[1], 7);

    ASSERT_TRUE(ChooseSize(store::Wk(), store::Prj(), store::Cat(), 2));
    EXPECT_EQ(w.MaskerRow, 1);
    EXPECT_EQ(w.PowerSupplyQty, 1);
    EXPECT_EQ(w.ZoneCount, 1);
    EXPECT_EQ(w.MaskerQty, 0);
    EXPECT_EQ(w.ZoneWireLeng, 12.0f);
    EXPECT_EQ(w.HomeRunLeng, 100.0f);
    EXPECT_FALSE(RaveVezuduReady(store::Wk()));

    store::St().Handoff.CurZone = 4;
    ASSERT_TRUE(ChooseSize(store::Wk(), store::Prj(), store::Cat(), 4));
    EXPECT_EQ(store::St().Handoff.CurZone, 1);
    EXPECT_EQ(w.MaskerRow, 0);
    EXPECT_EQ(w.ZoneWireLeng, 12.0f);
}

TEST_F(SizeRules, GeneratorOptions)
{
    struct Case {
        int16_t k, row, gen, eq, genAmp, sched;
    } cases[] = {{1, 1, 1, 0, 0, 0}, {2, 1, 1, 1, 0, 0}, {3, 0, 0, 0, 1, 0}, {4, 0, 0, 1, 1, 0},
                 {5, 2, 1, 0, 0, 0}, {6, 2, 1, 0, 0, 1}, {7, 3, 1, 0, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        auto& w = store::Wk();
        // Everything of an earlier choice goes, the mounts with it.
        ChooseGenerator(store::Wk(), 6);
        ChooseGenerator(store::Wk(), 4);
        w.AmpMountQty = 2;
        w.SmallAmpMountQty = 1;
        w.RearSupportQty = 1;
        store::St().ExportAllowed = false;
        ChooseGenerator(store::Wk(), c.k);
        EXPECT_EQ(w.SmallGenOption, c.k);
        EXPECT_EQ(w.GenRow, c.row) << c.k;
        EXPECT_EQ(w.GenQty, c.gen) << c.k;
        EXPECT_EQ(w.EqualizerQty, c.eq) << c.k;
        EXPECT_EQ(w.GenAmpQty, c.genAmp) << c.k;
        EXPECT_EQ(w.SchedulerQty, c.sched) << c.k;
        EXPECT_EQ(w.AmpMountQty, 0);
        EXPECT_EQ(w.SmallAmpMountQty, 0);
        EXPECT_EQ(w.RearSupportQty, 0);
        EXPECT_EQ(w.ZoneChan[1], 1);
        EXPECT_EQ(w.AmpChanGenChan[1], 1);
        EXPECT_EQ(w.ZoneAmpChan[1], 1);
        EXPECT_FALSE(store::St().ExportAllowed);
    }
}

TEST_F(SizeRules, MountingOptions)
{
    struct Case {
        int16_t m, shelf, kind, mountClass;
    } cases[] = {{0, 0, 0, 2}, {1, 1, 1, 2}, {2, 1, 2, 2}, {3, 0, 0, 1}};
    for (const Case& c : cases) {
        ChooseMounting(store::Wk(), c.m);
        EXPECT_EQ(store::Wk().MountingOption, c.m);
        EXPECT_EQ(store::Wk().ShelfQty, c.shelf);
        EXPECT_EQ(store::Wk().ShelfKind, c.kind);
        EXPECT_EQ(store::Wk().MountClass, c.mountClass);
    }
}

TEST_F(SizeRules, LowProfileBox)
{
    auto& w = store::Wk();
    SetLowProfile(store::Wk(), 1, true);
    EXPECT_TRUE(w.ZoneLowProfile[1]);
    EXPECT_EQ(w.ZoneSpkrModel[1], store::ModelLowProfile);
    // Unticked: the low-profile speakers go back to the standard model.
    SetLowProfile(store::Wk(), 1, false);
    EXPECT_FALSE(w.ZoneLowProfile[1]);
    EXPECT_EQ(w.ZoneSpkrModel[1], store::ModelMasking);
    // Another model chosen elsewhere stays.
    w.ZoneSpkrModel[2] = 7;
    SetLowProfile(store::Wk(), 2, false);
    EXPECT_EQ(w.ZoneSpkrModel[2], 7);

    w.ZoneSpkrModel[3] = 0;
    EXPECT_FALSE(RestoreLowProfile(store::Wk(), 3));
    EXPECT_EQ(w.ZoneSpkrModel[3], store::ModelMasking);
    w.ZoneLowProfile[4] = true;
    EXPECT_TRUE(RestoreLowProfile(store::Wk(), 4));
    EXPECT_EQ(w.ZoneSpkrModel[4], store::ModelLowProfile);
}

TEST_F(SizeRules, ReadingACountBox)
{
    struct Case {
        const char* text;
        bool ok;
        int16_t n;
    } cases[] = {{"12", true, 12},   {"12.5", true, 12}, {"13.5", true, 14}, {"", true, 0},
                 {" 7", true, 7},    {"32767", true, 32767}, {"32768", false, 0}, {"999999", false, 0},
                 {"-5", false, 0},   {"-0.4", true, 0},  {"-32768", false, 0}};
    for (const Case& c : cases) {
        int16_t n = -1;
        EXPECT_EQ(ReadCount(c.text, n), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(n, c.n) << c.text;
        }
    }
}

TEST_F(SizeRules, StoringZoneCounts)
{
    auto& w = store::Wk();
    store::Prj().DefTap = 2;
    w.SystemType = 5;

    CountEntry e = StoreZoneCount(store::Wk(), store::Prj(), 1, 0, false);
    EXPECT_EQ(e.Result, CountResult::Zero);
    EXPECT_EQ(store::St().Handoff.CurZone, 1);

    // A zone after an empty one is refused; its model and tap are still set.
    e = StoreZoneCount(store::Wk(), store::Prj(), 3, 10, true);
    EXPECT_EQ(e.Result, CountResult::PreviousEmpty);
    EXPECT_EQ(e.Box, (platform::Message{"Enter data for previous zone first.", "Data Error", platform::Buttons::Ok,
                                        Icon::Information}));
    EXPECT_EQ(w.ZoneSpkrCount[3], 0);
    EXPECT_EQ(w.ZoneSpkrModel[3], store::ModelLowProfile);
    EXPECT_EQ(w.ZoneTap[3], 2);

    EXPECT_EQ(StoreZoneCount(store::Wk(), store::Prj(), 1, 60, false).Result, CountResult::Stored);
    EXPECT_EQ(w.ZoneSpkrModel[1], store::ModelMasking);
    EXPECT_EQ(w.ZoneTap[1], 2);
    EXPECT_EQ(StoreZoneCount(store::Wk(), store::Prj(), 2, 50, false).Result, CountResult::Stored);
    e = StoreZoneCount(store::Wk(), store::Prj(), 3, 11, false);
    EXPECT_EQ(e.Result, CountResult::TooMany);
    EXPECT_EQ(e.Box, (platform::Message{"121 speakers exceed the maximum of 120. Choose the large system.",
                                        "Too many speakers", platform::Buttons::Ok, Icon::Critical}));
    EXPECT_EQ(w.ZoneSpkrCount[3], 11) << "stays until the box next loses the focus";

    // No total is checked in the one- and two-zone systems.
    w.SystemType = 4;
    EXPECT_EQ(StoreZoneCount(store::Wk(), store::Prj(), 2, 200, false).Result, CountResult::Stored);
}

TEST_F(SizeRules, MaskerCountsAndPowerSupplies)
{
    auto& w = store::Wk();
    ChooseSize(store::Wk(), store::Prj(), store::Cat(), 2);
    struct Case {
        int16_t n, supplies;
        bool ready;
    } cases[] = {{14, 2, true}, {15, 3, true}, {1, 1, true}, {7, 1, true}, {0, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(SetMaskerCount(store::Wk(), c.n), c.ready) << c.n;
        EXPECT_EQ(w.MaskerQty, c.n);
        EXPECT_EQ(w.TotalSpkrs, c.n);
        EXPECT_EQ(w.PowerSupplyQty, c.supplies) << c.n;
    }
    // The designer's count brings its power supplies along.
    SetMaskerCount(store::Wk(), 3);
    w.TotalSpkrs = 22;
    TakeMaskersFromDesigner(store::Wk());
    EXPECT_EQ(w.MaskerQty, 22);
    EXPECT_EQ(w.PowerSupplyQty, 4);
}

TEST_F(SizeRules, CallerCodes)
{
    EXPECT_EQ(store::CallerCodeForZone(3, 1), 1);
    EXPECT_EQ(store::CallerCodeForZone(4, 1), 3);
    EXPECT_EQ(store::CallerCodeForZone(4, 2), 11);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(store::CallerCodeForZone(5, i), i + 4);
    EXPECT_EQ(store::CallerCodeForZone(6, 1), -1);
}

} // namespace

}  // namespace size_rules_test
