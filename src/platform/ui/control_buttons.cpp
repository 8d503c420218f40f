#include "platform/ui/control_buttons.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/form.h"

namespace platform {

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

void CommandButton::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        const auto* form = qobject_cast<const Form*>(window());
        if (form && form->EnterButton()) {
            e->ignore();
            return;
        }
        e->accept();
        if (isEnabled()) click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

} // namespace platform
