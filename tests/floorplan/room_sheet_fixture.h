#pragma once
// A 1:100 floor plan sheet drawn by QPdfWriter (A3 landscape, in points):
// walls 0.2 m thick as filled black, rooms carved out of them in white,
// doorways, a core, a hatched area, room labels and a title outside the
// building. Positions are in metres of the building from its top-left
// corner; the building starts 15 mm from the sheet's corner.
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>

#include <vector>

namespace room_sheet {

constexpr double Scale = 100;                                // 1:100
constexpr double MetresPerPoint = Scale * 0.0254 / 72;       // the plan's scale
constexpr double MarginMm = 15;

// A point of the building (metres) on the sheet (points).
inline QPointF Sheet(double xm, double ym)
{
    const double k = 72 / 25.4;
    return {(MarginMm + xm * 1000 / Scale) * k, (MarginMm + ym * 1000 / Scale) * k};
}
inline QRectF SheetRect(double x0, double y0, double x1, double y1) { return QRectF(Sheet(x0, y0), Sheet(x1, y1)); }

struct Room {
    QString name;
    double area;            // m², inside the walls, less the core
    QPointF click;          // metres: a free spot inside
};

// 101 OFFICE 6 x 4; MEETING an L of 8 x 2 and 3 x 2 (hatched in its long
// leg); STORE 4.8 x 1.8; KITCHEN 11.2 x 4; CORRIDOR 25.6 x 2; OPEN PLAN
// 25.6 x 7.2 round a 3 x 3 core. Every room opens on the corridor by a
// doorway 0.9 or 1 m wide.
inline std::vector<Room> Rooms()
{
    return {{QStringLiteral("101 OFFICE"), 24, {5, 1}},
            {QStringLiteral("MEETING"), 22, {8, 1}},
            {QStringLiteral("STORE"), 4.8 * 1.8, {13.5, 2.8}},
            {QStringLiteral("KITCHEN"), 11.2 * 4, {24, 1}},
            {QStringLiteral("CORRIDOR"), 25.6 * 2, {24, 5.4}},
            {QStringLiteral("OPEN PLAN"), 25.6 * 7.2 - 9, {20, 12}}};
}

inline void DrawSheet(QPainter& p)
{
    p.fillRect(SheetRect(0, 0, 26, 14), Qt::black);
    auto carve = [&](double x0, double y0, double x1, double y1) { p.fillRect(SheetRect(x0, y0, x1, y1), Qt::white); };
    carve(0.2, 0.2, 6.2, 4.2);                                    // 101 OFFICE
    carve(6.4, 0.2, 14.4, 2.2);                                   // MEETING, long leg
    carve(6.4, 2.2, 9.4, 4.2);                                    // MEETING, short leg
    carve(9.6, 2.4, 14.4, 4.2);                                   // STORE
    carve(14.6, 0.2, 25.8, 4.2);                                  // KITCHEN
    carve(0.2, 4.4, 25.8, 6.4);                                   // CORRIDOR
    carve(0.2, 6.6, 25.8, 13.8);                                  // OPEN PLAN
    p.fillRect(SheetRect(11, 8.6, 14, 11.6), Qt::black);          // the core
    // doorways onto the corridor
    carve(2, 4.2, 2.9, 4.4);
    carve(7, 4.2, 7.9, 4.4);
    carve(12, 4.2, 12.8, 4.4);
    carve(18, 4.2, 18.9, 4.4);
    carve(20, 6.4, 21, 6.6);
    // hatching: thin short strokes at 45 degrees over 1.4 m x 1 m, and its outline
    QPen thin(Qt::black);
    thin.setWidthF(0.18 * 72 / 25.4);
    p.setPen(thin);
    p.drawRect(SheetRect(10, 0.6, 11.4, 1.6));
    for (double s = 0; s < 2.4; s += 0.15) {
        const double x0 = 10 + std::max(0.0, s - 1.0), y0 = 0.6 + std::min(s, 1.0);
        const double x1 = 10 + std::min(s, 1.4), y1 = 0.6 + std::max(0.0, s - 1.4);
        p.drawLine(Sheet(x0, y0), Sheet(x1, y1));
    }
    // labels, 3.5 mm high on the sheet
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(Qt::black);
    auto label = [&](double x, double y, const QString& t) { p.drawText(Sheet(x, y), t); };
    label(1, 2, QStringLiteral("101"));
    label(1, 3, QStringLiteral("OFFICE"));
    label(6.8, 3.5, QStringLiteral("MEETING"));
    label(10, 3.5, QStringLiteral("STORE"));
    label(16, 2.5, QStringLiteral("KITCHEN"));
    label(3, 5.6, QStringLiteral("CORRIDOR"));
    label(3, 9, QStringLiteral("OPEN PLAN"));
    label(0, 16, QStringLiteral("GROUND FLOOR PLAN 1:100"));
}

inline bool WriteSheet(const QString& path)
{
    QPdfWriter w(path);
    w.setPageSize(QPageSize(QPageSize::A3));
    w.setPageOrientation(QPageLayout::Landscape);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(72);
    QPainter p(&w);
    DrawSheet(p);
    return p.end();
}

}  // namespace room_sheet
