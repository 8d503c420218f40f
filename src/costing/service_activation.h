#pragma once
// The service costs window's rules that are not about its controls: which
// labour rows the labour source and method show and require, the
// installation values a labour source puts in force, the activation's
// effects in their order, the labour source change, and the data work of
// Done, Cancel and the program's shut-down. The window reads the results and
// sets its controls; nothing here shows a box.
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "costing/service_pricing.h"
#include "platform/message.h"
#include "store/store.h"

namespace costing {

// ---- labour rows ------------------------------------------------------------

// The labour rows in use for a labour source and method. Rows are numbered as
// the window numbers its labour boxes: 3 subcontractor, 7 installation rate
// (with its markup, cost and price), 8 hours per speaker.
struct LaborRows {
    int16_t Source = 0;           // 1 to 3
    bool Hourly = false;          // method other than per speaker
    int16_t CostBoxCount = 0;     // labour cost boxes in use (Enter and arrows stop there)
    int16_t MarkBoxCount = 0;     // labour markup boxes in use
    bool SubcontractRequired = false;  // row 3 yellow; otherwise its caption grey, its boxes white
    bool InstallShown = false;    // row 7 shown and yellow
    bool HoursShown = false;      // row 8 shown and yellow
};

// The table of every labour source and method.
const QList<LaborRows>& LaborRowTable();
// The row of the table for source (0 and unknown values count as 1) and method.
LaborRows LaborRowsFor(int16_t source, int16_t method);

// Caption of the installation row: "Labor, Install($/Spkr)" or "Labor, Install($/Hr)".
QString InstallRowCaption(const store::ProjectRecord& wk, const QString& currency);
inline QString HoursRowCaption() { return QStringLiteral("Labor, Install(Hrs/Spkr)"); }

// The value in force of an installation rate or the hours: the edit
// buffer's own when above 0, else the project's own when above 0, else the
// default when above 0, else the edit buffer's as it is. A project's rate is
// never replaced by the default.
float InstallValueInForce(float buffer, float project, float fallback);

// Puts the installation values of a labour source into force (the row
// counts of st too). Internal Only and Both take the rate of the method (and
// the hours) in force: the edit buffer's, else the project's, else the
// defaults', as the activation does. Sub Contractor Only prices no
// installation and leaves the rates and hours as they are, so the rate in
// the box, typed in this opening or committed before, is the one in force
// again when the source is switched back.
void ApplyLaborSource(ServiceState& st, store::ProjectRecord& wk, const store::ProjectRecord& prj, int16_t source);

// ---- activation ---------------------------------------------------------------

// "Service Costing for <company>" (system type 1) or "Service and Wire Costs
// for <company>"; without " for ..." when the company is empty.
QString ServiceCaption(const store::ProjectRecord& prj);

// What an activation shows. A std::nullopt text means the box keeps its text.
struct ServiceActivation {
    int16_t Source = 1;  // the option to select (the change does not run)
    LaborRows Rows;
    VArr<QString, 1, 2> OverallText;                // TxtMarkup; both Revert buttons disabled
    VArr<std::optional<QString>, 1, 7> LaborMarkText;  // TxtLMark 1 to MarkBoxCount
    VArr<QString, 1, 9> OtherMarkText;              // TxtSMark
    VArr<std::optional<QString>, 1, 6> LaborCostText;  // TxtLCost 1..6 with a cost above 0
    QString InstallCaption;                         // LabLabor(7)
    QString InstallRateText;                        // TxtLCost(7)
    std::optional<QString> HoursText;               // TxtLCost(8), hourly method
    VArr<std::optional<QString>, 1, 9> OtherCostText;  // TxtSCost with a cost above 0
    bool WireEnabled = false;                       // FramWire; its boxes filled only when enabled
    QString WireLengCaption, HomeRunCostCaption, ZoneCostCaption;
    QString WireLengText, HomeRunCostText, ZoneCostText;
    bool WideWireBoxes = false;                     // metres with centimetres: the wider wire boxes
    ServicePriceTexts Prices;                       // the second pricing run
    MissingView Missing;                            // "Done" and the note
};

// The activation after CopyToEditBuffer, in the window's order: labour
// source (0 becomes 1), row counts, overall markups (below 1 take the
// default services markup) and their Revert copies, line markups (0 takes the
// group's overall markup) and their copies, labour costs, labour source,
// pricing, installation rows (rate and hours from the project, or the
// defaults when the project has none), other costs, wire data (system type 1:
// lengths 0), pricing again and the required-data check.
ServiceActivation ActivateServiceData(ServiceState& st, store::ProjectRecord& wk, const store::ProjectRecord& prj,
                                      const QString& currency);

// ---- labour source change -------------------------------------------------------

struct SourceChange {
    LaborRows Rows;
    std::optional<QString> SubcontractText;  // TxtLCost(3)
    QString InstallRateText;                 // TxtLCost(7): the rate now in force
    QString HoursText;                       // TxtLCost(8): the hours now in force
    ServicePriceTexts Prices;
    MissingView Missing;
};

// The user chose a labour source. Internal Only sets the subcontractor cost
// aside (a cost of 0 never replaces one set aside) and clears it; Sub
// Contractor Only and Both bring a cost set aside back into an empty
// subcontractor line of the same project (generation: store::St().ProjectGeneration).
SourceChange ChangeLaborSource(ServiceState& st, store::ProjectRecord& wk, const store::ProjectRecord& prj,
                               int16_t source, uint64_t generation, const QString& currency);

// ---- closing -------------------------------------------------------------------

// The questions of the Done button, labour first: one for each overall
// markup that differs from the project's.
struct OverallQuestion {
    int group = GroupLabor;
    platform::Message message;
};
QList<OverallQuestion> DoneQuestions(const store::ProjectRecord& wk, const store::ProjectRecord& prj);
// "No": the project's overall markup back into the edit buffer, only there.
void KeepProjectOverall(store::ProjectRecord& wk, const store::ProjectRecord& prj, int group);

// Cancel: "Ok to exit without saving any changes?" (OK, Cancel).
platform::Message CancelQuestion();

// The Done path of the unload (Done button, close box), on store::St(): the stage becomes 6
// when it is lower or a service value changed, ServCostsDone is set, the
// edit buffer is committed; returns the box to show: the question "Save
// results to <file>?" (Yes, No, Cancel) or, with no file named, the hint to
// use Save As.
struct DonePathResult {
    bool changed = false;
    platform::Message message;
    bool asksToSave = false;  // Yes saves, Cancel keeps the window open
};
DonePathResult RunDonePath(ServiceState& st);

// How an unload goes. The program's shut-down (programEnding) asks nothing and
// commits nothing, whichever way the window was opened: the project data stay
// as last committed. Otherwise Cancel (or Esc) asks the exit question and the
// Done button and the close box take the Done path.
enum class ServiceClose : int16_t { ExitQuestion, DonePath, ShutDown };
ServiceClose ServiceClosePath(bool cancelPressed, bool programEnding);

// The share of the page the window's screen print takes: the print size of
// the defaults (0.5, 0.75 or 1), or 0.75 when the defaults hold none of them.
float ScreenPrintFraction(const store::ProjectRecord& prj);

// ---- help panels -----------------------------------------------------------------

// The frames whose title click shows a help panel, and the panel's anchors.
enum class ServiceFrame : int16_t { Distribution, LaborCost, Markup, OtherCost, Wire };

struct HelpPanel {
    QString title;
    ServiceFrame anchor;  // the panel opens at this frame's left edge
    int offset;           // below the anchor's top, in twips; -1: half the anchor's height
    int lines;            // text lines the panel is sized for
    QString text;
};
const HelpPanel& HelpPanelFor(ServiceFrame clicked);

// Where the panel goes, in twips, from the anchor frame's place and the
// height of one text line in the window's font.
struct HelpPanelPlace {
    int left = 0, top = 0, height = 0, labelHeight = 0;
};
HelpPanelPlace PlaceHelpPanel(const HelpPanel& p, int anchorLeft, int anchorTop, double anchorHeight, int lineHeight);

} // namespace costing
