#pragma once
// The workflow guide of the main window as plain logic: from how far the
// project has got (ProjectStage), the system type, the mounting option, the
// open project file and ServCostsDone, which menu items are enabled and what
// the status-bar guide says next.
//
// Some combinations of stage and system type change nothing: the items and
// the text they do not name keep what the previous run left. The function
// therefore takes the previous state and returns the new one.
#include <QString>
#include <cstdint>
#include <functional>

namespace frame {

// The menu items and menus that the guide enables and disables.
struct MenuState {
    bool defaultData = true;   // "Information"/"Default Data"
    bool saveAs = true;        // "File"/"Save As"
    bool save = true;          // "File"/"Save"
    bool design = true;        // the "Project Design" menu
    bool clientId = true;      // "Client ID"
    bool systemSize = true;    // "System Size"
    bool functions = true;     // "Functions"
    bool schematic = true;     // "Schematic"
    bool rackLayout = true;    // "Rack Layout"
    bool costing = true;       // the "Project Costing" menu
    bool serviceCosts = true;  // "Service Costs"
    bool estimates = true;     // "Equipment and Pricing"
    QString guide;             // text of the status-bar guide panel

    bool operator==(const MenuState&) const = default;
};

struct StatusInputs {
    int16_t stage = 0;           // ProjectStage
    int16_t systemType = 0;      // SystemType
    int16_t mountingOption = 0;  // MountingOption (3 = rack cabinet)
    bool fileNamed = false;      // ProjectFileName is not empty
    bool servCostsDone = false;  // ServCostsDone
};

struct StatusResult {
    MenuState menus;
    // Set when the costing menu was switched on: the System Costs window's
    // two pricing frames are then enabled from ServCostsDone.
    bool setCostFrames = false;
    bool costFramesOn = false;
};

// One run of the guide: the state the menus and the text take from `in`,
// starting from the state the previous run left.
StatusResult ProgramStatusRules(const MenuState& previous, const StatusInputs& in);

// The guide's inputs as the store holds them now.
StatusInputs CurrentStatusInputs();

// The guide texts.
namespace guide {
inline const QString Stage0 = QStringLiteral(
    "For a NEW project, first press Information/Default Data to set defaults, then press Project "
    "Design/Client ID.  For an existing project, press File/Open.");
inline const QString Stage1 = QStringLiteral(
    "Press Project Design/System Size to define system size using an estimate of the number of "
    "speakers required.");
inline const QString Stage2Rave = QStringLiteral("Press Project Costing/Service Costs to enter or review service costs.");
inline const QString Stage2Rack = QStringLiteral("Press Project Design/Rack Layout to include a rack cabinet.");
inline const QString Stage2Small = QStringLiteral("Press Project Costing/Service Costs to enter or review service costs.");
inline const QString Stage2Large = QStringLiteral("Press Project Design/Functions to define project functions.");
inline const QString Stage3 = QStringLiteral(
    "Press Project Design/Schematic to view the schematic, or press Project Design/Rack Layout to design "
    "the rack cabinet.");
inline const QString Stage4 = QStringLiteral("Press Project Design/Rack Layout to design the rack cabinet.");
inline const QString Stage5 = QStringLiteral(
    "Press Project Costing/Service Costs to enter service costs.  Press Project Costing/Equipment and "
    "Pricing for the equipment list only.");
inline const QString Stage6 = QStringLiteral(
    "Press Project Costing/Equipment and Pricing to review or print equipment lists or project costs "
    "and prices.");
inline const QString Stage7Named = QStringLiteral("The project is complete.");
inline const QString Stage7Unnamed = QStringLiteral("The project is complete.  Press File/Save As to save data to a file.");
} // namespace guide

// The System Costs window's "Customer Pricing" and "Reseller Costs" frames
// are enabled through this hook, which the costing windows install. Until
// they do, nothing is called.
using CostFramesHook = std::function<void(bool on)>;
void SetCostFramesHook(CostFramesHook hook);
void EnableCostFrames(bool on);

} // namespace frame
