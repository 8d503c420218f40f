/*
 * Decodes a PNG held in memory with libpng, one row at a time, and averages each k x k square of
 * its pixels into one RGB32 pixel of the result. readBytes feeds libpng from a Source cursor.
 * Every libpng error goes through fatal, which records the message and jumps back to the setjmp in
 * ReadReducedPng; there the read struct is destroyed and the reason reported. ReductionFor picks k
 * from the picture size and the byte budget, and rows and columns left short of a full square are
 * dropped.
 */
#include "planfile/reduced_png.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace floorplan {

namespace {

struct Source {
    const QByteArray* bytes = nullptr;
    qsizetype at = 0;
};

// Asking for more bytes than are left raises png_error, so a short file ends in the setjmp branch
// and never reads past the buffer.
void readBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* s = static_cast<Source*>(png_get_io_ptr(png));
    if (qsizetype(length) > s->bytes->size() - s->at) png_error(png, "the file ends early");
    std::memcpy(out, s->bytes->constData() + s->at, length);
    s->at += qsizetype(length);
}

// Warnings are dropped.
void quiet(png_structp, png_const_charp) {}

// This must never return to libpng: the message goes into the QString given as the error pointer,
// and control jumps to the setjmp.
[[noreturn]] void fatal(png_structp png, png_const_charp message)
{
    auto* why = static_cast<QString*>(png_get_error_ptr(png));
    if (why) *why = QString::fromUtf8(message);
    png_longjmp(png, 1);
}

} // namespace

// Starts from the square-root estimate and raises k until the whole-pixel size fits. For 20000 x
// 20000 within 268435456 bytes: ceil(sqrt(5.96)) = 3, and 6666 x 6666 x 4 = 177742224 fits, so k =
// 3.
int ReductionFor(QSize size, qint64 maxBytes)
{
    if (size.isEmpty() || maxBytes <= 0) return 1;
    const double w = size.width(), h = size.height();
    int k = std::max(1, int(std::ceil(std::sqrt(w * h * 4 / double(maxBytes)))));
    while (std::floor(w / k) * std::floor(h / k) * 4 > double(maxBytes)) ++k;
    return k;
}

QImage ReadReducedPng(const QByteArray& bytes, qint64 maxBytes, QString* why)
{
    QString error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, &fatal, &quiet);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return {};
    }
    Source source{&bytes, 0};
    // Everything held across the jump lives outside it.
    QImage out;
    std::vector<png_byte> row;
    std::vector<std::uint32_t> sums;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (why) *why = error.isEmpty() ? QStringLiteral("damaged") : error;
        return {};
    }
    png_set_read_fn(png, &source, &readBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (why) *why = QStringLiteral("it is interlaced, and too large to read whole");
        return {};
    }
    // Grey or RGB, 8 bits, no alpha (a scan's transparency is its paper).
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    if (channels != 1 && channels != 3) png_error(png, "an unexpected pixel layout");
    // QSize takes int, so each side is capped at INT32_MAX.
    const int k = ReductionFor(QSize(int(std::min<png_uint_32>(width, INT32_MAX)), int(std::min<png_uint_32>(height, INT32_MAX))),
                               maxBytes);
    // Columns and rows past the last whole square are dropped: a width of 1001 with k = 3 gives
    // 333 columns.
    const int outW = int(width / png_uint_32(k)), outH = int(height / png_uint_32(k));
    if (outW < 1 || outH < 1) png_error(png, "too narrow to reduce");
    out = QImage(outW, outH, QImage::Format_RGB32);
    if (out.isNull()) png_error(png, "out of memory");
    row.resize(png_get_rowbytes(png, info));
    sums.assign(std::size_t(outW) * 3, 0);
    const std::uint32_t square = std::uint32_t(k) * std::uint32_t(k);
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, row.data(), nullptr);
        const int oy = int(y / png_uint_32(k));
        if (oy >= outH) continue;  // the last rows short of a square
        for (int ox = 0; ox < outW; ++ox) {
            std::uint32_t* s = &sums[std::size_t(ox) * 3];
            const png_byte* p = row.data() + std::size_t(ox) * std::size_t(k) * std::size_t(channels);
            // A grey byte is added to all three sums.
            for (int i = 0; i < k; ++i, p += channels) {
                s[0] += p[0];
                s[1] += p[channels == 3 ? 1 : 0];
                s[2] += p[channels == 3 ? 2 : 0];
            }
        }
        // After the k-th row of a square, the averages are written and the sums cleared: with k =
        // 3, rows 0 to 2 fill output row 0 when y = 2.
        if ((y + 1) % png_uint_32(k) == 0) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(oy));
            for (int ox = 0; ox < outW; ++ox) {
                const std::uint32_t* s = &sums[std::size_t(ox) * 3];
                line[ox] = qRgb(int(s[0] / square), int(s[1] / square), int(s[2] / square));
            }
            std::fill(sums.begin(), sums.end(), 0);
        }
    }
    png_uint_32 resX = 0, resY = 0;
    int unit = 0;
    // A resolution is kept only when it is in dots per metre and within bounds; a bad vertical
    // value takes the horizontal one.
    if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER && resX > 0 && resX < 10000000) {
        // Kept as the file's: the plan's units stay the file's pixels.
        out.setDotsPerMeterX(int(resX));
        out.setDotsPerMeterY(int(resY > 0 && resY < 10000000 ? resY : resX));
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

} // namespace floorplan
