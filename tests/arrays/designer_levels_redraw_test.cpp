// The designer's redraw after a deletion with the Predicted Level view
// shown: the level window's What If takes the design's side from the map
// and still shows what the whole comparison of the record gives, deletion
// after deletion and for every choice; the map's cells on the room picture
// keep their legend colours.
#include "designer_fixture.h"

#include "acoustics/level_map.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/ui/level_window.h"
#include "acoustics/what_if.h"
#include "arrays/ui/level_panel.h"

using namespace designer_test;

namespace {

void ExpectWhatIfOfTheRecord(const acoustics::LevelWindow& w, int z, const acoustics::WhatIfChoice& c)
{
    const acoustics::WhatIfView v = acoustics::CompareWhatIf(store::Wk(), z, c);
    EXPECT_EQ(w.LabDesign->text(), v.designTitle + "\n" + v.designFigures.join("\n"));
    EXPECT_EQ(w.LabOther->text(), v.otherTitle + "\n" + v.otherFigures.join("\n"));
    EXPECT_EQ(w.LabDiff->text(), v.difference.isEmpty() ? QString() : "What if against this design: " + v.difference);
}

} // namespace

TEST_F(DesignerTest, WhatIfFollowsEachDeletionAsTheWholeComparisonGivesIt)
{
    HandOver(3, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 60, 30);
    AboveCeiling();
    user::Click(d->CmdCalculate);
    ASSERT_GT(store::Wk().ZoneArraySpkrs[3], 4);
    user::Click(d->LevelView->CmdLevels);
    ASSERT_NE(d->LevelView->Levels, nullptr);
    acoustics::LevelWindow& w = *d->LevelView->Levels;
    const std::vector<acoustics::WhatIfChoice> choices = acoustics::WhatIfChoices(store::Wk(), 3);
    ASSERT_GE(choices.size(), 2u);

    const auto symbols = Symbols();
    ASSERT_GE(symbols.size(), 3u);
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // a choice other than the first, kept over the deletion
        w.ComboWhatIf->SetListIndex(int(k + 1) % int(choices.size()));
        const QString before = w.LabDesign->text();
        user::MouseDownAt(d->PicRoom, symbols[k].x(), symbols[k].y());
        ASSERT_EQ(store::Wk().DelSpkrCount[3], int(k + 1));
        ASSERT_EQ(w.ComboWhatIf->ListIndex(), int(k + 1) % int(choices.size()));
        ExpectWhatIfOfTheRecord(w, 3, choices[std::size_t(w.ComboWhatIf->ListIndex())]);
        EXPECT_NE(w.LabDesign->text(), before);
    }
    // every choice, after the deletions
    for (std::size_t i = 0; i < choices.size(); ++i) {
        w.ComboWhatIf->SetListIndex(int(i));
        ExpectWhatIfOfTheRecord(w, 3, choices[i]);
    }

    // the redrawn map: a cell off the symbols and wires has its step's colour
    const acoustics::LevelMapView view = acoustics::LevelMapOf(acoustics::PredictZoneLevelsWithLeakage(store::Wk(), 3));
    ASSERT_TRUE(view.shown);
    const QPointF cell(2.5, 15.5);
    const auto px = d->PicRoom->Point(cell.x(), cell.y());
    ASSERT_TRUE(px.has_value());
    const double level = *acoustics::LevelAt(view, cell.x(), cell.y());
    EXPECT_EQ(px->rgb(), view.legend[std::size_t(acoustics::LegendStepOf(view.legend, level))].colour.rgb());
}
