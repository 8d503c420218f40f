#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// Driving the windows as a user would, for tests on the offscreen platform:
// the events go through Qt exactly as a user's would (focus moves first on
// a mouse press, keys go to the focused control, a disabled control ignores
// them), so the windows' Change, Click, GotFocus and LostFocus handlers run
// in the order they run for a user.
//
//   platform::user::Type(window.TxtSpkr, "12");        // focus the box, type "1", "2"
//   platform::user::Key(window.TxtSpkr, Qt::Key_Return);
//   platform::user::Click(window.CmdDone);              // box's LostFocus, then Click
//   platform::user::CloseWindow(&window);               // the close box
//   platform::user::MouseMoveAt(window.PicRoom, 12.5, 7); // over the plan, in feet
//   platform::user::MouseDownAt(window.PicRoom, 12.5, 7); // press there
#include <QString>
#include <QWidget>

namespace platform {
class PictureBox;
}

namespace platform::user {

// Makes the widget's window the active window (as a click on it would).
bool ActivateWindow(QWidget* w);
// Gives the widget the focus (activating its window first), as a click on a
// control that takes the focus would. False when it cannot take it.
bool Focus(QWidget* w);
// Focuses w (when it is not the focused widget already) and types the text,
// one key at a time, into whatever has the focus.
void Type(QWidget* w, const QString& text);
// One key (press and release) to the focused widget, focusing w first.
void Key(QWidget* w, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
// A left click in the middle of w (or at pos): press, release.
void Click(QWidget* w);
void ClickAt(QWidget* w, QPoint pos);
void DoubleClick(QWidget* w);
// The mouse on a picture box at a point in its user units: the event goes to
// the pixel under the point (PictureBox::PixelAt), so the handler receives
// that pixel's corner in user units. Nothing happens, and the result is
// false, when the point lies outside the box or the box is hidden or
// disabled. MouseDownAt presses `button` (activating the window first, as a
// user's press does); MouseUpAt releases it; ClickPictureAt does both;
// MouseMoveAt moves there with the buttons `held`.
bool MouseDownAt(PictureBox* box, double x, double y, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers mods = Qt::NoModifier);
bool MouseUpAt(PictureBox* box, double x, double y, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier);
bool ClickPictureAt(PictureBox* box, double x, double y, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers mods = Qt::NoModifier);
bool MouseMoveAt(PictureBox* box, double x, double y, Qt::MouseButtons held = Qt::NoButton,
                 Qt::KeyboardModifiers mods = Qt::NoModifier);
// The wheel turned by `steps` notches (away from the user positive) over a
// point of a picture box, in its user units.
bool WheelAt(PictureBox* box, double x, double y, double steps);
// The window's close box.
void CloseWindow(QWidget* w);
// Lets posted events (deferred deletes, window activation) run.
void ProcessEvents();

} // namespace platform::user
