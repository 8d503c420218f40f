#pragma once
// Rooms of a CAD drawing or building model opened as the plan (vector_plan.h)
// and the drawing's units: the rules the Floor Plan window applies.
//
//   SetDrawingUnits(record, file, 4);                         // the drawing is in millimetres
//   const auto room = FindDrawnRoom(file, record, page, p);   // a click inside a room
//   if (room) TakeFoundRoom(*room, record.feetPerUnit, page);
//
// A drawing's or model's scale is never clicked or typed: it follows from
// its units ($INSUNITS; a model is in metres) when the file is chosen, and
// from the units the user names for a drawing that does not say them. The
// rooms found are the file's own outlines, exact, in metres from the page's
// corner (y down) as TakeFoundRoom wants them.
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "planfile/found_room.h"
#include "floorplan/plan_record.h"
#include "platform/message.h"
#include "platform/outcome.h"

namespace floorplan {

class PlanFile;

// The units a drawing may be in, as the window lists them: mm, cm, m, in, ft.
struct DrawingUnit {
    int code = 0;  // $INSUNITS
    QString name;
};
const std::vector<DrawingUnit>& DrawingUnits();

// The plan's feet per plan unit for a drawing or model whose source units
// are `metresPerSourceUnit` metres.
double VectorFeetPerUnit(const PlanFile& file, double metresPerSourceUnit);
// Metres per source unit of the scale in use (0: not set or not a drawing).
double SourceMetresInUse(const PlanRecord& plan, const PlanFile& file);
// The DrawingUnits code the scale in use stands for (0: none of them).
int DrawingUnitsInUse(const PlanRecord& plan, const PlanFile& file);
// The drawing's units named by the user (a DrawingUnits code): the scale in
// use becomes theirs. Refused for a file that is not a drawing or a code
// that is not one of them.
std::optional<platform::Message> SetDrawingUnits(PlanRecord& plan, const PlanFile& file, int code);
// The question when a drawing that does not say its units is opened.
platform::Message DrawingUnitsQuestion();

// The room of `page` holding plan point p: the smallest closed polyline on
// the record's room layers, or the storey's space; refused with the reason.
platform::Outcome<FoundRoom> FindDrawnRoom(const PlanFile& file, const PlanRecord& plan, int page, QPointF p);
// Every room of the page (a storey's spaces; a drawing's closed polylines on
// the room layers), in the file's order.
platform::Outcome<std::vector<FoundRoom>> DrawnRoomsOf(const PlanFile& file, const PlanRecord& plan, int page);

// The page's name as the page list shows it: a storey's name and elevation
// ("Level 2 (+3.50 m)", the length in the project's units).
QString VectorPageName(const PlanFile& file, int page, bool metric);

}  // namespace floorplan
