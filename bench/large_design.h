#pragma once
// The large design the benchmarks price, print and export: a large system
// with every equipment row, ten speaker models, four vented blank panels,
// 30 zones, both wires, hourly installation and all fifteen service lines;
// the application object and the sample catalogue.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtGlobal>

#include "store/catalogue_loader.h"
#include "store/codes.h"
#include "store/store.h"
#include "support/test_designs.h"

namespace benchdesign {

inline store::ProjectRecord LargeDesign()
{
    store::ProjectRecord w;
    w.PriceFactor = 1;
    w.PriceLevel = store::PriceDirect;
    w.EquipmentMarkup = 1.4f;
    w.SystemType = store::SysLarge;
    w.MountClass = 1;
    w.GenQty = 2;
    w.GenRow = 2;
    w.SchedulerQty = 1;
    w.MaskerQty = 2;
    w.MaskerRow = 1;
    w.MonitorQty = 1;
    w.MonitorRow = 3;
    w.AmpQty = 5;
    w.AmpRow = 6;
    w.Amp2Qty = 2;
    w.Amp2Row = 7;
    w.GenAmpQty = 1;
    w.AmpMountQty = 2;
    w.RearSupportQty = 5;
    w.SmallAmpMountQty = 1;
    w.EqualizerQty = 1;
    w.ZonePanelQty = 5;
    w.ZoneCtrlCount = 30;
    w.ZoneCtrlQty[1] = 30;
    w.ShelfQty = 1;
    w.ShelfKind = 1;
    for (int i = 1; i <= 10; ++i) w.SpkrModelTotals[i] = int16_t(40 + 7 * i);
    w.RackAccessoryQty = 4;
    for (int i = 1; i <= 4; ++i) w.BlankPanelQtyL[i] = int16_t(i);
    testsupport::PutRackAndDoor(w, 32, {600, 700, 800, 900}, {170, 190, 210, 230});
    w.PowerSupplyQty = 2;
    w.TotalSpkrs = 855;
    w.ZoneCount = 30;
    w.ZoneWireLeng = 12;
    w.HomeRunLeng = 150;
    w.ZoneWireCost = 95;
    w.HomeRunWireCost = 140;
    w.LaborMethod = store::LaborPerHour;
    w.LaborSource = store::LaborBoth;
    w.InstRatePerHr = 42;
    w.InstHrsPerSpkr = 0.75f;
    w.InstPriceHrMethod = 47.25f;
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

// The application object: a QApplication (the printouts and picture boxes
// need one), on the offscreen platform when none is chosen. Qt also finds its
// SQL driver plugins through it.
inline void EnsureApplication()
{
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "soundmask_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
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
