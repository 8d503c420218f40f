#pragma once
// The third-octave analyser: 24 band-pass filters from 50 Hz to 10 kHz (the
// twenty bands of acoustics/bands.h, 100 Hz to 8 kHz, and two more at each
// end) run over a recording's samples, with the band energies kept for each
// tenth of a second so that any part of the recording can be measured
// afterwards without filtering it again.
//
// The filters:
// - Mid-band frequencies are base ten: fm = 1000 * 10^(x/10) Hz for the band
//   x (x = -13 for 50 Hz ... +10 for 10 kHz), band edges fm * 10^(-+0.05)
//   (G = 10^(3/10), edges at G^(-+1/6)).
// - Each band is a Butterworth band-pass of eight poles (a fourth-order
//   low-pass prototype moved to the band), made digital with the bilinear
//   transform with both band edges pre-warped; four second-order sections,
//   each scaled to unit gain at the band's centre (the response at fm is
//   0 dB, so a tone there reads its own level).
// - Its bandwidth is the band's divided by the prototype's noise bandwidth
//   ratio (NoiseBandwidthRatio, 1.0262), so that the filter passes as much of
//   a broadband noise as the ideal band would: steady noise, white or pink,
//   reads the power between the band's edges (within 0.01 dB by the design
//   equation). The response is 3.48 dB down at the band edges and 29 dB down
//   an octave from the centre.
// - The low bands run at lower sample rates: the signal is low-pass filtered
//   (fourth-order Butterworth at 0.15 of the rate: 0.003 dB down at a
//   sixteenth of the rate, 79 dB down from 0.44 of it) and every second
//   sample kept, octave after octave; a band runs at the lowest rate whose
//   eighth is above its upper edge. What folds back into a band is more
//   than 79 dB down, what the low-pass takes off inside a band under 0.01 dB.
// - The response meets the class 1 acceptance limits of the 2014 edition of
//   the filter standard (tests/measure/third_octave_test.cpp checks the whole
//   chain with sine waves against the table at its break points).
// - Time weighting Fast (0.125 s) and Slow (1 s) is run on every band; the
//   A-weighted totals add the bands with the A-weighting at their exact
//   centre frequencies (acoustics::AWeightingAt), the Z-weighted total the
//   bands as they are.
//
// Levels here are in dB re full scale: 0 dB is the mean square of a full-
// scale sine (0.5). A microphone's sensitivity turns them into sound
// pressure levels (calibration.h).
#include <QString>

#include <array>
#include <complex>
#include <cstdint>
#include <vector>

namespace measure {

constexpr int AnalysedBands = 24;  // 50 Hz .. 10 kHz
constexpr int FirstProgramBand = 3;  // the 100 Hz band: the program's band 0
constexpr int ProgramBands = 20;     // 100 Hz .. 8 kHz
extern const std::array<int, AnalysedBands> AnalysedNominal;  // 50, 63, 80, 100 ... 10000

double BandCentre(int band);      // exact (base ten) mid-band frequency
double BandLowerEdge(int band);   // fm * 10^(-0.05)
double BandUpperEdge(int band);   // fm * 10^(+0.05)

// The sample rates read: 44.1 kHz to 192 kHz. Empty when `rate` is one,
// else the sentence saying why not.
QString SampleRateProblem(double rate);

// Second-order sections of a band's filter (the order of its low-pass prototype).
constexpr int BandSections = 4;
// The prototype's noise bandwidth over its -3 dB bandwidth, pi / (2 N sin(pi / 2N)):
// 1.0262 for N = 4.
double NoiseBandwidthRatio();

// One second-order section: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};
// The band-pass of the band from f1 to f2 Hz at `rate` (BandSections sections).
std::vector<Biquad> DesignBandPass(double f1, double f2, double rate);
// The low-pass run before every second sample is dropped (two sections).
std::vector<Biquad> DesignDecimator();
// The complex response of sections in cascade at `hz` for `rate`.
std::complex<double> Response(const std::vector<Biquad>& sections, double hz, double rate);

// Which rate each band runs at: band b runs at inputRate / 2^stage[b].
struct FilterPlan {
    double inputRate = 0;
    int stages = 1;  // number of rates, the input's included
    std::array<int, AnalysedBands> stage{};
};
FilterPlan PlanFor(double inputRate);

// Time constants of the time weightings.
constexpr double FastSeconds = 0.125;
constexpr double SlowSeconds = 1.0;
// The length of one stored interval.
constexpr double IntervalSeconds = 0.1;
// A sample whose magnitude reaches this is taken as clipped (full scale less
// 0.001 dB: a 16-bit file's largest codes).
constexpr double ClipLevel = 0.9999;

// One tenth of a second of the recording.
struct Interval {
    std::array<double, AnalysedBands> energy{};   // sum of the band's squared output samples
    std::array<uint32_t, AnalysedBands> count{};  // how many samples of the band's rate
    uint32_t samples = 0;                         // input samples
    uint32_t clipped = 0;                         // input samples at full scale
    double peak = 0;                              // largest |sample|
    double fastA = 0;                             // A-weighted Fast mean square at its end
    double slowA = 0;                             // A-weighted Slow mean square at its end
};

// The analyser. Feed it the samples (full scale +-1) in pieces of any
// length; Finish() closes the last, partial interval.
class ThirdOctaveAnalyser {
public:
    // `rate` must be one SampleRateProblem accepts (std::invalid_argument otherwise).
    explicit ThirdOctaveAnalyser(double rate);
    ~ThirdOctaveAnalyser();
    ThirdOctaveAnalyser(const ThirdOctaveAnalyser&) = delete;
    ThirdOctaveAnalyser& operator=(const ThirdOctaveAnalyser&) = delete;

    void Push(const float* samples, std::size_t n);
    void Finish();

    double Rate() const { return plan_.inputRate; }
    const FilterPlan& Plan() const { return plan_; }
    const std::vector<Interval>& Intervals() const { return intervals_; }
    // Forgets the intervals closed so far (a live meter keeps only those of
    // the reading it takes); the filters run on undisturbed.
    void DropIntervals() { intervals_.clear(); }
    // The Fast and Slow band mean squares now (the meter's bars).
    std::array<double, AnalysedBands> FastNow() const;
    std::array<double, AnalysedBands> SlowNow() const;

private:
    struct Stage;
    void runChunk(const float* samples, std::size_t n);
    void closeInterval();

    FilterPlan plan_;
    std::vector<Stage*> stages_;
    std::vector<Interval> intervals_;
    Interval current_;
    uint32_t intervalSamples_ = 0;  // input samples in one interval
    std::vector<double> buffer_[2];
};

// Levels of a stretch of intervals, in dB re full scale (see above).
struct BandLeq {
    std::array<double, AnalysedBands> db{};  // -inf for a band without energy
    double aDb = 0;                          // A-weighted total of the bands
    double zDb = 0;                          // Z-weighted total
    double seconds = 0;
    uint32_t clipped = 0;
};
// Intervals [first, last) of `intervals`, recorded at `rate`.
BandLeq LeqOver(const std::vector<Interval>& intervals, std::size_t first, std::size_t last, double rate);

// A band's filter rings on after its input changes, for longer the
// narrower the band: after a part 12 dB louder, the 100 Hz band of the next
// part would read the louder part's ringing as its own. The tenths band b
// needs at `rate` to forget what came before: until the response of its
// filter's slowest pole has fallen SettleDb (in whole tenths, at least one:
// 4 at 50 Hz, 2 at 100 Hz, 1 from 200 Hz up).
constexpr double SettleDb = 40.0;
int SettleTenths(int band, double rate);
// The levels of a part that follows other sound: LeqOver with each band
// starting SettleTenths into the part (a part shorter than that: the whole
// part). seconds and clipped are those of the whole part.
BandLeq PartLeq(const std::vector<Interval>& intervals, std::size_t first, std::size_t last, double rate);

// The A-weighting (dB) of each analysed band at its exact centre.
const std::array<double, AnalysedBands>& BandAWeighting();

// A-weighted and Z-weighted totals of band levels (dB).
double ATotal(const std::array<double, AnalysedBands>& db);
double ZTotal(const std::array<double, AnalysedBands>& db);

}  // namespace measure
