#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The text box: Change, Click, DblClick, KeyDown, KeyPress and the
// keystroke filter.
#include <QLineEdit>
#include <functional>

#include "platform/ui/control_events.h"

namespace platform {

class TextBox : public QLineEdit, public ControlEvents {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    std::function<void()> Change;
    std::function<void()> Click;
    std::function<void()> DblClick;  // also Ctrl+Enter, its keyboard twin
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

} // namespace platform
