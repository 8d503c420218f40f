// The proposal of a job from the shared database names the price list its
// prices come from; a project from a file prints the cover as before.
#include "costing/pricing.h"
#include "documents/proposal.h"
#include "platform/numbers.h"
#include "platform/recording_printer.h"
#include "server/job_session.h"
#include "server/jobs.h"
#include "server/price_lists.h"
#include "server/server_fixture.h"
#include "store/clear_project.h"
#include "store/store.h"
#include "support/golden.h"
#include "support/qstring_print.h"
#include "server/qt_stream.h"
#include "support/sample_projects.h"

using namespace servertest;

namespace {

// The texts on the proposal's first page.
QStringList coverTexts()
{
    store::CopyToEditBuffer();
    EXPECT_TRUE(costing::PriceEditBuffer().ok);
    platform::RecordingPrinter prn;
    EXPECT_TRUE(documents::PrintProposal(prn, documents::StoreProposalSource()).empty());
    QStringList texts;
    for (const platform::PrintOp& op : prn.Pages().at(0)) {
        if (op.kind == platform::PrintOp::NewPage) break;
        if (op.kind == platform::PrintOp::Text) texts << op.text;
    }
    return texts;
}

TEST_F(SharedDatabase, TheProposalOfAServerJobNamesItsPriceListAndAFilesDoesNot)
{
    QSqlDatabase alice = Connect("alice");
    const QByteArray file = testsupport::ReadFileBytes(testsupport::SamplePath(testsupport::Sample::LargeDesign));
    ASSERT_TRUE(server::SaveJob(alice, server::JobSummary{"P-100", "Acme", "", "quoted", {}, 1}, file).ok());
    ASSERT_TRUE(server::OpenServerJob(alice, "P-100", folder()).ok);
    const platform::Outcome<server::PriceList> list = server::ReadPriceList(alice, 1);
    ASSERT_TRUE(list.ok());
    ASSERT_TRUE(list->publishedAt.isValid());
    const QString note = "Prices: price list 1, published " + platform::DateTextLong(list->publishedAt.toLocalTime().date());
    EXPECT_EQ(server::PriceListNote(), note);
    EXPECT_TRUE(coverTexts().contains(note)) << coverTexts().join("|");

    // The same project from its file: no price list named.
    (void)store::ChangeProject(folder());
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    EXPECT_TRUE(server::PriceListNote().isEmpty());
    for (const QString& t : coverTexts()) EXPECT_FALSE(t.startsWith("Prices:")) << t;
}

} // namespace
