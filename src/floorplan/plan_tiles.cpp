#include "floorplan/plan_tiles.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "floorplan/plan_file.h"
#include "floorplan/plan_render_later.h"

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
    // drawings under way land nowhere
    alive_ = std::make_shared<int>();
    plan_.reset();
    arrived_ = nullptr;
    wanted_.clear();
    overviewWanted_.reset();
    missingOverview_.reset();
    inFlight_.clear();
    overviewsInFlight_.clear();
    failed_.clear();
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
    missingOverview_.reset();
    const QSizeF units = plan.PageUnits(page);
    const QRectF area = visible.intersected(QRectF(QPointF(0, 0), units));
    if (area.isEmpty()) return 0;
    const int level = LevelFor(deviceZoom);
    const double zoom = ZoomOf(level);
    const double unitsPerTile = TileSide / zoom;
    const int c0 = int(std::floor(area.left() / unitsPerTile)), c1 = int(std::ceil(area.right() / unitsPerTile));
    const int r0 = int(std::floor(area.top() / unitsPerTile)), r1 = int(std::ceil(area.bottom() / unitsPerTile));
    QImage overview;
    bool overviewLooked = false;
    const QPointF centre = area.center() / unitsPerTile;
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
            if (!failed_.count(k)) missing_.push_back(k);
            if (!overviewLooked) {
                overviewLooked = true;
                const auto kept = overviews_.find(std::make_pair(plan.Sha256(), page));
                if (kept != overviews_.end()) overview = kept->second;
                else if (renderMissing) overview = Overview(plan, page);
                else missingOverview_ = std::make_pair(plan.Sha256(), page);
            }
            if (overview.isNull()) continue;
            const double oz = double(overview.width()) / units.width();
            const QRectF src(target.left() * oz, target.top() * oz, target.width() * oz, target.height() * oz);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(target, overview, src);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        }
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

namespace floorplan {

void TileCache::RequestMissing(const std::shared_ptr<const PlanFile>& plan, std::function<void(const QString&)> arrived)
{
    if (!plan) return;
    if (plan_ != plan) {
        // another plan: what was asked for the one before lands nowhere
        alive_ = std::make_shared<int>();
        inFlight_.clear();
        overviewsInFlight_.clear();
    }
    plan_ = plan;
    arrived_ = std::move(arrived);
    wanted_.clear();
    for (const Key& k : missing_)
        if (std::get<0>(k) == plan->Sha256() && !inFlight_.count(k)) wanted_.push_back(k);
    overviewWanted_.reset();
    if (missingOverview_ && missingOverview_->first == plan->Sha256() && !overviewsInFlight_.count(*missingOverview_))
        overviewWanted_ = missingOverview_;
    dispatch();
}

void TileCache::dispatch()
{
    const std::weak_ptr<const void> alive = alive_;
    while (plan_ && int(inFlight_.size() + overviewsInFlight_.size()) < InFlight &&
           (overviewWanted_ || !wanted_.empty())) {
        if (overviewWanted_) {
            const PageKey ok = *overviewWanted_;
            overviewWanted_.reset();
            if (overviews_.count(ok)) continue;
            const int page = ok.second;
            const QSizeF u = plan_->PageUnits(page);
            if (u.isEmpty()) continue;
            const double zoom = double(OverviewSide) / std::max(u.width(), u.height());
            overviewsInFlight_.insert(ok);
            RenderLater(plan_, page, zoom, QRect(QPoint(0, 0), plan_->PixelSize(page, zoom)), alive,
                        [this, ok](const QImage& img, const QString& why) {
                            overviewsInFlight_.erase(ok);
                            overviews_[ok] = img;  // null: not asked for again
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
        if (find(k) || inFlight_.count(k) || failed_.count(k)) continue;
        inFlight_.insert(k);
        const QRect r(std::get<3>(k) * TileSide, std::get<4>(k) * TileSide, TileSide, TileSide);
        RenderLater(plan_, std::get<1>(k), ZoomOf(std::get<2>(k)), r, alive,
                    [this, k](const QImage& img, const QString& why) {
                        inFlight_.erase(k);
                        if (img.isNull()) failed_.insert(k);
                        else insert(k, img);
                        dispatch();
                        const auto tell = arrived_;  // the call may ask again and replace it
                        if (tell) tell(img.isNull() ? why : QString());
                    });
    }
}

}  // namespace floorplan
