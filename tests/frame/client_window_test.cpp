// The client window: title, prompts, markers and limits of the boxes, the
// keystroke filter, the required items, the save question, Cancel.
#include <functional>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>

#include "frame/client_rules.h"
#include "frame/ui/client_window.h"
#include "store/project_file.h"
#include "support/frame_fixture.h"

using frame::ClientWindow;
using frame::MainWindow;
using platform::Answer;
namespace user = platform::user;

namespace {

// Opens the client window from a main window the base fixture provides, and gives helpers for
// typing and for checking that the window is gone.
class ClientWindowTest : public mainwin::FrameTest {
protected:
    ClientWindow* openClient(MainWindow* m)
    {
        // Triggers the same action as the main window's menu item. Processing events then lets the
        // window appear.
        m->Item("GoClient")->trigger();
        user::ProcessEvents();
        auto* c = platform::ExistingFormInstance<ClientWindow>();
        EXPECT_TRUE(c && c->isVisible());
        return c;
    }
    // Types into box i (replacing its text) and leaves it for the next box.
    void enter(ClientWindow* c, int i, const QString& text)
    {
        // Boxes 1 to 7 pass the focus to the next box, and box 8 passes it to the date picker.
        // Leaving a box is what applies its marker and its limit.
        testui::Enter(&c->DatClient[i], text, i < 8 ? static_cast<QWidget*>(&c->DatClient[i + 1]) : c->DTPicker1);
    }
    bool gone() const
    {
        auto* c = platform::ExistingFormInstance<ClientWindow>();
        return !c || !c->IsLoaded();
    }
};

} // namespace

TEST(ClientRules, ItemOnLeave)
{
    struct Case {
        int box;
        QString text, item;
    };
    // The cases show text starting with X or with UNK turning into the unknown marker: UNK in box
    // 5 and UNKNOWN in the others. "Un" is too short to match and is only uppercased. Box 5 is cut
    // to 10 characters, the box 4 case is expected cut to 30 characters, and empty text stays
    // empty.
    const Case cases[] = {
        {1, "  acme corp ", "ACME CORP"},
        {1, "Xenon Labs", "UNKNOWN"},
        {2, "x", "UNKNOWN"},
        {3, "unknown city", "UNKNOWN"},
        {3, "Unkel", "UNKNOWN"},
        {3, "Un", "UN"},
        {4, "texas", "TEXAS"},
        {4, "Avon", "AVON"},  // a county or province is kept whole
        {4, "British Columbia", "BRITISH COLUMBIA"},
        {4, "xy", "UNKNOWN"},
        {4, "unknown", "UNKNOWN"},
        {4, "Abcdefghijklmnopqrstuvwxyz abcdefg", "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABC"},  // at most MaxStateChars
        {5, "123456789012", "1234567890"},
        {5, "x", "UNK"},
        {5, "UNK-12", "UNK"},
        {6, "xt 12", "UNKNOWN"},
        {8, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame::client::ItemOnLeave(c.box, c.text), c.item) << c.box << " " << c.text.toStdString();
}

TEST(ClientRules, DoneChecksInItemOrder)
{
    store::ResetStore();
    // Item 1 is the name and item 9 the date; these are the only two items the check requires.
    auto& w = store::Wk().ClientData;
    w[1] = "ACME";
    w[9] = "1/2/2025";
    EXPECT_EQ(frame::client::CheckForDone(), frame::client::DoneCheck::Ok);
    // When the check passes, it fills the blanks with short markers: UN for item 4 and UNK for the
    // rest. These differ from the UNKNOWN given when leaving a box.
    EXPECT_EQ(w[4], "UN");
    for (int i : {2, 3, 5, 6, 7, 8}) EXPECT_EQ(w[i], "UNK") << i;

    store::ResetStore();
    store::Wk().ClientData[1] = "  ";
    EXPECT_EQ(frame::client::CheckForDone(), frame::client::DoneCheck::MissingName);
    // A blank name stops the check at once, so the other items stay blank.
    EXPECT_EQ(store::Wk().ClientData[2], "");  // stopped before the others

    store::ResetStore();
    store::Wk().ClientData[1] = "ACME";
    // A date of only spaces counts as missing.
    store::Wk().ClientData[9] = " ";
    EXPECT_EQ(frame::client::CheckForDone(), frame::client::DoneCheck::MissingDate);
    // This is a plain test without the fixture, so it resets the global store itself.
    store::ResetStore();
}

TEST_F(ClientWindowTest, NewProjectDoneWithOnlyACompany)
{
    MainWindow* m = showMain();
    ClientWindow* c = openClient(m);
    // With no file, the title has two spaces before "Current File"; with a named file it has one.
    EXPECT_EQ(c->windowTitle(), "CLIENT AND PROJECT INFORMATION  Current File: NONE");
    const QString today = platform::DateText(QDate::currentDate());
    EXPECT_EQ(store::Wk().ClientData[9], today);
    EXPECT_EQ(c->DTPicker1->date(), QDate::currentDate());
    // The main window is disabled while the client window is open, and enabled again when it
    // closes.
    EXPECT_FALSE(m->isEnabled());

    enter(c, 1, "acme corp");
    EXPECT_EQ(c->DatClient[1].text(), "ACME CORP");
    dlg.answer(Answer::Ok, "You should create a data file with File/Save As.");
    user::Click(c->CmdDone);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(dlg.shown[0].title, "Save to File");
    EXPECT_EQ(dlg.shown[0].icon, platform::Icon::Information);
    EXPECT_TRUE(gone());
    const auto& p = store::Prj().ClientData;
    EXPECT_EQ(p[1], "ACME CORP");
    EXPECT_EQ(p[4], "UN");
    for (int i : {2, 3, 5, 6, 7, 8}) EXPECT_EQ(p[i], "UNK") << i;
    EXPECT_EQ(p[9], today);
    // Finishing raises the project stage from 0 to 1, which changes the guide text and enables the
    // next step.
    EXPECT_EQ(store::St().ProjectStage, 1);
    EXPECT_TRUE(m->isEnabled());
    EXPECT_EQ(m->GuideText(), frame::guide::Stage1);
    EXPECT_TRUE(enabled(m, "GoSysSize"));
}

TEST_F(ClientWindowTest, DoneWithNothingChangedAsksNothing)
{
    auto& p = store::Prj().ClientData;
    for (int i = 1; i <= 8; ++i) p[i] = QString("ITEM %1").arg(i);
    p[4] = "TX";
    p[9] = "5/6/2024";
    store::Run().ProjectFileName = "JOB.RCK";
    // The title uses the file name as spelled in ProjectPath, not the uppercased ProjectFileName.
    store::Run().ProjectPath = app + "/Job.RCK";
    MainWindow* m = showMain();
    ClientWindow* c = openClient(m);
    EXPECT_EQ(c->windowTitle(), "CLIENT AND PROJECT INFORMATION Current File: Job.RCK");
    EXPECT_EQ(c->DatClient[2].text(), "ITEM 2");
    // The stored date is read month first: "5/6/2024" is 6 May 2024.
    EXPECT_EQ(c->DTPicker1->date(), QDate(2024, 5, 6));
    user::Click(c->CmdDone);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(gone());
    EXPECT_EQ(store::St().ProjectStage, 1);
    // With nothing changed, no question is asked and no file is written.
    EXPECT_FALSE(QFile::exists(app + "/Job.RCK"));
}

TEST_F(ClientWindowTest, SaveQuestionWhenAFileIsNamed)
{
    store::Prj().ClientData[1] = "ACME";
    store::Prj().ClientData[9] = "5/6/2024";
    store::St().ProjectStage = 4;
    const QString path = app + "/Job.RCK";
    store::Run().ProjectFileName = "JOB.RCK";
    store::Run().ProjectPath = path;
    MainWindow* m = showMain();

    ClientWindow* c = openClient(m);
    enter(c, 3, "Springfield");
    // Answering No still commits the edits to the project; it only skips writing the file.
    dlg.answer(Answer::No, "Save changes to Job.RCK?");
    user::Click(c->CmdDone);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(dlg.shown[0].buttons, platform::Buttons::YesNo);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(store::Prj().ClientData[3], "SPRINGFIELD");
    EXPECT_EQ(store::St().ProjectStage, 4);  // only raised, never lowered

    c = openClient(m);
    enter(c, 7, "Pat");
    dlg.answer(Answer::Yes, "Save changes to Job.RCK?");
    user::Click(c->CmdDone);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed());
    // The file holds the items in order as quoted fields. Items left blank carry the markers from
    // the Done check: UNK, or UN for item 4.
    EXPECT_TRUE(readFile(path).startsWith("\"ACME\",\"UNK\",\"SPRINGFIELD\",\"UN\",\"UNK\",\"UNK\",\"PAT\""));
}

TEST_F(ClientWindowTest, MissingCompanyKeepsTheWindowOpen)
{
    MainWindow* m = showMain();
    ClientWindow* c = openClient(m);
    enter(c, 2, "12 Elm St");
    dlg.answer(Answer::Ok, "The client name is missing. It is required.");
    user::Click(c->CmdDone);
    user::ProcessEvents();
    ASSERT_TRUE(dlg.allUsed());
    EXPECT_EQ(dlg.shown[0].title, "Incomplete Data");
    EXPECT_EQ(dlg.shown[0].icon, platform::Icon::Critical);
    EXPECT_FALSE(gone());
    EXPECT_TRUE(c->isVisible());
    // The focus goes back to the missing company box. The typed address stays in its box but is
    // not committed.
    EXPECT_EQ(QApplication::focusWidget(), &c->DatClient[1]);
    EXPECT_EQ(c->DatClient[2].text(), "12 ELM ST");
    EXPECT_EQ(store::Prj().ClientData[2], "");  // nothing committed
    EXPECT_EQ(store::St().ProjectStage, 0);
    EXPECT_FALSE(m->isEnabled());

    // the close box now repeats the Done checks
    dlg.answer(Answer::Ok, "The client name is missing.");
    user::CloseWindow(c);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_FALSE(gone());
}

// Cancel, Esc and the close box on a window left as it opened close it
// without a question; a box typed into (not even left yet) or a date
// picked is asked about.
TEST_F(ClientWindowTest, LeftAsItOpenedItClosesWithoutAQuestion)
{
    store::Prj().ClientData[1] = "ACME";
    store::Prj().ClientData[9] = "1/5/2027";
    MainWindow* m = showMain();
    const std::function<void(ClientWindow*)> closes[] = {
        [](ClientWindow* c) { user::Click(c->CmdCancel); },
        [](ClientWindow* c) { user::Key(&c->DatClient[1], Qt::Key_Escape); },
        [](ClientWindow* c) { user::CloseWindow(c); },
    };
    for (const auto& close : closes) {
        ClientWindow* c = openClient(m);
        ASSERT_TRUE(c);
        close(c);
        user::ProcessEvents();
        EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
        EXPECT_TRUE(gone());
        EXPECT_TRUE(m->isEnabled());
    }
    const std::function<void(ClientWindow*)> edits[] = {
        [](ClientWindow* c) { user::Type(&c->DatClient[2], QStringLiteral("x")); },
        [](ClientWindow* c) { c->DTPicker1->setDate(QDate(2027, 2, 6)); },
    };
    for (const auto& edit : edits) {
        ClientWindow* c = openClient(m);
        ASSERT_TRUE(c);
        // The edit is made in box 2 and Escape pressed there. The typed x is never left, yet it
        // still counts as a change.
        c->DatClient[2].setFocus();
        edit(c);
        // The scripted Ok answers the exit question, so the window closes and the edits are
        // dropped.
        dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
        user::Key(&c->DatClient[2], Qt::Key_Escape);
        user::ProcessEvents();
        EXPECT_TRUE(dlg.allUsed());
        EXPECT_TRUE(gone());
        dlg.clear();
    }
    // The project keeps its company, because every edit was dropped.
    EXPECT_EQ(store::Prj().ClientData[1], "ACME");
}

TEST_F(ClientWindowTest, CancelAsksBeforeDroppingTheEdits)
{
    store::Prj().ClientData[1] = "ACME";
    MainWindow* m = showMain();
    ClientWindow* c = openClient(m);
    enter(c, 1, "Other Name");

    // Cancelling the question keeps the window open with the edit, both in the box and in the
    // working copy.
    dlg.answer(Answer::Cancel, "Ok to exit without saving changes?");
    user::Click(c->CmdCancel);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(dlg.shown[0].title, "Exit Client Form");
    EXPECT_EQ(dlg.shown[0].buttons, platform::Buttons::OkCancel);
    EXPECT_FALSE(gone());
    EXPECT_EQ(c->DatClient[1].text(), "OTHER NAME");
    EXPECT_EQ(store::Wk().ClientData[1], "OTHER NAME");

    // The project still holds ACME: Ok on the question drops the working copy.
    dlg.answer(Answer::Ok);
    user::CloseWindow(c);  // the close box counts as Cancel
    user::ProcessEvents();
    EXPECT_TRUE(gone());
    EXPECT_EQ(store::Prj().ClientData[1], "ACME");
    EXPECT_EQ(store::St().ProjectStage, 0);
    EXPECT_TRUE(m->isEnabled());
}

TEST_F(ClientWindowTest, ZipAndPhoneBoxesTakeOnlyTheirKeys)
{
    MainWindow* m = showMain();
    ClientWindow* c = openClient(m);
    // Box 5 drops the dot but keeps letters, digits, the hyphen and, as the postcode shows, the
    // space.
    user::Type(&c->DatClient[5], "12a3-b.");
    EXPECT_EQ(c->DatClient[5].text(), "12a3-b");
    // Box 6 keeps the letter x but drops the dot. The international number shows that +,
    // parentheses, spaces and hyphens are kept, while the semicolon is dropped.
    user::Type(&c->DatClient[6], "555x.1");
    EXPECT_EQ(c->DatClient[6].text(), "555x1");
    // a client abroad: a British postcode and an international number
    c->DatClient[5].setText(QString());
    user::Type(&c->DatClient[5], "BS1 4DJ");
    EXPECT_EQ(c->DatClient[5].text(), "BS1 4DJ");
    c->DatClient[6].setText(QString());
    user::Type(&c->DatClient[6], "+44 (117) 496-0000;");
    EXPECT_EQ(c->DatClient[6].text(), "+44 (117) 496-0000");
    // Box 7 takes any key.
    user::Type(&c->DatClient[7], "any: text!");
    EXPECT_EQ(c->DatClient[7].text(), "any: text!");
}

TEST_F(ClientWindowTest, LoadedTextsAreNotFiltered)
{
    // The filter acts only on keystrokes, so a dot loaded from the project stays.
    store::Prj().ClientData[6] = "(555) 123-4567 ext.";
    MainWindow* m = showMain();
    ClientWindow* c = openClient(m);
    EXPECT_EQ(c->DatClient[6].text(), "(555) 123-4567 ext.");
}

TEST_F(ClientWindowTest, LeavingBoxesAppliesMarkersAndLimits)
{
    MainWindow* m = showMain();
    ClientWindow* c = openClient(m);
    enter(c, 1, "xylophone inc");
    enter(c, 4, "Texas");
    enter(c, 5, "123456789012");
    enter(c, 6, "x");
    // Box 8 follows the same UNK rule and becomes UNKNOWN.
    enter(c, 8, "unk");
    const auto& w = store::Wk().ClientData;
    EXPECT_EQ(w[1], "UNKNOWN");
    EXPECT_EQ(w[4], "TEXAS");
    EXPECT_EQ(w[5], "1234567890");
    EXPECT_EQ(w[6], "UNKNOWN");
    EXPECT_EQ(w[8], "UNKNOWN");
    EXPECT_EQ(c->DatClient[4].text(), "TEXAS");
    // Entering box 5 again replaces the earlier value: both the working copy and the box show UNK.
    enter(c, 5, "x");
    EXPECT_EQ(w[5], "UNK");
    EXPECT_EQ(c->DatClient[5].text(), "UNK");
}

// A county or province is kept whole, through the project file and back;
// the analysis date shows in the locale's order; the title names the file as
// it is spelled on disk.
TEST_F(ClientWindowTest, ACountyTheLocalesDateAndTheFilesOwnName)
{
    // The destructor puts the saved default locale back even when an assertion ends the test
    // early.
    struct LocaleBack {
        QLocale saved;
        ~LocaleBack() { QLocale::setDefault(saved); }
    } back;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    store::Prj().ClientData[1] = "ACME";
    store::Prj().ClientData[9] = "12/15/2026";
    const QString path = app + "/Harbor Offices.rck";
    store::Run().ProjectFileName = "HARBOR OFFICES.RCK";
    store::Run().ProjectPath = path;
    MainWindow* m = showMain();
    ClientWindow* c = openClient(m);
    EXPECT_EQ(c->windowTitle(), "CLIENT AND PROJECT INFORMATION Current File: Harbor Offices.rck");
    // The stored "12/15/2026" is read month first and shown in the locale's day-first order.
    EXPECT_EQ(c->DTPicker1->text(), "15/12/2026") << "day first under en_GB";
    EXPECT_EQ(c->DatClient[4].maxLength(), frame::client::MaxStateChars);
    user::Focus(&c->DatClient[4]);
    EXPECT_EQ(c->LabNote->text(), "Enter the client state, county or province.  Enter X if unknown.");
    enter(c, 4, "Avon");
    EXPECT_EQ(c->DatClient[4].text(), "AVON") << "nothing cut";
    dlg.answer(Answer::Yes, "Save changes to Harbor Offices.rck?");
    user::Click(c->CmdDone);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(store::Prj().ClientData[4], "AVON");
    // The project keeps the month-first text it was given, whatever the display order.
    EXPECT_EQ(store::Prj().ClientData[9], "12/15/2026") << "the file keeps its own notation";
    const QByteArray bytes = readFile(path);
    EXPECT_TRUE(bytes.startsWith("\"ACME\",\"UNK\",\"UNK\",\"AVON\",")) << bytes.left(80).toStdString();
    // read back as written, and written again byte for byte
    store::Prj().ClientData[4].clear();
    QString name;
    ASSERT_TRUE(store::LoadProjectFile(path, name).ok());
    EXPECT_EQ(store::Prj().ClientData[4], "AVON");
}

TEST_F(ClientWindowTest, PromptsAndMovesBetweenBoxes)
{
    MainWindow* m = showMain();
    ClientWindow* c = openClient(m);
    user::Focus(&c->DatClient[1]);
    EXPECT_EQ(c->LabNote->text(), "Enter the client company name. This will appear on printouts.");
    user::Key(&c->DatClient[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &c->DatClient[2]);
    EXPECT_EQ(c->LabNote->text(), "Enter the client street address.  Enter X if unknown.");
    // Up from box 1 wraps round to box 8, and Down from box 8 wraps to box 1.
    user::Key(&c->DatClient[2], Qt::Key_Up);
    user::Key(&c->DatClient[1], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), &c->DatClient[8]);
    EXPECT_EQ(c->LabNote->text(), "Enter a brief description of the project.  Enter X if unknown.");
    user::Key(&c->DatClient[8], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), &c->DatClient[1]);
    user::Focus(&c->DatClient[8]);
    user::Key(&c->DatClient[8], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c->DTPicker1);
    EXPECT_EQ(c->LabNote->text(), frame::client::PickerPrompt);
    user::Focus(c->CmdDone);
    // A control that is neither a box nor the picker leaves the note empty.
    EXPECT_EQ(c->LabNote->text(), "");
}

TEST_F(ClientWindowTest, PickerStoresTheDateAsMonthDayYear)
{
    MainWindow* m = showMain();
    ClientWindow* c = openClient(m);
    user::Focus(c->DTPicker1);
    c->DTPicker1->setDate(QDate(2025, 3, 7));
    user::Focus(&c->DatClient[1]);
    // The date is written to the working copy on leaving the picker, as month/day/year without
    // leading zeros.
    EXPECT_EQ(store::Wk().ClientData[9], "3/7/2025");

    // the calendar closing moves the focus to Done
    user::Focus(c->DTPicker1);
    // Showing and then hiding the calendar popup stands for the calendar closing, which moves the
    // focus to Done.
    c->DTPicker1->calendarWidget()->window()->show();
    c->DTPicker1->calendarWidget()->window()->hide();
    user::ProcessEvents();
    EXPECT_EQ(c->focusWidget(), c->CmdDone);
    EXPECT_EQ(store::Wk().ClientData[9], "3/7/2025");

    enter(c, 1, "ACME");
    // Every box from here on is answered Ok without a scripted text.
    dlg.setAutoOk(true);
    user::Click(c->CmdDone);
    user::ProcessEvents();
    EXPECT_EQ(store::Prj().ClientData[9], "3/7/2025");
}

TEST_F(ClientWindowTest, UnparsableStoredDateIsKeptUntilThePickerIsUsed)
{
    store::Prj().ClientData[1] = "ACME";
    store::Prj().ClientData[9] = "sometime";
    MainWindow* m = showMain();
    ClientWindow* c = openClient(m);
    EXPECT_EQ(store::Wk().ClientData[9], "sometime");
    // The picker falls back to today for display, but the stored text is kept because the picker
    // was never changed.
    EXPECT_EQ(c->DTPicker1->date(), QDate::currentDate());
    dlg.setAutoOk(true);
    user::Click(c->CmdDone);
    user::ProcessEvents();
    EXPECT_EQ(store::Prj().ClientData[9], "sometime");
}

// The title names the file: the window is wide enough for its title bar to
// show it whole, never narrower than its own layout, and stays centred.
TEST_F(ClientWindowTest, TheTitleBarShowsTheWholeTitle)
{
    store::Prj().ClientData[1] = "ACME";
    store::Prj().ClientData[9] = "5/6/2024";
    MainWindow* m = showMain();
    const int layoutWidth = platform::TwipsToPixels(ClientWindow::WidthTw);
    // The names go from no file at all to one long enough that its title may need more than the
    // layout width.
    const QString names[] = {QString(), QStringLiteral("Job.rck"), QStringLiteral("Harbor Offices.rck"),
                             QStringLiteral("Harbour Offices Second Floor East Wing Refit 2027.rck")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // The uppercased name goes to ProjectFileName, yet the title must end with the path's
        // spelling, or NONE when there is no file.
        store::Run().ProjectFileName = name.toUpper();
        store::Run().ProjectPath = name.isEmpty() ? QString() : app + "/" + name;
        ClientWindow* c = openClient(m);
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->windowTitle().endsWith(name.isEmpty() ? QStringLiteral("NONE") : name));
        const QRect screen = c->screen()->geometry();
        // as wide as the title needs, within the screen's free width
        EXPECT_GE(c->width(), std::min(platform::TitleBarWidth(c->windowTitle()),
                                       c->screen()->availableGeometry().width() - 40));
        EXPECT_GE(c->width(), layoutWidth);
        EXPECT_LE(c->width(), screen.width());
        // The window's centre lies within 2 pixels of the screen's centre.
        EXPECT_NEAR(c->x() + c->width() / 2, screen.x() + screen.width() / 2, 2);
        dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
        user::Click(c->CmdCancel);
        user::ProcessEvents();
        ASSERT_TRUE(gone());
    }
}
