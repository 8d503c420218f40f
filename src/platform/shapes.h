#pragma once
// A drawing in vectors: paths with their strokes and fills, and the
// pictures placed among them, each under its clip, in the drawing's own
// units (a PDF page's points, y down). What a plan's page is on paper when
// it is printed sharp at any size (Drawing::PaintShapes) rather than as a
// picture of some resolution.
//
//   platform::Outcome<platform::Shapes> s = platform::DecodeShapes(bytes);  // from the plan reader
//   prn.PaintShapes(*s, QRectF(0, 0, 1728, 1296), 0, 0, 34560, 25920);     // the page on the paper
//
// The plan reader writes a page's shapes with EncodeShapes (header only: it
// links none of the program's libraries); the program reads them with
// DecodeShapes, which trusts nothing: every count, size and number is
// checked where it is read, and bytes that are not a whole, sound drawing
// are refused. Numbers go in the machine's own byte order (both ends run on
// one machine from one build).
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/outcome.h"

class QPainter;

namespace platform {

// A line drawn along a path. Width in drawing units; 0 is the thinnest line
// the device draws. Dashes in widths of the line, on then off (none: solid).
struct ShapeStroke {
    QColor colour = Qt::black;
    double width = 0;
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::MiterJoin;
    double miterLimit = 4;
    std::vector<double> dashes;
    double dashOffset = 0;
};

// A clip: a path (drawing units) within its parent's (-1: none).
struct ShapeClip {
    QPainterPath path;
    int parent = -1;
};

struct Shape {
    enum Kind : std::int32_t { Path = 1, Image = 2 };
    Kind kind = Path;
    int clip = -1;  // into Shapes::clips; -1 unclipped
    // Path: drawing units, with its fill rule; stroked and/or filled.
    QPainterPath path;
    std::optional<ShapeStroke> stroke;
    std::optional<QColor> fill;
    // Image: its pixels, (0,0)-(width,height) placed by `transform`.
    QImage image;
    QTransform transform;
    // What it may touch, drawing units (its stroke and clip counted); made
    // by Bound().
    QRectF bounds;
};

struct Shapes {
    QSizeF size;  // drawing units
    std::vector<ShapeClip> clips;
    std::vector<Shape> items;
    // Each item's bounds made from its path or picture, stroke and clips.
    void Bound();
};

// The most a page's shapes may hold: bytes as sent, and one picture's pixels.
constexpr qint64 MaxShapeBytes = qint64(256) * 1024 * 1024;
constexpr qint64 MaxShapeImagePixels = qint64(16) * 1024 * 1024;
// The largest coordinate taken (drawing units): past it a number is damage.
constexpr double MaxShapeCoordinate = 1e7;

// The shapes as bytes, and back: refused with the reason (in the user's
// terms) when the bytes are not a whole, sound drawing.
QByteArray EncodeShapes(const Shapes& s);
Outcome<Shapes> DecodeShapes(const QByteArray& bytes);

// The part `part` (drawing units) of the shapes drawn into `target`
// (the painter's own coordinates) and nothing outside it; a stroke thinner
// than `thinnest` device pixels is drawn that wide. Items whose bounds
// (Shapes::Bound; DecodeShapes makes them) miss the part are passed over.
// The painter's state is kept.
void PaintShapes(QPainter& p, const Shapes& s, const QRectF& part, const QRectF& target, double thinnest);

// Every colour of the shapes, stroked and filled, through `map`; every
// picture through `picture`.
template <class ColourMap, class PictureMap>
Shapes Recoloured(Shapes s, ColourMap map, PictureMap picture)
{
    for (Shape& item : s.items) {
        if (item.stroke) item.stroke->colour = map(item.stroke->colour);
        if (item.fill) item.fill = map(*item.fill);
        if (item.kind == Shape::Image) item.image = picture(item.image);
    }
    return s;
}

}  // namespace platform
