#include "acoustics/flat_room.h"

#include "acoustics/sound_field.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

namespace acoustics::field {

namespace {

constexpr double Pi = std::numbers::pi;
// An image chain ends when its images (with the furniture's loss over their
// shortest path) fall below this share of the direct sound's factor; the
// plenum's paths when they fall below PlenumEnd of its first path (what is
// left is then below 0.02 dB).
constexpr double ChainEnd = 1e-4;
constexpr double PlenumEnd = 1e-3;
constexpr int MaxChain = 400;     // images a chain of the room, before its tail
constexpr int MaxPlenumChain = 64;
// Share of what the plenum's obstructions intercept that they absorb
// (ducts, hangers, beams; typical).
constexpr double ObstructionAbsorption = 0.1;

double Clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

double MaxOf(const Spectrum& s) { return *std::max_element(s.begin(), s.end()); }

Spectrum Times(const Spectrum& a, const Spectrum& b)
{
    Spectrum s{};
    for (int i = 0; i < BandCount; ++i) s[i] = a[i] * b[i];
    return s;
}

Spectrum Ones()
{
    Spectrum s;
    s.fill(1.0);
    return s;
}

// e^x of many values at once. Where the processor has 256-bit integer and
// double vectors (AVX2): x = k ln2 + r with |r| <= ln2 / 2, e^r by its
// Taylor series to r^13 (the remainder below 1e-17), times 2^k, four values
// a vector and several vectors' series side by side; within one unit of
// the last place of a double, as the library's exp is (the two agree to
// the last bit of the floats the tables keep). Elsewhere, and for the
// values beyond -700 .. 700 (and not-a-number), the library's exp. Every
// value goes through the same operations whatever its neighbours, so a
// value's e^x does not depend on how many are taken together.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
typedef double Double4 __attribute__((vector_size(32)));
typedef std::int64_t Int4 __attribute__((vector_size(32)));
static_assert(BandCount % 4 == 0);

// V vectors of four values; false when some value was out of range (its
// result is then to be replaced). Additions and multiplications only (no
// fused multiply-add); the series' steps run the V vectors side by side,
// so their multiplications and additions overlap.
template <int V>
__attribute__((target("avx2"), always_inline)) inline bool ExpVectors(const double* x, double* out)
{
    constexpr double InvLn2 = 1.4426950408889634;
    constexpr double Ln2Hi = 6.93147180369123816490e-01;  // k * Ln2Hi exact for |k| < 2^20
    constexpr double Ln2Lo = 1.90821492927058770002e-10;
    constexpr double Shifter = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to a whole number
    static constexpr double C[14] = {1.0,
                                     1.0,
                                     1.0 / 2,
                                     1.0 / 6,
                                     1.0 / 24,
                                     1.0 / 120,
                                     1.0 / 720,
                                     1.0 / 5040,
                                     1.0 / 40320,
                                     1.0 / 362880,
                                     1.0 / 3628800,
                                     1.0 / 39916800,
                                     1.0 / 479001600,
                                     1.0 / 6227020800.0};
    Double4 r[V], scale[V], p[V];
    Int4 inside = Int4{} - 1;
    for (int q = 0; q < V; ++q) {
        Double4 v;
        std::memcpy(&v, x + 4 * q, sizeof v);
        const Int4 in = (v >= -700.0) & (v <= 700.0);  // all ones where in range
        inside &= in;
        v = in ? v : Double4{};
        const Double4 shifted = v * InvLn2 + Shifter;
        const Double4 k = shifted - Shifter;
        const Int4 bits = (Int4)shifted;  // its low bits hold k
        scale[q] = (Double4)((bits + 1023) << 52);
        r[q] = (v - k * Ln2Hi) - k * Ln2Lo;
        p[q] = Double4{} + C[13];
    }
    // one step of the series at a time for all V vectors (not one vector's
    // whole series after another: their chains of dependent steps overlap)
#pragma GCC unroll 1
    for (int i = 12; i >= 0; --i) {
        const double c = C[i];
        for (int q = 0; q < V; ++q) p[q] = p[q] * r[q] + c;
    }
    for (int q = 0; q < V; ++q) {
        const Double4 e = p[q] * scale[q];
        std::memcpy(out + 4 * q, &e, sizeof e);
    }
    return inside[0] && inside[1] && inside[2] && inside[3];
}

// n values, eight vectors at a time; the last few padded to a vector.
__attribute__((target("avx2"))) bool ExpValuesWide(const double* x, double* out, int n)
{
    bool inside = true;
    int i = 0;
    for (; i + 48 <= n; i += 48) inside &= ExpVectors<12>(x + i, out + i);
    for (; i + 16 <= n; i += 16) inside &= ExpVectors<4>(x + i, out + i);
    for (; i + 4 <= n; i += 4) inside &= ExpVectors<1>(x + i, out + i);
    if (i < n) {
        double in[4] = {}, e[4];
        std::memcpy(in, x + i, sizeof(double) * size_t(n - i));
        inside &= ExpVectors<1>(in, e);
        std::memcpy(out + i, e, sizeof(double) * size_t(n - i));
    }
    return inside;
}
#endif

} // namespace

void ExpValues(const double* x, double* out, int n)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (__builtin_cpu_supports("avx2")) {
        if (!ExpValuesWide(x, out, n))
            for (int i = 0; i < n; ++i)
                if (!(x[i] >= -700.0 && x[i] <= 700.0)) out[i] = std::exp(x[i]);
        return;
    }
#endif
    for (int i = 0; i < n; ++i) out[i] = std::exp(x[i]);
}

void ExpBands(const double* x, double* out) { ExpValues(x, out, BandCount); }

namespace {

// Whether a source sends any sound upwards (or downwards).
bool Sends(const FlatSource& s, bool up)
{
    if (up == s.facingUp) return true;
    return MaxOf(s.rear) > 0;
}

} // namespace

Spectrum TransferParts::Total() const
{
    Spectrum s{};
    for (int b = 0; b < BandCount; ++b) s[b] = direct[b] + floor[b] + reflected[b] + scattered[b] + walls[b];
    return s;
}

Furniture FurnishedOffice()
{
    Furniture f;
    f.densityPerM = 0.15;
    f.absorption = FromOctaves({0.20, 0.25, 0.35, 0.45, 0.45, 0.45, 0.45});
    return f;
}

Furniture EmptyRoom() { return {}; }

FlatRoom TypicalOpenOffice()
{
    FlatRoom r;
    r.heightM = 2.7;
    r.floorAbsorption = FloorAbsorption(FloorType::Carpet);
    r.ceilingAbsorption = CeilingPreset(CeilingType::MineralFibreTile).absorption;
    r.furniture = FurnishedOffice();
    r.wallAbsorption = TypicalWallAbsorption();
    return r;
}

FlatSource FlatSource::Omni(double heightM)
{
    FlatSource s;
    s.heightM = heightM;
    s.axialQ.fill(1.0);
    s.rear.fill(1.0);
    return s;
}

double BesselK0(double x)
{
    // Abramowitz and Stegun 9.8.5 and 9.8.6 (with I0 from 9.8.1).
    if (!(x > 0)) return std::numeric_limits<double>::infinity();
    if (x <= 2.0) {
        const double t = x / 3.75;
        const double t2 = t * t;
        const double i0 = 1.0 + t2 * (3.5156229 + t2 * (3.0899424 + t2 * (1.2067492 + t2 * (0.2659732
                          + t2 * (0.0360768 + t2 * 0.0045813)))));
        const double y = x * x / 4.0;
        return -std::log(x / 2.0) * i0 + (-0.57721566 + y * (0.42278420 + y * (0.23069756 + y * (0.03488590
               + y * (0.00262698 + y * (0.00010750 + y * 0.00000740))))));
    }
    const double y = 2.0 / x;
    return std::exp(-x) / std::sqrt(x) * (1.25331414 + y * (-0.07832358 + y * (0.02189568 + y * (-0.01062446
           + y * (0.00587872 + y * (-0.00251540 + y * 0.00053208))))));
}

double WallShare(double areaM2, double perimeterM, double decayLengthM)
{
    if (!(areaM2 > 0) || !(perimeterM > 0)) return 0.0;
    if (!(decayLengthM > 0)) return 0.0;
    if (!std::isfinite(decayLengthM)) return 1.0;
    const double x = Pi * areaM2 / (decayLengthM * perimeterM);  // mean chord over the decay length
    return x < 1e-9 ? 1.0 : (1.0 - std::exp(-x)) / x;
}

FlatRoomField::FlatRoomField(const FlatRoom& room, const FlatSource& source, double receiverHeightM,
                             const PlenumLayer* plenum, FlatPaths paths)
    : room_(room), source_(source), receiverM_(receiverHeightM), paths_(paths)
{
    const double H = room.heightM;
    const double hr = std::clamp(receiverHeightM, 1e-6, H);
    receiverM_ = hr;
    // a speaker facing up at the ceiling's plane is above it; one facing down, in it
    inPlenum_ = plenum && (source.facingUp ? source.heightM >= H : source.heightM > H);
    if (plenum) plenum_ = *plenum;
    const double q = std::max(0.0, room.furniture.densityPerM);
    for (int b = 0; b < BandCount; ++b)
        if (source.exponent[b] > 0) directional_ = true;

    const Surfaces surfaces = SurfacesOf(room, plenum);
    if (!inPlenum_) {
        addRoomImages(hr, surfaces, q);
    } else {
        addPlenumImages(*plenum, hr, surfaces, q);
        setPlenumFields(*plenum, hr, surfaces);
    }
    setScatteredField(surfaces, q);
    setWallsField(surfaces, q);
    weighImages();
}

// The ceiling takes what it absorbs or lets through, whichever is more
// (a tile's absorption as measured includes what passes through it; an
// open ceiling absorbs little and lets everything through).
FlatRoomField::Surfaces FlatRoomField::SurfacesOf(const FlatRoom& room, const PlenumLayer* plenum)
{
    Surfaces s;
    for (int b = 0; b < BandCount; ++b) {
        s.af[b] = Clamp01(room.floorAbsorption[b]);
        s.ac[b] = Clamp01(room.ceilingAbsorption[b]);
        if (plenum) s.ac[b] = std::max(s.ac[b], Clamp01(plenum->ceilingTransmission[b]));
        s.rf[b] = 1.0 - s.af[b];
        s.rc[b] = 1.0 - s.ac[b];
        s.afit[b] = Clamp01(room.furniture.absorption[b]);
    }
    return s;
}

void FlatRoomField::addImage(double v, double roomShare, double plenumShare, int kind, bool up, const Spectrum& factor)
{
    Image im;
    im.v = v;
    im.roomShare = roomShare;
    im.plenumShare = plenumShare;
    im.kind = kind;
    im.up = up;
    im.factor = factor;
    images_.push_back(im);
}

// A source in the room: the direct path and the chains of floor and
// ceiling reflections.
void FlatRoomField::addRoomImages(double hr, const Surfaces& s, double q)
{
    const double H = room_.heightM;
    const FlatSource& source = source_;
    const Spectrum one = Ones();
    const double hs = std::clamp(source.heightM, 1e-6, H);
    intoRoom_ = one;
    if (paths_.specular) addImage(std::abs(hs - hr), 1, 0, 0, hr > hs, one);
    if (!paths_.specular || !paths_.reflections) return;
    // floor first (leaves downwards), then ceiling first (upwards);
    // none of a chain that leaves behind a source that sends nothing there
    for (int chain = 0; chain < 2; ++chain) {
        const bool floorFirst = chain == 0;
        if (!Sends(source, !floorFirst)) continue;
        Spectrum f = one;
        for (int k = 1; k <= MaxChain; ++k) {
            const bool odd = k % 2 == 1;
            const bool floorHit = floorFirst == odd;
            f = Times(f, floorHit ? s.rf : s.rc);
            double z;
            if (floorFirst) z = odd ? -(k - 1) * H - hs : k * H + hs;
            else z = odd ? (k + 1) * H - hs : -k * H + hs;
            const double v = std::abs(z - hr);
            double reach = 0;
            for (int b = 0; b < BandCount; ++b) reach = std::max(reach, f[b] * std::exp(-q * v));
            addImage(v, 1, 0, floorFirst && k == 1 ? 1 : 2, !floorFirst, f);
            if (reach < ChainEnd) break;
            if (k == MaxChain) {
                // the rest of a chain that barely decays: its integral
                Image& last = images_.back();
                // (its images lie on both sides, one every H on average)
                last.tailRatio = Times(s.rf, s.rc);
                last.tailStep = H;
            }
        }
    }
}

// A source in the plenum, p above the ceiling's back with the deck D above
// it: the paths through the ceiling, each the plenum's part followed by the
// room's.
void FlatRoomField::addPlenumImages(const PlenumLayer& plenum, double hr, const Surfaces& s, double q)
{
    const double H = room_.heightM;
    const FlatSource& source = source_;
    const Spectrum one = Ones();
    const double D = std::max(plenum.depthM, 1e-6);
    const double p = std::clamp(source.heightM - H, 0.0, D);
    Spectrum rd{}, tau{}, rt{};
    for (int b = 0; b < BandCount; ++b) {
        rd[b] = Clamp01(plenum.deckReflection[b]);
        tau[b] = Clamp01(plenum.ceilingTransmission[b]);
        rt[b] = s.rc[b];  // the ceiling's back absorbs as its face
    }
    // the room's side of a path through the ceiling: down, then the floor, ...
    std::vector<std::pair<double, Spectrum>> roomSide;
    {
        Spectrum f = one;
        for (int m = 0; m <= (paths_.reflections ? MaxPlenumChain : 0); ++m) {
            if (m > 0) f = Times(f, m % 2 == 1 ? s.rf : s.rc);
            const double v = m % 2 == 1 ? m * H + hr : (m + 1) * H - hr;
            roomSide.push_back({v, f});
            if (MaxOf(f) * std::exp(-q * v) < PlenumEnd) break;
        }
    }
    Spectrum lead{};  // the first path's factor: tau times the deck's reflection
    for (int b = 0; b < BandCount; ++b) lead[b] = std::max(1e-30, tau[b] * rd[b]);
    auto relative = [&](const Spectrum& f) {
        double m = 0;
        for (int b = 0; b < BandCount; ++b) m = std::max(m, f[b] / lead[b]);
        return m;
    };
    for (int chain = 0; chain < (paths_.specular ? 2 : 0); ++chain) {
        const bool up = chain == 0;  // up to the deck first
        if (!Sends(source, up)) continue;
        Spectrum f = tau;
        for (int k = 0; k <= (paths_.reflections ? MaxPlenumChain : 0); ++k) {
            if (up) f = Times(f, k == 0 ? rd : Times(rd, rt));
            else if (k > 0) f = Times(f, Times(rd, rt));
            const double vp = up ? (2.0 * D - p) + 2.0 * k * D : p + 2.0 * k * D;
            if (relative(f) < PlenumEnd) break;
            for (std::size_t m = 0; m < roomSide.size(); ++m) {
                const double v = vp + roomSide[m].first;
                const Spectrum g = Times(f, roomSide[m].second);
                if (relative(g) * std::exp(-q * roomSide[m].first) < PlenumEnd) break;
                addImage(v, roomSide[m].first / v, vp / v, k == 0 && m == 0 ? 0 : (k == 0 && m == 1 ? 1 : 2), up, g);
            }
            if (!paths_.reflections) break;
        }
    }
}

// A source in the plenum: what passes along the plenum, what the ceiling
// lets into the room, and the plenum's own build-up.
void FlatRoomField::setPlenumFields(const PlenumLayer& plenum, double hr, const Surfaces& s)
{
    const double H = room_.heightM;
    const double D = std::max(plenum.depthM, 1e-6);
    Spectrum rd{}, tau{};
    for (int b = 0; b < BandCount; ++b) {
        rd[b] = Clamp01(plenum.deckReflection[b]);
        tau[b] = Clamp01(plenum.ceilingTransmission[b]);
    }
    // along the plenum: its obstructions, and the ceiling's back as the
    // lining of a flat duct (Sabine's lined-duct attenuation,
    // 1.05 a^1.4 P / S dB per unit length, P / S = 1 / depth)
    for (int b = 0; b < BandCount; ++b)
        plenumExcess_[b] = std::max(0.0, plenum.excessPerM[b])
                           + 1.05 * std::pow(s.ac[b], 1.4) / D * std::numbers::ln10 / 10.0;
    for (int b = 0; b < BandCount; ++b) {
        const double absorbed = s.ac[b] + (1.0 - rd[b]);
        intoRoom_[b] = absorbed > 0 ? std::min(1.0, tau[b] / absorbed) : 1.0;
    }
    // the plenum's own build-up
    if (!paths_.scattered) return;
    plenumD0_ = H - hr;
    for (int b = 0; b < BandCount; ++b) {
        const double qp = std::max(0.0, plenum.excessPerM[b]);
        if (!(qp > 0)) continue;
        const double surfaces = (s.ac[b] + 1.0 - rd[b]) / (4.0 * D);
        const double share = (1.0 - ObstructionAbsorption) * qp / (qp + surfaces);
        const double sigma = surfaces + qp * ObstructionAbsorption;
        const double cwOverW = share * 3.0 * qp / (2.0 * Pi * D);
        const double lambert = tau[b] * (1.0 + s.rf[b]) / (2.0 * std::max(1e-6, 1.0 - s.rf[b] * s.rc[b]));
        plenumCoef_[b] = cwOverW * lambert;
        plenumLength_[b] = sigma > 0 ? std::sqrt(1.0 / (3.0 * qp * sigma)) : 1e9;
    }
}

// The furniture's scattered field (a source in the room).
void FlatRoomField::setScatteredField(const Surfaces& s, double q)
{
    if (!paths_.scattered || inPlenum_ || !(q > 0)) return;
    const double H = room_.heightM;
    scatterD0_ = H / 2.0;
    for (int b = 0; b < BandCount; ++b) {
        const double surfaces = (s.af[b] + s.ac[b]) / (4.0 * H);
        const double share = (1.0 - s.afit[b]) * q / (q + surfaces);
        const double sigma = surfaces + q * s.afit[b];
        scatterCoef_[b] = share * 3.0 * q / (2.0 * Pi * H);
        scatterLength_[b] = sigma > 0 ? std::sqrt(1.0 / (3.0 * q * sigma)) : 1e9;
    }
}

// A closed room's walls.
void FlatRoomField::setWallsField(const Surfaces& s, double q)
{
    const FlatRoom& room = room_;
    if (!paths_.scattered || !(room.lengthM > 0) || !(room.widthM > 0)) return;
    const double H = room.heightM;
    const double A = room.lengthM * room.widthM, P = 2.0 * (room.lengthM + room.widthM);
    const double S = 2.0 * A + P * H;
    for (int b = 0; b < BandCount; ++b) {
        const double aw = Clamp01(room.wallAbsorption[b]);
        const double loss = (s.af[b] + s.ac[b]) / (4.0 * H) + q * s.afit[b];
        const double l = loss > 0 ? 1.0 / loss : std::numeric_limits<double>::infinity();
        const double mean = std::clamp((A * s.af[b] + A * s.ac[b] + P * H * aw + 4.0 * A * H * q * s.afit[b]) / S, 0.01, 0.99);
        // the first reflection is the walls' images (the caller's); what
        // it sends back into the room feeds the room's reverberant field
        walls_[b] = intoRoom_[b] * WallShare(A, P, l) * (1.0 - aw) * 4.0 * (1.0 - mean) / (S * mean);
    }
}

// What each image's terms take from the source, the same at every distance.
void FlatRoomField::weighImages()
{
    const FlatSource& source = source_;
    for (int b = 0; b < BandCount; ++b) halfExponent_[b] = source.exponent[b] > 0 ? 0.5 * source.exponent[b] : 0.0;
    for (Image& im : images_) {
        im.front = im.up == source.facingUp;
        for (int b = 0; b < BandCount; ++b) {
            const double weight = im.front ? source.axialQ[b] : source.axialQ[b] * source.rear[b];
            im.summed[b] = weight > 0 && im.factor[b] > 0;
            im.weighted[b] = im.summed[b] ? weight * im.factor[b] : 0.0;
            im.patterned[b] = im.front && source.exponent[b] > 0;
        }
    }
}

void FlatRoomField::Evaluate(double rM, TransferParts& parts) const
{
    const double r = std::abs(rM);
    const double r2 = r * r;
    const double q = std::max(0.0, room_.furniture.densityPerM);
    const double inv4Pi = 1.0 / (4.0 * Pi);
    // along the plenum: the ceiling radiates what falls on it near the
    // listener, so a plenum path runs the whole horizontal distance in it
    std::array<double, BandCount> along;
    along.fill(1.0);
    if (inPlenum_)
        for (int b = 0; b < BandCount; ++b) along[size_t(b)] = std::exp(-plenumExcess_[b] * r);
    // A run of images at a time: first each one's distance, loss and tail,
    // and the exponents of its pattern off the axis (cos^n: e^(n/2 ln cos^2)
    // per band; e^0 = 1 in a band without a pattern); then the patterns of
    // the whole run by one ExpValues; then the images' terms, in their order.
    constexpr std::size_t Run = 8;
    alignas(32) double power[Run * BandCount], patterns[Run * BandCount];
    alignas(32) static constexpr double NoPattern[BandCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                                1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    double bases[Run], tails[Run];
    int slotOf[Run];  // the image's patterns in the run; -1: not summed, Run: without a pattern
    for (std::size_t first = 0; first < images_.size(); first += Run) {
        const std::size_t count = std::min(Run, images_.size() - first);
        int patterned = 0;
        for (std::size_t j = 0; j < count; ++j) {
            const Image& im = images_[first + j];
            slotOf[j] = -1;
            const double L2 = r2 + im.v * im.v;
            if (!(L2 > 0)) continue;  // not summed
            const double L = std::sqrt(L2);
            bases[j] = inv4Pi / L2 * (q > 0 ? std::exp(-q * L * im.roomShare) : 1.0);
            tails[j] = 0.0;
            if (im.tailStep > 0 && r > 0) {
                // the chain's further images as an integral over their heights
                // (one every tailStep): exact in the limit of no loss
                const double z0 = im.v + im.tailStep / 2.0;
                tails[j] = (Pi / 2.0 - std::atan(z0 / r)) / (r * im.tailStep) * L2;
            }
            if (im.front && directional_) {
                const double logCos2 = std::log(im.v * im.v / L2);
                double* pw = power + size_t(patterned) * BandCount;
                // a band without a pattern: e^(+-0) = 1 (and never 0 times -infinity)
                if (std::isfinite(logCos2))
                    for (int b = 0; b < BandCount; ++b) pw[b] = halfExponent_[b] * logCos2;
                else
                    for (int b = 0; b < BandCount; ++b) pw[b] = halfExponent_[b] > 0 ? halfExponent_[b] * logCos2 : 0.0;
                slotOf[j] = patterned++;
            } else {
                slotOf[j] = int(Run);
            }
        }
        if (patterned > 0) ExpValues(power, patterns, patterned * BandCount);
        for (std::size_t j = 0; j < count; ++j) {
            if (slotOf[j] < 0) continue;
            const Image& im = images_[first + j];
            Spectrum& out = im.kind == 0 ? parts.direct : (im.kind == 1 ? parts.floor : parts.reflected);
            const double base = bases[j], tail = tails[j];
            const double* pattern = slotOf[j] < int(Run) ? patterns + size_t(slotOf[j]) * BandCount : NoPattern;
            // the bands of a term: weight * factor * pattern * base * along,
            // the band's share of the chain's tail added to it. A band not
            // summed has no weight: its term is +0, which leaves the sum as
            // it is, as long as the term's other factors are finite.
            if (!std::isfinite(base) || !std::isfinite(tail)) {
                for (int b = 0; b < BandCount; ++b) {
                    if (!im.summed[b]) continue;
                    double term = im.weighted[b] * pattern[b] * base * along[size_t(b)];
                    if (tail > 0) term += term * im.tailRatio[b] * tail;
                    out[b] += term;
                }
            } else if (tail > 0) {
                for (int b = 0; b < BandCount; ++b) {
                    double term = im.weighted[b] * pattern[b] * base * along[size_t(b)];
                    term += term * im.tailRatio[b] * tail;
                    out[b] += term;
                }
            } else {
                for (int b = 0; b < BandCount; ++b)
                    out[b] += im.weighted[b] * pattern[b] * base * along[size_t(b)];
            }
        }
    }
    if (scatterD0_ > 0) {
        const double d = std::sqrt(r2 + scatterD0_ * scatterD0_);
        for (int b = 0; b < BandCount; ++b)
            if (scatterCoef_[b] > 0) parts.scattered[b] += scatterCoef_[b] * BesselK0(d / scatterLength_[b]);
    }
    if (plenumD0_ > 0) {
        const double d = std::sqrt(r2 + plenumD0_ * plenumD0_);
        for (int b = 0; b < BandCount; ++b)
            if (plenumCoef_[b] > 0) parts.scattered[b] += plenumCoef_[b] * BesselK0(d / plenumLength_[b]);
    }
}

Spectrum FlatRoomField::Energy(double rM) const
{
    TransferParts parts;
    Evaluate(rM, parts);
    return parts.Total();
}

TransferParts FlatRoomTransferParts(const FlatRoom& room, double rM, double sourceHeightM, double receiverHeightM)
{
    const FlatRoomField field(room, FlatSource::Omni(std::min(sourceHeightM, room.heightM)), receiverHeightM);
    TransferParts parts;
    field.Evaluate(rM, parts);
    parts.walls = field.WallsEnergy();
    return parts;
}

Spectrum FlatRoomTransferDb(const FlatRoom& room, double rM, double sourceHeightM, double receiverHeightM)
{
    const Spectrum e = FlatRoomTransferParts(room, rM, sourceHeightM, receiverHeightM).Total();
    Spectrum db{};
    for (int b = 0; b < BandCount; ++b) db[b] = EnergyToLevel(e[b]);
    return db;
}

} // namespace acoustics::field
