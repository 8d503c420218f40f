// Work put off until a window's first paint (platform::AfterFirstPaint):
// it runs once, after the window has painted and never before, and not at
// all for a window that goes before it painted.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/first_paint.h"
#include "platform/ui/user_input.h"

namespace first_paint_test {

// Counts the paint events a window receives.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Processes events until `done` or two seconds passed.
template <class Done>
bool ProcessUntil(Done done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

TEST(AfterFirstPaint, RunsOnceAfterTheFirstPaintAndNotBefore)
{
    QWidget w;
    w.resize(200, 100);
    const PaintCount count(&w);
    int runs = 0;
    int paintsAtRun = -1;
    platform::AfterFirstPaint(&w, [&] {
        ++runs;
        paintsAtRun = count.paints;
    });
    // Nothing runs for a window that is not shown.
    platform::user::ProcessEvents();
    EXPECT_EQ(runs, 0);

    w.show();
    EXPECT_EQ(runs, 0) << "ran as the window was shown";
    ASSERT_TRUE(ProcessUntil([&] { return runs > 0; })) << "never ran; paints: " << count.paints;
    EXPECT_EQ(runs, 1);
    EXPECT_GE(paintsAtRun, 1) << "ran before the window painted";

    // Later paints leave it alone.
    w.update();
    w.repaint();
    w.hide();
    w.show();
    platform::user::ProcessEvents();
    platform::user::ProcessEvents();
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaint, NothingRunsForAWindowGoneBeforeItPainted)
{
    int runs = 0;
    {
        auto* w = new QWidget;
        platform::AfterFirstPaint(w, [&] { ++runs; });
        w->show();
        delete w;
    }
    platform::user::ProcessEvents();
    platform::user::ProcessEvents();
    EXPECT_EQ(runs, 0);

    // ... also when it goes between its paint and the work (deleted by the
    // first thing the loop does after the paint).
    auto* w = new QWidget;
    w->resize(100, 100);
    class DeleteAfterPaint : public QObject {
    public:
        explicit DeleteAfterPaint(QWidget* w) : w_(w) { w->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && !posted_) {
                posted_ = true;
                QTimer::singleShot(0, [w = w_] { delete w; });
            }
            return false;
        }

    private:
        QPointer<QWidget> w_;
        bool posted_ = false;
    } deleter(w);
    platform::AfterFirstPaint(w, [&] { ++runs; });
    QPointer<QWidget> watched(w);
    w->show();
    ASSERT_TRUE(ProcessUntil([&] { return watched.isNull(); }));
    platform::user::ProcessEvents();
    platform::user::ProcessEvents();
    EXPECT_EQ(runs, 0);
}

TEST(AfterFirstPaint, EachOfSeveralRunsInTheOrderGiven)
{
    QWidget w;
    w.resize(100, 100);
    QStringList order;
    platform::AfterFirstPaint(&w, [&] { order << "first"; });
    platform::AfterFirstPaint(&w, [&] { order << "second"; });
    platform::AfterFirstPaint(nullptr, [&] { order << "none"; });  // ignored
    platform::AfterFirstPaint(&w, nullptr);                       // ignored
    w.show();
    ASSERT_TRUE(ProcessUntil([&] { return order.size() == 2; })) << order.join(",").toStdString();
    platform::user::ProcessEvents();
    EXPECT_EQ(order, QStringList({"first", "second"}));
}

} // namespace first_paint_test
