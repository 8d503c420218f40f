/*
 * Works on a recording's per-interval level trace and the parts it is cut into. LevelTrace gives
 * an A-weighted level per interval, which TraceRange turns into a plot range and CutsAtPauses
 * turns into cut times around quiet stretches. PartsOf builds parts between sorted cuts, and
 * SuggestedNames names them. CheckParts measures each named part through MakeReading, reports
 * errors and warns of unsteady sound through SteadinessOf; PartsForRound then turns the checked
 * parts into numbered MeasuredLocation rows. SetupOf and SetupText derive a ReadingSetup and a
 * summary from a Microphone, and KeepOwnNoise and CalibrateMicrophone update the list, appending a
 * microphone when the index is out of range.
 */
#include "measure/level_time.h"

#include "units/quantities.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace measure {

namespace {

// Tolerance for comparing cut times that have already been rounded to interval boundaries.
constexpr double Tiny = 1e-6;

}  // namespace

std::vector<TracePoint> LevelTrace(const AnalysedRecording& rec, double fullScaleDb)
{
    const BandValues& aw = BandAWeighting();
    std::vector<TracePoint> out;
    out.reserve(rec.intervals.size());
    for (const Interval& iv : rec.intervals) {
        double a = 0;
        for (int b = 0; b < AnalysedBands; ++b)
            if (iv.count[b] > 0) a += 2.0 * iv.energy[b] / iv.count[b] * std::pow(10.0, aw[b] / 10.0);
        TracePoint p;
        // Adding fullScaleDb gives dB SPL. An interval with no energy gets -inf, which the later
        // functions skip or treat as quiet.
        p.laeq = a > 0 ? 10.0 * std::log10(a) + fullScaleDb : -std::numeric_limits<double>::infinity();
        p.clipped = iv.clipped > 0;
        out.push_back(p);
    }
    return out;
}

std::pair<double, double> TraceRange(const std::vector<TracePoint>& trace)
{
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const TracePoint& p : trace)
        if (std::isfinite(p.laeq)) {
            lo = std::min(lo, p.laeq);
            hi = std::max(hi, p.laeq);
        }
    // With no finite level, the range falls back to 30–90 dB.
    if (lo > hi) return {30.0, 90.0};
    // Widens to whole tens with 10 dB to spare on each side: levels from 43 to 67 give 30 to 80.
    return {std::floor(lo / 10.0) * 10.0 - 10.0, std::ceil(hi / 10.0) * 10.0 + 10.0};
}

// Snaps to the nearest interval boundary; with 0.1 s intervals, 2.34 becomes 2.3.
double OnTenths(double seconds) { return std::round(seconds / IntervalSeconds) * IntervalSeconds; }

platform::Outcome<std::vector<double>> AddCut(const std::vector<double>& cuts, double t, double seconds)
{
    using R = platform::Outcome<std::vector<double>>;
    const double at = OnTenths(t);
    // The test is made after rounding, so a cut that rounds onto the start or the end is refused;
    // the isfinite check catches NaN, which the comparisons would let through.
    if (!std::isfinite(t) || at <= Tiny || at >= seconds - Tiny)
        return R::Failed(QStringLiteral("A cut goes between the start and the end of the recording (0 to %1).")
                             .arg(SecondsText(seconds)));
    // Duplicates are found after rounding, so 2.31 and 2.29 collide at 2.3.
    for (double c : cuts)
        if (std::fabs(c - at) < Tiny) return R::Failed(QStringLiteral("There is a cut at %1 already.").arg(SecondsText(at)));
    // A new sorted list is returned and the caller's list is left unchanged; PartsOf relies on
    // this order.
    std::vector<double> out = cuts;
    out.push_back(at);
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

// The level under which a tenth is a pause's (-inf: none is).
double PauseLevel(const std::vector<TracePoint>& trace)
{
    std::vector<double> finite;
    for (const TracePoint& p : trace)
        if (std::isfinite(p.laeq)) finite.push_back(p.laeq);
    // No finite level means there is no pause threshold, and CutsAtPauses returns no cuts.
    if (finite.empty()) return -std::numeric_limits<double>::infinity();
    // The median comes from nth_element (the upper one for an even count); a tenth counts as a
    // pause when it is more than PauseDropDb below that median.
    std::nth_element(finite.begin(), finite.begin() + std::ptrdiff_t(finite.size() / 2), finite.end());
    return finite[finite.size() / 2] - PauseDropDb;
}

}  // namespace

std::vector<double> CutsAtPauses(const std::vector<TracePoint>& trace)
{
    const double quiet = PauseLevel(trace);
    if (!std::isfinite(quiet)) return {};
    // The shortest pause, as a number of intervals.
    const std::size_t minRun = std::size_t(std::llround(PauseSeconds / IntervalSeconds));
    std::vector<double> cuts;
    std::size_t i = 0;
    while (i < trace.size()) {
        // A level of -inf is below the threshold, so silent tenths count as pause.
        if (trace[i].laeq >= quiet) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < trace.size() && !(trace[j].laeq >= quiet)) ++j;
        // a pause inside the recording (not at its start or end)
        if (j - i >= minRun && i > 0 && j < trace.size()) {
            cuts.push_back(OnTenths(double(i) * IntervalSeconds));
            cuts.push_back(OnTenths(double(j) * IntervalSeconds));
        }
        i = j;
    }
    return cuts;
}

QStringList SuggestedNames(const std::vector<RecordingPart>& parts, const std::vector<TracePoint>& trace,
                           const QStringList& known)
{
    // The same threshold as CutsAtPauses, so the pause parts it produced are recognised here.
    const double quiet = PauseLevel(trace);
    QStringList names;
    int next = 0, made = 0;
    QSet<QString> used;
    for (const RecordingPart& p : parts) {
        const std::size_t first = std::size_t(std::llround(p.start / IntervalSeconds));
        const std::size_t last = std::min(trace.size(), std::size_t(std::llround(p.end / IntervalSeconds)));
        std::size_t low = 0;
        // Counts the quiet intervals in the part's span; last is clamped to the trace, so a part
        // past the trace's end counts only what exists.
        for (std::size_t i = first; i < last; ++i) low += trace[i].laeq >= quiet ? 0 : 1;
        // An empty span, or one more than half quiet, gets an empty name, which leaves the part
        // unused.
        if (last <= first || 2 * low > last - first) {
            names << QString();
            continue;
        }
        QString name;
        // Takes the next non-blank known name not yet used; names skipped over are consumed and
        // never offered again.
        while (next < known.size() && name.isEmpty()) {
            const QString k = known[next++].trimmed();
            if (!k.isEmpty() && !used.contains(k)) name = k;
        }
        while (name.isEmpty() || used.contains(name)) name = QStringLiteral("Location %1").arg(known.size() + ++made);
        used.insert(name);
        names << name;
    }
    return names;
}

std::vector<RecordingPart> PartsOf(const std::vector<double>& cuts, double seconds, const QStringList& names)
{
    std::vector<RecordingPart> parts;
    double start = 0;
    // n cuts give n + 1 parts, each ending where the next begins. Names beyond those given stay
    // empty, and the given names are trimmed.
    for (std::size_t k = 0; k <= cuts.size(); ++k) {
        RecordingPart p;
        p.start = start;
        p.end = k < cuts.size() ? cuts[k] : seconds;
        if (int(k) < names.size()) p.location = names[int(k)].trimmed();
        parts.push_back(p);
        start = p.end;
    }
    return parts;
}

acoustics::MeasuredLocation MeasuredOf(const Reading& r)
{
    acoustics::MeasuredLocation m;
    m.name = r.location;
    m.note = r.note;
    // Program band b is analysed band FirstProgramBand + b.
    for (int b = 0; b < acoustics::BandCount; ++b) {
        const double db = r.db[FirstProgramBand + b];
        // A silent band is stored as 0 and always marked not valid.
        const bool silent = !std::isfinite(db) || db < acoustics::MinBandDb;
        // Levels are rounded to a tenth and capped at MaxBandDb: 45.84 is stored as 45.8.
        m.bands[b] = silent ? 0.0 : std::min(acoustics::MaxBandDb, std::round(db * 10) / 10);
        m.notValid[b] = silent || r.notValid[FirstProgramBand + b];
    }
    return m;
}

Steadiness SteadinessOf(const std::vector<TracePoint>& trace, double start, double end)
{
    Steadiness out;
    // The part's first interval is left out, and the end index is clamped to the trace.
    const std::size_t first = std::size_t(std::max<long long>(0, std::llround(start / IntervalSeconds))) + 1;
    const std::size_t last = std::min(trace.size(), std::size_t(std::max<long long>(0, std::llround(end / IntervalSeconds))));
    std::vector<double> levels;
    for (std::size_t i = first; i < last; ++i)
        if (std::isfinite(trace[i].laeq)) levels.push_back(trace[i].laeq);
    // With too few finite intervals, no figures or reason are set.
    if (int(levels.size()) < MinSteadyTenths) return out;
    double energy = 0;
    for (double l : levels) energy += std::pow(10.0, l / 10.0);
    // The Leq averages energies, not dB values, so brief loud intervals weigh heavily.
    out.laeq = 10.0 * std::log10(energy / double(levels.size()));
    std::sort(levels.begin(), levels.end());
    // the level exceeded a share of the time: the nearest rank from the top
    const auto exceeded = [&](double share) {
        const std::size_t n = levels.size();
        // Nearest rank in the ascending list: with n = 21, L10 takes index floor(0.9·20 + 0.5) =
        // 18.
        const std::size_t rank = std::min(n - 1, std::size_t(std::floor((1.0 - share) * double(n - 1) + 0.5)));
        return levels[rank];
    };
    out.l10 = exceeded(0.10);
    out.l50 = exceeded(0.50);
    out.l90 = exceeded(0.90);
    // the differences alone: the trace's levels take all 24 bands, a reading's dBA its twenty
    const units::Formatter say = units::Formatter::Levels();
    const auto db = [&](double v) { return say.level(units::Level::Decibels(v), 1, QStringLiteral(" dB")); };
    // The burst test comes first, and only one reason is reported; the spread test applies only
    // when there is no burst.
    if (out.laeq - out.l50 > BurstDb) {
        out.steady = false;
        out.why = QStringLiteral("Not steady: a burst (a door, a voice?) lifts its level %1 above the level it holds "
                                 "half the time.")
                      .arg(db(out.laeq - out.l50));
    } else if (out.l10 - out.l90 > SpreadDb) {
        out.steady = false;
        out.why = QStringLiteral("Not steady: its level wanders over %1 (L90 to L10).").arg(db(out.l10 - out.l90));
    }
    return out;
}

std::optional<platform::Message> UnsteadyQuestion(const std::vector<RecordingPart>& parts,
                                                  const std::vector<PartCheck>& checks)
{
    QStringList lines;
    // Only named parts carrying an unsteady note are listed, pairing parts and checks up to the
    // shorter of the two lists.
    for (std::size_t k = 0; k < parts.size() && k < checks.size(); ++k)
        if (checks[k].used && !checks[k].unsteady.isEmpty())
            lines << QStringLiteral("Part %1 (%2): %3").arg(k + 1).arg(parts[k].location, checks[k].unsteady);
    if (lines.isEmpty()) return std::nullopt;
    platform::Message m;
    m.text = lines.join(QLatin1Char('\n')) +
             QStringLiteral("\n\nA reading of masking should hold the steady sound alone: cut the burst out (a cut on "
                            "each side of it, its part left unnamed) or record the location again.\n\nTake the readings "
                            "all the same?");
    m.title = QStringLiteral("Take Readings");
    m.buttons = platform::Buttons::YesNo;
    m.icon = platform::Icon::Exclamation;
    // No is the default, so pressing Enter does not take unsteady readings.
    m.noIsDefault = true;
    return m;
}

std::vector<PartCheck> CheckParts(const AnalysedRecording& rec, const std::vector<RecordingPart>& parts,
                                  const ReadingSetup& setup, const QDate& today, const std::vector<TracePoint>* given)
{
    // A caller that already holds the trace passes it in to avoid rebuilding it; otherwise it is
    // built at the setup's full-scale level.
    const std::vector<TracePoint> made = given ? std::vector<TracePoint>{} : LevelTrace(rec, setup.fullScaleDb);
    const std::vector<TracePoint>& trace = given ? *given : made;
    QHash<QString, int> named;
    // Counts each name's uses so duplicates can be reported; unnamed parts are not counted.
    for (const RecordingPart& p : parts)
        if (!p.location.isEmpty()) ++named[p.location];
    std::vector<PartCheck> out;
    for (const RecordingPart& p : parts) {
        PartCheck c;
        c.used = !p.location.isEmpty();
        // Every part is measured, named or not, so each check carries a level.
        const platform::Outcome<BandLeq> leq = MeasurePart(rec, p.start, p.end);
        if (leq) c.laeq = MakeReading(p.location, p.start, p.end, *leq, setup, today).laeq;
        if (c.used) {
            // Only the first problem is reported, in this order: measuring failed, then a
            // duplicate name, then no sound.
            if (!leq) c.why = leq.Why();
            else if (named.value(p.location) > 1)
                c.why = QStringLiteral("\"%1\" is the name of another part too.").arg(p.location);
            else if (!(c.laeq > acoustics::MinBandDb))
                c.why = QStringLiteral("The part from %1 to %2 holds no sound.").arg(SecondsText(p.start), SecondsText(p.end));
            c.ok = c.why.isEmpty();
            // Unsteadiness is only a warning: ok stays true, and the note is checked only for
            // parts that are ok.
            if (c.ok) c.unsteady = SteadinessOf(trace, p.start, p.end).why;
        }
        out.push_back(c);
    }
    return out;
}

platform::Outcome<std::vector<acoustics::MeasuredLocation>> PartsForRound(const AnalysedRecording& rec,
                                                                         const std::vector<RecordingPart>& parts,
                                                                         const ReadingSetup& setup,
                                                                         const QDate& today)
{
    using R = platform::Outcome<std::vector<acoustics::MeasuredLocation>>;
    // The checks line up with the parts. The first named part that failed stops the whole round,
    // reported by its 1-based position.
    const std::vector<PartCheck> checks = CheckParts(rec, parts, setup, today);
    std::vector<acoustics::MeasuredLocation> out;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (!checks[k].used) continue;
        if (!checks[k].ok)
            return R::Failed(QStringLiteral("Part %1 (%2): %3").arg(k + 1).arg(parts[k].location, checks[k].why));
        // Measuring again cannot fail here, because the check for this part succeeded.
        const platform::Outcome<BandLeq> leq = MeasurePart(rec, parts[k].start, parts[k].end);
        acoustics::MeasuredLocation m =
            MeasuredOf(MakeReading(parts[k].location, parts[k].start, parts[k].end, *leq, setup, today));
        // The row is the part's 1-based position counting unnamed parts, so rows can skip numbers.
        m.row = int(k) + 1;
        out.push_back(m);
    }
    if (out.empty()) return R::Failed(QStringLiteral("No part has a test location: name the location of each part to take."));
    return out;
}

platform::Outcome<ReadingSetup> SetupOf(const Microphone* mic)
{
    ReadingSetup setup;
    // With no microphone, the setup keeps its defaults: nominal full scale, not calibrated.
    if (!mic) return setup;
    setup.fullScaleDb = mic->fullScaleDb;
    setup.calibrated = mic->calibrated;
    setup.selfNoise = mic->selfNoise;
    if (!mic->responseFile.isEmpty()) {
        // The response file is read from disk on each call; failing to read it fails the whole
        // setup.
        const platform::Outcome<MicResponse> r = ReadMicResponseFile(mic->responseFile);
        if (!r) return platform::Outcome<ReadingSetup>::Failed(r.Why());
        setup.response = *r;
    }
    return setup;
}

QString SetupText(const Microphone* mic, const QDate& today)
{
    const QString who = mic ? mic->name : QStringLiteral("No microphone chosen");
    const double fs = mic ? mic->fullScaleDb : NominalFullScaleDb;
    const QString note = CalibrationNote(mic ? mic->calibrated : std::nullopt, today);
    const QString level = units::Formatter::Levels().level(units::Level::Decibels(fs), 1, QStringLiteral(" dB SPL"));
    const QString noise = mic && mic->selfNoise ? QStringLiteral(" Its own noise is kept: bands within 6 dB of it are "
                                                                 "marked not valid.")
                                                : QString();
    // An uncalibrated microphone states the level assumed; a calibrated one with a current date
    // gets an empty note, so the date is shown instead.
    if (!mic || !mic->calibrated)
        return QStringLiteral("%1: not calibrated; the levels assume %2 at full scale.").arg(who, level) + noise;
    return QStringLiteral("%1: %2 at full scale, %3.")
               .arg(who, level,
                    note.isEmpty() ? QStringLiteral("calibrated %1").arg(mic->calibrated->toString(Qt::ISODate)) : note) +
           noise;
}

namespace {

int microphoneAt(std::vector<Microphone>& mics, int index)
{
    // A valid index is used as it is; any other index appends a microphone named by its position
    // ("Microphone 3" when two exist) and returns the new index.
    if (index >= 0 && index < int(mics.size())) return index;
    Microphone m;
    m.name = QStringLiteral("Microphone %1").arg(mics.size() + 1);
    mics.push_back(m);
    return int(mics.size()) - 1;
}

}  // namespace

int KeepOwnNoise(std::vector<Microphone>& mics, int index, const BandValues& noise)
{
    index = microphoneAt(mics, index);
    BandValues kept = noise;
    // Non-finite or negative values are stored as 0.
    for (double& v : kept)
        if (!std::isfinite(v) || v < 0) v = 0;
    mics[std::size_t(index)].selfNoise = kept;
    return index;
}

platform::Outcome<int> CalibrateMicrophone(std::vector<Microphone>& mics, int index, const AnalysedRecording& cal,
                                           double calibratorDb, const QDate& today)
{
    // The sensitivity is worked out before any microphone is appended, so a failure leaves the
    // list unchanged.
    const platform::Outcome<double> s = SensitivityFromCalibrator(cal, calibratorDb);
    if (!s) return platform::Outcome<int>::Failed(s.Why());
    index = microphoneAt(mics, index);
    mics[std::size_t(index)].fullScaleDb = *s;
    mics[std::size_t(index)].calibrated = today;
    return index;
}

}  // namespace measure
