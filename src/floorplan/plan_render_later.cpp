#include "floorplan/plan_render_later.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <cstring>

#include "planfile/plan_file.h"
#include "planfile/reader/plan_reader_client.h"
#include "planfile/reader/plan_workers.h"

namespace floorplan {

void RenderLater(std::shared_ptr<const PlanFile> file, int page, double zoom, QRect region,
                 std::weak_ptr<const void> alive, RenderDone done)
{
    if (!file || !done) return;
    auto job = [file = std::move(file), page, zoom, region, alive = std::move(alive),
                done = std::make_shared<RenderDone>(std::move(done))]() mutable {
        if (alive.expired()) return;  // the asker went before the drawing started
        QString why;
        // (a drawing whose asker went ends at once: it would land nowhere,
        // and its reader would draw on beside the next plan's click)
        const QImage picture = file->Render(page, zoom, region, &why, Lane::Background,
                                            [&alive] { return alive.expired(); });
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
    StartPlanWork(std::move(job));
}

namespace {

// The picture cut into squares of `side` pixels, row by row, each opaque
// RGB32 (a page is drawn on white paper).
std::vector<QImage> cut(const QImage& picture, int side)
{
    std::vector<QImage> out;
    if (picture.isNull() || side <= 0) return out;
    const QImage opaque = picture.format() == QImage::Format_RGB32 ? picture
                                                                   : picture.convertToFormat(QImage::Format_RGB32);
    if (opaque.isNull()) return out;
    for (int y = 0; y < opaque.height(); y += side)
        for (int x = 0; x < opaque.width(); x += side) {
            QImage tile(side, side, QImage::Format_RGB32);
            if (tile.isNull()) return {};
            tile.fill(Qt::white);  // past the page's edge
            const int w = std::min(side, opaque.width() - x), h = std::min(side, opaque.height() - y);
            for (int row = 0; row < h; ++row)
                std::memcpy(tile.scanLine(row), opaque.constScanLine(y + row) + std::size_t(x) * 4, std::size_t(w) * 4);
            out.push_back(std::move(tile));
        }
    return out;
}

}  // namespace

void RenderTilesLater(std::shared_ptr<const PlanFile> file, int page, double zoom, QRect region, int side,
                      std::weak_ptr<const void> alive, TilesDone done)
{
    if (!file || !done || side <= 0) return;
    auto job = [file = std::move(file), page, zoom, region, side, alive = std::move(alive),
                done = std::make_shared<TilesDone>(std::move(done))]() mutable {
        if (alive.expired()) return;  // the asker went before the drawing started
        QString why;
        // (ended at once when its asker goes, as a single picture is)
        std::vector<QImage> tiles = cut(file->Render(page, zoom, region, &why, Lane::Background,
                                                     [&alive] { return alive.expired(); }),
                                        side);
        file.reset();  // the plan may close here: its readers end with it
        if (tiles.empty() && why.isEmpty()) why = QStringLiteral("The plan's picture could not be kept: the program is short of memory.");
        QObject* app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(
            app,
            [tiles = std::move(tiles), why, alive, done = std::move(done)] {
                if (alive.lock()) (*done)(tiles, why);
            },
            Qt::QueuedConnection);
    };
    StartPlanWork(std::move(job));
}

void PrepareReadersLater(const std::shared_ptr<const PlanFile>& file, int count)
{
    if (!file) return;
    for (int i = 0; i < count; ++i)
        StartPlanWork([file] { file->PrepareReader(); });  // the plan kept while it loads
}

void PrepareClickReaderLater(const std::shared_ptr<const PlanFile>& file)
{
    if (!file || file->Kind() != PlanKind::Pdf) return;
    StartPlanWork([file] { file->PrepareReader(Lane::Click); }, WaitedForWork);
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
