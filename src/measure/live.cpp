/*
 * A live meter built around a third-octave analyser and a count of the samples fed to it. Feed
 * records when clipping was last seen; outside a reading it drops the analyser's closed tenths, so
 * they don't pile up. StartReading sets how many samples the reading needs. Progress and
 * ReadingTenths then add up the tenths closed since then, skipping a first tenth that began
 * earlier, and ReadingLeq hands them to MeasurePart once the total is reached. LevelNow and
 * BandsNow convert the analyser's Fast band powers into dB SPL.
 */
#include "measure/live.h"

#include <cmath>
#include <limits>

namespace measure {

LiveMeter::LiveMeter(double rate) : analyser_(rate) {}

void LiveMeter::Feed(const float* samples, std::size_t n)
{
    // A sample not below ClipLevel, NaN included, keeps ClippedNow true until one second of
    // samples (Rate) after it.
    for (std::size_t i = 0; i < n; ++i)
        if (!(std::fabs(samples[i]) < ClipLevel)) clippedUntil_ = fed_ + i + uint64_t(Rate());
    // Outside a reading no tenth of a second is kept; inside, those of the reading.
    if (!reading_ && !analyser_.Intervals().empty()) analyser_.DropIntervals();
    analyser_.Push(samples, n);
    fed_ += n;
}

bool LiveMeter::Pump(platform::AudioSource& source)
{
    std::vector<float> block;
    const bool ok = source.Take(block);
    // Only the newest MaxLiveBlock samples are fed: from 250000, the first 58000 are dropped and
    // never counted in fed_. What the source gave is fed even when it reports failure.
    std::size_t first = block.size() > MaxLiveBlock ? block.size() - MaxLiveBlock : 0;
    if (block.size() > first) Feed(block.data() + first, block.size() - first);
    return ok;
}

double LiveMeter::LevelNow(double fullScaleDb) const
{
    const std::array<double, AnalysedBands> fast = analyser_.FastNow();
    const BandValues& aw = BandAWeighting();
    double a = 0;
    // Each band's Fast power, re full scale, is weighted by its A-weighting turned from dB into a
    // power ratio, then summed. A zero sum gives -inf.
    for (int b = 0; b < AnalysedBands; ++b) a += fast[b] * std::pow(10.0, aw[b] / 10.0);
    return a > 0 ? 10.0 * std::log10(a) + fullScaleDb : -std::numeric_limits<double>::infinity();
}

BandValues LiveMeter::BandsNow(double fullScaleDb) const
{
    const std::array<double, AnalysedBands> fast = analyser_.FastNow();
    BandValues out{};
    for (int b = 0; b < AnalysedBands; ++b)
        out[b] = fast[b] > 0 ? 10.0 * std::log10(fast[b]) + fullScaleDb : -std::numeric_limits<double>::infinity();
    return out;
}

QString LiveSecondsProblem(double seconds)
{
    if (!std::isfinite(seconds) || seconds < MinLiveSeconds || seconds > MaxLiveSeconds)
        return QStringLiteral("A live reading lasts 1 to 600 seconds.");
    return {};
}

void LiveMeter::StartReading(double seconds)
{
    // A length out of range is replaced by DefaultLiveSeconds rather than refused.
    if (!LiveSecondsProblem(seconds).isEmpty()) seconds = DefaultLiveSeconds;
    // The reading is made of the tenths of a second closed from now on, less
    // the first when part of it came before.
    analyser_.DropIntervals();
    // At 48 kHz a tenth is 4800 samples; when fed_ is not a multiple of that, the open tenth
    // started before the reading, so its first closed tenth is skipped.
    skipFirst_ = fed_ % uint64_t(std::llround(Rate() * IntervalSeconds)) != 0;
    // Whole tenths only: 10 s at 48 kHz needs 100 × 4800 = 480000 samples.
    reading_ = uint64_t(std::llround(seconds / IntervalSeconds)) * uint64_t(std::llround(Rate() * IntervalSeconds));
}

double LiveMeter::Progress() const
{
    if (!reading_ || *reading_ == 0) return 0;
    std::size_t whole = 0;
    const std::vector<Interval>& tenths = analyser_.Intervals();
    for (std::size_t i = skipFirst_ ? 1 : 0; i < tenths.size(); ++i) whole += tenths[i].samples;
    return std::min(1.0, double(whole) / double(*reading_));
}

AnalysedRecording LiveMeter::ReadingTenths() const
{
    AnalysedRecording rec;
    rec.name = QStringLiteral("the live reading");
    rec.rate = Rate();
    std::size_t need = 0;
    const std::vector<Interval>& tenths = analyser_.Intervals();
    // Tenths are added until the needed samples are reached; tenths closed after that are left
    // out. The length comes from the samples actually taken.
    for (std::size_t i = skipFirst_ ? 1 : 0; reading_ && i < tenths.size() && need < *reading_; ++i) {
        rec.intervals.push_back(tenths[i]);
        need += tenths[i].samples;
    }
    rec.seconds = double(need) / Rate();
    return rec;
}

platform::Outcome<BandLeq> LiveMeter::ReadingLeq() const
{
    using R = platform::Outcome<BandLeq>;
    if (!ReadingDone()) return R::Failed(QStringLiteral("The reading is not finished."));
    // Measured as a single part over the reading's tenths, refused as MeasurePart refuses.
    return MeasurePart(ReadingTenths(), 0, -1);
}

}  // namespace measure
