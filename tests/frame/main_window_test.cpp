// The main window driven on the offscreen platform: its menus, the guide,
// the captions, the File menu's New, Save and Save As, the logos, the user
// manual and the end of the program.
#include <QAction>
#include "platform/dates.h"
#include "support/test_paths.h"
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include "frame/ui/client_window.h"
#include "frame/ui/file_menu.h"
#include "frame/ui/file_window.h"
#include "frame/user_manual.h"
#include "support/frame_fixture.h"

using frame::MainWindow;
using platform::Answer;
namespace guide = frame::guide;

namespace {

// Adds nothing to the frame fixture: showMain, dlg, app, tmp, opened, openerWorks and exits all
// come from mainwin::FrameTest.
class MainWindowTest : public mainwin::FrameTest {};

// A window loaded after the main window that notes AppClosing as it unloads.
class ProbeWindow : public platform::Form {
public:
    // Stays 99 until onUnload runs, so a check for 0 or -1 can only pass once the unload has
    // really copied AppClosing.
    int16_t closingSeen = 99;
    // Counts the unloads; the exit tests expect exactly one, so a second unload of the same window
    // would show up here.
    int unloads = 0;

protected:
    // Copies AppClosing at the moment this window unloads. The exit tests compare it to tell
    // whether the closing flag was set before the other windows were unloaded or not at all.
    void onUnload(bool&) override
    {
        closingSeen = store::Run().AppClosing;
        ++unloads;
    }
};

// Skips separators, so the expected lists hold only item captions, with their '&' Alt markers, in
// the order the menu shows them.
QStringList itemTexts(QMenu* m)
{
    QStringList out;
    for (QAction* a : m->actions())
        if (!a->isSeparator()) out << a->text();
    return out;
}

} // namespace

TEST_F(MainWindowTest, FiveMenusInOrderWithTheirItems)
{
    MainWindow* m = showMain();
    QStringList menus;
    for (QAction* a : m->MenuBar()->actions()) menus << a->text();
    // The captions with their Alt letters ("&").
    EXPECT_EQ(menus, QStringList({"&File", "&Information", "&Speaker Arrays", "&Project Design", "Project &Costing"}));
    EXPECT_EQ(itemTexts(m->Menu("DoFile")),
              QStringList({"&New", "&Open", "Save &As", "&Save", "&Delete", "Shared &Jobs...", "E&xit"}));
    EXPECT_EQ(itemTexts(m->Menu("DoGeneral")),
              QStringList({"&Default Data", "Product &Catalogue", "&User Manual", "Program U&se"}));
    EXPECT_EQ(itemTexts(m->Menu("DoLayout")),
              QStringList({"&Scale Conversions", "Create a Single &Array", "&Low Impedance Wiring", "&Floor View"}));
    EXPECT_EQ(itemTexts(m->Menu("DoDesign")),
              QStringList({"&Client ID", "System &Size", "&Functions", "Sc&hematic", "&Rack Layout", "&Metric Units"}));
    EXPECT_EQ(itemTexts(m->Menu("DoCost")),
              QStringList({"&Service Costs", "&Equipment and Pricing", "Co&mmissioning", "&Proposal Texts...",
                           "Project &Tax...", "&Versions..."}));
    // The GoUser item exists but is hidden, while the User Manual item is shown.
    EXPECT_FALSE(m->Item("GoUser")->isVisible());
    EXPECT_TRUE(m->Item("GoManual")->isVisible());
    EXPECT_TRUE(m->windowState() & Qt::WindowMaximized);
}

TEST_F(MainWindowTest, AfterStartUpOnlyTheFirstStepsAreUsable)
{
    MainWindow* m = showMain();
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY ACME SOUND  Current File: NONE");
    EXPECT_TRUE(m->StatusBarVisible());
    EXPECT_EQ(m->GuideText(), guide::Stage0);
    // With no project open, only the steps that start or find a project are on, along with the
    // information and layout tools, Client ID and the three menus that hold them.
    for (const char* on : {"GoNew", "GoOpen", "GoDelete", "GoExit", "GoDefault", "GoCatalogue", "GoManual", "GoConversion",
                           "GoSpkrLayout", "GoLow", "DoDesign", "GoClient", "DoFile", "DoGeneral", "DoLayout"})
        EXPECT_TRUE(enabled(m, on)) << on;
    // Everything that needs a project to exist is off at start, including the whole costing menu.
    for (const char* off : {"GoSaveAs", "GoSave", "GoSysSize", "GoFunctions", "GoSchematic", "GoLayout", "DoCost"})
        EXPECT_FALSE(enabled(m, off)) << off;
}

// The fixed rows of the stage table on the real menus. Items: SaveAs Save
// SysSize Functions Schematic RackLayout Costing ServiceCosts Estimates;
// '-' = as the previous run left it (here: everything on, guide "previous").
TEST_F(MainWindowTest, StageTableRowsOnTheMenus)
{
    // One row sets stage, system type and mounting in the store and says whether a project file
    // name is set; items holds one mark per entry of names, in order, where '1' means enabled;
    // guide is the expected text or "previous".
    struct Row {
        int16_t stage, type, mounting;
        bool file;
        const char* items;
        QString guide;
    };
    // Read the first row as: stage 0 with a file name gives SaveAs off, Save on, SysSize to
    // Costing off, ServiceCosts and Estimates on. In every row Save is on exactly when a file name
    // is set, and Save As is off only at stage 0.
    const Row rows[] = {
        {0, 6, 3, true, "010000011", guide::Stage0},
        {1, 0, 0, false, "101000011", guide::Stage1},
        {2, 1, 0, false, "101000111", guide::Stage2Rave},
        {2, 2, 3, true, "111000111", guide::Stage2Rave},
        {2, 3, 3, false, "101001011", guide::Stage2Rack},
        {2, 5, 2, false, "101000111", guide::Stage2Small},
        {2, 6, 0, false, "101100011", guide::Stage2Large},
        {2, 0, 0, false, "101111111", "previous"},
        {3, 6, 0, false, "101111011", guide::Stage3},
        {3, 4, 0, true, "111111111", "previous"},
        {4, 6, 0, false, "101111011", guide::Stage4},
        {5, 4, 3, false, "101001111", guide::Stage5},
        {5, 4, 1, false, "101000111", guide::Stage5},
        {5, 6, 1, false, "101111111", guide::Stage5},
        {5, 2, 0, false, "101111111", "previous"},
        {6, 1, 3, false, "101000111", guide::Stage6},
        {6, 3, 3, false, "101001111", guide::Stage6},
        {6, 6, 0, false, "101111111", guide::Stage6},
        {6, 0, 0, false, "101111111", "previous"},
        {7, 5, 0, false, "101000111", guide::Stage7Unnamed},
        {7, 6, 0, true, "111111111", guide::Stage7Named},
    };
    // Same order as the marks in each row's items string; enabled(m, names[i]) is compared with
    // marks[i].
    const char* names[] = {"GoSaveAs", "GoSave", "GoSysSize", "GoFunctions", "GoSchematic",
                           "GoLayout", "DoCost", "GoService", "GoEstimates"};
    MainWindow* m = showMain();
    // The rows run in order on one window, so each row starts from the same all-on state; without
    // that, a row that changes nothing would inherit the previous row's marks and its expected
    // string would depend on row order.
    for (const Row& r : rows) {
        // the state the previous run left: every item on
        for (const char* n : names) m->Item(n)->setEnabled(true);
        m->Menu("DoCost")->menuAction()->setEnabled(true);
        store::St().ProjectStage = r.stage;
        store::Prj().SystemType = r.type;
        store::Prj().MountingOption = r.mounting;
        // An empty name means no project file, which is what turns Save off in the table.
        store::Run().ProjectFileName = r.file ? "JOB.RCK" : "";
        m->ProgramStatus();
        // On a "previous" row ProgramStatus leaves the guide as the earlier row set it, so only
        // rows that name a text are checked.
        if (r.guide != "previous") {
            EXPECT_EQ(m->GuideText(), r.guide) << r.stage << "/" << r.type;
        }
        const std::string marks(r.items);
        for (size_t i = 0; i < marks.size(); ++i)
            EXPECT_EQ(enabled(m, names[i]), marks[i] == '1') << r.stage << "/" << r.type << " " << names[i];
        // Client ID, Project Design and Default Data stay on in every row, whatever the stage.
        EXPECT_TRUE(enabled(m, "GoClient") && enabled(m, "DoDesign") && enabled(m, "GoDefault"));
    }
}

// The guide panel is as high as its text needs on a narrow window, and one
// line high at least.
TEST_F(MainWindowTest, GuidePanelShowsItsWholeText)
{
    MainWindow* m = showMain();
    QLabel* panel = m->GuidePanel();
    for (int width : {1000, 420}) {
        m->resize(width, 500);
        platform::user::ProcessEvents();
        for (const QString& text : {guide::Stage0, guide::Stage5, guide::Stage7Unnamed}) {
            // New brings the project back to stage 0 and the Stage0 text, so each text under test
            // is set fresh rather than kept from the last pass.
            m->Item("GoNew")->trigger();  // the stage-0 text, then the text under test
            // Maps each text to its stage: Stage0 to 0, Stage5 to 5, Stage7Unnamed to 7; with type
            // 6 and no file name after New, stage 7 is the unnamed case.
            store::St().ProjectStage = text == guide::Stage0 ? 0 : text == guide::Stage5 ? 5 : 7;
            store::Prj().SystemType = 6;
            m->ProgramStatus();
            ASSERT_EQ(m->GuideText(), text);
            EXPECT_EQ(panel->width(), m->width()) << width;
            // heightForWidth is the height the label's wrapped text needs at its current width, so
            // the whole text is visible.
            EXPECT_GE(panel->height(), panel->heightForWidth(panel->width())) << width << " " << text.toStdString();
            // 390 twips is the lowest the panel may be, whatever its text.
            EXPECT_GE(panel->height(), platform::TwipsToPixels(390));
            // on the narrow window the long texts take more than one line
            if (width == 420 && text != guide::Stage7Unnamed) {
                EXPECT_GT(panel->height(), platform::TwipsToPixels(390));
            }
        }
    }
}

// Stage 3 with type 4 is one of the table's "previous" rows, so the second ProgramStatus must keep
// the Stage1 text set by the first.
TEST_F(MainWindowTest, NoChangeRowKeepsTheGuideText)
{
    MainWindow* m = showMain();
    store::St().ProjectStage = 1;
    m->ProgramStatus();
    store::St().ProjectStage = 3;
    store::Prj().SystemType = 4;
    m->ProgramStatus();
    EXPECT_EQ(m->GuideText(), guide::Stage1);
}

TEST_F(MainWindowTest, CostingOnEnablesTheCostFramesFromServCostsDone)
{
    std::vector<bool> calls;
    // The hook records each value ProgramStatus passes for the cost frames instead of touching
    // them.
    frame::SetCostFramesHook([&](bool on) { calls.push_back(on); });
    MainWindow* m = showMain();
    store::St().ProjectStage = 6;
    store::Prj().SystemType = 1;
    store::St().ServCostsDone = true;
    // Stage 6 with type 1 has costing on, so the frames follow ServCostsDone: true here, false on
    // the next call.
    m->ProgramStatus();
    store::St().ServCostsDone = false;
    m->ProgramStatus();
    // Stage 1 turns costing off; the hook is not called, so exactly two values are recorded.
    store::St().ProjectStage = 1;  // costing off: the frames are left alone
    m->ProgramStatus();
    // Cleared before the test ends, because the lambda holds a reference to calls, a local that
    // goes away when the test returns.
    frame::SetCostFramesHook(nullptr);
    EXPECT_EQ(calls, std::vector<bool>({true, false}));
}

TEST_F(MainWindowTest, GuideComesBackWhenTheMainWindowGetsTheFocusBack)
{
    MainWindow* m = showMain();
    m->Item("GoClient")->trigger();
    auto* client = platform::ExistingFormInstance<frame::ClientWindow>();
    ASSERT_TRUE(client && client->isVisible());
    // While an editing window is open the main window hides its status bar and is disabled.
    EXPECT_FALSE(m->StatusBarVisible());
    EXPECT_FALSE(m->isEnabled());
    // The store changes while the client window is open and no ProgramStatus is called; the
    // Stage2Large text and the enabled Functions item can only come from the main window getting
    // the focus back.
    store::St().ProjectStage = 2;  // as a window's Done would leave it
    store::Prj().SystemType = 6;
    // Cancel asks before leaving; the queued OK lets it close.
    dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
    client->CmdCancel->click();
    platform::user::ProcessEvents();
    EXPECT_TRUE(m->isEnabled());
    EXPECT_TRUE(m->StatusBarVisible());
    EXPECT_EQ(m->GuideText(), guide::Stage2Large);
    EXPECT_TRUE(enabled(m, "GoFunctions"));
}

TEST_F(MainWindowTest, MessageBoxesDoNotRerunTheGuide)
{
    MainWindow* m = showMain();
    const int before = m->ActivationCount();
    // Answered before the box is shown, so Show returns at once.
    dlg.answer(Answer::Ok);
    platform::Show("x", "y");
    // A message box closing does not count as an activation of the main window, so the guide is
    // not worked out again after each box.
    EXPECT_EQ(m->ActivationCount(), before);
}

TEST_F(MainWindowTest, FileNewClearsTheProject)
{
    MainWindow* m = showMain();
    store::St().ProjectStage = 7;
    store::Prj().ClientData[1] = "OLD CLIENT";
    store::Prj().SystemType = 6;
    store::Run().ProjectPath = app + "/Old.RCK";
    store::Run().ProjectFileName = "OLD.RCK";
    // Set false beforehand so the check below proves New turns it back on.
    store::St().ExportAllowed = false;
    m->SetCaption("something else");
    m->Item("GoNew")->trigger();
    EXPECT_EQ(store::St().ProjectStage, 0);
    EXPECT_EQ(store::Prj().ClientData[1], "");
    EXPECT_EQ(store::Prj().SystemType, 0);
    EXPECT_EQ(store::Prj().EquipmentMarkup, 1.25f);  // seeded from the defaults file
    EXPECT_EQ(store::Run().ProjectPath, "");
    EXPECT_EQ(store::Run().ProjectFileName, "");
    EXPECT_TRUE(store::St().ExportAllowed);
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY ACME SOUND  Current File: NONE");
    EXPECT_EQ(m->GuideText(), guide::Stage0);
    EXPECT_FALSE(enabled(m, "GoSave"));
    // New shows no box at all when the defaults file is there.
    EXPECT_TRUE(dlg.shown.empty());
}

TEST_F(MainWindowTest, FileNewWithoutADefaultsFileShowsTheClearMessage)
{
    MainWindow* m = showMain();
    // Removing the defaults file makes New show its message, but the project is still cleared to
    // stage 0.
    QFile::remove(store::DefaultsFilePath(app));
    dlg.answer(Answer::Ok, "The default data file could not be opened.");
    m->Item("GoNew")->trigger();
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(store::St().ProjectStage, 0);
}

TEST_F(MainWindowTest, SaveWritesTheNamedFile)
{
    MainWindow* m = showMain();
    const QString path = app + "/Job.RCK";
    store::Run().ProjectPath = path;
    store::Run().ProjectFileName = "JOB.RCK";
    store::Prj().ClientData[1] = "NEW CLIENT";
    // ProgramStatus enables Save now that a file name is set; the trigger below needs it.
    m->ProgramStatus();
    ASSERT_TRUE(enabled(m, "GoSave"));
    m->Item("GoSave")->trigger();
    // The saved file starts with the client name as a quoted field, which proves the current
    // project was written.
    EXPECT_TRUE(readFile(path).startsWith("\"NEW CLIENT\","));
    EXPECT_TRUE(dlg.shown.empty());
}

TEST_F(MainWindowTest, FailedSaveShowsBothMessages)
{
    MainWindow* m = showMain();
    // A path in a folder that does not exist makes the write fail.
    store::Run().ProjectPath = app + "/no such folder/Job.RCK";
    store::Run().ProjectFileName = "JOB.RCK";
    m->ProgramStatus();
    dlg.answer(Answer::Ok, "could not be saved");
    dlg.answer(Answer::Ok, "For some reason, file could not be saved.");
    m->Item("GoSave")->trigger();
    // Two boxes in order: the first names the failure, the second is the "File Save" note checked
    // below.
    ASSERT_EQ(dlg.shown.size(), 2u);
    EXPECT_EQ(dlg.shown[1].title, "File Save");
    EXPECT_EQ(dlg.shown[1].icon, platform::Icon::Information);
    EXPECT_EQ(store::Run().ProjectFileName, "JOB.RCK");
}

TEST_F(MainWindowTest, SaveAsNamesTheProjectAfterTheChosenFile)
{
    MainWindow* m = showMain();
    store::St().ProjectStage = 1;
    store::Prj().ClientData[1] = "NEW CLIENT";
    m->ProgramStatus();
    ASSERT_TRUE(enabled(m, "GoSaveAs"));
    // The folders must exist for the write to succeed; their mixed case is checked later.
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/Jobs/MixedCase"));
    const QString chosen = tmp.path() + "/Jobs/MixedCase/Office Fit";
    // No extension was typed, so ".RCK" is appended, giving "Office Fit.RCK"; the stored name
    // becomes "OFFICE FIT.RCK" while the path keeps its case.
    dlg.file(chosen);
    dlg.answer(Answer::Ok, "File to save is " + chosen + ".RCK");
    m->Item("GoSaveAs")->trigger();
    ASSERT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    // Exactly one save dialog is asked for, starting in the program folder with the .RCK filter.
    ASSERT_EQ(dlg.saveRequests.size(), 1u);
    EXPECT_EQ(dlg.saveRequests[0].title, "File to Save");
    EXPECT_EQ(dlg.saveRequests[0].startFolder, app);
    EXPECT_EQ(dlg.saveRequests[0].filter, "Design Files |*.RCK");
    EXPECT_EQ(dlg.saveRequests[0].defaultExt, "RCK");
    // The first box is the Verification that names the file about to be written.
    EXPECT_EQ(dlg.shown[0].title, "Verification");
    EXPECT_EQ(dlg.shown[0].icon, platform::Icon::Exclamation);
    // the folders keep their case; only the name shown is upper-case
    EXPECT_EQ(store::Run().ProjectPath, chosen + ".RCK");
    EXPECT_EQ(store::Run().ProjectFileName, "OFFICE FIT.RCK");
    EXPECT_TRUE(readFile(chosen + ".RCK").startsWith("\"NEW CLIENT\","));
    // the caption: the program's own name after Save As too, the file as spelled on disk
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY ACME SOUND  Current File: Office Fit.RCK");
    EXPECT_TRUE(enabled(m, "GoSave"));
}

TEST_F(MainWindowTest, SaveAsStopsWithoutChangingAnything)
{
    MainWindow* m = showMain();
    const QString existing = app + "/Existing.rck";
    writeClientProject(existing, "KEEP ME");
    const QByteArray before = readFile(existing);
    store::Prj().ClientData[1] = "OTHER";
    store::Run().ProjectPath = app + "/Open.RCK";
    store::Run().ProjectFileName = "OPEN.RCK";
    store::St().ProjectStage = 1;
    m->ProgramStatus();
    m->SetCaption("caption before");

    struct Case {
        const char* what;
        QString file;
        std::vector<Answer> answers;
    };
    const Case cases[] = {
        {"cancelled dialog", "", {}},
        {"four characters", "a.rc", {}},
        {"overwrite No", existing, {Answer::No}},
        {"Verification Cancel", existing, {Answer::Yes, Answer::Cancel}},
        {"Verification Cancel, new file", app + "/New", {Answer::Cancel}},
    };
    for (const Case& c : cases) {
        // dlg is cleared per case, so what it holds after the loop belongs to the last case only.
        dlg.clear();
        dlg.file(c.file);
        // Answers are used in the order queued; allUsed fails if the case stops before reaching
        // one.
        for (Answer a : c.answers) dlg.answer(a);
        m->Item("GoSaveAs")->trigger();
        EXPECT_TRUE(dlg.allUsed()) << c.what;
        EXPECT_EQ(store::Run().ProjectPath, app + "/Open.RCK") << c.what;
        EXPECT_EQ(store::Run().ProjectFileName, "OPEN.RCK") << c.what;
        EXPECT_EQ(m->Caption(), "caption before") << c.what;
        EXPECT_EQ(readFile(existing), before) << c.what;
        EXPECT_FALSE(QFile::exists(app + "/New.RCK")) << c.what;
    }
    // The last case shows a single box, the Verification, naming New with ".RCK" appended.
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].text, "File to save is " + app + "/New.RCK");
}

TEST_F(MainWindowTest, SaveAsOverwriteAskedForAnExistingFile)
{
    MainWindow* m = showMain();
    const QString existing = app + "/Existing.rck";
    writeClientProject(existing, "OLD");
    store::Prj().ClientData[1] = "NEWER";
    store::St().ProjectStage = 1;
    m->ProgramStatus();
    dlg.file(existing);
    // The overwrite question comes first, then the Verification, in that order.
    dlg.answer(Answer::Yes, "The file already exists.  OverWrite?");
    dlg.answer(Answer::Ok, "File to save is " + existing);
    m->Item("GoSaveAs")->trigger();
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(dlg.shown[0].title, "File conflict");
    EXPECT_EQ(dlg.shown[0].buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(readFile(existing).startsWith("\"NEWER\","));
    EXPECT_EQ(store::Run().ProjectPath, existing);  // a typed extension is kept as it is
    // The stored name is upper-cased: "Existing.rck" becomes "EXISTING.RCK".
    EXPECT_EQ(store::Run().ProjectFileName, "EXISTING.RCK");
}

TEST_F(MainWindowTest, FailedSaveAsKeepsTheOldName)
{
    MainWindow* m = showMain();
    store::Run().ProjectPath = app + "/Open.RCK";
    store::Run().ProjectFileName = "OPEN.RCK";
    m->SetCaption(frame::MainCaption(mainwin::Owner, "OPEN.RCK"));
    store::St().ProjectStage = 1;
    m->ProgramStatus();
    // The missing folder makes the write fail after the Verification was answered.
    const QString bad = tmp.path() + "/missing folder/Job.RCK";
    dlg.file(bad);
    dlg.answer(Answer::Ok, "File to save is");
    dlg.answer(Answer::Ok, "could not be saved");
    m->Item("GoSaveAs")->trigger();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(store::Run().ProjectPath, app + "/Open.RCK");
    EXPECT_EQ(store::Run().ProjectFileName, "OPEN.RCK");
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY ACME SOUND  Current File: OPEN.RCK");
    // The old file name stays, so Save stays on.
    EXPECT_TRUE(enabled(m, "GoSave"));

    // without a file before, "Save" stays disabled after a failed Save As
    store::Run().ProjectPath.clear();
    store::Run().ProjectFileName.clear();
    m->ProgramStatus();
    dlg.file(bad);
    // Two OKs, one for the Verification and one for the failure message.
    dlg.answer(Answer::Ok);
    dlg.answer(Answer::Ok);
    m->Item("GoSaveAs")->trigger();
    EXPECT_FALSE(enabled(m, "GoSave"));
    EXPECT_EQ(store::Run().ProjectPath, "");
}

TEST(SaveAsTarget, ChoicesOfTheDialog)
{
    struct Case {
        QString chosen, expected;
    };
    // Traced: surrounding spaces are trimmed; empty, blank or "a.rc" give ""; no extension or a
    // trailing dot gets ".RCK"; a typed extension is kept in its case; the dot in "v1.2" is a
    // folder's, not an extension; relative names are put under "/Prog" and ".." is resolved, so
    // "sub/../Other.RCK" becomes "/Prog/Other.RCK".
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"a.rc", ""},
        {" /Jobs/Mixed/Name ", "/Jobs/Mixed/Name.RCK"},
        {"/Jobs/Mixed/Name.rck", "/Jobs/Mixed/Name.rck"},
        {"/Jobs/Mixed/Name.txt", "/Jobs/Mixed/Name.txt"},
        {"/Jobs/Mixed/Name.", "/Jobs/Mixed/Name.RCK"},
        {"/Jobs/v1.2/Name", "/Jobs/v1.2/Name.RCK"},
        {"Relative", "/Prog/Relative.RCK"},
        {"sub/../Other.RCK", "/Prog/Other.RCK"},
    };
    for (const Case& c : cases) EXPECT_EQ(frame::SaveAsTarget(c.chosen, "/Prog"), c.expected) << c.chosen.toStdString();
}

TEST(SamePath, ComparesAbsoluteForms)
{
    // Relative paths are taken from the current folder, so the second pair matches.
    const QString cwd = QDir::currentPath();
    EXPECT_TRUE(frame::SamePath(cwd + "/a/../X.RCK", cwd + "/X.RCK"));
    EXPECT_TRUE(frame::SamePath("X.RCK", cwd + "/X.RCK"));
    // Case matters: "x.rck" and "X.RCK" are different paths here.
    EXPECT_FALSE(frame::SamePath(cwd + "/x.rck", cwd + "/X.RCK"));
    // Two empty paths do not count as the same file.
    EXPECT_FALSE(frame::SamePath("", ""));
}

TEST_F(MainWindowTest, LogosAreLoadedFromTheProgramFolder)
{
    // The logos are copied from the source tree's data into the program folder, where the window
    // looks for them.
    for (const char* f : {"BrenlowLogo.jpg", "CorvaneLogoNew.jpg"})
        ASSERT_TRUE(QFile::copy(testpaths::SourceDir() + "/data/app/" + f, app + "/" + f)) << f;
    MainWindow* m = showMain();
    for (int i : {1, 2}) {
        QLabel* logo = m->Logo(i);
        ASSERT_FALSE(logo->pixmap().isNull()) << i;
        EXPECT_FALSE(logo->isHidden());
        // The label is 188 by 94, and the picture is no wider than the label in device pixels.
        EXPECT_EQ(logo->size(), QSize(188, 94));
        EXPECT_LE(logo->pixmap().width(), 188 * logo->devicePixelRatioF());
    }
    // Image2 below Image1, 1200 twips further left
    EXPECT_EQ(m->Logo(1)->y(), platform::TwipsToPixels(1000));
    // Logo 2's top is at 2910 twips, 1910 below logo 1's top.
    EXPECT_EQ(m->Logo(2)->y(), platform::TwipsToPixels(1000 + 1410 + 500));
    EXPECT_EQ(m->Logo(1)->x() - m->Logo(2)->x(), platform::TwipsToPixels(1200));
}

TEST_F(MainWindowTest, MissingOrUnreadableLogosLeaveTheWindowUsable)
{
    // One logo file holds text that is not an image and the other is absent; both labels end up
    // hidden.
    writeBytes(app + "/BrenlowLogo.jpg", "not a picture at all");
    MainWindow* m = showMain();  // CorvaneLogoNew.jpg is missing
    EXPECT_TRUE(m->Logo(1)->isHidden());
    EXPECT_TRUE(m->Logo(2)->isHidden());
    EXPECT_TRUE(m->isEnabled());
    // The window still works after failed logos: New runs and sets the stage-0 guide.
    m->Item("GoNew")->trigger();
    EXPECT_EQ(m->GuideText(), guide::Stage0);
}

TEST_F(MainWindowTest, UserManualOpensTheDocumentOfTheProgramFolder)
{
    MainWindow* m = showMain();
    writeBytes(app + "/HalvexMan.html", "<html></html>");
    m->Item("GoManual")->trigger();
    // opened records each document the fixture was asked to open.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QDir(app).absoluteFilePath("HalvexMan.html"));
    // The busy pointer is turned on while the manual is opened and off again afterwards.
    EXPECT_EQ(dlg.busyLog, std::vector<bool>({true, false}));
    EXPECT_TRUE(dlg.shown.empty());
}

TEST_F(MainWindowTest, UserManualFailureMessage)
{
    MainWindow* m = showMain();
    dlg.answer(Answer::Ok);
    m->Item("GoManual")->trigger();  // no manual in the folder
    ASSERT_EQ(dlg.shown.size(), 1u);
    const platform::Message& msg = dlg.shown[0];
    EXPECT_EQ(msg.text, "A document viewer may not be available, or the User Manual (HalvexMan.html) was not found in " +
                            app + ".");
    EXPECT_EQ(msg.title, "File Error");
    EXPECT_EQ(msg.buttons, platform::Buttons::Ok);
    EXPECT_EQ(msg.icon, platform::Icon::Information);
    // The busy pointer is off again after the failure.
    EXPECT_FALSE(dlg.busy());

    // the viewer refuses the document: the same message
    writeBytes(app + "/HalvexMan.html", "<html></html>");
    // The manual exists but the opener reports failure; the same message, matched here on "User
    // Manual", must be shown.
    openerWorks = false;
    dlg.answer(Answer::Ok, "User Manual");
    m->Item("GoManual")->trigger();
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(MainWindowTest, ProgramUseNoteSpeaksOfThisProgramsTools)
{
    // Set before the window is shown, so the note can put this date in its text.
    store::Run().PriceTermDate = QDate(2027, 6, 30);
    MainWindow* m = showMain();
    m->ShowProgramUse();
    const QString t = m->LabUser()->text();
    EXPECT_FALSE(m->LabUser()->isHidden());
    EXPECT_TRUE(t.startsWith("This program uses a spreadsheet application for the workbook and a document viewer"));
    EXPECT_TRUE(t.contains("the product database is part of the program", Qt::CaseInsensitive));
    EXPECT_TRUE(t.contains(" programs features. To keep prices current, this program should be replaced by "));
    // The date is written the way a date box shows it, followed by a full stop.
    EXPECT_TRUE(t.contains(platform::DateBoxText(QDate(2027, 6, 30)) + ".")) << "the date as a box shows it";
    for (const char* w : {"Microsoft", "Word", "Excel", "Access", "Office"}) EXPECT_FALSE(t.contains(w)) << w;
    // The note's box is 4300 by 2000 twips.
    EXPECT_EQ(m->LabUser()->size(), QSize(platform::TwipsToPixels(4300), platform::TwipsToPixels(2000)));
    // the whole note fits its box
    EXPECT_LE(m->LabUser()->heightForWidth(m->LabUser()->width()), m->LabUser()->height());
    // A click on the note hides it.
    platform::user::Click(m->LabUser());
    EXPECT_TRUE(m->LabUser()->isHidden());
}

TEST_F(MainWindowTest, OpenAndDeleteShowTheFileWindowInTheirMode)
{
    MainWindow* m = showMain();
    store::St().ExportAllowed = false;
    m->Item("GoOpen")->trigger();
    auto* fw = platform::ExistingFormInstance<frame::FileWindow>();
    ASSERT_TRUE(fw && fw->isVisible());
    // Open uses mode 0 and Delete mode -1; Open also sets ExportAllowed.
    EXPECT_EQ(store::Run().FileGetMode, 0);
    EXPECT_TRUE(store::St().ExportAllowed);
    EXPECT_FALSE(m->StatusBarVisible());
    EXPECT_FALSE(m->isEnabled());
    fw->CmdCancel->click();  // "Done": nothing opened, ExportAllowed stays set
    platform::user::ProcessEvents();
    EXPECT_TRUE(store::St().ExportAllowed);
    EXPECT_TRUE(m->isEnabled());
    EXPECT_TRUE(m->StatusBarVisible());

    m->Item("GoDelete")->trigger();
    fw = platform::ExistingFormInstance<frame::FileWindow>();
    ASSERT_TRUE(fw && fw->isVisible());
    EXPECT_EQ(store::Run().FileGetMode, -1);
    EXPECT_EQ(fw->windowTitle(), "Delete a file in " + app);
    fw->CmdCancel->click();
    // Cancel puts the mode back to 0 without any events being processed.
    EXPECT_EQ(store::Run().FileGetMode, 0);
}

TEST_F(MainWindowTest, ClientIdOpensTheClientWindowAtItsSize)
{
    MainWindow* m = showMain();
    m->Item("GoClient")->trigger();
    auto* c = platform::ExistingFormInstance<frame::ClientWindow>();
    ASSERT_TRUE(c && c->isVisible());
    // its own size, made wider only as far as its title bar needs
    EXPECT_EQ(c->height(), platform::TwipsToPixels(4950));
    // The client window is 7000 twips wide unless its title needs more, and 4950 twips high.
    EXPECT_EQ(c->width(), std::max(platform::TwipsToPixels(7000), platform::TitleBarWidth(c->windowTitle())));
    // One hold on the main window while the client window is open.
    EXPECT_EQ(platform::MainWindowHolds(), 1);
}

TEST_F(MainWindowTest, ItemsOfLaterWindowsLeaveTheGuideUsable)
{
    MainWindow* m = showMain();
    store::St().ProjectStage = 6;
    store::Prj().SystemType = 6;
    m->ProgramStatus();
    // Until their windows exist these items open nothing; the guide stays.
    for (const char* item : {"GoDefault", "GoConversion", "GoSpkrLayout", "GoLow", "GoSchematic", "GoLayout",
                             "GoService", "GoEstimates"}) {
        // This project has no generator to draw: the schematic says so and closes.
        if (QString(item) == "GoSchematic") dlg.answer(platform::Answer::Ok, "occurred in attempting to draw a schemeatic.");
        m->Item(item)->trigger();
        platform::user::ProcessEvents();
        // An item that opened a window leaves another form in front; the forms are reset and a new
        // main window shown, so the next item starts from a clean state.
        if (platform::FrontForm() != m) {  // the item's window exists by now
            platform::ResetForms();
            m = showMain();
            continue;
        }
        // An item that opened nothing must leave the status bar, and so the guide, showing.
        EXPECT_TRUE(m->StatusBarVisible()) << item;
    }
}

TEST_F(MainWindowTest, FileExitEndsTheProgramWithoutTheClosingFlag)
{
    MainWindow* m = showMain();
    ProbeWindow probe;
    probe.Load();
    m->Item("GoExit")->trigger();
    // Exit ends the program once and unloads the probe once.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(probe.unloads, 1);
    // Exit never sets AppClosing, so the probe sees 0.
    EXPECT_EQ(probe.closingSeen, 0);  // unloaded before the main window
    EXPECT_FALSE(m->IsLoaded());
}

TEST_F(MainWindowTest, ClosingTheMainWindowSetsTheClosingFlagFirst)
{
    MainWindow* m = showMain();
    ProbeWindow probe;
    probe.Load();
    platform::user::CloseWindow(m);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(probe.unloads, 1);
    // Closing the main window sets AppClosing to -1 before the other windows unload, so the probe
    // sees it.
    EXPECT_EQ(probe.closingSeen, -1);
    EXPECT_EQ(store::Run().AppClosing, -1);
    EXPECT_FALSE(m->IsLoaded());
}

// Every editing window opened from the menus is owned by the main window
// (kept in front of it, no taskbar entry of its own) and has a fixed border
// without minimise and maximise buttons. While one is open, the disabled
// main window refuses its close box: the program goes on, nothing is
// unloaded and the unsaved project stays.
TEST_F(MainWindowTest, EditingWindowsAreOwnedAndTheDisabledMainWindowCannotBeClosed)
{
    // Each item is tried on a new main window; exits is never reset, so it must stay 0 through
    // every pass.
    for (const char* item : {"GoClient", "GoOpen", "GoDelete", "GoDefault"}) {
        platform::ResetForms();
        platform::SetExitHook([this] { ++exits; });
        MainWindow* m = showMain();
        // Unsaved data that must still be there after the refused close.
        store::Prj().ClientData[1] = "UNSAVED CLIENT";
        m->Item(item)->trigger();
        platform::user::ProcessEvents();
        platform::Form* f = platform::FrontForm();
        ASSERT_TRUE(f && f != m) << item;
        ASSERT_NE(f->windowHandle(), nullptr) << item;
        // Owned by the main window: its transient parent is the main window's handle.
        EXPECT_EQ(f->windowHandle()->transientParent(), m->windowHandle()) << item;
        EXPECT_EQ(f->windowType(), Qt::Dialog) << item;
        EXPECT_FALSE(f->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << item;
        EXPECT_TRUE(f->windowFlags() & Qt::WindowCloseButtonHint) << item;
        // Equal minimum and maximum size means the window cannot be resized.
        EXPECT_EQ(f->minimumSize(), f->maximumSize()) << item;
        EXPECT_TRUE(f->isEnabled()) << item;
        EXPECT_FALSE(m->isEnabled()) << item;

        // A close request on the disabled main window must be refused: no exit, no unload, and the
        // editing window stays in front.
        platform::user::CloseWindow(m);
        platform::user::ProcessEvents();
        EXPECT_EQ(exits, 0) << item;
        EXPECT_TRUE(m->IsLoaded()) << item;
        EXPECT_TRUE(m->isVisible()) << item;
        EXPECT_TRUE(f->IsLoaded()) << item;
        EXPECT_EQ(platform::FrontForm(), f) << item;
        EXPECT_EQ(store::Run().AppClosing, 0) << item;
        EXPECT_EQ(store::Prj().ClientData[1], "UNSAVED CLIENT") << item;
        EXPECT_TRUE(dlg.shown.empty()) << item << dlg.texts().join("|").toStdString();
    }
}
