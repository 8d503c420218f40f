// The predicted-level map over a plan: its legend in 1 dB steps, colours
// that read in grey, the picture cell by cell, the level under a point.
#include "acoustics/level_map.h"

#include "arrays/plan_geometry.h"
#include "support/rect_zone.h"
#include "support/platform/recording_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace acoustics;

TEST(LevelMap, RampLuminanceRisesStrictlyFromQuietToLoud)
{
    // (steps of 1/50: finer than any legend's, coarser than the colours' 8 bits)
    double before = -1;
    for (int i = 0; i <= 50; ++i) {
        const double l = RelativeLuminance(LevelRampColour(i / 50.0));
        EXPECT_GT(l, before) << "at " << i / 50.0;
        before = l;
    }
    // Black symbols stay readable over the darkest colour.
    EXPECT_GT(RelativeLuminance(LevelRampColour(0)), 0.1);
    // and the legend's neighbouring steps differ in grey, not only in hue
    const std::vector<LegendStep> legend = LevelLegend(40.2, 51.7);
    ASSERT_EQ(legend.size(), 12u);
    for (std::size_t i = 1; i < legend.size(); ++i)
        EXPECT_GT(RelativeLuminance(legend[i].colour) - RelativeLuminance(legend[i - 1].colour), 0.02) << i;
}

TEST(LevelMap, LegendStepsAreWholeDecibels)
{
    struct Case {
        double lo, hi;
        std::size_t steps;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {46.3, 48.9, 3, "46 - 47 dBA", "48 - 49 dBA"},
        {46.0, 47.0, 2, "46 - 47 dBA", "47 - 48 dBA"},  // the maximum on a whole decibel: in the step above
        {47.2, 47.6, 1, "47 - 48 dBA", "47 - 48 dBA"},
        {40.0, 51.9, 12, "40 - 41 dBA", "51 - 52 dBA"},
        {30.5, 51.9, 12, "below 41 dBA", "51 - 52 dBA"},  // a wide spread: the lowest step holds the rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lo);
        const std::vector<LegendStep> l = LevelLegend(c.lo, c.hi);
        ASSERT_EQ(l.size(), c.steps);
        EXPECT_EQ(l.front().text, QString::fromUtf8(c.first));
        EXPECT_EQ(l.back().text, QString::fromUtf8(c.last));
        for (std::size_t i = 1; i < l.size(); ++i) EXPECT_DOUBLE_EQ(l[i].toDb - l[i].fromDb, 1.0);
        EXPECT_EQ(LegendStepOf(l, c.lo), 0);
        EXPECT_EQ(LegendStepOf(l, c.hi), int(c.steps) - 1);
    }
    const std::vector<LegendStep> l = LevelLegend(46.3, 48.9);
    EXPECT_EQ(LegendStepOf(l, 46.999), 0);
    EXPECT_EQ(LegendStepOf(l, 47.0), 1);
    EXPECT_TRUE(LevelLegend(std::nan(""), 50).empty());
    EXPECT_TRUE(LevelLegend(50, 40).empty());
}

TEST(LevelMap, PictureColoursEachCellByItsStepAndLeavesTheNotchClear)
{
    store::ProjectRecord wk = testsupport::RectZoneProject(40, 30, store::LocInCeiling);
    wk.RoomShape[1] = store::ShapeUpperLeftNotch;
    wk.ExclLeng[1] = 10;
    wk.ExclWidth[1] = 8;
    wk.SubAWidthCount[1] = 2;  // the lower section's two rows, 13 and 23 ft
    wk.ZoneArraySpkrs[1] = 8;
    const ZoneLevels levels = PredictZoneLevels(wk, 1);
    ASSERT_TRUE(levels.ok()) << levels.error.toStdString();
    const LevelMapView v = LevelMapOf(levels);
    ASSERT_TRUE(v.shown);
    ASSERT_EQ(v.image.size(), QSize(40, 30));
    int outside = 0;
    for (int iy = 0; iy < 30; ++iy)
        for (int ix = 0; ix < 40; ++ix) {
            const std::size_t k = std::size_t(iy * 40 + ix);
            const QRgb px = v.image.pixel(ix, iy);
            if (!levels.inside[k]) {
                EXPECT_EQ(qAlpha(px), 0);
                ++outside;
                continue;
            }
            const int step = LegendStepOf(v.legend, levels.map.dBA[k]);
            ASSERT_GE(step, 0);
            EXPECT_EQ(px, v.legend[std::size_t(step)].colour.rgb()) << ix << "," << iy;
        }
    EXPECT_EQ(outside, 10 * 8);
    // The level under a point is its cell's; none in the notch or off the room.
    EXPECT_DOUBLE_EQ(*LevelAt(v, 20.3, 15.9), double(levels.map.dBA[15 * 40 + 20]));
    EXPECT_FALSE(LevelAt(v, 3, 3).has_value());
    EXPECT_FALSE(LevelAt(v, -0.1, 15).has_value());
    EXPECT_FALSE(LevelAt(v, 40.0, 15).has_value());
    EXPECT_EQ(LevelHereText(v, 20.3, 15.9), QStringLiteral("Level here: %1 dBA").arg(LevelText(levels.map.dBA[620])));
    EXPECT_TRUE(LevelHereText(v, 3, 3).isEmpty());
    ASSERT_EQ(v.figures.size(), 5);
    EXPECT_EQ(v.figures[0], QStringLiteral("Mean: %1 dBA at 1 W a speaker (rated output)").arg(LevelText(levels.stats.mean)));
    EXPECT_EQ(v.figures[3], QStringLiteral("Spread: %1 dB").arg(LevelText(ShownSpread(levels.stats))));
    // the shown spread is the shown maximum less the shown minimum
    field::MapStats s;
    s.min = 46.14;
    s.max = 48.26;
    s.spread = s.max - s.min;
    EXPECT_EQ(LevelFigureLines(s)[3], QStringLiteral("Spread: 2.2 dB"));
}

TEST(LevelMap, AZoneWithoutAPredictionHasANoteAndNoMap)
{
    store::ProjectRecord wk = testsupport::RectZoneProject(40, 30, store::LocOpenCeiling);
    wk.ZoneStructHeight[1] = 5;  // the speakers would hang below the listener
    const LevelMapView v = LevelMapOf(PredictZoneLevels(wk, 1));
    EXPECT_FALSE(v.shown);
    EXPECT_TRUE(v.note.startsWith(QStringLiteral("No predicted level for zone 1: "))) << v.note.toStdString();
    EXPECT_TRUE(v.legend.empty());
    EXPECT_FALSE(LevelAt(v, 10, 10).has_value());
    platform::RecordingDrawing rec;
    LevelMapLayer(v)(rec, arrays::PlanTransform{});
    EXPECT_TRUE(rec.Ops().empty());
}

TEST(LevelMap, LayerPaintsThePictureOverTheRoomThroughTheTransform)
{
    const LevelMapView v = LevelMapOf(PredictZoneLevels(testsupport::RectZoneProject(40, 30, store::LocInCeiling), 1));
    ASSERT_TRUE(v.shown);
    platform::RecordingDrawing rec;
    arrays::PlanTransform t;
    t.x = [](double f) { return 1000 + 100 * f; };
    t.y = [](double f) { return 2000 + 100 * f; };
    LevelMapLayer(v)(rec, t);
    ASSERT_EQ(rec.Ops().size(), 1u);
    // 15 pixels a cell (the long side 600 pixels), each cell's pixels its colour
    EXPECT_EQ(rec.Transcript().trimmed(), QStringLiteral("picture 1000,2000 size 4000x3000 image 600x450"));
    EXPECT_EQ(MapPictureFactor(40, 30), 15);
    EXPECT_EQ(MapPictureFactor(1000, 30), 1);
    EXPECT_EQ(MapPictureFactor(1, 1), 16);
}
