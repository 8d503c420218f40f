#pragma once
// The setting a round of measurements is taken at, asked when the round
// starts (New Round, or Round Setting for the round in view):
//  - "At Tuned Setting": the drive the Targets panel advises for the zones
//    with a target (acoustics/channel_drive.h: each channel's output, tap
//    and equaliser, each zone's trim); a zone's drive is its level change
//    from the reference drive there (ZoneTrim::driveDb);
//  - "At Rated Output": every speaker at its lower tap, the amplifier at its
//    rated output and the equaliser flat (the prediction's own drive, 0 dB)
//    for every zone that carries masking;
//  - Cancel: not known; the round keeps its readings but cannot calibrate.
#include "commissioning/commissioning.h"
#include "platform/message.h"
#include "store/catalogue.h"
#include "store/store.h"

namespace commissioning {

// The tuned setting (no zone when no zone has a target and a prediction).
RoundSetting TunedRoundSetting(const store::ProjectRecord& wk, const store::ProductCatalogue& cat, int round);
// The reference drive for every zone with an array that carries masking.
RoundSetting ReferenceRoundSetting(const store::ProjectRecord& wk, int round);

// The question; Yes takes `tuned` (offered only when it has a zone), No
// `reference`, Cancel leaves the round without a setting.
platform::Message RoundSettingQuestion(const RoundSetting& tuned, const RoundSetting& reference, int round);
// The setting an answer gives (nullopt: none).
std::optional<RoundSetting> SettingOfAnswer(platform::Answer a, const RoundSetting& tuned,
                                            const RoundSetting& reference);

// "Round 2 measured at: ..." or "Round 2: setting not recorded ...".
QString RoundSettingNote(const Commissioning& c, int round);

} // namespace commissioning
