// Labour from units against a worked example by hand, to the cent, for each
// difficulty; the table's checks.
#include <gtest/gtest.h>

#include "costing/cable_layout.h"
#include "costing/cable_runs.h"
#include "costing/labour_units.h"
#include "floorplan/plan_record.h"
#include "support/qstring_print.h"
#include "support/rect_zone.h"

namespace {

using costing::Difficulty;

// The rectangle of the cable tests: 12 speakers, cable 278.3 + 161.15 = 439.45 ft.
store::ProjectRecord LabourRectangle()
{
    store::ProjectRecord wk;
    wk.ZoneCount = 1;
    testsupport::DesignRectZone(wk, 1, 40, 30, store::LocAboveCeiling);
    wk.ZoneSpkrCount[1] = 12;
    wk.MountClass = 1;
    wk.RackUnits = 24;
    floorplan::PlanRecord p;
    p.path = QStringLiteral("/nowhere/plan.pdf");
    p.storedFile = QStringLiteral("plan.pdf");
    p.feetPerUnit = 0.5;
    p.zones[1] = {0, QPointF(100, 100), 0};
    p.rack = floorplan::Placement{0, QPointF(20, 300), 0};
    floorplan::SetPlan(wk, p);
    return wk;
}

TEST(LabourUnits, WorkedExampleToTheCent)
{
    const store::ProjectRecord wk = LabourRectangle();
    const costing::CableLayout runs = costing::CableRunsOf(wk);
    costing::LabourUnits u = costing::DefaultLabourUnits();  // speaker 0.5/0.75/1, cable 1/1.5/2, rack 0.5/...
    u.crewRate = 92;
    u.managementPct = 7.5;
    u.engineeringPct = 4;
    // hours: 12 speakers x h + 4.3945 hundred feet x h + 5 rack devices x 0.5
    const struct {
        Difficulty d;
        double hours, installation, management, engineering, total;
    } cases[] = {
        // 6 + 4.3945 + 2.5 = 12.8945 h; x 92 = 1186.294; 7.5 % = 88.97; 4 % = 47.45
        {Difficulty::Normal, 12.8945, 1186.29, 88.97, 47.45, 1322.71},
        // 9 + 6.59175 + 2.5 = 18.09175 h; x 92 = 1664.441; 124.833; 66.5776
        {Difficulty::Difficult, 18.09175, 1664.44, 124.83, 66.58, 1855.85},
        // 12 + 8.789 + 2.5 = 23.289 h; x 92 = 2142.588; 160.694; 85.7036
        {Difficulty::VeryDifficult, 23.289, 2142.59, 160.69, 85.70, 2388.98},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(costing::DifficultyName(c.d).toStdString());
        const costing::LabourBuildUp b = costing::BuildLabour(wk, runs, u, {{1, c.d}}, 5);
        ASSERT_EQ(b.lines.size(), 3u);
        EXPECT_EQ(b.lines[0].kind, costing::LabourKind::Speaker);
        EXPECT_EQ(b.lines[0].quantity, 12);
        EXPECT_NEAR(b.lines[1].quantity, 4.3945, 1e-9);
        EXPECT_EQ(b.lines[2].kind, costing::LabourKind::RackDevice);
        EXPECT_EQ(b.lines[2].difficulty, Difficulty::Normal);  // the rack is always normal
        EXPECT_NEAR(b.hours, c.hours, 1e-9);
        EXPECT_EQ(qRound64(b.installation * 100), qRound64(c.installation * 100));
        EXPECT_EQ(qRound64(b.management * 100), qRound64(c.management * 100));
        EXPECT_EQ(qRound64(b.engineering * 100), qRound64(c.engineering * 100));
        EXPECT_EQ(qRound64(b.total * 100), qRound64(c.total * 100));
    }
}

TEST(LabourUnits, Checks)
{
    EXPECT_TRUE(costing::CheckLabourValue(0, false).isEmpty());
    EXPECT_TRUE(costing::CheckLabourValue(100, true).isEmpty());
    EXPECT_FALSE(costing::CheckLabourValue(-0.5, false).isEmpty());
    EXPECT_FALSE(costing::CheckLabourValue(100.5, true).isEmpty());
    EXPECT_FALSE(costing::CheckLabourValue(std::nan(""), false).isEmpty());
    EXPECT_FALSE(costing::CheckLabourValue(1e300, false).isEmpty());
    // no speakers, no cable, no rack: nothing to do, nothing to pay
    const costing::LabourBuildUp none =
        costing::BuildLabour(store::ProjectRecord{}, {}, costing::DefaultLabourUnits(), {}, 0);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.total, 0);
}

} // namespace
