#pragma once
// Labour from units: hours per device kind and per 100 ft of cable, each in
// three difficulty columns (normal, difficult, very difficult), the firm's
// crew rate per hour, and project management and engineering as per cents
// of the installation labour.
//
// The defaults (DefaultLabourUnits) are placeholders for the firm to set
// from its own records; none of them is a published figure.
//
// The build-up of a design (LabourBuildUp):
//  - per zone with speakers, at the zone's difficulty: speakers x the
//    speaker's hours, and the zone's cable (every run of the zone, in feet)
//    / 100 x the cable's hours;
//  - the rack's devices at normal difficulty: devices x the rack device's hours;
//  - hours: the sum of the lines (unrounded); installation: hours x crew
//    rate, to the cent (half to even); project management and engineering:
//    their per cent of the installation, each to the cent; the total their sum.
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "costing/cable_runs.h"
#include "store/store.h"

namespace costing {

enum class Difficulty { Normal = 0, Difficult = 1, VeryDifficult = 2 };
QString DifficultyName(Difficulty d);  // "normal", "difficult", "very difficult"

enum class LabourKind { Speaker = 0, Cable100Ft = 1, RackDevice = 2 };
constexpr int LabourKindCount = 3;
QString LabourKindName(LabourKind k);  // "Speaker", "Cable, per 100 ft", "Rack device"

struct LabourUnits {
    // hours by kind, by difficulty
    std::array<std::array<double, 3>, LabourKindCount> hours{};
    double crewRate = 0;        // money per hour
    double managementPct = 0;   // project management, % of installation
    double engineeringPct = 0;  // engineering, % of installation
    bool operator==(const LabourUnits&) const = default;
};

// The placeholders for the firm to set (store::DefaultLabourTable).
LabourUnits DefaultLabourUnits();
// The catalogue's table, each single as the shortest decimal it reads as
// (0.1 is 0.1, not 0.100000001), so a build-up equals one by hand to the cent.
LabourUnits LabourUnitsOf(const store::LabourTable& t);

// What a value of the table may be; "" when it may be, else why not.
QString CheckLabourValue(double v, bool percent);

struct LabourLine {
    int zone = 0;  // 0 the rack
    LabourKind kind = LabourKind::Speaker;
    Difficulty difficulty = Difficulty::Normal;
    double quantity = 0;  // devices, or hundreds of feet
    double unitHours = 0;
    double hours = 0;
};

struct LabourBuildUp {
    std::vector<LabourLine> lines;
    double hours = 0;
    double installation = 0;  // to the cent
    double management = 0;
    double engineering = 0;
    double total = 0;
};

// zoneDifficulty: by zone (missing: normal); rackDevices: the rack's devices.
LabourBuildUp BuildLabour(const store::ProjectRecord& wk, const CableLayout& runs, const LabourUnits& u,
                          const std::map<int, Difficulty>& zoneDifficulty, int rackDevices);

} // namespace costing
