#include "config/zoning_rules_grid.h"

#include <algorithm>

#include "config/speaker_models.h"
#include "platform/numbers.h"

namespace config::zoning {

using platform::NumText;

namespace {

QString CountText(int16_t n) { return n < 1 ? QString() : platform::Format(n, QStringLiteral("##0")); }
QString ChannelText(int16_t n) { return n < 1 ? QString() : platform::Format(n, QStringLiteral("#")); }
QString TapText(int16_t n) { return n < 1 ? QString() : platform::Format(n, QStringLiteral("#0")); }

bool IsHornModel(int16_t model) { return model == store::ModelHorn || model == store::ModelHorn2; }

platform::Message ChannelFirst(const char* what, const char* title)
{
    return {QStringLiteral("Enter the channel assignment before entering the ") + what + ".", QString::fromLatin1(title),
            platform::Buttons::Ok, platform::Icon::Information};
}

QString CountNote(int z) { return QStringLiteral("Enter the number of speakers in Zone") + NumText(z) + "."; }
QString TapNote(int z) { return QStringLiteral("Enter the speaker tap setting for Zone") + NumText(z) + "."; }
QString ChannelNote(int z) { return QStringLiteral("Assign a channel to Zone") + NumText(z) + "."; }
QString ModelNote(int z) { return QStringLiteral("Choose a speaker model for Zone") + NumText(z) + "."; }

} // namespace

// ---- focus --------------------------------------------------------------------

BoxFocus ChannelFocus(const store::ProjectRecord& wk, int z)
{
    BoxFocus f;
    const int16_t n = wk.GenChanCt;
    f.Note = QStringLiteral("Enter the generator channel number to which Zone") + NumText(z) +
             " is assigned. Press ENTER when done." + "\n";
    if (n == 1) {
        f.Note += QStringLiteral(" Only Channel 1 is available.");
    } else {
        f.Note += QStringLiteral(" Channels 1 to") + NumText(n) + " are available.";
        f.ToolTip = QStringLiteral("Enter a channel number between 1 and") + NumText(n);
    }
    return f;
}

BoxFocus CountFocus(const store::ProjectRecord& wk, int z, double typed)
{
    BoxFocus f;
    if (wk.ZoneChan[z] == 0) {
        f.Refused = ChannelFirst("number of speakers", "Error");
        return f;
    }
    f.Note = QStringLiteral("Enter the number of speakers in Zone") + NumText(z) + ".  Maximum is" +
             NumText(ZoneMaxSpkrs(wk, z)) + "  Press ENTER when finished, then go to next zone." + "\n";
    if (IsHornModel(wk.ZoneSpkrModel[z])) {
        f.Note += QStringLiteral("  The speaker array module is not available for horn speakers. Click on Zone Design "
                                 "for more information.");
        f.ToolTip = QStringLiteral("Enter the number of horn speakers needed");
    } else {
        f.Note += QStringLiteral("  Double-click to create speaker array. Click on Zone Design for more information.");
    }
    if (typed > 0) f.Note += QStringLiteral("\nTo delete a zone, zero amount and press Up/Down key or ENTER.");
    else f.ClearBox = true;
    return f;
}

BoxFocus TapFocus(const store::ProjectRecord& wk, int z)
{
    BoxFocus f;
    if (wk.ZoneChan[z] == 0) {
        f.Refused = ChannelFirst("tap setting", "Error");
        return f;
    }
    f.Note = QStringLiteral("Enter 1 Watt for normal installations in zone") + NumText(z) +
             ". Use 2 Watts for a gypsum board plenum or under an access floor.  Press ENTER when done.";
    return f;
}

// ---- Enter ----------------------------------------------------------------------

EnterKey ChannelEnter(const store::ProjectRecord& wk, int z)
{
    if (wk.ZoneSpkrCount[z] == 0) return {CountNote(z), EnterMove::ToCount};
    if (wk.ZoneTap[z] == 0) return {TapNote(z), EnterMove::Leave};
    if (wk.ZoneSpkrModel[z] == 0)
        return {QStringLiteral("Choose a speaker model or Zone") + NumText(z) + ".", EnterMove::Leave};
    return {};
}

EnterKey CountEnter(const store::ProjectRecord& wk, int z)
{
    if (wk.ZoneChan[z] == 0) return {ChannelNote(z), EnterMove::Stay};
    if (wk.ZoneTap[z] == 0) return {TapNote(z), EnterMove::Stay};
    if (wk.ZoneSpkrModel[z] == 0) return {ModelNote(z), EnterMove::Stay};
    return {std::nullopt, EnterMove::Leave};
}

EnterKey TapEnter(const store::ProjectRecord& wk, int z)
{
    EnterKey e{std::nullopt, EnterMove::Leave};
    if (wk.ZoneSpkrCount[z] == 0) e.Note = CountNote(z);
    else if (wk.ZoneChan[z] == 0) e.Note = ChannelNote(z);
    else if (wk.ZoneSpkrModel[z] == 0) e.Note = ModelNote(z);
    return e;
}

// ---- rows -------------------------------------------------------------------------

ZoneRowTexts RowTexts(const store::ProjectRecord& wk, const store::ProductCatalogue& cat, int z)
{
    ZoneRowTexts t;
    t.Count = CountText(wk.ZoneSpkrCount[z]);
    t.Channel = ChannelText(wk.ZoneChan[z]);
    t.Tap = TapText(wk.ZoneTap[z]);
    t.Model = SpeakerModelCode(cat, wk.ZoneSpkrModel[z]);
    t.LowProfile = wk.ZoneLowProfile[z];
    t.Name = wk.ZoneDescriptor[z].trimmed().isEmpty() ? QString() : wk.ZoneDescriptor[z];
    return t;
}

RowAdvance AdvanceZoneRow(store::ProjectRecord& wk, int z)
{
    RowAdvance a;
    if (z > wk.ZoneCount) wk.ZoneCount = static_cast<int16_t>(z);
    if (z >= store::MaxZones) {
        a.Focus = RowFocus::Done;
        return a;
    }
    a.NextRow = z + 1;
    if (z + 1 > wk.ZoneCount) {
        a.Note = QStringLiteral("Enter the channel assignment for Zone") + NumText(z + 1) + ".";
        a.Focus = RowFocus::NextChannel;
        return a;
    }
    // the zones after this one hold data already (a zoning made from a plan,
    // a zone designed again): the note names the next zone still wanting
    // data, else says that every zone has it
    const int count = std::min<int>(wk.ZoneCount, store::MaxZones);
    int wanting = 0;
    for (int k = z + 1; k <= count && wanting == 0; ++k)
        if (!ZoneRowComplete(wk, k)) wanting = k;
    for (int k = 1; k < z && wanting == 0; ++k)
        if (!ZoneRowComplete(wk, k)) wanting = k;
    if (wanting > 0)
        a.Note = QStringLiteral("Enter data for Zone") + NumText(wanting) + " or add zone descriptors or press DONE.";
    else if (count >= store::MaxZones)
        a.Note = QStringLiteral("Data entry is complete for all") + NumText(count) +
                 " zones. Add zone descriptors or press DONE.";
    else
        a.Note = QStringLiteral("Data entry is complete for zones 1 to") + NumText(count) + ". Enter data for Zone" +
                 NumText(count + 1) + ", add zone descriptors or press DONE.";
    return a;
}

platform::VArr<GridRow, 1, 30> GridRows(const store::ProjectRecord& wk, const store::ProductCatalogue& cat,
                                        ZoneMemory& memory)
{
    platform::VArr<GridRow, 1, 30> rows;
    for (int r = 1; r <= store::MaxZones; ++r) {
        GridRow& g = rows[r];
        g.Enabled = r <= wk.ZoneCount + 1;
        if (r > wk.ZoneCount) continue;
        g.InUse = true;
        g.Texts = RowTexts(wk, cat, r);
        memory.EnteredSpkrs[r] = wk.ZoneSpkrCount[r];
        memory.PrevZoneTap[r] = wk.ZoneTap[r];
    }
    return rows;
}

// ---- the array designer -------------------------------------------------------------

std::optional<platform::Message> HandOffRefusal(const store::ProjectRecord& wk, int z)
{
    if (ChannelFunction(wk, wk.ZoneChan[z]) != store::FuncHornPage) return std::nullopt;
    return platform::Message{
        QStringLiteral("The speaker array module cannot be used for horn speakers.  Oly quantities can be entered here"),
        QStringLiteral("Limitation"), platform::Buttons::Ok, platform::Icon::None};
}

ZoneResume ResumeZone(store::ProjectRecord& wk, const store::ProductCatalogue& cat, ZoneMemory& memory, int z)
{
    ZoneResume r;
    if (wk.ZoneSpkrCount[z] == 0) {
        r.Manual = platform::Message{QStringLiteral("Enter the number of speakers for Zone") + NumText(z) + " manually.",
                                     QString(), platform::Buttons::Ok, platform::Icon::Information};
        return r;
    }
    r.Count = QString::number(wk.ZoneSpkrCount[z]);
    r.Tap = QString::number(wk.ZoneTap[z]);
    if (wk.ZoneLowProfile[z]) {
        memory.PrevSpkrModel[z] = wk.ZoneSpkrModel[z];
        wk.ZoneSpkrModel[z] = store::ModelLowProfile;
        r.LowProfile = true;
    } else {
        if (wk.ZoneSpkrModel[z] == 0) wk.ZoneSpkrModel[z] = store::ModelMasking;
        memory.PrevSpkrModel[z] = wk.ZoneSpkrModel[z];
    }
    r.Model = SpeakerModelCode(cat, wk.ZoneSpkrModel[z]);
    r.Advance = ZoneRowComplete(wk, z);
    return r;
}

// ---- a removal declined ----------------------------------------------------------------

QString KeepZoneCount(store::ProjectRecord& wk, ZoneMemory& memory, int z, int16_t old)
{
    const int16_t n = old > 0 ? old : int16_t(0);
    wk.ZoneSpkrCount[z] = n;
    if (n == 0 || wk.ZoneArraySpkrs[z] == 0) wk.ZoneArraySpkrs[z] = n;
    memory.EnteredSpkrs[z] = n;
    return n > 0 ? QString::number(n) : QString();
}

} // namespace config::zoning
