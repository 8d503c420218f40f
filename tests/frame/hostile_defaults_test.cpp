// Hostile input to the Default Data and client windows: pasted and typed
// texts in every box, numbers beyond what the files hold, then Done: no
// error at the event boundary, and the files written read back.
#include <QAction>
#include <QPointer>

#include "support/hostile_input.h"
#include "frame/ui/client_window.h"
#include "frame/ui/default_data_window.h"
#include "platform/ui/printer_list.h"
#include "support/frame_fixture.h"
#include "platform/recording_printer.h"
#include "store/defaults_files.h"

using frame::DefaultDataWindow;
using frame::MainWindow;
using platform::Answer;
namespace user = platform::user;
namespace dd = frame::defaults;

namespace {

// Fixture for feeding hostile input to the Default Data and client windows. Set-up passes seven
// owner fields, and the message recorder is set up so that messages nobody scripted do not halt
// the loops.
class HostileDefaults : public mainwin::DefaultsWindowTest {
protected:
    void SetUp() override
    {
        const QString owner[7] = {"ACME SOUND", "1 MAIN ST", "SPRINGFIELD", "IL", "62701", "217-555-0100",
                                  "217-555-0101"};
        SetUpDefaults(owner);
        dlg.onUnexpected = [](const QString&) {};
        dlg.setAutoOk(true);
    }
};

} // namespace

TEST_F(HostileDefaults, NumbersPastedIntoEveryEditorAreStoredAndWrittenCleanly)
{
    // The texts cover a negative number, an exponent, a large number, decimals, padding, a
    // trailing letter, an empty box, a 43-digit number and a lone dot.
    const QStringList texts = {"-5", "1e9", "99999999", "3.456", "2.5", "  7 ", "12a", "",
                               "9999999999999999999999999999999999999999999", "."};
    // Every numeric box gets every text, each from a fresh main window.
    for (int i = 0; i < dd::NumBoxCount; ++i) {
        const dd::NumBox nb = dd::NumBoxAt(i);
        for (const QString& text : texts) {
            SCOPED_TRACE(::testing::Message() << dd::Editor(nb).control << " '" << text.toStdString() << "'");
            platform::ResetForms();
            platform::SetExitHook([] {});
            dlg.clear();
            MainWindow* m = showMain();
            m->Item("GoDefault")->trigger();
            user::ProcessEvents();
            auto* w = platform::ExistingFormInstance<DefaultDataWindow>();
            ASSERT_TRUE(w && w->isVisible());
            // The box's tab is shown first, so the box can take the focus.
            w->SSTab1->setCurrentIndex(dd::Editor(nb).tab);
            user::ProcessEvents();
            platform::TextBox& box = w->Box(nb);
            user::Focus(&box);
            box.setText(text);
            // Return and then moving the focus to Cancel end the edit before the work value is
            // read.
            user::Key(&box, Qt::Key_Return);
            user::Focus(w->CmdCancel);
            // The work copy's field is reached through a pointer to member. Whatever was typed,
            // for example "-5", it must not be negative.
            const float stored = store::Wk().*(dd::Editor(nb).item);
            EXPECT_GE(stored, 0.0f);
            user::Click(w->CmdDone);
            user::ProcessEvents();
            EXPECT_TRUE(hostile::HandlerErrors(dlg).isEmpty()) << hostile::HandlerErrors(dlg).join("|").toStdString();
            auto* still = platform::ExistingFormInstance<DefaultDataWindow>();
            // A window that is still loaded was refused by the missing-data check.
            if (still && still->IsLoaded()) {
                // refused by the missing-data check: the window stays usable
                EXPECT_TRUE(still->isVisible() && still->isEnabled());
                continue;
            }
            // A value of -1 is put there first, so the read-back must really overwrite the field.
            store::Prj().*(dd::Editor(nb).item) = -1;
            ASSERT_EQ(store::ReadDefaultsFile(app), 0) << dlg.texts().join("|").toStdString();
            // The value read back from the defaults file equals the one stored when the box was
            // edited.
            EXPECT_EQ(store::Prj().*(dd::Editor(nb).item), stored);
        }
    }
}

// Symbols, quotes, commas, line breaks and long texts in every client box:
// the window takes them (the key filters take back what a box refuses) and
// the project file written afterwards reads back item for item.
TEST_F(HostileDefaults, ClientTextsSurviveTheProjectFile)
{
    // The texts are symbols, 300 characters, a comma with a line break, quotes, a negative number
    // and blanks only.
    const QStringList texts = {"!@#$%^&*()\"',;", QString(300, QChar('W')), "A,B\r\nC", "\"QUOTED\"", "-5", "  "};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        platform::ResetForms();
        platform::SetExitHook([] {});
        store::Prj().ClientData[1] = "ACME";
        dlg.clear();
        MainWindow* m = showMain();
        m->Item("GoClient")->trigger();
        user::ProcessEvents();
        auto* c = platform::ExistingFormInstance<frame::ClientWindow>();
        ASSERT_TRUE(c && c->isVisible());
        // Boxes 1 to 8 are typed in; box 9 keeps its value and is still checked below.
        for (int i = 1; i <= 8; ++i) {
            user::Focus(&c->DatClient[i]);
            c->DatClient[i].setText(text);
            user::Key(&c->DatClient[i], Qt::Key_Return);
        }
        user::Click(c->CmdDone);
        user::ProcessEvents();
        EXPECT_TRUE(hostile::HandlerErrors(dlg).isEmpty()) << hostile::HandlerErrors(dlg).join("|").toStdString();
        c = platform::ExistingFormInstance<frame::ClientWindow>();
        if (c && c->IsLoaded()) {
            EXPECT_TRUE(c->isVisible() && c->isEnabled());
            continue;
        }
        EXPECT_TRUE(m->isEnabled());
        const store::ProjectRecord saved = store::Prj();
        QString name;
        ASSERT_TRUE(store::SaveProjectFile(app + "/Client.RCK", name).ok());
        // The client data is cleared, so the load alone must bring every item back.
        store::Prj().ClientData = {};
        ASSERT_TRUE(store::LoadProjectFile(app + "/Client.RCK", name).ok()) << text.toStdString();
        for (int i = 1; i <= 9; ++i) {
            QString expected = saved.ClientData[i];
            // For example, "A,B\r\nC" reads back as "A,B C", and "\"QUOTED\"" as 'QUOTED'.
            expected.replace('"', '\'');  // a double quote is written as a single quote,
            expected.replace("\r\n", " ");  // a line break as a blank
            expected.replace('\n', ' ');
            EXPECT_EQ(store::Prj().ClientData[i], expected) << i;
        }
    }
}

// The close box, Cancel or Done in the middle of an edit of any box, with
// either answer to the window's question.
TEST_F(HostileDefaults, ClosingMidEditLeavesNoErrorAndNoHalfOpenWindow)
{
    // Two windows, three ways to close and two answers give twelve rounds.
    enum Way { CloseBox, Cancel, Done };
    for (bool client : {true, false}) {
        for (Way way : {CloseBox, Cancel, Done}) {
            for (Answer a : {Answer::Ok, Answer::Cancel}) {
                SCOPED_TRACE(::testing::Message() << (client ? "client" : "defaults") << " way " << way << " answer "
                                                  << int(a));
                platform::ResetForms();
                platform::SetExitHook([] {});
                dlg.clear();
                MainWindow* m = showMain();
                m->Item(client ? "GoClient" : "GoDefault")->trigger();
                user::ProcessEvents();
                platform::Form* w = client ? static_cast<platform::Form*>(platform::ExistingFormInstance<frame::ClientWindow>())
                                           : platform::ExistingFormInstance<DefaultDataWindow>();
                ASSERT_TRUE(w && w->isVisible());
                // QPointer turns null if the form is destroyed, so alive can be tested after any
                // way of closing.
                QPointer<platform::Form> alive(w);
                platform::TextBox& box = client ? static_cast<frame::ClientWindow*>(w)->DatClient[1]
                                                : static_cast<DefaultDataWindow*>(w)->Box(dd::NumBox::WireLeng);
                user::Focus(&box);
                // A negative number with a quote, which neither kind of box is meant to keep.
                box.setText("-5\"x");
                // The answer is queued before the close, because the close may ask the exit
                // question.
                dlg.answer(a);  // the exit question, when one is asked
                platform::CommandButton* cancel =
                    client ? static_cast<frame::ClientWindow*>(w)->CmdCancel : static_cast<DefaultDataWindow*>(w)->CmdCancel;
                platform::CommandButton* done =
                    client ? static_cast<frame::ClientWindow*>(w)->CmdDone : static_cast<DefaultDataWindow*>(w)->CmdDone;
                if (way == CloseBox) user::CloseWindow(w);
                else user::Click(way == Cancel ? cancel : done);
                user::ProcessEvents();
                EXPECT_TRUE(hostile::HandlerErrors(dlg).isEmpty()) << hostile::HandlerErrors(dlg).join("|").toStdString();
                const bool open = alive && alive->IsLoaded();
                if (open) {
                    EXPECT_TRUE(alive->isVisible() && alive->isEnabled());
                }
                // The main window is enabled exactly when the edited window has gone.
                EXPECT_EQ(m->isEnabled(), !open);
            }
        }
    }
}
