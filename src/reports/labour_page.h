#pragma once
// The printed labour build-up of labour from units (costing/labour_choice.h):
// a line a zone's speakers, a zone's cable (hundreds of feet) and the rack's
// devices, each with its difficulty, quantity, hours a unit and hours; then
// the hours, the installation at the crew rate, project management and
// engineering at their per cents and the total. Portrait pages in the page
// frame, the headings again on every page. The proposal prints it when the
// project prices its labour from units; placeholder units say so.
#include <vector>

#include "paper/page_frame.h"
#include "platform/message.h"
#include "platform/printer.h"
#include "store/store.h"

namespace reports {

void DrawLabourBuildUp(platform::Printer& p, const paper::PageFrameSource& frame, const store::ProductCatalogue& cat,
                       std::vector<platform::Message>& frameMessages);

} // namespace reports
