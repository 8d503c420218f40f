// The sound field of a flat room: a room much wider than it is high (an
// open-plan office), its floor and ceiling parallel planes, the space
// between them filled with furniture, and, above a suspended ceiling, a
// second flat room (the plenum) between the ceiling's back and the deck.
//
// Units: metres; energies per band as the ratio of the mean-square pressure
// to the source's sound power in the convention of sound_field.h, so that
//   Lp = Lw + 10*log10(E)      (E in 1/m^2; a free point source E = Q/(4 pi r^2)).
//
// The paths from a point source to a receiver at horizontal distance r:
//  - specular: the direct sound and its images in the floor and the ceiling
//    (and, for a source in the plenum, in the deck and the ceiling's back,
//    then through the ceiling with its transmission coefficient and on to
//    the receiver with the room's own images). An image of order k carries
//    the product of the energy reflection coefficients (1 - absorption) of
//    the planes it was mirrored in, leaves the source at the angle of the
//    unfolded straight line (plane mirrors keep the angle) and spreads over
//    the whole unfolded length L. Along the part of its path in the room,
//    furniture scatters it out of the specular beam: exp(-q L_room) with q
//    the fitting density (scattering cross-section per volume, 1/m). A
//    ceiling radiates what falls on it near the receiver, so a path from
//    the plenum runs the whole horizontal distance along it: the plenum's
//    excess attenuation (its obstructions) and the ceiling's back as the
//    lining of a flat duct (Sabine: 1.05 a^1.4 P/S dB per unit length,
//    P/S = 1/depth) act over r. A chain is summed until its images fall
//    below 1e-4 of the direct sound (1e-3 of the first path in a plenum);
//    a chain that barely decays (both planes nearly hard) is closed by the
//    integral of its tail, so no absorption gives the two-dimensional limit
//    E -> 1 / (4 H r).
//  - scattered: what the furniture scatters out of the specular field and
//    does not absorb spreads through the room's height as a diffuse
//    field in the layer (Kuttruff's flat room with fittings; the diffusion
//    equation in the layer): energy density
//      w(r) = Ps / (2 pi D H) K0(d / l),  D = c / (3 q),  l = sqrt(D / sigma)
//    with sigma = c ((a_floor + a_ceiling) / (4 H) + q a_fittings), the
//    scattered power Ps = W (1 - a_fittings) q / (q + (a_floor + a_ceiling) / (4 H))
//    and d = sqrt(r^2 + (H/2)^2) (the diffusion picture does not hold
//    within about half the room's height of the source).
//  - the plenum's own reverberant build-up: the same diffusion in the
//    plenum, with the plenum's obstructions as its fittings (their density
//    the plenum's excess attenuation along it, a tenth of what they
//    intercept absorbed) and the ceiling's back and
//    the deck as its planes; the ceiling transmits tau of the energy that
//    falls on it (diffuse incidence, c w / 4) and radiates it into the room
//    as a Lambert surface, which the floor and the ceiling reflect in turn.
//  - walls (a closed room only): the flat-room field that reaches the walls
//    (the share surviving the mean chord of the room, pi A / P) is
//    reflected once (the walls' images, which the masking field sums over
//    its speakers near a wall) and then feeds a reverberant field of that
//    room alone: (1 - a_walls) 4 (1 - a_mean) / (S a_mean).
// Screens are not part of the room: the caller applies a screen's
// insertion loss to the paths it blocks (TransferParts::direct and
// TransferParts::floor).
#pragma once

#include "acoustics/bands.h"

#include <vector>

namespace acoustics::field {

// Furniture of a room: fitting density q (1/m) and the fittings' absorption.
struct Furniture {
    double densityPerM = 0.0;
    Spectrum absorption{};
};
// Workstations with their screens, storage and chairs in an open-plan
// office: q = 0.15 1/m, absorption 0.2 .. 0.45 (typical).
Furniture FurnishedOffice();
Furniture EmptyRoom();

struct FlatRoom {
    double heightM = 2.7;
    Spectrum floorAbsorption{};
    Spectrum ceilingAbsorption{};
    Furniture furniture;
    // A closed room: its plan and walls (0 x 0: an open office, no walls).
    double lengthM = 0, widthM = 0;
    Spectrum wallAbsorption{};
};

// A typical furnished open-plan office (2.7 m, carpet, mineral-fibre tile).
FlatRoom TypicalOpenOffice();

// The energies of one source-receiver pair by path (E per band, 1/m^2).
struct TransferParts {
    Spectrum direct{};     // the direct sound (through the furniture)
    Spectrum floor{};      // the first floor reflection
    Spectrum reflected{};  // every other image (ceiling, higher orders)
    Spectrum scattered{};  // the furniture's scattered field
    Spectrum walls{};      // a closed room's reverberant term
    Spectrum Total() const;
};

// An omnidirectional point source at sourceHeightM, a receiver at
// receiverHeightM, rM apart horizontally, in the same furnished flat room.
// Heights are clamped into (0, heightM].
TransferParts FlatRoomTransferParts(const FlatRoom& room, double rM, double sourceHeightM, double receiverHeightM);
// 10*log10 of the total per band: Lp - Lw in dB.
Spectrum FlatRoomTransferDb(const FlatRoom& room, double rM, double sourceHeightM, double receiverHeightM);

// ---------------------------------------------------------------------------
// The general form the masking field is summed with (sound_field.cpp).

// A source with a cos^n pattern about its axis (facing down, or up into a
// plenum): axial directivity factor Q and exponent n per band, n = 0 and
// Q = 1 for an omnidirectional source.
struct FlatSource {
    double heightM = 0;    // above the floor
    bool facingUp = false;
    Spectrum axialQ{};     // on the axis
    Spectrum exponent{};   // n of cos^n within the front half
    Spectrum rear{};       // weight of the rays behind it: 1 omnidirectional, 0 a baffled speaker
    static FlatSource Omni(double heightM);
};

// The plenum above the ceiling: its depth, the deck's energy reflection, the
// excess attenuation of its obstructions along it (energy, 1/m of
// horizontal travel; the ceiling's lining adds its own) and the ceiling's
// transmission coefficient (10^(-TL/10)).
struct PlenumLayer {
    double depthM = 0.9;
    Spectrum deckReflection{};
    Spectrum excessPerM{};
    Spectrum ceilingTransmission{};
};

// What a sum includes.
struct FlatPaths {
    bool specular = true;     // the direct sound and its images
    bool reflections = true;  // images beyond the direct one (and the plenum's first deck image)
    bool scattered = true;    // the furniture's and the plenum's build-up
};

// The paths of one source to receivers at one height, prepared once and
// evaluated at any horizontal distance. A source above the ceiling (at or
// above heightM) needs the plenum; with a plenum the ceiling also lets
// through what its transmission coefficient says (an open ceiling: all).
class FlatRoomField {
public:
    FlatRoomField(const FlatRoom& room, const FlatSource& source, double receiverHeightM,
                  const PlenumLayer* plenum = nullptr, FlatPaths paths = {});
    // Energies per band at horizontal distance rM, added to parts.
    void Evaluate(double rM, TransferParts& parts) const;
    // Their total without the walls' term (the same at every point).
    Spectrum Energy(double rM) const;
    // A closed room's reverberant term of this source (0 without walls).
    const Spectrum& WallsEnergy() const { return walls_; }
    // The share of the source's power that reaches the room (1 in the room,
    // through the ceiling from a plenum), per band.
    const Spectrum& PowerIntoRoom() const { return intoRoom_; }
    std::size_t ImageCount() const { return images_.size(); }

    struct Image {
        double v = 0;          // unfolded vertical distance to the receiver (m)
        double roomShare = 1;  // share of the path below the ceiling
        double plenumShare = 0;
        int kind = 0;          // 0 direct, 1 first floor reflection, 2 other
        bool up = false;       // leaves the source upwards
        Spectrum factor{};     // reflections and transmission
        // the chain's tail beyond this image: ratio per further image pair
        // and the pair's vertical step (0: none)
        Spectrum tailRatio{};
        double tailStep = 0;
        // made from the source once its images are known: whether the
        // image leaves the source's front, and per band whether it is
        // summed, its weight (Q, behind the source times its rear weight)
        // times its factor, and whether its pattern applies (cos^n, n > 0)
        bool front = false;
        Spectrum weighted{};
        std::array<bool, BandCount> summed{}, patterned{};
    };

private:
    struct Surfaces {  // per band: floor and ceiling reflection and absorption, the furniture's absorption
        Spectrum rf{}, rc{}, af{}, ac{}, afit{};
    };
    static Surfaces SurfacesOf(const FlatRoom& room, const PlenumLayer* plenum);
    void addImage(double v, double roomShare, double plenumShare, int kind, bool up, const Spectrum& factor);
    void addRoomImages(double hr, const Surfaces& s, double q);
    void addPlenumImages(const PlenumLayer& plenum, double hr, const Surfaces& s, double q);
    void setPlenumFields(const PlenumLayer& plenum, double hr, const Surfaces& s);
    void setScatteredField(const Surfaces& s, double q);
    void setWallsField(const Surfaces& s, double q);
    void weighImages();

    FlatRoom room_;
    FlatSource source_;
    double receiverM_ = 0;
    bool inPlenum_ = false;
    bool directional_ = false;
    PlenumLayer plenum_;
    Spectrum plenumExcess_{};
    FlatPaths paths_;
    std::vector<Image> images_;
    Spectrum intoRoom_{};
    Spectrum walls_{};
    // scattered terms: E = coef * K0(sqrt(r^2 + d0^2) / l)
    Spectrum scatterCoef_{}, scatterLength_{};
    double scatterD0_ = 0;
    Spectrum plenumCoef_{}, plenumLength_{};
    double plenumD0_ = 0;
    // n / 2 of the pattern cos^n per band (0: no pattern in the band)
    Spectrum halfExponent_{};
};

// e^x of each of the twenty values x[0 .. BandCount) into out, within one
// unit of the last place (the vector form of the field's sums).
void ExpBands(const double* x, double* out);
// The same for the n values x[0 .. n): each value's e^x is the one
// ExpBands gives it, however many are taken together.
void ExpValues(const double* x, double* out, int n);

// The modified Bessel function K0 (x > 0), to about 1e-7 relative.
double BesselK0(double x);

// The share of a flat-room field's power that reaches the walls of a room
// of plan area A and perimeter P when it decays as exp(-x / l) along its
// horizontal travel: (l P / (pi A)) (1 - exp(-pi A / (l P))).
double WallShare(double areaM2, double perimeterM, double decayLengthM);

} // namespace acoustics::field
