#include "plans/floor_view_page.h"

#include "paper/wide_frame.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "floorplan/floor_view.h"
#include "floorplan/plan_scale.h"
#include "floorplan/plan_underlay.h"
#include "platform/print_job.h"
#include "platform/text_fit.h"
#include "plans/plan_printouts.h"
#include "units/units.h"

namespace plans {

using platform::Message;
using platform::Printer;

namespace {

constexpr double TitleY = 1300, CaptionY = 1650, PlanTop = 2000, PlanInset = 200, LegendSpace = 600;

void centred(Printer& p, double y, const QString& text)
{
    const QRectF band = paper::FrameTextBand(p, y, p.TextHeight(text));
    platform::PrintFitted(p, band, text, platform::FitAlign::Centre, 6);
}

// The part of the page at `twipsPerUnit` on paper, at the underlays'
// resolution, greyed and lightened; null when it cannot be made.
QImage PartPicture(const floorplan::PlanFile& file, int page, const QRectF& part, double twipsPerUnit)
{
    const double zoom = twipsPerUnit / 1440.0 * floorplan::UnderlayDpi;  // pixels a plan unit
    if (!(zoom > 0) || !std::isfinite(zoom) || part.isEmpty()) return {};
    const QRect region = QRectF(part.topLeft() * zoom, part.bottomRight() * zoom).toAlignedRect();
    if (region.width() > floorplan::MaxRenderSide || region.height() > floorplan::MaxRenderSide) return {};
    return file.RenderForPaper(page, zoom, region);
}

} // namespace

FloorViewSource StoreFloorViewSource() { return FloorViewSource{store::Prj(), paper::StorePageFrame()}; }

platform::PrinterOrientation FloorViewOrientation(QSizeF pageUnits)
{
    return pageUnits.width() > pageUnits.height() ? platform::PrinterOrientation::Landscape
                                                  : platform::PrinterOrientation::Portrait;
}

QRectF FloorPrintPart(const floorplan::FloorView& view)
{
    const QRectF sheet(QPointF(0, 0), view.pageUnits);
    if (!(view.feetPerUnit > 0)) return sheet;
    if (view.zones.empty() && !view.rack) return sheet;
    // the rooms and the rack's point (a point has no size: QRectF::united would drop it)
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    auto take = [&](const QRectF& r) {
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    };
    for (const floorplan::FloorZone& z : view.zones) take(z.bounds.normalized());
    if (view.rack) take(QRectF(*view.rack, QSizeF(0, 0)));
    const QRectF placed(QPointF(left, top), QPointF(right, bottom));
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) return sheet;
    const double margin = std::max(0.1 * std::max(placed.width(), placed.height()), 10.0 / view.feetPerUnit);
    const QRectF grown = placed.adjusted(-margin, -margin, margin, margin);
    return grown.intersected(sheet.united(placed));
}

std::vector<double> UsualPrintRatios(bool metric)
{
    std::vector<double> out;
    if (metric) {
        out = {50, 100, 200, 250, 500};
        for (double decade = 1000; decade <= 1e6; decade *= 10)
            for (double m : {1.0, 1.25, 2.0, 2.5, 5.0}) out.push_back(decade * m);
    } else {
        // feet per inch of paper, as 1 : ratio (12 inches a foot)
        for (double fpi : {4.0, 16.0 / 3, 8.0, 32.0 / 3, 16.0, 20.0, 30.0, 40.0, 50.0, 60.0, 100.0, 200.0, 400.0, 500.0})
            out.push_back(fpi * 12);
        for (double decade = 1000; decade <= 1e5; decade *= 10)
            for (double m : {1.0, 2.0, 5.0}) out.push_back(decade * m * 12);
    }
    return out;
}

FloorPrintLayout LayOutFloorPrint(const floorplan::FloorView& view, const QRectF& area, bool metric)
{
    FloorPrintLayout l;
    const QRectF sheet(QPointF(0, 0), view.pageUnits);
    const QRectF part = FloorPrintPart(view);
    if (!(view.feetPerUnit > 0) || part.isEmpty() || area.isEmpty() || !std::isfinite(view.feetPerUnit)) {
        l.map = floorplan::FitView(view.pageUnits, area);
        l.part = sheet;
        return l;
    }
    // twips a plan unit at 1 : ratio: the unit's inches of building over ratio, in twips
    const double unitTwips = view.feetPerUnit * 12 * 1440;
    const double least = unitTwips / std::min(area.width() / part.width(), area.height() / part.height());
    l.ratio = std::ceil(least);
    for (double r : UsualPrintRatios(metric))
        if (r >= least * (1 - 1e-9)) {
            l.ratio = r;
            break;
        }
    l.map.scale = unitTwips / l.ratio;
    // the view around the part's middle, kept on the sheet along an axis where the sheet is the larger
    const QSizeF seen(area.width() / l.map.scale, area.height() / l.map.scale);
    auto place = [](double middle, double size, double sheetSize) {
        if (size >= sheetSize) return (sheetSize - size) / 2;
        return std::clamp(middle - size / 2, 0.0, sheetSize - size);
    };
    QPointF corner(place(part.center().x(), seen.width(), sheet.width()),
                   place(part.center().y(), seen.height(), sheet.height()));
    // a room lying past the sheet's edge stays in view
    const QRectF view0(corner, seen);
    if (part.left() < view0.left()) corner.rx() = part.left();
    if (part.right() > view0.right()) corner.rx() = part.right() - seen.width();
    if (part.top() < view0.top()) corner.ry() = part.top();
    if (part.bottom() > view0.bottom()) corner.ry() = part.bottom() - seen.height();
    l.map.offset = area.topLeft() - corner * l.map.scale;
    l.part = QRectF(corner, seen).intersected(sheet);
    return l;
}

QString FloorViewCaption(const floorplan::PlanRecord& plan, int page, bool metric, double printedRatio)
{
    const QString name = QFileInfo(plan.path.isEmpty() ? plan.storedFile : plan.path).fileName();
    QString text = QStringLiteral("%1, page %2").arg(name).arg(page + 1);
    if (!(printedRatio > 0)) return text + QStringLiteral(" \u2013 not to scale");
    // the scale on this paper (feet per inch of paper is 1 : ratio over 12), and the sheet's own
    text += QStringLiteral(" \u2013 printed at ") + floorplan::ScaleInWords(printedRatio / 12, metric);
    if (plan.sheetFeetPerInch > 0)
        text += QStringLiteral(" (sheet ") + floorplan::ScaleInWords(plan.sheetFeetPerInch, metric) + QLatin1Char(')');
    return text;
}

Message FloorViewFailure(const QString& reason)
{
    return Message{reason, QStringLiteral("Floor View"), platform::Buttons::Ok, platform::Icon::Exclamation};
}

void DrawFloorViewPage(Printer& p, const FloorViewSource& s, const floorplan::PlanRecord& plan,
                       const floorplan::PlanFile& file, int page, std::vector<Message>& frameMessages)
{
    // a landscape sheet takes the whole width of a landscape page
    const paper::WideFrame wide;
    if (auto m = paper::PrintPageFrame(p, s.frame)) frameMessages.push_back(*m);
    const QRectF frame = paper::FrameBox(p);
    p.SetFontName(QStringLiteral("Times New Roman"));
    p.SetFontBold(true);
    p.SetFontSize(12);
    centred(p, TitleY, QStringLiteral("FLOOR PLAN"));
    const bool metric = units::ProjectSystem(s.prj) == units::System::Metric;
    const QSizeF units = file.PageUnits(page);
    const QRectF area(QPointF(frame.left() + PlanInset, PlanTop),
                      QPointF(frame.right() - PlanInset, frame.bottom() - LegendSpace));
    const floorplan::FloorView view = floorplan::BuildFloorView(s.prj, plan, page, units);
    const FloorPrintLayout layout = LayOutFloorPrint(view, area, metric);
    const floorplan::ViewMap& map = layout.map;
    p.SetFontBold(false);
    p.SetFontSize(10);
    centred(p, CaptionY, FloorViewCaption(plan, page, metric, layout.ratio));

    const QRectF shown = map.Map(layout.part);
    const QImage picture = PartPicture(file, page, layout.part, map.scale);
    if (!picture.isNull()) p.PaintPicture(picture, shown.left(), shown.top(), shown.width(), shown.height());
    p.SetDrawWidth(1);
    p.Box(shown.left(), shown.top(), shown.right(), shown.bottom(), QColor(128, 128, 128));

    // the cable runs over the zones come as the plan layer "cable runs"
    floorplan::DrawFloorItems(p, view, map, floorplan::PaperFloorStyle());

    // the legend: a box of each channel's colour and its name
    p.SetFontSize(8);
    p.SetFontBold(false);
    double x = area.left();
    const double y = frame.bottom() - LegendSpace + 150;
    std::vector<int> channels = view.channels;
    bool noChannel = false;
    for (const floorplan::FloorZone& z : view.zones) noChannel = noChannel || z.channel < 1 || z.channel > 8;
    if (noChannel) channels.push_back(0);
    for (int c : channels) {
        const QColor colour = floorplan::ChannelColour(c);
        p.FilledBox(x, y, x + 150, y + 150, colour);
        const QString name = c == 0 ? QStringLiteral("No channel") : QStringLiteral("Channel %1").arg(c);
        p.PrintAt(x + 220, y - 20, name);
        x += 220 + p.TextWidth(name) + 300;
    }
    p.SetFillStyle(platform::FillStyle::Transparent);
}

std::vector<Message> PrintFloorView(Printer& p, const FloorViewSource& s, int page)
{
    const std::optional<floorplan::PlanRecord> plan = floorplan::PlanOf(s.prj);
    if (!plan) return {FloorViewFailure(QStringLiteral("The project has no floor plan."))};
    QString why;
    const std::shared_ptr<const floorplan::PlanFile> file = floorplan::OpenedPlan(*plan, &why);
    if (!file) return {FloorViewFailure(why)};
    if (!file->HasPage(page))
        return {FloorViewFailure(QStringLiteral("The plan has no page %1.").arg(page + 1))};
    std::vector<Message> frameMessages;
    std::vector<Message> out = platform::RunPrintJob(
        p,
        [&](Printer& prn) {
            prn.SetOrientation(
                FloorViewOrientation(FloorPrintPart(floorplan::BuildFloorView(s.prj, *plan, page, file->PageUnits(page)))
                                         .size()));
            DrawFloorViewPage(prn, s, *plan, *file, page, frameMessages);
        },
        PlanPrintFailure);
    // the next printout starts in portrait, as every other does
    try {
        p.SetOrientation(platform::PrinterOrientation::Portrait);
    } catch (const std::exception&) {
        // a printer that failed has been reported already
    }
    frameMessages.insert(frameMessages.end(), out.begin(), out.end());
    return frameMessages;
}

} // namespace plans
