#include "platform/ui/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace platform {

namespace {

const char* const ScrollName = "FormScroll";
const char* const BodyName = "FormBody";

// The keys go on to the window (Esc, Enter, its own keys): the scroll area
// follows the focus instead of taking the arrows.
class KeyPassingScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
};

int BarExtent(const QWidget& w)
{
    return w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &w);
}

// The body's size in a window of client size `room`: at least `least`, and
// the rest of the room less the bars the scroll area shows.
QSize BodySize(QSize room, QSize least, int bar)
{
    bool wide = least.width() > room.width(), tall = least.height() > room.height();
    if (tall) room.rwidth() -= bar;
    if (wide) room.rheight() -= bar;
    if (!wide && least.width() > room.width()) room.rheight() -= bar;
    if (!tall && least.height() > room.height()) room.rwidth() -= bar;
    return least.expandedTo(room);
}

// The window's controls moved onto the body, where they keep their places.
void MoveOnto(QWidget& w, QWidget* body, QWidget* area)
{
    const QObjectList kids = w.children();  // (moving a child changes the list)
    for (QObject* o : kids) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c == area || c->isWindow()) continue;
        const bool hidden = c->isHidden();
        const QPoint at = c->pos();
        c->setParent(body);
        c->move(at);
        if (!hidden) c->show();
    }
}

// Keeps the scroll area over the whole window and the body at its size; a
// control the window makes later (a panel's button) goes onto the body too.
class BodyKeeper : public QObject {
public:
    BodyKeeper(QWidget* host, QScrollArea* area, QWidget* body, QSize least)
        : QObject(area), host_(host), area_(area), body_(body), least_(least)
    {
        host->installEventFilter(this);
    }
    void fit()
    {
        area_->setGeometry(host_->rect());
        body_->resize(BodySize(host_->size(), least_, BarExtent(*area_)));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == host_ && e->type() == QEvent::Resize) fit();
        if (o == host_ && e->type() == QEvent::ChildAdded && !adopting_) {
            // once the control is made (it is being constructed now)
            adopting_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    adopting_ = false;
                    MoveOnto(*host_, body_, area_);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* host_;
    QScrollArea* area_;
    QWidget* body_;
    QSize least_;
    bool adopting_ = false;
};

// The scroll area brings the control that takes the focus into view.
void FollowFocus(QScrollArea* area)
{
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (now && area->widget() && area->widget()->isAncestorOf(now)) area->ensureWidgetVisible(now, 8, 8);
    });
}

QScrollArea* NewScrollArea(QWidget& host)
{
    auto* area = new KeyPassingScrollArea(&host);
    area->setObjectName(QString::fromLatin1(ScrollName));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->viewport()->setAutoFillBackground(false);
    FollowFocus(area);
    return area;
}

QWidget* NewBody()
{
    auto* body = new QWidget;
    body->setObjectName(QString::fromLatin1(BodyName));
    body->setAutoFillBackground(false);
    return body;
}

} // namespace

QSize FrameAllowance(const QWidget& w)
{
    // a usual title bar and borders, in the window's pixels (the window
    // manager draws them unscaled)
    const double ratio = std::max(1.0, w.devicePixelRatioF());
    QSize least(int(16 / ratio) + 1, int(48 / ratio) + 1);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top == &w) continue;
        const QSize frame = top->frameGeometry().size() - top->geometry().size();
        least = least.expandedTo(frame);
    }
    return least;
}

QRect ScreenRoom(const QWidget& w)
{
    QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    const QSize frame = FrameAllowance(w);
    // the title bar above, the borders shared by both sides
    return QRect(avail.x() + frame.width() / 2, avail.y() + frame.height() - frame.width() / 2,
                 std::max(1, avail.width() - frame.width()), std::max(1, avail.height() - frame.height()));
}

QScrollArea* FormScroll(const QWidget& w)
{
    return w.findChild<QScrollArea*>(QString::fromLatin1(ScrollName), Qt::FindDirectChildrenOnly);
}

QSize LaidOutSize(const QWidget& w)
{
    if (const QScrollArea* a = FormScroll(w))
        if (a->widget() && !a->widgetResizable()) return a->widget()->size();
    return w.size();
}

QSize ScrollWhenLarger(QWidget& w, QSize least)
{
    const QSize room = ScreenRoom(w).size();
    if (least.width() <= room.width() && least.height() <= room.height()) return least;
    const int bar = BarExtent(w);
    // the window no larger than the body and its bars need
    const QSize take(std::min(room.width(), least.width() + (least.height() > room.height() ? bar : 0)),
                     std::min(room.height(), least.height() + (least.width() > room.width() ? bar : 0)));
    // a layout on the window itself cannot scroll (it builds on ScrollBody)
    if (w.layout() && !FormScroll(w)) return least;
    if (QScrollArea* a = FormScroll(w)) {
        // a body laid out by Qt keeps the layout's designed height and as
        // much of its width as there is room for
        if (a->widgetResizable() && a->widget())
            a->widget()->setMinimumSize(std::min(least.width(), take.width() - (least.height() > room.height() ? bar : 0)),
                                        least.height());
        return take;
    }
    QScrollArea* area = NewScrollArea(w);
    QWidget* body = NewBody();
    MoveOnto(w, body, area);
    area->setWidget(body);
    area->setWidgetResizable(false);
    auto* keeper = new BodyKeeper(&w, area, body, least);
    keeper->fit();
    area->show();
    return take;
}

QWidget* ScrollBody(QWidget& w)
{
    QScrollArea* area = NewScrollArea(w);
    QWidget* body = NewBody();
    area->setWidget(body);
    area->setWidgetResizable(true);
    auto* l = new QVBoxLayout(&w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(area);
    return body;
}

void CentreInRoom(QWidget& w)
{
    const QRect room = ScreenRoom(w);
    const QSize frame = FrameAllowance(w);
    const int x = room.x() + std::max(0, (room.width() - w.width()) / 2);
    const int y = room.y() + std::max(0, (room.height() - w.height()) / 2);
    // The client area is put there: the window manager puts its frame round
    // it whether or not it has framed the window yet (a move() before then
    // would place the client area where the frame was meant to be, the
    // title bar above the screen).
    w.winId();
    if (QWindow* handle = w.windowHandle()) {
        handle->setPosition(x, y);
        return;
    }
    w.move(x - frame.width() / 2, y - (frame.height() - frame.width() / 2));
}

void StretchLastColumnWhenRoom(QTableView* table)
{
    QHeaderView* h = table->horizontalHeader();
    h->setStretchLastSection(false);
    int total = 0;
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c)) total += h->sectionSize(c);
    h->setStretchLastSection(total <= table->viewport()->width());
}

} // namespace platform
