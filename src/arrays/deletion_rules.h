#pragma once
// Deleting single speakers from a laid-out plan, the stored deletion points
// of a zone and the coordinate readout.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "arrays/design_state.h"
#include "arrays/plan_geometry.h"
#include "platform/message.h"
#include "store/catalogue.h"
#include "store/store.h"

namespace arrays {

// True when a stored deletion of zone z lies within 2 x scale of (x, y)
// along both axes (strictly, in single precision).
bool IsDeletedSpkr(const store::ProjectRecord& wk, int z, float x, float y, float scale);

enum class DeleteOutcome { Deleted, AlreadyDeleted, LastSpeaker, ListFull };
struct DeleteResult {
    DeleteOutcome outcome = DeleteOutcome::Deleted;
    std::optional<platform::Message> message;  // the refusal to show
    QString line5;                             // result line 5 after a deletion
};

// A click on a speaker symbol at (x, y) (the window has checked that the
// pixel is black): refused when already deleted, when the array has one
// speaker left or when the zone holds 120 deletions; otherwise the point is
// appended, the counts go down by one and line 5 is rewritten. Nothing
// changes on a refusal.
DeleteResult DeleteSpeakerAt(store::ProjectRecord& wk, const store::ProductCatalogue& cat, int z, float x, float y,
                             DesignState& s);

// Result line 5 after a deletion, with `count` speakers left.
QString DeletionLine5(const store::ProjectRecord& wk, const store::ProductCatalogue& cat, int z, int count);

// The stored deletions of zone z applied to a fresh layout (the zone opened
// again): each stored point that lies on a speaker's symbol in `plan`
// (FindSymbolNear) takes that speaker off the counts, once per speaker,
// while more than one speaker is left; its mark is added to the plan. Only
// those points stay stored, in their order; the others are dropped, and
// DelSpkrCount and DelSpkrNr become the number kept. Returns that number;
// when it is above 0 the window rewrites result line 5 with DeletionLine5.
int ApplyStoredDeletions(store::ProjectRecord& wk, int z, PlanGeometry& plan, DesignState& s);

// All stored deletions of zone z to 0.
void ClearDeletions(store::ProjectRecord& wk, int z, DesignState& s);

// The readout of a plan position: whole feet (half to even) with a leading blank.
QString PositionText(float feet);

} // namespace arrays
