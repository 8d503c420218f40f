// The greyed and lightened plan picture is Qt's own conversion to 8-bit
// grey, lightened: pixel for pixel, and with the same colour space and
// resolution, whatever the picture's format, colours and width (the
// conversion is done once per colour, so a colour must come out the same
// wherever it stands in a row).
#include <gtest/gtest.h>

#include <QColorSpace>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstring>
#include <random>
#include <utility>

#include "planfile/reader/plan_grey.h"
#include "floorplan/plan_underlay.h"

namespace {

// What the picture must become: Qt's grey, each grey g lightened to
// 255 - (255 - g) x the darkness kept.
QImage Expected(const QImage& picture)
{
    QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        uchar* line = grey.scanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            line[x] = uchar(std::lround(255.0 - (255.0 - line[x]) * floorplan::UnderlayDarkness));
    }
    return grey;
}

// Random pixels of `colours` different values (0: every pixel its own).
QImage RandomPicture(int w, int h, QImage::Format f, int colours, unsigned seed)
{
    std::mt19937 gen(seed);
    std::vector<QRgb> palette;
    for (int i = 0; i < colours; ++i) palette.push_back(QRgb(gen()));
    QImage img(w, h, f);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb c = colours > 0 ? palette[gen() % palette.size()] : QRgb(gen());
            if (f == QImage::Format_RGB32) c |= 0xff000000u;
            if (f == QImage::Format_ARGB32_Premultiplied) {
                const int a = qAlpha(c);
                c = qRgba(qRed(c) * a / 255, qGreen(c) * a / 255, qBlue(c) * a / 255, a);
            }
            line[x] = c;
        }
    }
    return img;
}

// A drawing as the plan reader renders one: white, antialiased grey and
// black lines, a filled shape and text.
QImage DrawingPicture(QImage::Format f)
{
    QImage img(937, 625, f);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::gray, 0.7));
    for (int x = 0; x < 937; x += 19) p.drawLine(QPointF(x + 0.3, 0), QPointF(x * 0.9, 625));
    p.setPen(QPen(Qt::black, 2.2));
    p.drawEllipse(QRectF(100.5, 80.25, 400, 300));
    p.setBrush(QColor(200, 30, 30, 128));
    QPainterPath path;
    path.addRoundedRect(QRectF(500, 300, 300, 200), 40, 40);
    p.drawPath(path);
    p.drawText(QPointF(120, 560), QStringLiteral("OPEN OFFICE 12"));
    p.end();
    return img;
}

// A drawing of level lines: vertical lines on paper, so most rows are the
// row above again; a horizontal line now and then, and rows that differ
// from the row above in their first or their last pixel alone.
QImage LevelLinesPicture(QImage::Format f)
{
    QImage img(301, 90, f);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::darkGray, 1));
    for (int x = 3; x < 301; x += 31) p.drawLine(x, 0, x, 89);
    p.setPen(QPen(QColor(20, 90, 160), 2));
    p.drawLine(0, 40, 300, 40);
    p.end();
    reinterpret_cast<QRgb*>(img.scanLine(60))[300] = qRgb(0, 0, 0);
    reinterpret_cast<QRgb*>(img.scanLine(61))[0] = qRgb(0, 0, 0);
    return img;
}

struct GreyCase {
    const char* name;
    QImage picture;
};

TEST(UnderlayGrey, EveryPictureComesOutAsQtsGreyLightened)
{
    std::vector<GreyCase> cases;
    for (const QImage::Format f :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        cases.push_back({"drawing", DrawingPicture(f)});
        cases.push_back({"level lines", LevelLinesPicture(f)});
        // every width up to a few SIMD blocks, each colour met at every position
        for (int w = 1; w <= 37; ++w) cases.push_back({"narrow", RandomPicture(w, 9, f, 5, unsigned(w))});
        cases.push_back({"few colours", RandomPicture(301, 97, f, 40, 7)});
        cases.push_back({"thousands of colours", RandomPicture(200, 40, f, 0, 5)});
        cases.push_back({"every pixel its own colour", RandomPicture(257, 131, f, 0, 11)});
    }
    QImage wideGamut = DrawingPicture(QImage::Format_RGB32);
    wideGamut.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    cases.push_back({"another colour space", wideGamut});
    QImage linear = RandomPicture(120, 40, QImage::Format_ARGB32, 60, 3);
    linear.setColorSpace(QColorSpace(QColorSpace::SRgbLinear));
    cases.push_back({"linear colour space", linear});
    QImage dpi = DrawingPicture(QImage::Format_RGB32);
    dpi.setDotsPerMeterX(5906);
    dpi.setDotsPerMeterY(3000);
    cases.push_back({"its own resolution", dpi});
    cases.push_back({"16-bit colour", DrawingPicture(QImage::Format_RGB16)});
    cases.push_back({"grey already", DrawingPicture(QImage::Format_Grayscale8)});
    // grey paper with ink here and there, at every width across the eight
    // pixels of paper passed at a time, ink at the rows' ends too
    for (int w = 1; w <= 37; ++w) {
        QImage grey(w, 11, QImage::Format_Grayscale8);
        grey.fill(255);
        std::mt19937 gen(unsigned(100 + w));
        for (int y = 0; y < 11; ++y) {
            if (y % 3 == 0) continue;  // some rows all paper
            grey.scanLine(y)[gen() % unsigned(w)] = uchar(gen() % 255);
            grey.scanLine(y)[w - 1] = uchar(gen() % 256);
        }
        cases.push_back({"grey paper with ink", grey});
    }
    cases.push_back({"indexed", DrawingPicture(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8)});

    for (const GreyCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.picture.width()) + "x" +
                     std::to_string(c.picture.height()) + " format " + std::to_string(int(c.picture.format())));
        const QImage want = Expected(c.picture);
        const QImage got = floorplan::GreyedAndLightened(c.picture);
        ASSERT_EQ(got.format(), QImage::Format_Grayscale8);
        ASSERT_EQ(got.size(), want.size());
        EXPECT_EQ(got.colorSpace(), want.colorSpace());
        EXPECT_EQ(got.dotsPerMeterX(), want.dotsPerMeterX());
        EXPECT_EQ(got.dotsPerMeterY(), want.dotsPerMeterY());
        int wrong = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) wrong += got.constScanLine(y)[x] != want.constScanLine(y)[x];
        EXPECT_EQ(wrong, 0);
        EXPECT_TRUE(got == want);
    }
}

// A grey picture handed over is lightened in its own pixels; one still held
// elsewhere is left as it was.
TEST(UnderlayGrey, AGreyPictureIsLightenedInPlaceOnlyWhenHandedOver)
{
    const QImage drawing = DrawingPicture(QImage::Format_Grayscale8);
    const QImage want = Expected(drawing);
    const QImage kept = drawing.copy();
    QImage held = drawing;
    EXPECT_TRUE(floorplan::GreyedAndLightened(held) == want);
    EXPECT_TRUE(held == kept);  // the holder's picture unchanged
    QImage handed = drawing.copy();
    const uchar* pixels = handed.constBits();
    const QImage lightened = floorplan::GreyedAndLightened(std::move(handed));
    EXPECT_TRUE(lightened == want);
    EXPECT_EQ(lightened.constBits(), pixels);  // no copy made
}

// The plan reader's greys, written apart from the picture or over its own
// pixels (each row then read before it is written over): Qt's grey, mapped.
TEST(UnderlayGrey, ReaderGreysAreQtsWhereverTheyAreWritten)
{
    for (const QImage& picture : {LevelLinesPicture(QImage::Format_RGB32), DrawingPicture(QImage::Format_ARGB32)}) {
        const QImage want = Expected(picture);
        const qsizetype stride = (qsizetype(picture.width()) + 3) & ~qsizetype(3);
        std::vector<uchar> apart(std::size_t(stride) * std::size_t(picture.height()));
        QImage own = picture.copy();
        for (uchar* out : {apart.data(), own.bits()}) {
            SCOPED_TRACE(out == apart.data() ? "apart" : "over its own pixels");
            ASSERT_TRUE(floorplan::GreyRows(out == apart.data() ? picture : own, floorplan::LightenedGreys(), out, stride,
                                            nullptr));
            int wrong = 0;
            for (int y = 0; y < want.height(); ++y)
                wrong += std::memcmp(out + stride * y, want.constScanLine(y), std::size_t(want.width())) != 0;
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(UnderlayGrey, ANullPictureStaysNull)
{
    EXPECT_TRUE(floorplan::GreyedAndLightened(QImage()).isNull());
}

} // namespace
