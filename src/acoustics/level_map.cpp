/*
 * Turns a zone's predicted levels into what the plan and the pages show: a picture with one pixel
 * per grid cell, coloured by its 1 dB legend step, the legend itself, the five figure lines and a
 * plan layer. LevelMapOf checks the prediction, builds the legend from the stats' minimum and
 * maximum, and paints each cell inside the room with its step's colour. LevelAt reads a level back
 * from plan coordinates. LevelMapLayer enlarges the picture (indexed on paper) and paints it over
 * the grid's extent. The ramp's colours are mixed with white, then interpolated in linear light.
 */
#include "acoustics/level_map.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/colour_places.h"

namespace acoustics {

namespace {

// Nine points of the viridis ramp, dark to light.
constexpr std::array<std::array<int, 3>, 9> Ramp = {{
    {68, 1, 84},
    {71, 45, 123},
    {59, 82, 139},
    {44, 114, 142},
    {33, 145, 140},
    {40, 174, 128},
    {94, 201, 98},
    {173, 220, 48},
    {253, 231, 37},
}};
// The share of the ramp's own colour; the rest is white.
constexpr double RampStrength = 0.7;

// The sRGB decoding of one 8-bit channel value to linear light, 0 .. 1.
double Linear(double c8)
{
    const double c = c8 / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Linear light back to the sRGB encoding, 0 .. 1.
double Encoded(double l)
{
    return l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
}

} // namespace

double ShownSpread(const field::MapStats& s)
{
    // Each end is rounded to one decimal before subtracting: max 49.96 and min 43.04 show as 50.0
    // and 43.0 and give 7.0, where the raw 6.92 would show 6.9.
    return std::round(s.max * 10.0) / 10.0 - std::round(s.min * 10.0) / 10.0;
}

QColor LevelRampColour(double t)
{
    // The negated test also sends NaN to 0.
    if (!(t > 0)) t = 0;
    if (t > 1) t = 1;
    const double pos = t * double(Ramp.size() - 1);
    // The cap keeps i + 1 inside the table: t = 1 gives pos 8, i 7 and f 1, the last point
    // exactly; t = 0.5 gives pos 4, i 4 and f 0.
    const int i = std::min(int(pos), int(Ramp.size()) - 2);
    const double f = pos - i;
    int rgb[3];
    for (int c = 0; c < 3; ++c) {
        // mixed with white, then interpolated in linear light: the luminance
        // runs straight from one point of the ramp to the next
        const double a = Linear(RampStrength * Ramp[i][c] + (1.0 - RampStrength) * 255.0);
        const double b = Linear(RampStrength * Ramp[i + 1][c] + (1.0 - RampStrength) * 255.0);
        rgb[c] = int(std::lround(255.0 * Encoded(a + f * (b - a))));
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

double RelativeLuminance(const QColor& c)
{
    // Rec. 709 weights of the linear channels.
    return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

std::vector<LegendStep> LevelLegend(double lo, double hi)
{
    std::vector<LegendStep> out;
    // An empty legend makes LegendStepOf return -1.
    if (!std::isfinite(lo) || !std::isfinite(hi) || hi < lo) return out;
    // lo 43.4 and hi 49.6 give bottom 43, top 50 and seven steps, 43 - 44 up to 49 - 50; hi
    // exactly 50.0 gives top 51, so the maximum lands inside the 50 - 51 step.
    const double top = std::floor(hi) + 1.0;  // the maximum is inside the top step
    double bottom = std::floor(lo);
    bool below = false;
    // lo 30.2 and hi 49.6 would need 20 steps; bottom becomes 38, and the lowest step, from -1e9
    // to 39, is labelled "below 39 dBA".
    if (top - bottom > MaxLegendSteps) {
        bottom = top - MaxLegendSteps;
        below = true;
    }
    const int n = int(top - bottom);
    for (int i = 0; i < n; ++i) {
        LegendStep s;
        s.fromDb = bottom + i;
        s.toDb = s.fromDb + 1.0;
        // Colours are spread evenly over the ramp by step index; a single step takes the ramp's
        // middle.
        s.colour = LevelRampColour(n == 1 ? 0.5 : double(i) / double(n - 1));
        if (i == 0 && below) {
            s.fromDb = -1e9;
            s.text = QStringLiteral("below %1 dBA").arg(int(bottom + 1));
        } else {
            s.text = QStringLiteral("%1 - %2 dBA").arg(int(bottom + i)).arg(int(bottom + i + 1));
        }
        out.push_back(s);
    }
    return out;
}

int LegendStepOf(const std::vector<LegendStep>& legend, double dBA)
{
    if (legend.empty()) return -1;
    // Searching from the top, the first step starting at or below the level wins, so a level on a
    // whole decibel goes to the step above; anything below the lowest step falls to step 0.
    for (int i = int(legend.size()) - 1; i >= 0; --i)
        if (dBA >= legend[std::size_t(i)].fromDb) return i;
    return 0;
}

QStringList LevelFigureLines(const field::MapStats& s)
{
    // The spread line uses ShownSpread so it agrees with the printed minimum and maximum.
    return {
        QStringLiteral("Mean: %1 dBA at 1 W a speaker (rated output)").arg(LevelText(s.mean)),
        QStringLiteral("Minimum: %1 dBA").arg(LevelText(s.min)),
        QStringLiteral("Maximum: %1 dBA").arg(LevelText(s.max)),
        QStringLiteral("Spread: %1 dB").arg(LevelText(ShownSpread(s))),
        QStringLiteral("Within \u00b11 dBA of the mean: %1 %").arg(QString::number(std::lround(s.withinOneDbPct))),
    };
}

LevelMapView LevelMapOf(const ZoneLevels& levels)
{
    LevelMapView v;
    v.zone = levels.zone;
    v.name = levels.name;
    v.levels.zone = levels.zone;
    v.levels.name = levels.name;
    // A failed prediction leaves shown false and carries its error into the kept levels.
    if (!levels.ok()) {
        v.note = QStringLiteral("No predicted level for zone %1: %2.").arg(levels.zone).arg(levels.error);
        v.levels.error = levels.error;
        return v;
    }
    const field::Grid& g = levels.map.grid;
    const std::size_t cells = std::size_t(g.nx) * std::size_t(g.ny);
    // Both per-cell vectors must hold exactly nx * ny entries before any pixel is written.
    if (g.nx <= 0 || g.ny <= 0 || levels.map.dBA.size() != cells || levels.inside.size() != cells) {
        v.note = QStringLiteral("No predicted level for zone %1: the map is incomplete.").arg(levels.zone);
        v.levels.error = QStringLiteral("the map is incomplete");
        return v;
    }
    v.shown = true;
    v.grid = g;
    v.stats = levels.stats;
    v.figures = LevelFigureLines(levels.stats);
    v.legend = LevelLegend(levels.stats.min, levels.stats.max);
    v.image = QImage(g.nx, g.ny, QImage::Format_ARGB32);
    // Cells outside the room stay transparent.
    v.image.fill(Qt::transparent);
    for (int iy = 0; iy < g.ny; ++iy) {
        QRgb* row = reinterpret_cast<QRgb*>(v.image.scanLine(iy));
        for (int ix = 0; ix < g.nx; ++ix) {
            // Cells are stored row by row, nx to a row.
            const std::size_t k = std::size_t(iy) * std::size_t(g.nx) + std::size_t(ix);
            if (!levels.inside[k]) continue;
            const int step = LegendStepOf(v.legend, levels.map.dBA[k]);
            row[ix] = v.legend[std::size_t(step)].colour.rgb();
        }
    }
    v.masking = MaskingMeanOf(levels);
    // the levels without their band energies: enough for the level under a point
    v.levels.map.grid = levels.map.grid;
    v.levels.map.dBA = levels.map.dBA;
    v.levels.inside = levels.inside;
    v.levels.stats = levels.stats;
    return v;
}

std::optional<double> LevelAt(const LevelMapView& view, double xFt, double yFt)
{
    if (!view.shown) return std::nullopt;
    const field::Grid& g = view.grid;
    // Grid points sit at cell centres, so half a step is added: with x0 0 and a 1 ft step, x =
    // -0.4 gives fx 0.1 and cell 0. The negated tests below also reject NaN.
    const double fx = (xFt - g.x0Ft) / g.stepFt + 0.5, fy = (yFt - g.y0Ft) / g.stepFt + 0.5;
    if (!(fx >= 0) || !(fy >= 0) || fx >= g.nx || fy >= g.ny) return std::nullopt;
    const std::size_t k = std::size_t(int(fy)) * std::size_t(g.nx) + std::size_t(int(fx));
    if (k >= view.levels.inside.size() || !view.levels.inside[k]) return std::nullopt;
    return double(view.levels.map.dBA[k]);
}

QString LevelHereText(const LevelMapView& view, double xFt, double yFt)
{
    const std::optional<double> l = LevelAt(view, xFt, yFt);
    return l ? QStringLiteral("Level here: %1 dBA").arg(LevelText(*l)) : QString();
}

int MapPictureFactor(int nx, int ny)
{
    const int side = std::max(1, std::max(nx, ny));
    // Ceiling of 600 over the long side: 40 cells give 15, 30 give 20 clamped to 16, 1000 give 1.
    return std::clamp((600 + side - 1) / side, 1, 16);
}

namespace {

// `out` (factor times `w` x `h` pixels of T) made of the cells' values,
// valueAt(x, y), each repeated factor times across and its row factor times down.
template <class T, class ValueAt>
void EnlargeInto(QImage& out, int w, int h, int factor, ValueAt valueAt)
{
    // Each source row is filled once on the first of its factor lines and copied to the rest, so
    // out must be w * factor by h * factor pixels.
    const std::size_t rowBytes = std::size_t(out.width()) * sizeof(T);
    for (int y = 0; y < h; ++y) {
        T* first = reinterpret_cast<T*>(out.scanLine(y * factor));
        for (int x = 0; x < w; ++x) std::fill_n(first + std::size_t(x) * std::size_t(factor), factor, valueAt(x, y));
        for (int r = 1; r < factor; ++r) std::memcpy(out.scanLine(y * factor + r), first, rowBytes);
    }
}

// `src` (ARGB32) enlarged as Format_Indexed8 over its colours in the order
// met; null when it has more than 256.
QImage EnlargedIndexed(const QImage& src, int factor)
{
    platform::ColourPlaces<256> places;
    std::vector<uchar> index(std::size_t(src.width()) * std::size_t(src.height()));
    std::size_t at = 0;
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int i = places.Add(in[x]);
            // A negative index from Add, a 257th colour, ends the attempt with a null image.
            if (i < 0) return {};
            index[at++] = uchar(i);
        }
    }
    QImage out(src.width() * factor, src.height() * factor, QImage::Format_Indexed8);
    // A failed allocation gives a null image to the caller.
    if (out.isNull()) return out;
    const std::vector<QRgb>& colours = places.Order();
    out.setColorTable(QList<QRgb>(colours.begin(), colours.end()));
    const int w = src.width();
    EnlargeInto<uchar>(out, w, src.height(), factor,
                       [&](int x, int y) { return index[std::size_t(y) * std::size_t(w) + std::size_t(x)]; });
    return out;
}

} // namespace

QImage EnlargedMapPicture(const QImage& cells, int factor, bool indexed)
{
    if (cells.isNull() || (factor <= 1 && !indexed)) return cells;
    // The loops read 32-bit pixels, so other formats are converted first.
    const QImage src = cells.format() == QImage::Format_ARGB32 ? cells : cells.convertToFormat(QImage::Format_ARGB32);
    if (indexed)
        if (QImage out = EnlargedIndexed(src, std::max(factor, 1)); !out.isNull()) return out;
    // Indexed was asked for but failed and there is no enlargement: the cells are returned as they
    // came.
    if (factor <= 1) return cells;
    QImage out(src.width() * factor, src.height() * factor, QImage::Format_ARGB32);
    if (out.isNull()) return out;
    EnlargeInto<QRgb>(out, src.width(), src.height(), factor,
                      [&](int x, int y) { return reinterpret_cast<const QRgb*>(src.constScanLine(y))[x]; });
    return out;
}

arrays::PlanLayer LevelMapLayer(const LevelMapView& view, bool paper)
{
    // Without a map the layer paints nothing.
    if (!view.shown) return [](platform::Drawing&, const arrays::PlanTransform&) {};
    // enlarged by hand: Qt's scaling hands the rows to its thread pool, which
    // costs more than the copying of so small a picture
    const QImage image = EnlargedMapPicture(view.image, MapPictureFactor(view.grid.nx, view.grid.ny), paper);
    // The picture's edges lie half a step outside the first and last cell centres, nx * stepFt
    // apart.
    const double x0 = view.grid.x0Ft - view.grid.stepFt / 2, y0 = view.grid.y0Ft - view.grid.stepFt / 2;
    const double x1 = x0 + view.grid.nx * view.grid.stepFt, y1 = y0 + view.grid.ny * view.grid.stepFt;
    // The image and corners are captured by value, so the layer does not depend on the view
    // staying alive.
    return [image, x0, y0, x1, y1](platform::Drawing& d, const arrays::PlanTransform& t) {
        d.PaintPicture(image, t.X(x0), t.Y(y0), t.X(x1) - t.X(x0), t.Y(y1) - t.Y(y0));
    };
}

double DrawLevelLegend(platform::Drawing& d, const std::vector<LegendStep>& legend, double x, double y, double swatch,
                       double row)
{
    d.SetFillStyle(platform::FillStyle::Transparent);
    d.SetDrawWidth(1);
    d.SetDrawStyle(platform::DrawStyle::Solid);
    // Iterating in reverse puts the loudest step at the top.
    for (auto it = legend.rbegin(); it != legend.rend(); ++it) {
        d.FilledBox(x, y, x + swatch, y + row, it->colour);
        d.Box(x, y, x + swatch, y + row, QColor(0, 0, 0));
        // The text is centred vertically in its row and starts a quarter swatch past the swatch.
        d.PrintAt(x + swatch * 1.25, y + (row - d.TextHeight(it->text)) / 2, it->text);
        y += row;
    }
    return y;
}

} // namespace acoustics
