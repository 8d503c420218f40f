// Commissioning of an installed system: test locations per zone, rounds of
// third-octave measurements at each (before and after tuning), the target
// per zone they are held to, and the project's tolerance and equaliser step.
// Kept in the project file's extension block (commissioning_section.h); a
// project that was never commissioned has none of it.
#pragma once

#include "acoustics/bands.h"
#include "acoustics/speech_privacy.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace commissioning {

using acoustics::BandCount;
using acoustics::Spectrum;

// Most rounds of measurement kept per location, and most locations.
constexpr int MaxRounds = 20;
constexpr int MaxLocations = 5000;

// One round's band levels at a location (dB, 100 Hz .. 8 kHz). A band the
// meter marked as not valid (within 6 dB of its own noise: what it shows
// there is more the microphone's hiss than the room's sound) keeps its level
// and the mark, and every table, report and file of the reading shows it.
struct Reading {
    int round = 1;  // 1 .. MaxRounds
    Spectrum bands{};
    std::array<bool, BandCount> notValid{};
    // Said with every output of the reading: "not calibrated", "calibrated
    // 2024-03-01, over a year ago"; "" for one calibrated within the year and
    // for levels typed or read from a meter's file.
    QString calibrationNote;
    bool anyNotValid() const;
    bool operator==(const Reading&) const = default;
};

struct Location {
    QString name;
    int zone = 1;  // 1 .. store::MaxZones
    // Where it is on the zone's plan (ft from its origin), when located.
    bool located = false;
    double xFt = 0;
    double yFt = 0;
    acoustics::Talker talker;  // distance 1 m and no further loss by default
    std::vector<Reading> readings;  // by round, each round at most once

    const Reading* reading(int round) const;
    Reading& readingFor(int round);  // made (all bands 0) when missing
    bool operator==(const Location& o) const
    {
        return name == o.name && zone == o.zone && located == o.located && xFt == o.xFt && yFt == o.yFt &&
               talker.distanceM == o.talker.distanceM && talker.speechLossDb == o.talker.speechLossDb &&
               readings == o.readings;
    }
};

// The curve a zone's measurements are held to. Until the predicted-level
// targets exist it is kept here, one per zone; ZoneTarget is the one place
// that answers "what is zone z's target".
struct Target {
    int zone = 1;
    Spectrum bands{};
    bool operator==(const Target&) const = default;
};

struct Tolerance {
    double bandDb = 2.0;  // each band within target +- this
    double dba = 1.0;     // the A-weighted level within the target's +- this
    double eqStepDb = 0.5;  // the equaliser's step: 0.5 or 1 dB
    bool operator==(const Tolerance&) const = default;
};

// The generator and amplifier setting a round's readings were taken at
// (asked when the round starts): per zone the level change from the
// reference drive of the prediction (acoustics/channel_drive.h) that the
// channel's output, tap and trims give, and the text that described it. A
// round without one (rounds of older files) cannot calibrate the model.
struct RoundSetting {
    int round = 1;
    QString text;                     // "Channel 1 at -33.4 dB re rated output on the 1 W tap ..."
    std::vector<int> zones;           // in zone order
    std::vector<double> driveDb;      // one per zone
    std::optional<double> driveOf(int zone) const;
    bool operator==(const RoundSetting&) const = default;
};

struct Commissioning {
    Tolerance tolerance;
    // Readings not calibrated go into the corrections too (the user's
    // choice; off, they are left out and the corrections say how many).
    bool includeUncalibrated = false;
    std::vector<Target> targets;  // by zone, each zone at most once
    std::vector<Location> locations;
    std::vector<RoundSetting> settings;  // by round, each round at most once
    bool operator==(const Commissioning&) const = default;
    bool isEmpty() const
    {
        return targets.empty() && locations.empty() && settings.empty() && tolerance == Tolerance{} &&
               !includeUncalibrated;
    }
    const RoundSetting* setting(int round) const;
    void putSetting(const RoundSetting& s);  // adds or replaces the round's
};

// The zone's target, nullptr when it has none.
const Target* ZoneTarget(const Commissioning& c, int zone);
// The highest round measured anywhere (0: none).
int LastRound(const Commissioning& c);

// Why a tolerance cannot be used, "" when it can: each tolerance above 0 and
// at most 20 dB, the step 0.5 or 1.
QString ToleranceError(const Tolerance& t);

} // namespace commissioning
