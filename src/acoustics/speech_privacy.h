// Speech privacy figures of a measured (or predicted) background spectrum:
// the Speech Intelligibility Index (ANSI S3.5-1997, one-third-octave band
// procedure), the Articulation Index of the open-plan test method ASTM E1130
// and the Privacy Index with its class.
#pragma once

#include "acoustics/bands.h"

#include <QString>

#include <array>
#include <optional>

namespace acoustics {

// The talker: distance to the listener in metres and any further loss of
// the speech on the way (a partition, a screen) in dB.
struct Talker {
    double distanceM = 1.0;
    double speechLossDb = 0.0;
};

// Why a talker cannot be used (distance not above zero or not finite, loss
// not finite), or an empty text when it can.
QString TalkerError(const Talker& talker);

// The speech level change of a talker: -20*log10(distance / 1 m) - loss.
double SpeechLevelChangeDb(const Talker& talker);

namespace sii {

constexpr int BandCount = 18;  // 160 Hz .. 8 kHz
constexpr int FirstBand = 2;   // index of 160 Hz in a Spectrum

extern const std::array<double, BandCount> Centre;          // Hz
extern const std::array<double, BandCount> Importance;      // average speech
extern const std::array<double, BandCount> NormalSpeech;    // spectrum level, dB
extern const std::array<double, BandCount> InternalNoise;   // spectrum level, dB
// 10*log10 of each band's width: 10*log10(F) - 6.353 (width 0.2316 F).
double BandWidthDb(int i);

struct Result {
    double index = 0;                        // 0 .. 1
    std::array<double, BandCount> audibility{};   // A_i = L_i * K_i
};

// A value per band of the procedure, 160 Hz .. 8 kHz.
using Bands = std::array<double, BandCount>;

// The procedure itself, for the equivalent speech and noise spectrum levels
// at the listener (dB, per hertz) and the listener's hearing threshold (dB
// HL; 0 is normal hearing): self-masking of the speech (V = E - 24), the
// upward spread of masking, the internal noise raised by the threshold, the
// level distortion of speech above normal effort, the audibility of each
// band weighted by its importance for average speech. A level of -inf (no
// sound in the band) is allowed; the values must not be NaN.
Result Index(const Bands& speech, const Bands& noise, const Bands& thresholdHl = {});

// The spectrum levels (dB per hertz) of the 160 Hz .. 8 kHz bands of band
// levels: each band's level less BandWidthDb.
Bands SpectrumLevels(const Spectrum& bandLevels);

// The equivalent speech spectrum level of the talker.
std::array<double, BandCount> SpeechSpectrum(const Talker& talker);

// The index for band levels of the noise (the 160 Hz .. 8 kHz bands of
// bandLevels are used; 100 and 125 Hz do not count). Hearing threshold 0 dB
// HL. nullopt when the talker cannot be used.
std::optional<Result> Compute(const Spectrum& bandLevels, const Talker& talker);

} // namespace sii

namespace ai {

constexpr int BandCount = 15;  // 200 Hz .. 5 kHz
constexpr int FirstBand = 3;   // index of 200 Hz in a Spectrum
constexpr double PeakAboveRmsDb = 12.0;
constexpr double RangeDb = 30.0;

extern const std::array<double, BandCount> WeightPerDb;
// Long-term band levels (dB) of normal voice at 1 m.
extern const std::array<double, BandCount> NormalVoiceBandLevels;

// AI = sum W_i * clamp(S_i + 12 - N_i, 0, 30), at most 1.
std::optional<double> Compute(const Spectrum& bandLevels, const Talker& talker);

} // namespace ai

enum class PrivacyClass { Confidential, Normal, Marginal, Poor };

// PI = (1 - AI) * 100.
double PrivacyIndex(double articulationIndex);
// Confidential >= 95, normal 80 .. 95, marginal 60 .. 80, poor < 60.
PrivacyClass ClassOf(double privacyIndex);
QString ClassName(PrivacyClass c);

} // namespace acoustics
