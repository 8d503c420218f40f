// The cable runs of five fixture layouts against a hand calculation of every
// part of every run (within 1 %, in practice to the hundredth of a foot),
// plenum regions switching exactly their runs, today's wiring rule kept for
// zones without a layout, the CABLE section's round trip and refusals, and
// the schedule's CSV in feet and metres.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "arrays/sub_arrays.h"
#include "costing/cable_drawing.h"
#include "costing/cable_layout.h"
#include "platform/recording_drawing.h"
#include "costing/cable_runs.h"
#include "cable_fixture.h"
#include "floorplan/plan_record.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/qstring_print.h"
#include "support/rect_zone.h"
#include "units/units.h"

namespace {

using costing::CableRun;
using costing::RunKind;

struct Expected {
    int zone;
    RunKind kind;
    const char* from;
    const char* to;
    double horizontal, drops, slack, waste, total;
    bool plenum;
};

void ExpectRuns(const std::vector<CableRun>& runs, const std::vector<Expected>& want)
{
    ASSERT_EQ(runs.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE("run " + std::to_string(k));
        const CableRun& r = runs[k];
        const Expected& e = want[k];
        EXPECT_EQ(r.zone, e.zone);
        EXPECT_EQ(r.kind, e.kind);
        EXPECT_EQ(r.from, QString::fromUtf8(e.from));
        EXPECT_EQ(r.to, QString::fromUtf8(e.to));
        auto near = [](double got, double hand) { EXPECT_NEAR(got, hand, std::max(0.01, std::abs(hand) * 0.01)); };
        near(r.horizontalFt, e.horizontal);
        near(r.dropsFt, e.drops);
        near(r.slackFt, e.slack);
        near(r.wasteFt, e.waste);
        near(r.totalFt(), e.total);
        // to the hundredth of a foot in fact
        EXPECT_NEAR(r.totalFt(), e.total, 0.01);
        EXPECT_EQ(r.plenum, e.plenum);
        EXPECT_FALSE(r.estimated);
    }
}

using cable_test::Place;
using cable_test::RectangleLayout;

void Sub(store::ProjectRecord& wk, int z, arrays::SubId id, int32_t cols, int32_t colSp, float colEnd, int32_t rows,
         int32_t rowSp, float rowEnd)
{
    arrays::PutSub(wk, z, id, arrays::SubArray{cols, colSp, colEnd, rows, rowSp, rowEnd});
}

TEST(CableRuns, Rectangle)
{
    const store::ProjectRecord wk = RectangleLayout();
    // chain: three rows of 30 ft and two steps of 10 ft = 110; 11 links, each
    // with two ends: drops 11 x 2 x 4.5 = 99, slack 11 x 2 x 2 = 44; waste
    // 10 % of 253 = 25.3.
    // home run: from (5, 25) (floor 55, 75, the 9th of the serpentine) to
    // the rack at (10, 150): 45 + 75 = 120; drops 4.5 at the speaker and
    // 13.5 - 3.5 = 10 at the rack; slack 2 + 10; waste 14.65.
    ExpectRuns(costing::CableRunsOf(wk).runs,
               {{1, RunKind::Chain, "speaker 1", "speaker 12", 110, 99, 44, 25.3, 278.3, false},
                {1, RunKind::HomeRun, "speaker 9", "rack", 120, 14.5, 12, 14.65, 161.15, false}});
}

// Upper left notch: 40 x 30 ft, notch 20 x 10 ft; B beside it (2 speakers at
// y 5), A under it (4 x 2 at y 15 and 25); open ceiling, structure 18 ft,
// speakers hung at 15 ft (drop 3 ft); no rack cabinet (equipment top 6 ft).
// Turned by 90 degrees at (100, 0), 1 ft a unit: room (x, y) lies at (100 - y, x).
TEST(CableRuns, Notch)
{
    store::ProjectRecord wk;
    wk.ZoneCount = 1;
    testsupport::DesignRectZone(wk, 1, 40, 30, store::LocOpenCeiling);
    wk.RoomShape[1] = store::ShapeUpperLeftNotch;
    wk.ExclLeng[1] = 20;
    wk.ExclWidth[1] = 10;
    Sub(wk, 1, arrays::SubId::B, 2, 10, 5, 1, 0, 5);
    Sub(wk, 1, arrays::SubId::A, 4, 10, 5, 2, 10, 5);
    wk.ZoneArraySpkrs[1] = 10;
    wk.ZoneSpkrCount[1] = 10;
    Place(wk, 1.0, {{1, {0, QPointF(100, 0), 90}}}, QPointF(200, 40));
    // chain: (25,5)-(35,5) 10, down 10, 30 along y 15, down 10, 30 along y 25:
    // 90 over 9 links; drops 9 x 2 x 3 = 54; slack 36; waste 18.
    // home run: nearest (35, 5) at floor (95, 35): 105 + 5 = 110; drops 3 +
    // (18 - 6) = 15; slack 12; waste 13.7.
    ExpectRuns(costing::CableRunsOf(wk).runs,
               {{1, RunKind::Chain, "speaker 1", "speaker 10", 90, 54, 36, 18, 198, false},
                {1, RunKind::HomeRun, "speaker 2", "rack", 110, 15, 12, 13.7, 150.7, false}});
}

// Core: 60 x 40 ft, core 20 x 10 ft at (20, 15); A left (x 5, 15; y 5 to
// 35), B above the core (x 25, 35 at y 7), C right (x 45, 55; y 5 to 35), D
// below it (x 25, 35 at y 35). In a 12 ft ceiling with a plenum over 6 ft
// (cable at 19 ft, drop 7 ft); a 40-unit rack (top 70 in); waste 15 %. The
// home run passes a riser.
TEST(CableRuns, CoreThroughARiser)
{
    store::ProjectRecord wk;
    wk.ZoneCount = 1;
    testsupport::DesignRectZone(wk, 1, 60, 40, store::LocInCeiling);
    wk.RoomShape[1] = store::ShapeCore;
    wk.ZoneCeilHeight[1] = store::Ceil12OrHigher;
    wk.ZonePlenumDepth[1] = store::PlenumOverSix;
    wk.ExclLeng[1] = 20;
    wk.ExclWidth[1] = 10;
    wk.CoreLengPos[1] = 20;
    wk.CoreWidthPos[1] = 15;
    Sub(wk, 1, arrays::SubId::A, 2, 10, 5, 4, 10, 5);
    Sub(wk, 1, arrays::SubId::B, 2, 10, 5, 1, 0, 7);
    Sub(wk, 1, arrays::SubId::C, 2, 10, 5, 4, 10, 5);
    Sub(wk, 1, arrays::SubId::D, 2, 10, 5, 1, 0, 10);
    wk.ZoneArraySpkrs[1] = 20;
    wk.ZoneSpkrCount[1] = 20;
    wk.MountClass = 1;
    wk.RackUnits = 40;
    // 0.25 ft a unit: room (x, y) at floor (250 + x, 125 + y); riser at
    // floor (500, 0); rack at (0, 0)
    Place(wk, 0.25, {{1, {0, QPointF(1000, 500), 0}}}, QPointF(0, 0));
    costing::CableSettings s;
    s.wastePct = 15;
    s.waypoints.push_back({0, 0, QPointF(2000, 0)});
    costing::SetCableSettings(wk, s);
    // chain by rows y 5 | 7 | 15 | 25 | 35:
    // 5,15,45,55 (50) -> (35,7) 22 -> 25 (10) -> (5,15) 28 -> 50 -> down 10
    // -> 50 -> down 10 -> 5,15,25,35,45,55 (50) = 280 over 19 links;
    // drops 19 x 2 x 7 = 266; slack 76; waste 15 % of 622 = 93.3.
    // home run: nearest the riser (55, 5) at floor (305, 130), the 4th;
    // 195 + 130 to the riser, 500 to the rack = 825; drops 7 + (19 - 70/12);
    // slack 12; waste 15 % of 857.1667.
    const double drops = 7 + (19 - 70.0 / 12.0);
    const double sub = 825 + drops + 12;
    ExpectRuns(costing::CableRunsOf(wk).runs,
               {{1, RunKind::Chain, "speaker 1", "speaker 20", 280, 266, 76, 93.3, 715.3, false},
                {1, RunKind::HomeRun, "speaker 4", "rack", 825, drops, 12, 0.15 * sub, 1.15 * sub, false}});
}

// Two rectangles (as above) 20 ft apart on one amplifier channel, 1 ft a
// unit, the rack at (0, 100): zone 1 takes the home run, zone 2 links to it.
store::ProjectRecord TwoZones(bool shareChannel)
{
    store::ProjectRecord wk;
    wk.ZoneCount = 2;
    for (int z : {1, 2}) {
        testsupport::DesignRectZone(wk, z, 40, 30, store::LocAboveCeiling);
        wk.ZoneSpkrCount[z] = 12;
        wk.ZoneAmpChan[z] = shareChannel ? 1 : int16_t(z);
    }
    wk.MountClass = 1;
    wk.RackUnits = 24;
    Place(wk, 1.0, {{1, {0, QPointF(0, 0), 0}}, {2, {0, QPointF(60, 0), 0}}}, QPointF(0, 100));
    return wk;
}

TEST(CableRuns, TwoZonesShareAChainToTheRack)
{
    const store::ProjectRecord wk = TwoZones(true);
    // home run of zone 1: (5, 25) -> (0, 25) -> (0, 100) = 80 (zone 2's would be 140);
    // link: zone 2's first speaker (65, 5) to zone 1's (35, 5), the 4th: 30 ft,
    // drops 4.5 + 4.5, slack 2 + 2, waste 4.3.
    ExpectRuns(costing::CableRunsOf(wk).runs,
               {{1, RunKind::Chain, "speaker 1", "speaker 12", 110, 99, 44, 25.3, 278.3, false},
                {1, RunKind::HomeRun, "speaker 9", "rack", 80, 14.5, 12, 10.65, 117.15, false},
                {2, RunKind::Chain, "speaker 1", "speaker 12", 110, 99, 44, 25.3, 278.3, false},
                {2, RunKind::Link, "speaker 1", "zone 1 speaker 4", 30, 9, 4, 4.3, 47.3, false}});
}

// A plenum region around zone 2 (on channels of their own): zone 2's chain
// and home run (which starts inside it) use the plenum cable; zone 1's keep
// the standard one; the lengths do not change.
TEST(CableRuns, AZoneInAPlenumRegion)
{
    store::ProjectRecord wk = TwoZones(false);
    const std::vector<CableRun> before = costing::CableRunsOf(wk).runs;
    costing::CableSettings s;
    s.plenumRegions.push_back({0, {QPointF(55, -5), QPointF(105, -5), QPointF(105, 40), QPointF(55, 40)}});
    costing::SetCableSettings(wk, s);
    // zone 2's home run: (65, 25) -> (0, 25) -> (0, 100) = 140
    ExpectRuns(costing::CableRunsOf(wk).runs,
               {{1, RunKind::Chain, "speaker 1", "speaker 12", 110, 99, 44, 25.3, 278.3, false},
                {1, RunKind::HomeRun, "speaker 9", "rack", 80, 14.5, 12, 10.65, 117.15, false},
                {2, RunKind::Chain, "speaker 1", "speaker 12", 110, 99, 44, 25.3, 278.3, true},
                {2, RunKind::HomeRun, "speaker 9", "rack", 140, 14.5, 12, 16.65, 183.15, true}});
    const std::vector<CableRun> after = costing::CableRunsOf(wk).runs;
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t k = 0; k < after.size(); ++k) {
        EXPECT_EQ(after[k].totalFt(), before[k].totalFt());
        EXPECT_EQ(after[k].plenum, after[k].zone == 2) << k;
        EXPECT_FALSE(before[k].plenum);
    }
    const costing::CableSplit z2 = costing::SplitOf(costing::CableRunsOf(wk), 2);
    EXPECT_NEAR(z2.plenumFt, 278.3 + 183.15, 1e-9);
    EXPECT_EQ(z2.standardFt, 0);
    const costing::CableSplit z1 = costing::SplitOf(costing::CableRunsOf(wk), 1);
    EXPECT_NEAR(z1.standardFt, 278.3 + 117.15, 1e-9);
    EXPECT_EQ(z1.plenumFt, 0);
    EXPECT_EQ(costing::CableName(after[3], s), QStringLiteral("CL2P"));
    EXPECT_EQ(costing::CableName(after[1], s), QStringLiteral("CL2"));

    // the same region on another page changes nothing
    s.plenumRegions.front().page = 1;
    costing::SetCableSettings(wk, s);
    for (const CableRun& r : costing::CableRunsOf(wk).runs) EXPECT_FALSE(r.plenum);
    // a region crossed by zone 1's home run only: that run alone
    s.plenumRegions = {{0, {QPointF(-5, 50), QPointF(5, 50), QPointF(5, 60), QPointF(-5, 60)}}};
    costing::SetCableSettings(wk, s);
    std::vector<bool> plenum;
    for (const CableRun& r : costing::CableRunsOf(wk).runs) plenum.push_back(r.plenum);
    EXPECT_EQ(plenum, (std::vector<bool>{false, true, false, true}));  // both home runs go up x = 0
    // a whole zone marked: its runs
    s.plenumRegions.clear();
    s.plenumZones = {1};
    costing::SetCableSettings(wk, s);
    plenum.clear();
    for (const CableRun& r : costing::CableRunsOf(wk).runs) plenum.push_back(r.plenum);
    EXPECT_EQ(plenum, (std::vector<bool>{true, true, false, false}));
}

// Zones without a layout keep the wiring rule of the service costs, and say so.
TEST(CableRuns, WithoutALayoutTodaysRule)
{
    store::ProjectRecord wk = RectangleLayout();
    wk.ZoneCount = 3;
    wk.ZoneSpkrCount[3] = 6;  // speakers by count, no array
    wk.ZoneWireLeng = 20;
    wk.HomeRunLeng = 150;
    const std::vector<CableRun> runs = costing::CableRunsOf(wk).runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs[0].estimated);
    EXPECT_TRUE(runs[2].estimated);
    EXPECT_EQ(runs[2].horizontalFt, 100);  // (6 - 1) x 20 ft
    EXPECT_EQ(runs[2].totalFt(), 100);
    EXPECT_EQ(costing::RunName(runs[2]), QStringLiteral("chain (estimated: no array: 20 ft per speaker)"));
    EXPECT_TRUE(runs[3].estimated);
    EXPECT_EQ(runs[3].totalFt(), 150);
    EXPECT_TRUE(costing::RunName(runs[3]).contains(QStringLiteral("typed home-run length")));

    // no rack on the plan: every home run is the typed length, the chains stay
    floorplan::PlanRecord p = *floorplan::PlanOf(wk);
    p.rack.reset();
    floorplan::SetPlan(wk, p);
    const std::vector<CableRun> noRack = costing::CableRunsOf(wk).runs;
    EXPECT_FALSE(noRack[0].estimated);
    EXPECT_NEAR(noRack[0].totalFt(), 278.3, 1e-9);
    EXPECT_TRUE(noRack[1].estimated);
    EXPECT_EQ(noRack[1].totalFt(), 150);
    EXPECT_TRUE(noRack[1].note.contains(QStringLiteral("the rack has no place")));
}

TEST(CableRuns, ScheduleInFeetAndMetres)
{
    store::ProjectRecord wk = RectangleLayout();
    const QByteArray feet = costing::CableScheduleCsv(wk);
    EXPECT_EQ(feet,
              "zone,run,from,to,horizontal_ft,drops_ft,slack_ft,waste_ft,total_ft,cable\n"
              "1,chain,speaker 1,speaker 12,110.00,99.00,44.00,25.30,278.30,CL2\n"
              "1,home run,speaker 9,rack,120.00,14.50,12.00,14.65,161.15,CL2\n");
    units::SetProjectSystem(wk, units::System::Metric);
    const QByteArray metres = costing::CableScheduleCsv(wk);
    EXPECT_EQ(metres,
              "zone,run,from,to,horizontal_m,drops_m,slack_m,waste_m,total_m,cable\n"
              "1,chain,speaker 1,speaker 12,33.53,30.18,13.41,7.71,84.83,CL2\n"
              "1,home run,speaker 9,rack,36.58,4.42,3.66,4.47,49.12,CL2\n");
    // an estimated run says why in its run field
    wk = RectangleLayout();
    wk.ZoneSpkrCount[2] = 3;
    wk.ZoneWireLeng = 20;
    EXPECT_TRUE(costing::CableScheduleCsv(wk).contains("2,chain (estimated: no array: 20 ft per speaker),3 speakers,,40.00,0.00,0.00,0.00,40.00,CL2\n"))
        << costing::CableScheduleCsv(wk).constData();
}

TEST(CableSection, RoundTripAndUntouchedWithout)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    store::ResetStore();
    store::Prj() = RectangleLayout();
    floorplan::SetPlan(store::Prj(), std::nullopt);
    const QString plain = dir.filePath(QStringLiteral("plain.RCK"));
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(plain, name).ok());
    // the file as the program writes a project it read
    store::ResetStore();
    ASSERT_TRUE(store::LoadProjectFile(plain, name).ok());
    ASSERT_TRUE(store::SaveProjectFile(plain, name).ok());
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray plainBytes = f.readAll();
    f.close();
    EXPECT_FALSE(plainBytes.contains("CABLE"));

    costing::CableSettings s;
    s.deviceSlackFt = 3.5;
    s.rackSlackFt = 12;
    s.wastePct = 7.5;
    s.standardCable = QStringLiteral("CMR 18/2");
    s.plenumCable = QStringLiteral("CMP 18/2");
    s.waypoints = {{0, 0, QPointF(10.5, -3)}, {2, 1, QPointF(4, 5)}};
    s.plenumRegions = {{0, {QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)}}};
    s.plenumZones = {3, 7};
    s.zoneDifficulty = {{7, 1}, {9, 2}};
    costing::SetCableSettings(store::Prj(), s);
    const QString withCable = dir.filePath(QStringLiteral("cable.RCK"));
    ASSERT_TRUE(store::SaveProjectFile(withCable, name).ok());
    store::ResetStore();
    ASSERT_TRUE(store::LoadProjectFile(withCable, name).ok());
    EXPECT_EQ(costing::CableSettingsOf(store::Prj()), s);

    // back to the defaults: written as without the section, byte for byte
    costing::SetCableSettings(store::Prj(), costing::CableSettings{});
    const QString again = dir.filePath(QStringLiteral("again.RCK"));
    ASSERT_TRUE(store::SaveProjectFile(again, name).ok());
    QFile g(again);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), plainBytes);
    store::ResetStore();
}

TEST(CableSection, RefusesWhatCannotBe)
{
    const char* bad[] = {
        "CABLE waste=-1",
        "CABLE waste=101",
        "CABLE device_slack=1e9",
        "CABLE standard=\"\"",
        "CABLE plenum=\"a,b\"",
        "CABLE.POINT zone=31 page=0 x=1 y=1",
        "CABLE.POINT zone=0 page=0 x=1e12 y=1",
        "CABLE.REGION page=0 x=0,1 y=0,1",
        "CABLE.REGION page=0 x=0,1,2 y=0,1",
        "CABLE.ZONE zone=2 plenum=2",
        "CABLE.ZONE zone=2 difficulty=3",
        "CABLE.ZONE zone=2 plenum=1\r\nCABLE.ZONE zone=2 difficulty=1",
        "CABLE.OTHER a=1",
        "CABLE waste=1\r\nCABLE waste=2",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        store::ext::Block block;
        const QByteArray rest = QByteArray("[EXTENSIONS 1]\r\n") + text + "\r\n[END]\r\n";
        EXPECT_TRUE(store::ext::ReadBlock(rest, 3838, block).has_value());
    }
    store::ext::Block good;
    EXPECT_FALSE(store::ext::ReadBlock("[EXTENSIONS 1]\r\nCABLE.ZONE zone=2 plenum=1\r\n[END]\r\n", 3838, good));
    ASSERT_NE(good.find<costing::CableSettings>("CABLE"), nullptr);
    EXPECT_EQ(good.find<costing::CableSettings>("CABLE")->plenumZones, std::set<int>{2});
}

// The plan layer "cable runs": only the floor view asks for it, and it draws
// once a page, with the zone drawn last there, mapping the floor back to that
// zone's room so the runs lie where the printed floor plan puts them.
TEST(CablePlanLayer, OnTheFloorViewOnceAPageWithTheLastZone)
{
    store::ProjectRecord wk = RectangleLayout();
    testsupport::DesignRectZone(wk, 2, 20, 20, store::LocAboveCeiling);
    wk.ZoneSpkrCount[2] = 4;
    wk.ZoneCount = 2;
    Place(wk, 0.5, {{1, {0, QPointF(100, 100), 0}}, {2, {0, QPointF(300, 100), 0}}}, QPointF(20, 300));
    arrays::PlanLayerRequest floor;
    floor.surface = arrays::PlanLayerRequest::Surface::Floor;
    EXPECT_TRUE(costing::CableRunLayers(wk, 2, {}).over.empty());  // the designer, the zone plans
    EXPECT_TRUE(costing::CableRunLayers(wk, 1, floor).over.empty());
    const arrays::PlanLayers layers = costing::CableRunLayers(wk, 2, floor);
    ASSERT_EQ(layers.over.size(), 1u);
    // zone 2's room (x, y) lies at floor (150 + x, 50 + y) ft: the transform
    // back to its room is that less (150, 50); here the surface is the room
    platform::RecordingDrawing d;
    layers.over[0](d, arrays::PlanTransform{});
    const costing::CableLayout runs = costing::CableRunsOf(wk);
    std::size_t legs = 0;
    for (const costing::CableRun& r : runs.runs) legs += r.path.size() > 1 ? r.path.size() - 1 : 0;
    std::vector<platform::DrawOp> lines;
    for (const platform::DrawOp& op : d.Ops())
        if (op.kind == platform::DrawOp::Line) lines.push_back(op);
    ASSERT_EQ(lines.size(), legs);
    const QPointF first = runs.runs[0].path[0] - QPointF(150, 50);
    EXPECT_NEAR(lines[0].x1, first.x(), 1e-9);
    EXPECT_NEAR(lines[0].y1, first.y(), 1e-9);
    EXPECT_EQ(lines[0].colour, costing::StandardRunColour());
    // without the rack's place there is nothing to draw
    std::optional<floorplan::PlanRecord> noRack = floorplan::PlanOf(wk);
    noRack->rack.reset();
    floorplan::SetPlan(wk, noRack);
    EXPECT_TRUE(costing::CableRunLayers(wk, 2, floor).over.empty());
}

TEST(CableGeometry, PolygonTests)
{
    const std::vector<QPointF> sq{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(costing::InsidePolygon(sq, {5, 5}));
    EXPECT_TRUE(costing::InsidePolygon(sq, {10, 5}));  // on an edge
    EXPECT_FALSE(costing::InsidePolygon(sq, {11, 5}));
    EXPECT_TRUE(costing::SegmentTouchesPolygon(sq, {-5, 5}, {15, 5}));  // through it
    EXPECT_FALSE(costing::SegmentTouchesPolygon(sq, {-5, 11}, {15, 11}));
    EXPECT_FALSE(costing::SegmentTouchesPolygon({{0, 0}, {1, 1}}, {0, 0}, {1, 1}));  // no polygon
}

} // namespace
