#pragma once
// A designed zone for the tests of the predicted levels: a rectangular room
// of L x W ft with four by three masking speakers 10 ft apart and 5 ft from
// the walls, laid out by the real rules; the ceiling below 12 ft, a 3-6 ft
// plenum, the speaker location and the ceiling material given; an open
// ceiling's deck at 18 ft, its speakers hung at 15 ft. The store's catalogue
// is given the masking speaker's typical acoustic data when it has none (a
// test without the product database), since a prediction takes the
// speaker's data from there.
#include "store/codes.h"
#include "store/store.h"

#include <algorithm>

namespace testsupport {

// The masking speaker's typical acoustic data in the store's catalogue,
// unless it has its own.
inline void GiveCatalogueTypicalAcoustics()
{
    store::ProductCatalogue& cat = store::Cat();
    if (cat.SpkrRows >= store::ModelMasking && cat.AcousticRows >= store::ModelMasking) return;
    for (int r = 1; r <= store::ModelMasking; ++r) {
        if (r > cat.SpkrRows && cat.SpkrTable[r].model.isEmpty()) cat.SpkrTable[r].model = QStringLiteral("SP%1").arg(r);
        if (r > cat.AcousticRows) cat.AcousticTable[r] = store::TypicalSpeakerAcoustics(r);
    }
    cat.SpkrRows = std::max<int16_t>(cat.SpkrRows, store::ModelMasking);
    cat.AcousticRows = std::max<int16_t>(cat.AcousticRows, store::ModelMasking);
}

// The zone as zone z of `wk` (other zones stay as they are).
inline void DesignRectZone(store::ProjectRecord& wk, int z, int32_t L, int32_t W, int16_t location,
                           int16_t material = store::MaterialMineralTile)
{
    GiveCatalogueTypicalAcoustics();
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
}

// The zone as zone 1 of a fresh project.
inline store::ProjectRecord RectZoneProject(int32_t L, int32_t W, int16_t location,
                                            int16_t material = store::MaterialMineralTile)
{
    store::ProjectRecord wk;
    wk.ZoneCount = 1;
    DesignRectZone(wk, 1, L, W, location, material);
    return wk;
}

} // namespace testsupport
