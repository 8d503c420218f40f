// The flat room's field against answers known without it: a source between
// two parallel planes against the image series summed here (and in closed
// form without absorption), the spatial decay of speech of a furnished
// office against the range measured in open-plan offices, and the spread
// of the masking level against the spacing practice of ceiling masking.
#include "acoustics/flat_room.h"

#include "acoustics/speech_privacy.h"
#include "acoustics/sound_field.h"
#include "acoustics/zone_model.h"
#include "support/rect_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <vector>

using namespace acoustics;
using namespace acoustics::field;

namespace {

constexpr double Pi = std::numbers::pi;

Spectrum FlatRoomSpectrum(double v)
{
    Spectrum s;
    s.fill(v);
    return s;
}

// Two bare planes H apart: no furniture, no walls.
FlatRoom TwoPlanes(double H, double floorAbsorption, double ceilingAbsorption)
{
    FlatRoom room;
    room.heightM = H;
    room.floorAbsorption = FlatRoomSpectrum(floorAbsorption);
    room.ceilingAbsorption = FlatRoomSpectrum(ceilingAbsorption);
    room.furniture = EmptyRoom();
    return room;
}

// The image series of an omnidirectional source at hs between a floor
// (reflection rf) and a ceiling (rc) H above it, at a receiver at hr and r
// horizontally: images at 2nH + hs (|n| floor and |n| ceiling reflections)
// and at 2nH - hs (n ceiling and n - 1 floor reflections for n >= 1, |n| + 1
// floor and |n| ceiling reflections for n <= 0).
double ImageSeries(double r, double hs, double hr, double H, double rf, double rc)
{
    double e = 0;
    for (int n = -20000; n <= 20000; ++n) {
        const int m = std::abs(n);
        const double z1 = 2.0 * n * H + hs, z2 = 2.0 * n * H - hs;
        const double f1 = std::pow(rf * rc, m);
        const double f2 = n >= 1 ? std::pow(rc, n) * std::pow(rf, n - 1) : std::pow(rf, m + 1) * std::pow(rc, m);
        e += f1 / (r * r + (z1 - hr) * (z1 - hr)) + f2 / (r * r + (z2 - hr) * (z2 - hr));
    }
    return e / (4.0 * Pi);
}

// Without absorption: sum over n of 1 / (r^2 + (2nH + a)^2) is
// (pi / (2 H r)) sinh(pi r / H) / (cosh(pi r / H) - cos(pi a / H)).
double HardPlanes(double r, double hs, double hr, double H)
{
    auto family = [&](double a) {
        const double x = Pi * r / H;
        // sinh / (cosh - cos) without overflow for large x
        const double ratio = x > 30 ? 1.0 : std::sinh(x) / (std::cosh(x) - std::cos(Pi * a / H));
        return Pi / (2.0 * H * r) * ratio;
    };
    return (family(hs - hr) + family(-hs - hr)) / (4.0 * Pi);
}

double TotalAt(const FlatRoom& room, double r, double hs, double hr, int band = 10)
{
    return FlatRoomTransferParts(room, r, hs, hr).Total()[band];
}

// The spatial decay rate of A-weighted speech (ISO 3382-3): the slope of
// the level of normal speech (the ANSI S3.5 spectrum as the source's band
// powers) against log2 of the distance over 2 .. 16 m, seated talker and
// listener at 1.2 m. `screenDb` is taken off the direct and floor paths
// for each screen they cross, at most three (a screen between workstations
// every 2.4 m of the line, the first 1.2 m from the talker).
double D2S(const FlatRoom& room, double screenDb = 0)
{
    Spectrum speech = FlatRoomSpectrum(-200);
    for (int i = 0; i < sii::BandCount; ++i)
        speech[sii::FirstBand + i] = sii::NormalSpeech[std::size_t(i)] + sii::BandWidthDb(i);
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int n = 0;
    for (double r = 2.0; r <= 16.0 + 1e-9; r += 0.5) {
        const TransferParts p = FlatRoomTransferParts(room, r, 1.2, 1.2);
        const int crossed = std::min(3, int((r + 1.2) / 2.4));
        const double screen = std::pow(10.0, -screenDb * crossed / 10.0);
        Spectrum level{};
        for (int b = 0; b < BandCount; ++b)
            level[b] = speech[b]
                       + 10.0 * std::log10((p.direct[b] + p.floor[b]) * screen + p.reflected[b] + p.scattered[b]
                                           + p.walls[b]);
        const double x = std::log2(r), y = AWeightedLevel(level);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        ++n;
    }
    return -(n * sxy - sx * sy) / (n * sxx - sx * sx);
}

} // namespace

// Between two planes, for absorptions from none to total, the summed field
// is the image series; total absorption leaves the free field 1/(4 pi d^2).
TEST(FlatRoom, TwoPlanesGiveTheImageSeries)
{
    const double H = 3.0, hs = 1.2, hr = 1.8;
    struct Case {
        double floor, ceiling;
    };
    for (const Case c : {Case{1.0, 1.0}, Case{0.2, 0.7}, Case{0.6, 0.1}, Case{0.05, 0.05}, Case{0.0, 0.5}})
        for (double r : {0.5, 2.0, 8.0, 30.0}) {
            const FlatRoom room = TwoPlanes(H, c.floor, c.ceiling);
            const double want = ImageSeries(r, hs, hr, H, 1.0 - c.floor, 1.0 - c.ceiling);
            EXPECT_NEAR(10.0 * std::log10(TotalAt(room, r, hs, hr)), 10.0 * std::log10(want), 0.01)
                << "floor " << c.floor << " ceiling " << c.ceiling << " r " << r;
        }
    // total absorption: the free field
    for (double r : {0.5, 3.0, 20.0}) {
        const double d2 = r * r + (hs - hr) * (hs - hr);
        EXPECT_NEAR(TotalAt(TwoPlanes(H, 1, 1), r, hs, hr) * 4.0 * Pi * d2, 1.0, 1e-9) << r;
    }
}

// Without absorption the series has a closed form, and far away it is the
// two-dimensional field of a line source: E -> 1 / (4 H r).
TEST(FlatRoom, HardPlanesGiveTheClosedFormAndTheTwoDimensionalLimit)
{
    const double H = 3.0, hs = 1.2, hr = 1.8;
    const FlatRoom hard = TwoPlanes(H, 0, 0);
    for (double r : {0.5, 2.0, 10.0, 100.0, 1000.0})
        EXPECT_NEAR(10.0 * std::log10(TotalAt(hard, r, hs, hr)), 10.0 * std::log10(HardPlanes(r, hs, hr, H)), 0.01)
            << r;
    for (double r : {100.0, 1000.0})
        EXPECT_NEAR(TotalAt(hard, r, hs, hr) * 4.0 * H * r, 1.0, 1e-3) << r;
    // and it falls 3 dB per doubling there, not the free field's 6
    EXPECT_NEAR(10.0 * std::log10(TotalAt(hard, 200, hs, hr) / TotalAt(hard, 400, hs, hr)), 3.0103, 0.01);
}

// Near the source the field is the free field's inverse square; the paths
// add (the parts sum to the total) and none is negative.
TEST(FlatRoom, InverseSquareNearTheSourceAndPartsThatAdd)
{
    const FlatRoom office = TypicalOpenOffice();
    const TransferParts near = FlatRoomTransferParts(office, 0.05, 1.2, 1.2);
    for (int b = 0; b < BandCount; ++b)
        EXPECT_NEAR(10.0 * std::log10(near.Total()[b]), 10.0 * std::log10(1.0 / (4.0 * Pi * 0.05 * 0.05)), 0.1);
    for (double r : {1.0, 4.0, 16.0}) {
        const TransferParts p = FlatRoomTransferParts(office, r, 1.2, 1.2);
        const Spectrum db = FlatRoomTransferDb(office, r, 1.2, 1.2);
        for (int b = 0; b < BandCount; ++b) {
            EXPECT_GE(p.direct[b], 0);
            EXPECT_GE(p.floor[b], 0);
            EXPECT_GE(p.reflected[b], 0);
            EXPECT_GT(p.scattered[b], 0);
            EXPECT_NEAR(db[b], 10.0 * std::log10(p.direct[b] + p.floor[b] + p.reflected[b] + p.scattered[b] + p.walls[b]),
                        1e-9);
        }
    }
}

// ISO 3382-3's spatial decay rate of speech of the model office lies in the
// range measured in furnished open-plan offices (about 4 to 11 dB; 7 dB or
// more is good practice) and grows with the ceiling's absorption, with
// furniture and with screens.
TEST(FlatRoom, SpatialDecayOfSpeechOfTheModelOffice)
{
    const FlatRoom office = TypicalOpenOffice();
    const double typical = D2S(office);
    std::printf("D2,S of the model office: %.2f dB\n", typical);
    EXPECT_GE(typical, 6.0);
    EXPECT_LE(typical, 9.0);

    FlatRoom gypsum = office, fibreglass = office, empty = office, dense = office;
    gypsum.ceilingAbsorption = CeilingPreset(CeilingType::Gypsum).absorption;
    fibreglass.ceilingAbsorption = CeilingPreset(CeilingType::FibreglassTile).absorption;
    empty.furniture = EmptyRoom();
    dense.furniture.densityPerM = 0.3;
    const double dGypsum = D2S(gypsum), dFibre = D2S(fibreglass), dEmpty = D2S(empty), dDense = D2S(dense);
    // screens: 5 dB a screen crossed on the direct and floor paths, and
    // their absorbent faces among the fittings
    FlatRoom screened = office;
    screened.furniture.densityPerM += 0.05;
    for (double& a : screened.furniture.absorption) a = std::max(a, 0.6);
    const double dScreens = D2S(screened, 5.0);
    std::printf("D2,S: gypsum %.2f, fibreglass %.2f, empty %.2f, dense furniture %.2f, 5 dB screens %.2f\n", dGypsum,
                dFibre, dEmpty, dDense, dScreens);
    EXPECT_LT(dGypsum, typical);
    EXPECT_GT(dFibre, typical);
    EXPECT_LT(dEmpty, typical);
    EXPECT_GT(dDense, typical);
    EXPECT_GT(dScreens, typical);
    // an empty room with a reflective ceiling is near the free field's 6 dB
    // or below: the reflections hold the level up
    FlatRoom bare = gypsum;
    bare.furniture = EmptyRoom();
    EXPECT_LT(D2S(bare), 6.0);
}

// A closed room's reverberant term: what reaches its walls (the share
// surviving its mean chord), reflected once by them, feeds the room's own
// diffuse field 4 (1 - a) / (S a).
TEST(FlatRoom, ClosedRoomsReverberantTermOfItsOwnSurfaces)
{
    FlatRoom room = TwoPlanes(2.7432, 0.2, 0.2);  // 40 x 30 x 9 ft, every surface 0.2
    room.lengthM = 12.192;
    room.widthM = 9.144;
    room.wallAbsorption = FlatRoomSpectrum(0.2);
    const double A = room.lengthM * room.widthM, P = 2.0 * (room.lengthM + room.widthM);
    const double S = 2.0 * A + P * room.heightM;  // 340.03 m^2
    const double l = 1.0 / (0.4 / (4.0 * room.heightM));
    const double want = WallShare(A, P, l) * 0.8 * 4.0 * 0.8 / (S * 0.2);
    const TransferParts p = FlatRoomTransferParts(room, 3.0, 1.2, 1.2);
    for (int b : {0, 10, 19})
        EXPECT_NEAR(p.walls[b], want, 1e-12);
    // the share: all of it in a room far smaller than the decay length, the
    // perimeter's share of the decay length in a large one
    EXPECT_NEAR(WallShare(1.0, 4.0, 1e6), 1.0, 1e-6);
    EXPECT_NEAR(WallShare(1e6, 4000.0, 10.0), 10.0 * 4000.0 / (Pi * 1e6), 1e-6);
}

// The spread of the predicted level (A-weighted, over the whole room) of a
// square grid of masking speakers above a mineral-fibre ceiling, against
// its spacing and the plenum's depth: ceiling masking is laid out at 15 ft
// centres over a plenum of about 3 ft, tighter over a shallow one; a
// spread of 2 dB or less can meet +-1 dBA.
TEST(FlatRoom, SpreadAgainstSpacingAndPlenumDepth)
{
    struct Case {
        int16_t plenum;
        const char* depth;
        int spacing;
        int meets;  // 1 meets, 0 does not, -1 shown only
    };
    const Case cases[] = {
        {store::PlenumOneToThree, "1-3 ft", 15, 1},  {store::PlenumThreeToSix, "3-6 ft", 15, 1},
        {store::PlenumOneToThree, "1-3 ft", 16, 1},  {store::PlenumOneToThree, "1-3 ft", 20, 0},
        {store::PlenumHalfToOne, "0.5-1 ft", 18, 0}, {store::PlenumThreeToSix, "3-6 ft", 20, -1},
        {store::PlenumHalfToOne, "0.5-1 ft", 15, -1}, {store::PlenumHalfToOne, "0.5-1 ft", 12, -1},
        {store::PlenumHalfToOne, "0.5-1 ft", 10, -1},
    };
    std::printf("plenum    spacing  speakers  mean dBA  spread dB\n");
    for (const Case& c : cases) {
        const int n = (90 + c.spacing - 1) / c.spacing;  // a room of about 90 ft a side
        store::ProjectRecord wk = testsupport::RectZoneProject(n * c.spacing, n * c.spacing, store::LocAboveCeiling);
        wk.ZonePlenumDepth[1] = c.plenum;
        wk.SubALengCount[1] = wk.SubAWidthCount[1] = n;
        wk.SubALengSpacing[1] = wk.SubAWidthSpacing[1] = c.spacing;
        wk.SubALengEnd[1] = wk.SubAWidthEnd[1] = float(c.spacing) / 2.0f;
        wk.ZoneArraySpkrs[1] = int16_t(n * n);
        const ZoneLevels l = PredictZoneLevels(wk, 1);
        ASSERT_TRUE(l.ok()) << l.error.toStdString();
        std::printf("%-9s %4d ft  %8d  %8.1f  %9.2f\n", c.depth, c.spacing, n * n, l.stats.mean, l.stats.spread);
        if (c.meets >= 0) {
            EXPECT_EQ(l.stats.spread <= 2.0, c.meets == 1) << c.depth << " at " << c.spacing << " ft: " << l.stats.spread;
        }
    }
}

// The field's band exponentials against the library's exp: within one unit
// of the last place over the patterns' range and the scattered field's,
// exact where e^x is (e^0 = 1), and the library's own answer beyond the
// vector form's range (a result below the smallest normal double, an
// overflow, infinities and not-a-number).
TEST(FlatRoom, BandExponentialsAreTheLibrarys)
{
    const std::array<double, BandCount> cases[] = {
        {0.0, -1e-300, 1e-300, -0.34657359027997264, 0.34657359027997264, -0.5, 0.5, -1.0, 1.0, std::log(2.0),
         -std::log(2.0), -2.5, -10.0, -37.3, -100.0, -345.6, -699.9, 699.9, 123.456, -5e-9},
        {-700.0, 700.0, -700.1, 700.1, -708.5, -720.0, -745.2, -746.0, 709.7, 710.0, -1e9, 1e9,
         -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
         std::numeric_limits<double>::quiet_NaN(), -3.0, -7.0, -0.0, 1e-17, -20.5},
    };
    int k = 0;
    for (const auto& x : cases) {
        std::array<double, BandCount> e{};
        field::ExpBands(x.data(), e.data());
        for (int b = 0; b < BandCount; ++b, ++k) {
            const double want = std::exp(x[size_t(b)]);
            if (std::isnan(want)) {
                EXPECT_TRUE(std::isnan(e[size_t(b)])) << "e^" << x[size_t(b)];
                continue;
            }
            const double ulp = std::nextafter(want, std::numeric_limits<double>::infinity()) - want;
            if (!std::isfinite(want) || want == 0.0) EXPECT_EQ(e[size_t(b)], want) << "e^" << x[size_t(b)];
            else EXPECT_LE(std::abs(e[size_t(b)] - want), ulp) << "e^" << x[size_t(b)] << " case " << k;
        }
    }
    // a sweep: every value of the range of the patterns and the paths
    int worse = 0;
    for (int i = 0; i < 20000; ++i) {
        std::array<double, BandCount> x{}, e{};
        for (int b = 0; b < BandCount; ++b) x[size_t(b)] = -80.0 + (i * BandCount + b) * (90.0 / (20000.0 * BandCount));
        field::ExpBands(x.data(), e.data());
        for (int b = 0; b < BandCount; ++b) {
            const double want = std::exp(x[size_t(b)]);
            const double ulp = std::nextafter(want, std::numeric_limits<double>::infinity()) - want;
            worse += !(std::abs(e[size_t(b)] - want) <= ulp);
        }
    }
    EXPECT_EQ(worse, 0);
}

// Many values at once (the patterns of a run of images): each value's e^x
// is exactly the one it gets among twenty, whatever the run's length (a
// part of a vector, several vectors, beyond eight of them) and whatever
// its neighbours (one out of the range beside it, not-a-number).
TEST(FlatRoom, ExponentialsOfARunAreEachValuesOwn)
{
    std::vector<double> x;
    for (int i = 0; i < 97; ++i) x.push_back(-60.0 + 0.731 * i - 1e-3 * (i % 7));
    x[5] = -750.0;
    x[41] = std::numeric_limits<double>::quiet_NaN();
    x[66] = 800.0;
    x[90] = -std::numeric_limits<double>::infinity();
    // each value alone, as the fifth of twenty otherwise ordinary ones
    auto alone = [](double v) {
        std::array<double, BandCount> in{}, e{};
        in.fill(-1.5);
        in[4] = v;
        field::ExpBands(in.data(), e.data());
        return e[4];
    };
    for (const int n : {1, 3, 4, 20, 31, 32, 33, 60, 97}) {
        std::vector<double> e(std::size_t(n), -1.0);
        field::ExpValues(x.data(), e.data(), n);
        for (int i = 0; i < n; ++i) {
            const double want = alone(x[std::size_t(i)]);
            if (std::isnan(want)) EXPECT_TRUE(std::isnan(e[std::size_t(i)])) << n << " values, value " << i;
            else EXPECT_EQ(e[std::size_t(i)], want) << n << " values, value " << i;
        }
    }
}
