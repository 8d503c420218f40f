#pragma once
// A plan's picture made 8-bit grey, pixel for pixel as Qt's own conversion
// makes it, each grey then mapped through a table. The printed plans are
// greyed so (plan_underlay.h), and the plan reader answers a drawing for
// paper in grey (plan_reader_protocol.h): a quarter of the bytes to send.
#include <QColorSpace>
#include <QImage>

namespace floorplan {

// How much of a printed plan's darkness is kept (0 white, 1 as drawn), and
// the greys it is printed in: grey g as 255 - (255 - g) x UnderlayDarkness
// (256 of them). Every plan drawn under an array is so; the plan reader
// answers a drawing for paper in them.
constexpr double UnderlayDarkness = 0.4;
const uchar* LightenedGreys();

// Each grey g of `grey` (Format_Grayscale8) made mapped[g].
void MapGreys(QImage& grey, const uchar* mapped);

// The greys of `picture` (RGB32, ARGB32 or ARGB32_Premultiplied), each made
// mapped[g], written to `out`, a row every `stride` bytes (stride at least
// the width). `out` may be the picture's own pixels with a stride no larger
// than its bytes a line: each row is read whole before its greys are
// written. *space: the colour space of Qt's grey. False, with `out`
// undefined, for another format or a picture of too many colours
// (convert it whole then).
bool GreyRows(const QImage& picture, const uchar* mapped, uchar* out, qsizetype stride, QColorSpace* space);

// `picture` in 8-bit grey, each grey g made mapped[g]; any format.
QImage MappedGrey8(const QImage& picture, const uchar* mapped);

// The colour space Qt gives the grey of a picture without one (what the
// plan reader's grey answers are given in the program).
QColorSpace GreyOfPlainSpace();

} // namespace floorplan
