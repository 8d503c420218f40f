#include "floorplan/pdf_rooms.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <cmath>

#include "floorplan/plan_reader_client.h"
#include "floorplan/room_finder.h"
#include "floorplan/plan_workers.h"
#include "platform/rings.h"
#include "store/session.h"

namespace floorplan {

// A part of a page drawn for finding rooms: its raster and where it lies.
struct PdfRoomsPart {
    QRect region;   // pixels at zoom, from the page's corner
    double zoom = 1;
    std::vector<PlanFile::Word> words;
    std::unique_ptr<RoomRaster> raster;
};

struct RoomsReady {
    QString path;
    QByteArray sha;
    int page = 0;
    double metresPerUnit = 0, doorGapM = 0, zoom = 0;
    std::shared_ptr<const std::vector<PlanFile::Word>> words;
    std::shared_ptr<const PdfRoomsPart> drawn;  // null: the page is too large to be drawn whole
};

namespace {

using Drawn = PdfRoomsPart;

// The part `region` of the page drawn in bands of at most RoomBandPixels
// (the reader never holds a picture larger than that, and each band is a
// drawing within its deadline), its ink read band by band; in the plan
// readers' `lane` (a click's drawing goes before the tiles').
platform::Outcome<std::shared_ptr<Drawn>> draw(const PlanFile& plan, int page, double metresPerUnit, double zoom,
                                               const QRect& region, std::vector<PlanFile::Word> words, double doorGapM,
                                               Lane lane = Lane::Background)
{
    using Result = platform::Outcome<std::shared_ptr<Drawn>>;
    if (region.isEmpty()) return Result::Failed(QStringLiteral("the page cannot be drawn"));
    const int rows = std::max(1, int(RoomBandPixels / std::max(1, region.width())));
    std::vector<std::uint8_t> ink;
    ink.reserve(std::size_t(region.width()) * std::size_t(region.height()));
    for (int y = region.top(); y <= region.bottom(); y += rows) {
        const QRect band(region.left(), y, region.width(), std::min(rows, region.bottom() + 1 - y));
        QString why;
        const QImage img = plan.Render(page, zoom, band, &why, lane);
        if (img.isNull() || img.size() != band.size())
            return Result::Failed(why.isEmpty() ? QStringLiteral("the page cannot be drawn") : why);
        RoomRaster::InkOf(img, ink);
    }
    auto d = std::make_shared<Drawn>();
    d->region = region;
    d->zoom = zoom;
    d->words = std::move(words);
    std::vector<QRectF> boxes;
    for (const PlanFile::Word& w : d->words) {
        const QRectF px(w.box.topLeft() * zoom - QPointF(region.topLeft()), w.box.size() * zoom);
        if (px.intersects(QRectF(0, 0, region.width(), region.height()))) boxes.push_back(px);
    }
    d->raster = std::make_unique<RoomRaster>(std::move(ink), region.size(), boxes, zoom / metresPerUnit, doorGapM);
    return d;
}

// The parts of pages drawn for clicks and the pages' words, kept in the
// session: the next click on the same page at the same scale and door gap
// (the rooms of a floor clicked in a row) finds its room on a part drawn
// already when its window lies inside it. A few parts, the oldest dropped.
struct ClickRasters {
    struct Page {
        QString path;
        QByteArray sha;
        int page = 0;
        std::shared_ptr<const std::vector<PlanFile::Word>> words;
        bool operator==(const Page&) const = default;
    };
    struct Part {
        Page of;
        double zoom = 0, doorGapM = 0, metresPerUnit = 0;
        std::shared_ptr<const Drawn> drawn;
        bool operator==(const Part&) const = default;
    };
    std::vector<Page> pages;
    std::vector<Part> parts;
    bool operator==(const ClickRasters&) const = default;
};
constexpr std::size_t KeptPages = 4, KeptParts = 6;
constexpr double KeptPixels = 64e6;

ClickRasters& clickRasters() { return store::Ses().Part<ClickRasters>(); }

bool samePage(const ClickRasters::Page& a, const PlanFile& plan, int page)
{
    return a.page == page && a.path == plan.Path() && a.sha == plan.Sha256();
}

std::shared_ptr<const std::vector<PlanFile::Word>> pageWords(const PlanFile& plan, int page, Lane lane)
{
    ClickRasters& c = clickRasters();
    for (const ClickRasters::Page& p : c.pages)
        if (samePage(p, plan, page)) return p.words;
    QString why;
    auto words = std::make_shared<const std::vector<PlanFile::Word>>(plan.Words(page, &why, lane));
    if (c.pages.size() >= KeptPages) c.pages.erase(c.pages.begin());
    c.pages.push_back({plan.Path(), plan.Sha256(), page, words});
    return words;
}

// A part drawn already that holds `region` (pixels at zoom).
std::shared_ptr<const Drawn> keptPart(const PlanFile& plan, int page, double metresPerUnit, double zoom,
                                      const QRect& region, double doorGapM)
{
    for (const ClickRasters::Part& p : clickRasters().parts)
        if (samePage(p.of, plan, page) && p.zoom == zoom && p.doorGapM == doorGapM &&
            p.metresPerUnit == metresPerUnit && p.drawn->region.contains(region))
            return p.drawn;
    return nullptr;
}

void keepPart(const PlanFile& plan, int page, double metresPerUnit, double zoom, double doorGapM,
              std::shared_ptr<const Drawn> d)
{
    ClickRasters& c = clickRasters();
    c.parts.push_back({{plan.Path(), plan.Sha256(), page, nullptr}, zoom, doorGapM, metresPerUnit, std::move(d)});
    double pixels = 0;
    for (const ClickRasters::Part& p : c.parts) pixels += double(p.drawn->region.width()) * p.drawn->region.height();
    while (c.parts.size() > 1 && (c.parts.size() > KeptParts || pixels > KeptPixels)) {
        pixels -= double(c.parts.front().drawn->region.width()) * c.parts.front().drawn->region.height();
        c.parts.erase(c.parts.begin());
    }
}

std::optional<FoundRoom> roomIn(const Drawn& d, double metresPerUnit, QPointF click, QString* why)
{
    const QPointF px = click * d.zoom - QPointF(d.region.topLeft());
    const std::optional<RasterRoom> r = d.raster->RoomAt(QPoint(int(std::floor(px.x())), int(std::floor(px.y()))), why);
    if (!r) return std::nullopt;
    auto toUnits = [&](const std::vector<QPointF>& ring) {
        std::vector<QPointF> out;
        out.reserve(ring.size());
        for (const QPointF& p : ring) out.push_back((p + QPointF(d.region.topLeft())) / d.zoom);
        return out;
    };
    const std::vector<QPointF> corners = toUnits(r->corners);
    std::vector<std::vector<QPointF>> holes;
    for (const auto& h : r->holes) holes.push_back(toUnits(h));
    FoundRoom room;
    room.name = RoomNameFromWords(d.words, corners, holes);
    for (const QPointF& p : corners) room.corners.push_back(p * metresPerUnit);
    for (const auto& h : holes) {
        std::vector<QPointF> m;
        for (const QPointF& p : h) m.push_back(p * metresPerUnit);
        room.holes.push_back(std::move(m));
    }
    room.areaM2 = OutlineArea(room.corners, room.holes);
    return room;
}

bool inRoom(const std::vector<QPointF>& corners, const std::vector<std::vector<QPointF>>& holes, QPointF p)
{
    if (!platform::PointInRing(corners, p)) return false;
    for (const auto& h : holes)
        if (platform::PointInRing(h, p)) return false;
    return true;
}

} // namespace

double RoomZoom(double metresPerUnit) { return std::max(MinRoomZoom, RoomPixelsPerMetre * metresPerUnit); }

namespace {

std::optional<QString> roomsRefused(const PlanFile& plan, int page, double metresPerUnit)
{
    if (plan.Kind() != PlanKind::Pdf) return QStringLiteral("rooms are found on PDF plans");
    if (!plan.HasPage(page)) return QStringLiteral("the plan has no page %1").arg(page + 1);
    if (!(metresPerUnit > 0) || !std::isfinite(metresPerUnit)) return QStringLiteral("the plan's scale is not set");
    return std::nullopt;
}

// Whether the page is too large to be drawn whole at the rooms' resolution.
bool tooLargeWhole(const PlanFile& plan, int page, double zoom)
{
    const QSize px = plan.PixelSize(page, zoom);
    return double(px.width()) * double(px.height()) > MaxRoomRasterPixels;
}

}  // namespace

platform::Outcome<std::shared_ptr<const RoomsReady>> MakeRoomsReady(const PlanFile& plan, int page,
                                                                    double metresPerUnit, double doorGapM)
{
    using Result = platform::Outcome<std::shared_ptr<const RoomsReady>>;
    if (const std::optional<QString> why = roomsRefused(plan, page, metresPerUnit)) return Result::Failed(*why);
    auto r = std::make_shared<RoomsReady>();
    r->path = plan.Path();
    r->sha = plan.Sha256();
    r->page = page;
    r->metresPerUnit = metresPerUnit;
    r->doorGapM = doorGapM;
    r->zoom = RoomZoom(metresPerUnit);
    QString why;
    r->words = std::make_shared<const std::vector<PlanFile::Word>>(plan.Words(page, &why));
    if (!tooLargeWhole(plan, page, r->zoom)) {
        const auto d = draw(plan, page, metresPerUnit, r->zoom, QRect(QPoint(0, 0), plan.PixelSize(page, r->zoom)),
                            *r->words, doorGapM);
        if (!d) return Result::Failed(d.Why());
        r->drawn = *d;
    }
    return std::shared_ptr<const RoomsReady>(std::move(r));
}

void KeepRoomsReady(const PlanFile& plan, const std::shared_ptr<const RoomsReady>& ready)
{
    if (!ready || ready->path != plan.Path() || ready->sha != plan.Sha256()) return;
    ClickRasters& c = clickRasters();
    std::erase_if(c.pages, [&](const ClickRasters::Page& p) { return samePage(p, plan, ready->page); });
    if (c.pages.size() >= KeptPages) c.pages.erase(c.pages.begin());
    c.pages.push_back({plan.Path(), plan.Sha256(), ready->page, ready->words});
    if (ready->drawn && !keptPart(plan, ready->page, ready->metresPerUnit, ready->zoom, ready->drawn->region,
                                  ready->doorGapM))
        keepPart(plan, ready->page, ready->metresPerUnit, ready->zoom, ready->doorGapM, ready->drawn);
}

bool RoomsAreReady(const PlanFile& plan, int page, double metresPerUnit, double doorGapM)
{
    if (roomsRefused(plan, page, metresPerUnit)) return false;
    bool words = false;
    for (const ClickRasters::Page& p : clickRasters().pages) words = words || samePage(p, plan, page);
    if (!words) return false;
    const double zoom = RoomZoom(metresPerUnit);
    return tooLargeWhole(plan, page, zoom) ||
           keptPart(plan, page, metresPerUnit, zoom, QRect(QPoint(0, 0), plan.PixelSize(page, zoom)), doorGapM);
}

void MakeRoomsReadyLater(std::shared_ptr<const PlanFile> plan, int page, double metresPerUnit, double doorGapM,
                         std::weak_ptr<const void> alive, std::function<void(const QString& why)> done)
{
    if (!plan) return;
    StartPlanWork([plan = std::move(plan), page, metresPerUnit, doorGapM, alive = std::move(alive),
                                          done = std::make_shared<std::function<void(const QString&)>>(std::move(done))] {
        if (alive.expired()) return;  // the asker went before the work started
        auto ready = std::make_shared<platform::Outcome<std::shared_ptr<const RoomsReady>>>(
            MakeRoomsReady(*plan, page, metresPerUnit, doorGapM));
        QObject* app = QCoreApplication::instance();
        if (!app) return;
        // kept and told in the main thread, whose session keeps it
        QMetaObject::invokeMethod(
            app,
            [plan, ready, alive, done] {
                if (!alive.lock()) return;
                if (*ready) KeepRoomsReady(*plan, **ready);
                if (*done) (*done)(*ready ? QString() : ready->Why());
            },
            Qt::QueuedConnection);
    });
}

QString RoomNameFromWords(const std::vector<PlanFile::Word>& words, const std::vector<QPointF>& corners,
                          const std::vector<std::vector<QPointF>>& holes)
{
    std::vector<const PlanFile::Word*> inside;
    for (const PlanFile::Word& w : words)
        if (inRoom(corners, holes, w.box.center())) inside.push_back(&w);
    std::stable_sort(inside.begin(), inside.end(), [](const PlanFile::Word* a, const PlanFile::Word* b) {
        const double line = std::max(a->box.height(), b->box.height()) / 2;
        if (std::abs(a->box.center().y() - b->box.center().y()) > line) return a->box.center().y() < b->box.center().y();
        return a->box.left() < b->box.left();
    });
    QStringList parts;
    for (const PlanFile::Word* w : inside) parts << w->text;
    return parts.join(QLatin1Char(' '));
}

platform::Outcome<FoundRoom> FindPdfRoom(const PlanFile& plan, int page, double metresPerUnit, QPointF click, double doorGapM)
{
    using Result = platform::Outcome<FoundRoom>;
    if (plan.Kind() != PlanKind::Pdf) return Result::Failed(QStringLiteral("rooms are found on PDF plans"));
    if (!plan.HasPage(page)) return Result::Failed(QStringLiteral("the plan has no page %1").arg(page + 1));
    if (!(metresPerUnit > 0) || !std::isfinite(metresPerUnit))
        return Result::Failed(QStringLiteral("the plan's scale is not set"));
    const double zoom = RoomZoom(metresPerUnit);
    const QSize pagePx = plan.PixelSize(page, zoom);
    const QRect whole(QPoint(0, 0), pagePx);
    // (the user waits for the click: its drawings go before the tiles')
    const std::shared_ptr<const std::vector<PlanFile::Word>> words = pageWords(plan, page, Lane::Click);
    // A window round the click first; the whole page (as large as may be
    // drawn) when the room runs past it.
    const int half = int(std::ceil(ClickWindowM / metresPerUnit * zoom));
    const QPoint at(int(click.x() * zoom), int(click.y() * zoom));
    QRect window = QRect(at - QPoint(half, half), at + QPoint(half, half)).intersected(whole);
    for (int attempt = 0; attempt < 2; ++attempt) {
        double z = zoom;
        QRect region = window;
        if (attempt == 1) {
            const double pixels = double(pagePx.width()) * double(pagePx.height());
            if (pixels > MaxRoomRasterPixels) z = zoom * std::sqrt(MaxRoomRasterPixels / pixels);
            region = QRect(QPoint(0, 0), plan.PixelSize(page, z));
        }
        if (region.isEmpty() || !region.contains(QPoint(int(click.x() * z), int(click.y() * z))))
            return Result::Failed(QStringLiteral("the click is off the page"));
        std::shared_ptr<const Drawn> d = keptPart(plan, page, metresPerUnit, z, region, doorGapM);
        if (!d) {
            const auto drawn = draw(plan, page, metresPerUnit, z, region, *words, doorGapM, Lane::Click);
            if (!drawn) return Result::Failed(drawn.Why());
            d = *drawn;
            keepPart(plan, page, metresPerUnit, z, doorGapM, d);
        }
        QString why;
        if (std::optional<FoundRoom> room = roomIn(*d, metresPerUnit, click, &why)) return *room;
        const bool cutOff = why.startsWith(QLatin1String("no closed room")) && d->region != QRect(QPoint(0, 0), pagePx);
        if (!cutOff || attempt == 1) return Result::Failed(why);
    }
    return Result::Failed(QStringLiteral("no closed room around the click"));
}

platform::Outcome<RoomsRead> ListPdfRooms(const PlanFile& plan, int page, double metresPerUnit, double doorGapM)
{
    using Result = platform::Outcome<RoomsRead>;
    if (plan.Kind() != PlanKind::Pdf) return Result::Failed(QStringLiteral("rooms are found on PDF plans"));
    if (!plan.HasPage(page)) return Result::Failed(QStringLiteral("the plan has no page %1").arg(page + 1));
    if (!(metresPerUnit > 0) || !std::isfinite(metresPerUnit))
        return Result::Failed(QStringLiteral("the plan's scale is not set"));
    QString why;
    std::vector<PlanFile::Word> words = plan.Words(page, &why);
    if (words.empty())
        return Result::Failed(why.isEmpty() ? QStringLiteral("page %1 has no words to find rooms by").arg(page + 1) : why);
    double zoom = RoomZoom(metresPerUnit);
    const QSize full = plan.PixelSize(page, zoom);
    const double pixels = double(full.width()) * double(full.height());
    if (pixels > MaxRoomRasterPixels) zoom *= std::sqrt(MaxRoomRasterPixels / pixels);
    const auto d = draw(plan, page, metresPerUnit, zoom, QRect(QPoint(0, 0), plan.PixelSize(page, zoom)), words, doorGapM);
    if (!d) return Result::Failed(d.Why());
    RoomsRead out;
    // In reading order, so a room's first word finds it.
    std::vector<const PlanFile::Word*> order;
    for (const PlanFile::Word& w : words) order.push_back(&w);
    std::stable_sort(order.begin(), order.end(), [](const PlanFile::Word* a, const PlanFile::Word* b) {
        return a->box.top() < b->box.top() || (a->box.top() == b->box.top() && a->box.left() < b->box.left());
    });
    for (const PlanFile::Word* w : order) {
        const QPointF c = w->box.center() * metresPerUnit;
        bool known = false;
        for (const FoundRoom& r : out.rooms)
            if (inRoom(r.corners, r.holes, c)) {
                known = true;
                break;
            }
        if (known) continue;
        QString none;
        if (std::optional<FoundRoom> room = roomIn(**d, metresPerUnit, w->box.center(), &none))
            out.rooms.push_back(std::move(*room));
    }
    return out;
}

} // namespace floorplan
