// A PDF page in vectors as the plan reader gives it: a dashed line keeps its
// dashes, a fill keeps its clip, a picture keeps its place and pixels; all
// in the page's points. Greyed, each colour takes the grey its pixels would.
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include "planfile/plan_file.h"
#include "floorplan/plan_underlay.h"

namespace plan_shapes_test {

using platform::Shape;

// A page of 200 x 200 points: a dashed blue line along the top, a green
// square clipped to its left half, a picture of 4 x 2 red pixels.
bool WriteFeatures(const QString& path)
{
    QPdfWriter w(path);
    w.setPageSize(QPageSize(QSizeF(200, 200), QPageSize::Point));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(72);
    QPainter p(&w);
    p.setPen(QPen(Qt::blue, 2, Qt::DashLine));
    p.drawLine(QPointF(10, 10), QPointF(190, 10));
    p.save();
    p.setClipRect(QRectF(20, 20, 20, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::green);
    p.drawRect(QRectF(20, 20, 40, 40));
    p.restore();
    QImage img(4, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    p.drawImage(QRectF(100, 40, 40, 20), img);
    return p.end();
}

bool Near(const QRectF& a, const QRectF& b, double within = 0.01)
{
    return std::abs(a.left() - b.left()) < within && std::abs(a.top() - b.top()) < within &&
           std::abs(a.right() - b.right()) < within && std::abs(a.bottom() - b.bottom()) < within;
}

TEST(PlanShapes, APdfPageKeepsItsDashesClipsAndPictures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("features.pdf");
    ASSERT_TRUE(WriteFeatures(path));
    QString why;
    const auto file = floorplan::PlanFile::Open(path, &why);
    ASSERT_TRUE(file) << why.toStdString();
    const auto shapes = file->PageShapes(0);
    ASSERT_TRUE(shapes.ok()) << shapes.Why().toStdString();
    EXPECT_EQ(shapes->size, QSizeF(200, 200));
    const auto& items = shapes->items;

    const auto dashed = std::find_if(items.begin(), items.end(), [](const Shape& s) {
        return s.stroke && s.stroke->colour == QColor(Qt::blue) && !s.stroke->dashes.empty();
    });
    ASSERT_NE(dashed, items.end());
    EXPECT_NEAR(dashed->stroke->width, 2, 1e-9);
    EXPECT_EQ(dashed->stroke->dashes.size() % 2, 0u);
    EXPECT_NEAR(dashed->path.controlPointRect().left(), 10, 0.01);
    EXPECT_NEAR(dashed->path.controlPointRect().right(), 190, 0.01);
    EXPECT_NEAR(dashed->path.controlPointRect().top(), 10, 0.01);

    const auto green = std::find_if(items.begin(), items.end(),
                                    [](const Shape& s) { return s.fill && s.fill->rgb() == QColor(Qt::green).rgb(); });
    ASSERT_NE(green, items.end());
    ASSERT_GE(green->clip, 0);
    EXPECT_TRUE(Near(shapes->clips[std::size_t(green->clip)].path.controlPointRect(), QRectF(20, 20, 20, 40)));
    EXPECT_TRUE(Near(green->path.controlPointRect(), QRectF(20, 20, 40, 40)));
    // what it may touch: its clip's half
    EXPECT_TRUE(Near(green->bounds, QRectF(20, 20, 20, 40)));

    const auto picture =
        std::find_if(items.begin(), items.end(), [](const Shape& s) { return s.kind == Shape::Image; });
    ASSERT_NE(picture, items.end());
    EXPECT_EQ(picture->image.size(), QSize(4, 2));
    const QColor red = QColor::fromRgba(picture->image.pixel(1, 1));
    EXPECT_TRUE(red.red() >= 250 && red.green() <= 4 && red.blue() <= 4 && red.alpha() == 255) << red.name().toStdString();
    EXPECT_TRUE(Near(picture->transform.mapRect(QRectF(0, 0, 4, 2)), QRectF(100, 40, 40, 20)));

    // greyed and lightened as the plan's pictures are: no colour left, none darker than its grey
    const platform::Shapes grey = floorplan::GreyedAndLightened(*shapes);
    const std::size_t g = std::size_t(green - items.begin()), d = std::size_t(dashed - items.begin());
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::green);
    EXPECT_EQ(grey.items[g].fill->rgb(), floorplan::GreyedAndLightened(one).pixel(0, 0));
    const QColor blue = grey.items[d].stroke->colour;
    EXPECT_TRUE(blue.red() == blue.green() && blue.green() == blue.blue() && blue.red() >= 153) << blue.red();
    const QImage pic = grey.items[std::size_t(picture - items.begin())].image;
    one.fill(red);
    EXPECT_EQ(pic.pixel(0, 0), floorplan::GreyedAndLightened(one).pixel(0, 0));
    EXPECT_EQ(grey.items[g].bounds, green->bounds);
}

}  // namespace plan_shapes_test
