#pragma once
// The client window's rules as plain code over the edit buffer: what a box
// keeps when it is left, the prompts, the checks of Done and the change test.
#include <QDate>
#include <QString>

namespace frame::client {

// The window title for the open project file ("" none).
QString Title(const QString& projectFileName);

// The note shown while box 1 to 8 has the focus (boxes 2 to 8 add
// "  Enter X if unknown.").
QString Prompt(int box);
inline const QString PickerPrompt = QStringLiteral(
    "Open calendar and pick the analysis date. Use arrow boxes to change month. Use arrow keys to change "
    "date. then CLICK on date.");
inline const QString StartNote = QStringLiteral(" Use TAB,ENTER or ARROWS to pass between data.");
// The allowed keys of the zip box: the postal codes of other countries too
// ("BS1 4DJ", "K1A 0B1", "1012 AB"), "X" and "UNK" among them.
inline const QString ZipKeys =
    QStringLiteral("0123456789- ABCDEFGHIJKLMNOPQRSTUVWXYZ");
// The phone box: digits and dashes, an international number's "+", blanks
// and brackets, and the unknown markers.
inline const QString PhoneKeys = QStringLiteral("0123456789-+() XUNK");

// The longest state, county or province the state box takes (the box stops
// typing there, so nothing is cut without the user seeing it). The project
// file keeps it as a text of any length.
constexpr int MaxStateChars = 30;

// What box `box` (1 to 8) keeps when it is left with `text`: trimmed and
// upper-cased, the state cut to MaxStateChars and the zip to 10 characters, and a text
// beginning with "X" or "UNK" replaced by the marker ("UNK" for the zip,
// "UNKNOWN" for every other box).
QString ItemOnLeave(int box, const QString& text);
// Box `box` left: ItemOnLeave kept as its item of the edit buffer; returns it.
QString LeaveBox(int box, const QString& text);
// The analysis date picked: item 9 of the edit buffer.
void KeepDesignDate(const QDate& date);

// Sets an empty design date (item 9) of the edit buffer to today.
void SeedDesignDate(const QDate& today);

enum class DoneCheck { Ok, MissingName, MissingDate };
// The checks of Done over items 1 to 9 of the edit buffer in order: a blank
// company or design date stops Done; a blank state becomes "UN", the other
// blank items "UNK" (in the edit buffer only).
DoneCheck CheckForDone();
inline const QString MissingNameText = QStringLiteral("The client name is missing. It is required.");
inline const QString MissingDateText = QStringLiteral("The design date is missing. It is required.");

// True when any item 1 to 9 of the edit buffer differs from the project data
// (exact comparison).
bool ClientDataChanged();

} // namespace frame::client
