// The designer's Predicted Level window over the sample's zones: every text
// whole, with each What If choice shown.
#include "acoustics/ui/level_window.h"
#include "arrays/ui/designer_link.h"
#include "arrays/ui/designer_window.h"
#include "config/ui/zoning_window.h"
#include "fit/fit_fixture.h"

using fit::WindowsFit;
using testsupport::ExpectTextsFit;
using testsupport::Sample;
namespace user = platform::user;

TEST_F(WindowsFit, PredictedLevelWindow)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* zoning = openAnswering<config::ZoningWindow>("GoFunctions");
    ASSERT_TRUE(zoning);
    user::DoubleClick(&zoning->TxtNr[1]);
    user::ProcessEvents();
    auto* d = static_cast<arrays::SpkrArrayWindow*>(arrays::DesignerWindow());
    ASSERT_TRUE(d && d->isVisible());
    ExpectTextsFit(d, "designer with its Predicted Level button");
    user::Click(d->CmdLevels);
    user::ProcessEvents();
    ASSERT_TRUE(d->Levels && d->Levels->isVisible());
    ExpectTextsFit(d->Levels, "zone 1");
    for (int i = 0; i < d->Levels->ComboWhatIf->ListCount(); ++i) {
        d->Levels->ComboWhatIf->SetListIndex(i);
        user::ProcessEvents();
        ExpectTextsFit(d->Levels, "what if " + d->Levels->ComboWhatIf->List(i));
    }
    user::Click(d->Levels->CmdClose);
    answerEverything();
    d->Unload();
    user::ProcessEvents();
}

// The zoning window's Zone Targets panel over the sample's zones, with a
// target, a preset and the note of the channel's generator level.
TEST_F(WindowsFit, ZoneTargetsPanel)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* zoning = openAnswering<config::ZoningWindow>("GoFunctions");
    ASSERT_TRUE(zoning);
    user::Click(zoning->CmdTargets);
    user::ProcessEvents();
    ASSERT_TRUE(zoning->FramTargets->isVisible());
    zoning->GrdTargets->item(0, config::ZoningWindow::TcLevel)->setText(QStringLiteral("45"));
    zoning->GrdTargets->item(1, config::ZoningWindow::TcSpectrum)->setText(QStringLiteral("Closed office"));
    user::ProcessEvents();
    ExpectTextsFit(zoning, "zone targets");
    user::Click(zoning->CmdTargets);
    answerEverything();
    zoning->Unload();
    user::ProcessEvents();
}
