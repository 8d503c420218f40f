/*
 * Builds the input of a test location's chart from the commissioning data and draws it. ChartOf
 * gathers the zone's target, the band tolerance, the reading of the round in view and that of the
 * nearest earlier round, RoundBefore picks that earlier round, and ChartRange picks the level axis
 * from them. DrawChart lays out the axes, a 10 dB grid, the curves and a legend on a
 * platform::Drawing. It restores the font size, line width and line style it changed, so the
 * caller's surface is left as it was.
 */
#include "commissioning/commissioning_chart.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace commissioning {

namespace {

const QColor TargetColour(0, 128, 0);
const QColor ToleranceColour(150, 200, 150);
const QColor BeforeColour(128, 128, 128);
const QColor MeasuredColour(0, 0, 192);
const QColor AxisColour(0, 0, 0);
const QColor GridColour(210, 210, 210);

} // namespace

// Every reading is checked because only the highest round below `round` is wanted; with rounds 1,
// 2 and 4 and round 4 in view it gives 2, and with round 1 in view nullopt.
std::optional<int> RoundBefore(const Location& l, int round)
{
    std::optional<int> best;
    for (const Reading& r : l.readings)
        if (r.round < round && (!best || r.round > *best)) best = r.round;
    return best;
}

ChartInput ChartOf(const Commissioning& c, const Location& l, int round)
{
    ChartInput in;
    if (const Target* t = ZoneTarget(c, l.zone)) in.target = t->bands;
    in.toleranceDb = c.tolerance.bandDb;
    in.round = round;
    // A location without a reading of this round has no measured curve; the chart then shows the
    // target and the earlier round only.
    if (const Reading* r = l.reading(round)) in.measured = r->bands;
    if (const std::optional<int> b = RoundBefore(l, round)) {
        // RoundBefore only returns rounds the location has, so reading(*b) finds one here.
        in.before = l.reading(*b)->bands;
        in.beforeRound = *b;
    }
    return in;
}

std::pair<double, double> ChartRange(const ChartInput& in)
{
    // The sentinels mean lo > hi stays true only when no spectrum was taken, which selects the
    // empty range.
    double lo = 1e9, hi = -1e9;
    const auto take = [&](const std::optional<Spectrum>& s, double spread) {
        if (!s) return;
        for (double v : *s) {
            lo = std::min(lo, v - spread);
            hi = std::max(hi, v + spread);
        }
    };
    take(in.target, in.toleranceDb);
    take(in.before, 0);
    take(in.measured, 0);
    if (lo > hi) return {20.0, 70.0};
    // For example, levels from 34.2 to 58.7 dB with a 2 dB tolerance give lo 32.2 and hi 60.7, so
    // the axis runs from 20 to 80 dB; the lower end never goes below 0.
    return {std::max(0.0, std::floor(lo / 10.0) * 10.0 - 10.0), std::ceil(hi / 10.0) * 10.0 + 10.0};
}

void DrawChart(platform::Drawing& d, double left, double top, double width, double height, const ChartInput& in)
{
    const double fontSize = d.FontSize();
    d.SetFontSize(7);
    const double labelH = d.TextHeight(QStringLiteral("8"));
    // The axis column is as wide as the widest label, "100 dB", plus a margin.
    const double axisW = d.TextWidth(QStringLiteral("100 dB")) + labelH * 0.5;
    const double plotL = left + axisW, plotR = left + width - labelH * 0.5;
    const double plotT = top + labelH * 1.5, plotB = top + height - labelH * 1.6;
    // Copies for the lambdas below: clang 14 cannot capture a structured binding.
    const auto [low, high] = ChartRange(in);
    const double lo = low, hi = high;
    // Each band gets an equal slot and is plotted at its centre, (i + 0.5) / BandCount of the
    // plot's width.
    const auto x = [&](int band) { return plotL + (plotR - plotL) * (band + 0.5) / BandCount; };
    // Levels outside the range are clamped, so a curve that goes beyond it runs along the box's
    // edge instead of leaving the plot.
    const auto y = [&](double db) { return plotB - (plotB - plotT) * (std::clamp(db, lo, hi) - lo) / (hi - lo); };

    const platform::DrawStyle style = d.DrawStyle();
    const int16_t widthPx = d.DrawWidth();
    d.SetDrawWidth(1);
    d.SetDrawStyle(platform::DrawStyle::Solid);
    // lo and hi are whole tens, so grid lines fall on both ends of the axis; the 1e-9 keeps the
    // top line despite rounding in the sums.
    for (double db = lo; db <= hi + 1e-9; db += 10.0) {
        d.Line(plotL, y(db), plotR, y(db), GridColour);
        const QString t = QStringLiteral("%1 dB").arg(db, 0, 'f', 0);
        d.PrintAt(plotL - d.TextWidth(t) - labelH * 0.3, y(db) - labelH / 2, t);
    }
    // Every third band is labelled; 1000 Hz and above in kHz, so 1250 becomes "1.25k".
    for (int i = 0; i < BandCount; i += 3) {
        const int hz = acoustics::NominalCentres[i];
        const QString t = hz >= 1000 ? QStringLiteral("%1k").arg(hz / 1000.0) : QString::number(hz);
        d.PrintAt(x(i) - d.TextWidth(t) / 2, plotB + labelH * 0.3, t);
    }
    d.Box(plotL, plotT, plotR, plotB, AxisColour);

    // Joins neighbouring band points with straight lines; the offset shifts the whole curve, which
    // draws the tolerance lines at plus and minus toleranceDb around the target.
    const auto curve = [&](const Spectrum& s, double offset, const QColor& colour) {
        for (int i = 1; i < BandCount; ++i) d.Line(x(i - 1), y(s[i - 1] + offset), x(i), y(s[i] + offset), colour);
    };
    if (in.target) {
        curve(*in.target, in.toleranceDb, ToleranceColour);
        curve(*in.target, -in.toleranceDb, ToleranceColour);
        // The target is drawn after its tolerance lines, at width 2, so it stays on top of them.
        d.SetDrawWidth(2);
        curve(*in.target, 0, TargetColour);
        d.SetDrawWidth(1);
    }
    if (in.before) {
        d.SetDrawStyle(platform::DrawStyle::Dash);
        curve(*in.before, 0, BeforeColour);
        d.SetDrawStyle(platform::DrawStyle::Solid);
    }
    if (in.measured) {
        d.SetDrawWidth(2);
        curve(*in.measured, 0, MeasuredColour);
        d.SetDrawWidth(1);
    }

    // The legend along the top.
    double lx = plotL;
    // Legend entries run left to right along the top: a short line in the curve's colour and
    // style, then its text, with lx moved past both.
    const auto legend = [&](const QString& text, const QColor& colour, platform::DrawStyle s) {
        d.SetDrawStyle(s);
        d.Line(lx, top + labelH * 0.6, lx + labelH * 2, top + labelH * 0.6, colour);
        d.SetDrawStyle(platform::DrawStyle::Solid);
        d.PrintAt(lx + labelH * 2.4, top, text);
        lx += labelH * 3 + d.TextWidth(text);
    };
    if (in.target)
        legend(QStringLiteral("Target \u00b1%1 dB").arg(in.toleranceDb, 0, 'g', 3), TargetColour,
               platform::DrawStyle::Solid);
    if (in.before) legend(QStringLiteral("Round %1").arg(in.beforeRound), BeforeColour, platform::DrawStyle::Dash);
    if (in.measured) legend(QStringLiteral("Round %1").arg(in.round), MeasuredColour, platform::DrawStyle::Solid);

    d.SetDrawStyle(style);
    d.SetDrawWidth(widthPx);
    d.SetFontSize(fontSize);
}

} // namespace commissioning
