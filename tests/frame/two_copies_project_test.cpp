// One project file open in two copies of the program: copy B saves it after
// copy A read it; A's save is told and replaces nothing unasked. File/Save
// then offers to save A's project as a new file, to replace B's file, or to
// save nothing; the other save paths refuse with a message and keep A's
// project open with its changes.
#include "frame/ui/file_menu.h"
#include "store/done_path.h"
#include "store/project_file.h"
#include "store/project_file_guard.h"
#include "support/frame_fixture.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace two_copies_project_test {

using frame::MainWindow;
using platform::Answer;

namespace {

class TwoCopiesProject : public mainwin::FrameTest {
protected:
    // Copy A has saved (so read) the project file; copy B then saves it with
    // another client.
    void SetUp() override
    {
        mainwin::FrameTest::SetUp();
        aThenB();
    }
    void aThenB()
    {
        path = app + "/Job.RCK";
        store::Run().ProjectPath = path;
        store::Run().ProjectFileName = "JOB.RCK";
        store::Prj().ClientData[1] = "CLIENT OF A";
        QString name;
        ASSERT_TRUE(store::SaveProjectFile(path, name, true).ok());
        QByteArray b = readFile(path);
        ASSERT_TRUE(b.startsWith("\"CLIENT OF A\","));
        b.replace("\"CLIENT OF A\"", "\"CLIENT OF B\"");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        bSaved = readFile(path);
        store::Prj().ClientData[1] = "CLIENT OF A, LATER";
        store::St().ProjectChanged = true;
    }
    QString path;
    QByteArray bSaved;
};

TEST_F(TwoCopiesProject, TheSaveIsRefusedUntilTheUserChoosesToReplace)
{
    QString name;
    const store::ProjectFileResult r = store::SaveProjectFile(path, name);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.fault().changedOnDisk);
    EXPECT_TRUE(r.Why().contains("was saved by another copy of the program")) << r.Why().toStdString();
    EXPECT_EQ(readFile(path), bSaved);
    EXPECT_TRUE(store::St().ProjectChanged);
    EXPECT_TRUE(store::ProjectFileChangedSince(path));
    // replaced knowingly; from then on the file is this copy's again
    ASSERT_TRUE(store::SaveProjectFile(path, name, true).ok());
    EXPECT_TRUE(readFile(path).startsWith("\"CLIENT OF A, LATER\","));
    EXPECT_FALSE(store::ProjectFileChangedSince(path));
    EXPECT_TRUE(store::SaveProjectFile(path, name).ok());
    // a file read by this copy is this copy's too
    store::Prj().ClientData[1] = "";
    ASSERT_TRUE(store::LoadProjectFile(path, name).ok());
    EXPECT_FALSE(store::ProjectFileChangedSince(path));
}

TEST_F(TwoCopiesProject, FileSaveOffersANewFileReplaceOrCancel)
{
    MainWindow* m = showMain();
    m->ProgramStatus();
    const struct {
        Answer answer;
        const char* what;
    } cases[] = {{Answer::Cancel, "cancel"}, {Answer::Yes, "new file"}, {Answer::No, "replace"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        dlg.shown.clear();
        aThenB();
        dlg.answer(k.answer, "Job.RCK was saved by another copy of the program after this one opened it");
        const QString newFile = app + "/Job of A.RCK";
        if (k.answer == Answer::Yes) {
            dlg.file(newFile);
            dlg.answer(Answer::Ok, "File to save is " + newFile);
        }
        m->Item("GoSave")->trigger();
        ASSERT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        EXPECT_EQ(dlg.shown[0].yesCaption, "Save as a New File");
        EXPECT_EQ(dlg.shown[0].noCaption, "Replace");
        EXPECT_EQ(dlg.shown[0].buttons, platform::Buttons::YesNoCancel);
        if (k.answer == Answer::No) {
            EXPECT_TRUE(readFile(path).startsWith("\"CLIENT OF A, LATER\","));
            EXPECT_EQ(dlg.shown.size(), 1u);
            continue;
        }
        EXPECT_EQ(readFile(path), bSaved);  // B's work stays
        if (k.answer == Answer::Yes) {
            EXPECT_TRUE(readFile(newFile).startsWith("\"CLIENT OF A, LATER\","));
            EXPECT_EQ(store::Run().ProjectPath, newFile);
        } else {
            EXPECT_EQ(dlg.shown.size(), 1u);
            EXPECT_TRUE(store::St().ProjectChanged);
        }
    }
}

// The save question of a window's Done: a Yes is refused with the message,
// nothing is replaced, the project keeps its changes.
TEST_F(TwoCopiesProject, TheSaveQuestionOfDoneRefusesWithTheMessage)
{
    store::SaveTexts texts;
    const platform::Message q = store::SaveQuestion("JOB.RCK", texts);
    const auto failure = store::SaveAfterAnswer(q, Answer::Yes);
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->text.contains("File/Save offers to save it as a new file")) << failure->text.toStdString();
    EXPECT_EQ(readFile(path), bSaved);
    EXPECT_TRUE(store::St().ProjectChanged);
}

} // namespace

}  // namespace two_copies_project_test
