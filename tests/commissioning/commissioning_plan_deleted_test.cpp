// The Commissioning window's small plan crosses out every deleted speaker
// of the zone (the large sample's zones with deletions), as the designer
// does, and draws no cross where nothing was deleted.
#include <gtest/gtest.h>

#include "arrays/plan_geometry.h"
#include "commissioning/commissioning_plan.h"
#include "platform/recording_drawing.h"
#include "store/store.h"
#include "support/sample_projects.h"

namespace {

int RedLines(const platform::RecordingDrawing& rec)
{
    int n = 0;
    for (const platform::DrawOp& op : rec.Ops())
        if (op.kind == platform::DrawOp::Line && op.colour == QColor(255, 0, 0)) ++n;
    return n;
}

TEST(CommissioningPlan, DeletedSpeakersAreCrossedOut)
{
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    const store::ProjectRecord& p = store::Prj();
    int zonesWithDeletions = 0;
    for (int z = 1; z <= p.ZoneCount; ++z) {
        SCOPED_TRACE(z);
        if (!commissioning::ZoneHasPlan(p, z)) continue;
        platform::RecordingDrawing rec;
        commissioning::DrawLocationsPlan(rec, p, commissioning::Commissioning{}, z, -1);
        // each stored deletion under a speaker of the plan: one cross of two lines
        const arrays::PlanGeometry plan = arrays::ZonePlan(p, z, arrays::PlanValuesOf(p, z), 0);
        int crossed = 0;
        for (int k = 1; k <= p.DelSpkrCount[z]; ++k)
            for (std::size_t i = 0; i < plan.items.size(); ++i)
                if (plan.isSymbol(i) && std::abs(plan.items[i].x1 - p.DelSpkrX[z][k]) < 1.0f
                    && std::abs(plan.items[i].y1 - p.DelSpkrY[z][k]) < 1.0f) {
                    ++crossed;
                    break;
                }
        EXPECT_EQ(RedLines(rec), 2 * crossed);
        if (crossed > 0) ++zonesWithDeletions;
    }
    EXPECT_GT(zonesWithDeletions, 0) << "the sample deletes a few speakers";
    store::ResetStore();
}

} // namespace
