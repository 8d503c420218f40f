// The speech privacy prediction: the SII procedure on the published worked
// cases of ANSI S3.5's reference program, the talker and the free field
// with known answers (6 dB per doubling, the standard's spectrum at 1 m),
// Maekawa's screen on points of his chart, the regression and the search
// for the privacy distance.
#include "acoustics/privacy_prediction.h"
#include "acoustics/speech_privacy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace acoustics;
using namespace acoustics::privacy;

namespace {

sii::Bands Constant(double v)
{
    sii::Bands b;
    b.fill(v);
    return b;
}

sii::Bands Shifted(const sii::Bands& b, double by)
{
    sii::Bands out = b;
    for (double& v : out) v += by;
    return out;
}

// The standard's speech spectrum at shouted vocal effort (its Table 3).
const sii::Bands ShoutedSpeech = {30.77, 36.65, 42.50, 46.51, 47.40, 49.24, 51.21, 51.44, 51.31,
                                  49.63, 47.65, 44.32, 40.80, 38.13, 34.41, 28.24, 23.45, 20.72};

// Binaural listening lowers the equivalent hearing threshold by 1.7 dB.
constexpr double Binaural = -1.7;

// Noise band levels whose spectrum levels are `spectrumLevel` in every SII band.
Spectrum NoiseOfSpectrumLevel(double spectrumLevel)
{
    Spectrum s;
    s.fill(spectrumLevel);
    for (int i = 0; i < sii::BandCount; ++i) s[sii::FirstBand + i] = spectrumLevel + sii::BandWidthDb(i);
    return s;
}

// A room: the direct sound and a reverberant term 4/R with R = 400 m^2.
TalkerPaths InARoom(double r)
{
    TalkerPaths t;
    t.direct.fill(1.0 / (4.0 * std::numbers::pi * r * r));
    t.other.fill(4.0 / 400.0);
    return t;
}

Inputs FreeField(const Spectrum& masking)
{
    Inputs in;
    in.maskingDb = masking;
    in.transfer = FreeFieldTransfer();
    return in;
}

} // namespace

// The reference program's first case (its authors' C code): speech and noise
// spectra with a masker in the 315 Hz band and a 90 dB HL loss at 160 Hz.
TEST(SiiWorkedCases, ReferenceProgramsOneThirdOctaveCase)
{
    const sii::Bands speech = {90, 5, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, -10, -10, -10, -10};
    const sii::Bands noise = {10, -10, -10, 75, -10, -10, -10, -10, -10, -10, -10, -10, -10, -10, 10, 10, 10, 10};
    sii::Bands threshold{};
    threshold[0] = 90;
    EXPECT_NEAR(sii::Index(speech, noise, threshold).index, 0.445, 1e-3);
}

// The standard's first example: normal speech in a quiet free field (noise
// spectrum level -50 dB), binaural listening, by distance.
TEST(SiiWorkedCases, NormalSpeechInQuietByDistance)
{
    const struct {
        double distanceM, sii;
    } cases[] = {{0.5, 1.0000}, {1.0, 0.9969}, {2.0, 0.9920}, {4.0, 0.9810}, {8.0, 0.9657},
                 {11.0, 0.9551}, {12.0, 0.9508}, {15.0, 0.9203}, {20.0, 0.8627}};
    for (const auto& c : cases) {
        const sii::Bands speech = Shifted(sii::NormalSpeech, -20.0 * std::log10(c.distanceM));
        EXPECT_NEAR(sii::Index(speech, Constant(-50), Constant(Binaural)).index, c.sii, 1e-4) << c.distanceM << " m";
    }
}

// The standard's second example: shouted speech at 1 m in white noise of
// rising spectrum level, binaural listening.
TEST(SiiWorkedCases, ShoutedSpeechInWhiteNoise)
{
    const struct {
        double noise, sii;
    } cases[] = {{0, 0.9177},  {10, 0.9126}, {20, 0.8795}, {28, 0.8070}, {30, 0.7790}, {34, 0.7073},
                 {38, 0.5960}, {40, 0.5372}, {44, 0.4225}, {48, 0.3117}, {50, 0.2604}, {54, 0.1657},
                 {56, 0.1250}, {60, 0.0534}, {62, 0.0245}, {64, 0.0062}, {66, 0.0},    {80, 0.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(sii::Index(ShoutedSpeech, Constant(c.noise), Constant(Binaural)).index, c.sii, 1e-4)
            << c.noise << " dB";
}

// The measured-spectrum path (band levels, a talker at a distance) is the
// same procedure.
TEST(SiiWorkedCases, BandLevelsAndTalkerAreTheSameProcedure)
{
    const Spectrum noise = NoiseOfSpectrumLevel(10.0);
    for (double r : {1.0, 3.0, 9.0}) {
        const double direct = sii::Index(Shifted(sii::NormalSpeech, -20.0 * std::log10(r)), Constant(10.0)).index;
        EXPECT_NEAR(sii::Compute(noise, Talker{r, 0.0})->index, direct, 1e-12) << r;
    }
}

// An omnidirectional talker of the standard's spectrum: in a free field at
// 1 m it gives the standard's spectrum level in every band, so the
// prediction's SII is the procedure's for a talker at that distance.
TEST(PrivacyPrediction, TheTalkerGivesTheStandardSpectrumAtOneMetre)
{
    const Spectrum masking = NoiseOfSpectrumLevel(5.0);
    const Inputs in = FreeField(masking);
    const sii::Bands atOne = sii::SpectrumLevels(SpeechAt(in, 1.0));
    for (int i = 0; i < sii::BandCount; ++i) EXPECT_NEAR(atOne[i], sii::NormalSpeech[i], 1e-9) << sii::Centre[i];
    EXPECT_TRUE(std::isinf(TalkerPowerDb()[0]) && TalkerPowerDb()[0] < 0);
    for (double r : {2.0, 4.0, 8.0})
        EXPECT_NEAR(SiiAt(in, r), sii::Compute(masking, Talker{r, 0.0})->index, 1e-12) << r;
}

// Free field: exactly 6.02 dB per doubling, and the level at 4 m is the
// A-weighted level of normal speech at 1 m less 12.04 dB.
TEST(PrivacyPrediction, FreeFieldDecaysSixDecibelsPerDoubling)
{
    const Result r = Predict(FreeField(NoiseOfSpectrumLevel(10.0)));
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    EXPECT_NEAR(r->d2sDb, 20.0 * std::log10(2.0), 1e-9);
    double energy = 0;
    for (int i = 0; i < sii::BandCount; ++i)
        energy += LevelToEnergy(sii::NormalSpeech[i] + sii::BandWidthDb(i) + AWeighting()[sii::FirstBand + i]);
    EXPECT_NEAR(r->lpas4mDb, EnergyToLevel(energy) - 20.0 * std::log10(4.0), 1e-9);
    // the A-weighted level of normal speech at 1 m, about 59 dBA
    EXPECT_NEAR(EnergyToLevel(energy), 59.0, 1.0);
}

// A room's reverberant term adds the same energy at every distance: the
// decay is less than in a free field, the level at 4 m higher.
TEST(PrivacyPrediction, AReverberantTermSlowsTheDecay)
{
    Inputs in = FreeField(NoiseOfSpectrumLevel(10.0));
    in.transfer = InARoom;
    const Result room = Predict(in);
    const Result free = Predict(FreeField(NoiseOfSpectrumLevel(10.0)));
    EXPECT_LT(room->d2sDb, free->d2sDb - 1.0);
    EXPECT_GT(room->lpas4mDb, free->lpas4mDb);
    EXPECT_GT(room->sii8m, free->sii8m);
}

TEST(PrivacyPrediction, RegressionOfLevelAgainstDistanceDoublings)
{
    // 50 dB at 2 m, 44 at 4 m, 38 at 8 m: 6 dB per doubling, 44 at 4 m
    const DecayFit fit = FitDecay({{2, 50}, {4, 44}, {8, 38}});
    EXPECT_NEAR(fit.perDoublingDb, 6.0, 1e-12);
    EXPECT_NEAR(fit.at4mDb, 44.0, 1e-12);
    // scattered points: least squares over x = 1, 2, 3 and y = 50, 45, 41
    const DecayFit scattered = FitDecay({{2, 50}, {4, 45}, {8, 41}});
    EXPECT_NEAR(scattered.perDoublingDb, 4.5, 1e-12);
    EXPECT_NEAR(scattered.at4mDb, 45.3333333333, 1e-9);
    // one distance cannot be fitted
    EXPECT_EQ(FitDecay({{4, 40}, {4, 41}}).perDoublingDb, 0.0);
}

// The privacy distance is where the index crosses 0.20: in a free field the
// talker at that distance gives 0.20 to the procedure.
TEST(PrivacyPrediction, PrivacyDistanceIsWhereTheIndexFallsBelowTwoTenths)
{
    for (double noise : {15.0, 20.0, 25.0}) {
        const Spectrum masking = NoiseOfSpectrumLevel(noise);
        const Result r = Predict(FreeField(masking));
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r->reach, Reach::Found) << noise;
        const double rp = r->privacyDistanceM;
        EXPECT_NEAR(sii::Compute(masking, Talker{rp, 0.0})->index, PrivacySii, 2e-4) << noise;
        EXPECT_GE(SiiAt(FreeField(masking), rp - 0.01), PrivacySii);
        EXPECT_LT(SiiAt(FreeField(masking), rp + 0.01), PrivacySii);
    }
    // louder masking, nearer privacy
    EXPECT_LT(Predict(FreeField(NoiseOfSpectrumLevel(25.0)))->privacyDistanceM,
              Predict(FreeField(NoiseOfSpectrumLevel(20.0)))->privacyDistanceM);
}

TEST(PrivacyPrediction, PrivacyBeyondAndWithinTheSearch)
{
    Spectrum quiet;
    quiet.fill(-std::numeric_limits<double>::infinity());
    const Result far = Predict(FreeField(quiet));
    ASSERT_TRUE(far.ok());
    EXPECT_EQ(far->reach, Reach::BeyondSearch);
    const Result near = Predict(FreeField(NoiseOfSpectrumLevel(60.0)));
    ASSERT_TRUE(near.ok());
    EXPECT_EQ(near->reach, Reach::WithinSearch);
    EXPECT_EQ(near->sii2m, 0.0);
}

TEST(PrivacyPrediction, UnusableInputsAreRefused)
{
    Inputs noPath;
    EXPECT_FALSE(Predict(noPath).ok());
    Inputs nan = FreeField(NoiseOfSpectrumLevel(10.0));
    nan.maskingDb[8] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(Predict(nan).ok());
    Inputs badScreen = FreeField(NoiseOfSpectrumLevel(10.0));
    badScreen.screen = Screen{0.0, 1.0};
    EXPECT_FALSE(Predict(badScreen).ok());
    badScreen.screen = Screen{1.5, std::numeric_limits<double>::infinity()};
    EXPECT_FALSE(Predict(badScreen).ok());
    Inputs badPath = FreeField(NoiseOfSpectrumLevel(10.0));
    badPath.transfer = [](double) {
        TalkerPaths t;
        t.other.fill(std::numeric_limits<double>::quiet_NaN());
        return t;
    };
    EXPECT_FALSE(Predict(badPath).ok());
    badPath.transfer = [](double) { return TalkerPaths{}; };  // no sound at all
    EXPECT_FALSE(Predict(badPath).ok());
}

// Maekawa's chart: 5 dB at grazing (N = 0), about 13 dB at N = 1, 0 when the
// line of sight clears the edge by more than N = -0.2 (here -0.3); the
// loss is capped at 20 dB.
TEST(Screens, MaekawaOnPointsOfHisChart)
{
    const double hz = 1000.0, halfWave = SpeedOfSoundMps / hz / 2.0;  // delta of N = 1
    const struct {
        double n, lo, hi;
    } cases[] = {{0.0, 4.99, 5.01}, {1.0, 12.8, 13.3}, {0.1, 6.5, 7.5}, {-0.1, 1.5, 3.5},
                 {-0.3, 0.0, 0.0},  {3.0, 17.5, 18.5}, {100.0, 20.0, 20.0}};
    for (const auto& c : cases) {
        const double il = MaekawaLossDb(c.n * halfWave, hz);
        EXPECT_GE(il, c.lo) << "N " << c.n;
        EXPECT_LE(il, c.hi) << "N " << c.n;
    }
    // rises with N (and so with frequency)
    EXPECT_LT(MaekawaLossDb(0.05, 500), MaekawaLossDb(0.05, 2000));
}

TEST(Screens, PathOverTheEdge)
{
    // 1.5 m high, 1 m from the talker, listener at 3 m (both at 1.2 m):
    // sqrt(1 + 0.09) + sqrt(4 + 0.09) - 3
    const Screen s{1.5, 1.0};
    EXPECT_NEAR(*ScreenPathDifferenceM(s, 3.0), std::sqrt(1.09) + std::sqrt(4.09) - 3.0, 1e-12);
    EXPECT_FALSE(ScreenPathDifferenceM(s, 0.8));  // not beyond the screen
    // an edge below the line of sight: negative
    EXPECT_LT(*ScreenPathDifferenceM(Screen{1.0, 1.0}, 3.0), 0.0);
    // no loss before the screen
    for (double v : ScreenLossDb(s, 0.9)) EXPECT_EQ(v, 0.0);
    for (double v : FloorScreenLossDb(s, 0.9)) EXPECT_EQ(v, 0.0);

    // The floor reflection: the talker's image 1.2 m under the floor, the
    // screen and its image from -1.5 to 1.5 m; over the top:
    // sqrt(1 + 2.7^2) + sqrt(4 + 0.3^2), under the image's edge:
    // sqrt(1 + 0.3^2) + sqrt(4 + 2.7^2); the straight path sqrt(9 + 2.4^2).
    const double overTop = std::sqrt(1 + 2.7 * 2.7) + std::sqrt(4 + 0.09);
    const double underImage = std::sqrt(1 + 0.09) + std::sqrt(4 + 2.7 * 2.7);
    EXPECT_NEAR(*FloorPathDifferenceM(s, 3.0), std::min(overTop, underImage) - std::sqrt(9 + 2.4 * 2.4), 1e-12);
    // it goes further round the screen than the direct sound: more loss
    EXPECT_GT(*FloorPathDifferenceM(s, 3.0), *ScreenPathDifferenceM(s, 3.0));
    // a low screen far from the line of the floor reflection: negative
    EXPECT_LT(*FloorPathDifferenceM(Screen{0.3, 1.0}, 3.0), 0.0);
}

// What the screen does to each path: the direct sound and the floor's
// reflection lose Maekawa's loss of their own path, the rest nothing.
TEST(Screens, EachPathLosesItsOwnLoss)
{
    Inputs in = FreeField(NoiseOfSpectrumLevel(15.0));
    in.transfer = [](double) {
        TalkerPaths t;
        t.direct.fill(1e-2);
        t.floor.fill(1e-3);
        t.other.fill(1e-4);
        return t;
    };
    in.screen = Screen{1.6, 1.0};
    const Spectrum speech = SpeechAt(in, 4.0);
    const Spectrum d = ScreenLossDb(*in.screen, 4.0), f = FloorScreenLossDb(*in.screen, 4.0);
    for (int b = sii::FirstBand; b < BandCount; ++b)
        EXPECT_NEAR(speech[b], TalkerPowerDb()[b] + EnergyToLevel(1e-2 * LevelToEnergy(-d[b]) + 1e-3 * LevelToEnergy(-f[b]) + 1e-4),
                    1e-9);
}

// A screen stops the direct sound only: in a free field its whole loss
// shows, in a room the reverberant part passes over it. Listeners in front
// of it hear the same as without it.
TEST(Screens, AScreenLowersTheSpeechBehindIt)
{
    const Spectrum masking = NoiseOfSpectrumLevel(15.0);
    Inputs open = FreeField(masking);
    Inputs screened = open;
    screened.screen = Screen{1.6, 1.0};
    EXPECT_DOUBLE_EQ(SiiAt(screened, 0.9), SiiAt(open, 0.9));
    const Spectrum free = SpeechAt(open, 3.0), behind = SpeechAt(screened, 3.0);
    const Spectrum loss = ScreenLossDb(*screened.screen, 3.0);
    for (int b = sii::FirstBand; b < BandCount; ++b) EXPECT_NEAR(free[b] - behind[b], loss[b], 1e-9);
    EXPECT_LT(SiiAt(screened, 3.0), SiiAt(open, 3.0));

    Inputs room = open;
    room.transfer = InARoom;
    Inputs roomScreened = room;
    roomScreened.screen = screened.screen;
    const Spectrum inRoom = SpeechAt(room, 3.0), inRoomBehind = SpeechAt(roomScreened, 3.0);
    for (int b = sii::FirstBand; b < BandCount; ++b) {
        EXPECT_LT(inRoom[b] - inRoomBehind[b], loss[b]);
        EXPECT_GT(inRoom[b] - inRoomBehind[b], 0.0);
    }
    // louder masking, so that both become private within the search
    room.maskingDb = roomScreened.maskingDb = NoiseOfSpectrumLevel(28.0);
    const Result withScreen = Predict(roomScreened), without = Predict(room);
    EXPECT_LT(withScreen->lpas4mDb, without->lpas4mDb);
    ASSERT_EQ(without->reach, Reach::Found);
    ASSERT_EQ(withScreen->reach, Reach::Found);
    EXPECT_LT(withScreen->privacyDistanceM, without->privacyDistanceM);
}
