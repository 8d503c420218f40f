#pragma once
// The speaker layout of a plan page as a CAD drawing for the installer: an
// ASCII DXF (release 12, read by every CAD program) of the zones placed on
// the page, each kind of thing on a layer of its own:
//
//   SM-SHEET     the sheet's border (closed polyline)
//   SM-ROOMS     each zone's room: its outline (closed polylines, a room of
//                any outline with its holes), an excluded area, a diagonal
//   SM-SPEAKERS  a circle a speaker (a closed square for a speaker at the
//                higher level), the rack's place as a closed square
//   SM-WIRING    the wiring inside each array
//   SM-RUNS      the cable runs once the rack has its place
//   SM-LABELS    each zone's number and name, "RACK"
//
// Everything comes from the floor view of the page (floorplan::BuildFloorView:
// the zones' plans mapped by their placements, their plan layers) at the
// building's scale: millimetres in a metric project, inches otherwise,
// $INSUNITS set (4 or 1); the sheet's lower left corner at 0,0, x to the
// right and y up, so the drawing lies over the architect's drawing of the
// same floor placed with the plotted sheet's corner there (the SM-SHEET
// border is the plotted sheet).
//
// A zone's name is written as the drawing's text: a control character
// becomes a blank, a character outside ASCII its \U+XXXX code.
#include <QByteArray>

#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "platform/outcome.h"
#include "store/store.h"

namespace plans {


// The layers, in the order the file lists them.
const QStringList& LayoutDxfLayers();

// The drawing of page `page` (0 the first) of the project's plan; refused
// without a plan, its scale, the file or the page.
platform::Outcome<QByteArray> LayoutDxf(const store::ProjectRecord& prj, int page);
// The same with the plan file given (no file is opened).
platform::Outcome<QByteArray> LayoutDxf(const store::ProjectRecord& prj, const floorplan::PlanRecord& plan,
                                        const floorplan::PlanFile& file, int page);

// The drawing of `page` saved as `path`: the whole file in place of any
// file there in one step, or nothing written and the reason (no plan, the
// target not a file that can be written, the disk full).
platform::Outcome<QString> SaveLayoutDxf(const store::ProjectRecord& prj, int page, const QString& path);

// A text as a DXF string: control characters as blanks, non-ASCII as \U+XXXX.
QByteArray DxfText(const QString& text);

}  // namespace plans
