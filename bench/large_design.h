#pragma once
// The large design the benchmarks price and export: a large system with
// every kind of equipment row, 30 zones, both wires, hourly installation and
// all fifteen service lines.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "store/catalogue_loader.h"
#include "store/codes.h"
#include "store/store.h"

namespace benchdesign {

inline store::ProjectRecord LargeDesign()
{
    store::ProjectRecord w;
    w.PriceFactor = 1.05f;
    w.PriceLevel = store::PriceDirect;
    w.EquipmentMarkup = 1.35f;
    w.SystemType = store::SysLarge;
    w.MountClass = 1;
    w.ZoneCount = 30;
    w.GenQty = 2;
    w.GenRow = 3;
    w.MonitorQty = 1;
    w.MonitorRow = 3;
    w.AmpQty = 8;
    w.AmpRow = 6;
    w.Amp2Qty = 2;
    w.Amp2Row = 7;
    w.RearSupportQty = 10;
    w.EqualizerQty = 1;
    w.ZonePanelQty = 5;
    w.ZoneCtrlCount = 30;
    w.ZoneCtrlQty[1] = 30;
    w.ShelfQty = 1;
    w.ShelfKind = 1;
    int16_t total = 0;
    for (int m = 1; m <= 10; ++m) {
        w.SpkrModelTotals[m] = int16_t(40 * m);
        total = int16_t(total + 40 * m);
    }
    w.TotalSpkrs = total;
    w.RackAccessoryQty = 4;
    for (int i = 1; i <= 4; ++i) w.BlankPanelQtyL[i] = int16_t(i);
    w.RackQty = 2;
    w.RackModel = "WRC-32";
    w.RackName = "Wall rack cabinet, 32 rack units, 19 in., steel";
    w.DoorAdded = true;
    w.DoorQty = 2;
    w.DoorModel = "WRD-32";
    w.DoorName = "Locking front door for WRC-32, smoked acrylic";
    for (int k = 1; k <= 4; ++k) {
        w.RackPrice[k] = 1000.0f + float(k);
        w.DoorPrice[k] = 250.0f + float(k);
    }
    w.ZoneWireLeng = 12;
    w.HomeRunLeng = 150;
    w.ZoneWireCost = 95;
    w.HomeRunWireCost = 160;
    w.LaborMethod = store::LaborPerHour;
    w.LaborSource = store::LaborBoth;
    w.InstHrsPerSpkr = 0.75f;
    w.InstRatePerHr = 42;
    w.InstPriceHrMethod = 47.25f;
    for (int i = 1; i <= 6; ++i) {
        w.LaborCost[i] = 100.0f * float(i);
        w.LaborPrice[i] = 135.0f * float(i);
    }
    for (int i = 1; i <= 9; ++i) {
        w.OtherCost[i] = 20.0f * float(i);
        w.OtherPrice[i] = 25.0f * float(i);
    }
    return w;
}

inline void EnsureApplication()
{
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "soundmask_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// The sample catalogue of the program folder, loaded into the store.
inline bool LoadCatalogue(benchmark::State& state)
{
    EnsureApplication();
    store::ResetStore();
    const store::CatalogueLoadResult r = store::LoadProductData(APP_DIR);
    if (!r.ok) state.SkipWithError(("catalogue load failed: " + r.description).toStdString().c_str());
    return r.ok;
}

} // namespace benchdesign
