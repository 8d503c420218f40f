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
//
// -------- Printed breakdowns and equipment lists --------
// Plain code over `platform::Printer`; the System Costs window's six Print
// buttons call `PrintCostBreakdown(side, kind)` (reseller or customer, kind 1
// detailed, any other summary) and `PrintMaterialsList(kind)` (1 reseller, any
// other customer) and show the messages they return. `PrintResellerList`,
// `PrintCustomerList` and the forms taking a `ReportSource` (cost table, record,
// catalogue, currency, client, print date) are what the tests drive.
//
// - **One walk, several column policies.** The rows are `costing::WalkRows` of
//   the last pricing run: the breakdowns walk all rows of their side, the
//   equipment lists the equipment rows; each printout only turns a row into its
//   five texts (`cost_breakdowns.cpp`: a `BreakdownPolicy` per side;
//   `equipment_lists.cpp`; the paper-only texts in `reports/report_texts`). A wiring row
//   is printed exactly when the pricing priced that line on the printout's side.
// - **Pages** (`report_page`, `paper/page_rows`): `PageRows` hands out row positions 300 twips
//   apart; a row that would reach below y 14700 (the owner footer) ends the page
//   with `NewPage` and starts the next one with the page frame, the titles and
//   the headings, in the same print job. The equipment list's total keeps its
//   freight note on its page. Money is right-aligned to its column edge by the
//   printed width.
// - **The equipment list's total** is the sum of the subtotals as printed, in
//   whole cents, and the freight note is decided on it, so "$1,500.00" never
//   carries the note.
// - **Failures** (`RunReport` over `platform::RunPrintJob`): a failure stops the
//   drawing and gives one "Print Error" message, the job is ended once (a failed
//   end after a failure is not reported again, and never retried); the page
//   frame reports its own failures as "Printer Error" and the page goes on.
// - **Orientation**: every printout turns the printer to the orientation its
//   pages are drawn for (portrait) before it draws, so a screen print's
//   landscape never carries over to the next job.
// - **Long names** wrap inside the NAME column (`WrapText`, `NameLines`: at
//   blanks, inside a word only when the word alone is too wide): to
//   `NameEdgeMoney` (x 7900) on lists with money columns, `NameEdgeText`
//   (10300) otherwise; `PageRows::NextLines` moves the rows below down and
//   breaks the page before the row's last line would pass the bottom.
// - Each printout's pages are drawn by a `Draw...` routine that works inside
//   a job already started (`DrawCostBreakdown`, `DrawMaterialsList`,
//   `plans::DrawPlanPage`, `rack::DrawRackPage`, `rack::DrawSchematicPage`);
//   the single print buttons wrap it in their own job.
// - **The proposal** (`documents/proposal.{h,cpp}`, "Print Proposal" in the System Costs
//   window; plain code over a `platform::Printer&` and a `ProposalSource`, so a
//   batch command calls it too): `ProposalSections` decides the sections
//   (cover, customer summary, customer detailed, customer equipment list,
//   rack when mounted in a rack cabinet, schematic of a large system, the plan
//   of every zone with an array and a room), `PrintProposal` draws them with
//   those routines as one job, each from a new page with a bookmark
//   (`Printer::Bookmark`; the zones under "Array Plans"). The pages are first
//   laid out on a `platform::MeasuringPrinter` (the target's fonts and paper,
//   nothing drawn) to count them, then a `PageNumbering` makes every page
//   frame print "Page n of N" at the right of its footer. A failed section
//   gives its own button's message once (one printer failure is one message
//   however many sections meet it), the next sections still print, and the
//   job is ended once.
// - Tests: golden transcripts in `tests/data/reports/` (the proposal's in
//   `tests/data/golden/large_design/proposal.txt`), real PDF files read back
//   with the poppler tools (`pdfinfo`, `pdftotext`) and qpdf (the outline);
//   `bench/reports_bench.cpp`, `bench/proposal_bench.cpp`.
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
