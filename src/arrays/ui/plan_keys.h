#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The designer's plan from the keyboard: Tab reaches the plan, a frame
// highlights a speaker, the arrow keys move it (arrays::NextSymbol) and point
// at it as the mouse does (the predicted level there shows), Delete
// presses the plan at the highlighted speaker's centre, which runs the very
// handler a mouse click runs (the same deletion rule, the same refusals).
#include <QFrame>
#include <QObject>
#include <QPointer>
#include <functional>

#include "arrays/plan_highlight.h"

namespace platform {
class PictureBox;
}

namespace arrays {

class PlanKeys : public QObject {
    Q_OBJECT
public:
    // `plan` gives the plan the picture shows, `scale` its symbols' half size.
    PlanKeys(platform::PictureBox* picture, std::function<const PlanGeometry&()> plan,
             std::function<float()> scale);

    // The highlighted symbol item (-1: none) and its centre.
    int Current() const { return current_; }
    bool HighlightShown() const;
    // One step (as the keys do); Delete at the highlight.
    void Step(PlanStep step);
    void DeleteHighlighted();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void place();
    void refind();  // the plan was drawn again: the symbol nearest the old place

    QPointer<platform::PictureBox> picture_;
    // The same object for the event filter: it is still sent events while
    // its destruction has gone past the picture box's own part, where the
    // typed pointer must not be read.
    QPointer<QObject> watched_;
    std::function<const PlanGeometry&()> plan_;
    std::function<float()> scale_;
    QFrame* frame_ = nullptr;
    int current_ = -1;
    float x_ = 0, y_ = 0;
};

} // namespace arrays
