// The Shared Jobs window's files and price list over a real server: a
// project file imported as a new job (opened, locked, its bytes whole) and
// written back out; the draft price list edited in the Product Catalogue
// window and published by the price-list editor, refused by the server for
// an estimator with the window left open and the draft as it was.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidgetItem>

#include <ctime>

#include "catalogue/ui/catalogue_window.h"
#include "platform/dates.h"
#include "server/job_list_rules.h"
#include "server/job_locks.h"
#include "server/job_session.h"
#include "server/jobs.h"
#include "server/price_lists.h"
#include "server/server_window_fixture.h"
#include "server/shared_database_choice.h"
#include "server/ui/job_list_window.h"
#include "store/clear_project.h"
#include "store/program_settings.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/golden.h"
#include "support/qstring_print.h"
#include "server/qt_stream.h"
#include "support/sample_projects.h"
#include "support/window_test.h"

using namespace servertest;
using platform::Answer;
using store::ProductColumn;
using store::ProductTable;
namespace user = platform::user;

namespace {

TEST(SharedJobsRules, ImportTakesTheTypedNumberElseTheFilesName)
{
    const struct {
        const char* typed;
        const char* path;
        const char* number;
    } cases[] = {
        {"1042", "/home/a/anything.RCK", "1042"},
        {"  J-7 ", "/home/a/anything.RCK", "J-7"},
        {"", "/home/a/1042.RCK", "1042"},
        {"   ", "/home/a/Tower 2.final.RCK", "Tower 2.final"},
        {"", "/home/a/.RCK", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(server::ImportedJobNumber(c.typed, c.path), QString(c.number)) << c.path;
    EXPECT_FALSE(server::JobNumberProblem(server::ImportedJobNumber("", "/home/a/.RCK")).isEmpty());
}

class SharedJobsFilesTest : public ServerWindowTest {
protected:
    void TearDown() override
    {
        (void)store::ChangeProject(folder_.path());
        server::CloseServer(QStringLiteral("files-check"));
        ServerWindowTest::TearDown();
    }
    server::JobListWindow* openWindow(const QString& user)
    {
        chooseServer(user);
        server::OpenJobListWindow([] { return true; }, [this](const QString& n) { opened_ = n; });
        auto* w = platform::ExistingFormInstance<server::JobListWindow>();
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }
    QSqlDatabase check()
    {
        platform::Outcome<QSqlDatabase> db = server::OpenServer(SharedDatabase::address("adam"), "files-check");
        EXPECT_TRUE(db.ok()) << db.Why().toStdString();
        return db ? *db : QSqlDatabase();
    }
    int rowOf(server::JobListWindow* w, const QString& number)
    {
        for (int r = 0; r < w->GrdJobs->rowCount(); ++r)
            if (w->GrdJobs->Cell(r, 0) == number) return r;
        return -1;
    }
    QString opened_;
};

TEST_F(SharedJobsFilesTest, AProjectFileIsImportedAsAnOpenLockedJobAndExportedByteForByte)
{
    const QString source = testsupport::SamplePath(testsupport::Sample::LargeDesign);
    const QByteArray bytes = testsupport::ReadFileBytes(source);
    server::JobListWindow* w = openWindow("alice");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->CmdImport->isEnabled());

    // The number typed; the file's own name when none is.
    testui::Replace(w->TxtNumber, "F-100");
    dlg.file(source);
    user::Click(w->CmdImport);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|");
    EXPECT_EQ(opened_, "F-100");
    EXPECT_EQ(server::OpenJob().number, "F-100");
    EXPECT_FALSE(server::OpenJob().readOnly);
    EXPECT_TRUE(server::OpenJobLink().keeper) << "locked and linked as an opened job";
    EXPECT_EQ(store::ProjectFileBytes(), bytes);
    EXPECT_TRUE(w->TxtNumber->text().isEmpty());
    const int row = rowOf(w, "F-100");
    ASSERT_GE(row, 0);
    EXPECT_EQ(w->GrdJobs->currentRow(), row);
    QSqlDatabase adam = check();
    EXPECT_EQ(server::ReadJob(adam, "F-100")->content, bytes);
    EXPECT_EQ(server::ReadJob(adam, "F-100")->summary.estimator, "alice");
    EXPECT_FALSE(server::TakeLock(adam, "F-100", "adam-1")->taken) << "alice holds it";

    // The same number again is refused; the job on the server stays as it is.
    testui::Replace(w->TxtNumber, "F-100");
    dlg.file(testsupport::SamplePath(testsupport::Sample::SmallRack));
    dlg.answer(Answer::Ok, "There is a job F-100 on the server already.");
    user::Click(w->CmdImport);
    user::ProcessEvents();
    EXPECT_EQ(server::ReadJob(adam, "F-100")->content, bytes);
    EXPECT_EQ(server::OpenJob().number, "F-100") << "the open job is kept";
    EXPECT_FALSE(server::TakeLock(adam, "F-100", "adam-1")->taken);
    EXPECT_EQ(w->TxtNumber->text(), "F-100") << "kept to be corrected";
    // No number typed: the file's name.
    testui::Replace(w->TxtNumber, "");
    dlg.file(source);
    user::Click(w->CmdImport);
    user::ProcessEvents();
    const QString named = QFileInfo(source).completeBaseName();
    EXPECT_EQ(opened_, named);
    EXPECT_EQ(server::ReadJob(adam, named)->content, bytes);
    EXPECT_TRUE(server::TakeLock(adam, "F-100", "adam-1")->taken) << "the job before was let go";
    ASSERT_TRUE(server::ReleaseLock(adam, "F-100", "adam-1").value());
    EXPECT_TRUE(dlg.allUsed());

    // Exported: the job's bytes as they are on the server.
    const QString out = folder_.filePath("F-100 copy.RCK");
    w->GrdJobs->selectRow(rowOf(w, "F-100"));
    dlg.file(out);
    user::Click(w->CmdExport);
    user::ProcessEvents();
    EXPECT_EQ(testsupport::ReadFileBytes(out), bytes);
    EXPECT_EQ(dlg.saveRequests.back().fileName, "F-100.RCK");
}

TEST_F(SharedJobsFilesTest, TheDraftPriceListIsEditedAndPublishedByItsEditorAndRefusedToAnEstimator)
{
    QSqlDatabase adam = check();
    const int before = server::LatestPriceList(adam).value();
    const platform::Outcome<server::PriceList> draftBefore = server::ReadPriceList(adam, 0);
    ASSERT_TRUE(draftBefore.ok());
    const float oldPrice = draftBefore->catalogue.AmpTable[6].Price[store::PriceList];

    // An estimator: the server refuses, the window stays open with the edit, the draft is as it was.
    server::JobListWindow* w = openWindow("bob");
    ASSERT_TRUE(w);
    user::Click(w->CmdPriceList);
    user::ProcessEvents();
    auto* cat = platform::ExistingFormInstance<frame::CatalogueWindow>();
    ASSERT_TRUE(cat && cat->isVisible());
    EXPECT_TRUE(cat->windowTitle().startsWith("Draft Price List")) << cat->windowTitle();
    auto typeInto = [&](ProductTable t, int row, ProductColumn c, const QString& text) {
        platform::Grid* g = cat->GridOf(t);
        cat->Tabs->setCurrentWidget(g);
        QTableWidgetItem* item = g->item(row - 1, frame::CatalogueWindow::GridColumn(t, c));
        ASSERT_NE(item, nullptr);
        item->setText(text);
        user::ProcessEvents();
    };
    typeInto(ProductTable::Amplifier, 6, ProductColumn::List, "1999");
    dlg.answer(Answer::Ok, "The draft price list was not saved: ");
    user::Click(cat->CmdSave);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.shown.back().text.contains("permission denied")) << dlg.shown.back().text;
    ASSERT_EQ(platform::ExistingFormInstance<frame::CatalogueWindow>(), cat) << "kept open";
    EXPECT_EQ(server::ReadPriceList(adam, 0)->catalogue.AmpTable[6].Price[store::PriceList], oldPrice);
    EXPECT_EQ(server::LatestPriceList(adam).value(), before);
    dlg.answer(Answer::Ok, "Ok to exit without saving");
    user::Click(cat->CmdCancel);
    user::ProcessEvents();
    user::Click(w->CmdClose);
    user::ProcessEvents();

    // The price-list editor: saved as the draft, then published when asked.
    w = openWindow("erin");
    ASSERT_TRUE(w);
    user::Click(w->CmdPriceList);
    user::ProcessEvents();
    cat = platform::ExistingFormInstance<frame::CatalogueWindow>();
    ASSERT_TRUE(cat);
    typeInto(ProductTable::Amplifier, 6, ProductColumn::List, "1999");
    dlg.answer(Answer::Yes, QString("Publish it now as price list %1?").arg(before + 1));
    dlg.answer(Answer::Ok, QString("Price list %1 is published").arg(before + 1));
    user::Click(cat->CmdSave);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|");
    EXPECT_EQ(platform::ExistingFormInstance<frame::CatalogueWindow>(), nullptr);
    EXPECT_EQ(server::LatestPriceList(adam).value(), before + 1);
    EXPECT_EQ(server::ReadPriceList(adam, before + 1)->catalogue.AmpTable[6].Price[store::PriceList], 1999.0f);
    EXPECT_EQ(server::ReadPriceList(adam, before)->catalogue.AmpTable[6].Price[store::PriceList], oldPrice)
        << "the price list before is kept as it was";
    EXPECT_NE(store::Cat().AmpTable[6].Price[store::PriceList], 1999.0f) << "this copy's catalogue is not changed";
}

} // namespace

namespace {

// The job list's "Last Change" is the change in local time, as the plain
// conversion gives it, across the changes of a zone's offset (St John's: half
// an hour off the hour, summer time) and in this machine's own zone.
TEST(SharedJobsRules, TheLastChangeIsShownInLocalTimeAcrossOffsetChanges)
{
    const QByteArray zoneBefore = qgetenv("TZ");
    for (const char* zone : {"", "America/St_Johns", "Europe/Berlin", "Australia/Lord_Howe"}) {
        if (*zone) qputenv("TZ", zone);
        ::tzset();
        QList<server::JobSummary> jobs;
        // Every 7 h 13 min over a year and a half, and the minutes around two changes.
        const QDateTime start(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
        for (qint64 m = 0; m < 60 * 24 * 550; m += 433) jobs.append({"J", "c", "e", "open", start.addSecs(m * 60), 1});
        for (const QDate day : {QDate(2026, 3, 8), QDate(2026, 3, 29), QDate(2026, 10, 25), QDate(2026, 11, 1)})
            for (int m = -240; m <= 240; m += 7)
                jobs.append({"J", "c", "e", "open", QDateTime(day, QTime(4, 0), Qt::UTC).addSecs(m * 60), 1});
        jobs.append({"J", "c", "e", "open", QDateTime(), 1});
        const QLocale locale(QLocale::English, QLocale::UnitedStates);
        const server::JobListView v = server::JobListViewOf(jobs, "here", locale);
        ASSERT_EQ(v.rows.size(), jobs.size());
        for (int i = 0; i < jobs.size(); ++i) {
            const QDateTime local = jobs[i].lastChange.toLocalTime();
            const QString expected = local.isValid() ? platform::DateBoxText(local.date(), locale) + ' ' +
                                                           local.time().toString("HH:mm")
                                                     : QString();
            ASSERT_EQ(v.rows[i][4], expected) << zone << " " << jobs[i].lastChange.toString(Qt::ISODate);
        }
    }
    if (zoneBefore.isEmpty()) qunsetenv("TZ");
    else qputenv("TZ", zoneBefore);
    ::tzset();
}

} // namespace
