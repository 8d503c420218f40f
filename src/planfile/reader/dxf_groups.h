#pragma once
// An ASCII DXF drawing's LWPOLYLINEs put in the form libdime reads safely,
// before the plan reader hands it the bytes. libdime sizes a polyline's
// arrays by its count (group 90) when the first vertex comes, and counts
// the vertices it fills in 16 bits; so a count larger than the vertices
// given leaves values never written, a count given after the vertices makes
// its arrays too small for what is read, and more than 32767 vertices write
// before the arrays. Here every LWPOLYLINE gets one count, before its first
// vertex, equal to the vertices it gives (told as libdime tells them: a
// vertex ends when one of its groups 10, 20, 40, 41, 42 comes again); one
// of more than maxVertices keeps every k-th vertex, straight (its bulges
// belonged to the vertices left out). Everything else is kept byte for byte.
// A binary drawing, or text that is not a drawing's pairs of lines, is
// returned as it is (libdime refuses what it cannot read).
//
//   const QByteArray safe = MendLwPolylines(bytes, MaxLwPolylineVertices);
#include <QByteArray>

namespace floorplan {

// The most vertices an LWPOLYLINE keeps (libdime counts them in an int16).
constexpr int MaxLwPolylineVertices = 32767;

QByteArray MendLwPolylines(const QByteArray& drawing, int maxVertices = MaxLwPolylineVertices);

} // namespace floorplan
