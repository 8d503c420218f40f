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

#include "platform/controls.h"
#include "platform/form.h"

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
    void BuildSizeView();
    void BuildPanels();
    void BuildZoneControls();

    // The window (system_size_window.cpp).
    void SetEmptyState();
    void RestoreSize(int16_t s);
    void SizeClick(int s);
    void SizeGotFocus(int s);
    void SizeDblClick(int s);
    void ShowHelpFor(int frame);
    void StartOver();
    void DoneGotFocus();
    void ShowSmallPanels(bool visible);
    void HidePanelsOfSizeClick();
    void ClearTypeControls();
    void ShowGenLimits();
    void SetZoneVisible(int i, bool visible);
    void ShowLowProfileState(int i);
    void SetCountText(platform::TextBox& box, int16_t count);
    void PlaceFrame(platform::Frame* f, int leftTw, int topTw);

    // The equipment panels (system_size_panels.cpp).
    void GeneratorClick(int k);
    void MountingClick(int m);
    void CloseSmallClick();
    void CancelSmallClick();

    // The zone counts and the hand-off (system_size_zones.cpp).
    void ZoneChange(int i);
    void ZoneKeyPress(int i, int& keyAscii);
    void ZoneGotFocus(int i);
    void ZoneLostFocus(int i);
    void ZoneLowProfileClick(int i);
    void ZoneDblClick(int i);
    void MaskerChange();
    void MaskerGotFocus();
    void MaskerLostFocus();
    void MaskerDblClick();
    bool HandOff(int zone, int16_t callerCode, const QString& caption);
    void Resume();
    void ResumeSmallZone(int z, int16_t callerCode);
    void ResumeMaskers();
    void ZoneCountsStep();
    void UpdatePrintButtonAfterTyping();
    void PrintArrays();
    void PrintArray2();
    void RegisterAsCaller(bool on);

    bool FilterCount(platform::TextBox& box);
};

} // namespace config
