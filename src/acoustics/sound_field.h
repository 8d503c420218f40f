// The predicted masking sound field of a zone: third-octave energy sums over
// every speaker of the zone at the points of a grid at listener height.
//
// Units: positions and heights in feet (as the plans are drawn); the
// acoustic formulas work in metres internally. Sound power levels Lw in dB
// re 1 pW, sound pressure levels Lp in dB re 20 uPa, so that for one source
// in free space
//   Lp = Lw + 10*log10(Q*g(theta) / (4*pi*r^2))    r in m.
//
// The room is a flat room (flat_room.h): an open-plan office between its
// floor and its ceiling, furnished, not a diffuse space. Each speaker's
// sound reaches a listener by the direct path and its images in the floor
// and the ceiling, each surface with its absorption per band, thinned by
// the furniture; by the furniture's scattered field, which falls off with
// distance; and, in a closed room, by a reverberant term of that room
// alone fed by what reaches its walls.
// Speakers facing up into a plenum: their sound reaches the ceiling's back
// by the deck's images (deck and ceiling-back reflections), with the
// excess attenuation per band along the plenum, passes the ceiling's
// transmission loss and goes on to the listener with the room's own images;
// the plenum's reverberant build-up passes the same loss and radiates from
// the ceiling into the room.
//
// Directivity: the intensity off the axis is g(theta) = cos(theta)^n within
// the front half and 0 behind it, with n fitted so that g is -6 dB at half
// the coverage angle; the axial directivity factor is then Q = 2(n+1). A
// coverage of 180 degrees or more is a hemisphere (n = 0, Q = 2); 360 is
// omnidirectional (Q = 1).
#pragma once

#include "acoustics/bands.h"
#include "acoustics/flat_room.h"
#include "platform/outcome.h"

#include <QString>

#include <memory>
#include <vector>

namespace acoustics::field {

constexpr double MetresPerFoot = 0.3048;
constexpr double DefaultListenerHeightFt = 4.0;
// Most points of one prediction's grid (a 1 ft grid: square feet).
constexpr int MaxGridPoints = 4'000'000;

enum class Pattern { Omni, Hemisphere, Wide, Narrow };

struct Directivity {
    Spectrum coverageDeg{};  // between the -6 dB points, per band; 10 .. 360

    static Directivity Uniform(double coverageDeg);
    // Omni 360, hemisphere 180, wide 120, narrow 60 degrees in every band.
    static Directivity Named(Pattern p);
};

// cos-power exponent n and axial directivity factor Q of a coverage angle.
double PatternExponent(double coverageDeg);
double AxialQ(double coverageDeg);

enum class Mounting { FacingDown, FacingUpPlenum };

// Presets of the surfaces, typical published values (marked typical).
enum class CeilingType { MineralFibreTile, FibreglassTile, Gypsum, Open };
enum class FloorType { Carpet, HardFloor };

struct Ceiling {
    QString name;
    Spectrum absorption{};          // random-incidence absorption coefficient
    Spectrum transmissionLossDb{};  // single pass through the ceiling
    double offsetDb = 0.0;          // calibration offset, fitted from measurements
    bool typical = true;
};
Ceiling CeilingPreset(CeilingType t);
Spectrum FloorAbsorption(FloorType t);
// Walls: painted gypsum board with some glazing and furniture (typical).
Spectrum TypicalWallAbsorption();
// Expands octave values at 125, 250, 500, 1k, 2k, 4k and 8k Hz to the
// twenty bands (linear in log frequency, 100 Hz taken as 125 Hz).
Spectrum FromOctaves(const std::array<double, 7>& octaves);

struct Room {
    double lengthFt = 0, widthFt = 0, ceilingHeightFt = 9;
    // A room of any outline: its floor area and the length of its walls
    // (holes' included) for the room constant; 0: the rectangle's. The wall
    // images stay those of the bounding rectangle.
    double floorFt2 = 0, wallRunFt = 0;
    Spectrum floorAbsorption{}, wallAbsorption{};
};

struct Plenum {
    double depthFt = 3;               // ceiling to deck
    Spectrum deckReflection{};        // energy reflected by the deck, 0 .. 1
    Spectrum excessDbPerFt{};         // along the plenum, per foot of horizontal travel
};
Plenum TypicalPlenum(double depthFt);

struct Speaker {
    double xFt = 0, yFt = 0;
    double gainDb = 0;  // tap or trim relative to the model's power
};

// Speakers of one model at one mounting height.
struct SpeakerGroup {
    Spectrum powerDb{};  // sound power level per band, dB re 1 pW
    Directivity directivity = Directivity::Named(Pattern::Hemisphere);
    Mounting mounting = Mounting::FacingDown;
    double heightFt = 9;  // of the speaker above the floor
    std::vector<Speaker> speakers;
    // Whether its sound feeds the room's reverberant term (its walls): a
    // neighbouring zone's speakers leaking through the shared ceiling void
    // add their paths through the plenum and its build-up only.
    bool feedsRoom = true;
};

struct Grid {
    double x0Ft = 0, y0Ft = 0, stepFt = 1;
    int nx = 0, ny = 0;
};

struct Zone {
    std::vector<SpeakerGroup> groups;
    Room room;
    Ceiling ceiling;
    Plenum plenum;
    Furniture furniture = FurnishedOffice();
    double listenerHeightFt = DefaultListenerHeightFt;
    bool direct = true;       // the direct path and its images (through the plenum)
    // the reflected and scattered sound: the images beyond the first path,
    // the furniture's and the plenum's build-up, the walls; without it a
    // speaker is a free source (and one above the ceiling its deck image)
    bool reverberant = true;
};

// The zone's room, plenum and a group's source as the flat-room field
// takes them (metres).
FlatRoom FlatRoomOf(const Zone& zone);
PlenumLayer PlenumLayerOf(const Zone& zone);
FlatSource FlatSourceOf(const SpeakerGroup& g);

// Room constant R = S*a/(1 - a) in m^2 (S in m^2, a the mean absorption,
// kept within 0.01 .. 0.99): the diffuse room's 4/R, kept for comparison.
double RoomConstant(double surfaceM2, double meanAbsorption);
// Per band: surfaces of the room in m^2 with their absorption.
Spectrum RoomConstants(const Room& room, const Ceiling& ceiling);

struct Map {
    Grid grid;
    std::vector<float> bandEnergy;  // point-major, BandCount per point
    std::vector<float> dBA;         // per point, row by row (y, then x)
    double BandLevel(int point, int band) const;
};

// The map, or why the zone or the grid cannot be predicted.
using Prediction = platform::Outcome<Map>;

// Why a zone cannot be predicted (heights, sizes, values out of range), or
// an empty text.
QString ZoneError(const Zone& zone);

// The per-speaker-group tables of the sums, kept for the zones predicted
// after: zones with the same speaker data, heights and surfaces share one
// (a project's zones mostly do). One cache serves one run over a project;
// it holds what it was given and is never wrong, only larger.
class TableCache {
public:
    TableCache();
    ~TableCache();
    TableCache(const TableCache&) = delete;
    TableCache& operator=(const TableCache&) = delete;
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries;
};

// The energy of each band summed over the points of a grid that a mask
// marks, as the prediction sums them (each point's float energies added in
// double, point after point), and how many points: what an energy mean of
// the bands over a room takes, without the map keeping its bands.
struct BandSums {
    std::array<double, BandCount> energy{};
    std::size_t points = 0;
    // The points' A-weighted levels summed, each worked out in double from
    // its band energies (the masking mean's figure: masking_mean.h).
    double dBA = 0;
};

// Without `bands` the map keeps only its A-weighted levels (bandEnergy
// empty): the same dBA, without twenty floats a point kept. With `sums`,
// the band energies of the points that `mask` marks (a point beyond the
// mask's end counts as marked) are added into it.
Prediction PredictGrid(const Zone& zone, const Grid& grid, TableCache* cache = nullptr, bool bands = true,
                       const std::vector<char>* mask = nullptr, BandSums* sums = nullptr);
// The band levels (dB) at one point at listener height; empty error on success.
Spectrum PredictPoint(const Zone& zone, double xFt, double yFt, QString* error = nullptr);
// The band levels at each of several points (x, y in ft), the zone prepared
// once for all of them; empty error on success (then one spectrum a point).
std::vector<Spectrum> PredictPoints(const Zone& zone, const std::vector<std::array<double, 2>>& points,
                                    QString* error = nullptr);

// How many sources the sums of a zone take at each point: its speakers and
// their wall images (for the benchmarks' anchors).
int SummedSources(const Zone& zone);

// The sums of a prediction as it runs them, for the benchmarks' anchors:
// per group (a zone's speakers of one model and height, or their images in
// one wall or corner), the sources with their gains, the table of the
// group's distance law over c = h^2 / (d^2 + h^2) and the box outside which
// the group is summed (a wall's images only near that wall). A point's band
// energies are `base` plus, for each group summed there and each of its
// sources, with u = SumTableSteps * c, i = min(int(u), SumTableSteps - 1),
//   gain * row_i + (gain * (u - i)) * slope_i
// where table row i holds the twenty values at c = i / SumTableSteps and
// then the twenty slopes to the next step.
constexpr int SumTableSteps = 1024;
// SumTableSteps rows of 2 x BandCount floats
using SumTable = std::shared_ptr<const float[]>;
struct SummedGroup {
    float h2 = 1;  // vertical distance squared (ft^2) of the group's first path to the listener plane
    SumTable table;
    std::vector<float> xs, ys, gains;
    // summed at (x, y) when (x < nearX0 or x > nearX1) and (y < nearY0 or y > nearY1)
    float nearX0 = 0, nearX1 = 0, nearY0 = 0, nearY1 = 0;
};
struct SummedField {
    std::vector<SummedGroup> groups;
    std::array<float, BandCount> base{};  // energy at every point before the sources
    QString error;                        // the zone's error: no groups then
};
SummedField SumsOf(const Zone& zone);

struct MapStats {
    double mean = 0, min = 0, max = 0, spread = 0;
    double withinOneDbPct = 0;  // share of the points within +-1 dB of the mean
};
MapStats Statistics(const std::vector<float>& levels);

} // namespace acoustics::field
