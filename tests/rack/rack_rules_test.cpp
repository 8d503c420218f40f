#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "store/project_file.h"

#include "config/size_rules.h"
#include "platform/vbarray.h"
#include "rack/rack_elevation.h"
#include "rack/rack_rules.h"
#include "rack_fixture.h"
#include "store/store.h"
#include "units/units.h"

using namespace rack;
using rack_test::FillRackCatalogue;

namespace {

class RackRules : public ::testing::Test {
protected:
    void SetUp() override { FillRackCatalogue(cat); }
    store::ProductCatalogue cat;
    store::ProjectRecord wk;
    RackSession s;

    // A rack row whose height leaves exactly `free` units.
    void RackWithFree(int needed, int free)
    {
        cat.RackTable[9] = rack_test::Item("TEST", int16_t(needed + free), 50);
        cat.DoorTable[9] = rack_test::Item("TESTD", int16_t(needed + free), 10);
        cat.RackRows = 9;
        cat.DoorRows = 9;
    }
};

TEST(FillTableTest, EveryFreeCountFromZeroTo23)
{
    const std::array<std::array<int16_t, 4>, 24> expected{{
        {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 2, 0, 0}, {1, 2, 0, 0},
        {0, 3, 0, 0}, {1, 3, 0, 0}, {1, 2, 1, 0}, {1, 1, 2, 0}, {2, 1, 2, 0}, {1, 2, 2, 0},
        {2, 2, 2, 0}, {1, 3, 2, 0}, {2, 2, 0, 2}, {2, 1, 1, 2}, {1, 2, 1, 2}, {2, 2, 1, 2},
        {1, 3, 1, 2}, {1, 2, 2, 2}, {1, 2, 1, 3}, {2, 2, 1, 3}, {1, 3, 1, 3}, {0, 0, 0, 0},
    }};
    for (int f = 0; f <= 23; ++f) {
        SCOPED_TRACE(f);
        const auto q = FillTable(f);
        EXPECT_EQ(q, expected[size_t(f)]);
        if (f >= 1 && f <= 22) {
            EXPECT_EQ(q[0] + 2 * q[1] + 3 * q[2] + 4 * q[3], f) << "fills the free units exactly";
        }
    }
    EXPECT_EQ(FillTable(-1), (std::array<int16_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(FillTable(1000), (std::array<int16_t, 4>{0, 0, 0, 0}));
}

// The blank panels chosen for every free-unit count, their count (not their
// units) in BlankPanelUnits, their weight in the filled weight.
TEST_F(RackRules, BlankPanelsForEveryFreeCount)
{
    for (int f = 0; f <= 23; ++f) {
        SCOPED_TRACE(f);
        wk = {};
        s = {};
        rack_test::SmallRackSystem(wk);  // 3 units, 24 lb
        RackWithFree(3, f);
        const auto r = ChooseRack(s, wk, cat, 9);
        EXPECT_TRUE(r.Layout.Boxes.empty());
        EXPECT_FALSE(r.Layout.TooSmall);
        EXPECT_EQ(s.FreeUnits, f);
        const auto q = FillTable(f);
        int count = 0;
        float panelWeight = 0;
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(wk.BlankPanelQty[k], q[size_t(k - 1)]);
            EXPECT_EQ(wk.BlankPanelQtyL[k], 0);
            count += q[size_t(k - 1)];
            panelWeight += float(q[size_t(k - 1)]) * float(k);
        }
        EXPECT_EQ(wk.BlankPanelUnits, count);
        EXPECT_FLOAT_EQ(wk.RackLoadWeight, 50 + 24 + panelWeight);
        EXPECT_EQ(s.PanelCheckUnits, f <= 22 ? 3 + f : 3);
    }
}

struct UnitCase {
    const char* name;
    int16_t sys, option, ampRow, amp2Row, ampQty, amp2Qty, mounts, smallMounts, eq, zonePanels, monitor;
    bool smallAmps;
    int units;
    int accessories;
};

// Units per system type and mounting: generator, equalizer once, zone
// panels, monitor panel, amplifiers as they sit in the rack (rows 1 and 7
// half-width).
TEST_F(RackRules, UnitsPerSystemTypeAndMounting)
{
    const UnitCase cases[] = {
        {"one zone, 35 W on the small mount", 3, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0, false, 1 + 1, 1},
        {"one zone, 120 W full mount", 3, 1, 2, 0, 1, 0, 1, 0, 0, 0, 0, false, 1 + 2, 1},
        {"one zone, equalizer quantity 2 counts once", 3, 2, 2, 0, 1, 0, 1, 0, 2, 0, 0, false, 1 + 1 + 2, 1},
        {"two zones, two full-width", 4, 1, 3, 3, 1, 1, 2, 0, 0, 0, 0, false, 1 + 4, 1},
        {"two zones, two half-width on one mount", 4, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, false, 1 + 1, 1},
        {"two zones, 60 W half-width pair", 4, 1, 7, 7, 1, 1, 0, 1, 0, 0, 0, false, 1 + 1, 1},
        {"two zones, generator in amplifier, small second", 4, 3, 4, 1, 1, 1, 1, 1, 0, 0, 0, false, 2 + 1, 1},
        {"two zones, full mount and small mount", 4, 1, 2, 1, 1, 1, 1, 1, 0, 0, 1, false, 1 + 2 + 1 + 1, 1},
        {"six zones, one amplifier and one zone panel", 5, 5, 4, 0, 1, 0, 1, 0, 0, 1, 0, false, 2 + 2 + 1, 1},
        {"large, five amplifiers, monitor", 6, 0, 6, 0, 5, 0, 3, 2, 0, 3, 1, false, 2 + 10 + 3 + 1, 2},
        {"large, five small amplifiers of row 1", 6, 0, 1, 0, 5, 0, 0, 0, 0, 0, 0, true, 2 + 3, 2},
        {"large, four small amplifiers of row 7", 6, 0, 7, 0, 4, 0, 0, 0, 0, 0, 0, true, 2 + 2, 1},
        {"large, three small amplifiers of row 4", 6, 0, 4, 0, 3, 0, 0, 0, 0, 0, 0, true, 2 + 6, 1},
        {"large, row 5 is a full-width unit", 6, 0, 5, 0, 2, 0, 0, 0, 0, 0, 0, true, 2 + 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wk = {};
        s = {};
        wk.SystemType = c.sys;
        wk.SmallGenOption = c.option;
        wk.GenRow = c.sys == 6 || c.option >= 5 ? 2 : (c.option == 3 ? 0 : 1);
        wk.GenQty = wk.GenRow > 0 ? 1 : 0;
        wk.AmpRow = c.ampRow;
        wk.Amp2Row = c.amp2Row;
        wk.AmpQty = c.ampQty;
        wk.Amp2Qty = c.amp2Qty;
        wk.AmpMountQty = c.mounts;
        wk.SmallAmpMountQty = c.smallMounts;
        wk.EqualizerQty = c.eq;
        wk.ZonePanelQty = c.zonePanels;
        wk.MonitorQty = c.monitor;
        wk.MonitorRow = c.monitor ? 1 : 0;
        wk.SmallAmps = c.smallAmps;
        CountRackUnits(s, wk, cat);
        EXPECT_EQ(s.NeededUnits, c.units);
        EXPECT_EQ(wk.RackAccessoryQty, c.accessories);
        if (c.sys == 6) {
            EXPECT_EQ(wk.AmpMountQty, 0);
            EXPECT_EQ(wk.SmallAmpMountQty, 0);
        }
    }
}

TEST(Accessories, OnePerFiveDevices)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {-3, 0}};
    for (auto [devices, acc] : cases) EXPECT_EQ(AccessoriesFor(devices), acc) << devices;
}

TEST_F(RackRules, WeightsOfAForcedRackMultiZoneSystem)
{
    rack_test::ForcedRackMultiZone(wk);  // 5 units; 12 + 26 + 4.5 + 3 x 1.25 = 46.25 lb
    wk.DoorAdded = true;
    const auto r = ChooseRack(s, wk, cat, rack_test::Rack10);  // 38 lb, door 9 lb, 5 free: 1 + 2 x 2
    EXPECT_EQ(r.EmptyWeight, "38");
    EXPECT_EQ(r.FilledWeight, "47");
    EXPECT_EQ(wk.DoorQty, 1);
    EXPECT_EQ(wk.DoorModel, "WRD-10");
    const auto w = Weights(wk);
    EXPECT_FLOAT_EQ(w.Empty, 47);
    EXPECT_FLOAT_EQ(w.Filled, 47 + 46.25f + 1 + 2 * 2);
    EXPECT_FLOAT_EQ(w.Equipment, 46.25f + 5);
    EXPECT_EQ(WeightText(w.Filled), "98");  // 98.25
    EXPECT_EQ(WeightText(w.Equipment), "51");
}

TEST(WeightTexts, HalvesGoToTheEvenPound)
{
    const std::pair<float, const char*> cases[] = {{62.5f, "62"}, {63.5f, "64"}, {0.4f, "0"}, {0, "0"}, {99.51f, "100"}};
    for (auto [v, t] : cases) EXPECT_EQ(WeightText(v), t) << v;
    EXPECT_EQ(WholePounds(62.5f), 62);
    EXPECT_EQ(WholePounds(63.5f), 64);
}

// A metric project: the rack spaces in millimetres (a rack unit is 44.45 mm).
TEST_F(RackRules, UnitAndExpansionTextsInMillimetres)
{
    units::SetProjectSystem(wk, units::System::Metric);
    wk.RackUnits = 12;
    s.NeededUnits = 7;
    const auto t = RackUnitTexts(s, wk);
    EXPECT_EQ(t.Need, "7");
    EXPECT_EQ(t.NeedTip, "Needed space is 311 mm");
    EXPECT_EQ(t.HaveTip, "Rack space is 533 mm");
    EXPECT_EQ(t.Expansion, "There are 222 mm for expansion.");
    EXPECT_EQ(t.UnitTip, "Each rack unit is 44.45 mm");
    units::SetProjectSystem(wk, units::System::Imperial);
    EXPECT_EQ(RackUnitTexts(s, wk).UnitTip, "Each rack unit is 1.75 inches");
}

TEST_F(RackRules, UnitAndExpansionTexts)
{
    wk.RackUnits = 10;
    s.NeededUnits = 7;
    auto t = RackUnitTexts(s, wk);
    EXPECT_EQ(t.Need, "7");
    EXPECT_EQ(t.NeedTip, "Needed space is 12.25 inches");
    EXPECT_EQ(t.Have, "10");
    EXPECT_EQ(t.HaveTip, "Rack space is 17.50 inches");
    EXPECT_EQ(t.Expansion, "There are 5.25 inches for expansion.");
    s.NeededUnits = 10;
    EXPECT_EQ(RackUnitTexts(s, wk).Expansion, "There is no room for expansion.");
    wk.RackUnits = 0;
    s.NeededUnits = 0;
    t = RackUnitTexts(s, wk);
    EXPECT_EQ(t.Need, "");
    EXPECT_EQ(t.Have, "");
    EXPECT_EQ(UnitsNote(4), "This choice will provide 4 rack units for expansion.");
    EXPECT_EQ(UnitsNote(0), "This choice will provide 0 rack units for expansion.");
}

// A rack too small keeps its choice but commits no blank panels (also none
// left from an earlier rack), and Done asks first.
TEST_F(RackRules, RackTooSmallKeepsNoBlankPanels)
{
    rack_test::LargeWithMonitor(wk);  // 21 units
    auto r = ChooseRack(s, wk, cat, rack_test::Rack28);
    ASSERT_TRUE(r.Layout.Draw);
    EXPECT_EQ(wk.BlankPanelUnits, 4);
    EXPECT_FALSE(TooSmallDoneQuestion(s, wk));

    r = ChooseRack(s, wk, cat, rack_test::Rack18);
    EXPECT_TRUE(r.Layout.TooSmall);
    EXPECT_FALSE(r.Layout.Draw);
    ASSERT_EQ(r.Layout.Boxes.size(), 1u);
    EXPECT_EQ(r.Layout.Boxes[0].text,
              "The rack chosen is too small to accommodate the products.  You need at least  3 more rack units. Choose a larger rack.");
    EXPECT_EQ(r.Layout.Boxes[0].title, "Rack Size Error");
    EXPECT_EQ(wk.RackModel, "WRC-18");
    EXPECT_EQ(wk.BlankPanelUnits, 0);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(wk.BlankPanelQtyL[k], 0);
    const auto q = TooSmallDoneQuestion(s, wk);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->buttons, platform::Buttons::OkCancel);

    // The monitor panel deleted: the short message while still too small.
    const auto d = DeleteMonitor(s, wk, cat);
    ASSERT_EQ(d.Boxes.size(), 1u);
    EXPECT_EQ(d.Boxes[0].text, "The rack chosen is too small to accommodate the products.  Choose a larger rack.");
}

TEST_F(RackRules, RackWithExactlyTheNeededUnits)
{
    rack_test::SmallRackSystem(wk);
    RackWithFree(3, 0);
    const auto r = ChooseRack(s, wk, cat, 9);
    EXPECT_TRUE(r.Layout.Draw);
    EXPECT_EQ(s.FreeUnits, 0);
    EXPECT_EQ(wk.BlankPanelUnits, 0);
    EXPECT_EQ(RackUnitTexts(s, wk).Expansion, "There is no room for expansion.");
    EXPECT_EQ(s.Note, "This choice will provide 0 rack units for expansion.");
}

// A monitor panel added before any rack: no size test, no blank panels, the
// blank-panel check reports.
TEST_F(RackRules, MonitorBeforeAnyRack)
{
    rack_test::SmallRackSystem(wk);
    s.FreeUnits = 9;  // an earlier value stays while no rack is chosen
    const auto r = ChooseMonitor(s, wk, cat, 1);
    EXPECT_FALSE(r.TooSmall);
    EXPECT_EQ(wk.BlankPanelUnits, 0);
    ASSERT_EQ(r.Boxes.size(), 1u);
    EXPECT_EQ(r.Boxes[0].title, "Program Error");
    EXPECT_EQ(s.NeededUnits, 4);
    EXPECT_EQ(s.FreeUnits, 9);
}

TEST_F(RackRules, DoorBeforeAndAfterARack)
{
    rack_test::SmallRackSystem(wk);
    auto d = ChooseDoor(wk, cat, true);
    EXPECT_FALSE(d.DoorAdded);
    EXPECT_FALSE(wk.DoorAdded);
    EXPECT_EQ(d.Note1, "A rack cabinet without a door will be included in the equipment list.");
    ChooseRack(s, wk, cat, rack_test::Rack10);
    EXPECT_FALSE(wk.DoorAdded);
    EXPECT_EQ(wk.DoorQty, 0);
    const float filled = wk.RackLoadWeight;

    d = ChooseDoor(wk, cat, true);
    EXPECT_TRUE(wk.DoorAdded);
    EXPECT_EQ(wk.DoorModel, "WRD-10");
    EXPECT_EQ(wk.DoorRow, rack_test::Rack10);
    EXPECT_EQ(d.EmptyWeight, "47");
    EXPECT_FLOAT_EQ(wk.RackLoadWeight, filled + 9);
    EXPECT_EQ(d.Note1, "A rack cabinet with a door will be included in the equipment list.");

    d = ChooseDoor(wk, cat, false);
    EXPECT_FALSE(wk.DoorAdded);
    EXPECT_EQ(wk.DoorModel, "");
    EXPECT_EQ(wk.DoorQty, 0);
    EXPECT_EQ(wk.DoorRow, rack_test::Rack10);
    EXPECT_FLOAT_EQ(wk.RackLoadWeight, filled);
    EXPECT_EQ(d.EmptyWeight, "38");
}

TEST_F(RackRules, MonitorButtons)
{
    wk.MountClass = 2;
    auto b = SetMonitorButtons(wk);
    EXPECT_FALSE(b.AddEnabled);
    EXPECT_FALSE(b.ChangeEnabled);
    wk.MountClass = 1;
    b = SetMonitorButtons(wk);
    EXPECT_TRUE(b.AddEnabled);
    EXPECT_FALSE(b.ChangeEnabled);
    EXPECT_EQ(*b.AddCaption, "Add Monitor");
    wk.MonitorQty = 1;
    b = SetMonitorButtons(wk);
    EXPECT_TRUE(b.ChangeEnabled);
    EXPECT_EQ(*b.AddCaption, "Delete Monitor");
}

TEST_F(RackRules, ButtonTextsForLargeAndSmall)
{
    wk.SystemType = store::SysLarge;
    auto t = ButtonTexts(RackMoment::RackChosen, wk);
    EXPECT_EQ(t.Caption, "Use an Existing Rack");
    EXPECT_EQ(t.Width, 2415);
    EXPECT_EQ(*t.Note1, "A rack cabinet without a door and all rack components will be included in the equipment list.");
    wk.DoorAdded = true;
    EXPECT_EQ(*ButtonTexts(RackMoment::ActivationRack, wk).Note1,
              "A rack cabinet, door and all  rack components will be included in the equipment list.");
    EXPECT_EQ(*ButtonTexts(RackMoment::Restoration, wk).Note1,
              "A rack cabinet with a door and all rack components will be included in the equipment list.");
    wk.SystemType = store::SysOneZone;
    t = ButtonTexts(RackMoment::RackChosen, wk);
    EXPECT_EQ(t.Caption, "Delete the Rack");
    EXPECT_FALSE(t.Tooltip);
    EXPECT_FALSE(t.Note1);
    t = ButtonTexts(RackMoment::Removal, wk);
    EXPECT_EQ(t.Caption, "Include a Rack");
    EXPECT_EQ(*t.Note1, "A rack cabinet/door and all rack oomponents will NOT be included in the equipment list.");
    EXPECT_EQ(*ButtonTexts(RackMoment::ActivationUndecided, wk).Tooltip, "Choose a rack form the list.");
}

// ---- removal and restoration ------------------------------------------------

// Every item the removal of a small system's rack clears comes back exactly,
// both amplifier mounts, the blank panels and their count included.
TEST_F(RackRules, SmallRemovalAndRestorationWithinOneOpening)
{
    rack_test::SmallRackSystem(wk);
    wk.SystemType = store::SysTwoZone;  // both mounts in use
    wk.AmpRow = 2;
    wk.Amp2Row = 1;
    wk.Amp2Qty = 1;
    wk.AmpMountQty = 1;
    wk.SmallAmpMountQty = 1;
    wk.DoorAdded = true;
    ChooseRack(s, wk, cat, rack_test::Rack14);
    ChooseMonitor(s, wk, cat, 4);
    ASSERT_GT(wk.BlankPanelUnits, 0);
    const store::ProjectRecord before = wk;
    const int16_t needed = s.NeededUnits;

    const QString equip = RemoveRack(s, wk, cat, false);
    EXPECT_EQ(equip, WeightText(Weights(before).Equipment - 5.5f)) << "less the monitor panel";
    EXPECT_EQ(wk.MountClass, 2);
    EXPECT_EQ(wk.RackQty, 0);
    EXPECT_EQ(wk.RackRow, 0);
    EXPECT_EQ(wk.RackModel, "");
    EXPECT_FALSE(wk.DoorAdded);
    EXPECT_EQ(wk.AmpMountQty, 0);
    EXPECT_EQ(wk.SmallAmpMountQty, 0);
    EXPECT_EQ(wk.MonitorQty, 0);
    EXPECT_EQ(wk.EqualizerQty, 0);
    EXPECT_EQ(wk.RackAccessoryQty, 0);
    EXPECT_EQ(wk.BlankPanelUnits, 0);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(wk.BlankPanelQty[k], 0);
    EXPECT_EQ(wk.DoorModel, before.DoorModel) << "the door's own items stay";

    RestoreRack(s, wk, cat);
    EXPECT_EQ(wk, before);
    EXPECT_EQ(s.NeededUnits, needed);
}

// The large system's "Use an Existing Rack" takes out only the rack and the
// door; the components stay in the equipment.
TEST_F(RackRules, LargeRemovalKeepsTheComponents)
{
    rack_test::LargeWithMonitor(wk);
    ChooseRack(s, wk, cat, rack_test::Rack28);
    const store::ProjectRecord before = wk;
    RemoveRack(s, wk, cat, false);
    EXPECT_EQ(wk.MountClass, 2);
    EXPECT_EQ(wk.RackQty, 0);
    EXPECT_EQ(wk.RackModel, "");
    EXPECT_EQ(wk.ZonePanelQty, 5);
    EXPECT_EQ(wk.MonitorQty, 1);
    EXPECT_EQ(wk.RackAccessoryQty, before.RackAccessoryQty);
    EXPECT_EQ(wk.BlankPanelUnits, before.BlankPanelUnits);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(wk.BlankPanelQtyL[k], before.BlankPanelQtyL[k]);
    EXPECT_FLOAT_EQ(wk.RackLoadWeight, Weights(before).Equipment);
    RestoreRack(s, wk, cat);
    EXPECT_EQ(wk, before);
}

// Removed, committed, opened again: the opening applies the removal again
// without copies; "Include a Rack" derives the components from the
// configuration rules instead of restoring empty copies.
TEST_F(RackRules, RestorationAfterReopeningDerivesTheComponents)
{
    rack_test::SmallRackSystem(wk);
    ChooseRack(s, wk, cat, rack_test::Rack10);
    RemoveRack(s, wk, cat, false);
    store::ProjectRecord committed = wk;

    RackSession reopened;
    store::ProjectRecord w2 = committed;
    w2.RackLoadWeight = w2.RackWeight + w2.DoorWeight;
    CountRackUnits(reopened, w2, cat);
    RemoveRack(reopened, w2, cat, true);
    EXPECT_FALSE(reopened.Removed);

    RestoreRack(reopened, w2, cat);
    EXPECT_EQ(w2.MountClass, 1);
    EXPECT_EQ(w2.RackQty, 1);
    EXPECT_EQ(w2.RackRow, 0);
    EXPECT_EQ(w2.RackModel, "");
    EXPECT_EQ(w2.EqualizerQty, 1) << "generator option 2 has the equalizer";
    EXPECT_EQ(w2.SmallAmpMountQty, 1) << "the 35 W amplifier sits on the small mount";
    EXPECT_EQ(w2.AmpMountQty, 0);
    EXPECT_EQ(w2.RackAccessoryQty, 1);
    EXPECT_EQ(reopened.NeededUnits, 3);
    EXPECT_FLOAT_EQ(w2.RackLoadWeight, 24);

    // Choosing a rack completes the layout.
    const auto r = ChooseRack(reopened, w2, cat, rack_test::Rack10);
    EXPECT_TRUE(r.Layout.Draw);
    EXPECT_EQ(w2.BlankPanelUnits, 4);  // 7 free: 1 + 3 x 2
}

TEST(DeriveRackComponents, FollowTheConfigurationRules)
{
    struct C { int16_t sys, option, amp, amp2; int zones; int16_t full, small, eq, panel; };
    const C cases[] = {
        {3, 1, 1, 0, 1, 0, 1, 0, 0}, {3, 2, 2, 0, 1, 1, 0, 1, 0}, {3, 4, 4, 0, 1, 1, 0, 1, 0},
        {4, 1, 3, 3, 2, 2, 0, 0, 0}, {4, 1, 7, 7, 2, 0, 1, 0, 0}, {4, 3, 4, 1, 2, 1, 1, 0, 0},
        {5, 5, 4, 0, 1, 1, 0, 0, 0}, {5, 6, 4, 0, 3, 1, 0, 0, 1}, {6, 0, 6, 0, 5, 0, 0, 0, 0},
    };
    store::ProductCatalogue cat;
    FillRackCatalogue(cat);
    store::ResetStore();
    store::Cat() = cat;
    for (const auto& c : cases) {
        store::ProjectRecord w;
        w.SystemType = c.sys;
        w.SmallGenOption = c.option;
        w.AmpRow = c.amp;
        w.Amp2Row = c.amp2;
        for (int z = 1; z <= c.zones; ++z) w.ZoneSpkrCount[z] = 5;
        const auto r = config::size::DeriveRackComponents(w, cat);
        SCOPED_TRACE(testing::Message() << c.sys << "/" << c.option << "/" << c.amp << "/" << c.amp2);
        EXPECT_EQ(r.AmpMountQty, c.full);
        EXPECT_EQ(r.SmallAmpMountQty, c.small);
        EXPECT_EQ(r.EqualizerQty, c.eq);
        EXPECT_EQ(r.ZonePanelQty, c.panel);
    }
}

// ---- Done and Cancel ------------------------------------------------------

TEST(RackDone, ChangeStageAndSaveTexts)
{
    store::ProjectRecord prj, wk;
    EXPECT_FALSE(CheckRackChange(prj, wk));
    wk.DoorAdded = true;
    wk.DoorModel = "WRD-10";
    EXPECT_FALSE(CheckRackChange(prj, wk)) << "a door alone is no change";
    wk.RackModel = "WRC-10";
    EXPECT_TRUE(CheckRackChange(prj, wk));
    wk = prj;
    wk.MonitorRow = 2;
    EXPECT_TRUE(CheckRackChange(prj, wk));

    EXPECT_EQ(StageAfterDone(3, false), 5);
    EXPECT_EQ(StageAfterDone(7, false), 7);
    EXPECT_EQ(StageAfterDone(7, true), 5);
    EXPECT_EQ(SaveQuestion("  ").text, "You may save these data to a file with File/Save As.");
    EXPECT_EQ(SaveQuestion("A.RCK").text, "Save results to A.RCK?");
    EXPECT_EQ(SaveQuestion("A.RCK").buttons, platform::Buttons::YesNo);
    EXPECT_EQ(CancelQuestion().title, "Exit Rack Layout Form");
    EXPECT_EQ(RackCaption(" "), "Rack Design");
    EXPECT_EQ(RackCaption("Acme "), "Rack Design for Acme ");
}

TEST_F(RackRules, IndexesFromTheProjectAreChecked)
{
    rack_test::SmallRackSystem(wk);
    EXPECT_FALSE(CheckRackIndexes(wk, cat));
    const auto expectBad = [&](auto change) {
        store::ProjectRecord w = wk;
        change(w);
        const auto m = CheckRackIndexes(w, cat);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->title, "Data Error");
    };
    expectBad([](store::ProjectRecord& w) { w.GenRow = 7; });
    expectBad([](store::ProjectRecord& w) { w.GenRow = 5; });  // beyond the loaded rows
    expectBad([](store::ProjectRecord& w) { w.AmpRow = 11; });
    expectBad([](store::ProjectRecord& w) { w.Amp2Row = -1; });
    expectBad([](store::ProjectRecord& w) { w.MonitorQty = 1; w.MonitorRow = 0; });
    expectBad([](store::ProjectRecord& w) { w.RackRow = 31; });
    // Unchecked rows never reach memory outside a table.
    store::ProjectRecord w = wk;
    w.AmpRow = 11;
    EXPECT_THROW(CountRackUnits(s, w, cat), platform::SubscriptError);
    EXPECT_THROW(ChooseRack(s, wk, cat, 9), platform::SubscriptError);
    EXPECT_THROW(ChooseMonitor(s, wk, cat, 5), platform::SubscriptError);
}

} // namespace

// ---- activation -------------------------------------------------------------

namespace {

class RackActivationTest : public RackRules {};

TEST_F(RackActivationTest, UndecidedCountsAndOffersTheRackList)
{
    rack_test::SmallRackSystem(wk);
    wk.MountClass = 0;
    const auto a = ActivateRack(s, wk, cat);
    EXPECT_FALSE(a.IndexError);
    EXPECT_EQ(a.Texts.Caption, "Include a Rack");
    EXPECT_EQ(a.SelectRow, 0);
    EXPECT_FALSE(a.Draw);
    EXPECT_TRUE(a.PrintEnabled);
    EXPECT_TRUE(a.DoneEnabled);
    EXPECT_EQ(a.Need, "3");
    EXPECT_FLOAT_EQ(wk.RackLoadWeight, 24);
}

// A small system opened for the first time: no rack, no size test, no
// drawing; the filled weight is the equipment weight.
TEST_F(RackActivationTest, RackStateWithoutARackYet)
{
    rack_test::SmallRackSystem(wk);
    const auto a = ActivateRack(s, wk, cat);
    EXPECT_TRUE(a.Boxes.empty());
    EXPECT_FALSE(a.Draw);
    EXPECT_EQ(a.Texts.Caption, "Delete the Rack");
    EXPECT_EQ(*a.Texts.Note1, "A rack cabinet without a door, and all rack components will be included in the equipment list.");
    EXPECT_FLOAT_EQ(wk.RackLoadWeight, 24);
    EXPECT_EQ(wk.RackModel, "");
}

TEST_F(RackActivationTest, RackStateWithARackDrawsAndSelects)
{
    rack_test::LargeWithMonitor(wk);
    wk.RackRow = rack_test::Rack28;
    wk.RackQty = 1;
    wk.DoorAdded = true;
    const auto a = ActivateRack(s, wk, cat);
    EXPECT_TRUE(a.Draw);
    EXPECT_EQ(a.SelectRow, rack_test::Rack28);
    EXPECT_TRUE(a.DoorTicked);
    EXPECT_EQ(a.Texts.Caption, "Use an Existing Rack");
    EXPECT_EQ(wk.BlankPanelUnits, 4);
    const auto d = DisplaysAfterDrawing(s, wk);
    EXPECT_EQ(d.Units.Expansion, "There are 12.25 inches for expansion.");
    EXPECT_EQ(s.Note, d.Units.Expansion);
    EXPECT_EQ(d.Model, "WRC-28");
    EXPECT_EQ(d.EmptyWeight, "102");  // 82 + 19.5 = 101.5
    EXPECT_EQ(d.EquipmentWeight, "279");  // 275.25 + 3.5
    EXPECT_EQ(s.EquipWeight, 279);
}

TEST_F(RackActivationTest, TooSmallAtActivationCommitsNoBlankPanels)
{
    rack_test::LargeWithMonitor(wk);
    wk.RackRow = rack_test::Rack18;
    wk.RackQty = 1;
    wk.BlankPanelQtyL[2] = 3;
    wk.BlankPanelUnits = 3;
    const auto a = ActivateRack(s, wk, cat);
    ASSERT_EQ(a.Boxes.size(), 1u);
    EXPECT_EQ(a.Boxes[0].text, "The rack chosen is too small to accommodate the products.  Choose a larger rack.");
    EXPECT_FALSE(a.Draw);
    EXPECT_EQ(wk.BlankPanelUnits, 0);
    EXPECT_EQ(wk.BlankPanelQtyL[2], 0);
    EXPECT_TRUE(TooSmallDoneQuestion(s, wk));
}

TEST_F(RackActivationTest, ARowOutOfRangeStopsTheActivation)
{
    rack_test::SmallRackSystem(wk);
    wk.RackRow = 40;
    const store::ProjectRecord before = wk;
    const auto a = ActivateRack(s, wk, cat);
    ASSERT_TRUE(a.IndexError);
    EXPECT_EQ(wk, before);
}

TEST(SchematicStage, ClosingSetsFourUnlessTheDrawingFailedOrTheProjectChanged)
{
    EXPECT_EQ(StageAfterSchematic(7, true, true), 4);
    EXPECT_EQ(StageAfterSchematic(3, true, true), 4);
    EXPECT_EQ(StageAfterSchematic(3, false, true), 3);
    EXPECT_EQ(StageAfterSchematic(0, true, false), 0);
    EXPECT_EQ(StageAfterSchematic(5, true, false), 5);
}

TEST(RackLists, LinesOfTheRackAndMonitorLists)
{
    store::ProductCatalogue cat;
    FillRackCatalogue(cat);
    const auto racks = RackListLines(cat);
    ASSERT_EQ(racks.size(), 8u);
    EXPECT_EQ(racks[0], "10 Units WRC-10 name");
    const auto mons = MonitorListLines(cat);
    ASSERT_EQ(mons.size(), 4u);
    EXPECT_EQ(mons[1], "2 Units MP-2 MP-2 name");
}

// The rack removed, Done, the project saved and opened again: the rack and
// the components of a small system come back from the configuration rules.
TEST_F(RackActivationTest, RemovalAndRestorationAfterReopeningASavedProject)
{
    QTemporaryDir dir;
    store::ResetStore();
    store::Cat() = cat;
    rack_test::SmallRackSystem(store::Prj());
    store::Prj().DefTap = 1;
    store::CopyToEditBuffer();
    auto& w = store::Wk();
    ActivateRack(s, w, cat);
    ChooseRack(s, w, cat, rack_test::Rack10);
    ChooseDoor(w, cat, true);
    RemoveRack(s, w, cat, false);
    store::CommitEditBuffer();
    QString name;
    const QString path = dir.filePath("RACK.RCK");
    ASSERT_TRUE(store::SaveProjectFile(path, name).ok());

    store::ResetStore();
    store::Cat() = cat;
    ASSERT_TRUE(store::LoadProjectFile(path, name).ok()) << qPrintable(store::LoadProjectFile(path, name).Why());
    store::CopyToEditBuffer();
    RackSession reopened;
    const auto a = ActivateRack(reopened, store::Wk(), cat);
    EXPECT_EQ(a.Texts.Caption, "Include a Rack");
    EXPECT_EQ(a.Need, "2") << "generator and amplifier; the equalizer went with the rack";
    EXPECT_EQ(store::Wk().MountClass, 2);

    RestoreRack(reopened, store::Wk(), cat);
    const auto t = RestorationTexts(reopened, store::Wk());
    EXPECT_EQ(t.Note, "If no rack previously, choose a rack.");
    EXPECT_EQ(t.Texts.Caption, "Delete the Rack");
    EXPECT_EQ(store::Wk().RackQty, 1);
    EXPECT_EQ(store::Wk().RackRow, 0);
    EXPECT_EQ(store::Wk().EqualizerQty, 1);
    EXPECT_EQ(store::Wk().SmallAmpMountQty, 1);
    EXPECT_EQ(t.Need, "3");

    const auto r = ChooseRack(reopened, store::Wk(), cat, rack_test::Rack14);
    EXPECT_TRUE(r.Layout.Draw);
    EXPECT_EQ(store::Wk().BlankPanelUnits, 5);  // 11 free: 1 + 2 x 2 + 2 x 3
    store::CommitEditBuffer();
    ASSERT_TRUE(store::SaveProjectFile(path, name).ok());
    store::ResetStore();
    store::Cat() = cat;
    ASSERT_TRUE(store::LoadProjectFile(path, name).ok()) << qPrintable(store::LoadProjectFile(path, name).Why());
    EXPECT_EQ(store::Prj().RackModel, "WRC-14");
    EXPECT_EQ(store::Prj().BlankPanelUnits, 5);
    EXPECT_EQ(store::Prj().BlankPanelQty[3], 2);
}

} // namespace
