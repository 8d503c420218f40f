// The role table, the checks of every edit and the whole-catalogue check.
#include "catalogue_fixture.h"

#include <cmath>
#include <limits>

using namespace catalogue;
using store::ProductColumn;
using store::ProductTable;

namespace {

class CatalogueEdit : public cattest::CatalogueFolder {};

// The roles the rules take rows by are named once and shown as the window
// and the workbook show them; the fewest rows are the loader's.
TEST(CatalogueRoles, RolesAndFewestRowsComeFromOneTable)
{
    EXPECT_EQ(store::RoleText(ProductTable::Amplifier, 6), "Row 6: two-channel amplifier of the large system");
    EXPECT_EQ(store::RoleText(ProductTable::Misc, store::Equalizer), "Row 8: external equalizer");
    EXPECT_EQ(store::RoleText(ProductTable::Rack, 1), "");
    EXPECT_EQ(store::RoleText(ProductTable::Amplifier, 8), "");
    store::ProductCatalogue cat;
    const struct {
        ProductTable t;
        int fewest;
    } cases[] = {{ProductTable::Generator, 3}, {ProductTable::Amplifier, 7}, {ProductTable::Panel, 4},
                 {ProductTable::Panel1, 4},    {ProductTable::ZoneCtrl, 1},  {ProductTable::Misc, 11},
                 {ProductTable::Speaker, 7},   {ProductTable::Masker, 2},    {ProductTable::Monitor, 0}};
    for (const auto& k : cases) EXPECT_EQ(store::MinRows(k.t, cat), k.fewest) << store::TableInfo(k.t).dbName;
    cat.RackRows = 9;
    EXPECT_EQ(store::MinRows(ProductTable::Door, cat), 9);
    // every role row lies within the table's limit
    for (const auto& info : store::ProductTables())
        for (const auto& r : info.roles) EXPECT_LE(r.row, info.maxRows) << info.dbName;
}

TEST_F(CatalogueEdit, TheSampleCatalogueFillsEveryRoleAndPassesEveryCheck)
{
    const CatalogueData data = CurrentCatalogue();
    EXPECT_EQ(CheckCatalogue(data), "");
    for (const auto& info : store::ProductTables())
        for (const auto& r : info.roles)
            if (r.row <= info.roleRows) {
                EXPECT_LE(r.row, store::RowCount(info.id, data.cat)) << info.dbName;
            }
}

// Every check refuses with its message naming table, row and column, and
// the cell keeps its value.
TEST_F(CatalogueEdit, EveryCheckRefusesWithItsMessageAndKeepsTheOldValue)
{
    const QString tooLongModel(MaxModelChars + 1, u'M');
    const QString tooLongName(MaxNameChars + 1, u'N');
    const struct {
        ProductTable t;
        int row;
        ProductColumn c;
        QString typed;
        const char* why;
    } cases[] = {
        {ProductTable::Amplifier, 6, ProductColumn::List, "-1", "a price cannot be negative"},
        {ProductTable::Speaker, 5, ProductColumn::Large2, "-0.01", "a price cannot be negative"},
        {ProductTable::Generator, 1, ProductColumn::Dealer, "1e300", "a price is at most 1000000"},
        {ProductTable::Generator, 1, ProductColumn::Var, "2000000", "a price is at most 1000000"},
        {ProductTable::Misc, 3, ProductColumn::Direct, "inf", "a number is needed"},
        {ProductTable::Misc, 3, ProductColumn::Direct, "nan", "a number is needed"},
        {ProductTable::Misc, 3, ProductColumn::Direct, "$12", "a number is needed"},
        {ProductTable::Rack, 2, ProductColumn::Height, "0", "a height is from 1 to 60 rack units"},
        {ProductTable::Amplifier, 2, ProductColumn::Height, "61", "a height is from 0 to 60 rack units"},
        {ProductTable::Amplifier, 2, ProductColumn::Height, "1.5", "a whole number is needed"},
        {ProductTable::Monitor, 1, ProductColumn::Weight, "-2", "a weight is from 0 to 2000 lbs"},
        {ProductTable::Amplifier, 6, ProductColumn::Power, "0", "a power is from 1 to 10000 W"},
        {ProductTable::Amplifier, 6, ProductColumn::Channels, "0", "a channel count is from 1 to 8"},
        {ProductTable::Amplifier, 6, ProductColumn::Channels, "-3", "a channel count is from 1 to 8"},
        {ProductTable::Panel, 4, ProductColumn::Model, tooLongModel, "a model code holds at most 16 characters"},
        {ProductTable::Panel, 4, ProductColumn::Name, tooLongName, "a name holds at most 80 characters"},
        {ProductTable::Panel, 4, ProductColumn::Name, "   ", "a name cannot be empty"},
        {ProductTable::Panel, 4, ProductColumn::Model, "BP\t4", "a model code cannot hold control characters"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed.toStdString() + " " + store::ColumnName(k.c).toStdString());
        CatalogueData data = CurrentCatalogue();
        const CatalogueData before = data;
        const QString old = CellDisplay(data.cat, k.t, k.row, k.c);
        const EditResult r = SetCellText(data.cat, k.t, k.row, k.c, k.typed);
        EXPECT_FALSE(r.ok);
        const QString expected = QStringLiteral("%1, row %2, %3: %4. The value stays %5.")
                                     .arg(QString::fromLatin1(store::TableInfo(k.t).caption))
                                     .arg(k.row)
                                     .arg(store::ColumnName(k.c), QString::fromLatin1(k.why), old);
        EXPECT_EQ(r.message.text, expected);
        EXPECT_EQ(r.message.title, "Product Catalogue");
        EXPECT_TRUE(SameCatalogue(data, before));
    }
    // A number from a workbook that is not finite is refused the same way.
    CatalogueData data = CurrentCatalogue();
    const EditResult r = SetCellNumber(data.cat, ProductTable::Generator, 2, ProductColumn::List,
                                       std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.text.startsWith("Generators, row 2, List: the value is not a finite number."));
}

TEST_F(CatalogueEdit, AcceptedValuesAreStoredAsTyped)
{
    CatalogueData data = CurrentCatalogue();
    EXPECT_TRUE(SetCellText(data.cat, ProductTable::Amplifier, 6, ProductColumn::List, " 1520.25 ").ok);
    EXPECT_FLOAT_EQ(data.cat.AmpTable[6].Price[store::PriceList], 1520.25f);
    EXPECT_TRUE(SetCellText(data.cat, ProductTable::Speaker, 9, ProductColumn::Large1, "0").ok);
    EXPECT_EQ(data.cat.SpkrTable[9].Price[store::PriceLarge1], 0.0f);
    EXPECT_TRUE(SetCellText(data.cat, ProductTable::Rack, 7, ProductColumn::Name, QString(MaxNameChars, u'x')).ok);
    EXPECT_TRUE(SetCellText(data.cat, ProductTable::Amplifier, 6, ProductColumn::Channels, "4").ok);
    EXPECT_EQ(data.cat.AmpTable[6].Channels, 4);
    EXPECT_EQ(CellDisplay(data.cat, ProductTable::Amplifier, 6, ProductColumn::List), "1520.25");
    EXPECT_EQ(CellDisplay(data.cat, ProductTable::Generator, 1, ProductColumn::Dealer), "376.75");
    EXPECT_EQ(SingleText(0.1f), "0.1");
    EXPECT_EQ(SingleText(1000.0f), "1000");
}

// Rows are added while a table has room; only rows added since the save
// can go again, and never below the role rows or a rack's door.
TEST_F(CatalogueEdit, RowsAreAddedWithinTheLimitAndOnlyNewRowsRemoved)
{
    CatalogueData data = CurrentCatalogue();
    const store::ProductCatalogue saved = data.cat;
    EXPECT_FALSE(CanAddRow(data.cat, ProductTable::Misc));
    EXPECT_FALSE(CanAddRow(data.cat, ProductTable::Speaker));  // all ten rows used
    EXPECT_FALSE(CanRemoveRow(data.cat, saved, ProductTable::Speaker));
    EXPECT_FALSE(CanRemoveRow(data.cat, saved, ProductTable::Rack));  // saved rows stay
    ASSERT_TRUE(AddRow(data.cat, ProductTable::Rack));
    EXPECT_EQ(data.cat.RackRows, 8);
    EXPECT_EQ(data.cat.RackTable[8].model, data.cat.RackTable[7].model);
    // the new rack has no door yet: the catalogue cannot be saved like that
    EXPECT_EQ(CheckCatalogue(data), "Doors holds 7 rows, fewer than the 8 needed (a door for every rack).");
    ASSERT_TRUE(AddRow(data.cat, ProductTable::Door));
    EXPECT_EQ(CheckCatalogue(data), "");
    EXPECT_FALSE(CanRemoveRow(data.cat, saved, ProductTable::Door));  // the new rack keeps its door
    EXPECT_TRUE(RemoveLastRow(data.cat, saved, ProductTable::Rack));
    EXPECT_TRUE(RemoveLastRow(data.cat, saved, ProductTable::Door));
    EXPECT_FALSE(RemoveLastRow(data.cat, saved, ProductTable::Door));
    EXPECT_TRUE(SameCatalogue(data, CurrentCatalogue()));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AddRow(data.cat, ProductTable::Generator));
    EXPECT_FALSE(AddRow(data.cat, ProductTable::Generator));  // six at most
}

TEST(CatalogueTermDate, TypedDatesAreReadStrictly)
{
    EXPECT_EQ(ParseTermDate("12/31/2029"), QDate(2029, 12, 31));
    EXPECT_EQ(ParseTermDate(" 2029-01-05 "), QDate(2029, 1, 5));
    EXPECT_FALSE(ParseTermDate("2/30/2029").isValid());
    EXPECT_FALSE(ParseTermDate("next year").isValid());
    EXPECT_EQ(TermDateText(QDate(2029, 1, 5)), "Jan 5 2029");  // as a date box shows it
}

} // namespace

namespace {

// A price of -0 (typed, imported or read from a file) is the price 0: never
// shown "-0.00", never stored with its sign.
TEST_F(CatalogueEdit, MinusZeroIsZero)
{
    CatalogueData data = CurrentCatalogue();
    ASSERT_TRUE(SetCellText(data.cat, ProductTable::Amplifier, 6, ProductColumn::List, "-0").ok);
    EXPECT_EQ(CellDisplay(data.cat, ProductTable::Amplifier, 6, ProductColumn::List), "0.00");
    EXPECT_FALSE(std::signbit(CellNumber(data.cat, ProductTable::Amplifier, 6, ProductColumn::List)));
    ASSERT_TRUE(SetCellNumber(data.cat, ProductTable::Speaker, 3, ProductColumn::Weight, -0.0).ok);
    EXPECT_EQ(CellDisplay(data.cat, ProductTable::Speaker, 3, ProductColumn::Weight), "0");
    EXPECT_FALSE(std::signbit(CellNumber(data.cat, ProductTable::Speaker, 3, ProductColumn::Weight)));
    // a -0 already in the catalogue shows as 0
    data.cat.AmpTable[6].Price[store::PriceDealer] = -0.0f;
    EXPECT_EQ(CellDisplay(data.cat, ProductTable::Amplifier, 6, ProductColumn::Dealer), "0.00");
}

} // namespace
