#include "platform/ui/user_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

// Qt's own entry to the shortcut map (exported by Qt GUI for its test
// library): sends the ShortcutOverride and, when no widget claims the key,
// runs the matching shortcut; true when one ran.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace platform::user {

namespace {

QString textOf(int key, Qt::KeyboardModifiers mods)
{
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return {};
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Space: return QStringLiteral(" ");
    default: break;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        const QChar c(key);
        return QString((mods & Qt::ShiftModifier) ? c.toUpper() : c.toLower());
    }
    return {};
}

} // namespace

void PressKey(QWidget* w, int qtKey, Qt::KeyboardModifiers mods)
{
    QPointer<QWidget> target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget();
    if (!target) target = w;
    if (!target) return;
    const QString text = textOf(qtKey, mods);
    if (!QApplication::activePopupWidget() && qt_sendShortcutOverrideEvent(target, 0, qtKey, mods, text, false, 1))
        return;
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(target, &press);
    if (!target) return;
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(target, &release);
}

} // namespace platform::user
