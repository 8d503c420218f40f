#pragma once
// A text cell of the CSV files the program writes (the speech privacy and
// predicted levels files), and the same cell read back.
//
// A spreadsheet opening a CSV file takes a cell that begins with "=", "+",
// "-" or "@" (and, in some, a tab or a carriage return before one) as a
// formula and runs it: a zone or location named "=HYPERLINK(...)" would be
// a formula in the contractor's spreadsheet. Such a text is written with a
// leading apostrophe ("'=1+2"), so the spreadsheet shows the text; a text
// that already begins with apostrophes before such a character gets one
// more, so reading the cell back (CsvCellText) gives every name exactly.
// The cell is quoted, quotes doubled, when it holds a comma, a quote, a
// line break or blanks at either end.
//
//   out += platform::CsvTextCell(zoneName) + ',' + ...;     // writing
//   name = platform::CsvCellText(field);                    // reading a field
#include <QByteArray>
#include <QString>

namespace platform {

// The cell as written (UTF-8), guarded and quoted as needed.
QByteArray CsvTextCell(const QString& text);
// A field read from a CSV file (its quotes already taken off) as the text
// CsvTextCell wrote: the guarding apostrophe dropped.
QString CsvCellText(const QString& field);

} // namespace platform
