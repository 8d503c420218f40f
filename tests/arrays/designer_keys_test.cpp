// The array designer as a keyboard user presses its keys: Enter walks the
// dimensions (Length, Width, Close) and Enter on Close closes them; the focus
// then rests on the Speaker Location options with its mark; a stray Space on
// New Design asks before the room is thrown away; the arrows walk through a
// ceiling list without leaving it, and Enter goes on to the next list.
#include <QApplication>

#include "arrays/designer_fixture.h"
#include "arrays/spacing_rules.h"
#include "arrays/ui/conditions_panel.h"

namespace designer_test {
namespace {

using platform::Answer;

QWidget* Focused() { return QApplication::focusWidget(); }

TEST_F(DesignerTest, AKeyboardUserWalksDimensionsLocationNewDesignAndTheCeilingLists)
{
    HandOver(3, store::CallerZoning);
    ASSERT_TRUE(user::Focus(&d->DatFeet[1]));
    user::Type(&d->DatFeet[1], "60");
    user::Key(&d->DatFeet[1], Qt::Key_Return);
    EXPECT_EQ(Focused(), &d->DatFeet[2]) << "Enter in Length goes on to Width";
    user::Type(&d->DatFeet[2], "40");
    user::Key(&d->DatFeet[2], Qt::Key_Return);
    EXPECT_EQ(Focused(), static_cast<QWidget*>(d->CmdData)) << "the last dimension goes on to Close";
    user::Key(d->CmdData, Qt::Key_Return);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(store::Wk().RoomLeng[3], 60);
    EXPECT_EQ(store::Wk().RoomWidth[3], 40);
    ASSERT_TRUE(d->Conditions->FramMasking->isVisible());

    // the focus on the first location the zone may take, marked as focused
    EXPECT_EQ(Focused(), &d->Conditions->OptMask[store::LocAboveCeiling]);
    EXPECT_TRUE(d->Conditions->OptMask[store::LocAboveCeiling].hasFocus());

    // a stray Space on New Design: asked, No keeps the room
    ASSERT_TRUE(user::Focus(d->CmdNew));
    dlg.answer(Answer::No, "Start a new design for Zone 3?");
    user::Key(d->CmdNew, Qt::Key_Space);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(dlg.shown.back().title, "New Design");
    EXPECT_EQ(store::Wk().RoomLeng[3], 60) << "the typed room stays";
    EXPECT_TRUE(d->Conditions->FramMasking->isVisible());

    // Enter on the option chooses it; the arrows walk the plenum list and stay in it
    ASSERT_TRUE(user::Focus(&d->Conditions->OptMask[store::LocAboveCeiling]));
    user::Key(&d->Conditions->OptMask[store::LocAboveCeiling], Qt::Key_Return);
    user::ProcessEvents();
    ASSERT_EQ(Focused(), static_cast<QWidget*>(d->Conditions->ListPlenum));
    for (int i = 0; i < 3; ++i) user::Key(d->Conditions->ListPlenum, Qt::Key_Down);
    EXPECT_EQ(Focused(), static_cast<QWidget*>(d->Conditions->ListPlenum)) << "the arrows do not leave the list";
    EXPECT_EQ(store::Wk().ZonePlenumDepth[3], d->Conditions->ListPlenum->ListIndex() + 1);
    EXPECT_EQ(d->Conditions->ListPlenum->ListIndex(), 2) << "Down x3: the third depth";
    EXPECT_EQ(store::Wk().ZoneCeilMaterial[3], 0) << "nothing chosen in another list";
    EXPECT_EQ(store::Wk().ZoneCeilHeight[3], 0);
    user::Key(d->Conditions->ListPlenum, Qt::Key_Return);
    EXPECT_EQ(Focused(), static_cast<QWidget*>(d->Conditions->ListCeil)) << "Enter goes on to the next list";
    user::Key(d->Conditions->ListCeil, Qt::Key_Down);
    EXPECT_EQ(Focused(), static_cast<QWidget*>(d->Conditions->ListCeil));
    user::Key(d->Conditions->ListCeil, Qt::Key_Return);
    EXPECT_EQ(Focused(), static_cast<QWidget*>(d->Conditions->ListCeilHt));
    user::Key(d->Conditions->ListCeilHt, Qt::Key_Down);
    user::Key(d->Conditions->ListCeilHt, Qt::Key_Return);
    EXPECT_TRUE(d->CmdCalculate->isEnabled());
    EXPECT_EQ(Focused(), static_cast<QWidget*>(d->CmdCalculate)) << "all chosen: Enter goes on to Create Array";
    EXPECT_EQ(store::Wk().ZonePlenumDepth[3], store::PlenumThreeToSix);
}

// A mouse click on a ceiling list still goes on to the next list to choose.
TEST_F(DesignerTest, AClickInACeilingListGoesOnToTheNextList)
{
    HandOver(3, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 60, 40);
    user::Click(&d->Conditions->OptMask[store::LocAboveCeiling]);
    user::ClickAt(d->Conditions->ListPlenum->viewport(), d->Conditions->ListPlenum->visualItemRect(d->Conditions->ListPlenum->item(1)).center());
    EXPECT_EQ(store::Wk().ZonePlenumDepth[3], store::PlenumOneToThree);
    EXPECT_EQ(Focused(), static_cast<QWidget*>(d->Conditions->ListCeil));
}

TEST(NewDesignQuestion, AskedOnlyWhenThereIsSomethingToLose)
{
    store::ResetStore();
    store::ProjectRecord& w = store::Wk();
    EXPECT_FALSE(arrays::NewDesignQuestion(w, 3, false));
    const auto typed = arrays::NewDesignQuestion(w, 3, true);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->text, "Start a new design for Zone 3? The room and the conditions chosen so far are cleared.");
    EXPECT_EQ(typed->buttons, platform::Buttons::YesNo);
    w.RoomLeng[3] = 40;
    EXPECT_TRUE(arrays::NewDesignQuestion(w, 3, false));
    w.RoomLeng[3] = 0;
    w.ZoneSpkrLocation[3] = store::LocOpenCeiling;
    EXPECT_TRUE(arrays::NewDesignQuestion(w, 3, false));
    EXPECT_EQ(arrays::NewDesignQuestion(w, 0, true)->text.left(24), "Start a new design? The ");
    store::ResetStore();
}

} // namespace
} // namespace designer_test
