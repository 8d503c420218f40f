/*
 * Writes the --list-rooms CSV and tidies rings: numbers print fixed-point, with values that would
 * round to zero printed as plain 0. Text fields are quoted only when needed, and CleanRing drops
 * corners that repeat within a tolerance.
 */
#include "planfile/found_room.h"

#include <QLocale>

#include <cmath>

namespace floorplan {

namespace {

QByteArray number(double v, int decimals)
{
    // Non-finite values print as an empty field.
    if (!std::isfinite(v)) return QByteArray();
    // No "-0.000".
    const double scale = std::pow(10.0, decimals);
    // Example: -0.0004 at 3 decimals gives 0.4 < 0.5, so 0.000 is printed rather than -0.000.
    if (std::abs(v) * scale < 0.5) v = 0;
    return QByteArray::number(v, 'f', decimals);
}

QByteArray field(const QString& text)
{
    QByteArray b = text.toUtf8();
    // Quoted only when needed, each inner quote doubled, as CSV reads it.
    if (b.contains(',') || b.contains('"') || b.contains('\n') || b.contains('\r')) {
        b.replace("\"", "\"\"");
        b = '"' + b + '"';
    }
    return b;
}

} // namespace

std::vector<QPointF> CleanRing(std::vector<QPointF> ring, double tolerance)
{
    auto same = [tolerance](QPointF a, QPointF b) {
        return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
    };
    std::vector<QPointF> out;
    out.reserve(ring.size());
    for (const QPointF& p : ring)
        if (out.empty() || !same(out.back(), p)) out.push_back(p);
    while (out.size() > 1 && same(out.front(), out.back())) out.pop_back();
    return out;
}

QByteArray RoomsCsv(const std::vector<FoundRoom>& rooms)
{
    QByteArray out = "storey,name,area_m2,ceiling_height_m,corners\n";
    for (const FoundRoom& r : rooms) {
        QByteArray corners;
        for (const QPointF& p : r.corners) {
            if (!corners.isEmpty()) corners += ';';
            corners += number(p.x(), 3) + ' ' + number(p.y(), 3);
        }
        out += field(r.storey) + ',' + field(r.name) + ',' + number(r.areaM2, 3) + ',' +
               (r.ceilingHeightM > 0 ? number(r.ceilingHeightM, 3) : QByteArray()) + ',' + corners + '\n';
    }
    return out;
}

} // namespace floorplan
