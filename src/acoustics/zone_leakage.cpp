#include "acoustics/zone_leakage.h"

#include "acoustics/masking_zones.h"
#include "acoustics/prediction_cache.h"
#include "store/codes.h"

namespace acoustics {

namespace {

bool SharesCeiling(const store::ProjectRecord& wk, int a, int b)
{
    const int16_t loc = wk.ZoneSpkrLocation[a];
    if (loc != wk.ZoneSpkrLocation[b]) return false;
    if (loc == store::LocAboveCeiling) return wk.ZoneCeilHeight[a] == wk.ZoneCeilHeight[b];
    if (loc == store::LocOpenCeiling) return wk.ZoneStructHeight[a] == wk.ZoneStructHeight[b];
    return false;
}

} // namespace

std::vector<int> NeighbourZones(const store::ProjectRecord& wk, int z)
{
    std::vector<int> out;
    if (z < 1 || z > store::MaxZones || !ZoneHasArray(wk, z)) return out;
    // a paging zone's speakers play no masking noise
    for (int n : {z - 1, z + 1})
        if (n >= 1 && n <= store::MaxZones && ZoneHasArray(wk, n) && SharesCeiling(wk, z, n) && CarriesMasking(wk, n))
            out.push_back(n);
    return out;
}

ZoneModel WithNeighbours(const ZoneModel& own, const std::vector<PlacedNeighbour>& neighbours)
{
    if (!own.error.isEmpty()) return own;
    // One sum over the zone's own speakers, then the neighbours' ones: each
    // leaked term is added after the own ones, so a point's level is never
    // below its level without the leakage.
    // A neighbour whose speakers cannot sit in this room's ceiling void
    // (an open ceiling hung lower than this one's) leaks nothing.
    ZoneModel all = own;
    for (const PlacedNeighbour& n : neighbours) {
        if (!n.model || !n.model->error.isEmpty()) continue;
        field::Zone leak = own.zone;  // this room's listeners, ceiling and plenum
        leak.reverberant = false;
        leak.groups = n.model->zone.groups;
        for (field::SpeakerGroup& g : leak.groups) {
            g.feedsRoom = false;
            for (field::Speaker& s : g.speakers) {
                s.xFt += n.dxFt;
                s.yFt += n.dyFt;
            }
        }
        if (!field::ZoneError(leak).isEmpty()) continue;
        for (field::SpeakerGroup& g : leak.groups) all.zone.groups.push_back(std::move(g));
    }
    return all;
}

ZoneModel ModelWithNeighbours(const store::ProjectRecord& wk, int z)
{
    const ZoneModel own = ModelOfZone(wk, z);
    const std::vector<int> near = NeighbourZones(wk, z);
    if (near.empty()) return own;
    std::vector<ZoneModel> models;
    models.reserve(near.size());
    std::vector<PlacedNeighbour> placed;
    for (int n : near) {
        models.push_back(ModelOfZone(wk, n));
        // z + 1 beyond z's far length wall; z - 1 before z's x = 0 wall
        const double dx = n > z ? double(wk.RoomLeng[z]) : -double(wk.RoomLeng[n]);
        placed.push_back({&models.back(), dx, 0.0});
    }
    return WithNeighbours(own, placed);
}

ZoneLevels PredictZoneLevelsWithLeakage(const store::ProjectRecord& wk, int z, field::TableCache* cache)
{
    // predicted once per state of the zone (prediction_cache.h)
    return *SharedZoneLevels(wk, z, cache);
}

} // namespace acoustics
