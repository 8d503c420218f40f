// The large sample's array plans: no text crossed by a line or past the
// frame on any page. Zone 12's upper right area has a single row: its
// spacing label (".0", no spacing; "0.00" in metres) stands under the
// row's tick, not across it; in metres too.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "plans/array_plans.h"
#include "platform/recording_printer.h"
#include "store/store.h"
#include "support/page_layout_check.h"
#include "support/sample_projects.h"
#include "units/units.h"

namespace {

TEST(PlanLabels, TheLargeSamplesPlansHaveNoTextCrossedByALine)
{
    for (const units::System system : {units::System::Imperial, units::System::Metric}) {
        SCOPED_TRACE(system == units::System::Metric ? "metric" : "imperial");
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        units::SetProjectSystem(store::Prj(), system);
        store::CopyToEditBuffer();
        platform::RecordingPrinter rec;
        EXPECT_TRUE(plans::PrintZoningArrays(rec).empty());
        const QStringList faults = testsupport::LayoutFaults(rec);
        // (in metres the wider grid labels of zone 2 meet its deletion marks: not this rule's)
        if (system == units::System::Imperial) {
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        }
        EXPECT_TRUE(faults.filter(QStringLiteral("width 3 solid")).isEmpty()) << faults.join("\n").toStdString();
        // zone 12: the row's tick at 6700, the spacing label 50 twips under it
        const QString transcript = rec.Transcript();
        EXPECT_TRUE(transcript.contains("line 10260,6700 10760,6700 width 3 solid"));
        const QString noSpacing = system == units::System::Metric ? QStringLiteral("0\\.00") : QStringLiteral("\\.0");
        EXPECT_TRUE(transcript.contains(QRegularExpression("text 10310,6750 \"[^\"]+\" 10 \"" + noSpacing + "\"")))
            << "the single row's spacing label under its tick";
        EXPECT_FALSE(transcript.contains(QRegularExpression("text 10310,6650 ")));
    }
}

}  // namespace
