#pragma once
// The rules of the rack layout: the rack units the equipment needs, the
// blank panels that close the free units, the rack accessories, the three
// weights with their texts, the expansion texts, the choices of rack, door
// and monitor panel, the removal and restoration of the rack cabinet and the
// change test of Done and Cancel.
//
// Everything works on the record given (the edit buffer store::Wk() while
// the rack window is open) and the catalogue given, and on the window's own
// values (RackSession). Nothing here touches a widget or opens a box: the
// window shows the returned texts and messages.
//
// -------- Rack rules and the schematic --------
// Plain code over the record and the catalogue given; the rack window holds a
// `rack::RackSession` (needed, free and panel-check units, the
// last note, the last equipment weight and the copy of what a removal cleared)
// and shows what the rules return.
//
// - `rack_elevation`: `StackUnits` is the one order of the rack's units, top
//   down (generators, equalizer, the first blank panel when more than one is
//   placed, monitor panel, zone panels "ZRStrip n", the other blank panels,
//   amplifiers). Amplifier rows 1 and 7 are the half-width units (one centred,
//   or two side by side). The count, the picture and the printout all walk this
//   list, so they cannot disagree. `BuildElevation` gives boxes and labels in
//   rack units (x 0 to 10); `BuildRackPrintLayout` gives the printout's heading
//   lines, outline and bands in twips, scaling a rack taller than 36 units so it
//   ends inside the page frame. `PrintRack(printer, layout, pageFrame)` takes the
//   page frame as a function, sets portrait itself and ends the job also after
//   an error.
// - `rack_rules`: `CountRackUnits` (units as stacked, weights, accessories one
//   per five devices, the large system's mounts cleared), `FillTable` and
//   `FillBlankPanels` (no panels while no rack is chosen; `BlankPanelUnits`
//   counts panels), `RunRelayout` (a rack too small clears the blank panels),
//   the three weights and texts (whole pounds, halves to even), the expansion
//   and unit texts, the rack/door/monitor choices, `ActivateRack` by rack state
//   (`MountClass` 0, 1, 2), `RemoveRack`/`RestoreRack`, `CheckRackChange` and the
//   Done/Cancel questions. A removal copies every item it clears into the
//   session and a restoration brings back exactly those; without a copy (the
//   window opened on a removed rack) the components of a small system come back
//   from `config::size::DeriveRackComponents`. The large system's removal takes
//   out only the rack and the door.
// - `schematic`: `BuildSchematic(prj, cat)` gives the caption, the legend lines
//   and the boxes, lines, nodes, dots and labels in drawing units
//   (10000 x 11500), or the "Program Error" message when the project holds a
//   row or channel with no place in the layout (checked before use). With small
//   amplifiers, amplifier k is drawn with the zone whose amplifier channel is k.
// - `rack_drawing`: `DrawRack` and `DrawSchematic` clear a
//   `platform::Drawing`, set its scale and draw what the rules built; a failing
//   surface becomes the message to show.
// - `rack_window` (`RackWindow`, 7875 x 6300, `OpenRackWindow`): copies the
//   project into the edit buffer once, on load; each activation runs
//   `ActivateRack` and shows what it returns; the list clicks, the door box and
//   the buttons call the choice, removal and restoration rules and
//   `applyRelayout` draws the elevation on `PicRack` (a rack taller than 28
//   units makes the window taller). `FormReady` guards the lists and the door
//   box while the window sets them; a click on the list line that Qt made
//   current on focus chooses it too. A rule stopping on a value it cannot use
//   (a row the catalogue lacks, a sum past 16 bits) is shown as a "Rack Layout
//   Error" and the window goes on; a project row out of range at activation
//   leaves only Cancel and the close box, committing nothing. Done and the
//   close box ask first for a rack too small, then go through the one Done
//   path (`store::CommitDone` with `StageRack`/`RaiseOrReset`, then
//   `AskAndSave`); Cancel asks only when `CheckRackChange` finds a change.
// - `schematic_window` (`SchematicWindow`, 10110 x 9675,
//   `OpenSchematicWindow`): reads `Prj()` only and never holds the main window;
//   each activation clears `PicSch` (10000 x 9104 twips, the scale 10000 x 11500)
//   and draws `BuildSchematic`; a failure shows the "Program Error" box and
//   unloads with the stage unchanged, a normal close sets stage 4
//   (`StageAfterSchematic`) only while the project is the one it drew: a drawing
//   records `store::St().ProjectGeneration`, and after File/New or File/Open under
//   the open window the close sets no stage. Print is `platform::PrintScreen` at `PrintSize`.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/message.h"
#include "platform/vbarray.h"
#include "store/catalogue.h"
#include "store/codes.h"
#include "units/units.h"

namespace store { struct ProjectRecord; }

namespace rack {

using platform::Message;

constexpr double InchesPerUnit = 1.75;  // one rack unit
constexpr int16_t PanelRowsMax = 4;     // blank-panel rows of 1, 2, 3 and 4 units
constexpr int16_t DevicesPerAccessory = 5;
constexpr int16_t LargeButtonWidth = 2415;
constexpr int16_t SmallButtonWidth = 1935;

// ---- blank panels ---------------------------------------------------------

// Panels of rows 1 to 4 (1, 2, 3 and 4 units) that close `freeUnits` free
// units exactly; all zero for 0, below 0 and above 22.
std::array<int16_t, PanelRowsMax> FillTable(int32_t freeUnits);

// ---- the window's own values ----------------------------------------------

// Everything a removal of the rack clears, copied at the moment it clears it
// (both kinds of amplifier mount, the blank panels and their count, the
// monitor panel, the equalizer, the zone panels, the accessories and the
// rack and door items), so that a restoration brings back exactly these.
struct RemovedRack {
    platform::VArr<int16_t, 1, 4> BlankPanelQty;
    platform::VArr<int16_t, 1, 4> BlankPanelQtyL;
    int16_t BlankPanelUnits = 0;
    int16_t RackAccessoryQty = 0;
    int16_t ZonePanelQty = 0;
    int16_t MonitorQty = 0;
    int16_t MonitorRow = 0;
    int16_t EqualizerQty = 0;
    int16_t AmpMountQty = 0;
    int16_t SmallAmpMountQty = 0;
    int16_t MountClass = 0;
    int16_t RackQty = 0;
    int16_t RackRow = 0;
    int16_t RackUnits = 0;
    QString RackModel;
    bool DoorAdded = false;
    float RackWeight = 0;
    float DoorWeight = 0;
    float RackLoadWeight = 0;
    int16_t NeededUnits = 0;
    int16_t FreeUnits = 0;
};

// The rack window's values for one opening.
struct RackSession {
    int16_t NeededUnits = 0;
    int16_t FreeUnits = 0;
    int16_t PanelCheckUnits = 0;
    // The last units or expansion note written into the note label.
    QString Note;
    // The equipment weight of the last drawing, whole pounds.
    int16_t EquipWeight = 0;
    // What the last removal in this opening cleared; none after an opening
    // that found the rack already removed.
    std::optional<RemovedRack> Removed;
};

// ---- units, accessories, blank panels, weights ------------------------------

// Checks the rows and quantities of the record that the rack rules use as
// indexes (generator, amplifiers, monitor panel, rack row) against the
// catalogue; the message names the first one out of range.
std::optional<Message> CheckRackIndexes(const store::ProjectRecord& wk, const store::ProductCatalogue& cat);

// Counts the needed units (as the elevation stacks them), the free units
// (only while a rack is chosen), the rack accessories, clears the large
// system's amplifier mounts and adds the equipment weights to
// RackLoadWeight (the caller presets it to rack plus door weight).
// Throws platform::SubscriptError for a row outside the catalogue tables
// and platform::OverflowError for a sum outside 16 bits.
void CountRackUnits(RackSession& s, store::ProjectRecord& wk, const store::ProductCatalogue& cat);

// Sets the blank panels from the fill table (none while no rack is chosen),
// their count in BlankPanelUnits and PanelCheckUnits, and adds their weights.
void FillBlankPanels(RackSession& s, store::ProjectRecord& wk, const store::ProductCatalogue& cat);

// No blank panels: all rows 0 and BlankPanelUnits 0.
void ClearBlankPanels(store::ProjectRecord& wk);

// The blank-panel check: a message when the panels and the equipment need
// more units than the rack has.
std::optional<Message> BlankPanelCheck(const RackSession& s, const store::ProjectRecord& wk);

// Rack devices of the record and the accessories they take (one per five).
int32_t RackDevices(const store::ProjectRecord& wk);
int16_t AccessoriesFor(int32_t devices);

struct RackWeights {
    float Empty = 0;      // rack and door
    float Filled = 0;     // RackLoadWeight
    float Equipment = 0;  // filled less rack and door
};
RackWeights Weights(const store::ProjectRecord& wk);
// A weight as the window shows it: whole pounds, halves to the even number.
QString WeightText(float pounds);
// In the project's units: kilograms with one decimal in a metric project.
QString WeightText(float pounds, units::System s);
// The heading over the three weights: "Rack Weight lbs" / "Rack Weight kg".
QString WeightHeading(units::System s);
// Whole pounds, halves to the even number.
int16_t WholePounds(float pounds);

// The rack-unit displays the drawing writes.
struct UnitTexts {
    QString Need;          // "Need" value: the needed units, "" for 0
    QString NeedTip;       // "Needed space is ... inches"
    QString Have;          // "Have" value: the rack units, "" for 0
    QString HaveTip;       // "Rack space is ... inches"
    QString Expansion;     // the expansion note in inches
    QString UnitTip;       // "Each rack unit is 1.75 inches"
    // (a metric project: the spaces in millimetres, "Each rack unit is 44.45 mm")
};
UnitTexts RackUnitTexts(const RackSession& s, const store::ProjectRecord& wk);
// "This choice will provide N rack units for expansion."
QString UnitsNote(int16_t freeUnits);

// ---- the rack-size messages -----------------------------------------------

enum class SizeMessage { Long, Short };
Message RackSizeMessage(SizeMessage kind, int16_t freeUnits);
// The rack chosen cannot hold the equipment.
bool RackTooSmall(const RackSession& s, const store::ProjectRecord& wk);

// ---- re-layout ---------------------------------------------------------------

struct Relayout {
    std::vector<Message> Boxes;  // to show in order
    bool TooSmall = false;       // stopped: no blank panels, no drawing
    bool Draw = false;           // the elevation is to be drawn
};
// The sequence that ends a rack choice, a monitor choice and a monitor
// deletion: filled weight preset, count, size test, units note, blank
// panels and their check. A rack too small clears the blank panels.
Relayout RunRelayout(RackSession& s, store::ProjectRecord& wk, const store::ProductCatalogue& cat, SizeMessage kind);

// ---- rack, door and monitor choices ------------------------------------------

// The rack button, its width and tooltip, and the note on what the equipment
// list will hold (nullopt: the note stays).
struct RackButtonTexts {
    QString Caption;
    int16_t Width = 0;  // 0: unchanged
    std::optional<QString> Tooltip;
    std::optional<QString> Note1;
};
enum class RackMoment { ActivationUndecided, ActivationRack, RackChosen, Removal, ActivationRemoved, Restoration };
RackButtonTexts ButtonTexts(RackMoment when, const store::ProjectRecord& wk);

// Copies rack row `row` (0: no rack) of the catalogue into the record; the
// door follows while one is added.
void SetRackData(store::ProjectRecord& wk, const store::ProductCatalogue& cat, int16_t row);
// The door of rack row `row` on or off.
void SetDoorData(store::ProjectRecord& wk, const store::ProductCatalogue& cat, bool on, int16_t row);

// A click on line `row` of the rack list, then the re-layout with the long
// size message.
struct RackChoice {
    RackButtonTexts Texts;
    QString EmptyWeight;   // rack weight
    QString FilledWeight;  // rack plus door, before the re-layout
    Relayout Layout;
};
RackChoice ChooseRack(RackSession& s, store::ProjectRecord& wk, const store::ProductCatalogue& cat, int16_t row);

// The door box ticked or unticked.
struct DoorChoice {
    QString EmptyWeight;
    QString FilledWeight;
    QString Note1;
    bool DoorAdded = false;
};
DoorChoice ChooseDoor(store::ProjectRecord& wk, const store::ProductCatalogue& cat, bool ticked);

// The monitor panel of line `row`, or none.
Relayout ChooseMonitor(RackSession& s, store::ProjectRecord& wk, const store::ProductCatalogue& cat, int16_t row);
Relayout DeleteMonitor(RackSession& s, store::ProjectRecord& wk, const store::ProductCatalogue& cat);

struct MonitorButtons {
    bool AddEnabled = false;
    bool ChangeEnabled = false;
    std::optional<QString> AddCaption;
};
MonitorButtons SetMonitorButtons(const store::ProjectRecord& wk);

// ---- removal and restoration ---------------------------------------------------

// Takes the rack cabinet out of the equipment list. Small systems lose the
// rack, the door and every rack component; the large system only the rack
// and the door. `atActivation`: the opening found the rack removed already,
// so nothing cleared now is a copy to restore from.
// Returns the equipment weight text left in "Equipment".
QString RemoveRack(RackSession& s, store::ProjectRecord& wk, const store::ProductCatalogue& cat, bool atActivation);

// Puts the rack back: exactly what the removal of this opening cleared, or,
// without such a copy, rack state 1 with no rack chosen and the components
// derived again from the configuration rules.
void RestoreRack(RackSession& s, store::ProjectRecord& wk, const store::ProductCatalogue& cat);

// The captions the window shows after a restoration (it neither recounts
// nor redraws): needed and rack units, model, empty and filled weights, the
// kept note, and then the note "If no rack previously, choose a rack.".
struct RestoredTexts {
    QString Need, Have, Model, EmptyWeight, FilledWeight, KeptNote;
    QString Note = QStringLiteral("If no rack previously, choose a rack.");
    RackButtonTexts Texts;
};
RestoredTexts RestorationTexts(const RackSession& s, const store::ProjectRecord& wk);

// ---- activation and the displays after a drawing ---------------------------------

// The lines of the rack list ("24 Units " and the name) and of the monitor
// list ("1 Units " model, " ", name).
std::vector<QString> RackListLines(const store::ProductCatalogue& cat);
std::vector<QString> MonitorListLines(const store::ProductCatalogue& cat);

// What the window shows after an elevation is drawn: the unit texts, the
// model and the three weights. Keeps the expansion note and the equipment
// weight in the session.
struct RackDisplays {
    UnitTexts Units;
    QString Model;
    QString EmptyWeight, FilledWeight, EquipmentWeight;
};
RackDisplays DisplaysAfterDrawing(RackSession& s, const store::ProjectRecord& wk);

// The window's setup by the rack state of the edit buffer (it runs at every
// activation).
struct RackActivation {
    std::optional<Message> IndexError;  // the project holds a row out of range: nothing else was done
    std::vector<Message> Boxes;         // to show in order
    RackButtonTexts Texts;
    int16_t SelectRow = 0;              // rack list line to select (1 for the first), 0 none
    bool DoorTicked = false;
    bool ShowPicture = false;
    bool Draw = false;                  // draw the elevation, then DisplaysAfterDrawing
    bool PrintEnabled = true;
    bool DoneEnabled = true;
    bool RackListEnabled = true;
    bool DoorEnabled = true;
    std::optional<QString> Note;        // LabNote
    QString Need;                       // the needed units, "" for 0
    std::optional<QString> EquipmentWeight;  // "Equipment" after a removal
};
RackActivation ActivateRack(RackSession& s, store::ProjectRecord& wk, const store::ProductCatalogue& cat);

// The schematic window closed: stage 4, unless its drawing failed or the
// project it drew has since been replaced (File/New, File/Open): then the
// stage stays.
int16_t StageAfterSchematic(int16_t stage, bool drawn, bool sameProject);

// ---- Done and Cancel ------------------------------------------------------------

// The rack choice changed: another rack model, or another monitor panel
// (quantity or row). A door alone is no change.
bool CheckRackChange(const store::ProjectRecord& prj, const store::ProjectRecord& wk);

Message CancelQuestion();  // "Ok to exit without saving changes?"
// Done or the close box while the rack chosen is too small: asked first.
std::optional<Message> TooSmallDoneQuestion(const RackSession& s, const store::ProjectRecord& wk);
// The stage after Done: 5 when lower or when the choice changed.
int16_t StageAfterDone(int16_t stage, bool changed);
// The save hint or question after Done (Yes saves).
Message SaveQuestion(const QString& projectFileName);

// Notes of the rack window: the rack button in state 0, and while printing.
inline QString ChooseRackNote() { return QStringLiteral("Choose a rack cabinet."); }
inline QString PrintingNote() { return QStringLiteral("Printing rack layout"); }
// "Print Rack" before a rack cabinet is chosen: what is missing (nothing is
// printed); nullopt when a rack is chosen.
std::optional<Message> RackPrintMissing(const store::ProjectRecord& wk);

// "Rack Design for ..." or "Rack Design".
QString RackCaption(const QString& company);

} // namespace rack
