#pragma once
// The conditions summary of the result panel during condition entry, the
// completeness of a zone's conditions and the test whether a change of
// conditions discards the present array.
#include <QString>
#include <optional>

#include "arrays/design_state.h"
#include "arrays/plan_geometry.h"
#include "platform/vbarray.h"
#include "store/store.h"

namespace arrays {

// Lines 1 to 4 of the summary; a line left nullopt is not changed.
struct ConditionLines {
    platform::VArr<std::optional<QString>, 1, 4> lines;
};
ConditionLines ShowConditions(const store::ProjectRecord& wk, int z);

// True when the conditions of zone z are complete; the window then enables
// Create Array and shows CompleteNote(). A structural height of ">20" (stored
// 0 at list position 7) counts as chosen.
bool ConditionsComplete(const store::ProjectRecord& wk, int z);
QString CompleteNote();

// True when the zone counts as changed against the recorded values.
bool ConditionsChanged(const store::ProjectRecord& wk, int z, const DesignState& s);

// ResetResults: the array of the zone is discarded (sub-arrays A and B to 0,
// plan values of a non-rectangular room from the zone); returns the outline
// to draw on the cleared picture. The window then disables Create Array,
// Fewer Spkrs and More Spkrs.
PlanGeometry ResetResults(store::ProjectRecord& wk, int z, DesignState& s);

} // namespace arrays
