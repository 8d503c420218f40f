#pragma once
// The live meter: a measurement microphone's samples (platform::AudioSource)
// through the third-octave analyser as they arrive. It shows the
// A-weighted Fast level and the Fast level of each band (the running bars),
// and takes a reading: the Leq of each band over the next N seconds, refused
// as a recording's part is (clipped; see MeasurePart).
#include <QString>

#include "measure/calibration.h"
#include "measure/recording.h"
#include "measure/third_octave.h"
#include "platform/audio_input.h"
#include "platform/outcome.h"

#include <array>
#include <memory>
#include <optional>

namespace measure {

constexpr double MinLiveSeconds = 1.0;
constexpr double MaxLiveSeconds = 600.0;
constexpr double DefaultLiveSeconds = 10.0;
// Most samples taken from a source at once (a second at 192 kHz, more is
// dropped: the meter shows now, not a backlog).
constexpr std::size_t MaxLiveBlock = 192000;

class LiveMeter {
public:
    // `rate` must be one SampleRateProblem accepts (std::invalid_argument otherwise).
    explicit LiveMeter(double rate);

    double Rate() const { return analyser_.Rate(); }
    void Feed(const float* samples, std::size_t n);
    // Takes what `source` has: false when it failed (its Problem() says why).
    bool Pump(platform::AudioSource& source);
    double Seconds() const { return double(fed_) / Rate(); }

    // The A-weighted Fast level and the Fast level of each band now, in dB
    // SPL for a microphone of `fullScaleDb` (-inf for silence).
    double LevelNow(double fullScaleDb) const;
    BandValues BandsNow(double fullScaleDb) const;
    // Whether a sample reached full scale in the last second.
    bool ClippedNow() const { return fed_ < clippedUntil_; }

    // A reading of `seconds` (MinLiveSeconds to MaxLiveSeconds) from now.
    void StartReading(double seconds);
    void CancelReading() { reading_.reset(); }
    bool Reading() const { return reading_.has_value(); }
    // How much of the reading is done (0 to 1; 1 once it is done).
    double Progress() const;
    bool ReadingDone() const { return reading_ && Progress() >= 1.0; }
    // The levels of the reading once done (dB re full scale); refused when
    // not done, or clipped.
    platform::Outcome<BandLeq> ReadingLeq() const;
    // The reading's tenths as a recording of their own (once done).
    AnalysedRecording ReadingTenths() const;

private:
    ThirdOctaveAnalyser analyser_;
    uint64_t fed_ = 0;
    uint64_t clippedUntil_ = 0;
    std::optional<uint64_t> reading_;  // the samples it needs
    bool skipFirst_ = false;           // the first tenth closed began before the reading
};

// "" when `seconds` is a reading's length the meter takes, else why not.
QString LiveSecondsProblem(double seconds);

}  // namespace measure
