// Damaged project files opened through the real file window, and saves into
// places that cannot be written: a clean message, no project named after the
// file, and every window still usable afterwards.
#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "support/hostile_input.h"
#include "support/test_catalogue.h"
#include "support/file_util.h"
#include "config/ui/system_size_window.h"
#include "config/ui/zoning_window.h"
#include "frame/ui/client_window.h"
#include "frame/ui/file_menu.h"
#include "frame/ui/file_window.h"
#include "support/frame_fixture.h"

using frame::FileWindow;
using frame::MainWindow;
using platform::Answer;
namespace user = platform::user;

namespace {

// Line of block j (1 to 7) of zone z in a project file.
int ZoneLine(int z, int j) { return 27 + 7 * (z - 1) + j; }

class HostileFiles : public mainwin::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        zoning_test::FillZoningCatalogue();
    }

    // A large design at stage 3, written to path.
    void writeLargeDesign(const QString& path)
    {
        const store::ProjectRecord keep = store::Prj();
        store::ProjectRecord& p = store::Prj();
        p.ClientData[1] = "GOOD CLIENT";
        p.SystemType = store::SysLarge;
        p.GenOption = 2;
        p.GenRow = 2;
        p.GenQty = 1;
        p.SchedulerQty = 1;
        p.GenChanCt = 3;
        p.ChanFunction[1] = 1;
        p.ChanFunction[2] = 4;
        p.ChanFunction[3] = 5;
        p.AmpRow = 6;
        for (int z = 1; z <= 6; ++z)
            zoning_test::PutZone(p, z, static_cast<int16_t>(1 + (z - 1) % 3), z % 3 == 0 ? 10 : 1,
                                 static_cast<int16_t>(10 * z), z % 3 == 0 ? 2 : 5);
        store::St().ProjectStage = 3;
        writeProject(path);
        store::Prj() = keep;
        store::St().ProjectStage = 1;
    }

    // Opens one of the editing windows from its menu item, checks it shows,
    // and leaves it by Cancel (left as it opened, no window asks its exit
    // question).
    template <class W>
    void openAndCancel(MainWindow* m, const char* item, bool asks = false)
    {
        SCOPED_TRACE(item);
        if (!enabled(m, item)) return;
        m->Item(item)->trigger();
        user::ProcessEvents();
        W* w = platform::ExistingFormInstance<W>();
        ASSERT_TRUE(w && w->isVisible());
        user::ActivateWindow(w);
        EXPECT_FALSE(m->isEnabled());
        if (asks) dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
        user::Click(w->CmdCancel);
        user::ProcessEvents();
        w = platform::ExistingFormInstance<W>();
        EXPECT_TRUE(!w || !w->IsLoaded());
        EXPECT_TRUE(m->isEnabled());
    }

    // The windows reached from the main window open and close cleanly.
    void windowsStillUsable(MainWindow* m)
    {
        openAndCancel<frame::ClientWindow>(m, "GoClient");
        openAndCancel<config::SystemSizeWindow>(m, "GoSysSize");
        openAndCancel<config::ZoningWindow>(m, "GoFunctions");
        // the file window again, closed by its Cancel
        m->Item("GoOpen")->trigger();
        user::ProcessEvents();
        FileWindow* fw = platform::ExistingFormInstance<FileWindow>();
        ASSERT_TRUE(fw && fw->isVisible());
        user::Click(fw->CmdCancel);
        user::ProcessEvents();
        EXPECT_TRUE(m->isEnabled());
    }
};

} // namespace

TEST_F(HostileFiles, DamagedFilesFailCleanlyAndLeaveTheWindowsUsable)
{
    writeLargeDesign(app + "/Good.RCK");
    const QByteArray good = readFile(app + "/Good.RCK");
    ASSERT_FALSE(good.isEmpty());
    const QList<QByteArray> lines = good.split('\n');
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* text;  // in the failure message
    };
    const Case cases[] = {
        {"cut short", lines.mid(0, 60).join('\n'), "the file ends after line 60, where a project file has 3837 lines."},
        {"zone count of 31", testfile::ReplaceItem(good, 2, 10, "31"),
         "item 11 of line 2, in the project and client data, is outside the values a project holds."},
        {"channel of 9", testfile::ReplaceItem(good, ZoneLine(2, 6), 7, "9"), ", in zone 2, is outside the values"},
        {"huge number", testfile::ReplaceItem(good, 2, 11, "99999999999999999999"),
         "item 12 of line 2, in the project and client data, is outside the values a project holds."},
        {"count of -5", testfile::ReplaceItem(good, ZoneLine(4, 5), 9, "-5"), ", in zone 4, is outside the values"},
        {"tap of 11", testfile::ReplaceItem(good, ZoneLine(5, 2), 6, "11"), ", in zone 5, is outside the values"},
        {"text for a number", testfile::ReplaceItem(good, 3, 0, "\"LARGE\""),
         "item 1 of line 3, in the project and client data, is not a number."},
        {"empty", QByteArray(), "is empty: it is not a project file, and nothing has been read from it."},
        {"blank lines", QByteArray("\r\n  \r\n"), "is empty: it is not a project file"},
        {"binary", QByteArray("\x00\xff\xfe\"\x01,\r\n\x80", 10), "is not a complete project file: "},
        {"open quote", QByteArray("\"ACME,1,2\r\n"), "is not a complete project file: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ResetForms();
        platform::SetExitHook([] {});
        store::ResetStore();
        store::InitNameTables(app);
        zoning_test::FillZoningCatalogue();
        store::Prj().OwnerData[0] = mainwin::Owner;
        writeBytes(app + "/Broken.RCK", c.bytes);
        dlg.clear();
        MainWindow* m = showMain();

        m->Item("GoOpen")->trigger();
        user::ProcessEvents();
        FileWindow* fw = platform::ExistingFormInstance<FileWindow>();
        ASSERT_TRUE(fw && fw->isVisible());
        const QStringList files = [&] {
            QStringList out;
            for (int i = 0; i < fw->FileBoxOffice->ListCount(); ++i) out << fw->FileBoxOffice->List(i);
            return out;
        }();
        const int row = files.indexOf("Broken.RCK");
        ASSERT_GE(row, 0);
        // the preview may report the damage too; answer every box with OK
        dlg.setAutoOk(true);
        fw->FileBoxOffice->SetListIndex(row);
        user::ProcessEvents();
        if (platform::ExistingFormInstance<FileWindow>()) user::Click(fw->CmdDone);
        user::ProcessEvents();

        EXPECT_TRUE(hostile::HandlerErrors(dlg).isEmpty()) << hostile::HandlerErrors(dlg).join("|").toStdString();
        ASSERT_FALSE(dlg.shown.empty());
        EXPECT_TRUE(dlg.shown.back().text.contains(c.text)) << dlg.texts().join("|").toStdString();
        // in the user's terms: the file and what is wrong with it, no
        // report numbers, running indexes or doubled stops
        EXPECT_TRUE(dlg.shown.back().text.startsWith("The file " + app + "/Broken.RCK is "))
            << dlg.shown.back().text.toStdString();
        for (const char* internal : {"occurred on line", "Index", "..", "line 0"})
            EXPECT_FALSE(dlg.shown.back().text.contains(internal)) << internal;
        EXPECT_EQ(store::Run().ProjectPath, "");
        EXPECT_EQ(store::Run().ProjectFileName, "");
        EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY ACME SOUND  Current File: NONE");
        EXPECT_FALSE(enabled(m, "GoSave"));
        EXPECT_EQ(readFile(app + "/Broken.RCK"), c.bytes);

        // a half-loaded project may bring notes (speaker limits): OK to each
        windowsStillUsable(m);
        EXPECT_TRUE(hostile::HandlerErrors(dlg).isEmpty()) << hostile::HandlerErrors(dlg).join("|").toStdString();
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    }
}

TEST_F(HostileFiles, SavesIntoAPlaceThatCannotBeWrittenKeepTheProjectAsItWas)
{
    // A parent that is a file stands in for a folder the user cannot write
    // to (the tests may run as root, who can write anywhere).
    writeLargeDesign(app + "/Good.RCK");
    const QByteArray good = readFile(app + "/Good.RCK");
    const QString blocked = app + "/Good.RCK/Job.RCK";
    MainWindow* m = showMain();

    // Save of a project named after such a path
    store::Prj().ClientData[1] = "ACME";
    store::Run().ProjectPath = blocked;
    store::Run().ProjectFileName = "JOB.RCK";
    m->ProgramStatus();
    dlg.answer(Answer::Ok, "File " + blocked + " could not be saved.");
    dlg.answer(Answer::Ok, "For some reason, file could not be saved.");
    m->Item("GoSave")->trigger();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(store::Run().ProjectFileName, "JOB.RCK");
    EXPECT_EQ(readFile(app + "/Good.RCK"), good);

    // Save As into it: the project keeps its name, nothing is written
    store::Run().ProjectPath = app + "/Open.RCK";
    store::Run().ProjectFileName = "OPEN.RCK";
    m->SetCaption(frame::MainCaption(mainwin::Owner, "OPEN.RCK"));
    m->ProgramStatus();
    dlg.file(blocked);
    dlg.answer(Answer::Ok, "File to save is");
    dlg.answer(Answer::Ok, "could not be saved");
    m->Item("GoSaveAs")->trigger();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(store::Run().ProjectPath, app + "/Open.RCK");
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY ACME SOUND  Current File: OPEN.RCK");
    EXPECT_EQ(readFile(app + "/Good.RCK"), good);
    EXPECT_FALSE(QFile::exists(app + "/Open.RCK"));
    EXPECT_TRUE(hostile::HandlerErrors(dlg).isEmpty());
    EXPECT_TRUE(m->isEnabled());
}

// The file list's preview of a named pipe or of a huge file: refused unread
// with the file error (a pipe would block, a huge file would be read whole).
TEST(HostilePreview, PipesAndHugeFilesAreRefusedUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath("PIPE.RCK");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath("BIG.RCK");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.write("\"Client\",\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\"\r\n") > 0);
        ASSERT_TRUE(f.resize(qint64(1) << 30));  // sparse
    }
    for (const QString& p : {fifo, big}) {
        SCOPED_TRACE(p.toStdString());
        platform::Message failure;
        EXPECT_FALSE(frame::ReadPreview(p, &failure).has_value());
        EXPECT_EQ(failure.title, "File Error");
        EXPECT_TRUE(failure.text.contains(p)) << failure.text.toStdString();
    }
}
