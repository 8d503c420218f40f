// The Predicted Level window's speech privacy, driven as a user would: the
// zone's figures as the rules compute them beside the legend, following a
// deletion, at the zone's target when it has one, with the screens typed
// into it (refused out of range), and gone for a zone that cannot be
// predicted.
#include "designer_fixture.h"

#include "acoustics/level_map.h"
#include "acoustics/ui/level_window.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_privacy.h"
#include "acoustics/zone_screens.h"
#include "acoustics/zone_targets.h"
#include "units/units.h"
#include "arrays/ui/level_panel.h"

using namespace designer_test;

namespace {

QString RuleText(int z)
{
    const acoustics::ZonePrivacy p = acoustics::PredictZonePrivacy(store::Wk(), z);
    return acoustics::PrivacyLines(p, units::ProjectSystem(store::Wk())).join(QLatin1Char('\n'));
}

} // namespace

class DesignerPrivacyTest : public DesignerTest {};

TEST_F(DesignerPrivacyTest, TheWindowShowsTheZonesPrivacyAndFollowsTheDesign)
{
    DesignZone3();
    user::Click(d->LevelView->CmdLevels);
    ASSERT_NE(d->LevelView->Levels, nullptr);
    acoustics::LevelWindow& w = *d->LevelView->Levels;
    ASSERT_TRUE(w.LabPrivacy->isVisible());
    const QString before = w.LabPrivacy->text();
    EXPECT_EQ(before, RuleText(3));
    EXPECT_TRUE(before.startsWith(QStringLiteral("Speech privacy, normal voice, masking as predicted at full output")))
        << before.toStdString();
    EXPECT_TRUE(before.contains(QStringLiteral("Privacy distance (SII below 0.20): "))) << before.toStdString();

    // a deletion lowers the masking: the figures follow
    const auto symbols = Symbols();
    user::MouseDownAt(d->PicRoom, symbols[0].x(), symbols[0].y());
    ASSERT_EQ(store::Wk().DelSpkrCount[3], 1);
    EXPECT_EQ(w.LabPrivacy->text(), RuleText(3));

    // a target and a screen: the masking at the target, the screen named
    acoustics::ZoneTargets t;
    t.put(acoustics::PresetTarget(3, acoustics::TargetPreset::OpenOffice));
    acoustics::StoreTargets(store::Wk(), t);
    // the screens typed into the window
    EXPECT_EQ(w.LabScreens->text(), QStringLiteral("Screens (ft): height, from the talker"));
    EXPECT_TRUE(w.TxtScreenHeight->text().isEmpty());
    user::Type(w.TxtScreenHeight, QStringLiteral("5"));
    user::Type(w.TxtScreenDistance, QStringLiteral("3"));
    user::Key(w.TxtScreenDistance, Qt::Key_Return);  // Enter sets them as Set does
    EXPECT_EQ(acoustics::ProjectScreens(store::Wk()), (acoustics::ZoneScreens{{acoustics::ZoneScreen{3, 5.0, 3.0}}}));
    // one out of range: a box says why, nothing changes
    w.TxtScreenHeight->clear();
    user::Type(w.TxtScreenHeight, QStringLiteral("20"));
    dlg.answer(platform::Answer::Ok, QStringLiteral("The screen's height of 20 ft is outside 1 to 12 ft."));
    user::Click(w.CmdScreens);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(acoustics::ProjectScreens(store::Wk()), (acoustics::ZoneScreens{{acoustics::ZoneScreen{3, 5.0, 3.0}}}));
    w.TxtScreenHeight->clear();
    user::Type(w.TxtScreenHeight, QStringLiteral("5"));
    user::MouseDownAt(d->PicRoom, symbols[1].x(), symbols[1].y());
    ASSERT_EQ(store::Wk().DelSpkrCount[3], 2);
    const QString tuned = w.LabPrivacy->text();
    EXPECT_EQ(tuned, RuleText(3));
    EXPECT_TRUE(tuned.startsWith(QStringLiteral("Speech privacy, normal voice, masking at the 45.0 dBA target:")))
        << tuned.toStdString();
    EXPECT_TRUE(tuned.endsWith(QStringLiteral("Screens 5 ft high, 3 ft from the talker"))) << tuned.toStdString();
    EXPECT_EQ(w.TxtScreenHeight->text(), QStringLiteral("5"));
    EXPECT_EQ(w.TxtScreenDistance->text(), QStringLiteral("3"));

    // both boxes emptied: no screens
    w.TxtScreenHeight->clear();
    w.TxtScreenDistance->clear();
    user::Click(w.CmdScreens);
    EXPECT_TRUE(acoustics::ProjectScreens(store::Wk()).isEmpty());
    EXPECT_FALSE(w.LabPrivacy->text().contains(QStringLiteral("Screens"))) << w.LabPrivacy->text().toStdString();

    // a zone that cannot be predicted: no privacy either
    acoustics::ZoneLevels failed;
    failed.zone = 12;
    failed.error = QStringLiteral("no acoustic data for speaker model MS-8LP");
    w.ShowView(acoustics::LevelMapOf(failed), store::Wk(), 12);
    EXPECT_FALSE(w.LabPrivacy->isVisible());
    EXPECT_TRUE(w.LabPrivacy->text().isEmpty());
}
