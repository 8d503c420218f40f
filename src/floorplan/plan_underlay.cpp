#include "floorplan/plan_underlay.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "store/program_settings.h"
#include "store/session.h"

namespace floorplan {

namespace {

// The session's part: the plan file opened last and the pictures made from it.
struct UnderlayCache {
    std::shared_ptr<const PlanFile> file;
    QString path;
    qint64 size = -1;
    QDateTime modified;
    // zone picture: zone, page, x, y, turn, scale, L, W, pixels; page picture: zone -1
    using Key = std::tuple<int, int, double, double, int, double, double, double, int>;
    std::map<Key, QImage> pictures;
    bool operator==(const UnderlayCache& o) const
    {
        return file == o.file && path == o.path && size == o.size && modified == o.modified &&
               pictures.size() == o.pictures.size();
    }
};
UnderlayCache& cache() { return store::Ses().Part<UnderlayCache>(); }

constexpr std::size_t MaxPictures = 64;

const QImage* keep(const UnderlayCache::Key& k, QImage picture)
{
    UnderlayCache& c = cache();
    if (c.pictures.size() >= MaxPictures) c.pictures.clear();
    return &(c.pictures[k] = std::move(picture));
}

} // namespace

QString UnderlaySettingKey() { return QStringLiteral("floorplan.underlay"); }
bool PrintedUnderlayOn() { return store::Settings().Flag(UnderlaySettingKey(), true); }
void SetPrintedUnderlayOn(bool on)
{
    // on is the program's own value: nothing is written for it
    if (on) store::Settings().Remove(UnderlaySettingKey());
    else store::Settings().SetFlag(UnderlaySettingKey(), false);
}

QImage GreyedAndLightened(const QImage& picture)
{
    if (picture.isNull()) return {};
    QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    uchar table[256];
    for (int g = 0; g < 256; ++g) table[g] = uchar(std::lround(255.0 - (255.0 - g) * UnderlayDarkness));
    for (int y = 0; y < grey.height(); ++y) {
        uchar* line = grey.scanLine(y);
        for (int x = 0; x < grey.width(); ++x) line[x] = table[line[x]];
    }
    return grey;
}

std::shared_ptr<const PlanFile> OpenedPlan(const PlanRecord& plan, QString* reason)
{
    UnderlayCache& c = cache();
    const QFileInfo info(plan.path);
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime modified = info.lastModified();
    if (!(c.file && c.path == plan.path && c.size == size && c.modified == modified)) {
        c = UnderlayCache{};
        QString why;
        std::unique_ptr<PlanFile> f = plan.path.isEmpty() ? nullptr : PlanFile::Open(plan.path, &why);
        if (!f) {
            if (reason) *reason = why.isEmpty() ? QStringLiteral("The project has no floor plan file.") : why;
            return nullptr;
        }
        c.file = std::move(f);
        c.path = plan.path;
        c.size = size;
        c.modified = modified;
    }
    if (!plan.sha256Hex.isEmpty() && HexOf(c.file->Sha256()) != plan.sha256Hex) {
        if (reason) *reason = CheckPlanLink(plan).note;
        return nullptr;
    }
    return c.file;
}

QImage ZoneUnderlayImage(const PlanFile& file, const PlanRecord& plan, int zone, double L, double W, int pixelsAlong)
{
    const auto at = plan.zones.find(zone);
    if (at == plan.zones.end() || !(L > 0) || !(W > 0) || !(plan.feetPerUnit > 0) || pixelsAlong < 1) return {};
    const Placement& place = at->second;
    if (!file.HasPage(place.page)) return {};
    const UnderlayCache::Key key{zone,           place.page, place.origin.x(), place.origin.y(), place.turn,
                                 plan.feetPerUnit, L,         W,                pixelsAlong};
    if (const auto hit = cache().pictures.find(key); hit != cache().pictures.end()) return hit->second;

    // the room on the plan, and the zoom that gives it pixelsAlong pixels along its length
    const QRectF room = RoomToPlan(place, plan.feetPerUnit).mapRect(QRectF(0, 0, L, W));
    const double lengthUnits = L / plan.feetPerUnit;
    const double zoom = double(pixelsAlong) / lengthUnits;
    // exactly pixelsAlong by the width's share of them, whatever the turn
    const int across = std::max(1, int(std::lround(pixelsAlong * W / L)));
    const bool upright = place.turn == 90 || place.turn == 270;
    const QPoint corner(int(std::lround(room.left() * zoom)), int(std::lround(room.top() * zoom)));
    const QRect region(corner, upright ? QSize(across, pixelsAlong) : QSize(pixelsAlong, across));
    if (region.isEmpty() || region.width() > MaxRenderSide || region.height() > MaxRenderSide) return {};
    QImage picture = file.Render(place.page, zoom, region);
    if (picture.isNull()) {
        // a room lying wholly off its page: no plan under it
        return {};
    }
    // turned back so the room's length runs to the right
    if (place.turn != 0) picture = picture.transformed(QTransform().rotate(-place.turn));
    return *keep(key, GreyedAndLightened(picture));
}

QImage PageUnderlayImage(const PlanFile& file, int page, int pixelsWide)
{
    const QSizeF units = file.PageUnits(page);
    if (!file.HasPage(page) || !(units.width() > 0) || pixelsWide < 1) return {};
    const UnderlayCache::Key key{-1, page, 0, 0, 0, 0, 0, 0, pixelsWide};
    if (const auto hit = cache().pictures.find(key); hit != cache().pictures.end()) return hit->second;
    const double zoom = double(pixelsWide) / units.width();
    const QRect region(QPoint(0, 0), file.PixelSize(page, zoom));
    if (region.width() > MaxRenderSide || region.height() > MaxRenderSide) return {};
    const QImage picture = file.Render(page, zoom, region);
    if (picture.isNull()) return {};
    return *keep(key, GreyedAndLightened(picture));
}

std::optional<arrays::PlanLayer> PrintedUnderlay(const store::ProjectRecord& wk, int z)
{
    if (z < 1 || z > store::MaxZones) return std::nullopt;
    const std::optional<PlanRecord> plan = PlanOf(wk);
    if (!plan || !plan->zones.count(z) || !PrintedUnderlayOn()) return std::nullopt;
    const double L = wk.RoomLeng[z], W = wk.RoomWidth[z];
    if (L < 1 || W < 1) return std::nullopt;
    const std::shared_ptr<const PlanFile> file = OpenedPlan(*plan);
    if (!file) return std::nullopt;
    // the printed plan is 9000 twips (6.25 in) along the room's length
    const int pixels = int(std::lround(9000.0 / 1440.0 * UnderlayDpi));
    QImage picture = ZoneUnderlayImage(*file, *plan, z, L, W, pixels);
    if (picture.isNull()) return std::nullopt;
    return arrays::PlanLayer([picture, L, W](platform::Drawing& d, const arrays::PlanTransform& t) {
        // a page that mirrors the room mirrors its plan too
        double x = t.X(0), y = t.Y(0), w = t.X(L) - x, h = t.Y(W) - y;
        QImage shown = picture;
        if (w < 0 || h < 0) shown = picture.mirrored(w < 0, h < 0);
        if (w < 0) x += w, w = -w;
        if (h < 0) y += h, h = -h;
        d.PaintPicture(shown, x, y, w, h);
    });
}

}  // namespace floorplan
