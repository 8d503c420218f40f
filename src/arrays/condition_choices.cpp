/*
 * Applies the designer's condition choices to zone z of the edit buffer and returns any question
 * or note the window must show. Zones outside 0 to MaxZones are ignored. The plenum depth and
 * cavity choices share ShallowSpaceSpeaker, and a Yes to the tiles question comes back through
 * SetTilesModel.
 */
#include "arrays/condition_choices.h"

#include "arrays/location_rules.h"
#include "store/codes.h"
#include "store/store.h"

namespace arrays {

namespace {
// Zone 0 is the single array.
bool InZone(int z) { return z >= 0 && z <= store::MaxZones; }
} // namespace

// In the second rave-vezudu system, the model is left unchanged and only the orientation advice is
// returned.
std::optional<platform::Message> ShallowSpaceSpeaker(store::ProjectRecord& wk, int z)
{
    if (wk.SystemType == store::SysRaveVezudu2)
        return platform::Message{"The RZ3465 is 6 inches high.  You should point the speaker horizontally.",
                                 "Speaker Orientation", platform::Buttons::Ok, platform::Icon::Information};
    UseLowProfile(wk, z);
    return std::nullopt;
}

ConditionChoice ChoosePlenumDepth(store::ProjectRecord& wk, int z, int16_t c)
{
    ConditionChoice r;
    if (!InZone(z)) return r;
    wk.ZonePlenumDepth[z] = c;
    // The depth is recorded first. A half-to-one-foot plenum then takes the shallow-space speaker,
    // while every other depth resets the zone to the standard masking model.
    if (c == store::PlenumHalfToOne) {
        r.OrientationNote = ShallowSpaceSpeaker(wk, z);
        return r;
    }
    wk.ZoneLowProfile[z] = false;
    wk.ZoneSpkrModel[z] = store::ModelMasking;
    if (c == store::PlenumOverSix)
        r.TilesQuestion = platform::Message{"Do you want to put the masking speakers on top of the ceiling tiles?",
                                            "Speaker Color", platform::Buttons::YesNo};
    return r;
}

void SetTilesModel(store::ProjectRecord& wk, int z, bool onTiles)
{
    if (InZone(z)) wk.ZoneSpkrModel[z] = onTiles ? store::ModelOnTiles : store::ModelMasking;
}

void ChooseCeilMaterial(store::ProjectRecord& wk, int z, int16_t m)
{
    if (!InZone(z)) return;
    wk.ZoneCeilMaterial[z] = m;
    // Gypsum also sets tap 2, but choosing another material leaves the tap as it was.
    if (m == store::MaterialGypsum) wk.ZoneTap[z] = 2;
}

void ChooseCeilHeight(store::ProjectRecord& wk, int z, int16_t h)
{
    if (InZone(z)) wk.ZoneCeilHeight[z] = h;
}

ConditionChoice ChooseCavity(store::ProjectRecord& wk, int z, int16_t c)
{
    ConditionChoice r;
    if (!InZone(z)) return r;
    wk.ZoneCavity[z] = c;
    if (c == store::Cavity12OrMore) {
        wk.ZoneLowProfile[z] = false;
        wk.ZoneSpkrModel[z] = store::ModelMasking;
    } else {
        r.OrientationNote = ShallowSpaceSpeaker(wk, z);
    }
    return r;
}

int16_t ChooseBatts(store::ProjectRecord& wk, int z, bool checked, bool open)
{
    // The code is returned even when z is out of range and nothing is recorded.
    const int16_t code = checked ? (open ? store::InsulationOnStructure : store::BattsInPlenum) : store::BattsNone;
    if (InZone(z)) wk.ZoneBatts[z] = code;
    return code;
}

void RecordAddedSpkrs(store::ProjectRecord& prj, store::ProjectRecord& wk, int z, int row)
{
    if (!InZone(z) || row < 0) return;
    // The list row is 0-based, but the stored value is row + 1.
    prj.ZoneAddedSpkrs[z] = int16_t(row + 1);
    wk.ZoneAddedSpkrs[z] = int16_t(row + 1);
}

} // namespace arrays
