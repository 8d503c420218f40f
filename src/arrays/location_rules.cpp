#include "arrays/location_rules.h"

#include <algorithm>

#include "arrays/condition_units.h"
#include "arrays/spacing_rules.h"
#include "platform/numbers.h"
#include "store/codes.h"
#include "store/store.h"

namespace arrays {

void StartLocation(store::ProjectRecord& w, int z, DesignState& s, int16_t i)
{
    w.ZoneHangHeight[z] = 0;
    w.ZoneLowProfile[z] = false;
    w.ZonePlenumDepth[z] = w.ZoneCeilMaterial[z] = w.ZoneCeilHeight[z] = w.ZoneBatts[z] = 0;
    w.ZoneStructHeight[z] = 0;
    s.module->PrevPlenumDepth = s.module->PrevCeilMaterial = s.module->PrevCeilHeight = s.module->PrevBatts = 0;
    s.module->PrevStructHeight = 0;
    w.ZoneSpkrLocation[z] = i;
}

LocationView ChooseLocation(store::ProjectRecord& w, int z, DesignState& s, int16_t i, bool zoning)
{
    s.PrevSpkrLocation = i;
    LocationView v;
    const QString title = QStringLiteral("Speaker Array for ") + LocationPhrase(i) + ".";
    switch (i) {
    case store::LocAboveCeiling:
        v.Frames.OpenCeiling = false;
        v.Frames.Ceiling = true;
        v.ResultsShown = true;
        v.ResultsTitle = title;
        v.Frame1Title = QStringLiteral("Ceiling Conditions");
        v.Frame2Title = QStringLiteral("Plenum Conditions");
        v.Note = QStringLiteral("Pick the plenum depth, ceiling height and tile type.");
        v.RefillLists = true;
        w.ZoneSpkrModel[z] = store::ModelMasking;
        v.Focus = LocationFocus::PlenumList;
        break;
    case store::LocOpenCeiling:
        v.Frames.Ceiling = false;
        v.ColourQuestion =
            platform::Message{QStringLiteral("Do you wish white masking speakers?"), QStringLiteral("Speaker Color"),
                              platform::Buttons::YesNo, platform::Icon::None};
        v.Frames.OpenCeiling = true;
        v.ResultsShown = true;
        v.ResultsTitle = title;
        v.Frame1Title = QStringLiteral("Open Ceiling Conditions");
        v.Frame2Title = QString();
        v.Note = QStringLiteral("Choose the structural ceiling height.");
        v.Focus = LocationFocus::StructList;
        break;
    case store::LocUnderFloor:
        v.Frames.OpenCeiling = false;
        v.Frames.Ceiling = false;
        v.ResultsShown = false;
        v.Frames.Cavity = true;
        v.Frame1Title = QString();
        v.Frame2Title = QString();
        if (zoning) w.ZoneTap[z] = 2;
        v.Note = QStringLiteral("Enter the floor cavity depth.");
        break;
    case store::LocInCeiling:
        v.ResultsShown = true;
        v.Frames.OpenCeiling = false;
        v.Frames.Cavity = false;
        v.Frames.Ceiling = true;
        v.Frames.Lists = CeilingLists::HeightOnly;
        v.RefillLists = true;
        v.ResultsTitle = QStringLiteral("Paging speaker array for ") + LocationPhrase(i) + ".";
        v.Note = QStringLiteral("Pick the suspended ceiling height.");
        v.Focus = LocationFocus::CeilHeightList;
        break;
    default: break;
    }
    return v;
}

void SetOpenCeilingModel(store::ProjectRecord& w, int z, bool white)
{
    w.ZoneSpkrModel[z] = white ? store::ModelWhiteMasking : store::ModelMasking;
}

StoredZoneView StoredZone(const store::ProjectRecord& w, int z, int16_t f, DesignState& s)
{
    StoredZoneView v;
    const bool paging = f == store::FuncCeilingPage;
    v.PlusMinusEnabled = !paging;
    v.UndeleteEnabled = w.DelSpkrCount[z] > 0;
    const int16_t loc = w.ZoneSpkrLocation[z];
    // The designer offers the in-ceiling location to paging zones only, and
    // only to them.
    if (loc >= store::LocAboveCeiling && loc <= store::LocInCeiling)
        v.LocationChosen = (loc == store::LocInCeiling) == paging ? loc : int16_t(0);

    if (w.ZoneArraySpkrs[z] < w.ZoneSpkrCount[z]) {
        s.AddedSpkrCount = int16_t(std::min<int>(w.ZoneSpkrCount[z] - w.ZoneArraySpkrs[z], 32767));
        v.AddShown = true;
    } else {
        s.AddedSpkrCount = 0;
    }

    if (paging) {
        v.Frames = {true, CeilingLists::HeightOnly, false, false};
        v.HeightRow = w.ZoneCeilHeight[z];
    } else if (loc == store::LocAboveCeiling) {
        v.Frames = {true, CeilingLists::All, false, false};
        v.PlenumRow = w.ZonePlenumDepth[z];
        v.MaterialRow = w.ZoneCeilMaterial[z];
        v.HeightRow = w.ZoneCeilHeight[z];
    } else if (loc == store::LocOpenCeiling) {
        v.Frames = {false, CeilingLists::All, true, false};
        v.StructRow = w.ZoneStructHtIndex[z];
        v.HangHeight = HangHeightText(w.ZoneHangHeight[z], units::ProjectSystem(w));
    } else if (loc == store::LocUnderFloor) {
        v.Frames = {false, CeilingLists::All, false, true};
        v.CavityRow = w.ZoneCavity[z];
    }
    return v;
}

} // namespace arrays
