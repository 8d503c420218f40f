#pragma once
// The drawing-scale converter's rules: a reference distance measured on a
// drawing (whole inches and sixteenths) against its real length in whole
// feet gives the scale, which converts drawing inches to whole feet and real
// feet to drawing inches (decimal, and whole inches with the nearest
// sixteenth). Plain code: no widgets, no dialogs.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "platform/message.h"

namespace arrays::scale {

// The keys the converter's boxes accept.
inline const QString Digits = QStringLiteral("0123456789");

// The largest whole number a box takes (inches, feet): the 16-bit range of
// the real-feet entry, used for every box so that no value runs past the
// range of its variable.
constexpr int32_t MaxEntry = 32767;

// Entry k (0 to 15) of the fraction lists: the text of k/16 in lowest terms
// and its value.
const std::array<QString, 16>& FractionNames();
float FractionValue(int k);  // 0 outside 0..15

// The whole number a box's text stands for: its leading number rounded half
// to even; nullopt when it is above MaxEntry.
std::optional<int32_t> EntryValue(const QString& text);
// The message for a value above MaxEntry.
platform::Message TooLargeMessage();

// The scale: feet per drawing inch and drawing inches per foot, each rounded
// to 6 decimals. Only while both reference values are above 0 (nullopt
// otherwise: nothing is divided).
struct Scale {
    float FeetPerInch = 0;
    float InchesPerFoot = 0;
};
std::optional<Scale> ComputeScale(float scaleFeet, float scaleInches);

// Texts of the window's value labels.
QString RefInchText(float scaleInches);         // "#0.0000"
QString FeetPerInchText(float feetPerInch);     // rounded to 3 decimals, "###.000"
QString DrawInchText(float drawInches);         // "##0.0000"
QString InchBoxText(int32_t wholeInches);       // "#0" when not 0, else ""
QString FeetBoxText(int32_t feet);              // "##0"
// Drawing inches to whole feet (single precision product, rounded half to
// even, written without decimals).
QString InchToFeetText(float feetPerInch, float drawInches);
// Real feet to drawing inches, rounded to 4 decimals.
float FeetToInches(int32_t actualFeet, float inchesPerFoot);
QString FeetToInchText(float inches);           // "#0.0000"
// Whole inches as a spaced number (empty for 0), one blank and the nearest
// sixteenth (empty up to 1/32, "15/16" above 29/32).
QString InchFractionText(float inches);

// Notes.
QString StartNote();
inline const QString FeetNote = QStringLiteral("Enter the actual distance in whole feet.");
inline const QString FirstScaleNote =
    QStringLiteral("Enter a drawing distance in the center box (inches) to find the actual dimension in feet.");
inline const QString InchToFeetNote = QStringLiteral("Enter drawing distance in inches and fractions of an inch.");
inline const QString FeetToInchNote = QStringLiteral("Enter an actual distance to get the drawing distance.");

// Help topics: 1 the whole frame, 2 the reference, 3 inches to feet, 4 feet
// to inches.
struct HelpTopic {
    QString caption;
    QString text;
    int lines = 0;
};
HelpTopic Help(int topic);  // topics outside 1..4 give topic 1

} // namespace arrays::scale
