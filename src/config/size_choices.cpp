#include "config/size_choices.h"

#include <cmath>

#include "config/size_rules.h"
#include "config/system_size_texts.h"
#include "platform/numbers.h"
#include "store/shared.h"
#include "store/store.h"

namespace config::size {

using platform::Buttons;
using platform::Icon;
using platform::Message;

using store::ProductCatalogue;
using store::ProjectRecord;

namespace {
void SetDefaultLengths(ProjectRecord& wk, const ProjectRecord& prj)
{
    // The defaults themselves, not their buffer twins.
    wk.ZoneWireLeng = prj.DefZoneWireLeng;
    wk.HomeRunLeng = prj.DefHomeRunLeng;
}
} // namespace

bool ReadCount(const QString& text, int16_t& count)
{
    const double v = platform::RoundHalfEven(platform::Val(text));
    if (!std::isfinite(v) || v > MaxTypedCount || v < 0) return false;
    count = static_cast<int16_t>(v);
    return true;
}

bool ChooseSize(ProjectRecord& wk, const ProjectRecord& prj, const ProductCatalogue& cat, int16_t s)
{
    const int16_t previous = wk.SystemType;
    wk.SystemType = s;
    if (s == previous) return false;
    store::St().ExportAllowed = true;
    ClearTypeData(wk, cat);
    switch (s) {
    case store::SysRaveVezudu1:
        wk.MaskerQty = 1;
        wk.MaskerRow = 2;
        wk.TotalSpkrs = 1;
        break;
    case store::SysRaveVezudu2:
        wk.MaskerRow = 1;
        wk.PowerSupplyQty = 1;
        wk.ZoneCount = 1;
        SetDefaultLengths(wk, prj);
        break;
    case store::SysOneZone:
    case store::SysTwoZone:
    case store::SysMultiZone:
        SetDefaultLengths(wk, prj);
        store::St().Handoff.CurZone = 1;
        break;
    case store::SysLarge:
        SetDefaultLengths(wk, prj);
        break;
    default:
        break;
    }
    return true;
}

void ChooseGenerator(ProjectRecord& w, int16_t k)
{
    w.SmallGenOption = k;
    w.GenRow = 0;
    w.GenQty = 0;
    w.SchedulerQty = 0;
    w.GenAmpQty = 0;
    w.EqualizerQty = 0;
    w.AmpMountQty = 0;
    w.RearSupportQty = 0;
    w.SmallAmpMountQty = 0;
    switch (k) {
    case store::GenOptHrt:
        w.GenRow = 1;
        w.GenQty = 1;
        break;
    case store::GenOptHrtEq:
        w.GenRow = 1;
        w.GenQty = 1;
        w.EqualizerQty = 1;
        break;
    case store::GenOptAmp:
        w.GenAmpQty = 1;
        break;
    case store::GenOptAmpEq:
        w.EqualizerQty = 1;
        w.GenAmpQty = 1;
        break;
    case store::GenOptFourChan:
        w.GenRow = 2;
        w.GenQty = 1;
        break;
    case store::GenOptFourChanSched:
        w.GenRow = 2;
        w.GenQty = 1;
        w.SchedulerQty = 1;
        break;
    case store::GenOptFourChanBuiltIn:
        w.GenRow = 3;
        w.GenQty = 1;
        break;
    default:
        break;
    }
    w.ZoneChan[1] = 1;
    w.AmpChanGenChan[1] = 1;
    w.ZoneAmpChan[1] = 1;
}

void ChooseMounting(ProjectRecord& w, int16_t m)
{
    w.MountingOption = m;
    switch (m) {
    case store::MountNone:
        w.ShelfQty = 0;
        w.ShelfKind = 0;
        w.MountClass = store::MountClassNoRack;
        break;
    case store::MountClosedShelf:
        w.ShelfQty = 1;
        w.ShelfKind = 1;
        w.MountClass = store::MountClassNoRack;
        break;
    case store::MountOpenShelf:
        w.ShelfQty = 1;
        w.ShelfKind = 2;
        w.MountClass = store::MountClassNoRack;
        break;
    case store::MountRack:
        w.ShelfQty = 0;
        w.ShelfKind = 0;
        w.MountClass = store::MountClassRack;
        break;
    default:
        break;
    }
}

void SetLowProfile(ProjectRecord& w, int i, bool checked)
{
    if (checked) {
        w.ZoneLowProfile[i] = true;
        w.ZoneSpkrModel[i] = store::ModelLowProfile;
    } else {
        w.ZoneLowProfile[i] = false;
        // The low-profile speakers the user removed go back to the standard
        // model; a model chosen elsewhere stays.
        if (w.ZoneSpkrModel[i] == 0 || w.ZoneSpkrModel[i] == store::ModelLowProfile) w.ZoneSpkrModel[i] = store::ModelMasking;
    }
}

bool RestoreLowProfile(ProjectRecord& w, int i)
{
    if (w.ZoneLowProfile[i]) {
        w.ZoneSpkrModel[i] = store::ModelLowProfile;
        return true;
    }
    if (w.ZoneSpkrModel[i] == 0) w.ZoneSpkrModel[i] = store::ModelMasking;
    return false;
}

CountEntry StoreZoneCount(ProjectRecord& w, const ProjectRecord& prj, int i, int16_t count, bool lpChecked)
{
    CountEntry e;
    store::St().Handoff.CurZone = static_cast<int16_t>(i);
    w.ZoneSpkrCount[i] = count;
    if (count == 0) {
        e.Result = CountResult::Zero;
        return e;
    }
    if (i >= 2 && w.ZoneSpkrCount[i - 1] == 0) {
        e.Result = CountResult::PreviousEmpty;
        e.Box = Message{"Enter data for previous zone first.", "Data Error", Buttons::Ok, Icon::Information};
        w.ZoneSpkrCount[i] = 0;
    } else {
        const SpkrTotal t = CheckSpkrTotal(w);
        if (t.Over && w.SystemType == store::SysMultiZone) {
            e.Result = CountResult::TooMany;
            e.Box = Message{QString::number(t.Total) + " speakers exceed the maximum of 120. Choose the large system.",
                            "Too many speakers", Buttons::Ok, Icon::Critical};
            return e;
        }
    }
    if (lpChecked) w.ZoneSpkrModel[i] = store::ModelLowProfile;
    else if (w.ZoneSpkrModel[i] == 0) w.ZoneSpkrModel[i] = store::ModelMasking;
    if (w.ZoneTap[i] == 0) w.ZoneTap[i] = prj.DefTap;
    return e;
}

bool SetMaskerCount(ProjectRecord& wk, int16_t n)
{
    wk.MaskerQty = n;
    wk.TotalSpkrs = n;
    wk.PowerSupplyQty = n > 0 ? store::CeilDiv(n, 7) : 0;
    return RaveVezuduReady(wk);
}

void TakeMaskersFromDesigner(ProjectRecord& wk)
{
    const int16_t n = wk.TotalSpkrs;
    wk.MaskerQty = n;
    wk.PowerSupplyQty = n > 0 ? store::CeilDiv(n, 7) : 0;
    wk.ZoneLowProfile[1] = false;
}

void ClearSystemSize(ProjectRecord& wk) { wk.SystemType = 0; }

std::optional<Message> StartOverQuestion(const ProjectRecord& wk)
{
    if (wk.SystemType == 0) return std::nullopt;
    const QString name = SystemTypeName(wk.SystemType);
    Message m{QStringLiteral("Clear the system size chosen%1 with its equipment, zone counts and arrays, and start "
                             "again?")
                  .arg(name.isEmpty() ? QString() : QStringLiteral(" (") + name + QStringLiteral(")")),
              QStringLiteral("Start Over"), Buttons::YesNo, Icon::Question};
    m.noIsDefault = true;
    return m;
}

void TypedCountReplacesArray(ProjectRecord& wk, int i)
{
    if (wk.SubALengCount.inRange(i)) wk.SubALengCount[i] = 0;
}

void ResumeZoneCount(ProjectRecord& wk, int z)
{
    if (z >= 0 && z <= store::MaxZones) wk.ZoneCount = static_cast<int16_t>(z);
}

SizeChosenView SizeChosen(const ProjectRecord& wk, int16_t s)
{
    const QString lf(QChar(10));
    SizeChosenView v;
    switch (s) {
    case store::SysRaveVezudu1:
        v.DoneEnabled = true;
        v.Note = QStringLiteral("Press DONE, then go to Project Costing.") + lf + ClickTitleNote;
        break;
    case store::SysRaveVezudu2:
        v.DoneEnabled = RaveVezuduReady(wk);
        if (*v.DoneEnabled) v.Note = QStringLiteral("Press DONE, then go to Project Costing.");
        break;
    case store::SysOneZone:
    case store::SysTwoZone:
    case store::SysMultiZone:
        v.CloseSmallEnabled = ZoneCountsEntered(wk);
        v.DoneEnabled = false;
        break;
    case store::SysLarge:
        v.DoneEnabled = true;
        v.Note = QStringLiteral("Press DONE, then go to Project Design/Functions.") + lf + ClickTitleNote;
        break;
    default:
        break;
    }
    return v;
}


} // namespace config::size
