#pragma once
// Floor plans drawn by the tests: a sheet 24 x 18 in at 1/8 in = 1 ft with a
// rectangular room of 100 x 60 ft and a notched room of 40 x 30 ft whose
// upper right corner is cut 10 ft along the length and 12 ft along the
// width; as a two-page PDF (QPdfWriter, in points) and as a PNG at 150 dpi.
#include <QImage>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QPointF>
#include <QString>

#include <algorithm>
#include <cmath>

#include <vector>

namespace plan_test {

constexpr double SheetFeetPerInch = 8;  // 1/8 in = 1 ft
constexpr double PngDpi = 150;

// Room corners in inches of paper.
inline QPointF RectTopLeft() { return {2, 2}; }
inline QPointF RectBottomRight() { return {2 + 100 / SheetFeetPerInch, 2 + 60 / SheetFeetPerInch}; }
inline QPointF NotchTopLeft() { return {2, 11}; }
// The notched room's outline, clockwise from its top left corner.
inline std::vector<QPointF> NotchOutline()
{
    const double x = 2, y = 11, L = 40 / SheetFeetPerInch, W = 30 / SheetFeetPerInch;
    const double nl = 10 / SheetFeetPerInch, nw = 12 / SheetFeetPerInch;
    return {{x, y}, {x + L - nl, y}, {x + L - nl, y + nw}, {x + L, y + nw}, {x + L, y + W}, {x, y + W}};
}

inline std::vector<QPointF> Scaled(const std::vector<QPointF>& inches, double unitsPerInch)
{
    std::vector<QPointF> out;
    for (const QPointF& p : inches) out.push_back(p * unitsPerInch);
    return out;
}

// Draws the sheet with the painter in units of 1/unitsPerInch inch.
inline void DrawSheet(QPainter& p, double unitsPerInch)
{
    p.save();
    p.scale(unitsPerInch, unitsPerInch);
    QPen pen(Qt::black, 0.03);
    p.setPen(pen);
    p.drawRect(QRectF(RectTopLeft(), RectBottomRight()));
    const std::vector<QPointF> n = NotchOutline();
    p.drawPolygon(n.data(), int(n.size()));
    p.restore();
    // Text in the painter's own units (a font scaled up draws boxes).
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(1, int(0.2 * unitsPerInch)));
    p.setFont(f);
    p.drawText(QPointF(3, 3) * unitsPerInch, QStringLiteral("OPEN OFFICE 100'-0\" x 60'-0\""));
    p.drawText(QPointF(3, 16.5) * unitsPerInch, QStringLiteral("REFLECTED CEILING PLAN  SCALE: 1/8\" = 1'-0\""));
}

// A PDF of `pages` pages of the sheet (page k carries its number).
inline bool WritePdf(const QString& path, int pages = 2)
{
    QPdfWriter w(path);
    w.setPageSize(QPageSize(QSizeF(24, 18), QPageSize::Inch));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(72);
    QPainter p(&w);
    for (int k = 0; k < pages; ++k) {
        if (k > 0) w.newPage();
        DrawSheet(p, 72);
        p.drawText(QPointF(72 * 20, 72 * 17), QStringLiteral("A-%1").arg(101 + k));
    }
    return p.end();
}

inline QImage SheetImage(double dpi = PngDpi)
{
    QImage img(int(24 * dpi), int(18 * dpi), QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    QPainter p(&img);
    DrawSheet(p, dpi);
    p.end();
    return img;
}

inline bool WritePng(const QString& path) { return SheetImage().save(path, "PNG"); }

}  // namespace plan_test
