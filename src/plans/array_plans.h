#pragma once
// The speaker array plan printouts as the windows start them: the plan
// dispatch by room shape and the loops of the four print buttons. Each
// returns the messages the window shows, in order; nothing here opens a
// dialog or changes the project data or the edit buffer.
//
//   for (const auto& m : plans::PrintZoningArrays(platform::Prn())) platform::Show(m);
//
// -------- The array plan printouts --------
// Plain code over `platform::Printer`, in twips on the default scale; nothing
// here opens a dialog.
//
// - `plan_page`: what every plan page shares. `PlanData` names where the page
//   reads from (the zone items from the caller's edit buffer, the client record
//   from the project data, the catalogue, the name tables, and a legend tap that
//   replaces the zone's: the single array prints 1 without writing it).
//   `PlanPage` prints the header (page frame, title, project line with either
//   test, overall dimensions, headings, rule, table rows) and the texts under
//   the table (speaker line, location, zone, channel, legend, heights) at the
//   positions each shape gives, and the speaker symbols with the cross over a
//   deleted speaker (`DeletedMarks` of the zone over the same record, worked out
//   at the first symbol, so a plan costs positions plus deletions, not their
//   product). `PlanFrame` is
//   the plan on the page (C, PL, PR, PT, PH, PB) and maps feet to twips.
//   `ck::` is the checked arithmetic: 32/16-bit results, "Division by zero",
//   "Overflow", and a grid of more speakers than a zone's count holds refused
//   (a damaged file's 32767 x 32767 grid would take hours).
// - One routine per room shape (`plan_printouts.h`): `rect_plans` (the
//   rectangle and both triangles: one grid centred on the plan; the right
//   triangle is the left one mirrored), `notch_plans` (the four corners as one
//   design and a table of what differs), `core_plan`. The notch and the core
//   are the designer's `arrays::RoomOutline` mapped onto the page, the left
//   triangle's sloping side too. The speakers are the designer's
//   (`arrays::ShapeSpeakers`: which seat of which group holds one, with its
//   symbol; the triangle's inside rule is the designer's), each placed on its
//   column and row of the page's grid; the print grids themselves are
//   computed in whole twips as the page lays them out (the rectangle's grid is
//   centred, the others start at their area's corner).
// - `RunPlanPage` wraps every page: nothing when the room length is below 1,
//   the page frame's failure kept and the page going on, any other failure
//   ending the drawing with one "Printer Error" message, fill style back to
//   transparent, and the document ended once (`platform::RunPrintJob`).
// - `array_plans`: `PrintZoneArrayPlan` (the dispatch by a room shape) and the
//   four buttons' loops, returning the messages to show:
//   `PrintSystemSizeArrays` (zones 1 to `WkZoneCount` with an array, by the
//   project's shape, an end of document after every zone and one more),
//   `PrintSystemSizeArray2`, `PrintZoningArrays` (committed zones 1 to 30) and
//   `PrintSingleArray` (`CurZone` by the edit buffer's shape, legend tap 1). A
//   button's failure ends the document once; a failing end is reported once and
//   never retried. The windows pass a `ZonePlanPrinter` only in tests.
//
// The designer itself is `arrays::SpkrArrayWindow` (`designer_window*`: building, `_activate`,
// `_dimensions`, `_conditions`), installed at
// start-up by `InstallDesignerWindow()`: one window object for the run, hidden by Done
// and Cancel and unloaded by the single array's Done (a later hand-off loads it
// again). It holds the controls and calls the rules; its help texts, shape pictures
// and the plan picture's size are `designer_help.*` (a room is fitted into the plan
// area, 5200 x 4700 twips, at one scale). While it is shown it holds the main window;
// it lets go when it hands the zone back. The close box counts as Cancel. The room-shape
// pictures (`data/app/*.jpg`) are drawn by `tools/make_shape_pictures.cpp`; a missing
// picture leaves the frame empty. The single-array window (`single_array_window.*`,
// rules in `single_array_rules.*`) clears the project, sets up zone 0 and prints its
// plan through `platform::RunPrintJob` with a tap of 1 for the legend only.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/message.h"
#include "platform/printer.h"
#include "plans/plan_page.h"

namespace plans {

// Prints the plan of `zone` (0 to 30) by room shape `shape` (1 rectangle,
// 2 to 5 the notched rooms, 6 left triangle, 7 core, 8 right triangle; any
// other shape prints nothing and ends no job) from `data`: one page and one
// print job, nothing when the zone's room length is below 1.
std::vector<platform::Message> PrintZoneArrayPlan(platform::Printer& prn, const PlanData& data, int16_t zone,
                                                  int16_t shape);
// The same from the program's store, by the edit buffer's room shape, on the
// printer the window hands over (platform::Prn()).
std::vector<platform::Message> PrintZoneArrayPlan(platform::Printer& prn, int16_t zone);

// How a button prints one zone by a room shape (tests replace it).
using ZonePlanPrinter = std::function<std::vector<platform::Message>(platform::Printer&, int16_t zone, int16_t shape)>;
// The plan dispatch over the program's store.
ZonePlanPrinter StoreZonePlanPrinter();

// System Size, "Print Array" of the small systems: zones 1 to WkZoneCount
// whose array (WkZoneArraySpkrs) is above 0, each by the project's
// RoomShape; the document is ended after every zone of that range, printed
// or not, and once more at the end.
std::vector<platform::Message> PrintSystemSizeArrays(platform::Printer& prn,
                                                     const ZonePlanPrinter& printZone = StoreZonePlanPrinter());
// System Size, "Print Array" of the rave-vezudu with several maskers: zone 1
// when its committed speaker count is above 0, by the project's RoomShape;
// then the document is ended once.
std::vector<platform::Message> PrintSystemSizeArray2(platform::Printer& prn,
                                                     const ZonePlanPrinter& printZone = StoreZonePlanPrinter());
// The zoning window's "Print Arrays": zones 1 to 30 whose committed speaker
// count is above 0, by the project's RoomShape; then the document is ended once.
std::vector<platform::Message> PrintZoningArrays(platform::Printer& prn,
                                                 const ZonePlanPrinter& printZone = StoreZonePlanPrinter());
// The single-array window's "Print Array": the zone being worked on
// (CurZone, 0 there) by the edit buffer's room shape, with a legend for a
// tap of 1 (the edit buffer's tap is left as it is); then the document is
// ended once.
std::vector<platform::Message> PrintSingleArray(platform::Printer& prn);

// A failure of a print button ends the document once more; a failure of
// that end adds no second message and is not retried.

} // namespace plans
