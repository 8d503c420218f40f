#include "acoustics/sound_field.h"
#include "support/office_zone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace sound_field_test {

using namespace acoustics;
using namespace acoustics::field;

namespace {

Spectrum Flat(double v)
{
    Spectrum s;
    s.fill(v);
    return s;
}

// A 40 x 30 ft room, 9 ft ceiling, mineral-fibre tile, carpet, speakers
// facing down at 9 ft; the listener at 4 ft.
Zone Office() { return testsupport::OfficeZone(); }

// Free field: no reverberant term.
Zone FreeField(Pattern p)
{
    Zone z = Office();
    z.reverberant = false;
    z.groups[0].directivity = Directivity::Named(p);
    z.groups[0].speakers = {{0, 0, 0}};
    return z;
}

Grid RoomGrid()
{
    return {0, 0, 1, 41, 31};
}

// 4 x 3 speakers on a 10 ft spacing, symmetric about the room's centre.
std::vector<Speaker> SymmetricLayout()
{
    std::vector<Speaker> s;
    for (double x : {5.0, 15.0, 25.0, 35.0})
        for (double y : {5.0, 15.0, 25.0})
            s.push_back({x, y, 0});
    return s;
}

float At(const Map& m, int ix, int iy)
{
    return m.dBA[size_t(iy) * m.grid.nx + ix];
}

} // namespace

// One omnidirectional source, 5 ft above the listener plane: at 5, 10 and
// 20 ft Lp = Lw + 10*log10(1/(4*pi*r^2)); at 5 ft (1.524 m) 80 - 14.652 =
// 65.348 dB, then -6.02 dB per doubling.
TEST(SoundField, FreeFieldInverseSquare)
{
    const Zone z = FreeField(Pattern::Omni);
    QString error;
    const double at5 = PredictPoint(z, 0, 0, &error)[10];
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const double at10 = PredictPoint(z, std::sqrt(75.0), 0)[10];
    const double at20 = PredictPoint(z, 0, std::sqrt(375.0))[10];
    EXPECT_NEAR(at5, 65.348, 0.01);
    EXPECT_NEAR(at5 - at10, 6.0206, 0.01);
    EXPECT_NEAR(at10 - at20, 6.0206, 0.01);
}

// A directional speaker is -6 dB at half its coverage angle compared with
// the same distance on its axis.
TEST(SoundField, CoverageAngleIsTheMinusSixDecibelWidth)
{
    EXPECT_DOUBLE_EQ(AxialQ(360), 1.0);
    EXPECT_DOUBLE_EQ(AxialQ(180), 2.0);
    const Zone z = FreeField(Pattern::Narrow);  // 60 degrees
    const double h = 5.0;
    const double onAxis = PredictPoint(z, 0, 0)[5];
    // 30 degrees off the axis at distance r = 5 ft: the listener plane is met
    // at r cos 30 below, so move the source instead: compare the same r.
    const double r = h / std::cos(30.0 * M_PI / 180.0);
    const double off = PredictPoint(z, h * std::tan(30.0 * M_PI / 180.0), 0)[5];
    EXPECT_NEAR(onAxis - off, 6.0206 + 20.0 * std::log10(r / h), 0.01);
}

// N equal sources at the same distance: +10*log10(N), every path alike
// (about the room's centre, so that their wall images match too).
TEST(SoundField, EqualSourcesAddTenLogN)
{
    Zone one = Office();
    one.groups[0].speakers = {{23, 19, 0}};
    Zone four = Office();
    four.groups[0].speakers = {{23, 19, 0}, {17, 19, 0}, {23, 11, 0}, {17, 11, 0}};
    const Spectrum a = PredictPoint(one, 20, 15);
    const Spectrum b = PredictPoint(four, 20, 15);
    for (int i = 0; i < BandCount; ++i)
        EXPECT_NEAR(b[i] - a[i], 10.0 * std::log10(4.0), 0.01) << NominalCentres[i];
}

TEST(SoundField, SymmetricLayoutGivesASymmetricMap)
{
    Zone z = Office();
    z.groups[0].speakers = SymmetricLayout();
    const Prediction p = PredictGrid(z, RoomGrid());
    ASSERT_TRUE(p.ok()) << p.Why().toStdString();
    for (int iy = 0; iy < 31; ++iy)
        for (int ix = 0; ix < 41; ++ix) {
            EXPECT_NEAR(At(*p, ix, iy), At(*p, 40 - ix, iy), 0.01) << ix << "," << iy;
            EXPECT_NEAR(At(*p, ix, iy), At(*p, ix, 30 - iy), 0.01) << ix << "," << iy;
        }
}

TEST(SoundField, DeletingASpeakerNeverRaisesTheLevelAndLowersItMostNearby)
{
    Zone full = Office();
    full.groups[0].speakers = SymmetricLayout();
    Zone less = full;
    const Speaker gone = less.groups[0].speakers[4];  // (15, 15)
    less.groups[0].speakers.erase(less.groups[0].speakers.begin() + 4);
    const Prediction a = PredictGrid(full, RoomGrid());
    const Prediction b = PredictGrid(less, RoomGrid());
    ASSERT_TRUE(a.ok() && b.ok());
    double biggest = -1;
    size_t where = 0;
    for (size_t k = 0; k < a->dBA.size(); ++k) {
        const double drop = a->dBA[k] - b->dBA[k];
        EXPECT_GE(drop, -1e-4) << k;
        if (drop > biggest) {
            biggest = drop;
            where = k;
        }
    }
    EXPECT_GT(biggest, 1.0);
    EXPECT_EQ(int(where % 41), int(gone.xFt));
    EXPECT_EQ(int(where / 41), int(gone.yFt));
    // The statistics see the hole.
    const MapStats sa = Statistics(a->dBA), sb = Statistics(b->dBA);
    EXPECT_LT(sb.mean, sa.mean);
    EXPECT_GT(sb.spread, sa.spread);
}

// The room constant of the diffuse room, kept for comparison: room 40 x 30
// x 9 ft, every surface a = 0.2: S = 2*1200 + 2*70*9 = 3660 ft^2 =
// 340.025 m^2, R = 340.025 * 0.2 / 0.8 = 85.006 m^2.
TEST(SoundField, RoomConstantOfAllSurfaces)
{
    Zone z = Office();
    z.ceiling.absorption = Flat(0.2);
    z.room.floorAbsorption = Flat(0.2);
    z.room.wallAbsorption = Flat(0.2);
    EXPECT_NEAR(RoomConstants(z.room, z.ceiling)[3], 85.006, 0.001);
}

// A wall mirrors the speakers near it: at the wall, a speaker 5 ft away and
// its image 5 ft beyond give (1 + (1 - a_wall)) times the speaker's own
// energy, band by band (the room otherwise so large that no other wall is
// near); a speaker outside the room has no image.
TEST(SoundField, WallsMirrorTheSpeakersNearThem)
{
    Zone far = Office();
    far.room.lengthFt = far.room.widthFt = 2000;
    far.groups[0].speakers = {{1000, 1000, 0}};
    Zone near = far;
    near.groups[0].speakers = {{5, 1000, 0}};
    const Spectrum alone = PredictPoint(far, 995, 1000);
    const Spectrum atWall = PredictPoint(near, 0, 1000);
    for (int b = 0; b < BandCount; ++b)
        EXPECT_NEAR(atWall[b] - alone[b], 10.0 * std::log10(2.0 - near.room.wallAbsorption[b]), 0.01)
            << NominalCentres[b];
    Zone outside = far;
    outside.groups[0].speakers = {{-5, 1000, 0}};
    const Spectrum beyond = PredictPoint(outside, 0, 1000);
    for (int b = 0; b < BandCount; ++b)
        EXPECT_NEAR(beyond[b], alone[b], 0.01) << NominalCentres[b];
}

// Facing up into a 3 ft plenum over a 9 ft mineral-fibre ceiling, speaker
// at 10 ft, hemispherical (Q = 2), reflections and build-up off, 1 kHz
// band: deck at 12 ft, image source at 14 ft, 10 ft (3.048 m) above the
// listener. Below the speaker: 80 + 10*log10(0.9) [deck] - 18 [tile TL at
// 1 kHz] + 10*log10(2/(4*pi*3.048^2)) = 80 - 0.458 - 18 - 17.662 = 43.880 dB.
// 10 ft to the side: image path sqrt(10^2 + 10^2) = 14.142 ft = 4.3105 m;
// along the plenum the obstructions' 0.18 dB/ft and the tile's back as a
// duct lining, 1.05 * 0.72^1.4 / 0.9144 m = 0.7250 dB/m = 0.2210 dB/ft,
// over the whole 10 ft: 1.8 + 2.210 = 4.010 dB:
//   80 - 0.458 - 18 - 4.010 + 10*log10(2/(4*pi*4.3105^2)) = 36.860 dB.
// A calibration offset of +2 dB on the ceiling type adds 2 dB.
TEST(SoundField, PlenumPathWorkedByHand)
{
    Zone z = Office();
    z.reverberant = false;
    z.groups[0].mounting = Mounting::FacingUpPlenum;
    z.groups[0].heightFt = 10;
    z.groups[0].directivity = Directivity::Named(Pattern::Hemisphere);
    z.groups[0].speakers = {{0, 0, 0}};
    EXPECT_NEAR(PredictPoint(z, 0, 0)[10], 43.880, 0.01);
    EXPECT_NEAR(PredictPoint(z, 10, 0)[10], 36.860, 0.01);
    z.ceiling.offsetDb = 2;
    EXPECT_NEAR(PredictPoint(z, 10, 0)[10], 38.860, 0.01);
    // A deeper plenum lowers the level below the speaker.
    Zone deeper = z;
    deeper.plenum.depthFt = 5;
    EXPECT_LT(PredictPoint(deeper, 0, 0)[10], PredictPoint(z, 0, 0)[10]);
}

TEST(SoundField, StatisticsOfAMap)
{
    const MapStats s = Statistics({40.0f, 41.0f, 42.0f, 45.0f});
    EXPECT_DOUBLE_EQ(s.mean, 42.0);
    EXPECT_DOUBLE_EQ(s.min, 40.0);
    EXPECT_DOUBLE_EQ(s.max, 45.0);
    EXPECT_DOUBLE_EQ(s.spread, 5.0);
    EXPECT_DOUBLE_EQ(s.withinOneDbPct, 50.0);
}

TEST(SoundField, BadZonesAreRefusedNotPredicted)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Zone below = Office();
    below.groups[0].heightFt = 3;
    Zone noPower = Office();
    noPower.groups[0].powerDb[4] = nan;
    Zone outsidePlenum = Office();
    outsidePlenum.groups[0].mounting = Mounting::FacingUpPlenum;
    outsidePlenum.groups[0].heightFt = 13;
    Zone badTile = Office();
    badTile.ceiling.absorption[0] = 1.5;
    Zone noRoom = Office();
    noRoom.room.lengthFt = 0;
    Zone lostSpeaker = Office();
    lostSpeaker.groups[0].speakers = {{nan, 0, 0}};
    for (const Zone* z : {&below, &noPower, &outsidePlenum, &badTile, &noRoom, &lostSpeaker}) {
        const Prediction p = PredictGrid(*z, RoomGrid());
        EXPECT_FALSE(p.ok());
        EXPECT_THROW((void)p.value(), std::logic_error) << "no map comes with a refusal";
    }
    EXPECT_FALSE(PredictGrid(Office(), Grid{0, 0, 1, 0, 10}).ok());
    EXPECT_FALSE(PredictGrid(Office(), Grid{0, 0, 0, 10, 10}).ok());
    EXPECT_FALSE(PredictGrid(Office(), Grid{0, 0, 1, 100000, 100000}).ok());
}

// The map's sums (eight bands an instruction where the processor has
// 256-bit vectors) and the point's sums (four) are the same operations in
// the same order: every band of every point equal to the last bit, over
// runs of more than 128 speakers, the walls' images near the walls, a
// second group above the ceiling and speakers on the higher tap.
TEST(SoundField, TheMapsSumsEqualThePointsSumsToTheLastBit)
{
    Zone z = Office();
    for (int ix = 0; ix < 15; ++ix)
        for (int iy = 0; iy < 10; ++iy)
            z.groups[0].speakers.push_back({1.0 + 2.6 * ix, 1.5 + 3.0 * iy, (ix + iy) % 3 == 0 ? 3.0103 : 0.0});
    SpeakerGroup up = z.groups[0];
    up.mounting = Mounting::FacingUpPlenum;
    up.heightFt = 9.5;
    up.feedsRoom = false;
    up.speakers = {{3, 4, 0}, {37, 26, 0}, {20, 15, 0}};
    z.groups.push_back(up);
    const Grid grid{0.5, 0.5, 1.0, 40, 30};
    const Prediction map = PredictGrid(z, grid);
    ASSERT_TRUE(map.ok()) << map.Why().toStdString();
    std::vector<std::array<double, 2>> points;
    for (int iy = 0; iy < grid.ny; ++iy)
        for (int ix = 0; ix < grid.nx; ++ix) points.push_back({grid.x0Ft + ix, grid.y0Ft + iy});
    QString error;
    const std::vector<Spectrum> each = PredictPoints(z, points, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(each.size(), points.size());
    int differ = 0;
    for (std::size_t k = 0; k < points.size(); ++k)
        for (int b = 0; b < BandCount; ++b)
            differ += each[k][b] != map->BandLevel(int(k), b);
    EXPECT_EQ(differ, 0);
}

// The sums a zone's prediction runs, as the benchmarks' anchors take them:
// summed by hand as SumsOf describes, they give the map's band energies;
// the speakers near the walls add their images there; a refused zone has
// no sums.
TEST(SoundField, TheSumsOfAZoneAreTheMapsSums)
{
    Zone z = Office();
    z.groups[0].speakers = SymmetricLayout();
    z.groups[0].speakers.push_back({2, 3, 3.0103});  // near a corner, the higher tap
    const Grid grid{0.5, 0.5, 1.0, 40, 30};
    const Prediction map = PredictGrid(z, grid);
    ASSERT_TRUE(map.ok());
    const SummedField sums = SumsOf(z);
    ASSERT_TRUE(sums.error.isEmpty());
    ASSERT_GT(sums.groups.size(), 1u);  // the speakers and their images in the walls
    EXPECT_EQ(SummedSources(z), [&] {
        int n = 0;
        for (const SummedGroup& g : sums.groups) n += int(g.xs.size());
        return n;
    }());
    int differ = 0;
    for (int iy = 0; iy < grid.ny; ++iy)
        for (int ix = 0; ix < grid.nx; ++ix) {
            const float x = float(grid.x0Ft + ix), y = float(grid.y0Ft + iy);
            std::array<double, BandCount> e{};
            for (int b = 0; b < BandCount; ++b) e[size_t(b)] = sums.base[size_t(b)];
            for (const SummedGroup& g : sums.groups) {
                if (!((x < g.nearX0 || x > g.nearX1) && (y < g.nearY0 || y > g.nearY1))) continue;
                for (std::size_t s = 0; s < g.xs.size(); ++s) {
                    const double dx = x - g.xs[s], dy = y - g.ys[s];
                    const double u = SumTableSteps * g.h2 / (dx * dx + dy * dy + g.h2);
                    const int i = std::min(int(u), SumTableSteps - 1);
                    const float* row = g.table.get() + std::size_t(i) * 2 * BandCount;
                    for (int b = 0; b < BandCount; ++b)
                        e[size_t(b)] += g.gains[s] * (row[b] + (u - i) * row[BandCount + b]);
                }
            }
            const std::size_t k = std::size_t(iy) * std::size_t(grid.nx) + std::size_t(ix);
            for (int b = 0; b < BandCount; ++b)
                differ += !(std::abs(map->bandEnergy[k * BandCount + size_t(b)] - e[size_t(b)]) <= 1e-5 * e[size_t(b)]);
        }
    EXPECT_EQ(differ, 0);
    Zone bad = z;
    bad.listenerHeightFt = -1;
    const SummedField none = SumsOf(bad);
    EXPECT_FALSE(none.error.isEmpty());
    EXPECT_TRUE(none.groups.empty());
}

}  // namespace sound_field_test
