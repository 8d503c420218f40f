#pragma once
// The choices of the designer's condition lists and boxes (plenum depth,
// ceiling material and height, floor cavity, batts) and of the added
// speakers: what each writes into the zone of the edit buffer, and the
// question or note the window shows with it. The conditions panel asks the
// rule and shows what it returns; it writes no field itself.
#include <cstdint>
#include <optional>

#include "platform/message.h"

namespace store {
struct ProjectRecord;
}

namespace arrays {

// What a condition choice asks of the window: a question whose answer
// goes back to the rule named with it, or a note to show.
struct ConditionChoice {
    // The plenum over 6 ft: Yes puts the masking speakers on top of the
    // tiles (SetTilesModel).
    std::optional<platform::Message> TilesQuestion;
    // A shallow plenum or cavity in the second rave-vezudu system: its
    // self-contained masker is pointed horizontally.
    std::optional<platform::Message> OrientationNote;
};

// A shallow plenum or floor cavity: the low-profile speaker, or for the
// second rave-vezudu system's maskers the advice to point them sideways.
std::optional<platform::Message> ShallowSpaceSpeaker(store::ProjectRecord& wk, int z);

// Plenum depth code c (store::PlenumDepthCode, 1..4) chosen for zone z.
ConditionChoice ChoosePlenumDepth(store::ProjectRecord& wk, int z, int16_t c);
// The answer to ConditionChoice::TilesQuestion.
void SetTilesModel(store::ProjectRecord& wk, int z, bool onTiles);

// Ceiling material m chosen (gypsum puts the zone on the 2-watt tap).
void ChooseCeilMaterial(store::ProjectRecord& wk, int z, int16_t m);
// Ceiling height h chosen.
void ChooseCeilHeight(store::ProjectRecord& wk, int z, int16_t h);
// Floor cavity c chosen (store::CavityCode).
ConditionChoice ChooseCavity(store::ProjectRecord& wk, int z, int16_t c);
// The batts box (`open`: the insulation box of an open ceiling) checked or
// not; returns the code recorded.
int16_t ChooseBatts(store::ProjectRecord& wk, int z, bool checked, bool open);

// The added-speakers choice (row i of the list, 0-based): recorded in the
// project data at once and in the edit buffer too, so that Done's commit
// keeps it.
void RecordAddedSpkrs(store::ProjectRecord& prj, store::ProjectRecord& wk, int z, int row);

} // namespace arrays
