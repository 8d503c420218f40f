/*
 * Turns analysed recordings into readings and writes them as the measurement file's text.
 * RunRecordingJob builds one ReadingSetup step by step: first the calibration's full-scale level,
 * then the microphone response, then the self-noise. The self-noise comes last because
 * SelfNoiseFromFile measures a quiet-box recording with the setup built so far. The recording is
 * then cut at the job's splits, and each part is measured into a Reading. ReadingsCsv renders the
 * text only after every part has succeeded. Any failure ends the job, naming the file and the
 * reason.
 */
#include "measure/reading_csv.h"

#include "measure/level_time.h"

#include <QFileInfo>

#include "acoustics/bands.h"
#include "platform/csv_cell.h"
#include "platform/records.h"

#include <cmath>

namespace measure {

namespace {

// Band levels that are not finite are written as "0.0", for instance -inf for a band with no
// energy, and so are negative ones. Otherwise the level has one decimal, so 46.23 becomes "46.2".
QByteArray level(double db)
{
    if (!std::isfinite(db) || db < 0) return "0.0";
    return QByteArray::number(db, 'f', 1);
}

// Plain seconds to a tenth with no unit, unlike SecondsText, because the file's columns carry the
// unit in their names.
QByteArray seconds(double s) { return QByteArray::number(s, 'f', 1); }

}  // namespace

// The self-noise: a quiet-box recording (analysed as a reading is) or a
// two-column text of band levels.
platform::Outcome<BandValues> SelfNoiseFromFile(const QString& path, const ReadingSetup& setup, const QDate& today)
{
    using R = platform::Outcome<BandValues>;
    // The file is tried as a recording first, on channel 1. Only when that fails is it read as
    // text.
    const platform::Outcome<AnalysedRecording> rec = AnalyseRecordingFile(path);
    if (rec) {
        // An end of -1 measures the whole recording.
        const platform::Outcome<BandLeq> leq = MeasurePart(*rec, 0, -1);
        if (!leq) return R::Failed(leq.Why());
        // A copy with the self-noise cleared, so no earlier self-noise value enters the
        // measurement of this one.
        ReadingSetup plain = setup;
        plain.selfNoise.reset();
        // The reading's name and start play no part here; only its band levels are kept.
        return MakeReading({}, 0, rec->seconds, *leq, plain, today).db;
    }
    QByteArray content;
    QString error;
    bool refused = false;
    // The read is capped at MaxResponseFileBytes. A refused read means the file is neither a
    // recording nor a file of band levels; other read errors are passed on as they are.
    if (!platform::ReadWholeFile(path, &content, &error, &refused, MaxResponseFileBytes))
        return R::Failed(refused ? QStringLiteral("is not a recording or a file of band levels") : error);
    // Text that is not a recording: band levels, frequency and dB a line.
    if (content.contains('\0')) return R::Failed(rec.Why());
    // This is reached only for text without NUL bytes; binary content returns the recording's own
    // failure above.
    return ParseSelfNoise(content);
}

// Fixed columns, then one column per nominal centre from acoustics::NominalCentres, then the note.
QString ReadingsHeader()
{
    QString h = QStringLiteral("location,start_s,end_s,LAeq");
    for (int hz : acoustics::NominalCentres) h += u',' + QString::number(hz);
    return h + QStringLiteral(",note");
}

QByteArray ReadingsCsv(const std::vector<Reading>& readings)
{
    QByteArray out = ReadingsHeader().toUtf8() + '\n';
    for (const Reading& r : readings) {
        out += platform::CsvTextCell(r.location) + ',' + seconds(r.start) + ',' + seconds(r.end) + ',' + level(r.laeq);
        // Rows write ProgramBands bands starting at FirstProgramBand, while the header takes its
        // columns from NominalCentres. The two must list the same bands in the same order, or the
        // columns will not line up.
        for (int b = FirstProgramBand; b < FirstProgramBand + ProgramBands; ++b) {
            out += ',' + level(r.db[b]);
            // The marker follows the level directly, as in "28.4*", so the cell stays a single
            // value.
            if (r.notValid[b]) out += '*';
        }
        out += ',' + platform::CsvTextCell(r.note) + '\n';
    }
    return out;
}

RecordingJobResult RunRecordingJob(const RecordingJob& job)
{
    RecordingJobResult out;
    // The reason and file are recorded, and the csv and readings are emptied. Warnings gathered so
    // far are kept. A copy of the result is returned.
    const auto fail = [&](const QString& file, const QString& why) {
        out.failedFile = file;
        out.why = why;
        out.csv.clear();
        out.readings.clear();
        return out;
    };
    ReadingSetup setup;
    if (!job.calibration.isEmpty()) {
        // The calibrator level is checked before the calibration recording is read.
        if (const QString why = CalibratorLevelProblem(job.calibratorDb); !why.isEmpty()) return fail(job.calibration, why);
        const platform::Outcome<AnalysedRecording> cal = AnalyseRecordingFile(job.calibration, 1);
        if (!cal) return fail(job.calibration, cal.Why());
        const platform::Outcome<double> s = SensitivityFromCalibrator(*cal, job.calibratorDb);
        if (!s) return fail(job.calibration, s.Why());
        // From here on, every later measurement uses the calibrated full-scale level, including
        // the self-noise recording below.
        setup.fullScaleDb = *s;
        setup.calibrated = job.today;
    }
    if (!job.response.isEmpty()) {
        const platform::Outcome<MicResponse> r = ReadMicResponseFile(job.response);
        if (!r) return fail(job.response, r.Why());
        setup.response = *r;
    }
    // This comes after calibration and response because SelfNoiseFromFile measures with the setup
    // as built so far.
    if (!job.selfNoise.isEmpty()) {
        const platform::Outcome<BandValues> n = SelfNoiseFromFile(job.selfNoise, setup, job.today);
        if (!n) return fail(job.selfNoise, n.Why());
        setup.selfNoise = *n;
    }
    const platform::Outcome<AnalysedRecording> rec = AnalyseRecordingFile(job.recording, job.channel);
    if (!rec) return fail(job.recording, rec.Why());

    // Cuts start at 0 and end at the recording's length. With splits {60, 120} on a 180 s
    // recording they are {0, 60, 120, 180}, giving 3 parts. The negated tests also refuse NaN.
    std::vector<double> cuts{0.0};
    for (double t : job.splits) {
        if (!(t > cuts.back()) || !(t < rec->seconds))
            return fail(job.recording, QStringLiteral("The split at %1 is not after the one before it and within the "
                                                      "recording's %2.")
                                           .arg(SecondsText(t), SecondsText(rec->seconds)));
        cuts.push_back(t);
    }
    cuts.push_back(rec->seconds);
    const int parts = int(cuts.size()) - 1;
    // Location names are either absent or exactly one per part.
    if (!job.locations.isEmpty() && job.locations.size() != parts)
        return fail(job.recording, QStringLiteral("%1 location names for %2 parts.").arg(job.locations.size()).arg(parts));
    // The level trace is built once for the whole recording, then each part's steadiness is judged
    // on its own span of it.
    const std::vector<TracePoint> trace = LevelTrace(*rec, setup.fullScaleDb);
    for (int p = 0; p < parts; ++p) {
        const platform::Outcome<BandLeq> leq = MeasurePart(*rec, cuts[p], cuts[p + 1]);
        if (!leq) return fail(job.recording, leq.Why());
        // Without location names, parts are called "Part 1", "Part 2", and so on.
        const QString name = job.locations.isEmpty() ? QStringLiteral("Part %1").arg(p + 1) : job.locations[p];
        out.readings.push_back(MakeReading(name, cuts[p], cuts[p + 1], *leq, setup, job.today));
        // written all the same, with a warning: the user decides
        if (const QString why = SteadinessOf(trace, cuts[p], cuts[p + 1]).why; !why.isEmpty())
            out.warnings << (job.locations.isEmpty() ? QStringLiteral("%1: %2").arg(name, why)
                                                     : QStringLiteral("Part %1 (%2): %3").arg(p + 1).arg(name, why));
    }
    // When no calibration was applied, the warning also states the nominal full-scale level that
    // the levels assume.
    const QString note = CalibrationNote(setup.calibrated, job.today);
    if (!note.isEmpty())
        out.warnings << (setup.calibrated ? note : note + QStringLiteral(": the levels assume %1 dB SPL at full scale")
                                                                .arg(NominalFullScaleDb, 0, 'f', 0));
    // This is reached only when every part was measured; any failure returned earlier with an
    // empty csv.
    out.csv = ReadingsCsv(out.readings);
    return out;
}

}  // namespace measure
