#pragma once
// Fills every member of the project data with distinct values that the
// project file reader accepts (codes and rows inside their ranges), so that
// a member that is dropped, swapped or misplaced by a file routine shows.
#include <QString>

#include "store/store.h"

namespace testfill {

struct Values {
    int n;
    explicit Values(int seed) : n(seed * 1000) {}
    // A code in lo..hi, non-zero where the range allows it.
    int16_t code(int lo, int hi)
    {
        ++n;
        const int from = lo == 0 && hi > 0 ? 1 : lo;
        return int16_t(from + n % (hi - from + 1));
    }
    int16_t count() { return int16_t(++n * 37 % 32000 + 1); }
    int16_t any() { return int16_t((++n * 7919) % 65536 - 32768); }
    int32_t big() { return int32_t(++n) * 104729 - 40000000; }
    float single() { return float(++n) / 7.0f + 0.001f; }
    bool flag() { return ++n % 3 != 0; }
    QString text()
    {
        const int m = ++n;
        return QStringLiteral("Item %1, caf\u00e9 #%2").arg(m).arg(m % 7);
    }
};

// savedOnly: leave the members the project file does not hold at their
// empty values (zone 0, ChanFunction 0 and 10, SpkrModelTotals 10, the
// defaults but LaborMethod, the owner data, NoDateWarning).
inline void FillProject(store::Store& st, bool savedOnly, int seed = 1)
{
    Values v(seed);
    store::ProjectRecord& p = st.Prj;

    for (int i = 1; i <= 9; ++i) p.ClientData[i] = v.text();
    p.LaborMethod = v.code(0, 2);

    st.ProjectStage = v.code(0, 7);
    st.ServCostsDone = true;
    st.ExportAllowed = true;
    p.ProjectSpareFlag = true;
    p.ProjectSpareInt = v.any();

    p.SystemType = v.code(0, 6);
    p.SmallGenOption = v.code(0, 7);
    p.MountClass = v.code(0, 2);
    p.SmallAmps = true;
    p.LaborSource = v.code(0, 3);
    p.ZoneCount = v.code(0, 30);
    p.TotalSpkrs = v.count();
    p.ProjectTap = v.code(0, 10);
    for (int i = 1; i <= 9; ++i) p.SpkrModelTotals[i] = v.count();
    p.ZoneCtrlCount = v.count();
    p.ZoneCtrlUsed = v.any();
    p.ZonePanelQty = v.count();
    p.RackAccessoryQty = v.count();
    for (int i = 1; i <= 4; ++i) p.ZoneCtrlQty[i] = v.count();

    p.GenOption = v.code(0, 3);
    p.GenChanCt = v.code(0, 8);
    p.GenRow = v.code(0, 6);
    p.GenQty = v.count();
    p.SchedulerQty = v.count();
    p.MaskerRow = v.code(0, 6);
    p.MaskerQty = v.count();
    p.MonitorRow = v.code(0, 4);
    p.MonitorQty = v.count();
    p.AmpRow = v.code(0, 10);
    p.AmpQty = v.count();
    p.Amp2Row = v.code(0, 10);
    p.Amp2Qty = v.count();
    p.GenAmpQty = v.count();
    p.AmpMountQty = v.count();
    p.RearSupportQty = v.count();
    p.SmallAmpMountQty = v.count();
    p.EqualizerQty = v.count();
    p.MountingOption = v.code(0, 3);
    p.ShelfQty = v.count();
    p.ShelfKind = v.code(0, 2);
    p.PowerSupplyQty = v.count();
    p.SpareChanCt = v.any();

    p.RackModel = v.text();
    p.RackName = v.text();
    p.RackUnits = v.count();
    p.RackWeight = v.single();
    for (int i = 1; i <= 4; ++i) p.RackPrice[i] = v.single();
    p.RackRow = v.code(0, 30);
    p.RackQty = v.count();
    p.RackLoadWeight = v.single();
    p.DoorAdded = true;
    p.DoorModel = v.text();
    p.DoorName = v.text();
    for (int i = 1; i <= 4; ++i) p.DoorPrice[i] = v.single();
    p.DoorWeight = v.single();
    p.DoorQty = v.count();
    p.DoorRow = v.code(0, 30);
    for (int i = 1; i <= 4; ++i) p.BlankPanelQty[i] = v.count();
    for (int i = 1; i <= 4; ++i) p.BlankPanelQtyL[i] = v.count();
    p.BlankPanelUnits = v.count();

    for (int i = 1; i <= 6; ++i) p.LaborCost[i] = v.single();
    for (int i = 1; i <= 6; ++i) p.LaborPrice[i] = v.single();
    for (int i = 1; i <= 9; ++i) p.LaborMarkup[i] = v.single();
    for (int i = 1; i <= 9; ++i) p.OtherCost[i] = v.single();
    for (int i = 1; i <= 9; ++i) p.OtherPrice[i] = v.single();
    for (int i = 1; i <= 9; ++i) p.OtherMarkup[i] = v.single();
    p.OverallMarkup[0] = v.single();
    p.OverallMarkup[1] = v.single();
    p.EquipmentMarkup = v.single();
    p.PriceLevel = v.code(0, 4);
    p.ZoneWireLeng = v.single();
    p.HomeRunLeng = v.single();

    p.InstRatePerHr = v.single();
    p.InstHrsPerSpkr = v.single();
    p.InstRatePerSpkr = v.single();
    p.InstPriceHrMethod = v.single();
    p.InstHrsCust = v.single();
    p.InstPriceSpkrMethod = v.single();
    p.RefInches = v.single();
    p.RefFraction = v.single();
    p.RefFeet = v.single();

    for (int i = 1; i <= 9; ++i) p.ChanFunction[i] = v.code(0, 6);

    auto fillZone = [&](int z) {
        p.ChanSpkrCount[z] = v.count();
        p.AmpChanGenChan[z] = v.code(0, 8);
        p.AmpChanSpkrCount[z] = v.count();

        p.RoomShape[z] = v.code(0, 8);
        p.RoomLeng[z] = v.big();
        p.RoomWidth[z] = v.big();
        p.ExclLeng[z] = v.single();
        p.ExclWidth[z] = v.single();
        p.CoreLengPos[z] = v.single();
        p.CoreWidthPos[z] = v.single();
        p.ZoneArea[z] = v.big();
        p.ZoneSpkrCount[z] = v.count();
        p.ZoneArraySpkrs[z] = v.count();
        p.ZoneSpkrModel[z] = v.code(0, 10);
        p.ZoneLowProfile[z] = v.flag();
        p.ZoneTap[z] = v.code(0, 10);
        p.ZoneChan[z] = v.code(0, 8);
        p.ZoneAmpChan[z] = v.code(0, 10);
        p.ZoneFunctionName[z] = v.text();
        p.ZoneDescriptor[z] = v.text();
        p.ZoneHangHeight[z] = v.any();
        p.ZoneSpkrLocation[z] = v.code(0, 4);
        p.ZoneSpareFlag[z] = v.flag();

        p.SubALengCount[z] = v.count();
        p.SubALengSpacing[z] = v.big();
        p.SubALengEnd[z] = v.single();
        p.SubAWidthCount[z] = v.count();
        p.SubAWidthSpacing[z] = v.big();
        p.SubAWidthEnd[z] = v.single();
        p.SubBLengCount[z] = v.count();
        p.SubBLengSpacing[z] = v.big();
        p.SubBLengEnd[z] = v.single();
        p.SubBWidthCount[z] = v.count();
        p.SubBWidthSpacing[z] = v.big();
        p.SubBWidthEnd[z] = v.single();
        p.SubCLengCount[z] = v.count();
        p.SubCLengSpacing[z] = v.big();
        p.SubCLengEnd[z] = v.single();
        p.SubCWidthCount[z] = v.count();
        p.SubCWidthSpacing[z] = v.big();
        p.SubCWidthEnd[z] = v.single();
        p.SubDLengCount[z] = v.count();
        p.SubDLengSpacing[z] = v.big();
        p.SubDLengEnd[z] = v.single();
        p.SubDWidthCount[z] = v.count();
        p.SubDWidthSpacing[z] = v.big();
        p.SubDWidthEnd[z] = v.single();

        p.ZonePlenumDepth[z] = v.code(0, 4);
        p.ZoneCeilMaterial[z] = v.code(0, 5);
        p.ZoneCeilHeight[z] = v.code(0, 2);
        p.ZoneBatts[z] = v.any();
        p.ZoneStructHeight[z] = v.any();
        p.ZoneStructHtIndex[z] = v.code(0, 7);
        p.ZoneCavity[z] = v.code(0, 2);
        p.ZoneAddedSpkrs[z] = v.any();

        p.DelSpkrCount[z] = v.code(0, 120);
        for (int k = 1; k <= store::MaxDelSpkrs; ++k) {
            p.DelSpkrX[z][k] = v.single();
            p.DelSpkrY[z][k] = -v.single();
        }
    };
    for (int z = 1; z <= store::MaxZones; ++z) fillZone(z);

    // What the file does not hold comes last, so the saved members get the
    // same values with and without it.
    if (savedOnly) return;
    fillZone(0);
    for (int i = 0; i <= 6; ++i) p.OwnerData[i] = v.text();
    st.NoDateWarning = true;
    p.WiringStyle = v.any();
    p.DefZoneWireLeng = v.single();
    p.DefLaborRate = v.single();
    p.DefHrsPerSpkr = v.single();
    p.DefLaborPerSpkr = v.single();
    p.PrintSize = v.single();
    p.ZoneWireCost = v.single();
    p.HomeRunWireCost = v.single();
    p.DefEquipMarkup = v.single();
    p.DefServMarkup = v.single();
    p.DefTap = v.code(0, 10);
    p.PriceFactor = v.single();
    p.DefHomeRunLeng = v.single();
    p.ChanFunction[0] = v.code(0, 6);
    p.ChanFunction[10] = v.code(0, 6);
    p.SpkrModelTotals[10] = v.count();
}

} // namespace testfill
