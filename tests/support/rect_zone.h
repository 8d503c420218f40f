#pragma once
// A designed zone for the tests of the predicted levels: zone 1 of a fresh
// project, a rectangular room of L x W ft with four by three masking
// speakers 10 ft apart and 5 ft from the walls, laid out by the real rules;
// the ceiling below 12 ft, a 3-6 ft plenum, the speaker location and the
// ceiling material given; an open ceiling's deck at 18 ft, its speakers
// hung at 15 ft.
#include "store/store.h"

namespace testsupport {

inline store::ProjectRecord RectZoneProject(int32_t L, int32_t W, int16_t location,
                                            int16_t material = store::MaterialMineralTile)
{
    store::ProjectRecord wk;
    const int z = 1;
    wk.ZoneCount = 1;
    wk.RoomShape[z] = store::ShapeRect;
    wk.RoomLeng[z] = L;
    wk.RoomWidth[z] = W;
    wk.ZoneSpkrModel[z] = store::ModelMasking;
    wk.ZoneSpkrLocation[z] = location;
    wk.ZoneCeilHeight[z] = store::CeilBelow12;
    wk.ZoneCeilMaterial[z] = material;
    wk.ZonePlenumDepth[z] = store::PlenumThreeToSix;
    wk.ZoneStructHeight[z] = 18;
    wk.ZoneHangHeight[z] = 15;
    wk.SubALengCount[z] = 4;
    wk.SubALengSpacing[z] = 10;
    wk.SubALengEnd[z] = 5;
    wk.SubAWidthCount[z] = 3;
    wk.SubAWidthSpacing[z] = 10;
    wk.SubAWidthEnd[z] = 5;
    wk.ZoneArraySpkrs[z] = 12;
    return wk;
}

} // namespace testsupport
