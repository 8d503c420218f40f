#pragma once
// The Default Data window: the contractor's own firm data and the defaults
// every new project starts from (labour rates and method, markups, wire
// costs, zone wire length, screen-print size), the choice of the current
// printer with its orientation and a test page. Done saves and closes the
// open project, keeps the edits, writes the owner and defaults files and
// clears the project; Cancel drops the edits.
#include <QLabel>
#include <QTabWidget>
#include <optional>

#include "paper/company_logo.h"

#include "frame/default_data_editors.h"
#include "frame/default_data_rules.h"
#include "frame/money_defaults.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/opened_state.h"

namespace documents {
class ProposalTextsEditor;
} // namespace documents

namespace frame {

class DefaultDataWindow : public platform::Form {
    Q_OBJECT

public:
    // The menu opens it at 9000 x 6400; the window keeps itself at 9000 x 6150.
    static constexpr int OpenWidthTw = 9000;
    static constexpr int OpenHeightTw = 6400;
    static constexpr int WidthTw = 9000;
    static constexpr int HeightTw = 6150;

    DefaultDataWindow();

    QTabWidget* SSTab1 = nullptr;

    // Tab 0 "General Items"
    platform::Frame* FramWiring = nullptr;
    platform::Label* LabWireLeng = nullptr;
    platform::TextBox* TxtWireLeng = nullptr;
    platform::Label* LabFeet = nullptr;
    platform::Frame* FramPrint = nullptr;
    platform::ControlArray<platform::OptionButton, 1, 3> OptPrt;
    platform::CommandButton* CmdOrient = nullptr;
    platform::CommandButton* CmdPrt = nullptr;
    platform::Frame* FramPrinter = nullptr;
    platform::ListBox* ListPrinter = nullptr;
    platform::ListBox* ListPrinterData = nullptr;

    // Tab 1 "Your Company Data"
    platform::ControlArray<platform::Label, 0, 6> LabName;
    platform::ControlArray<platform::TextBox, 0, 6> DatName;

    // Tab 2 "Pricing Data"
    platform::Frame* FramInstall = nullptr;
    platform::ControlArray<platform::Label, 1, 5> LabUser;
    platform::ControlArray<platform::TextBox, 1, 5> Txtuser;
    platform::ControlArray<platform::Label, 4, 5> LabMarkupUnit;  // "× cost" beside each markup
    platform::Frame* FramLabor = nullptr;
    platform::ControlArray<platform::OptionButton, 1, 2> OptLabor;
    platform::Frame* FramOther = nullptr;
    platform::Frame* FramWire = nullptr;
    platform::ControlArray<platform::Label, 1, 2> LabWire;
    platform::ControlArray<platform::TextBox, 1, 2> TxtWire;

    // Tab 3 "Units" (default_data_window_units.cpp): the units of new projects
    platform::Frame* FramUnits = nullptr;
    platform::ControlArray<platform::OptionButton, 1, 2> OptUnits;
    // Tab 4 "Paper": the paper of the printouts (default_data_window_paper.cpp)
    platform::Frame* FramPaper = nullptr;
    platform::ControlArray<platform::OptionButton, 0, 2> OptPaper;  // printer's own, Letter, A4
    // Tab 5 "Proposal" (default_data_window_proposal.cpp): the company logo
    // and the texts every proposal starts from
    platform::Frame* FramLogo = nullptr;
    QLabel* PicLogo = nullptr;
    platform::Label* LabLogo = nullptr;
    platform::CommandButton* CmdLogo = nullptr;
    platform::CommandButton* CmdNoLogo = nullptr;
    documents::ProposalTextsEditor* EdtTexts = nullptr;
    // Tab 6 "Money": currency, signs and tax (default_data_window_money.cpp)
    static constexpr int MoneyTab = 6;
    platform::Frame* FramCurrency = nullptr;
    platform::TextBox* TxtSymbol = nullptr;
    platform::ComboBox* ComboDecimal = nullptr;
    platform::ComboBox* ComboGroup = nullptr;
    platform::Label* LabExample = nullptr;
    platform::CommandButton* CmdLocaleMoney = nullptr;
    platform::Frame* FramTax = nullptr;
    platform::ComboBox* ComboTaxName = nullptr;
    platform::TextBox* TxtTaxRate = nullptr;
    platform::ControlArray<platform::Label, 1, 6> LabMoney;

    // Below the tabs
    platform::NoteLabel* LabNote = nullptr;
    platform::Label* LabNote1 = nullptr;
    platform::CommandButton* CmdCancel = nullptr;
    platform::CommandButton* CmdDone = nullptr;
    platform::HelpPanel* FramInfo = nullptr;

    // The box of a numeric editor, and the box of required item 1 to 15.
    platform::TextBox& Box(defaults::NumBox b) const;
    platform::TextBox& RequiredBox(int item) const;

    bool CancelPressed() const { return cancelPressed_; }
    int16_t LaborMethodAtOpen() const { return laborMethodAtOpen_; }

protected:
    void onActivate() override;
    void onUnload(bool& cancel) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildTabs();
    void buildCommands();
    void wireBoxKeys();
    void buildGeneralTab(QWidget* page);
    void buildCompanyTab(QWidget* page);
    void buildPricingTab(QWidget* page);
    void buildUnitsTab(QWidget* page);
    void showUnitsDefault();
    bool saveUnitsDefault();  // false when the settings file could not be written
    void buildPaperTab(QWidget* page);
    void showPaper();        // the stored choice in the options
    void paperTabShown();    // the chosen option takes the focus, the note says what the tab is for
    bool savePaper();        // Done: the choice saved and in force; false: shown why, the window stays
    void buildProposalTab(QWidget* page);
    void showProposal();     // the stored logo and texts
    void chooseLogo();       // a file checked and shown; a bad one changes nothing
    void removeLogo();
    void showLogo(const std::optional<paper::Logo>& logo, const QString& note);
    bool checkProposal();    // Done: the validity is a number of days, else shown why
    bool saveProposal();     // Done: texts and logo saved; false: shown why, the window stays
    void buildMoneyTab(QWidget* page);
    void showMoney();        // the settings' money in the controls
    void showMoneyExample();
    void moneyTabShown();
    money::MoneyEntry moneyEntry() const;
    bool saveMoney();        // Done: saved and in force; false: shown why, the window stays
    money::MoneyEntry moneyShown_;
    void wireNumericBox(defaults::NumBox b);
    void tabClicked(int tab);
    void setDefaultLabels();
    // The money symbol and units the Money and Units tabs hold now, and the
    // wire length and wire cost boxes shown again in those units.
    defaults::Terms terms() const;
    void showUnitBoxes();
    void showHelp(defaults::HelpTopic t);
    void showPrinterData();
    void fillPrinterList();
    void printerChosen();
    void changeOrientation();
    void testPrint();
    void focusBox(QWidget* w);
    bool doneWork();  // false: the window stays

    bool cancelPressed_ = true;
    bool FormReady = false;
    std::optional<paper::Logo> logo_;  // the logo shown (the stored one, or the one chosen)
    bool logoChanged_ = false;         // chosen or removed since the window opened
    int16_t laborMethodAtOpen_ = 0;
    // as the window set itself up (Esc on it unchanged asks nothing); the
    // project's stage a labour method chosen drops at once is not the
    // window's data and does not count
    platform::OpenedState opened_;
};

} // namespace frame
