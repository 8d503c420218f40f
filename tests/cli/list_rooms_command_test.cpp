// The rooms command as a script runs it: a building model in, one line a
// room out (storey, name, area, ceiling height, corners in metres), no
// project and no display; a file that cannot be read fails with one line,
// status 1, and no output file.
#include <gtest/gtest.h>

#include <QFile>

#include "cli/program_run.h"
#include "cli/qt_stream.h"
#include "floorplan/dxf_fixtures.h"
#include "floorplan/ifc_fixtures.h"
#include "floorplan/room_sheet_fixture.h"
#include "frame/batch_commands.h"
#include "frame/command_line.h"
#include "support/file_util.h"
#include "support/qstring_print.h"

namespace {

using clitest::Entries;

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(ListRoomsCommand, ListsEverySpaceOfAModel)
{
    clitest::ProgramFolder prog;
    const QString model = prog.file("rooms.ifc");
    const QString out = prog.file("rooms.csv");
    Write(model, ifc_test::MillimetreModel());
    const clitest::ProgramResult r = prog.run({"--list-rooms", out, model});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.isEmpty()) << r.err;
    const QList<QByteArray> lines = testfile::ReadBytes(out).split('\n');
    ASSERT_EQ(lines.size(), 6);  // the header, four rooms, the last line's end
    EXPECT_EQ(lines[0], QByteArray("storey,name,area_m2,ceiling_height_m,corners"));
    EXPECT_EQ(lines[1], QByteArray("Ground Floor,101 Office,12.000,2.600,"
                                   "10.000 5.000;14.000 5.000;14.000 8.000;10.000 8.000"));
    EXPECT_TRUE(lines[2].startsWith("Ground Floor,\"102 Caf\xc3\xa9, 'Blue'\",18.000,,0.000 0.000;6.000 0.000;"))
        << lines[2].constData();
    EXPECT_TRUE(lines[3].startsWith("Ground Floor,103,76.000,,20.000 0.000;")) << lines[3].constData();
    EXPECT_TRUE(lines[4].startsWith("First Floor,201 Open Plan,18.2")) << lines[4].constData();
    EXPECT_EQ(lines[5], QByteArray());
    EXPECT_EQ(Entries(prog.file("")), (QStringList{"Program", "home", "rooms.csv", "rooms.ifc"}));
}

TEST(ListRoomsCommand, ASpaceLeftOutIsAWarningAfterTheFileIsWritten)
{
    clitest::ProgramFolder prog;
    const QString model = prog.file("rooms.ifc");
    const QString out = prog.file("rooms.csv");
    Write(model, ifc_test::MillimetreModel("#202=IFCSPACE('x',$,'X1',$,$,#45,#999,$,.ELEMENT.,.SPACE.,$);\n"));
    const clitest::ProgramResult r = prog.run({"--list-rooms", out, model});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("soundmask: warning: ") + model + QStringLiteral(": line "))) << r.err;
    EXPECT_TRUE(r.err.contains(QLatin1String("\"X1\""))) << r.err;
    EXPECT_EQ(testfile::ReadBytes(out).count('\n'), 5);
}

TEST(ListRoomsCommand, ListsTheRoomsOfADrawingsLayersAndOfAPlansPage)
{
    clitest::ProgramFolder prog;
    // A DXF in millimetres: the office on A-AREA, a table on FURNITURE.
    const QString dxf = prog.file("floor.dxf");
    Write(dxf, dxf_test::Drawing(4)
                   .lwpolyline("A-AREA", {{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}})
                   .lwpolyline("FURNITURE", {{6000, 0}, {7000, 0}, {7000, 1000}, {6000, 1000}})
                   .text("A-AREA-IDEN", {1000, 2000}, 300, "101 OFFICE")
                   .ascii());
    const QString out = prog.file("rooms.csv");
    const clitest::ProgramResult r = prog.run({"--list-rooms", out, dxf, "--layers", "A-AREA"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(testfile::ReadBytes(out), QByteArray("storey,name,area_m2,ceiling_height_m,corners\n"
                                                   ",101 OFFICE,20.000,,0.000 0.000;5.000 0.000;5.000 4.000;0.000 4.000\n"));
    // The 1:100 sheet: its six rooms found by their labels.
    const QString pdf = prog.file("sheet.pdf");
    ASSERT_TRUE(room_sheet::WriteSheet(pdf));
    const clitest::ProgramResult p = prog.run({"--list-rooms", out, pdf, "--scale", "1:100", "--page", "1"});
    EXPECT_EQ(p.status, 0) << p.err;
    const QByteArray rooms = testfile::ReadBytes(out);
    EXPECT_EQ(rooms.count('\n'), 7) << rooms.constData();
    EXPECT_TRUE(rooms.contains("\n,101 OFFICE,24.")) << rooms.constData();
    EXPECT_TRUE(rooms.contains("\n,OPEN PLAN,175.")) << rooms.constData();
    // A plan needs its scale, and has only the pages it has.
    clitest::ExpectOneLineFailure(prog.run({"--list-rooms", prog.file("x.csv"), pdf}), pdf,
                                  QStringLiteral("the plan's scale is needed to measure its rooms"));
    clitest::ExpectOneLineFailure(prog.run({"--list-rooms", prog.file("x.csv"), pdf, "--scale", "1:100", "--page", "3"}),
                                  pdf, QStringLiteral("the plan has no page 3 (it has 1)"));
    EXPECT_FALSE(QFile::exists(prog.file("x.csv")));
}

// A zip container's first entry, stored: its local header and the bytes.
QByteArray ZipOf(const QByteArray& name, const QByteArray& data)
{
    auto le = [](quint32 v, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xff);
        return out;
    };
    return QByteArray("PK\x03\x04", 4) + le(20, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(0, 4) +
           le(quint32(data.size()), 4) + le(quint32(data.size()), 4) + le(quint32(name.size()), 2) + le(0, 2) + name +
           data;
}

TEST(ListRoomsCommand, AFileThatCannotBeReadFailsWithOneLineAndNoOutput)
{
    clitest::ProgramFolder prog;
    const QString out = prog.file("out/rooms.csv");
    QDir().mkpath(prog.file("out"));
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList more;
        QString why;
    } cases[] = {
        {"text.ifc", "hello", {}, QStringLiteral("not a PDF plan, DXF drawing or IFC building model")},
        {"model.ifczip", ZipOf("model.ifc", ifc_test::FootModel()), {},
         QStringLiteral("a zipped building model (ifcZIP): unzip it and give the .ifc file inside")},
        {"model.zip", ZipOf("Model.IFC", ifc_test::FootModel()), {},
         QStringLiteral("a zipped building model (ifcZIP): unzip it and give the .ifc file inside")},
        {"other.zip", ZipOf("plan.txt", "hello"), {}, QStringLiteral("not a PDF plan, DXF drawing or IFC building model")},
        {"broken.ifc", ifc_test::FootModel().replace("'Lobby'", "'Lobby"), {}, QStringLiteral("does not end")},
        {"none.ifc", ifc_test::FootModel().replace("IFCSPACE", "IFCZONE"), {},
         QStringLiteral("holds no room that can be read")},
        {"layers.ifc", ifc_test::FootModel(), {"--layers", "A-AREA"},
         QStringLiteral("--layers goes with a DXF drawing, not a building model")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = prog.file(QString::fromLatin1(c.name));
        Write(in, c.bytes);
        const clitest::ProgramResult r = prog.run(QStringList{"--list-rooms", out, in} + c.more);
        clitest::ExpectOneLineFailure(r, in, c.why);
        EXPECT_TRUE(Entries(prog.file("out")).isEmpty()) << "an output file was left";
    }
    // The output is not the drawing itself.
    const QString model = prog.file("feet.ifc");
    Write(model, ifc_test::FootModel());
    clitest::ExpectOneLineFailure(prog.run({"--list-rooms", model, model}), model, QStringLiteral("is the drawing itself"));
    EXPECT_EQ(testfile::ReadBytes(model), ifc_test::FootModel());
}

TEST(ListRoomsCommand, ItsOptionsAreCheckedBeforeAnythingRuns)
{
    using frame::CommandLine;
    using frame::ParseCommandLine;
    const CommandLine ok = ParseCommandLine(
        QStringList{"soundmask", "--list-rooms", "o.csv", "plan.pdf", "--page", "2", "--scale", "1:100", "--layers", "A, B"});
    EXPECT_EQ(ok.action, CommandLine::Action::Batch);
    EXPECT_EQ(ok.command, "list-rooms");
    const frame::ListRoomsArgs* rooms = ok.argumentsAs<frame::ListRoomsArgs>();
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(rooms->drawing, QStringLiteral("plan.pdf"));
    EXPECT_EQ(rooms->page, 2);
    EXPECT_NEAR(rooms->sheetFeetPerInch, 100.0 / 12, 1e-9);
    EXPECT_EQ(rooms->layers, (QStringList{"A", "B"}));
    struct Case {
        QStringList args;
        const char* why;
    } cases[] = {
        {{"--list-rooms", "o.csv"}, "--list-rooms needs the drawing"},
        {{"--list-rooms", "o.csv", "a.ifc", "b.ifc"}, "only one drawing can be given"},
        {{"--list-rooms", "o.csv", "a.pdf", "--page", "0"}, "--page \"0\" is not a page number"},
        {{"--list-rooms", "o.csv", "a.pdf", "--page", "x"}, "--page \"x\" is not a page number"},
        {{"--list-rooms", "o.csv", "a.pdf", "--scale", "1:0"}, "--scale \"1:0\" is not a sheet scale"},
        {{"--list-rooms", "o.csv", "a.dxf", "--layers", "A,,B"}, "--layers has an empty layer name"},
        {{"--list-rooms", "o.csv", "a.ifc", "--units", "metric"}, "--units does not go with --list-rooms"},
        {{"--list-rooms", "o.csv", "a.ifc", "--print-pdf", "p.pdf"}, "give one of"},
        {{"--page", "2", "p.RCK"}, "--page goes with --list-rooms"},
    };
    for (const Case& c : cases) {
        const CommandLine cl = ParseCommandLine(QStringList{"soundmask"} + c.args);
        EXPECT_EQ(cl.action, CommandLine::Action::Invalid) << c.why;
        EXPECT_TRUE(cl.error.startsWith(QLatin1String(c.why))) << cl.error.toStdString();
    }
}

}  // namespace
