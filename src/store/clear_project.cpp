#include "store/clear_project.h"

#include "store/defaults_files.h"
#include "store/store.h"

namespace store {

namespace {

template <class T, int Lo, int Hi>
void clearRange(VArr<T, Lo, Hi>& a, int from, int to, const T& v = T())
{
    for (int i = from; i <= to; ++i) a[i] = v;
}

template <class T>
void clearZones(ZoneArr<T>& a)
{
    a.fill(T());
}

} // namespace

QList<platform::Message> ClearProject(const QString& folder)
{
    Store& st = St();
    ProjectRecord& p = st.Prj;
    st.ProjectGeneration = NewProjectGeneration();
    st.ProjectChanged = false;  // a new project: nothing to save

    // Progress.
    st.ProjectStage = 0;
    p.ProjectSpareFlag = false;
    p.ProjectSpareInt = 0;
    st.ServCostsDone = false;
    st.Handoff.ArrayReturn = 0;

    // System configuration (the labour method until the defaults are read again).
    p.SystemType = 0;
    p.SmallGenOption = 0;
    p.SmallAmps = false;
    p.LaborSource = 0;
    p.ZoneCount = 0;
    p.TotalSpkrs = 0;
    p.ZoneCtrlCount = 0;
    p.ZoneCtrlUsed = 0;
    p.ZonePanelQty = 0;
    p.RackAccessoryQty = 0;
    p.ProjectTap = 0;
    p.LaborMethod = 0;

    // Equipment, all but SpareChanCt.
    p.GenOption = 0;
    p.GenChanCt = 0;
    p.GenRow = 0;
    p.GenQty = 0;
    p.SchedulerQty = 0;
    p.MaskerRow = 0;
    p.MaskerQty = 0;
    p.MonitorRow = 0;
    p.MonitorQty = 0;
    p.AmpRow = 0;
    p.AmpQty = 0;
    p.Amp2Row = 0;
    p.Amp2Qty = 0;
    p.GenAmpQty = 0;
    p.AmpMountQty = 0;
    p.RearSupportQty = 0;
    p.SmallAmpMountQty = 0;
    p.EqualizerQty = 0;
    p.MountingOption = 0;
    p.ShelfQty = 0;
    p.ShelfKind = 0;
    p.PowerSupplyQty = 0;

    // Rack and door, all but RackRow (and DoorAdded, which the defaults read sets).
    p.RackModel.clear();
    p.RackName.clear();
    p.RackUnits = 0;
    p.RackWeight = 0;
    p.RackQty = 0;
    p.RackLoadWeight = 0;
    p.DoorModel.clear();
    p.DoorName.clear();
    p.DoorWeight = 0;
    p.DoorQty = 0;
    p.DoorRow = 0;
    p.BlankPanelUnits = 0;
    clearRange(p.RackPrice, 1, 4);
    clearRange(p.DoorPrice, 1, 4);
    clearRange(p.BlankPanelQty, 1, 4);
    clearRange(p.BlankPanelQtyL, 1, 4);
    clearRange(p.ZoneCtrlQty, 1, 4);

    // Services.
    clearRange(p.LaborCost, 1, 6);
    clearRange(p.LaborPrice, 1, 6);
    clearRange(p.OtherCost, 1, 9);
    clearRange(p.OtherPrice, 1, 9);
    clearRange(p.LaborMarkup, 1, 9);
    clearRange(p.OtherMarkup, 1, 9);
    clearRange(p.OverallMarkup, 0, 1);
    p.EquipmentMarkup = 0;
    p.ZoneWireLeng = 0;
    p.HomeRunLeng = 0;

    // Installation rates and the drawing scale.
    p.InstRatePerHr = 0;
    p.InstHrsPerSpkr = 0;
    p.InstRatePerSpkr = 0;
    p.InstPriceHrMethod = 0;
    p.InstHrsCust = 0;
    p.InstPriceSpkrMethod = 0;
    p.RefInches = 0;
    p.RefFraction = 0;
    p.RefFeet = 0;

    // Client, model totals and channel functions: entries 1 to 9 only.
    clearRange(p.ClientData, 1, 9);
    clearRange(p.SpkrModelTotals, 1, 9);
    clearRange(p.ChanFunction, 1, 9);

    // Every zone 0 to 30 but sub-arrays C and D.
    clearZones(p.RoomShape);
    clearZones(p.RoomLeng);
    clearZones(p.RoomWidth);
    clearZones(p.ExclLeng);
    clearZones(p.ExclWidth);
    clearZones(p.CoreLengPos);
    clearZones(p.CoreWidthPos);
    clearZones(p.ZoneArea);
    clearZones(p.ZoneSpkrCount);
    clearZones(p.ZoneArraySpkrs);
    clearZones(p.ZoneSpkrModel);
    clearZones(p.ZoneLowProfile);
    clearZones(p.ZoneTap);
    clearZones(p.ZoneChan);
    clearZones(p.ZoneAmpChan);
    p.ZoneFunctionName.fill(QStringLiteral("0"));
    clearZones(p.ZoneDescriptor);
    clearZones(p.ZoneHangHeight);
    clearZones(p.ZoneSpkrLocation);
    clearZones(p.ZoneSpareFlag);
    clearZones(p.SubALengCount);
    clearZones(p.SubALengSpacing);
    clearZones(p.SubALengEnd);
    clearZones(p.SubAWidthCount);
    clearZones(p.SubAWidthSpacing);
    clearZones(p.SubAWidthEnd);
    clearZones(p.SubBLengCount);
    clearZones(p.SubBLengSpacing);
    clearZones(p.SubBLengEnd);
    clearZones(p.SubBWidthCount);
    clearZones(p.SubBWidthSpacing);
    clearZones(p.SubBWidthEnd);
    clearZones(p.ZonePlenumDepth);
    clearZones(p.ZoneCeilMaterial);
    clearZones(p.ZoneCeilHeight);
    clearZones(p.ZoneBatts);
    clearZones(p.ZoneStructHeight);
    clearZones(p.ZoneStructHtIndex);
    clearZones(p.ZoneCavity);
    clearZones(p.ZoneAddedSpkrs);
    clearZones(p.DelSpkrCount);
    clearZones(p.ChanSpkrCount);
    clearZones(p.AmpChanGenChan);
    clearZones(p.AmpChanSpkrCount);
    for (int z = 0; z <= MaxZones; ++z) {
        p.DelSpkrX[z].fill(0.0f);
        p.DelSpkrY[z].fill(0.0f);
    }

    // The defaults again (with their derived members), then the new
    // project's markups and tap from them, also when the read failed.
    QList<platform::Message> shown;
    if (ReadDefaultsFile(folder) != 0) {
        shown.append({QStringLiteral("The default data file could not be opened. Press Information/Default Data to "
                                     "re-enter data."),
                      QStringLiteral("File Error"), platform::Buttons::Ok, platform::Icon::Information});
    }
    p.EquipmentMarkup = p.DefEquipMarkup;
    p.OverallMarkup[0] = p.DefServMarkup;
    p.OverallMarkup[1] = p.DefServMarkup;
    p.ProjectTap = p.DefTap;
    return shown;
}

} // namespace store
