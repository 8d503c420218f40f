// The designer's condition lists, captions, condition lines and placement
// texts in a metric project: the bounds in metres (the cavity in
// centimetres), no feet or inches left; an imperial project as before.
#include <QLocale>
#include <gtest/gtest.h>

#include "array_fixture.h"
#include "arrays/condition_units.h"
#include "arrays/deletion_rules.h"
#include "arrays/design_summary.h"

using namespace arrays;
using array_test::Fixture;
using units::System;

namespace {

// The German notation for the test's length.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override { QLocale::setDefault(saved); }
    QLocale saved;
};

bool Imperial(const QString& t)
{
    return t.contains(QLatin1String("feet")) || t.contains(QLatin1String("inch")) || t.contains(QLatin1String("Ft"))
           || t.contains(QLatin1String(" ft"));
}

} // namespace

TEST_F(GermanLocale, ConditionListsAndCaptionsInMetres)
{
    struct Case {
        QString (*item)(int, System);
        int code;
        const char* metric;
        const char* imperial;
    };
    const Case cases[] = {
        {PlenumDepthItem, 1, "Between 0,15 and 0,30", "Between 1/2 and 1"},
        {PlenumDepthItem, 2, "Between 0,30 and 0,91", "Between 1 and 3"},
        {PlenumDepthItem, 3, "Between 0,91 and 1,83", "Between 3 and 6"},
        {PlenumDepthItem, 4, "More than 1,83", "More than 6"},
        {CeilHeightItem, 1, "lower than 3,66", "lower than 12"},
        {CeilHeightItem, 2, "3,66 or higher", "12 or higher"},
        {CavityItem, 1, "Between 15 and 30 ", "Between 6 and 12 "},
        {CavityItem, 2, "30 or more ", "12 or more "},
        {StructHeightItem, 1, "3,05", "10"},
        {StructHeightItem, 6, "6,10", "20"},
        {StructHeightItem, 7, ">6,10", ">20"},
        {PlenumDepthItem, 5, "", ""},
        {StructHeightItem, 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item(c.code, System::Metric), QString::fromUtf8(c.metric)) << c.metric;
        EXPECT_EQ(c.item(c.code, System::Imperial), QString::fromUtf8(c.imperial)) << c.imperial;
    }
    const DesignCaptions m = CaptionsIn(System::Metric);
    for (const QString& t : {m.structHeight, m.hangHeight, m.plenumList, m.ceilHeightList, m.cavity})
        EXPECT_FALSE(Imperial(t) || t.contains(QLatin1String("Inches"))) << t.toStdString();
    EXPECT_EQ(CaptionsIn(System::Imperial).plenumList, DesignCaptions().plenumList);
    EXPECT_EQ(HangHeightText(9, System::Metric), "2,74");
    EXPECT_EQ(HangHeightText(9, System::Imperial), " 9");
}

TEST_F(GermanLocale, ConditionLinesAndPlacementOfAMetricZoneHaveNoFeetOrInches)
{
    Fixture f;
    auto& wk = f.wk();
    units::SetProjectSystem(wk, System::Metric);
    wk.ZoneSpkrLocation[1] = store::LocAboveCeiling;
    wk.ZoneCeilMaterial[1] = store::MaterialMineralTile;
    wk.ZoneCeilHeight[1] = store::CeilBelow12;
    wk.ZonePlenumDepth[1] = store::PlenumOneToThree;
    ConditionLines c = ShowConditions(wk, 1);
    EXPECT_EQ(*c.lines[2], "The suspended ceiling height is lower than 3,66 m.");
    EXPECT_EQ(*c.lines[3], "The plenum depth is between 0,30 and 0,91 m.");
    wk.ZoneCeilHeight[1] = store::Ceil12OrHigher;
    wk.ZonePlenumDepth[1] = store::PlenumHalfToOne;
    c = ShowConditions(wk, 1);
    EXPECT_EQ(*c.lines[2], "The suspended ceiling height is 3,66 m or higher.");
    EXPECT_EQ(*c.lines[3], "The plenum depth is between 0,15 and 0,30 m.");
    wk.ZoneSpkrLocation[1] = store::LocOpenCeiling;
    wk.ZoneStructHeight[1] = 0;
    wk.ZoneStructHtIndex[1] = store::StructHtOver20;
    EXPECT_EQ(*ShowConditions(wk, 1).lines[1], "The structural ceiling height is more than 6,10 m.");

    // the deletion's line 5 for every location
    wk.ZoneSpkrModel[1] = 9;
    for (int16_t loc = 1; loc <= 4; ++loc) {
        wk.ZoneSpkrLocation[1] = loc;
        const QString line = DeletionLine5(wk, f.cat, 1, 23);
        EXPECT_FALSE(Imperial(line)) << line.toStdString();
    }
    wk.ZoneSpkrLocation[1] = store::LocAboveCeiling;
    EXPECT_TRUE(DeletionLine5(wk, f.cat, 1, 23).endsWith("Place them facing up, 15 to 20 cm above the suspended ceiling."));
}
