#pragma once
// The floor view on paper: one page of the project's floor plan with every
// zone placed on it (floorplan/floor_view.h), inside the page frame.
//
// The page: the page frame; "FLOOR PLAN" 12 point bold centred at 1300; the
// plan's file, page and scale in words at 1650; the plan page fitted into the
// frame's inside below (200 twips clear of the border, from 2000 down to 600
// above the border's bottom), drawn greyed and lightened
// (floorplan::GreyedAndLightened) with a thin outline; over it the zones and
// the rack; under it the legend of the channels' colours. A plan page wider
// than high prints in landscape (PrintFloorView).
//
//   for (const auto& m : plans::PrintFloorView(platform::Prn(), plans::StoreFloorViewSource(), page))
//       platform::Show(m);
#include <QSizeF>
#include <QString>
#include <vector>

#include "floorplan/plan_file.h"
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

// The second line of the page: "Level 2.pdf, page 2 - 1/8 in = 1 ft".
QString FloorViewCaption(const floorplan::PlanRecord& plan, int page, bool metric);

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
