#include "planfile/reader/plan_grey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/colour_places.h"

namespace floorplan {

namespace {

// A drawing has a few hundred colours (its lines and their antialiased
// edges) among hundreds of thousands of pixels; more than this and the
// picture is converted whole.
constexpr qsizetype MaxGreyColours = 8192;

using ColourPlaces = platform::ColourPlaces<std::uint32_t(MaxGreyColours)>;

// Where the run of colour c from `from` ends in a row of w pixels: four
// pixels compared at a time while they last.
int RunEnd(const QRgb* in, int from, int w, QRgb c)
{
    int end = from;
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(int(c));
    while (end + 4 <= w) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + end));
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi32(px, four));
        if (same != 0xffff) return end + __builtin_ctz(unsigned(~same) & 0xffffu) / 4;
        end += 4;
    }
#endif
    while (end < w && in[end] == c) ++end;
    return end;
}

} // namespace

const uchar* LightenedGreys()
{
    static const std::array<uchar, 256> table = [] {
        std::array<uchar, 256> t{};
        for (int g = 0; g < 256; ++g) t[std::size_t(g)] = uchar(std::lround(255.0 - (255.0 - g) * UnderlayDarkness));
        return t;
    }();
    return table.data();
}

void MapGreys(QImage& grey, const uchar* mapped)
{
    const int w = grey.width(), h = grey.height();
    if (w < 1 || h < 1 || !grey.bits()) return;
    // a drawing is mostly paper: where white stays white, eight of it are
    // passed at a time
    const bool paperStays = mapped[255] == 255;
    constexpr std::uint64_t paper = ~std::uint64_t(0);
    for (int y = 0; y < h; ++y) {
        uchar* line = grey.scanLine(y);
        int x = 0;
        while (x < w) {
            if (paperStays && x + 8 <= w) {
                std::uint64_t eight;
                std::memcpy(&eight, line + x, sizeof eight);
                if (eight == paper) {
                    x += 8;
                    continue;
                }
            }
            line[x] = mapped[line[x]];
            ++x;
        }
    }
}

// Qt converts through the picture's colour space, tens of instructions a
// pixel; a pixel's grey depends on its colour alone, so each distinct colour
// is converted once by Qt (the colours a row brings in, in one row of their
// own) and the pixels take the grey of their colour, a run of one colour at
// a time (a drawing is long runs of paper between its lines).
bool GreyRows(const QImage& picture, const uchar* mapped, uchar* out, qsizetype stride, QColorSpace* space)
{
    const QImage::Format f = picture.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return false;
    const int w = picture.width(), h = picture.height();
    if (w < 1 || h < 1 || stride < w) return false;
    // a row like the one above (a drawing's rows between its level lines)
    // takes that row's greys; not where `out` is the picture's own pixels
    const auto first = reinterpret_cast<std::uintptr_t>(picture.constBits());
    const auto put = reinterpret_cast<std::uintptr_t>(out);
    const bool apart = put + std::uintptr_t(h) * std::uintptr_t(stride) <= first ||
                       put >= first + std::uintptr_t(picture.sizeInBytes());
    const std::size_t rowBytes = std::size_t(w) * sizeof(QRgb);
    ColourPlaces index;
    std::vector<uchar> greys;  // by place, mapped
    bool converted = false;
    // a row's runs: where each ends and its colour's place
    std::vector<std::pair<int, int>> runs;
    runs.reserve(std::size_t(w));
    for (int y = 0; y < h; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        uchar* line = out + qsizetype(y) * stride;
        if (apart && y > 0 && std::memcmp(in, picture.constScanLine(y - 1), rowBytes) == 0) {
            std::memcpy(line, line - stride, std::size_t(w));
            continue;
        }
        runs.clear();
        const std::size_t known = index.Order().size();
        for (int x = 0; x < w;) {
            const QRgb c = in[x];
            const int at = index.Add(c);
            if (at < 0) return false;
            const int end = RunEnd(in, x + 1, w, c);
            runs.emplace_back(end, at);
            x = end;
        }
        // the colours this row brought in, converted by Qt in one row
        const std::vector<QRgb>& colours = index.Order();
        if (colours.size() > known) {
            QImage row(int(colours.size() - known), 1, f);
            if (row.isNull()) return false;
            row.setColorSpace(picture.colorSpace());
            std::copy(colours.begin() + std::ptrdiff_t(known), colours.end(), reinterpret_cast<QRgb*>(row.scanLine(0)));
            const QImage greyRow = row.convertToFormat(QImage::Format_Grayscale8);
            if (greyRow.isNull()) return false;
            if (!converted && space) *space = greyRow.colorSpace();
            converted = true;
            const uchar* g = greyRow.constScanLine(0);
            for (std::size_t i = 0; i < colours.size() - known; ++i) greys.push_back(mapped[g[i]]);
        }
        // (the row was read whole above: `out` may be its own pixels)
        int from = 0;
        for (const auto& [end, at] : runs) {
            const uchar g = greys[std::size_t(at)];
            // a short run byte by byte (a line's edge), a long one at once
            if (end - from < 16)
                for (int x = from; x < end; ++x) line[x] = g;
            else std::memset(line + from, g, std::size_t(end - from));
            from = end;
        }
    }
    return converted;
}

QImage MappedGrey8(const QImage& picture, const uchar* mapped)
{
    QImage grey(picture.size(), QImage::Format_Grayscale8);
    QColorSpace greySpace;
    if (grey.isNull() || !GreyRows(picture, mapped, grey.bits(), grey.bytesPerLine(), &greySpace)) {
        grey = picture.convertToFormat(QImage::Format_Grayscale8);
        MapGreys(grey, mapped);
        return grey;
    }
    // what Qt's conversion carries over besides the pixels
    grey.setColorSpace(greySpace);
    grey.setDotsPerMeterX(picture.dotsPerMeterX());
    grey.setDotsPerMeterY(picture.dotsPerMeterY());
    grey.setDevicePixelRatio(picture.devicePixelRatio());
    grey.setOffset(picture.offset());
    for (const QString& key : picture.textKeys()) grey.setText(key, picture.text(key));
    return grey;
}

QColorSpace GreyOfPlainSpace()
{
    static const QColorSpace space = [] {
        QImage one(1, 1, QImage::Format_RGB32);
        one.fill(Qt::white);
        return one.convertToFormat(QImage::Format_Grayscale8).colorSpace();
    }();
    return space;
}

} // namespace floorplan
