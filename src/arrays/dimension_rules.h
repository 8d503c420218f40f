#pragma once
// The six dimension entries of a new design: in whole feet with their checks
// and messages, the completeness test of "Close" and the sizing of the plan
// picture; and the same entries measured on a scaled drawing in inches and
// sixteenths with the drawing scale.
//
// Entries: 1 room length, 2 room width, 3 notch or core length, 4 notch or
// core width, 5 core length position, 6 core width position. A dimension is
// refused when it is below 0 or above 9999 feet (or the drawing-inch
// equivalent).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "arrays/design_state.h"
#include "platform/message.h"
#include "store/store.h"
#include "units/quantities.h"

namespace arrays {

constexpr int PlanPictureWidthTwips = 5200;

// The outcome of leaving or measuring an entry.
struct EntryResult {
    bool stored = false;       // the value was stored (edit buffer and plan value)
    bool cleared = false;      // the entry was cleared: value and plan value 0, feet box emptied
    bool emptyBox = false;     // the feet box is emptied, the stored value kept
    std::optional<QString> lengthBox;  // new texts after a width/length exchange
    std::optional<QString> widthBox;
    std::optional<QString> entryBox;   // the entry's own box, when it shows the stored value otherwise than typed
    std::optional<platform::Message> message;
    int focusEntry = 0;        // the feet box of this entry gets the focus afterwards
    int16_t feet = 0;          // drawing method: the converted feet
    QString note;              // drawing method: the note to show ("" none)
};

// The words of entry k in the prompts ("room length", ...).
QString EntryWords(int k, int16_t shape);
// The prompt when feet box k gets the focus.
QString FeetEntryPrompt(int k, int16_t shape, const units::Formatter& say = units::Formatter(units::System::Imperial));

// Leaving feet box k with its text (dimensions in feet).
EntryResult CheckFeetEntry(store::ProjectRecord& wk, int z, int k, const QString& text, DesignState& s);
// The same with the length already read, in feet (not yet rounded).
EntryResult CheckFeetValue(store::ProjectRecord& wk, int z, int k, double feet, DesignState& s,
                           const units::Formatter& say = units::Formatter(units::System::Imperial));

struct CloseResult {
    bool complete = false;
    std::optional<int> pictureHeight;   // twips, when the room has a length and a width
    std::optional<platform::Message> message;
    int clearedEntry = 0;               // an entry cleared by the check of the final values
};
// "Close": the plan values from the stored dimensions, the picture height,
// and the completeness; then every notch, core and position value is checked
// again against the final length and width (the first one out of range is
// cleared and reported).
CloseResult CloseDimensions(store::ProjectRecord& wk, int z, DesignState& s);

// The height of the plan picture of `widthTwips` for a room L x W (L > 0).
int PlanPictureHeight(int widthTwips, float L, float W);

// Width of the "Zone Dimensions" frame by shape.
int FeetFrameWidth(int16_t shape);
// The upper and lower caption of every entry frame for a method.
QString UpperEntryCaption(int16_t method);
QString LowerEntryCaption(int16_t method, const units::Formatter& say = units::Formatter(units::System::Imperial));
// The items of the "Add Speakers" list: " 0" to " 10".
QStringList AddSpkrItems();

// ---- dimensions from a scaled drawing ------------------------------------

QString FractionName(int j);   // j 1..16: "0", "1/16", .. "15/16"
float FractionValue(int j);    // (j - 1) / 16
QString NearestFraction(float inches);
QString InchesToText(float inches);

// Applies the reference scale of the edit buffer: false (nothing changes)
// unless the reference feet and total inches are above 0; else sets
// FeetPerInch and InchesPerFoot (6 decimals). The window then empties the six
// entries.
bool ApplyDrawingScale(const store::ProjectRecord& wk, DesignState& s);
// RefTotalInches from the edit buffer's reference.
void UpdateReferenceTotal(const store::ProjectRecord& wk, DesignState& s);
// The reference length typed in feet (Enter): stored when 1 to 9999; 0 or
// an empty box changes nothing; above 9999 feet the box to show.
struct ReferenceFeetResult {
    bool stored = false;
    std::optional<platform::Message> message;
};
ReferenceFeetResult SetReferenceFeet(store::ProjectRecord& wk, const QString& text);
// The reference inches as the label shows them ("#0.0000").
QString ReferenceInchesText(const DesignState& s);
// ClearFractions: every entry's sixteenths to 0.
void ClearFractions(DesignState& s);
// ResetInchEntry: entry k's inches, whole inches and sixteenths to 0.
void ResetInchEntry(DesignState& s, int k);

enum class InchRoute { WholeInches, Sixteenths };
// The whole inches typed into entry k; returns the label text.
QString TypeEntryInches(DesignState& s, int k, const QString& text);
// The sixteenths item (0 based) chosen for entry k; returns the label text.
QString ChooseEntryFraction(DesignState& s, int k, int item);
// The prompts when an inch box or a sixteenths list of entry k gets the focus.
QString InchEntryPrompt(int k, int16_t shape);
QString FractionEntryPrompt(int k, int16_t shape);
// Converts entry k to feet and tests and stores it (or rejects it).
EntryResult CheckInchEntry(store::ProjectRecord& wk, int z, int k, InchRoute route, DesignState& s);

} // namespace arrays
