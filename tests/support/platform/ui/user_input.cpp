#include "platform/ui/user_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <cmath>

#include "platform/ui/picture_box.h"

namespace platform::user {

void ProcessEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ActivateWindow(QWidget* w)
{
    if (!w) return false;
    QWidget* win = w->window();
    if (QApplication::activeWindow() == win) return true;
    win->activateWindow();
    ProcessEvents();
    if (QApplication::activeWindow() != win) {
        QApplication::setActiveWindow(win);
        ProcessEvents();
    }
    return QApplication::activeWindow() == win;
}

bool Focus(QWidget* w)
{
    if (!w || !w->isEnabled() || !w->isVisible() || w->focusPolicy() == Qt::NoFocus) return false;
    if (QApplication::focusWidget() == w) return true;
    if (!ActivateWindow(w)) return false;
    w->setFocus(Qt::MouseFocusReason);
    return QApplication::focusWidget() == w;
}

static int qtKeyOf(QChar c)
{
    const QChar u = c.toUpper();
    if (u >= 'A' && u <= 'Z') return Qt::Key_A + (u.unicode() - 'A');
    if (c >= '0' && c <= '9') return Qt::Key_0 + (c.unicode() - '0');
    switch (c.unicode()) {
    case ' ': return Qt::Key_Space;
    case '.': return Qt::Key_Period;
    case ',': return Qt::Key_Comma;
    case '-': return Qt::Key_Minus;
    case '/': return Qt::Key_Slash;
    default: return Qt::Key_unknown;
    }
}

static QWidget* keyTarget(QWidget* fallback)
{
    QWidget* f = QApplication::focusWidget();
    return f ? f : fallback;
}

static void sendKey(QWidget* fallback, int key, Qt::KeyboardModifiers mods, const QString& text)
{
    QPointer<QWidget> target = keyTarget(fallback);
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    if (!target) return;
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

void Type(QWidget* w, const QString& text)
{
    if (!Focus(w)) return;
    for (QChar c : text) {
        const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        sendKey(w, qtKeyOf(c), mods, QString(c));
    }
}

void Key(QWidget* w, int qtKey, Qt::KeyboardModifiers mods)
{
    if (w && QApplication::focusWidget() != w && !Focus(w)) return;
    QString text;
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: text = "\r"; break;
    case Qt::Key_Backspace: text = QString(QChar(8)); break;
    case Qt::Key_Escape: text = QString(QChar(27)); break;
    case Qt::Key_Tab: text = "\t"; break;
    default: break;
    }
    sendKey(w, qtKey, mods, text);
}

static void sendMouse(QWidget* w, QEvent::Type type, QPoint pos)
{
    const QPointF local(pos);
    const QPointF global(w->mapToGlobal(pos));
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void ClickAt(QWidget* w, QPoint pos)
{
    if (!w || !w->isVisible()) return;
    QPointer<QWidget> guard(w);
    ActivateWindow(w);
    // The press gives the focus first, as for a user's click.
    if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) w->setFocus(Qt::MouseFocusReason);
    if (!guard || !guard->isVisible()) return;
    sendMouse(w, QEvent::MouseButtonPress, pos);
    if (!guard) return;
    sendMouse(w, QEvent::MouseButtonRelease, pos);
}

// Where a user clicks a control: an option button or check box on its
// indicator (its caption may be narrower than the control), the rest in the
// middle.
static QPoint clickPoint(QWidget* w)
{
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) return QPoint(6, w->height() / 2);
    return w->rect().center();
}

void Click(QWidget* w)
{
    if (w) ClickAt(w, clickPoint(w));
}

void DoubleClick(QWidget* w)
{
    if (!w) return;
    QPointer<QWidget> guard(w);
    const QPoint pos = clickPoint(w);
    Click(w);
    if (!guard || !guard->isVisible()) return;
    sendMouse(w, QEvent::MouseButtonDblClick, pos);
    if (!guard) return;
    sendMouse(w, QEvent::MouseButtonRelease, pos);
}

void CloseWindow(QWidget* w)
{
    if (w) w->window()->close();
}

// ---- Picture boxes ------------------------------------------------------------

static bool pictureTarget(PictureBox* box, double x, double y, QPoint& pixel)
{
    if (!box || !box->isVisible() || !box->isEnabled()) return false;
    pixel = box->PixelAt(x, y);
    return box->HasPixel(pixel);
}

static void sendPictureMouse(PictureBox* box, QEvent::Type type, QPoint pixel, Qt::MouseButton button,
                             Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    const QPointF local = box->PositionOfPixel(pixel);
    const QPointF global = box->mapToGlobal(local);
    QMouseEvent e(type, local, global, button, buttons, mods);
    QApplication::sendEvent(box, &e);
}

bool MouseDownAt(PictureBox* box, double x, double y, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    QPoint pixel;
    if (!pictureTarget(box, x, y, pixel)) return false;
    QPointer<PictureBox> guard(box);
    ActivateWindow(box);
    if (!guard) return false;
    sendPictureMouse(box, QEvent::MouseButtonPress, pixel, button, button, mods);
    return true;
}

bool MouseUpAt(PictureBox* box, double x, double y, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    QPoint pixel;
    if (!pictureTarget(box, x, y, pixel)) return false;
    sendPictureMouse(box, QEvent::MouseButtonRelease, pixel, button, Qt::NoButton, mods);
    return true;
}

bool ClickPictureAt(PictureBox* box, double x, double y, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    QPointer<PictureBox> guard(box);
    if (!MouseDownAt(box, x, y, button, mods)) return false;
    if (!guard) return true;
    MouseUpAt(guard, x, y, button, mods);
    return true;
}

bool MouseMoveAt(PictureBox* box, double x, double y, Qt::MouseButtons held, Qt::KeyboardModifiers mods)
{
    QPoint pixel;
    if (!pictureTarget(box, x, y, pixel)) return false;
    sendPictureMouse(box, QEvent::MouseMove, pixel, Qt::NoButton, held, mods);
    return true;
}

bool WheelAt(PictureBox* box, double x, double y, double steps)
{
    QPoint pixel;
    if (!pictureTarget(box, x, y, pixel)) return false;
    const QPointF local = box->PositionOfPixel(pixel);
    QWheelEvent e(local, box->mapToGlobal(local), QPoint(), QPoint(0, int(std::lround(steps * 120))), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &e);
    return true;
}

} // namespace platform::user
