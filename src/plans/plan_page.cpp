/*
 * Builds the shared parts of a printed zone plan: checked whole-number arithmetic that throws on
 * overflow or division by zero, the header and zone text lines placed in twips, a plan frame that
 * maps room feet to page twips, seat grids for the speakers, and grid lines broken around label
 * boxes. A page gets a PlanFrame from Frame9000 and wraps it in a PagePlan whose transform reuses
 * the frame's X and Y. It then hands DrawPlan a build callback, which calls PlaceSpeakers; that
 * calls Speaker for each seat, and every call adds items to the plan geometry. Speaker works out
 * the deletion marks on first use and again whenever the frame changes. DrawPlan draws whatever
 * the callback added, even when the callback throws, and then rethrows.
 */
#include "plans/plan_page.h"

#include "units/units.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "arrays/plan_drawing.h"
#include "arrays/plan_geometry.h"
#include "config/zoning_rules.h"
#include "plans/deleted_mark.h"
#include "platform/numbers.h"
#include "platform/text_fit.h"
#include "paper/page_frame.h"

namespace plans {

using platform::Printer;

// legendTap passes through unchanged; with no value, Legend falls back to the zone's own tap.
PlanData StorePlanData(std::optional<int16_t> legendTap)
{
    return PlanData{store::Wk(), store::Prj(), store::Cat(), store::St().Names, legendTap};
}

namespace ck {

// Narrows to 32 bits by throwing instead of wrapping: 3,000,000,000 throws, and INT32_MIN itself
// passes.
int32_t L(int64_t v)
{
    if (v < INT32_MIN || v > INT32_MAX) throw platform::OverflowError();
    return static_cast<int32_t>(v);
}

// The same for 16 bits: 40000 throws, and -32768 passes.
int16_t I(int64_t v)
{
    if (v < INT16_MIN || v > INT16_MAX) throw platform::OverflowError();
    return static_cast<int16_t>(v);
}

// The quotient truncates toward zero (-7 / 2 gives -3) and is then range-checked by L.
int32_t Div(int64_t a, int64_t b)
{
    if (b == 0) throw std::domain_error("Division by zero");
    return L(a / b);
}

// The check also catches -0.0, since -0.0 == 0 compares true.
double FDiv(double a, double b)
{
    if (b == 0) throw std::domain_error("Division by zero");
    return a / b;
}

// NaN and infinities are rejected here; any other range handling is left to platform::CLng.
int32_t Round(double v)
{
    if (!std::isfinite(v)) throw platform::OverflowError();
    return platform::CLng(v);
}

int16_t Round16(double v)
{
    if (!std::isfinite(v)) throw platform::OverflowError();
    return platform::CInt(v);
}

// The product is taken in 64 bits, so 200 x 200 = 40000 exceeds INT16_MAX and throws; a zero or
// negative side is not checked and passes.
void GridSize(int16_t cols, int16_t rows)
{
    if (cols > 0 && rows > 0 && int64_t(cols) * rows > INT16_MAX) throw platform::OverflowError();
}

} // namespace ck

int32_t HalfWidth(Printer& p, const QString& text) { return paper::HalfTwips(p.TextWidth(text)); }
int32_t HalfHeight(Printer& p, const QString& text) { return paper::HalfTwips(p.TextHeight(text)); }

// The imperial label uses only `running` and the metric label uses only `feet`.
QString LabelText(double running, double feet, units::System system)
{
    if (system == units::System::Metric) return units::LengthBoxText(feet, system);
    return platform::NumText(running).trimmed();
}

QString DimensionText(double feet, const char* pattern, units::System system)
{
    if (system == units::System::Metric) return units::LengthBoxText(feet, system);
    return Fmt(feet, pattern);
}

QString LengthCaption(units::System system)
{
    return system == units::System::Metric ? QStringLiteral("Length Dimension (m)") : QStringLiteral("Length Dimension");
}

// Example: start 1000, width 400 and tick 1200 lie inside 1000..1400, so with outward +1 and wall
// 900 the result is 900 - 50 - 400 = 450; a tick at 1500 returns 1000. A tick exactly at either
// edge counts as clear.
double EndLabelLeft(double start, double width, double wall, double tick, int outward)
{
    if (!(tick > start && tick < start + width)) return start;
    return outward > 0 ? wall - 50 - width : wall + 50;
}

// With PL 5000, width 300 gives min(4500, 4640) = 4500, and width 600 gives 4340: once the width
// exceeds 440, the 60-twip margin decides.
double LeftOfPlan(int32_t PL, double width) { return std::min(double(PL) - 500, double(PL) - 60 - width); }

QString Fmt(double v, const char* pattern) { return platform::Format(v, QString::fromLatin1(pattern)); }

// The product is rounded before the truncating division. With PL 1500, L 40 and feet 10: 90000 /
// 40 = 2250, giving 3750. A room length of 0 throws.
int32_t PlanFrame::X(double feet) const
{
    return ck::L(int64_t(PL) + ck::Div(ck::Round(feet * double(Length)), L));
}

// The same as X, scaled by the plan height PH over the room width W, so a width of 0 throws here.
int32_t PlanFrame::Y(double feet) const { return ck::L(int64_t(PT) + ck::Div(ck::Round(feet * double(PH)), W)); }

// p, d and wk are references, so the printer and the data must outlive the page.
PlanPage::PlanPage(Printer& prn, const PlanData& data, int16_t zone) : p(prn), d(data), wk(data.wk), z(zone) {}

// The scale width is rounded first, then halved with the remainder dropped.
int32_t PlanPage::Centre() const { return ck::Round(p.ScaleWidth()) / 2; }

void PlanPage::Frame()
{
    // A frame failure is kept for the caller and not thrown, so the rest of the page still prints.
    if (auto m = paper::PrintPageFrame(p)) messages.push_back(*m);
}

// The company name is shown only when it is not blank, and the phone only when both are not blank.
void PlanPage::Title()
{
    const QString company = d.prj.ClientData[1];
    const QString phone = d.prj.ClientData[6];
    QString title;
    if (company.trimmed().isEmpty()) title = QStringLiteral("MASKING SPEAKER ARRAY");
    else if (phone.trimmed().isEmpty()) title = QStringLiteral(" Customer: ") + company;
    else title = QStringLiteral(" Customer: ") + company + QStringLiteral("   Phone: ") + phone;
    // The font is set before the band's height is measured, so the band fits the 14-point bold
    // line.
    p.SetFontSize(14);
    p.SetFontBold(true);
    // one line inside the frame: smaller, down to 10 point, then shortened
    platform::PrintFitted(p, TextBand(1200, p.TextHeight(title)), title, platform::FitAlign::Centre, 10);
}

// half is the smaller of the room left of centre and right of it, so the band stays symmetric.
// Example: Centre 6000 and FrameTextRight 11300 give min(5400, 5300) = 5300, a band from 700 to
// 11300.
QRectF PlanPage::TextBand(double top, double height) const
{
    // the frame's inside, 100 twips clear of its border, centred on the page
    const double half = std::min(double(Centre()) - 600, paper::FrameTextRight(p) - double(Centre()));
    return QRectF(Centre() - half, top, 2 * half, height);
}

void PlanPage::ProjectLine(bool unkTest)
{
    const QString text = d.prj.ClientData[8];
    const QString trimmed = text.trimmed();
    // With unkTest, an empty description still prints and only "UNK" is skipped.
    const bool print = unkTest ? trimmed != QLatin1String("UNK") : !trimmed.isEmpty();
    if (!print) return;
    const QString line = QStringLiteral("Project: ") + text;
    // a long description takes two lines of 10 point
    const double tenPoint = p.TextHeight(line) * 10 / std::max(p.FontSize(), 1.0);
    platform::PrintFitted(p, TextBand(1500, 2 * tenPoint), line, platform::FitAlign::Centre, 10);
}

void PlanPage::BodyFont()
{
    p.SetFontSize(10);
    p.SetFontBold(false);
}

void PlanPage::OverallLine(int32_t x, std::optional<int32_t> y, const QString& ending)
{
    using units::Length;
    const units::Formatter say = Say();
    const QString line = QStringLiteral("OVERALL DIMENSIONS: Length: ")
                         + say.length(Length::Feet(wk.RoomLeng[z]), units::form::SpacedFt) + QStringLiteral("  Width: ")
                         + say.length(Length::Feet(wk.RoomWidth[z]), units::form::SpacedFt)
                         + QStringLiteral(".  Actual Area:")
                         + say.area(units::Area::SquareFeet(wk.ZoneArea[z]), {units::Digits::Spaced, "", " sq ft"})
                         + ending;
    p.SetCurrentX(x);
    // With no y, printing continues at the printer's current line.
    if (y) p.SetCurrentY(*y);
    p.Print(line);
}

units::Formatter PlanPage::Say() const { return units::Formatter::Of(d.prj); }

QString PlanPage::WholeFt(double feet) const { return Say().length(units::Length::Feet(feet), units::form::WholeFt); }

QString PlanPage::TenthFt(double feet) const { return Say().length(units::Length::Feet(feet), units::form::TenthFt); }

void PlanPage::Headings(const std::vector<std::pair<int32_t, QString>>& headings, std::optional<int32_t> y)
{
    if (y) p.SetCurrentY(*y);
    for (std::size_t k = 0; k < headings.size(); ++k) {
        const QString& t = headings[k].second;
        // Each heading is centred on its stop by moving left half its width.
        p.SetCurrentX(headings[k].first - HalfWidth(p, t));
        p.Print(t, k + 1 == headings.size());
    }
}

void PlanPage::Rule(int32_t x, int32_t y)
{
    p.SetCurrentX(x);
    p.SetCurrentY(y);
    p.Print(QString(83, QLatin1Char('=')));
}

void PlanPage::Row(int32_t y, const std::vector<std::pair<int32_t, QString>>& cells)
{
    p.SetCurrentY(y);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        p.SetCurrentX(cells[k].first);
        p.Print(cells[k].second, k + 1 == cells.size());
    }
}

QString PlanPage::SpeakerLine() const
{
    // The masker system reports the project-wide masker quantity and catalogue row rather than the
    // zone's speakers.
    if (wk.SystemType == store::SysRaveVezudu2) {
        return QStringLiteral("Total Speakers:") + Fmt(wk.MaskerQty, "##0") + QStringLiteral("  Model: ") +
               d.cat.MaskerTable[wk.MaskerRow].model;
    }
    const int16_t total = wk.ZoneSpkrCount[z];
    const int16_t array = wk.ZoneArraySpkrs[z];
    const QString model = d.cat.SpkrTable[wk.ZoneSpkrModel[z]].model;
    // The array count is shown only when it is non-zero and differs from the total.
    if (total != array && array != 0) {
        return QStringLiteral("Array Speakers:") + Fmt(array, "##0") + QStringLiteral("  Total Speakers:") +
               Fmt(total, "##0") + QStringLiteral("  Model: ") + model;
    }
    return QStringLiteral("Total Speakers:") + Fmt(total, "##0") + QStringLiteral("  Model: ") + model;
}

QString PlanPage::LocationText() const
{
    namespace zn = config::zoning;
    // The channel's function picks a fixed text for ceiling or horn paging; otherwise the zone's
    // own location name is used.
    const int16_t function = wk.ChanFunction[wk.ZoneChan[z]];
    if (function == store::FuncCeilingPage) return QStringLiteral("Location: Face-down in suspended ceiling");
    if (function == store::FuncHornPage) return QStringLiteral("Location: Mounted horns.");
    return QStringLiteral("Location: ") + d.names.SpkrLocationNames[wk.ZoneSpkrLocation[z]];
}

QString PlanPage::ZoneText() const
{
    if (z == 0) return QStringLiteral(" Zone: None");
    // simplified() collapses inner runs of whitespace, so a name made only of blanks counts as
    // empty.
    const QString name = wk.ZoneDescriptor[z].simplified();
    const QString number = QStringLiteral("Zone:") + platform::NumText(z);
    return name.isEmpty() ? number : number + QStringLiteral(" \u2013 ") + name;
}

QString PlanPage::Legend() const
{
    if (wk.SystemType == store::SysRaveVezudu2) return QString();
    if (wk.ZoneSpkrLocation[z] == store::LocUnderFloor) return QStringLiteral("Circle = 1 Watt   Square = 2 Watts");
    if (wk.ZoneCeilMaterial[z] == store::MaterialGypsum) return QStringLiteral("Square = 2 Watts");
    // The checks run in order (system type, under-floor location, gypsum ceiling, then tap), and
    // the first match wins.
    const int16_t tap = d.legendTap.value_or(wk.ZoneTap[z]);
    return QStringLiteral("Circle=") + platform::NumText(tap) + QStringLiteral(" Watt");
}

void PlanPage::ZoneTexts(int32_t y, int32_t textX, int32_t channelX, int32_t locationX)
{
    // each text in its own column, the last ones up to the frame's inside
    // edge: set smaller or shortened when longer
    const double inner = TextBand(0, 0).right();
    // Each cell is shrunk down to 7 point or shortened to fit between x and its right edge.
    const auto cell = [this](double x, double top, double right, const QString& text) {
        platform::PrintFitted(p, QRectF(x, top, right - x, p.TextHeight(text)), text, platform::FitAlign::Left, 7);
    };
    cell(textX, y, locationX - 100, SpeakerLine());
    cell(locationX, y, inner, LocationText());

    // the zone's number and name, up to the channel or the legend
    const QString legend = Legend();
    // With a channel, the zone text stops before channelX. With neither a channel nor a legend, it
    // stops at inner (next - 100). With only a legend, it stops before locationX.
    const int32_t next = wk.ZoneChan[z] > 0 ? channelX : legend.isEmpty() ? int32_t(inner) + 100 : locationX;
    cell(textX, y + 300, next - 100, ZoneText());
    if (wk.ZoneChan[z] > 0)
        cell(channelX, y + 300, legend.isEmpty() ? inner : locationX - 100,
             QStringLiteral("Channel:") + platform::NumText(wk.ZoneChan[z]));
    if (!legend.isEmpty()) cell(locationX, y + 300, inner, legend);

    // The heights line prints only for a positive hanging height.
    if (wk.ZoneHangHeight[z] > 0) {
        const units::Formatter say = Say();
        const units::FeetForm ft{units::Digits::Pattern, "##", " ft"};
        cell(textX, y + 600, inner,
             QStringLiteral("Structural Ceiling Height: ") + say.length(units::Length::Feet(wk.ZoneStructHeight[z]), ft)
                 + QStringLiteral(".   Recommended Hanging Height: ")
                 + say.length(units::Length::Feet(wk.ZoneHangHeight[z]), ft) + QStringLiteral("."));
    }
}

// Example: L 40 and W 30 give PH = 0.75 x 9000 = 6750 and PB = 12550. L 0 throws in FDiv; W 0
// gives PH 0, and Y then throws.
PlanFrame PlanPage::Frame9000() const
{
    PlanFrame f;
    f.C = Centre();
    f.PL = f.C - 4500;
    f.PR = f.C + 4500;
    f.PT = 5800;
    f.L = wk.RoomLeng[z];
    f.W = wk.RoomWidth[z];
    f.PH = ck::Round(ck::FDiv(double(f.W), double(f.L)) * 9000.0);
    f.PB = ck::L(int64_t(f.PT) + f.PH);
    f.system = units::ProjectSystem(d.prj);
    return f;
}

PagePlan::PagePlan(const PlanFrame& frame) : f(frame)
{
    // The init-capture copies the frame, so a later change to plan.f does not move the transform.
    g.transform.x = [fr = f](double feet) { return double(fr.X(feet)); };
    g.transform.y = [fr = f](double feet) { return double(fr.Y(feet)); };
}

void PagePlan::Add(arrays::PlanItemKind kind, double x1, double y1, double x2, double y2)
{
    // The coordinates are narrowed to float in the geometry.
    g.items.push_back({kind, float(x1), float(y1), float(x2), float(y2), {}});
}

void PagePlan::Label(double x, double y, const QString& text)
{
    g.items.push_back({arrays::PlanItemKind::Label, float(x), float(y), 0, 0, text});
}

std::vector<arrays::PlacedSpeaker> PlanPage::Speakers(int16_t shape) const
{
    return arrays::ShapeSpeakers(wk, z, shape);
}

void PlanPage::Speaker(PagePlan& plan, int32_t x, int32_t y, arrays::PlanItemKind symbol)
{
    const PlanFrame& f = plan.f;
    plan.Add(symbol, x, y);
    // The speaker count rises for each symbol, including ones that get a deletion mark.
    ++plan.g.speakers;
    // The marks depend on the frame's position and size, so they are rebuilt when a page draws a
    // differently placed frame.
    if (!deleted_ || !deleted_->SameFrame(f.PL, f.PT, PlanFrame::Length, f.PH))
        deleted_.emplace(wk, z, f.PL, f.PT, PlanFrame::Length, f.PH);
    // The mark is added after the symbol, so it draws over it.
    if (deleted_->Marked(x, y)) plan.Add(arrays::PlanItemKind::DeletionMark, x, y);
}

void PlanPage::PlaceSpeakers(PagePlan& plan, const SeatGrid& grid,
                             const std::vector<arrays::PlacedSpeaker>& speakers, std::optional<arrays::SubId> group)
{
    for (const arrays::PlacedSpeaker& s : speakers)
        if (!group || s.seat.group == *group) Speaker(plan, grid.X(s.seat.col + 1), grid.Y(s.seat.row + 1), s.symbol);
}

// Example: x0 1500, offX 250, stepX 900 and j 3 give 1500 + 250 + 1800 = 3550.
int32_t SeatGrid::X(int j) const { return ck::L(int64_t(x0) + offX + ck::L(int64_t(j - 1) * stepX)); }
int32_t SeatGrid::Y(int k) const { return ck::L(int64_t(y0) + offY + ck::L(int64_t(k - 1) * stepY)); }

SeatGrid SeatGrid::FromEnds(const PlanFrame& f, const arrays::SubArray& s, int32_t x0, int32_t y0, int32_t x1,
                            int32_t y1)
{
    SeatGrid g;
    g.s = s;
    g.cols = ck::I(s.LengCount);
    g.rows = ck::I(s.WidthCount);
    ck::GridSize(g.cols, g.rows);
    g.x0 = x0;
    g.y0 = y0;
    g.x1 = x1;
    g.y1 = y1;
    // Example with L 40: a spacing of 8 ft gives 72000 / 40 = 1800 twips, and an end distance of 4
    // ft gives an offset of 900.
    g.stepX = ck::Div(ck::L(int64_t(s.LengSpacing) * PlanFrame::Length), f.L);
    g.offX = ck::Div(ck::Round(double(s.LengEnd) * PlanFrame::Length), f.L);
    g.stepY = ck::Div(ck::L(int64_t(s.WidthSpacing) * f.PH), f.W);
    g.offY = ck::Div(ck::Round(double(s.WidthEnd) * f.PH), f.W);
    return g;
}

SeatGrid SeatGrid::Centred(const PlanFrame& f, const arrays::SubArray& s)
{
    SeatGrid g;
    g.s = s;
    g.cols = ck::I(s.LengCount);
    g.rows = ck::I(s.WidthCount);
    ck::GridSize(g.cols, g.rows);
    g.x0 = f.PL;
    g.y0 = f.PT;
    g.x1 = f.PR;
    g.y1 = f.PB;
    g.stepX = ck::Div(ck::L(int64_t(s.LengSpacing) * PlanFrame::Length), f.L);
    // The leftover length is split evenly at both ends: 5 columns at 1800 leave 9000 - 7200 =
    // 1800, so offX is 900.
    g.offX = ck::Div(ck::L(PlanFrame::Length - ck::L(int64_t(g.cols - 1) * g.stepX)), 2);
    g.stepY = ck::Div(ck::L(int64_t(s.WidthSpacing) * f.PH), f.W);
    g.offY = ck::Div(ck::L(int64_t(f.PH) - ck::L(int64_t(g.rows - 1) * g.stepY)), 2);
    return g;
}

void PlanPage::DrawPlan(PagePlan& plan, std::optional<platform::DrawStyle> symbolLines,
                        const std::function<void()>& build)
{
    // The failure is held back so the items built before it still reach the paper.
    std::exception_ptr failure;
    try {
        build();
    } catch (...) {
        failure = std::current_exception();
    }
    // the zone's layers on paper (the floor plan under everything else, when
    // the zone is placed on one); a page that failed to build asks for none
    arrays::PlanLayerRequest paper;
    // Only a build that succeeded asks for the paper surface layer.
    if (!failure) paper.surface = arrays::PlanLayerRequest::Surface::Paper;
    const arrays::PlanLayers layers = arrays::ZonePlanLayers(wk, z, paper);
    arrays::DrawPlanItems(p, plan.g, arrays::PaperPlanStyle(d.names.ExclFillColor, symbolLines), layers);
    // If the drawing itself throws, the held build failure is not rethrown.
    if (failure) std::rethrow_exception(failure);
}

void PlanPage::Finish() { p.SetFillStyle(platform::FillStyle::Transparent); }

TextBox BoxOf(platform::Printer& p, double x, double y, const QString& text)
{
    // The box is measured in the printer's current font.
    return {x, y, x + p.TextWidth(text), y + p.TextHeight(text)};
}

void GridLineAround(PagePlan& plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    const std::vector<TextBox>& boxes)
{
    using arrays::PlanItemKind;
    const bool level = y1 == y2, upright = x1 == x2;
    // level equals upright both for a point (both true) and for a slanted line (both false).
    if (level == upright) {  // slanted, or a single point
        plan.Add(PlanItemKind::GridLine, x1, y1, x2, y2);
        return;
    }
    // Along the line: from..to; across it: at. Each box the line passes
    // through takes out its extent along the line, with a small gap.
    constexpr double gap = 20;
    const double at = level ? y1 : x1;
    const double from = level ? std::min(x1, x2) : std::min(y1, y2);
    const double to = level ? std::max(x1, x2) : std::max(y1, y2);
    std::vector<std::pair<double, double>> cuts;
    for (const TextBox& b : boxes) {
        const double acrossLo = level ? b.top : b.left, acrossHi = level ? b.bottom : b.right;
        // The box must straddle the line strictly; a line along a box edge is not cut.
        if (at <= acrossLo || at >= acrossHi) continue;
        const double lo = (level ? b.left : b.top) - gap, hi = (level ? b.right : b.bottom) + gap;
        if (hi <= from || lo >= to) continue;
        cuts.emplace_back(lo, hi);
    }
    // Sorting by start allows one sweep; the max at each cut merges cuts that overlap. Example: a
    // level line from 1000 to 5000 and a box from 2000 to 2600 straddling it give the pieces
    // 1000..1980 and 2620..5000.
    std::sort(cuts.begin(), cuts.end());
    double start = from;
    auto draw = [&](double a, double b) {
        // Pieces shorter than one twip are dropped.
        if (b - a < 1) return;
        const int32_t ia = int32_t(std::lround(a)), ib = int32_t(std::lround(b));
        if (level) plan.Add(PlanItemKind::GridLine, ia, y1, ib, y1);
        else plan.Add(PlanItemKind::GridLine, x1, ia, x1, ib);
    };
    for (const auto& [lo, hi] : cuts) {
        if (lo > start) draw(start, lo);
        start = std::max(start, hi);
    }
    if (start < to) draw(start, to);
}

} // namespace plans
