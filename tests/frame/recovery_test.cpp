// Automatic recovery of unsaved work. A copy of the real test program, run
// as a child process, designs part of a job through the real windows, does a
// Done (which writes the recovery copy) and goes on typing into a window
// until it is killed; the next start in the same data folder offers the
// copy, and recovering it gives back the project as it was at the kill.
// A normal save removes the copy; Discard deletes it.
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>

#include "frame/ui/recovery_keeper.h"
#include "store/project_file.h"
#include "store/recovery.h"
#include "support/e2e_fixture.h"
#include "support/golden.h"

namespace {

namespace user = platform::user;
using platform::Answer;

const char* const ChildFolderVar = "SOUNDMASK_RECOVERY_CHILD";

QStringList RecoveryFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("recovery-*.recover")}, QDir::Files | QDir::Hidden);
}

class Recovery : public e2e::EndToEnd {
protected:
    void TearDown() override
    {
        frame::EndRecoveryKeeper(false);
        e2e::EndToEnd::TearDown();
    }
    // Client ID renamed and Done (answering the save question No).
    void renameClient(const QString& name)
    {
        auto* c = open<frame::ClientWindow>("GoClient");
        ASSERT_TRUE(c);
        enter(&c->DatClient[1], name, &c->DatClient[2]);
        dlg.answer(Answer::No, "Save changes to ");
        user::Click(c->CmdDone);
        expectClosed<frame::ClientWindow>("client window");
        dlg.clear();
    }
    // The program started in `app` over a recovery file, answering its offer.
    void startAnswering(Answer a)
    {
        writeProgramFiles(1);
        acceptAgreement();
        dlg.answer(a, "The program did not end normally. Unsaved work on ");
        ASSERT_EQ(frame::Main(app), frame::StartupResult::Running);
        user::ProcessEvents();
        ASSERT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    }

    // The next start with the killed child's data folder (its file copied
    // into this test's program folder), answering the offer.
    void startOverTheKilledCopy(const QString& childApp, Answer a)
    {
        ASSERT_FALSE(HasFailure());
        const QString left = RecoveryFiles(childApp).value(0);
        ASSERT_TRUE(QFile::copy(childApp + "/" + left, app + "/" + left));
        startAnswering(a);
    }

    // Runs the child until it has written its copy and its reference, then
    // kills it part-way through its next job. The child's program folder.
    QString runChildAndKill(QByteArray* reference)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildFolderVar), tmp.filePath("child"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=RecoveryChild.DesignsThenWaitsToBeKilled")});
        EXPECT_TRUE(child.waitForStarted(10000));
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (!out.contains("TYPING") && clock.elapsed() < 60000 && child.state() == QProcess::Running) {
            child.waitForReadyRead(200);
            out += child.readAllStandardOutput();
        }
        EXPECT_TRUE(out.contains("TYPING")) << out.toStdString() << child.readAllStandardError().toStdString();
        EXPECT_EQ(child.state(), QProcess::Running) << "the child ended before it was killed";
        const qint64 pid = child.processId();
        ::kill(pid_t(pid), SIGKILL);
        child.waitForFinished(10000);
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        const QString childApp = tmp.filePath("child/Program");
        *reference = testsupport::ReadFileBytes(childApp + "/reference.bin");
        EXPECT_FALSE(reference->isEmpty());
        EXPECT_EQ(RecoveryFiles(childApp), QStringList{store::RecoveryFileName(pid)});
        return childApp;
    }
};

// The child's part (only in the child process): a client saved as
// HARBOR.RCK, renamed and Done (the copy is written then), the project's
// bytes kept as the reference, then typing into Client ID without end.
TEST(RecoveryChild, DesignsThenWaitsToBeKilled)
{
    const QByteArray folder = qgetenv(ChildFolderVar);
    if (folder.isEmpty()) GTEST_SKIP() << "run by Recovery tests as a child process";
    class Child : public Recovery {
    public:
        void TestBody() override {}
        void start() { SetUp(); }
        void stop() { TearDown(); }
        void run(const QString& root)
        {
            const QString childApp = root + "/Program";
            QDir(childApp).removeRecursively();
            testui::MakeProgramFolder(childApp, true);
            // the parent's fixture folders are not this child's: work in root
            QDir().mkpath(childApp);
            writeProgramFilesIn(childApp);
            acceptAgreement();
            ASSERT_EQ(frame::Main(childApp), frame::StartupResult::Running);
            user::ProcessEvents();
            newClient("harbor offices");
            saveAs(childApp + "/HARBOR.RCK");
            renameClient("harbor offices east");
            user::ProcessEvents();  // the Done's check
            ASSERT_TRUE(frame::Recovery());
            frame::Recovery()->Wait();
            ASSERT_TRUE(QFile::exists(frame::Recovery()->Path())) << frame::Recovery()->LastError().toStdString();
            ASSERT_TRUE(testsupport::WriteFileBytes(childApp + "/reference.bin", store::ProjectFileBytes()));
            // The next job, killed part-way: typing into Client ID.
            auto* c = open<frame::ClientWindow>("GoClient");
            ASSERT_TRUE(c);
            std::printf("TYPING\n");
            std::fflush(stdout);
            for (int i = 0; i < 6000; ++i) {
                c->DatClient[2].setFocus();
                user::Type(&c->DatClient[2], QStringLiteral("x"));
                user::ProcessEvents();
                QThread::msleep(10);
            }
            ADD_FAILURE() << "not killed";
        }
        void writeProgramFilesIn(const QString& where)
        {
            store::ResetStore();
            store::ProjectRecord& p = store::Prj();
            p.OwnerData[0] = "QUIET WORKS INC";
            p.DefZoneWireLeng = 25;
            p.LaborMethod = 1;
            p.PrintSize = 1.0f;
            p.DefTap = 1;
            ASSERT_EQ(store::WriteOwnerFile(where), 0);
            ASSERT_EQ(store::WriteDefaultsFile(where), 0);
            store::ResetStore();
        }
    };
    Child c;
    c.start();
    c.run(QString::fromLocal8Bit(folder));
    c.stop();
}

TEST_F(Recovery, OfferedAfterAKillEqualToTheProjectThenRemovedBySave)
{
    QByteArray reference;
    const QString childApp = runChildAndKill(&reference);
    ASSERT_NO_FATAL_FAILURE(startOverTheKilledCopy(childApp, Answer::Yes));
    const platform::Message& offer = dlg.shown.front();
    EXPECT_EQ(offer.title, "Recover Unsaved Work");
    EXPECT_EQ(offer.yesCaption, "Recover");
    EXPECT_EQ(offer.noCaption, "Discard");
    EXPECT_TRUE(offer.text.contains("HARBOR.RCK")) << offer.text.toStdString();
    EXPECT_TRUE(offer.text.contains(QDate::currentDate().toString("yyyy-MM-dd"))) << offer.text.toStdString();

    // The project as it was at the kill, still to be saved to its own file.
    EXPECT_EQ(store::ProjectFileBytes(), reference);
    EXPECT_EQ(store::Prj().ClientData[1], "HARBOR OFFICES EAST");
    EXPECT_TRUE(store::St().ProjectChanged);
    EXPECT_EQ(store::Run().ProjectPath, childApp + "/HARBOR.RCK");
    EXPECT_TRUE(main()->Caption().contains("HARBOR.RCK")) << main()->Caption().toStdString();
    EXPECT_TRUE(enabled("GoSave"));

    // The dead copy's file lives on as this run's own.
    ASSERT_TRUE(frame::Recovery());
    frame::Recovery()->Wait();
    EXPECT_EQ(RecoveryFiles(app), QStringList{QFileInfo(frame::Recovery()->Path()).fileName()});

    // A normal save: the file holds the recovered work, the copy is gone.
    main()->Item("GoSave")->trigger();
    user::ProcessEvents();
    frame::Recovery()->Wait();
    EXPECT_TRUE(RecoveryFiles(app).isEmpty());
    EXPECT_FALSE(store::St().ProjectChanged);
    EXPECT_EQ(testsupport::ReadFileBytes(childApp + "/HARBOR.RCK"), reference);
}

TEST_F(Recovery, DiscardDeletesTheCopyAndLeavesANewProject)
{
    QByteArray reference;
    const QString childApp = runChildAndKill(&reference);
    ASSERT_NO_FATAL_FAILURE(startOverTheKilledCopy(childApp, Answer::No));
    EXPECT_TRUE(RecoveryFiles(app).isEmpty());
    EXPECT_EQ(store::Prj().ClientData[1], "");
    EXPECT_FALSE(store::St().ProjectChanged);
    // The user's own file is as the child last saved it.
    EXPECT_NE(testsupport::ReadFileBytes(childApp + "/HARBOR.RCK"), reference);
}

// While the program runs: a Done writes the copy, a save removes it, File/Exit
// removes it after the work was let go; the copy never goes to the
// project's own file.
TEST_F(Recovery, DoneWritesSaveAndExitRemove)
{
    writeProgramFiles(1);
    ASSERT_TRUE(startWithClient("harbor offices"));
    ASSERT_TRUE(frame::Recovery());
    frame::RecoveryKeeper& k = *frame::Recovery();
    k.Wait();
    EXPECT_TRUE(QFile::exists(k.Path())) << "the Done of Client ID on an unsaved project";

    saveAs(app + "/HARBOR.RCK");
    k.Wait();
    EXPECT_FALSE(QFile::exists(k.Path()));

    renameClient("harbor offices east");
    user::ProcessEvents();
    k.Wait();
    ASSERT_TRUE(QFile::exists(k.Path()));
    const std::optional<store::RecoveryFile> copy =
        store::ReadRecoveryText(testsupport::ReadFileBytes(k.Path()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->project, store::ProjectFileBytes());
    EXPECT_EQ(copy->header.projectPath, app + "/HARBOR.RCK");
    EXPECT_EQ(copy->header.projectName, store::Prj().ClientData[8] + " (HARBOR.RCK)");
    EXPECT_NE(testsupport::ReadFileBytes(app + "/HARBOR.RCK"), copy->project) << "the user's file is untouched";

    // The same bytes again: nothing new is written.
    const int written = k.Written();
    k.Check();
    k.Wait();
    EXPECT_EQ(k.Written(), written);

    dlg.answer(Answer::No, "Save results to HARBOR.RCK?");
    main()->Item("GoExit")->trigger();
    user::ProcessEvents();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(RecoveryFiles(app).isEmpty());
    EXPECT_EQ(frame::Recovery(), nullptr);
}

} // namespace
