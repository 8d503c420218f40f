#pragma once
// The pricing of a design: every equipment row, the zone wire and home run,
// the installation labour and the fifteen service rows into the cost table,
// once with dealer costs for the reseller and once with customer prices.
//
// Reseller cost = PriceFactor x the catalogue price in the "Dealer" column;
// it is worked out only while the customer price column is above 1 ("List"
// leaves every reseller value at 0). Customer price = PriceFactor x the
// price in the customer column x EquipmentMarkup. Wires are priced per foot
// from the cost per 1000 feet; the customer pays for whole spools
// (GetNewLeng). Installation labour is priced per speaker by the labour
// method. The service costs and prices come as the service costs window
// left them in the record and are only added up here.
//
// Unit values are single precision: each is formed from its factors and
// stored as a float, and the extension is the quantity times the stored unit
// value, in single precision. The line's amount is that extension rounded to
// the cent as the lists show it (CentsOf), and each subtotal and total is
// the exact sum of the amounts of its lines: what a customer adds up from a
// list is what the list's totals say.
//
// -------- Pricing and the equipment walk --------
// - **`cost_table.h`**: `CostTable`, the unit cost, unit price, extended cost and
//   extended price of every `CostLine` (speakers and blank panels per catalogue row),
//   the eight sums and the reseller equipment total (`EquipmentSubCost`, the equipment
//   lists' total), the customer wire lengths (`ZoneWireFeet`, `HomeRunFeet`, whole
//   spools by `GetNewLeng`), the reseller wire lengths and one flag per wiring line
//   and side saying whether the run priced it. `Costs()` is the session's table:
//   it outlives the System Costs window (not File/New), and the lists, printouts and
//   workbook read it.
// - **`pricing.h`**: `ComputeCostsAndPrices(table, record, catalogue, level)` is the
//   one pricing call; `PriceEditBuffer()` is the window's form (the edit buffer, the
//   project's `PriceLevel`). Every run starts from an empty table, so nothing of an
//   earlier run or project survives. Unit values are single precision (each statement
//   evaluated in double and stored as a float); a line's extended amount is its
//   single-precision extension rounded to the cent as the lists show it (`CentsOf`,
//   half to even), and every subtotal and total is the exact sum of its lines' cents.
//   This is the one place amounts are rounded: every list, printout, proposal page and
//   sheet shows the table's amounts and sums, so the lines shown add up to the totals
//   shown. The reseller side is
//   priced only above the "List" column. A wiring line of 0 whole feet is not priced;
//   under "Sub Contractor Only" installation has neither cost nor price; a service
//   line counts when it is above 0, and the table keeps the service values it counted
//   (`ServiceCost`, `ServicePrice`), which the lists show. Values that would
//   leave the 32-bit range when rounded are refused: the table is cleared and the
//   result carries the "Pricing Error" message.
// - **`equipment_walk.h`**: `EquipmentItems` lists the equipment rows E1 to E20 of a
//   record in `EquipRow` order with quantity, catalogue texts and prices; the pricing
//   prices exactly these. `WalkRows(table, record, catalogue, side, set)` yields the
//   rows of a list as values (kind, `EquipRow`, `CostLine`, catalogue row, quantity,
//   model, name, unit and extended value of the side): equipment, then the wiring rows
//   the table says were priced, installation, the service rows. It formats nothing.
// - **`cost_lists.h`**: the column policies of the on-screen lists over the walk:
//   `ResellerListColumns`, `CustomerListColumns`, `MaterialsListColumns` give the five
//   columns' texts (headings, the texts that differ between lists, number patterns,
//   subtotal, total and freight lines). The printouts and the workbook walk the same
//   rows with policies of their own and may reuse `ServiceName`, `InstallLaborName`,
//   `MoneyTotal` and `QtyPattern`.
// - **`system_costs_rules.h`**: what the System Costs window decides, as plain
//   functions: caption, the project markup settled at activation, the markup box
//   (`MarkupKeyAllowed`, `LeaveMarkupBox`: refuse, accept and reprice, or leave; the
//   customer list to redraw), the profit figures of the list buttons and of the markup
//   box, list captions and print notes, the stage after Done and after "Change Service
//   Markup", the unload path (a window loaded hidden and never activated unloads
//   silently) and the Cancel and save questions (none while the program closes).
// - **`system_costs_window`** (`SystemCostsWindow`): the controls and handlers only.
//   Activation settles the markup, copies the project data, prices into `Costs()` and
//   empties the five columns (`ShowColumns` puts a `ListColumns` into them; they scroll
//   together). What outlives one opening sits outside the window, which is deleted on
//   unload: the cost table and `RunListKind()`; `CancelPressed` starts clear at each
//   loading. The main window's cost-frames hook is `EnableSystemCostsFrames` (installed
//   by start-up): it loads the window hidden and sets its two frames from
//   `ServCostsDone`; a window loaded so and never activated unloads silently. Done goes
//   through the one Done path (`store::CommitDone` with stage 7 only while "Customer
//   Pricing" is enabled, `SaveAfterAnswer`). "Change Service Markup" commits, sets stage
//   5 and calls the opener installed with `SetServiceWindowOpener` (the service costs
//   window; none installed does nothing). The Print buttons hand `platform::Prn()` to
//   `reports::PrintCostBreakdown` / `PrintMaterialsList` and show their messages; the
//   export button is `exporting::ExportListsToSpreadsheet`.
#include <cstdint>
#include <optional>

#include "costing/cost_table.h"
#include "platform/message.h"
#include "store/catalogue.h"
#include "store/store.h"

namespace costing {

// The reseller price column ("Dealer"), whatever the quantity.
int16_t CostPriceColumn(int32_t quantity);

// The text of the refusal of totals outside the 32-bit range.
platform::Message TotalsTooLargeMessage();

struct PricingResult {
    bool ok = true;
    // Set when the pricing was refused: the table then holds 0 everywhere.
    std::optional<platform::Message> message;
};

// Prices the record (normally the edit buffer) into t with the customer
// price column level (1 to 4; any other value is taken as "Direct", the
// column the program always sets). Rewrites every value of t. Under the
// hourly labour method it sets wk.InstHrsCust to the hours per speaker.
// The items the program keeps with the project data (PriceFactor, the rack
// and door prices, the wire costs, LaborMethod) are read from the same
// record: the costing window never changes them in its buffer, so they equal
// the project data's whenever it prices.
//
// Totals, wire lengths and values that would leave the 32-bit range when
// rounded are refused: t is cleared and the result carries the message.
PricingResult ComputeCostsAndPrices(CostTable& t, store::ProjectRecord& wk, const store::ProductCatalogue& cat,
                                    int16_t level);

// The window's pricing: the edit buffer into the program's cost table with
// the project's customer price column (PriceLevel).
PricingResult PriceEditBuffer();

} // namespace costing
