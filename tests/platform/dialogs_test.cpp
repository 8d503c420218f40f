// The dialogs facade: the Qt boxes and file dialogs, and the scripted
// dialogs the window tests answer with.
#include "platform/ui/dialogs.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/window_test.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(ScriptedDialogs, AnswersFromItsQueueAndRecordsEveryBox)
{
    ScriptedDialogs dlg;
    ScopedDialogs use(dlg);
    dlg.answer(Answer::Cancel, "Ok to exit");
    dlg.answer(Answer::Yes);
    EXPECT_EQ(Show("Ok to exit without saving changes?", "Exit Size Form", Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(Show("Save results to A.RCK?", "Save to File", Buttons::YesNo), Answer::Yes);
    ASSERT_EQ(dlg.shown.size(), 2u);
    EXPECT_EQ(dlg.shown[0], (Message{"Ok to exit without saving changes?", "Exit Size Form", Buttons::OkCancel}));
    EXPECT_EQ(dlg.answers, (std::vector<Answer>{Answer::Cancel, Answer::Yes}));
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_FALSE(dlg.unexpected());
}

TEST(ScriptedDialogs, ABoxWithoutAnAnswerIsReportedAndGetsAHarmlessOne)
{
    struct Case {
        Buttons buttons;
        Answer given;
    } cases[] = {{Buttons::Ok, Answer::Ok},
                 {Buttons::OkCancel, Answer::Cancel},
                 {Buttons::YesNo, Answer::No},
                 {Buttons::YesNoCancel, Answer::Cancel}};
    for (const auto& c : cases) {
        ScriptedDialogs dlg;
        ScopedDialogs use(dlg);
        QStringList reported;
        dlg.onUnexpected = [&](const QString& what) { reported << what; };
        EXPECT_EQ(Show("Do you wish to remove zone 2?", "Zone Reducton", c.buttons), c.given);
        ASSERT_EQ(reported.size(), 1);
        EXPECT_TRUE(reported[0].contains("Do you wish to remove zone 2?"));
        EXPECT_TRUE(dlg.unexpected());
    }
}

TEST(ScriptedDialogs, AnAnswerTheBoxCannotGiveOrAnotherTextIsReported)
{
    ScriptedDialogs dlg;
    ScopedDialogs use(dlg);
    QStringList reported;
    dlg.onUnexpected = [&](const QString& what) { reported << what; };
    dlg.answer(Answer::Yes);  // but the box has only OK
    dlg.answer(Answer::No, "Save results");
    EXPECT_EQ(Show("You may save these data to a file with File/Save As.", "Save to File"), Answer::Ok);
    EXPECT_EQ(Show("Ok to exit?", "Exit", Buttons::YesNo), Answer::No);
    EXPECT_EQ(reported.size(), 2);
}

TEST(ScriptedDialogs, AutoOkAnswersInformationBoxesWithoutTheQueue)
{
    ScriptedDialogs dlg;
    ScopedDialogs use(dlg);
    dlg.setAutoOk(true);
    dlg.answer(Answer::No);
    EXPECT_EQ(Show("Speaker Count Change", "Speaker Count Change", Buttons::Ok, Icon::Information), Answer::Ok);
    EXPECT_EQ(Show("Maximum?", "Maximum Speakers Per Zone", Buttons::YesNo), Answer::No);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(dlg.shown.size(), 2u);
}

TEST(ScriptedDialogs, FileDialogsAnswerFromTheirQueueAndBusyIsRecorded)
{
    ScriptedDialogs dlg;
    ScopedDialogs use(dlg);
    QStringList reported;
    dlg.onUnexpected = [&](const QString& what) { reported << what; };
    dlg.file("/tmp/p/A.RCK");
    dlg.file("");  // cancelled
    const FileDialogRequest r{"File to Save", "/tmp/p", "", "Design Files |*.RCK", "RCK"};
    EXPECT_EQ(Dlg().saveFile(r), "/tmp/p/A.RCK");
    EXPECT_EQ(Dlg().openFile(r), "");
    EXPECT_EQ(Dlg().openFile(r), "");
    EXPECT_EQ(reported.size(), 1);
    ASSERT_EQ(dlg.saveRequests.size(), 1u);
    EXPECT_EQ(dlg.saveRequests[0].title, "File to Save");
    EXPECT_EQ(dlg.openRequests.size(), 2u);
    Dlg().setBusy(true);
    EXPECT_TRUE(dlg.busy());
    Dlg().setBusy(false);
    EXPECT_EQ(dlg.busyLog, (std::vector<bool>{true, false}));
}

TEST(ScriptedDialogs, ScopedDialogsPutsBackWhatWasInstalled)
{
    ScriptedDialogs outer, inner;
    {
        ScopedDialogs a(outer);
        {
            ScopedDialogs b(inner);
            EXPECT_EQ(&Dlg(), &inner);
        }
        EXPECT_EQ(&Dlg(), &outer);
    }
    EXPECT_EQ(InstalledDialogs(), nullptr);
}

TEST(QtDialogs, FiltersBecomeQtFilters)
{
    struct Case {
        QString vb, qt;
    } cases[] = {
        {"Design Files |*.RCK", "Design Files (*.RCK *.rck)"},
        {"Design Files (*.RCK)|*.RCK|All Files|*.*", "Design Files (*.RCK) (*.RCK *.rck);;All Files (*.*)"},
        {"Pictures|*.jpg;*.png", "Pictures (*.jpg *.png)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QtFileFilter(c.vb), c.qt) << c.vb.toStdString();
}

TEST(QtDialogs, ABoxWithoutATitleCarriesTheProgramTitle)
{
    EXPECT_EQ(ProgramTitle(), "Vududuv Evaviz Oziver");
    QtDialogs qt;
    QString title, text;
    int buttons = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    testui::OnNextModal([&](QWidget* m) {
        auto* box = qobject_cast<QMessageBox*>(m);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(qt.show({"Enter the number of speakers for Zone 3 manually.", "", Buttons::YesNoCancel,
                       Icon::Information}),
              Answer::No);
    EXPECT_EQ(title, "Vududuv Evaviz Oziver");
    EXPECT_EQ(text, "Enter the number of speakers for Zone 3 manually.");
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(buttons, 3);
}

// Enter answers the default button: Yes, or No for a question that asks so.
TEST(QtDialogs, EnterAnswersYesUnlessNoIsTheDefault)
{
    QtDialogs qt;
    for (const bool noIsDefault : {false, true}) {
        Message m{"Price list 4 is published. Re-price job 1042 with it?", "", Buttons::YesNo, Icon::Question};
        m.yesCaption = "Re-price now";
        m.noCaption = "Keep the prices this job was priced with";
        m.noIsDefault = noIsDefault;
        QString defaultText;
        testui::OnNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
        });
        EXPECT_EQ(qt.show(m), noIsDefault ? Answer::No : Answer::Yes);
        EXPECT_EQ(defaultText, noIsDefault ? m.noCaption : m.yesCaption);
    }
}

TEST(QtDialogs, EscapeCancelsAnOkCancelBox)
{
    QtDialogs qt;
    testui::OnNextModal([](QWidget* m) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(m, &esc);
    });
    EXPECT_EQ(qt.show({"Ok to exit without saving changes?", "Exit Size Form", Buttons::OkCancel}), Answer::Cancel);
}

TEST(QtDialogs, TheSaveDialogUsesTitleFolderFilterAndDefaultExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtDialogs qt;
    QString title, folder;
    QStringList filters;
    testui::OnNextModal([&](QWidget* m) {
        auto* fd = qobject_cast<QFileDialog*>(m);
        ASSERT_NE(fd, nullptr);
        title = fd->windowTitle();
        folder = fd->directory().absolutePath();
        filters = fd->nameFilters();
        // What the user types into the name box.
        auto* name = fd->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("JOB1");
        QMetaObject::invokeMethod(fd, "accept");
    });
    const QString chosen = qt.saveFile({"File to Save", dir.path(), "", "Design Files |*.RCK", "RCK"});
    EXPECT_EQ(title, "File to Save");
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(filters, QStringList{"Design Files (*.RCK *.rck)"});
    EXPECT_EQ(chosen, QDir(dir.path()).absoluteFilePath("JOB1.RCK"));
}

TEST(QtDialogs, BusySetsAndRestoresTheHourglassOnce)
{
    QtDialogs qt;
    qt.setBusy(true);
    qt.setBusy(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    qt.setBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "a state, not a count";
}

} // namespace
