#pragma once
// The Shared Jobs window's tests over the run's server (server_fixture.h):
// the main window up, the product data loaded, the program's settings and
// data in a folder of the test's own, and the server chosen as a user of the
// office would choose it. Each suite sets the server up once.
//
//   class MyTest : public servertest::ServerWindowTest {};
//   TEST_F(MyTest, ...) { chooseServer("alice"); server::OpenJobListWindow(...); ... }
#include <QTemporaryDir>

#include "server/server_fixture.h"
#include "server/shared_database_choice.h"
#include "server/ui/job_list_window.h"
#include "store/clear_project.h"
#include "store/program_settings.h"
#include "store/store.h"
#include "support/window_test.h"

namespace servertest {

class ServerWindowTest : public testui::MenuWindowTest {
public:
    static void SetUpTestSuite() { SharedDatabase::SetUpTestSuite(); }
    static void TearDownTestSuite() { SharedDatabase::TearDownTestSuite(); }

protected:
    // A fixture adding to these calls them first, and returns at once when
    // the test was skipped (no server on this machine) or failed here.
    void SetUp() override
    {
        testui::MenuWindowTest::SetUp();
        if (const QString missing = testsupport::PgServer::MissingBinaries(); !missing.isEmpty())
            GTEST_SKIP() << "no PostgreSQL server to test against: " << missing.toStdString();
        ASSERT_TRUE(SharedDatabase::pg() && SharedDatabase::pg()->Running());
        ASSERT_TRUE(SharedDatabase::setupProblem().isEmpty()) << SharedDatabase::setupProblem().toStdString();
        ASSERT_TRUE(store::LoadProductData(testpaths::AppDir()).ok);
        store::Run().DataPath = folder_.path();
        store::ForgetSettings();
    }
    bool setUpStopped() const { return IsSkipped() || HasFatalFailure(); }
    // Closes the connection the window opened, then the windows.
    void TearDown() override
    {
        server::CloseServer(QString::fromLatin1(server::SharedConnectionName));
        testui::MenuWindowTest::TearDown();
    }

    // The server as this copy's shared database, connecting as `user`.
    void chooseServer(const QString& user)
    {
        const server::ServerAddress a = SharedDatabase::address(user);
        server::PutSharedDatabaseChoice(store::Settings(), {true, a.host, QString::number(a.port), a.database, a.user});
    }

    QTemporaryDir folder_;
};

} // namespace servertest
