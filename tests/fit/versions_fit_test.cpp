// The Versions window on the large sample: as it opens (no versions), with
// versions started, sold and revised, an alternate and the difference
// listed: every text whole at each scale factor the fit tests run at.
#include "documents/ui/versions_window.h"
#include "fit/fit_fixture.h"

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
    user::Type(w->TxtNote, "First estimate for the client's board");
    user::Click(w->CmdStart);
    user::Click(w->CmdSold);
    user::Type(w->TxtNote, "Tenant moved the walls of the east wing");
    user::Click(w->CmdRevise);
    user::Click(w->CmdDeduct);
    w->CboFrom->setCurrentText("Base");
    w->CboTo->setCurrentText("A");
    user::Click(w->CmdCompare);
    user::ProcessEvents();
    ExpectTextsFit(w, "versions, sold and revised");
    answerEverything();
}
