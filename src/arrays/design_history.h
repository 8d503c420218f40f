#pragma once
// Undo and redo in the array designer: the zone in the designer's edit
// buffer kept as a snapshot after every step that changes the design
// (a deletion, Clear Deletions, the added speakers chosen, More or Fewer
// Speakers, a new array after the dimensions, shape or location changed,
// New Design), back to the zone as it was opened.
//
// A snapshot holds every stored field of the zone (store/zone_fields.h),
// the room's outline when it has one (store/room_outline.h), the
// added-speakers choice the project data records at once, the
// designer's added-speaker count and the density values of the module. The
// window restores a snapshot with RestoreSnapshot and shows the zone again
// from the edit buffer, as it does when it opens a zone.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <optional>

#include "arrays/design_state.h"
#include "store/room_outline.h"
#include "store/store.h"
#include "store/zone_fields.h"

namespace arrays {

struct ZoneSnapshot {
    store::ZoneValues zone;          // the zone in the edit buffer
    std::optional<store::RoomOutline> outline;  // its room of any outline
    int16_t recordedAddedSpkrs = 0;  // ZoneAddedSpkrs of the project data
    int16_t addedSpkrCount = 0;      // DesignState::AddedSpkrCount
    int16_t spacingOffset = 0;       // ModuleState::SpacingOffset
    int16_t baseSpacing = 0;         // ModuleState::BaseSpacing
    bool operator==(const ZoneSnapshot&) const = default;
};

ZoneSnapshot TakeSnapshot(const store::ProjectRecord& wk, const store::ProjectRecord& prj, int z,
                          const DesignState& s);
void RestoreSnapshot(store::ProjectRecord& wk, store::ProjectRecord& prj, int z, DesignState& s,
                     const ZoneSnapshot& snap);

// The steps of one zone's design, the first the zone as opened.
class DesignHistory {
public:
    // The most steps kept after the opened zone; older ones go first, the
    // opened zone always stays.
    static constexpr std::size_t MaxSteps = 200;

    // A new history on the zone as opened.
    void Start(ZoneSnapshot opened);
    // The zone after a step. Nothing is recorded when it equals the present
    // state (a refused step); otherwise the steps undone before are dropped.
    // Returns whether a step was recorded.
    bool Record(ZoneSnapshot now);
    bool CanUndo() const { return at_ > 0; }
    bool CanRedo() const { return at_ + 1 < states_.size(); }
    // The state to go back to (nullptr when there is none).
    const ZoneSnapshot* Undo();
    const ZoneSnapshot* Redo();
    // The state shown now (nullptr before Start).
    const ZoneSnapshot* Present() const { return states_.empty() ? nullptr : &states_[at_]; }
    std::size_t Size() const { return states_.size(); }

private:
    std::vector<ZoneSnapshot> states_;
    std::size_t at_ = 0;
};

} // namespace arrays
