// The shared database against a real PostgreSQL 15 server: the schema and
// roles, jobs saved and opened with the project file's bytes, locks between
// two estimators, published price lists, and a save the server does not
// finish.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>

#include <tuple>

#include "costing/cost_table.h"
#include "costing/pricing.h"
#include "server/job_locks.h"
#include "server/job_session.h"
#include "server/jobs.h"
#include "server/server_setup.h"
#include "server/server_fixture.h"
#include "store/clear_project.h"
#include "store/project_file.h"
#include "store/recovery.h"
#include "store/store.h"
#include "support/golden.h"
#include "support/qstring_print.h"
#include "server/qt_stream.h"
#include "support/sample_projects.h"

using namespace servertest;

namespace {

// The sample project with an extension block of a tag nobody registered
// (kept and written back as it is): the bytes a job must carry whole.
QByteArray sampleWithBlock()
{
    QByteArray bytes = testsupport::ReadFileBytes(testsupport::SamplePath(testsupport::Sample::LargeDesign));
    if (bytes.contains("[EXTENSIONS 1]")) return bytes;
    return bytes + "[EXTENSIONS 1]\r\nFLOOR.MAP v=2 sheet=\"A-101\" levels=1,2,3\r\n[END]\r\n";
}

void loadBytes(const QByteArray& bytes, const QString& folder)
{
    (void)store::ChangeProject(folder);
    QString name;
    ASSERT_TRUE(store::LoadProjectData(bytes, "sample", name).ok());
}

QByteArray contentOnServer(QSqlDatabase& db, const QString& number)
{
    platform::Outcome<server::Job> j = server::ReadJob(db, number);
    EXPECT_TRUE(j.ok()) << j.Why().toStdString();
    return j ? j->content : QByteArray();
}

// The equipment total of the project data priced with the catalogue in the store.
double sharedEquipmentTotal()
{
    costing::CostTable t;
    store::ProjectRecord wk = store::Prj();
    const costing::PricingResult r = costing::ComputeCostsAndPrices(t, wk, store::Cat(), wk.PriceLevel);
    EXPECT_TRUE(r.ok);
    return t.EquipmentSubCost;
}

TEST_F(SharedDatabase, SetupIsIdempotentAndMakesTheRoles)
{
    QSqlDatabase db = Connect("postgres");
    const platform::Outcome<QStringList> again = server::SetupSchema(db, Database);
    ASSERT_TRUE(again.ok()) << again.Why();
    EXPECT_TRUE(again->contains("The table soundmask_jobs is already there.")) << again->join('\n');
    EXPECT_TRUE(again->contains("The role soundmask_admin is already there.")) << again->join('\n');
    EXPECT_FALSE(again->join('\n').contains("Made the"));
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT count(*) FROM pg_roles WHERE rolname LIKE 'soundmask\\_%'") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    EXPECT_EQ(server::LatestPriceList(db).value(), server::LatestPriceList(db).value());
    // A name that is no plain name never reaches a statement.
    const platform::Outcome<QStringList> bad = server::SetupSchema(db, "x\"; DROP TABLE soundmask_jobs; --");
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(server::SchemaPresent(db));
}

TEST_F(SharedDatabase, AJobHoldsTheProjectFilesBytesAndTheListShowsIt)
{
    QSqlDatabase alice = Connect("alice");
    const QByteArray file = sampleWithBlock();
    loadBytes(file, folder());
    ASSERT_EQ(store::ProjectFileBytes(), file) << "the sample is written back byte for byte";
    const server::JobStep saved = server::SaveAsServerJob(alice, "J-100", folder());
    ASSERT_TRUE(saved.ok) << saved.message.text;
    EXPECT_EQ(contentOnServer(alice, "J-100"), file);

    // Opened elsewhere: the same project data, the same bytes again.
    QSqlDatabase bob = Connect("bob");
    (void)store::ChangeProject(folder());
    const server::JobStep opened = server::OpenServerJob(bob, "J-100", folder());
    ASSERT_TRUE(opened.ok) << opened.message.text;
    EXPECT_EQ(store::ProjectFileBytes(), file);
    EXPECT_TRUE(server::OpenJob().readOnly) << "alice still holds it";

    const platform::Outcome<QList<server::JobSummary>> list = server::ListJobs(bob);
    ASSERT_TRUE(list.ok()) << list.Why();
    const auto it = std::find_if(list->begin(), list->end(), [](const server::JobSummary& s) { return s.number == "J-100"; });
    ASSERT_NE(it, list->end());
    EXPECT_EQ(it->client, store::Prj().ClientData[1]);
    EXPECT_EQ(it->estimator, "alice");
    EXPECT_EQ(it->status, "open");
    EXPECT_GE(it->priceListVersion, 1);
    EXPECT_LE(std::abs(it->lastChange.secsTo(QDateTime::currentDateTimeUtc())), 60);

    // Out as an .RCK file and in again as another job: the same bytes.
    const QString path = folder() + "/J-100.RCK";
    ASSERT_TRUE(server::ExportJobFile(bob, "J-100", path).ok);
    EXPECT_EQ(testsupport::ReadFileBytes(path), file);
    const server::JobStep imported = server::ImportJobFile(bob, path, "J-101", folder());
    ASSERT_TRUE(imported.ok) << imported.message.text;
    EXPECT_EQ(contentOnServer(alice, "J-101"), file);
    // A file that is no project is refused and stores nothing.
    QFile junk(folder() + "/junk.RCK");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a project\n");
    junk.close();
    EXPECT_FALSE(server::ImportJobFile(bob, junk.fileName(), "J-102", folder()).ok);
    EXPECT_FALSE(server::ReadJob(bob, "J-102").ok());
}

TEST_F(SharedDatabase, TextsFromOutsideAreValuesNeverStatements)
{
    QSqlDatabase alice = Connect("alice");
    const QString number = "7'); DROP TABLE soundmask_jobs; --";
    server::JobSummary s{number, "O'Brien \"& Sons\"; DELETE FROM soundmask_locks", "", "open", {}, 0};
    ASSERT_TRUE(server::SaveJob(alice, s, QByteArray("bytes\0with nul", 14)).ok());
    EXPECT_EQ(server::ReadJob(alice, number)->content, QByteArray("bytes\0with nul", 14));
    const platform::Outcome<server::Job> back = server::ReadJob(alice, number);
    ASSERT_TRUE(back.ok()) << back.Why();
    EXPECT_EQ(back->summary.client, s.client);
    EXPECT_TRUE(server::SchemaPresent(alice));
    // A status or number the table cannot hold is refused before the server.
    s.status = "won";
    EXPECT_EQ(server::SaveJob(alice, s, "x").kind, server::SaveResult::Kind::Refused);
    s.status = "open";
    s.number = QString(65, 'x');
    EXPECT_EQ(server::SaveJob(alice, s, "x").kind, server::SaveResult::Kind::Refused);
}

TEST_F(SharedDatabase, TheSecondOpenerGetsTheJobReadOnlyWithTheHoldersName)
{
    QSqlDatabase alice = Connect("alice");
    loadBytes(sampleWithBlock(), folder());
    ASSERT_TRUE(server::SaveAsServerJob(alice, "J-200", folder()).ok);
    const QByteArray before = contentOnServer(alice, "J-200");

    QSqlDatabase bob = Connect("bob");
    const server::JobStep opened = server::OpenServerJob(bob, "J-200", folder());
    ASSERT_TRUE(opened.ok) << opened.message.text;
    EXPECT_TRUE(server::OpenJob().readOnly);
    EXPECT_TRUE(server::OpenJob().banner.startsWith("Job J-200 is open for editing by alice since ")) << server::OpenJob().banner;
    EXPECT_EQ(opened.message.text, server::OpenJob().banner);
    EXPECT_FALSE(server::SaveOpenJob(bob, folder()).ok);

    // Not only the program: the server refuses bob's write of the job.
    const server::SaveResult forced = server::SaveJob(bob, server::JobSummary{"J-200", "x", "", "open", {}, 1}, "other");
    EXPECT_EQ(forced.kind, server::SaveResult::Kind::Refused);
    EXPECT_TRUE(forced.why.contains("open for editing by alice")) << forced.why;
    EXPECT_EQ(contentOnServer(alice, "J-200"), before);

    // Bob may not break the lock; the administrator may, and bob then takes it.
    EXPECT_FALSE(server::BreakLock(bob, "J-200").ok());
    QSqlDatabase adam = Connect("adam");
    const platform::Outcome<bool> broken = server::BreakLock(adam, "J-200");
    ASSERT_TRUE(broken.ok()) << broken.Why();
    EXPECT_TRUE(*broken);
    EXPECT_TRUE(server::TakeLock(bob, "J-200", "bob's copy")->taken);
    EXPECT_FALSE(server::BeatLock(alice, "J-200", server::InstanceName()).value()) << "alice is told she lost it";
}

TEST_F(SharedDatabase, ASilentHoldersLockLapsesAndABeatingOneIsKept)
{
    setLockExpiry(2);
    QSqlDatabase alice = Connect("alice");
    QSqlDatabase bob = Connect("bob");
    ASSERT_TRUE(server::SaveJob(alice, server::JobSummary{"J-300", "c", "", "open", {}, 0}, "x").ok());
    ASSERT_TRUE(server::SaveJob(alice, server::JobSummary{"J-301", "c", "", "open", {}, 0}, "x").ok());
    ASSERT_TRUE(server::TakeLock(alice, "J-300", "alice-1")->taken);
    ASSERT_TRUE(server::TakeLock(alice, "J-301", "alice-1")->taken);
    // J-301 beats every 300 ms; J-300 is left as a killed copy leaves it.
    server::LockKeeper keeper(alice.connectionName(), "J-301", "alice-1", 300);
    int lost = 0;
    QObject::connect(&keeper, &server::LockKeeper::lost, [&] { ++lost; });

    const server::LockAnswer first = server::TakeLock(bob, "J-300", "bob-1").value();
    EXPECT_FALSE(first.taken);
    EXPECT_EQ(first.holder, "alice");
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitFor([&] { return server::TakeLock(bob, "J-300", "bob-1")->taken; }, 6000));
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_FALSE(server::TakeLock(bob, "J-301", "bob-1")->taken) << "a beating holder keeps its lock";
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(server::BeatLock(alice, "J-300", "alice-1").value());
}

TEST_F(SharedDatabase, AKilledHoldersLockLapsesWithinAMinuteAtTheRealFigures)
{
    // Another copy of the program's role: a process holding the lock that is
    // killed, never releasing it; the real heartbeat and expiry.
    QSqlDatabase alice = Connect("alice");
    QSqlDatabase bob = Connect("bob");
    ASSERT_TRUE(server::SaveJob(alice, server::JobSummary{"J-350", "c", "", "open", {}, 0}, "x").ok());
    {
        server::LockKeeper keeper(alice.connectionName(), "J-350", "alice-killed");
        EXPECT_EQ(keeper.DefaultIntervalMs(), 15000);
        ASSERT_TRUE(server::TakeLock(alice, "J-350", "alice-killed")->taken);
    }
    server::CloseServer(alice.connectionName());  // the process is gone without a word
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(server::TakeLock(bob, "J-350", "bob-1")->taken);
    ASSERT_TRUE(waitFor([&] { return server::TakeLock(bob, "J-350", "bob-1")->taken; }, 60000, 500));
    EXPECT_LT(clock.elapsed(), 60000);
    EXPECT_GE(clock.elapsed(), 40000) << "not before the expiry";
}

TEST_F(SharedDatabase, ASoldJobIsReadOnlyForEveryone)
{
    QSqlDatabase alice = Connect("alice");
    loadBytes(sampleWithBlock(), folder());
    ASSERT_TRUE(server::SaveAsServerJob(alice, "J-400", folder()).ok);
    server::OpenJob().status = "sold";
    ASSERT_TRUE(server::SaveOpenJob(alice, folder()).ok);
    const QByteArray sold = contentOnServer(alice, "J-400");

    for (const char* user : {"alice", "bob", "adam", "postgres"}) {
        QSqlDatabase db = Connect(user);
        const server::SaveResult r = server::SaveJob(db, server::JobSummary{"J-400", "x", "", "open", {}, 1}, "changed");
        EXPECT_EQ(r.kind, server::SaveResult::Kind::Refused) << user;
        EXPECT_TRUE(r.why.contains("is sold and read-only")) << user << ": " << r.why;
    }
    QSqlDatabase adam = Connect("adam");
    QSqlQuery del(adam);
    del.prepare("DELETE FROM soundmask_jobs WHERE number = ?");
    del.addBindValue("J-400");
    EXPECT_FALSE(del.exec());
    EXPECT_EQ(contentOnServer(alice, "J-400"), sold);

    QSqlDatabase bob = Connect("bob");
    ASSERT_TRUE(server::OpenServerJob(bob, "J-400", folder()).ok);
    EXPECT_TRUE(server::OpenJob().readOnly);
    EXPECT_EQ(server::OpenJob().banner, "Job J-400 is sold: it is shown read-only.");
}

TEST_F(SharedDatabase, AnEstimatorCannotChangeThePriceListTheServerRefuses)
{
    QSqlDatabase bob = Connect("bob");
    EXPECT_FALSE(server::SetDraftCell(bob, "tblSpeaker", 1, "Dealer", 1.0).ok());
    const platform::Outcome<int> pub = server::PublishDraft(bob);
    EXPECT_FALSE(pub.ok());
    EXPECT_TRUE(pub.Why().contains("permission denied for function soundmask_publish_price_list")) << pub.Why();
    for (const char* sql : {"UPDATE soundmask_price_rows SET cells = '{}' WHERE version = 0",
                            "DELETE FROM soundmask_price_rows",
                            "INSERT INTO soundmask_price_lists (version, status) VALUES (99, 'published')",
                            "UPDATE soundmask_settings SET value = 1",
                            "UPDATE soundmask_locks SET heartbeat = now()"}) {
        QSqlQuery q(bob);
        EXPECT_FALSE(q.exec(sql)) << sql;
        EXPECT_TRUE(q.lastError().databaseText().contains("permission denied")) << sql << ": " << q.lastError().databaseText();
    }
    // The editor changes the draft, never a published list.
    QSqlDatabase erin = Connect("erin");
    const platform::Outcome<bool> set = server::SetDraftCell(erin, "tblSpeaker", 1, "Dealer", 123.0);
    EXPECT_TRUE(set.ok()) << set.Why();
    QSqlQuery q(erin);
    ASSERT_TRUE(q.exec("UPDATE soundmask_price_rows SET cells = '{}' WHERE version = 1"));
    EXPECT_EQ(q.numRowsAffected(), 0);
    EXPECT_FALSE(server::SetDraftCell(erin, "tblSpeaker", 1, "Bad\"Name", 1.0).ok());
    EXPECT_TRUE(server::ReadPriceList(erin, 1).ok());
}

// The firm's labour units and crew rate are part of the price list: an
// editor's change of them in the draft is published with the rest.
// Every price of the draft price list doubled (as the price-list editor `db`).
void doubleEveryDraftPrice(QSqlDatabase& db)
{
    QSqlQuery dbl(db);
    ASSERT_TRUE(dbl.exec("UPDATE soundmask_price_rows SET cells = cells"
                         " || jsonb_build_object('List', (cells->>'List')::float8 * 2)"
                         " || jsonb_build_object('Dealer', (cells->>'Dealer')::float8 * 2)"
                         " || jsonb_build_object('Direct', (cells->>'Direct')::float8 * 2)"
                         " WHERE version = 0 AND cells ? 'Dealer'"))
        << dbl.lastError().text();
}

TEST_F(SharedDatabase, AProjectFileOpenedAfterAJobIsPricedWithTheProgramsOwnCatalogue)
{
    const QString file = testsupport::SamplePath(testsupport::Sample::LargeDesign);
    loadBytes(testsupport::ReadFileBytes(file), folder());
    const double own = sharedEquipmentTotal();
    const QDate ownTerm = store::Run().PriceTermDate;
    ASSERT_GT(own, 0);

    QSqlDatabase erin = Connect("erin");
    doubleEveryDraftPrice(erin);
    const platform::Outcome<int> doubled = server::PublishDraft(erin);
    ASSERT_TRUE(doubled.ok()) << doubled.Why();

    // Saved as a job: priced with the newest price list from then on.
    QSqlDatabase alice = Connect("alice");
    ASSERT_TRUE(server::SaveAsServerJob(alice, "J-700", folder()).ok);
    EXPECT_EQ(server::OpenJob().priceListVersion, *doubled);
    EXPECT_GT(sharedEquipmentTotal(), 1.5 * own);
    server::CloseServerJob(alice);

    // File/Open's project change after the job: the program's own prices.
    loadBytes(testsupport::ReadFileBytes(file), folder());
    EXPECT_TRUE(server::OpenJob().number.isEmpty());
    EXPECT_DOUBLE_EQ(sharedEquipmentTotal(), own);
    EXPECT_EQ(store::Run().PriceTermDate, ownTerm);

    // Opening the job again takes its price list; a new project after it the
    // program's prices again.
    ASSERT_TRUE(server::OpenServerJob(alice, "J-700", folder()).ok);
    EXPECT_GT(sharedEquipmentTotal(), 1.5 * own);
    server::CloseServerJob(alice);
    (void)store::ChangeProject(folder());
    QString name;
    ASSERT_TRUE(store::LoadProjectData(testsupport::ReadFileBytes(file), "sample", name).ok());
    EXPECT_DOUBLE_EQ(sharedEquipmentTotal(), own);

    // A file imported as a job is priced with the newest price list.
    ASSERT_TRUE(server::ImportJobFile(alice, file, "J-701", folder()).ok);
    EXPECT_EQ(server::OpenJob().priceListVersion, *doubled);
    EXPECT_GT(sharedEquipmentTotal(), 1.5 * own);
    EXPECT_FALSE(server::PriceListNote().isEmpty());
}

TEST_F(SharedDatabase, TheLabourUnitsTravelWithThePublishedPriceList)
{
    QSqlDatabase erin = Connect("erin");
    for (const auto& [table, row, column, value] :
         {std::tuple{"tblLabour", 1, "Difficult", 0.8}, std::tuple{"tblLabourRate", 1, "CrewRate", 92.5}}) {
        const platform::Outcome<bool> set = server::SetDraftCell(erin, table, row, column, value);
        ASSERT_TRUE(set.ok()) << table << ": " << set.Why().toStdString();
    }
    const platform::Outcome<int> v = server::PublishDraft(erin);
    ASSERT_TRUE(v.ok()) << v.Why().toStdString();
    const platform::Outcome<server::PriceList> list = server::ReadPriceList(erin, *v);
    ASSERT_TRUE(list.ok()) << list.Why().toStdString();
    const store::LabourTable& units = list->catalogue.Labour;
    EXPECT_FLOAT_EQ(units.hours[store::LabourSpeaker - 1][1], 0.8f);
    EXPECT_FLOAT_EQ(units.crewRate, 92.5f);
    // the rows not changed as the shipped catalogue holds them
    EXPECT_EQ(units.hours[store::LabourCable100Ft - 1], store::DefaultLabourTable().hours[store::LabourCable100Ft - 1]);
}

TEST_F(SharedDatabase, APublishReachesTheOtherCopyWithinTwoSecondsAndChangesNoSavedTotal)
{
    QSqlDatabase alice = Connect("alice");
    loadBytes(testsupport::ReadFileBytes(testsupport::SamplePath(testsupport::Sample::LargeDesign)), folder());
    ASSERT_TRUE(server::SaveAsServerJob(alice, "J-500", folder()).ok);
    const int pricedWith = server::OpenJob().priceListVersion;
    ASSERT_GE(pricedWith, 1);
    ASSERT_TRUE(server::OpenServerJob(alice, "J-500", folder()).ok);
    const double total = sharedEquipmentTotal();
    ASSERT_GT(total, 0);

    QSqlDatabase bob = Connect("bob");
    server::PriceListWatcher watcher;
    QString why;
    ASSERT_TRUE(watcher.Watch(bob, &why)) << why;
    QList<int> told;
    QObject::connect(&watcher, &server::PriceListWatcher::published, [&](int v) { told << v; });

    // Every price doubled in the draft, then published.
    QSqlDatabase erin = Connect("erin");
    doubleEveryDraftPrice(erin);
    QElapsedTimer clock;
    clock.start();
    const platform::Outcome<int> v = server::PublishDraft(erin);
    ASSERT_TRUE(v.ok()) << v.Why();
    ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }, 2000)) << "no notice within 2 s";
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(told.first(), *v);

    // The open job is asked about, not re-priced.
    const platform::Message ask = server::PublishedPriceListQuestion(*v);
    EXPECT_EQ(ask.text, QString("Price list %1 is published. Re-price job J-500 with it? It is priced with price list %2.")
                            .arg(*v).arg(pricedWith));
    EXPECT_EQ(server::OpenJob().priceListVersion, pricedWith);
    EXPECT_TRUE(ask.noIsDefault) << "a stray Enter must not re-price the job";

    // The saved job opens with the prices it was priced with.
    server::CloseServerJob(alice);
    (void)store::ChangeProject(folder());
    ASSERT_TRUE(server::OpenServerJob(bob, "J-500", folder()).ok);
    EXPECT_EQ(server::OpenJob().priceListVersion, pricedWith);
    EXPECT_DOUBLE_EQ(sharedEquipmentTotal(), total);
    platform::Outcome<server::Job> job = server::ReadJob(bob, "J-500");
    EXPECT_EQ(job->summary.priceListVersion, pricedWith);

    // Re-priced on purpose: the new prices.
    ASSERT_TRUE(server::RepriceOpenJob(bob, *v).ok);
    EXPECT_GT(sharedEquipmentTotal(), 1.5 * total);
    EXPECT_TRUE(server::PublishedPriceListQuestion(*v).text.isEmpty());
}

TEST_F(SharedDatabase, ASaveCutOffByTheServerLeavesTheJobAsItWasAndTheWorkInTheRecoveryFile)
{
    QSqlDatabase alice = Connect("alice");
    loadBytes(sampleWithBlock(), folder());
    ASSERT_TRUE(server::SaveAsServerJob(alice, "J-600", folder()).ok);
    const QByteArray before = contentOnServer(alice, "J-600");

    store::Prj().ClientData[8] = "Changed while the server went away";
    const QByteArray now = store::ProjectFileBytes();
    ASSERT_NE(now, before);
    const server::JobStep cut = server::SaveOpenJob(alice, folder(), [&] { ASSERT_TRUE(pg()->Stop(true)); });
    EXPECT_FALSE(cut.ok);
    EXPECT_TRUE(cut.message.text.startsWith("The shared database cannot be reached: job J-600 is not saved there yet."))
        << cut.message.text;
    EXPECT_TRUE(server::OpenJob().pendingSave);
    EXPECT_TRUE(store::St().ProjectChanged);
    EXPECT_EQ(store::ProjectFileBytes(), now) << "kept in memory";
    const QString recovery = server::OpenJob().recoveryPath;
    ASSERT_FALSE(recovery.isEmpty());
    const std::optional<store::RecoveryFile> kept = store::ReadRecoveryText(testsupport::ReadFileBytes(recovery));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->project, now);

    // While it is gone, a retry says so and keeps the work.
    EXPECT_FALSE(server::RetrySavingOpenJob(alice, folder()).ok);
    EXPECT_TRUE(QFile::exists(recovery));

    ASSERT_TRUE(pg()->Start()) << pg()->Problem().toStdString();
    QSqlDatabase bob = Connect("bob");
    EXPECT_EQ(contentOnServer(bob, "J-600"), before) << "nothing half-written";

    const server::JobStep back = server::RetrySavingOpenJob(alice, folder());
    ASSERT_TRUE(back.ok) << back.message.text;
    EXPECT_EQ(contentOnServer(bob, "J-600"), now);
    EXPECT_FALSE(server::OpenJob().pendingSave);
    EXPECT_FALSE(QFile::exists(recovery));
}

TEST_F(SharedDatabase, TheSetupCommandMakesTheSchemaOnceAndAgain)
{
    ASSERT_TRUE(pg()->CreateDatabase("cli_office")) << pg()->Problem().toStdString();
    const QString program = testpaths::AppDir() + "/soundmask";
    const QString url = pg()->Url("postgres", "cli_office");
    for (int run = 0; run < 2; ++run) {
        QProcess p;
        p.start(program, {"--setup-server", url});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(p.exitCode(), 0) << out << QString::fromUtf8(p.readAllStandardError());
        if (run == 0) {
            EXPECT_TRUE(out.contains("Made the table soundmask_jobs.")) << out;
            EXPECT_TRUE(out.contains("as price list 1.")) << out;
        } else {
            EXPECT_TRUE(out.contains("The table soundmask_jobs is already there.")) << out;
            EXPECT_TRUE(out.contains("Price list 1 is published already")) << out;
        }
    }
    QProcess bad;
    bad.start(program, {"--setup-server", pg()->Url("postgres", "no_such_db")});
    ASSERT_TRUE(bad.waitForFinished(60000));
    EXPECT_EQ(bad.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(bad.readAllStandardError()).startsWith("soundmask: Cannot connect to"));
}

// A setup that fails part way (the product database cannot be read) says
// why, and keeps what it had done before for standard output.
TEST_F(SharedDatabase, ASetupThatFailsPartWayKeepsWhatItDid)
{
    ASSERT_TRUE(pg()->CreateDatabase("half_office")) << pg()->Problem().toStdString();
    const server::SetupReport r =
        server::RunSetupServer(pg()->Url("postgres", "half_office"), QStringLiteral("/no/such/catalogue.mdb"));
    ASSERT_FALSE(r);
    EXPECT_FALSE(r.Why().isEmpty());
    EXPECT_TRUE(r.fault().done.contains("Made the table soundmask_jobs.")) << r.fault().done.join('|');
    EXPECT_FALSE(r.fault().done.join('\n').contains("as price list")) << "nothing was published";
}

} // namespace
