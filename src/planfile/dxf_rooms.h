#pragma once
// Rooms of a CAD drawing (DXF, ASCII or binary): the closed polylines on the
// layers asked for (LWPOLYLINE, POLYLINE; arcs of their bulges drawn in
// chords within a millimetre), in metres through the drawing's $INSUNITS
// (in, ft, yd, mm, cm, dm, m), a polyline lying inside another taken as its
// hole (a core, a shaft), and the texts (TEXT, MTEXT, on any layer) whose
// insertion point lies inside a room as its name, read top line first.
//
// The drawing is parsed by the plan reader (libdime, in its own process:
// plan_reader_protocol.h, DxfOpen); the program gets its entities
// (dxf_entities.h) and finds the rooms itself. libdime holds coordinates in
// single precision (seven significant digits: 0.1 mm at 1 km from the
// drawing's origin in millimetres).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "planfile/reader/dxf_entities.h"
#include "planfile/found_room.h"
#include "platform/outcome.h"

namespace floorplan {

constexpr qint64 MaxDxfBytes = qint64(512) * 1024 * 1024;

// Metres per drawing unit of an $INSUNITS code; 0 for none or one not read.
double DxfUnitMetres(int insunits);

// The points of the arc from a to b whose bulge (DXF group 42: the tangent
// of a quarter of its angle) is `bulge`, a first and b left out, chords
// straying at most `tolerance` from it, at most maxChords of them; a
// straight side (bulge 0) gives a alone.
void BulgeChords(QPointF a, QPointF b, double bulge, double tolerance, int maxChords, std::vector<QPointF>* out);

// The reader's answer read back, every count checked against the bytes.
platform::Outcome<DxfDrawing> DecodeDxfEntities(const QByteArray& payload);

// The entities of a drawing's bytes, from a plan reader.
platform::Outcome<DxfDrawing> ReadDxfDrawing(const QByteArray& bytes);

// The rooms of a drawing's entities: the closed polylines of `layers`
// (every layer when empty; names compared without regard to case), at
// `metresPerUnit` metres a drawing unit (0: the drawing's $INSUNITS).
platform::Outcome<RoomsRead> RoomsFromDxf(const DxfDrawing& drawing, const QStringList& layers,
                                          double metresPerUnit = 0);

// The rooms of the DXF file at path.
platform::Outcome<RoomsRead> ReadDxfRooms(const QString& path, const QStringList& layers);

// An MTEXT's or TEXT's words without its formatting codes (\P, \f...;, {},
// %%d and the like).
QString PlainDxfText(const QString& text);

} // namespace floorplan
