// The designer's Predicted Level window over the sample's zones: every text
// whole, with each What If choice shown.
#include "acoustics/ui/level_window.h"
#include "arrays/ui/designer_link.h"
#include "arrays/ui/designer_window.h"
#include "arrays/ui/level_panel.h"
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
    user::Click(d->LevelView->CmdLevels);
    user::ProcessEvents();
    ASSERT_TRUE(d->LevelView->Levels && d->LevelView->Levels->isVisible());
    ExpectTextsFit(d->LevelView->Levels, "zone 1");
    ExpectOnScreen(d->LevelView->Levels, d->LevelView->Levels->CmdClose, "predicted level");
    // beside the designer's plan, not over it
    const QRect plan(d->PicRoom->mapToGlobal(QPoint(0, 0)), d->PicRoom->size());
    const QRect levels(d->LevelView->Levels->mapToGlobal(QPoint(0, 0)), d->LevelView->Levels->size());
    EXPECT_FALSE(levels.intersects(plan));
    for (int i = 0; i < d->LevelView->Levels->ComboWhatIf->ListCount(); ++i) {
        d->LevelView->Levels->ComboWhatIf->SetListIndex(i);
        user::ProcessEvents();
        ExpectTextsFit(d->LevelView->Levels, "what if " + d->LevelView->Levels->ComboWhatIf->List(i));
    }
    // where Print Summary's PDF went, with a user's usual folder
    d->LevelView->Levels->LabPrinted->setText(QStringLiteral(
        "PDF file written: /home/estimator/Documents/Printout 2026-12-15 03-28-17 1.pdf"));
    ExpectTextsFit(d->LevelView->Levels, "the PDF's name");
    // a zone the model cannot predict: the note in the legend's place
    acoustics::ZoneLevels failed;
    failed.zone = 12;
    failed.error = QStringLiteral("no acoustic data for speaker model MS-8LP");
    const acoustics::LevelMapView none = acoustics::LevelMapOf(failed);
    ASSERT_FALSE(none.shown);
    d->LevelView->Levels->ShowView(none, store::Wk(), 12);
    user::ProcessEvents();
    EXPECT_TRUE(d->LevelView->Levels->LabNote->isVisible());
    EXPECT_FALSE(d->LevelView->Levels->PicLegend->isVisible());
    ExpectTextsFit(d->LevelView->Levels, "no prediction");
    user::Click(d->LevelView->Levels->CmdClose);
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
