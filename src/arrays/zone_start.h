#pragma once
// The designer's zone in the edit buffer as a new design starts, the room
// shape and drawing scale chosen, and the counts Done hands back: what each
// step writes into the record and the designer's state. The designer window
// calls these and writes no record field itself.
#include <QString>
#include <cstdint>

#include "arrays/design_state.h"

namespace store {
struct ProjectRecord;
}

namespace arrays {

// A zone with no location yet: no deletions, the default open distance,
// dimensions in feet and the rectangular room (a room of any outline taken
// from a drawing stays as it is).
void StartNewZone(store::ProjectRecord& wk, int z, DesignState& s);

// Whether zone z's room is an outline (store/room_outline.h) it holds.
bool HasOutlineRoom(const store::ProjectRecord& wk, int z);

// Everything the design of zone z holds cleared in the edit buffer only
// (Cancel leaves the project's zone as it was): the speaker counts, the room
// (but a room of any outline, whose bounding size goes into the plan values)
// and its notch or core, the sub-arrays, the conditions and the recorded
// ones, the added speakers. `maskerCaller`: the second rave-vezudu's masker
// zone, whose total is this zone's own count (every other system's total
// covers the whole design and stays).
void ResetZoneDesign(store::ProjectRecord& wk, int z, DesignState& s, bool maskerCaller);

// The room shape chosen (store::RoomShapeCode).
void SetRoomShape(store::ProjectRecord& wk, int z, int16_t shape);

// The drawing scale's reference inches typed (digits only: the box filters
// the rest), whole inches rounded half to even, bounded.
void SetReferenceInches(store::ProjectRecord& wk, const QString& digits);
// The reference's sixteenths chosen (row i of the list, 1-based).
void SetReferenceFraction(store::ProjectRecord& wk, int row);

// Done: the zone's speaker count is the array's plus the added ones
// (bounded to the 16-bit count).
void CommitSpeakerCount(store::ProjectRecord& wk, int z, int16_t added);
// Done for the second rave-vezudu's maskers: the project's total is the
// zone's array.
void HandBackMaskerTotal(store::ProjectRecord& prj, const store::ProjectRecord& wk, int z);

} // namespace arrays
