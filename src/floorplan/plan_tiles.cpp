/*
 * Renders plan pages as square tiles at quarter-octave zoom levels, keeps them in a byte-bounded
 * least-recently-used cache, and paints a view from them. Paint walks the tiles covering the
 * visible area. It draws the cached ones on whole device pixels and fills the rest from the page's
 * overview picture. It also records which tiles were missing, ordered so the ones nearest the
 * centre are last. RenderMissing then draws those synchronously, or RequestMissing hands them to
 * dispatch, which sends them off the thread in bands; both rely on the list left by the last
 * Paint, so Paint must come first. Band and overview callbacks store their images, note the landed
 * area for TakeLanded, start the next drawings and then call the window's callback.
 */
#include "floorplan/plan_tiles.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

#include "planfile/plan_file.h"
#include "floorplan/plan_render_later.h"

namespace floorplan {

namespace {
constexpr int MinLevel = -40;  // 2^-10 pixels a unit
constexpr int MaxLevel = 40;   // 2^10
}  // namespace

// Rounds up to the next quarter power of two. For example, zoom 1.5 gives log2 0.585, times 4 is
// 2.34, so level 3, whose zoom 2^0.75 ≈ 1.68 is at least 1.5. The 1e-9 keeps an exact power such
// as zoom 2 (4.0) from rounding up to 5 through float error. A zero, negative, NaN or infinite
// zoom gets level 0.
int TileCache::LevelFor(double zoom)
{
    if (!(zoom > 0) || !std::isfinite(zoom)) return 0;
    const int level = int(std::ceil(std::log2(zoom) * 4 - 1e-9));
    return std::clamp(level, MinLevel, MaxLevel);
}

double TileCache::ZoomOf(int level) { return std::exp2(level / 4.0); }

// Splicing the key's list node to the front marks it most recent without invalidating the iterator
// kept in its entry. The returned pointer lives only until that entry is evicted or cleared.
const QImage* TileCache::find(const Key& k)
{
    const auto it = tiles_.find(k);
    if (it == tiles_.end()) return nullptr;
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return &it->second.image;
}

// Expects k not to be held already (every caller checks find first). The least recently used tiles
// at the back go first.
void TileCache::insert(const Key& k, QImage image)
{
    const qint64 size = image.sizeInBytes();
    // The loop stops once the list is empty, so an image larger than the whole budget still goes
    // in, alone.
    while (!uses_.empty() && bytes_ + size > maxBytes_) {
        const auto old = tiles_.find(uses_.back());
        bytes_ -= old->second.image.sizeInBytes();
        tiles_.erase(old);
        uses_.pop_back();
    }
    uses_.push_front(k);
    tiles_[k] = Entry{std::move(image), uses_.begin()};
    bytes_ += size;
}

void TileCache::Clear()
{
    tiles_.clear();
    uses_.clear();
    overviews_.clear();
    missing_.clear();
    bytes_ = 0;
    // drawings under way land nowhere
    alive_ = std::make_shared<int>();
    // Dropping the plan and callback leaves dispatch nothing to send until RequestMissing is
    // called again.
    plan_.reset();
    arrived_ = nullptr;
    wanted_.clear();
    overviewWanted_.reset();
    missingOverview_.reset();
    inFlight_.clear();
    requests_ = 0;
    overviewsInFlight_.clear();
    failed_.clear();
    landed_.clear();
}

QImage TileCache::Tile(const PlanFile& plan, int page, int level, int col, int row)
{
    const Key k{plan.CacheKey(), page, level, col, row};
    if (const QImage* hit = find(k)) return *hit;
    const QRect r(col * TileSide, row * TileSide, TileSide, TileSide);
    QImage img = plan.Render(page, ZoomOf(level), r);
    // A failed render is not cached, so the next call tries again.
    if (img.isNull()) return img;
    insert(k, img);
    return img;
}

// A null thumbnail is kept too, so a page that cannot be drawn is not retried here.
QImage TileCache::Overview(const PlanFile& plan, int page)
{
    const auto key = std::make_pair(plan.CacheKey(), page);
    const auto it = overviews_.find(key);
    if (it != overviews_.end()) return it->second;
    QImage img = plan.Thumbnail(page, OverviewSide);
    overviews_[key] = img;
    return img;
}

int TileCache::Paint(QPainter& painter, const PlanFile& plan, int page, const QRectF& visible, double deviceZoom,
                     bool renderMissing)
{
    // Reset on every call so the missing list and the wanted overview describe only this Paint.
    missing_.clear();
    missingOverview_.reset();
    const QSizeF units = plan.PageUnits(page);
    const QRectF area = visible.intersected(QRectF(QPointF(0, 0), units));
    if (area.isEmpty()) return 0;
    const int level = LevelFor(deviceZoom);
    const double zoom = ZoomOf(level);
    const double unitsPerTile = TileSide / zoom;
    // Tile range, half open. At level 0 (256 units a tile), an area from 300 to 700 gives columns
    // floor(1.17)=1 up to ceil(2.73)=3, that is, 1 and 2.
    const int c0 = int(std::floor(area.left() / unitsPerTile)), c1 = int(std::ceil(area.right() / unitsPerTile));
    const int r0 = int(std::floor(area.top() / unitsPerTile)), r1 = int(std::ceil(area.bottom() / unitsPerTile));
    QImage overview;
    bool overviewLooked = false;
    QRegion fromOverview;  // the missing tiles' squares, drawn from the overview at once
    // The view's centre in tile coordinates, used to order the missing list.
    const QPointF centre = area.center() / unitsPerTile;
    painter.save();
    // Tiles are scaled down by less than 2^(1/4), and smoothed: drawn
    // without filtering they dropped up to every sixth row and column of
    // pixels, and with them the thin strokes of the sheet's small text.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QTransform toDevice = painter.transform();
    // The last row and column of tiles reach past the page: what they hold
    // there is not the page's.
    painter.setClipRect(QRectF(QPointF(0, 0), units), Qt::IntersectClip);
    // A square's device pixels: its edges rounded alone, so neighbours share
    // theirs (a tile's scaled drawing rounds its place and its size apart,
    // which leaves a pixel's gap between some tiles).
    auto pixelsOf = [&](const QRectF& target) {
        // The QRect is built from two inclusive corners, hence the minus one on the right and
        // bottom edges.
        const QRectF d = toDevice.mapRect(target);
        return QRect(QPoint(int(std::lround(d.left())), int(std::lround(d.top()))),
                     QPoint(int(std::lround(d.right())) - 1, int(std::lround(d.bottom())) - 1));
    };
    // Unturned and unmirrored: the tiles drawn on whole device pixels.
    const bool upright = toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 && toDevice.m22() > 0;
    for (int row = r0; row < r1; ++row) {
        for (int col = c0; col < c1; ++col) {
            const QRectF target(col * unitsPerTile, row * unitsPerTile, unitsPerTile, unitsPerTile);
            const Key k{plan.CacheKey(), page, level, col, row};
            const QImage* hit = find(k);
            QImage rendered;
            // A null render falls through and is counted as missing like any uncached tile.
            if (!hit && renderMissing) {
                rendered = Tile(plan, page, level, col, row);
                if (!rendered.isNull()) hit = &rendered;
            }
            if (hit) {
                if (upright) {
                    painter.setWorldTransform(QTransform());
                    painter.drawImage(pixelsOf(target), *hit);
                    painter.setWorldTransform(toDevice);
                } else {
                    painter.drawImage(target, *hit);
                }
                continue;
            }
            // A tile that failed before is not listed again, but its square is still filled from
            // the overview below.
            if (!failed_.count(k)) missing_.push_back(k);
            // The overview is looked up once, at the first missing tile. A null overview kept from
            // a failed drawing leaves the squares as they are (white paper under PaintView).
            if (!overviewLooked) {
                overviewLooked = true;
                const auto kept = overviews_.find(std::make_pair(plan.CacheKey(), page));
                if (kept != overviews_.end()) overview = kept->second;
                else if (renderMissing) overview = Overview(plan, page);
                else missingOverview_ = std::make_pair(plan.CacheKey(), page);
            }
            if (!overview.isNull()) fromOverview += pixelsOf(target);
        }
    }
    // fromOverview is in device pixels, so the clip is set under the identity transform before the
    // plan transform returns.
    if (!fromOverview.isEmpty()) {
        // one smoothed drawing of the overview for every missing tile
        // (clipped to their squares), not one for each
        const double oz = double(overview.width()) / units.width();
        const QRectF src(area.left() * oz, area.top() * oz, area.width() * oz, area.height() * oz);
        painter.save();
        painter.setWorldTransform(QTransform());
        painter.setClipRegion(fromOverview, Qt::IntersectClip);
        painter.setTransform(toDevice);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(area, overview, src);
        painter.restore();
    }
    painter.restore();
    // the middle of the view first
    std::sort(missing_.begin(), missing_.end(), [&](const Key& a, const Key& b) {
        auto far = [&](const Key& k) {
            return std::hypot(std::get<3>(k) + 0.5 - centre.x(), std::get<4>(k) + 0.5 - centre.y());
        };
        return far(a) > far(b);  // taken from the back
    });
    return int(missing_.size());
}

// Uses the same tile range as Paint but reads the map directly, so recency is untouched and the
// method stays const.
int TileCache::Missing(const PlanFile& plan, int page, const QRectF& visible, double deviceZoom) const
{
    const QRectF area = visible.intersected(QRectF(QPointF(0, 0), plan.PageUnits(page)));
    if (area.isEmpty()) return 0;
    const int level = LevelFor(deviceZoom);
    const double unitsPerTile = TileSide / ZoomOf(level);
    const int c0 = int(std::floor(area.left() / unitsPerTile)), c1 = int(std::ceil(area.right() / unitsPerTile));
    const int r0 = int(std::floor(area.top() / unitsPerTile)), r1 = int(std::ceil(area.bottom() / unitsPerTile));
    int missing = 0;
    for (int row = r0; row < r1; ++row)
        for (int col = c0; col < c1; ++col) {
            const Key k{plan.CacheKey(), page, level, col, row};
            if (!tiles_.count(k) && !failed_.count(k)) ++missing;
        }
    return missing;
}

// A key of another plan is dropped yet still uses up one of count. A tile whose render fails is
// not marked failed, so it shows up again in the next Paint.
int TileCache::RenderMissing(const PlanFile& plan, int count)
{
    while (count-- > 0 && !missing_.empty()) {
        const Key k = missing_.back();
        missing_.pop_back();
        if (std::get<0>(k) != plan.CacheKey()) continue;
        Tile(plan, std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k));
    }
    return int(missing_.size());
}

// For example, units (10,10,5,5) with topLeft (0,0) at zoom 2 give pixels (20,20,10,10);
// toAlignedRect rounds a fractional edge outward, then the result is held within size.
QRect TileCache::ViewPixels(const QRectF& units, QPointF topLeft, double zoom, QSize size)
{
    if (!(zoom > 0) || !std::isfinite(zoom) || units.isEmpty()) return QRect();
    const QRectF px((units.left() - topLeft.x()) * zoom, (units.top() - topLeft.y()) * zoom, units.width() * zoom,
                    units.height() * zoom);
    const QRectF inside = px.intersected(QRectF(QPointF(0, 0), QSizeF(size)));
    if (inside.isEmpty()) return QRect();
    return inside.toAlignedRect().intersected(QRect(QPoint(0, 0), size));
}

int TileCache::PaintView(QImage& into, const PlanFile& plan, int page, QPointF topLeft, double zoom, const QRect& part,
                         const QColor& background, bool renderMissing)
{
    // Reuses the caller's image when its size and format already fit.
    if (into.size() != part.size() || into.format() != QImage::Format_RGB32)
        into = QImage(part.size(), QImage::Format_RGB32);
    if (into.isNull()) return 0;
    into.fill(background);
    if (!(zoom > 0) || !std::isfinite(zoom)) return 0;
    // Maps a plan point u to (u - topLeft) * zoom - part.topLeft; visible below is the inverse of
    // part.
    QPainter p(&into);
    p.translate(-part.topLeft());
    p.scale(zoom, zoom);
    p.translate(-topLeft);
    // White paper goes down before the tiles, so a square with neither tile nor overview shows
    // white rather than background.
    p.fillRect(QRectF(QPointF(0, 0), plan.PageUnits(page)), Qt::white);
    const QRectF visible(topLeft + QPointF(part.topLeft()) / zoom, QSizeF(part.size()) / zoom);
    return Paint(p, plan, page, visible, zoom, renderMissing);
}

std::vector<QRectF> TileCache::TakeLanded(const PlanFile& plan, int page)
{
    std::vector<QRectF> out;
    for (const auto& [at, units] : landed_)
        if (at.first == plan.CacheKey() && at.second == page) out.push_back(units);
    // Landed areas of other plans or pages are dropped here as well.
    landed_.clear();
    return out;
}

}  // namespace floorplan

namespace floorplan {

// Plans are compared by pointer, not by cache key. wanted_ is rebuilt from the last Paint's list
// each call, keeping its nearest-last order.
void TileCache::RequestMissing(const std::shared_ptr<const PlanFile>& plan, std::function<void(const QString&)> arrived)
{
    if (!plan) return;
    if (plan_ != plan) {
        // another plan: what was asked for the one before lands nowhere
        alive_ = std::make_shared<int>();
        inFlight_.clear();
        requests_ = 0;
        overviewsInFlight_.clear();
        landed_.clear();
    }
    plan_ = plan;
    arrived_ = std::move(arrived);
    wanted_.clear();
    for (const Key& k : missing_)
        if (std::get<0>(k) == plan->CacheKey() && !inFlight_.count(k)) wanted_.push_back(k);
    overviewWanted_.reset();
    if (missingOverview_ && missingOverview_->first == plan->CacheKey() && !overviewsInFlight_.count(*missingOverview_))
        overviewWanted_ = missingOverview_;
    dispatch();
}

// Keys are listed row by row, the order in which the images are expected back; any other count of
// images marks every key of the band failed.
void TileCache::drawTiles(const QByteArray& sha, int page, int level, const QRect& tiles,
                          const std::weak_ptr<const void>& alive)
{
    std::vector<Key> keys;  // every tile of the band, row by row as the drawing is cut
    for (int r = tiles.top(); r <= tiles.bottom(); ++r)
        for (int c = tiles.left(); c <= tiles.right(); ++c) {
            keys.emplace_back(sha, page, level, c, r);
            inFlight_.insert(keys.back());
        }
    ++requests_;
    const QRect region(tiles.x() * TileSide, tiles.y() * TileSide, tiles.width() * TileSide, tiles.height() * TileSide);
    const double unitsPerTile = TileSide / ZoomOf(level);
    const QRectF units(tiles.x() * unitsPerTile, tiles.y() * unitsPerTile, tiles.width() * unitsPerTile,
                       tiles.height() * unitsPerTile);
    RenderTilesLater(plan_, page, ZoomOf(level), region, TileSide, alive,
                     [this, keys, units](const std::vector<QImage>& images, const QString& why) {
                         --requests_;
                         const bool came = images.size() == keys.size();
                         for (std::size_t i = 0; i < keys.size(); ++i) {
                             inFlight_.erase(keys[i]);
                             if (!came) failed_.insert(keys[i]);
                             else if (!find(keys[i])) insert(keys[i], images[i]);
                         }
                         if (came) landed_.emplace_back(PageKey(std::get<0>(keys[0]), std::get<1>(keys[0])), units);
                         // Further drawings are started before the window hears of this one.
                         dispatch();
                         const auto tell = arrived_;  // the call may ask again and replace it
                         if (tell) tell(came ? QString() : why);
                     });
}

void TileCache::dispatch()
{
    const std::weak_ptr<const void> alive = alive_;
    // Band drawings and overviews in flight together stay below InFlight.
    while (plan_ && requests_ + int(overviewsInFlight_.size()) < InFlight &&
           (overviewWanted_ || !wanted_.empty())) {
        if (overviewWanted_) {
            const PageKey ok = *overviewWanted_;
            overviewWanted_.reset();
            // An overview kept already, even a null one, is not drawn again.
            if (overviews_.count(ok)) continue;
            const int page = ok.second;
            const QSizeF u = plan_->PageUnits(page);
            if (u.isEmpty()) continue;
            // Makes the long side OverviewSide pixels: a 792 x 612 page gets 1024/792 ≈ 1.29.
            const double zoom = double(OverviewSide) / std::max(u.width(), u.height());
            overviewsInFlight_.insert(ok);
            // the other readers start and load the plan while the overview is drawn
            PrepareReadersLater(plan_, InFlight - 1);
            RenderLater(plan_, page, zoom, QRect(QPoint(0, 0), plan_->PixelSize(page, zoom)), alive,
                        [this, ok](const QImage& img, const QString& why) {
                            overviewsInFlight_.erase(ok);
                            overviews_[ok] = img;  // null: not asked for again
                            if (!img.isNull() && plan_)
                                landed_.emplace_back(ok, QRectF(QPointF(0, 0), plan_->PageUnits(ok.second)));
                            dispatch();
                            const auto tell = arrived_;  // the call may ask again and replace it
                            if (tell) tell(img.isNull() ? why : QString());
                        });
            continue;
        }
        // a page's first drawing is its overview, alone: a page that cannot
        // be drawn is refused once, not by every reader at the same time
        if (!overviewsInFlight_.empty()) break;
        const Key k = wanted_.back();
        wanted_.pop_back();
        // Keys wanted before can have been cached, sent or failed since.
        if (find(k) || inFlight_.count(k) || failed_.count(k)) continue;
        // The missing tiles of k's page and level split in as many bands as
        // there are readers free, each drawn at once and cut into tiles.
        const auto [sha, page, level, col, row] = k;
        auto same = [&, sha = sha, page = page, level = level](const Key& o) {
            return std::get<1>(o) == page && std::get<2>(o) == level && std::get<0>(o) == sha;
        };
        // The bounding box of every still-wanted tile of k's page and level. Each tile inside it
        // is drawn, including cached ones.
        int c0 = col, c1 = col, r0 = row, r1 = row;
        for (const Key& o : wanted_)
            if (same(o) && !find(o) && !inFlight_.count(o) && !failed_.count(o)) {
                c0 = std::min(c0, std::get<3>(o));
                c1 = std::max(c1, std::get<3>(o));
                r0 = std::min(r0, std::get<4>(o));
                r1 = std::max(r1, std::get<4>(o));
            }
        // For example, a box of 5 columns by 3 rows with 3 readers free gives span 5, bands 3 and
        // width min(2, 64/3) = 2, so the bands are 2, 2 and 1 columns. A tall other side can cut
        // width to 1.
        const bool across = c1 - c0 >= r1 - r0;  // bands of columns when wider than tall
        const int span = across ? c1 - c0 + 1 : r1 - r0 + 1;
        const int other = across ? r1 - r0 + 1 : c1 - c0 + 1;
        const int readersFree = std::max(1, InFlight - requests_ - int(overviewsInFlight_.size()));
        const int bands = std::min(readersFree, span);
        const int width = std::max(1, std::min((span + bands - 1) / bands, MaxDrawingTiles / other));
        for (int b = 0; b < bands; ++b) {
            const int from = (across ? c0 : r0) + b * width;
            const int to = std::min(from + width - 1, across ? c1 : r1);
            // Width rounded up can run past the box: span 4 in 3 bands of 2 leaves the third band
            // empty.
            if (from > to) break;
            const QRect tiles = across ? QRect(QPoint(from, r0), QPoint(to, r1)) : QRect(QPoint(c0, from), QPoint(c1, to));
            drawTiles(sha, page, level, tiles, alive);
        }
        // what the bands cover is not wanted any more
        std::erase_if(wanted_, [&](const Key& o) { return same(o) && inFlight_.count(o); });
    }
}

}  // namespace floorplan
