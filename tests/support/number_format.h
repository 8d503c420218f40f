#pragma once
// A spreadsheet's number formats, for the tests: the text a spreadsheet
// shows for a number cell's value through its format code, written apart
// from the program's own number texts so that the two can be held against
// each other.
//
//   ShownNumber(1790.1, "####.00")                          -> "1790.10"
//   ShownNumber(0, "####.00")                               -> ".00"
//   ShownNumber(-5, "\"$\"#,###,###.00;\"$\"-#,###,###.00") -> "$-5.00"
//
// What it knows: up to three sections (positive;negative;zero — a value
// shown by the negative section loses its sign, a single section puts "-"
// before the whole text), literals quoted ("$"), escaped (\$) or plain ($ -
// + ( ) space) before and after the digits, the digit places 0 and #, ","
// between digit places (thousands groups) and one ".". The value is taken
// to 15 significant digits and rounded half away from zero, as spreadsheets
// do. Anything else ("General", "?", "%", dates, colours, a literal between
// digit places) is reported through `error` and gives "".
#include <QString>

namespace testsupport {

QString ShownNumber(double value, const QString& formatCode, QString* error = nullptr);

} // namespace testsupport
