#pragma once
// Create Array: the one-axis layout with the base spacing, the sub-arrays of
// each room shape, the speaker count, the wiring estimate and the room area,
// written into the zone's elements of the edit buffer.
#include <QString>
#include <cstdint>
#include <optional>

#include "arrays/design_state.h"
#include "arrays/plan_geometry.h"
#include "arrays/sub_arrays.h"
#include "platform/message.h"
#include "store/store.h"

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
// Result line 7: "Room Area is " and the spaced area and " Square Feet"; "" below 1.
QString RoomAreaLine(int32_t area);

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
