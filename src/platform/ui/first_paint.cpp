#include "platform/ui/first_paint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace platform {

namespace {

const char* const WatchName = "platform-first-paint";

// Watches its window (its parent) for the first paint, then runs the work
// from the event loop, in the order it was given, and goes. The work waits
// two turns of the loop: a paint comes within an update request, and the
// first turn runs after the request, the second after whatever the paint
// itself asked to run at once.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget* window) : QObject(window)
    {
        setObjectName(QString::fromLatin1(WatchName));
        window->installEventFilter(this);
    }

    // The window's watch that still waits for the paint, or null.
    static FirstPaintWatch* Waiting(QWidget* window)
    {
        for (QObject* o : window->children())
            if (o->objectName() == QLatin1String(WatchName)) {
                auto* w = static_cast<FirstPaintWatch*>(o);
                if (!w->seen_) return w;
            }
        return nullptr;
    }

    void add(std::function<void()> then) { work_.push_back(std::move(then)); }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!seen_ && o == parent() && (e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest)) {
            seen_ = true;
            o->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { run(); }); });
        }
        return false;
    }

private:
    void run()
    {
        std::vector<std::function<void()>> work = std::move(work_);
        QPointer<QObject> window(parent());
        deleteLater();
        for (std::function<void()>& then : work) {
            if (!window) return;  // the work before closed it
            then();
        }
    }

    std::vector<std::function<void()>> work_;
    bool seen_ = false;
};

} // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> then)
{
    if (!window || !then) return;
    FirstPaintWatch* watch = FirstPaintWatch::Waiting(window);
    if (!watch) watch = new FirstPaintWatch(window);
    watch->add(std::move(then));
}

} // namespace platform
