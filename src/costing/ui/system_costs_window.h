#pragma once
// The System Costs window ("Project Costing"/"Equipment and Pricing"): the
// priced design in five list columns (quantity, model, name, unit value,
// subtotal), the reseller and customer lists, the equipment lists, their
// printouts, the workbook export, the equipment markup box with the
// estimated gross profit, and the way to the service costs window.
//
// Its activation settles the project's markup, copies the project data into
// the edit buffer and prices the design into the program's cost table
// (costing::Costs()); every list, printout and the workbook read that table.
// The rules live in system_costs_rules.h, the lists in cost_lists.h; this
// class holds the controls and their handlers.
//
// The main window loads it hidden whenever it enables the costing menu and
// sets its "Customer Pricing" and "Reseller Costs" frames from ServCostsDone
// (EnableSystemCostsFrames, installed as the main window's cost-frames hook).
// A window loaded that way and never activated unloads silently.
#include <QString>
#include <cstdint>
#include <functional>

#include "costing/cost_lists.h"
#include "costing/system_costs_rules.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/opened_state.h"

namespace costing {

class SystemCostsWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int WidthTw = 11300;
    static constexpr int HeightTw = 8600;
    // The service costs window as this window opens it.
    static constexpr int ServiceWidthTw = 11300;
    static constexpr int ServiceHeightTw = 8420;

    SystemCostsWindow();

    // ---- controls ----
    platform::ControlArray<platform::ListBox, 1, 5> LstProd;
    platform::Frame* FramClient = nullptr;
    platform::Label* Labmarkup = nullptr;
    platform::TextBox* TxtMarkup = nullptr;
    platform::Label* LabMarkupUnit = nullptr;  // "× cost": a markup is a multiplier
    platform::CommandButton* CmdMark = nullptr;
    platform::CommandButton* CmdCustShort = nullptr;
    platform::CommandButton* CmdCustShortPrt = nullptr;
    platform::CommandButton* CmdCustLong = nullptr;
    platform::CommandButton* CmdCustLongPrt = nullptr;
    platform::Frame* FramSeller = nullptr;
    platform::CommandButton* CmdDistShort = nullptr;
    platform::CommandButton* CmdDistShortPrt = nullptr;
    platform::CommandButton* CmdDistLong = nullptr;
    platform::CommandButton* CmdDistLongPrt = nullptr;
    platform::Frame* FramCorvane = nullptr;
    platform::CommandButton* CmdCustMatList = nullptr;
    platform::CommandButton* CmdCustMatListPrt = nullptr;
    platform::CommandButton* CmdDistmatList = nullptr;
    platform::CommandButton* CmdDistMatListPrt = nullptr;
    platform::CommandButton* CmdExcel = nullptr;
    // "Print Proposal": the customer's printouts, the rack, the schematic and
    // the plans as one document (documents/proposal.h); enabled with the
    // "Customer Pricing" frame.
    platform::CommandButton* CmdProposal = nullptr;
    platform::NoteLabel* LabNote = nullptr;
    platform::CommandButton* CmdCancel = nullptr;
    platform::CommandButton* CmdDone = nullptr;
    platform::ControlArray<platform::Label, 0, 2> LabProfit;
    platform::ControlArray<platform::Label, 0, 1> DatProfit;

    // Cancel sets it, Done clears it; it decides the unload path. Each
    // loading of the window starts with it clear, so the close box and the
    // program's shut-down take the Done path unless Cancel was pressed in
    // this opening.
    bool CancelPressed = false;
    // Whether the window has been activated since it was loaded.
    bool ActivatedSinceLoad() const { return activated_; }

    // The five columns as shown.
    ListColumns Shown() const;
    // The list in the columns: each column emptied, then one item per line.
    void ShowColumns(const ListColumns& c);
    // ClearCostLists: empties the five columns.
    void ClearCostLists();

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void buildColumns();
    void buildCustomerPricing();
    void buildListFrames();
    void buildCommands();
    void buildProfit();
    void showProfit(bool visible);
    void applyProfit(const ProfitDisplay& p);
    // A list button's action: caption, note emptied, ListKind, the list,
    // and for the customer and reseller lists the profit.
    void showList(ListKindCode k);
    // A print button: its note, its list button's action, the printout and
    // its messages, the note emptied (not after the reseller equipment list).
    void printList(ListKindCode k);
    void leaveMarkupBox();
    void changeServiceMarkup();
    void exportLists();
    void printProposal();

    bool activated_ = false;
    // as the window's last activation set it up anew (Esc on it unchanged asks nothing)
    platform::OpenedState opened_;
    bool formReady_ = false;  // the markup box's Change works only for the user's keys
};

// The list last shown by a list button (ListKind), kept in the session from
// one opening of the window to the next until File/New: 0 before any list was
// shown.
int16_t& RunListKind();

// The main window's cost-frames hook: loads the window hidden when it is not
// loaded and sets its "Customer Pricing" and "Reseller Costs" frames enabled.
void EnableSystemCostsFrames(bool on);

// "Project Costing"/"Equipment and Pricing": the window at 11300 x 8600 twips.
void OpenSystemCostsWindow();

// How "Change Service Markup" opens the service costs window (at
// ServiceWidthTw x ServiceHeightTw). Until that window is installed here,
// nothing opens; tests install a stand-in.
using ServiceWindowOpener = std::function<void(int widthTw, int heightTw)>;
void SetServiceWindowOpener(ServiceWindowOpener opener);

} // namespace costing
