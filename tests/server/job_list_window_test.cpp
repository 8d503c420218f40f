// The Shared Jobs window over a real server: the list as the server holds
// it, a job opened read-only with the holder's name in its banner, and the
// window's word when this copy has no shared database.
#include <QPointer>
#include "server/job_list_rules.h"
#include "server/job_locks.h"
#include "server/job_session.h"
#include "server/jobs.h"
#include "server/server_window_fixture.h"
#include "server/shared_database_choice.h"
#include "server/ui/job_list_window.h"
#include "store/program_settings.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/golden.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"
#include "support/window_test.h"
#include "server/qt_stream.h"

using namespace servertest;
using platform::Answer;
namespace user = platform::user;

namespace {

class JobListWindowTest : public ServerWindowTest {
protected:
    void TearDown() override
    {
        server::CloseServer(QStringLiteral("alice-window"));
        ServerWindowTest::TearDown();
    }
};

TEST_F(JobListWindowTest, ListsTheJobsAndOpensOneHeldByAnotherReadOnly)
{
    platform::Outcome<QSqlDatabase> alice = server::OpenServer(SharedDatabase::address("alice"), "alice-window");
    ASSERT_TRUE(alice.ok()) << alice.Why();
    const QByteArray file = testsupport::ReadFileBytes(testsupport::SamplePath(testsupport::Sample::SmallRack));
    ASSERT_TRUE(server::SaveJob(*alice, server::JobSummary{"W-1", "Acme Tower", "", "quoted", {}, 1}, file).ok());
    ASSERT_TRUE(server::TakeLock(*alice, "W-1", "alice-elsewhere")->taken);

    chooseServer("bob");
    bool asked = false;
    QString opened;
    server::OpenJobListWindow([&] { asked = true; return true; }, [&](const QString& n) { opened = n; });
    auto* w = platform::ExistingFormInstance<server::JobListWindow>();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_TRUE(w->LabServer->text().startsWith("Jobs on 127.0.0.1")) << w->LabServer->text();
    int row = -1;
    for (int r = 0; r < w->GrdJobs->rowCount(); ++r)
        if (w->GrdJobs->Cell(r, 0) == "W-1") row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(w->GrdJobs->Cell(row, 1), "Acme Tower");
    EXPECT_EQ(w->GrdJobs->Cell(row, 2), "alice");
    EXPECT_EQ(w->GrdJobs->Cell(row, 3), "Quoted");
    EXPECT_FALSE(w->LabBanner->isVisible());

    w->GrdJobs->selectRow(row);
    dlg.answer(Answer::Ok, "Job W-1 is open for editing by alice since ");
    user::Click(w->CmdOpen);
    user::ProcessEvents();
    EXPECT_TRUE(asked);
    EXPECT_EQ(opened, "W-1");
    EXPECT_EQ(store::ProjectFileBytes(), file);
    EXPECT_TRUE(w->LabBanner->isVisible());
    EXPECT_TRUE(w->LabBanner->text().contains("by alice since")) << w->LabBanner->text();
    // Close ends the window (it is deleted once closed)
    const QPointer<server::JobListWindow> closing = w;
    user::Click(w->CmdClose);
    user::ProcessEvents();
    EXPECT_TRUE(closing.isNull() || !closing->isVisible());
}

TEST_F(JobListWindowTest, TheAddressIsTypedCheckedAndKeptWithoutAPassword)
{
    server::OpenJobListWindow({}, {});
    auto* w = platform::ExistingFormInstance<server::JobListWindow>();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->LabServer->text(), "No shared database: type the server's address and press Connect.");
    EXPECT_FALSE(w->CmdOpen->isEnabled());
    EXPECT_EQ(w->GrdJobs->rowCount(), 0);
    EXPECT_EQ(w->focusWidget(), &w->TxtAddress[1]);
    EXPECT_EQ(w->TxtAddress[2].text(), "5432");

    const server::ServerAddress a = SharedDatabase::address("bob");
    testui::Replace(&w->TxtAddress[1], a.host);
    testui::Replace(&w->TxtAddress[2], QString::number(a.port));
    testui::Replace(&w->TxtAddress[3], "office; DROP TABLE soundmask_jobs");
    testui::Replace(&w->TxtAddress[4], "bob");
    dlg.answer(Answer::Ok, "office; DROP TABLE soundmask_jobs");
    user::Click(w->CmdConnect);
    EXPECT_FALSE(server::ReadSharedDatabaseChoice(store::Settings()).shared) << "nothing kept";

    testui::Replace(&w->TxtAddress[3], a.database);
    user::Click(w->CmdConnect);
    user::ProcessEvents();
    EXPECT_TRUE(w->LabServer->text().startsWith("Jobs on 127.0.0.1")) << w->LabServer->text();
    const QByteArray conf = testsupport::ReadFileBytes(store::SettingsFilePath(store::Run().DataPath));
    EXPECT_TRUE(conf.contains("server.shared=1\n")) << conf.toStdString();
    EXPECT_TRUE(conf.contains("server.user=bob\n"));
    EXPECT_FALSE(conf.contains("pass"));
}

} // namespace
