#include "platform/pdf_pictures.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include <zlib.h>

#include "platform/colour_places.h"

namespace platform {

namespace {

// The marker's fixed first two pixels.
constexpr unsigned char MarkerPattern[6] = {0x53, 0x6d, 0xa7, 0x50, 0x1c, 0xe9};

// The largest picture written here (pixels): a larger one is left to Qt.
constexpr qint64 MaxPixels = qint64(64) * 1024 * 1024;

// Bits into bytes, the first bit of a byte its lowest (deflate's order).
class BitWriter {
public:
    explicit BitWriter(std::vector<char>& out) : out_(out) {}
    // `n` bits of `value`, lowest first (n <= 32)
    void Put(std::uint32_t value, int n)
    {
        acc_ |= std::uint64_t(value) << bits_;
        bits_ += n;
        while (bits_ >= 8) {
            out_.push_back(char(acc_ & 0xff));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    void Finish()
    {
        if (bits_ > 0) out_.push_back(char(acc_ & 0xff));
        acc_ = 0;
        bits_ = 0;
    }

private:
    std::vector<char>& out_;
    std::uint64_t acc_ = 0;
    int bits_ = 0;
};

// A Huffman code of `n` bits as the writer puts it: its bits reversed (a
// code goes out from its highest bit).
constexpr std::uint32_t Reversed(std::uint32_t code, int n)
{
    std::uint32_t r = 0;
    for (int i = 0; i < n; ++i) r |= ((code >> i) & 1u) << (n - 1 - i);
    return r;
}

// The fixed codes of the literal and length symbols (0 to 287), as the
// writer puts them, and their lengths in bits.
struct FixedCode {
    std::uint16_t bits = 0;
    std::uint8_t length = 0;
};
constexpr std::array<FixedCode, 288> FixedCodes()
{
    std::array<FixedCode, 288> t{};
    for (int s = 0; s < 288; ++s) {
        std::uint32_t code = 0;
        int n = 0;
        if (s < 144) code = 0x30u + std::uint32_t(s), n = 8;
        else if (s < 256) code = 0x190u + std::uint32_t(s - 144), n = 9;
        else if (s < 280) code = std::uint32_t(s - 256), n = 7;
        else code = 0xc0u + std::uint32_t(s - 280), n = 8;
        t[std::size_t(s)] = FixedCode{std::uint16_t(Reversed(code, n)), std::uint8_t(n)};
    }
    return t;
}
constexpr std::array<FixedCode, 288> Fixed = FixedCodes();

void PutSymbol(BitWriter& w, int symbol)
{
    const FixedCode c = Fixed[std::size_t(symbol)];
    w.Put(c.bits, c.length);
}

// A run of `length` (3 to 258) bytes repeating the byte before it: its
// length symbol and extra bits, then distance 1 (code 0, five bits).
void PutRun(BitWriter& w, int length)
{
    static constexpr int Base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int Extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int code = 28;
    while (Base[code] > length) --code;
    PutSymbol(w, 257 + code);
    if (Extra[code] > 0) w.Put(std::uint32_t(length - Base[code]), Extra[code]);
    w.Put(0, 5);
}

// The Adler-32 sum of the bytes deflated, kept as they go: a run of one
// byte is counted at once (a picture's runs are most of its bytes). Taken
// modulo 65521 every 4096 bytes or so, as the sums cannot overflow before.
class Adler {
public:
    void Byte(std::uint8_t v)
    {
        a_ += v;
        b_ += a_;
        if (++pending_ >= 4096) Reduce();
    }
    // `n` (at most 258) bytes of `v`
    void Run(std::uint8_t v, std::uint64_t n)
    {
        b_ += n * a_ + std::uint64_t(v) * (n * (n + 1) / 2);
        a_ += n * v;
        pending_ += n;
        if (pending_ >= 4096) Reduce();
    }
    std::uint32_t Sum()
    {
        Reduce();
        return std::uint32_t((b_ << 16) | a_);
    }

private:
    void Reduce()
    {
        a_ %= 65521;
        b_ %= 65521;
        pending_ = 0;
    }
    std::uint64_t a_ = 1, b_ = 0, pending_ = 0;
};

} // namespace

QByteArray DeflateRuns(const QByteArray& data)
{
    return DeflateRuns(reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size()));
}

QByteArray DeflateRuns(const std::uint8_t* b, std::size_t size)
{
    std::vector<char> out;
    out.reserve(size / 16 + 64);
    out.push_back(char(0x78));  // deflate, 32 KB window
    out.push_back(char(0x01));  // no dictionary, the fastest compression; the header's check
    BitWriter w(out);
    w.Put(1, 1);  // the last block
    w.Put(1, 2);  // of the fixed codes
    const qsizetype n = qsizetype(size);
    Adler sum;
    qsizetype i = 0;
    if (n > 0) {
        sum.Byte(b[0]);
        PutSymbol(w, b[i++]);
    }
    while (i < n) {
        // the run repeating the byte before, eight bytes at a time while it lasts
        const std::uint8_t last = b[i - 1];
        const qsizetype most = std::min<qsizetype>(258, n - i);
        qsizetype run = 0;
        std::uint64_t eight = 0x0101010101010101ull * last, chunk = 0;
        while (run + 8 <= most && (std::memcpy(&chunk, b + i + run, 8), chunk == eight)) run += 8;
        while (run < most && b[i + run] == last) ++run;
        if (run >= 3) {
            PutRun(w, int(run));
            sum.Run(last, std::uint64_t(run));
            i += run;
        } else {
            sum.Byte(b[i]);
            PutSymbol(w, b[i++]);
        }
    }
    PutSymbol(w, 256);  // the block's end
    w.Finish();
    const std::uint32_t adler = sum.Sum();
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((adler >> shift) & 0xff));
    return QByteArray(out.data(), qsizetype(out.size()));
}

namespace {

// `bytes` of memory of the calling thread's (contents undefined), kept for
// its next picture: a page of pictures then takes no fresh memory for them.
// A buffer far larger than asked for is let go (one large picture does not
// hold its memory for the rest of the thread's life). `Which` tells a
// picture's buffers apart.
template <int Which>
std::uint8_t* ThreadBuffer(std::size_t bytes)
{
    thread_local std::unique_ptr<std::uint8_t[]> buffer;
    thread_local std::size_t capacity = 0;
    if (bytes > capacity || capacity > 4 * bytes + (std::size_t(1) << 20)) {
        buffer.reset();
        capacity = 0;
        buffer.reset(new std::uint8_t[std::max<std::size_t>(bytes, 1)]);
        capacity = bytes;
    }
    return buffer.get();
}

// The rows (h of rowBytes each, the first at `first`, each `stride` bytes
// after the one before) as the file holds them: each row after a PNG "Up"
// filter byte, as its difference from the row above (a plan's rows repeat
// the row above in most places, a level map's rows nearly everywhere),
// deflated as runs (DeflateRuns), or by zlib when that does much better.
QByteArray FlateUp(const std::uint8_t* first, qsizetype stride, qsizetype rowBytes, int h)
{
    const std::size_t bytes = std::size_t(rowBytes + 1) * std::size_t(h);
    std::uint8_t* out = ThreadBuffer<0>(bytes);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = first + stride * y;
        std::uint8_t* put = out + (rowBytes + 1) * y;
        put[0] = 2;  // Up
        if (y == 0) std::memcpy(put + 1, row, std::size_t(rowBytes));
        else
            for (qsizetype x = 0; x < rowBytes; ++x) put[1 + x] = std::uint8_t(row[x] - row[x - stride]);
    }
    QByteArray runs = DeflateRuns(out, bytes);
    // a picture of few runs (a whole plan page shrunk, a photograph's
    // greys): zlib's own matching when it does better
    if (qsizetype(runs.size()) > qsizetype(bytes / 8)) {
        const QByteArray matched =
            qCompress(QByteArray::fromRawData(reinterpret_cast<const char*>(out), qsizetype(bytes)), 1);
        if (matched.size() > 4 && matched.size() - 4 < runs.size()) return matched.mid(4);
    }
    return runs;
}

// The distinct colours of a picture, at most 256, each a palette index.
using Palette = ColourPlaces<256>;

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

// Indices (one byte each, w x h) packed at `bits` a pixel, each row from a
// byte: where they are for 8 bits, else in a buffer of the thread's.
const std::uint8_t* PackedRows(const std::uint8_t* indices, int w, int h, int bits)
{
    if (bits == 8) return indices;
    const qsizetype rowBytes = (qsizetype(w) * bits + 7) / 8;
    std::uint8_t* out = ThreadBuffer<2>(std::size_t(rowBytes) * std::size_t(h));
    const int perByte = 8 / bits;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = indices + std::size_t(y) * std::size_t(w);
        std::uint8_t* row = out + rowBytes * y;
        for (qsizetype b = 0; b < rowBytes; ++b) {
            // each byte whole, its pixels from the left, the row's end as zero bits
            unsigned byte = 0;
            for (int k = 0, x = int(b) * perByte; k < perByte; ++k, ++x)
                byte = (byte << bits) | (x < w ? in[x] : 0u);
            row[b] = std::uint8_t(byte);
        }
    }
    return out;
}

std::optional<PdfPicture> Grey(const QImage& picture, PdfPicture out)
{
    const int w = picture.width(), h = picture.height();
    out.grey = true;
    out.bits = 8;
    // the rows read where they are (a plan's picture may be the reader's own mapping)
    out.data = FlateUp(picture.constBits(), picture.bytesPerLine(), w, h);
    if (out.data.isEmpty()) return std::nullopt;
    return out;
}

// The picture of `indices` (w x h, a byte a pixel) over `palette`.
std::optional<PdfPicture> Packed(const Palette& palette, const std::uint8_t* indices, int w, int h,
                                 PdfPicture out)
{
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
    const qsizetype rowBytes = (qsizetype(w) * out.bits + 7) / 8;
    out.data = FlateUp(PackedRows(indices, w, h, out.bits), rowBytes, rowBytes, h);
    if (out.data.isEmpty()) return std::nullopt;
    return out;
}

// An indexed picture's pixels as palette indices: its colour table's
// entries taken into the palette in the order the pixels meet them, as the
// colours of the same picture in 32 bits would be.
bool IndicesOfIndexed(const QImage& picture, Palette& palette, std::uint8_t* indices)
{
    const QList<QRgb> table = picture.colorTable();
    std::array<int, 256> place;
    place.fill(-1);
    std::uint8_t* at = indices;
    const int w = picture.width(), h = picture.height();
    for (int y = 0; y < h; ++y) {
        const uchar* in = picture.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            int& p = place[in[x]];
            if (p < 0) {
                if (in[x] >= table.size()) return false;
                const std::optional<QRgb> c = PaletteColour(table[in[x]], false);
                if (!c) return false;
                p = palette.Add(*c);
                if (p < 0) return false;
            }
            *at++ = std::uint8_t(p);
        }
    }
    return true;
}

std::optional<PdfPicture> Indexed(const QImage& source, PdfPicture out)
{
    QImage picture = source;
    QImage::Format f = picture.format();
    if (f == QImage::Format_Indexed8) {
        Palette palette;
        std::uint8_t* indices = ThreadBuffer<1>(std::size_t(picture.width()) * std::size_t(picture.height()));
        if (IndicesOfIndexed(picture, palette, indices)) return Packed(palette, indices, picture.width(), picture.height(), std::move(out));
    }
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied) {
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        f = QImage::Format_ARGB32;
        if (picture.isNull()) return std::nullopt;
    }
    const bool opaqueFormat = f == QImage::Format_RGB32;
    const int w = picture.width(), h = picture.height();
    Palette palette;
    std::uint8_t* const indices = ThreadBuffer<1>(std::size_t(w) * std::size_t(h));
    std::uint8_t* at = indices;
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
    return Packed(palette, indices, w, h, std::move(out));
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
    QImage img(PdfMarkerPixels, 1, QImage::Format_Mono);
    if (img.isNull() || picture.marker.size() != PdfMarkerBytes) return {};
    img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    std::memcpy(img.scanLine(0), picture.marker.constData(), std::size_t(PdfMarkerBytes));
    return img;
}

QImage DecodedPdfPicture(const PdfPicture& picture)
{
    const int w = picture.width, h = picture.height;
    if (w <= 0 || h <= 0 || picture.data.isEmpty()) return {};
    const qsizetype rowBytes = (qsizetype(w) * picture.bits + 7) / 8;
    QByteArray filtered((rowBytes + 1) * h, Qt::Uninitialized);
    uLongf size = uLongf(filtered.size());
    if (uncompress(reinterpret_cast<Bytef*>(filtered.data()), &size,
                   reinterpret_cast<const Bytef*>(picture.data.constData()), uLong(picture.data.size())) != Z_OK ||
        size != uLongf(filtered.size()))
        return {};
    // each row after its Up filter byte: the row above added back
    QByteArray rows(rowBytes * h, '\0');
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const std::uint8_t*>(filtered.constData() + (rowBytes + 1) * y);
        auto* row = reinterpret_cast<std::uint8_t*>(rows.data() + rowBytes * y);
        if (in[0] != 2) return {};
        for (qsizetype x = 0; x < rowBytes; ++x) row[x] = std::uint8_t(in[1 + x] + (y > 0 ? row[x - rowBytes] : 0));
    }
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
