/*
 * Draws the live meter. LiveLevelText formats the A-weighted level to a tenth of a dB, or shows
 * dashes when there is none. DrawLiveMeter puts that level in large type at the top, with a bold
 * red warning beside it while clipped. Below it sits one A-weighted bar at the left and a bar for
 * each program band to the right, all on one dB scale from lowDb up. The caller's font size is
 * restored at the end.
 */
#include "measure/live_chart.h"

#include <QColor>

#include "units/quantities.h"

#include <algorithm>
#include <cmath>

namespace measure {

namespace {

const QColor BarColour(0, 0, 192);
const QColor LevelColour(0, 120, 0);
const QColor LiveClipColour(220, 0, 0);
const QColor LiveGridColour(210, 210, 210);
const QColor LiveAxisColour(0, 0, 0);

}  // namespace

QString LiveLevelText(double dba)
{
    // Silence (-inf) and NaN both show dashes.
    if (!std::isfinite(dba)) return QStringLiteral("--.- dBA");
    return units::Formatter::Levels().level(units::Level::Decibels(dba), 1, QStringLiteral(" dBA"));
}

void DrawLiveMeter(platform::Drawing& d, double left, double top, double width, double height, const LiveView& v)
{
    const double fontSize = d.FontSize();
    d.SetFontSize(7);
    const double labelH = d.TextHeight(QStringLiteral("8"));
    const double axisW = d.TextWidth(QStringLiteral("100 dB")) + labelH * 0.5;
    // the level bar at the left, the bands to its right
    const double levelW = std::max(d.TextWidth(QStringLiteral("100.0 dBA")) * 1.8, width * 0.12);
    // Leaves 3.2 label heights above for the large level and the warning, and 1.6 below for the
    // band labels.
    const double plotT = top + labelH * 3.2, plotB = top + height - labelH * 1.6;
    const double bandsL = left + levelW + axisW, bandsR = left + width - labelH * 0.5;
    // When highDb is not above lowDb, the scale spans 10 dB from lowDb, which keeps y's divisor
    // non-zero.
    const double lo = v.lowDb, hi = v.highDb > v.lowDb ? v.highDb : v.lowDb + 10;
    const auto y = [&](double db) { return plotB - (plotB - plotT) * (std::clamp(db, lo, hi) - lo) / (hi - lo); };

    // the level, large, and CLIPPED when it is
    d.SetFontSize(14);
    d.PrintAt(left, top, LiveLevelText(v.levelDb));
    // The caller's colour and the font's boldness are put back after the warning.
    if (v.clipped) {
        d.SetFontSize(9);
        d.SetFontBold(true);
        const QColor fore = d.ForeColor();
        d.SetForeColor(LiveClipColour);
        d.PrintAt(left + levelW + axisW, top + labelH * 0.6, QStringLiteral("CLIPPED: less gain"));
        d.SetForeColor(fore);
        d.SetFontBold(false);
    }
    d.SetFontSize(7);
    // The grid crosses only the band area; the 1e-9 slack keeps the line at hi.
    for (double db = lo; db <= hi + 1e-9; db += 10.0) {
        d.Line(bandsL, y(db), bandsR, y(db), LiveGridColour);
        const QString t = QStringLiteral("%1 dB").arg(db, 0, 'f', 0);
        d.PrintAt(bandsL - d.TextWidth(t) - labelH * 0.3, y(db) - labelH / 2, t);
    }
    d.Box(bandsL, plotT, bandsR, plotB, LiveAxisColour);
    // The bar is filled only above the scale's floor and turns red while clipped; its outline is
    // drawn either way.
    if (std::isfinite(v.levelDb) && v.levelDb > lo)
        d.FilledBox(left + levelW * 0.25, y(v.levelDb), left + levelW * 0.75, plotB, v.clipped ? LiveClipColour : LevelColour);
    d.Box(left + levelW * 0.25, plotT, left + levelW * 0.75, plotB, LiveAxisColour);
    // The band area is split into equal columns, and each bar fills the middle 70 % of its column.
    const double step = (bandsR - bandsL) / ProgramBands;
    for (int b = 0; b < ProgramBands; ++b) {
        // Bands are indexed in the analyser's full set, so the program bands start at
        // FirstProgramBand.
        const double db = v.bands[FirstProgramBand + b];
        const double x0 = bandsL + step * b + step * 0.15, x1 = bandsL + step * (b + 1) - step * 0.15;
        if (std::isfinite(db) && db > lo) d.FilledBox(x0, y(db), x1, plotB, BarColour);
        // Every third band is labelled: 1250 Hz reads "1.25k", 500 Hz reads "500".
        if (b % 3 == 0) {
            const int hz = AnalysedNominal[FirstProgramBand + b];
            const QString t = hz >= 1000 ? QStringLiteral("%1k").arg(hz / 1000.0) : QString::number(hz);
            d.PrintAt((x0 + x1) / 2 - d.TextWidth(t) / 2, plotB + labelH * 0.3, t);
        }
    }
    // Labels the level bar, centred under it.
    d.PrintAt(left + levelW * 0.5 - d.TextWidth(QStringLiteral("dBA")) / 2, plotB + labelH * 0.3, QStringLiteral("dBA"));
    d.SetFontSize(fontSize);
}

}  // namespace measure
