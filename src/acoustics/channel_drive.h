#pragma once
// The drive: at what electrical power the predicted levels hold, and the
// setting of each generator channel that brings its zones to their targets.
//
// Reference drive. Every predicted level (the maps, the figures, the file
// of --predict-levels) holds with every speaker at its lower tap at the
// amplifier's full rated output: 1 W a circle on the plans, 2 W a square
// (the catalogue's sensitivity is given at the lower tap). A 70 V / 25 V
// line speaker draws its tap's power when the amplifier gives its rated
// voltage, so the amplifier's output relative to rated is also the power a
// speaker draws relative to its tap.
//
// Tuned setting of a channel (ChannelDrives). Zone z, predicted at a mean
// of P dBA at the reference drive, needs the broadband change
//   need(z) = target(z) - P(z)  dB.
// One amplifier channel feeds all zones of a generator channel, so:
//  - where each zone has a level control of its own (the large system's
//    zone controls, or the small system's amplifier per zone), the channel
//    is set to the largest need and each other zone is turned down by
//    trim(z) = need(z) - setting (never up: a control only attenuates);
//  - otherwise the channel is set to the mean need; a zone left more than
//    1 dB from its target is moved by the speakers' tap (the next tap up
//    or down is 3 dB) when that brings it within 1 dB, else it is named as
//    one that cannot meet its target.
// The equaliser: the generator's third-octave equaliser, band b, is
//   eq(b) = mean over the channel's zones of (T(b) - P'(b) - need(z))
// with T the target's band levels and P' the predicted mean band levels
// moved so that their A-weighted sum is the zone's mean; rounded to the
// equaliser's step and kept within +-12 dB (a band beyond is named). With
// the setting and the equaliser a single zone's predicted spectrum is its
// target curve (mean = target).
// Power per speaker: the electrical power is taken to share out over the
// bands as the predicted sound does at the reference drive, so
//   W = 1 W * 10^(setting/10) * sum_b w(b) 10^(eq(b)/10),
//   w(b) = 10^(P'(b)/10) / sum 10^(P'/10)
// (averaged over the channel's zones) for a circle; twice it for a square.
// Tap: the lowest tap (1 W, 2 W) at which W leaves the amplifier at least
// AmpHeadroomDb below its rated output (masking noise has peaks some 10 dB
// over its average, and the tuning needs room to raise a zone); output
// relative to rated = 10 log10(W / tap). Load: the tap times the speakers
// of the busiest amplifier channel of the channel's zones, against the
// amplifier channel's rated power (the catalogue's power over its channels).
#include "acoustics/bands.h"
#include "store/catalogue.h"
#include "store/store.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace acoustics {

constexpr double ReferenceTapW = 1.0;   // a circle's tap at the reference drive
constexpr double AmpHeadroomDb = 10.0;  // the amplifier's average output at least this below rated
constexpr double EqRangeDb = 12.0;      // the equaliser's range either way
constexpr double TrimToleranceDb = 1.0; // a zone within +-1 dB of its target needs no trim
constexpr double TapStepDb = 3.0103;    // 2 W against 1 W

// The taps a speaker offers, lowest first (W).
std::vector<double> SpeakerTapsW();

// "every speaker at its lower tap (1 W a circle, 2 W a square), the
// amplifier at its rated output": what every predicted level holds at.
QString ReferenceDriveText();
// A power as shown: "0.45 mW", "12 mW", "1.5 W".
QString PowerText(double watts);
// A level change as shown: "+2.0 dB", "-33.4 dB", "0.0 dB".
QString DbChangeText(double db);

// A zone's part in the drive.
struct ZoneDriveInput {
    int zone = 0;
    QString name;
    int channel = 1;
    double meanDba = 0;    // predicted mean at the reference drive
    Spectrum bands{};      // predicted mean band levels (energy mean) at the reference drive
    double targetDba = 0;
    Spectrum targetBands{};
    int speakers = 0;      // on the zone's amplifier channel
    int ampChannel = 0;    // the amplifier channel it is on (0: not allocated)
};

enum class TrimBy { None, LevelControl, OwnAmplifier, Tap, Cannot };

// What trims a zone of the project: its zone control, its own amplifier,
// or only the tap; and the rated power of one amplifier channel (0 when no
// amplifier is chosen yet) with its model.
struct DriveEquipment {
    TrimBy zoneTrim = TrimBy::Tap;
    double ratedW = 0;
    QString ampModel;
};
DriveEquipment EquipmentOf(const store::ProjectRecord& wk, const store::ProductCatalogue& cat);

struct ZoneTrim {
    int zone = 0;
    QString name;
    double needDb = 0;     // target - predicted mean
    double trimDb = 0;     // the zone's own change after the channel's setting
    TrimBy by = TrimBy::None;
    double tapW = 0;       // the zone's tap
    double residualDb = 0; // what stays between the tuned mean and the target
    // The zone's level change from the reference drive at the tuned
    // setting: the predicted field there is the reference field moved by it.
    double driveDb = 0;
};

struct ChannelDrive {
    int channel = 1;
    std::vector<ZoneTrim> zones;  // in zone order
    double settingDb = 0;         // broadband change from the reference drive
    Spectrum eqDb{};              // the equaliser, per band
    QStringList eqClipped;        // "100 Hz" of bands held at +-EqRangeDb
    double wattsPerSpeaker = 0;   // a circle, at the setting with the equaliser
    double tapW = ReferenceTapW;
    double outputDb = 0;          // amplifier output relative to rated
    bool headroom = true;         // false: even the highest tap leaves less than AmpHeadroomDb
    double loadW = 0, ratedW = 0; // the busiest amplifier channel's load and rating (0: unknown)
    QString ampModel;
    bool loadOk() const { return ratedW <= 0 || loadW <= ratedW + 1e-9; }
    bool allMeet() const;
};

// One drive per channel that has a zone with a prediction and a target, in
// channel order. `eqStepDb` rounds the equaliser (0.5 or 1).
std::vector<ChannelDrive> ChannelDrives(const std::vector<ZoneDriveInput>& zones, const DriveEquipment& eq,
                                        double eqStepDb = 0.5);

// The lines that state a channel's drive:
//   "Channel 1 (zones 1, 2): amplifier at -33.4 dB re rated output, 0.45 mW a
//    speaker on the 1 W tap; load 40 W of the MA60's 60 W."
//   "  Equaliser: 100 Hz +1.5, 125 Hz +1.0, ... dB."
//   "  Zone 2: trim -2.4 dB at its zone level control."
//   "  Zone 5 cannot meet its target: 4.1 dB from it with no level control of its own."
QStringList ChannelDriveLines(const ChannelDrive& d);
// The tuned setting in one line, as the level pages state it:
// "Channel 1 at -33.4 dB re rated output on the 1 W tap (0.45 mW a speaker) with the advised equaliser".
QString ChannelSettingText(const ChannelDrive& d);

// The zones' trims that leave one at or beyond its target: none when every
// zone can meet it.
std::vector<int> ZonesThatCannotMeet(const std::vector<ChannelDrive>& drives);

} // namespace acoustics
