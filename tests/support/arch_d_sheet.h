#pragma once
// Architect's sheets for the tests and benchmarks: ARCH D pages (36 x 24 in,
// no margins) written as a PDF in points (72 to the inch), each page drawn
// by the caller's routine on one painter kept across the pages.
//
//   testsupport::WriteArchDSheet(path, 12, [](QPainter& p, int page) { drawPlan(p, page); }, "Ceiling Plans");
//   const QString sheet = testsupport::ArchDSheetFile("arch-d.pdf", drawOffices);   // written once a run
//   testsupport::ArchDGridSheet(), ArchDOfficesSheet(): the benchmarks' two sheets
#include <QFont>
#include <QMarginsF>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace testsupport {

inline constexpr double ArchDPointsPerInch = 72;

using SheetPage = std::function<void(QPainter& p, int page)>;

// `pages` pages drawn by draw(p, 0..pages-1) (none: one blank page); the PDF's title
// when one is given. False when the file cannot be written.
inline bool WriteArchDSheet(const QString& path, int pages, const SheetPage& draw, const QString& title = QString())
{
    QPdfWriter w(path);
    w.setPageSize(QPageSize(QSizeF(36, 24), QPageSize::Inch));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(int(ArchDPointsPerInch));
    if (!title.isEmpty()) w.setTitle(title);
    QPainter p(&w);
    for (int k = 0; k < pages; ++k) {
        if (k > 0) w.newPage();
        draw(p, k);
    }
    return p.end();
}

// A one-page sheet written the first time its name is asked for, in a
// folder that lasts the run; the same path after that.
inline QString ArchDSheetFile(const QString& name, const SheetPage& draw)
{
    static QTemporaryDir dir;
    static std::map<QString, QString> written;
    const auto found = written.find(name);
    if (found != written.end()) return found->second;
    const QString path = dir.filePath(name);
    if (!WriteArchDSheet(path, 1, draw)) return path;  // the reader then says why it cannot open it
    written.emplace(name, path);
    return path;
}

// A building 300 x 180 ft at 1/8 in = 1 ft drawn as walls of lines: a
// 2 ft ceiling grid over it, 60 offices of 20 x 45 ft with door swings and
// names (10,693 paths in all).
inline QString ArchDGridSheet()
{
    return ArchDSheetFile(QStringLiteral("arch-d.pdf"), [](QPainter& p, int) {
        const double ft = ArchDPointsPerInch / 8;
        const QPointF o(2 * 72, 2 * 72);
        p.setPen(QPen(Qt::gray, 0.3));
        for (double x = 0; x <= 300; x += 2) p.drawLine(o + QPointF(x * ft, 0), o + QPointF(x * ft, 180 * ft));
        for (double y = 0; y <= 180; y += 2) p.drawLine(o + QPointF(0, y * ft), o + QPointF(300 * ft, y * ft));
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(QRectF(o, QSizeF(300 * ft, 180 * ft)));
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(6);
        p.setFont(f);
        for (int r = 0; r < 60; ++r) {
            const QRectF room(o + QPointF((r % 15) * 20 * ft, (r / 15) * 45 * ft), QSizeF(20 * ft, 45 * ft));
            p.setPen(QPen(Qt::black, 1.2));
            p.drawRect(room);
            p.setPen(QPen(Qt::black, 0.5));
            p.drawArc(QRectF(room.bottomLeft() + QPointF(2 * ft, -3 * ft), QSizeF(6 * ft, 6 * ft)), 0, 90 * 16);
            p.drawText(room.center(), QStringLiteral("OFFICE %1").arg(201 + r));
        }
    });
}

// A building 300 x 180 ft at 1/8 in = 1 ft of 20 x 15 ft offices (12 rows
// of 15) with 1 ft walls as filled black, 3 ft doorways and their names
// "OFFICE 100" to "OFFICE 279".
inline QString ArchDOfficesSheet()
{
    return ArchDSheetFile(QStringLiteral("arch-d-rooms.pdf"), [](QPainter& p, int) {
        const double ft = ArchDPointsPerInch / 8;
        const QPointF o(2 * 72, 2 * 72);
        p.fillRect(QRectF(o, QSizeF(300 * ft, 180 * ft)), Qt::black);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(9);
        p.setFont(f);
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 15; ++c) {
                const QPointF at = o + QPointF(c * 20 * ft, r * 15 * ft);
                p.fillRect(QRectF(at + QPointF(0.5 * ft, 0.5 * ft), QSizeF(19 * ft, 14 * ft)), Qt::white);
                if (r < 11) p.fillRect(QRectF(at + QPointF(8 * ft, 14.4 * ft), QSizeF(3 * ft, 1.2 * ft)), Qt::white);
                p.setPen(Qt::black);
                p.drawText(at + QPointF(3 * ft, 6 * ft), QStringLiteral("OFFICE %1").arg(r * 15 + c + 100));
            }
    });
}
// A point inside office (row, column) of that sheet, in points: 14 ft along
// and 10 ft down from its corner.
inline QPointF ArchDOfficeClick(int row, int column)
{
    return QPointF(2 * 72 + (column * 20 + 14) * 9.0, 2 * 72 + (row * 15 + 10) * 9.0);
}

}  // namespace testsupport
