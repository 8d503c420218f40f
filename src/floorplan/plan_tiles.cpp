#include "floorplan/plan_tiles.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "floorplan/plan_file.h"

namespace floorplan {

namespace {
constexpr int MinLevel = -40;  // 2^-10 pixels a unit
constexpr int MaxLevel = 40;   // 2^10
}  // namespace

int TileCache::LevelFor(double zoom)
{
    if (!(zoom > 0) || !std::isfinite(zoom)) return 0;
    const int level = int(std::ceil(std::log2(zoom) * 4 - 1e-9));
    return std::clamp(level, MinLevel, MaxLevel);
}

double TileCache::ZoomOf(int level) { return std::exp2(level / 4.0); }

const QImage* TileCache::find(const Key& k)
{
    const auto it = tiles_.find(k);
    if (it == tiles_.end()) return nullptr;
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return &it->second.image;
}

void TileCache::insert(const Key& k, QImage image)
{
    const qint64 size = image.sizeInBytes();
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
}

QImage TileCache::Tile(const PlanFile& plan, int page, int level, int col, int row)
{
    const Key k{plan.Sha256(), page, level, col, row};
    if (const QImage* hit = find(k)) return *hit;
    const QRect r(col * TileSide, row * TileSide, TileSide, TileSide);
    QImage img = plan.Render(page, ZoomOf(level), r);
    if (img.isNull()) return img;
    insert(k, img);
    return img;
}

QImage TileCache::Overview(const PlanFile& plan, int page)
{
    const auto key = std::make_pair(plan.Sha256(), page);
    const auto it = overviews_.find(key);
    if (it != overviews_.end()) return it->second;
    QImage img = plan.Thumbnail(page, OverviewSide);
    overviews_[key] = img;
    return img;
}

int TileCache::Paint(QPainter& painter, const PlanFile& plan, int page, const QRectF& visible, double deviceZoom,
                     bool renderMissing)
{
    missing_.clear();
    const QSizeF units = plan.PageUnits(page);
    const QRectF area = visible.intersected(QRectF(QPointF(0, 0), units));
    if (area.isEmpty()) return 0;
    const int level = LevelFor(deviceZoom);
    const double zoom = ZoomOf(level);
    const double unitsPerTile = TileSide / zoom;
    const int c0 = int(std::floor(area.left() / unitsPerTile)), c1 = int(std::ceil(area.right() / unitsPerTile));
    const int r0 = int(std::floor(area.top() / unitsPerTile)), r1 = int(std::ceil(area.bottom() / unitsPerTile));
    QImage overview;
    painter.save();
    // Tiles are scaled down by less than 2^(1/4): drawn without filtering
    // (a tenth of the time); the overview, scaled up, is smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int row = r0; row < r1; ++row) {
        for (int col = c0; col < c1; ++col) {
            const QRectF target(col * unitsPerTile, row * unitsPerTile, unitsPerTile, unitsPerTile);
            const Key k{plan.Sha256(), page, level, col, row};
            const QImage* hit = find(k);
            QImage rendered;
            if (!hit && renderMissing) {
                rendered = Tile(plan, page, level, col, row);
                if (!rendered.isNull()) hit = &rendered;
            }
            if (hit) {
                painter.drawImage(target, *hit);
                continue;
            }
            missing_.push_back(k);
            if (overview.isNull()) overview = Overview(plan, page);
            if (overview.isNull()) continue;
            const double oz = double(overview.width()) / units.width();
            const QRectF src(target.left() * oz, target.top() * oz, target.width() * oz, target.height() * oz);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(target, overview, src);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        }
    }
    painter.restore();
    return int(missing_.size());
}

int TileCache::RenderMissing(const PlanFile& plan, int count)
{
    while (count-- > 0 && !missing_.empty()) {
        const Key k = missing_.back();
        missing_.pop_back();
        if (std::get<0>(k) != plan.Sha256()) continue;
        Tile(plan, std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k));
    }
    return int(missing_.size());
}

}  // namespace floorplan
