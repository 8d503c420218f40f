#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The events every control shares: handlers run at the boundary with Qt,
// focus events between the controls of one window, key codes.
#include <QString>
#include <QWidget>

class QLabel;
#include <functional>

namespace platform {

// Runs an event handler at the boundary with Qt's event loop. An error that
// escapes the handler (a bad index, an overflow) does not unwind through Qt:
// it is reported in a critical message box with its description (under the
// program's title) and the program goes on. Every handler of these controls
// runs through it; a window calling its own handlers from Qt signals of
// other widgets uses it too.
void Fire(const std::function<void()>& handler);
void ReportHandlerError(const QString& description);

// Focus handlers shared by every control kind. A focused Qt widget that is
// not a control itself belongs to its nearest ancestor that is one.
class ControlEvents {
public:
    virtual ~ControlEvents() = default;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

protected:
    ControlEvents();
};

// The window's help line (the note that tells what to enter): a control
// that gets the focus and has no GotFocus of its own (which sets the line
// itself) puts its tooltip there, or nothing, while the line still shows
// the prompt of the control left, so the line never goes on telling about
// that control; a note the window wrote itself stays.
void SetHelpLine(QWidget* window, QLabel* line);

// The window's memory of its focused control (kept per top-level window);
// a window that unloads forgets it, so its first control gets GotFocus again.
void ForgetFocusState(QWidget* window);
// The control that last received the focus in that window (nullptr if none).
QWidget* ActiveControl(QWidget* window);

// The windows' key code of a Qt key (0 when it has none): 8 Backspace,
// 13 Enter, 27 Escape, 37..40 Left Up Right Down, letters and digits as
// their upper-case character codes.
int VbKeyCode(int qtKey);

} // namespace platform
