// The main window from the keyboard: every menu and item reached by its Alt
// letter (no two alike on one level), F10, the File shortcuts and F1.
#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalBlocker>

#include <map>
#include <memory>
#include <set>

#include "frame/recent_files.h"
#include "frame/user_manual.h"
#include "support/test_paths.h"
#include "frame/ui/file_window.h"
#include "platform/ui/user_keys.h"
#include "store/program_settings.h"
#include "support/frame_fixture.h"

namespace user = platform::user;

namespace {

class MenuKeysTest : public mainwin::FrameTest {
protected:
    static int mnemonicKey(const QString& text)
    {
        const QKeySequence k = QKeySequence::mnemonic(text);
        return k.isEmpty() ? 0 : (k[0].toCombined() & ~Qt::KeyboardModifierMask);
    }
    static std::vector<QAction*> shownItems(QMenu* m)
    {
        std::vector<QAction*> out;
        for (QAction* a : m->actions())
            if (a->isVisible() && !a->isSeparator()) out.push_back(a);
        return out;
    }
};

// Walks the menu bar as a user would: Alt+letter opens each menu, the item's
// letter then chooses it. The items' own handlers are held back (their
// signals blocked); the menu bar reports what was chosen.
TEST_F(MenuKeysTest, EveryMenuAndItemIsReachedByItsOwnLetter)
{
    for (const char* name : {"ONE.RCK", "TWO.RCK"}) {
        writeBytes(QDir(app).filePath(name), "x");  // there: the items can be chosen
        frame::RememberRecentFile(QDir(app).filePath(name));
    }
    frame::MainWindow* m = showMain();
    m->RefreshRecentFiles();
    QAction* chosen = nullptr;
    QObject::connect(m->MenuBar(), &QMenuBar::triggered, m, [&](QAction* a) { chosen = a; });

    std::set<int> barLetters;
    int walked = 0;
    for (QAction* menuAction : m->MenuBar()->actions()) {
        QMenu* menu = menuAction->menu();
        ASSERT_TRUE(menu);
        const int letter = mnemonicKey(menuAction->text());
        ASSERT_NE(letter, 0) << menuAction->text().toStdString();
        EXPECT_TRUE(barLetters.insert(letter).second) << "two menus on " << char(letter);
        menuAction->setEnabled(true);

        std::set<int> itemLetters;
        for (QAction* item : shownItems(menu)) {
            SCOPED_TRACE(item->text().toStdString());
            const int key = mnemonicKey(item->text());
            ASSERT_NE(key, 0);
            EXPECT_TRUE(itemLetters.insert(key).second) << "two items on " << char(key);
            item->setEnabled(true);
            std::vector<std::unique_ptr<QSignalBlocker>> hold;
            for (QAction* a : menu->actions()) hold.push_back(std::make_unique<QSignalBlocker>(a));

            chosen = nullptr;
            user::ActivateWindow(m);
            user::PressKey(m, letter, Qt::AltModifier);
            user::ProcessEvents();
            ASSERT_TRUE(menu->isVisible()) << "Alt+" << char(letter) << " opens " << menuAction->text().toStdString();
            user::PressKey(menu, key);
            user::ProcessEvents();
            EXPECT_EQ(chosen, item);
            if (menu->isVisible()) menu->hide();
            ++walked;
        }
    }
    EXPECT_EQ(walked, 7 + 2 + 3 + 4 + 6 + 6);  // File with two recent files, Information without Program Use
}

TEST_F(MenuKeysTest, F10OpensTheFirstMenu)
{
    frame::MainWindow* m = showMain();
    user::ActivateWindow(m);
    user::PressKey(m, Qt::Key_F10);
    user::ProcessEvents();
    EXPECT_TRUE(m->Menu("DoFile")->isVisible());
    EXPECT_EQ(m->MenuBar()->activeAction(), m->Menu("DoFile")->menuAction());
    user::PressKey(m->Menu("DoFile"), Qt::Key_Escape);
    m->Menu("DoFile")->hide();
}

TEST_F(MenuKeysTest, TheFileItemsCarryTheUsualShortcuts)
{
    frame::MainWindow* m = showMain();
    const std::map<QString, QKeySequence> keys = {{"GoNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
                                                  {"GoOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
                                                  {"GoSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
                                                  {"GoSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}};
    for (const auto& [item, key] : keys) EXPECT_EQ(m->Item(item)->shortcut(), key) << item.toStdString();

    // Ctrl+O opens the file window; Esc closes it again (it has no Cancel:
    // as its close box), and the main window is usable again.
    user::ActivateWindow(m);
    user::PressKey(m, Qt::Key_O, Qt::ControlModifier);
    user::ProcessEvents();
    // the window is deleted when Esc unloads it
    const QPointer<frame::FileWindow> f = platform::ExistingFormInstance<frame::FileWindow>();
    ASSERT_TRUE(f && f->isVisible());
    EXPECT_FALSE(m->isEnabled());
    // The main window's shortcuts are off while it is disabled.
    user::PressKey(f, Qt::Key_N, Qt::ControlModifier);
    user::ProcessEvents();
    EXPECT_TRUE(f->isVisible());
    user::PressKey(f, Qt::Key_Escape);
    user::ProcessEvents();
    EXPECT_FALSE(f && f->IsLoaded());
    EXPECT_TRUE(m->isEnabled());
}

// Ctrl+S on a project without a file of its own (Save is off) offers Save
// As; with Save on it saves, and Save As is not asked for.
TEST_F(MenuKeysTest, CtrlSOnANewProjectOffersSaveAs)
{
    frame::MainWindow* m = showMain();
    user::ActivateWindow(m);
    const struct {
        bool save, saveAs;
        int saveAsDialogs;
    } cases[] = {{false, true, 1}, {false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Save " << c.save << ", Save As " << c.saveAs);
        m->Item("GoSave")->setEnabled(c.save);
        m->Item("GoSaveAs")->setEnabled(c.saveAs);
        dlg.saveRequests.clear();
        if (c.saveAsDialogs) dlg.file(QString());  // the user cancels the dialog
        user::PressKey(m, Qt::Key_S, Qt::ControlModifier);
        user::ProcessEvents();
        ASSERT_EQ(int(dlg.saveRequests.size()), c.saveAsDialogs);
        if (c.saveAsDialogs) EXPECT_EQ(dlg.saveRequests[0].title, "File to Save");
        EXPECT_TRUE(dlg.allUsed());
    }
}

TEST_F(MenuKeysTest, F1OpensTheManualAtTheWindowsSection)
{
    ASSERT_TRUE(testfile::WriteBytes(QDir(app).filePath("HalvexMan.html"), "<html></html>"));
    store::Run().AppPath = app;
    frame::MainWindow* m = showMain();
    user::ActivateWindow(m);
    user::PressKey(m, Qt::Key_F1);
    user::ProcessEvents();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith("file://")) << opened[0].toStdString();
    EXPECT_TRUE(opened[0].endsWith("/HalvexMan.html#main")) << opened[0].toStdString();

    user::PressKey(m, Qt::Key_O, Qt::ControlModifier);
    user::ProcessEvents();
    auto* f = platform::ExistingFormInstance<frame::FileWindow>();
    ASSERT_TRUE(f);
    user::PressKey(f, Qt::Key_F1);
    user::ProcessEvents();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[1].endsWith("#filemenu")) << opened[1].toStdString();
    f->Unload();
}

// Each window's section is one the manual has.
TEST(ManualSections, EverySectionNamedIsInTheManual)
{
    QFile manual(testpaths::SourceDir() + "/data/app/HalvexMan.html");
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(manual.readAll());
    for (const char* w : {"frame::MainWindow", "frame::AgreementWindow", "frame::DefaultDataWindow",
                          "frame::ClientWindow", "frame::FileWindow", "frame::CatalogueWindow",
                          "config::SystemSizeWindow", "config::ZoningWindow", "arrays::SpkrArrayWindow",
                          "arrays::SingleArrayWindow", "arrays::ScaleConverterWindow", "arrays::LowImpedanceWindow",
                          "rack::SchematicWindow", "rack::RackWindow", "costing::ServiceCostsWindow",
                          "costing::SystemCostsWindow", "commissioning::CommissioningWindow", "server::JobListWindow"}) {
        const QString section = frame::ManualSectionOf(w);
        ASSERT_FALSE(section.isEmpty()) << w;
        EXPECT_TRUE(html.contains("id=\"" + section + "\"")) << w << " #" << section.toStdString();
    }
    EXPECT_EQ(frame::ManualSectionOf("platform::Form"), "");
}

} // namespace
