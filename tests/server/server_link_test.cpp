// The open job's link to the server (LockKeeper on its own thread) against a
// real PostgreSQL 15 server: a server that is gone, or that takes the
// connection and never answers, never holds the window thread; the notices
// of published price lists come again after the server is back; a save kept
// while the server was gone is made when it answers again; a published price
// list is asked about in the open job's window before anything is re-priced.
#include <QElapsedTimer>
#include <iostream>
#include <QFile>
#include <QThread>
#include <QTimer>

#include "costing/cost_table.h"
#include "costing/pricing.h"
#include "server/job_list_rules.h"
#include "server/job_locks.h"
#include "server/job_session.h"
#include "server/jobs.h"
#include "server/server_window_fixture.h"
#include "server/shared_database_choice.h"
#include "server/ui/job_list_window.h"
#include "server/ui/open_job_link.h"
#include "store/clear_project.h"
#include "store/program_settings.h"
#include "store/project_file.h"
#include "store/recovery.h"
#include "store/store.h"
#include "support/golden.h"
#include "support/qstring_print.h"
#include "server/qt_stream.h"
#include "support/sample_projects.h"
#include "support/window_test.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace servertest;
using platform::Answer;
namespace user = platform::user;

namespace {

// A server that takes connections on `port` (the kernel completes them) and
// never answers, as a machine that hangs does.
class SilentServer {
public:
    explicit SilentServer(int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        listening_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 64) == 0;
    }
    ~SilentServer() { Close(); }
    bool Listening() const { return listening_; }
    void Close()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    bool listening_ = false;
};

// The longest time the window thread's event loop went without turning
// while `during` ran it (a 5 ms timer's longest gap), in milliseconds.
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

// Runs the event loop for `ms`.
void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A double of every price in the draft, then published by erin.
int publishDoubledPrices(QSqlDatabase& erin)
{
    QSqlQuery dbl(erin);
    EXPECT_TRUE(dbl.exec("UPDATE soundmask_price_rows SET cells = cells"
                         " || jsonb_build_object('List', (cells->>'List')::float8 * 2)"
                         " || jsonb_build_object('Dealer', (cells->>'Dealer')::float8 * 2)"
                         " || jsonb_build_object('Direct', (cells->>'Direct')::float8 * 2)"
                         " WHERE version = 0 AND cells ? 'Dealer'"));
    const platform::Outcome<int> v = server::PublishDraft(erin);
    EXPECT_TRUE(v.ok()) << v.Why().toStdString();
    return v ? *v : 0;
}

double equipmentTotal()
{
    costing::CostTable t;
    store::ProjectRecord wk = store::Prj();
    const costing::PricingResult r = costing::ComputeCostsAndPrices(t, wk, store::Cat(), wk.PriceLevel);
    EXPECT_TRUE(r.ok);
    return t.EquipmentSubCost;
}

TEST_F(SharedDatabase, TheHeartbeatNeverHoldsTheWindowThreadAndTheNoticesComeBackWithTheServer)
{
    QSqlDatabase alice = Connect("alice");
    ASSERT_TRUE(server::SaveJob(alice, server::JobSummary{"L-100", "c", "", "open", {}, 0}, "x").ok());
    ASSERT_TRUE(server::TakeLock(alice, "L-100", "alice-link")->taken);
    server::LockKeeper keeper(alice.connectionName(), "L-100", "alice-link", 100);
    keeper.ListenForPriceLists();
    int unreachable = 0, back = 0, lost = 0;
    QList<int> told;
    QObject::connect(&keeper, &server::LockKeeper::unreachable, [&] { ++unreachable; });
    QObject::connect(&keeper, &server::LockKeeper::back, [&] { ++back; });
    QObject::connect(&keeper, &server::LockKeeper::lost, [&] { ++lost; });
    QObject::connect(&keeper, &server::LockKeeper::published, [&](int v) { told << v; });
    runFor(400);
    EXPECT_TRUE(keeper.Reachable());

    // The server gone, then in its place one that takes connections and never
    // answers (a machine that hangs): each reconnection waits its two seconds.
    ASSERT_TRUE(pg()->Stop(true));
    SilentServer silent(pg()->Port());
    ASSERT_TRUE(silent.Listening());
    {
        QElapsedTimer probe;
        probe.start();
        EXPECT_FALSE(server::OpenServer(address("alice"), "probe", 2).ok());
        EXPECT_GE(probe.elapsed(), 1500) << "the silent server does not hold a connection";
    }
    ASSERT_TRUE(waitFor([&] { return unreachable > 0; }, 5000));
    // Two windows, each longer than a connection's wait: a wait on the window
    // thread shows in both as most of its two seconds; a busy machine's
    // scheduling (a tenth of a second seen under a full test run) hardly
    // twice, and never that long.
    const qint64 stall = qMin(longestStall([] { runFor(2500); }), longestStall([] { runFor(2500); }));
    EXPECT_LT(stall, 500) << "the window thread waited for the server";
    std::cout << "longest stall of the window thread: " << stall << " ms\n";
    EXPECT_EQ(unreachable, 1) << "told once an outage";
    EXPECT_FALSE(keeper.Reachable());
    EXPECT_TRUE(keeper.Running());

    // The server back: the link connects again, keeps the lock and listens again.
    silent.Close();
    ASSERT_TRUE(pg()->Start()) << pg()->Problem().toStdString();
    ASSERT_TRUE(waitFor([&] { return back > 0; }, 8000));
    EXPECT_TRUE(keeper.Reachable());
    EXPECT_EQ(lost, 0);
    QSqlDatabase bob = Connect("bob");
    EXPECT_FALSE(server::TakeLock(bob, "L-100", "bob-1")->taken) << "the lock was kept";
    QSqlDatabase erin = Connect("erin");
    QElapsedTimer clock;
    clock.start();
    const platform::Outcome<int> v = server::PublishDraft(erin);
    ASSERT_TRUE(v.ok()) << v.Why();
    ASSERT_TRUE(waitFor([&] { return told.contains(*v); }, 2000)) << "no notice after the reconnection";
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST_F(SharedDatabase, AListPublishedBeforeTheLinkSubscribedIsToldOnce)
{
    QSqlDatabase alice = Connect("alice");
    const platform::Outcome<int> seen = server::LatestPriceList(alice);
    ASSERT_TRUE(seen.ok()) << seen.Why();
    // Published after the job was opened, before its link has subscribed.
    QSqlDatabase erin = Connect("erin");
    const platform::Outcome<int> v = server::PublishDraft(erin);
    ASSERT_TRUE(v.ok()) << v.Why();
    struct Case {
        int known;
        QList<int> told;
    };
    for (const Case& c : {Case{*seen, {*v}}, Case{*v, {}}, Case{-1, {}}}) {
        SCOPED_TRACE(c.known);
        server::LockKeeper keeper(alice.connectionName(), "", "alice-link", 100);
        QList<int> told;
        QObject::connect(&keeper, &server::LockKeeper::published, [&](int p) { told << p; });
        keeper.ListenForPriceLists(c.known);
        if (!c.told.isEmpty()) ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }, 5000));
        runFor(500);
        EXPECT_EQ(told, c.told);
    }
}

// A list published while the link subscribes may be seen twice, by its
// notice and by the look for lists newer than the known one (seen under the
// sanitizers: the job's user was asked twice): it is told once. The rounds
// publish at different moments of the subscription.
TEST_F(SharedDatabase, AListPublishedWhileTheLinkSubscribesIsToldOnce)
{
    QSqlDatabase alice = Connect("alice");
    QSqlDatabase erin = Connect("erin");
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const platform::Outcome<int> seen = server::LatestPriceList(alice);
        ASSERT_TRUE(seen.ok()) << seen.Why();
        server::LockKeeper keeper(alice.connectionName(), "", "alice-link", 100);
        QList<int> told;
        QObject::connect(&keeper, &server::LockKeeper::published, [&](int p) { told << p; });
        keeper.ListenForPriceLists(*seen);
        // the subscription is made on the link's thread meanwhile
        QThread::usleep(200 * round);
        const platform::Outcome<int> v = server::PublishDraft(erin);
        ASSERT_TRUE(v.ok()) << v.Why();
        ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }, 5000));
        runFor(150);
        EXPECT_EQ(told, QList<int>{*v});
    }
}

TEST_F(SharedDatabase, AnEndedLinkReleasesTheLockOnlyWhenAskedTo)
{
    QSqlDatabase alice = Connect("alice");
    QSqlDatabase bob = Connect("bob");
    for (const char* job : {"L-200", "L-201"}) {
        ASSERT_TRUE(server::SaveJob(alice, server::JobSummary{job, "c", "", "open", {}, 0}, "x").ok());
        ASSERT_TRUE(server::TakeLock(alice, job, "alice-link")->taken);
    }
    {
        server::LockKeeper released(alice.connectionName(), "L-200", "alice-link", 100);
        server::LockKeeper kept(alice.connectionName(), "L-201", "alice-link", 100);
        runFor(300);
        released.Release();
    }
    EXPECT_TRUE(server::TakeLock(bob, "L-200", "bob-1")->taken);
    EXPECT_FALSE(server::TakeLock(bob, "L-201", "bob-1")->taken) << "a lock left as a killed copy leaves it";
}

TEST_F(SharedDatabase, AProjectChangeEndsTheOpenJobsLinkAndFreesItsLock)
{
    QSqlDatabase alice = Connect("alice");
    QSqlDatabase bob = Connect("bob");
    const QByteArray file = testsupport::ReadFileBytes(testsupport::SamplePath(testsupport::Sample::SmallRack));
    ASSERT_TRUE(server::SaveJob(alice, server::JobSummary{"L-300", "c", "", "open", {}, 1}, file).ok());
    ASSERT_TRUE(server::OpenServerJob(alice, "L-300", folder()).ok);
    ASSERT_NE(server::StartOpenJobLink(alice, 100), nullptr);
    EXPECT_FALSE(server::TakeLock(bob, "L-300", "bob-1")->taken);
    (void)store::ChangeProject(folder());
    EXPECT_FALSE(server::OpenJobLink().keeper);
    EXPECT_TRUE(server::TakeLock(bob, "L-300", "bob-1")->taken);
    // A read-only job has no link.
    ASSERT_TRUE(server::OpenServerJob(alice, "L-300", folder()).ok);
    EXPECT_TRUE(server::OpenJob().readOnly);
    EXPECT_EQ(server::StartOpenJobLink(alice, 100), nullptr);
}

// The Shared Jobs window's job, its link and the program's File/Save.
class OpenJobLinkTest : public ServerWindowTest {
protected:
    void SetUp() override
    {
        ServerWindowTest::SetUp();
        if (setUpStopped()) return;
        dlg.setAutoOk(true);
    }
    void TearDown() override
    {
        (void)store::ChangeProject(folder_.path());  // ends the link
        for (const QString& c : connections_) server::CloseServer(c);
        ServerWindowTest::TearDown();
    }
    QSqlDatabase connect(const QString& user)
    {
        const QString name = user + "-link-" + QString::number(connections_.size());
        platform::Outcome<QSqlDatabase> db = server::OpenServer(SharedDatabase::address(user), name);
        EXPECT_TRUE(db.ok()) << db.Why().toStdString();
        connections_ << name;
        return db ? *db : QSqlDatabase();
    }
    // Opens job `number` in the Shared Jobs window as `user`, beating every 100 ms.
    void openInWindow(const QString& user, const QString& number, int* changes)
    {
        chooseServer(user);
        server::OpenJobListWindow([] { return true; }, [](const QString&) {}, [changes] { ++*changes; });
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
    QStringList connections_;
};

TEST_F(OpenJobLinkTest, ASaveMadeWhileTheServerIsGoneIsMadeThereWhenItIsBack)
{
    QSqlDatabase alice = connect("alice");
    const QByteArray file = testsupport::ReadFileBytes(testsupport::SamplePath(testsupport::Sample::SmallRack));
    ASSERT_TRUE(server::SaveJob(alice, server::JobSummary{"K-100", "Acme", "", "open", {}, 1}, file).ok());
    int changes = 0;
    openInWindow("alice", "K-100", &changes);

    store::Prj().ClientData[8] = "Written while the server was away";
    store::St().ProjectChanged = true;
    const QByteArray now = store::ProjectFileBytes();
    ASSERT_TRUE(SharedDatabase::pg()->Stop(true));
    ASSERT_TRUE(waitFor([&] { return dlg.texts().join("|").contains("The shared database does not answer."); }, 3000))
        << dlg.texts().join("|");
    const std::size_t told = dlg.shown.size();
    EXPECT_FALSE(server::SaveServerJob());  // File/Save
    // One box an outage: the user was told saves are made when the server is back.
    EXPECT_EQ(dlg.shown.size(), told) << dlg.texts().join("|");
    EXPECT_TRUE(dlg.texts().last().contains("A save made meanwhile is made on the server when it is back."))
        << dlg.texts().last();
    EXPECT_TRUE(server::OpenJob().pendingSave);
    const QString recovery = server::OpenJob().recoveryPath;
    ASSERT_TRUE(QFile::exists(recovery));
    EXPECT_EQ(store::ReadRecoveryText(testsupport::ReadFileBytes(recovery))->project, now);

    ASSERT_TRUE(SharedDatabase::pg()->Start());
    ASSERT_TRUE(waitFor([&] { return !server::OpenJob().pendingSave; }, 8000)) << dlg.texts().join("|");
    EXPECT_EQ(dlg.texts().last(), "The shared database answers again: job K-100 is saved there.");
    EXPECT_FALSE(store::St().ProjectChanged);
    EXPECT_FALSE(QFile::exists(recovery));
    EXPECT_GT(changes, 0);
    QSqlDatabase bob = connect("bob");
    EXPECT_EQ(server::ReadJob(bob, "K-100")->content, now);
    EXPECT_FALSE(server::TakeLock(bob, "K-100", "bob-1")->taken) << "alice still holds it";
}

TEST_F(OpenJobLinkTest, APublishedPriceListIsAskedAboutBeforeTheOpenJobIsRepriced)
{
    // Alice's saved job, priced with the list of its day; bob opens it in his window.
    QSqlDatabase alice = connect("alice");
    const QByteArray file = testsupport::ReadFileBytes(testsupport::SamplePath(testsupport::Sample::LargeDesign));
    const platform::Outcome<int> pricedWith = server::LatestPriceList(alice);
    ASSERT_TRUE(pricedWith.ok());
    ASSERT_TRUE(server::SaveJob(alice, server::JobSummary{"K-200", "Acme", "", "quoted", {}, *pricedWith}, file).ok());
    int changes = 0;
    openInWindow("bob", "K-200", &changes);
    const double total = equipmentTotal();
    ASSERT_GT(total, 0);

    // Kept: nothing changes, the job stays as saved.
    QSqlDatabase erin = connect("erin");
    dlg.answer(Answer::No, "Re-price job K-200 with it?");
    const int first = publishDoubledPrices(erin);
    ASSERT_TRUE(waitFor([&] { return dlg.pendingAnswers() == 0; }, 10000)) << "not asked within 10 s";
    const platform::Message asked = dlg.shown.back();
    EXPECT_EQ(asked.yesCaption, "Re-price now");
    EXPECT_EQ(asked.noCaption, "Keep the prices this job was priced with");
    EXPECT_EQ(asked.text, QString("Price list %1 is published. Re-price job K-200 with it? It is priced with price list %2.")
                              .arg(first).arg(*pricedWith));
    EXPECT_EQ(server::OpenJob().priceListVersion, *pricedWith);
    EXPECT_DOUBLE_EQ(equipmentTotal(), total);
    EXPECT_FALSE(store::St().ProjectChanged);
    EXPECT_EQ(server::ReadJob(alice, "K-200")->summary.priceListVersion, *pricedWith);

    // Re-priced on purpose: the new prices, the job changed (saved when bob saves it).
    dlg.answer(Answer::Yes, "Re-price job K-200 with it?");
    const int second = publishDoubledPrices(erin);
    ASSERT_TRUE(waitFor([&] { return dlg.pendingAnswers() == 0; }, 10000)) << "not asked within 10 s";
    ASSERT_TRUE(waitFor([&] { return server::OpenJob().priceListVersion == second; }, 10000));
    EXPECT_GT(equipmentTotal(), 3 * total);
    EXPECT_TRUE(store::St().ProjectChanged);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(server::ReadJob(alice, "K-200")->summary.priceListVersion, *pricedWith) << "not saved yet";
    EXPECT_TRUE(server::SaveServerJob());
    EXPECT_EQ(server::ReadJob(alice, "K-200")->summary.priceListVersion, second);
}

} // namespace
