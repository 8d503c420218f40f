/*
 * Records what a window's user-editable controls show, along with an optional copy of its data
 * bytes, and later compares the window against that record. ShownValues walks the child widgets
 * and turns each counted control into an "objectName=value" string. OpenedState keeps one such
 * list and the bytes. TakeOnce records only the first time, Take records on every call, and Forget
 * marks the record as done but empty. Changed answers true whenever there is no record or either
 * side has no bytes.
 */
#include "platform/ui/opened_state.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {

QStringList ShownValues(const QWidget& window)
{
    QStringList out;
    // findChildren returns the descendants in the same order while the widget tree is unchanged,
    // so two lists from one window can be compared entry by entry.
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        QString v;
        if (auto* e = qobject_cast<const QLineEdit*>(w)) {
            // a spin box's own line is counted with it
            if (e->isReadOnly() || qobject_cast<const QAbstractSpinBox*>(e->parentWidget())) continue;
            v = e->text();
        } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
            // Plain push buttons hold no state and are skipped; check boxes and option buttons
            // give "1" or "0".
            if (!b->isCheckable()) continue;
            v = b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
            // The index and the text are both kept, because an editable combo can change its text
            // while keeping the index, for example "2 Oak" against "2 Oakx".
            v = QString::number(c->currentIndex()) + QLatin1Char(' ') + c->currentText();
        } else if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) {
            v = s->text();
        } else if (auto* l = qobject_cast<const QListWidget*>(w)) {
            // the items checked (a list of choices), not the row looked at
            for (int i = 0; i < l->count(); ++i)
                if (l->item(i)->flags() & Qt::ItemIsUserCheckable)
                    v += l->item(i)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
            // A list with no checkable items gives an empty string and is left out, not listed as
            // "name=".
            if (v.isEmpty()) continue;
        } else if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) {
            // Read-only text boxes only display text, so the user cannot change them.
            if (t->isReadOnly()) continue;
            v = t->toPlainText();
        } else if (auto* t = qobject_cast<const QTextEdit*>(w)) {
            if (t->isReadOnly()) continue;
            v = t->toPlainText();
        } else {
            continue;
        }
        // Entries are compared by position, so controls with the same or an empty object name
        // still count separately.
        out << w->objectName() + QLatin1Char('=') + v;
    }
    return out;
}

void OpenedState::TakeOnce(const QWidget& window, const std::optional<QByteArray>& data)
{
    // Forget also sets done_, so a TakeOnce after Forget keeps nothing and the window keeps
    // counting as changed.
    if (!done_) Take(window, data);
}

void OpenedState::Take(const QWidget& window, const std::optional<QByteArray>& data)
{
    // Setting done_ here makes a later TakeOnce leave this record in place.
    done_ = taken_ = true;
    shown_ = ShownValues(window);
    data_ = data;
}

void OpenedState::Forget()
{
    done_ = true;
    taken_ = false;
    shown_.clear();
    data_.reset();
}

bool OpenedState::Changed(const QWidget& window, const std::optional<QByteArray>& data) const
{
    if (!taken_ || !data_ || !data) return true;
    // The bytes are compared first; the controls are walked only when the bytes match.
    return *data != *data_ || ShownValues(window) != shown_;
}

} // namespace platform
