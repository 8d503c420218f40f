#pragma once
// The Default Data window's rules as plain code: the check for missing
// required items, the work of Done (save the open project, commit, write the
// owner and defaults files, clear the project), the lines of the printer
// panel and the help panels.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "platform/message.h"
#include "platform/printer.h"
#include "platform/vbarray.h"
#include "store/store.h"

namespace frame::defaults {

// ---- Missing data -----------------------------------------------------------

constexpr int RequiredItems = 15;

// Required item 1 to 15: its name in the message and its tab.
QString RequiredItemName(int item);
int RequiredItemTab(int item);

struct MissingCheck {
    platform::VArr<int16_t, 1, 18> flags;  // -1 for each missing item; 16 to 18 stay 0
    bool missing = false;
    int firstItem = 0;                     // the first missing item (0 none)
    platform::Message message;             // "Missing Data" (when missing)
};

// Items 1 to 8 are missing when exactly 0, items 9 to 15 (the owner data)
// when blank after trimming. The message names the money items in
// `currency` ("Installation £/Hr").
MissingCheck CheckMissingDefaults(const store::ProjectRecord& wk, const QString& currency = QStringLiteral("$"));

// ---- Done -------------------------------------------------------------------

struct DoneResult {
    bool closes = false;                  // false: the window stays open with its edits
    QList<platform::Message> messages;    // to show, in order
    QString note;                         // the new text of LabNote ("" leaves it)
};

// What Done does with the open project's file, once the save question
// (asked over unsaved changes only) has been answered.
enum class OpenProject {
    Save,     // nothing unsaved was asked about: the file is saved as before
    Saved,    // the answer was Yes and the save has been made
    Discard,  // the answer was No: the changes are let go, the file is left as it is
};

// The work of Done once the missing-data check has passed:
// 1. When a project file is open, save it (OpenProject::Save only); when
//    that fails, stop: nothing is committed, written or cleared, and the
//    window stays open.
// 2. Commit the edit buffer.
// 3. Write the owner file and the defaults file into the program folder.
// 4. Clear the project (stage 0, markups and tap seeded from the defaults)
//    and forget the open file.
// When the defaults file could not be written, the defaults just edited stay
// in memory for the rest of the run (the clear would otherwise bring back the
// old file's values) and the new project is seeded from them.
DoneResult SaveDefaultsAndClearProject(OpenProject project = OpenProject::Save);

inline const QString OwnerNotSavedText = QStringLiteral("The owner data could not be saved.");
inline const QString DefaultsNotSavedText = QStringLiteral("The default data could not be saved.");

// ---- Printer panel ----------------------------------------------------------

QString ColorModeName(int mode);     // 1 "Black and White", 2 "Color"; "" outside
QString OrientationName(int o);      // 1 "Portrait", 2 "Landscape"; "" outside

struct PrinterData {
    QStringList lines;
    std::optional<platform::Message> error;  // "Printer Choice Error"
};
// Sets the printer's font name to "Times New Roman" and lists what the
// printer panel shows of it: "   CURRENT PRINTER", the device name, font,
// font size, orientation, colour mode, print quality and port. An entry the
// printer cannot give is left out.
PrinterData PrinterDataLines(platform::Printer& prn);

platform::Message PrinterChoiceError(const QString& description);

// ---- Help panels ------------------------------------------------------------

enum class HelpTopic { Install, Other, Print, Wire, Wiring };

struct HelpPanelInfo {
    QString title;
    int leftTw = 0;
    int topTw = 0;
    int lines = 0;   // k: the panel is k text lines high plus 800 twips
    QString text;
};
HelpPanelInfo HelpPanelFor(HelpTopic t);
inline constexpr int HelpPanelWidthTw = 5200;

} // namespace frame::defaults
