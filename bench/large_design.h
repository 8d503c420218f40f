#pragma once
// What the benchmarks share: the large design they price, print and export,
// and the sample catalogue. The application object is made by bench_main.cpp.
#include <benchmark/benchmark.h>
#include "support/test_paths.h"

#include "store/catalogue_loader.h"
#include "store/codes.h"
#include "store/store.h"
#include "support/test_designs.h"

namespace benchdesign {

// The full large design of the printout tests with every row it lacks:
// two generators, maskers with their power supplies, the generator amplifier,
// the small amplifier mount, a shelf, ten speaker models, four vented blank
// panel sizes, 30 zones and all fifteen service lines.
inline store::ProjectRecord LargeDesign()
{
    store::ProjectRecord w;
    testsupport::FullLargeDesign(w);
    w.GenQty = 2;
    w.MaskerQty = 2;
    w.MaskerRow = 1;
    w.PowerSupplyQty = 2;
    w.AmpQty = 5;
    w.GenAmpQty = 1;
    w.RearSupportQty = 5;
    w.SmallAmpMountQty = 1;
    w.ZonePanelQty = 5;
    w.ZoneCtrlCount = 30;
    w.ZoneCtrlQty[1] = 30;
    w.ShelfQty = 1;
    w.ShelfKind = 1;
    for (int i = 1; i <= 10; ++i) w.SpkrModelTotals[i] = int16_t(40 + 7 * i);
    w.TotalSpkrs = 855;
    w.ZoneCount = 30;
    w.RackAccessoryQty = 4;
    for (int i = 1; i <= 4; ++i) w.BlankPanelQtyL[i] = int16_t(i);
    testsupport::PutRackAndDoor(w, 32, {600, 700, 800, 900}, {170, 190, 210, 230});
    for (int i = 1; i <= 6; ++i) {
        w.LaborCost[i] = 100.0f * float(i);
        w.LaborPrice[i] = 130.0f * float(i);
    }
    for (int i = 1; i <= 9; ++i) {
        w.OtherCost[i] = 10.0f * float(i);
        w.OtherPrice[i] = 12.5f * float(i);
    }
    return w;
}

// The sample catalogue of the program folder, loaded into the store.
inline bool LoadCatalogue(benchmark::State& state)
{
    store::ResetStore();
    const store::CatalogueLoadResult r = store::LoadProductData(testpaths::AppDir());
    if (!r.ok) state.SkipWithError(("catalogue load failed: " + r.description).toStdString().c_str());
    return r.ok;
}

} // namespace benchdesign
