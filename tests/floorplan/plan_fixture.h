#pragma once
// Floor plans drawn by the tests: a sheet 24 x 18 in at 1/8 in = 1 ft with a
// rectangular room of 100 x 60 ft and a notched room of 40 x 30 ft whose
// upper right corner is cut 10 ft along the length and 12 ft along the
// width; as a two-page PDF (QPdfWriter, in points) and as a PNG at 150 dpi.
#include <QByteArray>
#include <QImage>
#include <QList>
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

// Bad plan files.
inline quint32 crc32(const QByteArray& data)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline QByteArray be32(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (24 - 8 * i)) & 0xFF);
    return b;
}

// A PNG whose header says width x height (its picture data cut short).
inline QByteArray pngHeader(quint32 width, quint32 height)
{
    auto chunk = [](const QByteArray& type, const QByteArray& data) {
        return be32(quint32(data.size())) + type + data + be32(crc32(type + data));
    };
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", be32(width) + be32(height) + QByteArray("\x08\x02\x00\x00\x00", 5)) +
           chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", QByteArray());
}

// A PDF with a page tree of no pages.
inline QByteArray pdfWithoutPages()
{
    QByteArray body = "%PDF-1.4\n";
    QList<int> offsets;
    offsets << body.size();
    body += "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n";
    offsets << body.size();
    body += "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n";
    const int xref = body.size();
    body += "xref\n0 3\n0000000000 65535 f \n";
    for (int o : offsets) body += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    body += "trailer << /Size 3 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return body;
}


}  // namespace plan_test
