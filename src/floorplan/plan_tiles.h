#pragma once
// The plan's pictures on screen: square tiles rendered at fixed zoom levels
// and kept in a bounded cache, so a pan or zoom step redraws from memory.
//
// Levels: level L draws 2^(L/4) pixels a plan unit (a PDF point at level 0
// is one pixel, 72 dpi). A view at any zoom draws the tiles of the smallest
// level at least as fine, scaled down by less than 2^(1/4). A tile that is
// not rendered yet is drawn from the page's overview picture (the whole page
// about 1024 pixels on its long side, kept beside the tiles) and reported, so
// the window renders the missing ones after the step is shown.
//
// The cache holds at most MaxBytes of tiles (96 MB: 384 tiles of 256 x 256
// pixels at 4 bytes each); the least recently used go first.
//
// A window never draws a tile itself: RequestMissing hands the tiles its
// last Paint missed (the overview first, when that was missing too) to
// worker threads (plan_render_later.h), InFlight drawings at a time, each
// drawn by a plan reader of its own (plan_reader_client.h; the others start
// and load the plan while the overview is drawn). The missing tiles are
// split in a band for each reader free, each band one drawing cut into tiles
// on the worker thread (every drawing reads the whole page: one for each
// tile cost up to three times the view's own drawing). As each drawing lands
// in the window's thread its tiles are kept, the part of the page they
// cover noted (TakeLanded) and the window told, which repaints just that
// part from the cache: the overview first (alone, so a page that cannot be
// drawn is refused once), sharper as the bands arrive. A tile or overview
// that could not be drawn is not asked for again.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

class QPainter;

namespace floorplan {

class PlanFile;

class TileCache {
public:
    static constexpr int TileSide = 256;
    static constexpr qint64 DefaultMaxBytes = qint64(96) * 1024 * 1024;
    static constexpr int OverviewSide = 1024;
    static constexpr int InFlight = 3;    // drawings at once (one per plan reader)
    static constexpr int MaxDrawingTiles = 64;  // tiles one drawing makes at most (16 MB)

    explicit TileCache(qint64 maxBytes = DefaultMaxBytes) : maxBytes_(maxBytes) {}

    static int LevelFor(double zoom);     // the smallest level at least as fine as zoom
    static double ZoomOf(int level);      // 2^(level/4)

    // Tile (col,row) of a level, rendered when not cached.
    QImage Tile(const PlanFile& plan, int page, int level, int col, int row);
    // The page's overview picture (rendered on first use, not counted in MaxBytes).
    QImage Overview(const PlanFile& plan, int page);

    // Draws the part `visible` (plan units) of the page with the painter's
    // transform mapping plan units to device pixels at deviceZoom pixels a
    // unit. renderMissing: render every missing tile now; else draw them from
    // the overview. Returns how many tiles were missing.
    int Paint(QPainter& painter, const PlanFile& plan, int page, const QRectF& visible, double deviceZoom,
              bool renderMissing);
    // A view's pixels `part` (device pixels of a view whose top left corner
    // shows plan point `topLeft`, `zoom` device pixels a unit) drawn into
    // `into` (part's size, RGB32): `background` off the page, white paper,
    // the tiles, the overview where a tile is missing. Returns Paint's count.
    int PaintView(QImage& into, const PlanFile& plan, int page, QPointF topLeft, double zoom, const QRect& part,
                  const QColor& background, bool renderMissing = false);
    // The device pixels of such a view covering `units` (plan units), whole
    // pixels outward, within a view of `size` (empty when off it).
    static QRect ViewPixels(const QRectF& units, QPointF topLeft, double zoom, QSize size);

    // How many tiles a Paint of `visible` at deviceZoom would miss (those
    // that could not be drawn not counted), without drawing anything.
    int Missing(const PlanFile& plan, int page, const QRectF& visible, double deviceZoom) const;

    // Renders up to `count` of the tiles the last Paint missed; returns how
    // many are still missing.
    int RenderMissing(const PlanFile& plan, int count);

    // The tiles (and overview) the last Paint missed drawn off this thread;
    // `arrived` runs in this thread as each lands, with the reason when it
    // was refused ("" when it came). Asks of an older Paint not yet started
    // are dropped.
    void RequestMissing(const std::shared_ptr<const PlanFile>& plan, std::function<void(const QString&)> arrived);
    // The parts of `page` of `plan` (plan units) whose pictures landed since
    // the last call (an overview: the whole page); the list is emptied.
    std::vector<QRectF> TakeLanded(const PlanFile& plan, int page);
    // Drawings asked for and not landed yet.
    int Pending() const
    {
        return int(inFlight_.size() + overviewsInFlight_.size() + wanted_.size()) + (overviewWanted_ ? 1 : 0) +
               requests_;
    }

    qint64 Bytes() const { return bytes_; }
    qint64 MaxBytes() const { return maxBytes_; }
    int TileCount() const { return int(tiles_.size()); }
    void Clear();

private:
    using Key = std::tuple<QByteArray, int, int, int, int>;  // plan, page, level, col, row
    struct Entry {
        QImage image;
        std::list<Key>::iterator use;
    };
    using PageKey = std::pair<QByteArray, int>;
    const QImage* find(const Key& k);
    void insert(const Key& k, QImage image);
    void dispatch();
    void drawTiles(const QByteArray& sha, int page, int level, const QRect& tiles, const std::weak_ptr<const void>& alive);

    qint64 maxBytes_;
    qint64 bytes_ = 0;
    std::map<Key, Entry> tiles_;
    std::list<Key> uses_;  // most recent first
    std::map<PageKey, QImage> overviews_;  // a null image: it could not be drawn
    std::vector<Key> missing_;
    // the drawings asked for off the thread
    std::shared_ptr<const PlanFile> plan_;
    std::function<void(const QString&)> arrived_;
    std::vector<Key> wanted_;
    std::optional<PageKey> overviewWanted_;
    std::optional<PageKey> missingOverview_;  // what the last Paint lacked
    std::set<Key> inFlight_;
    int requests_ = 0;  // block drawings under way
    std::vector<std::pair<PageKey, QRectF>> landed_;
    std::set<PageKey> overviewsInFlight_;
    std::set<Key> failed_;
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};

}  // namespace floorplan
