#pragma once
// Helpers of the window tests: a real modal box closed by the test, a
// fixture that starts each test with no windows and scripted dialogs, the
// typing helpers and a temporary program folder.
#include "platform/ui/controls.h"
#include "support/test_paths.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/user_input.h"
#include "store/catalogue_loader.h"
#include "store/data_folder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <ostream>

#include "support/qstring_print.h"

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

// Replaces a box's text as a user would: the focus, select all, Delete, the
// keys typed one by one.
inline void Replace(QWidget* box, const QString& text)
{
    platform::user::Focus(box);
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->selectAll();
    platform::user::Key(box, Qt::Key_Delete);
    platform::user::Type(box, text);
}
// Types over a box's whole text (the keys replace the selection; no Delete
// first, so the box never holds the empty text in between).
inline void TypeOver(QWidget* box, const QString& text)
{
    platform::user::Focus(box);
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->selectAll();
    platform::user::Type(box, text);
}
// Replaces a box's text and presses Enter.
inline void Retype(QWidget* box, const QString& text)
{
    Replace(box, text);
    platform::user::Key(box, Qt::Key_Return);
}
// Replaces a box's text and leaves it for `next` (its LostFocus runs).
inline void Enter(QWidget* box, const QString& text, QWidget* next)
{
    Replace(box, text);
    platform::user::Focus(next);
}

// A program folder "Program" inside a fresh temporary folder, made as the
// build makes its own (with the build's marker: the program keeps its
// writable files in it); with the catalogue, the product database the build
// made is copied into it.
inline void MakeProgramFolder(const QString& folder, bool withCatalogue)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile marker(QDir(folder).filePath(store::BuildFolderMarkerName()));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    if (withCatalogue) {
        ASSERT_TRUE(QFile::copy((testpaths::AppDir() + QStringLiteral("/")) + store::ProductDatabaseName(),
                                QDir(folder).filePath(store::ProductDatabaseName())));
    }
}
// The desktop's folders for one test: the documents folder (read from
// XDG_CONFIG_HOME/user-dirs.dirs, as the desktop keeps it) and the user's
// data folder (XDG_DATA_HOME) set to the given folders while this lives.
class ScopedUserFolders {
public:
    ScopedUserFolders(const QString& documents, const QString& data)
        : oldConfig_(qgetenv("XDG_CONFIG_HOME")), oldData_(qgetenv("XDG_DATA_HOME"))
    {
        const QString config = config_.path();
        QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documents) + "\"\n");
        dirs.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    }
    ~ScopedUserFolders()
    {
        restore("XDG_CONFIG_HOME", oldConfig_);
        restore("XDG_DATA_HOME", oldData_);
    }
    ScopedUserFolders(const ScopedUserFolders&) = delete;
    ScopedUserFolders& operator=(const ScopedUserFolders&) = delete;

private:
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    }
    QTemporaryDir config_;
    QByteArray oldConfig_, oldData_;
};

struct TempProgramFolder {
    QTemporaryDir tmp;
    QString app = tmp.path() + QStringLiteral("/Program");
};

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

// A window test with a plain main window shown, for the windows the main
// window's menu opens on their own: OpenWindow<W>(open) runs the menu's open
// routine and gives the window it showed.
class MenuWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        main.Load();
        platform::SetMainWindow(&main);
        main.show();
    }
    template <class W>
    static W* OpenWindow(void (*open)())
    {
        open();
        platform::user::ProcessEvents();
        return platform::ExistingFormInstance<W>();
    }
    platform::Form main;
};

} // namespace testui
