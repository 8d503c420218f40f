#pragma once
// The printed cable schedule: every run of the design (costing/cable_runs.h)
// with its parts, in the project's units, then the feet (metres) of each
// cable by zone and in all. Portrait pages in the page frame, the headings
// again on every page; a run worked out by the service costs' rule (no
// layout) is marked "*" and explained under the table.
#include <vector>

#include "paper/page_frame.h"
#include "platform/message.h"
#include "platform/printer.h"
#include "store/store.h"

namespace reports {

// Whether the design has a home run or link from its layout, which needs
// the rack's place on the floor plan (the proposal prints the schedule only then).
bool HasCableLayout(const store::ProjectRecord& prj);

void DrawCableSchedule(platform::Printer& p, const paper::PageFrameSource& frame,
                       std::vector<platform::Message>& frameMessages);

} // namespace reports
