// The prediction's calibration from located measurements: per ceiling type
// the offset (dB, added to every path of the model) that best fits the
// measured A-weighted levels in the least-squares sense, with each reading's
// residual. A constant offset moves every band, and so the dBA, by exactly
// itself, so the least-squares offset is the mean of (measured - predicted)
// over the type's readings.
#pragma once

#include "acoustics/sound_field.h"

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

} // namespace commissioning
