#pragma once
//
// -------- Controls and their events --------
// `controls.h` includes one header per control family: `control_events` (`Fire`,
// focus events, key codes), `control_text_box`, `control_buttons`, `control_labels`,
// `control_frames` (frames and the help panel), `control_lists`, `control_arrays`,
// `control_key_moves`, `control_geometry` (twips, colours), `control_builder` (a control
// in one statement: `NewButton`, `NewLabel`, `NewFrame`, `NewControl`) and `control_fonts`
// (`UseWindowFonts`, `WindowFont`: the one place that sets the windows' font).
// Controls carry their events as `std::function` members named after them (`Change`,
// `Click`, `LostFocus`, `GotFocus`, `KeyDown`, `KeyPress`, `DblClick`):
//
// - a text box's `Change` runs when the user types and when code sets a different text;
//   an option button's `Click` runs on a user click (also a re-click) and when code
//   selects it; a check box's `Click` on a user click and when code changes its value;
// - `FilterKeys(allowed)` is the keystroke filter (`CheckChars` on the trimmed,
//   upper-cased text); a rejected key is taken out of the box whose `Change` ran;
// - `LostFocus` runs when the focus moves to another control of the same window, before
//   a clicked button's `Click`, never because a message box, menu or another
//   application took the focus;
// - control arrays (`ControlArray<T, Lo, Hi>`) are indexed as the windows index them;
//   Enter and arrow moves (`KeyMoves`); the help panel of a frame title; the
//   yellow-on-black note label; list and combo boxes with item data and list index. A
//   list that gets the focus with no entry current chooses nothing and keeps no
//   current entry (Qt would make the first entry current, so a click on it would then
//   choose nothing). Filling a list is no choice either: `AddItem` and `Clear` run no
//   `Click` and leave the list index as it was (-1 in a list being filled; Qt would
//   make the first entry of an empty combo box current), so a window may fill its
//   lists on every activation without a handler storing a value; only a user's
//   choice or `SetListIndex` runs `Click`;
// - a frame's `Click` runs on a single click on the frame itself, never on a click or
//   double-click meant for a control inside it (the release after a control's
//   double-click reaches the frame, and is ignored there);
// - the help panel (`HelpPanel::ShowHelp`) keeps its asked place and height where they
//   fit in its window; otherwise it takes the height its text needs, moves up, and
//   grows wider for a text taller than the window, so its whole text shows inside it;
// - `SetBackColour` colours a window or frame without turning the boxes inside it grey;
//   a control's own colours (`SetForeColour`, and `SetBackColour`'s button face and
//   input colour) hold for the Active and Inactive palette groups only, so a disabled
//   control keeps the style's disabled look (a window's or frame's surface colour holds
//   in every group);
// - a disabled control stays readable: its text colour is worked out from its own
//   colours (`SetDisabledText`, `DisabledTextColour` in `control_style.h`): moved part
//   of the way towards the face it is drawn on, never below a contrast of 4.5:1 with
//   it. `SetBackColour` and `SetForeColour` keep every control's palette so, and
//   `FocusMarkStyle::polish` does it for the application's palette; a window never
//   sets disabled text colours of its own;
// - the focus is always marked: `UseWindowStyle` (start-up and the test runner) makes
//   `FocusMarkStyle`, a proxy over the platform's style, the application's style; it
//   draws the style's focus mark on the control that has the focus however it got
//   there (Qt marks it only after a Tab, but the windows move the focus themselves, as
//   Enter in a designer box goes on to Close). A list with the focus and no current
//   entry marks its whole area; a list entry cut at the list's edge shows its whole
//   text as its tooltip (`ListBox::EntryTip`);
// - `user_input.h` drives the controls as a user would (type, key, click, double-click,
//   close box); the window tests use it.
// - The windows' default font is "MS Sans Serif" 8 pt, substituted by the narrow
//   Liberation Sans that their layouts in twips expect (`UseWindowFonts`; a window's
//   own sizes through `WindowFont`).
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// Controls with the events the windows are written against. One header
// per control family (control_*.h); this one includes them all.
//
// Each control carries its handlers as std::function members named after
// the events; a window assigns them when it builds its controls, capturing
// a control array's index where the handler needs it:
//
//   // in the window's constructor
//   for (int i = 1; i <= 6; ++i) {
//       auto* box = TxtSmallSpkr.set(i, new platform::TextBox(FramSmallSpkr));
//       platform::PlaceTw(box, 240, 300 + 360 * (i - 1), 975, 315);
//       box->Change = [this, i] {
//           if (!FormReady) return;                       // the window's guard flag
//           if (!TxtSmallSpkr[i].FilterKeys("0123456789.")) return;  // key taken back
//           ...
//       };
//       box->LostFocus = [this, i] { /* validate, round, store */ };
//   }
//   OptSize[s].Click = [this, s] { ... };   // user click (also a re-click) or code selecting it
//   ChkZone[i].Click = [this, i] { ... };   // user click or code changing the value
//   CmdDone->Click = [this] { cancelPressed_ = false; Unload(); };
//   FramSize->Click = [this] { HelpPanel->ShowHelp("System Size Options", text, 50, top, 5200, h); };
//   LabNote->setText("Choose a system size.");
//
// Event rules:
// - TextBox::Change runs when the user types and when code sets a different
//   text. FilterKeys(allowed) is the keystroke filter: CheckChars on the
//   text trimmed and upper-cased; on rejection it takes the last typed
//   character back out of this box (never out of the focused one), which
//   runs Change again for the shortened text, and returns false: the
//   handler then returns.
// - OptionButton::Click runs on a user click, also on the option already
//   selected, and when code selects it (setValue(true) or setChecked(true)
//   on an option that was not selected). setValue(false) clears it without
//   a Click. CheckBox::Click runs on a user click and whenever code changes
//   its value.
// - LostFocus runs when the focus moves to another control of the same
//   window (before a clicked button's Click, since buttons take the focus
//   on the mouse press); GotFocus then runs for the new control. Neither
//   runs when a message box, a menu, another window or another application
//   takes the focus and gives it back.
// - KeyDown(keyCode, shift) and KeyPress(keyAscii) of a TextBox use the
//   windows' key codes (13 Enter, 8 Backspace, 37..40 Left Up Right Down,
//   27 Escape); setting the code to 0 swallows the key.
//
// Placement and sizes are in twips (15 to a pixel) through PlaceTw.
#include "platform/ui/control_arrays.h"
#include "platform/ui/control_builder.h"
#include "platform/ui/control_buttons.h"
#include "platform/ui/control_events.h"
#include "platform/ui/control_fonts.h"
#include "platform/ui/control_frames.h"
#include "platform/ui/control_geometry.h"
#include "platform/ui/control_grid.h"
#include "platform/ui/control_key_moves.h"
#include "platform/ui/control_labels.h"
#include "platform/ui/control_lists.h"
#include "platform/ui/control_text_box.h"
