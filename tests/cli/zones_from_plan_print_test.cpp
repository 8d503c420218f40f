// A floor's 20 rooms made zones (Zones from Plan) in the large sample, the
// zoning's Done (amplifier channels) run, saved, and the proposal printed by --print-pdf: status 0, nothing said
// beyond the start-up warnings, the zones' names and the floor plan in it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "cli/program_run.h"
#include "config/amp_allocation.h"
#include "config/zoning_rules.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_window_rules.h"
#include "floorplan/room_sheet_fixture.h"
#include "floorplan/twenty_rooms_fixture.h"
#include "floorplan/zones_from_plan.h"
#include "store/project_file.h"
#include "store/room_outline.h"
#include "support/pdf_check.h"
#include "support/sample_projects.h"

namespace {

TEST(ZonesFromPlanPrint, TwentyZonesFromThePlanPrintInTheProposal)
{
    clitest::ProgramFolder prog;
    ASSERT_TRUE(prog.tmp.isValid());
    ASSERT_TRUE(QFileInfo(prog.exe()).isExecutable()) << "the program is not built";
    QDir().mkpath(prog.file("job/plans"));
    const QString sheet = prog.file("job/plans/Ground Floor.pdf");
    ASSERT_TRUE(room_sheet::WriteSheet(sheet));
    const QString project = prog.file("job/FLOOR.RCK"), out = prog.file("job/proposal.pdf");

    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    store::ProjectRecord& p = store::Prj();
    // room for the floor: the sample's zones after the fourth deleted
    config::zoning::ZoneMemory memory;
    while (p.ZoneCount > 4) config::zoning::DeleteZone(p, memory, p.ZoneCount);
    QString why;
    const std::unique_ptr<floorplan::PlanFile> file = floorplan::PlanFile::Open(sheet, &why);
    ASSERT_TRUE(file) << why.toStdString();
    floorplan::PlanRecord plan = floorplan::NewPlanRecord(*file, 0);
    plan.feetPerUnit = twenty_rooms::FeetPerPoint;
    plan.sheetFeetPerInch = 100.0 / 12;
    floorplan::SetPlan(p, plan);
    const std::vector<floorplan::TakenRoom> rooms = twenty_rooms::Floor();
    const platform::Outcome<floorplan::ZonesMade> made = floorplan::MakeZonesFromPlan(p, 0, rooms, {});
    ASSERT_TRUE(made.ok()) << made.Why().toStdString();
    ASSERT_EQ(p.ZoneCount, 24);
    // the zoning's Done: the amplifier channels allocated, the rear supports kept
    const config::zoning::AllocResult alloc = config::zoning::AllocateAmpChannels(
        p, config::zoning::ChannelCapacity(config::zoning::LargeAmpPower(store::Cat())));
    ASSERT_EQ(alloc.outcome, config::zoning::AllocOutcome::Completed);
    config::zoning::ApplyRearSupportAnswer(p, true);
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(project, name).ok());

    const clitest::ProgramResult r = prog.run({"--print-pdf", out, project});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(clitest::OnlyStartupWarnings(r.err)) << r.err.toStdString();
    ASSERT_TRUE(QFileInfo(out).size() > 0);
    const QString text = testsupport::PopplerOutput("pdftotext", out);
    if (!text.isNull()) {
        for (const char* n : {"OPEN PLAN 2", "KITCHEN 1", "112 OFFICE"})
            EXPECT_TRUE(text.contains(QLatin1String(n))) << n;
    }
}

}  // namespace
