#pragma once
// Floor plans drawn by the tests: a sheet 24 x 18 in at 1/8 in = 1 ft with a
// rectangular room of 100 x 60 ft and a notched room of 40 x 30 ft whose
// upper right corner is cut 10 ft along the length and 12 ft along the
// width; as a two-page PDF (QPdfWriter, in points) and as a PNG at 150 dpi.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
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

#include "support/arch_d_sheet.h"

namespace plan_test {

// Plans are drawn off the window's thread: runs the event loop until
// `landed` holds (true) or `ms` have passed (false).
template <class F>
bool WaitFor(F landed, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!landed()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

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

// A set of reflected ceiling plan sheets as an architect issues them (ARCH D,
// 36 x 24 in, at 1/8 in = 1 ft): the rooms of DrawSheet with double walls, a
// 2 x 2 ft ceiling grid, light fixtures, the column grid with its bubbles,
// doors, and a title block with the sheet number.
inline bool WriteArchitecturalPdf(const QString& path, int pages)
{
    const auto page = [](QPainter& p, int k) {
        const double in = testsupport::ArchDPointsPerInch;
        QFont f(QStringLiteral("Liberation Sans"));
        DrawSheet(p, in);
        // Walls: a second line 6 in outside the rooms' outlines.
        p.setPen(QPen(Qt::black, 1.2));
        const double wall = 0.5 / SheetFeetPerInch * in;
        p.drawRect(QRectF(RectTopLeft() * in, RectBottomRight() * in).adjusted(-wall, -wall, wall, wall));
        // The ceiling grid of 2 ft tiles inside the open office.
        p.setPen(QPen(QColor(90, 90, 90), 0.3));
        const QRectF office(RectTopLeft() * in, RectBottomRight() * in);
        for (double x = office.left(); x <= office.right(); x += 2 / SheetFeetPerInch * in)
            p.drawLine(QPointF(x, office.top()), QPointF(x, office.bottom()));
        for (double y = office.top(); y <= office.bottom(); y += 2 / SheetFeetPerInch * in)
            p.drawLine(QPointF(office.left(), y), QPointF(office.right(), y));
        // Light fixtures, 2 x 4 ft, every 10 ft.
        p.setPen(QPen(Qt::black, 0.6));
        for (double x = 8; x < 96; x += 10)
            for (double y = 8; y < 56; y += 10)
                p.drawRect(QRectF(office.left() + x / SheetFeetPerInch * in, office.top() + y / SheetFeetPerInch * in,
                                  2 / SheetFeetPerInch * in, 4 / SheetFeetPerInch * in));
        // The column grid: lines A.. and 1.. with bubbles.
        f.setPixelSize(int(0.16 * in));
        p.setFont(f);
        p.setPen(QPen(Qt::black, 0.4, Qt::DashDotLine));
        for (int c = 0; c <= 5; ++c) {
            const double x = (2 + c * 25 / SheetFeetPerInch) * in;
            p.drawLine(QPointF(x, 1 * in), QPointF(x, 22 * in));
            p.drawEllipse(QPointF(x, 0.75 * in), 0.2 * in, 0.2 * in);
            p.drawText(QRectF(x - 0.2 * in, 0.55 * in, 0.4 * in, 0.4 * in), Qt::AlignCenter, QString(QChar('A' + c)));
        }
        for (int r = 0; r <= 4; ++r) {
            const double y = (2 + r * 25 / SheetFeetPerInch) * in;
            p.drawLine(QPointF(1 * in, y), QPointF(30 * in, y));
            p.drawEllipse(QPointF(0.75 * in, y), 0.2 * in, 0.2 * in);
            p.drawText(QRectF(0.55 * in, y - 0.2 * in, 0.4 * in, 0.4 * in), Qt::AlignCenter, QString::number(r + 1));
        }
        // Doors: a leaf and its swing on the office's bottom wall.
        p.setPen(QPen(Qt::black, 0.6));
        for (double x : {20.0, 60.0}) {
            const QPointF hinge(office.left() + x / SheetFeetPerInch * in, office.bottom());
            const double leaf = 3 / SheetFeetPerInch * in;
            p.drawLine(hinge, hinge + QPointF(0, leaf));
            p.drawArc(QRectF(hinge.x() - leaf, hinge.y() - leaf, 2 * leaf, 2 * leaf), 270 * 16, 90 * 16);
        }
        // The title block.
        p.setPen(QPen(Qt::black, 1.5));
        const QRectF block(31 * in, 0.5 * in, 4.5 * in, 23 * in);
        p.drawRect(block);
        p.drawLine(QPointF(block.left(), 20 * in), QPointF(block.right(), 20 * in));
        f.setPixelSize(int(0.22 * in));
        p.setFont(f);
        p.drawText(QRectF(block.left(), 1 * in, block.width(), 1 * in), Qt::AlignCenter,
                   QStringLiteral("OFFICE FIT-OUT\nLEVEL %1").arg(k + 2));
        p.drawText(QRectF(block.left(), 18.5 * in, block.width(), 1.2 * in), Qt::AlignCenter,
                   QStringLiteral("REFLECTED CEILING PLAN\nSCALE: 1/8\" = 1'-0\""));
        f.setPixelSize(int(0.6 * in));
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(block.left(), 20.5 * in, block.width(), 2 * in), Qt::AlignCenter,
                   QStringLiteral("A-%1").arg(201 + k));
    };
    return testsupport::WriteArchDSheet(path, pages, page, QStringLiteral("Reflected Ceiling Plans"));
}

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
