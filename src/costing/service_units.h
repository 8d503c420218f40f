#pragma once
// The service costs window's numbers in the project's units. The wire data
// are kept in feet and per 1000 feet, as the pricing reads them; a metric
// project types and sees the home-run length in metres and the wire costs
// per 1000 metres, converted once where an entry is read and converted back,
// rounded, for the box only. Every number box of a metric project reads
// "12,5" and "12.5" alike (units::ReadNumber).
#include <QString>

#include "units/units.h"

namespace costing {

// The number a metric box's text gives, in the units typed; nullopt when the
// text is not one number (the box then reads the number it begins with, as
// an imperial box always has).
double ReadTypedNumber(const QString& typed, units::System s, const units::Notation& n = units::LocaleNotation());

// The keys a number box takes: digits and "." (and "," in a metric project).
const char* NumberBoxKeys(units::System s);

// The home-run length box: whole feet "#####", or metres with centimetres
// ("" for 0 in both).
QString WireLengthBoxText(float feet, units::System s, const units::Notation& n = units::LocaleNotation());
// A wire cost box: per 1000 feet "##0.00", or per 1000 metres.
QString WireCostBoxText(float perThousandFeet, units::System s);

// A typed home-run length (feet or metres) in feet, and a typed wire cost
// (per 1000 feet or per 1000 metres) per 1000 feet.
double TypedLengthInFeet(double typed, units::System s);
double TypedWireCostPerThousandFeet(double typed, units::System s);
// The largest home-run length as the box speaks it: 99999 (feet) or 30479 (metres).
double LargestTypedLength(double maxFeet, units::System s);

// The wire frame's captions and the wire boxes' prompts.
QString WireLengthCaption(units::System s);
QString WireCostCaption(bool homeRun, const QString& currency, units::System s);
QString WireCostPrompt(bool homeRun, units::System s);
// " feet " / " metres ", inside the home-run length prompts.
QString WireLengthWordInPrompt(units::System s);

} // namespace costing
