#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The keys every window understands, handled once for all windows
// (Form::keyPressEvent runs HandleFormKey for keys its controls leave):
//
//   Esc      presses the window's Cancel button (Form::SetCancelButton, else
//            the shown button captioned "Cancel"), so it asks where Cancel
//            asks; nothing while that button is disabled; a window without
//            one closes as by its close box.
//            The main window and a modal window (the agreement) ignore it.
//   Enter    on a focused command button presses it (CommandButton); on an
//            option button with a DblClick handler it runs that handler (the
//            keyboard's double-click); a window with an Enter button
//            (Form::SetEnterButton) presses that one wherever the focus is.
//   Ctrl+P   presses the window's print button (Form::SetPrintButton) when
//            it is shown and enabled, else the one shown, enabled button
//            captioned "Print..." or "Prt..." (none when there are several).
//   F1       runs the help hook with the window (the program opens the
//            manual at the window's section).
//
// The Tab order of a window follows its layout (OrderTabsByLayout): the
// controls in reading order, row by row from the top, left to right in a
// row; a frame is one place in its parent's order and its controls follow
// in their own reading order.
#include <QAbstractButton>
#include <QKeyEvent>
#include <QString>
#include <functional>
#include <vector>

namespace platform {

class Form;

bool HandleFormKey(Form& form, QKeyEvent* e);

// The shown button of the window with that caption (the "&" of a
// mnemonic ignored); the one of the front-most (last shown) frame when
// there are several; nullptr when none.
QAbstractButton* FindShownButton(const QWidget& window, const QString& caption);

// F1: what the program does for a window (nullptr: nothing).
using HelpHook = std::function<void(Form& form)>;
void SetHelpHook(HelpHook hook);

// The controls that take the focus by Tab in the window's layout order, and
// that order applied as the window's Tab order.
std::vector<QWidget*> LayoutTabOrder(QWidget* window);
void OrderTabsByLayout(QWidget* window);

} // namespace platform
