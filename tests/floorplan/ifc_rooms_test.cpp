// Rooms of building models: names, storeys, ceiling heights and stated
// areas as the model gives them, outlines whose areas are those of the
// spaces' own profiles, the model's units, and untrusted files refused or
// passed over with the line named.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include "planfile/dxf_rooms.h"
#include "planfile/found_room.h"
#include "planfile/ifc_rooms.h"
#include "floorplan/room_sources.h"
#include "planfile/step_file.h"
#include "ifc_fixtures.h"

using namespace floorplan;

namespace {

const FoundRoom* named(const RoomsRead& r, const QString& name)
{
    for (const FoundRoom& room : r.rooms)
        if (room.name == name) return &room;
    return nullptr;
}

bool hasCorner(const FoundRoom& room, QPointF p, double tol = 1e-6)
{
    for (const QPointF& c : room.corners)
        if (std::abs(c.x() - p.x()) < tol && std::abs(c.y() - p.y()) < tol) return true;
    return false;
}

}  // namespace

TEST(IfcRooms, SpacesOfAMillimetreModelWithTheirStoreysNamesAndAreas)
{
    const platform::Outcome<RoomsRead> r = ReadIfcRoomsFromBytes(ifc_test::MillimetreModel());
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    EXPECT_TRUE(r->notes.isEmpty()) << r->notes.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r->storeys.size(), 2u);
    EXPECT_EQ(r->storeys[0].name, QStringLiteral("Ground Floor"));
    EXPECT_DOUBLE_EQ(r->storeys[1].elevationM, 3.0);

    struct Case {
        QString name, storey;
        double area, stated, ceiling, tolerance;
        std::size_t holes;
    } cases[] = {
        {QStringLiteral("101 Office"), QStringLiteral("Ground Floor"), 12, 11.5, 2.6, 1e-9, 0},
        {QStringLiteral("102 Caf\u00e9, 'Blue'"), QStringLiteral("Ground Floor"), 18, 0, 0, 1e-9, 0},
        {QStringLiteral("103"), QStringLiteral("Ground Floor"), 76, 0, 0, 1e-9, 1},
        // The bay's arc is drawn in chords within 2 cm of it.
        {QStringLiteral("201 Open Plan"), QStringLiteral("First Floor"), 12 + 2 * M_PI, 0, 0, 0.005 * (12 + 2 * M_PI), 0},
    };
    ASSERT_EQ(r->rooms.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name.toStdString());
        // In the order of the storeys, the file's order within each.
        EXPECT_EQ(r->rooms[i].name, c.name);
        EXPECT_EQ(r->rooms[i].storey, c.storey);
        EXPECT_NEAR(r->rooms[i].areaM2, c.area, c.tolerance);
        EXPECT_NEAR(r->rooms[i].areaM2, OutlineArea(r->rooms[i].corners, r->rooms[i].holes), 1e-9);
        EXPECT_DOUBLE_EQ(r->rooms[i].statedAreaM2, c.stated);
        EXPECT_DOUBLE_EQ(r->rooms[i].ceilingHeightM, c.ceiling);
        EXPECT_EQ(r->rooms[i].holes.size(), c.holes);
    }
    // Placed through the storey, the space and the profile's own position.
    const FoundRoom* office = named(*r, QStringLiteral("101 Office"));
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->corners.size(), 4u);
    EXPECT_TRUE(hasCorner(*office, QPointF(10, 5)));
    EXPECT_TRUE(hasCorner(*office, QPointF(14, 8)));
    // The closing corner of the polyline is not repeated.
    EXPECT_EQ(named(*r, QStringLiteral("102 Caf\u00e9, 'Blue'"))->corners.size(), 6u);
    const FoundRoom* core = named(*r, QStringLiteral("103"));
    EXPECT_TRUE(hasCorner(*core, QPointF(30, 8)));
    EXPECT_NEAR(RingArea(core->holes[0]), 4, 1e-9);
    // Turned a quarter: the local x runs along the world's y.
    const FoundRoom* bay = named(*r, QStringLiteral("201 Open Plan"));
    EXPECT_TRUE(hasCorner(*bay, QPointF(30, 4)));
    EXPECT_TRUE(hasCorner(*bay, QPointF(27, 0)));
    EXPECT_TRUE(hasCorner(*bay, QPointF(25, 2), 1e-3));  // the bay's far point
}

TEST(IfcRooms, AModelInFeetIsReadInMetres)
{
    const platform::Outcome<RoomsRead> r = ReadIfcRoomsFromBytes(ifc_test::FootModel());
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    ASSERT_EQ(r->rooms.size(), 1u);
    const FoundRoom& lobby = r->rooms[0];
    EXPECT_EQ(lobby.name, QStringLiteral("A1 Lobby"));
    EXPECT_EQ(lobby.storey, QStringLiteral("Level 1"));
    EXPECT_NEAR(lobby.areaM2, 600 * 0.09290304, 1e-9);
    EXPECT_NEAR(lobby.statedAreaM2, 600 * 0.09290304, 1e-9);  // the gross area when there is no net one
    EXPECT_NEAR(lobby.ceilingHeightM, 9 * 0.3048, 1e-12);
    EXPECT_NEAR(r->storeys[0].elevationM, 3.048, 1e-12);
    EXPECT_TRUE(hasCorner(lobby, QPointF(20 * 0.3048, 30 * 0.3048)));
}

TEST(IfcRooms, ASpaceThatCannotBeFollowedIsLeftOutNamingItsLine)
{
    struct Case {
        const char* extra;
        const char* why;
    } cases[] = {
        // Placements that refer to each other in a circle.
        {"#200=IFCLOCALPLACEMENT(#201,#11);\n#201=IFCLOCALPLACEMENT(#200,#11);\n"
         "#202=IFCSPACE('x',$,'X1',$,$,#200,#39,$,.ELEMENT.,.SPACE.,$);\n",
         "circle"},
        // A shape that is not in the file.
        {"#202=IFCSPACE('x',$,'X1',$,$,#45,#999,$,.ELEMENT.,.SPACE.,$);\n", "#999 is not in the file"},
        // A curve's segment pointing past its points.
        {"#200=IFCINDEXEDPOLYCURVE(#90,(IFCLINEINDEX((1,2,9))),.F.);\n#201=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#200);\n"
         "#203=IFCEXTRUDEDAREASOLID(#201,$,#36,2700.);\n#204=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#203));\n"
         "#205=IFCPRODUCTDEFINITIONSHAPE($,$,(#204));\n#206=IFCSPACE('x',$,'X1',$,$,#45,#205,$,.ELEMENT.,.SPACE.,$);\n",
         "past its points"},
        // A body the reader does not follow.
        {"#200=IFCFACETEDBREP(#10);\n#204=IFCSHAPEREPRESENTATION($,'Body','Brep',(#200));\n"
         "#205=IFCPRODUCTDEFINITIONSHAPE($,$,(#204));\n#206=IFCSPACE('x',$,'X1',$,$,#45,#205,$,.ELEMENT.,.SPACE.,$);\n",
         "IFCFACETEDBREP, not read"},
        // A profile on a slope: its plan is not worked out.
        {"#200=IFCDIRECTION((1.,0.,1.));\n#201=IFCAXIS2PLACEMENT3D(#10,#200,$);\n"
         "#203=IFCEXTRUDEDAREASOLID(#57,#201,#36,1500.);\n#204=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#203));\n"
         "#205=IFCPRODUCTDEFINITIONSHAPE($,$,(#204));\n#206=IFCSPACE('x',$,'X1',$,$,#45,#205,$,.ELEMENT.,.SPACE.,$);\n",
         "tilted, not read"},
        // An upright profile swept upwards covers no floor.
        {"#200=IFCDIRECTION((1.,0.,0.));\n#201=IFCDIRECTION((0.,1.,0.));\n#202=IFCAXIS2PLACEMENT3D(#10,#200,#201);\n"
         "#207=IFCDIRECTION((0.,1.,0.));\n"
         "#203=IFCEXTRUDEDAREASOLID(#57,#202,#207,1500.);\n#204=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#203));\n"
         "#205=IFCPRODUCTDEFINITIONSHAPE($,$,(#204));\n#206=IFCSPACE('x',$,'X1',$,$,#45,#205,$,.ELEMENT.,.SPACE.,$);\n",
         "covers no floor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray model = ifc_test::MillimetreModel(c.extra);
        const platform::Outcome<RoomsRead> r = ReadIfcRoomsFromBytes(model);
        ASSERT_TRUE(r.ok()) << r.Why().toStdString();
        EXPECT_EQ(r->rooms.size(), 4u);  // the others are read
        ASSERT_EQ(r->notes.size(), 1);
        const QString n = r->notes.first();
        EXPECT_TRUE(n.contains(QLatin1String(c.why))) << n.toStdString();
        EXPECT_TRUE(n.contains(QLatin1String("\"X1\""))) << n.toStdString();
        // The line of the space in the file.
        const int line = int(model.left(model.indexOf("IFCSPACE('x'")).count('\n')) + 1;
        EXPECT_TRUE(n.startsWith(QStringLiteral("line %1: ").arg(line))) << n.toStdString();
    }
}

TEST(IfcRooms, AnUprightProfileSweptSidewaysCoversTheFloorItPassesOver)
{
    // A stair's section drawn upright (the L of 102, 6 m along its x, 5 m
    // up its y) standing on the world's y axis, swept 1.5 m along x: seen
    // from above a 1.5 m by 6 m strip, not a line of no area.
    const QByteArray model = ifc_test::MillimetreModel(
        "#200=IFCDIRECTION((1.,0.,0.));\n#201=IFCDIRECTION((0.,1.,0.));\n#202=IFCAXIS2PLACEMENT3D(#10,#200,#201);\n"
        "#203=IFCEXTRUDEDAREASOLID(#57,#202,#36,1500.);\n#204=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#203));\n"
        "#205=IFCPRODUCTDEFINITIONSHAPE($,$,(#204));\n#206=IFCSPACE('x',$,'X2',$,$,#45,#205,'Stair',.ELEMENT.,.SPACE.,$);\n");
    const platform::Outcome<RoomsRead> r = ReadIfcRoomsFromBytes(model);
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    EXPECT_TRUE(r->notes.isEmpty()) << r->notes.join(QLatin1Char('\n')).toStdString();
    const FoundRoom* stair = named(*r, QStringLiteral("X2 Stair"));
    ASSERT_NE(stair, nullptr);
    EXPECT_NEAR(stair->areaM2, 9.0, 1e-9);
    EXPECT_EQ(stair->corners.size(), 4u);
    for (QPointF p : {QPointF(0, 0), QPointF(0, 6), QPointF(1.5, 6), QPointF(1.5, 0)})
        EXPECT_TRUE(hasCorner(*stair, p)) << p.x() << " " << p.y();
    EXPECT_NEAR(stair->solidHeightM, 5.0, 1e-9);  // the section's height
}

TEST(IfcRooms, AFileThatIsNotAReadableModelIsRefusedWithTheReason)
{
    const QByteArray good = ifc_test::MillimetreModel();
    struct Case {
        QByteArray bytes;
        const char* why;
    } cases[] = {
        {"hello", "not a building model"},
        {QByteArray(good).replace("'IFC4'", "'IFC5'"), "the schema IFC5 is not read"},
        {QByteArray(good).replace("DATA;", "DAT;"), "no DATA section"},
        {QByteArray(good).replace("ENDSEC;\nEND-ISO", "END-ISO"), "entity instance was expected"},
        {good.left(good.indexOf("'Office'") + 3), "line 35: a string of #40 does not end"},
        {QByteArray(good).replace("#45=", "#44="), "line 41: #44 is given twice"},
        {QByteArray(good).replace("/* 102", "/* 102 "), ""},  // a comment is only a comment
        {QByteArray(good).replace("/* 102", "/ * 102"), "line 40: an entity instance was expected"},
        // cut short anywhere in an instance or between them: said so
        {good.left(good.indexOf("#40=") + 3), "the file ends early, within #40: it was cut short"},
        {good.left(good.indexOf("#40=") + 4), "the file ends early, within #40"},
        {good.left(good.indexOf("#40=") + 12), "the file ends early, within #40"},
        {good.left(good.indexOf(");", good.indexOf("#40=")) + 1), "the file ends early, within #40"},
        {good.left(good.indexOf("ENDSEC;\nEND-ISO")), "the file ends early, before its DATA section does (ENDSEC;)"},
        // written wrong, not cut short
        {QByteArray(good).replace("#40=", "#40 "), "#40 has no \"=\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const platform::Outcome<RoomsRead> r = ReadIfcRoomsFromBytes(c.bytes);
        if (!*c.why) {
            EXPECT_TRUE(r.ok());
            continue;
        }
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.Why().contains(QLatin1String(c.why))) << r.Why().toStdString();
    }
}

TEST(IfcRooms, ArgumentsNestedTooDeepAreRefusedNotFollowed)
{
    QByteArray deep = "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n#1=IFCPOLYLINE(";
    deep += QByteArray(5000, '(') + QByteArray(5000, ')') + ");\nENDSEC;\n";
    const platform::Outcome<step::File> f = step::File::Parse(deep);
    ASSERT_TRUE(f.ok()) << f.Why().toStdString();
    step::Values v;
    QString why;
    EXPECT_FALSE(f->Arguments(*f->Find(1), &v, &why));
    EXPECT_EQ(why, QStringLiteral("line 6: #1: lists nest too deep"));
}

TEST(IfcRooms, StringsAreDecodedFromTheFilesEscapes)
{
    struct Case {
        const char* raw;
        QString text;
    } cases[] = {
        {"It''s", QStringLiteral("It's")},
        {"Caf\\X2\\00E9\\X0\\", QStringLiteral("Caf\u00e9")},
        {"\\X2\\00C400D6\\X0\\x", QStringLiteral("\u00c4\u00d6x")},
        {"\\X\\E9t\\X\\E9", QStringLiteral("\u00e9t\u00e9")},
        {"\\S\\i", QStringLiteral("\u00e9")},
        {"a\\\\b", QStringLiteral("a\\b")},
        {"\\X4\\0001F600\\X0\\", QString::fromUcs4(U"\U0001F600")},
        {"broken \\X2\\00", QStringLiteral("broken \\X2\\00")},  // kept as written
    };
    for (const Case& c : cases) {
        const char* end = c.raw + std::strlen(c.raw);
        EXPECT_EQ(step::DecodeString(c.raw, end), c.text) << c.raw;
    }
}

TEST(IfcRooms, ReadFromAFileAndRefusedWhenThereIsNone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rooms.ifc"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ifc_test::FootModel());
    f.close();
    EXPECT_EQ(ReadIfcRooms(path)->rooms.size(), 1u);
    EXPECT_EQ(ReadIfcRooms(dir.filePath(QStringLiteral("none.ifc"))).Why(), QStringLiteral("no such file"));
    EXPECT_EQ(ReadIfcRooms(dir.path()).Why(), QStringLiteral("is a folder, not a building model"));
}

// A named pipe given as a drawing or a model is refused at once: nothing
// waits for a writer. (A reader left waiting is let go after three seconds
// here, and the test fails.)
TEST(IfcRooms, ANamedPipeAsADrawingOrAModelIsRefusedAtOnce)
{
    QTemporaryDir dir;
    for (const QString& name : {QStringLiteral("pipe.ifc"), QStringLiteral("pipe.dxf")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        const QByteArray local = QFile::encodeName(path);
        ASSERT_EQ(::mkfifo(local.constData(), 0600), 0);
        std::atomic<bool> done{false};
        std::thread letGo([&] {
            for (int i = 0; i < 300 && !done; ++i) QThread::msleep(10);
            if (const int fd = ::open(local.constData(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
        });
        QElapsedTimer t;
        t.start();
        const QString why = name.endsWith(QLatin1String(".ifc")) ? ReadIfcRooms(path).Why() : ReadDxfRooms(path, {}).Why();
        const qint64 ms = t.elapsed();
        done = true;
        letGo.join();
        EXPECT_LT(ms, 2000);
        EXPECT_EQ(why, QStringLiteral("cannot be read (Not a regular file)"));
    }
}

// The rooms command tells a file's kind by its first bytes: a named pipe is
// refused before anything of it is opened or read, whatever it is called.
TEST(IfcRooms, ANamedPipeGivenToTheRoomsCommandIsRefusedUnread)
{
    QTemporaryDir dir;
    for (const QString& name : {QStringLiteral("pipe.ifc"), QStringLiteral("pipe.dxf"), QStringLiteral("pipe.pdf")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        const QByteArray local = QFile::encodeName(path);
        ASSERT_EQ(::mkfifo(local.constData(), 0600), 0);
        std::atomic<bool> done{false};
        std::thread letGo([&] {
            for (int i = 0; i < 300 && !done; ++i) QThread::msleep(10);
            if (const int fd = ::open(local.constData(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
        });
        QElapsedTimer t;
        t.start();
        RoomSourceOptions options;
        options.sheetFeetPerInch = 8;
        const QString why = ReadRoomSource(path, options).Why();
        const qint64 ms = t.elapsed();
        done = true;
        letGo.join();
        EXPECT_LT(ms, 2000);
        EXPECT_EQ(why, QStringLiteral("is not an ordinary file (a named pipe or a device), not a drawing"));
    }
}

TEST(IfcRooms, TheRoomsFileQuotesWhatNeedsIt)
{
    FoundRoom a;
    a.storey = QStringLiteral("Level 1");
    a.name = QStringLiteral("102 Caf\u00e9, \"Blue\"");
    a.corners = {{0, 0}, {4.0004, 0}, {4.0004, -3}, {0, -3}};
    a.areaM2 = OutlineArea(a.corners, {});
    a.ceilingHeightM = 2.7;
    FoundRoom b;
    b.name = QStringLiteral("Store");
    b.corners = {{0, 0}, {1, 0}, {1, 1}};
    b.areaM2 = 0.5;
    EXPECT_EQ(RoomsCsv({a, b}), QByteArray("storey,name,area_m2,ceiling_height_m,corners\n"
                                           "Level 1,\"102 Caf\xc3\xa9, \"\"Blue\"\"\",12.001,2.700,"
                                           "0.000 0.000;4.000 0.000;4.000 -3.000;0.000 -3.000\n"
                                           ",Store,0.500,,0.000 0.000;1.000 0.000;1.000 1.000\n"));
}

// A length unit that cannot be followed is not taken for metres (a 56 m²
// lobby would read as thousands of times larger): the model is refused,
// naming the unit's line. A unit that can be followed is read as before.
TEST(IfcRooms, ALengthUnitThatCannotBeFollowedRefusesTheModel)
{
    const QByteArray feet = ifc_test::FootModel();
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* why;  // "" read
    } cases[] = {
        {"a conversion whose measure is missing", QByteArray(feet).replace("'FOOT',#3)", "'FOOT',#300)"),
         "line 11: the model's length unit (#4) cannot be followed, so its sizes are not known"},
        {"a conversion of no factor", QByteArray(feet).replace("IFCRATIOMEASURE(0.3048)", "$"),
         "the model's length unit (#4) cannot be followed"},
        {"a unit of the model's own", QByteArray(feet).replace("#4=IFCCONVERSIONBASEDUNIT(#2,.LENGTHUNIT.,'FOOT',#3)",
                                                               "#4=IFCCONTEXTDEPENDENTUNIT(#2,.LENGTHUNIT.,'SPAN')"),
         "the model's length unit (#4) cannot be followed"},
        {"a conversion of a negative factor", QByteArray(feet).replace("IFCRATIOMEASURE(0.3048)", "IFCRATIOMEASURE(-1.)"),
         "the model's length unit (#4) cannot be followed"},
        {"feet", feet, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::Outcome<RoomsRead> r = ReadIfcRoomsFromBytes(c.bytes);
        if (!*c.why) {
            ASSERT_TRUE(r.ok()) << r.Why().toStdString();
            EXPECT_NEAR(r->rooms[0].areaM2, 600 * 0.09290304, 1e-9);
            continue;
        }
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.Why().contains(QLatin1String(c.why))) << r.Why().toStdString();
    }
}

// A space of a size no building has (a unit of 1e33 m, a corner 150 digits
// long) is left out with a note naming it, not listed with its absurd
// area; a model of such spaces alone has no room.
TEST(IfcRooms, ASpaceLargerThanAnyBuildingIsLeftOutWithANote)
{
    const QByteArray feet = ifc_test::FootModel();
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a unit of 1e33 m", QByteArray(feet).replace("IFCRATIOMEASURE(0.3048)", "IFCRATIOMEASURE(1.E33)")},
        {"a corner 150 digits long", QByteArray(feet).replace("#18,20.,30.)", "#18,1.E150,30.)")},
        {"a kilometre and a half square",
         QByteArray(feet).replace("IFCRATIOMEASURE(0.3048)", "IFCRATIOMEASURE(100.)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.bytes, feet);
        const platform::Outcome<RoomsRead> r = ReadIfcRoomsFromBytes(c.bytes);
        ASSERT_TRUE(r.ok()) << r.Why().toStdString();
        EXPECT_TRUE(r->rooms.empty()) << r->rooms[0].areaM2;
        ASSERT_FALSE(r->notes.isEmpty());
        EXPECT_TRUE(r->notes[0].contains(QLatin1String("space \"A1 Lobby\" is larger than any building")))
            << r->notes[0].toStdString();
    }
}
