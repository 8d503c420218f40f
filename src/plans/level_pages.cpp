#include "plans/level_pages.h"

#include <QColor>
#include <algorithm>

#include "acoustics/level_map.h"
#include "acoustics/prediction_cache.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/level_summary.h"
#include "acoustics/masking_zones.h"
#include "acoustics/target_levels.h"
#include "acoustics/tuned_levels.h"
#include "arrays/plan_drawing.h"
#include "plans/level_layer.h"
#include "plans/level_privacy.h"
#include "plans/plan_printouts.h"
#include "platform/print_job.h"
#include "platform/text_fit.h"

namespace plans {

namespace {

constexpr double HeadingY = 2000;
constexpr double ZoneLineY = 2400;
constexpr double MapTop = 3000;
constexpr double MapMaxHeight = 6600;
constexpr double LegendWidth = 2300;
constexpr double LegendSwatch = 300;
constexpr double LegendRow = 260;
constexpr double LineStep = 300;

// What the figures are, with the listener's height in the project's units.
QString ModelNote(const PlanData& d)
{
    const bool metric = units::ProjectSystem(d.prj) == units::System::Metric;
    return QStringLiteral("Predicted from typical speaker data at %1 above the floor, with %2; it shows how even "
                          "the masking is. The absolute level is set when the system is tuned.")
        .arg(metric ? QStringLiteral("1.2 m") : QStringLiteral("4 ft"))
        .arg(acoustics::ReferenceDriveText());
}

// The note of a page at the tuned setting.
QString TunedNote(const PlanData& d)
{
    const bool metric = units::ProjectSystem(d.prj) == units::System::Metric;
    return QStringLiteral("Predicted from typical speaker data at %1 above the floor, at the tuned setting stated "
                          "above; the installed system is tuned to it by measurement.")
        .arg(metric ? QStringLiteral("1.2 m") : QStringLiteral("4 ft"));
}

// The designer's plan geometry (in feet) laid onto the page: `left`, `top`
// in twips, `scale` twips per foot.
arrays::PlanGeometry OnPage(const arrays::PlanGeometry& g, double left, double top, double scale)
{
    arrays::PlanGeometry out = g;
    const auto X = [=](double f) { return left + scale * f; };
    const auto Y = [=](double f) { return top + scale * f; };
    for (arrays::PlanItem& it : out.items) {
        it.x1 = float(X(it.x1));
        it.y1 = float(Y(it.y1));
        it.x2 = float(X(it.x2));
        it.y2 = float(Y(it.y2));
    }
    out.transform.x = X;
    out.transform.y = Y;
    return out;
}

void Heading(PlanPage& page, const QString& text)
{
    page.p.SetFontSize(12);
    page.p.SetFontBold(true);
    platform::PrintFitted(page.p, page.TextBand(HeadingY, 2 * page.p.TextHeight(text)), text,
                          platform::FitAlign::Centre, 9);
    page.BodyFont();
}

// The page upright, its frame, the plans' title and project line, then the heading.
void StartPage(PlanPage& page, const QString& heading)
{
    page.p.SetOrientation(platform::PrinterOrientation::Portrait);
    page.Frame();
    page.Title();
    page.BodyFont();
    page.ProjectLine(true);
    page.BodyFont();
    Heading(page, heading);
}

// Returns the y under the last line.
double Lines(platform::Printer& p, const QRectF& band, double y, const QStringList& lines)
{
    for (const QString& line : lines) {
        const platform::FittedText f =
            platform::PrintFitted(p, QRectF(band.left(), y, band.width(), 2 * p.TextHeight(line)), line,
                                  platform::FitAlign::Left, 7);
        y += LineStep * std::max<int>(1, int(f.lines.size()));
    }
    return y;
}

} // namespace

namespace {

arrays::PlanLayers LevelPageLayersOf(const PlanData& d, int16_t z)
{
    // the zone's layers: the floor plan when the zone has one, the level map
    // over it, a deleted speaker crossed out
    arrays::PlanLayerRequest request;
    request.surface = arrays::PlanLayerRequest::Surface::Paper;
    request.levels = arrays::PlanLayerRequest::Levels::FromTargetWhenTuned;
    request.catalogue = &d.cat;
    return arrays::ZonePlanLayers(d.wk, z, request);
}

} // namespace

const arrays::PlanLayers& LevelPageLayers::For(const PlanData& d, int16_t z)
{
    auto it = made_.find(z);
    if (it == made_.end()) it = made_.emplace(z, LevelPageLayersOf(d, z)).first;
    return it->second;
}

bool HasLevelPage(const store::ProjectRecord& wk, int16_t z)
{
    return z >= 1 && acoustics::ZoneHasArray(wk, z) && acoustics::CarriesMasking(wk, z);
}

void DrawLevelPage(platform::Printer& p, const PlanData& d, int16_t z, std::vector<platform::Message>& frameMessages,
                   LevelPageLayers* kept)
{
    PlanPage page(p, d, z);
    StartPage(page, QStringLiteral("PREDICTED MASKING LEVEL"));
    const QRectF band = page.TextBand(0, 0);
    platform::PrintFitted(p, QRectF(band.left(), ZoneLineY, band.width() / 2 - 100, p.TextHeight("Z")),
                          page.ZoneText(), platform::FitAlign::Left, 7);
    platform::PrintFitted(p, QRectF(band.center().x(), ZoneLineY, band.width() / 2, p.TextHeight("Z")),
                          page.LocationText(), platform::FitAlign::Left, 7);

    std::optional<arrays::PlanLayers> ownLayers;
    if (!kept) ownLayers = LevelPageLayersOf(d, z);
    const arrays::PlanLayers& layers = kept ? kept->For(d, z) : *ownLayers;
    const std::shared_ptr<LevelMapMade> made = MadeLevelMap(layers);
    if (!made || !made->view.shown) {
        Lines(p, band, MapTop, {made ? made->view.note : QString()});
        frameMessages.insert(frameMessages.end(), page.messages.begin(), page.messages.end());
        return;
    }
    const acoustics::LevelMapView& view = made->view;
    const std::optional<acoustics::TunedZone>& tuned = made->tuned;
    const arrays::PlanValues pv = arrays::PlanValuesOf(d.wk, z);
    const double L = std::max(1.0, double(pv.RoomLeng)), W = std::max(1.0, double(pv.RoomWidth));
    const double room = band.width() - LegendWidth - 300;
    const double scale = std::min(room / L, MapMaxHeight / W);
    const double left = band.left() + 100;
    const arrays::PlanGeometry plan = OnPage(arrays::ZonePlan(d.wk, z, pv, d.prj.WiringStyle), left, MapTop, scale);
    arrays::DrawPlanItems(p, plan, arrays::PaperPlanStyle(d.names.ExclFillColor, std::nullopt), layers);
    p.SetFillStyle(platform::FillStyle::Transparent);
    p.SetDrawWidth(1);
    p.SetDrawStyle(platform::DrawStyle::Solid);
    p.Box(left, MapTop, left + scale * L, MapTop + scale * W, QColor(0, 0, 0));

    const double legendX = band.right() - LegendWidth;
    p.SetFontSize(9);
    p.SetFontBold(true);
    p.PrintAt(legendX, MapTop, tuned ? QStringLiteral("From the target") : QStringLiteral("Predicted level"));
    p.SetFontBold(false);
    acoustics::DrawLevelLegend(p, view.legend, legendX, MapTop + LineStep, LegendSwatch, LegendRow);
    page.BodyFont();

    const double figuresY = MapTop + scale * W + 400;
    QStringList lines = view.figures;
    if (tuned) lines << acoustics::ChannelDriveLines(tuned->drive).value(tuned->drive.headroom ? 1 : 2).trimmed();
    Lines(p, band, figuresY, lines);
    const double noteEnd = Lines(p, band, figuresY + LineStep * (lines.size() + 1), {tuned ? TunedNote(d) : ModelNote(d)});
    DrawLevelPrivacy(p, d, z, view, QRectF(band.left(), noteEnd + LineStep, band.width(), 0));
    page.Finish();
    frameMessages.insert(frameMessages.end(), page.messages.begin(), page.messages.end());
}

void DrawLevelSummary(platform::Printer& p, const PlanData& d, std::vector<platform::Message>& frameMessages)
{
    PlanPage page(p, d, 0);
    StartPage(page, QStringLiteral("PREDICTED MASKING LEVELS BY ZONE"));
    const QRectF band = page.TextBand(0, 0);
    // column starts, as shares of the band: zone, name, the five figures
    const double stops[] = {0.0, 0.07, 0.42, 0.52, 0.62, 0.72, 0.82, 1.0};
    const auto x = [&](int c) { return band.left() + band.width() * stops[c]; };
    const QStringList head = {QStringLiteral("Zone"),    QStringLiteral("Name"),   QStringLiteral("Mean"),
                              QStringLiteral("Minimum"), QStringLiteral("Maximum"), QStringLiteral("Spread"),
                              QStringLiteral("Within \u00b11 dBA")};
    double y = ZoneLineY;
    p.SetFontBold(true);
    for (int c = 0; c < head.size(); ++c)
        platform::PrintFitted(p, QRectF(x(c), y, x(c + 1) - x(c) - 60, p.TextHeight(head[c])), head[c],
                              platform::FitAlign::Left, 7);
    p.SetFontBold(false);
    y += LineStep;
    p.Line(band.left(), y, band.right(), y);
    y += 60;
    const std::vector<acoustics::ZoneLevelRow> rows = acoustics::ZoneLevelRows(d.wk);
    if (rows.empty()) p.PrintAt(band.left(), y, QStringLiteral("No zone has a speaker array."));
    for (const acoustics::ZoneLevelRow& r : rows) {
        QStringList cells = acoustics::ZoneLevelCells(r);
        const QString note = cells.takeLast();
        if (!r.ok) {
            cells = cells.mid(0, 2);
            cells << QStringLiteral("No prediction: ") + note;
        } else {
            for (int c = 2; c <= 5; ++c) cells[c] += c == 5 ? QStringLiteral(" dB") : QStringLiteral(" dBA");
            cells[6] += QStringLiteral(" %");
        }
        for (int c = 0; c < cells.size(); ++c) {
            const double right = (!r.ok && c == 2) ? x(7) : x(c + 1) - 60;
            platform::PrintFitted(p, QRectF(x(c), y, right - x(c), p.TextHeight(cells[c])), cells[c],
                                  platform::FitAlign::Left, 6);
        }
        y += LineStep;
    }
    y += LineStep;
    QStringList notes{ModelNote(d)};
    const acoustics::ZoneTargets targets = acoustics::ProjectTargets(d.wk);
    const std::vector<acoustics::ChannelDrive> drives =
        targets.isEmpty() ? std::vector<acoustics::ChannelDrive>{}
                          : acoustics::DrivesOf(acoustics::ZoneFigures(d.wk, targets), acoustics::EquipmentOf(d.wk, d.cat));
    if (!drives.empty()) notes << QString() << QStringLiteral("To reach the zones' targets:");
    for (const acoustics::ChannelDrive& c : drives) notes << acoustics::ChannelDriveLines(c);
    Lines(p, band, y, notes);
    page.Finish();
    frameMessages.insert(frameMessages.end(), page.messages.begin(), page.messages.end());
}

std::vector<platform::Message> PrintLevelSummary(platform::Printer& prn, const PlanData& d)
{
    std::vector<platform::Message> frameMessages;
    const std::vector<platform::Message> out = platform::RunPrintJob(
        prn, [&](platform::Printer& p) { DrawLevelSummary(p, d, frameMessages); }, PlanPrintFailure);
    frameMessages.insert(frameMessages.end(), out.begin(), out.end());
    return frameMessages;
}

} // namespace plans
