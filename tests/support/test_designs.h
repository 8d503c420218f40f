#pragma once
// Pieces of the designs and catalogues the tests and the benchmarks build:
// the owner of the sample printouts, a rack cabinet with its door, and
// speaker rows with model codes a test can recognise. No test framework
// here, so the benchmarks include it too.
#include <QString>
#include "support/test_paths.h"
#include <QStringList>
#include <array>
#include <cstdint>

#include "store/catalogue.h"
#include "store/catalogue_loader.h"
#include "store/codes.h"
#include "store/store.h"

namespace testsupport {

// A fresh store with the sample catalogue of the program folder the build
// made (testpaths::AppDir()); false when it cannot be read.
inline bool LoadProgramCatalogue()
{
    store::ResetStore();
    return store::LoadProductData(testpaths::AppDir()).ok;
}

// The owner every sample printout carries in its page frame (OwnerData 0 to 6).
inline const QStringList& SampleOwner()
{
    static const QStringList owner{"Quiet Office Systems", "12 Harbor Road", "Springfield", "IL", "62701",
                                   "217-555-0100", "217-555-0101"};
    return owner;
}
inline void PutSampleOwner(store::ProjectRecord& r)
{
    for (int i = 0; i <= 6; ++i) r.OwnerData[i] = SampleOwner()[i];
}

// A wall rack cabinet of `units` rack units ("WRC-<units>") and its locking
// door ("WRD-<units>"), qty of each, with the four prices of each.
inline void PutRackAndDoor(store::ProjectRecord& w, int units, const std::array<float, 4>& rackPrices,
                           const std::array<float, 4>& doorPrices, int16_t qty = 1)
{
    w.RackQty = qty;
    w.RackModel = QStringLiteral("WRC-%1").arg(units);
    w.RackName = QStringLiteral("Wall rack cabinet, %1 rack units, 19 in., steel").arg(units);
    w.DoorAdded = true;
    w.DoorQty = qty;
    w.DoorModel = QStringLiteral("WRD-%1").arg(units);
    w.DoorName = QStringLiteral("Locking front door for WRC-%1, smoked acrylic").arg(units);
    for (int k = 1; k <= 4; ++k) {
        w.RackPrice[k] = rackPrices[k - 1];
        w.DoorPrice[k] = doorPrices[k - 1];
    }
}

// Speaker rows 1 to rows with model codes prefix + row ("SP1", "SPK-1"),
// and, when asked, names "Speaker <row>"; SpkrRows follows, and each row
// has the typical acoustic data of its kind.
inline void FillSpeakerModels(store::ProductCatalogue& cat, int rows, const QString& prefix = QStringLiteral("SP"),
                              bool names = false)
{
    for (int r = 1; r <= rows; ++r) {
        cat.SpkrTable[r].model = prefix + QString::number(r);
        if (names) cat.SpkrTable[r].Name = QStringLiteral("Speaker %1").arg(r);
        cat.AcousticTable[r] = store::TypicalSpeakerAcoustics(r);
    }
    cat.SpkrRows = static_cast<int16_t>(rows);
    cat.AcousticRows = static_cast<int16_t>(rows);
}


// A full small design over the sample catalogue: a rack-mounted multi-zone
// system with generator, scheduler, monitor, two amplifiers, zone panel and
// controls, two speaker models, blank panels, rack and door, wiring,
// per-speaker installation and four service lines.
inline void FullSmallDesign(store::ProjectRecord& w)
{
    w.PriceFactor = 1;
    w.PriceLevel = store::PriceDirect;
    w.EquipmentMarkup = 1.35f;
    w.SystemType = store::SysMultiZone;
    w.MountClass = 1;
    w.GenQty = 1;
    w.GenRow = 2;
    w.SchedulerQty = 1;
    w.MonitorQty = 1;
    w.MonitorRow = 1;
    w.AmpQty = 1;
    w.AmpRow = 2;
    w.Amp2Qty = 1;
    w.Amp2Row = 3;
    w.AmpMountQty = 2;
    w.ZonePanelQty = 1;
    w.ZoneCtrlCount = 4;
    w.ZoneCtrlQty[1] = 4;
    w.SpkrModelTotals[5] = 40;
    w.SpkrModelTotals[7] = 6;
    w.RackAccessoryQty = 1;
    w.BlankPanelQty[1] = 2;
    w.BlankPanelQty[3] = 1;
    PutRackAndDoor(w, 14, {610.00f, 335.50f, 457.50f, 518.50f}, {170.00f, 93.50f, 127.50f, 144.50f});
    w.TotalSpkrs = 46;
    w.ZoneCount = 4;
    w.ZoneWireLeng = 25;
    w.HomeRunLeng = 100;
    w.ZoneWireCost = 120;
    w.HomeRunWireCost = 180;
    w.LaborMethod = store::LaborPerSpkr;
    w.LaborSource = store::LaborInternalOnly;
    w.InstRatePerSpkr = 30;
    w.InstPriceSpkrMethod = 45;
    w.LaborCost[store::LaborDesign] = 200;
    w.LaborPrice[store::LaborDesign] = 300;
    w.LaborCost[store::LaborSubcontract] = 1500;
    w.LaborPrice[store::LaborSubcontract] = 1800;
    w.OtherCost[store::OtherFreight] = 75;
    w.OtherPrice[store::OtherFreight] = 90;
    w.OtherCost[store::OtherCleanup] = 50;
    w.OtherPrice[store::OtherCleanup] = 75;
}

// A full large system in a rack: generator, scheduler, monitor panel, two
// amplifier models with mounts and rear supports, equalizer, zone panels and
// controls, three speaker models, rack hardware, vented blank panels, rack
// cabinet and door, both wires, hourly installation and ten service lines.
inline void FullLargeDesign(store::ProjectRecord& w)
{
    w.PriceFactor = 1;
    w.PriceLevel = store::PriceDirect;
    w.EquipmentMarkup = 1.4f;
    w.SystemType = store::SysLarge;
    w.MountClass = 1;
    w.GenQty = 1;
    w.GenRow = 2;
    w.SchedulerQty = 1;
    w.MonitorQty = 1;
    w.MonitorRow = 3;
    w.AmpQty = 3;
    w.AmpRow = 6;
    w.Amp2Qty = 2;
    w.Amp2Row = 7;
    w.AmpMountQty = 2;
    w.RearSupportQty = 3;
    w.EqualizerQty = 1;
    w.ZonePanelQty = 2;
    w.ZoneCtrlCount = 8;
    w.ZoneCtrlQty[1] = 8;
    w.SpkrModelTotals[2] = 4;
    w.SpkrModelTotals[5] = 120;
    w.SpkrModelTotals[7] = 14;
    w.RackAccessoryQty = 3;
    w.BlankPanelQtyL[1] = 2;
    w.BlankPanelQtyL[2] = 1;
    PutRackAndDoor(w, 24, {860.00f, 473.00f, 645.00f, 731.00f}, {240.00f, 132.00f, 180.00f, 204.00f});
    w.TotalSpkrs = 138;
    w.ZoneCount = 8;
    w.ZoneWireLeng = 12;
    w.HomeRunLeng = 150;
    w.ZoneWireCost = 95;
    w.HomeRunWireCost = 140;
    w.LaborMethod = store::LaborPerHour;
    w.LaborSource = store::LaborBoth;
    w.InstRatePerHr = 42;
    w.InstHrsPerSpkr = 0.75f;
    w.InstPriceHrMethod = 47.25f;
    w.LaborCost[store::LaborDesign] = 640;
    w.LaborPrice[store::LaborDesign] = 960;
    w.LaborCost[store::LaborSubcontract] = 2200;
    w.LaborPrice[store::LaborSubcontract] = 2860;
    w.LaborCost[store::LaborEqualization] = 480;
    w.LaborPrice[store::LaborEqualization] = 720;
    w.LaborCost[store::LaborTravel] = 160;
    w.LaborPrice[store::LaborTravel] = 200;
    w.LaborCost[store::LaborPerDiem] = 225;
    w.LaborPrice[store::LaborPerDiem] = 270;
    w.OtherCost[store::OtherCleanup] = 150;
    w.OtherPrice[store::OtherCleanup] = 210;
    w.OtherCost[store::OtherConsultant] = 400;
    w.OtherPrice[store::OtherConsultant] = 520;
    w.OtherCost[store::OtherFreight] = 185.5f;
    w.OtherPrice[store::OtherFreight] = 222.6f;
    w.OtherCost[store::OtherTaxes] = 612.37f;
    w.OtherPrice[store::OtherTaxes] = 612.37f;
    w.OtherCost[store::OtherRental] = 300;
    w.OtherPrice[store::OtherRental] = 390;
}

} // namespace testsupport
