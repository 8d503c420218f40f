#pragma once
// Changing a designed zone and copying it to another zone number.
//
// Edit Zone: the designer shows the zone's shape and dimensions in feet
// filled with the stored values (EditEntryText); once they are closed the
// array is made again from the new entries and the stored deletions are
// applied to it (ApplyStoredDeletions): the points that still fall on a
// speaker stay, the others are dropped and DroppedDeletionsNote says how
// many.
//
// Duplicate Zone: the zone open in the designer, as the designer holds it,
// copied onto another zone of the zoning (DuplicateTargets) in the edit
// buffer: every stored field of the zone (store/zone_fields.h) but the
// target's place in the zoning (its channels, function name and
// descriptor). A designed target is replaced only after the question.
// Done commits the copies with the zone; Cancel drops them.
#include <QString>
#include <optional>
#include <vector>

#include "platform/message.h"
#include "store/store.h"

namespace arrays {

// The text of dimension entry k (1 to 6: length, width, exclusion or core
// length and width, core positions) for zone z; empty for 0.
QString EditEntryText(const store::ProjectRecord& wk, int z, int k);

// The note after an edited zone's array was made again: how many of the
// `before` stored deletions were dropped (nullopt when none was).
std::optional<platform::Message> DroppedDeletionsNote(int before, int kept);

// The zones zone `from` can be copied onto for caller `callerCode`: the
// other zones 1 to ZoneCount of the zoning window; none for the other callers.
std::vector<int> DuplicateTargets(const store::ProjectRecord& wk, int from, int16_t callerCode);

// The refusal of a copy from zone `from` onto `to`: the target is not one
// of the zoning's zones, or its channel is one of paging where the source's
// is not (or the other way round).
std::optional<platform::Message> DuplicateRefusal(const store::ProjectRecord& wk, int from, int to,
                                                  int16_t callerCode);
// The question before a designed target is replaced (Yes/No); nullopt for
// a target without a design.
std::optional<platform::Message> ReplaceQuestion(const store::ProjectRecord& wk, int from, int to);

// Copies zone `from` onto `to` in wk. The target's speaker count is the
// source's array speakers plus `addedSpkrCount` (what Done stores for the
// source).
void DuplicateZone(store::ProjectRecord& wk, int from, int to, int16_t addedSpkrCount);

// The zones the designer copied its zone onto, in the session: Done hands
// them to the caller with the zone (the zoning window shows their rows
// again when it resumes the zone and empties the list); Cancel empties it.
struct CopiedZones {
    std::vector<int> zones;
    bool operator==(const CopiedZones&) const = default;
};
CopiedZones& DesignerCopies();

} // namespace arrays
