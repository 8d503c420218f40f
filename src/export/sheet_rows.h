#pragma once
// The rows of the six sheets, made from the priced project.
//
// Every sheet walks the rows of the equipment walk (costing/equipment_walk.h)
// of its side — the customer sheets the customer prices, the reseller sheets
// the reseller costs — and applies its own column policy: which cells hold
// the model code, which hold amounts or blanks, the wording of the wiring
// rows, whether installation labour and the services are listed, and which
// subtotal and total rows close the sheet. The walk decides which rows exist
// (and so which wiring line was priced), the cost table gives every amount,
// so a sheet lists exactly what the totals below it add up.
//
//   costing::PriceEditBuffer();
//   exporting::ExportLists(exporting::ProjectListRows(), exporting::ProjectExportSettings());
//
// The rows are taken when RowsFromCostTable runs: the ListRows it returns
// hold their own copy and do not change with a later pricing.
#include "costing/cost_table.h"
#include "export/export_lists.h"
#include "store/catalogue.h"
#include "store/store.h"

#include <QString>

namespace exporting {

// The rows of the six sheets of the record priced into `table`, with the
// currency sign put before the subtotal and total amounts and into the
// installation labour text.
ListRows RowsFromCostTable(const costing::CostTable& table, const store::ProjectRecord& record,
                           const store::ProductCatalogue& catalogue, const QString& currency);

// The System Costs window's rows: the program's cost table, the edit buffer
// it priced, the catalogue and the run's currency sign.
ListRows ProjectListRows();

// The texts of the closing rows (leading blanks indent them in their cell).
QString CustomerMaterialsText();   // also the reseller detail sheet's
QString CustomerLaborText();
QString ResellerLaborText();
QString CustomerOtherText();
QString ResellerOtherText();
QString TotalPriceText();
QString TotalCostText();           // the reseller cost sheets
QString EquipmentTotalCostText();  // the reseller equipment sheet

} // namespace exporting
