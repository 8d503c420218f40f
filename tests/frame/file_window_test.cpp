// The file window: the list of project files, the preview, opening and
// deleting local files and files of other folders, and the failed open.
#include <QAction>
#include "support/test_paths.h"
#include <QFile>
#include <QListWidget>

#include "frame/ui/file_menu.h"
#include "frame/ui/file_window.h"
#include "rack/ui/schematic_window.h"
#include "support/frame_fixture.h"

using frame::FileWindow;
using frame::MainWindow;
using platform::Answer;

namespace {

// Fixture for the file window tests. Its set-up points the desktop's data folder at the temporary
// folder, so that a delete's trash stays inside the test. Its helpers open the window in either
// mode, read its list, choose an entry and make a project the open one.
class FileWindowTest : public mainwin::FrameTest {
protected:
    // The desktop's trash of these tests: under the temporary folder.
    void SetUp() override
    {
        mainwin::FrameTest::SetUp();
        // The old value is kept for TearDown; an empty value is treated there as an unset
        // variable.
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        // The desktop trash lives under $XDG_DATA_HOME/Trash, so a file moved to the trash here
        // lands in tmp/data/Trash/files/<name>, which is the path trashed() builds.
        qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.path() + "/data"));
        // The trash folder is made below this existing folder; the "Yes without a trash" case
        // instead points the variable below a plain file, where no folder can be made.
        QDir().mkpath(tmp.path() + "/data");  // the desktop's data folder exists
    }
    void TearDown() override
    {
        // A variable that was empty before the test ends up unset, not empty.
        if (oldDataHome_.isEmpty()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", oldDataHome_);
        mainwin::FrameTest::TearDown();
    }
    // For example, trashed("Mine.RCK") gives <tmp>/data/Trash/files/Mine.RCK.
    QString trashed(const QString& name) const { return tmp.path() + "/data/Trash/files/" + name; }
    QByteArray oldDataHome_;

    // File/Open or File/Delete from the main window.
    FileWindow* openFileWindow(MainWindow* m, bool deleting)
    {
        // One menu path opens the window, and the item's name chooses the mode: GoDelete for
        // delete, GoOpen for open.
        m->Item(deleting ? "GoDelete" : "GoOpen")->trigger();
        // Events are run first, so the window is shown before it is looked up.
        platform::user::ProcessEvents();
        // The window is found as the existing form instance. EXPECT rather than ASSERT records the
        // failure and still returns the pointer, which is null when there is no window.
        auto* fw = platform::ExistingFormInstance<FileWindow>();
        EXPECT_TRUE(fw && fw->isVisible());
        return fw;
    }
    QStringList listed(FileWindow* fw)
    {
        QStringList out;
        // The entries are read in the window's own order, so the comparisons below check order as
        // well as content.
        for (int i = 0; i < fw->FileBoxOffice->ListCount(); ++i) out << fw->FileBoxOffice->List(i);
        return out;
    }
    void clickFile(FileWindow* fw, const QString& name)
    {
        // An exact name is needed. An ASSERT in a void helper only leaves the helper, while the
        // calling test goes on.
        const int i = listed(fw).indexOf(name);
        ASSERT_GE(i, 0) << name.toStdString();
        // Setting the list index previews the entry the way a click does; the tests then read
        // LabNote and SelectedFile.
        fw->FileBoxOffice->SetListIndex(i);
    }
    // A project that is open now: named after path, with a client.
    void openProject(MainWindow* m, const QString& path, const QString& company)
    {
        // ClientData[1] is the client the preview shows after "Client:".
        store::Prj().ClientData[1] = company;
        store::St().ProjectStage = 1;
        store::Run().ProjectPath = path;
        store::Run().ProjectFileName = store::FileNameOfPath(path);
        // The project is written to disk, so the file is listed in the window and can be deleted
        // through it.
        writeProject(path);
        // The caption is set the way an open sets it, and ProgramStatus then updates the menu,
        // which for example enables GoSave.
        m->SetCaption(frame::MainCaption(mainwin::Owner, store::Run().ProjectFileName));
        m->ProgramStatus();
    }
    bool windowGone() const
    {
        // A closed form can still exist as an object, so "gone" also covers a form that is no
        // longer loaded.
        auto* fw = platform::ExistingFormInstance<FileWindow>();
        return !fw || !fw->IsLoaded();
    }
};

} // namespace

// Only plain files whose name ends in ".rck" in any case are listed. "RCK" with no dot, "x.RCKX",
// "y.rck.bak" and the folder "folder.RCK" are all left out.
TEST(ListProjectFiles, MatchesTheExtensionInAnyCase)
{
    QTemporaryDir d;
    for (const char* f : {"b.rck", "A.RCK", "c.Rck", "notes.txt", "x.RCKX", "RCK", "y.rck.bak"}) {
        QFile file(d.path() + "/" + f);
        // Opening for writing creates an empty file; the listing looks only at names, not at
        // content.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(d.path()).mkdir("folder.RCK"));
    // The expected order is A.RCK, b.rck, c.Rck, whatever order the files were made in.
    EXPECT_EQ(frame::ListProjectFiles(d.path()), QStringList({"A.RCK", "b.rck", "c.Rck"}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(frame::ListProjectFiles(d.path() + "/none").isEmpty());
}

TEST_F(FileWindowTest, OpensInTheModeOfItsMenuItemAtItsOwnSize)
{
    MainWindow* m = showMain();
    FileWindow* fw = openFileWindow(m, false);
    // The title ends with the folder the list is read from.
    EXPECT_EQ(fw->windowTitle(), "Open a file in " + app);
    EXPECT_EQ(fw->CmdDone->text(), "Open a local file");
    EXPECT_EQ(fw->CmdDone->toolTip(), "Open a file in the list at left");
    EXPECT_EQ(fw->CmdFile->toolTip(), "Open a file in another folder");
    EXPECT_EQ(fw->CmdCancel->toolTip(), "Exit this form");
    EXPECT_EQ(fw->FileBoxOffice->toolTip(), "Click to select and review ID.");
    // opened at 5430 x 4625, it keeps 5430 x 4425
    EXPECT_EQ(fw->size(), QSize(platform::TwipsToPixels(5430), platform::TwipsToPixels(4425)));
    // The main window stays disabled while the file window is open;
    // OpenLocalFileLoadsItAndNamesTheProject checks that it is enabled again afterwards.
    EXPECT_FALSE(m->isEnabled());
    // Cancel closes this instance, so the next lookup finds the delete-mode window.
    fw->CmdCancel->click();
    platform::user::ProcessEvents();

    // Delete mode changes only the button texts and tips; the size stays the same.
    fw = openFileWindow(m, true);
    EXPECT_EQ(fw->CmdDone->text(), "Delete a local file");
    EXPECT_EQ(fw->CmdDone->toolTip(), "Delete a file in the list at left");
    EXPECT_EQ(fw->CmdFile->toolTip(), "Delete a file in another folder");
    EXPECT_EQ(fw->size(), QSize(platform::TwipsToPixels(5430), platform::TwipsToPixels(4425)));
}

TEST_F(FileWindowTest, EmptyFolderAndOpenWithoutAChoice)
{
    MainWindow* m = showMain();
    FileWindow* fw = openFileWindow(m, false);
    EXPECT_EQ(fw->FileBoxOffice->ListCount(), 0);
    // The scripted answer also names the message that is expected.
    dlg.answer(Answer::Ok, "Click on file to open first.");
    fw->CmdDone->click();
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].title, "File Error");
    // Open mode's missing choice uses the exclamation icon, while delete mode's uses the
    // information icon (see DeletingTheOpenProjectsFileClearsTheProject).
    EXPECT_EQ(dlg.shown[0].icon, platform::Icon::Exclamation);
    EXPECT_TRUE(fw->isVisible());
}

TEST_F(FileWindowTest, PreviewShowsClientDateAndDescription)
{
    // The third argument is the project stage, followed by the project date and description.
    writeClientProject(app + "/Job1.RCK", "FIRST CLIENT", 1, "3/7/2025", "Third floor");
    // items also run over line breaks, as the project file reader reads them
    writeBytes(app + "/Split.rck", "\"SPLIT CO\",\"1 Main\"\r\n\"Town\",\"TX\",\"7500\",\"555\",\"Bo\",\"Lobby\"\r\n"
                                   "\"12/1/2024\"\r\n");
    MainWindow* m = showMain();
    // A snapshot of the record, so the test can check that a preview loads nothing into the
    // project.
    const store::ProjectRecord before = store::Prj();
    FileWindow* fw = openFileWindow(m, false);
    // Both spellings of the extension are listed.
    EXPECT_EQ(listed(fw), QStringList({"Job1.RCK", "Split.rck"}));
    clickFile(fw, "Job1.RCK");
    EXPECT_EQ(fw->LabNote->text(), "Client: FIRST CLIENT\nProject Date: 3/7/2025\nProject Description: Third floor");
    EXPECT_EQ(fw->SelectedFile(), app + "/Job1.RCK");
    // In Split.rck the nine quoted items run over three lines: item 1 "SPLIT CO" is the client,
    // item 8 "Lobby" the description and item 9 "12/1/2024" the date.
    clickFile(fw, "Split.rck");
    EXPECT_EQ(fw->LabNote->text(), "Client: SPLIT CO\nProject Date: 12/1/2024\nProject Description: Lobby");

    // a preview and then "Done" leaves the project as it was
    fw->CmdCancel->click();
    platform::user::ProcessEvents();
    EXPECT_TRUE(windowGone());
    // The whole record is compared, not only the client.
    EXPECT_TRUE(store::Prj() == before);
    EXPECT_EQ(store::Run().ProjectFileName, "");
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY ACME SOUND  Current File: NONE");
    EXPECT_TRUE(dlg.shown.empty());
}

// The list taking the focus chooses no file: only a click (or an arrow key)
// on an entry previews it, so "Delete a local file" right after opening
// still asks for a choice and deletes nothing.
TEST_F(FileWindowTest, FocusInTheListChoosesNoFile)
{
    writeClientProject(app + "/Job1.RCK", "FIRST CLIENT");
    MainWindow* m = showMain();
    FileWindow* fw = openFileWindow(m, true);
    // A keyboard focus entry makes the first entry current without selecting it.
    fw->FileBoxOffice->setFocus(Qt::TabFocusReason);
    platform::user::ProcessEvents();
    EXPECT_EQ(fw->SelectedFile(), "");
    EXPECT_EQ(fw->LabNote->text(), "");
    // Delete mode's message for a missing choice differs from open mode's "Click on file to open
    // first.".
    dlg.answer(Answer::Ok, "Choose a file to delete, or Press DONE.");
    fw->CmdDone->click();
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_TRUE(QFile::exists(app + "/Job1.RCK"));

    // a click on the first entry (current, not yet chosen) previews it
    QListWidget* list = fw->FileBoxOffice;
    // A real mouse click on the viewport previews even the entry that is already current.
    platform::user::ClickAt(list->viewport(), list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(fw->SelectedFile(), app + "/Job1.RCK");
    EXPECT_TRUE(fw->LabNote->text().startsWith("Client: FIRST CLIENT"));
}

TEST_F(FileWindowTest, PreviewOfAShortFileShowsItsError)
{
    writeClientProject(app + "/Good.RCK", "GOOD");
    // Only four items, while the preview reads nine (see the Split.rck trace above), so the reader
    // runs past the end of the file.
    writeBytes(app + "/Short.RCK", "\"ONLY\",\"FOUR\",\"ITEMS\",\"HERE\"\r\n");
    MainWindow* m = showMain();
    FileWindow* fw = openFileWindow(m, false);
    clickFile(fw, "Good.RCK");
    // The note of the good file is kept, to show that a failed preview does not overwrite it.
    const QString note = fw->LabNote->text();
    // The answer is queued before the click because the error box comes up during the selection
    // itself.
    dlg.answer(Answer::Ok);
    clickFile(fw, "Short.RCK");
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].text, "Input past end of file occurred when finding " + app + "/Short.RCK. Press DONE.");
    EXPECT_EQ(dlg.shown[0].title, "File Error");
    // A read error uses the critical icon, not the exclamation of a missing choice.
    EXPECT_EQ(dlg.shown[0].icon, platform::Icon::Critical);
    EXPECT_EQ(fw->LabNote->text(), note);
    EXPECT_TRUE(fw->isVisible());
}

TEST_F(FileWindowTest, OpenLocalFileLoadsItAndNamesTheProject)
{
    // The file is written with these values and the store is then reset to 0, so the open starts
    // from a store that differs from the file.
    store::Prj().SystemType = 3;
    store::Prj().MountingOption = 3;
    writeClientProject(app + "/Office.rck", "OFFICE CLIENT", 2);
    store::Prj().SystemType = 0;
    store::Prj().MountingOption = 0;
    MainWindow* m = showMain();
    FileWindow* fw = openFileWindow(m, false);
    clickFile(fw, "Office.rck");
    fw->CmdDone->click();
    platform::user::ProcessEvents();
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(windowGone());
    EXPECT_EQ(store::Prj().ClientData[1], "OFFICE CLIENT");
    EXPECT_EQ(store::St().ProjectStage, 2);
    EXPECT_EQ(store::Run().ProjectPath, app + "/Office.rck");
    // The stored name is upper-cased, while the caption keeps the spelling on disk, "Office.rck".
    EXPECT_EQ(store::Run().ProjectFileName, "OFFICE.RCK");
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY ACME SOUND  Current File: Office.rck");
    EXPECT_TRUE(m->isEnabled());
    EXPECT_TRUE(enabled(m, "GoSave"));
    EXPECT_TRUE(enabled(m, "GoSaveAs"));
    // The guide follows the loaded stage, 2.
    EXPECT_EQ(m->GuideText(), frame::guide::Stage2Rack);
    EXPECT_TRUE(enabled(m, "GoLayout"));
}

TEST_F(FileWindowTest, FailedLocalOpenLeavesNoFileNamed)
{
    // a file cut short in zone 11's block: loads part of the project, then fails
    writeClientProject(app + "/Good.RCK", "GOOD", 5);
    // A full stage-5 file is cut to its first 100 lines; the message below says a complete file
    // has 3837 lines.
    QList<QByteArray> lines = readFile(app + "/Good.RCK").split('\n');
    writeBytes(app + "/Broken.RCK", lines.mid(0, 100).join('\n') + "\n");
    MainWindow* m = showMain();
    // A project is open beforehand, so the test also shows that a failed open drops the old name
    // and does not keep it.
    openProject(m, app + "/Previous.RCK", "PREVIOUS");
    ASSERT_TRUE(enabled(m, "GoSave"));

    FileWindow* fw = openFileWindow(m, false);
    clickFile(fw, "Broken.RCK");
    dlg.answer(Answer::Ok, "The file " + app +
                               "/Broken.RCK is not a complete project file: the file ends after line 100, where a "
                               "project file has 3837 lines.");
    fw->CmdDone->click();
    platform::user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(windowGone());
    // The fields read before the file ran out stay loaded, but no path or name is kept, so nothing
    // can be saved over either file.
    EXPECT_EQ(store::Prj().ClientData[1], "GOOD");  // partly loaded
    EXPECT_EQ(store::Run().ProjectPath, "");
    EXPECT_EQ(store::Run().ProjectFileName, "");
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY ACME SOUND  Current File: NONE");
    EXPECT_FALSE(enabled(m, "GoSave"));
    // neither the old nor the broken file is written by a later save
    const QByteArray previous = readFile(app + "/Previous.RCK");
    const QByteArray broken = readFile(app + "/Broken.RCK");
    m->Item("GoSave")->trigger();  // disabled: triggering it does nothing
    EXPECT_EQ(readFile(app + "/Previous.RCK"), previous);
    EXPECT_EQ(readFile(app + "/Broken.RCK"), broken);
}

// A file whose extension block is damaged: the box names the line, the
// project opens with every fixed line, and a save keeps the block's text.
TEST_F(FileWindowTest, ADamagedExtensionBlockIsNamedAndTheProjectStillOpens)
{
    writeClientProject(app + "/Good.RCK", "GOOD", 5);
    const QByteArray block = "[EXTENSIONS 1]\r\nPLAN file=\"a\\qb.pdf\"\r\n[END]\r\n";
    writeBytes(app + "/Block.RCK", readFile(app + "/Good.RCK") + block);
    MainWindow* m = showMain();

    FileWindow* fw = openFileWindow(m, false);
    clickFile(fw, "Block.RCK");
    // The damaged line is reported, and the open still goes on.
    dlg.answer(Answer::Ok, "Line 3839 of " + app + "/Block.RCK holds damaged extension data (a bad escape \\q in a text)");
    fw->CmdDone->click();
    platform::user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(windowGone());
    EXPECT_EQ(store::Prj().ClientData[1], "GOOD");
    EXPECT_EQ(store::Run().ProjectFileName, "BLOCK.RCK");
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY ACME SOUND  Current File: Block.RCK");
    // The save writes the three block lines back unchanged after the rest of the project.
    m->Item("GoSave")->trigger();
    platform::user::ProcessEvents();
    EXPECT_TRUE(readFile(app + "/Block.RCK").endsWith(block));
}

// A large design's file at stage 4 refused part-way, with the schematic on
// offer: the schematic says the design is incomplete, never an index error.
TEST_F(FileWindowTest, TheSchematicAfterARefusedFileSaysTheDesignIsIncomplete)
{
    store::Prj().SystemType = 6;
    writeClientProject(app + "/Good.RCK", "GOOD", 4);
    QList<QByteArray> lines = readFile(app + "/Good.RCK").split('\n');
    // Cut to 100 lines exactly as in FailedLocalOpenLeavesNoFileNamed.
    writeBytes(app + "/Broken.RCK", lines.mid(0, 100).join('\n') + "\n");
    MainWindow* m = showMain();
    openProject(m, app + "/Previous.RCK", "PREVIOUS");
    // Stage 4 is set by hand and ProgramStatus is run again, so the schematic item is on offer
    // before the refused open.
    store::St().ProjectStage = 4;
    m->ProgramStatus();
    ASSERT_TRUE(enabled(m, "GoSchematic"));

    FileWindow* fw = openFileWindow(m, false);
    clickFile(fw, "Broken.RCK");
    dlg.answer(Answer::Ok, "The file " + app + "/Broken.RCK is not a complete project file: ");
    fw->CmdDone->click();
    platform::user::ProcessEvents();
    EXPECT_EQ(store::Prj().ClientData[1], "GOOD");  // partly read
    // The item is still enabled after the refusal, so the schematic can be asked for over the
    // partly read design.
    ASSERT_TRUE(enabled(m, "GoSchematic"));
    dlg.answer(Answer::Ok, "The system design is incomplete");
    m->Item("GoSchematic")->trigger();
    platform::user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    // Every message is checked for the word "Subscript", not only the scripted one.
    for (const QString& t : dlg.texts()) EXPECT_FALSE(t.contains("Subscript")) << t.toStdString();
    auto* sch = platform::ExistingFormInstance<rack::SchematicWindow>();
    // The schematic window is not left open over the incomplete design.
    EXPECT_TRUE(!sch || !sch->IsLoaded());
}

TEST_F(FileWindowTest, OpenFromAnotherFolder)
{
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/Other Jobs"));
    const QString other = tmp.path() + "/Other Jobs/Remote.RCK";
    writeClientProject(other, "REMOTE CLIENT", 1);
    MainWindow* m = showMain();

    // cancelled: nothing opens, the window closes
    FileWindow* fw = openFileWindow(m, false);
    // An empty file name stands for a cancelled file dialog; the file window still closes.
    dlg.file("");
    fw->CmdFile->click();
    platform::user::ProcessEvents();
    EXPECT_TRUE(windowGone());
    ASSERT_EQ(dlg.openRequests.size(), 1u);
    EXPECT_EQ(dlg.openRequests[0].title, "File to Retrieve");
    // The dialog starts in the local folder with the name *.RCK and a single filter.
    EXPECT_EQ(dlg.openRequests[0].startFolder, app);
    EXPECT_EQ(dlg.openRequests[0].fileName, "*.RCK");
    EXPECT_EQ(dlg.openRequests[0].filter, "Design Files |*.RCK");
    EXPECT_EQ(store::Prj().ClientData[1], "");

    fw = openFileWindow(m, false);
    // This time the dialog returns the remote file, which is loaded at its stage 1.
    dlg.file(other);
    fw->CmdFile->click();
    platform::user::ProcessEvents();
    EXPECT_TRUE(windowGone());
    EXPECT_EQ(store::Prj().ClientData[1], "REMOTE CLIENT");
    EXPECT_EQ(store::Run().ProjectPath, other);
    // As in the local open, the name is upper-cased and the caption keeps the spelling on disk.
    EXPECT_EQ(store::Run().ProjectFileName, "REMOTE.RCK");
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY ACME SOUND  Current File: Remote.RCK");
    EXPECT_TRUE(enabled(m, "GoSave"));
    EXPECT_TRUE(enabled(m, "GoSaveAs"));
    EXPECT_EQ(m->GuideText(), frame::guide::Stage1);
}

TEST_F(FileWindowTest, FailedOpenFromAnotherFolderLeavesNoFileNamed)
{
    const QString other = tmp.path() + "/Bad.RCK";
    // Only two items, so the load fails right away.
    writeBytes(other, "\"A\",\"B\"\r\n");
    MainWindow* m = showMain();
    openProject(m, app + "/Previous.RCK", "PREVIOUS");
    FileWindow* fw = openFileWindow(m, false);
    dlg.file(other);
    dlg.answer(Answer::Ok, "The file " + other + " is not a complete project file: ");
    fw->CmdFile->click();
    platform::user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    // The previous project's path and name are dropped, and with them GoSave.
    EXPECT_EQ(store::Run().ProjectPath, "");
    EXPECT_EQ(store::Run().ProjectFileName, "");
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY ACME SOUND  Current File: NONE");
    EXPECT_FALSE(enabled(m, "GoSave"));
}

TEST_F(FileWindowTest, DeletingTheOpenProjectsFileClearsTheProject)
{
    writeClientProject(app + "/Other.RCK", "OTHER");
    MainWindow* m = showMain();
    openProject(m, app + "/Mine.RCK", "MINE");
    FileWindow* fw = openFileWindow(m, true);
    // The open project's file is listed together with the other file.
    EXPECT_EQ(listed(fw), QStringList({"Mine.RCK", "Other.RCK"}));
    clickFile(fw, "Mine.RCK");
    // The question adds a second sentence when the chosen file is the open project's.
    dlg.answer(Answer::Yes, "Delete " + app + "/Mine.RCK?\nIt is the open project's file: the project will be closed.");
    fw->CmdDone->click();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    // Only one box is shown: the outcome goes to the window's note and not to another box.
    EXPECT_EQ(dlg.shown.size(), 1u);
    EXPECT_FALSE(QFile::exists(app + "/Mine.RCK"));
    EXPECT_TRUE(QFile::exists(trashed("Mine.RCK")));
    // The list is re-read and the choice cleared, so the next Done finds no file chosen.
    EXPECT_TRUE(fw->isVisible());  // stays open for further deletions
    EXPECT_EQ(listed(fw), QStringList({"Other.RCK"}));
    EXPECT_EQ(fw->SelectedFile(), "");
    // Deleting the open project's file resets client, stage, path and name.
    EXPECT_EQ(store::Prj().ClientData[1], "");
    EXPECT_EQ(store::St().ProjectStage, 0);
    EXPECT_EQ(store::Run().ProjectPath, "");
    EXPECT_EQ(store::Run().ProjectFileName, "");
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY ACME SOUND  Current File: NONE");

    // no file chosen any more
    dlg.answer(Answer::Ok, "Choose a file to delete, or Press DONE.");
    fw->CmdDone->click();
    // The information icon, unlike open mode's exclamation.
    EXPECT_EQ(dlg.shown.back().icon, platform::Icon::Information);

    fw->CmdCancel->click();
    platform::user::ProcessEvents();
    // Once the window is closed, the menu reflects stage 0.
    EXPECT_FALSE(enabled(m, "GoSave"));
    EXPECT_EQ(m->GuideText(), frame::guide::Stage0);
}

TEST_F(FileWindowTest, DeletingAnotherFileLeavesTheProjectAlone)
{
    writeClientProject(app + "/Other.RCK", "OTHER");
    MainWindow* m = showMain();
    openProject(m, app + "/Mine.RCK", "MINE");
    const QString caption = m->Caption();
    FileWindow* fw = openFileWindow(m, true);
    clickFile(fw, "Other.RCK");
    // For a file that is not the open project's, the question has no second sentence.
    dlg.answer(Answer::Yes, "Delete " + app + "/Other.RCK?");
    fw->CmdDone->click();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_FALSE(QFile::exists(app + "/Other.RCK"));
    EXPECT_TRUE(QFile::exists(app + "/Mine.RCK"));
    EXPECT_EQ(listed(fw), QStringList({"Mine.RCK"}));
    EXPECT_EQ(store::Prj().ClientData[1], "MINE");
    EXPECT_EQ(store::Run().ProjectFileName, "MINE.RCK");
    EXPECT_EQ(m->Caption(), caption);
}

TEST_F(FileWindowTest, AFileGoneBeforeItsDeleteIsSaidSo)
{
    writeClientProject(app + "/Gone.RCK", "GONE");
    MainWindow* m = showMain();
    FileWindow* fw = openFileWindow(m, true);
    clickFile(fw, "Gone.RCK");
    // The file goes away between being chosen and being confirmed.
    QFile::remove(app + "/Gone.RCK");  // removed behind the window's back
    dlg.answer(Answer::Yes, "Delete " + app + "/Gone.RCK?");
    fw->CmdDone->click();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    // The question is still asked; the outcome then goes to the note and not to a second box.
    EXPECT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(fw->LabNote->text(), "Gone.RCK is no longer in " + app + ": nothing has been deleted.");
    // The list is re-read, so the missing file drops out of it.
    EXPECT_FALSE(listed(fw).contains("Gone.RCK"));
    EXPECT_TRUE(fw->isVisible());
}

TEST_F(FileWindowTest, DeleteInAnotherFolder)
{
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/Old"));
    const QString a = tmp.path() + "/Old/A.RCK";
    const QString b = tmp.path() + "/Old/B.RCK";
    writeClientProject(a, "A");
    writeClientProject(b, "B");
    MainWindow* m = showMain();
    openProject(m, b, "B");  // the open project's file, deleted this way, leaves the project named

    struct Case {
        QString chosen;
        std::vector<Answer> answers;
        bool aExists, bExists;
    };
    // The cases are: a cancel; the dialog's starting name returned unchanged, which asks nothing;
    // No; Yes followed by the report; and Yes on the open project's file.
    const Case cases[] = {
        {"", {}, true, true},                          // cancelled
        {"*.RCK", {}, true, true},                     // the name the dialog started with
        {a, {Answer::No}, true, true},
        {a, {Answer::Yes, Answer::Ok}, false, true},
        {b, {Answer::Yes, Answer::Ok}, false, false},
    };
    for (const Case& c : cases) {
        // Each case opens a new window, because a delete by dialog closes the window.
        FileWindow* fw = openFileWindow(m, true);
        // The record is cleared after opening, so the counts below cover one case only.
        dlg.clear();
        dlg.file(c.chosen);
        for (Answer ans : c.answers) dlg.answer(ans);
        fw->CmdFile->click();
        platform::user::ProcessEvents();
        EXPECT_TRUE(dlg.allUsed()) << c.chosen.toStdString();
        EXPECT_TRUE(windowGone());
        EXPECT_EQ(QFile::exists(a), c.aExists) << c.chosen.toStdString();
        EXPECT_EQ(QFile::exists(b), c.bExists) << c.chosen.toStdString();
        ASSERT_EQ(dlg.openRequests.size(), 1u);
        EXPECT_EQ(dlg.openRequests[0].title, "File to Delete");
        // Every case that answers a question shows the Yes/No question first.
        if (!c.answers.empty()) {
            EXPECT_EQ(dlg.shown[0].text, "Delete " + c.chosen + "?");
            EXPECT_EQ(dlg.shown[0].title, "Delete a File");
            EXPECT_EQ(dlg.shown[0].buttons, platform::Buttons::YesNo);
        }
        // Two answers mean the question and then the report, which names only the file name.
        if (c.answers.size() == 2) {
            ASSERT_EQ(dlg.shown.size(), 2u);
            EXPECT_EQ(dlg.shown[1].text, QFileInfo(c.chosen).fileName() +
                                             " has been moved to the trash, where it can be restored.");
            EXPECT_TRUE(QFile::exists(trashed(QFileInfo(c.chosen).fileName())));
        }
    }
    // Unlike the local delete, deleting the open project's file this way leaves the project named.
    EXPECT_EQ(store::Run().ProjectPath, b);
    EXPECT_EQ(store::Run().ProjectFileName, "B.RCK");
}

// "Delete a local file" asks first, naming the file: No keeps it; Yes moves
// it to the desktop's trash, or deletes it where there is no trash for it
// (here: the trash's folder cannot be made), and the note where its preview
// was says which happened.
TEST_F(FileWindowTest, DeletingALocalFileAsksFirstAndSaysWhereItWent)
{
    // A plain file where the third case's data folder would need a parent folder, so no trash
    // folder can be made under it.
    writeBytes(tmp.path() + "/blocker", "a file where the trash's folder would go");
    struct Case {
        const char* name;
        QString dataHome;  // the desktop's data folder
        Answer answer;
        bool stays, inTrash;
        const char* note;  // the window's note afterwards (after the file's name)
    };
    const Case cases[] = {
        {"No keeps the file", tmp.path() + "/data", Answer::No, true, false, nullptr},
        {"Yes with a trash", tmp.path() + "/data", Answer::Yes, false, true,
         " has been moved to the trash, where it can be restored."},
        {"Yes without a trash", tmp.path() + "/blocker/data", Answer::Yes, false, false,
         " has been deleted for good: there is no trash for its folder to move it to."},
    };
    // Each case gets a fresh file, Job1.RCK to Job3.RCK.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The forms are reset so each case starts from new windows.
        platform::ResetForms();
        dlg.clear();
        const QString name = QStringLiteral("Job%1.RCK").arg(++n);
        writeClientProject(app + "/" + name, "FIRST CLIENT");
        // Each case sets the data folder again; TearDown restores the original value at the end.
        qputenv("XDG_DATA_HOME", QFile::encodeName(c.dataHome));
        MainWindow* m = showMain();
        FileWindow* fw = openFileWindow(m, true);
        ASSERT_TRUE(fw);
        clickFile(fw, name);
        ASSERT_TRUE(fw->LabNote->text().contains("FIRST CLIENT"));
        dlg.answer(c.answer, "Delete " + app + "/" + name + "?");
        fw->CmdDone->click();
        platform::user::ProcessEvents();
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        ASSERT_EQ(dlg.shown.size(), 1u) << dlg.texts().join("|").toStdString();
        EXPECT_EQ(dlg.shown[0].title, "Delete a File");
        EXPECT_EQ(dlg.shown[0].buttons, platform::Buttons::YesNo);
        EXPECT_EQ(QFile::exists(app + "/" + name), c.stays);
        // trashed() always looks under tmp/data, so the third case also checks that nothing went
        // there.
        EXPECT_EQ(QFile::exists(trashed(name)), c.inTrash);
        // never put aside anywhere else (the working folder's "files")
        EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/files/" + name));
        EXPECT_TRUE(fw->isVisible());
        EXPECT_EQ(listed(fw).contains(name), c.stays);
        // A null note marks No, where the preview and the choice stay as they were.
        if (c.note) {
            EXPECT_EQ(fw->LabNote->text(), name + c.note);
            EXPECT_EQ(fw->SelectedFile(), "");
        } else {
            EXPECT_TRUE(fw->LabNote->text().contains("FIRST CLIENT"));  // still chosen
        }
    }
}

// After a delete nothing is chosen: a second Delete deletes nothing.
TEST_F(FileWindowTest, DeletingALocalFileClearsItsChoice)
{
    writeClientProject(app + "/Job1.RCK", "FIRST CLIENT");
    writeClientProject(app + "/Job2.RCK", "SECOND CLIENT");
    MainWindow* m = showMain();
    FileWindow* fw = openFileWindow(m, true);
    clickFile(fw, "Job1.RCK");
    dlg.answer(Answer::Yes, "Delete " + app + "/Job1.RCK?");
    fw->CmdDone->click();
    platform::user::ProcessEvents();
    EXPECT_FALSE(QFile::exists(app + "/Job1.RCK"));
    EXPECT_EQ(listed(fw), QStringList({"Job2.RCK"}));
    // The note no longer shows the deleted file's preview.
    EXPECT_FALSE(fw->LabNote->text().contains("FIRST CLIENT"));
    EXPECT_EQ(fw->SelectedFile(), "");
    // Nothing chosen now: a second Delete deletes nothing.
    dlg.answer(Answer::Ok, "Choose a file to delete, or Press DONE.");
    fw->CmdDone->click();
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_TRUE(QFile::exists(app + "/Job2.RCK"));
}

// The user manual tells what the window does: every delete asks first and
// moves the file to the trash where there is one.
TEST(UserManual, SaysADeleteAsksFirstAndUsesTheTrash)
{
    QFile f(testpaths::SourceDir() + "/data/app/HalvexMan.html");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // simplified() collapses runs of whitespace, so phrases match even where the HTML breaks
    // lines.
    const QString text = QString::fromUtf8(f.readAll()).simplified();
    const qsizetype at = text.indexOf("<dt><strong>Delete</strong></dt>");
    ASSERT_GE(at, 0);
    // The entry runs from the Delete term to the next </dd>, so only its own description is
    // searched.
    const QString entry = text.mid(at, text.indexOf("</dd>", at) - at);
    EXPECT_FALSE(entry.contains("pick a design file and confirm"));
    EXPECT_FALSE(entry.contains("without a question")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("asks first")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("trash")) << entry.toStdString();
}

// File/Open's own window asks the save question before another project
// replaces unsaved work, by its list and by the other folder's dialog:
// Cancel keeps the window (list) and the project as they were; No opens
// without saving; Yes saves the open project first, then opens.
TEST_F(FileWindowTest, OpeningOverUnsavedWorkAsksTheSaveQuestionFirst)
{
    using platform::Answer;
    const QString other = tmp.path() + "/Remote.RCK";
    writeClientProject(app + "/Office.rck", "OFFICE CLIENT", 2);
    writeClientProject(other, "REMOTE CLIENT", 1);
    MainWindow* m = showMain();
    const QString own = app + "/Mine.RCK";
    // Two ways of choosing times three answers gives six rounds.
    for (const bool byDialog : {false, true})
        for (const Answer a : {Answer::Cancel, Answer::No, Answer::Yes}) {
            SCOPED_TRACE(testing::Message() << (byDialog ? "dialog " : "list ") << int(a));
            // Each round opens and rewrites Mine.RCK, so a save made in an earlier round does not
            // carry over.
            openProject(m, own, "MY CLIENT");
            const QByteArray saved = readFile(own);
            store::Prj().ClientData[1] = "MY CLIENT CHANGED";
            // Both the edit and the changed flag are set, so the save question is asked.
            store::St().ProjectChanged = true;
            FileWindow* fw = openFileWindow(m, false);
            dlg.clear();
            // The question names the open project's file.
            dlg.answer(a, "Save results to Mine.RCK?");
            if (byDialog) {
                dlg.file(other);
                fw->CmdFile->click();
            } else {
                clickFile(fw, "Office.rck");
                fw->CmdDone->click();
            }
            platform::user::ProcessEvents();
            EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
            ASSERT_GE(dlg.shown.size(), 1u);
            EXPECT_EQ(dlg.shown[0].title, "Save to File");
            // Cancel keeps the window, the unsaved edit, the flag and the file on disk as they
            // were.
            if (a == Answer::Cancel) {
                EXPECT_FALSE(windowGone()) << "the window stays for another choice";
                EXPECT_EQ(store::Prj().ClientData[1], "MY CLIENT CHANGED");
                EXPECT_TRUE(store::St().ProjectChanged);
                EXPECT_EQ(readFile(own), saved);
                // The window is closed before the next round opens a new one.
                fw->CmdCancel->click();
                platform::user::ProcessEvents();
                continue;
            }
            EXPECT_TRUE(windowGone());
            EXPECT_EQ(store::Prj().ClientData[1], byDialog ? "REMOTE CLIENT" : "OFFICE CLIENT");
            EXPECT_FALSE(store::St().ProjectChanged);
            // Only Yes writes the changed client to Mine.RCK before the other project replaces it.
            const bool ownSaved = readFile(own).contains("MY CLIENT CHANGED");
            EXPECT_EQ(ownSaved, a == Answer::Yes);
        }
}
