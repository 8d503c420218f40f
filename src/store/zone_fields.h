#pragma once
// The stored fields of one zone, taken from the project's field table
// (project_layout.h): every entry of a per-zone member at the zone's index,
// with the zone's deleted speaker positions. The three channel arrays
// (ChanSpkrCount, AmpChanGenChan, AmpChanSpkrCount) share the zones' bounds
// but are indexed by channel number: they are not a zone's.
//
// The designer's undo history keeps a zone's values this way, and
// "Duplicate Zone..." copies them from one zone number to another; a member
// added to the field table is kept and copied without a change here.
#include <vector>

#include "store/project_layout.h"
#include "store/store.h"

namespace store {

// A field of the table that holds one entry (or one row of entries) per zone.
bool IsZoneField(const layout::Field& f);
// A zone field that places the zone in the zoning (its generator and
// amplifier channels, the channel's function name) or names it (the
// descriptor): a copy of another zone's design keeps the target's own.
bool IsZonePlaceField(const layout::Field& f);

// The values of every zone field of zone z, in the table's order.
struct ZoneValues {
    std::vector<layout::Value> values;
    bool operator==(const ZoneValues&) const = default;
};

ZoneValues ReadZone(const ProjectRecord& p, int z);
// Writes values read by ReadZone back into zone z (any zone number).
// withPlace false leaves the zone's place fields (IsZonePlaceField) as they are.
void WriteZone(ProjectRecord& p, int z, const ZoneValues& v, bool withPlace = true);

// The names of the zone fields whose entries differ between zone a of p and
// zone b of q (tests and checks).
std::vector<const char*> ZoneDifferences(const ProjectRecord& p, int a, const ProjectRecord& q, int b,
                                         bool withPlace = true);

} // namespace store
