#pragma once
// Service pricing of the service costs window: the price of every labour and
// other-cost line (cost x markup), the installation cost and customer price
// for both labour methods and the three labour sources, the price, cost and
// subtotal label texts, the required-data list that keeps "Done" disabled,
// the copying of an overall markup into the line markups of its group, the
// revert of markups and the change test of the window's Done path.
//
// Everything works on an edit buffer passed in (normally store::Wk()), the
// project data (store::Prj()) where a rule compares or takes a committed
// value, and the window's own working state (ServiceState). Nothing here
// shows a box or touches a control: the routines return the texts the window
// puts into its labels and boxes.
//
// -------- Service pricing and the markup file --------
// The service costs window's rules are plain code over the edit buffer, the
// project data and `costing::ServiceState`, the window's working state. That state
// lives in the session (`RunServiceState()`) until File/New, not for one opening:
// installation rates in force, box counts, Revert copies, the required-item flags and
// the subcontractor cost set aside.
//
// - `service_pricing`: `ComputeServicePrices` (cost x markup per line, installation
//   by labour method and source, subtotal texts; products held inside the single
//   range), `FindMissingItems` / `ShowMissingItems` (the required-data note),
//   `SetAllLineMarkups`, `RevertMarkup`, `ServiceDataChanged`.
// - `service_activation`: the labour row table (`LaborRowsFor`: boxes in use, rows
//   shown and required per source and method), `ApplyLaborSource`, the activation's
//   effects in order (`ActivateServiceData`, after `CopyToEditBuffer`), the labour
//   source change, the Done questions and the Done path (stage, `ServCostsDone`,
//   commit, save question). An installation rate or the hours are taken from the
//   defaults only when the project has none of its own. The subcontractor cost set
//   aside by Internal Only is tied to `Store::ProjectGeneration`, which changes with
//   every new, opened or cleared project, so it never reaches another project; a
//   cost of 0 never replaces it and it never overwrites a cost typed since.
// - `service_entry`: one table (`EntryBoxTable`) for every entry box: keystroke
//   filter, rounding, lower bound, largest value, refusal, where it stores, the
//   text shown afterwards and the follow-up (reprice, required check, wire cost
//   warning); `FocusPrompt`, `EnterTarget`, `ArrowTarget`. The window calls
//   `RejectsKeystroke` from Change and `AcceptEntry` from LostFocus.
// - The window (`service_costs_window.{h,cpp}`, `service_costs_window_boxes.cpp`;
//   `costing::OpenServiceCosts(fromSystemCosts)` opens it at 10850 x 7900 from
//   the menu, 11300 x 7700 from the System Costs window: start-up installs it as
//   that window's `SetServiceWindowOpener`, whose "Change Service Markup" commits
//   and sets the stage first) holds the controls only: one `wireBox` gives every entry
//   box its Change (`RejectsKeystroke`, a rejected key taken out with
//   `Backspace`), GotFocus (`FocusPrompt`), Enter and arrows (`EnterTarget`,
//   `ArrowTarget`, only to a shown, enabled box) and LostFocus (`AcceptEntry`,
//   whose result it shows). Its unload follows `ServiceClosePath`: Cancel sets
//   `CancelPressed`, and when the exit question is answered Cancel the flag stays set
//   until the next activation clears it, so the close box asks again. The Done
//   path's save question (Yes, No, Cancel) is answered through
//   `store::SaveAfterAnswer`. "Prt Form" prints the window (`PrintScreen`) at
//   `ScreenPrintFraction` of the defaults' print size.
// - Shut-down while the window is open (`ServiceClosePath`): it asks nothing and
//   commits nothing, so the project data stay as last committed. The help panels'
//   titles, texts, anchors and places are a table too (`HelpPanelFor`, `PlaceHelpPanel`).
// - `markup_file`: `MARKUP.DAT` in the program folder, three CRLF lines (2, 7 and
//   9 markups) written by `RecordWriter::singleDigits` (seven significant digits,
//   trailing zeros dropped) through `WriteFileAtomically`. The reader takes 18
//   items by position into a set of its own (a regular file of at most 64 KiB,
//   each value a number from 0 to 1000). `GetMarkups` takes the Revert copies
//   first, then reads, and applies the values only when all were read: the
//   lines repriced and the required check run. A missing, damaged or short file
//   returns the one "File Error" box "The file MARKUP.DAT was not found or could
//   not be opened." (the result's description keeps the cause) and leaves the markups unchanged (the Revert
//   copies keep the markups from just before the read, so a Revert changes
//   nothing); a failed write returns a "File Error" box and changes nothing.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "platform/vbarray.h"
#include "store/store.h"

namespace costing {

using platform::VArr;

// The two markup groups, as the window numbers its overall markup boxes and
// Revert buttons (1 labour, 2 other costs).
enum MarkupGroup : int16_t { GroupLabor = 1, GroupOther = 2 };
// The OverallMarkup entry of a group.
inline int OverallIndex(int group) { return group == GroupLabor ? store::OverallLabor : store::OverallOther; }

// Required items, in the order they are tested and named.
enum RequiredItem : int16_t {
    ReqRatePerSpkr = 1,      // CurrencySymbol & "/Speaker"
    ReqRatePerHr = 2,        // CurrencySymbol & "/Hour"
    ReqHrsPerSpkr = 3,       // "Hours/Speaker"
    ReqSubcontractCost = 4,  // "subcontractor cost"
    ReqZoneWireCost = 5,     // "wire length cost"
    ReqLaborMarkup = 6,      // "labor service multiplier"
    ReqOtherMarkup = 7,      // "multifplier for other costs"
};
constexpr int RequiredItems = 7;

// The window's working state. It lives in the open project's session
// (RunServiceState), not for one opening: closing the window keeps it, and
// each activation sets it again, except the subcontractor cost set aside;
// File/New starts it afresh.
struct ServiceState {
    int16_t LaborCostBoxCount = 0;  // labour cost boxes in use: 6, 7 or 8
    int16_t LaborMarkBoxCount = 0;  // labour markup boxes in use: 6 or 7
    VArr<float, 1, 2> PrevOverallMarkup;  // what Revert puts back, by group
    VArr<float, 1, 9> PrevLaborMarkup;
    VArr<float, 1, 9> PrevOtherMarkup;
    float EntryRatePerSpkr = 0;  // installation rate in force, per-speaker method
    float EntryRatePerHr = 0;    // installation rate in force, hourly method
    // The subcontractor cost set aside by Internal Only, and the project it
    // belongs to: it is brought back only into that project.
    float PrevSubcontractCost = 0;
    uint64_t SubcontractProject = 0;
    float InstCostTotal = 0;   // installation cost of the project (display only)
    float InstPriceTotal = 0;  // installation price of the project (display only)
    VArr<bool, 1, 9> MissingItem;  // flags of the required items 1 to 7
    int16_t DataMissing = 0;       // -1 when any required item is missing

    bool operator==(const ServiceState&) const = default;
};

// The state the window keeps, a part of the session (store/session.h).
ServiceState& RunServiceState();

// The labour source in force: 0 and anything outside 1 to 3 count as 1.
int16_t EffectiveLaborSource(int16_t source);
inline bool PerSpeakerMethod(const store::ProjectRecord& wk) { return wk.LaborMethod == store::LaborPerSpkr; }

// Label texts of one pricing run. An absent installation text means the
// label keeps its caption (Sub Contractor Only).
struct ServicePriceTexts {
    VArr<QString, 1, 7> LaborPrice;   // LabLPrice(1..7); 7 only when priced
    std::optional<QString> InstCost;  // LabLCost7
    std::optional<QString> InstPrice; // LabLPrice(7)
    VArr<QString, 1, 9> OtherPrice;   // LabSPrice(1..9)
    QString SubLaborCost, SubLaborPrice, SubOtherCost, SubOtherPrice;
    float LaborCostSum = 0, LaborPriceSum = 0, OtherCostSum = 0, OtherPriceSum = 0;
};

// Prices every line of wk and the installation line, by the labour method and
// source, and returns the label texts. Products beyond the single range are
// held at its largest value, never infinite.
ServicePriceTexts ComputeServicePrices(ServiceState& st, store::ProjectRecord& wk, int16_t source,
                                       const QString& currency);

// Sets st.MissingItem and st.DataMissing from wk.
void FindMissingItems(ServiceState& st, const store::ProjectRecord& wk);
// The names of the flagged items, in item order.
QStringList MissingItemNames(const ServiceState& st, const QString& currency);
// What the window shows after the check: "Done" enabled and an empty note
// when nothing is missing, else "Done" disabled and the list in the note.
struct MissingView {
    bool DoneEnabled = true;
    QString Note;
};
MissingView ShowMissingItems(const ServiceState& st, const QString& currency);

// Copies the group's overall markup into every line markup of the group
// (labour lines 1 to LaborMarkBoxCount, other lines 1 to 9), keeping the old
// line markups for Revert. Returns the texts of the group's line markup
// boxes ("0.00"), indexed by line. The caller reprices.
VArr<QString, 1, 9> SetAllLineMarkups(ServiceState& st, store::ProjectRecord& wk, int group);

// Puts back the group's line markups and overall markup from the Revert
// copies (which stay as they are). Returns the texts of the line markup boxes
// and of the overall box. The caller reprices; the required check does not run.
struct RevertTexts {
    VArr<QString, 1, 9> Lines;  // only the lines reverted are set
    int LineCount = 0;
    QString Overall;
};
RevertTexts RevertMarkup(ServiceState& st, store::ProjectRecord& wk, int group);

// True when a priced or entered service value of wk differs from the project
// data (line markups and wire costs count only through the prices they give).
bool ServiceDataChanged(const ServiceState& st, const store::ProjectRecord& wk, const store::ProjectRecord& prj);

// Texts of the number formats of the window.
QString MoneyBoxText(float v);      // "####0.00"
QString MarkupBoxText(float v);     // "0.00"
QString WireCostBoxText(float v);   // "##0.00"
QString WireLengthBoxText(float v); // "#####" (nothing for 0)
QString SubtotalText(float sum, const QString& currency);  // "$1,851.75"; "" when not above 0

} // namespace costing
