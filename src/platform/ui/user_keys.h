#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// A key as the window system delivers it, for tests of the keyboard: an
// open menu takes it first; else the shortcuts of the active window (a
// menu bar's Alt letters, Ctrl+N, F10) are tried, and only a key no shortcut
// takes goes to the focused control (and from there up to its window).
#include <QWidget>

namespace platform::user {

// The key (press and release) to the open popup menu, else through the
// shortcuts to the focused widget (w when nothing has the focus).
void PressKey(QWidget* w, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);

} // namespace platform::user
