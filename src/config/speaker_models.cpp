#include "config/speaker_models.h"
#include <type_traits>

#include "platform/numbers.h"
#include "store/shared.h"

namespace config::zoning {

using platform::Buttons;
using platform::Icon;
using platform::Message;
using platform::NumText;
using store::ProjectRecord;

QList<int16_t> SpeakerRowsFor(int16_t function)
{
    switch (function) {
    case store::FuncMaskingOnly:
    case store::FuncMaskingPage:
    case store::FuncPlenumPage: return {store::ModelMasking, 9, 1, 4, store::ModelLowProfile};
    case store::FuncCeilingPage: return {store::ModelCeiling, 8};
    case store::FuncHornPage: return {store::ModelHorn, store::ModelHorn2};
    default: return {};
    }
}

QString SpeakerModelCode(const store::ProductCatalogue& cat, int16_t row)
{
    const auto& table = cat.SpkrTable;
    if (!std::remove_reference_t<decltype(table)>::inRange(row)) return QString();
    return table[row].model;
}

QStringList SpeakerListItems(const store::ProductCatalogue& cat, int16_t function)
{
    QStringList items;
    const auto& table = cat.SpkrTable;
    for (int16_t row : SpeakerRowsFor(function)) items.append(table[row].model + "  " + table[row].Name);
    return items;
}

std::optional<SpeakerChoice> ChooseSpeaker(int16_t function, int k)
{
    const QList<int16_t> rows = SpeakerRowsFor(function);
    if (k < 0 || k >= rows.size()) return std::nullopt;
    SpeakerChoice c;
    c.model = rows[k];
    if (function == store::FuncHornPage) {
        c.tap = 10;
    } else {
        c.tap = 1;
        if (function != store::FuncCeilingPage) c.lowProfile = c.model == store::ModelLowProfile;
    }
    return c;
}

std::optional<Message> ApplySpeakerChoice(ProjectRecord& wk, int z, const SpeakerChoice& choice)
{
    wk.ZoneSpkrModel[z] = choice.model;
    if (choice.lowProfile) wk.ZoneLowProfile[z] = *choice.lowProfile;
    wk.ZoneTap[z] = choice.tap;
    const int16_t limit = ZoneMaxSpkrs(wk, z);
    if (wk.ZoneSpkrCount[z] > 0 && wk.ZoneSpkrCount[z] > limit) {
        wk.ZoneSpkrCount[z] = limit;
        return Message{QStringLiteral("The number of speakers in Zone") + NumText(z) +
                           " has been reduced to avoid overloading the zone controls.   Add zones if neceessary. ",
                       QStringLiteral("Speaker Reduction"), Buttons::Ok, Icon::Information};
    }
    return std::nullopt;
}

bool LowProfileAllowed(const ProjectRecord& wk, int z)
{
    if (wk.ZoneChan[z] == 0) return false;
    const int16_t f = ChannelFunction(wk, wk.ZoneChan[z]);
    return f != store::FuncCeilingPage && f != store::FuncHornPage;
}

QString ApplyLowProfile(ProjectRecord& wk, ZoneMemory& memory, int z, bool ticked)
{
    QString note;
    if (ticked) {
        wk.ZoneLowProfile[z] = true;
        wk.ZoneSpkrModel[z] = store::ModelLowProfile;
        note = QStringLiteral("A low profile speaker has been chosen for Zone") + NumText(z) + ".";
    } else {
        wk.ZoneLowProfile[z] = false;
        const int16_t b = memory.PrevSpkrModel[z];
        wk.ZoneSpkrModel[z] = (b == 0 || b == store::ModelLowProfile) ? int16_t(store::ModelMasking) : b;
        note = QStringLiteral("A normal speaker has been chosen for Zone") + NumText(z) + ".";
    }
    memory.PrevSpkrModel[z] = wk.ZoneSpkrModel[z];
    return note;
}

int DescriptorBelow(int i, int zoneCount) { return i + 1 > zoneCount ? 1 : i + 1; }

int DescriptorAbove(int i, int zoneCount) { return i == 1 ? zoneCount : i - 1; }

} // namespace config::zoning
