// A drawing in vectors: its bytes read back as written, bytes that are not a
// sound drawing refused whatever they hold, and its part drawn into a
// rectangle and nowhere else, under its clips.
#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/recording_drawing.h"
#include "platform/shapes.h"

namespace shapes_test {

using platform::Shape;
using platform::Shapes;

// A page of 100 x 50: a black square outline, a red disc clipped to its
// left half inside a clip, a dashed line, a 2 x 1 picture.
Shapes Sample()
{
    Shapes s;
    s.size = QSizeF(100, 50);
    QPainterPath outer;
    outer.addRect(0, 0, 60, 50);
    QPainterPath half;
    half.addRect(0, 0, 30, 50);
    s.clips = {{outer, -1}, {half, 0}};
    Shape square;
    square.path.addRect(10, 10, 20, 20);
    square.stroke = platform::ShapeStroke{Qt::black, 2, Qt::SquareCap, Qt::RoundJoin, 3, {}, 0};
    s.items.push_back(square);
    Shape disc;
    disc.clip = 1;
    disc.path.addEllipse(QPointF(30, 25), 10, 10);
    disc.path.setFillRule(Qt::WindingFill);
    disc.fill = QColor(255, 0, 0, 128);
    s.items.push_back(disc);
    Shape dashed;
    dashed.path.moveTo(70, 5);
    dashed.path.lineTo(95, 5);
    dashed.stroke = platform::ShapeStroke{Qt::blue, 0, Qt::FlatCap, Qt::MiterJoin, 4, {3, 1}, 0.5};
    s.items.push_back(dashed);
    Shape picture;
    picture.kind = Shape::Image;
    picture.image = QImage(2, 1, QImage::Format_ARGB32_Premultiplied);
    picture.image.setPixel(0, 0, 0xff00ff00u);
    picture.image.setPixel(1, 0, 0x80000080u);
    picture.transform = QTransform::fromScale(5, 5) * QTransform::fromTranslate(80, 40);
    s.items.push_back(picture);
    s.Bound();
    return s;
}

TEST(Shapes, WrittenAndReadBackTheSame)
{
    const Shapes s = Sample();
    const QByteArray bytes = platform::EncodeShapes(s);
    const auto back = platform::DecodeShapes(bytes);
    ASSERT_TRUE(back.ok()) << back.Why().toStdString();
    EXPECT_EQ(back->size, s.size);
    ASSERT_EQ(back->clips.size(), 2u);
    EXPECT_EQ(back->clips[1].parent, 0);
    EXPECT_EQ(back->clips[1].path, s.clips[1].path);
    ASSERT_EQ(back->items.size(), s.items.size());
    for (std::size_t k = 0; k < s.items.size(); ++k) {
        SCOPED_TRACE(k);
        const Shape &a = s.items[k], &b = back->items[k];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.clip, b.clip);
        EXPECT_EQ(a.path, b.path);
        EXPECT_EQ(a.path.fillRule(), b.path.fillRule());
        EXPECT_EQ(a.fill.has_value(), b.fill.has_value());
        if (a.fill) {
            EXPECT_EQ(a.fill->rgba(), b.fill->rgba());
        }
        ASSERT_EQ(a.stroke.has_value(), b.stroke.has_value());
        if (a.stroke) {
            EXPECT_EQ(a.stroke->colour, b.stroke->colour);
            EXPECT_EQ(a.stroke->width, b.stroke->width);
            EXPECT_EQ(a.stroke->cap, b.stroke->cap);
            EXPECT_EQ(a.stroke->join, b.stroke->join);
            EXPECT_EQ(a.stroke->dashes, b.stroke->dashes);
            EXPECT_EQ(a.stroke->dashOffset, b.stroke->dashOffset);
        }
        EXPECT_EQ(a.image, b.image);
        EXPECT_EQ(a.transform, b.transform);
        EXPECT_EQ(a.bounds, b.bounds);
    }
    // what each may touch: the square with half its stroke, the disc within its clip
    EXPECT_EQ(back->items[0].bounds, QRectF(QPointF(7, 7), QPointF(33, 33)));
    EXPECT_EQ(back->items[1].bounds, QRectF(QPointF(20, 15), QPointF(30, 35)));
    EXPECT_EQ(back->items[3].bounds, QRectF(80, 40, 10, 5));
    EXPECT_EQ(platform::EncodeShapes(*back), bytes);
}

// Every cut of the bytes, and bytes changed where they count, are refused:
// never a crash, never a drawing made of what is left.
TEST(Shapes, BytesThatAreNotASoundDrawingAreRefused)
{
    const QByteArray bytes = platform::EncodeShapes(Sample());
    for (qsizetype n = 0; n < bytes.size(); ++n)
        ASSERT_FALSE(platform::DecodeShapes(bytes.left(n)).ok()) << "cut at " << n;
    EXPECT_FALSE(platform::DecodeShapes(bytes + QByteArray(1, '\0')).ok());

    auto with = [&](qsizetype at, auto value) {
        QByteArray b = bytes;
        std::memcpy(b.data() + at, &value, sizeof value);
        return b;
    };
    // the places of the numbers in the sample's bytes
    const qsizetype clipCount = 4 + 16, firstParent = clipCount + 4, firstRule = firstParent + 4;
    const qsizetype firstElements = firstRule + 4, firstType = firstElements + 4, firstX = firstType + 4;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"not our bytes", QByteArray("PDF-1.7") + bytes.mid(7)},
        {"a width that is not a number", with(4, nan)},
        {"no width", with(4, 0.0)},
        {"more clips than the bytes hold", with(clipCount, std::int32_t(1 << 30))},
        {"a negative count", with(clipCount, std::int32_t(-1))},
        {"a clip within itself", with(firstParent, std::int32_t(0))},
        {"an unknown fill rule", with(firstRule, std::int32_t(7))},
        {"more points than the bytes hold", with(firstElements, std::int32_t(0x7fffffff))},
        {"a path starting with a line", with(firstType, std::int32_t(QPainterPath::LineToElement))},
        {"a point of no number", with(firstX, nan)},
        {"a point too far", with(firstX, 1e300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto out = platform::DecodeShapes(c.bytes);
        ASSERT_FALSE(out.ok());
        EXPECT_EQ(out.Why(), "The plan reader's drawing of the page is damaged.");
    }

    // a picture claiming more pixels than a drawing may carry
    Shapes big;
    big.size = QSizeF(10, 10);
    Shape pic;
    pic.kind = Shape::Image;
    pic.image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    big.items.push_back(pic);
    QByteArray b = platform::EncodeShapes(big);
    const qsizetype width = 4 + 16 + 4 + 4 + 4 + 4;
    std::int32_t side = 1 << 13;
    std::memcpy(b.data() + width, &side, 4);
    std::memcpy(b.data() + width + 4, &side, 4);
    EXPECT_FALSE(platform::DecodeShapes(b).ok());
    // and a picture placed nowhere (a transform that squashes it flat)
    pic.transform = QTransform::fromScale(0, 1);
    big.items = {pic};
    EXPECT_FALSE(platform::DecodeShapes(platform::EncodeShapes(big)).ok());
}

// Drawn into an image: the part asked for fills the target, nothing
// reaches outside it, a clip holds, a hairline is drawn `thinnest` wide.
TEST(Shapes, ThePartIsDrawnIntoTheTargetAndNowhereElse)
{
    Shapes s;
    s.size = QSizeF(100, 100);
    Shape black;
    black.path.addRect(0, 0, 100, 100);
    black.fill = QColor(Qt::black);
    QPainterPath left;
    left.addRect(0, 0, 50, 100);
    s.clips = {{left, -1}};
    black.clip = 0;
    s.items.push_back(black);
    Shape hair;
    hair.path.moveTo(70, 0);
    hair.path.lineTo(70, 60);
    hair.stroke = platform::ShapeStroke{};
    s.items.push_back(hair);
    Shape beyond;  // reaches past the part to the right
    beyond.path.addRect(60, 80, 40, 20);
    beyond.fill = QColor(Qt::black);
    s.items.push_back(beyond);
    s.Bound();

    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        // the sheet's middle, 25 to 75 across, into 50..150 x 0..100 (twice as wide)
        platform::PaintShapes(p, s, QRectF(25, 0, 50, 100), QRectF(50, 0, 100, 100), 3);
    }
    auto grey = [&](int x, int y) { return qGray(img.pixel(x, y)); };
    EXPECT_EQ(grey(20, 50), 255);   // left of the target: nothing
    EXPECT_EQ(grey(60, 50), 0);     // 30 on the sheet: black, within the clip
    EXPECT_EQ(grey(98, 50), 0);     // 49: still inside
    EXPECT_EQ(grey(102, 50), 255);  // 51: past the clip
    // the hairline at 70 is drawn 3 pixels wide, no wider
    EXPECT_LT(grey(140, 30), 128);
    EXPECT_EQ(grey(136, 30), 255);
    EXPECT_EQ(grey(144, 30), 255);
    // what reaches past the part stops at the target's edge
    EXPECT_EQ(grey(147, 90), 0);
    EXPECT_EQ(grey(152, 90), 255);
    EXPECT_EQ(grey(190, 90), 255);
}

// A surface that cannot draw vectors is given them as a picture of its own pixels.
TEST(Shapes, ASurfaceWithoutVectorsGetsAPicture)
{
    struct PictureOnly : platform::RecordingDrawing {
        void DoShapes(const Shapes& s, const QRectF& part, double x, double y, double w, double h) override
        {
            Drawing::DoShapes(s, part, x, y, w, h);
        }
    } d;
    d.PaintShapes(Sample(), QRectF(0, 0, 100, 50), 150, 300, 1500, 750);
    EXPECT_EQ(d.Transcript(), "picture 150,300 size 1500x750 image 100x50\n");
}

}  // namespace shapes_test
