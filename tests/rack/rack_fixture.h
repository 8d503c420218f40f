#pragma once
// A catalogue for the rack tests: generators, amplifiers (rows 1 and 7
// half-width, row 5 a full-width 20 W unit), racks of 10 to 42 units with
// their doors, the two blank-panel tables, monitor panels, the zone panel,
// the equalizer and the zone control, with weights chosen so that sums are
// easy to check.
#include <QString>

#include "store/store.h"

namespace rack_test {

inline store::CatalogItem Item(const QString& model, int16_t height, float weight, float price = 100)
{
    store::CatalogItem c;
    c.model = model;
    c.Name = model + " name";
    c.Height = height;
    c.Weight = weight;
    for (int k = 1; k <= 4; ++k) c.Price[k] = price * k;
    return c;
}

inline void FillRackCatalogue(store::ProductCatalogue& cat)
{
    cat = store::ProductCatalogue{};
    cat.GenTable[1] = Item("HRT5347K", 1, 6.5f);
    cat.GenTable[2] = Item("DLV-KR36", 2, 12);
    cat.GenTable[3] = Item("DLV-KR36S", 2, 12.5f);
    cat.GenRows = 3;
    struct A { const char* m; int16_t p; int16_t h; float w; };
    const A amps[] = {{"MA35H", 35, 1, 9.5f},  {"MA120", 120, 2, 24},  {"MA240", 240, 2, 34}, {"TW365K", 120, 2, 26},
                      {"MA20H", 20, 1, 7.5f},  {"NV258", 200, 2, 38},  {"MA60", 60, 1, 14}};
    for (int r = 1; r <= 7; ++r) {
        auto& a = cat.AmpTable[r];
        a.model = amps[r - 1].m;
        a.Name = a.model + " name";
        a.Power = amps[r - 1].p;
        a.Channels = r == 6 ? 2 : 1;
        a.Height = amps[r - 1].h;
        a.Weight = amps[r - 1].w;
    }
    cat.AmpRows = 7;
    const int16_t heights[] = {10, 14, 18, 21, 24, 28, 32, 42};
    const float rackW[] = {38, 46, 55, 62, 70, 82, 95, 120};
    const float doorW[] = {9, 11, 13.5f, 15, 17, 19.5f, 22, 30};
    for (int r = 1; r <= 8; ++r) {
        cat.RackTable[r] = Item(QString("WRC-%1").arg(heights[r - 1]), heights[r - 1], rackW[r - 1], 500);
        cat.DoorTable[r] = Item(QString("WRD-%1").arg(heights[r - 1]), heights[r - 1], doorW[r - 1], 150);
    }
    cat.RackRows = 8;
    cat.DoorRows = 8;
    for (int k = 1; k <= 4; ++k) {
        cat.PanelTable[k] = Item(QString("BP-%1").arg(k), int16_t(k), 1.0f * k);
        cat.Panel1Table[k] = Item(QString("BPV-%1").arg(k), int16_t(k), 0.5f * k);
    }
    cat.PanelRows = 4;
    cat.Panel1Rows = 4;
    cat.ZoneCtrlTable[1] = Item("ZC-100", 0, 1.25f);
    cat.ZoneCtrlRows = 1;
    cat.MiscTable[store::ZonePanel] = Item("ZRS-6", 1, 4.5f);
    cat.MiscTable[store::RackAccessory] = Item("RAK-5", 0, 0.5f);
    cat.MiscTable[store::AmpMount] = Item("RMK-F", 0, 1.5f);
    cat.MiscTable[store::SmallAmpMount] = Item("RMK-H", 0, 1.8f);
    cat.MiscTable[store::Equalizer] = Item("FVD472", 1, 8);
    cat.MonitorTable[1] = Item("MP-1", 1, 5);
    cat.MonitorTable[2] = Item("MP-2", 2, 7.5f);
    cat.MonitorTable[3] = Item("MP-8", 2, 8.5f);
    cat.MonitorTable[4] = Item("MP-TS", 1, 5.5f);
    cat.MonitorRows = 4;
}

// Rack rows of the fixture.
constexpr int16_t Rack10 = 1, Rack14 = 2, Rack18 = 3, Rack21 = 4, Rack24 = 5, Rack28 = 6, Rack32 = 7, Rack42 = 8;

// A one-zone system on the one-channel generator with the equalizer and a
// half-width 35 W amplifier on the small mount, in a rack cabinet.
inline void SmallRackSystem(store::ProjectRecord& w)
{
    w.SystemType = store::SysOneZone;
    w.SmallGenOption = 2;
    w.MountClass = 1;
    w.MountingOption = 3;
    w.GenRow = 1;
    w.GenQty = 1;
    w.EqualizerQty = 1;
    w.AmpRow = 1;
    w.AmpQty = 1;
    w.SmallAmpMountQty = 1;
    w.ZoneCount = 1;
    w.ZoneSpkrCount[1] = 20;
}

// A six-zone system with three zones, which the rack cabinet was forced on:
// the four-channel generator, the 120 W amplifier with the generator slot on
// a full-width mount, one zone panel and three zone controls.
inline void ForcedRackMultiZone(store::ProjectRecord& w)
{
    w.SystemType = store::SysMultiZone;
    w.SmallGenOption = 5;
    w.MountClass = 1;
    w.MountingOption = 3;
    w.GenRow = 2;
    w.GenQty = 1;
    w.AmpRow = 4;
    w.AmpQty = 1;
    w.AmpMountQty = 1;
    w.ZonePanelQty = 1;
    w.ZoneCtrlCount = 3;
    w.ZoneCount = 3;
    for (int z = 1; z <= 3; ++z) w.ZoneSpkrCount[z] = 10 * z;
}

// The large system with eight generator channels (two generators), ten
// amplifier channels (five amplifiers), 25 zones (five zone panels) and a
// monitor panel.
inline void LargeWithMonitor(store::ProjectRecord& w)
{
    w.SystemType = store::SysLarge;
    w.MountClass = 1;
    w.GenRow = 2;
    w.GenQty = 2;
    w.GenChanCt = 8;
    w.AmpRow = 6;
    w.AmpQty = 5;
    w.ZoneCtrlCount = 25;
    w.ZonePanelQty = 5;
    w.ZoneCount = 25;
    w.MonitorQty = 1;
    w.MonitorRow = 2;
    for (int z = 1; z <= 25; ++z) {
        w.ZoneSpkrCount[z] = 10;
        w.ZoneChan[z] = static_cast<int16_t>((z - 1) % 8 + 1);
        w.ZoneAmpChan[z] = static_cast<int16_t>((z - 1) % 10 + 1);
    }
}

} // namespace rack_test
