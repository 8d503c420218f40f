#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// Option buttons, check boxes and command buttons.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "platform/ui/control_events.h"

namespace platform {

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

protected:
    // Enter (or the keypad's Enter) presses the focused button, as Space
    // does; in a window with an Enter button (Form::SetEnterButton) the key
    // goes to the window instead.
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace platform
