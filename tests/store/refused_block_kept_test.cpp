// A project whose extension block was refused (a damaged line, or a block of
// a newer version) keeps that text byte for byte at every save, also once
// the project stores data of its own in the block: Metric Units, a plan, a
// target, a tax taken by a pricing from Default Data, a measurement. Each
// save is read again: the new data are there, the refused text follows the
// new block unchanged, and the reading names its damaged line again.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "acoustics/zone_targets.h"
#include "commissioning/commissioning_section.h"
#include "costing/money.h"
#include "floorplan/plan_record.h"
#include "store/program_settings.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/sample_projects.h"
#include "units/units.h"

using namespace store;

namespace {

// The number of the file's line that begins at byte `at`.
int LineAt(const QByteArray& file, qsizetype at) { return int(file.left(at).count('\n')) + 1; }

class RefusedBlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        floorplan::RegisterPlanSection();
        commissioning::RegisterSection();  // COMM, TARGET, CALIB
        store::Run().DataPath = dir.path();
        ForgetSettings();
        sample = testfile::ReadBytes(testsupport::SamplePath(testsupport::Sample::LargeDesign));
        ASSERT_FALSE(sample.isEmpty());
    }
    void TearDown() override { ForgetSettings(); }

    QString path() const { return dir.filePath("KEEP.RCK"); }

    ProjectFileResult load()
    {
        ResetStore();
        QString fileName;
        return LoadProjectFile(path(), fileName);
    }
    void save()
    {
        QString fileName;
        const ProjectFileResult r = SaveProjectFile(path(), fileName);
        ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    }

    // Saved and read again: the fixed part, then a block of the program's
    // own holding `tag`, then the refused text as it was; the reading warns
    // of the refused text's damaged line.
    void expectKept(const QByteArray& refused, const QByteArray& damagedLine, const QByteArray& tag)
    {
        save();
        const QByteArray file = testfile::ReadBytes(path());
        ASSERT_TRUE(file.startsWith(sample.left(sample.size() - 2)));
        EXPECT_TRUE(file.endsWith("[END]\r\n" + refused)) << file.mid(sample.size()).constData();
        const QByteArray own = file.mid(sample.size(), file.size() - sample.size() - refused.size());
        EXPECT_TRUE(own.startsWith("[EXTENSIONS 1]\r\n")) << own.constData();
        EXPECT_TRUE(own.contains("\r\n" + tag + ' ')) << own.constData();
        const qsizetype at = file.size() - refused.size() + refused.indexOf(damagedLine);
        const ProjectFileResult r = load();
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(r->warning.text.startsWith(QStringLiteral("Line %1 of ").arg(LineAt(file, at))))
            << r->warning.text.toStdString();
        EXPECT_TRUE(r->warning.text.endsWith("they stay in the file as they are.")) << r->warning.text.toStdString();
        EXPECT_EQ(Prj().Extensions.refusedText(), refused);
    }

    QTemporaryDir dir;
    QByteArray sample;
};

TEST_F(RefusedBlock, KeptByteForByteThroughMetricUnitsAPlanATargetATaxAndAMeasurement)
{
    struct Case {
        const char* what;
        QByteArray refused;
        QByteArray damaged;  // the line the warning names
    };
    const QByteArray plan = "PLAN file=\"plans/Level 2.pdf\" sha256=\"ab\" page=1 scale=0.5\r\n"
                            "PLAN.ZONE zone=1 page=1 x=10 y=20 turn=0\r\n";
    const Case cases[] = {
        {"a damaged line", "[EXTENSIONS 1]\r\n" + plan + "TARGET zone=1 note=\"a\\qb\"\r\n"
                           "COMM.LOC name=\"Desk 1\" zone=1\r\n[END]\r\n",
         "TARGET zone=1 note"},
        {"a newer block", "[EXTENSIONS 2]\r\nPLAN2 file=\"x.pdf\"\r\nTARGET zone=1 dba=45\r\n[END]\r\n",
         "[EXTENSIONS 2]"},
        {"no line end at the end", "[EXTENSIONS 1]\r\nX t=\"caf\xe9\"\r\n[END]", "X t="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testfile::WriteBytes(path(), sample + c.refused));
        const ProjectFileResult first = load();
        ASSERT_TRUE(first.ok());
        ASSERT_FALSE(first->warning.text.isEmpty());
        const QByteArray damaged = c.damaged;
        EXPECT_TRUE(first->warning.text.startsWith(
            QStringLiteral("Line %1 of ").arg(LineAt(sample + c.refused, sample.size() + c.refused.indexOf(damaged)))))
            << first->warning.text.toStdString();

        units::SetProjectSystem(Prj(), units::System::Metric);
        expectKept(c.refused, damaged, "UNITS");
        ASSERT_EQ(units::ProjectSystem(Prj()), units::System::Metric);

        floorplan::PlanRecord p;
        p.path = dir.filePath("plans/Level 2.pdf");
        p.sha256Hex = "00ff";
        p.page = 1;
        p.feetPerUnit = 0.25;
        p.zones[1] = floorplan::Placement{1, QPointF(12, 30), 90};
        floorplan::SetPlan(Prj(), p);
        expectKept(c.refused, damaged, "PLAN.ZONE");
        ASSERT_TRUE(floorplan::PlanOf(Prj()));
        EXPECT_EQ(floorplan::PlanOf(Prj())->zones.at(1).turn, 90);

        acoustics::ZoneTargets targets;
        targets.put(acoustics::PresetTarget(2, acoustics::TargetPreset::ClosedOffice));
        Prj().Extensions.put(acoustics::TargetsTag, targets);
        expectKept(c.refused, damaged, "TARGET");
        ASSERT_NE(Prj().Extensions.find<acoustics::ZoneTargets>(acoustics::TargetsTag), nullptr);

        // A pricing takes Default Data's tax into the project on its own.
        costing::SetSettingsTax(costing::Tax{QStringLiteral("VAT"), 20});
        ASSERT_TRUE(costing::KeepTaxOfPricing(Prj()));
        expectKept(c.refused, damaged, "TAX");
        ASSERT_TRUE(costing::ProjectTax(Prj()));
        EXPECT_EQ(costing::ProjectTax(Prj())->name, "VAT");

        commissioning::Commissioning m = commissioning::ProjectCommissioning(Prj());
        commissioning::Location l;
        l.name = QStringLiteral("Desk 7");
        l.zone = 1;
        l.readingFor(1).bands.fill(42);
        m.locations.push_back(l);
        commissioning::StoreCommissioning(Prj(), m);
        expectKept(c.refused, damaged, "COMM");
        ASSERT_EQ(commissioning::ProjectCommissioning(Prj()).locations.size(), 1u);
        EXPECT_EQ(units::ProjectSystem(Prj()), units::System::Metric) << "every earlier step read back";
        ASSERT_TRUE(floorplan::PlanOf(Prj()));
        costing::SetSettingsTax(std::nullopt);
    }
}

// Nothing stored of its own any more: the refused text alone, as it was.
TEST_F(RefusedBlock, AloneAgainWhenTheOwnDataGo)
{
    const QByteArray refused = "[EXTENSIONS 2]\r\nANY thing\r\n[END]\r\n";
    ASSERT_TRUE(testfile::WriteBytes(path(), sample + refused));
    ASSERT_FALSE(load()->warning.text.isEmpty());
    units::SetProjectSystem(Prj(), units::System::Metric);
    save();
    ASSERT_FALSE(load()->warning.text.isEmpty());
    units::SetProjectSystem(Prj(), units::System::Imperial);
    save();
    EXPECT_EQ(testfile::ReadBytes(path()), sample + refused);
}

} // namespace
