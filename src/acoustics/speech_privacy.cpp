#include "acoustics/speech_privacy.h"

#include <algorithm>
#include <cmath>

namespace acoustics {

QString TalkerError(const Talker& talker)
{
    if (!std::isfinite(talker.distanceM) || !(talker.distanceM > 0.0))
        return QStringLiteral("The talker's distance must be a number above 0 m.");
    if (!std::isfinite(talker.speechLossDb))
        return QStringLiteral("The speech loss must be a number of dB.");
    return {};
}

double SpeechLevelChangeDb(const Talker& talker)
{
    return -20.0 * std::log10(talker.distanceM) - talker.speechLossDb;
}

namespace sii {

// The one-third-octave band procedure's table: centre frequency, band
// importance for average speech, standard speech spectrum level at normal
// vocal effort and the reference internal noise spectrum level.
const std::array<double, BandCount> Centre = {
    160, 200, 250, 315, 400, 500, 630, 800, 1000,
    1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000};
const std::array<double, BandCount> Importance = {
    0.0083, 0.0095, 0.0150, 0.0289, 0.0440, 0.0578, 0.0653, 0.0711, 0.0818,
    0.0844, 0.0882, 0.0898, 0.0868, 0.0844, 0.0771, 0.0527, 0.0364, 0.0185};
const std::array<double, BandCount> NormalSpeech = {
    32.41, 34.48, 34.75, 33.98, 34.59, 34.27, 32.06, 28.30, 25.01,
    23.00, 20.15, 17.32, 13.18, 11.55, 9.33, 5.31, 2.59, 1.13};
const std::array<double, BandCount> InternalNoise = {
    0.6, -1.7, -3.9, -6.1, -8.2, -9.7, -10.8, -11.9, -12.5,
    -13.5, -15.4, -17.7, -21.2, -24.2, -25.9, -23.6, -15.8, -7.1};

namespace {

struct Tables {
    std::array<double, BandCount> widthDb{};
    // 3.32 * log10(0.89 F_i / F_k) for k < i: the distance in octaves (times
    // the standard's constants) from masker band k to band i.
    std::array<std::array<double, BandCount>, BandCount> spread{};
};

const Tables& Precomputed()
{
    static const Tables t = [] {
        Tables t;
        for (int i = 0; i < BandCount; ++i) {
            t.widthDb[i] = 10.0 * std::log10(Centre[i]) - 6.353;
            for (int k = 0; k < i; ++k)
                t.spread[i][k] = 3.32 * std::log10(0.89 * Centre[i] / Centre[k]);
        }
        return t;
    }();
    return t;
}

constexpr double Ln10Tenth = 0.23025850929940458;  // ln(10) / 10

} // namespace

double BandWidthDb(int i)
{
    return Precomputed().widthDb[i];
}

std::array<double, BandCount> SpeechSpectrum(const Talker& talker)
{
    const double change = SpeechLevelChangeDb(talker);
    std::array<double, BandCount> e{};
    for (int i = 0; i < BandCount; ++i)
        e[i] = NormalSpeech[i] + change;
    return e;
}

Bands SpectrumLevels(const Spectrum& bandLevels)
{
    const Tables& t = Precomputed();
    Bands n{};
    for (int i = 0; i < BandCount; ++i)
        n[i] = bandLevels[FirstBand + i] - t.widthDb[i];
    return n;
}

Result Index(const Bands& e, const Bands& noise, const Bands& thresholdHl)
{
    const Tables& t = Precomputed();
    std::array<double, BandCount> b{};      // B_i = max(N'_i, V_i), V_i = E'_i - 24
    std::array<double, BandCount> c{};      // C_i, slope of the spread of masking
    for (int i = 0; i < BandCount; ++i) {
        b[i] = std::max(noise[i], e[i] - 24.0);
        c[i] = -80.0 + 0.6 * (b[i] + t.widthDb[i]);
    }

    Result r;
    double total = 0.0;
    for (int i = 0; i < BandCount; ++i) {
        // Equivalent masking spectrum level Z_i: the band's own noise and the
        // upward spread of masking of every lower band; Z_1 = B_1.
        double z;
        if (i == 0) {
            z = b[0];
        } else {
            double energy = std::exp(Ln10Tenth * noise[i]);
            for (int k = 0; k < i; ++k)
                energy += std::exp(Ln10Tenth * (b[k] + c[k] * t.spread[i][k]));
            z = 10.0 * std::log10(energy);
        }
        // Disturbance: the larger of masking and the internal noise raised
        // by the hearing threshold.
        const double d = std::max(z, InternalNoise[i] + thresholdHl[i]);
        // Level distortion factor, at most 1.
        const double l = std::min(1.0, 1.0 - (e[i] - NormalSpeech[i] - 10.0) / 160.0);
        const double k = std::clamp((e[i] - d + 15.0) / 30.0, 0.0, 1.0);
        r.audibility[i] = l * k;
        total += Importance[i] * r.audibility[i];
    }
    r.index = std::clamp(total, 0.0, 1.0);
    return r;
}

std::optional<Result> Compute(const Spectrum& bandLevels, const Talker& talker)
{
    if (!TalkerError(talker).isEmpty())
        return std::nullopt;
    return Index(SpeechSpectrum(talker), SpectrumLevels(bandLevels));
}

} // namespace sii

namespace ai {

// One-third-octave weights per dB of speech-to-noise ratio over the 30 dB
// range (those of ANSI S3.5-1969, which the open-plan test method uses).
const std::array<double, BandCount> WeightPerDb = {
    0.0004, 0.0010, 0.0010, 0.0014, 0.0014, 0.0020, 0.0020, 0.0024,
    0.0030, 0.0037, 0.0038, 0.0034, 0.0034, 0.0024, 0.0020};

// Normal voice at 1 m, long-term band levels: the standard speech spectrum
// (normal effort) of the SII table turned into band levels.
const std::array<double, BandCount> NormalVoiceBandLevels = {
    51.1, 52.4, 52.6, 54.3, 54.9, 53.7, 51.0, 48.7,
    47.6, 45.8, 44.0, 40.8, 40.2, 39.0, 35.9};

std::optional<double> Compute(const Spectrum& bandLevels, const Talker& talker)
{
    if (!TalkerError(talker).isEmpty())
        return std::nullopt;
    const double change = SpeechLevelChangeDb(talker);
    double total = 0.0;
    for (int i = 0; i < BandCount; ++i) {
        const double snr = NormalVoiceBandLevels[i] + change + PeakAboveRmsDb - bandLevels[FirstBand + i];
        total += WeightPerDb[i] * std::clamp(snr, 0.0, RangeDb);
    }
    return std::clamp(total, 0.0, 1.0);
}

} // namespace ai

double PrivacyIndex(double articulationIndex)
{
    return (1.0 - articulationIndex) * 100.0;
}

PrivacyClass ClassOf(double privacyIndex)
{
    if (privacyIndex >= 95.0)
        return PrivacyClass::Confidential;
    if (privacyIndex >= 80.0)
        return PrivacyClass::Normal;
    if (privacyIndex >= 60.0)
        return PrivacyClass::Marginal;
    return PrivacyClass::Poor;
}

QString ClassName(PrivacyClass c)
{
    switch (c) {
    case PrivacyClass::Confidential: return QStringLiteral("confidential");
    case PrivacyClass::Normal: return QStringLiteral("normal");
    case PrivacyClass::Marginal: return QStringLiteral("marginal");
    case PrivacyClass::Poor: return QStringLiteral("poor");
    }
    return {};
}

} // namespace acoustics
