#pragma once
// A PNG plan too large to decode whole (a scan of 20000 x 20000 pixels is
// 1.6 GB as colour), read a row at a time and reduced as it is read: each
// picture pixel the average of a k x k square of the file's, k the least
// whole number that brings the picture within maxBytes (4 bytes a pixel).
// Only a row of the file and a row of sums are held besides the picture.
//
//   QString why;
//   const QImage img = ReadReducedPng(bytes, 256 << 20, &why);  // null: why
//
// An interlaced PNG cannot be read a row at a time: refused, as is a damaged
// one (the reason in *why).
#include <QByteArray>
#include <QImage>
#include <QString>

namespace floorplan {

// The factor k a picture of `size` is reduced by to fit maxBytes (1: none).
int ReductionFor(QSize size, qint64 maxBytes);

QImage ReadReducedPng(const QByteArray& bytes, qint64 maxBytes, QString* why);

} // namespace floorplan
