// Rooms of CAD drawings: the closed polylines of the layers asked for, in
// metres through the drawing's units (mm, m, in, ft; ASCII and binary),
// areas within 0.1 %, cores as holes, names from the texts inside; a
// drawing without units, a damaged one and a reader's answer that does not
// add up are refused with the reason.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>

#include "dxf_fixtures.h"
#include "planfile/reader/dxf_groups.h"
#include "planfile/dxf_rooms.h"
#include "floorplan/room_sources.h"
#include "planfile/plan_file_kinds.h"

using namespace floorplan;

namespace {

// One floor drawn in metres, written in the drawing units `perMetre` a metre:
//   "101 OFFICE" 5 m x 4 m (two TEXTs), "MEETING ROOM" an L (MTEXT with
//   formatting), "OPEN PLAN" 10 m x 8 m round an unnamed 2 m x 2 m core,
//   "STORE" an old POLYLINE 3 m x 2 m, "BAY" 4 m x 3 m with a half circle
//   of 2 m radius (a bulge of 1), and a 1 m x 1 m table on FURNITURE.
dxf_test::Drawing floor(int insunits, double perMetre)
{
    auto pts = [perMetre](std::vector<QPointF> metres) {
        for (QPointF& p : metres) p *= perMetre;
        return metres;
    };
    auto at = [perMetre](double x, double y) { return QPointF(x, y) * perMetre; };
    dxf_test::Drawing d(insunits);
    d.lwpolyline("A-AREA", pts({{0, 0}, {5, 0}, {5, 4}, {0, 4}}))
        .text("A-AREA-IDEN", at(1, 2.5), 0.3 * perMetre, "101")
        .text("A-AREA-IDEN", at(1, 2), 0.3 * perMetre, "OFFICE")
        .lwpolyline("A-AREA", pts({{6, 0}, {12, 0}, {12, 2}, {8, 2}, {8, 5}, {6, 5}}))
        .mtext("A-AREA-IDEN", at(6.5, 1), 0.3 * perMetre, "{\\fArial|b1|i0;MEETING}\\PROOM")
        .lwpolyline("A-AREA", pts({{0, 10}, {10, 10}, {10, 18}, {0, 18}}))
        .lwpolyline("A-AREA", pts({{4, 13}, {6, 13}, {6, 15}, {4, 15}}))
        .text("A-AREA-IDEN", at(1, 11), 0.3 * perMetre, "OPEN PLAN")
        .polyline("A-AREA", pts({{20, 0}, {23, 0}, {23, 2}, {20, 2}}))
        .text("A-AREA-IDEN", at(21, 1), 0.3 * perMetre, "STORE")
        // the bay: along the top from (34, 3) to (30, 3), a half circle bulging up
        .lwpolyline("A-AREA", pts({{30, 0}, {34, 0}, {34, 3}, {30, 3}}), {0, 0, 1, 0})
        .text("A-AREA-IDEN", at(31, 1), 0.3 * perMetre, "BAY")
        .lwpolyline("FURNITURE", pts({{1, 0.5}, {2, 0.5}, {2, 1.5}, {1, 1.5}}))
        .text("A-AREA-IDEN", at(50, 50), 0.3 * perMetre, "OUTSIDE");
    return d;
}

struct Expected {
    QString name;
    double area;
    std::size_t holes;
};
const Expected rooms[] = {
    {QStringLiteral("101 OFFICE"), 20, 0},
    {QStringLiteral("MEETING ROOM"), 18, 0},
    {QStringLiteral("OPEN PLAN"), 76, 1},
    {QStringLiteral("STORE"), 6, 0},
    {QStringLiteral("BAY"), 12 + 2 * M_PI, 0},
};

void expectFloor(const RoomsRead& r)
{
    ASSERT_EQ(r.rooms.size(), std::size(rooms));
    for (std::size_t i = 0; i < std::size(rooms); ++i) {
        SCOPED_TRACE(rooms[i].name.toStdString());
        EXPECT_EQ(r.rooms[i].name, rooms[i].name);
        EXPECT_LT(std::abs(r.rooms[i].areaM2 - rooms[i].area) / rooms[i].area, 0.001) << r.rooms[i].areaM2;
        EXPECT_EQ(r.rooms[i].holes.size(), rooms[i].holes);
        EXPECT_TRUE(r.rooms[i].storey.isEmpty());
        EXPECT_EQ(r.rooms[i].ceilingHeightM, 0);
    }
    // The corners in metres in the drawing's frame (libdime keeps single
    // precision: seven digits).
    EXPECT_NEAR(r.rooms[0].corners[2].x(), 5, 1e-6);
    EXPECT_NEAR(r.rooms[0].corners[2].y(), 4, 1e-6);
}

platform::Outcome<RoomsRead> roomsOf(const QByteArray& bytes, const QStringList& layers)
{
    const platform::Outcome<DxfDrawing> d = ReadDxfDrawing(bytes);
    if (!d) return platform::Outcome<RoomsRead>::Failed(d.Why());
    return RoomsFromDxf(*d, layers);
}

}  // namespace

TEST(DxfRooms, RoomsOfDrawingsInEachUnitWithinATenthOfAPercent)
{
    struct Case {
        const char* unit;
        int insunits;
        double perMetre;
        bool binary;
    } cases[] = {{"mm", 4, 1000, false}, {"m", 6, 1, false}, {"in", 1, 1 / 0.0254, false},
                 {"ft", 2, 1 / 0.3048, false}, {"cm", 5, 100, false}, {"mm binary", 4, 1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const dxf_test::Drawing d = floor(c.insunits, c.perMetre);
        const platform::Outcome<RoomsRead> r = roomsOf(c.binary ? d.binary() : d.ascii(), {QStringLiteral("a-area")});
        ASSERT_TRUE(r.ok()) << r.Why().toStdString();
        expectFloor(*r);
    }
}

TEST(DxfRooms, WithoutLayersEveryClosedPolylineIsOffered)
{
    const platform::Outcome<RoomsRead> r = roomsOf(floor(6, 1).ascii(), {});
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    // The table inside the office is taken as a hole of it: it has no name.
    ASSERT_EQ(r->rooms.size(), std::size(rooms));
    EXPECT_EQ(r->rooms[0].holes.size(), 1u);
    EXPECT_NEAR(r->rooms[0].areaM2, 19, 1e-9);
}

TEST(DxfRooms, DrawingsThatCannotBeReadAreRefusedWithTheReason)
{
    struct Case {
        QByteArray bytes;
        QStringList layers;
        const char* why;
    } cases[] = {
        {floor(0, 1).ascii(), {}, "the drawing does not say its units ($INSUNITS is not set)"},
        {floor(-1, 1).ascii(), {}, "the drawing does not say its units"},
        {floor(3, 1).ascii(), {}, "the drawing's units ($INSUNITS 3) are not read"},
        {floor(6, 1).ascii(), {QStringLiteral("WALLS"), QStringLiteral("X")},
         "the drawing has no closed polyline on the layers WALLS, X"},
        {QByteArray("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\nzz\n"), {}, "not a DXF drawing that can be read"},
        {QByteArray("AutoCAD Binary DXF\r\n\x1a\0\x00SECT", 26), {}, "not a DXF drawing that can be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const platform::Outcome<RoomsRead> r = roomsOf(c.bytes, c.layers);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.Why().startsWith(QLatin1String(c.why))) << r.Why().toStdString();
    }
}

TEST(DxfRooms, AReadersAnswerThatDoesNotAddUpIsRefused)
{
    DxfDrawing d;
    d.units = 4;
    d.polylines.push_back({QStringLiteral("A"), true, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}});
    d.texts.push_back({QStringLiteral("A"), 0.5, 0.5, 0.1, QStringLiteral("Caf\u00e9")});
    const QByteArray good = EncodeDxfEntities(d);
    const platform::Outcome<DxfDrawing> back = DecodeDxfEntities(good);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->texts[0].text, QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(back->polylines[0].vertices.size(), 3u);
    const QByteArray huge = QByteArray(good).replace(8 + 4 + 1 + 4, 4, QByteArray("\xff\xff\xff\x7f", 4));
    for (const QByteArray& bad : {good.left(good.size() - 1), good + 'x', huge, QByteArray("\x01\x00", 2)}) {
        const platform::Outcome<DxfDrawing> r = DecodeDxfEntities(bad);
        EXPECT_FALSE(r.ok());
    }
}

TEST(DxfRooms, TextsLoseTheirFormattingCodes)
{
    struct Case {
        const char* raw;
        QString plain;
    } cases[] = {
        {"{\\fArial|b1|i0|c0|p34;MEETING}\\PROOM", QStringLiteral("MEETING ROOM")},
        {"\\A1;\\H0.7x;ROOM\\~101", QStringLiteral("ROOM 101")},
        {"\\LLOBBY\\l", QStringLiteral("LOBBY")},
        {"STAIR \\S1^2;", QStringLiteral("STAIR 1/2")},
        {"45%%d %%c100 %%p5 100%%%", QStringLiteral("45\u00b0 \u00d8100 \u00b15 100%")},
        {"a\\\\b \\{x\\}", QStringLiteral("a\\b {x}")},
        {"\\H2.5;", QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(PlainDxfText(QString::fromLatin1(c.raw)), c.plain) << c.raw;
}

TEST(DxfRooms, TheKindOfAFileIsToldByItsFirstBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.ifc"));  // the name misleads
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(floor(4, 1000).ascii());
    f.close();
    EXPECT_EQ(RoomSourceKindOf(floor(4, 1000).ascii()), RoomSourceKind::Dxf);
    EXPECT_EQ(RoomSourceKindOf(floor(4, 1000).binary()), RoomSourceKind::Dxf);
    EXPECT_EQ(RoomSourceKindOf("%PDF-1.7\n"), RoomSourceKind::Pdf);
    EXPECT_EQ(RoomSourceKindOf("  ISO-10303-21;\n"), RoomSourceKind::Ifc);
    EXPECT_EQ(RoomSourceKindOf("PK\x03\x04"), RoomSourceKind::Unknown);
    RoomSourceOptions o;
    o.layers = {QStringLiteral("A-AREA")};
    const platform::Outcome<RoomsRead> r = ReadRoomSource(path, o);
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    EXPECT_EQ(r->rooms.size(), std::size(rooms));
    o.page = 2;
    EXPECT_EQ(ReadRoomSource(path, o).Why(), QStringLiteral("--page goes with a PDF plan, not a DXF drawing"));
}

// A bulge is a drawing's number: one too large for any arc (a turn all but
// whole) gives as many chords as are allowed, every point a number, never a
// count that overflows.
TEST(DxfRooms, ABulgeBeyondAnyArcGivesTheMostChordsAllowed)
{
    struct Case {
        double bulge;
        std::size_t points;  // a's and the chords' ends before b
    } cases[] = {{1e300, 64}, {-1e300, 64}, {1e18, 64}, {0, 1}, {1e-13, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bulge);
        std::vector<QPointF> out;
        BulgeChords(QPointF(0, 0), QPointF(1, 0), c.bulge, 0.01, 64, &out);
        EXPECT_EQ(out.size(), c.points);
        for (const QPointF& p : out) EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
    }
    // A half circle of a metre across, 1 cm from its chords: a count between.
    std::vector<QPointF> half;
    BulgeChords(QPointF(0, 0), QPointF(1, 0), 1, 0.01, 64, &half);
    EXPECT_GT(half.size(), 4u);
    EXPECT_LT(half.size(), 64u);
}

namespace {

// A drawing in metres of the entities given as "code\nvalue\n" lines.
QByteArray metreDrawing(const QByteArray& entities)
{
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$INSUNITS\n70\n6\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n" +
           entities + "0\nENDSEC\n0\nEOF\n";
}

// The corners of the 5 m x 4 m office, as an LWPOLYLINE's vertex groups.
QByteArray officeCorners(const QByteArray& between = {})
{
    return "10\n0\n20\n0\n" + between + "10\n5\n20\n0\n10\n5\n20\n4\n10\n0\n20\n4\n";
}

}  // namespace

// An LWPOLYLINE whose count (group 90) is not the vertices it gives, or is
// given after them, is read by the vertices given: the 5 m x 4 m room, not
// values read past what libdime filled.
TEST(DxfRooms, APolylinesCountIsTheVerticesItGives)
{
    struct Case {
        const char* what;
        QByteArray entity;
    } cases[] = {
        {"a count above the vertices", "0\nLWPOLYLINE\n8\nA\n90\n1000\n70\n1\n" + officeCorners()},
        {"a count after the vertices", "0\nLWPOLYLINE\n8\nA\n90\n2\n70\n1\n" + officeCorners("90\n100000\n")},
        {"no count", "0\nLWPOLYLINE\n8\nA\n70\n1\n" + officeCorners()},
        {"a negative count", "0\nLWPOLYLINE\n8\nA\n90\n-7\n70\n1\n" + officeCorners()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::Outcome<RoomsRead> r = roomsOf(metreDrawing(c.entity), {});
        ASSERT_TRUE(r.ok()) << r.Why().toStdString();
        ASSERT_EQ(r->rooms.size(), 1u);
        EXPECT_EQ(r->rooms[0].corners.size(), 4u);
        EXPECT_NEAR(r->rooms[0].areaM2, 20, 1e-9);
    }
}

// A polyline of more vertices than libdime counts (32767) is read with every
// k-th vertex: a circle of 100,000 keeps its area within 0.1 %; a drawing
// without such a polyline goes to libdime byte for byte.
TEST(DxfRooms, APolylineOfMoreVerticesThanLibdimeCountsIsReduced)
{
    QByteArray circle = "0\nLWPOLYLINE\n8\nA\n90\n100000\n70\n1\n";
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * i / n;
        circle += "10\n" + QByteArray::number(10 * std::cos(t), 'g', 17) + "\n20\n" +
                  QByteArray::number(10 * std::sin(t), 'g', 17) + "\n";
    }
    const platform::Outcome<RoomsRead> r = roomsOf(metreDrawing(circle), {});
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    ASSERT_EQ(r->rooms.size(), 1u);
    EXPECT_LE(r->rooms[0].corners.size(), std::size_t(MaxLwPolylineVertices));
    EXPECT_GE(r->rooms[0].corners.size(), 25000u);
    EXPECT_NEAR(r->rooms[0].areaM2, M_PI * 100, M_PI * 100 * 0.001);

    const QByteArray plain = floor(6, 1).ascii();
    EXPECT_EQ(MendLwPolylines(plain), plain);
    const QByteArray binary = floor(6, 1).binary();
    EXPECT_EQ(MendLwPolylines(binary), binary);
    EXPECT_EQ(MendLwPolylines(metreDrawing("0\nLWPOLYLINE\n8\nA\n90\n9\n70\n1\n" + officeCorners())),
              metreDrawing("0\nLWPOLYLINE\n8\nA\n70\n1\n90\n4\n" + officeCorners()));
}

// Outlines whose arcs would need more chords than any floor's rooms (here
// 10,000 vertices of arcs kilometres long, some 5.5 million chords at a
// millimetre) are refused with the reason, before their chords are made.
TEST(DxfRooms, OutlinesOfMoreCornersThanAFloorsRoomsAreRefused)
{
    DxfDrawing d;
    d.units = 6;
    DxfPolyline p;
    p.layer = QStringLiteral("A");
    p.closed = true;
    const int n = 10000;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * i / n, r = i % 2 ? 2000 : 10;
        p.vertices.push_back({r * std::cos(t), r * std::sin(t), 0.3});
    }
    d.polylines.push_back(p);
    QElapsedTimer clock;
    clock.start();
    const platform::Outcome<RoomsRead> r = RoomsFromDxf(d, {});
    // Made whole, these chords took minutes and gigabytes; refused, about a
    // second in a Release build. The bound leaves room for the sanitizer
    // build and a loaded machine.
    EXPECT_LT(clock.elapsed(), 20000);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.Why(), QStringLiteral("the drawing's outlines have more than 4 million corners (the chords of their "
                                      "arcs counted), more than the rooms of a floor; give the layers of the rooms"));
    // The same outline straight is a room.
    for (DxfVertex& v : d.polylines[0].vertices) v.bulge = 0;
    EXPECT_TRUE(RoomsFromDxf(d, {}).ok());
}
