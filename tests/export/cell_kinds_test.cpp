// The one place that decides a cell's kind: the cell makers of the sheets
// give quantities, amounts and money totals as numbers holding exactly the
// value their text shows, with a format code a spreadsheet shows as that
// text (checked with the tests' own formatter); every other text stays a
// text. The tests' formatter itself is held against what LibreOffice showed
// for the same values and codes. A RowWriter hands each kind to its sheet.
#include "export_fixture.h"

#include "export/sheet_texts.h"
#include "support/number_format.h"

#include <cmath>
#include <limits>

using namespace exporting;
using namespace exporttest;

namespace {

const QString Money = QStringLiteral("\"$\"#,###,###.00;\"$\"-#,###,###.00");

struct CellCase {
    const char* what;
    CellText cell;
    QString text;
    bool number;
    double value;
    QString format;
};

TEST(CellKinds, NumbersHoldTheValueTheirTextShowsAndShowIt)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<CellCase> cases = {
        {"quantity", QtyCell(1, 71), "71", true, 71, "0"},
        {"no quantity", QtyCell(1, 0), "0", true, 0, "0"},
        {"negative quantity", QtyCell(1, -3), "-3", true, -3, "0"},
        {"amount", AmountCell(4, 54.6f), "54.60", true, 54.6, "####.00"},
        {"amount below 1", AmountCell(4, 0.5f), ".50", true, 0.5, "####.00"},
        {"no amount", AmountCell(4, 0), ".00", true, 0, "####.00"},
        {"half cent rounded as the text", AmountCell(5, 617.625f), "617.62", true, 617.62, "####.00"},
        {"negative amount", AmountCell(5, -2.5f), "-2.50", true, -2.5, "####.00"},
        {"negative below 1", AmountCell(5, -0.25f), "-.25", true, -0.25, "####.00"},
        {"large amount", AmountCell(5, 1790.1f), "1790.10", true, 1790.1, "####.00"},
        {"beyond 15 digits", AmountCell(5, 1e14f), "100000000376832.00", false, 0, ""},
        {"not a number", AmountCell(5, nan), AmountText(nan), false, 0, ""},
        {"infinite", AmountCell(5, inf), AmountText(inf), false, 0, ""},
        {"per foot", PerFootCell(4, 0.162f), "0.162", true, 0.162, "#0.000"},
        {"no price per foot", PerFootCell(4, 0), "0.000", true, 0, "#0.000"},
        {"money", MoneyCell(5, 26499.95f, "$"), "$26,499.95", true, 26499.95, Money},
        {"no money", MoneyCell(5, 0, "$"), "$.00", true, 0, Money},
        {"negative money", MoneyCell(5, -5, "$"), "$-5.00", true, -5, Money},
        {"millions", MoneyCell(5, 1234567.0f, "$"), "$1,234,567.00", true, 1234567, Money},
        {"another currency", MoneyCell(5, 1234.5f, QStringLiteral("\u20ac")), "\u20ac1,234.50", true, 1234.5,
         QStringLiteral("\"\u20ac\"#,###,###.00;\"\u20ac\"-#,###,###.00")},
        {"currency with a quote", MoneyCell(5, 1, "Fr\"."), "Fr\".1.00", true, 1,
         "\"Fr\"\\\"\".\"#,###,###.00;\"Fr\"\\\"\".\"-#,###,###.00"},
        {"no currency", MoneyCell(5, 7, ""), "7.00", true, 7, "#,###,###.00"},
        {"formula-like text", TextCell(3, "=1+2"), "=1+2", false, 0, ""},
        {"number-like text", TextCell(2, "00123"), "00123", false, 0, ""},
        {"signed text", TextCell(2, "+1"), "+1", false, 0, ""},
        {"one lot", TextCell(1, " 1 Lot"), " 1 Lot", false, 0, ""},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.cell.text, c.text);
        EXPECT_EQ(c.cell.kind == CellKind::Number, c.number);
        if (!c.number) continue;
        EXPECT_EQ(c.cell.value, c.value);
        EXPECT_FALSE(std::signbit(c.cell.value) && c.cell.value == 0);
        EXPECT_EQ(c.cell.format, c.format);
        QString error;
        EXPECT_EQ(testsupport::ShownNumber(c.cell.value, c.cell.format, &error), c.text);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
}

TEST(CellKinds, FormatCodesOnlyForPatternsOfDigitPlaces)
{
    EXPECT_EQ(NumberFormatCode("####.00"), "####.00");
    EXPECT_EQ(NumberFormatCode("#,###,###.00", "$"), Money);
    EXPECT_EQ(NumberFormatCode(""), "");
    EXPECT_EQ(NumberFormatCode("0.0.0"), "");
    EXPECT_EQ(NumberFormatCode("#0 Ft"), "");
    EXPECT_EQ(NumberFormatCode("0%"), "");
}

// What LibreOffice Calc 7.4 showed for these values and codes (converted
// to CSV with the cells as shown): the tests' formatter agrees, rounding
// half away from zero and all.
TEST(CellKinds, TheTestsFormatterShowsWhatTheSpreadsheetShows)
{
    struct Case {
        double value;
        QString code, shown;
    };
    const QString oneSection = QStringLiteral("\"$\"#,###,###.00");
    const std::vector<Case> cases = {
        {0, "0", "0"},           {0.5, "0", "1"},           {54.6, "###0", "55"},
        {-0.5, "#0", "-1"},      {1234567.891, "0", "1234568"},
        {0, "####.00", ".00"},   {0.5, "####.00", ".50"},   {0.162, "####.00", ".16"},
        {1790.1, "####.00", "1790.10"}, {2675.005, "####.00", "2675.01"}, {-0.5, "####.00", "-.50"},
        {0.162, "#0.000", "0.162"}, {0, "#0.000", "0.000"}, {-5, "#0.000", "-5.000"},
        {0, Money, "$.00"},      {64339.65, Money, "$64,339.65"}, {-5, Money, "$-5.00"},
        {-0.5, Money, "$-.50"},  {1234567.891, Money, "$1,234,567.89"},
        {-5, oneSection, "-$5.00"}, {-0.5, oneSection, "-$.50"},
        {1790.1, "#,###,###.00", "1,790.10"}, {12, "#,###,###.00", "12.00"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(testsupport::ShownNumber(c.value, c.code, &error), c.shown) << c.value << " " << c.code.toStdString();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    for (const char* unsupported : {"General", "0%", "0.0E+00", "# ?/?", "[Red]0.00", "0\" ft \"0", "m/d/yy"}) {
        QString error;
        EXPECT_EQ(testsupport::ShownNumber(1, unsupported, &error), "") << unsupported;
        EXPECT_FALSE(error.isEmpty()) << unsupported;
    }
}

// The row writer hands a number cell to the sheet as a number and a text
// cell as a text, in the order given.
TEST(CellKinds, TheRowWriterWritesEachKind)
{
    RecordingWorkbook book;
    int step = 0;
    SetUpSheets(book, step);
    book.log.clear();
    ListRows rows;
    rows.customer = [](RowWriter& w, int16_t) {
        w.writeRow({QtyCell(1, 2), TextCell(3, "Masker"), TextCell(2, "12"), AmountCell(4, 0.5f),
                    MoneyCell(5, 1.25f, "$")});
    };
    EXPECT_FALSE(WriteCustomerSheet(book, 1, rows));
    EXPECT_EQ(book.log.mid(1), (QStringList{"1 write R2C1 \"2\"", "1 write R2C3 \"Masker\"", "1 write R2C2 \"12\"",
                                            "1 write R2C4 \".50\"", "1 write R2C5 \"$1.25\""}));
    const auto& cells = book.at(1).cells;
    EXPECT_TRUE(book.isNumber(1, 2, 1));
    EXPECT_EQ(cells.at({2, 1}).value, 2);
    EXPECT_FALSE(book.isNumber(1, 2, 2));  // a text that reads as a number stays text
    EXPECT_FALSE(book.isNumber(1, 2, 3));
    EXPECT_TRUE(book.isNumber(1, 2, 4));
    EXPECT_EQ(cells.at({2, 4}).format, "####.00");
    EXPECT_EQ(cells.at({2, 5}).value, 1.25);
    EXPECT_EQ(cells.at({2, 5}).format, Money);
}

} // namespace
