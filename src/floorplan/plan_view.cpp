#include "floorplan/plan_view.h"

#include <QFileInfo>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "floorplan/plan_file.h"
#include "floorplan/plan_tiles.h"
#include "store/session.h"

namespace floorplan {

namespace {

// The session's part: the plan file open for the project, its tiles and the
// last room picture made from it.
struct OpenPlanPart {
    std::shared_ptr<const PlanFile> file;
    QString path;
    std::shared_ptr<TileCache> tiles;
    QString underlayKey;
    QImage underlay;
    bool operator==(const OpenPlanPart& o) const
    {
        return file == o.file && path == o.path && tiles == o.tiles && underlayKey == o.underlayKey;
    }
};

OpenPlanPart& part() { return store::Ses().Part<OpenPlanPart>(); }

QRectF normalised(QPointF a, QPointF b) { return QRectF(a, b).normalized(); }

}  // namespace

std::shared_ptr<const PlanFile> OpenPlanFile(const QString& path, QString* reason)
{
    OpenPlanPart& p = part();
    std::unique_ptr<PlanFile> f = PlanFile::Open(path, reason);
    if (!f) return nullptr;
    p.file = std::shared_ptr<const PlanFile>(std::move(f));
    p.path = QFileInfo(path).absoluteFilePath();
    p.underlayKey.clear();
    p.underlay = QImage();
    return p.file;
}

std::shared_ptr<const PlanFile> ShownPlan(const PlanRecord& plan, QString* reason)
{
    OpenPlanPart& p = part();
    const QString path = QFileInfo(plan.path).absoluteFilePath();
    if (p.file && p.path == path && (plan.sha256Hex.isEmpty() || HexOf(p.file->Sha256()) == plan.sha256Hex))
        return p.file;
    const PlanLinkState link = CheckPlanLink(plan);
    if (link.link != PlanLink::Found) {
        if (reason) *reason = link.note;
        return nullptr;
    }
    std::shared_ptr<const PlanFile> f = OpenPlanFile(plan.path, reason);
    // The bytes read are the ones checked: a file replaced in between is refused.
    if (f && !plan.sha256Hex.isEmpty() && HexOf(f->Sha256()) != plan.sha256Hex) {
        if (reason) *reason = CheckPlanLink(plan).note;
        p.file.reset();
        return nullptr;
    }
    return f;
}

TileCache& PlanTiles()
{
    OpenPlanPart& p = part();
    if (!p.tiles) p.tiles = std::make_shared<TileCache>();
    return *p.tiles;
}

QImage Lightened(const QImage& picture)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int v = qGray(line[x]);
            const int light = 255 - int(std::lround((255 - v) * 0.4));
            line[x] = qRgb(light, light, light);
        }
    }
    return out;
}

QRectF RoomOnPlan(const Placement& place, double feetPerUnit, double L, double W)
{
    const QTransform t = RoomToPlan(place, feetPerUnit);
    return t.mapRect(QRectF(0, 0, L, W));
}

QImage RoomUnderlay(const PlanFile& plan, const Placement& place, double feetPerUnit, double L, double W, QSize pixels)
{
    if (!(feetPerUnit > 0) || !(L > 0) || !(W > 0) || pixels.isEmpty() || !plan.HasPage(place.page)) return {};
    if (pixels.width() > MaxRenderSide || pixels.height() > MaxRenderSide) return {};
    // Pixels of the picture a plan unit, the same across and down (the
    // picture has the room's proportions).
    const double zoom = pixels.width() / (L / feetPerUnit);
    if (!(zoom > 0) || !std::isfinite(zoom) || zoom > 1000) return {};
    const QRectF units = RoomOnPlan(place, feetPerUnit, L, W);
    const QRect wanted = QRectF(units.topLeft() * zoom, units.bottomRight() * zoom).toAlignedRect();
    const QRect onPage = wanted.intersected(QRect(QPoint(0, 0), plan.PixelSize(place.page, zoom)));
    if (onPage.isEmpty()) return {};
    const QImage part = plan.Render(place.page, zoom, onPage);
    if (part.isNull()) return {};
    QImage room(pixels, QImage::Format_RGB32);
    room.fill(Qt::white);
    // Room picture pixel -> room feet -> plan units -> page pixels; the
    // painter maps the other way.
    QTransform toPage;
    toPage.scale(zoom, zoom);
    const QTransform roomPixelToPage =
        QTransform::fromScale(L / pixels.width(), W / pixels.height()) * RoomToPlan(place, feetPerUnit) * toPage;
    QPainter p(&room);
    p.setTransform(roomPixelToPage.inverted());
    p.drawImage(onPage.topLeft(), part);
    p.end();
    return Lightened(room);
}

arrays::PlanLayer UnderLayer(const store::ProjectRecord& wk, int z, QSize pixels)
{
    const std::optional<PlanRecord> plan = PlanOf(wk);
    if (!plan || !(plan->feetPerUnit > 0) || z < 0 || z > store::MaxZones) return {};
    const auto at = plan->zones.find(z);
    if (at == plan->zones.end()) return {};
    const arrays::PlanValues room = arrays::PlanValuesOf(wk, z);
    if (!(room.RoomLeng > 0) || !(room.RoomWidth > 0)) return {};
    std::shared_ptr<const PlanFile> file = ShownPlan(*plan);
    if (!file) return {};
    const Placement place = at->second;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                            .arg(QString::fromLatin1(file->Sha256().toHex()))
                            .arg(place.page)
                            .arg(place.origin.x(), 0, 'g', 12)
                            .arg(place.origin.y(), 0, 'g', 12)
                            .arg(place.turn)
                            .arg(plan->feetPerUnit, 0, 'g', 12)
                            .arg(double(room.RoomLeng))
                            .arg(double(room.RoomWidth))
                            .arg(QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()));
    OpenPlanPart& p = part();
    if (p.underlayKey != key) {
        p.underlay = RoomUnderlay(*file, place, plan->feetPerUnit, room.RoomLeng, room.RoomWidth, pixels);
        p.underlayKey = key;
    }
    const QImage picture = p.underlay;
    if (picture.isNull()) return {};
    const double L = room.RoomLeng, W = room.RoomWidth;
    return [picture, L, W](platform::Drawing& d, const arrays::PlanTransform& t) {
        d.PaintPicture(picture, t.X(0), t.Y(0), t.X(L) - t.X(0), t.Y(W) - t.Y(0));
    };
}

QColor ZoneChannelColour(int channel)
{
    // Eight colours far apart, dark enough to read over a lightened plan.
    static const QColor colours[] = {
        QColor(128, 128, 128),  // no channel
        QColor(0, 70, 200),   QColor(200, 30, 30),  QColor(0, 140, 60),  QColor(200, 110, 0),
        QColor(130, 40, 170), QColor(0, 140, 150),  QColor(170, 20, 120), QColor(110, 90, 20),
    };
    if (channel < 1 || channel > store::MaxGenChans) return colours[0];
    return colours[channel];
}

QColor ZoneColour(const store::ProjectRecord& wk, int z)
{
    if (z < 0 || z > store::MaxZones) return ZoneChannelColour(0);
    return ZoneChannelColour(wk.ZoneChan[z]);
}

void DrawArrayOnPlan(platform::Drawing& d, const arrays::PlanGeometry& g, const arrays::PlanValues& room,
                     const Placement& place, double feetPerUnit, double symbolFeet, const QColor& colour)
{
    if (!(feetPerUnit > 0) || !(room.RoomLeng > 0) || !(room.RoomWidth > 0)) return;
    const QTransform t = RoomToPlan(place, feetPerUnit);
    const double r = symbolFeet / feetPerUnit;
    const auto fill = d.FillStyle();
    d.SetFillStyle(platform::FillStyle::Transparent);
    d.SetDrawWidth(2);
    const QRectF outline = RoomOnPlan(place, feetPerUnit, room.RoomLeng, room.RoomWidth);
    d.Box(outline.left(), outline.top(), outline.right(), outline.bottom(), colour);
    for (const arrays::PlanItem& it : g.items) {
        const QPointF a = t.map(QPointF(it.x1, it.y1)), b = t.map(QPointF(it.x2, it.y2));
        switch (it.kind) {
        case arrays::PlanItemKind::ExclArea: {
            const QRectF box = normalised(a, b);
            d.Box(box.left(), box.top(), box.right(), box.bottom(), colour);
            break;
        }
        case arrays::PlanItemKind::Diagonal:
            d.Line(a.x(), a.y(), b.x(), b.y(), colour);
            break;
        case arrays::PlanItemKind::Wire:
        case arrays::PlanItemKind::Hatch:
            d.SetDrawWidth(1);
            d.Line(a.x(), a.y(), b.x(), b.y(), colour);
            d.SetDrawWidth(2);
            break;
        case arrays::PlanItemKind::Circle:
            d.SetFillStyle(platform::FillStyle::Solid);
            d.SetFillColor(Qt::white);
            d.Circle(a.x(), a.y(), r, colour);
            d.SetFillStyle(platform::FillStyle::Transparent);
            break;
        case arrays::PlanItemKind::Square:
            d.FilledBox(a.x() - r, a.y() - r, a.x() + r, a.y() + r, colour);
            break;
        case arrays::PlanItemKind::DeletionMark:
            d.Line(a.x() - r, a.y() - r, a.x() + r, a.y() + r, arrays::DeletionColour());
            d.Line(a.x() - r, a.y() + r, a.x() + r, a.y() - r, arrays::DeletionColour());
            break;
        default:
            break;  // the printed plans' own items
        }
    }
    d.SetDrawWidth(1);
    d.SetFillStyle(fill);
}

void DrawClickMarks(platform::Drawing& d, const std::vector<QPointF>& points, double half, bool joined,
                    const QColor& colour)
{
    d.SetDrawWidth(2);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const QPointF p = points[k];
        d.Line(p.x() - half, p.y(), p.x() + half, p.y(), colour);
        d.Line(p.x(), p.y() - half, p.x(), p.y() + half, colour);
        if (joined && k > 0) d.Line(points[k - 1].x(), points[k - 1].y(), p.x(), p.y(), colour);
    }
    d.SetDrawWidth(1);
}

}  // namespace floorplan
