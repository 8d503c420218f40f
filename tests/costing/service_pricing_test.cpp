// Service pricing: line prices, installation, subtotals, the required-data
// list, the overall markup copy, Revert and the change test.
#include <gtest/gtest.h>

#include <cfloat>

#include "costing/service_pricing.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace service_pricing_test {

using namespace costing;
using store::ProjectRecord;

namespace {

const QString kDollar = QStringLiteral("$");

// A project with nothing priced and every markup 1.
ProjectRecord Plain()
{
    ProjectRecord wk;
    wk.LaborMethod = store::LaborPerSpkr;
    wk.LaborSource = store::LaborInternalOnly;
    wk.SystemType = store::SysOneZone;
    wk.ZoneWireCost = 80;
    wk.OverallMarkup[store::OverallLabor] = 1.2f;
    wk.OverallMarkup[store::OverallOther] = 1.2f;
    for (int i = 1; i <= 9; ++i) {
        wk.LaborMarkup[i] = 1;
        wk.OtherMarkup[i] = 1;
    }
    return wk;
}

} // namespace

// Each line on its own: its price is cost x markup, it shows in its own label
// and it alone makes the subtotals of its group.
TEST(ServicePricing, EveryLabourLineIsPricedIntoItsOwnLabel)
{
    for (int line = store::LaborDesign; line <= store::LaborPerDiem; ++line) {
        ProjectRecord wk = Plain();
        ServiceState st;
        wk.LaborCost[line] = 1234.5f;
        wk.LaborMarkup[line] = 1.5f;
        const ServicePriceTexts t = ComputeServicePrices(st, wk, store::LaborInternalOnly, kDollar);
        for (int i = 1; i <= 6; ++i) {
            EXPECT_FLOAT_EQ(wk.LaborPrice[i], i == line ? 1851.75f : 0.0f) << line << " " << i;
            EXPECT_EQ(t.LaborPrice[i], i == line ? "1851.75" : "0.00") << line << " " << i;
        }
        EXPECT_EQ(t.SubLaborCost, "$1,234.50") << line;
        EXPECT_EQ(t.SubLaborPrice, "$1,851.75") << line;
        EXPECT_EQ(t.SubOtherCost, "") << line;
        EXPECT_EQ(t.SubOtherPrice, "") << line;
    }
}

TEST(ServicePricing, EveryOtherLineIsPricedIntoItsOwnLabel)
{
    for (int line = store::OtherFreight; line <= store::OtherMisc; ++line) {
        ProjectRecord wk = Plain();
        ServiceState st;
        wk.OtherCost[line] = 200;
        wk.OtherMarkup[line] = 1.35f;
        const ServicePriceTexts t = ComputeServicePrices(st, wk, store::LaborInternalOnly, kDollar);
        for (int i = 1; i <= 9; ++i) {
            EXPECT_FLOAT_EQ(wk.OtherPrice[i], i == line ? 270.0f : 0.0f) << line << " " << i;
            EXPECT_EQ(t.OtherPrice[i], i == line ? "270.00" : "0.00") << line << " " << i;
        }
        EXPECT_EQ(t.SubOtherCost, "$200.00");
        EXPECT_EQ(t.SubOtherPrice, "$270.00");
        EXPECT_EQ(t.SubLaborCost, "");
    }
}

TEST(ServicePricing, PricesAreThePlainSingleProducts)
{
    struct Case { float cost, markup, price; const char* label; } cases[] = {
        {0, 3, 0, "0.00"},
        {100, 0.5f, 50, "50.00"},  // a markup below 1 from a file prices as it stands
        {0.5f, 1, 0.5f, "0.50"},
        {33.33f, 1.1f, 33.33f * 1.1f, "36.66"},
        {99999.99f, 2, 99999.99f * 2, "199999.98"},
    };
    for (const auto& c : cases) {
        ProjectRecord wk = Plain();
        ServiceState st;
        wk.LaborCost[1] = c.cost;
        wk.LaborMarkup[1] = c.markup;
        const ServicePriceTexts t = ComputeServicePrices(st, wk, store::LaborInternalOnly, kDollar);
        EXPECT_EQ(wk.LaborPrice[1], c.price) << c.cost;
        EXPECT_EQ(t.LaborPrice[1], c.label) << c.cost;
    }
    // Half a dollar shows without a digit before the point.
    EXPECT_EQ(SubtotalText(0.5f, kDollar), "$.50");
    EXPECT_EQ(SubtotalText(0, kDollar), "");
    EXPECT_EQ(SubtotalText(1234567.5f, kDollar), "$1,234,567.50");
}

TEST(ServicePricing, ProductsBeyondTheSingleRangeStayFinite)
{
    ProjectRecord wk = Plain();
    ServiceState st;
    wk.LaborCost[1] = FLT_MAX;
    wk.LaborMarkup[1] = 2;
    wk.LaborCost[2] = FLT_MAX;
    const ServicePriceTexts t = ComputeServicePrices(st, wk, store::LaborInternalOnly, kDollar);
    EXPECT_EQ(wk.LaborPrice[1], FLT_MAX);
    EXPECT_EQ(t.LaborCostSum, FLT_MAX);
    EXPECT_FALSE(t.SubLaborPrice.isEmpty());
}

// Installation by method and labour source: 40 speakers, 24 per speaker or
// 0.5 hours at 48 per hour, markup 1.25, give 30 a speaker either way.
TEST(ServicePricing, InstallationByMethodAndSource)
{
    struct Case {
        int16_t method, source;
        float spkrPrice, hrPrice;          // stored prices afterwards
        const char* cost; const char* price;  // labels, nullptr: kept
        const char* subCost; const char* subPrice;
    } cases[] = {
        {store::LaborPerSpkr, store::LaborInternalOnly, 30, 7, "960.00", "1200.00", "$1,060.00", "$1,300.00"},
        {store::LaborPerSpkr, store::LaborBoth, 30, 7, "960.00", "1200.00", "$1,060.00", "$1,300.00"},
        {store::LaborPerSpkr, store::LaborSubOnly, 0, 7, nullptr, nullptr, "$100.00", "$100.00"},
        {store::LaborPerHour, store::LaborInternalOnly, 9, 30, "960.00", "1200.00", "$1,060.00", "$1,300.00"},
        {store::LaborPerHour, store::LaborBoth, 9, 30, "960.00", "1200.00", "$1,060.00", "$1,300.00"},
        {store::LaborPerHour, store::LaborSubOnly, 9, 0, nullptr, nullptr, "$100.00", "$100.00"},
    };
    for (const auto& c : cases) {
        ProjectRecord wk = Plain();
        ServiceState st;
        wk.LaborMethod = c.method;
        wk.LaborSource = c.source;
        wk.TotalSpkrs = 40;
        wk.LaborMarkup[store::LaborInstall] = 1.25f;
        wk.InstHrsPerSpkr = 0.5f;
        wk.InstPriceSpkrMethod = 9;  // the method not in force keeps its price
        wk.InstPriceHrMethod = 7;
        st.EntryRatePerSpkr = 24;
        st.EntryRatePerHr = 48;
        wk.LaborCost[store::LaborSubcontract] = 100;
        const ServicePriceTexts t = ComputeServicePrices(st, wk, c.source, kDollar);
        const std::string at = std::to_string(c.method) + "/" + std::to_string(c.source);
        if (c.method == store::LaborPerSpkr) {
            EXPECT_FLOAT_EQ(wk.InstPriceSpkrMethod, c.spkrPrice) << at;
            EXPECT_FLOAT_EQ(wk.InstPriceHrMethod, 7) << at;
        } else {
            EXPECT_FLOAT_EQ(wk.InstPriceHrMethod, c.hrPrice) << at;
            EXPECT_FLOAT_EQ(wk.InstPriceSpkrMethod, 9) << at;
        }
        EXPECT_EQ(t.InstCost.has_value(), c.cost != nullptr) << at;
        if (c.cost) {
            EXPECT_EQ(*t.InstCost, c.cost) << at;
            EXPECT_EQ(*t.InstPrice, c.price) << at;
        }
        EXPECT_EQ(t.SubLaborCost, c.subCost) << at;
        EXPECT_EQ(t.SubLaborPrice, c.subPrice) << at;
    }
}

// Each required name, the note's order and its exact text.
TEST(ServiceRequired, EachItemIsNamedWhenMissing)
{
    struct Case {
        const char* what;
        void (*set)(ProjectRecord&, ServiceState&);
        const char* note;
    } cases[] = {
        {"nothing missing", [](ProjectRecord&, ServiceState& st) { st.EntryRatePerSpkr = 20; }, ""},
        {"rate per speaker", [](ProjectRecord&, ServiceState&) {},
         "The following items require data: $/Speaker"},
        {"rate per hour and hours", [](ProjectRecord& wk, ServiceState&) { wk.LaborMethod = store::LaborPerHour; },
         "The following items require data: $/Hour, Hours/Speaker"},
        {"hours only",
         [](ProjectRecord& wk, ServiceState& st) { wk.LaborMethod = store::LaborPerHour; st.EntryRatePerHr = 40; },
         "The following items require data: Hours/Speaker"},
        {"sub contractor only needs no rate",
         [](ProjectRecord& wk, ServiceState&) { wk.LaborSource = store::LaborSubOnly; },
         "The following items require data: subcontractor cost"},
        {"sub contractor cost given",
         [](ProjectRecord& wk, ServiceState&) { wk.LaborSource = store::LaborSubOnly; wk.LaborCost[3] = 10; }, ""},
        {"zone wire cost",
         [](ProjectRecord& wk, ServiceState& st) { st.EntryRatePerSpkr = 20; wk.ZoneWireCost = 0; },
         "The following items require data: wire length cost"},
        {"no wire for one masker",
         [](ProjectRecord& wk, ServiceState& st) {
             st.EntryRatePerSpkr = 20; wk.ZoneWireCost = 0; wk.SystemType = store::SysRaveVezudu1; },
         ""},
        {"overall markups below 1",
         [](ProjectRecord& wk, ServiceState& st) {
             st.EntryRatePerSpkr = 20; wk.OverallMarkup[0] = 0.99f; wk.OverallMarkup[1] = 0; },
         "The following items require data: labor service multiplier, multifplier for other costs"},
        {"overall markups of exactly 1",
         [](ProjectRecord& wk, ServiceState& st) {
             st.EntryRatePerSpkr = 20; wk.OverallMarkup[0] = 1; wk.OverallMarkup[1] = 1; },
         ""},
        {"the example: both, no rate, no subcontractor cost, labour markup low",
         [](ProjectRecord& wk, ServiceState&) { wk.LaborSource = store::LaborBoth; wk.OverallMarkup[0] = 0.5f; },
         "The following items require data: $/Speaker, subcontractor cost, labor service multiplier"},
        {"everything",
         [](ProjectRecord& wk, ServiceState&) {
             wk.LaborSource = store::LaborBoth; wk.LaborMethod = store::LaborPerHour; wk.ZoneWireCost = 0;
             wk.OverallMarkup[0] = 0; wk.OverallMarkup[1] = 0; },
         "The following items require data: $/Hour, Hours/Speaker, subcontractor cost, wire length cost, "
         "labor service multiplier, multifplier for other costs"},
    };
    for (const auto& c : cases) {
        ProjectRecord wk = Plain();
        ServiceState st;
        c.set(wk, st);
        FindMissingItems(st, wk);
        const MissingView v = ShowMissingItems(st, kDollar);
        EXPECT_EQ(v.Note, c.note) << c.what;
        EXPECT_EQ(v.DoneEnabled, QString(c.note).isEmpty()) << c.what;
        EXPECT_EQ(st.DataMissing, QString(c.note).isEmpty() ? 0 : -1) << c.what;
        EXPECT_FALSE(st.MissingItem[8] || st.MissingItem[9]) << c.what;
    }
}

TEST(ServiceRequired, TheCheckStartsClean)
{
    ProjectRecord wk = Plain();
    ServiceState st;
    FindMissingItems(st, wk);
    ASSERT_TRUE(st.MissingItem[ReqRatePerSpkr]);
    st.EntryRatePerSpkr = 5;
    FindMissingItems(st, wk);
    EXPECT_FALSE(st.MissingItem[ReqRatePerSpkr]);
    EXPECT_EQ(st.DataMissing, 0);
    EXPECT_EQ(MissingItemNames(st, QStringLiteral("EUR")), QStringList());
}

// The overall markup into every line of its group, and Revert.
TEST(ServiceMarkups, OverallCopiedIntoItsGroupAndReverted)
{
    struct Case { int group; int16_t markBoxes; int lines; } cases[] = {
        {GroupLabor, 7, 7}, {GroupLabor, 6, 6}, {GroupOther, 7, 9}, {GroupOther, 6, 9},
    };
    for (const auto& c : cases) {
        ProjectRecord wk = Plain();
        ServiceState st;
        st.LaborMarkBoxCount = c.markBoxes;
        for (int i = 1; i <= 9; ++i) {
            wk.LaborMarkup[i] = 1.0f + i / 10.0f;
            wk.OtherMarkup[i] = 2.0f + i / 10.0f;
        }
        const ProjectRecord before = wk;
        st.PrevOverallMarkup[c.group] = 1.2f;
        wk.OverallMarkup[OverallIndex(c.group)] = 1.75f;
        const auto texts = SetAllLineMarkups(st, wk, c.group);
        VArr<float, 1, 9>& mine = c.group == GroupLabor ? wk.LaborMarkup : wk.OtherMarkup;
        const VArr<float, 1, 9>& theirs = c.group == GroupLabor ? wk.OtherMarkup : wk.LaborMarkup;
        const VArr<float, 1, 9>& theirsBefore = c.group == GroupLabor ? before.OtherMarkup : before.LaborMarkup;
        const VArr<float, 1, 9>& mineBefore = c.group == GroupLabor ? before.LaborMarkup : before.OtherMarkup;
        for (int i = 1; i <= 9; ++i) {
            EXPECT_EQ(mine[i], i <= c.lines ? 1.75f : mineBefore[i]) << c.group << " " << i;
            EXPECT_EQ(texts[i], i <= c.lines ? "1.75" : "") << c.group << " " << i;
            EXPECT_EQ(theirs[i], theirsBefore[i]) << c.group << " " << i;
        }

        const RevertTexts r = RevertMarkup(st, wk, c.group);
        EXPECT_EQ(r.LineCount, c.lines);
        for (int i = 1; i <= 9; ++i) EXPECT_EQ(mine[i], mineBefore[i]) << c.group << " " << i;
        EXPECT_EQ(wk.OverallMarkup[OverallIndex(c.group)], 1.2f);
        EXPECT_EQ(r.Overall, "1.20");
        EXPECT_EQ(r.Lines[1], c.group == GroupLabor ? "1.10" : "2.10");
        // The copies stay: a second revert gives the same.
        RevertMarkup(st, wk, c.group);
        for (int i = 1; i <= 9; ++i) EXPECT_EQ(mine[i], mineBefore[i]);
    }
}

TEST(ServiceMarkups, CopyingTwiceMakesTheLineCopiesEqualToTheOverall)
{
    ProjectRecord wk = Plain();
    ServiceState st;
    st.LaborMarkBoxCount = 7;
    wk.LaborMarkup[2] = 3;
    wk.OverallMarkup[0] = 1.5f;
    SetAllLineMarkups(st, wk, GroupLabor);
    SetAllLineMarkups(st, wk, GroupLabor);
    EXPECT_EQ(st.PrevLaborMarkup[2], 1.5f);
    RevertMarkup(st, wk, GroupLabor);
    EXPECT_EQ(wk.LaborMarkup[2], 1.5f);
}

// The change test compares what is priced or entered, not the line markups
// or the wire costs.
TEST(ServiceChange, WhatCountsAsAChange)
{
    struct Case {
        const char* what;
        int16_t method;
        void (*edit)(ProjectRecord&, ServiceState&);
        bool changed;
    } cases[] = {
        {"nothing", store::LaborPerSpkr, [](ProjectRecord&, ServiceState&) {}, false},
        {"rate per speaker", store::LaborPerSpkr, [](ProjectRecord&, ServiceState& st) { st.EntryRatePerSpkr = 26; }, true},
        {"price per speaker", store::LaborPerSpkr, [](ProjectRecord& w, ServiceState&) { w.InstPriceSpkrMethod = 1; }, true},
        {"hourly rate under per speaker", store::LaborPerSpkr, [](ProjectRecord&, ServiceState& st) { st.EntryRatePerHr = 99; }, false},
        {"hours under per speaker", store::LaborPerSpkr, [](ProjectRecord& w, ServiceState&) { w.InstHrsPerSpkr = 3; }, false},
        {"hourly rate", store::LaborPerHour, [](ProjectRecord&, ServiceState& st) { st.EntryRatePerHr = 99; }, true},
        {"hourly price", store::LaborPerHour, [](ProjectRecord& w, ServiceState&) { w.InstPriceHrMethod = 3; }, true},
        {"hours", store::LaborPerHour, [](ProjectRecord& w, ServiceState&) { w.InstHrsPerSpkr = 3; }, true},
        {"customer hours", store::LaborPerHour, [](ProjectRecord& w, ServiceState&) { w.InstHrsCust = 3; }, true},
        {"rate per speaker under hourly", store::LaborPerHour, [](ProjectRecord&, ServiceState& st) { st.EntryRatePerSpkr = 1; }, false},
        {"labour source", store::LaborPerSpkr, [](ProjectRecord& w, ServiceState&) { w.LaborSource = 3; }, true},
        {"zone wire length", store::LaborPerSpkr, [](ProjectRecord& w, ServiceState&) { w.ZoneWireLeng = 9; }, true},
        {"home run length", store::LaborPerSpkr, [](ProjectRecord& w, ServiceState&) { w.HomeRunLeng = 101; }, true},
        {"overall labour", store::LaborPerSpkr, [](ProjectRecord& w, ServiceState&) { w.OverallMarkup[0] = 2; }, true},
        {"overall other", store::LaborPerSpkr, [](ProjectRecord& w, ServiceState&) { w.OverallMarkup[1] = 2; }, true},
        {"labour cost 6", store::LaborPerSpkr, [](ProjectRecord& w, ServiceState&) { w.LaborCost[6] = 1; }, true},
        {"labour price 1", store::LaborPerSpkr, [](ProjectRecord& w, ServiceState&) { w.LaborPrice[1] = 1; }, true},
        {"other cost 9", store::LaborPerSpkr, [](ProjectRecord& w, ServiceState&) { w.OtherCost[9] = 1; }, true},
        {"other price 5", store::LaborPerSpkr, [](ProjectRecord& w, ServiceState&) { w.OtherPrice[5] = 1; }, true},
        {"line markup on a line without cost", store::LaborPerSpkr, [](ProjectRecord& w, ServiceState&) { w.LaborMarkup[2] = 4; w.OtherMarkup[3] = 4; }, false},
        {"wire costs", store::LaborPerSpkr, [](ProjectRecord& w, ServiceState&) { w.ZoneWireCost = 1; w.HomeRunWireCost = 2; }, false},
    };
    for (const auto& c : cases) {
        ProjectRecord prj = Plain();
        prj.LaborMethod = c.method;
        prj.InstRatePerSpkr = 25;
        prj.InstRatePerHr = 40;
        ProjectRecord wk = prj;
        ServiceState st;
        st.EntryRatePerSpkr = 25;
        st.EntryRatePerHr = 40;
        c.edit(wk, st);
        EXPECT_EQ(ServiceDataChanged(st, wk, prj), c.changed) << c.what;
    }
}

TEST(ServiceChange, ALineMarkupChangeOnACostedLineCountsThroughItsPrice)
{
    ProjectRecord prj = Plain();
    prj.LaborCost[2] = 100;
    ServiceState st;
    ComputeServicePrices(st, prj, store::LaborInternalOnly, kDollar);
    ProjectRecord wk = prj;
    wk.LaborMarkup[2] = 2;
    EXPECT_FALSE(ServiceDataChanged(st, wk, prj));
    ComputeServicePrices(st, wk, store::LaborInternalOnly, kDollar);
    EXPECT_TRUE(ServiceDataChanged(st, wk, prj));
}

}  // namespace service_pricing_test
