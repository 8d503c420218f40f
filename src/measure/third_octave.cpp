/*
 * Splits a sample stream into 24 third-octave bands, from the 50 Hz band to the 10 kHz band, each
 * filtered by a cascade of band-pass biquads. PlanFor puts each band on a rate halved s times, so
 * its upper edge is at most an eighth of the rate it runs at. The constructor builds one Stage per
 * rate, with that rate's bands side by side as lanes. Push feeds runChunk in pieces that never
 * cross an interval boundary. runChunk filters at each stage, then low-passes and halves the
 * samples for the next stage. closeInterval stores each band's energy and sample count, plus the
 * A-weighted Fast and Slow levels, in an Interval. LeqOver and PartLeq sum intervals into levels
 * relative to a full-scale sine.
 */
#include "measure/third_octave.h"

#include "acoustics/bands.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace measure {

// These are the nominal labels of the analysed bands; index 13 is 1000, matching BandCentre(13).
const std::array<int, AnalysedBands> AnalysedNominal = {50,   63,   80,   100,  125,  160,  200,  250,
                                                        315,  400,  500,  630,  800,  1000, 1250, 1600,
                                                        2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000};

namespace {

// This is the most bands one rate may carry; the constructor throws beyond it.
constexpr int MaxLanes = 8;
// This is both the size of the input buffer and the largest piece that Push hands to runChunk.
constexpr std::size_t ChunkSamples = 4096;
constexpr std::size_t TimeBlock = 16;
constexpr double MinRate = 44100.0;
constexpr double MaxRate = 192000.0;

using cd = std::complex<double>;

// The section's coefficients from a pole (upper half of the z plane).
Biquad sectionFromPole(cd z)
{
    Biquad q;
    // With poles z and z*, the denominator 1 + a1/z + a2/z² has a1 = -2 Re z and a2 = |z|².
    q.a1 = -2.0 * z.real();
    q.a2 = std::norm(z);
    return q;
}

// This maps s to z as the inverse of s = (1 - 1/z)/(1 + 1/z).
cd bilinear(cd s) { return (1.0 + s) / (1.0 - s); }

}  // namespace

// Base-ten thirds centred on band 13 at 1 kHz. Band 0 is 10^-1.3 kHz, about 50.1 Hz. The edges lie
// a twentieth of a decade either side, about ×0.891 and ×1.122.
double BandCentre(int band) { return 1000.0 * std::pow(10.0, (band - 13) / 10.0); }
double BandLowerEdge(int band) { return BandCentre(band) * std::pow(10.0, -0.05); }
double BandUpperEdge(int band) { return BandCentre(band) * std::pow(10.0, 0.05); }

QString SampleRateProblem(double rate)
{
    // There is half a hertz of slack at each end of the range. A rate that is not finite is shown
    // as "?".
    if (!std::isfinite(rate) || rate < MinRate - 0.5 || rate > MaxRate + 0.5)
        return QStringLiteral("The sample rate of %1 Hz cannot be analysed: the bands up to 10 kHz need 44,100 Hz to "
                              "192,000 Hz.")
            .arg(std::isfinite(rate) ? QString::number(qRound64(rate)) : QStringLiteral("?"));
    return {};
}

std::complex<double> Response(const std::vector<Biquad>& sections, double hz, double rate)
{
    // zi is 1/z on the unit circle at hz. The product gives the cascade's complex gain there.
    const cd zi = std::exp(cd(0, -2.0 * std::numbers::pi * hz / rate));
    cd h = 1.0;
    for (const Biquad& q : sections)
        h *= (q.b0 + q.b1 * zi + q.b2 * zi * zi) / (1.0 + q.a1 * zi + q.a2 * zi * zi);
    return h;
}

double NoiseBandwidthRatio()
{
    // A Butterworth response of order n has a noise bandwidth π/(2n·sin(π/2n)) times its -3 dB
    // width. For order 3 that is π/3, about 1.047.
    const double n = BandSections;
    return std::numbers::pi / (2.0 * n * std::sin(std::numbers::pi / (2.0 * n)));
}

std::vector<Biquad> DesignBandPass(double f1, double f2, double rate)
{
    // Pre-warped edges in the bilinear transform's frequency (s = (1 - 1/z) / (1 + 1/z)).
    const double w1 = std::tan(std::numbers::pi * f1 / rate);
    const double w2 = std::tan(std::numbers::pi * f2 / rate);
    // Narrowed so that the noise bandwidth is the band's own width.
    const double bw = (w2 - w1) / NoiseBandwidthRatio();
    // W0² = w1·w2 puts the centre at the geometric mean of the warped edges.
    const double w0sq = w1 * w2;
    std::vector<Biquad> out;
    // The Butterworth prototype's poles, each moved to the band:
    // s^2 - p B s + W0^2 = 0; one of each conjugate pair is kept.
    for (int k = 0; k < BandSections; ++k) {
        // These are the left-half-plane poles of the low-pass prototype of order BandSections.
        const cd p = std::polar(1.0, std::numbers::pi * (2.0 * k + BandSections + 1) / (2.0 * BandSections));
        const cd root = std::sqrt(p * p * bw * bw - 4.0 * w0sq);
        for (const cd s : {(p * bw + root) / 2.0, (p * bw - root) / 2.0}) {
            // Each prototype pole yields two band-pass poles. Conjugate prototype poles yield
            // conjugate pairs, so keeping those above the real axis leaves exactly BandSections
            // sections, which the constructor relies on when it indexes q[k].
            if (s.imag() <= 0) continue;
            Biquad q = sectionFromPole(bilinear(s));
            q.b0 = 1.0;
            q.b1 = 0.0;
            q.b2 = -1.0;  // zeros at z = 1 and z = -1 (s = 0 and s = infinity)
            out.push_back(q);
        }
    }
    // Unit gain at the centre (the digital frequency of W0) for each section.
    const double centre = rate / std::numbers::pi * std::atan(std::sqrt(w0sq));
    for (Biquad& q : out) {
        // Only b0 and b2 are scaled, because b1 is 0. The constructor later removes these gains
        // from the filter and squares them into gain2.
        const double g = 1.0 / std::abs(Response({q}, centre, rate));
        q.b0 *= g;
        q.b2 *= g;
    }
    return out;
}

std::vector<Biquad> DesignDecimator()
{
    constexpr int order = 4;
    // The cut-off is pre-warped to 0.15 of the input rate, below the next rate's Nyquist frequency
    // of 0.25. The next rate's bands end at most at 1/16 of this rate.
    const double wc = std::tan(std::numbers::pi * 0.15);
    std::vector<Biquad> out;
    for (int k = 0; k < order / 2; ++k) {
        const cd p = std::polar(1.0, std::numbers::pi * (2.0 * k + order + 1) / (2.0 * order));
        Biquad q = sectionFromPole(bilinear(wc * p));
        // With numerator g(1 + 2/z + 1/z²), the gain at z = 1 is 4g/(1 + a1 + a2). This choice of
        // g makes it 1.
        const double g = (1.0 + q.a1 + q.a2) / 4.0;  // unit gain at DC; zeros at z = -1
        q.b0 = g;
        q.b1 = 2 * g;
        q.b2 = g;
        out.push_back(q);
    }
    return out;
}

FilterPlan PlanFor(double inputRate)
{
    FilterPlan plan;
    plan.inputRate = inputRate;
    int deepest = 0;
    for (int b = 0; b < AnalysedBands; ++b) {
        int s = 0;
        while (BandUpperEdge(b) <= inputRate / std::pow(2.0, s + 1) / 8.0) ++s;
        // A band runs at the lowest halved rate that is still at least eight times its upper edge.
        // At 48 kHz the 1 kHz band, whose upper edge is about 1122 Hz, gets s = 2 and runs at 12
        // kHz, since 12000/8 = 1500 ≥ 1122 but 6000/8 = 750 is not.
        plan.stage[b] = s;
        deepest = std::max(deepest, s);
    }
    // At 192 kHz even the 10 kHz band gets s = 1, so stage 0 has no lanes and only counts samples.
    plan.stages = deepest + 1;
    return plan;
}

const std::array<double, AnalysedBands>& BandAWeighting()
{
    // The weights are computed once, at the exact band centres rather than the nominal ones.
    static const std::array<double, AnalysedBands> weights = [] {
        std::array<double, AnalysedBands> w{};
        for (int b = 0; b < AnalysedBands; ++b) w[b] = acoustics::AWeightingAt(BandCentre(b));
        return w;
    }();
    return weights;
}

double ATotal(const std::array<double, AnalysedBands>& db)
{
    double e = 0;
    for (int b = 0; b < AnalysedBands; ++b)
        if (std::isfinite(db[b])) e += std::pow(10.0, (db[b] + BandAWeighting()[b]) / 10.0);
    // Bands at -inf add nothing. If every band is empty, the total is -inf. For example, two bands
    // at 60 dB with zero weighting give 63.0 dB.
    return e > 0 ? 10.0 * std::log10(e) : -std::numeric_limits<double>::infinity();
}

double ZTotal(const std::array<double, AnalysedBands>& db)
{
    double e = 0;
    for (int b = 0; b < AnalysedBands; ++b)
        if (std::isfinite(db[b])) e += std::pow(10.0, db[b] / 10.0);
    return e > 0 ? 10.0 * std::log10(e) : -std::numeric_limits<double>::infinity();
}

// One sample rate: its bands side by side (lanes), and the low-pass that
// makes the next rate's samples.
struct ThirdOctaveAnalyser::Stage {
    int lanes = 0;
    int band[MaxLanes]{};
    // Each band's sections with their gains taken out (b0 = 1, b2 = -1): the
    // product of the gains, squared, scales the band's energy instead, a
    // multiplication a block rather than one a section and sample.
    double a1[BandSections][MaxLanes]{}, a2[BandSections][MaxLanes]{};
    // This is the square of the product of the band's section gains, which scales each block's
    // summed squares.
    double gain2[MaxLanes]{};
    double z1[BandSections][MaxLanes]{}, z2[BandSections][MaxLanes]{};
    double energy[MaxLanes]{}, fast[MaxLanes]{}, slow[MaxLanes]{};
    // This is exp(-TimeBlock/(τ·rate)). For Fast at 48 kHz it is exp(-16/6000), about 0.99734.
    double fastKeep = 0, slowKeep = 0;  // what is left of an average after TimeBlock samples
    // This counter is shared by all lanes of the stage, because each lane sees every sample at
    // this rate.
    uint32_t count = 0;  // samples of this rate in the current interval
    std::vector<Biquad> decimator;
    double dz1[2]{}, dz2[2]{};
    // This makes the choice of kept samples depend on the position in the whole stream, so a call
    // boundary does not shift the parity.
    uint64_t seen = 0;  // samples of this rate so far (which ones the next rate keeps)

    // The bands over n samples of this rate.
    void runBands(const double* x, std::size_t n)
    {
        // The lane count becomes a template size, so each lane's arrays have fixed length.
        // runChunk never calls this with 0 lanes.
        switch (lanes) {
        case 1: runLanes<1>(x, n); break;
        case 2: runLanes<2>(x, n); break;
        case 3: runLanes<3>(x, n); break;
        case 4: runLanes<4>(x, n); break;
        case 5: runLanes<5>(x, n); break;
        case 6: runLanes<6>(x, n); break;
        case 7: runLanes<7>(x, n); break;
        default: runLanes<8>(x, n); break;
        }
        count += uint32_t(n);
    }

    // The bands side by side, their state in locals the compiler keeps in
    // registers. The time weightings follow the squared output in blocks of
    // TimeBlock samples (a block's mean, well under a millisecond against
    // time constants of 125 ms and 1 s).
    template <int L>
    void runLanes(const double* x, std::size_t n)
    {
        double c1[BandSections][L], c2[BandSections][L];
        double s1[BandSections][L], s2[BandSections][L];
        double e[L], f[L], sl[L], g2[L];
        for (int k = 0; k < BandSections; ++k)
            for (int l = 0; l < L; ++l) {
                c1[k][l] = a1[k][l], c2[k][l] = a2[k][l];
                s1[k][l] = z1[k][l], s2[k][l] = z2[k][l];
            }
        for (int l = 0; l < L; ++l) e[l] = energy[l], f[l] = fast[l], sl[l] = slow[l], g2[l] = gain2[l];
        std::size_t i = 0;
        while (i < n) {
            const std::size_t start = i;
            const std::size_t end = std::min(n, i + TimeBlock);
            double block[L] = {};
            for (; i < end; ++i) {
                double v[L];
                // Every lane filters the same input sample.
                for (int l = 0; l < L; ++l) v[l] = x[i];
                for (int k = 0; k < BandSections; ++k)
                    for (int l = 0; l < L; ++l) {
                        // Each section is a transposed direct form II with b0 = 1, b1 = 0 and b2 =
                        // -1, which is why -v appears in s2.
                        const double y = v[l] + s1[k][l];
                        s1[k][l] = s2[k][l] - c1[k][l] * y;
                        s2[k][l] = -v[l] - c2[k][l] * y;
                        v[l] = y;
                    }
                for (int l = 0; l < L; ++l) block[l] += v[l] * v[l];
            }
            const std::size_t m = end - start;
            // A short final block decays by keep^(m/TimeBlock). For m = 8 that is the square root
            // of a full block's keep.
            const double keepF = m == TimeBlock ? fastKeep : std::pow(fastKeep, double(m) / TimeBlock);
            const double keepS = m == TimeBlock ? slowKeep : std::pow(slowKeep, double(m) / TimeBlock);
            for (int l = 0; l < L; ++l) {
                // The removed section gains are restored here, once per block, on the energy.
                block[l] *= g2[l];
                e[l] += block[l];
                const double p = block[l] / double(m);
                // This is an exponential average moving toward the block's mean square p.
                f[l] = p + (f[l] - p) * keepF;
                sl[l] = p + (sl[l] - p) * keepS;
            }
        }
        for (int k = 0; k < BandSections; ++k)
            for (int l = 0; l < L; ++l) z1[k][l] = s1[k][l], z2[k][l] = s2[k][l];
        for (int l = 0; l < L; ++l) energy[l] = e[l], fast[l] = f[l], slow[l] = sl[l];
    }

    // Low-pass filters x in place and keeps every second sample (those at
    // even positions of this rate's whole stream); returns how many.
    std::size_t decimate(double* x, std::size_t n)
    {
        std::size_t kept = 0;
        const Biquad& p = decimator[0];
        const Biquad& q = decimator[1];
        double u1 = dz1[0], u2 = dz2[0], v1 = dz1[1], v2 = dz2[1];
        for (std::size_t i = 0; i < n; ++i) {
            const double xi = x[i];
            const double y = p.b0 * xi + u1;
            u1 = p.b1 * xi - p.a1 * y + u2;
            u2 = p.b2 * xi - p.a2 * y;
            const double w = q.b0 * y + v1;
            v1 = q.b1 * y - q.a1 * w + v2;
            v2 = q.b2 * y - q.a2 * w;
            // The write index never passes the read index, so filtering in place is possible. With
            // seen = 4095 and n = 4096, the odd values of i are kept, 2048 of them.
            if (((seen + i) & 1u) == 0) x[kept++] = w;
        }
        dz1[0] = u1, dz2[0] = u2, dz1[1] = v1, dz2[1] = v2;
        seen += n;
        return kept;
    }
};

ThirdOctaveAnalyser::ThirdOctaveAnalyser(double rate)
{
    // Throws for a rate that SampleRateProblem refuses. AnalyseRecordingFile checks the rate
    // first.
    if (!SampleRateProblem(rate).isEmpty()) throw std::invalid_argument("sample rate outside 44.1 to 192 kHz");
    plan_ = PlanFor(rate);
    // This is the number of samples per interval: 4410 at 44.1 kHz with tenth-second intervals.
    intervalSamples_ = uint32_t(std::lround(rate * IntervalSeconds));
    const std::vector<Biquad> lowPass = DesignDecimator();
    for (int s = 0; s < plan_.stages; ++s) {
        auto* st = new Stage;
        const double r = rate / std::pow(2.0, s);
        st->fastKeep = std::exp(-double(TimeBlock) / (FastSeconds * r));
        st->slowKeep = std::exp(-double(TimeBlock) / (SlowSeconds * r));
        st->decimator = lowPass;
        for (int b = 0; b < AnalysedBands; ++b) {
            // Only the bands planned for this rate become lanes here.
            if (plan_.stage[b] != s) continue;
            const int l = st->lanes++;
            if (l >= MaxLanes) throw std::logic_error("too many bands at one rate");
            st->band[l] = b;
            const std::vector<Biquad> q = DesignBandPass(BandLowerEdge(b), BandUpperEdge(b), r);
            double gain = 1;
            for (int k = 0; k < BandSections; ++k) {
                // The section gains' product becomes gain2, so runLanes filters with unit b0 and
                // b2.
                gain *= q[k].b0;
                st->a1[k][l] = q[k].a1;
                st->a2[k][l] = q[k].a2;
            }
            st->gain2[l] = gain * gain;
        }
        stages_.push_back(st);
    }
    // Only stage 0's input needs a buffer. Each later stage reads the previous stage's decimated
    // samples from the same buffer.
    buffer_[0].resize(ChunkSamples);
}

ThirdOctaveAnalyser::~ThirdOctaveAnalyser()
{
    for (Stage* s : stages_) delete s;
}

void ThirdOctaveAnalyser::Push(const float* samples, std::size_t n)
{
    while (n > 0) {
        // This is how many samples the current interval can still take.
        const std::size_t room = intervalSamples_ - current_.samples;
        const std::size_t take = std::min({n, room, ChunkSamples});
        runChunk(samples, take);
        samples += take;
        n -= take;
        // The interval is closed exactly when it is full. For example, 10000 samples at 4410 per
        // interval go in as 4096, 314 (closed), 4096, 314 (closed), 1180.
        if (current_.samples == intervalSamples_) closeInterval();
    }
}

void ThirdOctaveAnalyser::Finish()
{
    // A trailing partial interval is kept, with its smaller sample counts.
    if (current_.samples > 0) closeInterval();
}

void ThirdOctaveAnalyser::runChunk(const float* samples, std::size_t n)
{
    double* x = buffer_[0].data();
    uint32_t clipped = 0;
    double peak = current_.peak;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = samples[i];
        const double a = std::fabs(v);
        // A sample that is not a number would poison every band: it counts
        // as clipped and is analysed as silence.
        if (!(a < 1e30)) {
            // The test also catches NaN, because every comparison with NaN is false.
            x[i] = 0;
            ++clipped;
            continue;
        }
        x[i] = v;
        // A finite sample is counted as clipped at ClipLevel or above, but it is still analysed.
        if (a >= ClipLevel) ++clipped;
        peak = std::max(peak, a);
    }
    current_.clipped += clipped;
    current_.peak = peak;
    current_.samples += uint32_t(n);
    std::size_t m = n;
    // The sample count roughly halves at each stage. The loop stops early when a stage keeps no
    // samples.
    for (std::size_t s = 0; s < stages_.size() && m > 0; ++s) {
        Stage& st = *stages_[s];
        if (st.lanes > 0) st.runBands(x, m);
        else st.count += uint32_t(m);
        // The last stage has no next rate, so its samples are not decimated.
        if (s + 1 < stages_.size()) m = st.decimate(x, m);
    }
}

void ThirdOctaveAnalyser::closeInterval()
{
    const std::array<double, AnalysedBands>& aw = BandAWeighting();
    double fastA = 0, slowA = 0;
    for (Stage* st : stages_) {
        for (int l = 0; l < st->lanes; ++l) {
            const int b = st->band[l];
            // Energies are handed over and reset. Fast and Slow are not reset, so they carry on
            // across intervals as running averages.
            current_.energy[b] = st->energy[l];
            current_.count[b] = st->count;
            st->energy[l] = 0;
            const double w = std::pow(10.0, aw[b] / 10.0);
            // This is the A-weighted sum of the mean squares at the moment the interval closes.
            fastA += st->fast[l] * w;
            slowA += st->slow[l] * w;
        }
        st->count = 0;
    }
    // Mean squares re a full-scale sine, as the band levels are.
    current_.fastA = 2.0 * fastA;
    current_.slowA = 2.0 * slowA;
    intervals_.push_back(current_);
    current_ = Interval{};
}

std::array<double, AnalysedBands> ThirdOctaveAnalyser::FastNow() const
{
    // These are each band's running Fast mean squares at this moment, doubled to be relative to a
    // full-scale sine.
    std::array<double, AnalysedBands> out{};
    for (const Stage* st : stages_)
        for (int l = 0; l < st->lanes; ++l) out[st->band[l]] = 2.0 * st->fast[l];
    return out;
}

std::array<double, AnalysedBands> ThirdOctaveAnalyser::SlowNow() const
{
    // The same for the Slow mean squares.
    std::array<double, AnalysedBands> out{};
    for (const Stage* st : stages_)
        for (int l = 0; l < st->lanes; ++l) out[st->band[l]] = 2.0 * st->slow[l];
    return out;
}

int SettleTenths(int band, double rate)
{
    // A band or rate out of range gives one interval.
    if (band < 0 || band >= AnalysedBands || !SampleRateProblem(rate).isEmpty()) return 1;
    // The filter is designed again at the rate the band runs at, so its poles match those the
    // analyser uses.
    const double bandRate = rate / std::pow(2.0, PlanFor(rate).stage[size_t(band)]);
    double slowest = 0;  // the largest pole radius
    for (const Biquad& q : DesignBandPass(BandLowerEdge(band), BandUpperEdge(band), bandRate))
        slowest = std::max(slowest, std::sqrt(std::max(0.0, q.a2)));
    // If the poles are not inside the unit circle, the result falls back to one interval.
    if (!(slowest > 0 && slowest < 1)) return 1;
    // This is the number of samples for the slowest pole's ringing to fall by SettleDb. For a
    // radius of 0.999 and 60 dB, it is ln(0.001)/ln(0.999), about 6904 samples.
    const double samples = std::log(std::pow(10.0, -SettleDb / 20.0)) / std::log(slowest);
    // The result is in whole intervals, rounded up. For example, 6904 samples at 6 kHz is 1.15 s,
    // which gives 12 tenths.
    return std::max(1, int(std::ceil(samples / bandRate / IntervalSeconds - 1e-9)));
}

BandLeq PartLeq(const std::vector<Interval>& intervals, std::size_t first, std::size_t last, double rate)
{
    last = std::min(last, intervals.size());
    // This supplies the part's clipped count and seconds over all of its intervals. Its band and
    // total levels are replaced below.
    BandLeq out = LeqOver(intervals, first, last, rate);
    std::array<std::size_t, AnalysedBands> from{};
    for (int b = 0; b < AnalysedBands; ++b) {
        // Each band skips its first intervals while its filter rings in from the sound before the
        // part.
        from[b] = first + std::size_t(SettleTenths(b, rate));
        // When the part is too short to wait, the whole part is used.
        if (from[b] >= last) from[b] = first;  // too short to wait: the whole part
    }
    std::array<double, AnalysedBands> e{}, c{};
    for (std::size_t i = first; i < last; ++i)
        for (int b = 0; b < AnalysedBands; ++b)
            if (i >= from[b]) {
                e[b] += intervals[i].energy[b];
                c[b] += intervals[i].count[b];
            }
    for (int b = 0; b < AnalysedBands; ++b)
        out.db[b] = (c[b] > 0 && e[b] > 0) ? 10.0 * std::log10(2.0 * e[b] / c[b]) : -std::numeric_limits<double>::infinity();
    out.aDb = ATotal(out.db);
    out.zDb = ZTotal(out.db);
    return out;
}

BandLeq LeqOver(const std::vector<Interval>& intervals, std::size_t first, std::size_t last, double rate)
{
    BandLeq out;
    last = std::min(last, intervals.size());
    std::array<double, AnalysedBands> e{};
    std::array<double, AnalysedBands> c{};
    double samples = 0;
    // Each band's count is the number of samples at that band's own rate, so e/c is a mean square
    // at that rate.
    for (std::size_t i = first; i < last; ++i) {
        const Interval& iv = intervals[i];
        for (int b = 0; b < AnalysedBands; ++b) {
            e[b] += iv.energy[b];
            c[b] += iv.count[b];
        }
        samples += iv.samples;
        out.clipped += iv.clipped;
    }
    for (int b = 0; b < AnalysedBands; ++b)
        out.db[b] = (c[b] > 0 && e[b] > 0) ? 10.0 * std::log10(2.0 * e[b] / c[b])
                                           : -std::numeric_limits<double>::infinity();
    out.aDb = ATotal(out.db);
    out.zDb = ZTotal(out.db);
    // The length comes from input samples at the input rate; a rate that is not positive gives 0
    // s.
    out.seconds = rate > 0 ? samples / rate : 0;
    return out;
}

}  // namespace measure
