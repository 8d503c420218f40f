#pragma once
// The field editors of the Default Data window as plain rules over the edit
// buffer: what each box shows when the window opens, how a number typed into
// a box is read, rounded and stored when the box is left, the note shown for
// an unusable value, the prompts, the owner boxes, the labour-method rule
// that lowers the project stage, the screen-print size options and the
// captions that carry the currency symbol.
#include <QString>
#include <cstdint>
#include <optional>

#include "costing/markup_doubt.h"
#include "platform/message.h"

#include "store/store.h"
#include "units/units.h"

namespace frame::defaults {

// The money symbol and the unit system the window's words and its length and
// wire-cost boxes follow: the Money and Units tabs as they stand (chosen,
// perhaps not saved yet). The defaults files keep feet and amounts per 1000
// feet whatever the system: a metric window shows the wire length in metres
// and the wire costs per 1000 metres, converted where a box is shown and
// where it is read (as Service Costs does).
struct Terms {
    QString currency = QStringLiteral("$");
    units::System system = units::System::Imperial;
};

// The eight numeric boxes.
enum class NumBox : int {
    WireLeng,      // TxtWireLeng: zone wire between two speakers, feet
    LaborRate,     // Txtuser(1): installation $ per hour
    LaborPerSpkr,  // Txtuser(2): installation $ per speaker
    HrsPerSpkr,    // Txtuser(3): installation hours per speaker
    EquipMarkup,   // Txtuser(4)
    ServMarkup,    // Txtuser(5)
    HomeRunWire,   // TxtWire(1): $ per 1000 ft
    ZoneWire,      // TxtWire(2): $ per 1000 ft
};
constexpr int NumBoxCount = 8;
NumBox NumBoxAt(int i);  // 0 to 7 in the order above

struct NumericEditor {
    const char* control;                  // "TxtWireLeng", "Txtuser(1)", ...
    int tab;                              // the tab that holds the box
    float store::ProjectRecord::*item;    // the item of the edit buffer
    const char* openPattern;              // shown at opening (only when above 0, but the wire length)
    int decimals;                         // stored rounded to this many places
    bool negativeToZero;
    const char* shownPattern;             // shown after leaving
    bool markup;                          // usable from 1 on (others: usable when not 0)
    const char* note;                     // put in LabNote1 when the value is unusable
    const char* prompt;                   // put in LabNote on GotFocus ("" none)
};
const NumericEditor& Editor(NumBox b);

// Keys the boxes take: the numeric boxes and the phone and fax boxes.
inline const QString NumberKeys = QStringLiteral("0123456789.");
// The keys box b takes: NumberKeys, and in an amount's box the money's signs
// when they are not the United States' (costing/money.h); the hours and
// markups take the money's decimal sign beside the point, read alike and
// shown with the money's sign.
QString BoxKeys(NumBox b);
// The prompt of box b, an amount's "dollars" as the currency symbol.
QString Prompt(NumBox b);
// ... and in the terms' units ("in metres", "£/1000 m").
QString Prompt(NumBox b, const Terms& t);
// The note for an unusable value of box b in the terms' units.
QString Note(NumBox b, const Terms& t);
// The phone and fax boxes: digits and dashes, an international number's "+",
// blanks and brackets, and "X".
inline const QString PhoneKeys = QStringLiteral("0123456789-+() X");

// The number at the start of a box's text: digits with at most one decimal
// point, blanks skipped; reading stops at the first other character (a sign
// too, so no box ever reads a negative number); "" gives 0. A number too
// large for a single is taken as the largest single.
double ReadBoxNumber(const QString& text);

// What a numeric box shows when the window opens with `value`.
QString OpeningText(NumBox b, float value);
// ... in the system's units: the wire length in metres with centimetres, the
// wire costs per 1000 metres (the others as above).
QString OpeningText(NumBox b, float value, units::System s);

// Leaving a numeric box: the value stored in the edit buffer, the box's new
// text and the note for LabNote1 ("" when the value is usable, and then the
// note line is emptied).
struct LeaveResult {
    float value = 0;
    QString text;
    QString note;
    bool usable = false;
};
LeaveResult LeaveNumber(NumBox b, const QString& boxText);
// ... typed in the system's units: a metric wire length is metres (rounded
// to centimetres, kept in feet unrounded), a metric wire cost per 1000 metres
// (rounded to cents, kept per 1000 feet unrounded); the box shows what was
// typed, rounded. The note is in the terms' units.
LeaveResult LeaveNumber(NumBox b, const QString& boxText, const Terms& t);
// LeaveNumber, storing the value into the edit buffer.
LeaveResult LeaveNumberInto(NumBox b, const QString& boxText, store::ProjectRecord& wk);
LeaveResult LeaveNumberInto(NumBox b, const QString& boxText, store::ProjectRecord& wk, const Terms& t);

// Leaving a markup box with a markup no contractor uses (costing/
// markup_doubt.h): the question, and the box's text that reads the typed
// number as a percentage (20 -> "1.20"), for LeaveNumberInto when the
// answer is Yes. nullopt for every other box and value, and for the value
// the box held already (`current`: asked once, not at every pass).
using MarkupQuestion = costing::MarkupQuestion;
std::optional<MarkupQuestion> MarkupQuestionOnLeave(NumBox b, const QString& boxText, float current);

// The owner boxes DatName(0..6).
QString OwnerOnLeave(const QString& boxText);  // upper case, blanks trimmed
// Owner box i (0 to 6) left: OwnerOnLeave kept in the edit buffer; returns it.
QString LeaveOwnerBox(store::ProjectRecord& wk, int i, const QString& boxText);
QString OwnerPrompt(int i);
QString OwnerLabel(int i);                     // "Name", "Address", ...

// The labour method chosen (1 per speaker, 2 per hour): stored in the edit
// buffer; when it differs from the method the window opened with, a project
// stage above 4 is lowered to 4 at once (in the project data).
void ChooseLaborMethod(int16_t method, int16_t methodAtOpen);

// The screen-print size of option 1 to 3 (0.5, 0.75, 1.0), and the option
// of a stored size (0 when it is none of the three).
float PrintSizeOfOption(int option);
// Print-size option 1 to 3 chosen: its size kept in the edit buffer.
void ChoosePrintSize(store::ProjectRecord& wk, int option);
int OptionOfPrintSize(float size);

// The captions SetDefaultLabels writes.
QString LaborLabel(int i);                       // LabUser(1..5)
QString LaborOptionCaption(int i, const QString& currency);  // OptLabor(1..2)
QString WireLabel(int i);                        // LabWire(1..2)
// The same in the terms: "Installation Labor (£/Hr)", "£/Speaker",
// "Cost of Home Run Wire (£/1000 m)", and the wire length's unit beside
// its box ("Feet" / "Metres").
QString LaborLabel(int i, const Terms& t);
QString WireLabel(int i, const Terms& t);
QString WireLengthUnit(const Terms& t);

// Activation's seeding of the edit buffer: the wire length 0 becomes 20,
// the labour method 0 becomes 1, the price column 3, the wiring style 0
// becomes 1, the print size 0 becomes 0.75, the default tap 0 becomes 1.
// Returns the labour method as found, before its 0 became 1.
int16_t SeedEditBufferForWindow(store::ProjectRecord& wk);

} // namespace frame::defaults
