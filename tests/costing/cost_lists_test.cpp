// The texts of the on-screen lists, for one full design over the sample
// catalogue, exactly; and the row rules that differ between the lists.
#include <gtest/gtest.h>

#include <vector>

#include "costing/cost_lists.h"
#include "costing/pricing.h"
#include "costing_fixture.h"

using namespace costing;
using namespace costing_test;

namespace {

struct Row {
    QString qty, model, name, unit, sub;
};

// The columns of a list given line by line; the last line (a total line)
// may leave UNIT out.
ListColumns Columns(const std::vector<Row>& rows, const std::optional<Row>& total = std::nullopt,
                    const QStringList& notes = {})
{
    ListColumns c;
    for (const Row& r : rows) {
        c.col[1] << r.qty;
        c.col[2] << r.model;
        c.col[3] << r.name;
        c.col[4] << r.unit;
        c.col[5] << r.sub;
    }
    if (total) {
        c.col[1] << total->qty;
        c.col[2] << total->model;
        c.col[3] << total->name;
        c.col[5] << total->sub;
    }
    c.col[3] << notes;
    return c;
}

QString Sp(int n) { return QString(n, u' '); }

const Row Rule{"=======", "===============", "======================================", "=========", "============"};

// The equipment rows of the full design: quantity, model, name, then the
// dealer unit cost and subtotal and the customer unit price and subtotal
// (Direct column x 1.35, single precision, cents half to even).
struct Equip {
    QString qty, model, name, unitCost, extCost, unitPrice, extPrice;
};
const std::vector<Equip>& FullEquipment()
{
    static const std::vector<Equip> rows = {
        {"1", "DLV-KR36", "Four-channel masking generator, 1/3 octave equalizers, two paging inputs", "1347.50", "1347.50", "2480.62", "2480.62"},
        {"1", "LS-24", "Level scheduler, clock-based automatic masking level control", "236.50", "236.50", "435.38", "435.38"},
        {"1", "MP-1", "Monitor panel, speaker and level meter", "156.75", "156.75", "288.56", "288.56"},
        {"1", "MA120", "120 W amplifier, 25/70 V outputs", "352.00", "352.00", "648.00", "648.00"},
        {"1", "MA240", "240 W amplifier, 25/70 V outputs", "492.25", "492.25", "906.19", "906.19"},
        {"2", "RMK-F", "Rack mount kit for one full-width amplifier", "31.90", "63.80", "58.725", "117.45"},  // 2 x 58.725: the unit to the mil
        {"1", "ZRS-6", "Zone panel strip, holds six zone controls", "115.50", "115.50", "212.62", "212.62"},
        {"4", "ZC-100", "Zone level control module", "52.80", "211.20", "97.20", "388.80"},
        {"40", "MS-8", "Masking speaker, 8 in., plenum mount, 1/2 W taps", "28.60", "1144.00", "52.65", "2106.00"},
        {"6", "CP-8", "Ceiling paging speaker, 8 in., tile mount", "26.40", "158.40", "48.60", "291.60"},
        {"1", "RAK-5", "Rack hardware kit: screws, cage nuts, cable ties (five devices)", "13.20", "13.20", "24.30", "24.30"},
        {"2", "BP-1", "Blank panel, 1 rack unit", "7.70", "15.40", "14.175", "28.35"},
        {"1", "BP-3", "Blank panel, 3 rack units", "13.20", "13.20", "24.30", "24.30"},
        {"1", "WRC-14", "Wall rack cabinet, 14 rack units, 19 in., steel", "335.50", "335.50", "617.62", "617.62"},
        {"1", "WRD-14", "Locking front door for WRC-14, smoked acrylic", "93.50", "93.50", "172.12", "172.12"},
    };
    return rows;
}

class FullDesignLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadSampleCatalogue());
        FullSmallDesign(w);
        ASSERT_TRUE(ComputeCostsAndPrices(t, w, store::Cat(), store::PriceDirect).ok);
    }
    ListSource Source() const { return {t, w, store::Cat(), QStringLiteral("$")}; }

    store::ProjectRecord w;
    CostTable t;
};

void ExpectColumns(const ListColumns& got, const ListColumns& want)
{
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(testing::Message() << "column " << k);
        const QStringList& g = got.col[k];
        const QStringList& e = want.col[k];
        for (int i = 0; i < std::min(g.size(), e.size()); ++i)
            EXPECT_EQ(g[i].toStdString(), e[i].toStdString()) << "item " << i;
        EXPECT_EQ(g.size(), e.size());
    }
}

} // namespace

namespace {

// The three heading lines of a detailed list; `unit` heads the unit column.
std::vector<Row> DetailedHeading(const QString& unit)
{
    return {{"", "", "", " UNIT", " SUB"}, {" QTY ", "   MODEL  ", Sp(21) + "NAME", unit, "TOTAL"}, Rule};
}

// The lines after the equipment: the wires, the installation and the lots,
// with the dealer costs and with the customer prices.
const std::vector<Row> ResellerServices = {
    {"1125", "Feet", "Zone Wiring - Unit is $/Ft", "0.120", "135.00"},
    {"400", "Feet", "Home Run Wiring - Unit is $/Ft", "0.180", "72.00"},
    {"46", "Speakers", "Installation Labor-Unit is $/Spkr", "30.00", "1380.00"},
    {" 1 Lot", "", "Design Labor", "200.00", "200.00"},
    {" 1 Lot", "", "Subcontract Labor", "1500.00", "1500.00"},
    {" 1 Lot", "", "Cleanup Labor", "50.00", "50.00"},
    {" 1 Lot", "", "Freight Costs", "75.00", "75.00"},
};
const std::vector<Row> CustomerServices = {
    {"2000", "Feet", "Zone Wiring- Unit is $/Ft", "0.162", "324.00"},
    {"1000", "Feet", "Home Run Wiring - Unit is $/Ft", "0.243", "243.00"},
    {"46", "Speakers", "Installation Labor-Unit is $/Spkr", "45.00", "2070.00"},
    {" 1 Lot", "", "Design Labor", "300.00", "300.00"},
    {" 1 Lot", "", "Subcontract Labor", "1800.00", "1800.00"},
    {" 1 Lot", "", "Cleanup Labor", "75.00", "75.00"},
    {" 1 Lot", "", "Freight Costs", "90.00", "90.00"},
};
// The same lines of a short list: one blank in the unit and sum columns.
std::vector<Row> Blanked(std::vector<Row> rows)
{
    for (Row& r : rows) r.unit = r.sub = QStringLiteral(" ");
    return rows;
}

// How an equipment row shows in each list.
Row EquipCost(const Equip& e) { return {e.qty, e.model, e.name, e.unitCost, e.extCost}; }
Row EquipPrice(const Equip& e) { return {e.qty, e.model, e.name, e.unitPrice, e.extPrice}; }
Row EquipNamed(const Equip& e) { return {e.qty, e.model, e.name, " ", " "}; }
Row EquipUnmodelled(const Equip& e) { return {e.qty, " ", e.name, " ", " "}; }

const Row ResellerTotal{"", "", Sp(34) + "TOTAL COST", "", "$8,160.70"};
const Row CustomerTotal{"", "", Sp(38) + "TOTAL PRICE", "", "$13,643.91"};

// One list of the full design, line by line: its heading lines, how an
// equipment row shows, the lines after the equipment (services, then
// subtotals) and the total line; the kinds that give it.
struct FullList {
    const char* what;
    ListColumns (*list)(const ListSource&, int16_t);
    std::vector<int16_t> kinds;
    std::vector<Row> heading;
    Row (*equipment)(const Equip&);
    std::vector<Row> after;
    std::optional<Row> total;
};

std::vector<Row> Concat(std::vector<Row> a, const std::vector<Row>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(FullDesignLists, EveryListLineByLine)
{
    // The customer total lines up under the 49 characters of the name column.
    EXPECT_EQ(CustomerTotal.name.size(), 49);
    const FullList lists[] = {
        {"reseller, detailed", ResellerListColumns, {KindDetailed}, DetailedHeading("COST"), EquipCost,
         Concat(ResellerServices, {{"", "", Sp(22) + "MATERIALS ", "", "$4,955.70"},
                                   {"", "", Sp(30) + "LABOR", "", "$3,130.00"},
                                   {"", "", Sp(16) + "OTHER COSTS", "", "$75.00"}}),
         ResellerTotal},
        // Any kind but 1 is the short list.
        {"reseller, short", ResellerListColumns, {int16_t(2), int16_t(0), int16_t(7)},
         {{"", "", Sp(15) + "COST SUMMARY", "", ""}, Rule}, EquipNamed, Blanked(ResellerServices), ResellerTotal},
        {"customer, detailed", CustomerListColumns, {KindDetailed}, DetailedHeading("PRICE"), EquipPrice,
         Concat(CustomerServices, {{"", "", Sp(22) + "MATERIALS ", "", "$9,308.91"},
                                   {"", "", Sp(30) + "LABOR ", "", "$4,245.00"},
                                   {"", "", Sp(16) + "OTHER COSTS", "", "$90.00"}}),
         CustomerTotal},
        {"customer, short", CustomerListColumns, {KindShort},
         {{"", "", Sp(6) + "CUSTOMER COST SUMMARY", "", ""}, Rule}, EquipUnmodelled, Blanked(CustomerServices),
         CustomerTotal},
        {"reseller equipment", MaterialsListColumns, {KindDetailed}, DetailedHeading("COST"), EquipCost, {},
         Row{"", "", Sp(34) + "TOTAL COST", "", "$4,748.70"}},
        {"customer equipment", MaterialsListColumns, {KindShort}, {{"", "", Sp(16) + "MATERIALS LIST", "", ""}, Rule},
         EquipNamed, {}, std::nullopt},
    };
    for (const FullList& l : lists) {
        std::vector<Row> rows = l.heading;
        for (const Equip& e : FullEquipment()) rows.push_back(l.equipment(e));
        rows = Concat(rows, l.after);
        for (int16_t kind : l.kinds) {
            SCOPED_TRACE(testing::Message() << l.what << ", kind " << kind);
            ExpectColumns(l.list(Source(), kind), Columns(rows, l.total));
        }
    }
}

TEST_F(FullDesignLists, HourlyLabourNamesItsUnit)
{
    w.LaborMethod = store::LaborPerHour;
    w.InstHrsPerSpkr = 0.5f;
    w.InstRatePerHr = 40;
    w.InstPriceHrMethod = 30;
    ASSERT_TRUE(ComputeCostsAndPrices(t, w, store::Cat(), store::PriceDirect).ok);
    const ListColumns c = ResellerListColumns({t, w, store::Cat(), QStringLiteral("EUR")}, KindDetailed);
    const auto i = c.col[3].indexOf("Installation Labor-Unit is EUR/Hr and Hrs/Spkr");
    ASSERT_GE(i, 0);
    EXPECT_EQ(c.col[1][i], "46");
    EXPECT_EQ(c.col[4][i], "20.00");
    EXPECT_EQ(c.col[5][i], "920.00");
}

// ---- row rules that differ from the full design ------------------------------

class ListRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillSynthCatalogue(cat);
        w = EmptyDesign();
    }
    ListColumns List(ListColumns (*f)(const ListSource&, int16_t), int16_t kind)
    {
        EXPECT_TRUE(ComputeCostsAndPrices(t, w, cat, store::PriceDirect).ok);
        return f({t, w, cat, QStringLiteral("$")}, kind);
    }
    store::ProductCatalogue cat;
    store::ProjectRecord w;
    CostTable t;
};

TEST_F(ListRules, EmptyDesign)
{
    // Reseller equipment list: three heading lines, the total as $.00 and
    // both freight lines; the customer list only its two heading lines.
    ExpectColumns(List(MaterialsListColumns, KindDetailed),
                  Columns(DetailedHeading("COST"),
                          Row{"", "", Sp(34) + "TOTAL COST", "", "$.00"}, {FreightNote1, FreightNote2}));
    ExpectColumns(List(MaterialsListColumns, KindShort), Columns({{"", "", Sp(16) + "MATERIALS LIST", "", ""}, Rule}));
    // The detailed cost list has no subtotal lines, only its total.
    ExpectColumns(List(ResellerListColumns, KindDetailed),
                  Columns(DetailedHeading("COST"),
                          Row{"", "", Sp(34) + "TOTAL COST", "", "$.00"}));
}

TEST_F(ListRules, FreightNoteBelow1500Only)
{
    struct Case {
        float dealer;
        bool note;
        const char* total;
    };
    // The note follows the total shown: 1499.996 is a line of $1,500.00, so
    // the total is $1,500.00 and no freight is charged; 1499.99 is below.
    const Case cases[] = {{1499.996f, false, "$1,500.00"}, {1499.99f, true, "$1,499.99"}, {1500.0f, false, "$1,500.00"},
                          {0.5f, true, "$.50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dealer);
        cat.GenTable[1].Price[2] = c.dealer;
        w.GenQty = 1;
        w.GenRow = 1;
        const ListColumns l = List(MaterialsListColumns, KindDetailed);
        EXPECT_EQ(l.col[5].last(), c.total);
        EXPECT_EQ(l.col[3].contains(FreightNote2), c.note);
        if (c.dealer < 1) {
            EXPECT_EQ(l.col[4][3], ".50");
        }
    }
}

TEST_F(ListRules, ZoneControlRowShowsThePricedQuantity)
{
    // One row, for the first zone-control product with a quantity, in every
    // list, with that product's quantity (the count of zones may differ).
    w.ZoneCtrlCount = 4;
    w.ZoneCtrlQty[1] = 3;
    w.ZoneCtrlQty[2] = 2;
    // Synthetic prices of tblZone row 1: 512 "Dealer", 513 "Direct" (x 2).
    const std::pair<ListColumns (*)(const ListSource&, int16_t), const char*> lists[] = {
        {ResellerListColumns, "1536.00"}, {CustomerListColumns, "3078.00"}, {MaterialsListColumns, "1536.00"}};
    for (auto [f, sub] : lists) {
        const ListColumns l = List(f, KindDetailed);
        EXPECT_EQ(l.col[2].count("ZC1"), 1);
        EXPECT_FALSE(l.col[2].contains("ZC2"));
        const auto i = l.col[2].indexOf("ZC1");
        ASSERT_GE(i, 0);
        EXPECT_EQ(l.col[1][i], "3");
        EXPECT_EQ(l.col[5][i], sub);
    }
}

TEST_F(ListRules, WireRowsFollowThePricing)
{
    // One speaker, no power supplies: the reseller list shows the home run it
    // was charged for; the customer has none. 24.5 feet show as 24, 37.5 as 38.
    w.TotalSpkrs = 1;
    w.ZoneCount = 1;
    w.HomeRunLeng = 24.5f;
    w.HomeRunWireCost = 100;
    ListColumns r = List(ResellerListColumns, KindDetailed);
    ASSERT_TRUE(r.col[3].contains("Home Run Wiring - Unit is $/Ft"));
    EXPECT_EQ(r.col[1][r.col[3].indexOf("Home Run Wiring - Unit is $/Ft")], "24");
    EXPECT_EQ(r.col[5].last(), "$2.45");
    const ListColumns c = List(CustomerListColumns, KindDetailed);
    EXPECT_FALSE(c.col[3].contains("Home Run Wiring - Unit is $/Ft"));
    w.HomeRunLeng = 37.5f;
    r = List(ResellerListColumns, KindDetailed);
    EXPECT_EQ(r.col[1][r.col[3].indexOf("Home Run Wiring - Unit is $/Ft")], "38");
}

TEST_F(ListRules, ServiceRowsByCostOrByPrice)
{
    w.LaborCost[store::LaborTravel] = 0;
    w.LaborPrice[store::LaborTravel] = 40;  // a price without a cost: customer list only
    w.OtherCost[store::OtherPermit] = 25;
    w.OtherPrice[store::OtherPermit] = 0;   // a cost without a price: reseller list only
    const ListColumns r = List(ResellerListColumns, KindDetailed);
    const ListColumns c = List(CustomerListColumns, KindDetailed);
    EXPECT_FALSE(r.col[3].contains("Labor Travel Expenses"));
    EXPECT_TRUE(r.col[3].contains("Permit Costs"));
    EXPECT_TRUE(c.col[3].contains("Labor Travel Expenses"));
    EXPECT_FALSE(c.col[3].contains("Permit Costs"));
    EXPECT_TRUE(r.col[3].contains(Sp(16) + "OTHER COSTS"));
    EXPECT_FALSE(r.col[3].contains(Sp(30) + "LABOR"));
    EXPECT_TRUE(c.col[3].contains(Sp(30) + "LABOR "));
    EXPECT_FALSE(c.col[3].contains(Sp(16) + "OTHER COSTS"));
}

TEST_F(ListRules, AmplifierRows)
{
    struct Case {
        int16_t q1, r1, q2, r2;
        QStringList models, qtys;
    };
    const Case cases[] = {
        {2, 2, 1, 2, {"AMP2"}, {"3"}},
        {1, 2, 1, 3, {"AMP2", "AMP3"}, {"1", "1"}},
        {0, 2, 1, 2, {"AMP2"}, {"1"}},
    };
    for (const Case& c : cases) {
        w.AmpQty = c.q1;
        w.AmpRow = c.r1;
        w.Amp2Qty = c.q2;
        w.Amp2Row = c.r2;
        const ListColumns l = List(MaterialsListColumns, KindShort);
        EXPECT_EQ(l.col[2].mid(2), c.models);
        EXPECT_EQ(l.col[1].mid(2), c.qtys);
    }
}

TEST_F(ListRules, EachCallStartsFromEmptyColumns)
{
    w.GenQty = 1;
    w.GenRow = 1;
    EXPECT_EQ(List(CustomerListColumns, KindDetailed), List(CustomerListColumns, KindDetailed));
    const ListColumns l = List(CustomerListColumns, KindDetailed);
    EXPECT_EQ(l.col[1].size(), 3 + 1 + 1 + 1);  // heading, generator, MATERIALS, TOTAL PRICE
    EXPECT_EQ(l.col[4].size(), l.col[1].size() - 1);
}
