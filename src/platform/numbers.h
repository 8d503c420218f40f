#pragma once
// Numbers, dates and texts as the program shows and reads them.
//
// -------- Numbers, dates, texts --------
// `Val` (the number at the start of a text), half-to-even rounding (`RoundHalfEven`,
// `CInt`, `CLng`, with `OverflowError` outside the 16/32-bit range), the `Format`
// patterns ("0" always a digit, "#" only a significant one), `NumText` (a leading blank
// for numbers that are not negative), dates as "m/d/yyyy" and "mmm d yyyy" in English
// whatever the locale (files and printouts keep them so; dates typed and shown in a
// box are `dates.h`'s). `CNumberNotation` (`number_notation.h`) puts the C library's
// number notation in force on the thread while it lives: Qt gives the process the
// desktop's locale, and a C library that writes a file format with `printf` (the
// workbook's) would write "54,6" on a desktop with a decimal comma.
#include <QDate>
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace platform {

// A value that does not fit the 16- or 32-bit integer it is stored in.
class OverflowError : public std::overflow_error {
public:
    OverflowError() : std::overflow_error("Overflow") {}
};

// The number at the start of a text: blanks skipped, digits and one decimal
// point (a leading sign allowed); anything else ends it. "" gives 0.
double Val(const QString& text);

// Rounding half to even, to a whole number or to a number of decimals.
double RoundHalfEven(double v, int decimals = 0);

// Whole numbers rounded half to even; OverflowError outside the type's range.
int16_t CInt(double v);
int32_t CLng(double v);
// True when v rounds to a value inside the 16-bit range.
bool FitsInt16(double v);

// Format patterns: "0" always a digit, "#" only a significant one, ","
// groups thousands, "." the decimal point; decimals are padded with zeros
// and rounded half to even. Examples: Format(5, "#0.00") = "5.00",
// Format(0.5, "#.00") = ".50", Format(1234567.8, "#,###,###.00") = "1,234,567.80".
QString Format(double v, const QString& pattern);

// A number as the messages join it into texts: a leading blank when it is
// not negative, a minus sign in its place when it is; whole numbers without
// a point, singles with at most 7 significant digits.
QString NumText(double v);

// "m/d/yyyy" (no leading zeros) and "mmm d yyyy" with English month names.
QString DateText(const QDate& d);
QString DateTextLong(const QDate& d);
// Reads "m/d/yyyy" (also "mm/dd/yyyy"); an invalid QDate when it is not one.
QDate ParseDateText(const QString& text);

// Twips to pixels and back: 15 twips a pixel (96 dots per inch).
constexpr int TwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) { return twips / TwipsPerPixel; }
constexpr int PixelsToTwips(int px) { return px * TwipsPerPixel; }

} // namespace platform
