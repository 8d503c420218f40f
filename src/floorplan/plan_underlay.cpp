#include "floorplan/plan_underlay.h"

#include <QColorSpace>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "planfile/reader/plan_grey.h"
#include "floorplan/plan_render_later.h"
#include "planfile/reader/plan_workers.h"

#include "store/program_settings.h"
#include "store/session.h"

namespace floorplan {

namespace {

// The session's part: the pictures made from one plan file (by its SHA-256).
struct UnderlayCache {
    QByteArray sha256;
    // a room's picture: page, x, y, turn, scale, L, W, width, height; a whole
    // page's: page, 0, 0, -1, 0, 0, 0, width, 0; then whom it is for
    using Key = std::tuple<int, double, double, int, double, double, double, int, int, UnderlayFor>;
    std::map<Key, QImage> pictures;
    std::set<Key> drawing;  // being drawn off the window's thread
    // drawn off the window's thread for a printout (PrepareUnderlays), taken
    // by KeptRoomUnderlay
    std::map<Key, std::shared_future<QImage>> pending;
    bool operator==(const UnderlayCache& o) const
    {
        if (sha256 != o.sha256 || pictures.size() != o.pictures.size() || drawing != o.drawing ||
            pending.size() != o.pending.size())
            return false;
        return std::equal(pending.begin(), pending.end(), o.pending.begin(),
                          [](const auto& a, const auto& b) { return a.first == b.first; });
    }
};
UnderlayCache& cache() { return store::Ses().Part<UnderlayCache>(); }

constexpr std::size_t MaxPictures = 64;

// The picture kept for `k` from `file`; nullptr when there is none.
const QImage* kept(const PlanFile& file, const UnderlayCache::Key& k)
{
    UnderlayCache& c = cache();
    if (c.sha256 != file.CacheKey()) {
        c.pictures.clear();
        c.drawing.clear();
        c.pending.clear();  // a drawing under way ends unasked for
        c.sha256 = file.CacheKey();
    }
    const auto hit = c.pictures.find(k);
    return hit == c.pictures.end() ? nullptr : &hit->second;
}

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

namespace {

} // namespace

QImage GreyedAndLightened(QImage picture)
{
    if (picture.isNull()) return {};
    if (picture.format() == QImage::Format_Grayscale8) {
        // grey already: lightened in its own pixels when nothing else holds them
        MapGreys(picture, LightenedGreys());
        return picture;
    }
    return MappedGrey8(picture, LightenedGreys());
}

platform::Shapes GreyedAndLightened(platform::Shapes shapes)
{
    std::unordered_map<QRgb, QRgb> greys;
    const auto colour = [&](const QColor& c) {
        const QRgb opaque = c.rgb() | 0xff000000u;
        auto it = greys.find(opaque);
        if (it == greys.end()) {
            QImage one(1, 1, QImage::Format_RGB32);
            one.setPixel(0, 0, opaque);
            it = greys.emplace(opaque, GreyedAndLightened(one).pixel(0, 0)).first;
        }
        QColor out = QColor::fromRgb(it->second);
        out.setAlpha(c.alpha());
        return out;
    };
    const auto picture = [](const QImage& img) {
        if (!img.hasAlphaChannel()) return GreyedAndLightened(img);
        // the greys of the colours themselves, then the picture's transparency over them
        const QImage alpha = img.convertToFormat(QImage::Format_ARGB32);
        const QImage grey = GreyedAndLightened(alpha.convertToFormat(QImage::Format_RGB32));
        if (grey.isNull()) return grey;
        QImage out = grey.convertToFormat(QImage::Format_ARGB32);
        if (out.isNull() || alpha.isNull()) return grey;
        for (int y = 0; y < out.height(); ++y) {
            QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
            const QRgb* a = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
            for (int x = 0; x < out.width(); ++x) o[x] = (o[x] & 0x00ffffffu) | (a[x] & 0xff000000u);
        }
        return out;
    };
    return platform::Recoloured(std::move(shapes), colour, picture);
}

namespace {

// The part of the page under the room: the zoom and the region at it
// (nullopt: none, see RoomUnderlay).
struct RoomPart {
    double zoom = 0;
    QRect region;
};
std::optional<RoomPart> roomPart(const PlanFile& plan, const Placement& place, double feetPerUnit, double L, double W,
                                 QSize pixels)
{
    if (!(feetPerUnit > 0) || !(L > 0) || !(W > 0) || pixels.isEmpty() || !plan.HasPage(place.page)) return {};
    // pixels a plan unit, the same across and down (the picture has the room's proportions)
    const double zoom = pixels.width() / (L / feetPerUnit);
    if (!(zoom > 0) || !std::isfinite(zoom) || zoom > 1000) return {};
    const QRectF room = RoomOnPlan(place, feetPerUnit, L, W);
    const double left = room.left() * zoom, top = room.top() * zoom;
    if (!(std::abs(left) < 1e9) || !(std::abs(top) < 1e9)) return {};
    // a room turned a quarter lies across the page the other way
    const bool upright = place.turn == 90 || place.turn == 270;
    const QRect region(QPoint(int(std::lround(left)), int(std::lround(top))), upright ? pixels.transposed() : pixels);
    if (region.width() > MaxRenderSide || region.height() > MaxRenderSide) return {};
    return RoomPart{zoom, region};
}

// The page's part turned back so the room's length runs to the right,
// greyed and lightened (a picture for paper comes so).
QImage finishedRoom(QImage picture, int turn, UnderlayFor medium)
{
    if (picture.isNull()) return {};  // a room lying wholly off its page: no plan under it
    if (turn != 0) picture = picture.transformed(QTransform().rotate(-turn));
    return medium == UnderlayForPaper ? picture : GreyedAndLightened(std::move(picture));
}

UnderlayCache::Key roomKey(const Placement& place, double feetPerUnit, double L, double W, QSize pixels,
                           UnderlayFor medium)
{
    return {place.page, place.origin.x(), place.origin.y(), place.turn, feetPerUnit, L, W, pixels.width(),
            pixels.height(), medium};
}

QImage renderFor(const PlanFile& plan, int page, double zoom, const QRect& region, UnderlayFor medium)
{
    return medium == UnderlayForPaper ? plan.RenderForPaper(page, zoom, region) : plan.Render(page, zoom, region);
}

}  // namespace

QImage RoomUnderlay(const PlanFile& plan, const Placement& place, double feetPerUnit, double L, double W, QSize pixels,
                    UnderlayFor medium)
{
    const std::optional<RoomPart> part = roomPart(plan, place, feetPerUnit, L, W, pixels);
    if (!part) return {};
    return finishedRoom(renderFor(plan, place.page, part->zoom, part->region, medium), place.turn, medium);
}

QImage KeptRoomUnderlay(const PlanFile& plan, const Placement& place, double feetPerUnit, double L, double W,
                        QSize pixels, UnderlayFor medium)
{
    const UnderlayCache::Key key = roomKey(place, feetPerUnit, L, W, pixels, medium);
    if (const QImage* hit = kept(plan, key)) return *hit;
    UnderlayCache& c = cache();
    if (const auto under = c.pending.find(key); under != c.pending.end()) {
        const std::shared_future<QImage> made = under->second;
        c.pending.erase(under);
        try {
            return *keep(key, made.get());
        } catch (const std::future_error&) {
            // the workers ended before they drew it: drawn here
        }
    }
    return *keep(key, RoomUnderlay(plan, place, feetPerUnit, L, W, pixels, medium));
}

QImage KeptRoomUnderlayLater(const std::shared_ptr<const PlanFile>& plan, const Placement& place, double feetPerUnit,
                             double L, double W, QSize pixels, std::function<void()> ready)
{
    if (!plan) return {};
    const UnderlayCache::Key key = roomKey(place, feetPerUnit, L, W, pixels, UnderlayForScreen);
    if (const QImage* hit = kept(*plan, key)) return *hit;
    const std::optional<RoomPart> part = roomPart(*plan, place, feetPerUnit, L, W, pixels);
    if (!part) return *keep(key, QImage());
    if (!cache().drawing.insert(key).second) return {};  // asked for already
    const QByteArray sha = plan->CacheKey();
    const int turn = place.turn;
    RenderLater(plan, place.page, part->zoom, part->region, plan,
                [key, sha, turn, ready = std::move(ready)](const QImage& picture, const QString&) {
                    UnderlayCache& c = cache();
                    c.drawing.erase(key);
                    if (c.sha256 != sha) return;  // another plan is open now
                    const QImage* made = keep(key, finishedRoom(picture, turn, UnderlayForScreen));
                    if (ready && !made->isNull()) ready();
                });
    return {};
}

QImage ZoneUnderlayImage(const PlanFile& file, const PlanRecord& plan, int zone, double L, double W, int pixelsAlong)
{
    const auto at = plan.zones.find(zone);
    if (at == plan.zones.end() || !(L > 0) || !(W > 0) || pixelsAlong < 1) return {};
    // exactly pixelsAlong by the width's share of them
    const int across = std::max(1, int(std::lround(std::min(pixelsAlong * W / L, 1e6))));
    return KeptRoomUnderlay(file, at->second, plan.feetPerUnit, L, W, QSize(pixelsAlong, across), UnderlayForPaper);
}

arrays::PlanLayer RoomPictureLayer(const QImage& picture, double L, double W)
{
    return [picture, L, W](platform::Drawing& d, const arrays::PlanTransform& t) {
        double x = t.X(0), y = t.Y(0), w = t.X(L) - x, h = t.Y(W) - y;
        QImage shown = picture;
        if (w < 0 || h < 0) shown = picture.mirrored(w < 0, h < 0);
        if (w < 0) x += w, w = -w;
        if (h < 0) y += h, h = -h;
        d.PaintPicture(shown, x, y, w, h);
    };
}

QImage PageUnderlayImage(const PlanFile& file, int page, int pixelsWide)
{
    const QSizeF units = file.PageUnits(page);
    if (!file.HasPage(page) || !(units.width() > 0) || pixelsWide < 1) return {};
    const UnderlayCache::Key key{page, 0, 0, -1, 0, 0, 0, pixelsWide, 0, UnderlayForPaper};
    if (const QImage* hit = kept(file, key)) return *hit;
    const double zoom = double(pixelsWide) / units.width();
    const QRect region(QPoint(0, 0), file.PixelSize(page, zoom));
    if (region.width() > MaxRenderSide || region.height() > MaxRenderSide) return {};
    QImage picture = file.RenderForPaper(page, zoom, region);
    if (picture.isNull()) return {};
    return *keep(key, std::move(picture));
}

namespace {

// What zone z's printed underlay is drawn from: its plan file, its place on
// it, the room's size in feet and the picture's size.
struct PrintedRoom {
    std::shared_ptr<const PlanFile> file;
    Placement place;
    double feetPerUnit = 0;
    double L = 0, W = 0;
    QSize pixels;
};

std::optional<PrintedRoom> printedRoom(const store::ProjectRecord& wk, int z)
{
    if (z < 1 || z > store::MaxZones) return std::nullopt;
    const std::optional<PlanRecord> plan = PlanOf(wk);
    if (!plan || !plan->zones.count(z) || !PrintedUnderlayOn()) return std::nullopt;
    const double L = wk.RoomLeng[z], W = wk.RoomWidth[z];
    if (L < 1 || W < 1) return std::nullopt;
    std::shared_ptr<const PlanFile> file = OpenedPlan(*plan);
    if (!file) return std::nullopt;
    // the printed plan is 9000 twips (6.25 in) along the room's length,
    // exactly that many pixels by the width's share of them (ZoneUnderlayImage)
    const int along = int(std::lround(9000.0 / 1440.0 * UnderlayDpi));
    const int across = std::max(1, int(std::lround(std::min(along * W / L, 1e6))));
    return PrintedRoom{std::move(file), plan->zones.at(z), plan->feetPerUnit, L, W, QSize(along, across)};
}

}  // namespace

std::optional<arrays::PlanLayer> PrintedUnderlay(const store::ProjectRecord& wk, int z)
{
    const std::optional<PrintedRoom> room = printedRoom(wk, z);
    if (!room) return std::nullopt;
    const QImage picture = KeptRoomUnderlay(*room->file, room->place, room->feetPerUnit, room->L, room->W,
                                            room->pixels, UnderlayForPaper);
    if (picture.isNull()) return std::nullopt;
    return RoomPictureLayer(picture, room->L, room->W);
}

void PrepareUnderlays(const store::ProjectRecord& wk, const std::vector<int>& zones)
{
    for (const int z : zones) {
        const std::optional<PrintedRoom> room = printedRoom(wk, z);
        if (!room) continue;
        const UnderlayCache::Key key =
            roomKey(room->place, room->feetPerUnit, room->L, room->W, room->pixels, UnderlayForPaper);
        if (kept(*room->file, key) || cache().pending.count(key)) continue;
        auto draw = std::make_shared<std::packaged_task<QImage()>>(
            [r = *room] { return RoomUnderlay(*r.file, r.place, r.feetPerUnit, r.L, r.W, r.pixels, UnderlayForPaper); });
        cache().pending.emplace(key, draw->get_future().share());
        StartPlanWork([draw] { (*draw)(); });
    }
}

}  // namespace floorplan
