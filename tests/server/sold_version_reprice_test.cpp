// A job of the shared database whose current version is sold keeps the
// prices it was sold with: re-pricing it with a published price list is
// refused with the reason, before the server is asked anything, and
// nothing of the job changes; a revision of it is re-priced as before.
#include <gtest/gtest.h>

#include <QSqlDatabase>

#include "server/job_session.h"
#include "store/project_file.h"
#include "store/project_versions.h"
#include "store/session.h"
#include "store/store.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

TEST(SoldVersionReprice, ASoldVersionIsNotRepricedARevisionIsAskedAbout)
{
    store::RegisterVersionSection();
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::SmallRack));
    store::StartVersions(store::Prj(), QDate(2026, 11, 2), QString());
    ASSERT_TRUE(store::MarkCurrentSold(store::Prj()).ok());
    server::OpenJobState job;
    job.number = QStringLiteral("J-700");
    job.status = QStringLiteral("open");
    job.priceListVersion = 3;
    server::OpenJob() = job;
    store::St().ProjectChanged = false;
    const QByteArray before = store::RecordBytes(store::Prj());

    QSqlDatabase none;  // never reached
    const server::JobStep r = server::RepriceOpenJob(none, 4);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message.text, "Version Base of job J-700 is sold: it keeps the prices it was sold with. "
                              "Start a new revision (Project Costing/Versions) to re-price the job.");
    EXPECT_EQ(server::OpenJob(), job);
    EXPECT_FALSE(store::St().ProjectChanged);
    EXPECT_EQ(store::RecordBytes(store::Prj()), before);

    // a revision after the sale: the question is asked again
    ASSERT_TRUE(store::NewRevision(store::Prj(), QDate(2026, 12, 15), QString()).ok());
    EXPECT_FALSE(server::PublishedPriceListQuestion(4).text.isEmpty());
    const server::JobStep again = server::RepriceOpenJob(none, 4);
    EXPECT_FALSE(again.message.text.contains("is sold")) << again.message.text.toStdString();
    server::OpenJob() = {};
}

} // namespace
