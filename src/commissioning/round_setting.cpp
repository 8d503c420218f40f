#include "commissioning/round_setting.h"

#include "acoustics/channel_drive.h"
#include "acoustics/masking_zones.h"
#include "acoustics/target_levels.h"
#include "acoustics/zone_model.h"
#include "acoustics/zone_targets.h"

#include <algorithm>

namespace commissioning {

RoundSetting TunedRoundSetting(const store::ProjectRecord& wk, const store::ProductCatalogue& cat, int round)
{
    RoundSetting s;
    s.round = round;
    acoustics::field::TableCache cache;
    const std::vector<acoustics::ZoneFigure> figures = acoustics::ZoneFigures(wk, acoustics::ProjectTargets(wk), &cache);
    QStringList texts;
    std::vector<std::pair<int, double>> drives;
    for (const acoustics::ChannelDrive& d : acoustics::DrivesOf(figures, acoustics::EquipmentOf(wk, cat))) {
        QString text = acoustics::ChannelSettingText(d);
        for (const acoustics::ZoneTrim& t : d.zones) {
            drives.emplace_back(t.zone, t.driveDb);
            if (t.by == acoustics::TrimBy::LevelControl || t.by == acoustics::TrimBy::OwnAmplifier)
                text += QStringLiteral(", zone %1 trimmed %2").arg(t.zone).arg(acoustics::DbChangeText(t.trimDb));
            else if (t.by == acoustics::TrimBy::Tap)
                text += QStringLiteral(", zone %1 on the %2 tap").arg(t.zone).arg(acoustics::PowerText(t.tapW));
        }
        texts << text;
    }
    std::sort(drives.begin(), drives.end());
    for (const auto& [z, db] : drives) {
        s.zones.push_back(z);
        s.driveDb.push_back(db);
    }
    s.text = texts.join(QStringLiteral("; "));
    return s;
}

RoundSetting ReferenceRoundSetting(const store::ProjectRecord& wk, int round)
{
    RoundSetting s;
    s.round = round;
    s.text = QStringLiteral("Rated output: ") + acoustics::ReferenceDriveText() + QStringLiteral(", the equaliser flat");
    for (int z = 1; z <= store::MaxZones; ++z)
        if (acoustics::ZoneHasArray(wk, z) && acoustics::CarriesMasking(wk, z)) {
            s.zones.push_back(z);
            s.driveDb.push_back(0.0);
        }
    return s;
}

platform::Message RoundSettingQuestion(const RoundSetting& tuned, const RoundSetting& reference, int round)
{
    platform::Message m;
    m.title = QStringLiteral("Round %1 Setting").arg(round);
    m.icon = platform::Icon::Question;
    QString text = QStringLiteral("At what setting of the generator and amplifiers are the readings of round %1 "
                                  "taken? The calibration compares them with the prediction at that setting.\n\n")
                       .arg(round);
    if (!tuned.zones.empty()) {
        text += QStringLiteral("At Tuned Setting: %1.\n\n").arg(tuned.text);
        m.buttons = platform::Buttons::YesNoCancel;
        m.yesCaption = QStringLiteral("At Tuned Setting");
        m.noCaption = QStringLiteral("At Rated Output");
    } else {
        text += QStringLiteral("(No zone has a target yet, so there is no tuned setting to take.)\n\n");
        m.buttons = platform::Buttons::OkCancel;
    }
    text += QStringLiteral("At Rated Output: %1.\n\nCancel: the setting is not known; the round's readings are kept "
                           "but cannot calibrate the prediction.")
                .arg(reference.text.mid(reference.text.indexOf(u':') + 2));
    m.text = text;
    return m;
}

std::optional<RoundSetting> SettingOfAnswer(platform::Answer a, const RoundSetting& tuned, const RoundSetting& reference)
{
    if (a == platform::Answer::Yes && !tuned.zones.empty()) return tuned;
    if ((a == platform::Answer::No || a == platform::Answer::Ok) && !reference.zones.empty()) return reference;
    return std::nullopt;
}

QString RoundSettingNote(const Commissioning& c, int round)
{
    if (const RoundSetting* s = c.setting(round)) return QStringLiteral("Round %1 measured at: %2.").arg(round).arg(s->text);
    return QStringLiteral("Round %1: setting not recorded; its readings cannot calibrate the prediction.").arg(round);
}

} // namespace commissioning
