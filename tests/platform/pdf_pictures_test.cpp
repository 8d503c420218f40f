// Pictures the PDF printer writes itself: which pictures, in what form, the
// pixels they give back, and a printed file's images as a reader finds them
// (pdfimages) and draws them (pdftoppm).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <vector>

#include "platform/modules.h"
#include "platform/pdf_pictures.h"
#include "platform/pdf_target.h"
#include "platform/ui/qt_printer.h"

using namespace platform;

namespace {

// A picture of `colours` colours (each column's colour: its column modulo
// colours), `format`, w x h; with `holes` the first pixel of every row transparent.
QImage Striped(int w, int h, int colours, QImage::Format format, bool holes = false)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = x % colours;
            img.setPixel(x, y, qRgb(c & 0xff, (c >> 8) * 40, 77));
        }
    if (holes)
        for (int y = 0; y < h; ++y) img.setPixel(0, y, qRgba(0, 0, 0, 0));
    return img.convertToFormat(format);
}

// The picture as it should read back: 32-bit ARGB, a transparent pixel 0.
QImage Expected(const QImage& picture)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (qAlpha(out.pixel(x, y)) == 0) out.setPixel(x, y, 0);
    return out;
}

QString PictureTool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

QString RunTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000)) return QStringLiteral("did not finish");
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(PdfPictures, PicturesOfFewColoursAreWrittenLosslesslyAtTheFewestBits)
{
    struct Case {
        const char* name;
        QImage picture;
        bool grey;
        int bits;
        bool masked;
    };
    QImage grey(37, 11, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) grey.scanLine(y)[x] = uchar((x * 7 + y * 3) % 256);
    QImage indexed(9, 5, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < indexed.height(); ++y)
        for (int x = 0; x < indexed.width(); ++x) indexed.setPixel(x, y, uint((x + y) % 3));
    const std::vector<Case> cases = {
        {"grey", grey, true, 8, false},
        {"one colour", Striped(5, 3, 1, QImage::Format_RGB32), false, 1, false},
        {"two colours, odd width", Striped(13, 3, 2, QImage::Format_RGB32), false, 1, false},
        {"three colours", Striped(11, 4, 3, QImage::Format_ARGB32), false, 2, false},
        {"sixteen colours", Striped(33, 2, 16, QImage::Format_ARGB32), false, 4, false},
        {"seventeen colours", Striped(35, 2, 17, QImage::Format_ARGB32), false, 8, false},
        {"256 colours", Striped(300, 2, 256, QImage::Format_RGB32), false, 8, false},
        {"holes", Striped(21, 7, 12, QImage::Format_ARGB32, true), false, 4, true},
        {"holes, premultiplied", Striped(21, 7, 12, QImage::Format_ARGB32_Premultiplied, true), false, 4, true},
        {"indexed", indexed, false, 2, false},
        {"24-bit", Striped(10, 3, 5, QImage::Format_RGB888), false, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PdfPicture> p = LosslessPdfPicture(c.picture, 7);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->width, c.picture.width());
        EXPECT_EQ(p->height, c.picture.height());
        EXPECT_EQ(p->grey, c.grey);
        EXPECT_EQ(p->bits, c.bits);
        EXPECT_EQ(p->transparentIndex >= 0, c.masked);
        if (!c.grey) {
            EXPECT_EQ(p->palette.size() % 3, 0);
            EXPECT_LE(p->palette.size() / 3, 1 << c.bits);
        }
        EXPECT_EQ(p->marker, PdfPictureMarker(7));
        EXPECT_EQ(DecodedPdfPicture(*p), Expected(c.picture));
    }
}

// An indexed picture is read through its colour table, and is written
// exactly as the same picture in 32 bits is: the same palette in the same
// order, the same bits, mask and data.
TEST(PdfPictures, AnIndexedPictureIsWrittenAsItsColoursIn32BitsAre)
{
    const QList<QRgb> table = {
        qRgb(200, 100, 0),       // 0
        qRgba(0, 0, 0, 0),       // 1: transparent
        qRgb(10, 20, 30),        // 2
        qRgb(200, 100, 0),       // 3: the same colour as 0
        qRgba(255, 255, 255, 0), // 4: transparent too, another colour under it
        qRgba(9, 9, 9, 128),     // 5: partly transparent
        qRgb(1, 2, 3),           // 6: never used
    };
    const struct {
        const char* name;
        std::vector<int> uses;  // the table entries the pixels take, in turn
        bool written;
    } cases[] = {
        {"opaque, met out of the table's order", {2, 0, 2, 0, 0}, true},
        {"a colour twice in the table", {3, 2, 0, 3}, true},
        {"two transparent entries", {4, 2, 1, 0, 4}, true},
        {"one entry", {2}, true},
        {"a partly transparent entry used", {0, 5, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage indexed(23, 7, QImage::Format_Indexed8);
        indexed.setColorTable(table);
        for (int y = 0; y < indexed.height(); ++y)
            for (int x = 0; x < indexed.width(); ++x)
                indexed.setPixel(x, y, uint(c.uses[std::size_t(x / 3 + y) % c.uses.size()]));
        const std::optional<PdfPicture> fromTable = LosslessPdfPicture(indexed, 3);
        const std::optional<PdfPicture> fromColours =
            LosslessPdfPicture(indexed.convertToFormat(QImage::Format_ARGB32), 3);
        ASSERT_EQ(fromTable.has_value(), c.written);
        ASSERT_EQ(fromColours.has_value(), c.written);
        if (!c.written) continue;
        EXPECT_EQ(fromTable->palette, fromColours->palette);
        EXPECT_EQ(fromTable->bits, fromColours->bits);
        EXPECT_EQ(fromTable->transparentIndex, fromColours->transparentIndex);
        EXPECT_EQ(fromTable->data, fromColours->data);
        EXPECT_EQ(DecodedPdfPicture(*fromTable), Expected(indexed));
    }
}

TEST(PdfPictures, PicturesOfManyColoursOrPartlyTransparentAreLeftToQt)
{
    QImage soft = Striped(8, 8, 4, QImage::Format_ARGB32);
    soft.setPixel(3, 3, qRgba(10, 10, 10, 128));
    QImage bitmap(16, 4, QImage::Format_Mono);
    bitmap.fill(1);
    const std::vector<std::pair<const char*, QImage>> cases = {
        {"257 colours", Striped(300, 2, 257, QImage::Format_RGB32)},
        {"half transparent pixel", soft},
        {"bitmap", bitmap},
        {"null", QImage()},
    };
    for (const auto& [name, picture] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(LosslessPdfPicture(picture, 1).has_value());
    }
}

TEST(PdfPictures, DeflatedRunsReadBackAsTheBytesTheyWereMadeOf)
{
    // zlib reads the stream back (checksum included) as the bytes given
    const auto inflated = [](const QByteArray& stream, qsizetype size) {
        QByteArray framed(4, '\0');
        for (int i = 0; i < 4; ++i) framed[i] = char((size >> (24 - 8 * i)) & 0xff);
        return qUncompress(framed + stream);
    };
    QByteArray allValues, runsOfEveryLength, noise, rows;
    for (int v = 0; v < 256; ++v) allValues.append(char(v));
    for (int len = 1; len <= 600; ++len) runsOfEveryLength.append(QByteArray(len, char(len % 7 + 1))).append('\0');
    std::uint32_t x = 12345;
    for (int i = 0; i < 20000; ++i) noise.append(char((x = x * 1103515245u + 12345u) >> 24));
    for (int y = 0; y < 50; ++y) rows.append('\2').append(QByteArray(938, y % 9 ? '\0' : '\x21'));
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"one byte", QByteArray("\xff", 1)},
        {"two bytes", QByteArray("ab")},
        {"a run of three after its byte", QByteArray("aaaa")},
        {"every byte value", allValues},
        {"every byte value twice over", allValues + allValues},
        {"runs of every length", runsOfEveryLength},
        {"a long run", QByteArray(100000, '\x80')},
        {"noise", noise},
        {"the largest byte long after noise", noise + QByteArray(300000, '\xff') + noise},
        {"filtered rows", rows},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        const QByteArray stream = DeflateRuns(data);
        ASSERT_GE(stream.size(), 6);
        EXPECT_EQ((uchar(stream[0]) * 256 + uchar(stream[1])) % 31, 0);  // the zlib header's check
        EXPECT_EQ(inflated(stream, data.size()), data);
    }
    // runs cost next to nothing: 938 zeros a row are a few bytes
    EXPECT_LT(DeflateRuns(rows).size(), 50 * 12);
}

TEST(PdfPictures, EachPictureHasAStandInOfItsOwnMarker)
{
    const QImage picture = Striped(4, 4, 2, QImage::Format_RGB32);
    const std::optional<PdfPicture> a = LosslessPdfPicture(picture, 0), b = LosslessPdfPicture(picture, 0x01020304);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->marker.size(), PdfMarkerBytes);
    EXPECT_NE(a->marker, b->marker);
    EXPECT_NE(PdfPictureMarker(1), PdfPictureMarker(256));
    const QImage standIn = StandInImage(*b);
    ASSERT_EQ(standIn.size(), QSize(PdfMarkerPixels, 1));
    ASSERT_EQ(standIn.format(), QImage::Format_Mono);
    // the marker's bits, highest first, a set bit white
    for (int i = 0; i < PdfMarkerPixels; ++i) {
        const bool set = (uchar(b->marker[i / 8]) >> (7 - i % 8)) & 1;
        EXPECT_EQ(standIn.pixel(i, 0), set ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) << i;
    }
}

class PdfPicturesPrinted : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        SetPdfFolder(dir_.path());
    }
    void TearDown() override { SetPdfFolder(QString()); }
    QString OnlyFile() const
    {
        const QStringList files = QDir(dir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        return files.size() == 1 ? QDir(dir_.path()).filePath(files.front()) : QString();
    }
    QTemporaryDir dir_;
};

TEST_F(PdfPicturesPrinted, APlanAndAMapGoInLosslesslyOnceEachAndShowTheirPixels)
{
    if (PictureTool("pdfimages").isEmpty() || PictureTool("pdftoppm").isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    // a grey plan: left half grey 100, right half grey 220
    QImage plan(200, 100, QImage::Format_Grayscale8);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) plan.scanLine(y)[x] = x < 100 ? 100 : 220;
    // a map: red left, blue right, its top rows transparent (three colours: 2 bits)
    QImage map(60, 40, QImage::Format_ARGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) map.setPixel(x, y, y < 10 ? qRgba(0, 0, 0, 0) : x < 30 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    // a photograph's many colours
    const QImage photo = Striped(300, 20, 300, QImage::Format_RGB32);
    {
        auto pdf = QtPrinter::Pdf();
        pdf->PaintPicture(plan, 1440, 1440, 2880, 1440);   // 2 in x 1 in, at 1.25 in from the page's corner
        pdf->PaintPicture(map, 1440, 4320, 1440, 960);     // under it
        pdf->NewPage();
        pdf->PaintPicture(plan, 1440, 1440, 2880, 1440);   // the plan again
        pdf->PaintPicture(photo, 1440, 4320, 2880, 192);
        pdf->EndDoc();
    }
    const QString file = OnlyFile();
    ASSERT_FALSE(file.isEmpty());
    // page num type width height color comp bpc enc interp object ...
    QStringList rows = RunTool(PictureTool("pdfimages"), {QStringLiteral("-list"), file}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 4);
    QStringList shape, objects;
    for (const QString& row : rows) {
        const QStringList f = row.simplified().split(' ');
        ASSERT_GE(f.size(), 11) << row.toStdString();
        shape << QStringList{f[0], f[3], f[4], f[5], f[7], f[8]}.join(' ');
        objects << f[10];
    }
    EXPECT_EQ(shape, (QStringList{QStringLiteral("1 200 100 gray 8 image"), QStringLiteral("1 60 40 index 2 image"),
                                  QStringLiteral("2 200 100 gray 8 image"), QStringLiteral("2 300 20 rgb 8 jpeg")}));
    EXPECT_EQ(objects[0], objects[2]);  // the plan is one image in the file

    // the first page drawn at 72 dpi: the pictures where they were put, in their colours
    const QString png = QDir(dir_.path()).filePath(QStringLiteral("page"));
    RunTool(PictureTool("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QStringLiteral("1"),
                           QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                           file, png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // the page's printable area starts at a quarter inch (18 points)
    const auto at = [&](double xIn, double yIn) { return page.pixel(int(18 + 72 * xIn), int(18 + 72 * yIn)); };
    EXPECT_EQ(qGray(at(1.5, 1.5)), 100);                // the plan's left half
    EXPECT_EQ(qGray(at(2.5, 1.5)), 220);                // its right half
    EXPECT_EQ(at(1.25, 3.5), qRgb(255, 0, 0));         // the map's red
    EXPECT_EQ(at(1.75, 3.5), qRgb(0, 0, 255));         // and blue
    EXPECT_EQ(at(1.5, 3.05), qRgb(255, 255, 255));     // its transparent rows show the paper
}

TEST_F(PdfPicturesPrinted, WithoutTheFinishingModuleThePicturesAreQtsAndTheFileIsWritten)
{
    if (PictureTool("pdfimages").isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    QImage plan(50, 20, QImage::Format_Grayscale8);
    plan.fill(120);
    const QString modules = ModuleFolder();
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    SetModuleFolder(empty.path());
    {
        auto pdf = QtPrinter::Pdf();
        pdf->PaintPicture(plan, 1440, 1440, 2880, 1440);
        pdf->EndDoc();
    }
    SetModuleFolder(modules);
    const QString file = OnlyFile();
    ASSERT_FALSE(file.isEmpty());
    const QStringList rows =
        RunTool(PictureTool("pdfimages"), {QStringLiteral("-list"), file}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 1);
    const QStringList f = rows[0].simplified().split(' ');
    ASSERT_GE(f.size(), 9);
    EXPECT_EQ(QStringList({f[3], f[4], f[5], f[8]}).join(' '), QStringLiteral("50 20 rgb jpeg"));
}
