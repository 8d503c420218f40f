#pragma once
// The speaker location of a zone in the array designer: what a click on a
// location option changes in the record and which condition panels,
// titles, note and focus follow it, and how a zone designed before is shown
// again when the designer opens on it. The rules decide and make the
// record's changes; the designer window puts the returned view on its
// controls (applyConditionFrames, applyLocationView) and nothing else.
//
// An unset optional leaves the control as it is.
#include <QString>
#include <cstdint>
#include <optional>

#include "arrays/design_state.h"
#include "platform/message.h"

namespace store {
struct ProjectRecord;
struct ProductCatalogue;
} // namespace store

namespace arrays {

// What the suspended-ceiling panel holds: every list (plenum depth, ceiling
// material, ceiling height, the batts box), or the ceiling height alone.
enum class CeilingLists { All, HeightOnly };

// The condition panels below the location options: shown (placed below
// them and enabled) or hidden.
struct ConditionFrames {
    std::optional<bool> Ceiling;      // the suspended ceiling
    CeilingLists Lists = CeilingLists::All;
    std::optional<bool> OpenCeiling;  // the structural height
    std::optional<bool> Cavity;       // the floor cavity
};

// ---- a location option clicked ------------------------------------------------

// The first half: the zone's conditions and the recorded ones are cleared
// and the zone takes location i. The window then checks whether the results
// must go (ConditionsChanged) before the second half.
void StartLocation(store::ProjectRecord& wk, int z, DesignState& s, int16_t i);

// Where the focus goes once the panels are set.
enum class LocationFocus { None, PlenumList, StructList, CeilHeightList };

struct LocationView {
    ConditionFrames Frames;
    // The results panel: shown at its place with this title, or hidden.
    std::optional<bool> ResultsShown;
    std::optional<QString> ResultsTitle;
    std::optional<QString> Frame1Title;  // shown with it; hidden when empty
    std::optional<QString> Frame2Title;
    std::optional<QString> Note;
    bool RefillLists = false;            // the condition lists filled again
    // Asked once the panels that go are hidden; the answer goes to
    // SetOpenCeilingModel.
    std::optional<platform::Message> ColourQuestion;
    LocationFocus Focus = LocationFocus::None;
};

// The second half: the zone's speaker model (above the ceiling the masking
// speaker), the tap of a zone under the floor handed over by the zoning
// window (`zoning`: 2 watts), the location recorded, and the view.
LocationView ChooseLocation(store::ProjectRecord& wk, int z, DesignState& s, int16_t i, bool zoning);

// The answer to the colour question of an open ceiling: white masking
// speakers or the standard ones.
void SetOpenCeilingModel(store::ProjectRecord& wk, int z, bool white);

// ---- a stored zone shown again -------------------------------------------------

struct StoredZoneView {
    bool PlusMinusEnabled = false;  // More and Fewer (none for paging)
    bool UndeleteEnabled = false;
    // The location option shown chosen; 0: none of them (the stored
    // location is not one this zone's channel offers); unset: untouched.
    std::optional<int16_t> LocationChosen;
    bool AddShown = false;          // the added-speakers panel
    ConditionFrames Frames;
    // The list rows to select, by code (0: none).
    int16_t PlenumRow = 0, MaterialRow = 0, HeightRow = 0, StructRow = 0, CavityRow = 0;
    std::optional<QString> HangHeight;
};

// The designer opens on zone z designed before, on a channel of function f
// (4: ceiling paging): the stored location with its condition panel and
// choices, the added speakers (the stored count above the array's, kept in
// s.AddedSpkrCount).
StoredZoneView StoredZone(const store::ProjectRecord& wk, int z, int16_t f, DesignState& s);

// ---- the speaker over a shallow space ------------------------------------------

// The designer puts the low-profile masking speaker (ZoneLowProfile, model
// store::ModelLowProfile) above a 0.5-1 ft plenum and under an access floor
// with a 6-12 in cavity, on every channel that carries masking (not on
// ceiling or horn paging), except in the second rave-vezudu system, whose
// maskers are pointed sideways instead. The same rule holds for a zone the
// user designs (the plenum or cavity chosen), a zone designed before and the
// sample projects.
bool NeedsLowProfile(const store::ProjectRecord& wk, int z);
void UseLowProfile(store::ProjectRecord& wk, int z);

// A zone designed before that breaks the rule (its plenum or cavity asks for
// the low-profile speaker, it holds another): the question the designer asks
// when it opens on the zone ("... Change Zone 1 to the MS-8LP?"); Yes goes
// to UseLowProfile, No keeps the zone's speaker. std::nullopt when the zone
// keeps the rule. Opening and closing the designer changes nothing else.
std::optional<platform::Message> StoredSpeakerQuestion(const store::ProjectRecord& wk,
                                                       const store::ProductCatalogue& cat, int z);

} // namespace arrays
