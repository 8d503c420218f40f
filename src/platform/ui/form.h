#pragma once
//
// -------- Windows --------
// `platform::Form` gives every window the lifecycle the windows are written against:
// `onLoad`, `onActivate`, `onUnload(bool& cancel)`, and `Load/Show/Hide/Unload`.
//
// - A registry keeps the loaded windows in load order. `EndProgram()` unloads them from
//   the last loaded to the first, each once, running each unload handler, guarded
//   against re-entry, then ends the program through an exit hook (tests replace it).
// - **Activate is ours, not Qt's.** It runs when a window becomes the program's front
//   window: when it is shown, and when a window of the program in front of it hides or
//   unloads. It does not run when a message box or file dialog closes, nor when the
//   user switches to another application and back, so an activation never copies the
//   project data over the user's edits a second time.
// - `ShowFormCentred(form, width, height)` sizes a window in twips (15 twips a pixel,
//   `TwipsToPixels`), fixes its size, centres it and shows it modeless.
// - Every window sized there (`SizeFormCentred`, so every window but the main window)
//   goes through `OwnByMainWindow`: a fixed border (`FixedWindowFlags`: title bar and
//   close box, no minimise or maximise button) and the main window's native window as
//   its transient parent. The window manager keeps it in front of the main window and
//   gives it no taskbar entry. It is owned, not a child widget: a child of the main
//   window would be disabled with it.
// - A disabled window refuses its close box (the main window while an editing window
//   holds it): the close runs no unload handler and brings the front window forward.
// - The main window is disabled while an editing window is open: a count of holders
//   (`DisableMainWindow` / `ReleaseMainWindow`), not a flag, so closing the schematic
//   (which never disabled it) cannot free a second editing window onto the same buffer.
// - `FormInstance<T>()` gives the one instance of a window class; it is deleted after
//   it unloads, so the next opening starts from fresh controls.
// - `ShowModal()` runs a local event loop until the window hides or unloads (the
//   agreement window at start-up). `ProgramEnded()` tells start-up code that a step
//   (EXIT, a database error) ended the program before the event loop ran.
// - A user's click from one of the program's visible, enabled windows into another
//   brings that one to the front and activates it. So does a click on its close box:
//   an enabled window behind another is brought to the front and activated first,
//   then unloaded (the System Costs window behind the service window it opened takes
//   the shared edit buffer back from the project before its Done path commits it).
// - Errors inside event handlers (a bad index, an overflow) are caught at the Qt
//   boundary by `platform::Fire` and shown as a critical box under the program title;
//   the program goes on. One failing unload handler does not stop `EndProgram`.
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The program's windows ("forms") and their lifecycle.
//
// Every window of the program derives from platform::Form and overrides the
// handlers it needs:
//
//   class SystemSizeWindow : public platform::Form {
//   public:
//       SystemSizeWindow() { /* build the controls (controls.h) */ }
//   protected:
//       void onLoad() override { /* window-level variables start here */ }
//       void onActivate() override {
//           DisableMainWindow();          // an editing window
//           store::CopyToEditBuffer();
//           ...
//       }
//       void onUnload(bool& cancel) override {
//           if (cancelPressed_ && platform::Show("Ok to exit without saving changes?",
//                   "Exit Size Form", platform::Buttons::OkCancel) == platform::Answer::Cancel) {
//               cancel = true;            // the window stays, main stays disabled
//               return;
//           }
//           ...                           // commit, save question
//           ReleaseMainWindow();          // (Unload also does it when it goes through)
//       }
//   };
//
//   // Opening it from a menu item (a fresh window after each unload):
//   platform::ShowFormCentred(*platform::FormInstance<SystemSizeWindow>(), SystemSizeWindow::WidthTw,
//                             SystemSizeWindow::HeightTw);
//   // Done / Cancel buttons:  cancelPressed_ = false; Unload();
//
// Lifecycle, as the windows rely on it:
// - Load() runs onLoad once and puts the window at the end of the list of
//   loaded windows (LoadedForms(), in load order). Show() loads first.
// - Activate is not Qt's window activation. onActivate runs when the window
//   becomes the program's front window: when Show() shows it (or brings it
//   to the front), and when another window of the program that was in front
//   of it hides or unloads (only a visible, enabled window is activated, as
//   a disabled main window is not). It does not run when a message box or
//   file dialog of the dialogs facade closes, nor when the user switches to
//   another application and back. A user's click from one of the program's
//   windows into another visible, enabled one brings that one to the front
//   and activates it. ActivationCount() counts the runs (for tests).
// - Unload() runs onUnload(cancel); with cancel set the window stays loaded
//   and shown and Unload() returns false. Otherwise the main window is
//   released (if this window disabled it), the window is hidden, leaves the
//   list of loaded windows, and the window behind it is activated. The close
//   box runs Unload(): the handler decides what closing means. The close box
//   of an enabled window behind another first brings it to the front and
//   activates it, as a click into it would, then unloads it.
// - A window created by FormInstance<T>() is deleted (later) when it
//   unloads, so the next FormInstance<T>() gives a fresh window whose
//   controls and window-level variables are as built. Do not keep a raw
//   pointer to such a window past its unload (use QPointer or ask again).
//   A window created any other way stays alive after Unload(); a later
//   Load() runs onLoad again on the same object.
//
// An error escaping a handler that Qt starts (the close box, a user's
// switch between windows, every control event) is reported by
// platform::Fire (controls.h) and does not unwind through Qt.
//
// The agreement window: SizeFormCentred(form, w, h); form.ShowModal();
// ShowModal returns when the window hides or unloads, or the program ends.
//
// EndProgram() unloads every loaded window once, from the last loaded to the
// first, running each unload handler (which may ask its questions), then ends
// the program. A window whose handler cancels stays loaded, but the program
// ends all the same: closing the program is never refused. While it runs, no window
// is activated, and a second call (e.g. from the main window's own unload
// handler) returns at once. The end itself goes through an exit hook:
// QCoreApplication::exit(0) by default (it also leaves a modal window's
// loop); tests replace it. After the end, ProgramEnded() is true: start-up
// code checks it after each step that may end the program.
//
// The main window is disabled while an editing window is open. This is a
// count, not a flag: each window calls DisableMainWindow() (typically from
// onActivate, repeated calls are harmless) and ReleaseMainWindow() when it
// unloads (Unload() does it too); the main window is enabled again only when
// no window that disabled it still holds it. A window that never disabled it
// (the schematic) releases nothing. A disabled window refuses its close box
// (and brings the program's front window forward instead).
#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <typeindex>
#include <vector>

namespace platform {

class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The window operations.
    void Load();
    void Show();
    void Hide();
    bool Unload();         // false when the unload handler cancelled
    // Shows the window modal and returns when it hides or unloads (or the
    // program ends).
    void ShowModal();

    bool IsLoaded() const { return loaded_; }
    bool IsUnloading() const { return unloading_; }
    // True while the window is shown and the program's front window.
    bool IsFront() const;
    int ActivationCount() const { return activations_; }

    // The main-window hold of this window (see above).
    void DisableMainWindow();
    void ReleaseMainWindow();
    bool HoldsMainWindow() const { return holdsMain_; }

    // Marks the window to be deleted when it unloads (FormInstance sets it).
    void setDeleteOnUnload(bool on) { deleteOnUnload_ = on; }

    // The keyboard of every window (form_keys.h): Esc presses the window's
    // Cancel button, Ctrl+P its print button, Enter anywhere the Enter
    // button (only where a window says so; otherwise Enter presses the
    // focused button), F1 opens the manual at the window's section. A window
    // that orders its Tab stops itself keeps them; the others follow the
    // layout, set when the window first shows.
    void SetCancelButton(QAbstractButton* b) { cancelButton_ = b; }
    void SetPrintButton(QAbstractButton* b) { printButton_ = b; }
    void SetEnterButton(QAbstractButton* b) { enterButton_ = b; }
    QAbstractButton* CancelButton() const;  // the one set, else a shown "Cancel"
    QAbstractButton* PrintButton() const { return printButton_.data(); }
    QAbstractButton* EnterButton() const { return enterButton_.data(); }
    void KeepOwnTabOrder() { ownTabOrder_ = true; }
    bool HasOwnTabOrder() const { return ownTabOrder_; }
    // A window the user may resize and maximise (ShowFormResizable sets it).
    bool Resizable() const { return resizable_; }

signals:
    void loaded();
    void activated();
    void hidden();
    void unloaded();

protected:
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onUnload(bool& cancel) { (void)cancel; }

    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend void EndProgram();
    friend void ResetForms();
    friend class FormRegistry;
    void activate();
    static void activateFrontForm();

    bool loaded_ = false;
    bool unloading_ = false;
    bool holdsMain_ = false;
    bool deleteOnUnload_ = false;
    bool ownTabOrder_ = false;
    bool tabOrderSet_ = false;
    bool resizable_ = false;
    friend void SizeFormResizable(Form& form, int widthTwips, int heightTwips, int minWidthTwips, int minHeightTwips);
    int activations_ = 0;
    QPointer<QAbstractButton> cancelButton_;
    QPointer<QAbstractButton> printButton_;
    QPointer<QAbstractButton> enterButton_;
};

// Sizes the window (twips, 15 to a pixel), fixes its size, centres it on the
// screen and shows it modeless (Show(): loads it and activates it). The
// window is owned by the main window (OwnByMainWindow).
void ShowFormCentred(Form& form, int widthTwips, int heightTwips);
// Sizes and centres without showing (for a modal window: then ShowModal()).
void SizeFormCentred(Form& form, int widthTwips, int heightTwips);

// The width in pixels a title bar needs to show `title` whole: the text in
// a bold title font with room for the window manager's icon and buttons.
int TitleBarWidth(const QString& title);
// A fixed-size window made wider (never narrower, at most the screen's free
// width) so that its title bar shows its title whole, kept centred where it
// was. For a window whose title holds a file's name.
void WidenForTitle(Form& form);

// A window whose picture is worth a larger screen (the floor plans): sized
// at `width` x `height` twips but no larger than the screen's free area, the
// user may make it smaller down to `minWidth` x `minHeight` or larger and may
// maximise it; centred, owned by the main window (a resizable border with a
// maximise button), shown modeless. The window lays itself out again in its
// resizeEvent.
void ShowFormResizable(Form& form, int widthTwips, int heightTwips, int minWidthTwips, int minHeightTwips);
void SizeFormResizable(Form& form, int widthTwips, int heightTwips, int minWidthTwips, int minHeightTwips);

// Every window other than the main window has a fixed single border: a
// title bar with a close box, no minimise or maximise button; a resizable
// window has a sizing border and a maximise button as well.
Qt::WindowFlags FixedWindowFlags();
Qt::WindowFlags ResizableWindowFlags();
// Gives the window the fixed (or resizable) border and makes the main window (when there
// is one) its owner: the window manager keeps it in front of the main
// window, and it has no taskbar entry of its own. SizeFormCentred does it.
void OwnByMainWindow(Form& form);

// The main window: the window that DisableMainWindow() disables.
void SetMainWindow(Form* form);
Form* MainWindow();
// Number of windows that hold the main window disabled.
int MainWindowHolds();

// Loaded windows in load order.
std::vector<Form*> LoadedForms();
// The shown windows, the front one last.
std::vector<Form*> FormStack();
Form* FrontForm();

// Unloads every window and ends the program (see above).
void EndProgram();
bool ProgramEnded();
bool EndingProgram();
// Replaces what ends the program (nullptr restores QCoreApplication::exit).
void SetExitHook(std::function<void()> hook);

// For test fixtures: forgets every window without running handlers (hides
// them, deletes the FormInstance ones), clears the main window and its
// holds, the end state and the exit hook.
void ResetForms();

// The one window of a type, reached by its class as the windows reach each other:
// created (not loaded) when there is none, fresh after an unload.
Form* FindFormInstance(std::type_index type);
void SetFormInstance(std::type_index type, Form* form);

template <class T>
T* FormInstance()
{
    if (auto* f = FindFormInstance(typeid(T))) return static_cast<T*>(f);
    auto* f = new T();
    f->setDeleteOnUnload(true);
    SetFormInstance(typeid(T), f);
    return f;
}

// The window of that type if one exists (loaded or not), else nullptr.
template <class T>
T* ExistingFormInstance()
{
    return static_cast<T*>(FindFormInstance(typeid(T)));
}

// True when a window of that type exists and is loaded.
template <class T>
bool IsFormLoaded()
{
    auto* f = FindFormInstance(typeid(T));
    return f && f->IsLoaded();
}

} // namespace platform
