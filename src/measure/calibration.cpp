/*
 * Turns analysed recordings into readings in dB SPL. A calibrator recording gives a microphone's
 * full-scale level. A frequency-response file is parsed into rising points, which ResponseAt
 * interpolates on log frequency and ResponseCorrection turns into band corrections relative to 1
 * kHz. MakeReading combines a part's band Leq with a ReadingSetup (full-scale level, response,
 * self-noise, calibration date) into a Reading whose LAeq matches the rounded bands that
 * commissioning keeps. Microphones are read from and written to program settings under numbered
 * keys, and LatestCalibrated picks the default one.
 */
#include "measure/calibration.h"

#include "acoustics/bands.h"
#include "measure/level_time.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include "platform/records.h"
#include "store/program_settings.h"

#include <algorithm>
#include <cmath>

namespace measure {

namespace {

// The band index the calibrator's tone is read from; this band and its two neighbours are left out
// of the check that the tone stands out.
constexpr int Band1k = 13;
// Caps how many microphones are read or written: a larger stored count is clamped, and entries
// past the cap are not stored.
constexpr int MaxMicrophones = 50;

// Keys are numbered from 1: micKey(3, "name") gives "measure.mic.3.name".
QString micKey(int i, const char* what) { return QStringLiteral("measure.mic.%1.%2").arg(i).arg(QLatin1String(what)); }

}  // namespace

QString CalibratorLevelProblem(double db)
{
    // The isfinite test is needed because NaN fails both comparisons and would otherwise pass;
    // both bounds are inclusive, so 90 and 125 are taken.
    if (!std::isfinite(db) || db < MinCalibratorDb || db > MaxCalibratorDb)
        return QStringLiteral("The calibrator's level must be between 90 and 125 dB (94 or 114 dB as a rule).");
    return {};
}

platform::Outcome<double> SensitivityFromCalibrator(const AnalysedRecording& cal, double calibratorDb)
{
    using R = platform::Outcome<double>;
    // The entered level is checked before the recording is looked at, so a bad entry fails first.
    if (const QString why = CalibratorLevelProblem(calibratorDb); !why.isEmpty()) return R::Failed(why);
    // The 1 kHz band's level in each tenth of a second; the tone is the
    // stretch within 1 dB of the loudest.
    const std::size_t n = cal.intervals.size();
    // Every tenth starts at -inf, so skipped tenths (the first, and any without samples or energy)
    // can never count as loud or join the tone.
    std::vector<double> level(n, -std::numeric_limits<double>::infinity());
    double loudest = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < n; ++i) {  // the first tenth holds the filters' start
        const Interval& iv = cal.intervals[i];
        if (iv.count[Band1k] == 0 || iv.energy[Band1k] <= 0) continue;
        // The band's mean energy per sample, doubled, in dB re full scale: for example, energy 50
        // over 100 samples gives 10·log10(1) = 0 dB.
        level[i] = 10.0 * std::log10(2.0 * iv.energy[Band1k] / iv.count[Band1k]);
        loudest = std::max(loudest, level[i]);
    }
    std::vector<Interval> tone;
    for (std::size_t i = 1; i < n; ++i)
        if (level[i] >= loudest - 1.0 && cal.intervals[i].samples * 10 >= std::size_t(cal.rate)) tone.push_back(cal.intervals[i]);
    // The tone's tenths need not be adjacent: the chosen tenths are gathered and their Leq taken
    // together, so the seconds counted are their total.
    const BandLeq leq = LeqOver(tone, 0, tone.size(), cal.rate);
    // A loudest level still at -inf means no tenth had energy; the 1e-9 lets a run of tenths whose
    // floating sum falls just short of MinPartSeconds still count.
    if (!std::isfinite(loudest) || leq.seconds < MinPartSeconds - 1e-9)
        return R::Failed(QStringLiteral("%1 holds no steady 1 kHz tone of a second or more: record the calibrator "
                                        "for a few seconds.")
                             .arg(cal.name));
    // More than MaxClippedSamples clipped samples within the tone's tenths refuses the
    // calibration.
    if (leq.clipped > MaxClippedSamples)
        return R::Failed(QStringLiteral("The calibrator's tone in %1 is clipped: record it again with less gain.").arg(cal.name));
    // The tone must stand out of everything else the recording holds (its
    // neighbours' skirts take in some of it: they are left out).
    BandValues others = leq.db;
    // Setting these bands to -inf makes them add nothing to the Z-weighted total of the rest.
    for (int b = Band1k - 1; b <= Band1k + 1; ++b) others[b] = -std::numeric_limits<double>::infinity();
    // The remaining bands together must sit at least 20 dB under the tone's band: with that band
    // at -20 dB re full scale, a total above -40 fails.
    if (ZTotal(others) > leq.db[Band1k] - 20.0)
        return R::Failed(QStringLiteral("%1 does not sound like a calibrator: the 1 kHz band is less than 20 dB above "
                                        "the other bands.")
                             .arg(cal.name));
    // A 94 dB calibrator read at -26 dB re full scale gives 94 − (−26) = 120 dB SPL for a
    // full-scale sine.
    return calibratorDb - leq.db[Band1k];
}

platform::Outcome<MicResponse> ParseMicResponse(const QByteArray& content)
{
    using R = platform::Outcome<MicResponse>;
    // Both patterns are built once. Any line-end style splits lines, and fields split on runs of
    // whitespace, commas or semicolons, so "1000,0.5" and "1000 ; 0.5" both give two fields.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    static const QRegularExpression blanks(QStringLiteral("[\\s,;]+"));
    QString text = QString::fromUtf8(content);
    // A leading byte-order mark is dropped so the first line's frequency still parses.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const QStringList lines = text.split(lineEnd);
    MicResponse r;
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        // Skipped lines still count in n, so the line numbers in messages match the file as a text
        // editor shows it.
        if (line.isEmpty() || line.startsWith(u'*') || line.startsWith(u'"')) continue;
        const QStringList f = line.split(blanks, Qt::SkipEmptyParts);
        bool okF = false, okD = false;
        // The C locale makes '.' the decimal point whatever the user's locale. A line with fewer
        // than two fields leaves both flags false and fails, while fields past the second are
        // ignored.
        const double hz = f.size() >= 2 ? QLocale::c().toDouble(f[0], &okF) : 0;
        const double db = f.size() >= 2 ? QLocale::c().toDouble(f[1], &okD) : 0;
        if (!okF || !okD || !std::isfinite(hz) || !std::isfinite(db))
            return R::Failed(QStringLiteral("Line %1: \"%2\" is not a frequency and a level in dB.").arg(n + 1).arg(line.left(60)));
        // Frequencies must lie in (0, 100000] Hz and deviations within ±60 dB.
        if (hz <= 0 || hz > 100000)
            return R::Failed(QStringLiteral("Line %1: %2 Hz is not a frequency of sound.").arg(n + 1).arg(f[0]));
        if (std::fabs(db) > 60)
            return R::Failed(QStringLiteral("Line %1: a deviation of %2 dB is not a microphone's.").arg(n + 1).arg(f[1]));
        // Strictly rising frequencies (a repeated one fails too) keep ResponseAt's binary search
        // valid and its log ratio from dividing by zero.
        if (!r.points.empty() && hz <= r.points.back().first)
            return R::Failed(QStringLiteral("Line %1: the frequencies must rise from line to line.").arg(n + 1));
        r.points.emplace_back(hz, db);
    }
    // A file holding only comments and blank lines fails here.
    if (r.points.empty()) return R::Failed(QStringLiteral("The file has no frequency and level lines."));
    return r;
}

platform::Outcome<MicResponse> ReadMicResponseFile(const QString& path)
{
    using R = platform::Outcome<MicResponse>;
    const QString name = QFileInfo(path).fileName();
    QByteArray content;
    QString error;
    bool refused = false;
    // The read is capped at MaxResponseFileBytes; when refused is set, the failure is reported as
    // the file's size or kind rather than as an open error.
    if (!platform::ReadWholeFile(path, &content, &error, &refused, MaxResponseFileBytes)) {
        if (!refused) return R::Failed(QStringLiteral("Cannot open %1: %2").arg(name, error));
        return R::Failed(QStringLiteral("%1 is not a response file: too large, or a pipe, a device or a folder.").arg(name));
    }
    R r = ParseMicResponse(content);
    // The file name is put in front of the parser's message, which already carries the line
    // number.
    if (!r) return R::Failed(name + QStringLiteral(": ") + r.Why());
    return r;
}

double ResponseAt(const MicResponse& r, double hz)
{
    const auto& p = r.points;
    // An empty response corrects nothing.
    if (p.empty()) return 0;
    // Outside the file's range the first or last deviation is held flat.
    if (hz <= p.front().first) return p.front().second;
    if (hz >= p.back().first) return p.back().second;
    // Here hz lies strictly between the end points, so hi is never the first or past the last, and
    // lo = hi − 1 is valid; an hz equal to an inner point gets t = 0, its own value.
    const auto hi = std::upper_bound(p.begin(), p.end(), hz, [](double f, const auto& q) { return f < q.first; });
    const auto lo = hi - 1;
    // With points (500 Hz, 1 dB) and (2000 Hz, 3 dB), hz = 1000 gives t = ln2/ln4 = 0.5 and so 2
    // dB.
    const double t = std::log(hz / lo->first) / std::log(hi->first / lo->first);
    return lo->second + t * (hi->second - lo->second);
}

BandValues ResponseCorrection(const MicResponse& r)
{
    BandValues c{};
    // The deviation at 1 kHz is subtracted because the calibrator already fixed the level there; a
    // band centred on 1000 Hz therefore gets a correction of 0.
    const double ref = ResponseAt(r, 1000.0);
    // A deviation of +2 dB at a band's centre with +0.5 dB at 1 kHz gives 1.5, which MakeReading
    // subtracts.
    for (int b = 0; b < AnalysedBands; ++b) c[b] = ResponseAt(r, BandCentre(b)) - ref;
    return c;
}

platform::Outcome<BandValues> ParseSelfNoise(const QByteArray& text)
{
    using R = platform::Outcome<BandValues>;
    // Self-noise uses the response file's format and checks, so the same ±60 dB limit on values
    // applies to noise levels too.
    const platform::Outcome<MicResponse> r = ParseMicResponse(text);
    if (!r) return R::Failed(r.Why());
    BandValues v{};
    // Each band takes the value interpolated at its centre, held flat beyond the file's range.
    for (int b = 0; b < AnalysedBands; ++b) v[b] = ResponseAt(*r, BandCentre(b));
    return v;
}

CalibrationAge AgeOf(const std::optional<QDate>& calibrated, const QDate& today)
{
    // A missing or invalid date counts as not calibrated.
    if (!calibrated || !calibrated->isValid()) return CalibrationAge::None;
    // Only more than 365 days counts as old: exactly 365 days, or a date after today (negative
    // days), stays current.
    return calibrated->daysTo(today) > CalibrationMaxAgeDays ? CalibrationAge::Old : CalibrationAge::Current;
}

QString CalibrationNote(const std::optional<QDate>& calibrated, const QDate& today)
{
    switch (AgeOf(calibrated, today)) {
    case CalibrationAge::None: return QStringLiteral("not calibrated");
    case CalibrationAge::Old:
        return QStringLiteral("calibrated %1, over a year ago").arg(calibrated->toString(Qt::ISODate));
    case CalibrationAge::Current: break;
    }
    // A current calibration gives an empty note.
    return {};
}

Reading MakeReading(const QString& location, double start, double end, const BandLeq& leq, const ReadingSetup& setup,
                    const QDate& today)
{
    Reading r;
    r.location = location;
    r.start = start;
    r.end = end;
    // With no response file, all corrections are 0.
    const BandValues corr = setup.response ? ResponseCorrection(*setup.response) : BandValues{};
    for (int b = 0; b < AnalysedBands; ++b) {
        // Level re full scale, plus the full-scale SPL, less the correction: −50 + 120 − 1.5 =
        // 68.5 dB SPL.
        r.db[b] = leq.db[b] + setup.fullScaleDb - corr[b];
        // A band is not valid when its level is not finite, or when a self-noise is known and the
        // level is under noise + 6 dB: noise 30 with a reading of 35 fails.
        r.notValid[b] = !std::isfinite(r.db[b]) ||
                        (setup.selfNoise && r.db[b] < (*setup.selfNoise)[b] + SelfNoiseMarginDb);
    }
    // The LAeq every output of the reading shows, the analyser's table, the
    // readings' file and the commissioning table and report alike: the
    // A-weighted total of the twenty bands as commissioning keeps them (to a
    // tenth), so the figure is rounded once (a total of all 24 bands, or of
    // the bands before rounding, could read 45.9 where the table reads 45.8).
    const acoustics::MeasuredLocation kept = MeasuredOf(r);
    // MeasuredOf stores silent bands as 0, so any kept band above MinBandDb means the reading
    // holds sound.
    const bool sound = std::any_of(kept.bands.begin(), kept.bands.end(), [](double v) { return v > acoustics::MinBandDb; });
    // With no sound in the kept bands, the LAeq falls back to the A-weighted total over all of
    // r.db.
    r.laeq = sound ? acoustics::AWeightedLevel(kept.bands) : ATotal(r.db);
    // The Z-weighted total uses every analysed band, unrounded.
    r.lzeq = ZTotal(r.db);
    r.note = CalibrationNote(setup.calibrated, today);
    return r;
}

std::vector<Microphone> ReadMicrophones(const store::ProgramSettings& s)
{
    std::vector<Microphone> mics;
    // The stored count defaults to 0, is clamped to 0..MaxMicrophones, and has any fraction
    // dropped by int().
    const int count = int(std::clamp(s.Number(QStringLiteral("measure.mic.count"), 0), 0.0, double(MaxMicrophones)));
    for (int i = 1; i <= count; ++i) {
        Microphone m;
        m.name = s.Text(micKey(i, "name")).trimmed();
        // Entries with a blank name are skipped, so the list can be shorter than the count and
        // positions no longer match the key numbers.
        if (m.name.isEmpty()) continue;
        const double fs = s.Number(micKey(i, "sensitivity"), NominalFullScaleDb);
        // A non-finite value, or one outside (0, 250), falls back to the nominal full-scale level.
        m.fullScaleDb = std::isfinite(fs) && fs > 0 && fs < 250 ? fs : NominalFullScaleDb;
        // Only an ISO date is taken; anything else leaves the microphone not calibrated.
        const QDate d = QDate::fromString(s.Text(micKey(i, "calibrated")), Qt::ISODate);
        if (d.isValid()) m.calibrated = d;
        const QStringList noise = s.List(micKey(i, "noise"));
        // Self-noise is kept only when exactly one value per band is stored and every value parses
        // to a finite number; otherwise all of it is dropped.
        if (noise.size() == AnalysedBands) {
            BandValues v{};
            bool all = true;
            for (int b = 0; b < AnalysedBands && all; ++b) {
                bool ok = false;
                v[b] = QLocale::c().toDouble(noise[b], &ok);
                all = ok && std::isfinite(v[b]);
            }
            if (all) m.selfNoise = v;
        }
        // Only the path is stored here; SetupOf reads the file.
        m.responseFile = s.Text(micKey(i, "response"));
        mics.push_back(m);
    }
    return mics;
}

void WriteMicrophones(store::ProgramSettings& s, const std::vector<Microphone>& mics)
{
    // All keys up to the previously stored count are removed first, so a shorter list leaves no
    // stale entries and unset optional fields do not survive.
    const int old = int(std::clamp(s.Number(QStringLiteral("measure.mic.count"), 0), 0.0, double(MaxMicrophones)));
    for (int i = 1; i <= old; ++i)
        for (const char* what : {"name", "sensitivity", "calibrated", "noise", "response"}) s.Remove(micKey(i, what));
    // Only the first MaxMicrophones microphones are stored.
    const int count = std::min(int(mics.size()), MaxMicrophones);
    s.SetNumber(QStringLiteral("measure.mic.count"), count);
    for (int i = 1; i <= count; ++i) {
        const Microphone& m = mics[i - 1];
        s.Set(micKey(i, "name"), m.name);
        s.SetNumber(micKey(i, "sensitivity"), m.fullScaleDb);
        if (m.calibrated) s.Set(micKey(i, "calibrated"), m.calibrated->toString(Qt::ISODate));
        if (m.selfNoise) {
            QStringList v;
            // Noise is stored to two decimals, so values read back are rounded to 0.01 dB.
            for (double d : *m.selfNoise) v << QString::number(d, 'f', 2);
            s.SetList(micKey(i, "noise"), v);
        }
        if (!m.responseFile.isEmpty()) s.Set(micKey(i, "response"), m.responseFile);
    }
}

int LatestCalibrated(const std::vector<Microphone>& mics)
{
    // Stays −1 when no microphone is calibrated; the >= lets a later entry with the same date win.
    int latest = -1;
    for (int i = 0; i < int(mics.size()); ++i)
        if (mics[size_t(i)].calibrated && (latest < 0 || *mics[size_t(i)].calibrated >= *mics[size_t(latest)].calibrated))
            latest = i;
    return latest;
}

}  // namespace measure
