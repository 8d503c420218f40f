#include "platform/ui/control_events.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <exception>

#include "platform/ui/dialogs.h"

namespace platform {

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

const char* const HelpLineProperty = "soundmaskHelpLine";
const char* const HelpPromptProperty = "soundmaskHelpPrompt";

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
    auto* ce = dynamic_cast<ControlEvents*>(next.data());
    const bool own = ce && ce->GotFocus;
    const QPointer<QWidget> win(window);
    runHandler(next.data(), true);
    if (!next || !win) return;
    auto* line = qobject_cast<QLabel*>(win->property(HelpLineProperty).value<QObject*>());
    if (!line) return;
    // The line is the control's own prompt's (kept to be known again), or,
    // while it still shows the prompt of the control left, this control's
    // tip or nothing; a note the window wrote itself (a guide, a result)
    // stays.
    if (own) {
        win->setProperty(HelpPromptProperty, line->text());
        return;
    }
    const QString prompt = win->property(HelpPromptProperty).toString();
    if (!prompt.isEmpty() && line->text() == prompt) line->setText(next->toolTip());
    win->setProperty(HelpPromptProperty, QString());
}

QPointer<QApplication> g_trackedApp;

void ensureFocusTracking()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || g_trackedApp.data() == app) return;
    g_trackedApp = app;
    QObject::connect(app, &QApplication::focusChanged, app, &onFocusChanged);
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

void SetHelpLine(QWidget* window, QLabel* line)
{
    if (window) window->setProperty(HelpLineProperty, QVariant::fromValue<QObject*>(line));
}

} // namespace platform
