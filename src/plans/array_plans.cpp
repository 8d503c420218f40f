#include "plans/array_plans.h"

#include "store/store.h"

namespace plans {

bool PrintZoneArrayPlan(int16_t zone)
{
    if (!store::ZoneArr<int>::inRange(zone)) return false;
    if (store::Wk().RoomLeng[zone] < 1) return false;
    switch (store::Wk().RoomShape[zone]) {
    default:
        // No plan printout for this room shape yet.
        return false;
    }
}

} // namespace plans
