#pragma once
// The speakers a stored design places outside their room. The project file
// is checked with it as it is read (store::SetLoadCheck, registered with the
// capabilities); the prediction refuses such a zone with the same reach.
#include <QStringList>

#include <vector>

namespace store {
struct ProjectRecord;
}

namespace acoustics {

// A speaker's centre may sit this far beyond the room's edge (rounding of
// the layout) and still be in it.
constexpr double SpeakerEdgeToleranceFt = 0.5;

struct SpeakerOutside {
    int zone = 0;
    double xFt = 0, yFt = 0;  // the speaker's place on the zone's plan
};

// The first live (not deleted) speaker of each designed zone that lies
// outside its room, zone by zone.
std::vector<SpeakerOutside> SpeakersOutsideRooms(const store::ProjectRecord& p);

// The same in words, one text a zone, in the project's units: "zone 3
// (OPEN OFFICE) places a speaker at 25.0 ft, 4.0 ft, outside its room of
// 20 x 10 ft". The check the project file reader runs.
QStringList SpeakersOutsideRoomsTexts(const store::ProjectRecord& p);

} // namespace acoustics
