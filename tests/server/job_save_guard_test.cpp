// Saving an open job against a real PostgreSQL 15 server when things go
// wrong: a copy whose lock lapsed (and a colleague opened, saved and closed
// the job meanwhile) is refused and keeps its work; a server that stops
// answering in the middle of a save holds neither the window thread nor the
// work (it goes to the recovery file, the user told once); the program's end
// with a job open ends its link cleanly.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "server/draft_price_list.h"
#include "server/job_list_rules.h"
#include "server/job_locks.h"
#include "server/job_save_thread.h"
#include "server/job_session.h"
#include "server/jobs.h"
#include "server/server_call.h"
#include "server/server_window_fixture.h"
#include "server/ui/job_list_window.h"
#include "server/ui/open_job_link.h"
#include "store/clear_project.h"
#include "store/project_file.h"
#include "store/recovery.h"
#include "store/store.h"
#include "support/qstring_print.h"
#include "server/qt_stream.h"
#include "support/sample_projects.h"
#include "support/test_paths.h"
#include "support/window_test.h"

namespace job_save_guard_test {

using namespace servertest;
namespace user = platform::user;

QByteArray sampleJob() { return testsupport::ReadFileBytes(testsupport::SamplePath(testsupport::Sample::SmallRack)); }

QByteArray contentOnServer(QSqlDatabase& db, const QString& number)
{
    const platform::Outcome<server::Job> j = server::ReadJob(db, number);
    EXPECT_TRUE(j.ok()) << j.Why().toStdString();
    return j ? j->content : QByteArray();
}

QByteArray recoveredProject(const QString& path)
{
    const std::optional<store::RecoveryFile> kept = store::ReadRecoveryText(testsupport::ReadFileBytes(path));
    return kept ? kept->project : QByteArray();
}

// What the user changes in the open job before saving it.
QByteArray changeOpenJob(const QString& words)
{
    store::Prj().ClientData[8] = words;
    store::St().ProjectChanged = true;
    return store::ProjectFileBytes();
}

// Bob's copy, which takes the job, writes `content` and closes it.
void bobSavesAndCloses(QSqlDatabase& bob, const QString& number, const QByteArray& content, bool close = true)
{
    ASSERT_TRUE(server::TakeLock(bob, number, "bob-copy")->taken);
    const server::SaveResult saved =
        server::SaveJob(bob, server::JobSummary{number, "Acme", "", "open", {}, 1}, content, {}, "bob-copy");
    ASSERT_TRUE(saved.ok()) << saved.why;
    if (close) ASSERT_TRUE(server::ReleaseLock(bob, number, "bob-copy").value());
}

// The longest time the window thread's event loop went without turning
// while `during` ran (a 5 ms timer's longest gap), in milliseconds.
template <class F>
qint64 longestStall(F during)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = qMax(longest, now - last);
        last = now;
    });
    tick.start();
    during();
    return qMax(longest, clock.elapsed() - last);
}

// Lets a frozen server go on after `ms` whatever the test does meanwhile: a
// window thread that waits for it fails the test rather than hanging it.
class ResumeLater {
public:
    ResumeLater(testsupport::PgServer& pg, int ms)
        : thread_([&pg, ms, this] {
              for (int waited = 0; waited < ms && !cancelled_; waited += 10) QThread::msleep(10);
              pg.Resume();
          })
    {
    }
    ~ResumeLater()
    {
        cancelled_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> cancelled_{false};
    std::thread thread_;
};

TEST_F(SharedDatabase, ASaveIsMadeOnlyWhileThisCopysLockIsAlive)
{
    QSqlDatabase alice = Connect("alice");
    QSqlDatabase bob = Connect("bob");
    const QByteArray original = sampleJob();
    const QByteArray bobsWork = original + "\n";
    enum class Lock { Alive, LapsedNobodyTookIt, LapsedBobHoldsIt, LapsedBobSavedAndClosed };
    struct Case {
        Lock lock;
        bool saved;
        QByteArray onServer;  // after alice's save (empty: alice's work)
        QString holder;       // named in the refusal
    };
    const Case cases[] = {
        {Lock::Alive, true, {}, {}},
        {Lock::LapsedNobodyTookIt, false, original, {}},
        {Lock::LapsedBobHoldsIt, false, bobsWork, "bob"},
        {Lock::LapsedBobSavedAndClosed, false, bobsWork, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.lock));
        const QString number = QString("G-10%1").arg(n++);
        setLockExpiry(server::DefaultLockExpirySeconds);
        ASSERT_TRUE(server::SaveJob(alice, server::JobSummary{number, "Acme", "", "open", {}, 1}, original).ok());
        ASSERT_TRUE(server::OpenServerJob(alice, number, folder()).ok);
        ASSERT_FALSE(server::OpenJob().readOnly);
        if (c.lock != Lock::Alive) {
            // No beat reaches the server: the lock lapses.
            setLockExpiry(1);
            QThread::msleep(1300);
        }
        // A link that has not beaten since (its first beat far off).
        if (c.lock == Lock::LapsedNobodyTookIt) ASSERT_NE(server::StartOpenJobLink(alice, 60000), nullptr);
        if (c.lock == Lock::LapsedBobHoldsIt) bobSavesAndCloses(bob, number, bobsWork, false);
        if (c.lock == Lock::LapsedBobSavedAndClosed) bobSavesAndCloses(bob, number, bobsWork);

        const QByteArray alicesWork = changeOpenJob("Alice's changes");
        const server::JobStep step = server::SaveOpenJob(alice, folder());
        EXPECT_EQ(step.ok, c.saved) << step.message.text;
        EXPECT_EQ(contentOnServer(bob, number), c.saved ? alicesWork : c.onServer);
        if (c.saved) {
            EXPECT_FALSE(store::St().ProjectChanged);
            continue;
        }
        EXPECT_TRUE(step.message.text.startsWith(QString("Job %1 is NOT saved: This copy's lock on job %1 lapsed").arg(number)))
            << step.message.text;
        if (!c.holder.isEmpty()) EXPECT_TRUE(step.message.text.contains("and bob has opened it since")) << step.message.text;
        EXPECT_TRUE(step.message.text.contains("File/Save As")) << step.message.text;
        // Read-only from now on; the work stays open, changed, and in the recovery file.
        EXPECT_TRUE(server::OpenJob().readOnly);
        EXPECT_FALSE(server::OpenJob().pendingSave);
        EXPECT_TRUE(store::St().ProjectChanged);
        EXPECT_EQ(store::ProjectFileBytes(), alicesWork);
        ASSERT_FALSE(server::OpenJob().recoveryPath.isEmpty());
        EXPECT_EQ(recoveredProject(server::OpenJob().recoveryPath), alicesWork);
        EXPECT_FALSE(server::SaveOpenJob(alice, folder()).ok) << "a read-only job is not saved";
        EXPECT_EQ(contentOnServer(bob, number), c.onServer);
        // The read-only copy's link ended: no beat brings its lapsed lock back.
        EXPECT_FALSE(server::OpenJobLink().keeper);
        QSqlQuery locks(bob);
        ASSERT_TRUE(locks.exec(QString("SELECT count(*) FROM soundmask_locks WHERE job = '%1' AND holder = 'alice'").arg(number)));
        ASSERT_TRUE(locks.next());
        if (c.lock == Lock::LapsedNobodyTookIt) EXPECT_EQ(locks.value(0).toInt(), 0) << "the lock was given back";
    }
}

// The Shared Jobs window's job saved with File/Save (server::SaveServerJob).
class JobSaveGuardTest : public ServerWindowTest {
protected:
    void SetUp() override
    {
        ServerWindowTest::SetUp();
        if (setUpStopped()) return;
        dlg.setAutoOk(true);
        lockExpiry(server::DefaultLockExpirySeconds);
    }
    void TearDown() override
    {
        server::SetCallDeadlineMs(10000);
        (void)store::ChangeProject(folder_.path());  // ends the link
        for (const QString& c : connections_) server::CloseServer(c);
        lockExpiry(server::DefaultLockExpirySeconds);
        ServerWindowTest::TearDown();
    }
    static void lockExpiry(int seconds)
    {
        ASSERT_TRUE(SharedDatabase::pg()->Superuser(
            Database, {QString("UPDATE soundmask_settings SET value = %1 WHERE name = 'lock_expiry_seconds'").arg(seconds)}));
    }
    QSqlDatabase connect(const QString& user)
    {
        const QString name = user + "-guard-" + QString::number(connections_.size());
        platform::Outcome<QSqlDatabase> db = server::OpenServer(SharedDatabase::address(user), name);
        EXPECT_TRUE(db.ok()) << db.Why().toStdString();
        connections_ << name;
        return db ? *db : QSqlDatabase();
    }
    // Opens job `number` in the Shared Jobs window as `user`, beating every 100 ms.
    void openInWindow(const QString& user, const QString& number)
    {
        chooseServer(user);
        server::OpenJobListWindow([] { return true; }, [](const QString&) {}, [] {});
        auto* w = platform::ExistingFormInstance<server::JobListWindow>();
        ASSERT_TRUE(w && w->isVisible());
        w->HeartbeatMs = 100;
        int row = -1;
        for (int r = 0; r < w->GrdJobs->rowCount(); ++r)
            if (w->GrdJobs->Cell(r, 0) == number) row = r;
        ASSERT_GE(row, 0);
        w->GrdJobs->selectRow(row);
        user::Click(w->CmdOpen);
        user::ProcessEvents();
        ASSERT_EQ(server::OpenJob().number, number);
        ASSERT_FALSE(server::OpenJob().readOnly);
        ASSERT_TRUE(server::OpenJobLink().keeper);
    }
    template <class F>
    static bool waitFor(F done, int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!done()) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return true;
    }
    // The boxes telling that the server does not answer (the link's or a save's).
    int outageBoxes() const
    {
        int n = 0;
        for (const platform::Message& m : dlg.shown)
            if (m.text.startsWith("The shared database does not answer") ||
                m.text.startsWith("The shared database cannot be reached"))
                ++n;
        return n;
    }
    QStringList connections_;
};

// Alice's copy stops beating (cut off), her lock lapses, bob opens the job,
// saves and closes it; alice's File/Save must not write over bob's work.
TEST_F(JobSaveGuardTest, ACopyWhoseLockLapsedIsRefusedAndKeepsItsWorkWhileTheColleaguesSaveStays)
{
    QSqlDatabase alice = connect("alice");
    ASSERT_TRUE(server::SaveJob(alice, server::JobSummary{"G-200", "Acme", "", "open", {}, 1}, sampleJob()).ok());
    openInWindow("alice", "G-200");
    server::OpenJobLink().keeper->Stop();
    lockExpiry(1);
    QThread::msleep(1300);

    QSqlDatabase bob = connect("bob");
    const QByteArray bobsWork = sampleJob() + "\n";
    bobSavesAndCloses(bob, "G-200", bobsWork);

    const QByteArray alicesWork = changeOpenJob("Alice's changes after the lapse");
    dlg.shown.clear();
    EXPECT_FALSE(server::SaveServerJob());
    ASSERT_EQ(dlg.shown.size(), 1u) << dlg.texts().join("|");
    EXPECT_TRUE(dlg.shown[0].text.startsWith("Job G-200 is NOT saved")) << dlg.shown[0].text;
    EXPECT_FALSE(dlg.shown[0].text.contains("saved there")) << dlg.shown[0].text;
    EXPECT_EQ(contentOnServer(bob, "G-200"), bobsWork) << "bob's work stays";
    EXPECT_TRUE(server::OpenJob().readOnly);
    EXPECT_FALSE(server::OpenJobBanner().isEmpty());
    EXPECT_TRUE(store::St().ProjectChanged);
    EXPECT_EQ(recoveredProject(server::OpenJob().recoveryPath), alicesWork);
    EXPECT_EQ(store::ProjectFileBytes(), alicesWork);

    // Kept as a project file (File/Save As): from then on the project is that file.
    const QString file = folder_.filePath("G-200 alice.RCK");
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(file, name, true).ok());
    server::LeaveReadOnlyJob();
    EXPECT_FALSE(server::ServerJobOpen());
    EXPECT_FALSE(server::OpenJobLink().keeper);
    EXPECT_EQ(testsupport::ReadFileBytes(file), alicesWork);
}

// The server's processes stopped where they are (SIGSTOP) while job G-300 is
// open: File/Save finds it so when the server was stopped before it, and a
// save under way finds it so at the commit. Either way the window thread
// keeps turning, the work is in the recovery file when the save returns, the
// user is told once, and the job is saved when the server goes on.
TEST_F(JobSaveGuardTest, AServerThatStopsAnsweringHoldsNeitherTheWindowThreadNorTheWork)
{
    testsupport::PgServer& pg = *SharedDatabase::pg();
    QSqlDatabase alice = connect("alice");
    ASSERT_TRUE(server::SaveJob(alice, server::JobSummary{"G-300", "Acme", "", "open", {}, 1}, sampleJob()).ok());
    server::SetCallDeadlineMs(1000);
    openInWindow("alice", "G-300");
    const server::ServerAddress address = *server::SharedAddress();

    for (const bool midSave : {false, true}) {
        SCOPED_TRACE(midSave ? "stopped in the middle of the save" : "stopped before File/Save");
        const QByteArray now = changeOpenJob(midSave ? "Written as the server stopped" : "Written after it stopped");
        dlg.shown.clear();
        std::unique_ptr<ResumeLater> safety;
        if (!midSave) {
            ASSERT_TRUE(pg.Freeze());
            safety = std::make_unique<ResumeLater>(pg, 8000);
        }
        bool ok = true;
        QElapsedTimer clock;
        clock.start();
        const qint64 stall = longestStall([&] {
            if (midSave) {
                const server::JobStep step = server::SaveOpenJobOffThread(address, store::Run().DataPath, [&] {
                    EXPECT_TRUE(pg.Freeze());
                    safety = std::make_unique<ResumeLater>(pg, 8000);
                });
                ok = step.ok;
            } else {
                ok = server::SaveServerJob();
            }
        });
        const qint64 took = clock.elapsed();
        std::cout << "longest stall of the window thread during the save: " << stall << " ms (the save took " << took
                  << " ms)\n";
        // On a quiet machine the longest stall is 9-15 ms (the goal is under
        // 100). A window thread that waited for the server would stall for the
        // call's whole deadline (1 s here) or the freeze (8 s), so the bound
        // below tells that apart while a loaded machine, or the sanitizer
        // build, may take a few scheduler slices more.
        EXPECT_LT(stall, 500) << "the window thread waited for the server";
        EXPECT_LT(took, 7000) << "the save waited past its deadline";
        EXPECT_FALSE(ok);
        EXPECT_TRUE(server::OpenJob().pendingSave);
        EXPECT_EQ(recoveredProject(server::OpenJob().recoveryPath), now) << "the work is in the recovery file at once";
        if (!midSave) {
            // The link finds the server stopped too: still one box.
            waitFor([] { return false; }, 1500);
            EXPECT_EQ(outageBoxes(), 1) << dlg.texts().join("|");
        }
        // The server goes on: the link is back and makes the save kept for later.
        safety.reset();
        ASSERT_TRUE(pg.Resume());
        ASSERT_TRUE(waitFor([] { return !server::OpenJob().pendingSave; }, 10000)) << dlg.texts().join("|");
        EXPECT_EQ(contentOnServer(alice, "G-300"), now);
        EXPECT_FALSE(store::St().ProjectChanged);
    }
}

// Erin edits the draft price list with a job of hers open: the confirmation
// that the list is published comes first, the question whether to re-price
// her job after it, never over it.
TEST_F(JobSaveGuardTest, ThePublishedConfirmationComesBeforeTheRepriceQuestion)
{
    QSqlDatabase erin = connect("erin");
    ASSERT_TRUE(server::SaveJob(erin, server::JobSummary{"G-400", "Acme", "", "open", {}, 1}, sampleJob()).ok());
    openInWindow("erin", "G-400");
    const platform::Outcome<catalogue::CatalogueData> draft = server::ReadDraftCatalogue(erin);
    ASSERT_TRUE(draft.ok()) << draft.Why();
    // Each box stays open a while, as a user reads it: the link's notice
    // arrives while the confirmation is open.
    dlg.whileOpen = [this](const platform::Message&) { waitFor([] { return false; }, 700); };
    dlg.answer(platform::Answer::Yes);                         // publish it now?
    dlg.answer(platform::Answer::No, "Re-price job G-400");    // asked after the confirmation
    EXPECT_TRUE(server::SaveAndPublishDraft(*draft));
    waitFor([this] { return dlg.pendingAnswers() == 0; }, 5000);
    dlg.whileOpen = {};
    int confirmation = -1, question = -1;
    for (int i = 0; i < int(dlg.shown.size()); ++i) {
        if (dlg.shown[i].text.contains("Re-price job G-400")) question = i;
        else if (dlg.shown[i].text.contains("is published")) confirmation = i;
    }
    ASSERT_GE(confirmation, 0) << dlg.texts().join("|");
    ASSERT_GT(question, confirmation) << dlg.texts().join("|");
    EXPECT_EQ(dlg.openUnder[question], 0) << "the question opened over the confirmation";
    EXPECT_TRUE(dlg.allUsed());
}

// The program's end with a shared job open and linked: the link ends while
// the application is still there, the lock is given back, nothing crashes.
// A run of this test executable is the program: the test below is its run.
const char* const ExitPortVariable = "SOUNDMASK_TEST_EXIT_PORT";

TEST(JobLinkAtExit, DISABLED_AJobOpenToTheEnd)
{
    const int port = qEnvironmentVariableIntValue(ExitPortVariable);
    ASSERT_GT(port, 0);
    QTemporaryDir folder;
    store::Run().AppPath = testpaths::AppDir();
    store::Run().DataPath = folder.path();
    ASSERT_TRUE(store::LoadProductData(testpaths::AppDir()).ok);
    const server::ServerAddress address{"alice", testsupport::PgServer::Host(), port, Database};
    // Its connection left open to the end, as the program leaves the windows' own.
    {
        platform::Outcome<QSqlDatabase> db = server::OpenServer(address, "exit-alice");
        ASSERT_TRUE(db.ok()) << db.Why().toStdString();
        ASSERT_TRUE(server::OpenServerJob(*db, "G-500", folder.path()).ok);
        ASSERT_NE(server::StartOpenJobLink(*db, 100), nullptr);
        changeOpenJob("Saved before the end");
        ASSERT_TRUE(server::SaveOpenJob(*db, folder.path()).ok);
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST_F(SharedDatabase, TheProgramsEndWithAJobOpenEndsItsLinkAndGivesTheLockBack)
{
    QSqlDatabase alice = Connect("alice");
    ASSERT_TRUE(server::SaveJob(alice, server::JobSummary{"G-500", "Acme", "", "open", {}, 1}, sampleJob()).ok());
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(ExitPortVariable, QString::number(pg()->Port()));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_also_run_disabled_tests", "--gtest_filter=JobLinkAtExit.DISABLED_AJobOpenToTheEnd"});
        ASSERT_TRUE(program.waitForFinished(60000));
        const QString out = QString::fromUtf8(program.readAll());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << out;
        EXPECT_EQ(program.exitCode(), 0) << out;
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out;
        QSqlDatabase bob = Connect("bob");
        EXPECT_TRUE(server::TakeLock(bob, "G-500", "bob-copy")->taken) << "the lock was given back at the end";
        ASSERT_TRUE(server::ReleaseLock(bob, "G-500", "bob-copy").ok());
    }
}

} // namespace job_save_guard_test
