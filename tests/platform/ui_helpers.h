#pragma once
// Helpers of the window tests: a real modal box closed by the test, and a
// fixture that starts each test with no windows and scripted dialogs.
#include "platform/form.h"
#include "platform/scripted_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace testui {

// Runs act on the next modal widget (a message box or file dialog) once it
// is shown and active; the test's own code then waits in that widget's
// exec().
inline void OnNextModal(std::function<void(QWidget*)> act, int triesLeft = 200)
{
    QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
        QWidget* m = QApplication::activeModalWidget();
        if (m && (QApplication::activeWindow() == m || triesLeft == 0)) {
            QPointer<QWidget> box(m);
            act(m);
            // A box the test failed to close would hang the test: close it.
            QTimer::singleShot(3000, [box] {
                if (!box || !box->isVisible()) return;
                ADD_FAILURE() << "a modal box was left open";
                if (auto* d = qobject_cast<QDialog*>(box.data())) d->reject();
                else box->close();
            });
            return;
        }
        if (triesLeft > 0) OnNextModal(std::move(act), triesLeft - 1);
    });
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetForms();
        dlg.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        use = std::make_unique<platform::ScopedDialogs>(dlg);
        platform::SetExitHook([this] { ++exits; });
    }
    void TearDown() override
    {
        platform::ResetForms();
        use.reset();
        QCoreApplication::processEvents();
    }
    platform::ScriptedDialogs dlg;
    std::unique_ptr<platform::ScopedDialogs> use;
    int exits = 0;
};

} // namespace testui
