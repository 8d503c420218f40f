// The designer's plan from the keyboard: the highlight's moves over the
// speakers (the rule) and Delete, which deletes exactly as a click does.
#include "arrays/plan_highlight.h"
#include "arrays/ui/plan_keys.h"
#include "platform/ui/user_keys.h"
#include "arrays/designer_fixture.h"

#include <cmath>

namespace {

using namespace designer_test;
using arrays::PlanItemKind;
using arrays::PlanStep;

// A plan of two rows of three symbols (a little out of line, as a
// triangle's may be) and a wire between them, in no particular order.
arrays::PlanGeometry grid()
{
    arrays::PlanGeometry g;
    auto sym = [&](float x, float y) { g.items.push_back({PlanItemKind::Circle, x, y, 0, 0}); };
    g.items.push_back({PlanItemKind::Wire, 0, 0, 30, 0});
    sym(20, 5);   // 1
    sym(10, 5);   // 2
    sym(30, 5.2f);  // 3
    sym(10, 15);  // 4
    sym(21, 15);  // 5
    sym(30, 15);  // 6
    g.items.push_back({PlanItemKind::DeletionMark, 10, 5, 0, 0});
    return g;
}

TEST(PlanHighlight, ArrowsMoveAlongRowsAndBetweenRows)
{
    const arrays::PlanGeometry g = grid();
    struct Case {
        int from;
        PlanStep step;
        int to;
    };
    const Case cases[] = {
        {-1, PlanStep::Right, 2},     // no highlight yet: the top left symbol
        {0, PlanStep::Down, 2},       // not a symbol: the first
        {4, PlanStep::First, 2},
        {2, PlanStep::Right, 1},      {1, PlanStep::Right, 3}, {3, PlanStep::Right, 3},  // the row's end: stays
        {3, PlanStep::Left, 1},       {2, PlanStep::Left, 2},
        {1, PlanStep::Down, 5},       {2, PlanStep::Down, 4},  {3, PlanStep::Down, 6},
        {5, PlanStep::Up, 1},         {4, PlanStep::Up, 2},    {2, PlanStep::Up, 2},
        {6, PlanStep::Left, 5},       {4, PlanStep::Right, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " step " << int(c.step));
        EXPECT_EQ(arrays::NextSymbol(g, c.from, c.step), c.to);
    }
    EXPECT_EQ(arrays::NextSymbol(arrays::PlanGeometry{}, -1, PlanStep::First), -1);
    EXPECT_EQ(arrays::NearestSymbol(g, 22, 14), 5);
    EXPECT_EQ(arrays::NearestSymbol(arrays::PlanGeometry{}, 0, 0), -1);
}

struct Deletion {
    int16_t arraySpkrs = 0;
    int16_t deletions = 0;
    QString line5;
    bool undelete = false;
    QStringList boxes;
    std::vector<QPointF> points;
};

class PlanKeysTest : public DesignerTest {
protected:
    Deletion state() const
    {
        Deletion s;
        s.arraySpkrs = store::Wk().ZoneArraySpkrs[3];
        s.deletions = store::Wk().DelSpkrCount[3];
        s.line5 = d->LabList[5].text();
        s.undelete = d->CmdUndelete->isEnabled();
        s.boxes = dlg.texts();
        for (int i = 1; i <= s.deletions; ++i) s.points.emplace_back(store::Wk().DelSpkrX[3][i], store::Wk().DelSpkrY[3][i]);
        return s;
    }
    // The position of symbol item k in the list of symbols.
    int symbolNumber(int item) const
    {
        int n = 0;
        for (int k = 0; k < item; ++k) n += d->Plan.isSymbol(std::size_t(k)) ? 1 : 0;
        return n;
    }
};

// The same three presses by mouse and by keyboard: a speaker, the same one
// again (refused: already deleted), its neighbour to the right.
TEST_F(PlanKeysTest, DeleteAtTheHighlightDoesWhatAClickDoes)
{
    HandOver(3, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 60, 30);
    AboveCeiling();
    user::Click(d->CmdCalculate);
    const int16_t full = store::Wk().ZoneArraySpkrs[3];
    const int first = arrays::NextSymbol(d->Plan, -1, PlanStep::First);
    const int right = arrays::NextSymbol(d->Plan, first, PlanStep::Right);
    ASSERT_NE(first, right);
    const auto s = Symbols();

    dlg.answer(Answer::Ok, "This speaker has already been deleted.");
    for (int item : {first, first, right}) {
        const QPointF at = s[std::size_t(symbolNumber(item))];
        user::MouseDownAt(d->PicRoom, at.x(), at.y());
    }
    const Deletion byMouse = state();
    ASSERT_EQ(byMouse.deletions, 2);

    user::Click(d->CmdUndelete);
    ASSERT_EQ(store::Wk().ZoneArraySpkrs[3], full);
    dlg.clear();

    dlg.answer(Answer::Ok, "This speaker has already been deleted.");
    ASSERT_TRUE(user::Focus(d->PicRoom));
    EXPECT_TRUE(d->PlanKeyboard->HighlightShown());
    EXPECT_EQ(d->PlanKeyboard->Current(), first);
    user::PressKey(d->PicRoom, Qt::Key_Delete);
    user::PressKey(d->PicRoom, Qt::Key_Delete);
    user::PressKey(d->PicRoom, Qt::Key_Right);
    EXPECT_EQ(d->PlanKeyboard->Current(), right);
    user::PressKey(d->PicRoom, Qt::Key_Delete);
    const Deletion byKeys = state();

    EXPECT_EQ(byKeys.arraySpkrs, byMouse.arraySpkrs);
    EXPECT_EQ(byKeys.deletions, byMouse.deletions);
    EXPECT_EQ(byKeys.line5, byMouse.line5);
    EXPECT_EQ(byKeys.undelete, byMouse.undelete);
    EXPECT_EQ(byKeys.boxes, byMouse.boxes);
    ASSERT_EQ(byKeys.points.size(), byMouse.points.size());
    // The keys press the symbol's centre, the mouse a pixel on it.
    for (std::size_t i = 0; i < byKeys.points.size(); ++i) {
        EXPECT_LT(std::fabs(byKeys.points[i].x() - byMouse.points[i].x()), 2 * d->S.SymbolScale);
        EXPECT_LT(std::fabs(byKeys.points[i].y() - byMouse.points[i].y()), 2 * d->S.SymbolScale);
    }
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(PlanKeysTest, TheLastSpeakerIsRefusedFromTheKeyboardToo)
{
    HandOver(3, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 10, 10);
    AboveCeiling();
    user::Click(d->CmdCalculate);
    ASSERT_EQ(store::Wk().ZoneArraySpkrs[3], 1);
    dlg.answer(Answer::Ok, "All speakers cannot be deleted from this array.");
    ASSERT_TRUE(user::Focus(d->PicRoom));
    user::PressKey(d->PicRoom, Qt::Key_Delete);
    EXPECT_EQ(store::Wk().ZoneArraySpkrs[3], 1);
    EXPECT_TRUE(dlg.allUsed());
    // The highlight leaves with the focus.
    user::Focus(d->CmdDone);
    EXPECT_FALSE(d->PlanKeyboard->HighlightShown());
}

} // namespace
