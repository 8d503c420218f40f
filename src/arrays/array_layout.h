#pragma once
// Create Array: the one-axis layout with the base spacing, the sub-arrays of
// each room shape, the speaker count, the wiring estimate and the room area,
// written into the zone's elements of the edit buffer.
//
// -------- The array rules --------
// The computing half of the speaker array designer is plain code over the edit
// buffer, the catalogue and two small state records (`design_state.h`):
// `ModuleState` holds what outlasts the designer window (the density offset, the
// last base spacing, the condition values recorded for change detection;
// `ArrayModule()` is the session's instance, fresh after File/New) and `DesignState` the designer
// window's own variables (array count, wiring estimate, deletion number, symbol
// scale, minimum open distance, plan values, drawing scale). The rules return
// values and `platform::Message`s; the designer window shows them.
//
// - `spacing_rules`: condition name tables, base spacing S, density buttons and
//   the More/Fewer notes.
// - `array_layout`: the one-axis layout (`LayAxis`) and Create Array for the
//   seven room shapes (`LayOutZone`): sub-arrays, speaker count, wiring
//   estimate, all in 32 bits; a zone whose dimensions leave no room or whose
//   array would not fit its 16-bit count is refused and the buffer left as it
//   was. Room area, legend, clearing of the results.
// - `design_results`: result lines, model and placement sentences and the
//   speaker maximum check. `design_summary`: conditions summary, completeness,
//   change detection.
// - `deletion_rules`: deleting speakers (at most 120 a zone, never the last),
//   stored deletions applied to a new layout (only those on a speaker of it
//   count and stay stored, compacted in order; the rest are dropped), coordinate
//   readout. A reopened zone whose layout is refused gets an empty plan, no
//   deletions applied and Done off.
// - `dimension_rules`: the dimension entries in feet and from a scaled drawing,
//   their limit texts, "Close" (which checks notch and core values again
//   against the final room size) and the inch texts.
// - `plan_geometry`: **the plan of a zone as data** (`ZonePlan`, `RoomOutline`):
//   excluded area or diagonal, one symbol per speaker with its kind by location
//   and material (the notch strips' perimeter rule included), wiring lines,
//   links, triangle hatching and deletion marks, in feet, in drawing order.
//   The designer's picture and the printed plans draw these same items; the
//   triangle's inside rule (`InsideTriangle`) is the one every reader uses.
// - `location_rules`: a speaker location clicked (the conditions cleared, the
//   model and tap it gives, the condition panel, titles, note and focus) and a
//   stored zone shown again (its location, panel, list choices, added speakers).
// - `plan_drawing`: draws a `PlanGeometry` on any `platform::Drawing` (the
//   room picture box, a recording surface in tests) in the plan's colours.
#include <QString>
#include <cstdint>
#include <optional>

#include "arrays/design_state.h"
#include "arrays/plan_geometry.h"
#include "arrays/sub_arrays.h"
#include "platform/message.h"
#include "store/store.h"
#include "units/quantities.h"

namespace arrays {

struct AxisLayout {
    int32_t count = 0;
    int32_t spacing = 0;
    float end = 0;
    bool operator==(const AxisLayout&) const = default;
};

// One axis of D whole feet with the base spacing S (S >= 1): one speaker up
// to S, two up to 2S, then by the fraction of D / S (single precision):
// f <= 0.25 n at S, below 0.75 n + 1 at S - 1, else n + 1 at S. A dimension
// of 0 or below gives one speaker with end distance 0.
AxisLayout LayAxis(int32_t D, int32_t S);

// The result of laying out a zone.
struct LayoutOutcome {
    bool laidOut = false;
    std::optional<platform::Message> refusal;  // why nothing was laid out
    PlanGeometry plan;                          // the plan to draw when laid out
    int16_t spacing = 0;                        // the base spacing laid out at (a room of any
                                                // outline's may be closer than the zone's)
};

// Lays out zone z for its room shape (1 to 7) with the plan values of the
// state: writes the sub-arrays of the shape, ZoneArraySpkrs and ZoneArea,
// and the state's WireEstimate and the module's BaseSpacing. Counts and the
// estimate are computed in 32 bits; a zone whose dimensions lie outside
// 1 to 9999 feet (or leave no room beside a notch or core), or whose array
// would hold more speakers than its count can, is refused with a message
// and the edit buffer is left as it was.
LayoutOutcome LayOutZone(store::ProjectRecord& wk, int z, DesignState& s, int16_t wiringStyle);

// Room area of zone z by its shape (square feet).
int32_t RoomArea(const store::ProjectRecord& wk, int z);
// Result line 7: "Room Area is 9600 Square Feet" ("... 891.9 m²"); "" below 1.
QString RoomAreaLine(int32_t area, const units::Formatter& say);

// The symbol legend that Create Array writes.
QString SymbolLegend(const store::ProjectRecord& wk, int z);
// The note Create Array leaves.
QString CreateArrayNote();
// "Add Speakers" is enabled by Create Array except for the Rave-Vezudu II.
bool AddSpeakersEnabled(const store::ProjectRecord& wk);

// Clearing the results: sub-arrays A and B of zone z to 0; for a shape other
// than the rectangle the plan values are taken from the zone again. Returns
// the outline to draw on the cleared picture.
PlanGeometry ClearArrayResults(store::ProjectRecord& wk, int z, DesignState& s);

// The six fields of every sub-array of zone z to 0 (a new design).
void ClearSubArrays(store::ProjectRecord& wk, int z);

} // namespace arrays
