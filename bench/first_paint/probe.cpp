// A probe preloaded into a program (LD_PRELOAD) to time its first window:
// when the first top-level window has painted, the process ends at once with
// status 0. Nothing of the program is changed; the probe attaches when the
// program constructs its application object.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !seen_) {
            const auto* w = qobject_cast<QWidget*>(o);
            if (w && w->isWindow()) {
                seen_ = true;
                // after this paint has been done
                QTimer::singleShot(0, [] { std::_Exit(0); });
            }
        }
        return false;
    }

private:
    bool seen_ = false;
};

void Attach() { QCoreApplication::instance()->installEventFilter(new FirstPaint); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Attach)
