#include "floorplan/plan_render_later.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <algorithm>

#include "floorplan/plan_file.h"

namespace floorplan {

void RenderLater(std::shared_ptr<const PlanFile> file, int page, double zoom, QRect region,
                 std::weak_ptr<const void> alive, RenderDone done)
{
    if (!file || !done) return;
    auto job = [file = std::move(file), page, zoom, region, alive = std::move(alive),
                done = std::make_shared<RenderDone>(std::move(done))]() mutable {
        if (alive.expired()) return;  // the asker went before the drawing started
        QString why;
        const QImage picture = file->Render(page, zoom, region, &why);
        file.reset();  // the plan may close here: its readers end with it
        QObject* app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(
            app,
            // the asker's function is let go in the main thread, where it was made
            [picture, why, alive, done = std::move(done)] {
                if (alive.lock()) (*done)(picture, why);
            },
            Qt::QueuedConnection);
    };
    QThreadPool::globalInstance()->start(std::move(job));
}

void ThumbnailLater(std::shared_ptr<const PlanFile> file, int page, int maxSide, std::weak_ptr<const void> alive,
                    RenderDone done)
{
    if (!file) return;
    const QSizeF u = file->PageUnits(page);
    if (u.isEmpty() || maxSide <= 0) return;
    const double zoom = double(maxSide) / std::max(u.width(), u.height());
    const QRect region(QPoint(0, 0), file->PixelSize(page, zoom));
    RenderLater(std::move(file), page, zoom, region, std::move(alive), std::move(done));
}

}  // namespace floorplan
