#include "platform/controls.h"

#include <QSignalBlocker>

#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "store/shared.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QTextEdit>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

#include <algorithm>
#include <utility>

namespace platform {

// ---------------------------------------------------------------------------
// Focus: GotFocus / LostFocus between the controls of one window.

namespace {

// Kept as a child object of each top-level window.
class FocusState : public QObject {
public:
    explicit FocusState(QWidget* window) : QObject(window) { setObjectName("platformFocusState"); }
    QPointer<QWidget> current;
    bool entered = false;  // GotFocus has run for current
};

FocusState* focusStateOf(QWidget* window, bool create)
{
    if (!window) return nullptr;
    for (QObject* c : window->children())
        if (auto* s = dynamic_cast<FocusState*>(c)) return s;
    return create ? new FocusState(window) : nullptr;
}

// The control a focused widget belongs to: itself or its nearest ancestor
// that is a control; a plain widget stands for itself.
QWidget* controlOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (dynamic_cast<ControlEvents*>(p)) return p;
        if (p->isWindow()) break;
    }
    return w;
}

void runHandler(QWidget* w, bool gotFocus)
{
    auto* ce = dynamic_cast<ControlEvents*>(w);
    if (!ce) return;
    Fire(gotFocus ? ce->GotFocus : ce->LostFocus);
}

void onFocusChanged(QWidget* /*old*/, QWidget* now)
{
    if (!now) return;  // the application lost the focus: nothing runs
    QWidget* window = now->window();
    if (!window) return;
    QWidget* ctl = controlOf(now);
    if (ctl == window) return;
    QPointer<FocusState> st = focusStateOf(window, true);
    // The focus came back to the control that had it (after a message box,
    // a menu or another application): nothing runs.
    if (st->current.data() == ctl) return;
    QPointer<QWidget> prev = st->current;
    const bool prevEntered = st->entered;
    QPointer<QWidget> next = ctl;
    st->current = ctl;
    st->entered = false;
    if (prev && prevEntered) runHandler(prev.data(), false);
    // A LostFocus handler that moved the focus on has had that move run
    // already; the control it skipped gets no GotFocus.
    if (!st || !next || st->current.data() != next.data()) return;
    st->entered = true;
    runHandler(next.data(), true);
}

QPointer<QApplication> g_trackedApp;

void ensureFocusTracking()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || g_trackedApp.data() == app) return;
    g_trackedApp = app;
    QObject::connect(app, &QApplication::focusChanged, app, &onFocusChanged);
}

int shiftState(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

int asciiOf(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const QString t = e->text();
    if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127) return t[0].unicode();
    return 0;
}

} // namespace

void Fire(const std::function<void()>& handler)
{
    if (!handler) return;
    try {
        handler();
    } catch (const std::exception& e) {
        ReportHandlerError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ReportHandlerError(QStringLiteral("Unexpected error"));
    }
}

void ReportHandlerError(const QString& description)
{
    Dlg().show(Message{description, QString(), Buttons::Ok, Icon::Critical});
}

ControlEvents::ControlEvents()
{
    ensureFocusTracking();
}

void ForgetFocusState(QWidget* window)
{
    if (auto* s = focusStateOf(window, false)) delete s;
}

QWidget* ActiveControl(QWidget* window)
{
    auto* s = focusStateOf(window, false);
    return s ? s->current.data() : nullptr;
}

int VbKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: break;
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;  // 48..57
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // 65..90
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Period) return 190;
    if (qtKey == Qt::Key_Minus) return 189;
    return 0;
}

// ---------------------------------------------------------------------------
// TextBox

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLineEdit::textChanged, this, [this] {
        auto fn = Change;
        Fire(fn);
    });
}

void TextBox::Backspace()
{
    if (hasSelectedText() || cursorPosition() > 0) {
        backspace();
    } else if (!text().isEmpty()) {
        setText(text().left(text().size() - 1));
    }
}

bool TextBox::FilterKeys(const QString& allowed)
{
    if (text().isEmpty()) return true;  // no key to take back
    if (store::CheckChars(text().trimmed().toUpper(), allowed) == 1) return true;
    Backspace();
    return false;
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    QPointer<TextBox> self(this);
    const int code = VbKeyCode(e->key());
    if (code != 0 && KeyDown) {
        int c = code;
        auto fn = KeyDown;
        const int shift = shiftState(e->modifiers());
        Fire([&] { fn(c, shift); });
        if (!self) return;
        if (c == 0) {
            e->accept();
            return;
        }
    }
    const int ascii = asciiOf(e);
    if (ascii != 0 && KeyPress) {
        int a = ascii;
        auto fn = KeyPress;
        Fire([&] { fn(a); });
        if (!self) return;
        if (a == 0) {
            e->accept();
            return;
        }
        if (a != ascii) {
            e->accept();
            if (a == 8) Backspace();
            else if (a >= 32) insert(QString(QChar(a)));
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e)
{
    QPointer<TextBox> self(this);
    QLineEdit::mouseReleaseEvent(e);
    const bool endsDouble = std::exchange(afterDoubleClick_, false);
    if (self && !endsDouble && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        e->accept();
        auto fn = Click;
        Fire(fn);
    }
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPointer<TextBox> self(this);
    QLineEdit::mouseDoubleClickEvent(e);
    if (self && e->button() == Qt::LeftButton) {
        afterDoubleClick_ = true;
        auto fn = DblClick;
        Fire(fn);
    }
}

// ---------------------------------------------------------------------------
// OptionButton, CheckBox, CommandButton

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Code selecting the option (setChecked(true) on an option that was not
    // selected) runs Click; a user's click runs it through clicked below.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (!on || userClick_) return;
        auto fn = Click;
        Fire(fn);
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        userClick_ = false;
        auto fn = Click;
        Fire(fn);
    });
}

void OptionButton::nextCheckState()
{
    userClick_ = true;
    QRadioButton::nextCheckState();
}

void OptionButton::setValue(bool on)
{
    if (on) {
        setChecked(true);
        return;
    }
    if (!isChecked()) return;
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

void OptionButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double-click is not a second Click.
    e->accept();
    auto fn = DblClick;
    Fire(fn);
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::toggled, this, [this] {
        auto fn = Click;
        Fire(fn);
    });
}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // Buttons take the focus on the mouse press, so the LostFocus of the box
    // the user leaves runs before the button's Click.
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        auto fn = Click;
        Fire(fn);
    });
}

// ---------------------------------------------------------------------------
// Labels and frames

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

void Label::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) e->accept();  // so the release comes here
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    QPointer<Label> self(this);
    QLabel::mouseReleaseEvent(e);
    const bool endsDouble = std::exchange(afterDoubleClick_, false);
    if (self && !endsDouble && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        e->accept();  // the click is the label's, not its frame's too
        auto fn = Click;
        Fire(fn);
    }
}

void Label::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    afterDoubleClick_ = true;
    auto fn = DblClick;
    Fire(fn);
}

NoteLabel::NoteLabel(QWidget* parent, QColor textColour) : Label(QString(), parent)
{
    SetBackColour(this, QColor(0, 0, 0));
    SetForeColour(this, textColour);
    setWordWrap(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

Frame::Frame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void Frame::setTitleColour(const QColor& c)
{
    SetForeColour(this, c);
}

void Frame::mousePressEvent(QMouseEvent* e)
{
    QGroupBox::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    e->accept();  // so the release comes here
    // Only a single click's press arms the frame's Click; the second press
    // of a double-click (which Qt also hands to this handler) does not.
    pressed_ = e->type() == QEvent::MouseButtonPress;
}

void Frame::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second click of a double-click, on the frame or passed on by a
    // control inside it, is no click on the frame.
    pressed_ = false;
    e->accept();
}

void Frame::mouseReleaseEvent(QMouseEvent* e)
{
    QPointer<Frame> self(this);
    QGroupBox::mouseReleaseEvent(e);
    if (!self) return;
    // A release whose press the frame did not take itself (the release
    // after a control's double-click reaches the frame when the control
    // ignores it) is no click on the frame.
    const bool pressed = std::exchange(pressed_, false);
    if (pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        e->accept();
        auto fn = Click;
        Fire(fn);
    }
}

HelpPanel::HelpPanel(QWidget* parent, QColor colour) : Frame(QString(), parent), info_(new Label(QString(), this))
{
    SetBackColour(this, colour);
    SetBackColour(info_, colour);
    info_->setWordWrap(true);
    info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setToolTip("Click here to close");
    info_->setToolTip("Click here to close");
    Click = [this] { closePanel(); };
    info_->Click = [this] { closePanel(); };
    hide();
}

void HelpPanel::closePanel()
{
    hide();
    auto fn = Closed;
    Fire(fn);
}

void HelpPanel::ShowHelp(const QString& title, const QString& text, int leftTw, int topTw, int widthTw,
                         int heightTw)
{
    setTitle(title);
    info_->setText(text);
    // The label sits 240 twips below the panel's top and ends 60 above its
    // bottom. The panel keeps the asked height when that fits in the window;
    // otherwise it takes the height its whole text needs, moves up and, for
    // a text taller than the window, grows wider, so that all of the text
    // shows inside the window.
    const auto neededTw = [this](int w) {
        return PixelsToTwips(info_->heightForWidth(TwipsToPixels(w - 265))) + 300 + 60;
    };
    const QWidget* area = parentWidget();
    const int areaW = area ? PixelsToTwips(area->width()) : 0;
    const int areaH = area ? PixelsToTwips(area->height()) : 0;
    int width = widthTw;
    int height = std::max(heightTw, neededTw(width));
    if (areaW > 0 && areaH > 0) {
        if (topTw + height > areaH) height = neededTw(width);
        while (height > areaH && width + 600 <= areaW) {
            width += 600;
            height = neededTw(width);
        }
        topTw = std::clamp(std::min(topTw, areaH - height), 0, std::max(areaH - height, 0));
        leftTw = std::clamp(std::min(leftTw, areaW - width), 0, std::max(areaW - width, 0));
    }
    PlaceTw(this, leftTw, topTw, width, height);
    PlaceTw(info_, 120, 240, width - 265, height - 300);
    raise();
    show();
}

// ---------------------------------------------------------------------------
// Lists

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (inFocusIn_) return;
        auto fn = Click;
        Fire(fn);
    });
}

void ListBox::AddItem(const QString& text, int32_t itemData)
{
    auto* item = new QListWidgetItem(text, this);
    item->setData(Qt::UserRole, itemData);
}

QString ListBox::List(int i) const
{
    auto* it = item(i);
    return it ? it->text() : QString();
}

int32_t ListBox::ItemData(int i) const
{
    auto* it = item(i);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

void ListBox::SetItemData(int i, int32_t v)
{
    if (auto* it = item(i)) it->setData(Qt::UserRole, v);
}

void ListBox::SetListIndex(int i)
{
    if (i < -1 || i >= count()) throw SubscriptError();
    setCurrentRow(i);
}

void ListBox::focusInEvent(QFocusEvent* e)
{
    const int before = currentRow();
    inFocusIn_ = true;
    QListWidget::focusInEvent(e);
    inFocusIn_ = false;
    // The focus alone chooses nothing: an entry made current by it is taken
    // back, so that a click on that entry afterwards is a choice.
    if (before < 0 && currentRow() >= 0) {
        const QSignalBlocker block(this);
        setCurrentRow(-1);
    }
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPointer<ListBox> self(this);
    QListWidget::mouseDoubleClickEvent(e);
    if (self) {
        auto fn = DblClick;
        Fire(fn);
    }
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        auto fn = Click;
        Fire(fn);
    });
}

void ComboBox::AddItem(const QString& text, int32_t itemData)
{
    addItem(text, itemData);
}

QString ComboBox::List(int i) const
{
    return (i >= 0 && i < count()) ? itemText(i) : QString();
}

int32_t ComboBox::ItemData(int i) const
{
    return (i >= 0 && i < count()) ? itemData(i).toInt() : 0;
}

// ---------------------------------------------------------------------------
// KeyMoves

KeyMoves::KeyMoves(QObject* parent) : QObject(parent) {}

void KeyMoves::setGrid(const std::vector<std::vector<QWidget*>>& rows, int directions)
{
    for (auto& row : grid_)
        for (auto& w : row)
            if (w) w->removeEventFilter(this);
    grid_.clear();
    for (auto& row : rows) {
        std::vector<QPointer<QWidget>> r;
        for (QWidget* w : row) {
            r.emplace_back(w);
            if (w) w->installEventFilter(this);
        }
        grid_.push_back(std::move(r));
    }
    directions_ = directions;
}

void KeyMoves::setEnterMove(QWidget* from, QWidget* to)
{
    if (!from) return;
    from->installEventFilter(this);
    for (auto& p : enter_)
        if (p.first.data() == from) {
            p.second = to;
            return;
        }
    enter_.emplace_back(from, to);
}

void KeyMoves::setEnterOrder(const std::vector<QWidget*>& order)
{
    for (std::size_t i = 0; i + 1 < order.size(); ++i) setEnterMove(order[i], order[i + 1]);
}

KeyMoves::Cell KeyMoves::find(const QWidget* w) const
{
    for (int r = 0; r < static_cast<int>(grid_.size()); ++r)
        for (int c = 0; c < static_cast<int>(grid_[static_cast<std::size_t>(r)].size()); ++c)
            if (w && grid_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].data() == w) return {r, c};
    return {};
}

static bool canTakeFocus(const QWidget* w)
{
    return w && w->isEnabled() && w->isVisible();
}

bool KeyMoves::move(QWidget* from, Direction d)
{
    const Cell at = find(from);
    if (at.row < 0) return false;
    int r = at.row, c = at.col;
    switch (d) {
    case Up: --r; break;
    case Down: ++r; break;
    case Left: --c; break;
    case Right: ++c; break;
    default: return false;
    }
    if (r < 0 || r >= static_cast<int>(grid_.size())) return false;
    const auto& row = grid_[static_cast<std::size_t>(r)];
    if (c < 0 || c >= static_cast<int>(row.size())) return false;
    QWidget* to = row[static_cast<std::size_t>(c)].data();
    if (!canTakeFocus(to)) return false;
    to->setFocus(Qt::OtherFocusReason);
    return true;
}

bool KeyMoves::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    auto* ke = static_cast<QKeyEvent*>(e);
    if (!w || ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    Direction d = Direction(0);
    switch (ke->key()) {
    case Qt::Key_Up: d = Up; break;
    case Qt::Key_Down: d = Down; break;
    case Qt::Key_Left: d = Left; break;
    case Qt::Key_Right: d = Right; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        for (auto& p : enter_) {
            if (p.first.data() != w) continue;
            if (canTakeFocus(p.second.data())) p.second->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    default:
        return false;
    }
    if (!(directions_ & d) || find(w).row < 0) return false;
    move(w, d);
    return true;
}

// ---------------------------------------------------------------------------
// Geometry and colours

void PlaceTw(QWidget* w, int leftTw, int topTw, int widthTw, int heightTw)
{
    w->setGeometry(TwipsToPixels(leftTw), TwipsToPixels(topTw), TwipsToPixels(widthTw), TwipsToPixels(heightTw));
}

void MoveTw(QWidget* w, int leftTw, int topTw)
{
    w->move(TwipsToPixels(leftTw), TwipsToPixels(topTw));
}

void ResizeTw(QWidget* w, int widthTw, int heightTw)
{
    w->resize(TwipsToPixels(widthTw), TwipsToPixels(heightTw));
}

int LeftTw(const QWidget* w) { return PixelsToTwips(w->x()); }
int TopTw(const QWidget* w) { return PixelsToTwips(w->y()); }
int WidthTw(const QWidget* w) { return PixelsToTwips(w->width()); }
int HeightTw(const QWidget* w) { return PixelsToTwips(w->height()); }

int TextHeightTw(const QWidget* w)
{
    return PixelsToTwips(QFontMetrics(w->font()).height());
}

int TextWidthTw(const QWidget* w, const QString& text)
{
    return PixelsToTwips(QFontMetrics(w->font()).horizontalAdvance(text));
}

void SetBackColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    // The input colour only for a box or list itself: a window's or frame's
    // colour must not turn the boxes inside it grey.
    const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                       qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QTextEdit*>(w);
    if (input) p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void SetForeColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

} // namespace platform
