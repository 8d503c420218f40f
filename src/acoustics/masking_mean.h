#pragma once
// What the speech privacy takes of a zone's predicted masking: the band
// levels' energy mean over the room's points and the mean of the points'
// A-weighted levels, both worked out from the band energies, so they stand
// for the drive the energies were predicted at whatever a view later does
// to the map's levels. A prediction works them out as it sums the map
// (ZoneLevels::meanBands, meanPointDba); levels made otherwise (a test's)
// have them from the map's band energies.
#include "acoustics/zone_model.h"

namespace acoustics {

struct MaskingMean {
    Spectrum bands{};  // dB per band
    double dba = 0;    // the mean of the points' dBA
    bool ok = false;   // false: no point inside the room, or no band energies
};

MaskingMean MaskingMeanOf(const ZoneLevels& levels);

} // namespace acoustics
