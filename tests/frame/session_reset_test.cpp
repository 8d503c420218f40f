// Nothing of a priced, designed project outlives ResetSession, and File/New
// runs it.
#include <gtest/gtest.h>

#include "arrays/create_array.h"
#include "arrays/design_state.h"
#include "arrays/spacing_rules.h"
#include "costing/cost_table.h"
#include "costing/pricing.h"
#include "costing/service_activation.h"
#include "costing/service_pricing.h"
#include "costing/ui/system_costs_window.h"
#include "platform/recording_printer.h"
#include "paper/page_frame.h"
#include "store/session.h"
#include "support/frame_fixture.h"
#include "support/sample_projects.h"

namespace {

// The session's parts as a priced, designed project leaves them: the cost
// table of its pricing, the service window's state of its activation, the
// list last shown, the designer's module values of a zone laid out with the
// density offset moved.
void PriceAndDesignTheLargeSample()
{
    testsupport::BuildSample(testsupport::Sample::LargeDesign);
    store::CopyToEditBuffer();
    store::ProjectRecord& w = store::Wk();
    ASSERT_TRUE(costing::PriceEditBuffer().ok);
    (void)costing::ActivateServiceData(costing::RunServiceState(), w, store::Prj(), QStringLiteral("$"));
    costing::RunListKind() = costing::ListCustLong;

    arrays::StepSpacingOffset(arrays::ArrayModule(), -1);
    arrays::DesignState s;  // the session's module values
    ASSERT_EQ(s.module, &arrays::ArrayModule());
    s.Plan = {float(w.RoomLeng[1]), float(w.RoomWidth[1]), w.ExclLeng[1], w.ExclWidth[1], w.CoreLengPos[1],
              w.CoreWidthPos[1]};
    const store::ArrayHandoff h{1, store::CallerZoning, store::ReturnPending};
    ASSERT_TRUE(arrays::CreateArray(w, store::Cat(), 1, h, s, 0).layout.laidOut);
}

// Every part of the session differs from a fresh one.
void ExpectEveryPartInUse()
{
    EXPECT_NE(costing::Costs(), costing::CostTable{});
    EXPECT_NE(costing::RunServiceState(), costing::ServiceState{});
    EXPECT_NE(costing::RunListKind(), costing::ListNone);
    EXPECT_NE(arrays::ArrayModule(), arrays::ModuleState{});
    EXPECT_EQ(store::Ses().Differences(store::Session()).size(), 4) << store::Ses().Differences(store::Session()).join(", ").toStdString();
}

void ExpectAFreshSessionAfterReset()
{
    EXPECT_TRUE(store::Ses() == store::Session()) << store::Ses().Differences(store::Session()).join(", ").toStdString();
    EXPECT_EQ(costing::Costs(), costing::CostTable{});
    EXPECT_EQ(costing::RunServiceState(), costing::ServiceState{});
    EXPECT_EQ(costing::RunListKind(), costing::ListNone);
    EXPECT_EQ(arrays::ArrayModule(), arrays::ModuleState{});
}

} // namespace

TEST(SessionReset, LeavesNothingOfAPricedDesignedProject)
{
    ASSERT_TRUE(testsupport::LoadRealCatalogue());
    PriceAndDesignTheLargeSample();
    if (HasFatalFailure()) return;
    ExpectEveryPartInUse();
    store::ResetSession();
    ExpectAFreshSessionAfterReset();
}

TEST(SessionReset, ThePageNumberingLastsForOneJob)
{
    platform::RecordingPrinter prn;
    {
        const paper::PageNumbering numbering(3);
        ASSERT_FALSE(paper::PrintPageFrame(prn, store::Prj(), QString(), QDate(2025, 3, 7)));
        EXPECT_EQ(store::Ses().Differences(store::Session()).size(), 1);
        EXPECT_TRUE(prn.Transcript().contains("Page 1 of 3"));
    }
    ExpectAFreshSessionAfterReset();
}

namespace mainwin {

using SessionFileNew = FrameTest;

TEST_F(SessionFileNew, StartsTheNextProjectFromAFreshSession)
{
    auto* m = showMain();
    costing::Costs().TotalPrice = 1234.5f;
    costing::RunServiceState().EntryRatePerHr = 48;
    costing::RunListKind() = costing::ListDistShort;
    arrays::ArrayModule().SpacingOffset = store::OffsetFewer;
    arrays::ArrayModule().BaseSpacing = 14;
    ExpectEveryPartInUse();
    m->Item("GoNew")->trigger();
    platform::user::ProcessEvents();
    ExpectAFreshSessionAfterReset();
}

} // namespace mainwin
