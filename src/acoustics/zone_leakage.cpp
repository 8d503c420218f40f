#include "acoustics/zone_leakage.h"

#include "acoustics/bands.h"
#include "store/codes.h"

#include <array>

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
    for (int n : {z - 1, z + 1})
        if (n >= 1 && n <= store::MaxZones && ZoneHasArray(wk, n) && SharesCeiling(wk, z, n)) out.push_back(n);
    return out;
}

ZoneLevels AddLeakage(const ZoneModel& own, ZoneLevels levels, const std::vector<PlacedNeighbour>& neighbours)
{
    if (!levels.ok()) return levels;
    std::array<float, BandCount> aEnergy{};
    for (int b = 0; b < BandCount; ++b) aEnergy[std::size_t(b)] = float(LevelToEnergy(AWeighting()[std::size_t(b)]));
    bool added = false;
    for (const PlacedNeighbour& n : neighbours) {
        if (!n.model || !n.model->error.isEmpty()) continue;
        field::Zone leak = own.zone;  // this room's listeners, ceiling and plenum
        leak.reverberant = false;
        leak.direct = true;
        leak.groups = n.model->zone.groups;
        for (field::SpeakerGroup& g : leak.groups)
            for (field::Speaker& s : g.speakers) {
                s.xFt += n.dxFt;
                s.yFt += n.dyFt;
            }
        const field::Prediction p = field::PredictGrid(leak, levels.map.grid);
        if (!p.ok() || p.map.bandEnergy.size() != levels.map.bandEnergy.size()) continue;
        for (std::size_t k = 0; k < p.map.bandEnergy.size(); ++k) levels.map.bandEnergy[k] += p.map.bandEnergy[k];
        added = true;
    }
    if (!added) return levels;
    std::vector<float> inside;
    for (std::size_t k = 0; k < levels.map.dBA.size(); ++k) {
        float a = 0.0f;
        for (int b = 0; b < BandCount; ++b) a += levels.map.bandEnergy[k * BandCount + std::size_t(b)] * aEnergy[std::size_t(b)];
        // the sum of the own and the leaked energy: never below the own level
        levels.map.dBA[k] = std::max(levels.map.dBA[k], float(EnergyToLevel(a)));
        if (levels.inside[k]) inside.push_back(levels.map.dBA[k]);
    }
    levels.stats = field::Statistics(inside);
    return levels;
}

ZoneLevels PredictZoneLevelsWithLeakage(const store::ProjectRecord& wk, int z, field::TableCache* cache)
{
    ZoneLevels out = PredictZoneLevels(wk, z, cache);
    const std::vector<int> near = NeighbourZones(wk, z);
    if (!out.ok() || near.empty()) return out;
    const ZoneModel own = ModelOfZone(wk, z);
    std::vector<ZoneModel> models;
    models.reserve(near.size());
    std::vector<PlacedNeighbour> placed;
    for (int n : near) {
        models.push_back(ModelOfZone(wk, n));
        // z + 1 beyond z's far length wall; z - 1 before z's x = 0 wall
        const double dx = n > z ? double(wk.RoomLeng[z]) : -double(wk.RoomLeng[n]);
        placed.push_back({&models.back(), dx, 0.0});
    }
    return AddLeakage(own, std::move(out), placed);
}

} // namespace acoustics
