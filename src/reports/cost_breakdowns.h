#pragma once
// The printed project breakdowns: the reseller's costs (`PrintResellerList`)
// and the customer's prices (`PrintCustomerList`), each detailed (kind 1:
// every row with quantity, model, name, unit value and subtotal, then the
// materials, labour and other-costs subtotals and the total) or summary (any
// other kind: the same rows with quantity, model and name only, then the
// total).
//
// The page: the page frame; the titles "RESELLER" or "CUSTOMER", "DETAILED
// PROJECT BREAKDOWN" or "SUMMARY PROJECT BREAKDOWN" and "FOR " with the
// client's company, 14 point bold centred on x 6120 at y 1500, 1800, 2100;
// 10 point headings at y 2700 (detailed: "UNIT", " SUB-") and 3000 ("QTY",
// "MODEL", "NAME"; detailed also "COST" or "PRICE", and "TOTAL"); the rule at
// y 3300; the rows from y 3600, 300 twips apart, in the equipment walk's
// order (equipment, wiring, installation labour, services); the subtotals
// (detailed, each above 0) and the total, always. Quantities at x 800, models
// at 1400, names at 3200; unit values end on x 8800, subtotals and totals on
// 10300, subtotal and total labels on 7800.
//
// The wiring rows are the lines the pricing priced on the printout's side:
// the reseller's raw lengths, the customer's whole spools. A list longer than
// the page goes on on further pages of the same job (report_page.h).
//
// Each call is one print job, ended once also after a failure; what comes
// back are the messages to show: the page frame's "Printer Error" and this
// printout's "Print Error", one per failure.
#include <cstdint>
#include <vector>

#include "costing/equipment_walk.h"
#include "platform/message.h"
#include "platform/printer.h"
#include "reports/report_page.h"

namespace reports {

std::vector<platform::Message> PrintResellerList(int16_t kind, const ReportSource& s, platform::Printer& prn);
std::vector<platform::Message> PrintCustomerList(int16_t kind, const ReportSource& s, platform::Printer& prn);

// The breakdown of one side.
std::vector<platform::Message> PrintCostBreakdown(costing::Side side, int16_t kind, const ReportSource& s,
                                                  platform::Printer& prn);
// The pages of a breakdown drawn inside a print job already started (the
// proposal's), portrait; the page frame's failures go to `frameMessages`,
// any other failure is thrown.
void DrawCostBreakdown(platform::Printer& p, costing::Side side, int16_t kind, const ReportSource& s,
                       std::vector<platform::Message>& frameMessages);
// The System Costs window's Print buttons: the window's source
// (EditBufferReport) on the printer the window hands over (platform::Prn()).
std::vector<platform::Message> PrintCostBreakdown(costing::Side side, int16_t kind,
                                                  platform::Printer& prn);

} // namespace reports
