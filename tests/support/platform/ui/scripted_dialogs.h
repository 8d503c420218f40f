#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// Scripted dialogs for tests: every box and file dialog is recorded, and
// answered from queues the test fills in advance. A box or file dialog for
// which no answer was queued (or whose queued answer it cannot give) is
// "unexpected": it is recorded, onUnexpected is called with a description
// and the box gets a harmless answer (Cancel, else No, else Ok; "" for a
// file dialog). Keep gtest out of the library: the test sets onUnexpected.
//
//   platform::ScriptedDialogs dlg;
//   dlg.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
//   platform::ScopedDialogs use(dlg);          // installed until the scope ends
//   dlg.answer(platform::Answer::Yes);          // the next box is answered Yes
//   dlg.answer(platform::Answer::Ok, "Save results to");  // ...and must contain this text
//   dlg.file("/tmp/x/A.RCK");                   // the next file dialog returns this ("" = cancel)
//   window.CmdDone->click();
//   ASSERT_EQ(dlg.shown.size(), 1u);
//   EXPECT_EQ(dlg.shown[0].title, "Save to File");
//   EXPECT_TRUE(dlg.allUsed());
//
// setAutoOk(true) answers boxes that have only an OK button without taking
// an answer from the queue (they are still recorded).
#include "platform/ui/dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace platform {

class ScriptedDialogs : public Dialogs {
public:
    // What was shown, in order.
    std::vector<Message> shown;
    std::vector<Answer> answers;             // the answer each box got
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<bool> busyLog;               // every setBusy call
    QStringList unexpectedLog;

    std::function<void(const QString&)> onUnexpected;
    // Runs while a box is open, as a real box's own event loop runs the
    // events that arrive meanwhile; a box shown from inside it opens over
    // that one. For each box shown, how many boxes were open under it.
    std::function<void(const Message&)> whileOpen;
    std::vector<int> openUnder;

    // Queues the answer of the next box; when expectText is given, that box's
    // text must contain it.
    void answer(Answer a, const QString& expectText = QString());
    // Queues the result of the next open or save dialog ("" = cancelled).
    void file(const QString& path);
    void setAutoOk(bool on) { autoOk_ = on; }

    bool busy() const { return busy_; }
    bool unexpected() const { return !unexpectedLog.isEmpty(); }
    // True when every queued answer and file result has been used.
    bool allUsed() const { return pending_.empty() && files_.empty(); }
    int pendingAnswers() const { return static_cast<int>(pending_.size()); }
    // Texts of every box shown (handy in failure messages).
    QStringList texts() const;
    void clear();

    Answer show(const Message& m) override;
    QString openFile(const FileDialogRequest& r) override;
    QString saveFile(const FileDialogRequest& r) override;
    void setBusy(bool busy) override;

private:
    struct Queued {
        Answer answer;
        QString expectText;
    };
    void fail(const QString& what);
    QString nextFile(const char* kind, const FileDialogRequest& r);

    std::deque<Queued> pending_;
    std::deque<QString> files_;
    bool autoOk_ = false;
    bool busy_ = false;
    int open_ = 0;
};

// Installs a facade for the lifetime of the object, then goes back to the
// one that was installed before.
class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs& d);
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    Dialogs* previous_;
};

// Which answers a box with these buttons can give.
bool CanAnswer(Buttons b, Answer a);

} // namespace platform
