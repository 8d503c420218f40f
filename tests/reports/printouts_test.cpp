// The six printouts of one full design on the recording printer (golden
// transcripts in tests/data/reports/), their summary kinds, a design without
// wiring, the rows that differ between the printouts and what a printout
// leaves unchanged.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"
#include "report_fixture.h"

using namespace reports_test;
using costing::Side;
using platform::Message;
using platform::PrintOp;
using platform::RecordingPrinter;

namespace {

enum class Printout { ResellerBreakdown, CustomerBreakdown, EquipmentList };

std::vector<Message> PrintKind(Printout which, int16_t kind, const reports::ReportSource& s, platform::Printer& p)
{
    switch (which) {
    case Printout::ResellerBreakdown: return reports::PrintResellerList(kind, s, p);
    case Printout::CustomerBreakdown: return reports::PrintCustomerList(kind, s, p);
    case Printout::EquipmentList: return reports::PrintMaterialsList(kind, s, p);
    }
    return {};
}

// The texts of a transcript, in order.
QStringList PrintoutTexts(const std::vector<PrintOp>& ops)
{
    QStringList out;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Text) out << op.text;
    return out;
}

const PrintOp* FindText(const std::vector<PrintOp>& ops, const QString& text)
{
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Text && op.text == text) return &op;
    return nullptr;
}

// Every money text ends on the edge of its column: unit values on 8800,
// subtotals and totals on 10300 (the recording printer's 10-point character
// is 100 twips wide).
void ExpectMoneyRightAligned(const std::vector<PrintOp>& ops)
{
    // A money text is an optional dollar sign, digits and commas, a point and two or three
    // decimals, so ".00", "$1,234.56" and the three-decimal unit "0.095" all count. Static, so the
    // pattern is compiled once for every call.
    static const QRegularExpression money(QStringLiteral("^\\$?[0-9,]*\\.[0-9]{2,3}$"));
    int seen = 0;
    for (const PrintOp& op : ops) {
        if (op.kind != PrintOp::Text || !money.match(op.text).hasMatch()) continue;
        ++seen;
        // Each character is fontSize x 10 twips wide. For example, "156.18" at 10 points spans 6 x
        // 100 = 600 twips, so it must start at x1 = 8200 to end on 8800.
        const double end = op.x1 + double(op.text.size()) * op.fontSize * 10;
        EXPECT_TRUE(end == 8800 || end == 10300) << op.ToString().toStdString();
    }
    // Guards against a vacuous pass: if the pattern matched nothing, no text would have been
    // checked at all.
    EXPECT_GT(seen, 0);
}

// Each test gets a freshly set-up store and its own priced copy of the full large design.
// PricedDesign keeps the edit buffer (wk) and the priced table (t) that Source() hands to the
// printouts.
class FullDesign : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetUpStore());
        FullLargeDesign(d.wk);
        // Pricing must follow FullLargeDesign, because it reads d.wk; priced earlier, d.t would
        // describe an empty design.
        d.Price();
    }
    PricedDesign d;
};

} // namespace

// ---- The six printouts of the full design -----------------------------------

TEST_F(FullDesign, SixPrintoutsMatchTheirGoldenTranscripts)
{
    struct Case {
        Printout which;
        int16_t kind;
        const char* golden;
    };
    const Case cases[] = {
        {Printout::ResellerBreakdown, 1, "full_reseller_detailed"},
        {Printout::ResellerBreakdown, 2, "full_reseller_summary"},
        {Printout::CustomerBreakdown, 1, "full_customer_detailed"},
        {Printout::CustomerBreakdown, 2, "full_customer_summary"},
        {Printout::EquipmentList, 1, "full_reseller_equipment"},
        {Printout::EquipmentList, 2, "full_customer_equipment"},
    };
    // Every case prints on a fresh printer and must return no messages, end exactly one document,
    // fill exactly one page and match its golden transcript byte for byte.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        RecordingPrinter prn;
        EXPECT_TRUE(PrintKind(c.which, c.kind, d.Source(), prn).empty());
        EXPECT_EQ(prn.EndDocCount(), 1);
        ASSERT_EQ(prn.Pages().size(), 1u);
        ExpectGolden(prn.Transcript(), QString::fromLatin1(c.golden));
        // Only the detailed kind is checked for alignment, because the summaries leave out unit
        // values and subtotals, as the next tests show.
        if (c.kind == 1) ExpectMoneyRightAligned(prn.Pages()[0]);
    }
}

TEST_F(FullDesign, AnyKindButOnePrintsTheSummaryOrTheCustomerList)
{
    // Kind 1 selects the detailed form; 2, 0 and -7 must all give the same transcript, so any kind
    // other than 1 is treated as the summary.
    for (Printout which : {Printout::ResellerBreakdown, Printout::CustomerBreakdown, Printout::EquipmentList}) {
        RecordingPrinter two, other;
        PrintKind(which, 2, d.Source(), two);
        PrintKind(which, 0, d.Source(), other);
        EXPECT_EQ(two.Transcript(), other.Transcript());
        // Without clearing, the second run would be appended to the kind-0 record, and the
        // comparison with a single run would fail.
        other.ClearRecord();
        PrintKind(which, -7, d.Source(), other);
        EXPECT_EQ(two.Transcript(), other.Transcript());
    }
}

TEST_F(FullDesign, SummaryHasTheDetailedRowsWithoutValuesSubtotalsOrMoneyHeadings)
{
    for (Printout which : {Printout::ResellerBreakdown, Printout::CustomerBreakdown}) {
        RecordingPrinter detailed, summary;
        PrintKind(which, 1, d.Source(), detailed);
        PrintKind(which, 2, d.Source(), summary);
        // The detailed rows' quantity, model and name texts, in order; a
        // name's further lines (wrapped in its column) joined to its first.
        static const QRegularExpression money(QStringLiteral("^\\$?[0-9,]*\\.[0-9]+$"));
        // Keeps only 10-point texts from y 3600 down, the row area. The lastY it reports is the
        // lowest row line, ignoring totals and money. The wrap join relies on two consecutive
        // texts at NameX belonging to the same name.
        const auto rowsOf = [](const std::vector<PrintOp>& ops, bool withTotals, double* lastY) {
            QStringList out;
            bool lastWasName = false;
            for (const PrintOp& op : ops) {
                if (op.kind != PrintOp::Text || op.fontSize != 10 || op.y1 < 3600) continue;
                if (!withTotals && (money.match(op.text).hasMatch() || op.text.endsWith(QLatin1String("SUBTOTAL")) ||
                                    op.text.startsWith(QLatin1String("TOTAL"))))
                    continue;
                if (op.x1 == reports::NameX && lastWasName) out.last() += QLatin1Char(' ') + op.text;
                else out << op.text;
                lastWasName = op.x1 == reports::NameX;
                if (lastY && !op.text.startsWith(QLatin1String("TOTAL")) && !money.match(op.text).hasMatch())
                    *lastY = std::max(*lastY, op.y1);
            }
            return out;
        };
        const QStringList rowTexts = rowsOf(detailed.Pages()[0], false, nullptr);
        double lastRowY = 0;
        const QStringList summaryRows = rowsOf(summary.Pages()[0], true, &lastRowY);
        const QString total = which == Printout::ResellerBreakdown ? "TOTAL COST" : "TOTAL PRICE";
        const QString value = costing::MoneyTotal(which == Printout::ResellerBreakdown ? d.t.TotalCost : d.t.TotalPrice, "$");
        // The summary must be exactly the detailed rows, in order, followed by the total heading
        // and the table's total formatted with "$".
        EXPECT_EQ(summaryRows, rowTexts + (QStringList{total, value}));
        // The total follows the last row's last line directly.
        const PrintOp* totalOp = FindText(summary.Pages()[0], total);
        ASSERT_TRUE(totalOp);
        // Rows step 300 twips, so a last row line at 6000 puts the total at 6300, with no blank
        // line or subtotal in between.
        EXPECT_EQ(totalOp->y1, lastRowY + 300);
        // FindText matches whole texts, so "TOTAL" here does not match the wanted "TOTAL COST" or
        // "TOTAL PRICE".
        for (const char* gone : {"UNIT", " SUB-", "COST", "PRICE", "TOTAL", "MATERIALS SUBTOTAL", "LABOR SUBTOTAL"})
            EXPECT_FALSE(FindText(summary.Pages()[0], QLatin1String(gone))) << gone;
    }
}

TEST_F(FullDesign, PrintingChangesNeitherTheTableNorTheBufferNorTheProject)
{
    // Full copies are taken before printing; the printouts receive the design only through
    // d.Source(), and every kind of all three printouts must leave these values equal.
    const store::ProjectRecord wkBefore = d.wk;
    const costing::CostTable tBefore = d.t;
    const store::ProjectRecord prjBefore = store::Prj();
    for (Printout which : {Printout::ResellerBreakdown, Printout::CustomerBreakdown, Printout::EquipmentList})
        for (int16_t kind : {1, 2}) {
            RecordingPrinter prn;
            PrintKind(which, kind, d.Source(), prn);
        }
    EXPECT_EQ(d.wk, wkBefore);
    EXPECT_EQ(d.t, tBefore);
    EXPECT_EQ(store::Prj(), prjBefore);
}

// Without a source, the printouts read store::Wk() and costing::Costs() and print on the printer
// set with SetPrinter, so both are loaded with the design first.
TEST_F(FullDesign, TheWindowFormReadsTheEditBufferAndTheProgramsTable)
{
    store::Wk() = d.wk;
    costing::Costs() = d.t;
    RecordingPrinter window, direct;
    platform::SetPrinter(&window);
    EXPECT_TRUE(reports::PrintCostBreakdown(Side::Customer, 1, window).empty());
    EXPECT_TRUE(reports::PrintMaterialsList(1, window).empty());
    // Clearing the printer afterwards keeps the window printer, a local, from staying set beyond
    // this test.
    platform::SetPrinter(nullptr);
    reports::ReportSource s = d.Source();
    // The direct run is dated today so that its heading can match the window run's; the equal
    // transcripts below require this.
    s.today = QDate::currentDate();
    reports::PrintCostBreakdown(Side::Customer, 1, s, direct);
    reports::PrintMaterialsList(1, s, direct);
    EXPECT_EQ(window.Transcript(), direct.Transcript());
    // Both window printouts go to the one printer, and each ends its own document.
    EXPECT_EQ(window.EndDocCount(), 2);
}

// ---- PrintoutTexts that differ between the printouts ----------------------------------

TEST_F(FullDesign, RowTextsOfEachPrintout)
{
    // Reseller and customer breakdowns in detail, and the equipment list in both kinds.
    RecordingPrinter res, cus, equip, cusEquip;
    reports::PrintResellerList(1, d.Source(), res);
    reports::PrintCustomerList(1, d.Source(), cus);
    reports::PrintMaterialsList(1, d.Source(), equip);
    reports::PrintMaterialsList(2, d.Source(), cusEquip);
    const QStringList r = PrintoutTexts(res.Pages()[0]), c = PrintoutTexts(cus.Pages()[0]);
    const QStringList e = PrintoutTexts(equip.Pages()[0]), ce = PrintoutTexts(cusEquip.Pages()[0]);

    // Wiring: the reseller's raw feet and its names, the customer's spools.
    EXPECT_TRUE(r.contains("1644"));  // 137 x 12
    EXPECT_TRUE(r.contains("Zone Wiring - Unit is $/Ft"));
    EXPECT_TRUE(r.contains("0.095"));  // 95 per 1000 feet: 1644 x 0.095 = 156.18, the unit to the mil
    EXPECT_TRUE(r.contains("1200"));  // 8 zones x 150
    // The customer's 2000 against the reseller's raw 1644 fits charging in whole 1000-foot spools,
    // as the "seventeen" case below also expects (1600 raw, 2000 charged).
    EXPECT_TRUE(c.contains("2000"));
    EXPECT_TRUE(c.contains("ZoneWiring - Unit is $/Ft"));
    EXPECT_TRUE(c.contains("0.133"));  // 95 x 1.4 per 1000 feet
    for (const QStringList& l : {r, c}) {
        EXPECT_TRUE(l.contains("Home RunWiring - Unit is $/Ft"));
        EXPECT_TRUE(l.contains("Installation Labor-Unit is $/Hr and Hrs/Spkr"));
        EXPECT_TRUE(l.contains("Speakers"));
        EXPECT_TRUE(l.contains("Labor Per Diem Expenses"));
        EXPECT_TRUE(l.contains("1 Lot"));
        // the amplifier names carry no "*" on the breakdowns
        EXPECT_TRUE(l.contains("Two-channel 200 W amplifier for large systems"));
    }
    EXPECT_TRUE(r.contains("Equipment Rentals"));
    // The customer side prints the singular "Equipment Rental"; contains() compares whole texts,
    // so the plural check below is a separate one.
    EXPECT_TRUE(c.contains("Equipment Rental"));
    EXPECT_FALSE(c.contains("Equipment Rentals"));
    // The equipment lists: amplifier names with "*", no wiring or services.
    for (const QStringList& l : {e, ce}) {
        EXPECT_TRUE(l.contains("Two-channel 200 W amplifier for large systems*"));
        EXPECT_TRUE(l.contains("60 W amplifier, 25/70 V outputs*"));
        EXPECT_FALSE(l.contains("Feet"));
        EXPECT_FALSE(l.contains("1 Lot"));
    }
    // The customer's equipment list prints neither a total nor cost headings.
    EXPECT_FALSE(ce.contains("TOTAL US"));
    EXPECT_FALSE(ce.contains("COST"));
}

TEST(PrintoutRows, WireFeetUnitValuesAndQuantityPatterns)
{
    ASSERT_TRUE(SetUpStore());
    struct Case {
        const char* what;
        int16_t spkrs;
        float zoneLeng, homeLeng;
        int16_t supplies;
        float zoneCost;
        QStringList reseller, customer;  // texts that must appear
    };
    // Zone feet are (speakers - 1) x length. The 0.0513 unit is the 1.23 price over the 24 feet
    // shown: 1.23 / 24 = 0.05125. The customer's 0.070 is 50 x 1.4 per 1000 feet.
    const Case cases[] = {
        // (3 - 1) x 12.25 = 24.5 feet: half to even
        // (priced on the raw 24.5 feet: 1.23, its unit shown over the 24 feet shown)
        {"zone 24.5", 3, 12.25f, 0, 0, 50, {"24", "0.0513", "1.23"}, {"1000", "0.070"}},
        {"zone 25.5", 3, 12.75f, 0, 0, 50, {"26"}, {"1000"}},
        // 17 speakers x 100 feet: 1600 raw, 2000 charged
        {"seventeen", 17, 100, 0, 0, 50, {"1600"}, {"2000"}},
        // one power supply x 100.5 feet: a half away from zero
        {"home run 100.5", 1, 0, 100.5f, 1, 50, {"101"}, {"1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PricedDesign d;
        d.wk.PriceFactor = 1;
        d.wk.PriceLevel = store::PriceDirect;
        d.wk.EquipmentMarkup = 1.4f;
        d.wk.SystemType = store::SysMultiZone;
        d.wk.LaborMethod = store::LaborPerSpkr;
        d.wk.LaborSource = store::LaborInternalOnly;
        d.wk.TotalSpkrs = c.spkrs;
        // All the case's speakers are counted under a single model entry, so the totals agree with
        // TotalSpkrs.
        d.wk.SpkrModelTotals[5] = c.spkrs;
        d.wk.ZoneCount = 1;
        d.wk.ZoneWireLeng = c.zoneLeng;
        d.wk.HomeRunLeng = c.homeLeng;
        d.wk.PowerSupplyQty = c.supplies;
        d.wk.ZoneWireCost = c.zoneCost;
        // Home-run wire takes the same price per 1000 feet as the zone wire.
        d.wk.HomeRunWireCost = c.zoneCost;
        d.Price();
        RecordingPrinter res, cus;
        reports::PrintResellerList(1, d.Source(), res);
        reports::PrintCustomerList(1, d.Source(), cus);
        for (const QString& t : c.reseller) EXPECT_TRUE(PrintoutTexts(res.Pages()[0]).contains(t)) << t.toStdString();
        for (const QString& t : c.customer) EXPECT_TRUE(PrintoutTexts(cus.Pages()[0]).contains(t)) << t.toStdString();
        // Only the home-run case has one speaker. Its zone wire is (1 - 1) x 0 feet, so no zone
        // wiring row prints, and the labour heading switches to $/Spkr.
        if (c.spkrs == 1) {
            EXPECT_TRUE(PrintoutTexts(res.Pages()[0]).contains("Speaker"));
            EXPECT_FALSE(PrintoutTexts(res.Pages()[0]).contains("Zone Wiring - Unit is $/Ft"));
            EXPECT_TRUE(PrintoutTexts(res.Pages()[0]).contains("Installation Labor-Unit is $/Spkr"));
        }
    }
}

TEST(PrintoutRows, RackDoorWithoutQuantityAndShelfOfNoKind)
{
    ASSERT_TRUE(SetUpStore());
    PricedDesign d;
    d.wk.PriceFactor = 1;
    d.wk.PriceLevel = store::PriceDirect;
    d.wk.EquipmentMarkup = 1.4f;
    d.wk.SystemType = store::SysMultiZone;
    d.wk.MountClass = 1;
    d.wk.RackQty = 1;
    d.wk.RackModel = "WRC-10";
    d.wk.RackName = "Rack";
    d.wk.DoorAdded = true;
    // The door is added with a quantity of 0, and the shelf has kind 0; the test checks how rows
    // with these values print.
    d.wk.DoorQty = 0;
    d.wk.DoorModel = "WRD-10";
    d.wk.DoorName = "Door";
    d.wk.ShelfQty = 1;
    d.wk.ShelfKind = 0;
    d.wk.PowerSupplyQty = 2;
    d.Price();
    for (Printout which : {Printout::ResellerBreakdown, Printout::EquipmentList}) {
        RecordingPrinter prn;
        PrintKind(which, 1, d.Source(), prn);
        const auto& ops = prn.Pages()[0];
        const PrintOp* door = FindText(ops, "WRD-10");
        ASSERT_TRUE(door);
        const double doorY = door->y1;
        // the door row: model and name, but no quantity text
        for (const PrintOp& op : ops)
            if (op.kind == PrintOp::Text && op.y1 == doorY) {
                // x 800 is the quantity column, as the power-supply check below shows, so nothing
                // on the door's row may start there.
                EXPECT_NE(op.x1, 800) << op.ToString().toStdString();
            }
        // the shelf row comes first: its quantity and values, no model or name
        const double firstRow = which == Printout::EquipmentList ? 3000 : 3600;
        QStringList shelf;
        for (const PrintOp& op : ops)
            if (op.kind == PrintOp::Text && op.y1 == firstRow) shelf << op.text;
        // The shelf row is its quantity and two zero values, with no model or name text between
        // them.
        EXPECT_EQ(shelf, (QStringList{"1", ".00", ".00"}));
        // power supplies print their quantity in "#"
        const PrintOp* supply = FindText(ops, "VT28-75NR");
        ASSERT_TRUE(supply);
        bool qty = false;
        for (const PrintOp& op : ops)
            qty = qty || (op.kind == PrintOp::Text && op.y1 == supply->y1 && op.x1 == 800 && op.text == "2");
        EXPECT_TRUE(qty);
    }
}

// ---- A design without wiring ------------------------------------------------------

TEST(NoWiring, NoWireRowsOnEitherSide)
{
    ASSERT_TRUE(SetUpStore());
    PricedDesign d;
    FullLargeDesign(d.wk);
    d.wk.ZoneWireLeng = 0;
    d.wk.HomeRunLeng = 0;
    d.Price();
    RecordingPrinter res, cus;
    EXPECT_TRUE(reports::PrintResellerList(1, d.Source(), res).empty());
    EXPECT_TRUE(reports::PrintCustomerList(1, d.Source(), cus).empty());
    // Both sides are compared with their goldens before the row checks, so a layout change shows
    // up in the transcripts first.
    ExpectGolden(res.Transcript(), "no_wiring_reseller_detailed");
    ExpectGolden(cus.Transcript(), "no_wiring_customer_detailed");
    for (const RecordingPrinter* p : {&res, &cus}) {
        EXPECT_FALSE(PrintoutTexts(p->Pages()[0]).contains("Feet"));
        // installation labour follows the last equipment row directly
        const PrintOp* door = FindText(p->Pages()[0], "WRD-24");
        const PrintOp* labour = FindText(p->Pages()[0], "Speakers");
        ASSERT_TRUE(door && labour);
        // With no wire rows, labour stands one 300-twip row below the door, the last equipment
        // row, with no gap left for wiring.
        EXPECT_EQ(labour->y1, door->y1 + 300);
    }
}

TEST(NoWiring, ALengthOfNoWholeFootPrintsNoRowAsThePricingLeavesItOut)
{
    ASSERT_TRUE(SetUpStore());
    PricedDesign d;
    FullLargeDesign(d.wk);
    d.wk.TotalSpkrs = 2;
    // With 2 speakers, the zone wire is (2 - 1) x 0.4 = 0.4 feet, which rounds to no whole foot.
    d.wk.ZoneWireLeng = 0.4f;  // 0.4 feet: no whole foot, not priced
    d.wk.HomeRunLeng = 0;
    d.Price();
    // The printout follows the table's priced flag, so an unpriced cost leaves its row out rather
    // than printing zero feet.
    EXPECT_FALSE(d.t.ZoneWireCostPriced);
    RecordingPrinter res;
    reports::PrintResellerList(1, d.Source(), res);
    EXPECT_FALSE(PrintoutTexts(res.Pages()[0]).contains("Zone Wiring - Unit is $/Ft"));
}

// ---- Subtotals and totals -------------------------------------------------------

TEST(Totals, ZeroSubtotalsAreLeftOutAndAZeroTotalReadsDollarPointZeroZero)
{
    ASSERT_TRUE(SetUpStore());
    // Pricing an empty design at the direct level gives zero subtotals, all of which are left out.
    PricedDesign d;  // nothing at all
    d.wk.PriceLevel = store::PriceDirect;
    d.Price();
    struct Case {
        Printout which;
        int16_t kind;
        QStringList tail;  // texts from the rule on
    };
    // Each tail starts at the heading rule. The reseller's equipment list adds the freight notice,
    // since its $.00 total is under $1500. The customer's list ends at the rule, with no total.
    const Case cases[] = {
        {Printout::ResellerBreakdown, 1, {reports::HeadingRule(), "TOTAL COST", "$.00"}},
        {Printout::CustomerBreakdown, 2, {reports::HeadingRule(), "TOTAL PRICE", "$.00"}},
        {Printout::EquipmentList, 1,
         {reports::HeadingRule(), "TOTAL US", "$.00", "Product cost is less than $1500.00. There will be a freight charge."}},
        {Printout::EquipmentList, 2, {reports::HeadingRule()}},
    };
    for (const Case& c : cases) {
        RecordingPrinter prn;
        PrintKind(c.which, c.kind, d.Source(), prn);
        const QStringList texts = PrintoutTexts(prn.Pages()[0]);
        EXPECT_EQ(texts.mid(texts.indexOf(reports::HeadingRule())), c.tail);
    }
    // The empty reseller list's total stands where the first row would.
    RecordingPrinter prn;
    reports::PrintMaterialsList(1, d.Source(), prn);
    EXPECT_EQ(FindText(prn.Pages()[0], "TOTAL US")->y1, 3000);
}
