#include "planfile/reader/plan_workers.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

namespace floorplan {

namespace {

// Most of the time the workers wait for a reader's answer: room for every
// drawing in flight, the readers loaded ahead and a click beside them.
constexpr int MostWorkers = 12;

QThreadPool* workers()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    const QString name = QStringLiteral("floorplan-workers");
    if (auto* pool = app->findChild<QThreadPool*>(name, Qt::FindDirectChildrenOnly)) return pool;
    auto* pool = new QThreadPool(app);
    pool->setObjectName(name);
    pool->setMaxThreadCount(std::max(MostWorkers, QThread::idealThreadCount()));
    return pool;
}

}  // namespace

void OffTheWindowThread(const std::function<void()>& work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    struct Shared {
        std::atomic<bool> done{false};
        QEventLoop* loop = nullptr;  // set and read in the main thread only
    };
    const auto shared = std::make_shared<Shared>();
    // (the work's references live on this frame, which waits for it below;
    // it goes before the drawings queued for the pool's threads: the user
    // waits for it)
    StartPlanWork(
        [shared, &work, app] {
            work();
            shared->done = true;
            QMetaObject::invokeMethod(
                app, [shared] { if (shared->loop) shared->loop->quit(); }, Qt::QueuedConnection);
        },
        WaitedForWork);
    const bool gui = qobject_cast<QGuiApplication*>(app) != nullptr;
    if (gui) QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    QEventLoop loop;
    shared->loop = &loop;
    while (!shared->done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    shared->loop = nullptr;
    if (gui) QGuiApplication::restoreOverrideCursor();
}

void StartPlanWork(std::function<void()> job, int priority)
{
    if (!job) return;
    QThreadPool* pool = workers();
    if (!pool) {
        job();
        return;
    }
    pool->start(std::move(job), priority);
}

}  // namespace floorplan
