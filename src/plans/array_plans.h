#pragma once
// Entry point of the speaker array plan printouts: one printed page with the
// plan of a zone's array, read from the edit buffer, chosen by the zone's
// room shape. Nothing is printed when the zone has no array (RoomLeng < 1).
#include <cstdint>

namespace plans {

// Prints the plan of `zone` (0 to 30). Returns false when nothing was printed.
// The plan printouts for each room shape come with the plans subsystem; until
// then this prints nothing.
bool PrintZoneArrayPlan(int16_t zone);

} // namespace plans
