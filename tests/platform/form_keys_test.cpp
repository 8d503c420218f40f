// The keys every window understands (form_keys.h): Enter on a focused button,
// a window's Enter button, Esc as its Cancel, Ctrl+P, F1, Enter and Ctrl+Enter
// as the double-click of a list and a box, and the Tab order by layout.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/user_input.h"
#include "platform/ui/user_keys.h"
#include "support/window_test.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

class KeysWindow : public Form {
public:
    KeysWindow()
    {
        box = new TextBox(this);
        PlaceTw(box, 120, 120, 1500, 300);
        ok = new CommandButton(QStringLiteral("Done"), this);
        PlaceTw(ok, 120, 600, 1000, 375);
        cancel = new CommandButton(QStringLiteral("Cancel"), this);
        PlaceTw(cancel, 1200, 600, 1000, 375);
        print = new CommandButton(QStringLiteral("Print Array"), this);
        PlaceTw(print, 2300, 600, 1000, 375);
        ok->Click = [this] { log << "done"; };
        cancel->Click = [this] { log << "cancel"; };
        print->Click = [this] { log << "print"; };
        resize(400, 200);
    }
    QStringList log;
    int unloads = 0;
    TextBox* box;
    CommandButton* ok;
    CommandButton* cancel;
    CommandButton* print;

protected:
    void onUnload(bool&) override { ++unloads; }
};

class FormKeysTest : public testui::WindowTest {
protected:
    void TearDown() override
    {
        SetHelpHook(nullptr);
        testui::WindowTest::TearDown();
    }
    KeysWindow* shown()
    {
        w.Show();
        user::ProcessEvents();
        user::ActivateWindow(&w);
        return &w;
    }
    KeysWindow w;
};


TEST_F(FormKeysTest, EnterPressesTheFocusedButtonAndOnlyThatOne)
{
    shown();
    user::Focus(w.ok);
    user::PressKey(&w, Qt::Key_Return);
    user::Focus(w.cancel);
    user::PressKey(&w, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(w.log, QStringList({"done", "cancel"}));
    // Enter in a box is the box's own (no button pressed).
    user::Focus(w.box);
    user::PressKey(&w, Qt::Key_Return);
    EXPECT_EQ(w.log.size(), 2);
}

TEST_F(FormKeysTest, AWindowsEnterButtonTakesEnterWhereverTheFocusIs)
{
    shown();
    w.SetEnterButton(w.ok);
    for (QWidget* at : {static_cast<QWidget*>(w.cancel), static_cast<QWidget*>(w.box)}) {
        user::Focus(at);
        user::PressKey(&w, Qt::Key_Return);
    }
    EXPECT_EQ(w.log, QStringList({"done", "done"}));
}

TEST_F(FormKeysTest, EscPressesCancelAndNothingWhileCancelIsDisabled)
{
    shown();
    user::Focus(w.box);
    user::PressKey(&w, Qt::Key_Escape);
    EXPECT_EQ(w.log, QStringList({"cancel"}));
    w.cancel->setEnabled(false);
    user::PressKey(&w, Qt::Key_Escape);
    EXPECT_EQ(w.log, QStringList({"cancel"}));
    EXPECT_EQ(w.unloads, 0);
    EXPECT_TRUE(w.IsLoaded());
}

TEST_F(FormKeysTest, EscPrefersTheCancelOfAFrameShownOverTheWindow)
{
    shown();
    auto* frame = new Frame(QStringLiteral("Small"), &w);
    PlaceTw(frame, 0, 1200, 3000, 900);
    auto* inner = new CommandButton(QStringLiteral("Cancel"), frame);
    PlaceTw(inner, 120, 300, 1000, 375);
    inner->Click = [this] { w.log << "frame cancel"; };
    frame->show();
    user::Focus(w.box);
    user::PressKey(&w, Qt::Key_Escape);
    frame->hide();
    user::PressKey(&w, Qt::Key_Escape);
    EXPECT_EQ(w.log, QStringList({"frame cancel", "cancel"}));
    // The button the window names wins over any caption.
    w.SetCancelButton(w.ok);
    user::PressKey(&w, Qt::Key_Escape);
    EXPECT_EQ(w.log.last(), "done");
}

TEST_F(FormKeysTest, EscClosesAWindowWithoutCancelAsItsCloseBoxDoes)
{
    shown();
    w.cancel->hide();
    user::Focus(w.box);
    user::PressKey(&w, Qt::Key_Escape);
    user::ProcessEvents();
    EXPECT_EQ(w.unloads, 1);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_TRUE(w.log.isEmpty());
}

TEST_F(FormKeysTest, TheMainWindowIgnoresEsc)
{
    SetMainWindow(&w);
    shown();
    w.cancel->hide();
    user::Focus(w.box);
    user::PressKey(&w, Qt::Key_Escape);
    user::ProcessEvents();
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.unloads, 0);
}

TEST_F(FormKeysTest, CtrlPPressesThePrintButtonOrTheOnlyPrintCaption)
{
    shown();
    user::Focus(w.box);
    user::PressKey(&w, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(w.log, QStringList({"print"}));
    // Two print buttons: which one is the window's own to say.
    auto* other = new CommandButton(QStringLiteral("Prt Form"), &w);
    PlaceTw(other, 120, 1200, 1000, 375);
    other->Click = [this] { w.log << "form"; };
    other->show();
    user::PressKey(&w, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(w.log.size(), 1);
    w.SetPrintButton(other);
    user::PressKey(&w, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(w.log, QStringList({"print", "form"}));
    // A disabled print button prints nothing, and the key says why.
    other->setEnabled(false);
    w.print->hide();
    dlg.answer(Answer::Ok, "\"Prt Form\" is not available now");
    user::PressKey(&w, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(w.log.size(), 2);
    EXPECT_TRUE(dlg.allUsed()) << "Ctrl+P said nothing";
    // The only print caption, off: the same.
    w.SetPrintButton(nullptr);
    other->hide();
    w.print->show();
    w.print->setEnabled(false);
    dlg.answer(Answer::Ok, "\"Print Array\" is not available now");
    user::PressKey(&w, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(dlg.allUsed()) << "Ctrl+P said nothing";
    EXPECT_EQ(w.log.size(), 2);
}

TEST_F(FormKeysTest, F1RunsTheHelpHookWithTheWindow)
{
    std::vector<Form*> asked;
    SetHelpHook([&](Form& f) { asked.push_back(&f); });
    shown();
    user::Focus(w.cancel);
    user::PressKey(&w, Qt::Key_F1);
    user::ProcessEvents();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], &w);
    EXPECT_TRUE(w.log.isEmpty());
}

// A frame whose title a click opens help on ("Click on the title ... for
// more information"): F1 with the focus inside it opens that help; outside
// any such frame F1 opens the manual as before.
TEST_F(FormKeysTest, F1InsideAFrameWithHelpOpensThatHelp)
{
    std::vector<Form*> asked;
    SetHelpHook([&](Form& f) { asked.push_back(&f); });
    auto* frame = new Frame(QStringLiteral("System Choices"), &w);
    PlaceTw(frame, 3500, 120, 2000, 1200);
    auto* inside = new OptionButton(QStringLiteral("Small"), frame);
    PlaceTw(inside, 120, 300, 1500, 300);
    frame->Click = [this] { w.log << "frame help"; };
    shown();
    user::Focus(inside);
    user::PressKey(inside, Qt::Key_F1);
    user::ProcessEvents();
    EXPECT_EQ(w.log, QStringList({"frame help"}));
    EXPECT_TRUE(asked.empty());
    user::Focus(w.cancel);
    user::PressKey(w.cancel, Qt::Key_F1);
    user::ProcessEvents();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(w.log.size(), 1);
}

TEST_F(FormKeysTest, EnterOnAListEntryOrAnOptionAndCtrlEnterInABoxAreTheirDoubleClick)
{
    auto* list = new ListBox(&w);
    PlaceTw(list, 3500, 120, 1500, 900);
    list->AddItem("A");
    list->AddItem("B");
    QStringList picked;
    list->DblClick = [&] { picked << list->List(list->ListIndex()); };
    w.box->DblClick = [&] { picked << "box"; };
    auto* option = new OptionButton(QStringLiteral("Size"), &w);
    PlaceTw(option, 3500, 1200, 1500, 300);
    option->DblClick = [&] { picked << "option"; };
    shown();
    user::Focus(list);
    list->SetListIndex(1);
    user::PressKey(&w, Qt::Key_Return);
    user::Focus(w.box);
    user::PressKey(&w, Qt::Key_Return, Qt::ControlModifier);
    user::Focus(option);
    user::PressKey(&w, Qt::Key_Return);
    EXPECT_EQ(picked, QStringList({"B", "box", "option"}));
}

// Controls made in an order that is not their places: Tab follows the
// places, row by row, and a frame's controls come where the frame is.
TEST_F(FormKeysTest, TabFollowsTheLayoutNotTheOrderOfCreation)
{
    Form f;
    f.resize(600, 400);
    auto* bottomRight = new CommandButton(QStringLiteral("4"), &f);
    PlaceTw(bottomRight, 3000, 3000, 900, 375);
    auto* frame = new Frame(QStringLiteral("F"), &f);
    PlaceTw(frame, 120, 1500, 5000, 1200);
    auto* inFrameRight = new TextBox(frame);
    PlaceTw(inFrameRight, 2500, 300, 900, 300);
    auto* inFrameLeft = new TextBox(frame);
    PlaceTw(inFrameLeft, 120, 330, 900, 300);  // a little lower, the same row
    auto* topRight = new TextBox(&f);
    PlaceTw(topRight, 3000, 120, 900, 300);
    auto* topLeft = new TextBox(&f);
    PlaceTw(topLeft, 120, 150, 900, 300);
    auto* label = new Label(QStringLiteral("no stop"), &f);
    PlaceTw(label, 120, 900, 900, 300);
    auto* bottomLeft = new CommandButton(QStringLiteral("3"), &f);
    PlaceTw(bottomLeft, 120, 3000, 900, 375);

    const std::vector<QWidget*> expected = {topLeft, topRight, inFrameLeft, inFrameRight, bottomLeft, bottomRight};
    EXPECT_EQ(LayoutTabOrder(&f), expected);

    f.Show();
    user::ProcessEvents();
    user::Focus(topLeft);
    std::vector<QWidget*> walked{QApplication::focusWidget()};
    for (int k = 1; k < int(expected.size()); ++k) {
        user::PressKey(&f, Qt::Key_Tab);
        walked.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(walked, expected);
    f.Unload();
}

// A window that orders its Tab stops itself keeps that order.
TEST_F(FormKeysTest, AWindowsOwnTabOrderIsKept)
{
    Form f;
    f.resize(400, 200);
    auto* a = new TextBox(&f);
    PlaceTw(a, 120, 120, 900, 300);
    auto* b = new TextBox(&f);
    PlaceTw(b, 1200, 120, 900, 300);
    QWidget::setTabOrder(b, a);
    f.KeepOwnTabOrder();
    f.Show();
    user::ProcessEvents();
    user::Focus(b);
    user::PressKey(&f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), a);
    f.Unload();
}

} // namespace
