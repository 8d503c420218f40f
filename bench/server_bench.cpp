// The shared database on a local PostgreSQL 15 server (started by the
// benchmark in a temporary folder, writing to disk as a real server does;
// without the server binaries each benchmark runs empty and says so in its
// label):
// - BM_ServerJobOpenSaveVsFile: the largest sample saved to and opened from
//   the server as a job, against the same project's file save and load in
//   the same run, alternately (wall time: the server's work is in another
//   process). Goal: ratio (case over anchor) within 3.
// - BM_PublishThousandRowPriceList: a draft of 1,000 rows published, until
//   another connection has the notice and has read the new list. Goal < 5 s.
// - BM_JobListOfTenThousand: the job list of 10,000 jobs read. Goal < 200 ms.
// - BM_JobListShownOfTenThousand: the Shared Jobs window showing 10,000 jobs,
//   wall time from Refresh (the connection checked, the query, the rows as
//   shown, the grid filled) to the end of its first paint; the list read
//   alone (ListJobs, BM_JobListOfTenThousand's case) is its anchor, timed in
//   the same run. Goal < 200 ms.
#include <benchmark/benchmark.h>

#include "smoke.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ui/form.h"
#include "server/job_list_rules.h"
#include "server/job_session.h"
#include "server/shared_database_choice.h"
#include "server/ui/job_list_window.h"
#include "store/program_settings.h"
#include "server/jobs.h"
#include "server/price_lists.h"
#include "server/server_address.h"
#include "server/server_schema.h"
#include "store/catalogue_loader.h"
#include "store/clear_project.h"
#include "store/project_file.h"
#include "store/session.h"
#include "store/store.h"
#include "support/pg_server.h"
#include "support/test_paths.h"

namespace {

const QString Database = QStringLiteral("bench_office");

// A server with the schema and price list 1, and a superuser connection.
struct BenchServer {
    std::unique_ptr<testsupport::PgServer> pg;
    QString connection = QStringLiteral("bench-server");
    QString problem;
    QSqlDatabase db;

    BenchServer()
    {
        if (const QString missing = testsupport::PgServer::MissingBinaries(); !missing.isEmpty()) {
            problem = QStringLiteral("skipped: ") + missing;
            return;
        }
        pg = std::make_unique<testsupport::PgServer>(true);
        if (!pg->Running() || !pg->CreateDatabase(Database)) {
            problem = pg->Problem();
            return;
        }
        platform::Outcome<QSqlDatabase> c = server::OpenServer(address(), connection);
        if (!c) {
            problem = c.Why();
            return;
        }
        db = *c;
        const platform::Outcome<QStringList> made = server::SetupSchema(db, Database);
        const platform::Outcome<int> rows =
            server::ImportDraftFromFile(db, testpaths::AppDir() + QLatin1Char('/') + store::ProductDatabaseName());
        const platform::Outcome<int> v = rows ? server::PublishDraft(db) : platform::Outcome<int>::Failed(rows.Why());
        if (!made) problem = made.Why();
        else if (!v) problem = v.Why();
    }
    ~BenchServer()
    {
        db = QSqlDatabase();
        server::CloseServer(connection);
        server::CloseServer(connection + QStringLiteral("-other"));
    }
    server::ServerAddress address() const
    {
        return server::ServerAddress{QStringLiteral("postgres"), testsupport::PgServer::Host(), pg->Port(), Database};
    }
    bool ready(benchmark::State& state)
    {
        if (problem.isEmpty()) return true;
        state.SetLabel(problem.toStdString());
        if (!problem.startsWith(QStringLiteral("skipped"))) state.SkipWithError(problem.toStdString().c_str());
        for (auto _ : state) {
        }
        return false;
    }
};

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_ServerJobOpenSaveVsFile(benchmark::State& state)
{
    BenchServer s;
    if (!s.ready(state)) return;
    QTemporaryDir dir;
    (void)store::LoadProductData(testpaths::AppDir());
    QString name;
    const QString sample = testpaths::DataDir() + QStringLiteral("/samples/LARGE_DESIGN.RCK");
    (void)store::ChangeProject(dir.path());
    if (!store::LoadProjectFile(sample, name)) return state.SkipWithError("the sample cannot be read");
    if (!server::SaveAsServerJob(s.db, QStringLiteral("BENCH-1"), dir.path()).ok)
        return state.SkipWithError("the job cannot be saved");
    const QString path = dir.path() + QStringLiteral("/LARGE_DESIGN.RCK");
    std::vector<double> anchor, job;
    bool flip = false;
    for (auto _ : state) {
        for (int side : flip ? std::vector<int>{1, 0} : std::vector<int>{0, 1}) {
            QElapsedTimer t;
            t.start();
            if (side == 0) {
                if (!store::SaveProjectFile(path, name)) return state.SkipWithError("file save failed");
                const server::PriceListCache cache = server::PriceLists();  // a user opening job after job
                (void)store::ChangeProject(dir.path());
                if (!store::LoadProjectFile(path, name)) return state.SkipWithError("file load failed");
                server::PriceLists() = cache;
                anchor.push_back(t.nsecsElapsed() / 1e6);
                server::OpenJob().number = QStringLiteral("BENCH-1");  // the open project is the job again
                server::OpenJob().status = QStringLiteral("open");
                server::OpenJob().priceListVersion = 1;
            } else {
                if (!server::SaveOpenJob(s.db, dir.path()).ok) return state.SkipWithError("job save failed");
                if (!server::OpenServerJob(s.db, QStringLiteral("BENCH-1"), dir.path()).ok)
                    return state.SkipWithError("job open failed");
                job.push_back(t.nsecsElapsed() / 1e6);
            }
        }
        flip = !flip;
    }
    const double a = median(anchor), c = median(job);
    state.counters["anchor_ms"] = a;
    state.counters["case_ms"] = c;
    state.counters["ratio"] = a > 0 ? c / a : 0;
    state.SetLabel("goal: ratio <= 3");
}
BENCHMARK(BM_ServerJobOpenSaveVsFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PublishThousandRowPriceList(benchmark::State& state)
{
    BenchServer s;
    if (!s.ready(state)) return;
    // The draft: the product database's rows and filler rows up to 1,000.
    QSqlQuery count(s.db);
    if (!count.exec(QStringLiteral("SELECT count(*) FROM soundmask_price_rows WHERE version = 0")) || !count.next())
        return state.SkipWithError("cannot count the draft");
    const int filler = std::max(0, 1000 - count.value(0).toInt());
    QSqlQuery fill(s.db);
    fill.prepare(QStringLiteral("INSERT INTO soundmask_price_rows (version, table_name, row_no, cells)"
                                " SELECT 0, 'tblBench', g, jsonb_build_object('model', 'B' || g, 'Name', 'Bench item',"
                                " 'Height', 0, 'List', g * 1.5, 'Dealer', g, 'Direct', g * 1.2, 'Var', 0, 'Weight', 1)"
                                " FROM generate_series(1, ?) g"));
    fill.addBindValue(filler);
    if (!fill.exec()) return state.SkipWithError("cannot fill the draft");
    platform::Outcome<QSqlDatabase> other = server::OpenServer(s.address(), s.connection + QStringLiteral("-other"));
    if (!other) return state.SkipWithError("no second connection");
    server::PriceListWatcher watcher;
    if (!watcher.Watch(*other)) return state.SkipWithError("cannot listen");
    int told = 0;
    QObject::connect(&watcher, &server::PriceListWatcher::published, [&](int v) { told = v; });
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        told = 0;
        const platform::Outcome<int> v = server::PublishDraft(s.db);
        if (!v) return state.SkipWithError("publish failed");
        while (told != *v) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (t.elapsed() > 30000) return state.SkipWithError("no notice");
        }
        if (!server::ReadPriceList(*other, *v).ok()) return state.SkipWithError("the published list cannot be read");
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    watcher.Stop();
    state.counters["publish_ms"] = median(times);
    state.SetLabel("1000 rows; goal < 5000 ms");
}
BENCHMARK(BM_PublishThousandRowPriceList)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JobListOfTenThousand(benchmark::State& state)
{
    BenchServer s;
    if (!s.ready(state)) return;
    QSqlQuery fill(s.db);
    if (!fill.exec(QStringLiteral("INSERT INTO soundmask_jobs (number, client, estimator, status, content, price_list_version)"
                                  " SELECT 'J-' || g, 'Client ' || g, 'estimator' || (g % 12), 'open',"
                                  " convert_to(repeat('x', 100), 'UTF8'), 1 FROM generate_series(1, 10000) g")))
        return state.SkipWithError("cannot fill the jobs");
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const platform::Outcome<QList<server::JobSummary>> list = server::ListJobs(s.db);
        if (!list || list->size() != 10000) return state.SkipWithError("the list is not whole");
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    state.counters["list_ms"] = median(times);
    state.SetLabel("10000 jobs; goal < 200 ms");
}
BENCHMARK(BM_JobListOfTenThousand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JobListShownOfTenThousand(benchmark::State& state)
{
    BenchServer s;
    if (!s.ready(state)) return;
    QSqlQuery fill(s.db);
    if (!fill.exec(QStringLiteral("INSERT INTO soundmask_jobs (number, client, estimator, status, content, price_list_version)"
                                  " SELECT 'J-' || g, 'Client ' || g, 'estimator' || (g % 12), 'open',"
                                  " convert_to(repeat('x', 100), 'UTF8'), 1 FROM generate_series(1, 10000) g")))
        return state.SkipWithError("cannot fill the jobs");
    QTemporaryDir data;
    store::Run().DataPath = data.path();
    store::ForgetSettings();
    const server::ServerAddress a = s.address();
    server::PutSharedDatabaseChoice(store::Settings(), {true, a.host, QString::number(a.port), a.database, a.user});
    server::OpenJobListWindow({}, {});
    server::JobListWindow* w = platform::ExistingFormInstance<server::JobListWindow>();
    if (!w) return state.SkipWithError("no window");
    QCoreApplication::processEvents();
    std::vector<double> shown, anchor;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const platform::Outcome<QList<server::JobSummary>> list = server::ListJobs(s.db);
        if (!list || list->size() != 10000) return state.SkipWithError("the list is not whole");
        anchor.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        if (!w->Refresh() || w->GrdJobs->rowCount() != 10000) return state.SkipWithError("the window's list is not whole");
        w->repaint();
        shown.push_back(t.nsecsElapsed() / 1e6);
    }
    w->Unload();
    QCoreApplication::processEvents();
    server::CloseServer(QString::fromLatin1(server::SharedConnectionName));
    state.counters["shown_ms"] = median(shown);
    state.counters["anchor_list_ms"] = median(anchor);
    state.SetLabel("10000 jobs shown; goal < 200 ms");
}
BENCHMARK(BM_JobListShownOfTenThousand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(benchsmoke::Rounds(5));

} // namespace
