#pragma once
// The entry boxes of the service costs window as one table shared by every
// box: for each family of boxes its keystroke filter, its focus prompt, how a
// typed text is read (rounding, lower bound, refusal), where the value is
// stored, the text the box shows afterwards and the work that follows
// (repricing, the required-data check, the wire cost warning). The window
// calls these from its Change, GotFocus, KeyPress and LostFocus handlers and
// shows the results; nothing here touches a control.
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "costing/service_pricing.h"
#include "costing/markup_doubt.h"
#include "platform/message.h"
#include "store/store.h"
#include "units/units.h"

namespace costing {

// The box families, named after the window's box arrays.
enum class BoxFamily : int16_t {
    LaborCost,  // TxtLCost(1..8): 1-6 line costs, 7 installation rate, 8 hours per speaker
    LaborMark,  // TxtLMark(1..7)
    Overall,    // TxtMarkup(1..2)
    OtherCost,  // TxtSCost(1..9)
    OtherMark,  // TxtSMark(1..9)
    WireCost,   // TxtWireCost(1) home run, (2) zone wire
    WireLeng,   // TxtWireLeng (index 1)
};

struct BoxRef {
    BoxFamily family = BoxFamily::LaborCost;
    int index = 1;
    bool operator==(const BoxRef&) const = default;
};

// How a family reads and keeps a value.
enum class EntryRule : int16_t {
    Cost,           // below 0 becomes 0; shown "####0.00", empty for 0
    InstallRate,    // below 0 becomes 0; 0 refused ("Cost Error"); "####0.00"
    InstallHours,   // below 0 becomes 0; 0 refused ("Cost Error"); "####0.00"
    LineMarkup,     // below 1 becomes 1; "0.00"
    OverallMarkup,  // must be above 1, else refused ("Pricing Error"); "0.00"
    WireCost,       // below 0 becomes 0; shown as typed; warning outside 10 to 1500
    WireLength,     // whole feet, below 0 becomes 0; "#####"
};

// One row of the table: a range of boxes of one family that share a rule.
struct EntryBoxSpec {
    BoxFamily family;
    int first, last;         // box indexes covered
    EntryRule rule;
    const char* allowed;     // keystroke filter: the last character typed must be one of these
    bool filterWhileFilling; // false: no filtering while the activation fills the box
    int decimals;            // the value is rounded to this many decimals, half to even
    double maximum;          // larger entries are refused (single-precision products stay finite)
    bool stepHint;           // the focus prompt ends with the step hint
};

// The table, and the row of a box (throws std::out_of_range for a box no row covers).
const QList<EntryBoxSpec>& EntryBoxTable();
const EntryBoxSpec& EntryBoxSpecFor(const BoxRef& box);

// The largest entries accepted.
constexpr double MaxServiceAmount = 10000000;  // costs, rates and wire costs
constexpr double MaxMarkup = 1000;
constexpr double MaxHoursPerSpkr = 1000;
constexpr double MaxHomeRunFeet = 99999;

// Keystroke filter (Change): true when the key just typed must be taken out
// again with a backspace. windowReady is false while the activation fills the
// boxes. A metric project's number boxes take "," as well as ".".
bool RejectsKeystroke(const BoxRef& box, const QString& text, bool windowReady,
                      units::System sys = units::System::Imperial);

// The note shown when the box gets the focus; std::nullopt leaves the note as it is.
std::optional<QString> FocusPrompt(const BoxRef& box, const store::ProjectRecord& wk, const QString& currency);

// The number a typed text gives: the number it begins with, rounded half to
// even to the box's decimals. In a metric project "12,5" and "12.5" are the
// same number, and the wire boxes' metres and costs per 1000 m come back in
// the design's terms (whole feet, per 1000 ft).
double ReadEntry(const BoxRef& box, const QString& typed, units::System sys = units::System::Imperial);

// A line or overall markup box left with a markup no contractor uses
// (markup_doubt.h) that is not the one in force: the question, and the text
// that reads the typed number as a percentage, for AcceptEntry when the
// answer is Yes; nullopt for every other box and value.
std::optional<MarkupQuestion> MarkupQuestionOnLeave(const ServiceState& st, const store::ProjectRecord& wk,
                                                    const BoxRef& box, const QString& typed);

// What leaving a box did.
struct EntryResult {
    bool accepted = false;                    // a value was stored
    float stored = 0;                         // the value stored
    QString shownText;                        // the box text afterwards
    std::optional<platform::Message> message; // a refusal box to show
    bool takeFocusBack = false;               // the box takes the focus again
    bool enableRevert = false;                // the group's Revert button (overall markups)
    int lineMarkCount = 0;                    // line markup boxes rewritten (overall markups)
    VArr<QString, 1, 9> lineMarkTexts;
    std::optional<ServicePriceTexts> prices;  // set when the lines were repriced
    std::optional<MissingView> missing;       // set when the required-data check ran
    std::optional<QString> warning;           // note written after the check (wire costs)
};

// LostFocus: reads typed, checks and stores it into wk (or the window's
// working rates), reprices and runs the required-data check where the box
// calls for it.
EntryResult AcceptEntry(ServiceState& st, store::ProjectRecord& wk, const BoxRef& box, const QString& typed,
                        const QString& currency);

// ---- moving the focus ----------------------------------------------------------

struct FocusTarget {
    enum Kind : int16_t { Stay, Box, Done, Cancel } kind = Stay;
    BoxRef box;
    bool enableDone = false;  // Enter in the last other-cost box enables "Done" first
};

// Enter in a box. wireEnabled: the wire frame takes the focus (not for system
// type 1); doneEnabled: "Done" is enabled; otherFrameEnabled: the other-costs frame is.
FocusTarget EnterTarget(const BoxRef& box, const ServiceState& st, bool doneEnabled, bool wireEnabled,
                        bool otherFrameEnabled);

// Arrow keys (37 left, 38 up, 39 right, 40 down) in the line boxes. The
// window moves only when the target is shown and enabled.
FocusTarget ArrowTarget(const BoxRef& box, int keyCode, const ServiceState& st);

} // namespace costing
