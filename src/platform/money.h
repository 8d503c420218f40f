#pragma once
// Money as the program shows it: the currency symbol and the decimal and
// group signs of the user's choice, over the program's number patterns.
//
// Every amount the program shows or prints is platform::Format(v, pattern)
// with its signs put in the style's: FormatMoney is that one place. The
// United States style ("$", ".", ",") gives exactly Format's text, so
// printouts and lists read as they always have.
//
//   const MoneyStyle de{QStringLiteral("€"), u',', u'.'};
//   FormatMoney(1234.5, "#,###,###.00", de)    // "1.234,50"
//   MoneyTotalText(1234.5, de)                 // "€1.234,50"
//
// What the user types into a money box is read back by ReadMoney: the
// style's decimal sign, and also the other sign ("12,50" and "12.50" under
// any style), so a box shown in the style reads back the value it showed.
#include <QChar>
#include <QLocale>
#include <QString>

namespace platform {

struct MoneyStyle {
    QString symbol = QStringLiteral("$");  // put before every money total
    QChar decimal = QLatin1Char('.');
    QChar group = QLatin1Char(',');        // may be a blank or a no-break space
    bool operator==(const MoneyStyle&) const = default;
};

// The style of the United States: "$", "." and ",".
MoneyStyle UsMoneyStyle();
// A locale's symbol and signs; the C locale (and one without a symbol of its
// own) gives the United States style.
MoneyStyle LocaleMoneyStyle(const QLocale& locale);

// True when the signs can be told apart and none is a digit, a minus or a
// line break; the symbol at most 8 characters without line breaks.
bool ValidMoneyStyle(const MoneyStyle& s);

// Format(v, pattern) with "." and "," as the style's signs (no symbol).
QString FormatMoney(double v, const QString& pattern, const MoneyStyle& s);
// A money total: the symbol, then the value in "#,###,###.00".
QString MoneyTotalText(double v, const MoneyStyle& s);

// The number at the start of a money box's text, as Val reads it: blanks
// skipped, an optional sign, digits, and one decimal sign, which is the
// style's or the other of "." and ","; a group sign of the style between
// digits is skipped ("1.234,50" under a comma style). A single "." or ","
// followed by exactly three digits and nothing more is a group sign only
// when it is the style's group sign.
double ReadMoney(const QString& text, const MoneyStyle& s);

} // namespace platform
