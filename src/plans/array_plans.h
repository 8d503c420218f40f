#pragma once
// The speaker array plan printouts as the windows start them: the plan
// dispatch by room shape and the loops of the four print buttons. Each
// returns the messages the window shows, in order; nothing here opens a
// dialog or changes the project data or the edit buffer.
//
//   for (const auto& m : plans::PrintZoningArrays(platform::Prn())) platform::Show(m);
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
