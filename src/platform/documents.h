#pragma once
// Opening a file in the desktop's default application for its type (the
// user manual, the workbook), never through a shell.
//
//   if (!platform::OpenDocument(manualPath)) ... show the failure message ...
//
// The desktop's opener program (xdg-open) is run with the file's full path
// as its one argument and its exit status is waited for: 0 means the file
// was handed to an application; a type with no application registered makes
// it fail. An opener still running after the timeout is running the
// application in front of the user (a desktop with no opener service of its
// own runs the application in the opener's place): the file was handed over,
// and the opener is left to run.
//
// Tests replace the opener with SetDocumentOpener and record the request
// instead of launching anything, or run another program in the desktop
// opener's place with SetDesktopOpenerProgram.
//
// -------- Documents --------
// `OpenDocument(path)` opens a file in the desktop's default application, never
// through a shell, and reports failure: it runs the desktop's opener (`xdg-open`,
// found on the PATH; `QDesktopServices` only where there is none) with the full
// path as its one argument and waits for its exit status, up to
// `DesktopOpenerTimeoutMs` (3 s), keeping the windows painted but taking no
// input. Status 0 means an application took the file; another status (a type with
// no application registered), a crash or a program that cannot start is a
// failure. An opener still running at the timeout is running the application
// itself (a desktop without an opener service): the file was handed over, and the
// process is left to run. Tests put their own function in its place
// (`SetDocumentOpener`) or run another program as the opener
// (`SetDesktopOpenerProgram`). `CaptureWindow`
// grabs a window and draws the frame and title bar around it (the window manager's
// frame cannot be captured on Linux).
#include <QString>
#include <functional>

namespace platform {

// Opens `path`. False when the file does not exist or the desktop could not
// open it.
bool OpenDocument(const QString& path);
// The same, and when the desktop's opener is still running at the timeout
// (so this returned true) but fails later, `failedLater` runs then, from the
// event loop: a failure that comes late still reaches the user.
bool OpenDocument(const QString& path, std::function<void()> failedLater);
// The same at a place inside the document: the file's URL with `anchor` as
// its fragment ("file:///.../Manual.html#designer") goes to the opener; an
// empty anchor opens the file as OpenDocument does.
bool OpenDocumentAt(const QString& path, const QString& anchor);

// The opener OpenDocument uses once the file is known to exist; it returns
// whether opening worked. An empty function goes back to the desktop's.
using DocumentOpener = std::function<bool(const QString& path)>;
void SetDocumentOpener(DocumentOpener opener);

// How long the desktop's opener is waited for.
constexpr int DesktopOpenerTimeoutMs = 3000;

// The program run as the desktop's opener and how long it is waited for; an
// empty program goes back to "xdg-open".
void SetDesktopOpenerProgram(const QString& program, int timeoutMs = DesktopOpenerTimeoutMs);

// Runs `program` with `path` as its one argument (no shell) and waits up to
// timeoutMs for it to end, keeping the windows painted but taking no input
// (a busy pointer meanwhile):
// true when it ended with status 0 or is still running at the timeout;
// false when it could not be started, crashed or ended with another status.
// An opener still running at the timeout that then fails (another status, a
// crash) runs `failedLater` when it ends.
bool RunDesktopOpener(const QString& program, const QString& path, int timeoutMs,
                      std::function<void()> failedLater = {});

} // namespace platform
