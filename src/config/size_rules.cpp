#include "config/size_rules.h"
#include "config/zoning_rules.h"

#include <algorithm>

#include "platform/numbers.h"
#include "store/shared.h"
#include "store/store.h"

namespace config::size {

using platform::Buttons;
using platform::Icon;
using platform::Message;

namespace {

using store::ProductCatalogue;
using store::ProjectRecord;

constexpr int SmallZones = 6;

// A sum or count stored into a 16-bit item: kept inside the 16-bit range.
int16_t Sat16(int32_t v)
{
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

int32_t Count(const ProjectRecord& wk, int z) { return wk.ZoneSpkrCount[z]; }

// The speaker model whose total a zone's speakers go to. A zone with speakers
// but no valid model takes the standard masking model, as the window gives a
// zone without a model when its count is stored.
int16_t ModelOfZone(ProjectRecord& wk, int z)
{
    int16_t& model = wk.ZoneSpkrModel[z];
    if (!store::VArr<int16_t, 1, 10>::inRange(model)) model = store::ModelMasking;
    return model;
}

// Adds zone z's speakers to its model's total (or sets the total to them).
void AddToModelTotal(ProjectRecord& wk, int z, bool first = false)
{
    int16_t& total = wk.SpkrModelTotals[ModelOfZone(wk, z)];
    total = Sat16((first ? 0 : int32_t(total)) + Count(wk, z));
}

void ClearModelTotals(ProjectRecord& wk, int upTo)
{
    upTo = std::min(upTo, 10);
    for (int m = 1; m <= upTo; ++m) wk.SpkrModelTotals[m] = 0;
}

// The tap counts as 2 W in the limits only when it is 2.
bool TwoWatt(const ProjectRecord& wk, int z) { return store::EffectiveTap(wk.ZoneTap[z]) == 2; }

// Most speakers of zone z of a one- or two-zone system.
// (zone 1 is fed by the amplifier with the built-in generator under options
// 3 and 4, which halves its limit).
int32_t ZoneLimit(const ProjectRecord& wk, int16_t option, int z)
{
    const bool genInAmp = option == store::GenOptAmp || option == store::GenOptAmpEq;
    int32_t full = 240;
    if (z == 1 && genInAmp) full = 120;
    return TwoWatt(wk, z) ? full / 2 : full;
}

bool ValidGenOption(int16_t option) { return option >= store::GenOptHrt && option <= store::GenOptFourChanBuiltIn; }
bool GenInAmp(int16_t option) { return option == store::GenOptAmp || option == store::GenOptAmpEq; }

QString MissingItems(const ProjectRecord& wk)
{
    const int16_t sys = wk.SystemType;
    const int16_t option = wk.SmallGenOption;
    QString items;
    if (sys == store::SysOneZone || sys == store::SysTwoZone) {
        switch (option) {
        case store::GenOptHrt:
        case store::GenOptFourChan:
        case store::GenOptFourChanSched:
        case store::GenOptFourChanBuiltIn:
            if (wk.GenQty == 0) items = " generator";
            break;
        case store::GenOptHrtEq:
            if (wk.GenQty == 0) items = " generator";
            if (wk.EqualizerQty == 0) items += ", equalizer";
            break;
        case store::GenOptAmp:
            if (wk.GenAmpQty == 0) items = " generator";
            break;
        case store::GenOptAmpEq:
            if (wk.GenAmpQty == 0) items = " generator";
            if (wk.EqualizerQty == 0) items += ", equalizer";
            break;
        default:
            // No generator chosen: nothing would drive the speakers.
            items = " generator";
            break;
        }
    } else if (sys == store::SysMultiZone) {
        if (wk.GenAmpQty == 0) items = "generator";
    }
    auto addZone = [&items, &wk](int z) {
        if (Count(wk, z) > 0) return;
        const QString name = QStringLiteral("Zone %1 speakers").arg(z);
        items += items.isEmpty() ? " " + name : ", " + name;
    };
    addZone(1);
    if (sys == store::SysTwoZone) addZone(2);
    return items;
}

// Both amplifiers and both mounts, before a derivation.
void ClearAmplifiers(ProjectRecord& wk)
{
    wk.AmpRow = 0;
    wk.AmpQty = 0;
    wk.Amp2Row = 0;
    wk.Amp2Qty = 0;
    wk.AmpMountQty = 0;
    wk.SmallAmpMountQty = 0;
}

// The rack mount of an amplifier row: the rows of the two smallest bands
// (up to 60 W) sit in the small-amplifier mount, which holds one or two of
// them; the larger rows and the amplifier with the built-in generator take
// a full-width mount each.
void AddRackMount(ProjectRecord& wk, int16_t ampRow)
{
    if (ampRow == store::AmpRowUpTo35 || ampRow == store::AmpRowUpTo60) wk.SmallAmpMountQty = 1;
    else if (ampRow != 0) wk.AmpMountQty = Sat16(int32_t(wk.AmpMountQty) + 1);
}

int16_t AmpPower(const ProductCatalogue& cat, int16_t row)
{
    if (!store::VArr<int, 1, 10>::inRange(row)) return 0;
    return cat.AmpTable[row].Power;
}

float AmpWeight(const ProductCatalogue& cat, int16_t row)
{
    if (!store::VArr<int, 1, 10>::inRange(row)) return 0;
    return cat.AmpTable[row].Weight;
}

void PutOnChannel(ProjectRecord& wk, int z, int16_t ampChan)
{
    wk.ZoneChan[z] = 1;
    wk.AmpChanGenChan[ampChan] = 1;
    wk.ZoneAmpChan[z] = ampChan;
}

bool Rack(const ProjectRecord& wk) { return wk.MountClass == store::MountClassRack; }

Message TooManyBox()
{
    return Message{"Please correct speaker amounts, redesign, or Cancel.", "Too many speakers", Buttons::Ok, Icon::Critical};
}

// Step 3 of the check: limits and totals (the totals are stored also when a
// limit is exceeded). Returns the limit text.
QString LimitsAndTotals(ProjectRecord& wk, std::array<int32_t, SmallZones + 1>& load)
{
    const int16_t sys = wk.SystemType;
    const int16_t option = wk.SmallGenOption;
    QString limits;
    if (sys == store::SysOneZone) {
        if (ValidGenOption(option)) {
            const int32_t l = ZoneLimit(wk, option, 1);
            if (Count(wk, 1) > l) limits = QStringLiteral("Limit is %1 speakers.").arg(l);
        }
        AddToModelTotal(wk, 1, true);
        load[1] = config::zoning::ZoneLoad(wk, 1);
        wk.ZoneCount = 1;
        wk.TotalSpkrs = Sat16(Count(wk, 1));
    } else if (sys == store::SysTwoZone) {
        if (ValidGenOption(option)) {
            const int32_t l1 = ZoneLimit(wk, option, 1);
            const int32_t l2 = ZoneLimit(wk, option, 2);
            if (Count(wk, 1) > l1) limits = QStringLiteral("Limit for Zone 1 is %1 speakers").arg(l1);
            if (Count(wk, 2) > l2) {
                if (limits.isEmpty()) limits = QStringLiteral("Limit for Zone 2 is %1 speakers.").arg(l2);
                else limits += QStringLiteral(", and limit for Zone 2 is %1 speakers.").arg(l2);
            }
        }
        AddToModelTotal(wk, 1, true);
        int32_t total = Count(wk, 1);
        load[1] = config::zoning::ZoneLoad(wk, 1);
        if (Count(wk, 2) > 0) {
            AddToModelTotal(wk, 2);
            total += Count(wk, 2);
            load[2] = config::zoning::ZoneLoad(wk, 2);
        }
        wk.TotalSpkrs = Sat16(total);
        wk.ZoneCount = 2;
    } else if (sys == store::SysMultiZone) {
        int32_t watts = 0, speakers = 0, zonesFit = 0, speakersFit = 0;
        for (int z = 1; z <= SmallZones; ++z) {
            load[z] = config::zoning::ZoneLoad(wk, z);
            watts += load[z];
            speakers += Count(wk, z);
            if (watts <= MultiZoneMaxWatts) {
                zonesFit = z;
                speakersFit += Count(wk, z);
            }
        }
        if (watts > MultiZoneMaxWatts) {
            limits = "The limit for this Multi-Zone System is 120 Watts (120 speakers for a 1 Watt tap). The design has " +
                     platform::NumText(speakers) + " speakers." + "  For the present design, the limit is " +
                     platform::NumText(zonesFit) + " zones and " + QString::number(speakersFit) +
                     " speakers. Choose large system to keep design.";
        }
        wk.ZoneCount = Sat16(zonesFit);
        ClearModelTotals(wk, 8);
        int32_t total = 0;
        for (int z = 1; z <= SmallZones; ++z) {
            if (Count(wk, z) <= 0) continue;
            AddToModelTotal(wk, z);
            total += Count(wk, z);
        }
        wk.TotalSpkrs = Sat16(total);
    }
    return limits;
}

void DeriveOneZone(ProjectRecord& wk, const std::array<int32_t, SmallZones + 1>& load)
{
    ClearAmplifiers(wk);
    wk.AmpQty = 1;
    if (GenInAmp(wk.SmallGenOption)) wk.AmpRow = store::AmpRowWithGen;
    else wk.AmpRow = AmpRowForLoad(load[1]);
    if (Rack(wk)) AddRackMount(wk, wk.AmpRow);
    PutOnChannel(wk, 1, 1);
}

// Returns false after the "Too few speakers" guard.
bool DeriveTwoZones(ProjectRecord& wk, const ProductCatalogue& cat, const std::array<int32_t, SmallZones + 1>& load, CloseCheck& r)
{
    wk.ZoneCount = static_cast<int16_t>((Count(wk, 1) > 0) + (Count(wk, 2) > 0));
    if (wk.ZoneCount < 2) {
        r.Boxes.push_back(Message{"Speaker counts for both zones must be added.", "Too few speakers", Buttons::Ok, Icon::Critical});
        return false;
    }
    ClearAmplifiers(wk);
    wk.AmpQty = 1;
    wk.Amp2Qty = 1;
    wk.Amp2Row = AmpRowForLoad(load[2]);
    bool oneModel = false;
    if (GenInAmp(wk.SmallGenOption)) {
        wk.AmpRow = store::AmpRowWithGen;
    } else {
        wk.AmpRow = AmpRowForLoad(load[1]);
        // Both zones get one amplifier model: the heavier of the two.
        const float w1 = AmpWeight(cat, wk.AmpRow);
        const float w2 = AmpWeight(cat, wk.Amp2Row);
        if (w1 > w2) {
            wk.Amp2Row = wk.AmpRow;
            oneModel = true;
        } else if (w2 > w1) {
            wk.AmpRow = wk.Amp2Row;
            oneModel = true;
        }
    }
    // The mounts follow the amplifiers that remain: two amplifiers of one
    // model share a small-amplifier mount up to 60 W, else take two mounts.
    if (Rack(wk)) {
        if (oneModel) {
            if (AmpPower(cat, wk.AmpRow) <= 60) wk.SmallAmpMountQty = 1;
            else wk.AmpMountQty = 2;
        } else {
            AddRackMount(wk, wk.AmpRow);
            AddRackMount(wk, wk.Amp2Row);
        }
    }
    PutOnChannel(wk, 1, 1);
    PutOnChannel(wk, 2, 2);
    return true;
}

// Returns false after the "No speakers" guard.
bool DeriveMultiZone(ProjectRecord& wk, CloseCheck& r)
{
    int16_t zones = 0;
    for (int z = 1; z <= SmallZones; ++z)
        if (Count(wk, z) > 0) ++zones;
    wk.ZoneCount = zones;
    if (zones == 0) {
        r.Boxes.push_back(Message{"Speaker counts for at least one zone must be added.", "No speakers", Buttons::Ok, Icon::Critical});
        return false;
    }
    ClearAmplifiers(wk);
    wk.AmpQty = 1;
    wk.AmpRow = store::AmpRowWithGen;
    if (zones == 1) {
        wk.ZoneCtrlCount = 0;
        wk.ZonePanelQty = 0;
        wk.ZoneCtrlQty[1] = 0;
        wk.ZoneCtrlUsed = 0;
        if (Rack(wk)) wk.AmpMountQty = 1;
    } else {
        wk.ZoneCtrlUsed = 1;
        wk.ZoneCtrlQty[1] = zones;
        wk.ZoneCtrlCount = zones;
        wk.ZonePanelQty = 1;
        if (!Rack(wk)) {
            wk.MountClass = store::MountClassRack;
            wk.MountingOption = store::MountRack;
            wk.ShelfQty = 0;
            wk.ShelfKind = 0;
            r.RackForced = true;
            r.Boxes.push_back(Message{"This design requires a rack cabinet for the zone controls.", "Rack Use", Buttons::Ok,
                                      Icon::Information});
        }
        wk.AmpMountQty = 1;
    }
    // Every zone with speakers is on generator channel 1 through amplifier
    // channel 1; the others are on none.
    wk.AmpChanGenChan[1] = 1;
    for (int z = 1; z <= SmallZones; ++z) {
        if (Count(wk, z) > 0) {
            PutOnChannel(wk, z, 1);
        } else {
            wk.ZoneChan[z] = 0;
            wk.ZoneAmpChan[z] = 0;
        }
    }
    return true;
}

} // namespace

int16_t AmpRowForLoad(int32_t watts)
{
    if (watts <= 35) return store::AmpRowUpTo35;
    if (watts <= 60) return store::AmpRowUpTo60;
    if (watts <= 120) return store::AmpRowUpTo120;
    return store::AmpRowUpTo240;
}


CloseCheck CheckTypeData(ProjectRecord& wk, const ProductCatalogue& cat)
{
    CloseCheck r;
    const int16_t sys = wk.SystemType;
    const bool small = sys == store::SysOneZone || sys == store::SysTwoZone || sys == store::SysMultiZone;

    // 1. Missing data: nothing changes.
    if (small) {
        const QString items = MissingItems(wk);
        if (!items.isEmpty()) {
            r.Missing = "The following data are missing: " + items + " Please enter or Cancel.";
            return r;
        }
    }

    // 2. Speakers per model are summed again.
    ClearModelTotals(wk, cat.SpkrRows);
    if (!small) return r;

    // 3. Limits and totals.
    std::array<int32_t, SmallZones + 1> load{};
    r.Limits = LimitsAndTotals(wk, load);

    // 4. An exceeded limit derives nothing.
    if (!r.Limits.isEmpty()) {
        r.Boxes.push_back(TooManyBox());
        return r;
    }

    // 5. Equipment.
    switch (sys) {
    case store::SysOneZone:
        DeriveOneZone(wk, load);
        break;
    case store::SysTwoZone:
        if (!DeriveTwoZones(wk, cat, load, r)) return r;
        break;
    default:
        if (!DeriveMultiZone(wk, r)) return r;
        break;
    }
    r.Derived = true;
    return r;
}

void ClearTypeData(ProjectRecord& w, const ProductCatalogue& cat)
{
    w.TotalSpkrs = 0;
    w.SpareChanCt = 0;
    w.MaskerQty = 0;
    w.MaskerRow = 0;
    w.PowerSupplyQty = 0;

    w.SmallGenOption = 0;
    w.GenQty = 0;
    w.GenRow = 0;
    w.AmpQty = 0;
    w.AmpRow = 0;
    w.Amp2Qty = 0;
    w.Amp2Row = 0;
    w.GenAmpQty = 0;
    w.EqualizerQty = 0;
    w.SchedulerQty = 0;
    w.AmpMountQty = 0;
    w.RearSupportQty = 0;
    w.SmallAmpMountQty = 0;
    w.ShelfQty = 0;
    w.ShelfKind = 0;
    w.RackAccessoryQty = 0;
    w.MountingOption = 0;
    w.RackQty = 0;
    w.MountClass = 0;
    w.ZoneCount = 0;
    w.ZonePanelQty = 0;
    w.ZoneCtrlCount = 0;
    w.ZoneWireLeng = 0;
    w.HomeRunLeng = 0;

    for (int z = 1; z <= SmallZones; ++z) {
        w.ZoneSpkrCount[z] = 0;
        w.ZoneLowProfile[z] = false;
        w.ZoneTap[z] = 0;
        w.SubALengCount[z] = 0;
    }
    ClearModelTotals(w, cat.SpkrRows);
    for (int i = 1; i <= 4; ++i) w.BlankPanelQty[i] = 0;
    for (int z = 0; z <= store::MaxZones; ++z) w.ZoneSpkrLocation[z] = 0;
    // The zone controls of the abandoned design go too: the costing prices
    // any zone-control row with a quantity, and only a Close of the
    // multi-zone system or the zoning window's allocation sets them again.
    for (int i = 1; i <= 4; ++i) w.ZoneCtrlQty[i] = 0;
    w.ZoneCtrlUsed = 0;
}

void ClearZoneArrays(ProjectRecord& w)
{
    for (int z = 1; z <= SmallZones; ++z) {
        w.RoomLeng[z] = 0;
        w.RoomWidth[z] = 0;
        w.ZoneArea[z] = 0;
        w.SubALengCount[z] = 0;
        w.SubALengSpacing[z] = 0;
        w.SubALengEnd[z] = 0;
        w.SubAWidthCount[z] = 0;
        w.SubAWidthSpacing[z] = 0;
        w.SubAWidthEnd[z] = 0;
        w.SubBLengCount[z] = 0;
        w.SubBLengSpacing[z] = 0;
        w.SubBLengEnd[z] = 0;
        w.SubBWidthCount[z] = 0;
        w.SubBWidthSpacing[z] = 0;
        w.SubBWidthEnd[z] = 0;
        w.RoomShape[z] = 0;
        w.ExclLeng[z] = 0;
        w.ExclWidth[z] = 0;
        w.CoreLengPos[z] = 0;
        w.CoreWidthPos[z] = 0;
        w.ZoneHangHeight[z] = 0;
        w.ZoneSpkrModel[z] = 0;
        w.ZoneSpkrLocation[z] = 0;
    }
}

std::optional<std::array<QString, 7>> GenLimitTexts(int16_t sysType)
{
    QString main, genInAmp;
    switch (sysType) {
    case store::SysOneZone:
        main = "Up to 240 spkrs";
        genInAmp = "Up to 120 spkrs";
        break;
    case store::SysTwoZone:
        main = "Up to 240/240 spkrs";
        genInAmp = "Up to 120/240 spkrs";
        break;
    case store::SysMultiZone:
        genInAmp = "Up to 120 spkrs total";
        break;
    default:
        return std::nullopt;
    }
    return std::array<QString, 7>{main, main, genInAmp, genInAmp, main, main, main};
}

QString SystemTypeName(int16_t sysType)
{
    switch (sysType) {
    case 1: return "Rave-Vezudu I";
    case 2: return "Rave-Vezudu II";
    case 3: return "Small System, 1 Channel, 1 Zone";
    case 4: return "Small System, 1 Channel, 2 Zone";
    case 5: return "Small System, 1 Channel, Multi-Zone";
    case 6: return "Large System";
    default: return "";
    }
}

bool ZoneCountsEntered(const ProjectRecord& wk)
{
    switch (wk.SystemType) {
    case store::SysOneZone:
    case store::SysMultiZone:
        return Count(wk, 1) > 0;
    case store::SysTwoZone:
        return Count(wk, 1) > 0 && Count(wk, 2) > 0;
    case store::SysRaveVezudu1:
    case store::SysRaveVezudu2:
    case store::SysLarge:
        return true;
    default:
        return false;
    }
}

SpkrTotal CheckSpkrTotal(const ProjectRecord& wk)
{
    SpkrTotal t;
    for (int z = 1; z <= SmallZones; ++z) t.Total += Count(wk, z);
    t.Over = t.Total > 120;
    return t;
}

bool RaveVezuduReady(const ProjectRecord& wk)
{
    return wk.MaskerRow != 0 && wk.TotalSpkrs != 0 && wk.PowerSupplyQty != 0;
}

RackComponents DeriveRackComponents(const ProjectRecord& w, const ProductCatalogue& cat)
{
    RackComponents c;
    if (w.SmallGenOption == store::GenOptHrtEq || w.SmallGenOption == store::GenOptAmpEq) c.EqualizerQty = 1;
    auto mount = [&c](int16_t ampRow) {
        if (ampRow == store::AmpRowUpTo35 || ampRow == store::AmpRowUpTo60) c.SmallAmpMountQty = 1;
        else if (ampRow != 0) c.AmpMountQty = Sat16(int32_t(c.AmpMountQty) + 1);
    };
    switch (w.SystemType) {
    case store::SysOneZone:
        mount(w.AmpRow);
        break;
    case store::SysTwoZone:
        if (!GenInAmp(w.SmallGenOption) && w.AmpRow != 0 && w.AmpRow == w.Amp2Row) {
            // One model for both zones: a small mount holds both, larger ones take two mounts.
            if (AmpPower(cat, w.AmpRow) <= 60) c.SmallAmpMountQty = 1;
            else c.AmpMountQty = 2;
        } else {
            mount(w.AmpRow);
            mount(w.Amp2Row);
        }
        break;
    case store::SysMultiZone: {
        int zones = 0;
        for (int z = 1; z <= SmallZones; ++z)
            if (w.ZoneSpkrCount[z] > 0) ++zones;
        if (zones >= 1) c.AmpMountQty = 1;
        if (zones >= 2) c.ZonePanelQty = 1;
        break;
    }
    default:
        break;
    }
    return c;
}

} // namespace config::size
