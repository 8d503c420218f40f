// The workbook's priced lines read quantity x unit = amount to the cent,
// worked by hand from the digits its cells show, in feet and in metres,
// under markups that make units of fractions of a cent.
#include "priced_designs.h"

#include "export/export_lists.h"
#include "support/line_by_hand.h"
#include "export/recording_workbook.h"
#include "units/units.h"

namespace line_totals_sheet_test {

using exporting::RecordingWorkbook;

// The tests use the fixture's design `w`, cost table `t` and catalogue `cat`; this class adds
// nothing to them.
class LineTotalsSheets : public exporttest::PricedDesignTest {};

TEST_F(LineTotalsSheets, EveryPricedRowIsQuantityTimesItsUnit)
{
    for (const units::System system : {units::System::Imperial, units::System::Metric})
        for (const float markup : {1.4f, 1.137f, 1.3333f}) {
            SCOPED_TRACE(testing::Message() << (system == units::System::Metric ? "metric" : "imperial") << " markup "
                                            << markup);
            // FullDesign starts from an empty design, so each pass drops the previous pass's
            // markup and unit system before setting its own.
            exporttest::FullDesign(w);
            w.EquipmentMarkup = markup;
            units::SetProjectSystem(w, system);
            // The cost table must be computed before RowsFromCostTable reads it.
            ASSERT_TRUE(costing::ComputeCostsAndPrices(t, w, cat, store::PriceDirect).ok);
            RecordingWorkbook book;
            int step = 0;
            exporting::SetUpSheets(book, step);
            const exporting::ListRows rows = exporting::RowsFromCostTable(t, w, cat, QStringLiteral("$"));
            EXPECT_FALSE(exporting::WriteCustomerSheet(book, store::ListDetail, rows));
            EXPECT_FALSE(exporting::WriteResellerSheet(book, store::ListDetail, rows));
            EXPECT_FALSE(exporting::WriteResellerEquipSheet(book, rows));
            // Only the sheets the three writers above filled are checked: customer detail,
            // reseller detail and reseller equipment.
            for (const int sheet : {1, 3, 6}) {
                SCOPED_TRACE(sheet);
                int lines = 0;
                for (int r = 1; r <= book.lastRow(sheet); ++r) {
                    const QString qty = book.text(sheet, r, 1), unit = book.text(sheet, r, 4),
                                  amount = book.text(sheet, r, 5);
                    __int128 ignored = 0;
                    // Headings, labels and services' quantity texts fail to parse and are skipped;
                    // only the parse result matters here, so the value is thrown away.
                    if (!testsupport::ShownMillionths(qty, ignored) || !testsupport::ShownMillionths(unit, ignored) ||
                        !testsupport::ShownMillionths(amount, ignored))
                        continue;
                    ++lines;
                    EXPECT_TRUE(testsupport::LineByHand(qty, unit, amount))
                        << "R" << r << ": " << qty.toStdString() << " x " << unit.toStdString()
                        << " != " << amount.toStdString();
                }
                // At least eight lines must be checked, so the test cannot pass by skipping every
                // row.
                EXPECT_GE(lines, 8);
            }
        }
}

} // namespace line_totals_sheet_test
