#include "arrays/spacing_rules.h"

#include <array>

#include "config/zoning_rules.h"
#include "platform/numbers.h"
#include "store/session.h"

namespace arrays {

ModuleState& ArrayModule() { return store::Ses().Part<ModuleState>(); }

namespace {

template <std::size_t N>
QString Pick(const std::array<const char*, N>& names, int code)
{
    if (code < 1 || code > int(N)) return {};
    return QString::fromLatin1(names[std::size_t(code - 1)]);
}

const std::array<const char*, 5> kMaterials = {"Fiberglass, No Foil Backing", "Fiberglass, With Foil Backing",
                                               "Mineral Tile", "Interlocking Spline", "Gypsum Board"};
const std::array<const char*, 4> kPlenums = {"Between 1/2 and 1", "Between 1 and 3", "Between 3 and 6",
                                             "More than 6"};
const std::array<const char*, 2> kCeilHeights = {"lower than 12", "12 or higher"};
const std::array<const char*, 2> kCavities = {"Between 6 and 12 ", "12 or more "};
const std::array<const char*, 7> kStructHeights = {"10", "12", "14", "16", "18", "20", ">20"};
const std::array<const char*, 4> kPhrases = {"above suspended ceiling", "in open ceiling", "below raised floor",
                                             "in suspended ceiling"};
const std::array<int16_t, 7> kHangHeights = {9, 10, 11, 12, 13, 14, 15};

// Feet by plenum depth (rows) and ceiling material (columns).
const int16_t kCeilSpacing[4][5] = {
    {11, 11, 12, 13, 15},
    {12, 14, 15, 16, 18},
    {13, 15, 16, 17, 19},
    {14, 16, 17, 18, 20},
};

} // namespace

QString CeilMaterialName(int code) { return Pick(kMaterials, code); }
QString PlenumDepthName(int code) { return Pick(kPlenums, code); }
QString CeilHeightName(int code) { return Pick(kCeilHeights, code); }
QString CavityName(int code) { return Pick(kCavities, code); }
QString StructHeightName(int item) { return Pick(kStructHeights, item); }
QString LocationPhrase(int location) { return Pick(kPhrases, location); }

int16_t HangHeightForItem(int item)
{
    if (item < 1 || item > int(kHangHeights.size())) return 0;
    return kHangHeights[std::size_t(item - 1)];
}

int16_t CeilSpacing(int plenum, int material)
{
    if (plenum < store::PlenumHalfToOne || plenum > store::PlenumOverSix) return 0;
    if (material < store::MaterialFiberglass || material > store::MaterialGypsum) return 0;
    return kCeilSpacing[plenum - 1][material - 1];
}

int16_t BaseSpacingFor(const store::ProjectRecord& wk, int z, int16_t offset)
{
    int s = 0;
    switch (wk.ZoneSpkrLocation[z]) {
    case store::LocAboveCeiling: {
        const int table = CeilSpacing(wk.ZonePlenumDepth[z], wk.ZoneCeilMaterial[z]);
        if (table == 0) return 0;
        s = table + offset;
        if (wk.ZoneCeilHeight[z] == store::Ceil12OrHigher) s += 1;
        if (wk.ZoneBatts[z] > 0) s -= 1;
        break;
    }
    case store::LocOpenCeiling: {
        int base = 18;  // every other height, ">20" (stored 0) among them
        switch (wk.ZoneStructHeight[z]) {
        case 10: case 12: base = 12; break;
        case 14: case 16: base = 14; break;
        case 18: case 20: base = 16; break;
        default: break;
        }
        s = base + offset;
        if (wk.ZoneBatts[z] > 0) s -= 1;
        break;
    }
    case store::LocUnderFloor:
        s = 16 + offset;
        break;
    case store::LocInCeiling:
        s = (wk.ZoneCeilHeight[z] == store::CeilBelow12 ? 18 : 20) + offset;
        break;
    default:
        return 0;
    }
    return s > 0 ? int16_t(s) : 0;
}

int16_t ZoneFunction(const store::ProjectRecord& wk, int z)
{
    const int chan = wk.ZoneChan[z];
    if (!decltype(wk.ChanFunction)::inRange(chan)) return 0;
    return wk.ChanFunction[chan];
}

DensityButtons DensityButtonsFor(const store::ProjectRecord& wk, int z, int16_t offset)
{
    const bool plenumPage = ZoneFunction(wk, z) == store::FuncPlenumPage;
    DensityButtons b;
    b.fewerEnabled = !plenumPage && offset < store::OffsetFewer;
    b.moreEnabled = !plenumPage && offset > store::OffsetMore;
    return b;
}

DensityNote StepSpacingOffset(ModuleState& m, int delta)
{
    int v = m.SpacingOffset + delta;
    if (v < store::OffsetMore) v = store::OffsetMore;
    if (v > store::OffsetFewer) v = store::OffsetFewer;
    m.SpacingOffset = int16_t(v);
    DensityNote n;
    if (v == store::OffsetRecommended) {
        n.text = QStringLiteral("Recommended array");
        n.fore = QColor(255, 255, 0);
        n.back = QColor(0, 0, 0);
    } else {
        n.text = v < 0 ? QStringLiteral("More than recommended.") : QStringLiteral("Fewer than recommended.");
        n.fore = QColor(0, 0, 0);
        n.back = QColor(255, 140, 140);
    }
    return n;
}

int16_t ChooseStructHeight(store::ProjectRecord& wk, int z, int p)
{
    if (p < 1 || p > store::StructHtItemCount) return 0;
    wk.ZoneStructHeight[z] = int16_t(platform::RoundHalfEven(platform::Val(StructHeightName(p))));
    wk.ZoneStructHtIndex[z] = int16_t(p);
    wk.ZoneHangHeight[z] = HangHeightForItem(p);
    wk.ZoneLowProfile[z] = false;
    return wk.ZoneHangHeight[z];
}

void StartNewDesign(store::ProjectRecord& wk, int z) { wk.ZoneSpkrLocation[z] = store::LocNone; }

std::optional<platform::Message> NewDesignQuestion(const store::ProjectRecord& wk, int z, bool dimensionsTyped)
{
    const bool held = dimensionsTyped || wk.RoomLeng[z] > 0 || wk.RoomWidth[z] > 0 || wk.ZoneSpkrLocation[z] != store::LocNone;
    if (!held) return std::nullopt;
    const QString zone = z >= 1 ? QStringLiteral(" for Zone %1").arg(z) : QString();
    return platform::Message{QStringLiteral("Start a new design%1? The room and the conditions chosen so far are "
                                            "cleared.").arg(zone),
                             QStringLiteral("New Design"), platform::Buttons::YesNo, platform::Icon::Question};
}

} // namespace arrays
