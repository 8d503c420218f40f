#pragma once
// The printed plan of a zone's speaker array, one routine per room shape.
// Each prints one page from the zone's items in `data.wk` (nothing when the
// room length is below 1) and ends its print job itself, also after a
// failure; it returns the messages to show: a failure of the page frame,
// then the page's own failure as the error's description followed by
// " error occurred." under "Printer Error". Nothing is written back.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/message.h"
#include "platform/printer.h"
#include "plans/plan_page.h"

namespace plans {

using Messages = std::vector<platform::Message>;

Messages PrintRectArray(platform::Printer& prn, const PlanData& data, int16_t zone);
Messages PrintUpperLeftNotchArray(platform::Printer& prn, const PlanData& data, int16_t zone);
Messages PrintUpperRightNotchArray(platform::Printer& prn, const PlanData& data, int16_t zone);
Messages PrintLowerLeftNotchArray(platform::Printer& prn, const PlanData& data, int16_t zone);
Messages PrintLowerRightNotchArray(platform::Printer& prn, const PlanData& data, int16_t zone);
Messages PrintLeftTriangleArray(platform::Printer& prn, const PlanData& data, int16_t zone);
Messages PrintCoreArray(platform::Printer& prn, const PlanData& data, int16_t zone);
// The mirror image of the left triangle: the sloping side from the lower
// left to the upper right corner, the speakers on its lower right side.
Messages PrintRightTriangleArray(platform::Printer& prn, const PlanData& data, int16_t zone);
// A room of any outline (store/room_outline.h): its walls and holes, the
// speakers of its clipped grid, its exact size and edge distance.
Messages PrintPolygonArray(platform::Printer& prn, const PlanData& data, int16_t zone);

// The pages of the room shapes, drawn on a PlanPage (the page frame, the
// header, the table and the plan).
void RectPage(PlanPage& pg);
void TrianglePage(PlanPage& pg, bool mirrored);
void NotchPage(PlanPage& pg, int16_t shape);
void CorePage(PlanPage& pg);
void PolygonPage(PlanPage& pg);

using PlanBody = std::function<void(PlanPage&)>;
// The page of room shape `shape` (1 to 8, 9 a polygon room, as PrintZoneArrayPlan takes it);
// an empty function for any other shape.
PlanBody PlanBodyFor(int16_t shape);

// One plan page drawn inside a print job already started (a button's or a
// proposal's): portrait, `body` unless the zone has no room length, the
// fill style transparent again. The page frame's failures go to
// `frameMessages`; any other failure is thrown.
void DrawPlanPage(platform::Printer& prn, const PlanData& data, int16_t zone, const PlanBody& body,
                  Messages& frameMessages);

// The message of a failure on a plan page or in a print button.
platform::Message PlanPrintFailure(const QString& description);

// What a zone's plan reads from the project and the catalogue, checked
// before anything is drawn (a project file refused half-way leaves such
// values behind): a speaker model or masker the product list does not hold,
// more deleted speakers than a zone keeps, a location or channel out of
// range. The "Data Error" message that names the zone and the value, or
// nullopt. Every plan print (the print buttons and the proposal) runs it.
std::optional<platform::Message> CheckPlanData(const PlanData& data, int16_t zone);

// One print job around a page: runs `body` unless the zone has no room
// length, sets the fill style transparent and ends the document, also after
// a failure.
Messages RunPlanPage(platform::Printer& prn, const PlanData& data, int16_t zone,
                     const std::function<void(PlanPage&)>& body);

} // namespace plans
