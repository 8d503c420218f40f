#pragma once
// Plans that ask the reader for more than any plan needs, written byte by
// byte: a page holding a JPEG 2000 image whose header claims 60000 x 60000
// pixels (under a kilobyte), the same with a JBIG2 image, and a page of
// 400,000 line segments (a few megabytes). Each is a valid PDF file that
// opens at once; drawing it takes gigabytes or never finishes.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace hostile {

enum class Plan { Jpeg2000, Jbig2, Segments };

inline QByteArray BigEndian(std::uint64_t v, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i) out += char((v >> (8 * i)) & 0xff);
    return out;
}

// A one-page PDF of 200 x 200 points: `content` its page's stream, `image`
// (when given) its image XObject /Im1 as a whole object body.
inline QByteArray Pdf(const QByteArray& content, const QByteArray& image = {})
{
    QList<QByteArray> objects;
    objects << "<< /Type /Catalog /Pages 2 0 R >>"
            << "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"
            << QByteArray("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources ") +
                   (image.isEmpty() ? "<< >>" : "<< /XObject << /Im1 5 0 R >> >>") + " /Contents 4 0 R >>"
            << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream";
    if (!image.isEmpty()) objects << image;
    QByteArray out = "%PDF-1.5\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets) out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

inline QByteArray ImageObject(const char* filter, int bitsPerComponent, const QByteArray& data, int side)
{
    return "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(side) + " /Height " +
           QByteArray::number(side) + " /ColorSpace /DeviceGray /BitsPerComponent " +
           QByteArray::number(bitsPerComponent) + " /Filter /" + filter + " /Length " + QByteArray::number(data.size()) +
           " >>\nstream\n" + data + "\nendstream";
}

constexpr int Side = 60000;  // what the images claim, pixels on a side

// A JPEG 2000 code stream: SIZ claiming Side x Side in one tile, COD, QCD,
// one tile part of filler, EOC.
inline QByteArray Jpeg2000Stream()
{
    QByteArray siz = BigEndian(0, 2) + BigEndian(Side, 4) + BigEndian(Side, 4) + BigEndian(0, 4) + BigEndian(0, 4) +
                     BigEndian(Side, 4) + BigEndian(Side, 4) + BigEndian(0, 4) + BigEndian(0, 4) + BigEndian(1, 2);
    siz += QByteArray("\x07\x01\x01", 3);  // 8-bit component, no subsampling
    QByteArray cs = QByteArray("\xff\x4f") + QByteArray("\xff\x51") + BigEndian(2 + siz.size(), 2) + siz;
    const QByteArray cod("\x00\x00\x00\x01\x00\x05\x04\x04\x00\x00", 10);
    cs += QByteArray("\xff\x52") + BigEndian(2 + cod.size(), 2) + cod;
    const QByteArray qcd = QByteArray(1, '\x40') + QByteArray(16, '\x40');
    cs += QByteArray("\xff\x5c") + BigEndian(2 + qcd.size(), 2) + qcd;
    const QByteArray tile(64, '\x80');
    cs += QByteArray("\xff\x90") + BigEndian(10, 2) + BigEndian(0, 2) + BigEndian(12 + 2 + tile.size(), 4) +
          QByteArray("\x00\x01", 2);
    cs += QByteArray("\xff\x93") + tile + QByteArray("\xff\xd9");
    return cs;
}

// A JBIG2 stream: a page information segment claiming Side x Side, an
// immediate generic region of that size and an end of page.
inline QByteArray Jbig2Stream()
{
    auto segment = [](std::uint32_t number, std::uint8_t type, const QByteArray& data) {
        return BigEndian(number, 4) + char(type) + char(0) + char(1) + BigEndian(std::uint64_t(data.size()), 4) + data;
    };
    const QByteArray page = BigEndian(Side, 4) + BigEndian(Side, 4) + BigEndian(0, 4) + BigEndian(0, 4) +
                            QByteArray(1, '\0') + BigEndian(0, 2);
    QByteArray region = BigEndian(Side, 4) + BigEndian(Side, 4) + BigEndian(0, 4) + BigEndian(0, 4) +
                        QByteArray(1, '\0');
    region += QByteArray(1, '\0') + QByteArray("\x03\xff\xfd\xff\x02\xfe\xfe\xfe", 8) + QByteArray(40, '\0');
    return segment(0, 48, page) + segment(1, 38, region) + segment(2, 49, QByteArray());
}

// One path of 400,000 line segments across the page, stroked once.
inline QByteArray SegmentsContent()
{
    QByteArray c;
    c.reserve(400000 * 9);
    c += "0 0 m\n";
    std::uint32_t seed = 1;
    for (int i = 0; i < 400000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = int((seed >> 8) % 200), y = int((seed >> 20) % 200);
        c += QByteArray::number(x) + ' ' + QByteArray::number(y) + " l\n";
    }
    c += "S";
    return c;
}

inline QByteArray Bytes(Plan p)
{
    switch (p) {
    case Plan::Jpeg2000:
        return Pdf("q 200 0 0 200 0 0 cm /Im1 Do Q", ImageObject("JPXDecode", 8, Jpeg2000Stream(), Side));
    case Plan::Jbig2: return Pdf("q 200 0 0 200 0 0 cm /Im1 Do Q", ImageObject("JBIG2Decode", 1, Jbig2Stream(), Side));
    case Plan::Segments: return Pdf(SegmentsContent());
    }
    return {};
}

inline QString Name(Plan p)
{
    switch (p) {
    case Plan::Jpeg2000: return QStringLiteral("jpeg2000 bomb.pdf");
    case Plan::Jbig2: return QStringLiteral("jbig2 bomb.pdf");
    case Plan::Segments: return QStringLiteral("segments.pdf");
    }
    return {};
}

}  // namespace hostile
