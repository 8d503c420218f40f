#pragma once
// Speaker models of the large system's zones: the short list offered by the
// audio function of a zone's channel, the choice from it, the low-profile
// box and the descriptor boxes' key moves.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "config/zoning_rules.h"
#include "platform/message.h"
#include "store/store.h"

namespace config::zoning {

// Speaker table rows offered for a channel of this function, in list order:
// masking functions 5, 9, 1, 4, 6; ceiling paging 7, 8; horns 2, 3; none else.
QList<int16_t> SpeakerRowsFor(int16_t function);

// The model code of a speaker row ("" for 0 or a row outside the table).
QString SpeakerModelCode(const store::ProductCatalogue& cat, int16_t row);

// The list items for a function: model, two blanks, name.
QStringList SpeakerListItems(const store::ProductCatalogue& cat, int16_t function);

struct SpeakerChoice {
    int16_t model = 0;
    int16_t tap = 0;
    std::optional<bool> lowProfile;  // set only for the masking functions
};
// The model and tap that list position k (from 0) gives for the function.
std::optional<SpeakerChoice> ChooseSpeaker(int16_t function, int k);

// Stores the choice for zone z; when the new tap's limit is below the
// zone's count the count is cut and the "Speaker Reduction" box returned.
std::optional<platform::Message> ApplySpeakerChoice(store::ProjectRecord& wk, int z, const SpeakerChoice& choice);

// The LP box of zone z may be ticked: the zone has a channel that is not
// ceiling or horn paging.
bool LowProfileAllowed(const store::ProjectRecord& wk, int z);

// The LP box of zone z ticked or unticked: low-profile flag and model
// (ticked: row 6; unticked: the remembered model, the standard masking row
// when that was none or row 6); the model is remembered. Returns the note.
QString ApplyLowProfile(store::ProjectRecord& wk, ZoneMemory& memory, int z, bool ticked);

// Descriptor boxes 1 to zoneCount: where Down and Up move the focus.
int DescriptorBelow(int i, int zoneCount);
int DescriptorAbove(int i, int zoneCount);

} // namespace config::zoning
