#pragma once
// The System Size window: the user chooses one of the six system sizes; for
// the small one-channel sizes the equipment panels (generator, mounting and
// the speaker count of each zone, with "Close" deriving the equipment); for
// the second rave-vezudu the masker count. A zone count or the masker count
// can be handed to the speaker array designer by a double-click.
//
// Two views: the size view (FramSize, with FramSpkr below it for the second
// rave-vezudu) and the panel view (FramSmallSys, FramShelf, FramSmallSpkr).
// Every choice goes into the edit buffer at once; Done (and the close box)
// commits it and raises the project stage to 2, Cancel drops it after a
// question.
#include <QString>
#include <cstdint>

#include "config/size_rules_views.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/opened_state.h"

namespace config {

class SystemSizeWindow : public platform::Form {
    Q_OBJECT

public:
    // The window's size when it opens.
    static constexpr int WidthTw = 10000;
    static constexpr int HeightTw = 6300;

    SystemSizeWindow();
    ~SystemSizeWindow() override;

    // Resets every size-dependent item of the edit buffer and the size
    // controls of the window.
    void ClearTypeData();

    // The window's guard flag: the option and text handlers act only while
    // it is on.
    bool FormReady = false;
    bool CancelPressed = false;
    // The project's system size when the window was loaded: Done with
    // another size starts the later design steps again (stage 2).
    int16_t SizeAtLoad = 0;
    // as the window set itself up (Esc on it unchanged asks nothing)
    platform::OpenedState Opened;

    // Controls, named as the window's design names them.
    platform::Frame* FramSize;
    platform::ControlArray<platform::OptionButton, 1, 6> OptSize;
    platform::ControlArray<platform::Label, 1, 6> LabMax;

    platform::Frame* FramSmallSys;
    platform::ControlArray<platform::OptionButton, 1, 7> OptSmall;
    platform::ControlArray<platform::Label, 1, 7> LabGenMax;

    platform::Frame* FramShelf;
    platform::ControlArray<platform::OptionButton, 0, 3> OptShelf;

    platform::Frame* FramSmallSpkr;
    platform::ControlArray<platform::Label, 1, 6> LabSmallSpkr;
    platform::ControlArray<platform::TextBox, 1, 6> TxtSmallSpkr;
    platform::ControlArray<platform::CheckBox, 1, 6> ChkZone;
    platform::CommandButton* CmdPrt;
    platform::CommandButton* CmdCancelSmall;
    platform::CommandButton* CmdCloseSmall;

    platform::Frame* FramSpkr;
    platform::Label* LabSpkr;
    platform::TextBox* TxtSpkr;
    platform::CommandButton* CmdPrt2;

    platform::HelpPanel* FramInfo;
    platform::Label* LabInfo;

    platform::CommandButton* CmdStart;
    platform::CommandButton* CmdCancel;
    platform::CommandButton* CmdDone;
    platform::NoteLabel* LabNote;
    platform::Label* LabNote1;

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    // Building (system_size_window.cpp and system_size_panels.cpp).
    void buildSizeView();
    void buildPanels();
    void buildZoneControls();

    // The window (system_size_window.cpp).
    void setEmptyState();
    void restoreSize(int16_t s);
    void applySizeView(const size::SizeView& v);
    void sizeClick(int s);
    void sizeGotFocus(int s);
    void sizeDblClick(int s);
    void showHelpFor(int frame);
    void startOver();
    void doneGotFocus();
    // Done takes the focus where the note leads to it (Enter then presses
    // Done); the note stays as it was written.
    void focusDone();
    void showSmallPanels(bool visible);
    void hidePanelsOfSizeClick();
    void clearTypeControls();
    void showGenLimits();
    void setZoneVisible(int i, bool visible);
    void showLowProfileState(int i);
    void setCountText(platform::TextBox& box, int16_t count);
    void placeFrame(platform::Frame* f, int leftTw, int topTw);

    // The equipment panels (system_size_panels.cpp).
    void generatorClick(int k);
    void mountingClick(int m);
    void closeSmallClick();
    void cancelSmallClick();

    // The zone counts and the hand-off (system_size_zones.cpp).
    void zoneChange(int i);
    void zoneKeyPress(int i, int& keyAscii);
    void zoneGotFocus(int i);
    void zoneLostFocus(int i);
    void zoneLowProfileClick(int i);
    void zoneDblClick(int i);
    void maskerChange();
    void maskerGotFocus();
    void maskerLostFocus();
    void maskerDblClick();
    bool handOff(int zone, int16_t callerCode, const QString& caption);
    void resume();
    void resumeSmallZone(int z, int16_t callerCode);
    void resumeMaskers();
    void zoneCountsStep();
    void updatePrintButtonAfterTyping();
    void printArrays();
    void printArray2();
    void registerAsCaller(bool on);

    bool filterCount(platform::TextBox& box);
};

} // namespace config
