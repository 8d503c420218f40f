// The prediction's calibration from located measurements: per ceiling type
// the offset (dB, added to every path of the model) that best fits the
// measured A-weighted levels in the least-squares sense, with each reading's
// residual. A constant offset moves every band, and so the dBA, by exactly
// itself, so the least-squares offset is the mean of (measured - predicted)
// over the type's readings.
#pragma once

#include "acoustics/ceiling_offsets.h"
#include "acoustics/sound_field.h"
#include "commissioning/commissioning.h"
#include "platform/outcome.h"
#include "store/store.h"

#include <QString>

#include <vector>

namespace commissioning {

struct LocatedReading {
    QString name;
    acoustics::field::CeilingType ceiling = acoustics::field::CeilingType::MineralFibreTile;
    double predictedDba = 0;  // the model's level at the location, with an offset of 0
    double measuredDba = 0;
};

struct CeilingFit {
    acoustics::field::CeilingType ceiling{};
    int readings = 0;
    double offsetDb = 0;
    double rmsResidualDb = 0;
    // measured - (predicted + offset), in the order of the type's readings
    std::vector<double> residuals;
    std::vector<QString> names;
};

// One fit per ceiling type that has readings, in the order of the types.
// Readings whose levels are not finite are left out.
std::vector<CeilingFit> FitCeilingOffsets(const std::vector<LocatedReading>& readings);

// The model's dBA at a point of a zone with its ceiling's offset set to 0
// (what FitCeilingOffsets takes as predictedDba); nullopt when the zone
// cannot be predicted.
std::optional<double> PredictedDbaWithoutOffset(acoustics::field::Zone zone, double xFt, double yFt);

// The calibration of a project's prediction from a round of measurements:
// every test location measured in the round, placed on its zone's plan,
// inside the room, in a zone the model can predict, is a reading of its
// zone's ceiling type (measured dBA against the model's dBA there with the
// offset at 0, at the setting the round was measured at: the reference
// prediction moved by the zone's drive in the round's RoundSetting);
// FitCeilingOffsets gives each type's offset, which so carries only the
// model's error, not the generator's setting. A round without a recorded
// setting is refused (a failure); a location whose zone the setting does not
// cover is left out. The types without readings keep the offsets they had
// (`current`: those in force).
struct CalibrationRow {
    int location = -1;  // index into Commissioning::locations
    QString name;
    int zone = 0;
    acoustics::field::CeilingType ceiling{};
    double measuredDba = 0;
    double predictedDba = 0;  // at the round's setting, with the offset at 0
    double residualDb = 0;    // measured - (predicted + fitted offset)
};

struct Calibration {
    int round = 0;
    std::vector<CeilingFit> fits;     // by ceiling type
    std::vector<CalibrationRow> rows; // the readings, grouped by ceiling type, in location order
    QStringList leftOut;              // "Desk B (Zone 2): not placed on the plan"
    acoustics::CeilingOffsets before; // the offsets in force
    acoustics::CeilingOffsets after;  // with the fitted types replaced
    // Rows but an offset that may not be stored (beyond the limit): why.
    QString refused;
    bool storable() const { return refused.isEmpty(); }
};

// Nothing to fit (no row, or a round without a setting): the failure says
// why, with what to do, and keeps the locations left out on the way.
struct CalibrationFailure {
    QStringList leftOut;
};
using CalibrationResult = platform::Outcome<Calibration, CalibrationFailure>;

CalibrationResult CalibrateFromRound(const Commissioning& c, const store::ProjectRecord& project, int round,
                                     const acoustics::CeilingOffsets& current);

// The model's dBA at each of the locations `indexes` (into c.locations)
// with the given offsets, at the setting given (its zone's drive added; a
// zone it does not cover, or no setting, at the reference drive); nullopt
// for a location not placed, outside its room, or in a zone that cannot be
// predicted.
std::vector<std::optional<double>> PredictedAtLocations(const Commissioning& c, const std::vector<int>& indexes,
                                                        const store::ProjectRecord& project,
                                                        const acoustics::CeilingOffsets& offsets,
                                                        const RoundSetting* setting = nullptr);

// The fit as lines of text: per type "Mineral-fibre tile: offset +3.7 dB
// (was 0.0) from 4 readings, rms residual 0.2 dB".
QStringList CalibrationSummary(const Calibration& cal);

} // namespace commissioning
