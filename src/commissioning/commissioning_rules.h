// The rules of commissioning: a reading held to its zone's target (the
// A-weighted level, the deviation of each band, pass or fail at the
// tolerance) and the corrections per zone and per channel.
#pragma once

#include "acoustics/privacy_figures.h"
#include "commissioning/commissioning.h"

#include <array>
#include <optional>
#include <vector>

namespace commissioning {

// A reading against a target. A deviation exactly at the tolerance passes
// (deviations are compared to 1e-9 dB, so 41.1 against 39.1 is 2 dB).
//
// A band marked not valid (within 6 dB of the meter's own noise) reads
// higher than the room's sound, by an amount not known. Such a band that
// still reads below the target's tolerance fails (the room is quieter
// still); one that reads within or above it is not judged: it passes,
// `unjudged` says so, and it asks no correction.
struct Check {
    double la = 0;          // measured dBA
    double targetLa = 0;    // the target's dBA
    double laDeviation = 0; // la - targetLa
    bool laPass = false;
    Spectrum deviation{};   // measured - target, per band
    std::array<bool, BandCount> bandPass{};
    std::array<bool, BandCount> unjudged{};  // not valid and not below the target
    int bandsFailed = 0;
    bool pass = false;      // every band and the overall level within tolerance
};

Check CheckReading(const Spectrum& measured, const Spectrum& target, const Tolerance& tolerance,
                   const std::array<bool, BandCount>& notValid = {});

// What to change so the measured locations meet the target: per band the
// mean deviation reversed and rounded to the equaliser's step (over the
// checks that judged the band; 0 when none did), and the overall level
// change (the mean dBA deviation reversed, to the same step).
//
// The level change raises every band with it, so the equaliser is set to
// what remains of each band's correction once the level has moved:
// eqDb = bandDb before rounding less levelDb, to the step. Applying the
// level change and the equaliser together lands each band on its mean
// deviation's mirror (within half a step); bandDb and levelDb applied
// together would count the level change twice. A band no check judged asks
// no correction: its eqDb is 0 and it follows the level change.
struct Correction {
    int locations = 0;  // readings it is the mean of (0: nothing to correct)
    int leftOut = 0;    // readings not calibrated left out of it
    Spectrum bandDb{};  // the mean deviation reversed, to the step
    Spectrum eqDb{};    // the equaliser's change after the level change
    double levelDb = 0;
};

struct ZoneCorrection {
    int zone = 0;
    int channel = 0;  // the zone's generator channel (0: none)
    Correction correction;
};

struct ChannelCorrection {
    int channel = 0;
    std::vector<int> zones;
    Correction correction;
};

// v rounded to a multiple of step (0.5 or 1), never -0.
double RoundToStep(double v, double step);

// The mean of the checks' deviations, reversed and rounded.
Correction CorrectionOf(const std::vector<Check>& checks, double eqStepDb);

// Whether a reading was taken without a calibration (its note says "not
// calibrated"): its level is a guess at the microphone's sensitivity, so
// corrections leave it out unless the commissioning includes such readings
// (Commissioning::includeUncalibrated). Its check is shown all the same.
bool NotCalibrated(const Reading& r);

// The status of a location in a round: no reading, no target for its zone,
// or its check.
struct LocationResult {
    const Location* location = nullptr;
    const Reading* reading = nullptr;  // nullptr: not measured in this round
    const Target* target = nullptr;    // nullptr: its zone has no target
    std::optional<Check> check;        // both present
    std::optional<acoustics::PrivacyFigures> privacy;  // measured (and a usable talker)
};

struct RoundResult {
    int round = 0;
    std::vector<LocationResult> locations;  // every location, in order
    std::vector<ZoneCorrection> zones;      // zones with a checked reading, by zone
    std::vector<ChannelCorrection> channels;  // channels of those zones, by channel
    int passed = 0;
    int failed = 0;
};

// channelOfZone[z]: the generator channel of zone z (missing or 0: none).
RoundResult EvaluateRound(const Commissioning& c, int round, const std::vector<int>& channelOfZone);

} // namespace commissioning
