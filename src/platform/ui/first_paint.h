#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// Work a window needs soon but not to be seen: done once the window has
// painted for the first time, so that the user sees the window first.
#include <QWidget>

#include <functional>

namespace platform {

// Runs `then` once, right after `window` has painted for the first time
// (the first paint of the window itself, or of the update that paints it,
// is done and put on the screen before `then` starts). Call it before the
// window is shown: after a first paint it waits for the next one. Nothing
// runs when the window is destroyed before it painted. Several pieces of
// work for one window run in the order they were given.
void AfterFirstPaint(QWidget* window, std::function<void()> then);

} // namespace platform
