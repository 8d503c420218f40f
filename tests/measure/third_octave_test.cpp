// The analyser against known answers: sines against the class 1 acceptance
// limits of the filter standard (2014 edition), noise of known band levels,
// the time weightings' decay rates, the A-weighted total.
#include "measure/third_octave.h"

#include <gtest/gtest.h>

#include "acoustics/bands.h"
#include "measure/signals.h"

#include <cmath>
#include <limits>

using namespace measure;
using measuretest::MakeNoise;
using measuretest::Sine;

namespace {

const double Inf = std::numeric_limits<double>::infinity();
const double G = std::pow(10.0, 0.3);

// Acceptance limits on the relative attenuation of a class 1 filter (dB),
// at the octave-band normalised frequencies G^e (IEC 61260-1:2014, table 1);
// the same at -e. At the band edge (e = 1/2) the limit just inside is
// -0.4..+5.3 dB and just outside +1.2 dB..no limit: on the edge itself both.
struct MaskPoint {
    double exponent;
    double minDb;
    double maxDb;
};
const MaskPoint Class1[] = {
    {0, -0.4, 0.4},   {0.125, -0.4, 0.5}, {0.25, -0.4, 0.7}, {0.375, -0.4, 1.4}, {0.5, 1.2, 5.3},
    {1, 16.6, Inf},   {2, 40.5, Inf},     {3, 60.0, Inf},    {4, 70.0, Inf},     {5, 70.0, Inf},
};

// The octave's normalised frequency G^e moved to a third-octave band (the
// standard's equation for fractional bands, b = 3).
double ThirdOctaveOmega(double e)
{
    const double up = 1.0 + (std::pow(G, 1.0 / 6) - 1.0) / (std::pow(G, 0.5) - 1.0) * (std::pow(G, std::fabs(e)) - 1.0);
    return e >= 0 ? up : 1.0 / up;
}

// Band levels (dB re full scale) of a sine at hz, after the filters settle.
std::array<double, AnalysedBands> SineLevels(double hz, double rate, double settle)
{
    ThirdOctaveAnalyser a(rate);
    const std::vector<float> x = Sine(hz, 0.5, settle + 0.5, rate);
    a.Push(x.data(), x.size());
    a.Finish();
    const std::size_t first = std::size_t(std::llround(settle / IntervalSeconds));
    return LeqOver(a.Intervals(), first, first + 5, rate).db;
}

class ClassOneMask : public testing::TestWithParam<double> {};

TEST_P(ClassOneMask, EveryBandMeetsTheLimitsThroughTheWholeChain)
{
    const double rate = GetParam();
    for (int b = 0; b < AnalysedBands; ++b) {
        const double fm = BandCentre(b);
        const double settle = fm < 200 ? 0.5 : 0.2;
        const double ref = SineLevels(fm, rate, settle)[b];
        EXPECT_NEAR(ref, 20 * std::log10(0.5), 0.05) << "band " << AnalysedNominal[b] << " at its centre";
        for (const MaskPoint& p : Class1)
            for (const double sign : {1.0, -1.0}) {
                if (p.exponent == 0 && sign < 0) continue;
                const double hz = fm * ThirdOctaveOmega(sign * p.exponent);
                if (hz > 0.45 * rate || hz < 5.0) continue;
                const double att = ref - SineLevels(hz, rate, settle)[b];
                EXPECT_GE(att, p.minDb) << AnalysedNominal[b] << " Hz band, G^" << sign * p.exponent << " (" << hz
                                        << " Hz) at " << rate;
                EXPECT_LE(att, p.maxDb) << AnalysedNominal[b] << " Hz band, G^" << sign * p.exponent << " (" << hz
                                        << " Hz) at " << rate;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, ClassOneMask, testing::Values(44100.0, 48000.0, 96000.0));

TEST(ThirdOctave, BandEdgesAreDownByTheNarrowedDesign)
{
    // The design's bandwidth is the band's over the noise bandwidth ratio, so
    // the band edges are 10 log10(1 + ratio^(2N)) down: 3.48 dB for N = 4.
    const double edge = 10 * std::log10(1 + std::pow(NoiseBandwidthRatio(), 2 * BandSections));
    EXPECT_NEAR(edge, 3.48, 0.01);
    for (const double rate : {44100.0, 48000.0, 96000.0})
        for (int b : {0, 3, 13, 22, 23}) {
            const double settle = BandCentre(b) < 200 ? 0.5 : 0.2;
            const double ref = SineLevels(BandCentre(b), rate, settle)[b];
            EXPECT_NEAR(ref - SineLevels(BandLowerEdge(b), rate, settle)[b], edge, 0.1) << AnalysedNominal[b] << " at " << rate;
            EXPECT_NEAR(ref - SineLevels(BandUpperEdge(b), rate, settle)[b], edge, 0.1) << AnalysedNominal[b] << " at " << rate;
        }
}

TEST(ThirdOctave, BandsAreBaseTenAndTheProgramsTwenty)
{
    EXPECT_DOUBLE_EQ(BandCentre(13), 1000.0);
    for (int b = 0; b < ProgramBands; ++b) {
        EXPECT_EQ(AnalysedNominal[FirstProgramBand + b], acoustics::NominalCentres[b]);
        EXPECT_NEAR(BandCentre(FirstProgramBand + b), acoustics::ExactCentre(b), 1e-9);
    }
    EXPECT_NEAR(BandUpperEdge(13) / BandLowerEdge(13), std::pow(10.0, 0.1), 1e-12);
}

TEST(ThirdOctave, RatesOutsideTheRangeAreRefused)
{
    for (double r : {8000.0, 22050.0, 32000.0, 384000.0, std::nan("")}) {
        EXPECT_FALSE(SampleRateProblem(r).isEmpty()) << r;
        EXPECT_THROW(ThirdOctaveAnalyser{r}, std::invalid_argument);
    }
    for (double r : {44100.0, 48000.0, 88200.0, 96000.0, 192000.0}) EXPECT_TRUE(SampleRateProblem(r).isEmpty()) << r;
}

// The level a filter of the design's response gives for the noise: the
// components' powers times |H|^2 of a Butterworth band-pass of BandSections
// poles pairs, its bandwidth the band's pre-warped width over the noise
// bandwidth ratio (the design equation, W = tan(pi f / rate)).
double DesignLevel(const measuretest::Multisine& m, int band)
{
    const double w1 = std::tan(std::numbers::pi * BandLowerEdge(band) / m.rate);
    const double w2 = std::tan(std::numbers::pi * BandUpperEdge(band) / m.rate);
    const double bw = (w2 - w1) / NoiseBandwidthRatio();
    double e = 0;
    for (std::size_t k = 1; k < m.power.size(); ++k) {
        const double w = std::tan(std::numbers::pi * m.Hz(k) / m.rate);
        const double x = (w * w - w1 * w2) / (w * bw);
        e += m.power[k] / (1 + std::pow(x, 2 * BandSections));
    }
    return 10 * std::log10(2 * e);
}

// The level of the noise in an ideal band: its power density integrated
// between the band's edges (each component spread over its own spacing, so
// a component astride an edge counts for the part inside).
double IdealLevel(const measuretest::Multisine& m, int band)
{
    const double step = m.rate / double(m.period);
    double e = 0;
    for (std::size_t k = 1; k < m.power.size(); ++k) {
        const double lo = std::max(m.Hz(k) - step / 2, BandLowerEdge(band));
        const double hi = std::min(m.Hz(k) + step / 2, BandUpperEdge(band));
        if (hi > lo) e += m.power[k] * (hi - lo) / step;
    }
    return 10 * std::log10(2 * e);
}

TEST(ThirdOctave, WhiteAndPinkNoiseGiveTheirBandLevels)
{
    for (const double rate : {44100.0, 48000.0, 96000.0})
        for (const bool pink : {false, true}) {
            const measuretest::Multisine m = MakeNoise(pink, 0.1, 30.0, rate);
            ThirdOctaveAnalyser a(rate);
            a.Push(m.samples.data(), m.samples.size());
            a.Finish();
            const BandLeq leq = LeqOver(a.Intervals(), 10, a.Intervals().size(), rate);  // after the first second
            for (int b = 0; b < AnalysedBands; ++b) {
                EXPECT_NEAR(leq.db[b], DesignLevel(m, b), 0.05) << (pink ? "pink " : "white ") << AnalysedNominal[b] << " at " << rate;
                // Against the ideal band: the filters' noise bandwidth is the band's own.
                EXPECT_NEAR(leq.db[b], IdealLevel(m, b), 0.1) << (pink ? "pink " : "white ") << AnalysedNominal[b]
                                                              << " at " << rate;
            }
            // Z-weighted total: all of the noise between the bands' edges.
            EXPECT_NEAR(leq.zDb, ZTotal(leq.db), 1e-9);
        }
}

TEST(ThirdOctave, AWeightedTotalUsesTheWeightingAtTheBandCentres)
{
    // A tone's band sum reads about 0.1 dB above the tone: the neighbouring
    // bands' skirts overlap its own band.
    for (const auto& [hz, weight] : {std::pair{1000.0, 0.0}, {BandCentre(3), -19.1}, {BandCentre(22), -1.1}}) {
        ThirdOctaveAnalyser a(48000);
        const std::vector<float> x = Sine(hz, 0.5, 2.0, 48000);
        a.Push(x.data(), x.size());
        a.Finish();
        const BandLeq leq = LeqOver(a.Intervals(), 5, 20, 48000);
        EXPECT_NEAR(leq.zDb, -6.02, 0.2) << hz;
        EXPECT_NEAR(leq.aDb, -6.02 + weight, 0.2) << hz;
        EXPECT_NEAR(leq.aDb - leq.zDb, weight, 0.1) << hz;
    }
}

TEST(ThirdOctave, FastAndSlowDecayAtTheirRates)
{
    // A tone for 6 s, then silence: the exponential averages fall 10 log10(e)
    // dB per time constant (34.7 dB/s Fast, 4.34 dB/s Slow).
    std::vector<float> x = Sine(1000, 0.5, 6.0, 48000);
    x.resize(x.size() + 48000, 0.0f);
    ThirdOctaveAnalyser a(48000);
    a.Push(x.data(), x.size());
    a.Finish();
    const auto& iv = a.Intervals();
    ASSERT_EQ(iv.size(), 70u);
    const auto db = [](double ms) { return 10 * std::log10(ms); };
    // Steady: both read the A-weighted level of the tone.
    const double steady = LeqOver(iv, 50, 60, 48000).aDb;
    EXPECT_NEAR(db(iv[59].fastA), steady, 0.05);
    EXPECT_NEAR(db(iv[59].slowA), steady, 0.05);
    // Half a second after the tone stops.
    EXPECT_NEAR(db(iv[59].fastA) - db(iv[64].fastA), 0.5 * 34.74, 0.3);
    EXPECT_NEAR(db(iv[59].slowA) - db(iv[64].slowA), 0.5 * 4.343, 0.1);
    // Slow has risen to 1 - e^-1 of the tone's mean square one second after its start.
    EXPECT_NEAR(db(iv[9].slowA), steady + 10 * std::log10(1 - std::exp(-1.0)), 0.1);
}

TEST(ThirdOctave, PiecesOfAnyLengthGiveTheSameLevels)
{
    const measuretest::Multisine m = MakeNoise(true, 0.1, 3.0, 48000);
    ThirdOctaveAnalyser whole(48000), pieces(48000);
    whole.Push(m.samples.data(), m.samples.size());
    std::size_t at = 0, step = 1;
    while (at < m.samples.size()) {
        const std::size_t n = std::min(step, m.samples.size() - at);
        pieces.Push(m.samples.data() + at, n);
        at += n;
        step = step * 3 + 1;
    }
    whole.Finish();
    pieces.Finish();
    ASSERT_EQ(whole.Intervals().size(), pieces.Intervals().size());
    const BandLeq a = LeqOver(whole.Intervals(), 0, 30, 48000), b = LeqOver(pieces.Intervals(), 0, 30, 48000);
    for (int k = 0; k < AnalysedBands; ++k) EXPECT_NEAR(a.db[k], b.db[k], 1e-9);
}

TEST(ThirdOctave, SamplesThatAreNotNumbersCountAsClippedAndLeaveTheBandsFinite)
{
    std::vector<float> x = Sine(1000, 0.5, 1.0, 48000);
    x[100] = std::numeric_limits<float>::quiet_NaN();
    x[200] = std::numeric_limits<float>::infinity();
    x[300] = 1.0f;
    ThirdOctaveAnalyser a(48000);
    a.Push(x.data(), x.size());
    a.Finish();
    const BandLeq leq = LeqOver(a.Intervals(), 0, a.Intervals().size(), 48000);
    EXPECT_EQ(leq.clipped, 3u);
    for (double d : leq.db) EXPECT_FALSE(std::isnan(d));
    EXPECT_NEAR(leq.db[13], -6.02, 0.1);
}

}  // namespace
