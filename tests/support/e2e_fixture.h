#pragma once
// End-to-end fixture: the real program started in a temporary program folder
// with the sample product database (the agreement accepted), every box
// answered by the script, and helpers that drive the real windows from the
// real main window's menus as a user would.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "config/ui/system_size_window.h"
#include "config/ui/zoning_window.h"
#include "frame/ui/agreement_window.h"
#include "frame/ui/client_window.h"
#include "frame/ui/default_data_window.h"
#include "frame/ui/file_window.h"
#include "frame/ui/main_window.h"
#include "frame/ui/recovery_keeper.h"
#include "frame/program_status.h"
#include "frame/ui/startup.h"
#include "platform/documents.h"
#include "platform/ui/user_input.h"
#include "store/catalogue_loader.h"
#include "store/defaults_files.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/window_test.h"

namespace e2e {

namespace user = platform::user;
using platform::Answer;

class EndToEnd : public testui::WindowTest {
protected:
    static void retype(platform::TextBox* box, const QString& text) { testui::Retype(box, text); }
    void SetUp() override
    {
        testui::WindowTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        store::ResetStore();
        testui::MakeProgramFolder(app, true);
        if (HasFatalFailure()) return;
        // The user's documents folder, where File/Open lists and Save As
        // starts, is the test's program folder; the data folder, the
        // program folder as the build makes it.
        folders = std::make_unique<testui::ScopedUserFolders>(app, tmp.filePath(QStringLiteral("data")));
        platform::SetDocumentOpener([](const QString&) { return true; });
    }
    void TearDown() override
    {
        frame::EndRecoveryKeeper(false);  // the start's recovery copies end with the test
        platform::SetDocumentOpener(nullptr);
        testui::WindowTest::TearDown();
        folders.reset();
        store::ResetStore();
    }

    // The program started as a new user starts it: no owner or defaults file
    // yet, so nothing is reported; the agreement accepted, and the start
    // leads to Default Data, open over the disabled main window.
    frame::MainWindow* startFresh() { return startFreshIn(app); }
    frame::MainWindow* startFreshIn(const QString& programFolder)
    {
        acceptAgreement();
        EXPECT_EQ(frame::Main(programFolder), frame::StartupResult::Running);
        user::ProcessEvents();
        EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
        auto* dd = platform::ExistingFormInstance<frame::DefaultDataWindow>();
        EXPECT_TRUE(dd && dd->isVisible()) << "the first start leads to Default Data";
        EXPECT_FALSE(main() && main()->isEnabled());
        return main();
    }
    // Every required item of the Default Data window, tab by tab.
    static void fillDefaults(frame::DefaultDataWindow* w)
    {
        w->SSTab1->setCurrentIndex(0);
        user::ProcessEvents();
        enter(w->TxtWireLeng, "25", w->CmdDone);
        w->SSTab1->setCurrentIndex(1);
        user::ProcessEvents();
        const QString owner[] = {"quiet works inc", "12 Elm Street", "Springfield", "IL", "62701", "2175550100",
                                 "2175550101"};
        for (int i = 0; i <= 6; ++i)
            enter(&w->DatName[i], owner[i], i < 6 ? static_cast<QWidget*>(&w->DatName[i + 1]) : w->CmdDone);
        w->SSTab1->setCurrentIndex(2);
        user::ProcessEvents();
        const QString user[] = {"", "50", "35", "0.5", "1.3", "1.4"};
        for (int i = 1; i <= 5; ++i)
            enter(&w->Txtuser[i], user[i], i < 5 ? static_cast<QWidget*>(&w->Txtuser[i + 1]) : &w->TxtWire[1]);
        enter(&w->TxtWire[1], "150", &w->TxtWire[2]);
        enter(&w->TxtWire[2], "90", w->CmdDone);
    }
    // The owner and defaults files of a user who set them up before.
    void writeProgramFiles(int16_t defTap = 1)
    {
        store::ResetStore();
        store::ProjectRecord& p = store::Prj();
        const QString owner[] = {"QUIET WORKS INC", "12 ELM STREET", "SPRINGFIELD", "IL", "62701", "2175550100",
                                 "2175550101"};
        for (int i = 0; i <= 6; ++i) p.OwnerData[i] = owner[i];
        p.DefLaborRate = 50;
        p.DefLaborPerSpkr = 35;
        p.DefHrsPerSpkr = 0.5f;
        p.DefZoneWireLeng = 25;
        p.HomeRunWireCost = 150;
        p.ZoneWireCost = 90;
        p.DefEquipMarkup = 1.3f;
        p.DefServMarkup = 1.4f;
        p.LaborMethod = 1;
        p.PrintSize = 1.0f;
        p.DefTap = defTap;
        ASSERT_EQ(store::WriteOwnerFile(app), 0);
        ASSERT_EQ(store::WriteDefaultsFile(app), 0);
        store::ResetStore();
    }
    // File/New and a client entered through Client ID (stage 1).
    void newClient(const QString& company)
    {
        main()->Item("GoNew")->trigger();
        user::ProcessEvents();
        enterClientName(company);
        EXPECT_EQ(store::St().ProjectStage, 1);
    }
    // The client's company name typed in Client ID and Done pressed, with
    // the save reminder answered (the project's file, when it has one, is
    // left unsaved).
    void enterClientName(const QString& company)
    {
        auto* c = open<frame::ClientWindow>("GoClient");
        ASSERT_TRUE(c);
        enter(&c->DatClient[1], company, &c->DatClient[2]);
        if (store::Run().ProjectFileName.isEmpty())
            dlg.answer(Answer::Ok, "You should create a data file with File/Save As.");
        else
            dlg.answer(Answer::No, "Save changes to ");
        user::Click(c->CmdDone);
        expectClosed<frame::ClientWindow>("client window");
    }
    // The program started with its files in place.
    frame::MainWindow* start()
    {
        acceptAgreement();
        EXPECT_EQ(frame::Main(app), frame::StartupResult::Running);
        EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
        return main();
    }
    // The program started with its files in place, File/New and a client
    // entered (stage 1); null when the program did not start.
    frame::MainWindow* startWithClient(const QString& company)
    {
        frame::MainWindow* m = start();
        if (!m) return nullptr;
        newClient(company);
        return HasFatalFailure() ? nullptr : m;
    }
    static void acceptAgreement(int triesLeft = 300)
    {
        QTimer::singleShot(10, [triesLeft] {
            auto* a = platform::ExistingFormInstance<frame::AgreementWindow>();
            if (a && a->isVisible()) user::Click(a->CmdAccept);
            else if (triesLeft > 0) acceptAgreement(triesLeft - 1);
        });
    }
    static frame::MainWindow* main() { return platform::ExistingFormInstance<frame::MainWindow>(); }
    static bool enabled(const char* item) { return main()->Item(QString::fromLatin1(item))->isEnabled(); }

    // A menu item clicked; the window it opened, shown, active, with the
    // main window disabled and its guide hidden behind it.
    template <class W>
    W* open(const char* item)
    {
        frame::MainWindow* m = main();
        EXPECT_TRUE(m->isEnabled()) << item;
        EXPECT_TRUE(enabled(item)) << item;
        m->Item(QString::fromLatin1(item))->trigger();
        user::ProcessEvents();
        W* w = platform::ExistingFormInstance<W>();
        EXPECT_TRUE(w && w->isVisible()) << item;
        if (!w) return nullptr;
        user::ActivateWindow(w);
        user::ProcessEvents();
        EXPECT_FALSE(m->isEnabled()) << item;
        EXPECT_FALSE(m->StatusBarVisible()) << item;
        return w;
    }
    // After a window closed: it is gone, the main window is enabled again
    // with its guide, and every scripted answer was used.
    template <class W>
    void expectClosed(const char* what)
    {
        SCOPED_TRACE(what);
        user::ProcessEvents();
        W* w = platform::ExistingFormInstance<W>();
        EXPECT_TRUE(!w || !w->IsLoaded());
        EXPECT_TRUE(main()->isEnabled());
        EXPECT_TRUE(main()->StatusBarVisible());
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        EXPECT_FALSE(dlg.unexpected()) << dlg.unexpectedLog.join("|").toStdString();
    }

    // Replaces a box's text as a user would and leaves it for `next`.
    static void enter(QWidget* box, const QString& text, QWidget* next) { testui::Enter(box, text, next); }
    // Types into a box and presses Enter.
    static void typeEnter(QWidget* box, const QString& text) { testui::Retype(box, text); }

    // A scripted answer to a message box whose text contains `text`.
    struct Reply {
        Answer answer;
        const char* text;
    };
    // The box Done shows when the project has no file yet.
    static constexpr const char* SaveNote = "You may save these data to a file with File/Save As.";

    // The window's Done clicked with `replies` scripted, and the window closed
    // (see expectClosed).
    template <class W>
    void clickDone(W* w, std::initializer_list<Reply> replies, const char* what)
    {
        for (const Reply& r : replies) dlg.answer(r.answer, QString::fromUtf8(r.text));
        user::Click(w->CmdDone);
        expectClosed<W>(what);
    }

    // System Size: the large system chosen (back from the small system's
    // frame if it shows), Done with no project file (stage 2).
    void chooseLargeSystem(const char* what = "System Size")
    {
        auto* s = open<config::SystemSizeWindow>("GoSysSize");
        ASSERT_TRUE(s);
        if (s->FramSmallSys->isVisible()) user::Click(s->CmdCancelSmall);  // back to the sizes
        ASSERT_TRUE(s->OptSize[store::SysLarge].isVisible());
        user::Click(&s->OptSize[store::SysLarge]);
        clickDone(s, {{Answer::Ok, SaveNote}}, what);
    }

    // A small system as System Size takes it: the size, the amplifier and
    // mounting options, the zones' speaker counts (zone 1 first).
    struct SmallSystem {
        int type, amps, mounting;
        std::vector<int> counts;
    };
    // The small system entered in an open System Size window, up to Close.
    static void enterSmallSystem(config::SystemSizeWindow* s, const SmallSystem& d)
    {
        user::DoubleClick(&s->OptSize[d.type]);
        user::Click(&s->OptSmall[d.amps]);
        user::Click(&s->OptShelf[d.mounting]);
        for (std::size_t i = 0; i < d.counts.size(); ++i)
            typeEnter(&s->TxtSmallSpkr[static_cast<int>(i) + 1], QString::number(d.counts[i]));
        user::Click(s->CmdCloseSmall);
        user::ProcessEvents();
    }
    // System Size opened, the small system entered, Done with `replies` (stage 2).
    void chooseSmallSystem(const SmallSystem& d, std::initializer_list<Reply> replies,
                           const char* what = "System Size")
    {
        auto* s = open<config::SystemSizeWindow>("GoSysSize");
        ASSERT_TRUE(s);
        enterSmallSystem(s, d);
        ASSERT_TRUE(s->CmdDone->isEnabled()) << s->LabNote->text().toStdString();
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        clickDone(s, replies, what);
    }

    // Functions: the zoning window opened from the menu.
    config::ZoningWindow* openFunctions() { return open<config::ZoningWindow>("GoFunctions"); }
    // The generator option `gen` (0: as it is) and the channels' functions
    // (channel 1 first), set through the channel frame.
    static void setChannels(config::ZoningWindow* w, int gen, const std::vector<int16_t>& functions)
    {
        if (gen > 0) user::Click(&w->OptGen[gen]);
        retype(w->TxtChanCt, QString::number(functions.size()));
        user::Click(w->CmdChanOpen);
        ASSERT_TRUE(w->FramChanUse->isVisible());
        for (std::size_t c = 0; c < functions.size(); ++c)
            user::Click(&w->OptChan[static_cast<int>(c) + 1][functions[c]]);
        user::Click(w->CmdChanClose);
        EXPECT_FALSE(w->FramChanUse->isVisible());
    }
    // A zone row's channel and speaker count.
    struct ZoneEntry {
        int chan, count;
    };
    static void enterZone(config::ZoningWindow* w, int z, const ZoneEntry& e)
    {
        retype(&w->TxtWatt[z], QString::number(e.chan));
        retype(&w->TxtNr[z], QString::number(e.count));
    }
    // The zone rows from zone 1 on.
    static void enterZones(config::ZoningWindow* w, const std::vector<ZoneEntry>& zones)
    {
        for (std::size_t i = 0; i < zones.size(); ++i) {
            SCOPED_TRACE(i + 1);
            enterZone(w, static_cast<int>(i) + 1, zones[i]);
        }
    }
    // A large design as the zoning window takes it: the generator option and
    // the channels' functions (none: the channels are left as they are),
    // the zones, and the questions Done asks before the save note.
    struct LargeDesign {
        int gen;
        std::vector<int16_t> functions;
        std::vector<ZoneEntry> zones;
        std::vector<Reply> questions;
    };
    // The design entered in the open zoning window and Done (stage 3).
    void zoneLargeSystem(config::ZoningWindow* w, const LargeDesign& d)
    {
        if (!d.functions.empty()) {
            ASSERT_NO_FATAL_FAILURE(setChannels(w, d.gen, d.functions));
        }
        enterZones(w, d.zones);
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        for (const Reply& r : d.questions) dlg.answer(r.answer, QString::fromUtf8(r.text));
        clickDone(w, {{Answer::Ok, SaveNote}}, "zoning window");
        ASSERT_EQ(store::St().ProjectStage, 3);
    }
    // System Size: the large system; Functions: the design (stage 3).
    void designLargeSystem(const LargeDesign& d)
    {
        ASSERT_NO_FATAL_FAILURE(chooseLargeSystem());
        auto* w = openFunctions();
        ASSERT_TRUE(w);
        zoneLargeSystem(w, d);
    }

    // File/New, letting unsaved work go (No to the save question).
    void fileNew()
    {
        if (store::St().ProjectChanged) dlg.answer(Answer::No, "Save results to ");
        main()->Item("GoNew")->trigger();
        user::ProcessEvents();
    }
    // A line of a list clicked as a user would.
    static void clickLine(QListWidget* list, int row)
    {
        ASSERT_GE(row, 0);
        ASSERT_LT(row, list->count());
        list->scrollToItem(list->item(row));
        user::ClickAt(list->viewport(), list->visualItemRect(list->item(row)).center());
    }

    // File/Save As to path, confirmed.
    void saveAs(const QString& path)
    {
        dlg.file(path);
        dlg.answer(Answer::Ok, "File to save is ");
        main()->Item("GoSaveAs")->trigger();
        user::ProcessEvents();
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    }
    // File/Open, the file clicked in the list, "Open a local file".
    void openLocal(const QString& fileName)
    {
        auto* fw = open<frame::FileWindow>("GoOpen");
        ASSERT_TRUE(fw);
        int row = -1;
        for (int i = 0; i < fw->FileBoxOffice->ListCount(); ++i)
            if (fw->FileBoxOffice->List(i).compare(fileName, Qt::CaseInsensitive) == 0) row = i;
        ASSERT_GE(row, 0) << fileName.toStdString();
        ASSERT_NO_FATAL_FAILURE(clickLine(fw->FileBoxOffice, row));
        user::Click(fw->CmdDone);
        expectClosed<frame::FileWindow>("file window");
    }

    // The open project as a save would write it now (a probe file among the
    // test's files; the project keeps its own name).
    QByteArray projectBytes()
    {
        const QString path = tmp.filePath("probe.RCK");
        QString name;
        QFile::remove(path);
        EXPECT_TRUE(store::SaveProjectFile(path, name, true).ok());
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    testui::TempProgramFolder folder;
    QTemporaryDir& tmp = folder.tmp;
    const QString app = folder.app;
    std::unique_ptr<testui::ScopedUserFolders> folders;
};

} // namespace e2e
