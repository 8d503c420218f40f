#pragma once
// Rooms of a PDF plan's page: a click inside a room gives its outline
// (room_finder.h) on the page drawn at a resolution fit for its scale, and
// its name from the page's words inside it (the plan reader's words with
// their boxes); a page's rooms are listed by a click at each label.
//
//   const platform::Outcome<FoundRoom> r = FindPdfRoom(plan, page, metresPerUnit, click, 1.0);
//
// The outline is in metres from the page's top left corner, x to the right
// and y down the sheet as the page is drawn (plan units times the scale).
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>

#include "planfile/found_room.h"
#include "planfile/plan_file.h"
#include "platform/outcome.h"

namespace floorplan {

// The resolution a page is drawn at to find rooms: a pixel for 2 cm of the
// building, and at least 2 pixels a point (144 dpi), so a wall drawn 0.35 mm
// wide is a pixel at any scale.
constexpr double RoomPixelsPerMetre = 50;
constexpr double MinRoomZoom = 2;
// The part of the page drawn round a click (metres of the building each way):
// a small one first, taken when the room keeps clear of its edges (by the
// longest hatch line and the door gap), then a larger one, then the whole
// page when the room runs past it.
constexpr double FirstClickWindowM = 7;
constexpr double ClickWindowM = 12;
// The most pixels a page is drawn with to list its rooms.
constexpr double MaxRoomRasterPixels = 48e6;
// The widest doorway closed by default.
constexpr double DefaultDoorGapM = 1.2;

// The zoom (pixels a plan unit) rooms are found at for a scale.
double RoomZoom(double metresPerUnit);

// The room around `click` (plan units) on `page` (0 the first) of a PDF
// plan whose scale is metresPerUnit; the reason when there is none. What it
// asks of the plan's readers goes in their Click lane: the user waits for
// it, not for the tiles being drawn. Called in the window's thread, the
// drawing, its walls and the room are worked out on a worker thread while
// the window's events go on (the user's input waits).
platform::Outcome<FoundRoom> FindPdfRoom(const PlanFile& plan, int page, double metresPerUnit, QPointF click,
                                         double doorGapM = DefaultDoorGapM);

// A page made ready for clicks before the first one: its words read and the
// whole page drawn at the rooms' resolution (in bands, each a drawing of
// the plan reader's) with its walls prepared. Made on any thread (it takes
// the reader's drawings and some CPU: call it off the window's thread) and
// kept in the session by KeepRoomsReady (the program's main thread), it
// answers every later click on the page at that scale and door gap without
// drawing anything. A page too large to be drawn whole at that resolution
// is made ready with its words only.
struct RoomsReady;
platform::Outcome<std::shared_ptr<const RoomsReady>> MakeRoomsReady(const PlanFile& plan, int page,
                                                                    double metresPerUnit,
                                                                    double doorGapM = DefaultDoorGapM);
void KeepRoomsReady(const PlanFile& plan, const std::shared_ptr<const RoomsReady>& ready);
// Whether the session keeps the page ready for clicks at that scale and gap.
bool RoomsAreReady(const PlanFile& plan, int page, double metresPerUnit, double doorGapM = DefaultDoorGapM);
// MakeRoomsReady on a worker thread, kept when it lands (in the main
// thread), then `done` there with "" or the reason it could not be made;
// never when `alive` has expired by then.
void MakeRoomsReadyLater(std::shared_ptr<const PlanFile> plan, int page, double metresPerUnit, double doorGapM,
                         std::weak_ptr<const void> alive, std::function<void(const QString& why)> done);
// The page's words read on a worker thread ahead of the first click (in the
// clicks' lane: the view's drawings wait for that one quick answer) and kept
// in the session when they land (the main thread), unless `alive` has
// expired by then; a click or a page made ready before then joins the
// reading. Nothing when they are kept or being read already.
void ReadWordsLater(std::shared_ptr<const PlanFile> plan, int page, std::weak_ptr<const void> alive);
// Whether the session keeps the page's words.
bool WordsAreKept(const PlanFile& plan, int page);
// The most pixels a band of the page drawn for MakeRoomsReady holds.
constexpr double RoomBandPixels = 4e6;

// Every room of the page that has a label: a click at each word not inside
// a room found already (a word outside any closed room gives none).
platform::Outcome<RoomsRead> ListPdfRooms(const PlanFile& plan, int page, double metresPerUnit,
                                          double doorGapM = DefaultDoorGapM);

// The name of a room from the words inside its outline (plan units), top
// line first, left to right.
QString RoomNameFromWords(const std::vector<PlanFile::Word>& words, const std::vector<QPointF>& corners,
                          const std::vector<std::vector<QPointF>>& holes);

} // namespace floorplan
