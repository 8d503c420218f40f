#pragma once
// The design "Print Arrays" benchmarks print: all 30 zones designed
// (rectangles, the four notched rooms, triangles and cores in turn, each 120
// by 80 ft with dense grids and deletions), in the project data and the
// edit buffer.
#include "large_design.h"

#include "arrays/sub_arrays.h"
#include "store/codes.h"
#include "store/shared.h"
#include "store/store.h"

namespace benchplans {

// Zone z of the benchmarks' large designs: a room of `shape`, 120 by 80 ft,
// with four dense sub-arrays, 100 speakers and 40 deletions.
inline void PutPlanZone(store::ProjectRecord& p, int z, int16_t shape)
{
    p.RoomShape[z] = shape;
    p.RoomLeng[z] = 120;
    p.RoomWidth[z] = 80;
    p.ZoneArea[z] = 9600;
    p.ExclLeng[z] = 40;
    p.ExclWidth[z] = 30;
    p.CoreLengPos[z] = 40;
    p.CoreWidthPos[z] = 25;
    // below an upper notch (30 ft deep) four rows of the main array fill
    // what is left of the room; seven would reach past its far wall
    const bool upperNotch = shape == store::ShapeUpperLeftNotch || shape == store::ShapeUpperRightNotch;
    arrays::PutSub(p, z, arrays::SubId::A, {10, 12, 6.0f, upperNotch ? 4 : 7, 11, 7.0f});
    arrays::PutSub(p, z, arrays::SubId::B, {6, 12, 6.0f, 3, 10, 5.0f});
    arrays::PutSub(p, z, arrays::SubId::C, {4, 10, 5.0f, 7, 11, 7.0f});
    arrays::PutSub(p, z, arrays::SubId::D, {3, 12, 8.0f, 2, 12, 7.0f});
    p.ZoneSpkrCount[z] = 100;
    p.ZoneArraySpkrs[z] = 100;
    p.ZoneSpkrModel[z] = 5;
    p.ZoneSpkrLocation[z] = z % 2 ? store::LocUnderFloor : store::LocAboveCeiling;
    p.ZoneCeilMaterial[z] = 1;
    p.ZoneTap[z] = 1;
    p.DelSpkrCount[z] = 40;
    for (int k = 1; k <= 40; ++k) {
        p.DelSpkrX[z][k] = float(6 + 12 * (k % 10));
        p.DelSpkrY[z][k] = float(7 + 11 * (k % 7));
    }
}

inline void LargeDesign()
{
    store::ResetStore();
    store::InitNameTables(QString());
    testsupport::FillSpeakerModels(store::Cat(), 10, QStringLiteral("SPK-"));
    store::ProjectRecord& p = store::Prj();
    p.OwnerData[0] = "Quiet Office Systems";
    p.ClientData[1] = "ACME OFFICES";
    p.ClientData[8] = "HEADQUARTERS";
    p.SystemType = store::SysLarge;
    const int16_t shapes[] = {store::ShapeRect,        store::ShapeUpperLeftNotch, store::ShapeUpperRightNotch,
                              store::ShapeLowerLeftNotch, store::ShapeLowerRightNotch, store::ShapeLeftTriangle,
                              store::ShapeCore};
    for (int z = 1; z <= store::MaxZones; ++z) {
        const int16_t shape = shapes[(z - 1) % 7];
        PutPlanZone(p, z, shape);
    }
    store::CopyToEditBuffer();
}

} // namespace benchplans
