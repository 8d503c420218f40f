// The service cost entry boxes: keystroke filter, focus prompts, reading,
// storing, refusals and the focus moves.
#include <gtest/gtest.h>

#include "costing/service_entry.h"
#include "service_entry_fixture.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace service_entry_cases {

using namespace costing;
using store::ProjectRecord;

namespace {

using namespace service_entry_test;
using service_entry_test::kDollar;  // the fixture's: other files of the folder have their own

} // namespace

TEST(EntryTable, EveryBoxHasOneRowAndTheDigitsFilter)
{
    for (const BoxRef& b : AllBoxes()) {
        int rows = 0;
        for (const EntryBoxSpec& s : EntryBoxTable())
            if (s.family == b.family && b.index >= s.first && b.index <= s.last) ++rows;
        EXPECT_EQ(rows, 1) << int(b.family) << " " << b.index;
        EXPECT_STREQ(EntryBoxSpecFor(b).allowed, "0123456789.");
    }
    EXPECT_THROW(EntryBoxSpecFor(LCost(9)), std::out_of_range);
    EXPECT_THROW(EntryBoxSpecFor(Overall(3)), std::out_of_range);
}

TEST(EntryFilter, OnlyTheLastCharacterDecides)
{
    struct Case { const char* text; bool rejected; } cases[] = {
        {"", false}, {"1", false}, {"12", false}, {"12.", false}, {"12a", true}, {"1a2", false},
        {"-", true}, {"-5", false}, {"12 ", false}, {" ", true}, {"1,", true}, {"1e", true},
    };
    for (const auto& c : cases)
        for (const BoxRef& b : {LCost(1), LMark(3), Overall(2), SCost(9), SMark(1)}) {
            EXPECT_EQ(RejectsKeystroke(b, c.text, true), c.rejected) << c.text;
            EXPECT_EQ(RejectsKeystroke(b, c.text, false), c.rejected) << c.text;
        }
    // The wire boxes filter only once the activation has filled them.
    for (const BoxRef& b : {Wire(1), Wire(2), Leng()}) {
        EXPECT_TRUE(RejectsKeystroke(b, "12a", true));
        EXPECT_FALSE(RejectsKeystroke(b, "12a", false));
    }
}

// Typed text -> stored value and shown text, for every family.
TEST(EntryAccept, TypedTextToStoredValueAndShownText)
{
    struct Case {
        BoxRef box;
        const char* typed;
        bool accepted;
        float stored;
        const char* shown;
        const char* refusal;  // title of the refusal box, "" none
    } cases[] = {
        {LCost(1), "12a", true, 12, "12.00", ""},
        {LCost(2), "1a2", true, 1, "1.00", ""},
        {LCost(3), "", true, 0, "", ""},
        {LCost(4), "0.125", true, 0.12f, "0.12", ""},
        {LCost(5), "0.375", true, 0.38f, "0.38", ""},
        {LCost(6), "-40", true, 0, "", ""},
        {LCost(1), "250", true, 250, "250.00", ""},
        {LCost(1), "10000000", true, 10000000, "10000000.00", ""},
        {LCost(1), "10000000.01", false, 0, "", "Cost Error"},
        {LCost(1), "999999999999999999999999999999999999999999", false, 0, "", "Cost Error"},
        {LCost(7), "30", true, 30, "30.00", ""},
        {LCost(7), "", false, 0, "25.00", "Cost Error"},
        {LCost(8), "0.755", true, 0.76f, "0.76", ""},
        {LCost(8), "0", false, 0, "0.50", "Cost Error"},
        {LCost(8), "1001", false, 0, "0.50", "Cost Error"},
        {LMark(1), "0.8", true, 1, "1.00", ""},
        {LMark(7), "1", true, 1, "1.00", ""},
        {LMark(2), "1.255", true, 1.26f, "1.26", ""},
        {LMark(2), "", true, 1, "1.00", ""},
        {LMark(3), "1001", false, 0, "1.30", "Pricing Error"},
        {Overall(1), "1", false, 0, "1.30", "Pricing Error"},
        {Overall(1), "1.00", false, 0, "1.30", "Pricing Error"},
        {Overall(2), "1.01", true, 1.01f, "1.01", ""},
        {Overall(2), "1000.5", false, 0, "1.40", "Pricing Error"},
        {SCost(9), "", true, 0, "", ""},
        {SCost(1), "75.5", true, 75.5f, "75.50", ""},
        {SMark(9), "0.5", true, 1, "1.00", ""},
        {SMark(4), "2", true, 2, "2.00", ""},
        {Wire(1), "45.5", true, 45.5f, "45.5", ""},
        {Wire(2), "-12", true, 0, "0.00", ""},
        {Wire(2), "12.345", true, 12.34f, "12.345", ""},
        {Leng(), "100.5", true, 100, "100", ""},
        {Leng(), "101.5", true, 102, "102", ""},
        {Leng(), "0", true, 0, "", ""},
        {Leng(), "-30", true, 0, "", ""},
        {Leng(), "100000", false, 0, "100", "Cost Error"},
    };
    for (const auto& c : cases) {
        Fixture f;
        const std::string at = std::to_string(int(c.box.family)) + "/" + std::to_string(c.box.index) + " '" +
                               c.typed + "'";
        const ProjectRecord before = f.wk;
        const EntryResult r = AcceptEntry(f.st, f.wk, c.box, c.typed, kDollar);
        EXPECT_EQ(r.accepted, c.accepted) << at;
        if (c.accepted) {
            EXPECT_EQ(r.stored, c.stored) << at;
        }
        EXPECT_EQ(r.shownText, c.shown) << at;
        EXPECT_EQ(r.message.has_value(), *c.refusal != 0) << at;
        if (r.message) {
            EXPECT_EQ(r.message->title, c.refusal) << at;
            EXPECT_EQ(r.message->icon, platform::Icon::Critical) << at;
            EXPECT_TRUE(f.wk == before) << at << ": a refusal stores nothing";
            EXPECT_FALSE(r.prices.has_value()) << at;
        }
    }
}

TEST(EntryAccept, WhereEachBoxStores)
{
    struct Case { BoxRef box; float ProjectRecord::*scalar; int line; int which; } cases[] = {
        {LCost(3), nullptr, 3, 1}, {LMark(5), nullptr, 5, 2}, {SCost(8), nullptr, 8, 3}, {SMark(6), nullptr, 6, 4},
        {Wire(1), &ProjectRecord::HomeRunWireCost, 0, 0}, {Wire(2), &ProjectRecord::ZoneWireCost, 0, 0},
        {Leng(), &ProjectRecord::HomeRunLeng, 0, 0}, {LCost(8), &ProjectRecord::InstHrsPerSpkr, 0, 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        ASSERT_TRUE(AcceptEntry(f.st, f.wk, c.box, "7", kDollar).accepted);
        if (c.scalar) {
            EXPECT_EQ(f.wk.*c.scalar, 7) << int(c.box.family);
        } else {
            const VArr<float, 1, 9>* arrays[] = {nullptr, &f.wk.LaborMarkup, &f.wk.OtherCost, &f.wk.OtherMarkup};
            const float got = c.which == 1 ? f.wk.LaborCost[c.line] : (*arrays[c.which - 1])[c.line];
            EXPECT_EQ(got, 7) << int(c.box.family) << " " << c.line;
        }
    }
    Fixture f;
    AcceptEntry(f.st, f.wk, Overall(1), "2", kDollar);
    EXPECT_EQ(f.wk.OverallMarkup[store::OverallLabor], 2);
    EXPECT_EQ(f.wk.OverallMarkup[store::OverallOther], 1.4f);
}

TEST(EntryAccept, FollowUpWorkByFamily)
{
    struct Case { BoxRef box; bool reprice, check, warning; } cases[] = {
        {LCost(1), true, true, false}, {LCost(7), true, true, false}, {LCost(8), true, true, false},
        {LMark(1), true, false, false}, {Overall(1), true, true, false}, {SCost(1), true, false, false},
        {SMark(1), true, false, false}, {Wire(1), false, true, true}, {Leng(), false, false, false},
    };
    for (const auto& c : cases) {
        Fixture f(store::LaborPerHour);
        const EntryResult r = AcceptEntry(f.st, f.wk, c.box, "5", kDollar);
        EXPECT_EQ(r.prices.has_value(), c.reprice) << int(c.box.family) << " " << c.box.index;
        EXPECT_EQ(r.missing.has_value(), c.check) << int(c.box.family) << " " << c.box.index;
        EXPECT_EQ(r.warning.has_value(), c.warning) << int(c.box.family) << " " << c.box.index;
    }
}

TEST(EntryAccept, ClearedCostGivesAnEmptyBoxAndAZeroPrice)
{
    Fixture f;
    f.wk.LaborCost[2] = 100;
    const EntryResult r = AcceptEntry(f.st, f.wk, LCost(2), "", kDollar);
    ASSERT_TRUE(r.prices);
    EXPECT_EQ(r.shownText, "");
    EXPECT_EQ(f.wk.LaborPrice[2], 0);
    EXPECT_EQ(r.prices->LaborPrice[2], "0.00");
}

TEST(EntryInstall, RateAndHoursByMethod)
{
    // Per speaker: the rate also clears the hours and the hourly working rate.
    Fixture f;
    EntryResult r = AcceptEntry(f.st, f.wk, LCost(7), "24", kDollar);
    EXPECT_EQ(f.st.EntryRatePerSpkr, 24);
    EXPECT_EQ(f.wk.InstRatePerSpkr, 24);
    EXPECT_EQ(f.st.EntryRatePerHr, 0);
    EXPECT_EQ(f.wk.InstHrsPerSpkr, 0);
    EXPECT_EQ(f.wk.InstRatePerHr, 40);
    ASSERT_TRUE(r.prices && r.prices->InstCost);
    EXPECT_EQ(*r.prices->InstCost, "240.00");

    // Hourly: the rate clears the per-speaker working rate.
    Fixture h(store::LaborPerHour);
    r = AcceptEntry(h.st, h.wk, LCost(7), "48", kDollar);
    EXPECT_EQ(h.st.EntryRatePerHr, 48);
    EXPECT_EQ(h.wk.InstRatePerHr, 48);
    EXPECT_EQ(h.st.EntryRatePerSpkr, 0);
    EXPECT_EQ(h.wk.InstHrsPerSpkr, 0.5f);
    EXPECT_FLOAT_EQ(h.wk.InstPriceHrMethod, 0.5f * 1.3f * 48);
}

TEST(EntryInstall, RefusalsNameTheUnitAndPutTheValueInForceBack)
{
    struct Case {
        int16_t method; int box; float inForce; const char* text; const char* shown; bool focusBack;
    } cases[] = {
        {store::LaborPerSpkr, 7, 25, "You must enter a cost for $/Speaker", "25.00", false},
        {store::LaborPerSpkr, 7, 0, "You must enter a cost for $/Speaker", "", false},
        {store::LaborPerHour, 7, 40, "You must enter a cost for $/Hour", "40.00", false},
        {store::LaborPerHour, 7, 0, "You must enter a cost for $/Hour", "", true},
        {store::LaborPerHour, 8, 0.5f, "You must enter a cost for Hours/Speaker", "0.50", false},
        {store::LaborPerHour, 8, 0, "You must enter a cost for Hours/Speaker", "", false},
    };
    for (const auto& c : cases) {
        Fixture f(c.method);
        if (c.box == 7) {
            f.st.EntryRatePerSpkr = c.method == store::LaborPerSpkr ? c.inForce : 0;
            f.st.EntryRatePerHr = c.method == store::LaborPerSpkr ? 0 : c.inForce;
        } else {
            f.wk.InstHrsPerSpkr = c.inForce;
        }
        const ServiceState stBefore = f.st;
        const EntryResult r = AcceptEntry(f.st, f.wk, LCost(c.box), "abc", kDollar);
        ASSERT_TRUE(r.message) << c.text;
        EXPECT_EQ(r.message->text, c.text);
        EXPECT_EQ(r.shownText, c.shown) << c.text;
        EXPECT_EQ(r.takeFocusBack, c.focusBack) << c.text;
        EXPECT_EQ(f.st.EntryRatePerSpkr, stBefore.EntryRatePerSpkr);
        EXPECT_EQ(f.st.EntryRatePerHr, stBefore.EntryRatePerHr);
    }
}

TEST(EntryOverall, RefusedAtOneAndCopiedAboveIt)
{
    Fixture f;
    f.wk.OverallMarkup[0] = 0.5f;  // below 1: a refusal empties the box
    EntryResult r = AcceptEntry(f.st, f.wk, Overall(1), "1", kDollar);
    ASSERT_TRUE(r.message);
    EXPECT_EQ(r.message->text, "The entry says you are selling the project at, or less, than cost. "
                               "Please enter a value greater than 1.");
    EXPECT_EQ(r.shownText, "");
    EXPECT_TRUE(r.takeFocusBack);
    EXPECT_FALSE(r.enableRevert);

    Fixture g;
    g.wk.LaborMarkup[4] = 2.5f;
    g.st.PrevOverallMarkup[1] = 9;
    r = AcceptEntry(g.st, g.wk, Overall(1), "1.01", kDollar);
    EXPECT_TRUE(r.enableRevert);
    EXPECT_EQ(r.lineMarkCount, 7);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(g.wk.LaborMarkup[i], 1.01f) << i;
        EXPECT_EQ(r.lineMarkTexts[i], "1.01") << i;
    }
    EXPECT_EQ(g.st.PrevOverallMarkup[1], 1.3f);
    EXPECT_EQ(g.st.PrevLaborMarkup[4], 2.5f);

    // Leaving the box again with the same value copies it again, but keeps
    // the overall markup's own copy from before the first change.
    g.wk.LaborMarkup[4] = 3;
    r = AcceptEntry(g.st, g.wk, Overall(1), "1.01", kDollar);
    EXPECT_EQ(g.wk.LaborMarkup[4], 1.01f);
    EXPECT_EQ(g.st.PrevOverallMarkup[1], 1.3f);
    EXPECT_EQ(g.st.PrevLaborMarkup[4], 3);

    // Sub Contractor Only: lines 1 to 6 only.
    Fixture s;
    s.st.LaborMarkBoxCount = 6;
    s.wk.LaborMarkup[7] = 1.7f;
    r = AcceptEntry(s.st, s.wk, Overall(1), "2", kDollar);
    EXPECT_EQ(r.lineMarkCount, 6);
    EXPECT_EQ(s.wk.LaborMarkup[6], 2);
    EXPECT_EQ(s.wk.LaborMarkup[7], 1.7f);
}

TEST(EntryWire, RangeWarningAndRequiredCheck)
{
    struct Case { int box; const char* typed; const char* warning; } cases[] = {
        {2, "9.99", "The cost for zone wire appears out of the normal range."},
        {2, "10", nullptr},
        {2, "1500", nullptr},
        {2, "1500.01", "The cost for zone wire appears out of the normal range."},
        {1, "0", "The cost for home run wire appears out of the normal range."},
        {1, "100", nullptr},
    };
    for (const auto& c : cases) {
        Fixture f;
        const EntryResult r = AcceptEntry(f.st, f.wk, Wire(c.box), c.typed, kDollar);
        EXPECT_TRUE(r.accepted);
        EXPECT_EQ(r.warning.has_value(), c.warning != nullptr) << c.typed;
        if (c.warning) {
            EXPECT_EQ(*r.warning, c.warning);
        }
    }
    // A zone wire cost where there was none clears the required item at once.
    Fixture f;
    f.wk.ZoneWireCost = 0;
    f.wk.SystemType = store::SysTwoZone;
    FindMissingItems(f.st, f.wk);
    ASSERT_EQ(f.st.DataMissing, -1);
    const EntryResult r = AcceptEntry(f.st, f.wk, Wire(2), "45", kDollar);
    ASSERT_TRUE(r.missing);
    EXPECT_TRUE(r.missing->DoneEnabled);
    EXPECT_EQ(r.missing->Note, "");
}

TEST(EntryPrompt, EveryBoxPromptsAndCostsAddTheStepHint)
{
    const QString hint = " Step through each field with ENTER or TAB until DONE is enabled.";
    Fixture f;
    f.wk.SystemType = store::SysRaveVezudu2;
    for (const BoxRef& b : AllBoxes()) {
        const std::optional<QString> p = FocusPrompt(b, f.wk, kDollar);
        ASSERT_TRUE(p.has_value()) << int(b.family) << " " << b.index;
        const bool costBox = b.family == BoxFamily::LaborCost || b.family == BoxFamily::OtherCost;
        EXPECT_EQ(p->endsWith(hint), costBox) << int(b.family) << " " << b.index;
    }
    struct Case { BoxRef box; int16_t method; int16_t system; const char* prompt; } cases[] = {
        {LCost(1), 1, 2, "Enter your design costs."},
        {LCost(7), 1, 2, " Enter your installation cost in $ per speaker. This entry is required."},
        {LCost(7), 2, 2, " Enter your installation cost in $ per hour.  This entry is required."},
        {LCost(8), 2, 2, " Enter your installation time in hours per speaker. This entry is required."},
        {LMark(2), 1, 2, " Enter the markup on speaker removal costs."},
        {LMark(7), 1, 2, " Enter the markup on dollars/speaker for installation labor. This entry is required."},
        {LMark(7), 2, 2, " Enter the markup on dollars/hour for installation labor. This entry is required."},
        {Overall(2), 1, 2, "To set all the other cost markups to be the same, enter the markup here."},
        {SCost(8), 1, 2, " Enter your estimate of shop drawing costs."},
        {SMark(5), 1, 2, " Enter the markup on equipment rental costs."},
        {Wire(1), 1, 2, "Modify or accept the cost per 1000 Feet for home run wire."},
        {Leng(), 1, 3, "Enter the estimated home run length in feet to the nearest speaker."},
        {Leng(), 1, 4, "Enter the estimated average home run length in feet for each of the  2 zones."},
    };
    for (const auto& c : cases) {
        Fixture g(c.method);
        g.wk.SystemType = c.system;
        g.wk.ZoneCount = 2;
        const std::optional<QString> p = FocusPrompt(c.box, g.wk, kDollar);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->endsWith(hint) ? p->chopped(hint.size()) : *p, c.prompt);
    }
    // Other system types leave the note as it is.
    for (int16_t sys : {store::SysRaveVezudu1, store::SysMultiZone, store::SysLarge}) {
        Fixture g;
        g.wk.SystemType = sys;
        EXPECT_FALSE(FocusPrompt(Leng(), g.wk, kDollar).has_value()) << sys;
    }
}

TEST(EntryMoves, EnterSteps)
{
    using K = FocusTarget::Kind;
    struct Case { BoxRef from; int16_t costBoxes, markBoxes; bool done, wire; K kind; BoxRef to; bool enableDone; } cases[] = {
        {LCost(1), 7, 7, false, true, K::Box, LCost(2), false},
        {LCost(7), 7, 7, false, true, K::Box, SCost(1), false},
        {LCost(7), 8, 7, false, true, K::Box, LCost(8), false},
        {LCost(6), 6, 6, false, true, K::Box, SCost(1), false},
        {LMark(6), 6, 6, false, true, K::Box, SCost(1), false},
        {LMark(3), 7, 7, false, true, K::Box, LMark(4), false},
        {Overall(2), 7, 7, false, true, K::Box, LCost(1), false},
        {SCost(8), 7, 7, false, true, K::Box, SCost(9), false},
        {SCost(9), 7, 7, false, true, K::Done, {}, true},
        {SMark(4), 7, 7, false, true, K::Box, SCost(5), false},
        {SMark(9), 7, 7, false, true, K::Box, Leng(), false},
        {SMark(9), 7, 7, true, false, K::Done, {}, false},
        {SMark(9), 7, 7, false, false, K::Cancel, {}, false},
        {Leng(), 7, 7, false, true, K::Box, Wire(1), false},
        {Wire(1), 7, 7, false, true, K::Box, Wire(2), false},
        {Wire(2), 7, 7, true, true, K::Done, {}, false},
        {Wire(2), 7, 7, false, true, K::Cancel, {}, false},
    };
    for (const auto& c : cases) {
        ServiceState st;
        st.LaborCostBoxCount = c.costBoxes;
        st.LaborMarkBoxCount = c.markBoxes;
        const FocusTarget t = EnterTarget(c.from, st, c.done, c.wire, true);
        const std::string at = std::to_string(int(c.from.family)) + "/" + std::to_string(c.from.index);
        EXPECT_EQ(t.kind, c.kind) << at;
        if (c.kind == K::Box) {
            EXPECT_EQ(t.box, c.to) << at;
        }
        EXPECT_EQ(t.enableDone, c.enableDone) << at;
    }
    ServiceState st;
    EXPECT_EQ(EnterTarget(Overall(1), st, true, true, false).kind, K::Stay);
}

TEST(EntryMoves, ArrowsWrapInTheirColumn)
{
    using K = FocusTarget::Kind;
    struct Case { BoxRef from; int key; K kind; BoxRef to; } cases[] = {
        {LCost(8), 40, K::Box, LCost(1)}, {LCost(1), 38, K::Box, LCost(8)}, {LCost(3), 39, K::Box, LMark(3)},
        {LCost(8), 39, K::Stay, {}},      {LCost(3), 37, K::Stay, {}},      {LMark(7), 40, K::Box, LMark(1)},
        {LMark(1), 38, K::Box, LMark(7)}, {LMark(2), 37, K::Box, LCost(2)}, {SCost(9), 40, K::Box, SCost(1)},
        {SCost(1), 38, K::Box, SCost(9)}, {SCost(4), 39, K::Box, SMark(4)}, {SMark(4), 37, K::Box, SCost(4)},
        {SMark(4), 13, K::Stay, {}},      {Wire(1), 40, K::Stay, {}},       {Overall(1), 40, K::Stay, {}},
    };
    ServiceState st;
    st.LaborCostBoxCount = 8;
    st.LaborMarkBoxCount = 7;
    for (const auto& c : cases) {
        const FocusTarget t = ArrowTarget(c.from, c.key, st);
        EXPECT_EQ(t.kind, c.kind) << int(c.from.family) << "/" << c.from.index << " key " << c.key;
        if (c.kind == K::Box) {
            EXPECT_EQ(t.box, c.to) << int(c.from.family) << "/" << c.from.index;
        }
    }
}

}  // namespace service_entry_cases
