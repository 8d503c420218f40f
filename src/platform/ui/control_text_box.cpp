#include "platform/ui/control_text_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <utility>

#include "platform/text_rules.h"

namespace platform {

namespace {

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
    if (platform::CheckChars(text().trimmed().toUpper(), allowed) == 1) return true;
    Backspace();
    return false;
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    QPointer<TextBox> self(this);
    // Ctrl+Enter: what a double-click on the box does, for the keyboard.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && DblClick) {
        e->accept();
        auto fn = DblClick;
        Fire(fn);
        return;
    }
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

} // namespace platform
