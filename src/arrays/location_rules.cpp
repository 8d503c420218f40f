#include "arrays/location_rules.h"

#include <algorithm>

#include "arrays/condition_units.h"
#include "arrays/spacing_rules.h"
#include "platform/numbers.h"
#include "store/catalogue.h"
#include "store/codes.h"
#include "store/store.h"
#include "units/units.h"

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

// ---- the speaker over a shallow space -------------------------------------------

namespace {

bool ShallowSpace(const store::ProjectRecord& w, int z)
{
    switch (w.ZoneSpkrLocation[z]) {
    case store::LocAboveCeiling: return w.ZonePlenumDepth[z] == store::PlenumHalfToOne;
    case store::LocUnderFloor: return w.ZoneCavity[z] == store::Cavity6To12;
    default: return false;
    }
}

QString ModelCode(const store::ProductCatalogue& cat, int16_t model)
{
    if (!decltype(cat.SpkrTable)::inRange(model)) return QStringLiteral("speaker ") + QString::number(model);
    const QString code = cat.SpkrTable[model].model.trimmed();
    return code.isEmpty() ? QStringLiteral("speaker ") + QString::number(model) : code;
}

} // namespace

bool NeedsLowProfile(const store::ProjectRecord& w, int z)
{
    if (!decltype(w.ZoneSpkrLocation)::inRange(z)) return false;
    if (w.SystemType == store::SysRaveVezudu2) return false;
    const int16_t f = ZoneFunction(w, z);
    if (f == store::FuncCeilingPage || f == store::FuncHornPage) return false;
    return ShallowSpace(w, z);
}

void UseLowProfile(store::ProjectRecord& w, int z)
{
    w.ZoneLowProfile[z] = true;
    w.ZoneSpkrModel[z] = store::ModelLowProfile;
}

std::optional<platform::Message> StoredSpeakerQuestion(const store::ProjectRecord& w,
                                                       const store::ProductCatalogue& cat, int z)
{
    if (!NeedsLowProfile(w, z) || w.ZoneSpkrModel[z] == store::ModelLowProfile) return std::nullopt;
    const units::System sys = units::ProjectSystem(w);
    const bool metric = sys == units::System::Metric;
    QString where;
    if (w.ZoneSpkrLocation[z] == store::LocUnderFloor) {
        const QString depth = CavityItem(store::Cavity6To12, sys).trimmed().toLower();
        where = QStringLiteral("floor cavity is ") + depth + (metric ? QString() : QStringLiteral(" in")) +
                QStringLiteral(" deep");
    } else {
        const QString depth = PlenumDepthItem(store::PlenumHalfToOne, sys).trimmed().toLower();
        where = QStringLiteral("plenum is ") + depth + (metric ? QString() : QStringLiteral(" ft")) +
                QStringLiteral(" deep");
    }
    const QString zone = QStringLiteral("Zone ") + QString::number(z);
    const QString lp = ModelCode(cat, store::ModelLowProfile);
    const QString has = ModelCode(cat, w.ZoneSpkrModel[z]);
    return platform::Message{zone + QStringLiteral("'s ") + where +
                                 QStringLiteral(", where the designer uses the low-profile speaker ") + lp +
                                 QStringLiteral(", but the zone has the ") + has + QStringLiteral(".  Change ") +
                                 zone + QStringLiteral(" to the ") + lp + QStringLiteral("?  (No keeps the ") + has +
                                 QStringLiteral(".)"),
                             QStringLiteral("Low Profile Speaker"), platform::Buttons::YesNo,
                             platform::Icon::Question};
}

} // namespace arrays
