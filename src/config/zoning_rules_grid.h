#pragma once
// The zone grid of the zoning window, decided without the window: the
// notes and refusals of its boxes taking the focus and Enter, a row
// completed, the texts of a row, the grid as the window opens, a zone
// handed back by the array designer, and a removal the user declined. The
// rules make the record's changes; the window puts the returned view on
// its controls.
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "config/zoning_rules.h"
#include "platform/message.h"

namespace config::zoning {

// ---- a box of a row takes the focus -------------------------------------------

struct BoxFocus {
    // The box may not be used yet: this box is shown, then the focus goes
    // to the row's channel box and nothing else happens.
    std::optional<platform::Message> Refused;
    QString Note;
    std::optional<QString> ToolTip;  // the box's tooltip
    bool ClearBox = false;           // an empty count box loses its blank
};

// The channel box of zone z.
BoxFocus ChannelFocus(const store::ProjectRecord& wk, int z);
// The count box of zone z; `typed` is the number the box holds.
BoxFocus CountFocus(const store::ProjectRecord& wk, int z, double typed);
// The tap box of zone z.
BoxFocus TapFocus(const store::ProjectRecord& wk, int z);

// ---- Enter in a box of a row ----------------------------------------------------

enum class EnterMove {
    Stay,      // the note only
    Leave,     // the box's leaving runs (it stores the entry)
    ToCount,   // the focus goes to the row's count box
};
struct EnterKey {
    std::optional<QString> Note;
    EnterMove Move = EnterMove::Stay;
};
EnterKey ChannelEnter(const store::ProjectRecord& wk, int z);
EnterKey CountEnter(const store::ProjectRecord& wk, int z);
EnterKey TapEnter(const store::ProjectRecord& wk, int z);

// ---- rows --------------------------------------------------------------------------

// A row's boxes as the grid shows them: count, channel and tap empty for 0,
// the model's code, the LP box, the descriptor (empty when blank).
struct ZoneRowTexts {
    QString Count, Channel, Tap, Model, Name;
    bool LowProfile = false;
};
ZoneRowTexts RowTexts(const store::ProjectRecord& wk, const store::ProductCatalogue& cat, int z);

// Zone z (CurZone) completed: the design counts it, the Clear, Names and
// Done buttons come on, the row below opens (none after the last zone) and
// the note and focus move on. When zones follow this one, the note names
// the next zone whose row is not complete (after this one first), or says
// that every zone's data is entered and what is left to do.
enum class RowFocus { None, Done, NextChannel };
struct RowAdvance {
    int NextRow = 0;  // the row enabled, 0 for none
    std::optional<QString> Note;
    RowFocus Focus = RowFocus::None;
};
RowAdvance AdvanceZoneRow(store::ProjectRecord& wk, int z);

// The grid as the window opens: rows 1 to ZoneCount show their zone (in use)
// and are remembered as entered; the row after them is empty and open; the
// rest empty and closed.
struct GridRow {
    bool Enabled = false;
    bool InUse = false;
    std::optional<ZoneRowTexts> Texts;  // unset: the row is emptied
};
platform::VArr<GridRow, 1, 30> GridRows(const store::ProjectRecord& wk, const store::ProductCatalogue& cat,
                                        ZoneMemory& memory);

// ---- the array designer --------------------------------------------------------------

// A zone on a horn channel cannot be handed to the designer.
std::optional<platform::Message> HandOffRefusal(const store::ProjectRecord& wk, int z);

// Zone z handed back: without speakers the user is asked to type the count
// (Manual); otherwise the row shows the count and tap, the zone takes the
// low-profile model when its LP box was ticked (the standard one when it
// has none), the model is remembered for the LP box, and a complete row
// moves on.
struct ZoneResume {
    std::optional<platform::Message> Manual;
    QString Count, Tap, Model;
    bool LowProfile = false;
    bool Advance = false;
};
ZoneResume ResumeZone(store::ProjectRecord& wk, const store::ProductCatalogue& cat, ZoneMemory& memory, int z);

// ---- a removal declined ----------------------------------------------------------------

// The count box of zone z was emptied and the user kept the zone: the zone
// gets back the count it had (`old`, 0 for none), the array count too where
// it had none; returns the count box's text.
QString KeepZoneCount(store::ProjectRecord& wk, ZoneMemory& memory, int z, int16_t old);

} // namespace config::zoning
