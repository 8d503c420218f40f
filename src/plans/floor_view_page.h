#pragma once
// The floor view on paper: one page of the project's floor plan with every
// zone placed on it (floorplan/floor_view.h), inside the page frame.
//
// The page: the page frame; "FLOOR PLAN" 12 point bold centred at 1300; the
// plan's file, page and the scale the page is printed at in words at 1650;
// below it (200 twips clear of the border, from 2000 down to 600 above the
// border's bottom) the part of the sheet that holds the zones and the rack,
// at the largest usual scale at which they fit (FloorPrintLayout), drawn
// greyed and lightened (floorplan::GreyedAndLightened) with a thin outline;
// over it the zones and the rack; under it the legend of the channels'
// colours. Once the rack has its place, the cable runs (costing/cable_drawing.h)
// are drawn over the zones. That part wider than high prints in landscape (PrintFloorView;
// the proposal's pages stay upright).
//
//   for (const auto& m : plans::PrintFloorView(platform::Prn(), plans::StoreFloorViewSource(), page))
//       platform::Show(m);
#include <QSizeF>
#include <QString>
#include <vector>

#include "floorplan/floor_view.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "paper/page_frame.h"
#include "platform/message.h"
#include "platform/printer.h"
#include "store/store.h"

namespace plans {

struct FloorViewSource {
    const store::ProjectRecord& prj;  // the zones and the PLAN section
    paper::PageFrameSource frame;
};
// The project data, the open file, today.
FloorViewSource StoreFloorViewSource();

// Landscape for a page wider than high, else portrait.
platform::PrinterOrientation FloorViewOrientation(QSizeF pageUnits);

// The part of the sheet a floor page is about (plan units): the zones' rooms
// and the rack with a margin of a tenth of their extent, at least 10 ft,
// within the sheet (a room lying past its edge stays whole); the whole sheet
// when nothing is placed on it or the plan's scale is not set.
QRectF FloorPrintPart(const floorplan::FloorView& view);

// The usual scales a floor page is printed at, as 1 : ratio, largest first:
// a metric project's 1:50, 1:100, 1:200, 1:250, 1:500, ...; in feet the
// architect's 1/4, 3/16, 1/8, 3/32, 1/16 in = 1 ft and the engineer's
// 1 in = 20, 30, 40, 50, 60, 100, 200 ft, ...
std::vector<double> UsualPrintRatios(bool metric);

// Where the sheet goes on the page: the part (FloorPrintPart) at the largest
// usual scale at which it fits into `area` (twips), the view grown around it
// to fill the area, kept on the sheet where the sheet is larger.
struct FloorPrintLayout {
    floorplan::ViewMap map;  // plan units -> twips
    QRectF part;             // plan units: the part of the sheet printed
    double ratio = 0;        // printed at 1 : ratio; 0: no scale (the sheet fitted)
};
FloorPrintLayout LayOutFloorPrint(const floorplan::FloorView& view, const QRectF& area, bool metric);

// The second line of the page: "Level 2.pdf, page 2 - printed at 1/16 in = 1 ft
// (sheet 1/8 in = 1 ft)", "... - printed at 1 : 200 (sheet 1 : 100)"; without
// a printed ratio (no scale) "... - not to scale".
QString FloorViewCaption(const floorplan::PlanRecord& plan, int page, bool metric, double printedRatio);

// Draws the page on a page already started (its orientation as set). The
// page frame's failure goes to frameMessages; any other failure is thrown.
void DrawFloorViewPage(platform::Printer& p, const FloorViewSource& s, const floorplan::PlanRecord& plan,
                       const floorplan::PlanFile& file, int page, std::vector<platform::Message>& frameMessages);

// One print job of page `page`: the plan opened (a missing, changed or
// unreadable plan is the message and nothing is printed), the orientation
// the page needs, the page, the end of the document.
std::vector<platform::Message> PrintFloorView(platform::Printer& p, const FloorViewSource& s, int page);

// The message of a plan that cannot be printed.
platform::Message FloorViewFailure(const QString& reason);

} // namespace plans
