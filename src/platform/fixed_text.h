#pragma once
// Numbers with a fixed number of decimals, written without reading a Format
// pattern: for the labels and boxes that show many numbers a page.
#include <QChar>
#include <QString>

namespace platform {

// The same text as Format(v, "0.00") with `decimals` zeros after the point
// (none: "0"), or Format(v, "#,##0.00") when `grouped`, with `point` and
// `group` written for "." and ",".
QString FixedText(double v, int decimals, bool grouped, QChar point = u'.', QChar group = u',');

} // namespace platform
