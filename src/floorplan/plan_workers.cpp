#include "floorplan/plan_workers.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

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
