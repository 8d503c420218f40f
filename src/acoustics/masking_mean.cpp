#include "acoustics/masking_mean.h"

#include <cmath>

namespace acoustics {

MaskingMean MaskingMeanOf(const ZoneLevels& levels)
{
    MaskingMean m;
    // A prediction works both figures out as it sums the map, whether or
    // not the map keeps its band energies: the same arithmetic as below.
    if (levels.meanPoints > 0) {
        if (!std::isfinite(levels.meanPointDba)) return m;
        m.bands = levels.meanBands;
        m.dba = levels.meanPointDba;
        m.ok = true;
        return m;
    }
    const std::size_t points = levels.inside.size();
    if (points == 0 || levels.map.bandEnergy.size() != points * BandCount) return m;
    const Spectrum& aw = AWeighting();
    std::array<double, BandCount> aEnergy{}, sum{};
    for (int b = 0; b < BandCount; ++b) aEnergy[std::size_t(b)] = LevelToEnergy(aw[b]);
    double dbaSum = 0;
    std::size_t n = 0;
    for (std::size_t k = 0; k < points; ++k) {
        if (!levels.inside[k]) continue;
        const float* e = levels.map.bandEnergy.data() + k * BandCount;
        double a = 0;
        for (int b = 0; b < BandCount; ++b) {
            sum[std::size_t(b)] += e[b];
            a += e[b] * aEnergy[std::size_t(b)];
        }
        dbaSum += EnergyToLevel(a);
        ++n;
    }
    if (n == 0 || !std::isfinite(dbaSum)) return m;
    for (int b = 0; b < BandCount; ++b) m.bands[b] = EnergyToLevel(sum[std::size_t(b)] / double(n));
    m.dba = dbaSum / double(n);
    m.ok = true;
    return m;
}

} // namespace acoustics
