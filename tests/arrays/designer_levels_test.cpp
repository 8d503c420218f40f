// The designer's Predicted Level view driven as a user would: the map under
// the plan, the level window's figures as the rules compute them, changed by
// a deletion and by a new spacing, the level under the mouse, What If.
#include "designer_fixture.h"
#include "arrays/ui/plan_keys.h"
#include "platform/ui/user_keys.h"

#include "acoustics/level_map.h"
#include "acoustics/ui/level_window.h"
#include "acoustics/what_if.h"
#include "acoustics/zone_leakage.h"
#include "arrays/ui/history_panel.h"
#include "arrays/ui/level_panel.h"

using namespace designer_test;

namespace {

acoustics::LevelMapView RuleView(int z)
{
    return acoustics::LevelMapOf(acoustics::PredictZoneLevelsWithLeakage(store::Wk(), z));
}

QStringList ShownFigures(const acoustics::LevelWindow& w)
{
    QStringList out;
    for (int i = 1; i <= 5; ++i) out << w.LabFig[i].text();
    return out;
}

} // namespace

class DesignerLevelsTest : public DesignerTest {};

TEST_F(DesignerLevelsTest, MapAndFiguresFollowDeletionsAndSpacing)
{
    DesignZone3();
    EXPECT_EQ(d->LevelView->Levels, nullptr);
    user::Click(d->LevelView->CmdLevels);
    ASSERT_NE(d->LevelView->Levels, nullptr);
    ASSERT_TRUE(d->LevelView->Levels->isVisible());
    EXPECT_TRUE(d->LevelView->CmdLevels->isChecked());
    EXPECT_EQ(d->LevelView->Levels->LabTitle->text(), QStringLiteral("Zone 3"));

    const acoustics::LevelMapView before = RuleView(3);
    ASSERT_TRUE(before.shown);
    EXPECT_EQ(ShownFigures(*d->LevelView->Levels), before.figures);
    EXPECT_TRUE(d->LevelView->Levels->PicLegend->isVisible());

    // The plan shows the map: a cell off the symbols and wires has its step's colour.
    const QPointF cell(2.5, 15.5);
    const double level = *acoustics::LevelAt(before, cell.x(), cell.y());
    const auto px = d->PicRoom->Point(cell.x(), cell.y());
    ASSERT_TRUE(px.has_value());
    EXPECT_EQ(px->rgb(), before.legend[std::size_t(acoustics::LegendStepOf(before.legend, level))].colour.rgb());

    // The level under the mouse.
    user::MouseMoveAt(d->PicRoom, 30.2, 15.2);
    EXPECT_TRUE(d->LevelView->Levels->LabHere->text().startsWith(QStringLiteral("Level here: "))) << d->LevelView->Levels->LabHere->text().toStdString();
    const QPoint pix = d->PicRoom->PixelAt(30.2, 15.2);
    const double cx = (d->PicRoom->UserXOfPixel(pix.x()) + d->PicRoom->UserXOfPixel(pix.x() + 1)) / 2,
                 cy = (d->PicRoom->UserYOfPixel(pix.y()) + d->PicRoom->UserYOfPixel(pix.y() + 1)) / 2;
    EXPECT_EQ(d->LevelView->Levels->LabHere->text(), acoustics::LevelHereText(before, cx, cy));

    // The keys point too: Tab to the plan and an arrow step to a speaker
    // give the level at that speaker.
    d->PicRoom->setFocus();
    user::PressKey(d->PicRoom, Qt::Key_Home);
    ASSERT_GE(d->PlanKeyboard->Current(), 0);
    const auto& item = d->Plan.items[std::size_t(d->PlanKeyboard->Current())];
    const QPoint at = d->PicRoom->PixelAt(item.x1, item.y1);
    const double ax = (d->PicRoom->UserXOfPixel(at.x()) + d->PicRoom->UserXOfPixel(at.x() + 1)) / 2,
                 ay = (d->PicRoom->UserYOfPixel(at.y()) + d->PicRoom->UserYOfPixel(at.y() + 1)) / 2;
    EXPECT_EQ(d->LevelView->Levels->LabHere->text(), acoustics::LevelHereText(before, ax, ay));

    // A deletion: the figures become what the rule gives for the zone without that speaker.
    const auto symbols = Symbols();
    user::MouseDownAt(d->PicRoom, symbols[0].x(), symbols[0].y());
    ASSERT_EQ(store::Wk().DelSpkrCount[3], 1);
    const acoustics::LevelMapView after = RuleView(3);
    EXPECT_EQ(ShownFigures(*d->LevelView->Levels), after.figures);
    EXPECT_LT(after.stats.mean, before.stats.mean);
    EXPECT_NE(ShownFigures(*d->LevelView->Levels), before.figures);
    // the speaker's mark is still drawn over the redrawn map
    bool red = false;
    for (double dx = -1; dx <= 1; dx += 0.25)
        if (auto p = d->PicRoom->Point(symbols[0].x() + dx, symbols[0].y() + dx); p && *p == QColor(255, 0, 0)) red = true;
    EXPECT_TRUE(red);

    // A new spacing lays the array out again: the figures follow.
    if (d->CmdMinus->isEnabled()) {
        user::Click(d->CmdMinus);
        EXPECT_EQ(ShownFigures(*d->LevelView->Levels), RuleView(3).figures);
        EXPECT_NE(ShownFigures(*d->LevelView->Levels), after.figures);
    }

    // Off again: the window goes, the plan is drawn without the map.
    user::Click(d->LevelView->CmdLevels);
    EXPECT_FALSE(d->LevelView->Levels->isVisible());
    const auto plain = d->PicRoom->Point(cell.x(), cell.y());
    ASSERT_TRUE(plain.has_value());
    EXPECT_NE(plain->rgb(), px->rgb());
}

TEST_F(DesignerLevelsTest, WhatIfShowsBothDesignsAndCloseLiftsTheButton)
{
    DesignZone3();
    user::Click(d->LevelView->CmdLevels);
    acoustics::LevelWindow& w = *d->LevelView->Levels;
    const std::vector<acoustics::WhatIfChoice> choices = acoustics::WhatIfChoices(store::Wk(), 3);
    ASSERT_EQ(w.ComboWhatIf->ListCount(), int(choices.size()));
    ASSERT_EQ(w.ComboWhatIf->List(0), QStringLiteral("Speakers in the suspended ceiling"));
    w.ComboWhatIf->SetListIndex(0);
    const acoustics::WhatIfView v = acoustics::CompareWhatIf(store::Wk(), 3, choices[0]);
    EXPECT_EQ(w.LabDesign->text(), v.designTitle + "\n" + v.designFigures.join("\n"));
    EXPECT_EQ(w.LabOther->text(), v.otherTitle + "\n" + v.otherFigures.join("\n"));
    EXPECT_NE(v.designFigures, v.otherFigures);
    EXPECT_TRUE(w.LabDiff->text().contains(QStringLiteral("Mean "))) << w.LabDiff->text().toStdString();
    // the design's own column is the window's figures
    EXPECT_EQ(v.designFigures, ShownFigures(w));

    // Going over to the level window and back keeps the design as it is
    // (the designer is not opened anew from the project data).
    const auto symbols = Symbols();
    user::MouseDownAt(d->PicRoom, symbols[1].x(), symbols[1].y());
    ASSERT_EQ(store::Wk().DelSpkrCount[3], 1);
    user::ActivateWindow(&w);
    user::ProcessEvents();
    user::ActivateWindow(d.get());
    user::ProcessEvents();
    EXPECT_EQ(store::Wk().DelSpkrCount[3], 1);
    EXPECT_TRUE(d->History->Undo->isEnabled());

    user::Click(w.CmdClose);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(d->LevelView->CmdLevels->isChecked());
    EXPECT_FALSE(d->LevelsShown());

    // Done hides the level window with the designer.
    user::Click(d->LevelView->CmdLevels);
    EXPECT_TRUE(w.isVisible());
    ASSERT_TRUE(d->CmdDone->isEnabled());
    user::Click(d->CmdDone);
    user::ProcessEvents();
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(DesignerLevelsTest, LevelUnderTheMouseFollowsARedrawnMap)
{
    DesignZone3();
    user::Click(d->LevelView->CmdLevels);
    ASSERT_NE(d->LevelView->Levels, nullptr);
    acoustics::LevelWindow& w = *d->LevelView->Levels;
    EXPECT_EQ(w.LabHere->text(), QStringLiteral("Point at the plan for the level there."));

    // the pointer rests over the plan while a speaker is deleted (by the keyboard's
    // Undo and Redo too): the read-out is the new map's level at that point, not a prompt
    const auto symbols = Symbols();
    ASSERT_GE(symbols.size(), 2u);
    const QPointF at(symbols[0].x() + 2.2, symbols[0].y() + 1.3);
    ASSERT_TRUE(user::MouseMoveAt(d->PicRoom, at.x(), at.y()));
    const QPoint pix = d->PicRoom->PixelAt(at.x(), at.y());
    const double cx = (d->PicRoom->UserXOfPixel(pix.x()) + d->PicRoom->UserXOfPixel(pix.x() + 1)) / 2,
                 cy = (d->PicRoom->UserYOfPixel(pix.y()) + d->PicRoom->UserYOfPixel(pix.y() + 1)) / 2;
    const QString before = w.LabHere->text();
    EXPECT_EQ(before, acoustics::LevelHereText(RuleView(3), cx, cy));

    store::ProjectRecord& wk = store::Wk();
    user::MouseDownAt(d->PicRoom, symbols[0].x(), symbols[0].y());
    ASSERT_EQ(wk.DelSpkrCount[3], 1);
    const QString after = acoustics::LevelHereText(RuleView(3), cx, cy);
    EXPECT_TRUE(after.startsWith(QStringLiteral("Level here: "))) << after.toStdString();
    EXPECT_NE(after, before);  // next to the deleted speaker the level falls
    EXPECT_EQ(w.LabHere->text(), after);

    user::Key(d->CmdCancel, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(wk.DelSpkrCount[3], 0);
    EXPECT_EQ(w.LabHere->text(), before);
}

TEST_F(DesignerLevelsTest, LegendOfTheMostStepsFitsItsBox)
{
    DesignZone3();
    user::Click(d->LevelView->CmdLevels);
    ASSERT_NE(d->LevelView->Levels, nullptr);
    acoustics::LevelWindow& w = *d->LevelView->Levels;
    acoustics::LevelMapView view = RuleView(3);
    ASSERT_TRUE(view.shown);
    view.legend = acoustics::LevelLegend(30.2, 59.7);  // 30 dB: the most steps a legend has
    ASSERT_EQ(int(view.legend.size()), acoustics::MaxLegendSteps);
    w.ShowView(view, store::Wk(), 3);
    user::ProcessEvents();
    // the lowest step, drawn last: its swatch's colour and the black line under it
    // (title, then a row of 255 twips a step from 330 down; swatch 300 wide at 30)
    const double bottom = 330 + 255.0 * acoustics::MaxLegendSteps;
    const auto fill = w.PicLegend->Point(180, bottom - 127);
    ASSERT_TRUE(fill.has_value());
    EXPECT_EQ(fill->rgb(), view.legend.front().colour.rgb());
    const auto line = w.PicLegend->Point(180, bottom);
    ASSERT_TRUE(line.has_value()) << "the legend's last row is cut off";
    EXPECT_EQ(line->rgb(), QColor(Qt::black).rgb());
}

// The Predicted Level button is never under another control of the designer:
// not under the room's picture while the shape is chosen, nor under the
// results once the array is laid out, and inside the window.
TEST_F(DesignerLevelsTest, TheButtonIsClearOfTheOtherControls)
{
    auto expectClear = [this](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(d->LevelView->CmdLevels->isVisible());
        const QRect b = d->LevelView->CmdLevels->geometry();
        EXPECT_TRUE(d->rect().contains(b));
        for (QObject* o : d->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w == d->LevelView->CmdLevels || !w->isVisible() || w->isWindow()) continue;
            EXPECT_FALSE(w->geometry().intersects(b)) << w->metaObject()->className() << " "
                                                      << w->objectName().toStdString();
        }
    };
    HandOver(3, store::CallerZoning);
    expectClear("the room's shape");
    RoomInFeet(store::ShapeRect, 60, 30);
    AboveCeiling();
    expectClear("the conditions");
    user::Click(d->CmdCalculate);
    expectClear("the array");
}
