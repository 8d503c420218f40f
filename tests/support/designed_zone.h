#pragma once
// A designed rectangular zone for the acoustic tests: L x W ft laid out as
// the designer's rules store it (4 x 3 speakers 10 ft apart, 5 ft from the
// walls, the masking speaker, below 12 ft, mineral tile, a 3-6 ft plenum),
// in zone z of `wk` (a fresh project when none is given).
#include "store/codes.h"
#include "store/store.h"

namespace testsupport {

inline void DesignRectZone(store::ProjectRecord& wk, int z, int32_t L, int32_t W, int16_t location)
{
    wk.RoomShape[z] = store::ShapeRect;
    wk.RoomLeng[z] = L;
    wk.RoomWidth[z] = W;
    wk.ZoneSpkrModel[z] = store::ModelMasking;
    wk.ZoneSpkrLocation[z] = location;
    wk.ZoneCeilHeight[z] = store::CeilBelow12;
    wk.ZoneCeilMaterial[z] = store::MaterialMineralTile;
    wk.ZonePlenumDepth[z] = store::PlenumThreeToSix;
    wk.SubALengCount[z] = 4;
    wk.SubALengSpacing[z] = 10;
    wk.SubALengEnd[z] = 5;
    wk.SubAWidthCount[z] = 3;
    wk.SubAWidthSpacing[z] = 10;
    wk.SubAWidthEnd[z] = 5;
    wk.ZoneArraySpkrs[z] = 12;
}

inline store::ProjectRecord RectZone(int32_t L, int32_t W, int16_t location)
{
    store::ProjectRecord wk;
    DesignRectZone(wk, 1, L, W, location);
    return wk;
}

} // namespace testsupport
