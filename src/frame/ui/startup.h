#pragma once
// Start-up of the program: the name tables and the program folder, the owner
// and defaults files, the agreement window, the product catalogue and the
// main window, in that order.
#include <QByteArray>
#include <QString>

namespace frame {

enum class StartupResult {
    Running,         // the main window is shown: run the event loop
    Ended,           // the user left at the agreement window (EXIT)
    DatabaseFailed,  // the product catalogue could not be read; the program has ended
};

// Runs the start-up with `appFolder` as the program folder (the folder of
// the executable in the program):
// 1. the name tables and the program folder;
// 2. the owner file and the defaults file, each failure shown as its message
//    (none at the first start, when neither file exists yet);
// 3. ArrayCaller := 0;
// 4. the agreement window, modal, 8200 x 5100 twips (the price list's term
//    date is read for it first); its EXIT ends the program here;
// 5. the product catalogue: a failure shows the "Database Error" message and
//    ends the program;
// 6. the main window, maximised, captioned with the owner's company name and
//    "  Current File: NONE";
// 7. with a project file named (the command line's), that file opened as
//    File/Open opens it (OpenProjectPath): a file that cannot be read gives
//    File/Open's "File Error" box and leaves a new, empty project;
// 8. at the first start, the Default Data window opened over the main
//    window, where the user enters the company's data and the defaults;
//    a project file named then is opened (7.) once Default Data has closed,
//    so that its Done, which starts a new project, keeps it open.
StartupResult Main(const QString& appFolder, const QString& projectFile = QString());

// True when a window system can be reached: DISPLAY or WAYLAND_DISPLAY is
// set, or QT_QPA_PLATFORM names a platform explicitly.
bool DisplayAvailable(const QByteArray& display, const QByteArray& waylandDisplay, const QByteArray& qpaPlatform);
// The one line printed when it cannot.
QString NoDisplayMessage(const QString& program);

} // namespace frame
