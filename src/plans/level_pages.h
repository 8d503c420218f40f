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

// What a summary printout holds: the table of every zone with an array and
// its note (a zone with a target at the level it is tuned to), the settings
// that bring the zones to their targets (each channel's drive and each
// zone's trim: the installer's), or both.
enum class SummaryParts { Table, Settings, Both };

// The summary from the current page on, over as many pages as it needs: a
// new page (its frame, the title and the heading "(continued)", the table's
// head again) when the next row or line would reach past the rows' bottom,
// so nothing prints over the owner's footer.
void DrawLevelSummary(platform::Printer& p, const PlanData& d, std::vector<platform::Message>& frameMessages,
                      SummaryParts parts = SummaryParts::Both);

// Whether a zone with a level page has a target (the settings part has
// something to say); decided from the targets, without predicting.
bool HasTuningSettings(const PlanData& d);

// The summary (both parts) as a print job of its own; the messages to show.
std::vector<platform::Message> PrintLevelSummary(platform::Printer& p, const PlanData& d);

} // namespace plans
