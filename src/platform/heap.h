#pragma once
// The C library's allocator tuned once, at the start of a process, for work
// that allocates and frees the same large blocks again and again (a level
// map's bands, a project file's text, a page's picture): blocks up to 32 MB
// come from the heap and freed memory up to 64 MB stays with the process, so
// the next round reuses it instead of asking the system for fresh pages (each
// page of which costs a fault). Without it the allocator's own thresholds move
// with what ran before, and the same work costs up to four times as much in a
// fresh process as after other work.
//
//   int main(...) { platform::TuneHeap(); ... }
namespace platform {

// Fixes the thresholds; called first thing in main (the program, the
// benchmarks), before any large block is allocated.
void TuneHeap();

// Ends a process whose work is done, written and closed (a batch command):
// standard output and error are flushed, and the process ends with `status`
// without taking its heap, caches and libraries apart one by one, which the
// system does at once (a tenth of a short command's own time). In a
// sanitizer build it returns instead, and the caller ends the ordinary way
// (its objects destroyed, then the statics), where the sanitizers watch the
// destructors too.
void EndProcessNow(int status);

} // namespace platform
