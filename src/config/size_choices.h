#pragma once
// What the choices of the System Size window write into the edit buffer:
// the system size, the generator and mounting options of a small system,
// the zone speaker counts with their low-profile boxes and the masker count
// of the second rave-vezudu, in the record passed in (normally the edit
// buffer store::Wk()); the defaults (DefTap, the default wire lengths) come
// from the project data passed in (normally store::Prj()). The window calls
// these and sets its controls from the results.
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/message.h"

namespace store {
struct ProjectRecord;
struct ProductCatalogue;
} // namespace store

namespace config::size {

// A count typed into a box is refused when it would not fit a 16-bit item.
constexpr int32_t MaxTypedCount = 32767;

// The number a count box holds: the number at the start of its text,
// rounded half to even; an empty text gives 0. A text whose number would not
// fit 16 bits, or a negative number (only a paste can put a sign in), gives
// no value.
bool ReadCount(const QString& text, int16_t& count);

// Size option s clicked: true when it differs from the chosen size, which
// then is cleared and set up for s (ExportAllowed goes on). The window has
// already cleared its size controls.
bool ChooseSize(store::ProjectRecord& wk, const store::ProjectRecord& prj, const store::ProductCatalogue& cat, int16_t s);

// Generator option k (1 to 7) of a small system.
void ChooseGenerator(store::ProjectRecord& wk, int16_t k);

// Mounting option m (0 to 3) of a small system.
void ChooseMounting(store::ProjectRecord& wk, int16_t m);

// The LP box of zone i ticked or cleared by the user.
void SetLowProfile(store::ProjectRecord& wk, int i, bool checked);

// A zone's LP state as a restored design shows it: the zone's model follows
// its low-profile flag (a zone without a model takes the standard one).
// Returns whether the LP box shows ticked.
bool RestoreLowProfile(store::ProjectRecord& wk, int i);

// A zone's count taken from its box (the box lost the focus).
enum class CountResult {
    Zero,          // no speakers: prompt for them
    PreviousEmpty, // the zone before is empty: the count is refused (0)
    TooMany,       // the multi-zone total exceeds 120: the box is emptied
    Stored,        // the count stands
};
struct CountEntry {
    CountResult Result = CountResult::Stored;
    platform::Message Box;  // shown for PreviousEmpty and TooMany
};
CountEntry StoreZoneCount(store::ProjectRecord& wk, const store::ProjectRecord& prj, int i, int16_t count, bool lpChecked);

// The masker count of the second rave-vezudu; true when the system is
// then ready (RaveVezuduReady).
bool SetMaskerCount(store::ProjectRecord& wk, int16_t n);

// The designer gave the second rave-vezudu its masker count in TotalSpkrs:
// the maskers and their power supplies follow it, and the zone holds no
// low-profile speaker.
void TakeMaskersFromDesigner(store::ProjectRecord& wk);

// Start Over: no system size chosen.
void ClearSystemSize(store::ProjectRecord& wk);
// What Start Over asks first while a system size is chosen (its equipment,
// zone counts and arrays would go with it), Enter answering No; nothing
// when none is chosen.
std::optional<platform::Message> StartOverQuestion(const store::ProjectRecord& wk);

// A count typed for zone i takes the place of the zone's designed array
// (its sub-array count goes).
void TypedCountReplacesArray(store::ProjectRecord& wk, int i);

// The designer handed small-system zone z back with its speakers: the
// zones counted so far reach it.
void ResumeZoneCount(store::ProjectRecord& wk, int z);

// What follows size option s chosen (ChooseSize true): the Done and Close
// buttons and the note. An unset optional leaves the control as it is.
struct SizeChosenView {
    std::optional<bool> DoneEnabled;
    std::optional<bool> CloseSmallEnabled;  // "Close" of the zone panel
    std::optional<QString> Note;
};
SizeChosenView SizeChosen(const store::ProjectRecord& wk, int16_t s);

} // namespace config::size
