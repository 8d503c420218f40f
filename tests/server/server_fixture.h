#pragma once
// One PostgreSQL 15 server for the shared-database tests of this run
// (support/pg_server.h), set up once with the program's schema and the
// users of an office:
//   alice, bob  estimators        erin  price-list editor     adam  administrator
// and the built product database published as price list 1. Each test
// connects as the users it needs (Connect) and takes its own job numbers.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

#include "server/price_lists.h"
#include "server/server_address.h"
#include "server/server_schema.h"
#include "support/pg_server.h"
#include "support/test_paths.h"
#include "store/catalogue_loader.h"
#include "store/store.h"

namespace servertest {

inline const QString Database = QStringLiteral("soundmask_office");

class SharedDatabase : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        if (!testsupport::PgServer::MissingBinaries().isEmpty()) return;
        setupProblem().clear();
        pg() = std::make_unique<testsupport::PgServer>();
        if (!pg()->Running()) return;
        if (!pg()->CreateDatabase(Database)) {
            setupProblem() = pg()->Problem();
            return;
        }
        const QString name = QStringLiteral("fixture-setup");
        {
            platform::Outcome<QSqlDatabase> db = server::OpenServer(address(QStringLiteral("postgres")), name);
            if (!db) {
                setupProblem() = db.Why();
                return;
            }
            const platform::Outcome<QStringList> made = server::SetupSchema(*db, Database);
            if (!made) setupProblem() = made.Why();
            const platform::Outcome<int> rows = server::ImportDraftFromFile(
                *db, testpaths::AppDir() + QLatin1Char('/') + store::ProductDatabaseName());
            if (!rows) setupProblem() = rows.Why();
            const platform::Outcome<int> v = server::PublishDraft(*db);
            if (!v) setupProblem() = v.Why();
        }
        server::CloseServer(name);
        if (!pg()->Superuser(Database, {"CREATE ROLE alice LOGIN", "CREATE ROLE bob LOGIN", "CREATE ROLE erin LOGIN",
                                        "CREATE ROLE adam LOGIN", "GRANT soundmask_estimator TO alice, bob",
                                        "GRANT soundmask_pricelist_editor TO erin", "GRANT soundmask_admin TO adam"}))
            setupProblem() = pg()->Problem();
    }
    static void TearDownTestSuite() { pg().reset(); }

    static std::unique_ptr<testsupport::PgServer>& pg()
    {
        static std::unique_ptr<testsupport::PgServer> server;
        return server;
    }
    static QString& setupProblem()
    {
        static QString problem;
        return problem;
    }
    static server::ServerAddress address(const QString& user)
    {
        return server::ServerAddress{user, testsupport::PgServer::Host(), pg()->Port(), Database};
    }

protected:
    void SetUp() override
    {
        if (const QString missing = testsupport::PgServer::MissingBinaries(); !missing.isEmpty())
            GTEST_SKIP() << "no PostgreSQL server to test against: " << missing.toStdString();
        ASSERT_TRUE(pg() && pg()->Running()) << (pg() ? pg()->Problem().toStdString() : std::string());
        ASSERT_TRUE(setupProblem().isEmpty()) << setupProblem().toStdString();
        ASSERT_TRUE(folder_.isValid());
        // As the program runs: the catalogue it came with in its own folder,
        // the writable files in the data folder.
        store::Run().AppPath = testpaths::AppDir();
        store::Run().DataPath = folder();
        ASSERT_TRUE(store::LoadProductData(testpaths::AppDir()).ok);
        setLockExpiry(server::DefaultLockExpirySeconds);
    }
    void TearDown() override
    {
        for (const QString& c : connections_) server::CloseServer(c);
    }

    // A connection as `user`, named "<user>-<n>", closed after the test.
    QSqlDatabase Connect(const QString& user)
    {
        const QString name = QStringLiteral("%1-%2").arg(user).arg(connections_.size());
        platform::Outcome<QSqlDatabase> db = server::OpenServer(address(user), name);
        EXPECT_TRUE(db.ok()) << db.Why().toStdString();
        connections_ << name;
        return db ? *db : QSqlDatabase();
    }

    void setLockExpiry(int seconds)
    {
        ASSERT_TRUE(pg()->Superuser(Database, {QStringLiteral("UPDATE soundmask_settings SET value = %1 WHERE name = "
                                                              "'lock_expiry_seconds'")
                                                   .arg(seconds)}))
            << pg()->Problem().toStdString();
    }

    // Runs the event loop until `done` or `ms` passed; true when done.
    template <class F>
    static bool waitFor(F done, int ms, int pollMs = 5)
    {
        QDeadlineTimer deadline(ms);
        while (!done()) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(pollMs);
        }
        return true;
    }

    QString folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    QStringList connections_;
};

} // namespace servertest
