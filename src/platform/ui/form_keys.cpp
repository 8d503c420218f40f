#include "platform/ui/form_keys.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"

namespace platform {

namespace {

HelpHook& Help()
{
    static HelpHook hook;
    return hook;
}

bool usable(const QAbstractButton* b) { return b && b->isVisible() && b->isEnabled(); }

bool press(QAbstractButton* b)
{
    if (!usable(b)) return false;
    b->click();
    return true;
}

bool takesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0 || w->focusProxy() != nullptr; }

// The rows of the children of `parent`: sorted by their top, a child joins
// the row when its top lies within half the row's first height of that
// row's top; each row then left to right.
std::vector<QWidget*> readingOrder(const QWidget* parent)
{
    std::vector<QWidget*> kids;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) kids.push_back(w);
    std::stable_sort(kids.begin(), kids.end(),
                     [](const QWidget* a, const QWidget* b) { return a->geometry().top() < b->geometry().top(); });
    std::vector<QWidget*> out;
    std::size_t i = 0;
    while (i < kids.size()) {
        const QRect first = kids[i]->geometry();
        const int limit = first.top() + std::max(1, first.height() / 2);
        std::size_t j = i + 1;
        while (j < kids.size() && kids[j]->geometry().top() < limit) ++j;
        std::stable_sort(kids.begin() + std::ptrdiff_t(i), kids.begin() + std::ptrdiff_t(j),
                         [](const QWidget* a, const QWidget* b) { return a->geometry().left() < b->geometry().left(); });
        out.insert(out.end(), kids.begin() + std::ptrdiff_t(i), kids.begin() + std::ptrdiff_t(j));
        i = j;
    }
    return out;
}

void collect(const QWidget* parent, std::vector<QWidget*>& out)
{
    for (QWidget* w : readingOrder(parent)) {
        if (takesTab(w)) out.push_back(w);
        else collect(w, out);
    }
}

// The one shown, enabled button whose caption starts with "Print" or "Prt"
// (nullptr when there is none or more than one).
QAbstractButton* onlyPrintButton(const QWidget& window)
{
    QAbstractButton* found = nullptr;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!usable(b) || b->window() != &window) continue;
        const QString t = b->text().remove(QLatin1Char('&')).trimmed();
        if (!t.startsWith(QStringLiteral("Print")) && !t.startsWith(QStringLiteral("Prt"))) continue;
        if (found) return nullptr;
        found = b;
    }
    return found;
}

// The window's print button when it is shown but off (nullptr otherwise).
QAbstractButton* offPrintButton(const QWidget& window, QAbstractButton* own)
{
    if (own) return own->isVisible() && !own->isEnabled() ? own : nullptr;
    QAbstractButton* found = nullptr;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->isEnabled() || b->window() != &window) continue;
        const QString t = b->text().remove(QLatin1Char('&')).trimmed();
        if (!t.startsWith(QStringLiteral("Print")) && !t.startsWith(QStringLiteral("Prt"))) continue;
        if (found) return nullptr;
        found = b;
    }
    return found;
}

} // namespace

QAbstractButton* FindShownButton(const QWidget& window, const QString& caption)
{
    QAbstractButton* found = nullptr;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->window() != &window) continue;
        if (b->text().remove(QLatin1Char('&')).trimmed() != caption) continue;
        // A button on a frame that covers the window's own buttons wins.
        if (!found || b->parentWidget() != &window) found = b;
    }
    return found;
}

void SetHelpHook(HelpHook hook) { Help() = std::move(hook); }

bool HandleFormKey(Form& form, QKeyEvent* e)
{
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    bool done = false;
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        if (&form == MainWindow() || form.isModal()) return false;
        // A Cancel that is shown but disabled means no cancelling now.
        if (QAbstractButton* cancel = form.CancelButton()) {
            press(cancel);
            done = true;
        } else {
            done = true;
            QPointer<Form> f(&form);
            Fire([f] {
                if (f) f->close();
            });
        }
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        // Enter on an option that a double-click chooses with (a system
        // size) does what the double-click does.
        auto* option = qobject_cast<OptionButton*>(QApplication::focusWidget());
        if (option && option->window() == &form && option->DblClick && !form.EnterButton()) {
            auto fn = option->DblClick;
            Fire(fn);
            done = true;
        } else {
            done = press(form.EnterButton());
        }
    } else if (key == Qt::Key_P && mods == Qt::ControlModifier) {
        QAbstractButton* print = form.PrintButton();
        done = press(usable(print) ? print : onlyPrintButton(form));
        // A print button that is off: the key says so rather than nothing.
        if (QAbstractButton* off = done ? nullptr : offPrintButton(form, print)) {
            const QString caption = off->text().remove(QLatin1Char('&')).trimmed();
            const QString title = form.windowTitle();
            Fire([caption, title] {
                Show(QStringLiteral("\"%1\" is not available now, so Ctrl+P prints nothing.").arg(caption), title,
                     Buttons::Ok);
            });
            done = true;
        }
    } else if (key == Qt::Key_F1 && mods == Qt::NoModifier) {
        // Inside a frame whose title opens help when clicked: that help.
        for (QWidget* p = QApplication::focusWidget(); p && p != &form && !done; p = p->parentWidget()) {
            auto* frame = qobject_cast<Frame*>(p);
            if (!frame || !frame->Click || qobject_cast<HelpPanel*>(frame) || frame->window() != &form) continue;
            auto fn = frame->Click;
            Fire(fn);
            done = true;
        }
        auto hook = done ? HelpHook() : Help();
        if (hook) {
            QPointer<Form> f(&form);
            Fire([f, hook] {
                if (f) hook(*f);
            });
            done = true;
        }
    }
    if (done) e->accept();
    return done;
}

std::vector<QWidget*> LayoutTabOrder(QWidget* window)
{
    std::vector<QWidget*> out;
    collect(window, out);
    return out;
}

void OrderTabsByLayout(QWidget* window)
{
    const std::vector<QWidget*> order = LayoutTabOrder(window);
    for (std::size_t k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
}

} // namespace platform
