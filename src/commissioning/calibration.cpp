/*
 * Compares the sound levels measured at commissioning test locations with the zone model's
 * prediction, and fits one dB offset for each ceiling type. ModelAtLocations groups the requested
 * locations by zone and builds each zone's model once, with its ceiling offset at 0. It then
 * predicts every point that lies inside the room in a single call. PredictedAtLocations adds the
 * stored ceiling offset and the round's drive to that raw level. CalibrateFromRound adds only the
 * drive, then FitCeilingOffsets averages measured minus predicted for each ceiling type. The
 * offsets are stored unless one of them is beyond MaxCeilingOffsetDb, and CalibrationSummary turns
 * the fits into text lines.
 */
#include "commissioning/calibration.h"
#include "units/quantities.h"

#include "acoustics/masking_zones.h"
#include "acoustics/zone_model.h"
#include "commissioning/commissioning_edit.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <map>

namespace commissioning {

// Readings with a non-finite predicted or measured level are dropped. Grouping goes through
// std::map, so the fits come out sorted by the ceiling type's integer value, and each group keeps
// the input order. Every group holds at least one reading, so the divisions are by 1 or more. For
// example, measured 48 and 50 against predicted 45 and 46 give differences of 3 and 4, an offset
// of 3.5, residuals of -0.5 and +0.5, and an rms of 0.5.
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
    // The zone is taken by value, so clearing its offset leaves the caller's zone as it was; the
    // result is the raw prediction.
    zone.ceiling.offsetDb = 0.0;
    QString error;
    const acoustics::Spectrum bands = acoustics::field::PredictPoint(zone, xFt, yFt, &error);
    // Any error from PredictPoint gives nullopt instead of a level.
    if (!error.isEmpty()) return std::nullopt;
    return acoustics::AWeightedLevel(bands);
}

} // namespace commissioning

namespace commissioning {

namespace {

// What the model says at a test location: its dBA with the offset at 0 and
// its zone's ceiling type, or why there is none.
struct AtLocation {
    // Each entry ends with either dba or why set. dba may still be non-finite, and
    // CalibrateFromRound checks for that.
    std::optional<double> dba;
    acoustics::field::CeilingType ceiling{};
    QString why;
};

// Whether (x, y) lies in the room's outline: on its 1 ft grid, the cell
// holding the point is inside.
bool InsideModel(const acoustics::ZoneModel& m, double x, double y)
{
    const acoustics::field::Grid& g = m.grid;
    // The test is written as a negation, so NaN coordinates also count as outside.
    if (!(x >= 0 && y >= 0 && x <= g.nx * g.stepFt && y <= g.ny * g.stepFt)) return false;
    // A point exactly on the far edge falls into the last cell. With stepFt 1 and nx 20, x = 20
    // gives 20, which is clamped to 19.
    const int ix = std::min(g.nx - 1, int(x / g.stepFt));
    const int iy = std::min(g.ny - 1, int(y / g.stepFt));
    // The mask is indexed row-major. The size check turns a mask shorter than the grid into
    // "outside".
    const std::size_t k = std::size_t(iy) * std::size_t(g.nx) + std::size_t(ix);
    return k < m.inside.size() && m.inside[k];
}

// The model at each of the locations `indexes`; each zone is modelled and
// prepared once for all its locations.
std::vector<AtLocation> ModelAtLocations(const Commissioning& c, const std::vector<int>& indexes,
                                         const store::ProjectRecord& project)
{
    // There is one entry per requested index, in the same order; a duplicate index gets its own
    // entry.
    std::vector<AtLocation> out(indexes.size());
    std::map<int, std::vector<std::size_t>> byZone;
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        const int i = indexes[k];
        if (i < 0 || i >= int(c.locations.size())) out[k].why = QStringLiteral("no such test location");
        else if (!c.locations[size_t(i)].located) out[k].why = QStringLiteral("not placed on the plan");
        else byZone[c.locations[size_t(i)].zone].push_back(k);
    }
    for (const auto& [zone, ks] : byZone) {
        acoustics::ZoneModel m = acoustics::ModelOfZone(project, zone);
        // The offset is cleared so the prediction is raw; callers add whichever offsets they need.
        m.zone.ceiling.offsetDb = 0.0;
        std::vector<std::array<double, 2>> points;
        std::vector<std::size_t> which;
        for (std::size_t k : ks) {
            const Location& l = c.locations[size_t(indexes[k])];
            // The ceiling type is recorded even for locations that get no level.
            out[k].ceiling = m.ceilingType;
            if (!m.error.isEmpty()) out[k].why = QStringLiteral("no predicted level (%1)").arg(m.error);
            else if (!InsideModel(m, l.xFt, l.yFt))
                out[k].why = QStringLiteral("at %1, outside the room")
                                 .arg(PositionText(l.xFt, l.yFt, units::ProjectSystem(project)));
            else {
                points.push_back({l.xFt, l.yFt});
                which.push_back(k);
            }
        }
        // A zone with no location inside its room makes no prediction call.
        if (points.empty()) continue;
        QString error;
        const std::vector<acoustics::Spectrum> levels = acoustics::field::PredictPoints(m.zone, points, &error);
        for (std::size_t j = 0; j < which.size(); ++j) {
            // A single error from PredictPoints fails every point of that zone alike.
            if (error.isEmpty()) out[which[j]].dba = acoustics::AWeightedLevel(levels[j]);
            else out[which[j]].why = QStringLiteral("no predicted level (%1)").arg(error);
        }
    }
    return out;
}

} // namespace

// The drive is 0 without a setting or when the zone has none, and an index that is out of range
// reads as zone 0 (its dba is empty anyway). The result is raw level + ceiling offset + drive: for
// example 42.0 + 1.5 + 3.0 = 46.5.
std::vector<std::optional<double>> PredictedAtLocations(const Commissioning& c, const std::vector<int>& indexes,
                                                        const store::ProjectRecord& project,
                                                        const acoustics::CeilingOffsets& offsets,
                                                        const RoundSetting* setting)
{
    std::vector<std::optional<double>> out;
    const std::vector<AtLocation> model = ModelAtLocations(c, indexes, project);
    for (std::size_t k = 0; k < model.size(); ++k) {
        const AtLocation& at = model[k];
        const int i = indexes[k];
        const int zone = i >= 0 && i < int(c.locations.size()) ? c.locations[size_t(i)].zone : 0;
        const double drive = setting ? setting->driveOf(zone).value_or(0.0) : 0.0;
        out.push_back(at.dba ? std::optional<double>(*at.dba + offsets.of(at.ceiling) + drive) : std::nullopt);
    }
    return out;
}

CalibrationResult CalibrateFromRound(const Commissioning& c, const store::ProjectRecord& project, int round,
                                     const acoustics::CeilingOffsets& current)
{
    Calibration cal;
    cal.round = round;
    // after starts as a copy of current, so ceiling types without fitted readings keep their
    // offsets.
    cal.before = cal.after = current;
    std::vector<int> measured;
    for (int i = 0; i < int(c.locations.size()); ++i)
        if (c.locations[size_t(i)].reading(round)) measured.push_back(i);
    const RoundSetting* setting = c.setting(round);
    // A missing setting is a failure only when something was measured. With no readings, rows
    // stays empty and the "nothing measured" message is given instead.
    if (!measured.empty() && !setting) {
        return CalibrationResult::Failed(
            QStringLiteral("Round %1 has no recorded setting: the generator and amplifier setting its readings "
                           "were taken at is not known, so they cannot be compared with the prediction. "
                           "Record the round's setting with Round Setting (or start a new round, which asks "
                           "for it) and calibrate from readings taken at that setting.")
                .arg(round),
            CalibrationFailure{cal.leftOut});
    }
    const std::vector<AtLocation> model = ModelAtLocations(c, measured, project);
    std::vector<LocatedReading> readings;
    std::vector<CalibrationRow> rows;
    for (std::size_t k = 0; k < measured.size(); ++k) {
        const Location& l = c.locations[size_t(measured[k])];
        const std::optional<double> drive = setting->driveOf(l.zone);
        if (!model[k].dba || !std::isfinite(*model[k].dba) || !drive) {
            // Reasons are chosen in order: no model level, a non-finite level, a zone that carries
            // no masking, and otherwise a zone that has no drive in the setting.
            const QString why = !model[k].dba                          ? model[k].why
                                : !std::isfinite(*model[k].dba)           ? QStringLiteral("no sound reaches it in the model")
                                : !acoustics::CarriesMasking(project, l.zone) ? acoustics::NoMaskingNote(project, l.zone)
                                    : QStringLiteral("round %1's setting gives no drive for its zone").arg(round);
            cal.leftOut << QStringLiteral("%1 (Zone %2): %3").arg(l.name).arg(l.zone).arg(why);
            continue;
        }
        CalibrationRow row;
        row.location = measured[k];
        row.name = l.name;
        row.zone = l.zone;
        row.ceiling = model[k].ceiling;
        row.measuredDba = acoustics::AWeightedLevel(l.reading(round)->bands);
        // Only the drive is added, not the current ceiling offset, so the fitted offset replaces
        // the old one instead of adding to it.
        row.predictedDba = *model[k].dba + *drive;
        rows.push_back(row);
        readings.push_back({l.name, row.ceiling, row.predictedDba, row.measuredDba});
    }
    if (rows.empty()) {
        const QString why = measured.empty()
                                ? QStringLiteral("No test location is measured in round %1, so there is nothing to "
                                                 "calibrate the prediction with.")
                                      .arg(round)
                                : QStringLiteral("None of the %1 test location(s) measured in round %2 can be compared "
                                                 "with the prediction: a location needs a position inside its room (x "
                                                 "and y, or a click on the plan) in a zone with a speaker array.")
                                      .arg(measured.size())
                                      .arg(round);
        return CalibrationResult::Failed(why, CalibrationFailure{cal.leftOut});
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
        // An offset beyond the limit sets refused; when several are too large, the last one's
        // message remains.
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
    // One refused offset discards every fitted offset, including those within the limit.
    if (!cal.refused.isEmpty()) cal.after = cal.before;
    return cal;
}

QStringList CalibrationSummary(const Calibration& cal)
{
    QStringList lines;
    // One line is written per fit, and "reading" takes an "s" unless the count is exactly 1.
    for (const CeilingFit& f : cal.fits)
        lines << QStringLiteral("%1: offset %2 dB (was %3) from %4 reading%5, rms residual %6 dB")
                     .arg(acoustics::CeilingTypeName(f.ceiling))
                     .arg(SignedDb(f.offsetDb))
                     .arg(SignedDb(cal.before.of(f.ceiling)))
                     .arg(f.readings)
                     .arg(f.readings == 1 ? "" : "s")
                     .arg(units::Formatter::Levels().level(units::Level::Decibels(f.rmsResidualDb), 1, QString()));
    return lines;
}

} // namespace commissioning
