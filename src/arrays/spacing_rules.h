#pragma once
// The design conditions of a zone and the speaker spacing they give: the
// condition name tables, the base spacing S, the density offset of "More
// Spkrs" and "Fewer Spkrs" and the enabling of those two buttons.
#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

#include "arrays/design_state.h"
#include "platform/message.h"
#include "store/store.h"

namespace arrays {

// Name tables by code (1 based); "" outside the table.
QString CeilMaterialName(int code);
QString PlenumDepthName(int code);
QString CeilHeightName(int code);
QString CavityName(int code);
QString StructHeightName(int item);   // list items 1 to 7: "10" .. "20", ">20"
QString LocationPhrase(int location);
// Recommended hanging height (feet) of structural height list item 1 to 7; 0 outside.
int16_t HangHeightForItem(int item);
// Base spacing above a suspended ceiling by plenum depth 1..4 and material 1..5; 0 outside.
int16_t CeilSpacing(int plenum, int material);

// Captions that the designer sets with its tables.
struct DesignCaptions {
    QString structHeight = QStringLiteral("Structural Ceiling Height, Ft");
    QString hangHeight = QStringLiteral("Recommended Hanging Height, Ft");
    QString plenumList = QStringLiteral("Plenum Depth, Ft.");
    QString ceilHeightList = QStringLiteral("Ceiling Height, Ft");
    QString cavity = QStringLiteral("Cavity Depth, Inches");
};

// The base spacing S in feet of zone z with the density offset; 0 when the
// zone's conditions give none (no location, or a location 1 zone without a
// plenum depth or a material), so no zone is laid out without a spacing.
int16_t BaseSpacingFor(const store::ProjectRecord& wk, int z, int16_t offset);

// Audio function of the generator channel of zone z (0 when the zone has no
// channel in the table).
int16_t ZoneFunction(const store::ProjectRecord& wk, int z);

struct DensityButtons {
    bool fewerEnabled = false;  // CmdPlus "Fewer Spkrs"
    bool moreEnabled = false;   // CmdMinus "More Spkrs"
    bool operator==(const DensityButtons&) const = default;
};
DensityButtons DensityButtonsFor(const store::ProjectRecord& wk, int z, int16_t offset);

// The density note after a press: its caption and colours.
struct DensityNote {
    QString text;
    QColor fore;
    QColor back;
};
// "More Spkrs" (delta -1) and "Fewer Spkrs" (+1): moves the offset one step,
// kept within -1 to +1, and gives the note. The window then clears the zone's
// deletions and runs Create Array.
DensityNote StepSpacingOffset(ModuleState& m, int delta);

// The structural height list's choice p (1 to 7) for zone z: the height read
// from the item's text (">20" gives 0), the list position, the hanging height
// of the item and no low profile. Returns the hanging height.
int16_t ChooseStructHeight(store::ProjectRecord& wk, int z, int p);

// "New Design": the zone's location in the edit buffer goes back to 0; the
// project's zone stays as it was until Done commits.
void StartNewDesign(store::ProjectRecord& wk, int z);
// The question before "New Design" throws away what the zone holds (a stray
// Space on the button must not): asked when dimensions are typed in the
// boxes, the zone has a room or a speaker location; nullopt when there is
// nothing to lose. Yes starts afresh.
std::optional<platform::Message> NewDesignQuestion(const store::ProjectRecord& wk, int z, bool dimensionsTyped);

} // namespace arrays
