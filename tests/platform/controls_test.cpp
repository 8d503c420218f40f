// Controls and their events as the windows use them: Change, Click, the
// keystroke filter, GotFocus/LostFocus order, key moves, control arrays and
// the help panel.
#include "platform/numbers.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/control_style.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/user_input.h"
#include "support/window_test.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

class Window : public Form {
public:
    Window()
    {
        resize(600, 400);
        for (int i = 1; i <= 3; ++i) {
            auto* b = Txt.set(i, new TextBox(this));
            b->setObjectName(QString("Txt%1").arg(i));
            b->setGeometry(10, 10 + 30 * i, 100, 24);
        }
        Cmd = new CommandButton("Done", this);
        Cmd->setGeometry(200, 10, 80, 24);
        for (int i = 0; i <= 2; ++i) {
            auto* o = Opt.set(i, new OptionButton(QString("Option %1").arg(i), this));
            o->setGeometry(300, 10 + 30 * i, 120, 24);
        }
        Chk = new CheckBox("LP", this);
        Chk->setGeometry(300, 120, 80, 24);
        // These tests are about the focus events: the boxes come first, in
        // the order they were made (not the layout's, where Done is first).
        KeepOwnTabOrder();
    }
    ControlArray<TextBox, 1, 3> Txt;
    ControlArray<OptionButton, 0, 2> Opt;
    CommandButton* Cmd;
    CheckBox* Chk;
};

class ControlsTest : public testui::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        w = new Window;
    }
    // Shown and active; the first control takes the focus (and its GotFocus
    // runs), so focus handlers are set before.
    void open()
    {
        w->Show();
        user::ActivateWindow(w);
    }
    void TearDown() override
    {
        delete w;
        WindowTest::TearDown();
    }
    Window* w = nullptr;
    std::vector<QString> log;
};

TEST_F(ControlsTest, ChangeRunsWhenTheUserTypesAndWhenCodeSetsADifferentText)
{
    open();
    std::vector<QString> texts;
    w->Txt[1].Change = [&] { texts.push_back(w->Txt[1].text()); };
    user::Type(&w->Txt[1], "12");
    w->Txt[1].setText("7");
    w->Txt[1].setText("7");  // the same text: no Change
    w->Txt[1].setText("");
    EXPECT_EQ(texts, (std::vector<QString>{"1", "12", "7", ""}));
}

TEST_F(ControlsTest, TheKeystrokeFilterTakesARejectedKeyBackOutOfItsOwnBox)
{
    open();
    // Table of typed texts and what the box keeps ("0123456789.").
    struct Case {
        QString typed, kept;
    } cases[] = {{"12a", "12"}, {"a1", "1"}, {"1.5", "1.5"}, {"x", ""}, {"1 ", "1 "}};
    TextBox& box = w->Txt[1];
    box.Change = [&] {
        if (!box.FilterKeys("0123456789.")) return;
    };
    for (const auto& c : cases) {
        box.setText("");
        user::Type(&box, c.typed);
        EXPECT_EQ(box.text(), c.kept) << c.typed.toStdString();
    }
}

TEST_F(ControlsTest, TheFilterNeverTouchesTheFocusedBoxWhenCodeSetsAnother)
{
    open();
    std::vector<QString> changes;
    TextBox& phone = w->Txt[2];
    phone.Change = [&] {
        changes.push_back(phone.text());
        if (!phone.FilterKeys("0123456789-X")) return;
    };
    user::Type(&w->Txt[1], "55");
    ASSERT_EQ(QApplication::focusWidget(), &w->Txt[1]);
    phone.setText("555-12a");  // a stored text ending in a refused character
    EXPECT_EQ(phone.text(), "555-12");
    EXPECT_EQ(w->Txt[1].text(), "55");
    EXPECT_EQ(changes, (std::vector<QString>{"555-12a", "555-12"})) << "the take-back raises Change again";
}

TEST_F(ControlsTest, OptionClickRunsOnAReClickAndWhenCodeSelectsIt)
{
    open();
    int clicks[3] = {0, 0, 0};
    for (int i = 0; i <= 2; ++i) w->Opt[i].Click = [&clicks, i] { ++clicks[i]; };

    user::Click(&w->Opt[1]);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_TRUE(w->Opt[1].value());
    user::Click(&w->Opt[1]);  // already selected: Click all the same
    EXPECT_EQ(clicks[1], 2);

    w->Opt[2].setValue(true);  // code selects another: its Click runs once
    EXPECT_EQ(clicks[2], 1);
    EXPECT_FALSE(w->Opt[1].value());
    w->Opt[2].setChecked(true);  // selecting the selected one from code: no Click
    EXPECT_EQ(clicks[2], 1);

    w->Opt[2].setValue(false);  // cleared from code: no Click, none selected
    EXPECT_EQ(clicks[2], 1);
    EXPECT_FALSE(w->Opt[0].value() || w->Opt[1].value() || w->Opt[2].value());
    EXPECT_EQ(clicks[0], 0);

    user::Click(&w->Opt[0]);
    user::Key(nullptr, Qt::Key_Down);  // the arrow key selects the next option: one Click
    EXPECT_TRUE(w->Opt[1].value());
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 3);
}

TEST_F(ControlsTest, ADoubleClickIsOneClickThenOneDoubleClick)
{
    open();
    Label label("12", w);
    label.setGeometry(10, 200, 60, 20);
    label.show();
    std::vector<QString> events;
    label.Click = [&] { events.push_back("Label.Click"); };
    label.DblClick = [&] { events.push_back("Label.DblClick"); };
    w->Opt[0].Click = [&] { events.push_back("Opt.Click"); };
    w->Opt[0].DblClick = [&] { events.push_back("Opt.DblClick"); };
    w->Txt[2].Click = [&] { events.push_back("Txt.Click"); };
    w->Txt[2].DblClick = [&] { events.push_back("Txt.DblClick"); };
    user::DoubleClick(&label);
    user::DoubleClick(&w->Opt[0]);
    user::DoubleClick(&w->Txt[2]);
    EXPECT_EQ(events, (std::vector<QString>{"Label.Click", "Label.DblClick", "Opt.Click", "Opt.DblClick", "Txt.Click",
                                            "Txt.DblClick"}));
}

TEST_F(ControlsTest, TheWindowGuardFlagKeepsCodeSettingsFromActingAsUserChoices)
{
    open();
    bool formReady = false;
    int acted = 0;
    w->Opt[0].Click = [&] {
        if (!formReady) return;
        ++acted;
    };
    w->Opt[0].setValue(true);  // the window restores its choice
    formReady = true;
    EXPECT_EQ(acted, 0);
    user::Click(&w->Opt[0]);
    EXPECT_EQ(acted, 1);
}

TEST_F(ControlsTest, CheckBoxClickRunsOnAUserClickAndWhenCodeChangesItsValue)
{
    open();
    std::vector<int> values;
    w->Chk->Click = [&] { values.push_back(w->Chk->value()); };
    user::Click(w->Chk);
    w->Chk->setValue(1);  // unchanged: no Click
    w->Chk->setValue(0);
    user::Click(w->Chk);
    EXPECT_EQ(values, (std::vector<int>{1, 0, 1}));
}

TEST_F(ControlsTest, LostFocusRunsBeforeTheClickedButtonsClick)
{
    w->Txt[1].GotFocus = [&] { log.push_back("Txt1.GotFocus"); };
    w->Txt[1].LostFocus = [&] { log.push_back("Txt1.LostFocus:" + w->Txt[1].text()); };
    w->Cmd->GotFocus = [&] { log.push_back("Cmd.GotFocus"); };
    w->Cmd->Click = [&] { log.push_back("Cmd.Click"); };
    open();
    user::Type(&w->Txt[1], "150");
    user::Click(w->Cmd);
    EXPECT_EQ(log, (std::vector<QString>{"Txt1.GotFocus", "Txt1.LostFocus:150", "Cmd.GotFocus", "Cmd.Click"}));
}

TEST_F(ControlsTest, AMessageBoxMenuOrOtherWindowTakingTheFocusRunsNoFocusEvents)
{
    QtDialogs qt;
    SetDialogs(&qt);  // a real message box
    w->Txt[1].GotFocus = [&] { log.push_back("GotFocus"); };
    w->Txt[1].LostFocus = [&] { log.push_back("LostFocus"); };
    open();
    user::Focus(&w->Txt[1]);
    ASSERT_EQ(log, (std::vector<QString>{"GotFocus"}));

    bool focusLeft = false;
    testui::OnNextModal([&](QWidget* m) {
        focusLeft = QApplication::focusWidget() != &w->Txt[1];
        static_cast<QMessageBox*>(m)->button(QMessageBox::Ok)->click();
    });
    platform::Show("Enter the channel assignment before entering the tap setting.", "Error");
    EXPECT_TRUE(focusLeft) << "the box had the focus while it was shown";
    user::ActivateWindow(w);

    QMenu menu(w);
    menu.addAction("New");
    QTimer::singleShot(20, &menu, &QMenu::close);
    menu.exec(w->mapToGlobal(QPoint(5, 5)));
    user::ActivateWindow(w);

    QWidget other;
    auto* otherBox = new QLineEdit(&other);
    other.show();
    user::Focus(otherBox);
    user::ActivateWindow(w);

    EXPECT_EQ(QApplication::focusWidget(), &w->Txt[1]);
    EXPECT_EQ(log, (std::vector<QString>{"GotFocus"}));
}

TEST_F(ControlsTest, ALostFocusHandlerThatMovesTheFocusOnSkipsTheClickedBox)
{
    w->Txt[1].LostFocus = [&] {
        log.push_back("Txt1.LostFocus");
        w->Txt[3].setFocus();  // "the focus goes to" another box
    };
    w->Txt[2].GotFocus = [&] { log.push_back("Txt2.GotFocus"); };
    w->Txt[3].GotFocus = [&] { log.push_back("Txt3.GotFocus"); };
    w->Txt[2].LostFocus = [&] { log.push_back("Txt2.LostFocus"); };
    open();
    user::Focus(&w->Txt[1]);
    user::Click(&w->Txt[2]);
    EXPECT_EQ(log, (std::vector<QString>{"Txt1.LostFocus", "Txt3.GotFocus"}));
    EXPECT_EQ(QApplication::focusWidget(), &w->Txt[3]);
}

TEST_F(ControlsTest, KeyDownGivesVirtualKeyCodesAndKeyPressGivesAsciiCodes)
{
    open();
    std::vector<int> downs, presses;
    TextBox& box = w->Txt[1];
    box.KeyDown = [&](int& code, int) { downs.push_back(code); };
    box.KeyPress = [&](int& ascii) {
        presses.push_back(ascii);
        if (ascii == 13) ascii = 0;
        if (ascii == 'a') ascii = 'A';
    };
    user::Type(&box, "a");
    user::Key(&box, Qt::Key_Return);
    user::Key(&box, Qt::Key_Down);
    EXPECT_EQ(downs, (std::vector<int>{65, 13, 40}));
    EXPECT_EQ(presses, (std::vector<int>{'a', 13}));
    EXPECT_EQ(box.text(), "A");
}

TEST_F(ControlsTest, ArrowKeysMoveWithinTheGridToEnabledBoxesOnly)
{
    open();
    KeyMoves moves(w);
    moves.setGrid({{&w->Txt[1]}, {&w->Txt[2]}, {&w->Txt[3]}}, KeyMoves::Up | KeyMoves::Down);
    moves.setEnterMove(&w->Txt[1], &w->Txt[2]);
    user::Focus(&w->Txt[1]);
    user::Key(nullptr, Qt::Key_Up);  // first row: stays
    EXPECT_EQ(QApplication::focusWidget(), &w->Txt[1]);
    user::Key(nullptr, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), &w->Txt[2]);
    w->Txt[3].setEnabled(false);
    user::Key(nullptr, Qt::Key_Down);  // the next box is disabled: stays
    EXPECT_EQ(QApplication::focusWidget(), &w->Txt[2]);
    user::Key(nullptr, Qt::Key_Up);
    user::Key(nullptr, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &w->Txt[2]);
    user::Key(nullptr, Qt::Key_Left);  // not a move here: the box keeps the key
    EXPECT_EQ(QApplication::focusWidget(), &w->Txt[2]);
}

TEST_F(ControlsTest, AnErrorEscapingAHandlerIsReportedAndTheProgramGoesOn)
{
    open();
    VArr<int16_t, 1, 30> counts;
    w->Txt[1].Change = [&] { counts[w->Txt[1].text().toInt()] = 1; };  // a bad index for "31"
    dlg.answer(Answer::Ok, "Subscript out of range");
    user::Type(&w->Txt[1], "31");
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].icon, Icon::Critical);
    EXPECT_EQ(dlg.shown[0].title, "") << "under the program's title";
    EXPECT_EQ(w->Txt[1].text(), "31");
    EXPECT_EQ(counts[3], 1);
}

TEST_F(ControlsTest, ControlArraysCheckTheirIndexes)
{
    open();
    EXPECT_EQ(w->Txt.indexOf(&w->Txt[2]), 2);
    EXPECT_EQ(w->Txt.indexOf(w->Cmd), 0);
    EXPECT_THROW(w->Txt[0], SubscriptError);
    EXPECT_THROW(w->Txt[4], SubscriptError);
    ControlArray<TextBox, 1, 30> unset;
    EXPECT_THROW(unset[5], SubscriptError);
    EXPECT_EQ(unset.at(31), nullptr);
}

TEST_F(ControlsTest, AClickOnTheHelpPanelOrItsLabelClosesIt)
{
    open();
    HelpPanel panel(w);
    int closed = 0;
    panel.Closed = [&] { ++closed; };
    panel.ShowHelp("System Size Options", "There are six system sizes.", 50, 2300, 5200, 2400);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.title(), "System Size Options");
    EXPECT_EQ(panel.info()->text(), "There are six system sizes.");
    EXPECT_EQ(panel.width(), 5200 / 15);
    EXPECT_EQ(panel.info()->height(), (2400 - 300) / 15);
    user::Click(panel.info());
    EXPECT_FALSE(panel.isVisible());
    panel.ShowHelp("Small System Speakers", "The number of speakers is limited.", 60, 60, 5200, 1600);
    user::Click(&panel);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(closed, 2);
}

TEST_F(ControlsTest, AFrameClickRunsOnTheFrameButNotOnItsControls)
{
    open();
    Frame frame("System Choices", w);
    frame.setGeometry(10, 150, 300, 200);
    auto* inside = new OptionButton("Size 1", &frame);
    inside->setGeometry(10, 30, 100, 24);
    frame.show();
    int clicks = 0;
    frame.Click = [&] { ++clicks; };
    user::ClickAt(&frame, QPoint(20, 5));
    user::Click(inside);
    EXPECT_EQ(clicks, 1);
}

// The release after a control's double-click reaches the frame (the control
// does not take it): that is no click on the frame. Nor is the second click
// of a double-click on the frame itself.
TEST_F(ControlsTest, ADoubleClickIsNoClickOnTheFrame)
{
    open();
    Frame frame("System Choices", w);
    frame.setGeometry(10, 150, 300, 200);
    auto* inside = new OptionButton("Size 1", &frame);
    inside->setGeometry(10, 30, 100, 24);
    auto* label = new Label("Max", &frame);
    label->setGeometry(10, 70, 100, 24);
    frame.show();
    int clicks = 0, optionDouble = 0;
    frame.Click = [&] { ++clicks; };
    inside->DblClick = [&] { ++optionDouble; };
    user::DoubleClick(inside);
    EXPECT_EQ(optionDouble, 1);
    user::DoubleClick(label);
    EXPECT_EQ(clicks, 0);

    user::DoubleClick(&frame);  // its first click is a click on the frame
    EXPECT_EQ(clicks, 1);
    user::ClickAt(&frame, QPoint(20, 5));
    EXPECT_EQ(clicks, 2);
}

// The panel keeps the asked place and height where they fit in its window;
// a text taller than that, or a panel running past the window's bottom, gets
// a panel that shows the whole text inside the window.
TEST_F(ControlsTest, AHelpPanelShowsItsWholeTextInsideItsWindow)
{
    open();
    w->setFixedSize(600, 400);
    HelpPanel panel(w);
    const QString shortText = "There are six system sizes.";
    QString someText, longText;
    for (int i = 0; i < 8; ++i) someText += "The number of speakers is limited by the generator. ";
    for (int i = 0; i < 25; ++i) longText += "The number of speakers is limited by the generator. ";
    const struct {
        const char* what;
        QString text;
        int left, top, height;
    } cases[] = {
        {"fits", shortText, 50, 300, 2400},
        {"too short for its text", someText, 50, 300, 600},
        {"runs off the bottom", shortText, 50, 4500, 9000},
        {"too far right", shortText, 6000, 300, 1600},
        {"text taller than the window", longText, 50, 300, 600},
    };
    for (const auto& c : cases) {
        panel.ShowHelp("Help", c.text, c.left, c.top, 5200, c.height);
        ASSERT_TRUE(panel.isVisible()) << c.what;
        EXPECT_TRUE(w->rect().contains(panel.geometry())) << c.what;
        const Label* info = panel.info();
        EXPECT_TRUE(panel.rect().contains(info->geometry())) << c.what;
        EXPECT_LE(info->heightForWidth(info->width()), info->height()) << c.what;
        EXPECT_EQ(info->text(), c.text) << c.what;
    }
    // Where it fits, the asked place and size.
    panel.ShowHelp("Help", shortText, 50, 300, 5200, 2400);
    EXPECT_EQ(panel.geometry(), QRect(50 / 15, 300 / 15, 5200 / 15, 2400 / 15));
    // A tall empty height that runs off the bottom shrinks to the text.
    panel.ShowHelp("Help", shortText, 50, 3000, 5200, 9000);
    EXPECT_LE(panel.height(), panel.info()->heightForWidth(panel.info()->width()) + 30);
}

TEST_F(ControlsTest, ListBoxKeepsItemDataAndReportsItsIndex)
{
    open();
    ListBox list(w);
    int clicks = 0;
    list.Click = [&] { ++clicks; };
    list.AddItem("RZ3465", 4);
    list.AddItem("VT28", 9);
    list.SetListIndex(1);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.ItemData(list.ListIndex()), 9);
    EXPECT_EQ(list.List(0), "RZ3465");
    EXPECT_EQ(list.List(5), "");
    EXPECT_EQ(clicks, 1);
    EXPECT_THROW(list.SetListIndex(2), SubscriptError);
}

} // namespace

TEST_F(ControlsTest, AListGettingTheFocusChoosesNothingButAChoiceClicks)
{
    auto* list = new ListBox(w);
    list->setGeometry(450, 10, 120, 100);
    list->AddItem("A.RCK");
    list->AddItem("B.RCK");
    open();
    int clicks = 0;
    list->Click = [&] { ++clicks; };
    list->setFocus(Qt::TabFocusReason);
    user::ProcessEvents();
    EXPECT_EQ(clicks, 0);  // Qt made an entry current on its own: not a choice
    list->SetListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->ListIndex(), 1);
}

TEST_F(ControlsTest, AWindowColourLeavesTheBoxesInsideItWhite)
{
    const QColor white = w->Txt[1].palette().color(QPalette::Base);
    SetBackColour(w, QColor(192, 192, 192));
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(w->Txt[1].palette().color(QPalette::Base), white);
    SetBackColour(&w->Txt[2], Qt::yellow);
    EXPECT_EQ(w->Txt[2].palette().color(QPalette::Base), QColor(Qt::yellow));
}

// Filling a list, or filling it again with an entry chosen, is no choice:
// no entry becomes current and no Click runs (a Click would store the first
// entry's value). A choice, by the user or by SetListIndex, clicks.
TEST_F(ControlsTest, FillingAListChoosesNothingAndRunsNoClick)
{
    auto* combo = new ComboBox(w);
    combo->setGeometry(450, 120, 120, 24);
    auto* list = new ListBox(w);
    list->setGeometry(450, 150, 120, 100);
    open();
    int comboClicks = 0, listClicks = 0;
    combo->Click = [&] { ++comboClicks; };
    list->Click = [&] { ++listClicks; };
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        combo->Clear();
        list->Clear();
        for (const char* name : {"0", "1/16", "1/8"}) {
            combo->AddItem(name);
            list->AddItem(name);
        }
        EXPECT_EQ(combo->ListIndex(), -1);
        EXPECT_EQ(combo->currentText(), "");
        EXPECT_EQ(list->ListIndex(), -1);
        EXPECT_EQ(comboClicks, round - 1);
        EXPECT_EQ(listClicks, round - 1);
        combo->SetListIndex(2);
        list->SetListIndex(2);
        EXPECT_EQ(comboClicks, round);
        EXPECT_EQ(listClicks, round);
        // An entry added to a list with a choice leaves the choice alone.
        combo->AddItem("3/16");
        EXPECT_EQ(combo->ListIndex(), 2);
        EXPECT_EQ(comboClicks, round);
    }
}

// The control builder: a control placed in twips, or left to its window's
// Qt layout (ByLayout), named and with its tip.
TEST_F(ControlsTest, TheBuilderPlacesInTwipsOrLeavesTheControlToItsLayout)
{
    auto* placed = NewCheckBox(w, "Include", {1500, 300, 1200, 300}, "ChkInclude");
    EXPECT_EQ(placed->objectName(), "ChkInclude");
    EXPECT_EQ(placed->text(), "Include");
    EXPECT_EQ(placed->geometry(), QRect(TwipsToPixels(1500), TwipsToPixels(300), TwipsToPixels(1200), TwipsToPixels(300)));

    auto* laid = new QWidget(w);
    laid->setGeometry(0, 200, 400, 100);
    auto* button = NewButton(laid, "Done", ByLayout, "Keep the changes", "CmdLaid");
    auto* box = NewControl<TextBox>(laid, ByLayout, "TxtLaid");
    EXPECT_FALSE(button->testAttribute(Qt::WA_Resized)) << "ByLayout sets no size of its own";
    EXPECT_FALSE(box->testAttribute(Qt::WA_Moved));
    auto* row = new QHBoxLayout(laid);
    row->addWidget(box);
    row->addWidget(button);
    open();
    laid->show();
    user::ProcessEvents();
    EXPECT_EQ(button->objectName(), "CmdLaid");
    EXPECT_EQ(button->toolTip(), "Keep the changes");
    EXPECT_GT(button->width(), 0);
    EXPECT_GT(button->x(), box->x()) << "the layout placed them, side by side";
}

namespace focus_outline_test {

// The focus mark of a button is a clear outline: on each of its four sides
// some pixel between the edge and the caption changes, when the button takes
// the focus, to a colour with a contrast of at least 3:1 to what was there
// (the style's own mark was a faint tint of the border).
TEST_F(ControlsTest, AFocusedButtonShowsAClearOutline)
{
    open();
    w->Cmd->setGeometry(200, 10, 120, 40);
    w->Txt[1].setFocus();
    QApplication::processEvents();
    const QImage before = w->Cmd->grab().toImage();
    w->Cmd->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w->Cmd->hasFocus());
    const QImage after = w->Cmd->grab().toImage();
    ASSERT_EQ(before.size(), after.size());
    const int W = after.width(), H = after.height();
    const auto clear = [&](int x, int y) {
        return ContrastRatio(QColor(after.pixel(x, y)), QColor(before.pixel(x, y))) >= 3.0;
    };
    const auto sideMarked = [&](QPoint from, QPoint step, int steps) {
        for (int i = 0; i < steps; ++i, from += step)
            if (clear(from.x(), from.y())) return true;
        return false;
    };
    const int deep = std::min(W, H) / 3;
    EXPECT_TRUE(sideMarked({W / 2, 0}, {0, 1}, deep)) << "top";
    EXPECT_TRUE(sideMarked({W / 2, H - 1}, {0, -1}, deep)) << "bottom";
    EXPECT_TRUE(sideMarked({0, H / 2}, {1, 0}, deep)) << "left";
    EXPECT_TRUE(sideMarked({W - 1, H / 2}, {-1, 0}, deep)) << "right";
}

} // namespace focus_outline_test
