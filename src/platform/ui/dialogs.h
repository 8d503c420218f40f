#pragma once
//
// -------- Dialogs --------
// One facade, `platform::Dlg()`, for message boxes (`Message`: text, title, buttons,
// icon; an empty title shows the program's title "Vududuv Evaviz Oziver"), the open
// and save file dialogs and the hourglass pointer. The program uses the Qt
// implementation; tests install `ScriptedDialogs`, which records every box and answers
// from a queue, and fails the test on a box nobody expected. The test runner also sets a
// fallback (`SetFallbackDialogs`) that fails a test showing a box with nothing
// installed, instead of waiting on a real box nobody will close.
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// One facade for the program's message boxes, file dialogs and the busy
// (hourglass) pointer. Only the window layer calls it; the rules and file
// routines below it return Message values that their window shows.
//
// Dlg() is the Qt implementation in the program; tests install a
// ScriptedDialogs (scripted_dialogs.h) that records every box and answers
// from a queue.
#include <QString>

#include "platform/message.h"

namespace platform {

struct FileDialogRequest {
    QString title;
    QString startFolder;
    QString fileName;     // initial name
    QString filter;       // e.g. "Design Files |*.RCK"
    QString defaultExt;   // e.g. "RCK"
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer show(const Message& m) = 0;
    // The chosen path, or "" when cancelled.
    virtual QString openFile(const FileDialogRequest& r) = 0;
    virtual QString saveFile(const FileDialogRequest& r) = 0;
    virtual void setBusy(bool busy) = 0;  // the hourglass pointer
};

// The program's title, carried by boxes without a title of their own.
QString ProgramTitle();

Dialogs& Dlg();
// Installs d as the facade (nullptr goes back to the Qt one). Not owned.
void SetDialogs(Dialogs* d);
// What Dlg() gives while nothing is installed (nullptr: the Qt one). The
// test runner sets one that fails the test instead of showing a real box
// that nobody would ever close.
void SetFallbackDialogs(Dialogs* d);
// The facade installed by SetDialogs (nullptr while the Qt one is in use).
Dialogs* InstalledDialogs();

// Convenience: show a box.
inline Answer Show(const Message& m) { return Dlg().show(m); }
inline Answer Show(const QString& text, const QString& title, Buttons b = Buttons::Ok, Icon i = Icon::None)
{
    return Dlg().show(Message{text, title, b, i});
}

} // namespace platform
