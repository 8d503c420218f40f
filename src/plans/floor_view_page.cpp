#include "plans/floor_view_page.h"

#include "paper/wide_frame.h"

#include <QFileInfo>

#include <cmath>
#include <exception>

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

} // namespace

FloorViewSource StoreFloorViewSource() { return FloorViewSource{store::Prj(), paper::StorePageFrame()}; }

platform::PrinterOrientation FloorViewOrientation(QSizeF pageUnits)
{
    return pageUnits.width() > pageUnits.height() ? platform::PrinterOrientation::Landscape
                                                  : platform::PrinterOrientation::Portrait;
}

QString FloorViewCaption(const floorplan::PlanRecord& plan, int page, bool metric)
{
    const QString name = QFileInfo(plan.path.isEmpty() ? plan.storedFile : plan.path).fileName();
    QString text = QStringLiteral("%1, page %2").arg(name).arg(page + 1);
    // feet per inch of paper from feet per plan unit: a PDF has 72 units an inch
    if (plan.sheetFeetPerInch > 0)
        text += QStringLiteral(" \u2013 ") + floorplan::ScaleInWords(plan.sheetFeetPerInch, metric);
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
    p.SetFontBold(false);
    p.SetFontSize(10);
    centred(p, CaptionY, FloorViewCaption(plan, page, units::ProjectSystem(s.prj) == units::System::Metric));

    const QSizeF units = file.PageUnits(page);
    const QRectF area(QPointF(frame.left() + PlanInset, PlanTop),
                      QPointF(frame.right() - PlanInset, frame.bottom() - LegendSpace));
    const floorplan::ViewMap map = floorplan::FitView(units, area);
    const QRectF shown = map.Map(QRectF(QPointF(0, 0), units));
    const int pixels = int(std::lround(shown.width() / 1440.0 * floorplan::UnderlayDpi));
    const QImage picture = floorplan::PageUnderlayImage(file, page, pixels);
    if (!picture.isNull()) p.PaintPicture(picture, shown.left(), shown.top(), shown.width(), shown.height());
    p.SetDrawWidth(1);
    p.Box(shown.left(), shown.top(), shown.right(), shown.bottom(), QColor(128, 128, 128));

    const floorplan::FloorView view = floorplan::BuildFloorView(s.prj, plan, page, units);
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
            prn.SetOrientation(FloorViewOrientation(file->PageUnits(page)));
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
