// The revision clouds: on a zone's plan, the speakers the current revision
// removes, adds or moves against the sold version, each clouded with the
// revision's letter; none without a sold version, in the sold version
// itself, or on a surface that does not name itself; drawn the same on
// screen and paper through the one plan drawing (a golden of the drawing,
// and the printed proposal's zone plans carry them).
#include <gtest/gtest.h>

#include "arrays/plan_drawing.h"
#include "costing/pricing.h"
#include "documents/proposal.h"
#include "documents/revision_clouds.h"
#include "documents/version_difference.h"
#include "frame/capabilities.h"
#include "platform/recording_drawing.h"
#include "platform/recording_printer.h"
#include "report_fixture.h"
#include "store/project_versions.h"
#include "store/store.h"
#include "support/golden.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace revision_clouds_test {

using documents::ChangeKind;
using documents::RevisionCloud;

namespace {

const QDate Sold(2026, 11, 2), Revised(2026, 12, 15);

class RevisionClouds : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame::RegisterCapabilities();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        plain = store::Prj();
        store::ProjectRecord& p = store::Prj();
        store::StartVersions(p, Sold, QStringLiteral("Bid"));
        ASSERT_TRUE(store::MarkCurrentSold(p).ok());
        ASSERT_TRUE(store::NewRevision(p, Revised, QStringLiteral("Tenant changes")).ok());
        // zone 2: its first speaker deleted
        const documents::ZoneFacts two = documents::ZoneFactsOf(p, 2);
        ASSERT_FALSE(two.speakers.empty());
        removed = two.speakers[0];
        const int16_t n = int16_t(p.DelSpkrCount[2] + 1);
        p.DelSpkrCount[2] = n;
        p.DelSpkrX[2][n] = float(removed.x());
        p.DelSpkrY[2][n] = float(removed.y());
        // zone 3: the spacing along the length a foot wider
        p.SubALengSpacing[3] = p.SubALengSpacing[3] + 1;
    }
    store::ProjectRecord plain;
    QPointF removed;
};

TEST_F(RevisionClouds, EachChangedSpeakerIsCloudedWithTheRevisionLetter)
{
    const store::ProjectRecord& p = store::Prj();
    const documents::ZoneClouds two = documents::ZoneRevisionClouds(p, 2);
    EXPECT_EQ(two.letter, "A");
    ASSERT_EQ(two.clouds.size(), 1u);
    EXPECT_EQ(two.clouds[0].kind, ChangeKind::SpeakerRemoved);
    EXPECT_NEAR(two.clouds[0].at.x(), removed.x(), 1e-6);
    EXPECT_NEAR(two.clouds[0].at.y(), removed.y(), 1e-6);

    // zone 3: every speaker whose place changed, and only those, as the
    // difference finds them
    const documents::ZoneClouds three = documents::ZoneRevisionClouds(p, 3);
    const auto sold = store::VersionRecord(p, "Base");
    ASSERT_TRUE(sold.ok());
    const std::vector<documents::Change> changes =
        documents::ZoneSpeakerChanges(documents::ZoneFactsOf(*sold, 3), documents::ZoneFactsOf(p, 3));
    ASSERT_FALSE(changes.empty());
    ASSERT_EQ(three.clouds.size(), changes.size());
    int moved = 0;
    for (std::size_t k = 0; k < changes.size(); ++k) {
        EXPECT_EQ(three.clouds[k].kind, changes[k].kind);
        const QPointF at = changes[k].kind == ChangeKind::SpeakerRemoved ? changes[k].fromAt : changes[k].toAt;
        EXPECT_EQ(three.clouds[k].at, at);
        if (changes[k].kind == ChangeKind::SpeakerMoved) {
            ++moved;
            EXPECT_EQ(three.clouds[k].from, changes[k].fromAt);
            EXPECT_GT(changes[k].amount, documents::MovedFt);
        }
    }
    EXPECT_GT(moved, 0);
    // an unchanged zone, a zone out of range
    EXPECT_TRUE(documents::ZoneRevisionClouds(p, 1).clouds.empty());
    EXPECT_TRUE(documents::ZoneRevisionClouds(p, -1).clouds.empty());
    EXPECT_TRUE(documents::ZoneRevisionClouds(p, store::MaxZones + 1).clouds.empty());
}

TEST_F(RevisionClouds, NoneWithoutASoldVersionInTheSoldOneOrOnAnUnnamedSurface)
{
    using arrays::PlanLayerRequest;
    auto over = [](const store::ProjectRecord& r, PlanLayerRequest::Surface s) {
        PlanLayerRequest q;
        q.surface = s;
        return documents::RevisionCloudLayers(r, 2, q).over.size();
    };
    for (PlanLayerRequest::Surface s : {PlanLayerRequest::Surface::Screen, PlanLayerRequest::Surface::Paper,
                                        PlanLayerRequest::Surface::Floor})
        EXPECT_EQ(over(store::Prj(), s), 1u);
    EXPECT_EQ(over(store::Prj(), PlanLayerRequest::Surface::Unnamed), 0u);

    struct Case {
        const char* name;
        std::function<void(store::ProjectRecord&)> make;
    };
    const Case cases[] = {
        {"no versions", [](store::ProjectRecord& r) { store::SetVersions(r, {}); }},
        {"nothing sold",
         [](store::ProjectRecord& r) {
             store::ProjectVersions vs = store::VersionsOf(r);
             for (store::ProjectVersion& v : vs.list) v.sold = false;
             store::SetVersions(r, vs);
         }},
        {"the current one sold", [](store::ProjectRecord& r) { ASSERT_TRUE(store::MarkCurrentSold(r).ok()); }},
        {"the sold one taken up", [](store::ProjectRecord& r) { ASSERT_TRUE(store::TakeUpVersion(r, "Base").ok()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store::ProjectRecord r = store::Prj();
        c.make(r);
        EXPECT_TRUE(documents::ZoneRevisionClouds(r, 2).clouds.empty());
        EXPECT_EQ(over(r, PlanLayerRequest::Surface::Screen), 0u);
    }
    // the program's layers: registered once, under the name the plans ask for
    EXPECT_TRUE(arrays::PlanLayerNames().contains("revision clouds"));
    PlanLayerRequest paper;
    paper.surface = PlanLayerRequest::Surface::Paper;
    EXPECT_GT(arrays::ZonePlanLayers(store::Prj(), 2, paper).over.size(),
              arrays::ZonePlanLayers(plain, 2, paper).over.size());
}

TEST_F(RevisionClouds, DrawnInRedWithTheLetterLeavingTheSurfaceAsFound)
{
    documents::ZoneClouds c;
    c.letter = "B";
    c.clouds = {RevisionCloud{ChangeKind::SpeakerAdded, QPointF(10, 8), {}},
                RevisionCloud{ChangeKind::SpeakerRemoved, QPointF(20, 8), {}},
                RevisionCloud{ChangeKind::SpeakerMoved, QPointF(30, 12), QPointF(28, 12)}};
    platform::RecordingDrawing d;
    d.Scale(0, 0, 40, 30);
    d.SetDrawWidth(3);
    d.SetFontSize(11);
    d.SetForeColor(Qt::blue);
    arrays::PlanTransform t;  // the identity: the room's feet
    documents::DrawRevisionClouds(d, c, t);
    testsupport::ExpectGoldenText(d.Transcript(), "golden/versions/revision_clouds.txt");
    int letters = 0, dashed = 0;
    for (const platform::DrawOp& op : d.Ops()) {
        if (op.kind == platform::DrawOp::Text) {
            ++letters;
            EXPECT_EQ(op.text, "B");
            EXPECT_EQ(op.colour, QColor(200, 0, 0));
        }
        if (op.kind == platform::DrawOp::Line) {
            EXPECT_EQ(op.colour, QColor(200, 0, 0));
            if (op.drawStyle == platform::DrawStyle::Dash) ++dashed;
            // every scallop stays near its cloud
            const double r = documents::CloudRadiusFt * 3;
            bool near = false;
            for (const RevisionCloud& k : c.clouds)
                near = near || (std::hypot(op.x1 - k.at.x(), op.y1 - k.at.y()) <= r) ||
                       (k.kind == ChangeKind::SpeakerMoved && std::hypot(op.x1 - k.from.x(), op.y1 - k.from.y()) <= r);
            EXPECT_TRUE(near) << op.x1 << " " << op.y1;
        }
    }
    EXPECT_EQ(letters, 3);
    EXPECT_EQ(dashed, 1) << "the moved speaker's way";
    EXPECT_EQ(d.DrawWidth(), 3);
    EXPECT_EQ(d.FontSize(), 11);
    EXPECT_EQ(d.ForeColor(), QColor(Qt::blue));
    EXPECT_EQ(d.DrawStyle(), platform::DrawStyle::Solid);
}

TEST_F(RevisionClouds, ThePrintedZonePlansCarryThem)
{
    auto redLetters = [](const store::ProjectRecord& prj) {
        store::Prj() = prj;
        store::Run().CurrencySymbol = QStringLiteral("$");
        store::CopyToEditBuffer();
        EXPECT_TRUE(costing::PriceEditBuffer().ok);
        platform::RecordingPrinter rec;
        documents::PrintProposal(rec, documents::StoreProposalSource());
        int n = 0;
        for (const platform::PrintOp& op : rec.Pages()[0])
            if (op.kind == platform::PrintOp::Text && op.text == "A" && op.colour == QColor(200, 0, 0)) ++n;
        return n;
    };
    const store::ProjectRecord revised = store::Prj();
    const int expected = int(documents::ZoneRevisionClouds(revised, 2).clouds.size() +
                             documents::ZoneRevisionClouds(revised, 3).clouds.size());
    ASSERT_GT(expected, 0);
    // the zone plans, and the level pages drawn over the same plan
    EXPECT_GE(redLetters(revised), expected);
    EXPECT_EQ(redLetters(plain), 0);
}

} // namespace

}  // namespace revision_clouds_test
