#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// Controls with the events the windows are written against.
//
// Each control carries its handlers as std::function members named after
// the events; a window assigns them when it builds its controls, capturing
// a control array's index where the handler needs it:
//
//   // in the window's constructor
//   for (int i = 1; i <= 6; ++i) {
//       auto* box = TxtSmallSpkr.set(i, new platform::TextBox(FramSmallSpkr));
//       platform::PlaceTw(box, 240, 300 + 360 * (i - 1), 975, 315);
//       box->Change = [this, i] {
//           if (!FormReady) return;                       // the window's guard flag
//           if (!TxtSmallSpkr[i].FilterKeys("0123456789.")) return;  // key taken back
//           ...
//       };
//       box->LostFocus = [this, i] { /* validate, round, store */ };
//   }
//   OptSize[s].Click = [this, s] { ... };   // user click (also a re-click) or code selecting it
//   ChkZone[i].Click = [this, i] { ... };   // user click or code changing the value
//   CmdDone->Click = [this] { cancelPressed_ = false; Unload(); };
//   FramSize->Click = [this] { HelpPanel->ShowHelp("System Size Options", text, 50, top, 5200, h); };
//   LabNote->setText("Choose a system size.");
//
// Event rules (the original's):
// - TextBox::Change runs when the user types and when code sets a different
//   text. FilterKeys(allowed) is the keystroke filter: CheckChars on the
//   text trimmed and upper-cased; on rejection it takes the last typed
//   character back out of this box (never out of the focused one), which
//   runs Change again for the shortened text, and returns false: the
//   handler then returns.
// - OptionButton::Click runs on a user click, also on the option already
//   selected, and when code selects it (setValue(true) or setChecked(true)
//   on an option that was not selected). setValue(false) clears it without
//   a Click. CheckBox::Click runs on a user click and whenever code changes
//   its value.
// - LostFocus runs when the focus moves to another control of the same
//   window (before a clicked button's Click, since buttons take the focus
//   on the mouse press); GotFocus then runs for the new control. Neither
//   runs when a message box, a menu, another window or another application
//   takes the focus and gives it back.
// - KeyDown(keyCode, shift) and KeyPress(keyAscii) of a TextBox use the
//   original's key codes (13 Enter, 8 Backspace, 37..40 Left Up Right Down,
//   27 Escape); setting the code to 0 swallows the key.
//
// Placement and sizes are in twips (15 to a pixel) through PlaceTw.
#include "platform/vbarray.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Runs an event handler at the boundary with Qt's event loop. An error that
// escapes the handler (a bad index, an overflow) does not unwind through Qt:
// it is reported in a critical message box with its description (under the
// program's title) and the program goes on. Every handler of these controls
// runs through it; a window calling its own handlers from Qt signals of
// other widgets uses it too.
void Fire(const std::function<void()>& handler);
void ReportHandlerError(const QString& description);

// Focus handlers shared by every control kind. A focused Qt widget that is
// not a control itself belongs to its nearest ancestor that is one.
class ControlEvents {
public:
    virtual ~ControlEvents() = default;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

protected:
    ControlEvents();
};

// The window's memory of its focused control (kept per top-level window);
// a window that unloads forgets it, so its first control gets GotFocus again.
void ForgetFocusState(QWidget* window);
// The control that last received the focus in that window (nullptr if none).
QWidget* ActiveControl(QWidget* window);

// The original's key codes for a Qt key (0 when it has none).
int VbKeyCode(int qtKey);

class TextBox : public QLineEdit, public ControlEvents {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    std::function<void()> Change;
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;

    // The keystroke filter (see above). True when the text passes.
    bool FilterKeys(const QString& allowed);
    // Takes the last typed character back out of this box, as one
    // Backspace keystroke sent to it would.
    void Backspace();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool afterDoubleClick_ = false;  // the release that ends a double-click is no Click
};

class OptionButton : public QRadioButton, public ControlEvents {
    Q_OBJECT
public:
    explicit OptionButton(const QString& caption = QString(), QWidget* parent = nullptr);
    std::function<void()> Click;
    std::function<void()> DblClick;

    bool value() const { return isChecked(); }
    // true selects it (Click runs when it was not selected); false clears
    // it without a Click.
    void setValue(bool on);

protected:
    void nextCheckState() override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool userClick_ = false;
};

class CheckBox : public QCheckBox, public ControlEvents {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
    std::function<void()> Click;
    // 0 unchecked, 1 checked.
    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int v) { setChecked(v != 0); }
};

class CommandButton : public QPushButton, public ControlEvents {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption = QString(), QWidget* parent = nullptr);
    std::function<void()> Click;
};

class Label : public QLabel, public ControlEvents {
    Q_OBJECT
public:
    explicit Label(const QString& caption = QString(), QWidget* parent = nullptr);
    std::function<void()> Click;
    std::function<void()> DblClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool afterDoubleClick_ = false;
};

// The note label (LabNote): yellow text on black, word wrap, a border.
class NoteLabel : public Label {
    Q_OBJECT
public:
    explicit NoteLabel(QWidget* parent = nullptr, QColor textColour = QColor(255, 255, 0));
};

// A frame with a title; Click runs on a click on the frame itself (its
// title or its background, not one of its controls).
class Frame : public QGroupBox, public ControlEvents {
    Q_OBJECT
public:
    explicit Frame(const QString& title = QString(), QWidget* parent = nullptr);
    std::function<void()> Click;
    void setTitleColour(const QColor& c);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool pressed_ = false;  // a single click's press on the frame itself
};

// The help panel (FramInfo with LabInfo): light yellow, "Click here to
// close"; a click on the panel or its label hides it.
class HelpPanel : public Frame {
    Q_OBJECT
public:
    explicit HelpPanel(QWidget* parent = nullptr, QColor colour = QColor(255, 255, 128));
    Label* info() const { return info_; }
    // Title, text and place in twips; the label sits at 120,240 inside,
    // 265 twips narrower than the panel and 300 lower than it. The panel is
    // never shorter than its text needs and lies inside its window, growing
    // wider up to the window's width for a text taller than the window (see
    // ShowHelp).
    void ShowHelp(const QString& title, const QString& text, int leftTw, int topTw, int widthTw,
                  int heightTw);
    std::function<void()> Closed;  // after a click has hidden it

private:
    void closePanel();
    Label* info_;
};

// A list box with the original's item data and list index.
class ListBox : public QListWidget, public ControlEvents {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    std::function<void()> Click;     // the selection changed (user or code)
    std::function<void()> DblClick;

    void AddItem(const QString& text, int32_t itemData = 0);
    int ListCount() const { return count(); }
    QString List(int i) const;       // "" outside the list
    int32_t ItemData(int i) const;   // 0 outside the list
    void SetItemData(int i, int32_t v);
    int ListIndex() const { return currentRow(); }  // -1 when none
    void SetListIndex(int i);
    void Clear() { clear(); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // Qt makes the first entry current when a list without one gets the
    // focus; that is no choice of the user's and runs no Click.
    void focusInEvent(QFocusEvent* e) override;

private:
    bool inFocusIn_ = false;
};

class ComboBox : public QComboBox, public ControlEvents {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    std::function<void()> Click;     // the chosen item changed (user or code)
    void AddItem(const QString& text, int32_t itemData = 0);
    int ListCount() const { return count(); }
    QString List(int i) const;
    int32_t ItemData(int i) const;
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int i) { setCurrentIndex(i); }
    void Clear() { clear(); }
};

// A control array indexed as the windows index it (Lo..Hi inclusive); a bad
// index, or an element never set, throws SubscriptError.
template <class T, int Lo, int Hi>
class ControlArray {
    static_assert(Hi >= Lo, "empty control array");

public:
    static constexpr int lower = Lo;
    static constexpr int upper = Hi;

    T* set(int i, T* control)
    {
        slot(i) = control;
        return control;
    }
    T& operator[](int i) const
    {
        T* c = slot(i);
        if (!c) throw SubscriptError();
        return *c;
    }
    T* at(int i) const { return inRange(i) ? slot(i).data() : nullptr; }
    static constexpr bool inRange(int i) { return i >= Lo && i <= Hi; }
    // The index of a control of the array, or Lo - 1.
    int indexOf(const QObject* o) const
    {
        for (int i = Lo; i <= Hi; ++i)
            if (slot(i).data() == o) return i;
        return Lo - 1;
    }

private:
    QPointer<T>& slot(int i) const
    {
        if (!inRange(i)) throw SubscriptError();
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    mutable std::array<QPointer<T>, static_cast<std::size_t>(Hi - Lo + 1)> items_{};
};

// Moves between boxes with the arrow keys (and Enter where set). A window
// lays its boxes out as a grid of rows and columns (nullptr for a hole);
// an arrow key moves the focus to the neighbouring box when it is enabled
// and shown, and otherwise leaves it where it is (Up in the first row, Down
// in the last). Only the directions turned on are taken from the box's own
// key handling.
class KeyMoves : public QObject {
    Q_OBJECT
public:
    enum Direction { Up = 1, Down = 2, Left = 4, Right = 8, AllArrows = 15 };
    explicit KeyMoves(QObject* parent = nullptr);

    // rows[r][c]; directions says which arrow keys move.
    void setGrid(const std::vector<std::vector<QWidget*>>& rows, int directions = AllArrows);
    // Enter in `from` moves the focus to `to` (when enabled and shown).
    void setEnterMove(QWidget* from, QWidget* to);
    // Enter moves along this order (each box to the next one).
    void setEnterOrder(const std::vector<QWidget*>& order);
    // The move itself (also for handlers that decide on their own).
    bool move(QWidget* from, Direction d);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Cell {
        int row = -1, col = -1;
    };
    Cell find(const QWidget* w) const;
    std::vector<std::vector<QPointer<QWidget>>> grid_;
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> enter_;
    int directions_ = AllArrows;
};

// Geometry in twips.
void PlaceTw(QWidget* w, int leftTw, int topTw, int widthTw, int heightTw);
void MoveTw(QWidget* w, int leftTw, int topTw);
void ResizeTw(QWidget* w, int widthTw, int heightTw);
int LeftTw(const QWidget* w);
int TopTw(const QWidget* w);
int WidthTw(const QWidget* w);
int HeightTw(const QWidget* w);
// The height of one line of text in the widget's font, in twips.
int TextHeightTw(const QWidget* w);
int TextWidthTw(const QWidget* w, const QString& text);

// Colours as the windows set them.
void SetBackColour(QWidget* w, const QColor& c);
void SetForeColour(QWidget* w, const QColor& c);

} // namespace platform
