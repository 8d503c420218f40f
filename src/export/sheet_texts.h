#pragma once
// The cells of the sheets and their number texts: the one place that
// decides whether a cell is a number or a text.
//
// Quantities, lengths, unit and extended amounts, subtotals and totals are
// number cells: the value is exactly the number the cell's text shows (the
// amount rounded as the text rounds it), and the number format code makes a
// spreadsheet show exactly that text, so a column can be summed, sorted and
// re-priced and still reads as it always has. Everything else — descriptions,
// units, " 1 Lot", headings, labels, any text of the client or the
// catalogue — is a text cell, whatever it looks like ("=1+2", "+1", "00123").
//
// The texts (platform::Format) and their format codes:
//   quantities "0": 12 -> "12", 0 -> "0"                            code 0
//   amounts "####.00": 1500 -> "1500.00", 0.5 -> ".50", 0 -> ".00"
//       (no digit before the point below 1)                         code ####.00
//   per-foot prices "#0.000": 0.05 -> "0.050"                       code #0.000
//   money of the subtotal and total rows: the currency sign, then
//       "#,###,###.00": 1234.5 -> "$1,234.50", 0 -> "$.00", -5 -> "$-5.00"
//                                 code "$"#,###,###.00;"$"-#,###,###.00
// A metric project's wiring rows are the one exception to "the value is the
// text": the length cell holds the exact metres of the priced feet (shown
// with centimetres, "###0.00") and the unit cell the exact price per metre
// (shown "#0.000"), so that length times price in a spreadsheet gives the
// row's amount to the cent, as feet times the price per foot does.
// Single-precision unit values are formatted from their exact value; the
// extended amounts, subtotals and totals are the cost table's whole cents. A text
// with more than 15 digits (beyond a spreadsheet's precision) or a value
// that is not finite stays a text cell.
#include "export/export_lists.h"

#include <QString>

#include <cstdint>

namespace exporting {

inline const QString QtyPattern = QStringLiteral("0");
inline const QString AmountPattern = QStringLiteral("####.00");
inline const QString PerFootPattern = QStringLiteral("#0.000");
inline const QString MoneyPattern = QStringLiteral("#,###,###.00");

QString QtyText(int qty);
QString AmountText(double amount);
QString PerFootText(float price);
QString MoneyText(const QString& currency, double amount);

// The cells.
CellText TextCell(int col, const QString& text);
CellText QtyCell(int col, int32_t qty);
CellText AmountCell(int col, double amount);
// A number shown in `pattern` (a unit price widened to the decimals its
// line needs, costing/line_units.h); the cell holds the value as shown.
CellText PatternCell(int col, double value, const QString& pattern);
CellText PerFootCell(int col, float price);
// The metric wiring cells: the exact value, shown rounded.
CellText MetresCell(int col, double metres);
CellText PerMetreCell(int col, double price);
CellText MoneyCell(int col, double amount, const QString& currency);
// A money cell that computes its amount by `formula` ("=E12+E13"); the
// amount is the result it shows before it computes.
CellText MoneyFormulaCell(int col, double amount, const QString& currency, const QString& formula);

// The number format code that shows a value as `prefix` followed by
// platform::Format(value, pattern), for a pattern of digit places only
// ("0", "#", "," and one "."); "" for any other pattern. The prefix is a
// literal; a negative value shows its minus sign after it, as the text does.
QString NumberFormatCode(const QString& pattern, const QString& prefix = QString());

} // namespace exporting
