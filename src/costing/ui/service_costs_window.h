#pragma once
// The Service Costs window: labour source, labour costs and pricing, other
// costs and pricing, wire data and the service markups of the project, each
// line priced as it is entered, the markup file, Revert, Done, Cancel and
// the screen print.
//
// The window edits the edit buffer: every activation copies the project data
// in, and only the Done path of its unload (Done, the close box) commits.
// Its rules live in service_activation.h, service_entry.h, service_pricing.h
// and markup_file.h; this class holds the controls and shows what the rules
// return. Its working state (costing::RunServiceState) lasts for the run of
// the program.
#include <QString>

#include "costing/labour_service.h"
#include "costing/service_activation.h"
#include "costing/service_entry.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/opened_state.h"

class QKeyEvent;

namespace costing {

// Opens the window: from the main window's menu at 10850 x 7900 twips, from
// the System Costs window ("Change Service Markup") at 11300 x 7700. The
// System Costs window commits its edits and sets the stage before it calls this.
void OpenServiceCosts(bool fromSystemCosts);

class ServiceCostsWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int MenuWidthTw = 10850;
    static constexpr int MenuHeightTw = 8620;
    static constexpr int FromCostsWidthTw = 11300;
    static constexpr int FromCostsHeightTw = 8420;

    ServiceCostsWindow();

    template <class T, int Lo, int Hi>
    using Arr = platform::ControlArray<T, Lo, Hi>;

    // ---- controls ----
    platform::Frame* FramDistribution = nullptr;
    Arr<platform::OptionButton, 1, 3> OptDistrib;

    platform::Frame* FramLCost = nullptr;
    Arr<platform::Label, 1, 8> LabLabor;
    Arr<platform::TextBox, 1, 8> TxtLCost;
    Arr<platform::TextBox, 1, 7> TxtLMark;
    Arr<platform::Label, 1, 7> LabLPrice;
    platform::Label* LabLCost7 = nullptr;
    platform::Label* LabSubLCost = nullptr;
    platform::Label* LabSubLPrice = nullptr;

    platform::Frame* FramWire = nullptr;
    platform::Label* LabWireLeng = nullptr;
    platform::TextBox* TxtWireLeng = nullptr;
    Arr<platform::Label, 1, 2> LabWireCost;
    Arr<platform::TextBox, 1, 2> TxtWireCost;

    platform::Frame* FramMarkup = nullptr;
    Arr<platform::Label, 1, 2> LabMarkup;
    Arr<platform::TextBox, 1, 2> TxtMarkup;
    Arr<platform::CommandButton, 1, 2> CmdRevert;

    platform::Frame* FramOCost = nullptr;
    Arr<platform::Label, 1, 9> LabSCost;
    Arr<platform::TextBox, 1, 9> TxtSCost;
    Arr<platform::TextBox, 1, 9> TxtSMark;
    Arr<platform::Label, 1, 9> LabSPrice;
    platform::Label* LabSubSCost = nullptr;
    platform::Label* LabSubSPrice = nullptr;

    // Installation labour by today's method or from the labour units.
    platform::Frame* FramUnits = nullptr;
    Arr<platform::OptionButton, 1, 2> OptUnits;  // 1 default data method, 2 from labour units
    Arr<platform::Label, 1, 2> LabPct;           // 1 project management, 2 engineering
    Arr<platform::TextBox, 1, 2> TxtPct;

    platform::Label* LabYellow = nullptr;
    platform::CommandButton* CmdPrtScr = nullptr;
    platform::CommandButton* CmdCancel = nullptr;
    platform::CommandButton* CmdDone = nullptr;
    platform::CommandButton* CmdSaveMArkup = nullptr;
    platform::CommandButton* CmdGetMarkup = nullptr;
    platform::NoteLabel* LabNote = nullptr;
    platform::HelpPanel* FramInfo = nullptr;

    // ---- window state ----
    bool WindowReady = false;   // the activation has run to its end
    bool CancelPressed = false;

    // The text box of an entry box.
    platform::TextBox& Box(const BoxRef& b) const;

    // Colours of the rows the required-data check demands.
    static QColor Yellow() { return QColor(255, 255, 0); }
    static QColor Grey() { return QColor(192, 192, 192); }

protected:
    void onActivate() override;
    void onUnload(bool& cancel) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // as the window's last activation set it up anew (Esc on it unchanged asks nothing)
    platform::OpenedState opened_;
    // service_costs_window.cpp
    void buildWindow();
    void buildLaborFrame();
    void buildOtherFrame();
    void buildWireFrame();
    // Metres with centimetres need wider wire boxes than whole feet.
    void placeWireBoxes(bool wide);
    void buildMarkupFrame();
    void buildButtons();
    void buildUnitsFrame();
    void setTabOrderOfBoxes();
    void doneClick();
    void cancelClick();
    void printForm();
    void showHelp(ServiceFrame clicked);
    platform::Frame* frameOf(ServiceFrame f) const;

    // service_costs_window_boxes.cpp
    void wireBox(const BoxRef& b);
    void boxChange(const BoxRef& b);
    void boxGotFocus(const BoxRef& b);
    void boxLostFocus(const BoxRef& b);
    void boxKeyPress(const BoxRef& b, int& key);
    void boxKeyDown(const BoxRef& b, int& key);
    void moveTo(const FocusTarget& t);
    void sourceClick(int index);
    void revertClick(int group);
    void saveMarkupsClick();
    void getMarkupsClick();
    void applyRows(const LaborRows& rows);
    void showInstallRow(bool on);
    void showHoursRow(bool on);
    void markSubcontractRow(bool on);
    void applyPrices(const ServicePriceTexts& t);
    void applyMissing(const MissingView& m);
    void setBoxText(platform::TextBox& box, const QString& text);
    void unitsClick(bool fromUnits);
    void percentLostFocus(int which);
    void reprice();
    void applyUnits();
};

} // namespace costing
