// A speaker outside its room is found where the project file is read: the
// load keeps every value as the file holds it (a save writes the same bytes),
// names the zone and the speaker's place in the project's units, and the
// batch commands print it as a warning while the other zones keep their
// figures. A speaker deleted from the plan is no fault.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "acoustics/room_bounds.h"
#include "arrays/plan_geometry.h"
#include "cli/program_run.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/rect_zone.h"
#include "units/units.h"

namespace {

// Three 40 x 30 ft zones; zone 3's rows 20 ft apart run beyond its room.
store::ProjectRecord ThreeZones()
{
    store::ProjectRecord wk = testsupport::RectZoneProject(40, 30, store::LocInCeiling);
    wk.ZoneCount = 3;
    testsupport::DesignRectZone(wk, 2, 40, 30, store::LocInCeiling);
    testsupport::DesignRectZone(wk, 3, 40, 30, store::LocInCeiling);
    wk.ZoneDescriptor[3] = QStringLiteral("OPEN OFFICE");
    wk.SubALengSpacing[3] = 20;
    return wk;
}

// The speakers of zone z beyond x = edge, deleted as the designer deletes them.
void DeleteBeyond(store::ProjectRecord& wk, int z, float edge)
{
    const arrays::PlanGeometry plan = arrays::ZonePlan(wk, z, arrays::PlanValuesOf(wk, z), 0);
    int n = wk.DelSpkrCount[z];
    for (std::size_t k = 0; k < plan.items.size(); ++k)
        if (plan.isSymbol(k) && plan.items[k].x1 > edge) {
            ++n;
            wk.DelSpkrX[z][n] = plan.items[k].x1;
            wk.DelSpkrY[z][n] = plan.items[k].y1;
        }
    wk.DelSpkrCount[z] = int16_t(n);
}

class SpeakerOutsideRoom : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(prog.tmp.isValid()); }
    void TearDown() override { store::ResetStore(); }
    // The record saved as a project file; its bytes.
    QByteArray save(const store::ProjectRecord& wk, const QString& path)
    {
        store::ResetStore();
        store::Prj() = wk;
        QString name;
        EXPECT_TRUE(store::SaveProjectFile(path, name).ok());
        // read and written once, as a project the program made would be
        store::ResetStore();
        EXPECT_TRUE(store::LoadProjectFile(path, name).ok());
        EXPECT_TRUE(store::SaveProjectFile(path, name, true).ok());
        store::ResetStore();
        return testfile::ReadBytes(path);
    }
    clitest::ProgramFolder prog;
};

TEST_F(SpeakerOutsideRoom, TheReaderNamesTheZoneAndKeepsTheFileAsItIs)
{
    struct Case {
        const char* what;
        units::System system;
        bool deleted;         // zone 3's outside speakers deleted
        const char* room;     // the room as the warning gives it ("" none)
    };
    const Case cases[] = {
        {"feet", units::System::Imperial, false, "outside its room of 40 ft x 30 ft"},
        {"metres", units::System::Metric, false, "outside its room of 12.19 m x 9.14 m"},
        {"deleted", units::System::Imperial, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store::ProjectRecord wk = ThreeZones();
        units::SetProjectSystem(wk, c.system);
        if (c.deleted) DeleteBeyond(wk, 3, 40.5f);
        const QString path = prog.file(QStringLiteral("Zones %1.rck").arg(c.what));
        const QByteArray bytes = save(wk, path);
        ASSERT_FALSE(bytes.isEmpty());

        QString name;
        const store::ProjectFileResult r = store::LoadProjectFile(path, name);
        ASSERT_TRUE(r.ok()) << r.Why().toStdString();
        if (!*c.room) {
            EXPECT_TRUE(r->checkFaults.isEmpty()) << r->checkFaults.join("|").toStdString();
            EXPECT_TRUE(r->warning.text.isEmpty()) << r->warning.text.toStdString();
            continue;
        }
        ASSERT_EQ(r->checkFaults.size(), 1) << r->checkFaults.join("|").toStdString();
        const QString fault = r->checkFaults[0];
        EXPECT_TRUE(fault.startsWith("zone 3 (OPEN OFFICE) places a speaker at ")) << fault.toStdString();
        EXPECT_TRUE(fault.endsWith(c.room)) << fault.toStdString();
        EXPECT_TRUE(fault.contains(c.system == units::System::Metric ? " m, " : " ft, ")) << fault.toStdString();
        EXPECT_EQ(r->warning.title, "File Error");
        EXPECT_TRUE(r->warning.text.startsWith("In the file " + path + ", zone 3 ")) << r->warning.text.toStdString();
        EXPECT_TRUE(r->warning.text.endsWith("its levels are not predicted until its design is corrected."))
            << r->warning.text.toStdString();
        // nothing lost: the values as read, the file written again byte for byte
        EXPECT_EQ(store::Prj().SubALengSpacing[3], 20);
        EXPECT_EQ(store::ProjectFileBytes(path), bytes);
    }
}

TEST_F(SpeakerOutsideRoom, BothSamplesHaveNoSpeakerOutsideItsRoom)
{
    for (const char* sample : {"LARGE_DESIGN.RCK", "SMALL_RACK.RCK"}) {
        SCOPED_TRACE(sample);
        QString name;
        const store::ProjectFileResult r =
            store::LoadProjectFile(testpaths::SourceDir() + "/tests/data/samples/" + sample, name);
        ASSERT_TRUE(r.ok()) << r.Why().toStdString();
        EXPECT_TRUE(r->checkFaults.isEmpty()) << r->checkFaults.join("|").toStdString();
        EXPECT_TRUE(acoustics::SpeakersOutsideRooms(store::Prj()).empty());
    }
}

// The batch command warns, writes its file, and only zone 3 lacks figures.
TEST_F(SpeakerOutsideRoom, PredictLevelsWarnsAndKeepsTheOtherZones)
{
    ASSERT_TRUE(QFileInfo(prog.exe()).isExecutable()) << "the program is not built";
    const QString project = prog.file("Three.rck");
    const QByteArray bytes = save(ThreeZones(), project);
    const QString out = prog.file("levels.csv");
    const clitest::ProgramResult r = prog.run({"--predict-levels", out, project});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("soundmask: warning: " + QDir::toNativeSeparators(project) +
                               ": zone 3 (OPEN OFFICE) places a speaker at "))
        << r.err.toStdString();
    const QList<QByteArray> lines = testfile::ReadBytes(out).split('\n');
    ASSERT_EQ(lines.size(), 5) << testfile::ReadBytes(out).constData();
    EXPECT_FALSE(lines[1].contains(",,,,,,")) << lines[1].constData();
    EXPECT_FALSE(lines[2].contains(",,,,,,")) << lines[2].constData();
    EXPECT_TRUE(lines[3].startsWith("3,") && lines[3].contains("lies outside the room")) << lines[3].constData();
    EXPECT_EQ(testfile::ReadBytes(project), bytes) << "the project file is not written";
}

// A damaged extension block (here a target without its bands) is refused as
// the windows refuse it; every batch command says so on its own line, naming
// the line, and still writes its output from the rest of the file.
TEST_F(SpeakerOutsideRoom, ADamagedExtensionBlockIsToldByEveryCommand)
{
    ASSERT_TRUE(QFileInfo(prog.exe()).isExecutable()) << "the program is not built";
    QByteArray bytes = testfile::ReadBytes(testpaths::SourceDir() + "/tests/data/samples/LARGE_DESIGN.RCK");
    ASSERT_FALSE(bytes.isEmpty());
    const int blockLine = int(bytes.count('\n')) + 1;
    bytes += "[EXTENSIONS 1]\r\nTARGET zone=1 dba=45 spectrum=\"Open office\"\r\n[END]\r\n";
    const QString project = prog.file("Damaged.RCK");
    ASSERT_TRUE(testfile::WriteBytes(project, bytes));
    const QString expected = "soundmask: warning: " + QDir::toNativeSeparators(project) + ": line " +
                             QString::number(blockLine + 1) + " holds damaged extension data (";
    const struct {
        const char* option;
        const char* out;
    } commands[] = {{"--predict-levels", "levels.csv"}, {"--print-pdf", "proposal.pdf"},
                    {"--export-workbook", "book.xlsx"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.option);
        const QString out = prog.file(c.out);
        const clitest::ProgramResult r = prog.run({c.option, out, project});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(expected)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("): the output is made without any of it\n")) << r.err.toStdString();
        EXPECT_TRUE(QFileInfo(out).size() > 0);
    }
    EXPECT_EQ(testfile::ReadBytes(project), bytes) << "the project file is not written";
}

} // namespace
