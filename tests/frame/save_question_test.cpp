// Everything that clears or leaves a project with unsaved changes asks the
// program's save question first: File/New, File/Exit, the main window's
// close box and Default Data's Done. Cancel leaves the project, its file and
// the windows as they were; Yes saves (and a failed save or a cancelled
// Save As keeps everything); No lets the changes go.
#include "frame/ui/default_data_window.h"
#include "support/e2e_fixture.h"

namespace {

namespace user = platform::user;
using frame::DefaultDataWindow;
using platform::Answer;

enum class Step { New, Exit, CloseBox, DefaultDone };

const char* StepName(Step s)
{
    switch (s) {
    case Step::New: return "File/New";
    case Step::Exit: return "File/Exit";
    case Step::CloseBox: return "close box";
    case Step::DefaultDone: return "Default Data's Done";
    }
    return "";
}

class SaveQuestion : public e2e::EndToEnd {
protected:
    // A new round: no windows, a fresh store, the program's end counted.
    void fresh()
    {
        platform::ResetForms();
        platform::SetExitHook([this] { ++exits; });
        store::ResetStore();
        exits = 0;
        dlg.clear();
    }
    // A client saved as HARBOR.RCK, then renamed in Client ID and not saved.
    void savedThenChanged()
    {
        QFile::remove(app + "/HARBOR.RCK");
        writeProgramFiles(1);
        ASSERT_TRUE(startWithClient("harbor offices"));
        saveAs(app + "/HARBOR.RCK");
        renameClient("harbor offices east");
        ASSERT_TRUE(store::St().ProjectChanged);
    }
    void renameClient(const QString& name)
    {
        enterClientName(name);
        dlg.clear();
    }
    // The step taken; the Default Data window is opened first for its Done.
    void take(Step s)
    {
        switch (s) {
        case Step::New: main()->Item("GoNew")->trigger(); break;
        case Step::Exit: main()->Item("GoExit")->trigger(); break;
        case Step::CloseBox: user::CloseWindow(main()); break;
        case Step::DefaultDone: {
            auto* d = open<DefaultDataWindow>("GoDefault");
            ASSERT_TRUE(d);
            user::Click(d->CmdDone);
            break;
        }
        }
        user::ProcessEvents();
    }
    // The client the file on disk holds (read without touching the project).
    QString clientInFile()
    {
        QFile f(app + "/HARBOR.RCK");
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray line = f.readLine();
        return QString::fromUtf8(line.left(line.indexOf(','))).remove(QLatin1Char('"'));
    }
    // The project and the windows as they were before the step.
    void expectKept(Step s, const QString& client, const QString& fileName)
    {
        EXPECT_EQ(exits, 0);
        ASSERT_TRUE(main() && main()->IsLoaded());
        EXPECT_EQ(store::Prj().ClientData[1], client);
        EXPECT_EQ(store::Run().ProjectFileName, fileName);
        EXPECT_TRUE(store::St().ProjectChanged);
        if (s == Step::DefaultDone) {
            // the window stays open as it was; its Cancel closes it (nothing
            // changed since it opened: no question)
            auto* d = platform::ExistingFormInstance<DefaultDataWindow>();
            ASSERT_TRUE(d && d->isVisible());
            user::Click(d->CmdCancel);
            expectClosed<DefaultDataWindow>("Default Data");
            EXPECT_EQ(store::Prj().ClientData[1], client);
        } else {
            EXPECT_TRUE(main()->isEnabled());
        }
    }
    // The project let go: cleared (New, Default Data) or the program ended.
    void expectLetGo(Step s)
    {
        if (s == Step::Exit || s == Step::CloseBox) {
            EXPECT_EQ(exits, 1);
            return;
        }
        EXPECT_EQ(exits, 0);
        EXPECT_FALSE(platform::IsFormLoaded<DefaultDataWindow>());
        EXPECT_EQ(store::Prj().ClientData[1], "");
        EXPECT_EQ(store::Run().ProjectFileName, "");
        EXPECT_EQ(store::St().ProjectStage, 0);
        EXPECT_FALSE(store::St().ProjectChanged);
    }
    void expectQuestion(const QString& text)
    {
        ASSERT_FALSE(dlg.shown.empty());
        EXPECT_EQ(dlg.shown.front().text, text);
        EXPECT_EQ(dlg.shown.front().title, "Save to File");
        EXPECT_EQ(dlg.shown.front().buttons, platform::Buttons::YesNoCancel);
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    }
};

constexpr Step Steps[] = {Step::New, Step::Exit, Step::CloseBox, Step::DefaultDone};

TEST_F(SaveQuestion, EachAnswerOnEachStep)
{
    struct Case {
        Answer answer;
        bool letGo;             // the project is cleared or the program ends
        const char* fileHolds;  // the client in HARBOR.RCK afterwards
    };
    const Case cases[] = {
        {Answer::Cancel, false, "HARBOR OFFICES"},
        {Answer::Yes, true, "HARBOR OFFICES EAST"},
        {Answer::No, true, "HARBOR OFFICES"},
    };
    for (Step s : Steps)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(StepName(s)) + ", answer " + std::to_string(int(c.answer)));
            fresh();
            ASSERT_NO_FATAL_FAILURE(savedThenChanged());
            dlg.answer(c.answer, "Save results to HARBOR.RCK?");
            ASSERT_NO_FATAL_FAILURE(take(s));
            ASSERT_NO_FATAL_FAILURE(expectQuestion("Save results to HARBOR.RCK?"));
            EXPECT_EQ(clientInFile(), c.fileHolds);
            if (c.letGo) {
                ASSERT_NO_FATAL_FAILURE(expectLetGo(s));
            }
            else ASSERT_NO_FATAL_FAILURE(expectKept(s, "HARBOR OFFICES EAST", "HARBOR.RCK"));
        }
}

// A project never saved: Yes is Save As, and a Save As cancelled keeps it.
TEST_F(SaveQuestion, YesWithoutAFileAndSaveAsCancelledKeepsEverything)
{
    for (Step s : Steps) {
        SCOPED_TRACE(StepName(s));
        fresh();
        writeProgramFiles(1);
        ASSERT_TRUE(startWithClient("harbor offices"));
        ASSERT_TRUE(store::St().ProjectChanged);
        dlg.clear();
        dlg.answer(Answer::Yes, "Save results to a new file?");
        dlg.file("");  // Save As cancelled
        ASSERT_NO_FATAL_FAILURE(take(s));
        ASSERT_NO_FATAL_FAILURE(expectQuestion("Save results to a new file?"));
        ASSERT_NO_FATAL_FAILURE(expectKept(s, "HARBOR OFFICES", ""));
    }
}

// Yes with a save that fails (the project's folder has gone): the failure
// is shown and nothing is cleared or ended.
TEST_F(SaveQuestion, YesWithAFailedSaveKeepsEverything)
{
    for (Step s : Steps) {
        SCOPED_TRACE(StepName(s));
        fresh();
        ASSERT_NO_FATAL_FAILURE(savedThenChanged());
        store::Run().ProjectPath = app + "/gone/HARBOR.RCK";
        dlg.answer(Answer::Yes, "Save results to HARBOR.RCK?");
        dlg.answer(Answer::Ok, "could not be saved");
        ASSERT_NO_FATAL_FAILURE(take(s));
        ASSERT_NO_FATAL_FAILURE(expectQuestion("Save results to HARBOR.RCK?"));
        ASSERT_EQ(dlg.shown.size(), 2u) << dlg.texts().join("|").toStdString();
        ASSERT_NO_FATAL_FAILURE(expectKept(s, "HARBOR OFFICES EAST", "HARBOR.RCK"));
        EXPECT_EQ(clientInFile(), "HARBOR OFFICES");
    }
}

// Nothing unsaved: no question; the step goes ahead at once.
TEST_F(SaveQuestion, NothingUnsavedAsksNothing)
{
    for (Step s : Steps) {
        SCOPED_TRACE(StepName(s));
        fresh();
        QFile::remove(app + "/HARBOR.RCK");
        writeProgramFiles(1);
        ASSERT_TRUE(startWithClient("harbor offices"));
        saveAs(app + "/HARBOR.RCK");
        ASSERT_FALSE(store::St().ProjectChanged);
        dlg.clear();
        ASSERT_NO_FATAL_FAILURE(take(s));
        EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
        ASSERT_NO_FATAL_FAILURE(expectLetGo(s));
    }
}

// The question names the file as the user typed it in Save As, not in the
// upper case the program keeps for its own comparisons.
TEST_F(SaveQuestion, NamesTheFileAsTyped)
{
    for (Step s : Steps) {
        SCOPED_TRACE(StepName(s));
        fresh();
        QFile::remove(app + "/Harbor East.rck");
        writeProgramFiles(1);
        ASSERT_TRUE(startWithClient("harbor offices"));
        saveAs(app + "/Harbor East.rck");
        ASSERT_EQ(store::Run().ProjectFileName, "HARBOR EAST.RCK");
        renameClient("harbor offices east");
        dlg.answer(Answer::Cancel, "Save results to Harbor East.rck?");
        ASSERT_NO_FATAL_FAILURE(take(s));
        ASSERT_NO_FATAL_FAILURE(expectQuestion("Save results to Harbor East.rck?"));
        ASSERT_NO_FATAL_FAILURE(expectKept(s, "HARBOR OFFICES EAST", "HARBOR EAST.RCK"));
        QFile::remove(app + "/Harbor East.rck");
    }
}

} // namespace
