// The File menu's recent projects: the rule (order, the limit of eight,
// the same file once, a missing file) and the menu (greyed missing files,
// the full path in the tooltip, opening moves a file first, Save As adds).
#include <QAction>
#include <QMenu>

#include "frame/recent_files.h"
#include "frame/ui/file_window.h"
#include "store/program_settings.h"
#include "support/frame_fixture.h"

using platform::Answer;

namespace {

// Gives /projects/P1.RCK up to /projects/Pn.RCK.
QStringList paths(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i) out << QStringLiteral("/projects/P%1.RCK").arg(i);
    return out;
}

TEST(RecentFilesRule, TheFileOpenedGoesFirstOnceAndTheListKeepsEight)
{
    struct Case {
        const char* what;
        QStringList before;
        QString opened;
        QStringList after;
    };
    const QStringList eight = paths(8);
    // Traced example: a stored list P1 to P11 with P4 opened becomes P4 first, then P1, P2, P3,
    // then P5 to P8. P4 appears once, and the list is cut to eight.
    const Case cases[] = {
        {"into an empty list", {}, "/projects/A.RCK", {"/projects/A.RCK"}},
        {"newest first", {"/projects/A.RCK"}, "/projects/B.RCK", {"/projects/B.RCK", "/projects/A.RCK"}},
        {"re-opened moves first, not twice",
         {"/projects/A.RCK", "/projects/B.RCK", "/projects/C.RCK"},
         "/projects/C.RCK",
         {"/projects/C.RCK", "/projects/A.RCK", "/projects/B.RCK"}},
        {"the same file by another spelling", {"/projects/A.RCK"}, "/projects/x/../A.RCK", {"/projects/A.RCK"}},
        {"the ninth drops the oldest", eight, "/projects/N.RCK",
         QStringList{"/projects/N.RCK"} + eight.mid(0, 7)},
        {"a stored list longer than eight is cut", paths(11), paths(11)[3],
         QStringList{paths(11)[3]} + paths(3) + paths(8).mid(4, 4)},
        {"empty entries go", {"", "/projects/A.RCK", " "}, "/projects/B.RCK", {"/projects/B.RCK", "/projects/A.RCK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frame::RecentFilesAfter(c.before, c.opened), c.after);
    }
}

TEST(RecentFilesRule, ItemsAreNumberedAndAMissingFileIsMarked)
{
    const QStringList list = {"/projects/A&B.RCK", "/gone/OLD.RCK", "/projects/C.RCK"};
    // The predicate answers whether a file is there; here anything under /gone counts as missing.
    const auto items = frame::RecentFileItems(list, [](const QString& p) { return !p.startsWith("/gone"); });
    ASSERT_EQ(items.size(), 3u);
    // Items are numbered &1, &2 and so on. A single & in the file name is doubled so the menu does
    // not treat it as an accelerator.
    EXPECT_EQ(items[0].caption, "&1 A&&B.RCK");
    EXPECT_EQ(items[0].tip, "/projects/A&B.RCK");
    EXPECT_FALSE(items[0].missing);
    EXPECT_EQ(items[1].caption, "&2 OLD.RCK (not found)");
    EXPECT_EQ(items[1].tip, "/gone/OLD.RCK - the file is not there any more");
    EXPECT_TRUE(items[1].missing);
    EXPECT_EQ(items[2].caption, "&3 C.RCK");
    // Ten paths give only eight items.
    EXPECT_EQ(frame::RecentFileItems(paths(10), [](const QString&) { return true; }).size(), 8u);
}

class RecentFilesMenu : public mainwin::FrameTest {
protected:
    std::vector<QAction*> recentItems(frame::MainWindow* m)
    {
        // The menu is rebuilt on each call, so file changes made since the last call show up.
        m->RefreshRecentFiles();
        std::vector<QAction*> out;
        for (QAction* a : m->Menu("DoFile")->actions())
            if (a->objectName().startsWith("GoRecent")) out.push_back(a);
        return out;
    }
    QString project(const QString& name, const QString& company)
    {
        const QString path = QDir(app).filePath(name);
        writeClientProject(path, company);
        // Returns the cleaned path, the form the menu stores and compares.
        return QDir::cleanPath(path);
    }
};

TEST_F(RecentFilesMenu, OpeningFilesFillsTheMenuNewestFirstWithTheirPaths)
{
    const QString a = project("A.RCK", "ALPHA"), b = project("B.RCK", "BRAVO");
    frame::MainWindow* m = showMain();
    EXPECT_TRUE(recentItems(m).empty());
    ASSERT_TRUE(frame::OpenProjectPath(a, true, false));
    ASSERT_TRUE(frame::OpenProjectPath(b, true, false));
    auto items = recentItems(m);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->text(), "&1 B.RCK");
    // The tooltip shows the full path with the platform's own separators.
    EXPECT_EQ(items[0]->toolTip(), QDir::toNativeSeparators(b));
    EXPECT_EQ(items[1]->text(), "&2 A.RCK");
    // Kept in the program's settings file, read again at the next start.
    store::ForgetSettings();
    // After the settings are forgotten and read again from the file, the list is still newest
    // first.
    EXPECT_EQ(store::Settings().List("recent.files"), QStringList({b, a}));

    // Choosing A from the menu opens it and moves it first.
    recentItems(m)[1]->trigger();
    platform::user::ProcessEvents();
    // The client name tells which project was loaded.
    EXPECT_EQ(store::Prj().ClientData[1], "ALPHA");
    EXPECT_EQ(store::Run().ProjectPath, a);
    items = recentItems(m);
    EXPECT_EQ(items[0]->text(), "&1 A.RCK");
    EXPECT_EQ(items[1]->text(), "&2 B.RCK");
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(RecentFilesMenu, AMissingFileIsGreyedWithANoteAndKeptInTheList)
{
    const QString a = project("A.RCK", "ALPHA"), b = project("B.RCK", "BRAVO");
    frame::MainWindow* m = showMain();
    ASSERT_TRUE(frame::OpenProjectPath(a, true, false));
    ASSERT_TRUE(frame::OpenProjectPath(b, true, false));
    ASSERT_TRUE(QFile::remove(a));
    const auto items = recentItems(m);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->isEnabled());
    // The removed file keeps its place in the list but is greyed, with a note in its caption and
    // tooltip.
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_EQ(items[1]->text(), "&2 A.RCK (not found)");
    EXPECT_TRUE(items[1]->toolTip().startsWith(QDir::toNativeSeparators(a)));
    EXPECT_TRUE(items[1]->toolTip().contains("not there"));
    // When the file comes back, so does its item.
    writeClientProject(a, "ALPHA");
    // The rebuilt menu enables the item again once the file is back.
    EXPECT_TRUE(recentItems(m)[1]->isEnabled());
}

TEST_F(RecentFilesMenu, OpeningFromTheListAsksToSaveUnsavedWorkFirst)
{
    const QString a = project("A.RCK", "ALPHA");
    frame::MainWindow* m = showMain();
    ASSERT_TRUE(frame::OpenProjectPath(a, true, false));
    store::Prj().ClientData[1] = "CHANGED";
    store::St().ProjectChanged = true;
    dlg.answer(Answer::Cancel, "Save");
    recentItems(m)[0]->trigger();
    platform::user::ProcessEvents();
    // Cancel on the save question keeps the unsaved change and does not open the file.
    EXPECT_EQ(store::Prj().ClientData[1], "CHANGED") << "Cancel keeps the work";
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
}

TEST_F(RecentFilesMenu, AFileThatDoesNotLoadIsNotAddedAndSaveAsAdds)
{
    const QString bad = QDir(app).filePath("BAD.RCK");
    writeBytes(bad, "not a project\n");
    frame::MainWindow* m = showMain();
    // Every message from the failed load is answered Ok.
    dlg.setAutoOk(true);
    EXPECT_FALSE(frame::OpenProjectPath(bad, true, false));
    // A file that fails to load is not added to the list.
    EXPECT_TRUE(recentItems(m).empty());

    store::Prj().ClientData[1] = "SAVED";
    // No project loaded, so the item is enabled directly before it is triggered.
    m->Item("GoSaveAs")->setEnabled(true);
    const QString target = QDir(app).filePath("NEW.RCK");
    dlg.file(target);
    dlg.answer(Answer::Ok, "File to save is");
    m->Item("GoSaveAs")->trigger();
    platform::user::ProcessEvents();
    ASSERT_TRUE(QFileInfo::exists(target));
    const auto items = recentItems(m);
    ASSERT_EQ(items.size(), 1u);
    // The file written by Save As becomes the only recent item.
    EXPECT_EQ(items[0]->text(), "&1 NEW.RCK");
}

} // namespace
