#include "commissioning/calibration.h"

#include <cmath>
#include <map>

namespace commissioning {

std::vector<CeilingFit> FitCeilingOffsets(const std::vector<LocatedReading>& readings)
{
    std::map<int, std::vector<const LocatedReading*>> byType;
    for (const LocatedReading& r : readings)
        if (std::isfinite(r.predictedDba) && std::isfinite(r.measuredDba)) byType[int(r.ceiling)].push_back(&r);
    std::vector<CeilingFit> out;
    for (const auto& [type, list] : byType) {
        CeilingFit fit;
        fit.ceiling = acoustics::field::CeilingType(type);
        fit.readings = int(list.size());
        double sum = 0;
        for (const LocatedReading* r : list) sum += r->measuredDba - r->predictedDba;
        fit.offsetDb = sum / double(list.size());
        double squares = 0;
        for (const LocatedReading* r : list) {
            const double residual = r->measuredDba - (r->predictedDba + fit.offsetDb);
            fit.residuals.push_back(residual);
            fit.names.push_back(r->name);
            squares += residual * residual;
        }
        fit.rmsResidualDb = std::sqrt(squares / double(list.size()));
        out.push_back(std::move(fit));
    }
    return out;
}

std::optional<double> PredictedDbaWithoutOffset(acoustics::field::Zone zone, double xFt, double yFt)
{
    zone.ceiling.offsetDb = 0.0;
    QString error;
    const acoustics::Spectrum bands = acoustics::field::PredictPoint(zone, xFt, yFt, &error);
    if (!error.isEmpty()) return std::nullopt;
    return acoustics::AWeightedLevel(bands);
}

} // namespace commissioning
