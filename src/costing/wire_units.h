#pragma once
// The wiring rows of the cost lists, printouts and workbook in the project's
// units. The pricing works in feet and prices per foot, as it always did; a
// metric project shows the same rows in metres and per metre: the length of
// whole feet as metres with centimetres, the price per foot as the price per
// metre, "Metres" for "Feet" and "$/m" for "$/Ft". Only what is shown
// changes: the extended amounts are the pricing's own, so the money is the
// same in either system.
#include <QString>

#include "units/units.h"

namespace store {
struct ProjectRecord;
}

namespace costing {

// The system a list of this record is shown in.
units::System ListSystem(const store::ProjectRecord& wk);

// The word of the MODEL column of a wiring row: "Feet" / "Metres".
QString WireLengthWord(units::System s);
// A wiring row's name written per foot ("... Unit is $/Ft") in the system's
// terms ("... Unit is $/m").
QString WireRowName(const QString& perFootName, units::System s);

// The length of a wiring row as a number in the system's unit (metres unrounded).
double WireLength(double feet, units::System s);
// The unit value of a wiring row (per foot) as a number per the system's unit.
double WireUnitPrice(float perFoot, units::System s);


// The length text of a wiring row: imperial by the list's own pattern,
// metric in metres with centimetres in the locale's notation ("1219,20").
QString WireLengthText(double feet, units::System s, const QString& feetPattern);
// The unit value text of a wiring row, per foot or per metre, in the list's pattern.
QString WireUnitText(float perFoot, units::System s, const QString& pattern);

} // namespace costing
