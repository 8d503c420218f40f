#include "plans/level_pages.h"

#include <QColor>
#include <algorithm>
#include <functional>

#include "acoustics/level_map.h"
#include "acoustics/prediction_cache.h"
#include "acoustics/sound_field.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/level_summary.h"
#include "acoustics/masking_zones.h"
#include "acoustics/target_levels.h"
#include "acoustics/tuned_levels.h"
#include "acoustics/zone_targets.h"
#include "units/quantities.h"
#include "arrays/plan_drawing.h"
#include "paper/page_frame.h"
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

// The height the map is predicted at, in the project's units: "1.2 m", "4 ft".
QString ListenerHeightText(const PlanData& d)
{
    return units::Formatter::Of(d.prj).rounded(units::Length::Feet(acoustics::field::DefaultListenerHeightFt), 1, 0);
}

// What the figures are, with the listener's height in the project's units.
QString ModelNote(const PlanData& d)
{
    return QStringLiteral("Predicted from typical speaker data at %1 above the floor, with %2; it shows how even "
                          "the masking is. The absolute level is set when the system is tuned.")
        .arg(ListenerHeightText(d))
        .arg(acoustics::ReferenceDriveText());
}

// The note of a page at the tuned setting.
QString TunedNote(const PlanData& d)
{
    return QStringLiteral("Predicted from typical speaker data at %1 above the floor, at the tuned setting stated "
                          "above; the installed system is tuned to it by measurement.")
        .arg(ListenerHeightText(d));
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

namespace {

// Lines set down a summary's pages: when the next does not fit above the
// rows' bottom (clear of the owner's footer) a new page starts, with its
// frame, the title, the project line and the heading "(continued)", and
// `onNewPage` (a table's head) is printed again under it.
class PagedLines {
public:
    PagedLines(PlanPage& page, const QString& heading) : page_(page), heading_(heading)
    {
        StartPage(page_, heading_);
        y = ZoneLineY;
    }

    double y = 0;
    std::function<void()> onNewPage;

    // Room for `height` from y: a new page when it would reach past the rows' bottom.
    void Need(double height)
    {
        if (y + height <= paper::RowsBottomOn(page_.p) || y <= ZoneLineY) return;
        page_.Finish();
        page_.p.NewPage();
        StartPage(page_, heading_ + QStringLiteral(" (continued)"));
        y = ZoneLineY;
        if (onNewPage) onNewPage();
    }

    // The lines from y, each wrapped within the band (and set smaller, down
    // to 7 point) as it needs; an empty line is a blank line.
    void Lines(const QRectF& band, const QStringList& lines)
    {
        platform::Printer& p = page_.p;
        for (const QString& line : lines) {
            if (line.isEmpty()) {
                Need(LineStep);
                y += LineStep;
                continue;
            }
            // room for a long line however many lines it wraps into
            const QRectF box(band.left(), y, band.width(), 8 * p.TextHeight(line));
            const platform::FittedText f = platform::FitText(p, line, box, 7);
            const double height = std::max(LineStep, f.Height() + LineStep - f.lineHeight);
            Need(height);
            platform::PrintFitted(p, QRectF(band.left(), y, band.width(), box.height()), line, platform::FitAlign::Left, 7);
            y += height;
        }
    }

private:
    PlanPage& page_;
    QString heading_;
};

// The channels' drives that bring the zones with a target to it (none
// without targets).
std::vector<acoustics::ChannelDrive> DrivesToTargets(const PlanData& d)
{
    const acoustics::ZoneTargets targets = acoustics::ProjectTargets(d.wk);
    if (targets.isEmpty()) return {};
    return acoustics::DrivesOf(acoustics::ZoneFigures(d.wk, targets), acoustics::EquipmentOf(d.wk, d.cat));
}

// What the summary says its figures are.
QString SummaryNote(const PlanData& d, bool anyTuned, bool anyAtReference)
{
    if (!anyTuned) return QStringLiteral("The figures are the levels at full speaker output, not the levels the "
                                         "system will be set to. ") + ModelNote(d);
    QString note = QStringLiteral("A zone with a target is shown at the level it is tuned to; the installed system "
                                  "is set to it by measurement. Predicted from typical speaker data at %1 above "
                                  "the floor.")
                       .arg(ListenerHeightText(d));
    if (anyAtReference)
        note += QStringLiteral(" A zone without a target is shown at full speaker output (%1), not at the level it "
                               "will be set to.")
                    .arg(acoustics::ReferenceDriveText());
    return note;
}

// The table of the zones' levels (each zone with a target at its tuned
// setting) and its note.
void LevelTable(PagedLines& out, PlanPage& page, const PlanData& d, const std::vector<acoustics::ChannelDrive>& drives)
{
    platform::Printer& p = page.p;
    const QRectF band = page.TextBand(0, 0);
    // column starts, as shares of the band: zone, name, target, the five figures
    const double stops[] = {0.0, 0.07, 0.36, 0.46, 0.56, 0.66, 0.76, 0.85, 1.0};
    const auto x = [&](int c) { return band.left() + band.width() * stops[c]; };
    const QStringList head = {QStringLiteral("Zone"),    QStringLiteral("Name"),    QStringLiteral("Target"),
                              QStringLiteral("Mean"),    QStringLiteral("Minimum"), QStringLiteral("Maximum"),
                              QStringLiteral("Spread"), QStringLiteral("Within \u00b11 dBA")};
    const auto printHead = [&] {
        p.SetFontBold(true);
        for (int c = 0; c < head.size(); ++c)
            platform::PrintFitted(p, QRectF(x(c), out.y, x(c + 1) - x(c) - 60, p.TextHeight(head[c])), head[c],
                                  platform::FitAlign::Left, 7);
        p.SetFontBold(false);
        out.y += LineStep;
        p.Line(band.left(), out.y, band.right(), out.y);
        out.y += 60;
    };
    printHead();
    out.onNewPage = printHead;
    std::map<int, std::pair<double, double>> tuned;  // zone: its target and its change from the reference drive
    const acoustics::ZoneTargets targets = acoustics::ProjectTargets(d.wk);
    for (const acoustics::ChannelDrive& c : drives)
        for (const acoustics::ZoneTrim& z : c.zones)
            if (const acoustics::ZoneTargetSpec* t = targets.find(z.zone))
                tuned[z.zone] = {t->dba, z.driveDb};
    const std::vector<acoustics::ZoneLevelRow> rows = acoustics::ZoneLevelRows(d.wk);
    if (rows.empty()) p.PrintAt(band.left(), out.y, QStringLiteral("No zone has a speaker array."));
    bool anyTuned = false, anyAtReference = false;
    for (acoustics::ZoneLevelRow r : rows) {
        out.Need(LineStep);
        const auto t = tuned.find(r.zone);
        const bool atTarget = r.ok && t != tuned.end();
        if (atTarget) {
            r.stats.mean += t->second.second;
            r.stats.min += t->second.second;
            r.stats.max += t->second.second;
        }
        anyTuned = anyTuned || atTarget;
        anyAtReference = anyAtReference || (r.ok && !atTarget);
        QStringList cells = acoustics::ZoneLevelCells(r);
        const QString note = cells.takeLast();
        cells.insert(2, atTarget ? units::Formatter::Levels().level(units::Level::Decibels(t->second.first), 1,
                                                                    QStringLiteral(" dBA"))
                                 : QStringLiteral("\u2013"));
        if (!r.ok) {
            cells = cells.mid(0, 3);
            cells << QStringLiteral("No prediction: ") + note;
        } else {
            for (int c = 3; c <= 6; ++c) cells[c] += c == 6 ? QStringLiteral(" dB") : QStringLiteral(" dBA");
            cells[7] += QStringLiteral(" %");
        }
        for (int c = 0; c < cells.size(); ++c) {
            const double right = (!r.ok && c == 3) ? x(8) : x(c + 1) - 60;
            platform::PrintFitted(p, QRectF(x(c), out.y, right - x(c), p.TextHeight(cells[c])), cells[c],
                                  platform::FitAlign::Left, 6);
        }
        out.y += LineStep;
    }
    out.onNewPage = nullptr;
    out.y += LineStep;
    out.Lines(band, {SummaryNote(d, anyTuned, anyAtReference)});
}

// "To reach the zones' targets:" and every channel's drive, each zone's trim on a line of its own.
void DriveLines(PagedLines& out, const QRectF& band, const std::vector<acoustics::ChannelDrive>& drives)
{
    if (drives.empty()) return;
    out.Lines(band, {QStringLiteral("To reach the zones' targets:")});
    for (const acoustics::ChannelDrive& c : drives) out.Lines(band, acoustics::ChannelDriveLines(c));
}

} // namespace

void DrawLevelSummary(platform::Printer& p, const PlanData& d, std::vector<platform::Message>& frameMessages,
                      SummaryParts parts)
{
    PlanPage page(p, d, 0);
    const std::vector<acoustics::ChannelDrive> drives = DrivesToTargets(d);
    const bool table = parts != SummaryParts::Settings;
    PagedLines out(page, table ? QStringLiteral("PREDICTED MASKING LEVELS BY ZONE")
                               : QStringLiteral("SETTINGS TO REACH THE ZONES' TARGETS"));
    if (table) LevelTable(out, page, d, drives);
    if (parts != SummaryParts::Table) {
        if (table && !drives.empty()) out.Lines(page.TextBand(0, 0), {QString()});
        DriveLines(out, page.TextBand(0, 0), drives);
        if (!table && drives.empty())
            out.Lines(page.TextBand(0, 0), {QStringLiteral("No zone with a target has a prediction to work from.")});
    }
    page.Finish();
    frameMessages.insert(frameMessages.end(), page.messages.begin(), page.messages.end());
}

bool HasTuningSettings(const PlanData& d)
{
    // from the targets alone: the predictions are made when the pages are drawn
    for (const acoustics::ZoneTargetSpec& t : acoustics::ProjectTargets(d.wk).zones)
        if (HasLevelPage(d.wk, int16_t(t.zone))) return true;
    return false;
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
