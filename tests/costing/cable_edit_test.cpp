// The floor view's cable steps as rules: a point added where it lengthens a
// run least (and a zone that passed the shared points keeping them), moved
// and removed, plenum regions and zones marked and unmarked (exactly their
// runs switching cable), clicks that change nothing saying why, and undo
// and redo back to the very bytes of the record.
#include <gtest/gtest.h>

#include "cable_fixture.h"
#include "costing/cable_edit.h"
#include "costing/cable_runs.h"
#include "store/project_file.h"
#include "store/session.h"
#include "store/store.h"
#include "support/qstring_print.h"

namespace {

using costing::CableSettings;
using costing::RunKind;

const QRectF Page(0, 0, 1000, 1000);

const costing::CableRun& Feed(const costing::CableLayout& l, int zone)
{
    for (const costing::CableRun& r : l.runs)
        if (r.zone == zone && r.kind != RunKind::Chain) return r;
    throw std::runtime_error("no feed");
}

double Manhattan(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()); }

class CableEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::ResetStore();
        store::ResetSession();
        floorplan::RegisterPlanSection();
        costing::RegisterCableSection();
    }
    void TearDown() override { store::ResetStore(); }
};

// The rectangle's home run: from speaker 9 (plan 110, 150) along x to the
// rack's column (20, 150), then along y to the rack (20, 300).
TEST_F(CableEdit, APointGoesWhereTheRunIsLengthenedLeast)
{
    store::ProjectRecord wk = cable_test::RectangleLayout();
    const struct {
        const char* what;
        QPointF click;
        bool changed;
        const char* note;
    } cases[] = {
        {"on the x leg", QPointF(60, 150), true, "A point added to zone 1's run."},
        {"beside the y leg, within reach", QPointF(23, 250), true, "A point added to zone 1's run."},
        {"out of reach", QPointF(60, 170), false, "Click on a run to the rack to add a point it passes."},
        {"off the page", QPointF(-5, 150), false, "A point of a run must be on the plan's page."},
        {"not a number", QPointF(std::nan(""), 150), false, "A point of a run must be on the plan's page."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const costing::CableStep step = costing::AddCablePoint(wk, 0, Page, c.click, 5);
        EXPECT_EQ(step.changed, c.changed);
        EXPECT_TRUE(step.note.startsWith(QString::fromUtf8(c.note))) << step.note.toStdString();
        if (!c.changed) {
            EXPECT_EQ(step.settings, CableSettings{});
            continue;
        }
        ASSERT_EQ(step.settings.waypoints.size(), 1u);
        EXPECT_EQ(step.settings.waypoints[0], (costing::CableWaypoint{1, 0, c.click}));
    }

    // a point off the run, then a second between it and the rack: the run
    // goes through both in that order, each leg along x then y
    costing::CableSettings s;
    s.waypoints = {{1, 0, QPointF(60, 150)}};
    costing::SetCableSettings(wk, s);
    const costing::CableStep second = costing::AddCablePoint(wk, 0, Page, QPointF(20, 200), 5);
    ASSERT_TRUE(second.changed);
    ASSERT_EQ(second.settings.waypoints.size(), 2u);
    EXPECT_EQ(second.settings.waypoints[1].at, QPointF(20, 200));
    const costing::CableStep before = costing::AddCablePoint(wk, 0, Page, QPointF(90, 150), 5);
    ASSERT_TRUE(before.changed);
    EXPECT_EQ(before.settings.waypoints[0].at, QPointF(90, 150));
    EXPECT_EQ(before.settings.waypoints[1].at, QPointF(60, 150));
    // the note gives the run's length after and before
    EXPECT_TRUE(second.note.contains("Zone 1's run to the rack: 161.2 ft (was 161.2 ft).")) << second.note.toStdString();
}

TEST_F(CableEdit, AZoneOnTheSharedPointsKeepsThemAndTheOtherZonesKeepTheirs)
{
    store::ProjectRecord wk = cable_test::RectangleLayout();
    costing::CableSettings s;
    // a shared point on the run's corner, a point of zone 7 and one of another page
    s.waypoints = {{0, 0, QPointF(20, 150)}, {7, 0, QPointF(500, 500)}, {1, 2, QPointF(5, 5)}};
    costing::SetCableSettings(wk, s);
    const costing::CableStep step = costing::AddCablePoint(wk, 0, Page, QPointF(60, 150), 5);
    ASSERT_TRUE(step.changed);
    const std::vector<costing::CableWaypoint> want = {{0, 0, QPointF(20, 150)},
                                                      {7, 0, QPointF(500, 500)},
                                                      {1, 2, QPointF(5, 5)},
                                                      {1, 0, QPointF(60, 150)},
                                                      {1, 0, QPointF(20, 150)}};
    EXPECT_EQ(step.settings.waypoints, want);
    // the same run: both points lie on it
    store::ProjectRecord after = wk;
    costing::SetCableSettings(after, step.settings);
    EXPECT_DOUBLE_EQ(Feed(costing::CableRunsOf(after), 1).horizontalFt, 120);
}

TEST_F(CableEdit, MovingAPointChangesTheRunByItsDetour)
{
    store::ProjectRecord wk = cable_test::RectangleLayout();
    costing::CableSettings s;
    s.waypoints = {{1, 0, QPointF(60, 150)}};
    costing::SetCableSettings(wk, s);
    EXPECT_EQ(costing::CablePointAt(s, 0, QPointF(62, 148), 5), 0);
    EXPECT_EQ(costing::CablePointAt(s, 0, QPointF(70, 150), 5), -1);
    EXPECT_EQ(costing::CablePointAt(s, 1, QPointF(60, 150), 5), -1);

    // to (5, 100): past the rack's column and above the speakers; the run
    // starts at the speaker nearest it, floor (55, 55) = plan (110, 110)
    const costing::CableStep moved = costing::MoveCablePoint(wk, 0, Page, QPointF(5, 100));
    ASSERT_TRUE(moved.changed);
    store::ProjectRecord after = wk;
    costing::SetCableSettings(after, moved.settings);
    const costing::CableLayout layout = costing::CableRunsOf(after);  // the run below is one of its runs
    const costing::CableRun& r = Feed(layout, 1);
    const double hand = (Manhattan(QPointF(110, 110), QPointF(5, 100)) + Manhattan(QPointF(5, 100), QPointF(20, 300))) * 0.5;
    EXPECT_DOUBLE_EQ(r.horizontalFt, hand);  // 57.5 + 107.5 = 165 ft against 120
    EXPECT_EQ(r.from, "speaker 1");
    EXPECT_TRUE(moved.note.contains("Zone 1's run to the rack: 210.6 ft (was 161.2 ft).")) << moved.note.toStdString();

    // refused: off the page, a bad index; a move to where it is changes nothing
    EXPECT_FALSE(costing::MoveCablePoint(wk, 0, Page, QPointF(1001, 5)).changed);
    EXPECT_FALSE(costing::MoveCablePoint(wk, 1, Page, QPointF(5, 5)).changed);
    EXPECT_FALSE(costing::MoveCablePoint(wk, -1, Page, QPointF(5, 5)).changed);
    EXPECT_FALSE(costing::MoveCablePoint(wk, 0, Page, QPointF(60, 150)).changed);

    const costing::CableStep removed = costing::RemoveCablePoint(wk, 0);
    ASSERT_TRUE(removed.changed);
    EXPECT_TRUE(removed.settings.waypoints.empty());
    EXPECT_FALSE(costing::RemoveCablePoint(wk, 1).changed);
    EXPECT_FALSE(costing::RemoveCablePoint(wk, -1).changed);
}

// Marking switches exactly the runs that pass the region: the home run's
// rack end, not the chain.
TEST_F(CableEdit, PlenumRegionsAndZonesSwitchExactlyTheirRuns)
{
    store::ProjectRecord wk = cable_test::RectangleLayout();
    const costing::CableStep small = costing::MarkPlenumRect(wk, 0, Page, QRectF(0, 250, 3, 100), 5);
    EXPECT_FALSE(small.changed);
    const costing::CableStep marked = costing::MarkPlenumRect(wk, 0, Page, QRectF(40, 350, -40, -100), 5);
    ASSERT_TRUE(marked.changed);
    ASSERT_EQ(marked.settings.plenumRegions.size(), 1u);
    const std::vector<QPointF> corners = {{0, 250}, {40, 250}, {40, 350}, {0, 350}};
    EXPECT_EQ(marked.settings.plenumRegions[0].corners, corners);
    EXPECT_EQ(marked.note, "The region is marked as an air-handling plenum. Zone(s) 1 now use CL2P.");
    store::ProjectRecord after = wk;
    costing::SetCableSettings(after, marked.settings);
    const costing::CableLayout l = costing::CableRunsOf(after);
    ASSERT_EQ(l.runs.size(), 2u);
    EXPECT_FALSE(l.runs[0].plenum);  // the chain
    EXPECT_TRUE(l.runs[1].plenum);   // the home run
    // a region reaching past the page is cut to it
    const costing::CableStep cut = costing::MarkPlenumRect(wk, 0, Page, QRectF(900, 900, 300, 300), 5);
    ASSERT_TRUE(cut.changed);
    EXPECT_EQ(cut.settings.plenumRegions[0].corners[2], QPointF(1000, 1000));
    EXPECT_TRUE(cut.note.endsWith("No run changes its cable.")) << cut.note.toStdString();

    EXPECT_EQ(costing::PlenumRegionAt(marked.settings, 0, QPointF(10, 300)), 0);
    EXPECT_EQ(costing::PlenumRegionAt(marked.settings, 0, QPointF(50, 300)), -1);
    EXPECT_EQ(costing::PlenumRegionAt(marked.settings, 1, QPointF(10, 300)), -1);
    const costing::CableStep unmarked = costing::UnmarkPlenumRegion(after, 0);
    ASSERT_TRUE(unmarked.changed);
    EXPECT_EQ(unmarked.settings, CableSettings{});
    EXPECT_EQ(unmarked.note, "The region is no longer a plenum. Zone(s) 1 now use CL2.");
    EXPECT_FALSE(costing::UnmarkPlenumRegion(after, 1).changed);

    // a whole zone, its difficulty kept when unmarked
    CableSettings d;
    d.zoneDifficulty[1] = 2;
    costing::SetCableSettings(wk, d);
    const costing::CableStep zone = costing::TogglePlenumZone(wk, 1);
    ASSERT_TRUE(zone.changed);
    EXPECT_EQ(zone.settings.plenumZones, std::set<int>{1});
    costing::SetCableSettings(wk, zone.settings);
    for (const costing::CableRun& r : costing::CableRunsOf(wk).runs) EXPECT_TRUE(r.plenum);
    const costing::CableStep back = costing::TogglePlenumZone(wk, 1);
    EXPECT_EQ(back.settings, d);
    for (int z : {0, -1, store::MaxZones + 1}) EXPECT_FALSE(costing::TogglePlenumZone(wk, z).changed) << z;
}

TEST_F(CableEdit, UndoAndRedoGiveBackTheRecordsBytes)
{
    store::ProjectRecord& prj = store::Prj();
    prj = cable_test::RectangleLayout();
    const QByteArray opened = store::RecordBytes(prj);
    EXPECT_FALSE(costing::CanUndoCable(prj));
    EXPECT_FALSE(costing::UndoCableStep(prj));

    std::vector<QByteArray> states{opened};
    const costing::CableStep a = costing::AddCablePoint(prj, 0, Page, QPointF(60, 150), 5);
    costing::CommitCableStep(prj, costing::CableSettingsOf(prj), a.settings);
    states.push_back(store::RecordBytes(prj));
    const costing::CableStep b = costing::TogglePlenumZone(prj, 1);
    costing::CommitCableStep(prj, costing::CableSettingsOf(prj), b.settings);
    states.push_back(store::RecordBytes(prj));
    EXPECT_TRUE(store::St().ProjectChanged);
    EXPECT_NE(states[1], opened);
    EXPECT_NE(states[2], states[1]);

    EXPECT_TRUE(costing::UndoCableStep(prj));
    EXPECT_EQ(store::RecordBytes(prj), states[1]);
    EXPECT_TRUE(costing::UndoCableStep(prj));
    EXPECT_EQ(store::RecordBytes(prj), opened);
    EXPECT_FALSE(costing::UndoCableStep(prj));
    EXPECT_TRUE(costing::RedoCableStep(prj));
    EXPECT_EQ(store::RecordBytes(prj), states[1]);
    EXPECT_TRUE(costing::RedoCableStep(prj));
    EXPECT_EQ(store::RecordBytes(prj), states[2]);
    EXPECT_FALSE(costing::RedoCableStep(prj));

    // changed elsewhere since (the labour window's difficulty): nothing is undone
    CableSettings other = costing::CableSettingsOf(prj);
    other.zoneDifficulty[1] = 1;
    costing::SetCableSettings(prj, other);
    EXPECT_FALSE(costing::CanUndoCable(prj));
    EXPECT_FALSE(costing::UndoCableStep(prj));
    EXPECT_EQ(costing::CableSettingsOf(prj), other);
    EXPECT_EQ(costing::CableUndo(), costing::CableHistory{});

    // a new project forgets the steps
    costing::CommitCableStep(prj, other, CableSettings{});
    EXPECT_TRUE(costing::CanUndoCable(prj));
    store::ResetSession();
    EXPECT_FALSE(costing::CanUndoCable(prj));
}

// A file that wrote the defaults keeps its CABLE line through a step undone.
TEST_F(CableEdit, ASectionOfTheDefaultsComesBackAsItWas)
{
    store::ProjectRecord& prj = store::Prj();
    prj = cable_test::RectangleLayout();
    costing::SetCableSettings(prj, CableSettings{}, true);
    ASSERT_TRUE(costing::HasCableSection(prj));
    const QByteArray opened = store::RecordBytes(prj);
    ASSERT_TRUE(opened.contains("CABLE device_slack"));
    costing::CommitCableStep(prj, CableSettings{}, costing::TogglePlenumZone(prj, 1).settings);
    ASSERT_TRUE(costing::UndoCableStep(prj));
    EXPECT_EQ(store::RecordBytes(prj), opened);
}

TEST_F(CableEdit, TheHistoryKeepsItsLastSteps)
{
    store::ProjectRecord& prj = store::Prj();
    prj = cable_test::RectangleLayout();
    CableSettings s;
    for (std::size_t k = 0; k < costing::MaxCableSteps + 5; ++k) {
        CableSettings next = s;
        next.waypoints.push_back({1, 0, QPointF(double(k), 0)});
        costing::CommitCableStep(prj, s, next);
        s = next;
    }
    EXPECT_EQ(costing::CableUndo().undo.size(), costing::MaxCableSteps);
    std::size_t undone = 0;
    while (costing::UndoCableStep(prj)) ++undone;
    EXPECT_EQ(undone, costing::MaxCableSteps);
    EXPECT_EQ(costing::CableSettingsOf(prj).waypoints.size(), 5u);
}

} // namespace
