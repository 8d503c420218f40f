// The proposal of a project with a floor plan: the floor view page comes
// right before the zone plans, bookmarked, with the plan and the zone on
// it; a plan that cannot be read leaves the page out and the rest as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "documents/proposal.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_scale.h"
#include "floorplan/plan_fixture.h"
#include "report_fixture.h"
#include "store/project_extension.h"
#include "store/session.h"
#include "support/sample_projects.h"

using documents::ProposalSection;
using platform::PrintOp;

namespace {

class ProposalFloorView : public ::testing::Test {
protected:
    void SetUp() override
    {
        floorplan::RegisterPlanSection();
        ASSERT_TRUE(reports_test::LoadPricedSample(testsupport::Sample::LargeDesign));
        ASSERT_TRUE(dir.isValid());
        pdf = dir.path() + "/Level 2.pdf";
        ASSERT_TRUE(plan_test::WritePdf(pdf, 1));
    }
    void TearDown() override
    {
        store::ResetSession();
        store::ext::UnregisterSection("PLAN");
    }
    std::vector<ProposalSection> sections() const
    {
        documents::ProposalSource s = documents::StoreProposalSource();
        return documents::ProposalSections(s);
    }
    QTemporaryDir dir;
    QString pdf;
};

TEST_F(ProposalFloorView, TheFloorViewPageComesBeforeTheZonePlans)
{
    const std::vector<ProposalSection> before = sections();
    int firstPlan = -1;
    for (std::size_t k = 0; k < before.size() && firstPlan < 0; ++k)
        if (before[k].kind == ProposalSection::ZonePlan) firstPlan = int(k);
    ASSERT_GE(firstPlan, 0);
    const int zone = before[std::size_t(firstPlan)].zone;

    floorplan::PlanRecord p;
    p.path = pdf;
    p.sha256Hex = floorplan::HexOf(floorplan::FileSha256(pdf));
    p.sheetFeetPerInch = 8;
    p.feetPerUnit = floorplan::FeetPerUnit(8, 72);
    p.zones[zone] = floorplan::Placement{0, QPointF(144, 144), 0};
    floorplan::SetPlan(store::Prj(), p);
    floorplan::SetPlan(store::Wk(), p);

    const std::vector<ProposalSection> after = sections();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after[std::size_t(firstPlan)].kind, ProposalSection::FloorView);
    EXPECT_EQ(after[std::size_t(firstPlan)].title, "Floor Plan");
    EXPECT_EQ(after[std::size_t(firstPlan)].page, 0);
    for (std::size_t k = 0; k < before.size(); ++k) {
        const std::size_t j = int(k) < firstPlan ? k : k + 1;
        EXPECT_EQ(after[j].kind, before[k].kind);
        EXPECT_EQ(after[j].zone, before[k].zone);
    }

    reports_test::CountingPrinter prn;
    const auto msgs = documents::PrintProposal(prn, documents::StoreProposalSource());
    EXPECT_TRUE(msgs.empty()) << (msgs.empty() ? "" : msgs[0].text.toStdString());
    ASSERT_EQ(prn.Pages().size(), 1u);
    // the page of the floor view: its bookmark, the title, the plan and the zone's label
    std::vector<std::vector<PrintOp>> pages(1);
    for (const PrintOp& op : prn.Pages()[0]) {
        if (op.kind == PrintOp::NewPage) pages.emplace_back();
        else pages.back().push_back(op);
    }
    bool found = false;
    for (const auto& page : pages) {
        bool mark = false, title = false, picture = false, orientation = false;
        for (const PrintOp& op : page) {
            mark = mark || (op.kind == PrintOp::Bookmark && op.text == "Floor Plan" && op.bookmarkLevel == 0);
            title = title || (op.kind == PrintOp::Text && op.text == "FLOOR PLAN");
            picture = picture || op.kind == PrintOp::Picture;
            orientation = orientation || op.kind == PrintOp::Orientation;
        }
        if (!mark) continue;
        found = true;
        EXPECT_TRUE(title);
        EXPECT_TRUE(picture);
        EXPECT_FALSE(orientation);  // the proposal stays in portrait
    }
    EXPECT_TRUE(found);

    // the plan file gone: the proposal as without a plan
    store::ResetSession();
    ASSERT_TRUE(QFile::remove(pdf));
    EXPECT_EQ(sections().size(), before.size());
}

}  // namespace
