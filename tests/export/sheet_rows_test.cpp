// The rows of the six sheets from a priced design, on the recording
// workbook: each sheet's column policy, the wiring rows by the pricing's one
// rule, installation labour, the services, the subtotal and total rows, and
// codes of the record that name no catalogue row.
#include "export_fixture.h"

#include "costing/costing_fixture.h"
#include "costing/pricing.h"
#include "export/sheet_rows.h"

#include <memory>

using namespace exporting;
using namespace exporttest;

namespace {

// "R<row>C<col> "text"": one cell as the recording workbook logs it.
using Lines = QStringList;

// The cells of one row, in the order they are written.
Lines RowLines(int row, const std::vector<std::pair<int, QString>>& cells)
{
    Lines out;
    for (const auto& [col, text] : cells) out << QStringLiteral("R%1C%2 \"%3\"").arg(row).arg(col).arg(text);
    return out;
}

class SheetRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        costing_test::FillSynthCatalogue(cat);
        w = costing_test::EmptyDesign();
    }

    // Prices the design at `level` and writes the six sheets from it.
    void PriceAndWrite(int16_t level = store::PriceDirect, const QString& currency = QStringLiteral("$"))
    {
        const costing::PricingResult r = costing::ComputeCostsAndPrices(t, w, cat, level);
        ASSERT_TRUE(r.ok);
        Write(RowsFromCostTable(t, w, cat, currency));
    }

    void Write(const ListRows& rows)
    {
        book = std::make_unique<RecordingWorkbook>();
        int step = 0;
        SetUpSheets(*book, step);
        book->log.clear();
        for (const auto& m : {WriteCustomerSheet(*book, store::ListDetail, rows),
                              WriteCustomerSheet(*book, store::ListShort, rows),
                              WriteResellerSheet(*book, store::ListDetail, rows),
                              WriteResellerSheet(*book, store::ListShort, rows), WriteCustomerEquipSheet(*book, rows),
                              WriteResellerEquipSheet(*book, rows)}) {
            EXPECT_FALSE(m) << m->text.toStdString();
        }
    }

    // The cells written on a sheet, in the order written.
    Lines SheetLines(int sheet) const
    {
        const QString prefix = QStringLiteral("%1 write ").arg(sheet);
        Lines out;
        for (const QString& l : book->log)
            if (l.startsWith(prefix)) out << l.mid(prefix.size());
        return out;
    }

    // The first sheet row whose column `col` holds `text` (0 none).
    int RowWith(int sheet, int col, const QString& text) const
    {
        for (int r = 2; r <= book->lastRow(sheet); ++r)
            if (book->written(sheet, r, col) && book->text(sheet, r, col) == text) return r;
        return 0;
    }

    store::ProductCatalogue cat;
    store::ProjectRecord w;
    costing::CostTable t;
    std::unique_ptr<RecordingWorkbook> book;
};

// Each sheet's policy over the same four equipment rows: which cells carry
// models and amounts, which hold a blank or the empty text, the order the
// cells are written in, and the closing rows.
TEST_F(SheetRowsTest, EachSheetWritesTheEquipmentRowsByItsOwnPolicy)
{
    w.GenQty = 1;
    w.GenRow = 2;
    w.SchedulerQty = 1;
    w.GenAmpQty = 1;
    w.RearSupportQty = 2;
    PriceAndWrite();

    // Synthetic prices: "Direct" (column 3) x markup 2, "Dealer" (column 2) at cost.
    struct Item {
        QString qty, model, name, unitPrice, extPrice, unitCost, extCost;
    };
    const std::vector<Item> items = {
        {"1", "GEN2", "GEN product 2", "246.00", "246.00", "122.00", "122.00"},
        {"1", "MISC10", "MISC product 10", "1406.00", "1406.00", "702.00", "702.00"},    // scheduler
        {"1", "MISC9", "MISC product 9", "1386.00", "1386.00", "692.00", "692.00"},      // generator amplifier
        {"2", "MISC11", "MISC product 11", "1426.00", "2852.00", "712.00", "1424.00"},   // rear support
    };
    const QString customerB[] = {" ", "", " ", " "};  // short customer sheet
    const QString equipB[] = {" ", "", " ", ""};      // customer equipment sheet

    Lines s1, s2, s3, s4, s5, s6;
    int row = 2;
    for (std::size_t i = 0; i < items.size(); ++i, ++row) {
        const Item& e = items[i];
        s1 << RowLines(row, {{1, e.qty}, {3, e.name}, {2, e.model}, {4, e.unitPrice}, {5, e.extPrice}});
        s2 << RowLines(row, {{1, e.qty}, {3, e.name}, {2, customerB[i]}, {4, " "}, {5, " "}});
        s3 << RowLines(row, {{1, e.qty}, {2, e.model}, {3, e.name}, {4, e.unitCost}, {5, e.extCost}});
        s4 << RowLines(row, {{1, e.qty}, {2, e.model}, {3, e.name}, {4, " "}, {5, " "}});
        s5 << RowLines(row, {{1, e.qty}, {3, e.name}, {2, equipB[i]}, {4, " "}, {5, " "}});
        s6 << RowLines(row, {{1, e.qty}, {3, e.name}, {2, e.model}, {4, e.unitCost}, {5, e.extCost}});
    }
    s1 << RowLines(row, {{1, ""}, {2, ""}, {3, CustomerMaterialsText()}, {4, ""}, {5, "$5,890.00"}});
    s1 << RowLines(row + 1, {{1, ""}, {2, ""}, {3, TotalPriceText()}, {5, "$5,890.00"}});
    s2 << RowLines(row, {{1, ""}, {2, ""}, {3, TotalPriceText()}, {5, "$5,890.00"}});
    s3 << RowLines(row, {{1, ""}, {2, ""}, {3, CustomerMaterialsText()}, {4, ""}, {5, "$2,940.00"}});
    s3 << RowLines(row + 1, {{1, ""}, {2, ""}, {3, TotalCostText()}, {5, "$2,940.00"}});
    s4 << RowLines(row, {{1, ""}, {2, ""}, {3, TotalCostText()}, {5, "$2,940.00"}});
    s6 << RowLines(row, {{1, ""}, {2, ""}, {3, EquipmentTotalCostText()}, {5, "$2,940.00"}});

    EXPECT_EQ(SheetLines(1), s1);
    EXPECT_EQ(SheetLines(2), s2);
    EXPECT_EQ(SheetLines(3), s3);
    EXPECT_EQ(SheetLines(4), s4);
    EXPECT_EQ(SheetLines(5), s5);
    EXPECT_EQ(SheetLines(6), s6);
}

TEST_F(SheetRowsTest, ClosingRowTextsDifferBetweenTheWriters)
{
    EXPECT_EQ(CustomerMaterialsText(), QString(22, u' ') + "MATERIALS ");
    EXPECT_EQ(CustomerLaborText(), QString(30, u' ') + "LABOR ");
    EXPECT_EQ(ResellerLaborText(), QString(30, u' ') + "LABOR");
    EXPECT_EQ(CustomerOtherText(), QString(14, u' ') + "OTHER COSTS");
    EXPECT_EQ(ResellerOtherText(), QString(15, u' ') + "OTHER COSTS");
    EXPECT_EQ(TotalPriceText(), QString(38, u' ') + "TOTAL PRICE");
    EXPECT_EQ(TotalCostText(), QString(34, u' ') + "TOTAL COST");
    EXPECT_EQ(EquipmentTotalCostText(), QString(38, u' ') + "TOTAL COST");
}

// Three speakers 20 feet apart, 50 dollars per 1000 feet, markup 1.5: the
// customer pays a whole spool, the reseller's cost is for the 40 feet.
TEST_F(SheetRowsTest, ZoneWiringRowOnEverySheet)
{
    w.SpkrModelTotals[1] = 3;
    w.TotalSpkrs = 3;
    w.ZoneWireLeng = 20;
    w.ZoneWireCost = 50;
    w.EquipmentMarkup = 1.5f;
    PriceAndWrite();

    const QString customer = QStringLiteral("Zone Wiring- Unit is $/Ft");
    const QString reseller = QStringLiteral("Zone Wiring - Unit is $/Ft");
    const std::vector<std::pair<int, Lines>> expected = {
        {1, RowLines(3, {{1, "1000"}, {2, "Feet"}, {3, customer}, {4, "0.075"}, {5, "75.00"}})},
        {2, RowLines(3, {{1, "1000"}, {2, "Feet"}, {3, customer}, {4, " "}, {5, " "}})},
        {3, RowLines(3, {{1, "40"}, {2, "Feet"}, {3, reseller}, {4, "0.050"}, {5, "2.00"}})},
        {4, RowLines(3, {{1, "40"}, {2, "Feet"}, {3, reseller}, {4, " "}, {5, " "}})},
        {5, RowLines(3, {{1, "1000"}, {2, "Feet"}, {3, customer}, {4, " "}, {5, " "}})},
        {6, RowLines(3, {{1, "40"}, {2, "Feet"}, {3, customer}, {4, "0.050"}, {5, "2.00"}})},
    };
    for (const auto& [sheet, lines] : expected) {
        SCOPED_TRACE(sheet);
        const Lines got = SheetLines(sheet);
        ASSERT_GE(got.size(), 10);  // the speaker row, then the wiring row
        EXPECT_EQ(got.mid(5, 5), lines);
    }
    // The installation labour row follows on the price and cost sheets only.
    for (int sheet = 1; sheet <= 4; ++sheet) EXPECT_EQ(book->text(sheet, 4, 2), "Speakers") << sheet;
    EXPECT_EQ(book->lastRow(5), 3);
    EXPECT_EQ(book->text(6, 4, 3), EquipmentTotalCostText());
}

// The reseller length is rounded to whole feet, a half to the even one; the
// customer's is the whole spool.
TEST_F(SheetRowsTest, ResellerWireLengthsRoundHalfToEven)
{
    struct Case {
        int16_t speakers;
        float spacing;
        const char* resellerFeet;
    };
    for (const Case& c : {Case{2, 12.5f, "12"}, Case{4, 12.5f, "38"}, Case{3, 0.3f, "1"}}) {
        SCOPED_TRACE(c.resellerFeet);
        w = costing_test::EmptyDesign();
        w.TotalSpkrs = c.speakers;
        w.ZoneWireLeng = c.spacing;
        w.ZoneWireCost = 100;
        PriceAndWrite();
        for (int sheet : {3, 4, 6}) EXPECT_EQ(book->text(sheet, 2, 1), c.resellerFeet) << sheet;
        for (int sheet : {1, 2, 5}) EXPECT_EQ(book->text(sheet, 2, 1), "1000") << sheet;
    }
}

// Home runs: one per power supply, else one per zone. A run priced for the
// customer is listed on the customer sheets too, also with a single speaker.
TEST_F(SheetRowsTest, HomeRunRowsFollowThePricedRuns)
{
    struct Case {
        const char* what;
        int16_t supplies, zones, speakers;
        const char* resellerFeet;
        const char* customerFeet;  // nullptr: no row
    };
    const Case cases[] = {
        {"two power supplies", 2, 1, 40, "200", "1000"},
        {"three zones", 0, 3, 5, "300", "1000"},
        {"one speaker, one power supply", 1, 1, 1, "100", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w = costing_test::EmptyDesign();
        w.SystemType = store::SysMultiZone;
        w.PowerSupplyQty = c.supplies;
        w.ZoneCount = c.zones;
        w.TotalSpkrs = c.speakers;
        w.HomeRunLeng = 100;
        w.HomeRunWireCost = 200;
        PriceAndWrite();
        const QString name = QStringLiteral("Home Run Wiring - Unit is $/Ft");
        for (int sheet = 1; sheet <= 6; ++sheet) {
            SCOPED_TRACE(sheet);
            const bool reseller = sheet == 3 || sheet == 4 || sheet == 6;
            const int row = RowWith(sheet, 3, name);
            ASSERT_GT(row, 0);
            EXPECT_EQ(book->text(sheet, row, 1), reseller ? c.resellerFeet : c.customerFeet);
            EXPECT_EQ(book->text(sheet, row, 2), "Feet");
            // No zone wiring with a single speaker or none per spacing.
            EXPECT_EQ(RowWith(sheet, 3, sheet == 3 || sheet == 4 ? "Zone Wiring - Unit is $/Ft"
                                                                 : "Zone Wiring- Unit is $/Ft"),
                      0);
        }
        // The customer's home run is in the materials the detail sheet sums.
        EXPECT_EQ(book->text(1, RowWith(1, 3, name), 5), "400.00");
        if (c.speakers == 1) {
            const int labour = RowWith(1, 2, "Speaker");
            ASSERT_GT(labour, 0);
            EXPECT_EQ(book->text(1, labour, 1), "1");
        }
    }
}

// The sheets show what the last pricing priced: a wire line a later run no
// longer prices has no row, and reseller amounts priced at a higher price
// column do not survive a run at "List".
TEST_F(SheetRowsTest, NoLineOfAnEarlierPricingReachesASheet)
{
    w.SpkrModelTotals[2] = 4;
    w.TotalSpkrs = 4;
    w.ZoneWireLeng = 20;
    w.ZoneWireCost = 50;
    w.HomeRunLeng = 50;
    w.HomeRunWireCost = 50;
    w.ZoneCount = 2;
    w.OtherCost[store::OtherTaxes] = 40;
    ASSERT_TRUE(costing::ComputeCostsAndPrices(t, w, cat, store::PriceDirect).ok);
    ASSERT_GT(t.ZoneWireFeet, 0.0f);

    w.ZoneWireLeng = 0;
    PriceAndWrite(store::PriceList);
    for (int sheet = 1; sheet <= 6; ++sheet) {
        SCOPED_TRACE(sheet);
        EXPECT_EQ(RowWith(sheet, 3, "Zone Wiring- Unit is $/Ft"), 0);
        EXPECT_EQ(RowWith(sheet, 3, "Zone Wiring - Unit is $/Ft"), 0);
        EXPECT_GT(RowWith(sheet, 3, "Home Run Wiring - Unit is $/Ft"), 0);
    }
    // At "List" the reseller side is not priced: .00 everywhere, no service
    // row, and a total of $.00.
    EXPECT_EQ(book->text(3, 2, 4), ".00");
    EXPECT_EQ(book->text(3, 2, 5), ".00");
    EXPECT_EQ(RowWith(3, 3, "Taxes"), 0);
    EXPECT_EQ(book->text(3, book->lastRow(3), 5), "$.00");
    EXPECT_EQ(book->text(6, book->lastRow(6), 5), "$.00");
}

TEST_F(SheetRowsTest, InstallationLabourTextByMethodAndCurrency)
{
    struct Case {
        int16_t method;
        const char* currency;
        const char* text;
    };
    const Case cases[] = {
        {store::LaborPerSpkr, "$", "Installation Labor-Unit is $/Spkr"},
        {store::LaborPerHour, "$", "Installation Labor-Unit is $/Hr and Hrs/Spkr"},
        {store::LaborPerSpkr, "\u20ac", "Installation Labor-Unit is \u20ac/Spkr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w = costing_test::EmptyDesign();
        w.TotalSpkrs = 12;
        w.LaborMethod = c.method;
        w.InstRatePerSpkr = 20;
        w.InstPriceSpkrMethod = 37.5f;
        w.InstRatePerHr = 40;
        w.InstHrsPerSpkr = 0.5f;
        w.InstPriceHrMethod = 30;
        PriceAndWrite(store::PriceDirect, QString::fromUtf8(c.currency));
        const bool perSpkr = c.method == store::LaborPerSpkr;
        const std::vector<std::pair<int, Lines>> expected = {
            {1, RowLines(2, {{1, "12"}, {2, "Speakers"}, {3, c.text}, {4, perSpkr ? "37.50" : "30.00"},
                             {5, perSpkr ? "450.00" : "360.00"}})},
            {2, RowLines(2, {{1, "12"}, {2, "Speakers"}, {3, c.text}, {4, " "}, {5, " "}})},
            {3, RowLines(2, {{1, "12"}, {2, "Speakers"}, {3, c.text}, {4, "20.00"}, {5, "240.00"}})},
            {4, RowLines(2, {{1, "12"}, {2, "Speakers"}, {3, c.text}, {4, " "}, {5, " "}})},
        };
        for (const auto& [sheet, lines] : expected) EXPECT_EQ(SheetLines(sheet).mid(0, 5), lines) << sheet;
        // The equipment sheets list no labour.
        EXPECT_EQ(SheetLines(5), Lines{});
        EXPECT_EQ(book->lastRow(6), 2);
    }
}

// The fifteen service rows in their fixed order, each sheet deciding by its
// own side's value; then the subtotals that are above 0 and the total.
TEST_F(SheetRowsTest, ServiceRowsThenSubtotalsAndTotal)
{
    w.OtherCost[store::OtherFreight] = 75;
    w.OtherPrice[store::OtherFreight] = 90;
    w.OtherCost[store::OtherCleanup] = 50;
    w.OtherPrice[store::OtherCleanup] = 75;
    w.OtherCost[store::OtherConsultant] = 10;  // a cost without a price
    w.OtherPrice[store::OtherTaxes] = 0.5f;    // a price without a cost
    PriceAndWrite();

    auto service = [](int row, const char* name, const char* amount) {
        return RowLines(row, {{1, " 1 Lot"}, {2, ""}, {3, name}, {4, amount}, {5, amount}});
    };
    auto subtotal = [](int row, const QString& text, const char* amount) {
        return RowLines(row, {{1, ""}, {2, ""}, {3, text}, {4, ""}, {5, amount}});
    };
    auto total = [](int row, const QString& text, const char* amount) {
        return RowLines(row, {{1, ""}, {2, ""}, {3, text}, {5, amount}});
    };

    Lines s1 = service(2, "Cleanup Labor", "75.00") + service(3, "Freight Costs", "90.00") +
               service(4, "Taxes", ".50") + subtotal(5, CustomerLaborText(), "$75.00") +
               subtotal(6, CustomerOtherText(), "$90.50") + total(7, TotalPriceText(), "$165.50");
    Lines s2 = service(2, "Cleanup Labor", " ") + service(3, "Freight Costs", " ") + service(4, "Taxes", " ") +
               total(5, TotalPriceText(), "$165.50");
    Lines s3 = service(2, "Cleanup Labor", "50.00") + service(3, "Consultant Services", "10.00") +
               service(4, "Freight Costs", "75.00") + subtotal(5, ResellerLaborText(), "$60.00") +
               subtotal(6, ResellerOtherText(), "$75.00") + total(7, TotalCostText(), "$135.00");
    Lines s4 = service(2, "Cleanup Labor", " ") + service(3, "Consultant Services", " ") +
               service(4, "Freight Costs", " ") + total(5, TotalCostText(), "$135.00");
    EXPECT_EQ(SheetLines(1), s1);
    EXPECT_EQ(SheetLines(2), s2);
    EXPECT_EQ(SheetLines(3), s3);
    EXPECT_EQ(SheetLines(4), s4);
    EXPECT_EQ(SheetLines(5), Lines{});
    EXPECT_EQ(SheetLines(6), total(2, EquipmentTotalCostText(), "$.00"));
}

// Codes of the record that name no catalogue row give no row and no fault;
// the pricing leaves the same rows out, so the totals agree. A shelf kind
// that names no shelf keeps its row without a model or a name.
TEST_F(SheetRowsTest, CodesThatNameNoCatalogueRowAreCheckedBeforeUse)
{
    w.GenQty = 1;
    w.GenRow = 9;
    w.MaskerQty = 2;
    w.MaskerRow = 0;
    w.MonitorQty = 1;
    w.MonitorRow = -3;
    w.AmpQty = 1;
    w.AmpRow = 11;
    w.Amp2Qty = 1;
    w.Amp2Row = 32767;
    w.SchedulerQty = -5;
    w.ShelfQty = 1;
    w.ShelfKind = 7;
    w.LaborMethod = 99;
    PriceAndWrite();

    EXPECT_EQ(SheetLines(1), RowLines(2, {{1, "1"}, {4, ".00"}, {5, ".00"}}) +
                                 RowLines(3, {{1, ""}, {2, ""}, {3, TotalPriceText()}, {5, "$.00"}}));
    EXPECT_EQ(SheetLines(2), RowLines(2, {{1, "1"}, {2, " "}, {4, " "}, {5, " "}}) +
                                 RowLines(3, {{1, ""}, {2, ""}, {3, TotalPriceText()}, {5, "$.00"}}));
    EXPECT_EQ(SheetLines(5), RowLines(2, {{1, "1"}, {2, " "}, {4, " "}, {5, " "}}));
    for (int sheet = 1; sheet <= 6; ++sheet) EXPECT_LE(book->lastRow(sheet), 3) << sheet;
}

// The rows are taken when they are made: a later pricing into the same
// table changes nothing in them.
TEST_F(SheetRowsTest, RowsKeepThePricingTheyWereMadeFrom)
{
    w.GenQty = 1;
    w.GenRow = 1;
    ASSERT_TRUE(costing::ComputeCostsAndPrices(t, w, cat, store::PriceDirect).ok);
    const ListRows rows = RowsFromCostTable(t, w, cat, QStringLiteral("$"));
    w.GenRow = 3;
    w.EquipmentMarkup = 5;
    ASSERT_TRUE(costing::ComputeCostsAndPrices(t, w, cat, store::PriceDirect).ok);
    Write(rows);
    EXPECT_EQ(book->text(1, 2, 2), "GEN1");
    EXPECT_EQ(book->text(1, 2, 4), "226.00");
}

// The window's rows: the program's cost table, the edit buffer and the
// run's currency sign.
TEST_F(SheetRowsTest, TheWindowsRowsReadTheProgramsTableAndEditBuffer)
{
    store::ResetStore();
    costing_test::FillSynthCatalogue(store::Cat());
    store::Run().CurrencySymbol = QStringLiteral("$");
    store::Prj().PriceLevel = store::PriceDirect;
    store::Wk() = costing_test::EmptyDesign();
    store::Wk().MaskerQty = 3;
    store::Wk().MaskerRow = 2;
    store::Wk().TotalSpkrs = 3;
    ASSERT_TRUE(costing::PriceEditBuffer().ok);
    Write(ProjectListRows());
    EXPECT_EQ(SheetLines(1).mid(0, 5), RowLines(2, {{1, "3"}, {3, "RZ product 2"}, {2, "RZ2"}, {4, "1646.00"},
                                                    {5, "4938.00"}}));
    EXPECT_EQ(book->text(1, 3, 3), "Installation Labor-Unit is $/Spkr");
    store::ResetStore();
}

} // namespace
