#pragma once
// The ink of a drawn plan: a pixel is ink when it is darker than mid-grey
// on white paper, whatever its transparency. Read by the room finder in the
// program and by the plan reader (src/planfile/reader/plan_reader_main.cpp), which answers a
// click's drawing as its ink, a bit a pixel, instead of the picture (a
// 32-bit picture is 32 times the bytes to send and to read again).
//
//   AppendInk(image, ink);               // a byte a pixel (0 or 1), row by row
//   QByteArray bits = PackInk(image);    // a bit a pixel, each row whole bytes
//   UnpackInk(bits, w, h, ink);          // back to a byte a pixel
#include <QByteArray>
#include <QImage>
#include <QRgb>

#include <cstdint>
#include <vector>

namespace floorplan {

// Whether a pixel of a picture is ink: premultiplied colours over white (an
// opaque picture as it is, one not premultiplied premultiplied first).
inline bool IsInk(QRgb c, QImage::Format format)
{
    if (format == QImage::Format_ARGB32 && qAlpha(c) != 255) c = qPremultiply(c);
    const int paper = format == QImage::Format_RGB32 ? 0 : 255 - qAlpha(c);
    const int grey = (299 * (qRed(c) + paper) + 587 * (qGreen(c) + paper) + 114 * (qBlue(c) + paper)) / 1000;
    return grey < 128;
}

// The 32-bit formats read directly; any other is converted first.
inline QImage InkSource(const QImage& image)
{
    const QImage::Format f = image.format();
    if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The ink of `image` appended to `ink`, a byte a pixel, row by row.
inline void AppendInk(const QImage& image, std::vector<std::uint8_t>& ink)
{
    if (image.isNull()) return;
    const QImage src = InkSource(image);
    const QImage::Format f = src.format();
    const int w = src.width();
    std::size_t at = ink.size();
    ink.resize(at + std::size_t(w) * std::size_t(src.height()));
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) ink[at++] = IsInk(line[x], f) ? 1 : 0;
    }
}

// Bytes of one row of packed ink `width` pixels wide.
inline qsizetype PackedInkRow(int width) { return (qsizetype(width) + 7) / 8; }

// The ink of `image`, a bit a pixel (the first pixel of a byte its lowest
// bit), each row whole bytes; empty when there is no room for it.
inline QByteArray PackInk(const QImage& image)
{
    if (image.isNull()) return {};
    const QImage src = InkSource(image);
    if (src.isNull()) return {};
    const QImage::Format f = src.format();
    const int w = src.width();
    const qsizetype row = PackedInkRow(w);
    QByteArray out(row * src.height(), '\0');
    if (out.size() != row * src.height()) return {};
    auto* bits = reinterpret_cast<std::uint8_t*>(out.data());
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        std::uint8_t* to = bits + row * y;
        for (int x = 0; x < w; ++x)
            if (IsInk(line[x], f)) to[x >> 3] |= std::uint8_t(1u << (x & 7));
    }
    return out;
}

// Packed ink of `width` by `height` pixels starting at byte `at` of `bits`
// appended to `ink` a byte a pixel; false (nothing appended) when the bytes
// are not exactly that many.
inline bool UnpackInk(const QByteArray& bits, qsizetype at, int width, int height, std::vector<std::uint8_t>& ink)
{
    if (width <= 0 || height <= 0 || at < 0) return false;
    const qsizetype row = PackedInkRow(width);
    if (bits.size() - at != row * qsizetype(height)) return false;
    const auto* from = reinterpret_cast<const std::uint8_t*>(bits.constData() + at);
    std::size_t out = ink.size();
    ink.resize(out + std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y, from += row)
        for (int x = 0; x < width; ++x) ink[out++] = (from[x >> 3] >> (x & 7)) & 1u;
    return true;
}

}  // namespace floorplan
