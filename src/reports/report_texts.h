#pragma once
// Texts the printed breakdowns and equipment lists share, where they differ
// from the on-screen lists.
#include <QString>

#include "costing/equipment_walk.h"
#include "store/codes.h"

namespace reports {

// The five texts of a printed row; an empty text prints nothing.
struct RowCells {
    QString qty, model, name, unit, ext;
};

// The quantity pattern of an equipment row on paper: "#" (nothing for 0) for
// the rack cabinet, the rack door and the power supplies, "0" for the others.
QString PrintedQtyPattern(store::EquipRow row);

// The name of a service row on paper: "Labor Per Diem Expenses" with a
// capital D, and "Equipment Rental" on the customer's side; the others as on
// screen.
QString PrintedServiceName(store::ServiceLine s, costing::Side side);

// "Home RunWiring - Unit is $/Ft", on both sides.
QString HomeRunName();

} // namespace reports
