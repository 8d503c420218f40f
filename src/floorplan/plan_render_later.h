#pragma once
// A plan's picture made off the window's thread: the drawing (PlanFile::
// Render, bounded by the plan reader's memory and deadline) runs on a
// worker thread and the answer comes back to the program's main thread,
// where the window that asked puts it on the screen.
//
//   auto alive = std::make_shared<int>();            // kept by the asker
//   RenderLater(file, page, zoom, region, alive, [](const QImage& img, const QString& why) { ... });
//
// `done` runs in the main thread from its event loop, with the picture or a
// null image and the reason; never when `alive` has expired by then (the
// asker is gone). The window thread never waits for a drawing.
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace floorplan {

class PlanFile;

using RenderDone = std::function<void(const QImage& picture, const QString& reason)>;

void RenderLater(std::shared_ptr<const PlanFile> file, int page, double zoom, QRect region,
                 std::weak_ptr<const void> alive, RenderDone done);
// A block of tiles in one drawing: `region` (pixels at `zoom`) drawn once
// and cut, on the worker thread, into squares of `side` pixels, row by row
// from its top left corner, each in the screen's own format (RGB32, what a
// window paints without converting). One drawing of the block costs far
// less than a drawing for each tile: every drawing reads the whole page.
using TilesDone = std::function<void(const std::vector<QImage>& tiles, const QString& reason)>;
void RenderTilesLater(std::shared_ptr<const PlanFile> file, int page, double zoom, QRect region, int side,
                      std::weak_ptr<const void> alive, TilesDone done);
// Up to `count` more plan readers of the file started and loaded with the
// plan on worker threads (PlanFile::PrepareReader), so drawings side by side
// later do not wait for them.
void PrepareReadersLater(const std::shared_ptr<const PlanFile>& file, int count);
// The plan's reader for clicks (the readers' Click lane, plan_reader_client.h)
// started and loaded on a worker thread, when it does not run: the first
// click inside a room on a page made ready for none waits for no loading.
void PrepareClickReaderLater(const std::shared_ptr<const PlanFile>& file);
// The whole page fitted in a square of maxSide pixels (PlanFile::Thumbnail), later.
void ThumbnailLater(std::shared_ptr<const PlanFile> file, int page, int maxSide, std::weak_ptr<const void> alive,
                    RenderDone done);

}  // namespace floorplan
