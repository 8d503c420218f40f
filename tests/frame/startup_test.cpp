// Start-up in its order (files, agreement, catalogue, main window), leaving
// at the agreement window, a catalogue that cannot be read, EndProgram, the
// display check, and the real program started under a virtual display.
#include <QAction>
#include "support/test_paths.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <functional>

#include "frame/ui/agreement_window.h"
#include "frame/ui/default_data_window.h"
#include "frame/ui/main_window.h"
#include "frame/program_status.h"
#include "frame/ui/startup.h"
#include "platform/documents.h"
#include "platform/ui/user_input.h"
#include "store/catalogue_loader.h"
#include "store/defaults_files.h"
#include "store/store.h"
#include "store/project_file.h"
#include "support/file_util.h"
#include "support/sample_projects.h"
#include "support/window_test.h"

using frame::AgreementWindow;
using frame::StartupResult;
using platform::Answer;
namespace user = platform::user;

namespace {

const QString OwnerName = QStringLiteral("SMOKE CO");

// Runs act on the agreement window once the start-up shows it and it has
// painted and given its price-list warning (the start-up then waits in the
// window's modal loop).
void OnStartupAgreement(std::function<void(AgreementWindow*)> act, int triesLeft = 300)
{
    QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
        auto* a = platform::ExistingFormInstance<AgreementWindow>();
        if (a && a->isVisible() && a->WarningChecked()) {
            act(a);
            return;
        }
        if (triesLeft > 0) OnStartupAgreement(std::move(act), triesLeft - 1);
    });
}

// A program folder with the sample product database, and optionally the
// owner and defaults files.
void MakeProgramFolder(const QString& folder, bool withFiles, bool withDatabase = true)
{
    testui::MakeProgramFolder(folder, withDatabase);
    if (!withFiles || ::testing::Test::HasFatalFailure()) return;
    store::ResetStore();
    store::Prj().OwnerData[0] = OwnerName;
    store::Prj().DefEquipMarkup = 1.3f;
    store::Prj().DefTap = 1;
    ASSERT_EQ(store::WriteOwnerFile(folder), 0);
    ASSERT_EQ(store::WriteDefaultsFile(folder), 0);
    store::ResetStore();
}

class StartupTest : public testui::WindowTest {
protected:
    void SetUp() override
    {
        testui::WindowTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        store::ResetStore();
        platform::SetDocumentOpener([](const QString&) { return true; });
    }
    void TearDown() override
    {
        platform::SetDocumentOpener(nullptr);
        testui::WindowTest::TearDown();
        store::ResetStore();
    }
    frame::MainWindow* mainWindow() const { return platform::ExistingFormInstance<frame::MainWindow>(); }

    testui::TempProgramFolder programFolder;
    QTemporaryDir& tmp = programFolder.tmp;
    const QString app = programFolder.app;
};

} // namespace

// Owner and defaults files that are there but cannot be read (empty here)
// are reported after the agreement, over the main window.
TEST_F(StartupTest, TheAgreementThenTheMainWindowThenTheDamagedFilesReported)
{
    MakeProgramFolder(app, false);
    ASSERT_TRUE(testfile::WriteBytes(store::OwnerFilePath(app), QByteArray()));
    ASSERT_TRUE(testfile::WriteBytes(store::DefaultsFilePath(app), QByteArray()));
    store::St().Handoff.ArrayCaller = 2;
    dlg.answer(Answer::Ok, "The owner database file could not be opened in " + app +
                               ".  To print reports your company data should be available. Press "
                               "Information/Default Data.");
    dlg.answer(Answer::Ok, "The default database file could not be opened in " + app +
                               ". You will have to enter data manually. Press Information/Default Data.");
    std::size_t shownAtAgreement = 99;
    QDate termAtAgreement;
    int speakersAtAgreement = -1;
    OnStartupAgreement([&](AgreementWindow* a) {
        shownAtAgreement = dlg.shown.size();
        termAtAgreement = store::Run().PriceTermDate;
        speakersAtAgreement = store::Cat().SpkrRows;
        EXPECT_EQ(mainWindow(), nullptr);
        user::Click(a->CmdAccept);
    });

    EXPECT_EQ(frame::Main(app), StartupResult::Running);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(dlg.shown.size(), 2u);
    for (const auto& m : dlg.shown) {
        EXPECT_EQ(m.title, "File Error");
        EXPECT_EQ(m.icon, platform::Icon::Critical);
    }
    EXPECT_EQ(shownAtAgreement, 0u) << "the agreement comes before the start's messages";
    // The term date is read for the agreement window, before the catalogue.
    EXPECT_EQ(termAtAgreement, QDate(2028, 12, 31));
    EXPECT_EQ(speakersAtAgreement, 0);
    EXPECT_GT(store::Cat().SpkrRows, 0);
    EXPECT_EQ(store::St().Handoff.ArrayCaller, 0);
    EXPECT_EQ(store::Run().AppPath, app);
    EXPECT_EQ(store::Run().CurrencySymbol, "$");

    frame::MainWindow* m = mainWindow();
    ASSERT_TRUE(m && m->isVisible());
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY   Current File: NONE");
    EXPECT_TRUE(m->windowState() & Qt::WindowMaximized);
    // as large as the screen also where nothing maximises it (an empty
    // window would never be put on the screen)
    EXPECT_EQ(m->size(), m->screen()->availableGeometry().size());
    EXPECT_EQ(m->GuideText(), frame::guide::Stage0);
    EXPECT_FALSE(platform::ProgramEnded());
}

// The first start (neither file there yet) reports nothing missing and
// leads to Default Data over the main window; a project file named on the
// command line opens without a word about the defaults file either.
TEST_F(StartupTest, AFirstStartReportsNothingAndOpensDefaultData)
{
    for (const bool withProject : {false, true}) {
        SCOPED_TRACE(withProject ? "with a project file" : "alone");
        platform::ResetForms();
        store::ResetStore();
        QTemporaryDir fresh;
        const QString program = fresh.filePath("Program");
        MakeProgramFolder(program, false);
        const QString file = fresh.filePath("Harbor Law.rck");
        ASSERT_TRUE(QFile::copy(testsupport::SamplePath(testsupport::Sample::LargeDesign), file));
        OnStartupAgreement([](AgreementWindow* a) { user::Click(a->CmdAccept); });
        ASSERT_EQ(frame::Main(program, withProject ? file : QString()), StartupResult::Running);
        user::ProcessEvents();
        EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
        auto* dd = platform::ExistingFormInstance<frame::DefaultDataWindow>();
        ASSERT_TRUE(dd && dd->isVisible());
        ASSERT_TRUE(mainWindow());
        EXPECT_FALSE(mainWindow()->isEnabled());
        // a file named is opened once Default Data has closed
        EXPECT_EQ(store::Run().ProjectPath, QString());
        // Nothing was written for the user yet: Default Data does that.
        EXPECT_FALSE(QFileInfo::exists(store::DefaultsFilePath(program)));
        EXPECT_FALSE(QFileInfo::exists(store::OwnerFilePath(program)));
    }
}

// The first start with a project file named: Default Data's Done (which
// starts a new project) or its Cancel, then the file is the open project,
// read as it is on the disk and not written.
TEST_F(StartupTest, AFirstStartKeepsTheProjectNamedAfterDefaultData)
{
    for (const bool done : {true, false}) {
        SCOPED_TRACE(done ? "Done" : "Cancel");
        platform::ResetForms();
        store::ResetStore();
        dlg.clear();
        QTemporaryDir fresh;
        const QString program = fresh.filePath("Program");
        MakeProgramFolder(program, false);
        const QString file = fresh.filePath("Harbor Law.rck");
        ASSERT_TRUE(QFile::copy(testsupport::SamplePath(testsupport::Sample::LargeDesign), file));
        const QByteArray bytes = testfile::ReadBytes(file);
        OnStartupAgreement([](AgreementWindow* a) { user::Click(a->CmdAccept); });
        ASSERT_EQ(frame::Main(program, file), StartupResult::Running);
        user::ProcessEvents();
        auto* dd = platform::ExistingFormInstance<frame::DefaultDataWindow>();
        ASSERT_TRUE(dd && dd->isVisible());
        if (done) {
            // the user's company and defaults, as typed into the window
            store::ProjectRecord& wk = store::Wk();
            const char* const owner[7] = {"BRIGHT NOISE LLC", "1 MAIN ST", "DAYTON", "OH", "45402", "937-555-0100", "937-555-0101"};
            for (int i = 0; i < 7; ++i) wk.OwnerData[i] = owner[i];
            wk.DefLaborRate = 45;
            wk.DefLaborPerSpkr = 30;
            wk.DefHrsPerSpkr = 0.5f;
            wk.DefZoneWireLeng = 22;
            wk.HomeRunWireCost = 120;
            wk.ZoneWireCost = 90;
            wk.DefEquipMarkup = 1.25f;
            wk.DefServMarkup = 1.5f;
            user::Click(dd->CmdDone);
        } else {
            // left as it opened: Cancel asks nothing
            user::Click(dd->CmdCancel);
        }
        user::ProcessEvents();
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        EXPECT_FALSE(platform::IsFormLoaded<frame::DefaultDataWindow>());
        EXPECT_EQ(store::Run().ProjectPath, file);
        EXPECT_EQ(store::Run().ProjectFileName, "HARBOR LAW.RCK");
        ASSERT_TRUE(mainWindow());
        EXPECT_TRUE(mainWindow()->Caption().endsWith("Current File: Harbor Law.rck"))
            << mainWindow()->Caption().toStdString();
        EXPECT_FALSE(store::St().ProjectChanged);
        EXPECT_EQ(store::ProjectFileBytes(), bytes);
        EXPECT_EQ(testfile::ReadBytes(file), bytes) << "opened, not written";
        EXPECT_EQ(QFileInfo::exists(store::DefaultsFilePath(program)), done);
    }
}

TEST_F(StartupTest, WithItsFilesTheStartAsksNothing)
{
    MakeProgramFolder(app, true);
    OnStartupAgreement([](AgreementWindow* a) { user::Key(a->CmdExit, Qt::Key_Return); });  // Enter accepts
    EXPECT_EQ(frame::Main(app), StartupResult::Running);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    ASSERT_TRUE(mainWindow());
    EXPECT_EQ(mainWindow()->Caption(), "VUDUDUV EVAVIZ OZIVER BY " + OwnerName + "  Current File: NONE");
    EXPECT_FLOAT_EQ(store::Prj().DefEquipMarkup, 1.3f);
    // The windows carry the program's icon, in every size it comes in, not
    // the toolkit's generic one.
    const QIcon icon = mainWindow()->windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    const QImage want((testpaths::SourceDir() + QStringLiteral("/data/desktop/icons/soundmask-48.png")));
    ASSERT_FALSE(want.isNull());
    const QImage got = icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(got.size(), want.size());
    // Both through a pixmap, as the window shows them (premultiplied).
    EXPECT_TRUE(got == QPixmap::fromImage(want).toImage().convertToFormat(QImage::Format_ARGB32))
        << got.width() << "x" << got.height() << " dpr " << got.devicePixelRatio();
}

TEST_F(StartupTest, ExitLeavesBeforeTheCatalogueIsRead)
{
    MakeProgramFolder(app, true);
    OnStartupAgreement([](AgreementWindow* a) { user::Click(a->CmdExit); });
    EXPECT_EQ(frame::Main(app), StartupResult::Ended);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(platform::ProgramEnded());
    EXPECT_EQ(store::Cat().SpkrRows, 0);
    EXPECT_EQ(store::Cat().GenRows, 0);
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_TRUE(platform::LoadedForms().empty());
}

TEST_F(StartupTest, ClosingTheAgreementGoesOnLikeAccept)
{
    MakeProgramFolder(app, true);
    OnStartupAgreement([](AgreementWindow* a) { user::CloseWindow(a); });
    EXPECT_EQ(frame::Main(app), StartupResult::Running);
    EXPECT_EQ(exits, 0);
    EXPECT_GT(store::Cat().SpkrRows, 0);
    ASSERT_TRUE(mainWindow());
    EXPECT_TRUE(mainWindow()->isVisible());
}

TEST_F(StartupTest, UnreadableCatalogueEndsTheProgramAfterItsMessage)
{
    MakeProgramFolder(app, true, false);
    OnStartupAgreement([](AgreementWindow* a) { user::Click(a->CmdAccept); });
    dlg.answer(Answer::Ok, "Program must terminate.");
    EXPECT_EQ(frame::Main(app), StartupResult::DatabaseFailed);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(dlg.shown.size(), 1u);  // no price-list warning for an unknown term date
    EXPECT_EQ(dlg.shown[0].title, "Database Error");
    EXPECT_EQ(dlg.shown[0].icon, platform::Icon::Critical);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(mainWindow(), nullptr);
}

TEST_F(StartupTest, PriceListPastItsTermWarnsAtTheAgreement)
{
    MakeProgramFolder(app, true);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "startup_test_term");
        db.setDatabaseName(QDir(app).filePath(store::ProductDatabaseName()));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("UPDATE tblDate SET TermDate = '2001-01-01'"));
        db.close();
    }
    QSqlDatabase::removeDatabase("startup_test_term");

    bool warnedBeforeAccept = false;
    OnStartupAgreement([&](AgreementWindow* a) {
        warnedBeforeAccept = dlg.shown.size() == 1 && dlg.shown[0].title == "Program Warning";
        user::Click(a->CmdAccept);
    });
    dlg.answer(Answer::Ok, "price list");
    EXPECT_EQ(frame::Main(app), StartupResult::Running);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_TRUE(warnedBeforeAccept);
    EXPECT_EQ(store::Run().PriceTermDate, QDate(2001, 1, 1));
}

TEST_F(StartupTest, FileExitAndClosingTheMainWindowEndTheProgram)
{
    MakeProgramFolder(app, true);
    OnStartupAgreement([](AgreementWindow* a) { user::Click(a->CmdAccept); });
    ASSERT_EQ(frame::Main(app), StartupResult::Running);
    frame::MainWindow* m = mainWindow();
    m->Item("GoDefault")->trigger();
    user::ProcessEvents();
    ASSERT_TRUE(platform::IsFormLoaded<frame::DefaultDataWindow>());

    // File/Exit unloads the Default Data window first; left as it opened,
    // its unload handler asks nothing.
    m->Item("GoExit")->trigger();
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(platform::LoadedForms().empty());

    // Closing the main window sets the closing flag and ends the program.
    platform::ResetForms();
    platform::SetExitHook([this] { ++exits; });
    m = platform::FormInstance<frame::MainWindow>();
    m->Show();
    user::CloseWindow(m);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(store::Run().AppClosing, -1);
    EXPECT_FALSE(m->IsLoaded());
}

// ---------------------------------------------------------------- a project file on the command line

// The file is opened after the main window, as File/Open opens it.
TEST_F(StartupTest, AProjectFileOnTheCommandLineOpensAfterTheMainWindow)
{
    MakeProgramFolder(app, true);
    const QString file = tmp.filePath("Harbor Law.rck");
    ASSERT_TRUE(QFile::copy(testsupport::SamplePath(testsupport::Sample::LargeDesign), file));
    bool mainAtAgreement = true;
    OnStartupAgreement([&](AgreementWindow* a) {
        mainAtAgreement = mainWindow() != nullptr;
        user::Click(a->CmdAccept);
    });
    ASSERT_EQ(frame::Main(app, file), StartupResult::Running);
    EXPECT_FALSE(mainAtAgreement);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    frame::MainWindow* m = mainWindow();
    ASSERT_TRUE(m && m->isVisible());
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY " + OwnerName + "  Current File: Harbor Law.rck");
    EXPECT_EQ(store::Run().ProjectPath, file);
    EXPECT_EQ(store::Prj().ClientData[1], "HARBOR LAW GROUP");
    EXPECT_GT(store::St().ProjectStage, 0);
    EXPECT_TRUE(m->Item("GoSave")->isEnabled());
    EXPECT_NE(m->GuideText(), frame::guide::Stage0) << "the workflow guide follows the opened project";
}

// A name relative to the working folder is kept as the full path, so Save
// writes where the file was found whatever the working folder is later.
TEST_F(StartupTest, ARelativeFileNameIsKeptAsItsFullPath)
{
    MakeProgramFolder(app, true);
    ASSERT_TRUE(QFile::copy(testsupport::SamplePath(testsupport::Sample::LargeDesign), tmp.filePath("Tower.RCK")));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tmp.path()));
    OnStartupAgreement([](AgreementWindow* a) { user::Click(a->CmdAccept); });
    const StartupResult r = frame::Main(app, "Tower.RCK");
    QDir::setCurrent(before);
    ASSERT_EQ(r, StartupResult::Running);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(QFileInfo(store::Run().ProjectPath).canonicalFilePath(),
              QFileInfo(tmp.filePath("Tower.RCK")).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(store::Run().ProjectPath).isAbsolute()) << store::Run().ProjectPath.toStdString();
}

struct BadFileCase {
    const char* name;
    std::function<void(const QString& path)> make;  // leaves path as the case needs it
};

class StartupBadFile : public StartupTest, public ::testing::WithParamInterface<BadFileCase> {};

// Missing, damaged half-way, not a project file at all, a folder: the same
// "File Error" box File/Open shows, then a new, empty project with no file
// named (nothing read before the failure stays).
TEST_P(StartupBadFile, GivesFileOpensBoxAndLeavesAnEmptyProject)
{
    MakeProgramFolder(app, true);
    const QString file = tmp.filePath(QStringLiteral("Bad.RCK"));
    GetParam().make(file);
    // What File/Open says for this file.
    QString unused;
    const platform::Message expected = store::LoadProjectFile(file, unused).fault().message;
    ASSERT_FALSE(expected.text.isEmpty());
    store::ResetStore();

    OnStartupAgreement([](AgreementWindow* a) { user::Click(a->CmdAccept); });
    dlg.answer(Answer::Ok, file);
    ASSERT_EQ(frame::Main(app, file), StartupResult::Running);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].text, expected.text);
    EXPECT_EQ(dlg.shown[0].title, expected.title);
    EXPECT_TRUE(dlg.shown[0].title.contains("File Error"));

    frame::MainWindow* m = mainWindow();
    ASSERT_TRUE(m && m->isVisible());
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY " + OwnerName + "  Current File: NONE");
    EXPECT_TRUE(store::Run().ProjectPath.isEmpty());
    EXPECT_TRUE(store::Run().ProjectFileName.isEmpty());
    EXPECT_TRUE(store::Prj().ClientData[1].isEmpty()) << "a part of the file stayed";
    EXPECT_EQ(store::St().ProjectStage, 0);
    EXPECT_FLOAT_EQ(store::Prj().EquipmentMarkup, 1.3f) << "the new project takes the defaults";
    EXPECT_FALSE(m->Item("GoSave")->isEnabled());
    EXPECT_FALSE(m->Item("GoSaveAs")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartupBadFile,
    ::testing::Values(
        BadFileCase{"Missing", [](const QString&) {}},
        BadFileCase{"DamagedHalfWay",
                    [](const QString& path) {
                        const QByteArray good =
                            testfile::ReadBytes(testsupport::SamplePath(testsupport::Sample::LargeDesign));
                        ASSERT_TRUE(testfile::WriteBytes(path, testfile::ReplaceItem(good, 10, 7, "x")));
                    }},
        BadFileCase{"NotAProject", [](const QString& path) { ASSERT_TRUE(testfile::WriteBytes(path, "hello\n")); }},
        BadFileCase{"AFolder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST(StartupDisplay, NeedsADisplayOrAnExplicitPlatform)
{
    struct Case {
        QByteArray display, wayland, qpa;
        bool available;
    };
    const Case cases[] = {
        {"", "", "", false},
        {":0", "", "", true},
        {"", "wayland-0", "", true},
        {"", "", "offscreen", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame::DisplayAvailable(c.display, c.wayland, c.qpa), c.available)
            << c.display.constData() << "|" << c.wayland.constData() << "|" << c.qpa.constData();
    const QString line = frame::NoDisplayMessage("soundmask");
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_TRUE(line.contains("no display")) << line.toStdString();
    EXPECT_TRUE(line.contains("xvfb-run")) << line.toStdString();
}

// ---------------------------------------------------------------- the real program

namespace {

QString RunTool(const QString& tool, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(tool, args);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return QString();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The id of the first shown window whose name matches, waiting up to `ms`.
// Only a window that is really on the screen (mapped) counts.
QString WaitForWindow(const QString& xdotool, const QString& nameRegex, const QProcessEnvironment& env, int ms)
{
    QElapsedTimer waited;
    waited.start();
    do {
        const QString ids = RunTool(xdotool, {"search", "--onlyvisible", "--name", nameRegex}, env);
        if (!ids.isEmpty()) return ids.split('\n').first().trimmed();
        QThread::msleep(100);
    } while (waited.elapsed() <= ms);
    return QString();
}

// Whether no shown window's name matches, waiting up to `ms` for the last to go.
bool WaitForNoWindow(const QString& xdotool, const QString& nameRegex, const QProcessEnvironment& env, int ms)
{
    QElapsedTimer waited;
    waited.start();
    do {
        if (RunTool(xdotool, {"search", "--onlyvisible", "--name", nameRegex}, env).isEmpty()) return true;
        QThread::msleep(100);
    } while (waited.elapsed() <= ms);
    return false;
}

// The names of the windows on the screen, for a failure's message.
std::string ShownWindows(const QString& xdotool, const QProcessEnvironment& env)
{
    QString names;
    const QString ids = RunTool(xdotool, {"search", "--onlyvisible", "--name", "."}, env);
    for (const QString& id : ids.split('\n', Qt::SkipEmptyParts))
        names += "\n  \"" + RunTool(xdotool, {"getwindowname", id.trimmed()}, env) + "\"";
    return names.isEmpty() ? std::string(" none") : names.toStdString();
}

} // namespace

// Starts the built program on a virtual X display and watches its windows by
// their titles: the agreement window first, and after Enter the main window.
TEST(StartupSmoke, RealProgramShowsTheAgreementThenTheMainWindow)
{
    const QString exe = (testpaths::AppDir() + QStringLiteral("/soundmask"));
    if (!QFileInfo(exe).isExecutable()) GTEST_SKIP() << "the program is not built: " << exe.toStdString();
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xvfb.isEmpty() || xdotool.isEmpty()) GTEST_SKIP() << "Xvfb and xdotool are needed";

    const testui::TempProgramFolder programFolder;
    ASSERT_TRUE(programFolder.tmp.isValid());
    const QString& folder = programFolder.app;
    MakeProgramFolder(folder, true);
    const QString program = QDir(folder).filePath("soundmask");
    ASSERT_TRUE(QFile::copy(exe, program));

    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted(5000));
    QByteArray number;
    for (int waited = 0; waited < 10000 && !number.contains('\n'); waited += 50) {
        server.waitForReadyRead(50);
        number += server.readAllStandardOutput();
    }
    ASSERT_TRUE(number.contains('\n')) << "Xvfb gave no display number";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":" + QString::fromLatin1(number.trimmed()));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("WAYLAND_DISPLAY");
    QProcess prog;
    prog.setProcessEnvironment(env);
    prog.setProcessChannelMode(QProcess::MergedChannels);
    prog.start(program, {});
    ASSERT_TRUE(prog.waitForStarted(5000));

    // The limits are generous for a machine loaded by other tests; a start
    // that works passes as soon as each window is up.
    const int limitMs = 60000;
    const QString agreementRegex = "^Agreement and Copyright Notice$";
    const QString agreement = WaitForWindow(xdotool, agreementRegex, env, limitMs);
    EXPECT_FALSE(agreement.isEmpty()) << "no agreement window; shown:" << ShownWindows(xdotool, env)
                                      << "\nprogram said: " << prog.readAll().toStdString();
    const QString mainRegex = "^VUDUDUV EVAVIZ OZIVER BY " + OwnerName + "  Current File: NONE$";
    if (!agreement.isEmpty()) {
        EXPECT_TRUE(RunTool(xdotool, {"search", "--name", "^VUDUDUV"}, env).isEmpty()) << "main window too early";
        RunTool(xdotool, {"windowfocus", "--sync", agreement}, env);
        RunTool(xdotool, {"key", "Return"}, env);
        const QString main = WaitForWindow(xdotool, mainRegex, env, limitMs);
        EXPECT_FALSE(main.isEmpty()) << "no main window; shown:" << ShownWindows(xdotool, env)
                                     << "\nprogram said: " << prog.readAll().toStdString();
        // The accepted agreement is hidden at once; its window is destroyed
        // with the widget, which a loaded machine may do just after the main
        // window is mapped. What counts is that it is no longer on the screen.
        EXPECT_TRUE(WaitForNoWindow(xdotool, agreementRegex, env, 5000))
            << "the agreement stays on the screen; shown:" << ShownWindows(xdotool, env);
    }
    EXPECT_EQ(prog.state(), QProcess::Running);

    prog.terminate();
    if (!prog.waitForFinished(5000)) {
        prog.kill();
        prog.waitForFinished(2000);
    }
    server.terminate();
    if (!server.waitForFinished(5000)) {
        server.kill();
        server.waitForFinished(2000);
    }
}
