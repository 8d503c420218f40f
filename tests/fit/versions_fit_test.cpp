// The Versions window on the large sample: as it opens (no versions), with
// versions started, sold and revised, an alternate and the difference
// listed, an alternate's own lines: every text whole at each scale factor the fit tests run at.
#include "documents/ui/versions_window.h"
#include "fit/fit_fixture.h"
#include <QScrollBar>

using fit::WindowsFit;
using testsupport::ExpectTextsFit;
using testsupport::Sample;
namespace user = platform::user;

TEST_F(WindowsFit, VersionsWindow)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* w = openAnswering<documents::VersionsWindow>("GoVersions");
    ASSERT_TRUE(w);
    ExpectTextsFit(w, "versions, none yet");
    ExpectOnScreen(w, w->CmdClose, "versions");
    user::Type(w->TxtNote, "First estimate for the client's board");
    user::Click(w->CmdStart);
    user::Click(w->CmdSold);
    user::Type(w->TxtNote, "Tenant moved the walls of the east wing");
    user::Click(w->CmdRevise);
    user::Click(w->CmdDeduct);
    // the chosen alternate's own lines
    w->LstAlternates->SetListIndex(0);
    user::Type(w->PanLines->TxtItem, "Paging amplifier in the cafeteria");
    user::Type(w->PanLines->TxtQty, "2");
    user::Type(w->PanLines->TxtPrice, "1,250.00");
    user::Click(w->PanLines->CmdAddLine);
    w->PanLines->LstLines->SetListIndex(1);
    w->CboFrom->setCurrentText("Base");
    w->CboTo->setCurrentText("A");
    user::Click(w->CmdCompare);
    user::ProcessEvents();
    ExpectTextsFit(w, "versions, sold and revised");
    // the alternates' rows whole, their status and amount in view without
    // scrolling the list sideways
    ASSERT_GT(w->LstAlternates->ListCount(), 0);
    EXPECT_EQ(w->LstAlternates->horizontalScrollBar()->maximum(), 0) << w->LstAlternates->List(0).toStdString();
    answerEverything();
}
