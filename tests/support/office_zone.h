#pragma once
// A zone of the acoustic model for the tests: a 40 x 30 ft room, 9 ft
// ceiling, mineral-fibre tile, carpet, typical walls and a 3 ft plenum; one
// group of speakers (80 dB in every band, wide pattern, facing down at 9 ft)
// with no speaker placed yet; the listener at 4 ft.
#include "acoustics/sound_field.h"

namespace testsupport {

inline acoustics::field::Zone OfficeZone()
{
    using namespace acoustics::field;
    Zone z;
    z.room.lengthFt = 40;
    z.room.widthFt = 30;
    z.room.ceilingHeightFt = 9;
    z.room.floorAbsorption = FloorAbsorption(FloorType::Carpet);
    z.room.wallAbsorption = TypicalWallAbsorption();
    z.ceiling = CeilingPreset(CeilingType::MineralFibreTile);
    z.plenum = TypicalPlenum(3);
    SpeakerGroup g;
    g.powerDb.fill(80);
    g.directivity = Directivity::Named(Pattern::Wide);
    g.heightFt = 9;
    z.groups.push_back(g);
    return z;
}

} // namespace testsupport
