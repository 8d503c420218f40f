// The map's picture as the redraw after a deletion makes it: enlarged cell
// by cell by hand, the same pixels as Qt's own enlargement gave; the
// prediction the views ask for, the same levels as the model's; a failed
// view keeps its error for the what-if comparison, which takes the design's
// levels from the map.
#include "acoustics/level_map.h"
#include "acoustics/what_if.h"
#include "acoustics/zone_leakage.h"

#include "support/platform/recording_drawing.h"
#include "support/rect_zone.h"

#include <gtest/gtest.h>

#include <string>

using namespace acoustics;

namespace {

// The enlargement the layer used before: Qt's scaling without smoothing.
QImage QtEnlarged(const QImage& cells, int f)
{
    return f == 1 ? cells : cells.scaled(cells.width() * f, cells.height() * f, Qt::IgnoreAspectRatio,
                                         Qt::FastTransformation);
}

void ExpectSamePixels(const QImage& a, const QImage& b)
{
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.format(), b.format());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
}

// Keeps the pictures drawn on it.
class PictureKeeper : public platform::RecordingDrawing {
public:
    std::vector<QImage> pictures;

protected:
    void DoPicture(const QImage& picture, double x, double y, double width, double height) override
    {
        pictures.push_back(picture);
        RecordingDrawing::DoPicture(picture, x, y, width, height);
    }
};

} // namespace

TEST(LevelMapRedraw, EnlargedPictureEqualsQtsEnlargementPixelForPixel)
{
    // a real map with a notch left transparent, 15 pixels a cell
    store::ProjectRecord wk = testsupport::RectZoneProject(40, 30, store::LocInCeiling);
    wk.RoomShape[1] = store::ShapeUpperLeftNotch;
    wk.ExclLeng[1] = 10;
    wk.ExclWidth[1] = 8;
    wk.SubAWidthCount[1] = 2;  // the lower section's two rows, 13 and 23 ft
    wk.ZoneArraySpkrs[1] = 8;
    const LevelMapView v = LevelMapOf(PredictZoneLevels(wk, 1));
    ASSERT_TRUE(v.shown);
    const int f = MapPictureFactor(v.grid.nx, v.grid.ny);
    ASSERT_EQ(f, 15);
    ExpectSamePixels(EnlargedMapPicture(v.image, f), QtEnlarged(v.image, f));

    // odd sizes, a single cell, a factor of 1, every cell a colour of its own
    // (opaque, or transparent as the cells outside a room are)
    for (const QSize s : {QSize(1, 1), QSize(3, 7), QSize(17, 2), QSize(600, 1)}) {
        QImage cells(s, QImage::Format_ARGB32);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                cells.setPixel(x, y, (x * y) % 3 ? qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256) : qRgba(0, 0, 0, 0));
        const int factor = MapPictureFactor(s.width(), s.height());
        SCOPED_TRACE(factor);
        ExpectSamePixels(EnlargedMapPicture(cells, factor), QtEnlarged(cells, factor));
    }
    EXPECT_TRUE(EnlargedMapPicture(QImage(), 4).isNull());
}

TEST(LevelMapRedraw, TheLayerPaintsTheEnlargedPicture)
{
    const LevelMapView v = LevelMapOf(PredictZoneLevels(testsupport::RectZoneProject(40, 30, store::LocInCeiling), 1));
    ASSERT_TRUE(v.shown);
    PictureKeeper rec;
    LevelMapLayer(v)(rec, arrays::PlanTransform{});
    ASSERT_EQ(rec.pictures.size(), 1u);
    ExpectSamePixels(rec.pictures.front(), QtEnlarged(v.image, 15));
    // on paper the same pixels, indexed
    LevelMapLayer(v, true)(rec, arrays::PlanTransform{});
    ASSERT_EQ(rec.pictures.size(), 2u);
    EXPECT_EQ(rec.pictures.back().format(), QImage::Format_Indexed8);
    ExpectSamePixels(rec.pictures.back().convertToFormat(QImage::Format_ARGB32), QtEnlarged(v.image, 15));
}

// Indexed, the enlarged picture holds the same pixels at a byte each, over
// the cells' colours (transparent ones among them); a map of more than 256
// colours stays in 32 bits.
TEST(LevelMapRedraw, AnIndexedEnlargementHasTheSamePixels)
{
    const struct {
        QSize size;
        int colours;  // distinct cell colours wanted (0: every cell its own)
        bool indexed;
    } cases[] = {
        {QSize(1, 1), 1, true}, {QSize(3, 7), 5, true}, {QSize(40, 30), 12, true},
        {QSize(16, 16), 0, true},   // 256 colours: the most a table holds
        {QSize(17, 16), 0, false},  // 272
    };
    for (const auto& c : cases) {
        QImage cells(c.size, QImage::Format_ARGB32);
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x) {
                const int n = y * c.size.width() + x, k = c.colours ? n % c.colours : n;
                cells.setPixel(x, y, k == 0 ? qRgba(0, 0, 0, 0) : qRgb(k * 37 % 256, k * 11 % 256, k / 3 % 256));
            }
        for (const int factor : {1, 3, MapPictureFactor(c.size.width(), c.size.height())}) {
            SCOPED_TRACE(std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()) + " factor " +
                         std::to_string(factor));
            const QImage out = EnlargedMapPicture(cells, factor, true);
            EXPECT_EQ(out.format(), c.indexed ? QImage::Format_Indexed8 : QImage::Format_ARGB32);
            ExpectSamePixels(out.convertToFormat(QImage::Format_ARGB32), QtEnlarged(cells, factor));
        }
    }
    EXPECT_TRUE(EnlargedMapPicture(QImage(), 4, true).isNull());
}

TEST(LevelMapRedraw, WhatIfFromTheMapsLevelsEqualsTheWholeComparison)
{
    store::ProjectRecord wk = testsupport::RectZoneProject(40, 30, store::LocAboveCeiling);
    const std::vector<WhatIfChoice> choices = WhatIfChoices(wk, 1);
    ASSERT_FALSE(choices.empty());
    const LevelMapView shown = LevelMapOf(PredictZoneLevelsWithLeakage(wk, 1));
    ASSERT_TRUE(shown.shown);

    // a zone the model cannot predict: its view keeps the error
    store::ProjectRecord bad = testsupport::RectZoneProject(40, 30, store::LocOpenCeiling);
    bad.ZoneStructHeight[1] = 5;
    const LevelMapView failed = LevelMapOf(PredictZoneLevelsWithLeakage(bad, 1));
    ASSERT_FALSE(failed.shown);
    EXPECT_FALSE(failed.levels.ok());
    EXPECT_EQ(failed.levels.error, PredictZoneLevelsWithLeakage(bad, 1).error);

    struct Case {
        const store::ProjectRecord* wk;
        const LevelMapView* view;
    };
    for (const Case c : {Case{&wk, &shown}, Case{&bad, &failed}}) {
        for (const WhatIfChoice& ch : WhatIfChoices(*c.wk, 1)) {
            SCOPED_TRACE(ch.text.toStdString());
            const WhatIfView whole = CompareWhatIf(*c.wk, 1, ch), fromMap = CompareWhatIf(*c.wk, 1, ch, c.view->levels);
            EXPECT_EQ(fromMap.designTitle, whole.designTitle);
            EXPECT_EQ(fromMap.designFigures, whole.designFigures);
            EXPECT_EQ(fromMap.otherTitle, whole.otherTitle);
            EXPECT_EQ(fromMap.otherFigures, whole.otherFigures);
            EXPECT_EQ(fromMap.difference, whole.difference);
        }
    }
}
