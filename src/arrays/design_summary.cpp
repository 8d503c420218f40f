#include "arrays/design_summary.h"

#include "arrays/array_layout.h"
#include "arrays/spacing_rules.h"
#include "platform/numbers.h"
#include "units/quantities.h"

namespace arrays {

using store::ProjectRecord;

namespace {

bool Over20Chosen(const ProjectRecord& wk, int z)
{
    return wk.ZoneStructHeight[z] == 0 && wk.ZoneStructHtIndex[z] == store::StructHtOver20;
}

using units::Length;

// "between 1/2 and 1 feet" / "between 0.15 and 0.30 m"; the list's words
// with the bounds in the project's units.
QString PlenumDepthPhrase(int code, const units::Formatter& say)
{
    constexpr double bounds[5] = {0.5, 1, 3, 6, 0};
    if (code < 1 || code > 4) return QLatin1Char(' ') + say.unitWord();
    if (code == 4) return QStringLiteral("more than ") + say.length(Length::Feet(bounds[3]), units::form::ShortFeet);
    return QStringLiteral("between ")
           + say.range(Length::Feet(bounds[code - 1]), Length::Feet(bounds[code]), QStringLiteral(" and "),
                     units::form::HalvesFeet);
}

// "lower than 12 feet", "12 or higher feet" / "3.66 m or higher".
QString CeilHeightPhrase(int code, const units::Formatter& say)
{
    const Length twelve = Length::Feet(12);
    if (code == 1) return QStringLiteral("lower than ") + say.length(twelve, units::form::ShortFeet);
    if (code == 2) return say.bound(twelve, QStringLiteral("or higher"));
    return QLatin1Char(' ') + say.unitWord();
}

} // namespace

ConditionLines ShowConditions(const ProjectRecord& wk, int z)
{
    ConditionLines c;
    const units::Formatter say = units::Formatter::Of(wk);
    switch (wk.ZoneSpkrLocation[z]) {
    case store::LocAboveCeiling: {
        const int16_t material = wk.ZoneCeilMaterial[z];
        c.lines[1] = material > 0 ? QStringLiteral("The suspended ceiling material is ")
                                        + CeilMaterialName(material).toLower() + QStringLiteral(".")
                                  : QString();
        const int16_t height = wk.ZoneCeilHeight[z];
        c.lines[2] = height > 0 ? QStringLiteral("The suspended ceiling height is ") + CeilHeightPhrase(height, say)
                                      + QStringLiteral(".")
                                : QString();
        const int16_t plenum = wk.ZonePlenumDepth[z];
        c.lines[3] = plenum > 0 ? QStringLiteral("The plenum depth is ") + PlenumDepthPhrase(plenum, say)
                                      + QStringLiteral(".")
                                : QString();
        c.lines[4] = wk.ZoneBatts[z] != 0
                         ? QStringLiteral("There are sound absorption materials in the ceiling plenum.")
                         : QStringLiteral("There are no sound absorption materials in the ceiling plenum.");
        break;
    }
    case store::LocOpenCeiling:
        if (wk.ZoneStructHeight[z] > 0)
            c.lines[1] = QStringLiteral("The structural ceiling height is ")
                         + say.length(Length::Feet(wk.ZoneStructHeight[z])) + QStringLiteral(".");
        else if (Over20Chosen(wk, z))
            c.lines[1] = QStringLiteral("The structural ceiling height is more than ")
                         + say.length(Length::Feet(20), units::form::ShortFeet) + QStringLiteral(".");
        else
            c.lines[1] = QString();
        c.lines[2] = wk.ZoneBatts[z] != 0
                         ? QStringLiteral("There are sound absorption materials on the structural ceiling.")
                         : QStringLiteral("There are no sound absorption materials on the structural ceiling.");
        c.lines[3] = QString();
        c.lines[4] = QString();
        break;
    default:
        break;
    }
    return c;
}

bool ConditionsComplete(const ProjectRecord& wk, int z)
{
    switch (wk.ZoneSpkrLocation[z]) {
    case store::LocAboveCeiling:
        return wk.ZonePlenumDepth[z] != 0 && wk.ZoneCeilHeight[z] != 0 && wk.ZoneCeilMaterial[z] != 0;
    case store::LocOpenCeiling: return wk.ZoneStructHeight[z] != 0 || Over20Chosen(wk, z);
    case store::LocUnderFloor: return wk.ZoneCavity[z] != 0;
    case store::LocInCeiling: return true;
    default: return false;
    }
}

QString CompleteNote() { return QStringLiteral("Press CREATE ARRAY."); }

bool ConditionsChanged(const ProjectRecord& wk, int z, const DesignState& s)
{
    const ModuleState& m = *s.module;
    if (wk.RoomLeng[z] != 0 || wk.RoomWidth[z] != 0) return true;
    const int16_t loc = wk.ZoneSpkrLocation[z];
    if (loc != s.PrevSpkrLocation) return true;
    const bool lowProfileChanged = wk.ZoneLowProfile[z] != (s.PrevLowProfile != 0);
    switch (loc) {
    case store::LocAboveCeiling:
        return wk.ZonePlenumDepth[z] != m.PrevPlenumDepth || wk.ZoneCeilMaterial[z] != m.PrevCeilMaterial
               || wk.ZoneCeilHeight[z] != m.PrevCeilHeight || wk.ZoneBatts[z] != m.PrevBatts
               || lowProfileChanged;
    case store::LocOpenCeiling:
        return wk.ZoneStructHeight[z] != m.PrevStructHeight || wk.ZoneBatts[z] != m.PrevBatts;
    case store::LocUnderFloor: return lowProfileChanged;
    default: return false;
    }
}

PlanGeometry ResetResults(ProjectRecord& wk, int z, DesignState& s) { return ClearArrayResults(wk, z, s); }

} // namespace arrays
