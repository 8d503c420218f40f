#include "acoustics/speech_privacy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace acoustics;

namespace {

Spectrum FlatPrivacySpectrum(double db)
{
    Spectrum s;
    s.fill(db);
    return s;
}

} // namespace

TEST(SpeechIntelligibility, TablesAreTheStandardsOnes)
{
    double sum = 0;
    for (double i : sii::Importance)
        sum += i;
    EXPECT_NEAR(sum, 1.0, 1e-9);
    // The normal-effort spectrum in band levels sums to the standard's overall
    // 62.35 dB: the band widths used agree with the table.
    double energy = 0;
    for (int i = 0; i < sii::BandCount; ++i)
        energy += LevelToEnergy(sii::NormalSpeech[i] + sii::BandWidthDb(i));
    EXPECT_NEAR(EnergyToLevel(energy), 62.35, 0.02);
}

// Every band's noise far above the speech: every K_i = 0, the index is 0.
TEST(SpeechIntelligibility, AllBandsMaskedGivesZero)
{
    const auto r = sii::Compute(FlatPrivacySpectrum(100.0), Talker{});
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->index, 0.0);
    // Speech louder than the noise can never drive it below 0 either.
    EXPECT_DOUBLE_EQ(sii::Compute(FlatPrivacySpectrum(140.0), Talker{1.0, 60.0})->index, 0.0);
}

// No noise (0 dB in every band): the disturbance is the internal noise (or
// the speech's own masking, E - 24), so K_i = 1 in every band except 8 kHz,
// where E = 1.13 and X = -7.1: K = (1.13 + 7.1 + 15)/30 = 0.77433. L_i = 1 at
// normal effort. SII = 1 - 0.0185 * (1 - 0.77433) = 0.995825, the most the
// procedure gives for a talker at 1 m.
TEST(SpeechIntelligibility, NoNoiseGivesTheProceduresMaximum)
{
    const auto r = sii::Compute(FlatPrivacySpectrum(0.0), Talker{});
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->index, 0.995825, 1e-5);
    EXPECT_NEAR(r->audibility[17], 0.774333, 1e-5);
    for (int i = 0; i < 17; ++i)
        EXPECT_DOUBLE_EQ(r->audibility[i], 1.0) << sii::Centre[i];
}

// Between the two: 0 dB up to 1250 Hz (all audible), 90 dB from 2 kHz up (all
// masked: N' = 90 - 26.65 = 63.4 > E + 15), and at 1600 Hz a band level that
// makes the noise spectrum level equal the speech's: 20.15 + 25.688 =
// 45.838 dB, so N' = E and K = (E - E + 15)/30 = 0.5. The spread of masking
// of the quiet lower bands adds 0.002 dB there (their B_k = E_k - 24 with
// slopes near -66 dB per octave), far below the tolerance.
// SII = (0.0083 + 0.0095 + 0.0150 + 0.0289 + 0.0440 + 0.0578 + 0.0653
//        + 0.0711 + 0.0818 + 0.0844) + 0.5 * 0.0882 = 0.4661 + 0.0441 = 0.5102.
TEST(SpeechIntelligibility, PartlyMaskedWorkedByHand)
{
    Spectrum noise = FlatPrivacySpectrum(0.0);
    for (int b = BandIndex(2000); b < BandCount; ++b)
        noise[b] = 90.0;
    noise[BandIndex(1600)] = 20.15 + (10.0 * std::log10(1600.0) - 6.353);
    const auto r = sii::Compute(noise, Talker{});
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->audibility[10], 0.5, 1e-4);
    EXPECT_NEAR(r->index, 0.5102, 1e-4);
}

// A talker 20 dB louder than normal effort: L = 1 - (20 - 10)/160 = 0.9375
// in every band, and with no noise every K = 1 (8 kHz: (21.13+7.1+15)/30 > 1).
TEST(SpeechIntelligibility, LevelDistortionOfLoudSpeech)
{
    const auto r = sii::Compute(FlatPrivacySpectrum(0.0), Talker{1.0, -20.0});
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->index, 0.9375, 1e-9);
}

TEST(SpeechIntelligibility, DistanceDoublingLowersSpeechBySixDecibels)
{
    const auto near = sii::SpeechSpectrum(Talker{1.0, 0.0});
    const auto far = sii::SpeechSpectrum(Talker{2.0, 0.0});
    const auto screened = sii::SpeechSpectrum(Talker{2.0, 5.0});
    for (int i = 0; i < sii::BandCount; ++i) {
        EXPECT_NEAR(near[i] - far[i], 6.0206, 1e-4);
        EXPECT_NEAR(far[i] - screened[i], 5.0, 1e-12);
    }
    // More distance never raises the index.
    const Spectrum noise = FlatPrivacySpectrum(40.0);
    EXPECT_LT(sii::Compute(noise, Talker{4.0, 0.0})->index, sii::Compute(noise, Talker{2.0, 0.0})->index);
}

TEST(SpeechIntelligibility, UnusableTalkersAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (Talker t : {Talker{0.0, 0.0}, Talker{-1.0, 0.0}, Talker{nan, 0.0},
                     Talker{std::numeric_limits<double>::infinity(), 0.0}, Talker{1.0, nan}}) {
        EXPECT_FALSE(TalkerError(t).isEmpty());
        EXPECT_FALSE(sii::Compute(FlatPrivacySpectrum(40.0), t));
        EXPECT_FALSE(ai::Compute(FlatPrivacySpectrum(40.0), t));
    }
    EXPECT_TRUE(TalkerError(Talker{}).isEmpty());
}

// Articulation Index: AI = sum W_i * clamp(S_i + 12 - N_i, 0, 30).
// No noise: every band at its 30 dB cap, AI = 30 * 0.0333 = 0.999, PI 0.1.
// Masked: AI 0, PI 100. FlatPrivacySpectrum 45 dB: S + 12 - 45 per band from 200 Hz
// = 18.1 19.4 19.6 21.3 21.9 20.7 18.0 15.7 14.6 12.8 11.0 7.8 7.2 6.0 2.9,
// weighted: 0.00724 + 0.0194 + 0.0196 + 0.02982 + 0.03066 + 0.0414 + 0.036
// + 0.03768 + 0.0438 + 0.04736 + 0.0418 + 0.02652 + 0.02448 + 0.0144 + 0.0058
// = 0.42596; PI = 57.40, poor. At 2 m every S_i drops 6.02 dB: AI = 0.23176.
TEST(ArticulationIndex, WorkedByHand)
{
    EXPECT_NEAR(*ai::Compute(FlatPrivacySpectrum(0.0), Talker{}), 0.999, 1e-9);
    EXPECT_DOUBLE_EQ(*ai::Compute(FlatPrivacySpectrum(100.0), Talker{}), 0.0);
    const double flat45 = *ai::Compute(FlatPrivacySpectrum(45.0), Talker{});
    EXPECT_NEAR(flat45, 0.42596, 1e-5);
    EXPECT_NEAR(PrivacyIndex(flat45), 57.404, 0.001);
    EXPECT_EQ(ClassOf(PrivacyIndex(flat45)), PrivacyClass::Poor);
    EXPECT_NEAR(*ai::Compute(FlatPrivacySpectrum(45.0), Talker{2.0, 0.0}), 0.231765, 1e-5);
    EXPECT_DOUBLE_EQ(PrivacyIndex(0.0), 100.0);
}

TEST(PrivacyIndex, ClassBoundaries)
{
    const struct {
        double pi;
        PrivacyClass c;
        const char* name;
    } cases[] = {
        {100.0, PrivacyClass::Confidential, "confidential"},
        {95.0, PrivacyClass::Confidential, "confidential"},
        {94.99, PrivacyClass::Normal, "normal"},
        {80.0, PrivacyClass::Normal, "normal"},
        {79.99, PrivacyClass::Marginal, "marginal"},
        {60.0, PrivacyClass::Marginal, "marginal"},
        {59.99, PrivacyClass::Poor, "poor"},
        {0.0, PrivacyClass::Poor, "poor"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassOf(c.pi), c.c) << c.pi;
        EXPECT_EQ(ClassName(ClassOf(c.pi)), QString::fromLatin1(c.name)) << c.pi;
    }
}

// The upward spread of masking: 90 dB in the 500 Hz band only (0 dB
// elsewhere). N'(500) = 90 - (10*log10(500) - 6.353) = 69.364 = B, slope
// C = -80 + 0.6*(69.364 + 20.636) = -26 dB per octave. In a band above, the
// 500 Hz term is 69.364 + 3.32*(-26)*log10(0.89*F/500); Z adds to it (as
// energies) the band's own noise N' = 0 - (10*log10(F) - 6.353) and the
// speech's self-masking of the band below, B = E - 24, spread with its own
// slope; K = clamp((E - max(Z, X) + 15)/30, 0, 1):
//   630 .. 1250 Hz: 500 Hz term 65.07, 56.11, 47.75, 39.38     -> K = 0
//   1600: 30.13 (the rest < -13)          K = (20.15 - 30.13 + 15)/30 = 0.1674
//   2000: 21.76                           K = 0.3519
//   2500: 13.40                           K = 0.4926
//   3150: 4.73 (+ -22.4 from 2500) = 4.74 K = 0.7269
//   4000: -4.22 + (-24.85 from 3150's self-masking) + (-29.67 own) = -4.17,
//                                         K = (9.33 + 4.17 + 15)/30 = 0.9501
//   5000, 6300: K = 1; 8000: internal noise -7.1, K = 0.7743; below 500: 1.
// SII = 0.0083+0.0095+0.0150+0.0289+0.0440 + 0.0882*0.1674 + 0.0898*0.3519
//     + 0.0868*0.4926 + 0.0844*0.7269 + 0.0771*0.9501 + 0.0527 + 0.0364
//     + 0.0185*0.7743 = 0.4329.
TEST(SpeechIntelligibility, SpreadOfMaskingWorkedByHand)
{
    Spectrum noise = FlatPrivacySpectrum(0.0);
    noise[BandIndex(500)] = 90.0;
    const auto r = sii::Compute(noise, Talker{});
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->audibility[5], 0.0);
    EXPECT_DOUBLE_EQ(r->audibility[9], 0.0);
    EXPECT_NEAR(r->audibility[10], 0.1674, 2e-4);
    EXPECT_NEAR(r->audibility[12], 0.4926, 2e-4);
    EXPECT_NEAR(r->audibility[14], 0.9501, 2e-4);
    EXPECT_NEAR(r->index, 0.4329, 2e-4);
}
