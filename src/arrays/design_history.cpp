/*
 * Snapshots one zone of the edit buffer along with the project and designer values tied to it,
 * restores them, and keeps them as a linear undo list. Record cuts off the states ahead of at_
 * before appending. Undo and Redo only move at_ and return a pointer into the vector, which a
 * later Start or Record may invalidate.
 */
#include "arrays/design_history.h"

#include <utility>

namespace arrays {

ZoneSnapshot TakeSnapshot(const store::ProjectRecord& wk, const store::ProjectRecord& prj, int z,
                          const DesignState& s)
{
    ZoneSnapshot snap;
    snap.zone = store::ReadZone(wk, z);
    if (const store::RoomOutline* o = store::ZoneOutline(wk, z)) snap.outline = *o;
    // Outside the zone range, and without a module, these fields keep their 0 defaults.
    if (z >= 0 && z <= store::MaxZones) snap.recordedAddedSpkrs = prj.ZoneAddedSpkrs[z];
    snap.addedSpkrCount = s.AddedSpkrCount;
    if (s.module) {
        snap.spacingOffset = s.module->SpacingOffset;
        snap.baseSpacing = s.module->BaseSpacing;
    }
    return snap;
}

void RestoreSnapshot(store::ProjectRecord& wk, store::ProjectRecord& prj, int z, DesignState& s,
                     const ZoneSnapshot& snap)
{
    if (z < 0 || z > store::MaxZones) return;
    store::WriteZone(wk, z, snap.zone);
    // Written whenever either side has an outline, so an outline in the buffer is overwritten even
    // when the snapshot holds none.
    if (snap.outline || store::ZoneOutline(wk, z)) store::PutZoneOutline(wk, z, snap.outline);
    prj.ZoneAddedSpkrs[z] = snap.recordedAddedSpkrs;
    s.AddedSpkrCount = snap.addedSpkrCount;
    s.DelSpkrNr = wk.DelSpkrCount[z];
    if (s.module) {
        s.module->SpacingOffset = snap.spacingOffset;
        s.module->BaseSpacing = snap.baseSpacing;
    }
}

void DesignHistory::Start(ZoneSnapshot opened)
{
    states_.clear();
    states_.push_back(std::move(opened));
    at_ = 0;
}

bool DesignHistory::Record(ZoneSnapshot now)
{
    if (states_.empty()) {
        Start(std::move(now));
        return false;
    }
    if (states_[at_] == now) return false;
    states_.resize(at_ + 1);
    states_.push_back(std::move(now));
    // Beyond MaxSteps + 1 states, the step at index 1 is dropped, never the opened zone.
    if (states_.size() > MaxSteps + 1) states_.erase(states_.begin() + 1);
    at_ = states_.size() - 1;
    return true;
}

const ZoneSnapshot* DesignHistory::Undo()
{
    if (!CanUndo()) return nullptr;
    return &states_[--at_];
}

const ZoneSnapshot* DesignHistory::Redo()
{
    if (!CanRedo()) return nullptr;
    return &states_[++at_];
}

} // namespace arrays
