#include "commissioning/calibration.h"

#include "acoustics/zone_model.h"
#include "commissioning/commissioning_edit.h"

#include <algorithm>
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

namespace commissioning {

namespace {

// The model of each zone, built once per calibration.
struct ZoneModels {
    const store::ProjectRecord& project;
    std::map<int, acoustics::ZoneModel> models;
    const acoustics::ZoneModel& of(int zone)
    {
        auto it = models.find(zone);
        if (it == models.end()) it = models.emplace(zone, acoustics::ModelOfZone(project, zone)).first;
        return it->second;
    }
    // The model's dBA at a placed location, with the offset at 0; nullopt
    // with the reason when there is none.
    std::optional<double> predict(const Location& l, const acoustics::ZoneModel** model, QString* why);
};

// Whether (x, y) lies in the room's outline: on its 1 ft grid, the cell
// holding the point is inside.
bool InsideModel(const acoustics::ZoneModel& m, double x, double y)
{
    const acoustics::field::Grid& g = m.grid;
    if (!(x >= 0 && y >= 0 && x <= g.nx * g.stepFt && y <= g.ny * g.stepFt)) return false;
    const int ix = std::min(g.nx - 1, int(x / g.stepFt));
    const int iy = std::min(g.ny - 1, int(y / g.stepFt));
    const std::size_t k = std::size_t(iy) * std::size_t(g.nx) + std::size_t(ix);
    return k < m.inside.size() && m.inside[k];
}

std::optional<double> ZoneModels::predict(const Location& l, const acoustics::ZoneModel** model, QString* why)
{
    if (!l.located) {
        *why = QStringLiteral("not placed on the plan");
        return std::nullopt;
    }
    const acoustics::ZoneModel& m = of(l.zone);
    *model = &m;
    if (!m.error.isEmpty()) {
        *why = QStringLiteral("no predicted level (%1)").arg(m.error);
        return std::nullopt;
    }
    if (!InsideModel(m, l.xFt, l.yFt)) {
        *why = QStringLiteral("at %1, %2 ft, outside the room").arg(l.xFt).arg(l.yFt);
        return std::nullopt;
    }
    const std::optional<double> predicted = PredictedDbaWithoutOffset(m.zone, l.xFt, l.yFt);
    if (!predicted) *why = QStringLiteral("no predicted level at its position");
    return predicted;
}

} // namespace

std::vector<std::optional<double>> PredictedAtLocations(const Commissioning& c, const std::vector<int>& indexes,
                                                        const store::ProjectRecord& project,
                                                        const acoustics::CeilingOffsets& offsets)
{
    ZoneModels models{project, {}};
    std::vector<std::optional<double>> out;
    for (int i : indexes) {
        std::optional<double> level;
        if (i >= 0 && i < int(c.locations.size())) {
            const acoustics::ZoneModel* m = nullptr;
            QString why;
            level = models.predict(c.locations[size_t(i)], &m, &why);
            if (level) *level += offsets.of(m->ceilingType);
        }
        out.push_back(level);
    }
    return out;
}

Calibration CalibrateFromRound(const Commissioning& c, const store::ProjectRecord& project, int round,
                               const acoustics::CeilingOffsets& current)
{
    Calibration cal;
    cal.round = round;
    cal.before = cal.after = current;
    ZoneModels models{project, {}};
    std::vector<LocatedReading> readings;
    std::vector<CalibrationRow> rows;
    int measured = 0;
    for (int i = 0; i < int(c.locations.size()); ++i) {
        const Location& l = c.locations[size_t(i)];
        const Reading* r = l.reading(round);
        if (!r) continue;
        ++measured;
        QString why;
        const QString who = QStringLiteral("%1 (Zone %2)").arg(l.name).arg(l.zone);
        const acoustics::ZoneModel* m = nullptr;
        const std::optional<double> predicted = models.predict(l, &m, &why);
        if (!predicted) {
            cal.leftOut << who + QStringLiteral(": ") + why;
            continue;
        }
        CalibrationRow row;
        row.location = i;
        row.name = l.name;
        row.zone = l.zone;
        row.ceiling = m->ceilingType;
        row.measuredDba = acoustics::AWeightedLevel(r->bands);
        row.predictedDba = *predicted;
        rows.push_back(row);
        readings.push_back({l.name, row.ceiling, row.predictedDba, row.measuredDba});
    }
    if (rows.empty()) {
        cal.error = measured == 0
                        ? QStringLiteral("No test location is measured in round %1, so there is nothing to calibrate "
                                         "the prediction with.")
                              .arg(round)
                        : QStringLiteral("None of the %1 test location(s) measured in round %2 can be compared with "
                                         "the prediction: a location needs a position inside its room (x and y, or "
                                         "a click on the plan) in a zone with a speaker array.")
                              .arg(measured)
                              .arg(round);
        return cal;
    }
    cal.fits = FitCeilingOffsets(readings);
    // The rows in the fits' order (by type, then location), with their residuals.
    for (const CeilingFit& f : cal.fits) {
        int k = 0;
        for (const CalibrationRow& row : rows) {
            if (row.ceiling != f.ceiling) continue;
            CalibrationRow out = row;
            out.residualDb = f.residuals[size_t(k++)];
            cal.rows.push_back(out);
        }
        if (std::fabs(f.offsetDb) > acoustics::MaxCeilingOffsetDb) {
            cal.refused = QStringLiteral("The %1 offset of %2 dB is beyond %3 dB: the measurements or the design do "
                                         "not describe the same site. Nothing is stored.")
                              .arg(acoustics::CeilingTypeName(f.ceiling))
                              .arg(SignedDb(f.offsetDb))
                              .arg(acoustics::MaxCeilingOffsetDb);
            continue;
        }
        cal.after.of(f.ceiling) = f.offsetDb;
    }
    if (!cal.refused.isEmpty()) cal.after = cal.before;
    return cal;
}

QStringList CalibrationSummary(const Calibration& cal)
{
    QStringList lines;
    for (const CeilingFit& f : cal.fits)
        lines << QStringLiteral("%1: offset %2 dB (was %3) from %4 reading%5, rms residual %6 dB")
                     .arg(acoustics::CeilingTypeName(f.ceiling))
                     .arg(SignedDb(f.offsetDb))
                     .arg(SignedDb(cal.before.of(f.ceiling)))
                     .arg(f.readings)
                     .arg(f.readings == 1 ? "" : "s")
                     .arg(QString::number(f.rmsResidualDb, 'f', 1));
    return lines;
}

} // namespace commissioning
