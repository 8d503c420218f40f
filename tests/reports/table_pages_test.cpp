// The cable schedule and the labour build-up, the two printed tables of one
// row a line (reports/table_page.h), drawn as they always were: their
// transcripts on the recording printer against the references, over more
// than one page (the title and headings again), with an estimated run (its
// "*", an empty "to") and a zone of each difficulty.
#include <gtest/gtest.h>

#include "costing/cable_fixture.h"
#include "costing/cable_layout.h"
#include "costing/labour_choice.h"
#include "platform/recording_printer.h"
#include "reports/cable_schedule_page.h"
#include "reports/labour_page.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "support/golden.h"
#include "support/rect_zone.h"

namespace {

// The rectangle, then zones 2 to 30 without an array (estimated runs) and
// zones 2 and 3 difficult and very difficult.
store::ProjectRecord ManyZones()
{
    store::ProjectRecord wk = cable_test::RectangleLayout();
    wk.ZoneCount = 30;
    wk.HomeRunLeng = 75;
    wk.ZoneWireLeng = 20;
    for (int z = 2; z <= 30; ++z) wk.ZoneSpkrCount[z] = int16_t(z % 7 + 1);
    costing::CableSettings s;
    s.zoneDifficulty = {{2, 1}, {3, 2}};
    s.plenumZones = {4};
    costing::SetCableSettings(wk, s);
    costing::SetLabourChoice(wk, {true, std::nullopt, std::nullopt});
    wk.GenQty = 1;
    wk.AmpQty = 4;
    return wk;
}

TEST(TablePages, TheCableScheduleAndTheLabourBuildUpAsTheyWere)
{
    const store::ProjectRecord wk = ManyZones();
    const paper::PageFrameSource frame{wk, QStringLiteral("JOB.RCK"), QDate(2026, 12, 1)};
    store::ProductCatalogue cat;
    cat.Labour.crewRate = 92;
    cat.Labour.managementPct = 7.5f;
    cat.Labour.engineeringPct = 4;
    {
        platform::RecordingPrinter p;
        std::vector<platform::Message> frameMessages;
        reports::DrawCableSchedule(p, frame, frameMessages);
        EXPECT_TRUE(frameMessages.empty());
        EXPECT_EQ(p.Transcript().count("\"CABLE SCHEDULE\""), 3);  // three pages
        testsupport::ExpectGoldenText(p.Transcript(), QStringLiteral("table_pages/cable_schedule.txt"));
    }
    {
        platform::RecordingPrinter p;
        std::vector<platform::Message> frameMessages;
        reports::DrawLabourBuildUp(p, frame, cat, frameMessages);
        EXPECT_TRUE(frameMessages.empty());
        EXPECT_EQ(p.Transcript().count("\"LABOR BUILD-UP\""), 2);
        testsupport::ExpectGoldenText(p.Transcript(), QStringLiteral("table_pages/labour_build_up.txt"));
    }
}

} // namespace
