#pragma once
// A designed zone of the project turned into the sound-field model's input,
// and its predicted level on a 1 ft grid at listener height.
//
// Speakers: the symbols of the zone's plan (arrays::ZonePlan), in plan feet,
// less the stored deletions (a deletion point within 1 ft of a symbol's
// centre removes it). Speakers added by count in the designer have no
// position in the project and are not in the model. A square symbol (the
// higher tap) plays 3 dB above a circle.
//
// Speaker data: the catalogue's acoustic data of the zone's speaker model
// (store/speaker_acoustics.h): sensitivity at 1 m on the axis per band
// turned into sound power with the band's directivity factor,
//   Lw = S + 10*log10(4*pi / Q),
// and the coverage per band. A model without data (a catalogue edited by
// hand) or with values out of range gives no prediction: the zone's error
// names the model.
//
// Assumptions, all TYPICAL values rather than measured data of a product:
//  - ceiling height: "below 12 ft" is 9 ft, "12 ft or higher" is 12 ft, not
//    chosen is 9 ft;
//  - plenum depth: 0.5-1 ft is 0.75 ft, 1-3 ft is 2 ft, 3-6 ft is 4.5 ft,
//    over 6 ft is 7 ft; a speaker above the ceiling faces up 0.5 ft above it
//    (0.25 ft when attached to the frame of a shallow plenum);
//  - ceiling material: fibreglass (also foil-backed) is the fibreglass tile,
//    mineral tile and spline are the mineral-fibre tile, gypsum is gypsum;
//    none chosen is the mineral-fibre tile;
//  - open ceiling: the structure's height (over 20 ft taken as 22 ft) is the
//    deck, the speakers hang facing up at their hang height (2 ft under the
//    deck when none is given) and the room's ceiling is open at that height;
//  - under an access floor: the speaker faces up from the structural floor
//    through the floor panels (a typical 6 dB loss); by mirror symmetry it is
//    a source facing down at the same distance above the listener; cavity
//    6-12 in is 0.75 ft, 12 in or more 1.5 ft;
//  - carpet, typical walls, a furnished office (field::FurnishedOffice),
//    the listener 4 ft above the floor; the zone's outline mirrors its
//    speakers (sound_field.h);
//  - a room beyond field::MaxGridPoints square feet, or a speaker outside
//    the room's rectangle, is refused (the zone's error) before its grid
//    is made;
//  - the project's calibration offset of the zone's ceiling type
//    (ceiling_offsets.h; 0 until commissioning fits one).
#include "acoustics/sound_field.h"
#include "store/catalogue.h"
#include "store/store.h"

#include <QString>

#include <vector>

namespace acoustics {

struct SpeakerData {
    Spectrum powerDb{};  // sound power per band at the lower tap, dB re 1 pW
    field::Directivity directivity;
    bool typical = true;
};

// The model's data from its catalogue row of acoustic data.
SpeakerData SpeakerDataOf(const store::SpeakerAcoustics& a);
// The shipped typical data of a speaker model row (store::SpkrModelRow).
SpeakerData TypicalSpeakerData(int16_t model);
// The data of speaker model row `model` in the catalogue, or "" with the
// reason in *why ("no acoustic data for speaker model MS-8").
bool CatalogueSpeakerData(const store::ProductCatalogue& cat, int model, SpeakerData& out, QString* why);

// Whether zone z has a laid-out array to predict.
bool ZoneHasArray(const store::ProjectRecord& wk, int z);

struct ZoneModel {
    field::Zone zone;
    field::CeilingType ceilingType = field::CeilingType::MineralFibreTile;  // what its offset is kept by
    field::Grid grid;            // 1 ft cells over the room, points at their centres
    std::vector<char> inside;    // per grid point: inside the room's outline
    QString error;               // why the zone cannot be modelled, or empty
};

// The model of zone z of the project data.
ZoneModel ModelOfZone(const store::ProjectRecord& wk, int z);

struct ZoneLevels {
    int zone = 0;
    QString name;  // the zone's descriptor, else its audio function's name
    field::Map map;
    std::vector<char> inside;
    field::MapStats stats;  // over the points inside the room, dBA
    // The energy mean of each band over the points inside the room, in dB
    // (at the reference drive): worked out as the map is predicted, so it
    // holds whether or not the map keeps its band energies.
    Spectrum meanBands{};
    // The mean over the same points of their A-weighted levels, each worked
    // out in double from its band energies (MaskingMeanOf), and how many
    // points it is over (0: not predicted here).
    double meanPointDba = 0;
    std::size_t meanPoints = 0;
    QString error;          // empty on success
    bool ok() const { return error.isEmpty(); }
};

// A cache shares the tables of the sums between zones (field::TableCache).
ZoneLevels PredictZoneLevels(const store::ProjectRecord& wk, int z, field::TableCache* cache = nullptr);
// The same for a model already built (what-if variants, tests); without
// `bands` its map keeps no band energies (field::PredictGrid).
ZoneLevels PredictZoneLevels(const ZoneModel& model, field::TableCache* cache = nullptr, bool bands = true);
// Gives levels predicted from a model the zone's number and shown name.
void NameLevels(const store::ProjectRecord& wk, int z, ZoneLevels& levels);

} // namespace acoustics
