#pragma once
// The threads that wait for the plan readers: drawings of tiles, overviews
// and thumbnails, pages made ready for clicks, readers loaded ahead, and the
// window thread's own calls while its event loop turns.
//
//   StartPlanWork([file] { file->PrepareReader(); });
//
// They are never Qt's global thread pool: Qt's image scaling and format
// conversion in the window's thread cut their work in parts for the global
// pool's threads and wait for them, so a global pool filled with drawings
// that wait for a reader held the window's thread (a frame of the window
// painted a third of a second late while the view's tiles were drawn).
#include <functional>

namespace floorplan {

// Priority of the work the user waits for (a click's drawing): started
// before the drawings queued (0).
constexpr int WaitedForWork = 10;

// Work asked for in the program's main thread run on a worker thread (before
// the drawings queued) while the main thread goes on with its events
// (painting, timers; the user's input waits) under a busy pointer: a plan
// being read, a print or a page chooser waiting for a drawing, a click's
// room being found never freezes the windows. From any other thread (or
// without an application object) it runs there.
void OffTheWindowThread(const std::function<void()>& work);

// `job` run on one of the plan's worker threads (owned by the application
// object, ended with it); without an application object it runs here.
void StartPlanWork(std::function<void()> job, int priority = 0);

}  // namespace floorplan
