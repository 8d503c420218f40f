#include "platform/pdf_pictures.h"

#include <array>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The marker's fixed first two pixels.
constexpr unsigned char MarkerPattern[6] = {0x53, 0x6d, 0xa7, 0x50, 0x1c, 0xe9};

// zlib's fastest level: a plan's long runs of one grey and a level map's
// runs of one index compress nearly as well as at the default level, in a
// fraction of its time.
constexpr int FlateLevel = 1;

// The largest picture written here (pixels): a larger one is left to Qt.
constexpr qint64 MaxPixels = qint64(64) * 1024 * 1024;

// The rows, packed, zlib-compressed (qCompress's stream without its length).
QByteArray Flate(const QByteArray& rows)
{
    const QByteArray packed = qCompress(rows, FlateLevel);
    return packed.size() > 4 ? packed.mid(4) : QByteArray();
}

// The distinct colours of a picture, at most 256, each a palette index:
// open addressing over 512 slots.
class Palette {
public:
    Palette() { places_.fill(-1); }
    // The colour's index (the next one when it is new); -1 past 256 colours.
    int Add(QRgb c)
    {
        std::uint32_t i = (std::uint32_t(c) * 2654435761u) >> 23;
        for (; places_[i] >= 0; i = (i + 1) & (Slots - 1))
            if (colours_[i] == c) return places_[i];
        if (order_.size() >= 256) return -1;
        colours_[i] = c;
        places_[i] = int(order_.size());
        order_.push_back(c);
        return places_[i];
    }
    const std::vector<QRgb>& Order() const { return order_; }

private:
    static constexpr std::uint32_t Slots = 512;
    std::array<QRgb, Slots> colours_{};
    std::array<int, Slots> places_{};
    std::vector<QRgb> order_;
};

// A pixel as its palette colour: an opaque colour as it is (its alpha set),
// a fully transparent one as Transparent; nullopt for partial transparency.
constexpr QRgb Transparent = 0x00000000u;
std::optional<QRgb> PaletteColour(QRgb c, bool opaqueFormat)
{
    if (opaqueFormat) return c | 0xff000000u;
    const int a = qAlpha(c);
    if (a == 255) return c;
    if (a == 0) return Transparent;
    return std::nullopt;
}

int BitsFor(std::size_t colours)
{
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

// Indices (one byte each, w x h) packed at `bits` a pixel, each row from a byte.
QByteArray PackedRows(const std::vector<std::uint8_t>& indices, int w, int h, int bits)
{
    if (bits == 8) return QByteArray(reinterpret_cast<const char*>(indices.data()), qsizetype(indices.size()));
    const qsizetype rowBytes = (qsizetype(w) * bits + 7) / 8;
    QByteArray out(rowBytes * h, '\0');
    const int perByte = 8 / bits;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = indices.data() + std::size_t(y) * std::size_t(w);
        auto* row = reinterpret_cast<std::uint8_t*>(out.data() + rowBytes * y);
        for (int x = 0; x < w; ++x) {
            const int shift = 8 - bits * (x % perByte + 1);
            row[x / perByte] = std::uint8_t(row[x / perByte] | (in[x] << shift));
        }
    }
    return out;
}

std::optional<PdfPicture> Grey(const QImage& picture, PdfPicture out)
{
    const int w = picture.width(), h = picture.height();
    QByteArray rows(qsizetype(w) * h, Qt::Uninitialized);
    for (int y = 0; y < h; ++y) std::memcpy(rows.data() + qsizetype(w) * y, picture.constScanLine(y), std::size_t(w));
    out.grey = true;
    out.bits = 8;
    out.data = Flate(rows);
    if (out.data.isEmpty()) return std::nullopt;
    return out;
}

std::optional<PdfPicture> Indexed(const QImage& source, PdfPicture out)
{
    QImage picture = source;
    QImage::Format f = picture.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied) {
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        f = QImage::Format_ARGB32;
        if (picture.isNull()) return std::nullopt;
    }
    const bool opaqueFormat = f == QImage::Format_RGB32;
    const int w = picture.width(), h = picture.height();
    Palette palette;
    std::vector<std::uint8_t> indices(std::size_t(w) * std::size_t(h));
    std::uint8_t* at = indices.data();
    for (int y = 0; y < h; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        QRgb last = ~in[0];
        int index = 0;
        for (int x = 0; x < w; ++x) {
            if (in[x] != last) {
                last = in[x];
                // premultiplied: an opaque pixel is its colour, a transparent one nothing
                const std::optional<QRgb> c = PaletteColour(last, opaqueFormat);
                if (!c) return std::nullopt;
                index = palette.Add(*c);
                if (index < 0) return std::nullopt;
            }
            *at++ = std::uint8_t(index);
        }
    }
    const std::vector<QRgb>& colours = palette.Order();
    out.grey = false;
    out.bits = BitsFor(colours.size());
    out.palette.reserve(qsizetype(colours.size()) * 3);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const QRgb c = colours[i];
        if (c == Transparent) {
            out.transparentIndex = int(i);
            out.palette.append("\xff\xff\xff", 3);  // never painted
        } else {
            out.palette.append(char(qRed(c)));
            out.palette.append(char(qGreen(c)));
            out.palette.append(char(qBlue(c)));
        }
    }
    out.data = Flate(PackedRows(indices, w, h, out.bits));
    if (out.data.isEmpty()) return std::nullopt;
    return out;
}

} // namespace

QByteArray PdfPictureMarker(std::uint32_t id)
{
    QByteArray m(reinterpret_cast<const char*>(MarkerPattern), sizeof MarkerPattern);
    for (int shift = 40; shift >= 0; shift -= 8) m.append(char(shift >= 32 ? 0x5a : (id >> shift) & 0xff));
    return m;
}

std::optional<PdfPicture> LosslessPdfPicture(const QImage& picture, std::uint32_t id)
{
    if (picture.isNull() || qint64(picture.width()) * picture.height() > MaxPixels) return std::nullopt;
    // a picture a bit to the pixel: Qt writes it as a bitmap already
    if (picture.depth() == 1) return std::nullopt;
    PdfPicture out;
    out.width = picture.width();
    out.height = picture.height();
    out.marker = PdfPictureMarker(id);
    if (picture.format() == QImage::Format_Grayscale8) return Grey(picture, std::move(out));
    return Indexed(picture, std::move(out));
}

QImage StandInImage(const PdfPicture& picture)
{
    QImage img(PdfMarkerPixels, 1, QImage::Format_RGB32);
    if (img.isNull() || picture.marker.size() != PdfMarkerPixels * 3) return {};
    auto* px = reinterpret_cast<QRgb*>(img.scanLine(0));
    const auto* m = reinterpret_cast<const unsigned char*>(picture.marker.constData());
    for (int i = 0; i < PdfMarkerPixels; ++i) px[i] = qRgb(m[3 * i], m[3 * i + 1], m[3 * i + 2]);
    return img;
}

QImage DecodedPdfPicture(const PdfPicture& picture)
{
    const int w = picture.width, h = picture.height;
    if (w <= 0 || h <= 0 || picture.data.isEmpty()) return {};
    // qUncompress wants the unpacked size in front of the stream
    const qsizetype rowBytes = (qsizetype(w) * picture.bits + 7) / 8;
    const qsizetype size = rowBytes * h;
    QByteArray framed(4, '\0');
    framed[0] = char((size >> 24) & 0xff);
    framed[1] = char((size >> 16) & 0xff);
    framed[2] = char((size >> 8) & 0xff);
    framed[3] = char(size & 0xff);
    const QByteArray rows = qUncompress(framed + picture.data);
    if (rows.size() != size) return {};
    QImage out(w, h, QImage::Format_ARGB32);
    if (out.isNull()) return {};
    const int colours = int(picture.palette.size() / 3);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(rows.constData() + rowBytes * y);
        auto* px = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (picture.grey) {
                px[x] = qRgb(row[x], row[x], row[x]);
                continue;
            }
            const int perByte = 8 / picture.bits;
            const int shift = 8 - picture.bits * (x % perByte + 1);
            const int i = (row[x / perByte] >> shift) & ((1 << picture.bits) - 1);
            if (i == picture.transparentIndex || i >= colours) {
                px[x] = 0;
                continue;
            }
            const auto* c = reinterpret_cast<const std::uint8_t*>(picture.palette.constData() + 3 * i);
            px[x] = qRgb(c[0], c[1], c[2]);
        }
    }
    return out;
}

} // namespace platform
