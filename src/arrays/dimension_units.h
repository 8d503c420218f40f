#pragma once
// The designer's dimension boxes in the project's units. A metric project
// types metres: the entry is read and converted to feet here, once, and then
// checked and stored by the same rules as a length typed in feet; the box
// then shows the length the design holds (whole feet, in metres), and the
// messages speak metres.
#include <QString>

#include "arrays/dimension_rules.h"
#include "units/units.h"

namespace arrays {

// Leaving dimension box k with its text in the system's units.
EntryResult CheckLengthEntry(store::ProjectRecord& wk, int z, int k, const QString& text, DesignState& s,
                             units::System sys, const units::Notation& n = units::LocaleNotation());

// The stored value of entry k (feet).
double StoredEntryFeet(const store::ProjectRecord& wk, int z, int k);
// The text of dimension box k for the stored value ("" for 0).
QString DimensionBoxText(const store::ProjectRecord& wk, int z, int k, units::System sys,
                         const units::Notation& n = units::LocaleNotation());

// The prompt when dimension box k gets the focus.
QString LengthEntryPrompt(int k, int16_t shape, units::System sys);
// The keys a dimension box takes.
QString LengthBoxKeys(units::System sys);
// The caption under every dimension box ("Feet" / "Metres").
QString LengthBoxCaption(units::System sys);
// The note when the dimensions are typed: "Enter room length and width in feet."
QString DimensionsNote(units::System sys);
// The dimension method's option: "In Feet" / "In Metres".
QString TypedMethodCaption(units::System sys);

} // namespace arrays
