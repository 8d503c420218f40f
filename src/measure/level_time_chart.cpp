/*
 * Draws the level-time chart and maps clicks back onto it. LevelTimePlot works out the inner plot
 * box from the size of labels at font size 7; DrawLevelTime draws inside that same box, and TimeAt
 * turns an x in it back into seconds, so a click lands on the time drawn there. DrawLevelTime
 * saves the caller's font size, line width and line style and restores them at the end. It draws
 * from the back forward: shaded parts, then grid and labels, frame, trace and clip marks, cuts,
 * and finally the selected outline on top.
 */
#include "measure/level_time_chart.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace measure {

namespace {

const QColor AxisColour(0, 0, 0);
const QColor GridColour(210, 210, 210);
const QColor TraceColour(0, 0, 192);
const QColor ClipColour(220, 0, 0);
const QColor TakenColour(215, 240, 215);
const QColor RefusedColour(250, 215, 215);
const QColor UnsteadyColour(250, 230, 200);  // taken only if the user says so
const QColor CutColour(90, 90, 90);
const QColor SelectedColour(0, 0, 0);

}  // namespace

// Measures at font size 7 and then restores the caller's size. It leaves room for the "100 dB"
// labels on the left, half a label above, 1.2 labels on the right and 1.6 labels below for the
// time labels.
PlotBox LevelTimePlot(platform::Drawing& d, double left, double top, double width, double height)
{
    const double fontSize = d.FontSize();
    d.SetFontSize(7);
    const double labelH = d.TextHeight(QStringLiteral("8"));
    const double axisW = d.TextWidth(QStringLiteral("100 dB")) + labelH * 0.5;
    d.SetFontSize(fontSize);
    return {left + axisW, top + labelH * 0.6, left + width - labelH * 1.2, top + height - labelH * 1.6};
}

double TimeAt(const PlotBox& plot, double seconds, double x)
{
    // A zero-width box or a non-positive (or NaN) length gives 0 instead of dividing by zero.
    if (!(plot.right > plot.left) || !(seconds > 0)) return 0;
    // Example: left 50, right 450, 60 s, x 250 gives 200 / 400 × 60 = 30 s. Clicks left of the
    // plot give 0 and clicks right of it give the recording's length.
    return std::clamp((x - plot.left) / (plot.right - plot.left) * seconds, 0.0, seconds);
}

double TimeStep(double seconds, int labels)
{
    // The first step, in rising order, that needs at most `labels` labels wins. For 300 s and 8
    // labels: 300/30 = 10 is too many, 300/60 = 5 fits, so the step is 60. Beyond 7200 × labels
    // seconds the last step is returned, even though more labels than asked then appear.
    static const double steps[] = {1, 2, 5, 10, 20, 30, 60, 120, 300, 600, 1200, 1800, 3600, 7200};
    for (double s : steps)
        if (seconds / s <= labels) return s;
    return steps[std::size(steps) - 1];
}

void DrawLevelTime(platform::Drawing& d, double left, double top, double width, double height, const LevelTimeChart& in)
{
    const PlotBox plot = LevelTimePlot(d, left, top, width, height);
    const double fontSize = d.FontSize();
    d.SetFontSize(7);
    const double labelH = d.TextHeight(QStringLiteral("8"));
    // Copies for the lambdas below: clang 14 cannot capture a structured binding.
    const auto [low, high] = TraceRange(in.trace);
    const double lo = low, hi = high;
    // A length of zero or less is drawn as 1 s, so that x never divides by zero.
    const double seconds = in.seconds > 0 ? in.seconds : 1.0;
    const auto x = [&](double t) { return plot.left + (plot.right - plot.left) * std::clamp(t, 0.0, seconds) / seconds; };
    const auto y = [&](double db) {
        // Levels outside TraceRange's range are drawn at its top or bottom edge.
        return plot.bottom - (plot.bottom - plot.top) * (std::clamp(db, lo, hi) - lo) / (hi - lo);
    };
    // Saved here and restored at the end.
    const int16_t widthPx = d.DrawWidth();
    const platform::DrawStyle style = d.DrawStyle();
    d.SetDrawWidth(1);
    d.SetDrawStyle(platform::DrawStyle::Solid);

    // The parts, shaded by their state.
    for (std::size_t k = 0; k < in.parts.size() && k < in.checks.size(); ++k) {
        const PartCheck& c = in.checks[k];
        if (!c.used) continue;
        d.FilledBox(x(in.parts[k].start), plot.top, x(in.parts[k].end), plot.bottom,
                    !c.ok ? RefusedColour : c.unsteady.isEmpty() ? TakenColour : UnsteadyColour);
    }
    // The grid and the axes' labels.
    for (double db = lo; db <= hi + 1e-9; db += 10.0) {
        d.Line(plot.left, y(db), plot.right, y(db), GridColour);
        const QString t = QStringLiteral("%1 dB").arg(db, 0, 'f', 0);
        d.PrintAt(plot.left - d.TextWidth(t) - labelH * 0.3, y(db) - labelH / 2, t);
    }
    // Each label is given 1.6 times the width of "00:00 "; the max() guards against a text width
    // of zero. At least one label is asked for.
    const double room = (plot.right - plot.left) / std::max(1.0, d.TextWidth(QStringLiteral("00:00 ")) * 1.6);
    const double step = TimeStep(seconds, std::max(1, int(room)));
    for (double t = 0; t <= seconds + 1e-9; t += step) {
        const int whole = int(std::lround(t));
        // From 120 s on, labels read m:ss (125 s gives "2:05"); below that they read like "45 s".
        const QString label = seconds >= 120 ? QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'))
                                             : QStringLiteral("%1 s").arg(whole);
        d.Line(x(t), plot.top, x(t), plot.bottom, GridColour);
        // Centred on its line, but shifted so that it starts no further left than the chart and
        // ends at the plot's right edge.
        const double lx = std::clamp(x(t) - d.TextWidth(label) / 2, left, plot.right - d.TextWidth(label));
        d.PrintAt(lx, plot.bottom + labelH * 0.3, label);
    }
    d.Box(plot.left, plot.top, plot.right, plot.bottom, AxisColour);

    // The level, a line from tenth to tenth; a clipped tenth marked red at the top.
    const std::size_t n = in.trace.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Each point covers one tenth, and the last is cut at the recording's end. A level draws a
        // flat step, plus a riser to the next level when that one is finite; silent (-inf) tenths
        // leave a gap.
        const double t0 = i * IntervalSeconds, t1 = std::min(seconds, (i + 1) * IntervalSeconds);
        const TracePoint& p = in.trace[i];
        if (std::isfinite(p.laeq)) {
            d.Line(x(t0), y(p.laeq), x(t1), y(p.laeq), TraceColour);
            if (i + 1 < n && std::isfinite(in.trace[i + 1].laeq))
                d.Line(x(t1), y(p.laeq), x(t1), y(in.trace[i + 1].laeq), TraceColour);
        }
        // The max() keeps the mark from having zero width when both ends are clamped to the same
        // x.
        if (p.clipped) d.FilledBox(x(t0), plot.top, std::max(x(t1), x(t0) + 1e-9), plot.top + labelH * 0.5, ClipColour);
    }
    // The cuts, and the selected part outlined.
    for (std::size_t k = 1; k < in.parts.size(); ++k)
        d.Line(x(in.parts[k].start), plot.top, x(in.parts[k].start), plot.bottom, CutColour);
    // The cut lines drawn just above fall at each part's start after the first. The selection is
    // outlined only when it is a valid index (-1 means none), at width 2, and the width then goes
    // back to 1.
    if (in.selected >= 0 && in.selected < int(in.parts.size())) {
        const RecordingPart& s = in.parts[std::size_t(in.selected)];
        d.SetDrawWidth(2);
        d.Box(x(s.start), plot.top, x(s.end), plot.bottom, SelectedColour);
        d.SetDrawWidth(1);
    }
    // Puts back the caller's style, width and font size.
    d.SetDrawStyle(style);
    d.SetDrawWidth(widthPx);
    d.SetFontSize(fontSize);
}

}  // namespace measure
