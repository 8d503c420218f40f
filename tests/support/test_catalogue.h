#pragma once
// Small catalogues of the rule and window tests. The zoning tests' store:
// name tables, amplifier row 6 of the given power (the channel capacity), the
// small amplifier rows and the speaker rows with model codes the tests can
// recognise. The System Size tests' catalogue: explicit amplifier bands.
#include <QString>
#include <initializer_list>

#include "store/shared.h"
#include "store/store.h"
#include "support/test_designs.h"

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
    testsupport::FillSpeakerModels(cat, 9, QStringLiteral("SP"), true);
}

struct SizeAmp {
    int row;
    int16_t power;
    float weight;
};
// The System Size tests' catalogue in the store: amplifier rows 1 (35 W),
// 7 (60 W), 2 (120 W), 3 (240 W) and the generator amplifier 4 (120 W), or
// the rows given, with model codes "AMP<row>" when asked; 7 amplifier and 9
// speaker rows.
inline void FillSizeCatalogue(std::initializer_list<SizeAmp> amps = {{1, 35, 8}, {2, 120, 20}, {3, 240, 30},
                                                                      {4, 120, 22}, {7, 60, 12}},
                              bool models = false)
{
    auto& c = store::Cat();
    for (const SizeAmp& a : amps) {
        if (models) c.AmpTable[a.row].model = QStringLiteral("AMP%1").arg(a.row);
        c.AmpTable[a.row].Power = a.power;
        c.AmpTable[a.row].Weight = a.weight;
    }
    c.AmpRows = 7;
    c.SpkrRows = 9;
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
