// Undo and redo in the array designer, Edit Zone and Duplicate Zone, driven
// as a user would: every step undone back to the zone as it was opened and
// redone again, Cancel after undo, a zone's dimensions changed keeping the
// deletions that still fall on a speaker, a zone copied onto another.
#include <vector>

#include "arrays/designer_fixture.h"
#include "arrays/design_history.h"
#include "arrays/plan_geometry.h"
#include "arrays/zone_edit.h"
#include "store/zone_fields.h"
#include "arrays/ui/conditions_panel.h"
#include "arrays/ui/history_panel.h"

namespace designer_test {
namespace {

class DesignerUndoTest : public DesignerTest {
protected:
    // Zone 3 designed and committed: 60 x 30 ft above a suspended ceiling.
    void StoredZone(int z = 3)
    {
        store::Prj().ZoneChan[z] = 1;
        HandOver(z, store::CallerZoning);
        RoomInFeet(store::ShapeRect, 60, 30);
        AboveCeiling();
        user::Click(d->CmdCalculate);
        user::Click(d->CmdDone);
        user::ProcessEvents();
    }
    arrays::ZoneSnapshot Now(int z = 3) const { return arrays::TakeSnapshot(store::Wk(), store::Prj(), z, d->S); }
    // The plan shows the zone's array: a symbol per laid-out speaker and a mark per deletion.
    void ExpectPlanOfTheZone(int z = 3) const
    {
        int symbols = 0, marks = 0;
        for (std::size_t k = 0; k < d->Plan.items.size(); ++k) {
            symbols += d->Plan.isSymbol(k);
            marks += d->Plan.items[k].kind == arrays::PlanItemKind::DeletionMark;
        }
        EXPECT_EQ(marks, store::Wk().DelSpkrCount[z]);
        EXPECT_EQ(symbols - marks, store::Wk().ZoneArraySpkrs[z]);
    }
};

// Each designer step on a stored zone, undone one by one back to the zone as
// it was opened, then redone one by one; the buttons and Ctrl+Z / Ctrl+Y.
TEST_F(DesignerUndoTest, EveryStepUndoneBackToTheOpenedZoneAndRedone)
{
    StoredZone();
    HandOver(3, store::CallerZoning);
    EXPECT_FALSE(d->History->Undo->isEnabled());
    EXPECT_FALSE(d->History->Redo->isEnabled());
    std::vector<arrays::ZoneSnapshot> states{Now()};
    const auto s = Symbols();
    ASSERT_GE(s.size(), 6u);
    auto step = [&](const char* what, auto&& act) {
        SCOPED_TRACE(what);
        act();
        ASSERT_FALSE(Now() == states.back()) << "the step changed nothing";
        states.push_back(Now());
        EXPECT_TRUE(d->History->Undo->isEnabled());
        EXPECT_FALSE(d->History->Redo->isEnabled());
    };
    step("a deletion", [&] { user::MouseDownAt(d->PicRoom, s[0].x(), s[0].y()); });
    step("a second deletion", [&] { user::MouseDownAt(d->PicRoom, s[4].x(), s[4].y()); });
    step("added speakers", [&] {
        user::Click(d->CmdAdd);
        d->ComboAdd->SetListIndex(3);
    });
    step("Clear Deletions", [&] { user::Click(d->CmdUndelete); });
    step("another deletion", [&] { user::MouseDownAt(d->PicRoom, s[2].x(), s[2].y()); });
    step("More Spkrs", [&] { user::Click(d->CmdMinus); });
    step("Fewer Spkrs", [&] { user::Click(d->CmdPlus); });
    step("Fewer Spkrs again", [&] { user::Click(d->CmdPlus); });
    step("a dimension change", [&] {
        user::Click(d->History->Edit);
        Feet(1, "80");
        user::Click(d->CmdData);
    });

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        SCOPED_TRACE(testing::Message() << "undo to state " << i - 1);
        if (i % 2) user::Click(d->History->Undo);
        else user::Key(d->CmdCancel, Qt::Key_Z, Qt::ControlModifier);  // a button has the focus
        EXPECT_TRUE(Now() == states[i - 1]);
        ExpectPlanOfTheZone();
        EXPECT_TRUE(d->History->Redo->isEnabled());
        EXPECT_TRUE(d->CmdDone->isEnabled());
    }
    EXPECT_FALSE(d->History->Undo->isEnabled());
    EXPECT_EQ(store::Wk().DelSpkrCount[3], 0);
    EXPECT_EQ(store::Wk().RoomLeng[3], 60);
    for (std::size_t i = 1; i < states.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "redo to state " << i);
        if (i % 2) user::Click(d->History->Redo);
        else user::Key(d->CmdCancel, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(Now() == states[i]);
        ExpectPlanOfTheZone();
    }
    EXPECT_FALSE(d->History->Redo->isEnabled());
    EXPECT_EQ(store::Wk().RoomLeng[3], 80);
    // A step after an undo drops what was undone.
    user::Click(d->History->Undo);
    const auto now = Symbols();
    user::MouseDownAt(d->PicRoom, now[1].x(), now[1].y());
    EXPECT_EQ(store::Wk().DelSpkrCount[3], 1);
    EXPECT_FALSE(d->History->Redo->isEnabled());
}

// Cancel after steps and undos leaves the stored zone as it was, the
// recorded added-speakers choice too; Done after an undo commits the zone
// as the undo left it.
TEST_F(DesignerUndoTest, CancelOrDoneAfterUndo)
{
    StoredZone();
    const store::ProjectRecord stored = store::Prj();
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done ? "Done" : "Cancel");
        HandOver(3, store::CallerZoning);
        const auto s = Symbols();
        user::MouseDownAt(d->PicRoom, s[0].x(), s[0].y());
        const arrays::ZoneSnapshot oneDeleted = Now();
        user::Click(d->CmdAdd);
        d->ComboAdd->SetListIndex(2);
        user::Click(d->CmdMinus);
        user::Click(d->History->Undo);
        user::Click(d->History->Undo);
        EXPECT_TRUE(Now() == oneDeleted);
        EXPECT_EQ(store::Prj().ZoneAddedSpkrs[3], stored.ZoneAddedSpkrs[3]);
        if (!done) {
            user::Click(d->CmdCancel);
            user::ProcessEvents();
            EXPECT_TRUE(store::ZoneDifferences(store::Prj(), 3, stored, 3).empty());
            EXPECT_EQ(store::Prj().ZoneAddedSpkrs[3], stored.ZoneAddedSpkrs[3]);
            continue;
        }
        user::Click(d->CmdDone);
        user::ProcessEvents();
        EXPECT_EQ(store::Prj().DelSpkrCount[3], 1);
        EXPECT_EQ(store::Prj().ZoneSpkrCount[3], stored.ZoneSpkrCount[3] - 1);
    }
}

// A zone opened new: its first array undone goes back to the empty zone
// with the dimension entries; redo brings the array back.
TEST_F(DesignerUndoTest, ANewZoneUndoneToItsStart)
{
    HandOver(3, store::CallerZoning);
    const arrays::ZoneSnapshot opened = Now();
    RoomInFeet(store::ShapeRect, 60, 30);
    AboveCeiling();
    user::Click(d->CmdCalculate);
    const arrays::ZoneSnapshot laidOut = Now();
    const auto s = Symbols();
    user::MouseDownAt(d->PicRoom, s[0].x(), s[0].y());
    user::Click(d->History->Undo);
    EXPECT_TRUE(Now() == laidOut);
    user::Click(d->History->Undo);
    EXPECT_TRUE(Now() == opened);
    EXPECT_TRUE(d->FramDimension->isVisible());
    EXPECT_FALSE(d->CmdDone->isEnabled());
    user::Click(d->History->Redo);
    EXPECT_TRUE(Now() == laidOut);
    EXPECT_TRUE(d->CmdDone->isEnabled());
    ExpectPlanOfTheZone();
    // New Design is a step as well (asked first: the laid-out room goes).
    dlg.answer(platform::Answer::Yes, "Start a new design for Zone 3?");
    user::Click(d->CmdNew);
    EXPECT_EQ(store::Wk().ZoneSpkrLocation[3], 0);
    user::Click(d->History->Undo);
    EXPECT_TRUE(Now() == laidOut);
}

// Edit Zone: the stored shape and dimensions are shown; a longer room keeps
// every deletion (the array grows away from them), a shorter one drops those
// that no longer fall on a speaker and says how many.
TEST_F(DesignerUndoTest, EditingTheDimensionsKeepsTheDeletionsOnSpeakers)
{
    StoredZone();
    HandOver(3, store::CallerZoning);
    const auto s = Symbols();
    // Deletions near the start of the length and near its end.
    std::vector<QPointF> chosen;
    QPointF first = s[0], last = s[0];
    for (const QPointF& p : s) {
        if (p.x() < first.x()) first = p;
        if (p.x() > last.x()) last = p;
    }
    for (const QPointF& p : {first, last}) user::MouseDownAt(d->PicRoom, p.x(), p.y());
    ASSERT_EQ(store::Wk().DelSpkrCount[3], 2);
    ASSERT_TRUE(d->History->Edit->isEnabled());

    user::Click(d->History->Edit);
    EXPECT_TRUE(d->FramFeet->isVisible());
    EXPECT_TRUE(d->FramRmShape->isVisible());
    EXPECT_TRUE(d->OptRM[store::ShapeRect].isChecked());
    EXPECT_EQ(d->DatFeet[1].text(), "60");
    EXPECT_EQ(d->DatFeet[2].text(), "30");
    EXPECT_FALSE(d->CmdDone->isEnabled());
    EXPECT_FALSE(d->History->Edit->isEnabled());

    // The same room again: every deletion stays, no note.
    const std::size_t boxes = dlg.shown.size();
    user::Click(d->CmdData);
    EXPECT_EQ(dlg.shown.size(), boxes);
    EXPECT_EQ(store::Wk().DelSpkrCount[3], 2);
    EXPECT_TRUE(d->CmdDone->isEnabled());
    ExpectPlanOfTheZone();

    // A room of half the length: the far deletion is dropped, and the note
    // says how many were.
    user::Click(d->History->Edit);
    Feet(1, "30");
    dlg.setAutoOk(true);
    const std::size_t shownBefore = dlg.shown.size();
    user::Click(d->CmdData);
    EXPECT_EQ(store::Wk().RoomLeng[3], 30);
    const int kept = store::Wk().DelSpkrCount[3];
    EXPECT_LT(kept, 2);
    ASSERT_EQ(dlg.shown.size(), shownBefore + 1) << dlg.texts().join(" | ").toStdString();
    EXPECT_EQ(dlg.shown.back().text, arrays::DroppedDeletionsNote(2, kept)->text);
    ExpectPlanOfTheZone();
    for (int k = 1; k <= kept; ++k)
        EXPECT_GE(arrays::FindSymbolNear(d->Plan, store::Wk().DelSpkrX[3][k], store::Wk().DelSpkrY[3][k], d->S.SymbolScale), 0);
    EXPECT_LT(store::Wk().DelSpkrX[3][1], 30.0f);
    // The conditions and location stay; the location may be changed.
    EXPECT_EQ(store::Wk().ZoneSpkrLocation[3], store::LocAboveCeiling);
    EXPECT_TRUE(d->Conditions->FramMasking->isEnabled());
    user::Click(d->CmdDone);
    user::ProcessEvents();
    EXPECT_EQ(store::Prj().DelSpkrCount[3], kept);
    EXPECT_EQ(store::Prj().RoomLeng[3], 30);
}

// Duplicate Zone: zone 3 copied onto zone 4 (no design) and onto zone 5
// (designed: asked; No keeps it, Yes replaces it); Done commits the copies
// and the caller is told; Cancel drops them.
TEST_F(DesignerUndoTest, DuplicatingAZone)
{
    for (auto* p : {&store::Prj(), &store::Wk()}) {
        p->ZoneCount = 5;
        for (int z = 1; z <= 5; ++z) p->ZoneChan[z] = 1;
        p->ZoneDescriptor[4] = "Floor 13";
    }
    StoredZone(5);
    StoredZone(3);
    const store::ProjectRecord before = store::Prj();
    HandOver(3, store::CallerZoning);
    const auto s = Symbols();
    user::MouseDownAt(d->PicRoom, s[1].x(), s[1].y());
    user::Click(d->CmdAdd);
    d->ComboAdd->SetListIndex(2);
    ASSERT_TRUE(d->History->Duplicate->isEnabled());
    auto copyTo = [&](int to) {
        user::Click(d->History->Duplicate);
        ASSERT_TRUE(d->History->DupZone->isVisible());
        ASSERT_EQ(d->History->DupZone->ListCount(), 4);
        d->History->DupZone->SetListIndex(d->History->DupZone->findText(QStringLiteral("Zone %1").arg(to)));
    };
    copyTo(4);
    EXPECT_EQ(d->History->DupZone->isVisible(), false);
    // All but the count, which Done stores for the open zone.
    const auto differ = store::ZoneDifferences(store::Wk(), 4, store::Wk(), 3, false);
    ASSERT_EQ(differ.size(), 1u);
    EXPECT_STREQ(differ[0], "ZoneSpkrCount");
    EXPECT_EQ(store::Wk().ZoneDescriptor[4], "Floor 13");

    dlg.answer(Answer::No, "Zone 5 is designed already.");
    copyTo(5);
    EXPECT_TRUE(store::ZoneDifferences(store::Wk(), 5, before, 5).empty());
    dlg.answer(Answer::Yes, "Zone 5 is designed already.");
    copyTo(5);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(arrays::DesignerCopies().zones, (std::vector<int>{4, 5}));

    user::Click(d->CmdDone);
    user::ProcessEvents();
    for (int z : {4, 5}) {
        SCOPED_TRACE(z);
        EXPECT_TRUE(store::ZoneDifferences(store::Prj(), z, store::Prj(), 3, false).empty());
        EXPECT_EQ(store::Prj().ZoneChan[z], 1);
    }
    EXPECT_EQ(store::Prj().ZoneDescriptor[4], "Floor 13");
    EXPECT_EQ(arrays::DesignerCopies().zones, (std::vector<int>{4, 5}));  // for the caller to show

    // Cancel drops a copy.
    arrays::DesignerCopies().zones.clear();
    store::Prj().ZoneDescriptor[1] = "Lobby";
    const store::ProjectRecord done = store::Prj();
    HandOver(3, store::CallerZoning);
    copyTo(1);
    user::Click(d->CmdCancel);
    user::ProcessEvents();
    EXPECT_TRUE(store::ZoneDifferences(store::Prj(), 1, done, 1).empty());
    EXPECT_TRUE(arrays::DesignerCopies().zones.empty());
}

} // namespace
} // namespace designer_test
