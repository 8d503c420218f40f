// The plan kept with the project: its path relative to the project file and
// its SHA-256, the scale and each zone's place in section PLAN; moving the
// project and its plan together keeps the link; a missing or changed plan is
// noted and found again with "Locate…"; a project without a plan is written
// byte for byte as before.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_scale.h"
#include "plan_fixture.h"
#include "store/project_extension.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/sample_projects.h"

using namespace floorplan;
using namespace testfile;

namespace {

class PlanRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The PLAN section is registered before the sample is loaded, so both loading and saving
        // go through it; TearDown unregisters it, so each test registers it just once.
        RegisterPlanSection();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        // Holds the sample project's bytes exactly as on disk; saved projects are compared against
        // them to show what the plan adds and what stays unchanged.
        sample = ReadBytes(testsupport::SamplePath(testsupport::Sample::LargeDesign));
        // The plan sits inside the job folder, so renaming job later moves the project and its
        // plan together.
        QDir().mkpath(path("job/plans"));
        ASSERT_TRUE(plan_test::WritePdf(path("job/plans/Level 2.pdf"), 3));
    }
    void TearDown() override { store::ext::UnregisterSection("PLAN"); }

    QString path(const QString& name) const { return dir.path() + "/" + name; }
    store::ProjectFileResult save(const QString& name)
    {
        QString fileName;
        return store::SaveProjectFile(path(name), fileName);
    }
    store::ProjectFileResult load(const QString& name)
    {
        // The store is reset before each load, so nothing set in memory, such as a plan, carries
        // over into the project that was read.
        store::ResetStore();
        QString fileName;
        return store::LoadProjectFile(path(name), fileName);
    }
    // The SHA-256 is taken from the file on disk, so CheckPlanLink reports Found until that file
    // changes. FeetPerUnit(8, 72) is 8 ft per sheet inch over 72 units per inch, about 0.1111; the
    // measured value is kept beside it as a separate number. Zone 12 has a negative x, a y small
    // enough to be written as 1e-05, and a turn of 270.
    PlanRecord chosenPlan() const
    {
        PlanRecord p;
        p.path = path("job/plans/Level 2.pdf");
        p.sha256Hex = HexOf(FileSha256(p.path));
        p.page = 1;
        p.sheetFeetPerInch = 8;
        p.feetPerUnit = FeetPerUnit(8, 72);
        p.measuredFeetPerUnit = 0.11123;
        p.zones[3] = Placement{1, QPointF(144, 144), 0};
        p.zones[12] = Placement{2, QPointF(-12.5, 1e-5), 270};
        return p;
    }

    QTemporaryDir dir;
    QByteArray sample;
};

}  // namespace

TEST_F(PlanRecordTest, AProjectWithoutAPlanIsWrittenAsBefore)
{
    // Both saves must match the sample byte for byte: with no plan ever set, and with a plan set
    // and then cleared with nullopt, which must leave no empty section behind.
    ASSERT_TRUE(save("a.rck").ok());
    EXPECT_EQ(ReadBytes(path("a.rck")), sample);
    SetPlan(store::Prj(), chosenPlan());
    SetPlan(store::Prj(), std::nullopt);
    ASSERT_TRUE(save("a.rck").ok());
    EXPECT_EQ(ReadBytes(path("a.rck")), sample);
}

TEST_F(PlanRecordTest, ThePlanTravelsWithTheProject)
{
    const PlanRecord plan = chosenPlan();
    SetPlan(store::Prj(), plan);
    ASSERT_TRUE(save("job/office.rck").ok());
    const QByteArray bytes = ReadBytes(path("job/office.rck"));
    // The plan's lines follow the sample's bytes, which stay an unchanged prefix of the file.
    EXPECT_EQ(bytes.left(sample.size()), sample);
    EXPECT_TRUE(bytes.contains("PLAN file=\"plans/Level 2.pdf\" sha256=\"" + plan.sha256Hex + "\" page=1"));
    // This checks the written form: 1e-5 appears as 1e-05, and each line ends with CR LF.
    EXPECT_TRUE(bytes.contains("PLAN.ZONE zone=12 page=2 x=-12.5 y=1e-05 turn=270\r\n"));

    // Both files moved to another folder together.
    ASSERT_TRUE(QDir().rename(path("job"), path("moved")));
    // After the rename, the stored relative path plans/Level 2.pdf resolves against the new
    // project folder.
    ASSERT_TRUE(load("moved/office.rck").ok());
    const std::optional<PlanRecord> back = PlanOf(store::Prj());
    ASSERT_TRUE(back);
    // path holds the resolved absolute file, while storedFile keeps the relative text exactly as
    // written.
    EXPECT_EQ(back->path, path("moved/plans/Level 2.pdf"));
    EXPECT_EQ(back->storedFile, QStringLiteral("plans/Level 2.pdf"));
    EXPECT_EQ(back->page, 1);
    EXPECT_EQ(back->feetPerUnit, plan.feetPerUnit);
    EXPECT_EQ(back->sheetFeetPerInch, 8);
    EXPECT_EQ(back->measuredFeetPerUnit, plan.measuredFeetPerUnit);
    EXPECT_EQ(back->zones, plan.zones);
    EXPECT_EQ(CheckPlanLink(*back).link, PlanLink::Found);
    EXPECT_TRUE(CheckPlanLink(*back).note.isEmpty());

    // Saved as into another folder: the relative path follows.
    QDir().mkpath(path("elsewhere"));
    // Saving to a new folder works out the relative path again from that folder, so it climbs out
    // with ../ to reach the plan.
    ASSERT_TRUE(save("elsewhere/copy.rck").ok());
    EXPECT_TRUE(ReadBytes(path("elsewhere/copy.rck")).contains("PLAN file=\"../moved/plans/Level 2.pdf\""));
    ASSERT_TRUE(load("elsewhere/copy.rck").ok());
    // Loading the copy resolves ../moved back to the same absolute file.
    EXPECT_EQ(PlanOf(store::Prj())->path, path("moved/plans/Level 2.pdf"));
}

TEST_F(PlanRecordTest, AMissingOrChangedPlanIsNotedAndLocatedAgain)
{
    SetPlan(store::Prj(), chosenPlan());
    ASSERT_TRUE(save("job/office.rck").ok());
    // Renaming the plans folder still leaves the project loadable; the plan is reported as
    // Missing, not as a load failure.
    ASSERT_TRUE(QDir().rename(path("job/plans"), path("job/old plans")));
    ASSERT_TRUE(load("job/office.rck").ok());
    PlanRecord plan = *PlanOf(store::Prj());
    const PlanLinkState missing = CheckPlanLink(plan);
    EXPECT_EQ(missing.link, PlanLink::Missing);
    EXPECT_TRUE(missing.note.contains(QLatin1String("\"Level 2.pdf\" (plans/Level 2.pdf) is missing"))) << missing.note.toStdString();
    EXPECT_TRUE(missing.note.contains(QString::fromUtf8("Locate…")));
    // Nothing else is lost: the project saved again keeps the plan's lines.
    ASSERT_TRUE(save("job/office2.rck").ok());
    // Even while missing, the plan record is kept and written out again unchanged.
    EXPECT_TRUE(ReadBytes(path("job/office2.rck")).contains("PLAN file=\"plans/Level 2.pdf\""));

    // "Locate…" with the same file takes it at once.
    const LocateResult found = LocatePlan(plan, path("job/old plans/Level 2.pdf"), false);
    // The located file has the recorded hash, so it is taken without a question; the zone
    // placements stay as they were.
    EXPECT_TRUE(found.taken);
    EXPECT_EQ(CheckPlanLink(plan).link, PlanLink::Found);
    EXPECT_EQ(plan.zones, chosenPlan().zones);

    // Another file asks first.
    ASSERT_TRUE(plan_test::WritePng(path("job/scan.png")));
    PlanRecord other = plan;
    // The PNG's hash differs, so nothing is taken: a question is returned and the record is left
    // equal to plan. Passing true as the third argument then takes the file anyway.
    const LocateResult asked = LocatePlan(other, path("job/scan.png"), false);
    EXPECT_FALSE(asked.taken);
    ASSERT_TRUE(asked.question);
    EXPECT_EQ(other, plan);
    EXPECT_TRUE(LocatePlan(other, path("job/scan.png"), true).taken);
    EXPECT_EQ(other.path, path("job/scan.png"));
    // A folder is no plan.
    EXPECT_TRUE(LocatePlan(other, path("job"), true).error);

    // The plan file changed since it was measured.
    QFile f(path("job/old plans/Level 2.pdf"));
    // Appending bytes changes the file's SHA-256, so the check reports Changed even though the
    // file is still at the same path.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\n% annotated\n");
    f.close();
    const PlanLinkState changed = CheckPlanLink(plan);
    EXPECT_EQ(changed.link, PlanLink::Changed);
    EXPECT_TRUE(changed.note.contains(QLatin1String("\"Level 2.pdf\" has changed")));
    // Replaced by a folder.
    ASSERT_TRUE(QFile::remove(path("job/old plans/Level 2.pdf")));
    // A folder at the plan's path gives NotAFile rather than Missing.
    QDir().mkpath(path("job/old plans/Level 2.pdf"));
    EXPECT_EQ(CheckPlanLink(plan).link, PlanLink::NotAFile);
}

TEST_F(PlanRecordTest, DamagedPlanLinesAreRefusedAndKept)
{
    const QByteArray cases[] = {
        "PLAN.ZONE zone=1 page=0 x=0 y=0 turn=0\r\n",                                      // no PLAN line
        "PLAN file=\"a.pdf\" sha256=\"\" page=0 scale=-1\r\n",                                // negative scale
        "PLAN file=\"a.pdf\" sha256=\"\" page=0 scale=1\r\nPLAN.ZONE zone=0 page=0 x=0 y=0 turn=0\r\n",
        "PLAN file=\"a.pdf\" sha256=\"\" page=0 scale=1\r\nPLAN.ZONE zone=1 page=0 x=0 y=0 turn=45\r\n",
        "PLAN file=\"a.pdf\" sha256=\"\" page=0 scale=1\r\nPLAN.ZONE zone=1 page=0 x=1e300 y=0 turn=0\r\n",
        "PLAN file=\"\" sha256=\"\" page=0 scale=1\r\n",
    };
    for (const QByteArray& block : cases) {
        // Each damaged block is appended to the sample inside an [EXTENSIONS 1] section.
        const QByteArray text = "[EXTENSIONS 1]\r\n" + block + "[END]\r\n";
        ASSERT_TRUE(WriteBytes(path("d.rck"), sample + text));
        const store::ProjectFileResult r = load("d.rck");
        // The load still succeeds but carries a warning and sets no plan; saving then writes the
        // refused lines back byte for byte, so nothing in the file is lost.
        EXPECT_TRUE(r.ok());
        EXPECT_FALSE(r->warning.text.isEmpty()) << block.toStdString();
        EXPECT_FALSE(PlanOf(store::Prj()));
        ASSERT_TRUE(save("d2.rck").ok());
        EXPECT_EQ(ReadBytes(path("d2.rck")), sample + text) << block.toStdString();
    }
}
