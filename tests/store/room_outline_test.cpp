// A zone's room of any outline: its geometry and checks, and section OUTLINE
// of the project file (written exactly, read back, refused with its line,
// absent from a project without polygon rooms).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

#include "store/project_file.h"
#include "store/room_outline.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

using store::RoomOutline;

// Ring takes the numbers two at a time as x then y, so the list must hold an even count.
std::vector<QPointF> Ring(std::initializer_list<double> xy)
{
    std::vector<QPointF> r;
    for (auto it = xy.begin(); it != xy.end(); it += 2) r.emplace_back(*it, *(it + 1));
    return r;
}

// An L of 40 x 40 ft without its upper left 20 x 20 ft.
RoomOutline LRoom() { return {Ring({20, 0, 40, 0, 40, 40, 0, 40, 0, 20, 20, 20}), {}}; }

// 60 x 40 ft with a core of 20 x 10 ft at (20, 15); corners in thousandths
// that no whole foot gives.
RoomOutline CoreRoom()
{
    // One outer ring of 60.125 by 40.3 ft and one hole of 20.017 by 10 ft.
    return {Ring({0, 0, 60.125, 0, 60.125, 40.3, 0, 40.3}), {Ring({20, 15, 40.017, 15, 40.017, 25, 20, 25})}};
}

// The L's area is 40 × 40 − 20 × 20 = 1200. Walls are segments, not endless lines. At (25, 25)
// both inner walls end before the point, so the nearest spot is their shared corner (20, 20),
// giving hypot(5, 5).
TEST(RoomOutlineGeometry, AreaInsideAndDistance)
{
    const RoomOutline l = LRoom();
    EXPECT_DOUBLE_EQ(store::OutlineArea(l), 1200.0);
    EXPECT_EQ(store::OutlineBounds(l), QRectF(0, 0, 40, 40));
    EXPECT_TRUE(store::InsideOutline(l, 30, 10));
    EXPECT_FALSE(store::InsideOutline(l, 10, 10));  // the missing corner
    EXPECT_FALSE(store::InsideOutline(l, 45, 10));
    EXPECT_DOUBLE_EQ(store::DistanceToWalls(l, 25, 10), 5.0);   // the inner wall x = 20
    EXPECT_DOUBLE_EQ(store::DistanceToWalls(l, 25, 25), std::hypot(5.0, 5.0));  // the inner corner
    EXPECT_DOUBLE_EQ(store::DistanceToWalls(l, 24, 24), std::hypot(4.0, 4.0));

    const RoomOutline c = CoreRoom();
    // The area is the outer ring's area minus the hole's (40.017 − 20 = 20.017 wide). It is
    // compared within a tolerance, since the products are not exact in binary.
    EXPECT_NEAR(store::OutlineArea(c), 60.125 * 40.3 - 20.017 * 10, 1e-9);
    EXPECT_FALSE(store::InsideOutline(c, 30, 20));  // in the core
    EXPECT_TRUE(store::InsideOutline(c, 10, 20));
    EXPECT_DOUBLE_EQ(store::DistanceToWalls(c, 30, 12), 3.0);  // the core's top wall
    // Eight walls: four of the outer ring and four of the hole, so holes count as walls.
    EXPECT_EQ(store::OutlineWalls(c).size(), 8u);
}

// OutlineFault returns an empty text for an outline that can be a room and otherwise a reason.
// Each case checks one fragment of that reason. Sizes must lie from 1 to 9999 ft, so 10000 wide
// and 0.5 deep both fail. Holes are numbered from 1 in the reasons.
TEST(RoomOutlineGeometry, OutlinesThatCannotBeARoom)
{
    struct Case {
        const char* what;
        RoomOutline o;
        const char* fault;  // part of the reason
    } cases[] = {
        {"two corners", {Ring({0, 0, 10, 0}), {}}, "2 corners"},
        {"a bow tie", {Ring({0, 0, 10, 0, 0, 10, 12, 12}), {}}, "crosses itself"},
        {"a corner twice", {Ring({0, 0, 10, 0, 10, 0, 10, 10, 0, 10}), {}}, "same corner twice"},
        {"a spike back along a wall", {Ring({0, 0, 10, 0, 5, 0, 5, 10}), {}}, "crosses itself"},
        {"no area", {Ring({0, 0, 10, 10, 20, 20}), {}}, "encloses no area"},
        {"too large", {Ring({0, 0, 10000, 0, 10000, 10, 0, 10}), {}}, "1 to 9999 ft"},
        {"too thin", {Ring({0, 0, 10, 0, 10, 0.5, 0, 0.5}), {}}, "1 to 9999 ft"},
        {"not a number", {Ring({0, 0, NAN, 0, 10, 10}), {}}, "out of range"},
        {"a hole outside", {Ring({0, 0, 10, 0, 10, 10, 0, 10}), {Ring({20, 20, 22, 20, 22, 22})}}, "outside the room"},
        {"a hole across a wall", {Ring({0, 0, 10, 0, 10, 10, 0, 10}), {Ring({8, 2, 12, 2, 12, 4, 8, 4})}}, "meets"},
        {"a hole touching a wall", {Ring({0, 0, 10, 0, 10, 10, 0, 10}), {Ring({0, 2, 4, 2, 4, 4})}}, "meets"},
        {"a hole in a hole",
         {Ring({0, 0, 10, 0, 10, 10, 0, 10}), {Ring({1, 1, 9, 1, 9, 9, 1, 9}), Ring({4, 4, 5, 4, 5, 5})}},
         "inside hole 1"},
    };
    for (const Case& c : cases) {
        const QString fault = store::OutlineFault(c.o, false);
        EXPECT_TRUE(fault.contains(QString::fromLatin1(c.fault))) << c.what << ": " << fault.toStdString();
    }
    // 65 corners on a circle of radius 50 about (50, 50) are refused, and once one is popped the
    // 64 are accepted.
    RoomOutline many;
    for (int k = 0; k < 65; ++k) {
        const double a = 2 * M_PI * k / 65;
        many.corners.emplace_back(50 + 50 * std::cos(a), 50 + 50 * std::sin(a));
    }
    EXPECT_TRUE(store::OutlineFault(many, false).contains("65 corners"));
    many.corners.pop_back();
    EXPECT_EQ(store::OutlineFault(many, false), "");
    // With the second argument true, the outline must also sit at the room's corner. The circle
    // fails until AtOrigin moves it. LRoom's first corner is (20, 0) and it still passes, so the
    // check is not about which corner is listed first.
    EXPECT_TRUE(store::OutlineFault(many, true).contains("does not start at the room's corner"));
    EXPECT_EQ(store::OutlineFault(store::AtOrigin(many), true), "");
    EXPECT_EQ(store::OutlineFault(LRoom(), true), "");
    EXPECT_EQ(store::OutlineFault(CoreRoom(), true), "");
}

// The third argument follows the zone count as it shrinks: 5, then 4, then 3. After zone 3 goes,
// CoreRoom moves from 4 to 3. Deleting zone 2 of 4 then moves it to 2, and deleting zone 2 of 3
// removes the last outline.
TEST(RoomOutlineRecord, ZonesKeepTheirOutlinesWhenOneIsDeleted)
{
    store::ProjectRecord p;
    store::PutZoneOutline(p, 2, LRoom());
    store::PutZoneOutline(p, 4, CoreRoom());
    store::DeleteZoneOutline(p, 3, 5);  // zone 3 goes: 4 becomes 3
    ASSERT_NE(store::ZoneOutline(p, 3), nullptr);
    EXPECT_EQ(*store::ZoneOutline(p, 3), CoreRoom());
    EXPECT_EQ(*store::ZoneOutline(p, 2), LRoom());
    EXPECT_EQ(store::ZoneOutline(p, 4), nullptr);
    store::DeleteZoneOutline(p, 2, 4);
    store::DeleteZoneOutline(p, 2, 3);
    EXPECT_TRUE(p.Extensions.isEmpty()) << "the last outline gone: no section left";
}

// Each test registers the OUTLINE section and loads SmallRack. TearDown unregisters the section so
// later tests run without it.
class RoomOutlineFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::RegisterRoomOutlineSection();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::SmallRack));
    }
    void TearDown() override { store::ext::UnregisterSection("OUTLINE"); }
    QTemporaryDir dir;
};

TEST_F(RoomOutlineFile, AProjectWithoutOutlinesIsWrittenAsBefore)
{
    const QByteArray before = store::ProjectFileBytes();
    EXPECT_FALSE(before.contains("OUTLINE"));
    store::PutZoneOutline(store::Prj(), 1, LRoom());
    EXPECT_NE(store::ProjectFileBytes(), before);
    // Putting nullopt removes the outline, and the bytes return exactly to before, with no empty
    // section left behind.
    store::PutZoneOutline(store::Prj(), 1, std::nullopt);
    EXPECT_EQ(store::ProjectFileBytes(), before);
}

TEST_F(RoomOutlineFile, OutlinesAndHolesReadBackExactly)
{
    const QByteArray plain = store::ProjectFileBytes();
    store::PutZoneOutline(store::Prj(), 1, LRoom());
    store::PutZoneOutline(store::Prj(), 3, CoreRoom());
    const QString path = dir.filePath("JOB.RCK");
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(path, name).ok());
    const QByteArray file = testfile::ReadBytes(path);
    EXPECT_TRUE(file.startsWith(plain)) << "the fixed lines are as before";
    // Numbers are written as short as they read back: 20 rather than 20.0, and 60.125 and 40.017
    // in full.
    EXPECT_TRUE(file.contains("\r\nOUTLINE zone=1 corners=20,0,40,0,40,40,0,40,0,20,20,20\r\n"
                              "OUTLINE zone=3 corners=0,0,60.125,0,60.125,40.3,0,40.3\r\n"
                              "OUTLINE.HOLE zone=3 corners=20,15,40.017,15,40.017,25,20,25\r\n"))
        << file.mid(plain.size()).data();

    store::ResetStore();
    // The section is registered again after the reset, before the file is loaded.
    store::RegisterRoomOutlineSection();
    const store::ProjectFileResult r = store::LoadProjectFile(path, name);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->warning.text.isEmpty()) << r->warning.text.toStdString();
    ASSERT_NE(store::ZoneOutline(store::Prj(), 3), nullptr);
    // exactly, not within QPointF's fuzzy equality
    const RoomOutline back = *store::ZoneOutline(store::Prj(), 3);
    for (std::size_t k = 0; k < back.corners.size(); ++k) {
        EXPECT_EQ(back.corners[k].x(), CoreRoom().corners[k].x());
        EXPECT_EQ(back.corners[k].y(), CoreRoom().corners[k].y());
    }
    // 40.017 has no exact binary form, so this equality shows the written digits give back the
    // very same double.
    EXPECT_EQ(back.holes[0][1].x(), 40.017);
    EXPECT_EQ(*store::ZoneOutline(store::Prj(), 1), LRoom());
    EXPECT_EQ(store::ProjectFileBytes(), file) << "saved again byte for byte";
}

TEST_F(RoomOutlineFile, ADamagedLineIsRefusedWithItsNumberAndKept)
{
    const QByteArray plain = store::ProjectFileBytes();
    const int firstBlockLine = int(plain.count('\n')) + 1;  // the marker's line
    struct Case {
        const char* what;
        const char* lines;
        int badLine;  // within the block, 1 = the first item
    } cases[] = {
        {"an odd list", "OUTLINE zone=1 corners=0,0,10,0,10", 1},
        {"two corners", "OUTLINE zone=1 corners=0,0,10,0", 1},
        {"a zone out of range", "OUTLINE zone=999 corners=0,0,10,0,10,10", 1},
        {"a text for corners", "OUTLINE zone=1 corners=\"0,0\"", 1},
        {"a bow tie", "OUTLINE zone=1 corners=0,0,10,0,0,10,12,12", 1},
        {"not at the corner", "OUTLINE zone=1 corners=5,5,15,5,15,15", 1},
        {"a hole first", "OUTLINE.HOLE zone=1 corners=1,1,2,1,2,2", 1},
        {"a hole of another zone", "OUTLINE zone=1 corners=0,0,10,0,10,10,0,10\r\nOUTLINE.HOLE zone=2 corners=1,1,2,1,2,2", 2},
        {"a hole outside its room", "OUTLINE zone=1 corners=0,0,10,0,10,10,0,10\r\nOUTLINE.HOLE zone=1 corners=11,1,12,1,12,2", 1},
        {"a second outline", "OUTLINE zone=1 corners=0,0,10,0,10,10\r\nOUTLINE zone=1 corners=0,0,10,0,10,10", 2},
        {"an unknown line", "OUTLINE.CORE zone=1 corners=0,0,10,0,10,10", 1},
    };
    for (const Case& c : cases) {
        const QByteArray block = QByteArray("[EXTENSIONS 1]\r\n") + c.lines + "\r\n[END]\r\n";
        const QString path = dir.filePath("BAD.RCK");
        ASSERT_TRUE(testfile::WriteBytes(path, plain + block));
        QString name;
        const store::ProjectFileResult r = store::LoadProjectFile(path, name);
        EXPECT_TRUE(r.ok()) << c.what;
        EXPECT_TRUE(r->warning.text.startsWith(QStringLiteral("Line %1 of").arg(firstBlockLine + c.badLine)))
            << c.what << ": " << r->warning.text.toStdString();
        EXPECT_EQ(store::ZoneOutline(store::Prj(), 1), nullptr) << c.what;
        EXPECT_EQ(store::ProjectFileBytes(), plain + block) << c.what << ": written back as it was";
    }
}

} // namespace
