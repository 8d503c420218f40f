#include "floorplan/pdf_rooms.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <tuple>

#include "planfile/reader/plan_reader_client.h"
#include "floorplan/room_finder.h"
#include "planfile/reader/plan_workers.h"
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
// A drawing whose asker went (`alive` expired) stops before its next band.
const QString AskerGone = QStringLiteral("the window that asked is closed");

// The ink of `region` of the page, read band by band.
platform::Outcome<std::vector<std::uint8_t>> inkOf(const PlanFile& plan, int page, double zoom, const QRect& region,
                                                   Lane lane, const std::weak_ptr<const void>* alive)
{
    using Result = platform::Outcome<std::vector<std::uint8_t>>;
    if (region.isEmpty()) return Result::Failed(QStringLiteral("the page cannot be drawn"));
    const int rows = std::max(1, int(RoomBandPixels / std::max(1, region.width())));
    std::vector<std::uint8_t> ink;
    ink.reserve(std::size_t(region.width()) * std::size_t(region.height()));
    for (int y = region.top(); y <= region.bottom(); y += rows) {
        if (alive && alive->expired()) return Result::Failed(AskerGone);
        const QRect band(region.left(), y, region.width(), std::min(rows, region.bottom() + 1 - y));
        QString why;
        // (a drawing made ahead ends as soon as its asker goes)
        const bool drawn = alive ? plan.RenderInk(page, zoom, band, ink, &why, lane, [alive] { return alive->expired(); })
                                 : plan.RenderInk(page, zoom, band, ink, &why, lane);
        if (!drawn) return Result::Failed(why.isEmpty() ? QStringLiteral("the page cannot be drawn") : why);
    }
    return ink;
}

// The part's walls prepared from its ink and the page's words.
std::shared_ptr<Drawn> drawnOf(std::vector<std::uint8_t> ink, double metresPerUnit, double zoom, const QRect& region,
                               std::vector<PlanFile::Word> words, double doorGapM)
{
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

platform::Outcome<std::shared_ptr<Drawn>> draw(const PlanFile& plan, int page, double metresPerUnit, double zoom,
                                               const QRect& region, std::vector<PlanFile::Word> words, double doorGapM,
                                               Lane lane = Lane::Background,
                                               const std::weak_ptr<const void>* alive = nullptr)
{
    auto ink = inkOf(plan, page, zoom, region, lane, alive);
    if (!ink) return platform::Outcome<std::shared_ptr<Drawn>>::Failed(ink.Why());
    return drawnOf(std::move(*ink), metresPerUnit, zoom, region, std::move(words), doorGapM);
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

using Words = std::vector<PlanFile::Word>;

// The page's words kept in the session (main thread), or null.
std::shared_ptr<const Words> keptWords(const PlanFile& plan, int page)
{
    for (const ClickRasters::Page& p : clickRasters().pages)
        if (samePage(p, plan, page)) return p.words;
    return nullptr;
}

void keepWords(const PlanFile& plan, int page, std::shared_ptr<const Words> words)
{
    ClickRasters& c = clickRasters();
    std::erase_if(c.pages, [&](const ClickRasters::Page& p) { return samePage(p, plan, page); });
    if (c.pages.size() >= KeptPages) c.pages.erase(c.pages.begin());
    c.pages.push_back({plan.Path(), plan.Sha256(), page, std::move(words)});
}

// A page's words being read on a worker thread (ReadWordsLater): whoever
// needs them before they land waits for that reading instead of asking a
// reader again. Process-wide, by plan and page; gone when the reading ends.
struct WordsReading {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::shared_ptr<const Words> words;  // null: not read (the asker went first)

    std::shared_ptr<const Words> wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        // (a reading ends by its reader's deadlines; the bound is a guard)
        finished.wait_for(lock, std::chrono::milliseconds(OpenDeadlineMs + 2 * RenderDeadlineMs), [this] { return done; });
        return words;
    }
    void end(std::shared_ptr<const Words> w)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            words = std::move(w);
            done = true;
        }
        finished.notify_all();
    }
};
using ReadingKey = std::tuple<QString, QByteArray, int>;
std::mutex readingsMutex;
std::map<ReadingKey, std::shared_ptr<WordsReading>> readings;

ReadingKey readingKey(const PlanFile& plan, int page) { return {plan.Path(), plan.Sha256(), page}; }

std::shared_ptr<WordsReading> readingOf(const PlanFile& plan, int page)
{
    const std::lock_guard<std::mutex> lock(readingsMutex);
    const auto it = readings.find(readingKey(plan, page));
    return it == readings.end() ? nullptr : it->second;
}

// The words read by a reading under way, or else by the plan's reader here.
std::shared_ptr<const Words> readWords(const PlanFile& plan, int page, Lane lane,
                                       const std::shared_ptr<WordsReading>& reading)
{
    if (reading)
        if (std::shared_ptr<const Words> w = reading->wait()) return w;
    QString why;
    return std::make_shared<const Words>(plan.Words(page, &why, lane));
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

// (what roomIn says of a room too near the edge of a part cut from the page)
const QString NearTheCut = QStringLiteral("no closed room around the click within the part drawn");

// The room around the click on the part drawn; with `margin` (pixels) a
// room coming nearer than that to an edge of the part inside the page
// (`pagePx`) is none: what lies past the cut could still change its walls
// (a line shortened by the cut taken for hatching, a doorway closed).
std::optional<FoundRoom> roomIn(const Drawn& d, double metresPerUnit, QPointF click, QString* why, int margin = 0,
                                QSize pagePx = QSize())
{
    const QPointF px = click * d.zoom - QPointF(d.region.topLeft());
    const std::optional<RasterRoom> r = d.raster->RoomAt(QPoint(int(std::floor(px.x())), int(std::floor(px.y()))), why);
    if (!r) return std::nullopt;
    if (margin > 0 && !r->corners.empty()) {
        double x0 = r->corners[0].x(), x1 = x0, y0 = r->corners[0].y(), y1 = y0;
        for (const QPointF& p : r->corners) {
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
        const QRect& g = d.region;
        const bool cut = (g.left() > 0 && x0 < margin) || (g.top() > 0 && y0 < margin) ||
                         (g.right() + 1 < pagePx.width() && x1 > g.width() - margin) ||
                         (g.bottom() + 1 < pagePx.height() && y1 > g.height() - margin);
        if (cut) {
            if (why) *why = NearTheCut;
            return std::nullopt;
        }
    }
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

namespace {

// MakeRoomsReady with the page's words when they are known already (else
// read here, a reading under way joined), stopped between its drawings
// when `alive` (if given) has expired.
platform::Outcome<std::shared_ptr<const RoomsReady>> makeRoomsReady(const PlanFile& plan, int page,
                                                                    double metresPerUnit, double doorGapM,
                                                                    std::shared_ptr<const Words> words,
                                                                    const std::weak_ptr<const void>* alive)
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
    r->words = words ? std::move(words) : readWords(plan, page, Lane::Background, readingOf(plan, page));
    if (!tooLargeWhole(plan, page, r->zoom)) {
        const auto d = draw(plan, page, metresPerUnit, r->zoom, QRect(QPoint(0, 0), plan.PixelSize(page, r->zoom)),
                            *r->words, doorGapM, Lane::Ahead, alive);
        if (!d) return Result::Failed(d.Why());
        r->drawn = *d;
    }
    return std::shared_ptr<const RoomsReady>(std::move(r));
}

}  // namespace

platform::Outcome<std::shared_ptr<const RoomsReady>> MakeRoomsReady(const PlanFile& plan, int page,
                                                                    double metresPerUnit, double doorGapM)
{
    return makeRoomsReady(plan, page, metresPerUnit, doorGapM, nullptr, nullptr);
}

void KeepRoomsReady(const PlanFile& plan, const std::shared_ptr<const RoomsReady>& ready)
{
    if (!ready || ready->path != plan.Path() || ready->sha != plan.Sha256()) return;
    keepWords(plan, ready->page, ready->words);
    if (ready->drawn && !keptPart(plan, ready->page, ready->metresPerUnit, ready->zoom, ready->drawn->region,
                                  ready->doorGapM))
        keepPart(plan, ready->page, ready->metresPerUnit, ready->zoom, ready->doorGapM, ready->drawn);
}

bool RoomsAreReady(const PlanFile& plan, int page, double metresPerUnit, double doorGapM)
{
    if (roomsRefused(plan, page, metresPerUnit)) return false;
    if (!keptWords(plan, page)) return false;
    const double zoom = RoomZoom(metresPerUnit);
    return tooLargeWhole(plan, page, zoom) ||
           keptPart(plan, page, metresPerUnit, zoom, QRect(QPoint(0, 0), plan.PixelSize(page, zoom)), doorGapM);
}

void MakeRoomsReadyLater(std::shared_ptr<const PlanFile> plan, int page, double metresPerUnit, double doorGapM,
                         std::weak_ptr<const void> alive, std::function<void(const QString& why)> done)
{
    if (!plan) return;
    // the words kept already are not read again (this is the main thread)
    std::shared_ptr<const Words> words = keptWords(*plan, page);
    StartPlanWork([plan = std::move(plan), page, metresPerUnit, doorGapM, words = std::move(words),
                   alive = std::move(alive),
                   done = std::make_shared<std::function<void(const QString&)>>(std::move(done))] {
        if (alive.expired()) return;  // the asker went before the work started
        // (its drawings stop when the asker goes: they would only hold the readers)
        auto ready = std::make_shared<platform::Outcome<std::shared_ptr<const RoomsReady>>>(
            makeRoomsReady(*plan, page, metresPerUnit, doorGapM, words, &alive));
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

void ReadWordsLater(std::shared_ptr<const PlanFile> plan, int page, std::weak_ptr<const void> alive)
{
    if (!plan || plan->Kind() != PlanKind::Pdf || !plan->HasPage(page) || keptWords(*plan, page)) return;
    auto reading = std::make_shared<WordsReading>();
    {
        const std::lock_guard<std::mutex> lock(readingsMutex);
        if (!readings.emplace(readingKey(*plan, page), reading).second) return;  // under way already
    }
    StartPlanWork(
        [plan = std::move(plan), page, alive = std::move(alive), reading] {
        std::shared_ptr<const Words> words;
        if (!alive.expired()) {
            QString why;
            // In the clicks' lane (a single quick answer: the view's drawings
            // wait stopped for it): a click made meanwhile joins it beside its
            // own drawing instead of reading them after it.
            words = std::make_shared<const Words>(plan->Words(page, &why, Lane::Click));
        }
        reading->end(words);  // (null: whoever waits reads them itself)
        // The reading stays listed (a click joining it gets its words at
        // once) until they are kept: asked again between the two, they
        // would be read again.
        auto unlist = [plan, page, reading] {
            const std::lock_guard<std::mutex> lock(readingsMutex);
            const auto it = readings.find(readingKey(*plan, page));
            if (it != readings.end() && it->second == reading) readings.erase(it);
        };
        QObject* app = QCoreApplication::instance();
        if (!words || !app) {
            unlist();
            return;
        }
        QMetaObject::invokeMethod(
            app,
            [plan, page, words, alive, unlist] {
                if (alive.lock() && !keptWords(*plan, page)) keepWords(*plan, page, words);
                unlist();
            },
            Qt::QueuedConnection);
        },
        WaitedForWork);
}

bool WordsAreKept(const PlanFile& plan, int page) { return keptWords(plan, page) != nullptr; }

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
    // The user waits: the tiles' drawings and what is made ahead wait stopped meanwhile.
    const std::shared_ptr<void> held = plan.HoldReaders(Lane::Click);
    const double zoom = RoomZoom(metresPerUnit);
    const QSize pagePx = plan.PixelSize(page, zoom);
    const QRect whole(QPoint(0, 0), pagePx);
    // The page's words: kept, or being read ahead (in the clicks' lane, so
    // never held stopped by this click: it is joined), or else read in the
    // clicks' lane after the click's own drawing.
    std::shared_ptr<const Words> words = keptWords(plan, page);
    const bool wordsKept = words != nullptr;
    const std::shared_ptr<WordsReading> reading = words ? nullptr : readingOf(plan, page);
    // A small window round the click first (a room well inside it is the
    // room a larger one finds), then a larger one, then the whole page (as
    // large as may be drawn) when the room runs past it.
    const QPoint at(int(click.x() * zoom), int(click.y() * zoom));
    auto windowOf = [&](double metres) {
        const int half = int(std::ceil(metres / metresPerUnit * zoom));
        return QRect(at - QPoint(half, half), at + QPoint(half, half)).intersected(whole);
    };
    const int margin = int(std::ceil(std::max(HatchLengthM, doorGapM) / metresPerUnit * zoom)) + 2;
    for (int attempt = 0; attempt < 3; ++attempt) {
        double z = zoom;
        QRect region = windowOf(attempt == 0 ? FirstClickWindowM : ClickWindowM);
        if (attempt == 2) {
            const double pixels = double(pagePx.width()) * double(pagePx.height());
            if (pixels > MaxRoomRasterPixels) z = zoom * std::sqrt(MaxRoomRasterPixels / pixels);
            region = QRect(QPoint(0, 0), plan.PixelSize(page, z));
        }
        if (region.isEmpty() || !region.contains(QPoint(int(click.x() * z), int(click.y() * z))))
            return Result::Failed(QStringLiteral("the click is off the page"));
        std::shared_ptr<const Drawn> d = keptPart(plan, page, metresPerUnit, z, region, doorGapM);
        const bool drawnHere = !d;
        const bool first = attempt == 0;
        std::optional<QString> failed;
        std::optional<FoundRoom> room;
        QString why;
        // The drawing read as ink, its walls prepared and the room traced
        // off the window's thread; what the session keeps is kept here.
        OffTheWindowThread([&] {
            if (!d) {
                auto ink = inkOf(plan, page, z, region, Lane::Click, nullptr);
                if (!ink) {
                    failed = ink.Why();
                    return;
                }
                if (!words) words = readWords(plan, page, Lane::Click, reading);
                d = drawnOf(std::move(*ink), metresPerUnit, z, region, *words, doorGapM);
            }
            room = roomIn(*d, metresPerUnit, click, &why, first ? margin : 0, pagePx);
        });
        if (failed) return Result::Failed(*failed);
        if (drawnHere) {
            if (!wordsKept && !keptWords(plan, page)) keepWords(plan, page, words);
            keepPart(plan, page, metresPerUnit, z, doorGapM, d);
        }
        if (room) return *room;
        if (d->region == QRect(QPoint(0, 0), pagePx) || attempt == 2) return Result::Failed(why);
        // (the small window says nothing of a room it did not find: the larger one decides)
        if (!first && !why.startsWith(QLatin1String("no closed room"))) return Result::Failed(why);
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
