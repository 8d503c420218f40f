#pragma once
// A small store for the zoning tests: name tables, amplifier row 6 of the
// given power (the channel capacity), the small amplifier rows and the
// speaker rows with model codes the tests can recognise.
#include <QString>

#include "store/shared.h"
#include "store/store.h"

namespace zoning_test {

inline void FillZoningCatalogue(int16_t largeAmpPower = 200)
{
    auto& cat = store::Cat();
    const int16_t powers[] = {40, 60, 100, 150, 80, largeAmpPower, 75, 0, 0, 0};
    for (int r = 1; r <= 7; ++r) {
        cat.AmpTable[r].model = QString("AMP%1").arg(r);
        cat.AmpTable[r].Name = QString("Amplifier %1").arg(r);
        cat.AmpTable[r].Power = powers[r - 1];
        cat.AmpTable[r].Channels = r == 6 ? 2 : 1;
    }
    cat.AmpRows = 7;
    for (int r = 1; r <= 9; ++r) {
        cat.SpkrTable[r].model = QString("SP%1").arg(r);
        cat.SpkrTable[r].Name = QString("Speaker %1").arg(r);
    }
    cat.SpkrRows = 9;
}

// A fresh store with DefTap set in the project data and in the buffer.
inline void ResetZoningStore(int16_t defTap = 1, int16_t largeAmpPower = 200)
{
    store::ResetStore();
    store::InitNameTables(QStringLiteral("/tmp"));
    FillZoningCatalogue(largeAmpPower);
    store::Prj().DefTap = defTap;
    store::Wk().DefTap = defTap;
}

// Puts a complete zone into a record: channel, tap, count, model.
inline void PutZone(store::ProjectRecord& r, int z, int16_t chan, int16_t tap, int16_t count, int16_t model = 5)
{
    r.ZoneChan[z] = chan;
    r.ZoneTap[z] = tap;
    r.ZoneSpkrCount[z] = count;
    r.ZoneArraySpkrs[z] = count;
    r.ZoneSpkrModel[z] = model;
    if (z > r.ZoneCount) r.ZoneCount = static_cast<int16_t>(z);
}

} // namespace zoning_test
