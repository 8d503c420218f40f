#pragma once
// The unit value a priced line shows beside its quantity and total.
//
// A line's total is priced from its unit value unrounded (a list price times
// the price factor and the markup: 90.565 a unit, 0.037035 a foot), and is
// kept as it is: the lists, breakdowns, proposal, workbook and versions all
// add the same totals. What is shown of the unit is the unit the total was
// priced from, with the decimals of the list's pattern when those already
// give quantity x unit = total to the cent, and otherwise with as many more
// as that needs ("90.565", "0.12151" a metre of 609.60 m). Where the total
// was not priced from that unit (the reseller's home run priced on the raw
// feet, labour from labour units given a speaker), the unit shown is the
// total over the quantity shown, to as many decimals as it needs. So every
// line reads: quantity as shown x unit as shown = total as shown, to the
// cent (within half a cent; an exact half cent reads either way).
#include <QString>

#include "costing/equipment_walk.h"
#include "units/units.h"

namespace costing {

constexpr int MaxUnitDecimals = 6;

struct ShownUnit {
    double value = 0;  // the unit as shown (its decimals exactly)
    int decimals = 2;
};

// The unit to show for a line of `shownQty` (as its quantity is shown: whole
// units, or metres to the centimetre) priced at `unit` to `total`, with at
// least `minDecimals` decimals.
ShownUnit UnitForTotal(double shownQty, double unit, double total, int minDecimals);

// True when shownQty x unit, both as shown, lies within half a cent of total.
bool ShownLineAddsUp(double shownQty, double shownUnit, double total);

// The decimals of a number pattern ("####.00": 2), and the pattern with
// `decimals` of them ("####.000").
int PatternDecimals(const QString& pattern);
QString PatternWithDecimals(const QString& pattern, int decimals);

// A walked row's quantity as the lists show it (metres to the centimetre
// for a metric wiring row, else r.qty) and its unit in the system's terms.
double ShownQuantity(const ListRow& r, units::System s);
ShownUnit RowUnit(const ListRow& r, units::System s, int minDecimals);
// The unit text of a row in a list's money pattern, widened as RowUnit needs.
QString RowUnitText(const ListRow& r, units::System s, const QString& pattern);

} // namespace costing
