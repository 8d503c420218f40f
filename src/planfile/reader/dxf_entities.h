#pragma once
// What the plan reader finds in a DXF drawing for the program (the reader
// parses the file with libdime; the program never does): the drawing's
// $INSUNITS, its polylines (LWPOLYLINE, POLYLINE) with their bulges, its
// lines, arcs and circles as polylines marked drawn only (never a room: a
// line is two vertices, an arc two with its bulge, a circle two half circles
// closed), and its texts (TEXT, MTEXT as written, formatting codes and all),
// all in model space with block insertions applied, in drawing units.
//
// On the wire (plan_reader_protocol.h, DxfEntities), in the machine's byte
// order: int32 units; int32 polylines, each a string layer, int32 flags
// (1 closed, 2 drawn only), int32 n and n times (double x, y, bulge); int32 texts, each a
// string layer, double x, y, height and a string text; a string is an int32
// byte count and its UTF-8 bytes. The program checks every count against
// the bytes it has (DecodeDxfEntities, dxf_rooms.h).
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace floorplan {

struct DxfVertex {
    double x = 0, y = 0, bulge = 0;  // bulge: tan(arc angle / 4) to the next vertex, 0 straight
};

struct DxfPolyline {
    QString layer;
    bool closed = false;
    std::vector<DxfVertex> vertices;
    bool drawnOnly = false;  // a LINE, ARC or CIRCLE: drawn, never offered as a room
};

struct DxfText {
    QString layer;
    double x = 0, y = 0, height = 0;
    QString text;
};

struct DxfDrawing {
    int units = 0;  // $INSUNITS: 0 none, 1 in, 2 ft, 4 mm, 5 cm, 6 m, ...
    std::vector<DxfPolyline> polylines;
    std::vector<DxfText> texts;
};

namespace dxfwire {

inline void put(QByteArray& out, std::int32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
inline void put(QByteArray& out, double v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
inline void put(QByteArray& out, const QString& s)
{
    const QByteArray b = s.toUtf8();
    put(out, std::int32_t(b.size()));
    out.append(b);
}

} // namespace dxfwire

inline QByteArray EncodeDxfEntities(const DxfDrawing& d)
{
    using dxfwire::put;
    QByteArray out;
    put(out, std::int32_t(d.units));
    put(out, std::int32_t(d.polylines.size()));
    for (const DxfPolyline& p : d.polylines) {
        put(out, p.layer);
        put(out, std::int32_t((p.closed ? 1 : 0) | (p.drawnOnly ? 2 : 0)));
        put(out, std::int32_t(p.vertices.size()));
        for (const DxfVertex& v : p.vertices) {
            put(out, v.x);
            put(out, v.y);
            put(out, v.bulge);
        }
    }
    put(out, std::int32_t(d.texts.size()));
    for (const DxfText& t : d.texts) {
        put(out, t.layer);
        put(out, t.x);
        put(out, t.y);
        put(out, t.height);
        put(out, t.text);
    }
    return out;
}

} // namespace floorplan
