#pragma once
// The printed equipment lists (`PrintMaterialsList`): kind 1 the reseller
// list, with each row's dealer unit cost and subtotal, the total "TOTAL US"
// and, below $1500.00, the freight note; any other kind the customer list,
// with quantity, model and name only.
//
// The page: the page frame; the title "RESELLER EQUIPMENT LIST" or
// "CUSTOMER EQUIPMENT LIST", 14 point bold centred on x 6120 at y 1500; 10
// point headings at y 2100 (reseller: "UNIT", " SUB-") and 2400 ("QTY",
// "MODEL", "NAME"; reseller also "COST" and "TOTAL"); the rule at y 2700; one
// row per equipment row of the walk from y 3000, 300 twips apart. The
// amplifier rows' names carry a "*".
//
// The total is the sum of the subtotals as printed, in whole cents, and the
// freight note is decided on that same sum: a list whose total prints as
// $1,500.00 never carries the note. A list longer than the page goes on on
// further pages of the same job (report_page.h).
//
// Each call is one print job, ended once also after a failure; it returns the
// messages to show.
#include <cstdint>
#include <vector>

#include "costing/cable_runs.h"
#include "costing/money.h"
#include "platform/message.h"
#include "platform/printer.h"
#include "reports/report_page.h"

namespace reports {

std::vector<platform::Message> PrintMaterialsList(int16_t kind, const ReportSource& s, platform::Printer& prn);
// The pages of a list drawn inside a print job already started (the
// proposal's), portrait; the page frame's failures go to `frameMessages`,
// any other failure is thrown.
void DrawMaterialsList(platform::Printer& p, int16_t kind, const ReportSource& s,
                       std::vector<platform::Message>& frameMessages);
// The System Costs window's "Print" buttons of the equipment lists: the
// window's source (EditBufferReport) on the printer the window hands over (platform::Prn()).
std::vector<platform::Message> PrintMaterialsList(int16_t kind, platform::Printer& prn);

// The cable of the runs from the layout by type, after the equipment rows
// of both lists (costing::CableLines: the same lines as the on-screen lists
// and the workbook's equipment sheets).
using costing::CableLine;
using costing::CableLines;

// The freight note under a reseller total below $1500.00.
QString FreightNoteText(const QString& currency = costing::CurrencySymbol());

} // namespace reports
