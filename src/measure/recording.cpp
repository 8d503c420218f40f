/*
 * Reads a sound file in blocks of 4096 frames and picks out one channel. That channel is streamed
 * through ThirdOctaveAnalyser, which keeps only per-interval band energies, so memory grows with
 * duration, not with samples. File, channel, rate and length checks run before analysis, so each
 * refusal names the file. AnalyseSamples does the same analysis for samples already in memory,
 * without those checks. MeasurePart maps a time range onto the kept intervals and lets PartLeq
 * turn them into band levels.
 */
#include "measure/recording.h"

#include <QFileInfo>

#include "platform/sound_file.h"

#include <cmath>

namespace measure {

QString SecondsText(double s) { return QString::number(s, 'f', 1) + QStringLiteral(" s"); }

platform::Outcome<AnalysedRecording> AnalyseRecordingFile(const QString& path, int channel)
{
    using R = platform::Outcome<AnalysedRecording>;
    const QFileInfo fi(path);
    const QString name = fi.fileName();
    // Messages use only the file name, not the full path.
    if (!fi.exists()) return R::Failed(QStringLiteral("%1 does not exist.").arg(name));
    // A pipe or a device would be read without end: regular files only.
    if (!fi.isFile()) return R::Failed(QStringLiteral("%1 is not a recording but a folder, a pipe or a device.").arg(name));
    platform::Outcome<platform::SoundFile> opened = platform::SoundFile::Open(path);
    if (!opened) return R::Failed(opened.Why());
    platform::SoundFile& file = *opened;
    const int channels = file.Channels();
    const int rate = file.Rate();
    if (channels < 1 || channels > 256)
        return R::Failed(QStringLiteral("%1 has %2 channels; a recording has 1 to 256.").arg(name).arg(channels));
    if (channel < 1 || channel > channels)
        return R::Failed(QStringLiteral("%1 has no channel %2: it has %3.").arg(name).arg(channel).arg(channels));
    // The rate is checked here because the analyser's constructor throws on a rate outside its
    // range.
    const QString rateProblem = SampleRateProblem(rate);
    if (!rateProblem.isEmpty()) return R::Failed(name + QStringLiteral(": ") + rateProblem);
    if (file.Frames() <= 0) return R::Failed(QStringLiteral("%1 holds no samples.").arg(name));
    // The declared length is refused up front. The loop below also stops at the same limit in case
    // the frame count is wrong.
    if (double(file.Frames()) / rate > MaxRecordingSeconds)
        return R::Failed(QStringLiteral("%1 is longer than 12 hours; cut it into shorter recordings.").arg(name));

    ThirdOctaveAnalyser analyser(rate);
    constexpr long long block = 4096;
    // This buffer holds interleaved frames: block frames times the number of channels.
    std::vector<float> frames(std::size_t(block) * std::size_t(channels));
    std::vector<float> mono(block);
    long long total = 0;
    while (true) {
        const long long got = file.Read(frames.data(), block);
        if (got < 0)
            return R::Failed(QStringLiteral("%1 could not be read to its end (%2).").arg(name, file.Fault()));
        if (got == 0) break;
        // This takes channel N (counted from 1) out of each frame. With 2 channels and channel 2,
        // it reads frames[1], frames[3], and so on.
        for (long long i = 0; i < got; ++i) mono[std::size_t(i)] = frames[std::size_t(i) * channels + (channel - 1)];
        analyser.Push(mono.data(), std::size_t(got));
        total += got;
        // Reading stops once the limit is passed, whatever Frames() reported.
        if (double(total) / rate > MaxRecordingSeconds) break;
    }
    // A file whose header claims frames but yields none is refused here too.
    if (total == 0) return R::Failed(QStringLiteral("%1 holds no samples.").arg(name));
    // This closes the last, partial interval so the final samples are counted.
    analyser.Finish();
    AnalysedRecording rec;
    rec.name = name;
    rec.rate = rate;
    rec.channel = channel;
    rec.channels = channels;
    // The duration comes from the samples actually read, not from the header's count.
    rec.seconds = double(total) / rate;
    rec.intervals = analyser.Intervals();
    return rec;
}

AnalysedRecording AnalyseSamples(const std::vector<float>& samples, double rate, const QString& name)
{
    // The rate is not checked here, so the analyser's constructor throws for a rate outside 44.1
    // to 192 kHz.
    ThirdOctaveAnalyser analyser(rate);
    analyser.Push(samples.data(), samples.size());
    analyser.Finish();
    AnalysedRecording rec;
    rec.name = name;
    rec.rate = rate;
    rec.seconds = double(samples.size()) / rate;
    rec.intervals = analyser.Intervals();
    return rec;
}

platform::Outcome<BandLeq> MeasurePart(const AnalysedRecording& rec, double start, double end)
{
    using R = platform::Outcome<BandLeq>;
    // A negative end means the end of the recording.
    if (end < 0) end = rec.seconds;
    // The end may pass the length by half an interval, because times are rounded to intervals
    // below. NaN fails the isfinite tests.
    if (!std::isfinite(start) || !std::isfinite(end) || start < 0 || end > rec.seconds + IntervalSeconds / 2 ||
        end <= start)
        return R::Failed(QStringLiteral("The part from %1 to %2 is not within %3, which lasts %4.")
                             .arg(SecondsText(start), SecondsText(end), rec.name, SecondsText(rec.seconds)));
    // Each time rounds to the nearest interval index. With tenth-second intervals, 12.34 s becomes
    // interval 123 and 12.36 s becomes 124.
    const std::size_t first = std::size_t(std::llround(start / IntervalSeconds));
    const std::size_t last = std::min(rec.intervals.size(), std::size_t(std::llround(end / IntervalSeconds)));
    // The max keeps the range from being inverted when the start's index lies past the last
    // interval. Such a part then has zero length and is refused just below.
    const BandLeq leq = PartLeq(rec.intervals, first, std::max(first, last), rec.rate);
    // The part's length comes from the samples its intervals hold. The small margin keeps exactly
    // 1 s from being refused through rounding.
    if (leq.seconds < MinPartSeconds - 1e-9)
        return R::Failed(QStringLiteral("The part from %1 to %2 is %3 long; a reading needs at least 1 s.")
                             .arg(SecondsText(start), SecondsText(end), SecondsText(leq.seconds)));
    // Clipping is counted over every interval of the part, including those that PartLeq skips
    // while the filters settle.
    if (leq.clipped > MaxClippedSamples)
        return R::Failed(QStringLiteral("The part from %1 to %2 is clipped: %3 samples reach full scale (more than "
                                        "%4). Record it again with less gain.")
                             .arg(SecondsText(start), SecondsText(end))
                             .arg(leq.clipped)
                             .arg(MaxClippedSamples));
    return leq;
}

}  // namespace measure
