// A floor plan on screen: an ARCH D sheet (36 x 24 in) of vector drawing
// (walls, doors, a ceiling grid, room names) opened and shown fitted in a
// 1600 x 1000 view, then zoom and pan steps redrawn from the tile cache
// (96 MB bound). Goals: open and fit under 300 ms; a step under 16 ms.
// Anchors, same run: Poppler alone loading the file and rendering the page
// at the fitted size, and rendering the view's part of the page at a zoomed
// step (what each step would cost without the cache).
//
// Through the plan reader (a process of its own, bounded in memory and
// time; the window's thread never waits for it): the 200-pixel thumbnail
// of the sheet, and the view sharpened off the window's thread, fitted and
// zoomed in, with the longest stall of the window's thread while it
// sharpens (goals: under 16 ms; sharp in under 0.5 s). Anchors, same run:
// Poppler in the program's own process drawing the same thumbnail, the same
// views drawn once each, and the same tiles one after the other (what the
// window's thread did before).
//
// The printed zone plan with the plan under it: zone 1 of the benchmarks'
// large design (120 x 80 ft) placed on the sheet, printed to PDF with and
// without its underlay. Goal: with it within 1.5 x without it. Anchor, same
// run: Poppler rendering the room's part of the page at the printed size.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QEventLoop>

#include <poppler-qt6.h>

#include <cmath>
#include <cstring>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "support/arch_d_sheet.h"
#include "planfile/plan_file.h"
#include "planfile/reader/plan_reader_client.h"
#include "floorplan/plan_tiles.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_scale.h"
#include "floorplan/plan_underlay.h"
#include "plans/array_plans.h"
#include "plans_design.h"
#include "platform/ui/qt_printer.h"
#include "platform/ui/printer_list.h"
#include "store/project_extension.h"
#include "store/session.h"
#include "floorplan/plan_view.h"

namespace {

const QSize ViewSize(1600, 1000);

// The sheet: a building 300 x 180 ft at 1/8 in = 1 ft, 2 ft ceiling grid,
// 60 offices with doors and names.
QString ArchDPlan() { return testsupport::ArchDGridSheet(); }

// The sheet loaded by Poppler alone, drawn smooth as the program draws it
// (nullptr, the benchmark stopped with the reason, when it cannot be loaded).
std::unique_ptr<Poppler::Document> PopplerDocument(benchmark::State& state)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(ArchDPlan());
    if (!doc) {
        state.SkipWithError("poppler cannot load the plan");
        return nullptr;
    }
    doc->setRenderHint(Poppler::Document::Antialiasing, true);
    doc->setRenderHint(Poppler::Document::TextAntialiasing, true);
    return doc;
}

double FitZoom(const floorplan::PlanFile& plan)
{
    const QSizeF u = plan.PageUnits(0);
    return std::min(ViewSize.width() / u.width(), ViewSize.height() / u.height());
}

// The view: the page at `zoom` pixels a unit, its point `at` in the corner.
void PaintView(QImage& view, floorplan::TileCache& cache, const floorplan::PlanFile& plan, double zoom, QPointF at,
               bool renderMissing)
{
    view.fill(Qt::lightGray);
    QPainter p(&view);
    p.scale(zoom, zoom);
    p.translate(-at);
    cache.Paint(p, plan, 0, QRectF(at, QSizeF(ViewSize) / zoom), zoom, renderMissing);
}

void BM_PlanOpenAndShowFitted(benchmark::State& state)
{
    const QString path = ArchDPlan();
    QImage view(ViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QString why;
        const auto plan = floorplan::PlanFile::Open(path, &why);
        if (!plan) {
            state.SkipWithError(why.toStdString().c_str());
            return;
        }
        floorplan::TileCache cache;
        PaintView(view, cache, *plan, FitZoom(*plan), QPointF(0, 0), true);
        benchmark::DoNotOptimize(view.constBits());
    }
}
BENCHMARK(BM_PlanOpenAndShowFitted)->Unit(benchmark::kMillisecond);

// Anchor: Poppler alone, the file loaded and the page rendered at the fitted size.
void BM_PopplerAloneRendersThePageFitted(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<Poppler::Document> doc = PopplerDocument(state);
        if (!doc) return;
        std::unique_ptr<Poppler::Page> page = doc->page(0);
        const double dpi = 72 * std::min(ViewSize.width() / page->pageSizeF().width(),
                                         ViewSize.height() / page->pageSizeF().height());
        const QImage img = page->renderToImage(dpi, dpi);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PopplerAloneRendersThePageFitted)->Unit(benchmark::kMillisecond);

// Zoom in and out by 1.25 and pan by 80 pixels in turn around the middle
// of the sheet, after the tiles of these views were rendered once.
void BM_PlanZoomOrPanStepFromTheCache(benchmark::State& state)
{
    const auto plan = floorplan::PlanFile::Open(ArchDPlan(), nullptr);
    floorplan::TileCache cache;
    QImage view(ViewSize, QImage::Format_ARGB32_Premultiplied);
    const double fit = FitZoom(*plan);
    struct Step {
        double zoom;
        QPointF at;
    };
    std::vector<Step> steps;
    for (int k = 0; k < 8; ++k) {
        const double zoom = fit * std::pow(1.25, k % 4 + 1);
        const QPointF centre(1296 + (k - 4) * 80 / zoom, 864);
        steps.push_back({zoom, centre - QPointF(ViewSize.width(), ViewSize.height()) / (2 * zoom)});
    }
    for (const Step& s : steps) PaintView(view, cache, *plan, s.zoom, s.at, true);
    std::size_t k = 0;
    int missing = 0;
    for (auto _ : state) {
        const Step& s = steps[k++ % steps.size()];
        PaintView(view, cache, *plan, s.zoom, s.at, false);
        missing += cache.RenderMissing(*plan, 0);
        benchmark::DoNotOptimize(view.constBits());
    }
    state.counters["tiles_missed"] = missing;
    state.counters["cache_MB"] = double(cache.Bytes()) / (1024 * 1024);
}
BENCHMARK(BM_PlanZoomOrPanStepFromTheCache)->Unit(benchmark::kMillisecond);

// Anchor: Poppler rendering the view's part of the page at the zoomed step.
void BM_PopplerAloneRendersAZoomedView(benchmark::State& state)
{
    std::unique_ptr<Poppler::Document> doc = PopplerDocument(state);
    if (!doc) return;
    std::unique_ptr<Poppler::Page> page = doc->page(0);
    const double zoom = std::min(ViewSize.width() / page->pageSizeF().width(),
                                 ViewSize.height() / page->pageSizeF().height()) * 1.25 * 1.25;
    const QRect region(QPoint(int(1296 * zoom) - ViewSize.width() / 2, int(864 * zoom) - ViewSize.height() / 2), ViewSize);
    for (auto _ : state) {
        const QImage img = page->renderToImage(72 * zoom, 72 * zoom, region.x(), region.y(), region.width(),
                                               region.height());
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PopplerAloneRendersAZoomedView)->Unit(benchmark::kMillisecond);

// The 200-pixel thumbnail through the plan reader, the plan open (its
// reader started), as the page chooser asks for it.
void BM_PlanThumbnailThroughTheReader(benchmark::State& state)
{
    const auto plan = floorplan::PlanFile::Open(ArchDPlan(), nullptr);
    if (!plan) {
        state.SkipWithError("the plan does not open");
        return;
    }
    for (auto _ : state) {
        const QImage img = plan->Thumbnail(0, 200);
        if (img.isNull()) {
            state.SkipWithError("no thumbnail");
            return;
        }
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PlanThumbnailThroughTheReader)->Unit(benchmark::kMillisecond);

// Anchor: Poppler in this process, the document loaded once.
void BM_PopplerAloneThumbnail(benchmark::State& state)
{
    std::unique_ptr<Poppler::Document> doc = PopplerDocument(state);
    if (!doc) return;
    std::unique_ptr<Poppler::Page> page = doc->page(0);
    const double dpi = 72 * 200 / std::max(page->pageSizeF().width(), page->pageSizeF().height());
    for (auto _ : state) {
        const QImage img = page->renderToImage(dpi, dpi);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PopplerAloneThumbnail)->Unit(benchmark::kMillisecond);

// The window's way (floor_plan_window_view.cpp): the view painted from what
// the cache has, the missing tiles (and the overview) drawn by worker
// threads through the readers, and as they land, once a frame, the parts of
// the view they cover mended from the cache (four parts a frame at most),
// until it is sharp; all in a running event loop. `zoomSteps` quarter-octave
// steps in from the fitted view about the sheet's middle. Fitted: the plan
// opened fresh (no tile, no overview drawn before) and the view sharpened.
// Zoomed: the fitted view made sharp first (not timed), then the zoom step
// drawn (from the overview where tiles are missing) and sharpened. Timed:
// from the step's first paint until the view is sharp.
// Counters: the longest gap of a 1 ms heartbeat timer in the window's
// thread while the view sharpens (the longest the thread was held, timer
// slack included), the longest single paint or mend, the tiles drawn.
struct Sharpener {
    const std::shared_ptr<const floorplan::PlanFile> plan;
    floorplan::TileCache& cache;
    QImage view{ViewSize, QImage::Format_RGB32};   // the window's view pixels, made with its size
    QImage shown{ViewSize, QImage::Format_RGB32};  // and its picture box
    std::vector<QRectF> patches;
    QTimer frame;
    double longestPaint = 0;
    QPointF at;
    double zoom = 1;

    Sharpener(std::shared_ptr<const floorplan::PlanFile> p, floorplan::TileCache& c) : plan(std::move(p)), cache(c)
    {
        view.fill(Qt::gray);
        shown.fill(Qt::gray);
        frame.setSingleShot(true);
        frame.setInterval(16);
        QObject::connect(&frame, &QTimer::timeout, [this] { mend(); });
    }
    int paint()
    {
        QElapsedTimer busy;
        busy.start();
        patches.clear();
        const int missing =
            cache.PaintView(view, *plan, 0, at, zoom, QRect(QPoint(0, 0), ViewSize), QColor(128, 128, 128));
        std::memcpy(shown.bits(), view.constBits(), std::size_t(view.sizeInBytes()));
        cache.TakeLanded(*plan, 0);
        if (missing > 0)
            cache.RequestMissing(plan, [this](const QString&) {
                if (!frame.isActive()) frame.start();
            });
        longestPaint = std::max(longestPaint, busy.nsecsElapsed() / 1e6);
        return missing;
    }
    void mend()
    {
        QElapsedTimer busy;
        busy.start();
        for (const QRectF& u : cache.TakeLanded(*plan, 0)) patches.push_back(u);
        for (int n = 0; n < 4 && !patches.empty(); ++n) {
            const QRect r = floorplan::TileCache::ViewPixels(patches.front(), at, zoom, ViewSize);
            patches.erase(patches.begin());
            if (r.isEmpty()) continue;
            QImage part(view.bits() + r.y() * view.bytesPerLine() + r.x() * 4, r.width(), r.height(),
                        view.bytesPerLine(), QImage::Format_RGB32);
            cache.PaintView(part, *plan, 0, at, zoom, r, QColor(128, 128, 128));
            // and copied to its picture box
            for (int y = 0; y < r.height(); ++y)
                std::memcpy(shown.scanLine(r.y() + y) + r.x() * 4, part.constScanLine(y), std::size_t(r.width()) * 4);
        }
        if (!patches.empty()) frame.start();
        longestPaint = std::max(longestPaint, busy.nsecsElapsed() / 1e6);
    }
    // The view at `steps` from fitted drawn and sharpened; the heartbeat's
    // longest gap (ms).
    double sharpen(int steps)
    {
        zoom = FitZoom(*plan) * std::pow(2.0, steps / 4.0);
        at = QPointF(1296, 864) - QPointF(ViewSize.width(), ViewSize.height()) / (2 * zoom);
        QEventLoop loop;
        QTimer heartbeat;
        heartbeat.setTimerType(Qt::PreciseTimer);
        heartbeat.setInterval(1);
        QElapsedTimer since;
        double gap = 0;
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            gap = std::max(gap, since.nsecsElapsed() / 1e6);
            since.start();
            if (cache.Pending() == 0 && patches.empty() && !frame.isActive()) loop.quit();
        });
        since.start();
        heartbeat.start();
        paint();
        gap = std::max(gap, since.nsecsElapsed() / 1e6);
        since.start();
        loop.exec();
        return gap;
    }
};

void SharpenOffTheThread(benchmark::State& state, int zoomSteps)
{
    double stall = 0, paintStall = 0;
    int tiles = 0, blurred = 0;
    for (auto _ : state) {
        state.PauseTiming();  // the plan's opening is not the view's
        const std::shared_ptr<const floorplan::PlanFile> plan = floorplan::PlanFile::Open(ArchDPlan(), nullptr);
        if (!plan) {
            state.SkipWithError("the plan does not open");
            return;
        }
        floorplan::TileCache cache;
        Sharpener view(plan, cache);
        if (zoomSteps != 0) view.sharpen(0);  // the fitted view sharp, the overview there
        view.longestPaint = 0;
        const int before = cache.TileCount();
        state.ResumeTiming();
        stall = std::max(stall, view.sharpen(zoomSteps));
        state.PauseTiming();
        paintStall = std::max(paintStall, view.longestPaint);
        tiles += cache.TileCount() - before;
        // sharp: a paint of the view now misses nothing
        QImage check;
        blurred += cache.PaintView(check, *plan, 0, view.at, view.zoom, QRect(QPoint(0, 0), ViewSize), Qt::gray);
        benchmark::DoNotOptimize(view.view.constBits());
        state.ResumeTiming();
    }
    if (blurred > 0) state.SkipWithError("the view was not sharp at the end");
    state.counters["longest_stall_ms"] = stall;
    state.counters["longest_paint_ms"] = paintStall;
    state.counters["tiles"] = benchmark::Counter(tiles, benchmark::Counter::kAvgIterations);
}
void BM_PlanSharpFittedViewOffTheThread(benchmark::State& state) { SharpenOffTheThread(state, 0); }
BENCHMARK(BM_PlanSharpFittedViewOffTheThread)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_PlanSharpZoomedViewOffTheThread(benchmark::State& state) { SharpenOffTheThread(state, 8); }
BENCHMARK(BM_PlanSharpZoomedViewOffTheThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// Anchor: Poppler alone drawing the same view once, the fitted one and the
// zoomed one, at the view's own zoom (what pdftoppm does for the view; the
// document loaded once, not counted).
void PopplerAloneView(benchmark::State& state, int zoomSteps)
{
    std::unique_ptr<Poppler::Document> doc = PopplerDocument(state);
    if (!doc) return;
    std::unique_ptr<Poppler::Page> page = doc->page(0);
    const QSizeF u = page->pageSizeF();
    const double zoom = std::min(ViewSize.width() / u.width(), ViewSize.height() / u.height()) *
                        std::pow(2.0, zoomSteps / 4.0);
    const QPointF at = QPointF(1296, 864) - QPointF(ViewSize.width(), ViewSize.height()) / (2 * zoom);
    const QRect region = QRectF(at * zoom, QSizeF(ViewSize)).toAlignedRect().intersected(
        QRect(QPoint(0, 0), (u * zoom).toSize()));
    for (auto _ : state) {
        const QImage img = page->renderToImage(72 * zoom, 72 * zoom, region.x(), region.y(), region.width(),
                                               region.height());
        benchmark::DoNotOptimize(img.constBits());
    }
}
void BM_PopplerAloneDrawsTheFittedView(benchmark::State& state) { PopplerAloneView(state, 0); }
BENCHMARK(BM_PopplerAloneDrawsTheFittedView)->Unit(benchmark::kMillisecond);
void BM_PopplerAloneDrawsTheZoomedView(benchmark::State& state) { PopplerAloneView(state, 8); }
BENCHMARK(BM_PopplerAloneDrawsTheZoomedView)->Unit(benchmark::kMillisecond);

// Anchor: the same views' tiles drawn by Poppler in this process one after
// the other (the document loaded once, not counted).
void PopplerTilesAlone(benchmark::State& state, int zoomSteps)
{
    std::unique_ptr<Poppler::Document> doc = PopplerDocument(state);
    if (!doc) return;
    std::unique_ptr<Poppler::Page> page = doc->page(0);
    const QSizeF u = page->pageSizeF();
    const double fit = std::min(ViewSize.width() / u.width(), ViewSize.height() / u.height());
    const double zoom = floorplan::TileCache::ZoomOf(floorplan::TileCache::LevelFor(fit * std::pow(2.0, zoomSteps / 4.0)));
    const double viewZoom = fit * std::pow(2.0, zoomSteps / 4.0);
    const QPointF at = QPointF(1296, 864) - QPointF(ViewSize.width(), ViewSize.height()) / (2 * viewZoom);
    const QRectF area = QRectF(at, QSizeF(ViewSize) / viewZoom).intersected(QRectF(QPointF(0, 0), u));
    const double per = floorplan::TileCache::TileSide / zoom;
    const int c0 = int(std::floor(area.left() / per)), c1 = int(std::ceil(area.right() / per));
    const int r0 = int(std::floor(area.top() / per)), r1 = int(std::ceil(area.bottom() / per));
    for (auto _ : state) {
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c) {
                const QImage img = page->renderToImage(72 * zoom, 72 * zoom, c * 256, r * 256, 256, 256);
                benchmark::DoNotOptimize(img.constBits());
            }
    }
    state.counters["tiles"] = (r1 - r0) * (c1 - c0);
}
void BM_PopplerAloneTilesOfTheFittedView(benchmark::State& state) { PopplerTilesAlone(state, 0); }
BENCHMARK(BM_PopplerAloneTilesOfTheFittedView)->Unit(benchmark::kMillisecond);
void BM_PopplerAloneTilesOfTheZoomedView(benchmark::State& state) { PopplerTilesAlone(state, 8); }
BENCHMARK(BM_PopplerAloneTilesOfTheZoomedView)->Unit(benchmark::kMillisecond);

// Zone 1 of the large design on the ARCH D sheet at 1/8 in = 1 ft, in the
// project data and the edit buffer.
void PlacedZone()
{
    benchplans::LargeDesign();
    floorplan::PlanRecord p;
    p.path = ArchDPlan();
    p.sha256Hex = floorplan::HexOf(floorplan::FileSha256(p.path));
    p.sheetFeetPerInch = 8;
    p.feetPerUnit = floorplan::FeetPerUnit(8, 72);
    p.zones[1] = floorplan::Placement{0, QPointF(2 * 72, 2 * 72), 0};
    floorplan::SetPlan(store::Prj(), p);
    floorplan::SetPlan(store::Wk(), p);
    store::ResetSession();
}

// The zone plan to PDF; `underlay` on or off; `fresh`: the plan opened and
// its picture made again for every print (the first print of a session).
void ZonePlanToPdf(benchmark::State& state, bool underlay, bool fresh)
{
    PlacedZone();
    floorplan::SetPrintedUnderlayOn(underlay);
    QTemporaryDir dir;
    platform::SetPdfFolder(dir.path());
    auto pdf = platform::QtPrinter::Pdf();
    for (auto _ : state) {
        if (fresh) store::ResetSession();
        const auto m = plans::PrintZoneArrayPlan(*pdf, plans::StorePlanData(), 1, store::ShapeRect);
        if (!m.empty()) {
            state.SkipWithError(m[0].text.toStdString().c_str());
            break;
        }
        QFile::remove(platform::LastPdfFile());
    }
    platform::SetPdfFolder(QString());
    floorplan::SetPrintedUnderlayOn(true);
    store::ResetSession();
}
void BM_ZonePlanPdfWithoutUnderlay(benchmark::State& state) { ZonePlanToPdf(state, false, false); }
BENCHMARK(BM_ZonePlanPdfWithoutUnderlay)->Unit(benchmark::kMillisecond);
void BM_ZonePlanPdfWithUnderlay(benchmark::State& state) { ZonePlanToPdf(state, true, false); }
BENCHMARK(BM_ZonePlanPdfWithUnderlay)->Unit(benchmark::kMillisecond);
void BM_ZonePlanPdfWithUnderlayFirstPrint(benchmark::State& state) { ZonePlanToPdf(state, true, true); }
BENCHMARK(BM_ZonePlanPdfWithUnderlayFirstPrint)->Unit(benchmark::kMillisecond);

// Anchor: Poppler rendering the room's part of the page (120 x 80 ft at the
// printed 150 dpi: 938 x 625 pixels).
void BM_PopplerAloneRendersTheRoomAtPrintSize(benchmark::State& state)
{
    std::unique_ptr<Poppler::Document> doc = PopplerDocument(state);
    if (!doc) return;
    std::unique_ptr<Poppler::Page> page = doc->page(0);
    const double zoom = 938.0 / (120 * 9);
    for (auto _ : state) {
        const QImage img = page->renderToImage(72 * zoom, 72 * zoom, int(std::lround(144 * zoom)),
                                               int(std::lround(144 * zoom)), 938, 625);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PopplerAloneRendersTheRoomAtPrintSize)->Unit(benchmark::kMillisecond);
// The designer's picture of a zone: office 201's room (20 x 45 ft, turned a
// quarter so its length runs across) made from the plan at the picture's
// 700 x 311 pixels, greyed and lightened. Anchor: Poppler rendering the same
// part of the page at the same size alone.
const QSize UnderlayPixels(700, 311);

floorplan::Placement Office201()
{
    floorplan::Placement p;
    p.origin = QPointF(2 * 72 + 20 * 9.0, 2 * 72);  // its top right corner: the room turned by 90 degrees
    p.turn = 90;
    return p;
}

void BM_DesignerUnderlayOfARoom(benchmark::State& state)
{
    const auto plan = floorplan::PlanFile::Open(ArchDPlan(), nullptr);
    for (auto _ : state) {
        const QImage img = floorplan::RoomUnderlay(*plan, Office201(), 8.0 / 72, 45, 20, UnderlayPixels);
        if (img.isNull()) {
            state.SkipWithError("no underlay");
            return;
        }
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_DesignerUnderlayOfARoom)->Unit(benchmark::kMillisecond);

// The printed picture of the same room at print size (938 x 417 pixels along
// its 45 ft), drawn by the plan reader for the screen (antialiased) and for
// paper (hard-edged lines): the reader's drawing is most of it, so the wall
// time is the reader's.
void PrintedSizeUnderlay(benchmark::State& state, floorplan::UnderlayFor medium)
{
    const auto plan = floorplan::PlanFile::Open(ArchDPlan(), nullptr);
    for (auto _ : state) {
        const QImage img = floorplan::RoomUnderlay(*plan, Office201(), 8.0 / 72, 45, 20, QSize(938, 417), medium);
        if (img.isNull()) {
            state.SkipWithError("no underlay");
            return;
        }
        benchmark::DoNotOptimize(img.constBits());
    }
}
void BM_RoomUnderlayAtPrintSizeForScreen(benchmark::State& state)
{
    PrintedSizeUnderlay(state, floorplan::UnderlayForScreen);
}
BENCHMARK(BM_RoomUnderlayAtPrintSizeForScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_RoomUnderlayAtPrintSizeForPaper(benchmark::State& state)
{
    PrintedSizeUnderlay(state, floorplan::UnderlayForPaper);
}
BENCHMARK(BM_RoomUnderlayAtPrintSizeForPaper)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PopplerAloneRendersTheRoom(benchmark::State& state)
{
    std::unique_ptr<Poppler::Document> doc = PopplerDocument(state);
    if (!doc) return;
    std::unique_ptr<Poppler::Page> page = doc->page(0);
    const double zoom = UnderlayPixels.width() / (45 * 72 / 8.0);
    const QRectF units = floorplan::RoomOnPlan(Office201(), 8.0 / 72, 45, 20);
    const QRect region = QRectF(units.topLeft() * zoom, units.bottomRight() * zoom).toAlignedRect();
    for (auto _ : state) {
        const QImage img = page->renderToImage(72 * zoom, 72 * zoom, region.x(), region.y(), region.width(),
                                               region.height());
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PopplerAloneRendersTheRoom)->Unit(benchmark::kMillisecond);

}  // namespace
