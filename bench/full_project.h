#pragma once
// The largest project a file holds: every zone designed, every deleted
// position used, every price filled (the save, load and recovery benchmarks).
#include <QString>

#include "store/store.h"

namespace {

// Every zone designed, every deleted position used, every price filled.
inline void fillFullProject()
{
    store::ResetStore();
    store::ProjectRecord& p = store::Prj();
    store::St().ProjectStage = 7;
    for (int i = 1; i <= 9; ++i) p.ClientData[i] = QStringLiteral("Client text %1, with a comma").arg(i);
    for (int i = 1; i <= 9; ++i) {
        p.LaborMarkup[i] = 1.0f + i / 7.0f;
        p.OtherMarkup[i] = 1.0f + i / 9.0f;
        p.OtherCost[i] = 100.0f * i / 3.0f;
        p.OtherPrice[i] = 130.0f * i / 3.0f;
        p.ChanFunction[i] = int16_t(i % 7);
    }
    p.ZoneCount = 30;
    p.SystemType = 6;
    for (int z = 1; z <= store::MaxZones; ++z) {
        p.RoomShape[z] = int16_t(1 + z % 8);
        p.RoomLeng[z] = 80 + z;
        p.RoomWidth[z] = 60 + z;
        p.ExclLeng[z] = z / 3.0f;
        p.ZoneSpkrCount[z] = int16_t(40 + z);
        p.ZoneSpkrModel[z] = 5;
        p.ZoneTap[z] = 1;
        p.ZoneChan[z] = int16_t(1 + z % 8);
        p.ZoneAmpChan[z] = int16_t(1 + z % 10);
        p.ZoneFunctionName[z] = QStringLiteral("Masking Only");
        p.ZoneDescriptor[z] = QStringLiteral("Open office, floor %1").arg(z);
        p.SubALengCount[z] = 9;
        p.SubALengSpacing[z] = 12;
        p.SubALengEnd[z] = 6.5f;
        p.DelSpkrCount[z] = 120;
        for (int k = 1; k <= store::MaxDelSpkrs; ++k) {
            p.DelSpkrX[z][k] = k * 1.37f + z;
            p.DelSpkrY[z][k] = k * 0.73f + z / 7.0f;
        }
    }
}

} // namespace
