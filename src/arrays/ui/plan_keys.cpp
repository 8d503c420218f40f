/*
 * PlanKeys filters the picture box's events so that the plan's speaker symbols can be walked and
 * deleted from the keyboard. Focus brings back the last symbol, or else the first one. The arrow
 * and Home keys go through NextSymbol, and Delete replays a left press through the picture's own
 * MouseDown handler. The index current_ and its centre x_/y_ are kept together. Because the plan
 * returned by plan_ may have been drawn again, refind matches them against it before each use.
 * place draws the green frame only while the picture has the focus.
 */
#include "arrays/ui/plan_keys.h"

#include <QEvent>
#include <QKeyEvent>

#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"

namespace arrays {

PlanKeys::PlanKeys(platform::PictureBox* picture, std::function<const PlanGeometry&()> plan,
                   std::function<float()> scale)
    : QObject(picture), picture_(picture), watched_(picture), plan_(std::move(plan)), scale_(std::move(scale))
{
    // Tab reaches the plan; a click on it does not take the focus from the
    // box being typed in.
    picture->setFocusPolicy(Qt::TabFocus);
    // The frame is a child of the picture. It takes no mouse events and no focus, so clicks still
    // reach the picture and the focus stays on it.
    frame_ = new QFrame(picture);
    frame_->setObjectName(QStringLiteral("PlanHighlight"));
    frame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame_->setLineWidth(2);
    QPalette p = frame_->palette();
    p.setColor(QPalette::WindowText, QColor(0, 160, 0));
    frame_->setPalette(p);
    frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame_->setFocusPolicy(Qt::NoFocus);
    frame_->hide();
    picture->installEventFilter(this);
}

bool PlanKeys::HighlightShown() const { return frame_->isVisible(); }

void PlanKeys::refind()
{
    const PlanGeometry& g = plan_();
    // The index is kept only while it still names a symbol whose centre is the remembered one.
    // Otherwise a known index (0 or more) becomes the symbol nearest the old centre, and -1 stays
    // -1.
    const bool valid = current_ >= 0 && std::size_t(current_) < g.items.size() && g.isSymbol(std::size_t(current_)) &&
                       g.items[std::size_t(current_)].x1 == x_ && g.items[std::size_t(current_)].y1 == y_;
    if (!valid) current_ = current_ < 0 ? -1 : NearestSymbol(g, x_, y_);
}

void PlanKeys::Step(PlanStep step)
{
    refind();
    const PlanGeometry& g = plan_();
    // If NextSymbol gives -1, x_/y_ keep the old centre and place hides the frame.
    current_ = NextSymbol(g, current_, step);
    if (current_ >= 0) {
        x_ = g.items[std::size_t(current_)].x1;
        y_ = g.items[std::size_t(current_)].y1;
    }
    place();
    // the plan pointed at there, as the mouse over it would (the predicted
    // level at the speaker, the hint that Delete removes it)
    if (picture_ && current_ >= 0 && picture_->MouseMove) {
        // The handler and the centre are copied into the lambda, so firing it reads neither this
        // object nor the picture.
        auto handler = picture_->MouseMove;
        const double x = x_, y = y_;
        platform::Fire([handler, x, y] { handler(0, 0, x, y); });
    }
}

void PlanKeys::place()
{
    // There is no highlight without a live picture, a symbol and the focus.
    if (!picture_ || current_ < 0 || !picture_->hasFocus()) {
        frame_->hide();
        return;
    }
    // The frame's half side is 1.6 times the symbol half size from scale_, in plan units. With a
    // scale of 10, the square runs from (x-16, y-16) to (x+16, y+16). It is mapped to pixels,
    // normalized because the axes may run opposite ways, and grown by 2 pixels on each side for
    // the 2-pixel line.
    const float s = scale_() * 1.6f;
    const QPointF a = picture_->PositionOfPixel(picture_->PixelAt(x_ - s, y_ - s));
    const QPointF b = picture_->PositionOfPixel(picture_->PixelAt(x_ + s, y_ + s));
    QRect r = QRectF(a, b).normalized().toAlignedRect().adjusted(-2, -2, 2, 2);
    frame_->setGeometry(r);
    frame_->show();
    frame_->raise();
}

void PlanKeys::DeleteHighlighted()
{
    refind();
    // refind first, so the press lands on the symbol that is now at the highlighted place.
    if (!picture_ || current_ < 0 || !picture_->MouseDown) return;
    // the click's own handler, at the symbol's centre
    auto handler = picture_->MouseDown;
    const double x = x_, y = y_;
    platform::Fire([handler, x, y] { handler(platform::MouseLeft, 0, x, y); });
    // The QPointer turns null if the picture was destroyed while the handler ran. Otherwise the
    // frame is placed again against the plan as it now is.
    if (picture_) place();
}

bool PlanKeys::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != watched_) return false;
    switch (e->type()) {
    case QEvent::FocusIn:
        refind();
        // With no symbol known yet, focus highlights the first one.
        if (current_ < 0) Step(PlanStep::First);
        else place();
        break;
    case QEvent::FocusOut:
    case QEvent::Hide:
        frame_->hide();
        break;
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Only keys without Shift, Ctrl or Alt are taken (the keypad flag is allowed), so
        // shortcuts pass on.
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        switch (k->key()) {
        case Qt::Key_Left: Step(PlanStep::Left); return true;
        case Qt::Key_Right: Step(PlanStep::Right); return true;
        case Qt::Key_Up: Step(PlanStep::Up); return true;
        case Qt::Key_Down: Step(PlanStep::Down); return true;
        case Qt::Key_Home: Step(PlanStep::First); return true;
        case Qt::Key_Delete: DeleteHighlighted(); return true;
        // Returning false lets the picture handle every other key.
        default: return false;
        }
    }
    default: break;
    }
    return false;
}

} // namespace arrays
