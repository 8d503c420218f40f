#include "reports/report_texts.h"

#include "costing/cost_lists.h"

namespace reports {

using store::EquipRow;
using store::ServiceLine;

QString PrintedQtyPattern(EquipRow row)
{
    switch (row) {
    case EquipRow::RackCabinet:
    case EquipRow::RackDoor:
    case EquipRow::PowerSupply: return QStringLiteral("#");
    default: return QStringLiteral("0");
    }
}

QString PrintedServiceName(ServiceLine s, costing::Side side)
{
    if (s == ServiceLine::PerDiem) return QStringLiteral("Labor Per Diem Expenses");
    if (s == ServiceLine::Rental && side == costing::Side::Customer) return QStringLiteral("Equipment Rental");
    return costing::ServiceName(s);
}

QString HomeRunName() { return QStringLiteral("Home RunWiring - Unit is $/Ft"); }

} // namespace reports
