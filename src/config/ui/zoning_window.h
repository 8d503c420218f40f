#pragma once
// The zoning window of the large system ("Functions"): generator option and
// channel count, the audio function of each generator channel, up to 30
// zones with their channel, speaker count, tap, low-profile choice, speaker
// model and descriptor, and on Done the amplifier channel allocation.
//
// The window edits the edit buffer; it copies the project data in every time
// it activates and commits on Done or the close box. Its rules live in
// zoning_rules.h, amp_allocation.h and speaker_models.h; this class holds the
// controls and their handlers. The handlers are spread over
// zoning_window.cpp (lifecycle, Done, help), zoning_channels.cpp (generator
// and channel panel), zoning_grid.cpp (zone rows, hand-off to the array
// designer) and zoning_speakers.cpp (speaker list, LP box, descriptors).
#include <QString>
#include <cstdint>
#include <functional>

#include "acoustics/target_levels.h"
#include "config/amp_allocation.h"
#include "config/zoning_rules.h"
#include "config/zoning_rules_grid.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/opened_state.h"
#include "platform/vbarray.h"
#include "plans/array_plans.h"

namespace config {

class ZoningWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int WidthTw = 10155;
    static constexpr int HeightTw = 7900;

    ZoningWindow();
    ~ZoningWindow() override;

    template <class T, int Lo, int Hi>
    using Arr = platform::ControlArray<T, Lo, Hi>;
    using OptionRow = Arr<platform::OptionButton, 1, 6>;

    // ---- controls ----
    platform::Frame* FramGenerator = nullptr;
    Arr<platform::OptionButton, 1, 3> OptGen;
    platform::Label* LabChCt = nullptr;
    platform::TextBox* TxtChanCt = nullptr;
    platform::CommandButton* CmdChanOpen = nullptr;

    platform::Label* LabSpkrCT = nullptr;
    Arr<platform::Label, 1, 8> LabChan;
    Arr<platform::Label, 1, 8> LabSpkr;
    platform::Label* LabTotCt = nullptr;
    platform::Label* DatTotCt = nullptr;
    platform::Label* LabAmpCt = nullptr;
    platform::Label* DatAmpCt = nullptr;

    platform::CommandButton* CmdName = nullptr;
    platform::CommandButton* CmdPrt = nullptr;
    platform::CommandButton* CmdClear = nullptr;
    platform::CommandButton* CmdCancel = nullptr;
    platform::CommandButton* CmdDone = nullptr;

    platform::Frame* FramZone = nullptr;
    Arr<platform::Label, 1, 12> LabZ;  // column headers, left then right
    Arr<platform::CheckBox, 1, 30> ChkNr;
    Arr<platform::Label, 1, 30> LabZone;
    Arr<platform::TextBox, 1, 30> TxtWatt;
    Arr<platform::TextBox, 1, 30> TxtNr;
    Arr<platform::TextBox, 1, 30> TxtTap;
    Arr<platform::Label, 1, 30> LabSType;

    platform::Frame* FramChanUse = nullptr;
    Arr<platform::Frame, 1, 8> FramChan;
    platform::VArr<OptionRow, 1, 8> OptChan;  // OptChan[channel][function option]
    platform::CommandButton* CmdChanClose = nullptr;
    platform::CommandButton* CmdChanCancel = nullptr;

    platform::Frame* FramSpkr = nullptr;
    platform::ListBox* ListSpkr = nullptr;

    platform::Frame* FramName = nullptr;
    Arr<platform::Label, 1, 30> Label1;
    Arr<platform::TextBox, 1, 30> TxtName;

    // The zones' targets and what the prediction makes of them
    // (zoning_window_targets.cpp).
    platform::CommandButton* CmdTargets = nullptr;
    platform::Frame* FramTargets = nullptr;
    platform::Grid* GrdTargets = nullptr;
    platform::NoteLabel* LabTargets = nullptr;
    bool TargetsOpen = false;

    // The targets grid's columns: zone, name, target, spectrum, predicted
    // mean and spread, then the twenty bands.
    enum TargetCol { TcZone = 0, TcName, TcLevel, TcSpectrum, TcMean, TcSpread, TcFirstBand };

    platform::HelpPanel* FramInfo = nullptr;
    platform::NoteLabel* LabNote = nullptr;

    // ---- window state ----
    // The window's guard flag: the handlers of the boxes and options act
    // only while it is on.
    bool FormReady = false;
    bool CancelPressed = false;
    bool LoadFailed = false;
    // as the window set itself up (Esc on it unchanged asks nothing)
    platform::OpenedState Opened;
    bool NamesOpen = false;
    bool ArraysDesigned = false;
    QString SavedNote;
    int16_t AmpPower = 0;
    zoning::ChannelTotals Totals;
    zoning::ZoneMemory Memory;
    int16_t PrevGenChanCt = 0;
    bool PrevSmallAmps = false;
    int16_t ListZone = 0;

    // What "Print Arrays" prints a zone's plan with (tests replace it).
    plans::ZonePlanPrinter PrintZonePlan;

    // Colours of a zone number: in use with speakers, otherwise.
    static QColor ZoneInUseColour() { return QColor(192, 255, 192); }
    static QColor ZoneIdleColour() { return QColor(255, 192, 192); }

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    // zoning_window.cpp
    void buildWindow();
    void runActivation(int& step);
    void setUpExistingDesign();
    void setUpFreshDesign();
    void clearFunctionData();
    void startOver();
    void doneClick();
    bool allocateSmallAmps();
    void allocateAmpChannels();
    void printZoneArrays();
    void showHelpPanel(const QString& title, const QString& text, int leftTw, int k, int c);
    static constexpr int HelpWidthTw = 5200;
    int helpPanelHeight(const QString& text, int heightTw);
    void hideHelp();
    void setNote(const QString& text);
    QString note() const;

    // zoning_channels.cpp
    void buildGenerator();
    void buildChannelPanel();
    void genOptionClick(int i);
    void chanCountChange();
    void chanCountLostFocus();
    void openChannelPanel();
    void closeChannelPanel();
    void restartChannels();
    void chanOptionClick(int k, int i);
    // Clears the function of generator channel chNo (1 to 8).
    void setChanBlank(int chNo);
    void setChanUsed(int chNo);
    void setChanNotUsed(int chNo);
    void showChanFunctions();
    void showChanCounts(int count);
    void showChanTotals();
    void showAmpChanCount();
    void refreshTotals();

    // zoning_grid.cpp
    void buildZoneGrid();
    void channelGotFocus(int z);
    void channelChange(int z);
    void channelLostFocus(int z);
    void channelKeyPress(int z, int& key);
    void countGotFocus(int z);
    void countChange(int z);
    void countLostFocus(int z);
    void countKeyPress(int z, int& key);
    void tapGotFocus(int z);
    void tapChange(int z);
    void tapLostFocus(int z);
    void tapKeyPress(int z, int& key);
    void handToDesigner(int z);
    void fillZoneGrid();
    void limitZoneCounts();
    void resumeZoneRow();
    void showCopiedZoneRows();
    void enableZoneRow(int z, bool on);
    void markZoneLabel(int z, bool inUse);
    void advanceZoneRow();
    void deleteZone();
    void showZoneRow(int z);
    void applyRowTexts(int z, const zoning::ZoneRowTexts& t);
    void applyBoxFocus(const zoning::BoxFocus& f, platform::TextBox& box);
    // Takes back what was typed into a box of a row without a channel (f.Refused
    // says why, in the note); true when it did.
    bool refuseWithoutChannel(platform::TextBox& box, int z, const zoning::BoxFocus& f);
    void applyEnterKey(const zoning::EnterKey& e, int z, const std::function<void()>& leave);
    void clearZoneRowControls(int z);
    void enablePrintArrays();
    void setText(platform::TextBox* box, const QString& text);

    // zoning_window_targets.cpp
    void buildTargetsPanel();
    void targetsClick();
    void closeTargets();
    void fillTargets();
    void showTargetSummary();
    void targetCellEdited(int row, int col, const QString& text);
    std::vector<acoustics::ZoneFigure> targetFigures_;

    // zoning_speakers.cpp
    void buildSpeakerPanels();
    void lowProfileClick(int z);
    void openSpeakerList(int z);
    void fillSpeakerList();
    void speakerListClick();
    void nameZonesClick();
    void descriptorKeyDown(int i, int& key);
    void descriptorKeyPress(int i, int& key);

    platform::KeyMoves* gridMoves_ = nullptr;
    // Counts above the maximum the user allowed with Yes, per zone, so that
    // Enter followed by leaving the box asks only once.
    platform::VArr<int16_t, 0, 30> allowedOver_;
};

} // namespace config
