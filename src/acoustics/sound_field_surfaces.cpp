/*
 * Turns a zone described in feet, as the plans are drawn, into what the flat-room field takes in
 * metres and energy factors. It expands octave data to the twenty bands, gives the typical presets
 * for ceilings, floors, walls and the plenum, and turns coverage angles into the cos-power
 * exponent and axial Q. ZoneError checks a zone's heights and values against the ranges these
 * conversions assume. RoomConstants keeps the diffuse room's constant per band for comparison.
 */
#include "acoustics/sound_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The surfaces, speakers and plenum of the sound field: their typical
// presets, the checks of a zone and the flat room they make.
namespace acoustics::field {

namespace {

// Square feet to square metres, about 0.0929.
constexpr double SquareMetresPerSquareFoot = MetresPerFoot * MetresPerFoot;
// Narrower coverages are clamped up to this. Near 0 degrees ln(cos(half)) tends to 0 and n grows
// without bound; at 10 degrees n is already about 364.
constexpr double MinCoverageDeg = 10.0;

// Spectrum is a fixed array, so this is false as soon as any band is NaN or infinite.
bool Finite(const Spectrum& s)
{
    return std::all_of(s.begin(), s.end(), [](double v) { return std::isfinite(v); });
}

// Bounds are inclusive, and a NaN or infinite band fails.
bool Within(const Spectrum& s, double lo, double hi)
{
    return std::all_of(s.begin(), s.end(), [&](double v) { return std::isfinite(v) && v >= lo && v <= hi; });
}

} // namespace

Directivity Directivity::Uniform(double coverageDeg)
{
    Directivity d;
    d.coverageDeg.fill(coverageDeg);
    return d;
}

// A Pattern value outside the four cases falls through to the hemisphere.
Directivity Directivity::Named(Pattern p)
{
    switch (p) {
    case Pattern::Omni: return Uniform(360);
    case Pattern::Hemisphere: return Uniform(180);
    case Pattern::Wide: return Uniform(120);
    case Pattern::Narrow: return Uniform(60);
    }
    return Uniform(180);
}

// g = cos(theta)^n is 0.25 (-6 dB) at half the coverage, so n = ln 0.25 / ln cos(half). For 120
// degrees: half is 60 degrees, cos is 0.5, so n = 2 and Q = 6. For 60 degrees n is about 9.64. At
// 180 or more cos(90 degrees) is 0 and its log has no value, so n is 0.
double PatternExponent(double coverageDeg)
{
    const double c = std::clamp(coverageDeg, MinCoverageDeg, 360.0);
    if (c >= 180.0)
        return 0.0;
    const double half = c / 2.0 * std::numbers::pi / 180.0;
    return std::log(0.25) / std::log(std::cos(half));
}

// 360 or more radiates both halves (Q = 1). Between 180 and 360, n is 0, so Q is 2.
double AxialQ(double coverageDeg)
{
    if (coverageDeg >= 360.0)
        return 1.0;
    return 2.0 * (PatternExponent(coverageDeg) + 1.0);
}

// Bands 0 and 1 both take the 125 Hz value. From band 2 on, k is the octave below and r the step
// within it. Band 5 gives k = 1, r = 1: o[1] plus a third of the way to o[2]. Band 19 gives r = 0,
// so o[7] is never read.
Spectrum FromOctaves(const std::array<double, 7>& o)
{
    // Octave centres are the bands 125 Hz (1), 250 (4), ... 8 kHz (19).
    Spectrum s{};
    for (int b = 0; b < BandCount; ++b) {
        if (b <= 1) {
            s[b] = o[0];
            continue;
        }
        const int k = (b - 1) / 3;
        const int r = (b - 1) % 3;
        s[b] = r == 0 ? o[k] : o[k] + (o[k + 1] - o[k]) * r / 3.0;
    }
    return s;
}

// Each preset is the absorption, then the single-pass transmission loss, per octave, with no
// calibration offset. The open ceiling's zero loss lets plenum sound through at full energy.
Ceiling CeilingPreset(CeilingType t)
{
    switch (t) {
    case CeilingType::MineralFibreTile:
        return {QStringLiteral("Mineral-fibre tile"),
                FromOctaves({0.30, 0.32, 0.52, 0.72, 0.80, 0.78, 0.75}),
                FromOctaves({9, 12, 15, 18, 21, 24, 25}), 0.0, true};
    case CeilingType::FibreglassTile:
        return {QStringLiteral("Fibreglass tile"),
                FromOctaves({0.50, 0.75, 0.95, 0.99, 0.99, 0.99, 0.99}),
                FromOctaves({2, 3, 4, 5, 6, 7, 8}), 0.0, true};
    case CeilingType::Gypsum:
        return {QStringLiteral("Gypsum board"),
                FromOctaves({0.29, 0.10, 0.05, 0.04, 0.07, 0.09, 0.09}),
                FromOctaves({15, 20, 26, 30, 28, 30, 35}), 0.0, true};
    case CeilingType::Open:
        return {QStringLiteral("Open ceiling"),
                FromOctaves({0.05, 0.06, 0.07, 0.08, 0.08, 0.08, 0.08}),
                FromOctaves({0, 0, 0, 0, 0, 0, 0}), 0.0, true};
    }
    return CeilingPreset(CeilingType::MineralFibreTile);
}

Spectrum FloorAbsorption(FloorType t)
{
    if (t == FloorType::Carpet)
        return FromOctaves({0.05, 0.10, 0.20, 0.35, 0.50, 0.60, 0.60});
    return FromOctaves({0.02, 0.03, 0.03, 0.03, 0.03, 0.02, 0.02});
}

Spectrum TypicalWallAbsorption()
{
    return FromOctaves({0.10, 0.08, 0.06, 0.06, 0.07, 0.08, 0.08});
}

Plenum TypicalPlenum(double depthFt)
{
    Plenum p;
    p.depthFt = depthFt;
    p.deckReflection.fill(0.9);
    p.excessDbPerFt = FromOctaves({0.05, 0.08, 0.12, 0.18, 0.25, 0.35, 0.45});
    return p;
}

// The clamp keeps R finite and above 0. a = 0.99 gives 99 S, a = 0.01 gives S/99, and a = 0.5 with
// S = 100 gives 100.
double RoomConstant(double surfaceM2, double meanAbsorption)
{
    const double a = std::clamp(meanAbsorption, 0.01, 0.99);
    return surfaceM2 * a / (1.0 - a);
}

Spectrum RoomConstants(const Room& room, const Ceiling& ceiling)
{
    // A zero area or wall run means the bounding rectangle's. For 30 x 20 x 9 ft this is 600 ft^2
    // (55.7 m^2) of plan and 900 ft^2 (83.6 m^2) of walls.
    const double floorFt2 = room.floorFt2 > 0 ? room.floorFt2 : room.lengthFt * room.widthFt;
    const double runFt = room.wallRunFt > 0 ? room.wallRunFt : 2.0 * (room.lengthFt + room.widthFt);
    const double plan = floorFt2 * SquareMetresPerSquareFoot;
    const double walls = runFt * room.ceilingHeightFt * SquareMetresPerSquareFoot;
    // Floor and ceiling each count the plan area.
    const double total = 2.0 * plan + walls;
    Spectrum r{};
    for (int b = 0; b < BandCount; ++b) {
        // Area-weighted mean of the three surfaces' coefficients.
        const double mean = (plan * ceiling.absorption[b] + plan * room.floorAbsorption[b]
                             + walls * room.wallAbsorption[b]) / total;
        r[b] = RoomConstant(total, mean);
    }
    return r;
}

double Map::BandLevel(int point, int band) const
{
    // Point-major layout: point p's bands start at p * BandCount. This needs a map predicted with
    // bands.
    return EnergyToLevel(bandEnergy[size_t(point) * BandCount + band]);
}

// Returns the first failed check in this order. Tests written as !(x > 0) also reject NaN. The
// room's length and width are needed only with the reverberant term. The plenum is checked only
// when some group faces up.
QString ZoneError(const Zone& zone)
{
    const double listener = zone.listenerHeightFt;
    const Room& room = zone.room;
    if (!std::isfinite(listener) || listener < 0)
        return QStringLiteral("The listener height must be 0 ft or more.");
    if (!std::isfinite(room.ceilingHeightFt) || room.ceilingHeightFt <= listener)
        return QStringLiteral("The ceiling must be above the listener.");
    if (zone.reverberant && (!(room.lengthFt > 0) || !(room.widthFt > 0)
                             || !std::isfinite(room.lengthFt) || !std::isfinite(room.widthFt)))
        return QStringLiteral("The room needs a length and a width above 0 ft.");
    if (!Within(zone.ceiling.absorption, 0, 1) || !Within(room.floorAbsorption, 0, 1) || !Within(room.wallAbsorption, 0, 1))
        return QStringLiteral("Absorption coefficients must be between 0 and 1.");
    if (!(zone.furniture.densityPerM >= 0 && zone.furniture.densityPerM <= 10) || !Within(zone.furniture.absorption, 0, 1))
        return QStringLiteral("The furniture's fitting density must be between 0 and 10 per metre, its absorption between 0 and 1.");
    if (!Within(zone.ceiling.transmissionLossDb, 0, 100))
        return QStringLiteral("The ceiling's transmission loss must be between 0 and 100 dB.");
    if (!std::isfinite(zone.ceiling.offsetDb))
        return QStringLiteral("The ceiling's calibration offset is not a number.");
    const Plenum& p = zone.plenum;
    for (const SpeakerGroup& g : zone.groups) {
        if (!Within(g.powerDb, -50, 200) || !Finite(g.directivity.coverageDeg))
            return QStringLiteral("A speaker's sound power or coverage is missing or out of range.");
        if (!std::isfinite(g.heightFt))
            return QStringLiteral("A speaker has no mounting height.");
        for (const Speaker& s : g.speakers)
            if (!std::isfinite(s.xFt) || !std::isfinite(s.yFt) || !std::isfinite(s.gainDb))
                return QStringLiteral("A speaker has no position or gain.");
        if (g.mounting == Mounting::FacingDown) {
            if (g.heightFt <= listener)
                return QStringLiteral("A speaker facing down must be above the listener.");
        } else {
            if (!std::isfinite(p.depthFt) || !(p.depthFt > 0))
                return QStringLiteral("The plenum needs a depth above 0 ft.");
            // The speaker must sit at or above the ceiling and strictly below the deck.
            if (g.heightFt < room.ceilingHeightFt || g.heightFt >= room.ceilingHeightFt + p.depthFt)
                return QStringLiteral("A speaker facing up must be in the plenum, between the ceiling and the deck.");
            if (!Within(p.deckReflection, 0, 1) || !Within(p.excessDbPerFt, 0, 10))
                return QStringLiteral("The plenum's deck reflection or attenuation is out of range.");
        }
    }
    return {};
}

// Only heights are converted to metres here; the absorptions and furniture pass over per band as
// they are.
FlatRoom FlatRoomOf(const Zone& zone)
{
    FlatRoom r;
    r.heightM = zone.room.ceilingHeightFt * MetresPerFoot;
    r.floorAbsorption = zone.room.floorAbsorption;
    r.ceilingAbsorption = zone.ceiling.absorption;
    r.furniture = zone.furniture;
    r.wallAbsorption = zone.room.wallAbsorption;
    // open: a zone's outline mirrors its speakers (wall images, Prepare)
    // instead of feeding a diffuse term
    return r;
}

PlenumLayer PlenumLayerOf(const Zone& zone)
{
    PlenumLayer p;
    p.depthM = zone.plenum.depthFt * MetresPerFoot;
    p.deckReflection = zone.plenum.deckReflection;
    for (int b = 0; b < BandCount; ++b) {
        // dB per foot -> energy per metre: 10^(-a x / 10) = e^(-a x ln10 / 10)
        p.excessPerM[b] = zone.plenum.excessDbPerFt[b] * std::numbers::ln10 / 10.0 / MetresPerFoot;
        // The loss becomes an energy factor, smaller for a larger loss.
        p.ceilingTransmission[b] = LevelToEnergy(-zone.ceiling.transmissionLossDb[b]);
    }
    return p;
}

FlatSource FlatSourceOf(const SpeakerGroup& g)
{
    FlatSource s;
    s.heightM = g.heightFt * MetresPerFoot;
    s.facingUp = g.mounting == Mounting::FacingUpPlenum;
    for (int b = 0; b < BandCount; ++b) {
        const double cov = g.directivity.coverageDeg[b];
        s.axialQ[b] = AxialQ(cov);
        s.exponent[b] = PatternExponent(cov);
        // Only an omnidirectional coverage radiates behind the front half; otherwise g is 0 there.
        s.rear[b] = cov >= 360.0 ? 1.0 : 0.0;
    }
    return s;
}

} // namespace acoustics::field
