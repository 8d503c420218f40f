#pragma once
// The predicted-level printouts: a page per zone (the zone's plan over its
// colour map, the legend in 1 dB steps and the zone's figures), and the
// summary table of every zone. The proposal prints a zone's page after its
// plan and the summary after the plans; the designer's Predicted Level
// window prints the summary on its own.
//
// The map and the legend are the screen's (acoustics/level_map.h): the
// plan is the designer's geometry laid onto the page, the map its under
// layer.
#include <cstdint>
#include <map>
#include <vector>

#include "arrays/plan_drawing.h"
#include "plans/plan_page.h"
#include "platform/message.h"
#include "platform/printer.h"

namespace plans {

// Whether zone z has an array whose level a page can show (or explain).
bool HasLevelPage(const store::ProjectRecord& wk, int16_t z);

// The level pages' layers (the zone's plan under, the level map, the
// deleted speakers over it), made once per zone and kept while the same
// design is drawn again: a document lays its pages out on a measuring
// printer first and then prints them, and both passes draw each level page.
// Keep one for one document's printing only (the design must not change
// while it is kept).
class LevelPageLayers {
public:
    const arrays::PlanLayers& For(const PlanData& d, int16_t z);

private:
    std::map<int16_t, arrays::PlanLayers> made_;
};

// Zone z's predicted-level page on the printer's current page; its layers
// from `kept` when given (made there on their first use).
void DrawLevelPage(platform::Printer& p, const PlanData& d, int16_t z, std::vector<platform::Message>& frameMessages,
                   LevelPageLayers* kept = nullptr);

// The summary table of every zone with an array, from the current page on
// (a new page when the rows run past the frame).
void DrawLevelSummary(platform::Printer& p, const PlanData& d, std::vector<platform::Message>& frameMessages);

// The summary as a print job of its own; the messages to show.
std::vector<platform::Message> PrintLevelSummary(platform::Printer& p, const PlanData& d);

} // namespace plans
