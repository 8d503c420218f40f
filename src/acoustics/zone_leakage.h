#pragma once
// Masking sound that leaks into a zone from its neighbours through a shared
// ceiling space, added to the zone's own predicted field.
//
// The project holds no floor plan of where its zones lie, so which zones
// neighbour is an assumption, and a deliberately narrow one:
//  - zones z and z + 1 (both 1 .. 30, both with a laid-out array) are
//    neighbours, as a designer numbers adjoining areas of a floor in turn;
//  - they share a ceiling only when both have their speakers above a
//    suspended ceiling, or both in an open ceiling space, with the same
//    ceiling height choice (and for open ceilings the same structure
//    height): one continuous plenum or open space. Speakers in the ceiling
//    or under an access floor never leak;
//  - zone z + 1 adjoins zone z along z's far length wall (x = length of z),
//    their y = 0 walls in line.
// What leaks is the neighbour's direct path through its plenum or open
// space (deck reflection, excess attenuation along the plenum, the
// ceiling's loss) reaching the listeners of this zone; the neighbour's
// reverberant sound stays in its own room. Energies add, so leakage never
// lowers a level; it raises the points near the shared wall most.
#include "acoustics/zone_model.h"
#include "store/store.h"

#include <vector>

namespace acoustics {

// The zones that share a ceiling with zone z (at most z - 1 and z + 1).
std::vector<int> NeighbourZones(const store::ProjectRecord& wk, int z);

// Zone z's levels with the leakage of its neighbours added (the same as
// PredictZoneLevels when it has none); a paging zone gets no levels, its
// error the reason (masking_zones.h), and leaks into none. A neighbour that cannot be modelled
// leaks nothing. `cache` as PredictZoneLevels takes it. Predicted once per
// state of the zone and kept in the session (prediction_cache.h).
ZoneLevels PredictZoneLevelsWithLeakage(const store::ProjectRecord& wk, int z, field::TableCache* cache = nullptr);

// `own` with the speakers of the given neighbour models leaking into its
// grid (their direct and plenum paths through this room's ceiling; they
// add nothing to its reverberant term); offsets in feet place each
// neighbour in the zone's plan. For tests and the rule above.
struct PlacedNeighbour {
    const ZoneModel* model = nullptr;
    double dxFt = 0, dyFt = 0;
};
ZoneModel WithNeighbours(const ZoneModel& own, const std::vector<PlacedNeighbour>& neighbours);

// Zone z's model with its neighbours placed (ModelOfZone when it has none):
// what PredictZoneLevelsWithLeakage sums.
ZoneModel ModelWithNeighbours(const store::ProjectRecord& wk, int z);

} // namespace acoustics
