// The conditions summary, completeness and change detection.
#include <gtest/gtest.h>

#include "array_fixture.h"
#include "arrays/design_summary.h"
#include "arrays/spacing_rules.h"

using namespace arrays;
using array_test::Fixture;

TEST(ConditionsSummary, SuspendedCeilingLines)
{
    Fixture f;
    auto& wk = f.wk();
    wk.ZoneSpkrLocation[1] = store::LocAboveCeiling;
    wk.ZoneCeilMaterial[1] = store::MaterialFiberglassFoil;
    wk.ZoneCeilHeight[1] = store::Ceil12OrHigher;
    wk.ZonePlenumDepth[1] = store::PlenumOverSix;
    wk.ZoneBatts[1] = 1;
    ConditionLines c = ShowConditions(wk, 1);
    EXPECT_EQ(*c.lines[1], "The suspended ceiling material is fiberglass, with foil backing.");
    EXPECT_EQ(*c.lines[2], "The suspended ceiling height is 12 or higher feet.");
    EXPECT_EQ(*c.lines[3], "The plenum depth is more than 6 feet.");
    EXPECT_EQ(*c.lines[4], "There are sound absorption materials in the ceiling plenum.");
    wk.ZoneCeilMaterial[1] = 0;
    wk.ZoneCeilHeight[1] = 0;
    wk.ZonePlenumDepth[1] = store::PlenumHalfToOne;
    wk.ZoneBatts[1] = 0;
    c = ShowConditions(wk, 1);
    EXPECT_EQ(*c.lines[1], "");
    EXPECT_EQ(*c.lines[2], "");
    EXPECT_EQ(*c.lines[3], "The plenum depth is between 1/2 and 1 feet.");
    EXPECT_EQ(*c.lines[4], "There are no sound absorption materials in the ceiling plenum.");
}

TEST(ConditionsSummary, OpenCeilingIncludingOver20AndOtherLocations)
{
    Fixture f;
    auto& wk = f.wk();
    wk.ZoneSpkrLocation[1] = store::LocOpenCeiling;
    wk.ZoneStructHeight[1] = 14;
    wk.ZoneStructHtIndex[1] = 3;
    ConditionLines c = ShowConditions(wk, 1);
    EXPECT_EQ(*c.lines[1], "The structural ceiling height is  14 feet.");
    EXPECT_EQ(*c.lines[2], "There are no sound absorption materials on the structural ceiling.");
    EXPECT_EQ(*c.lines[3], "");
    wk.ZoneStructHeight[1] = 0;
    wk.ZoneStructHtIndex[1] = store::StructHtOver20;
    wk.ZoneBatts[1] = 2;
    c = ShowConditions(wk, 1);
    EXPECT_EQ(*c.lines[1], "The structural ceiling height is more than 20 feet.");
    EXPECT_EQ(*c.lines[2], "There are sound absorption materials on the structural ceiling.");
    wk.ZoneStructHtIndex[1] = 0;
    EXPECT_EQ(*ShowConditions(wk, 1).lines[1], "");
    for (int16_t loc : {0, 3, 4}) {
        wk.ZoneSpkrLocation[1] = loc;
        c = ShowConditions(wk, 1);
        for (int i = 1; i <= 4; ++i) EXPECT_FALSE(c.lines[i].has_value());
    }
}

TEST(ConditionsSummary, Completeness)
{
    struct Case { int16_t loc, plenum, material, ceilHt, structHt, structIdx, cavity; bool want; } cases[] = {
        {1, 1, 0, 0, 0, 0, 0, false}, {1, 1, 3, 0, 0, 0, 0, false}, {1, 1, 3, 2, 0, 0, 0, true},
        {1, 0, 3, 2, 0, 0, 0, false}, {2, 0, 0, 0, 0, 0, 0, false}, {2, 0, 0, 0, 16, 4, 0, true},
        {2, 0, 0, 0, 0, 7, 0, true},  {2, 0, 0, 0, 0, 3, 0, false}, {3, 0, 0, 0, 0, 0, 0, false},
        {3, 0, 0, 0, 0, 0, 1, true},  {4, 0, 0, 0, 0, 0, 0, true},  {0, 1, 3, 2, 14, 3, 1, false},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto& wk = f.wk();
        wk.ZoneSpkrLocation[1] = c.loc;
        wk.ZonePlenumDepth[1] = c.plenum;
        wk.ZoneCeilMaterial[1] = c.material;
        wk.ZoneCeilHeight[1] = c.ceilHt;
        wk.ZoneStructHeight[1] = c.structHt;
        wk.ZoneStructHtIndex[1] = c.structIdx;
        wk.ZoneCavity[1] = c.cavity;
        EXPECT_EQ(ConditionsComplete(wk, 1), c.want) << c.loc << " " << c.structIdx;
    }
    EXPECT_EQ(CompleteNote(), "Press CREATE ARRAY.");
}

TEST(ConditionsSummary, ChangeDetection)
{
    Fixture f;
    auto& wk = f.wk();
    wk.ZoneSpkrLocation[1] = store::LocAboveCeiling;
    f.state.PrevSpkrLocation = store::LocAboveCeiling;
    EXPECT_FALSE(ConditionsChanged(wk, 1, f.state));
    wk.ZonePlenumDepth[1] = 2;
    EXPECT_TRUE(ConditionsChanged(wk, 1, f.state));
    f.module.PrevPlenumDepth = 2;
    EXPECT_FALSE(ConditionsChanged(wk, 1, f.state));
    wk.ZoneLowProfile[1] = true;
    EXPECT_TRUE(ConditionsChanged(wk, 1, f.state));
    f.state.PrevLowProfile = -1;
    EXPECT_FALSE(ConditionsChanged(wk, 1, f.state));
    // Any room size counts as changed.
    wk.RoomLeng[1] = 30;
    EXPECT_TRUE(ConditionsChanged(wk, 1, f.state));
    wk.RoomLeng[1] = 0;
    // Open ceiling: structural height and insulation; the low-profile flag does not count.
    wk.ZoneSpkrLocation[1] = store::LocOpenCeiling;
    EXPECT_TRUE(ConditionsChanged(wk, 1, f.state));
    f.state.PrevSpkrLocation = store::LocOpenCeiling;
    EXPECT_FALSE(ConditionsChanged(wk, 1, f.state));
    wk.ZoneBatts[1] = 2;
    EXPECT_TRUE(ConditionsChanged(wk, 1, f.state));
    // Location 4 only compares the location.
    wk.ZoneSpkrLocation[1] = store::LocInCeiling;
    f.state.PrevSpkrLocation = store::LocInCeiling;
    EXPECT_FALSE(ConditionsChanged(wk, 1, f.state));
}

TEST(ConditionsSummary, Over20IsAChoiceWithTheWidestSpacing)
{
    Fixture f;
    auto& wk = f.wk();
    wk.ZoneSpkrLocation[1] = store::LocOpenCeiling;
    wk.ZoneLowProfile[1] = true;
    EXPECT_EQ(ChooseStructHeight(wk, 1, 2), 10);
    EXPECT_EQ(wk.ZoneStructHeight[1], 12);
    EXPECT_EQ(wk.ZoneStructHtIndex[1], 2);
    EXPECT_FALSE(wk.ZoneLowProfile[1]);
    EXPECT_EQ(ChooseStructHeight(wk, 1, store::StructHtOver20), 15);
    EXPECT_EQ(wk.ZoneStructHeight[1], 0);
    EXPECT_EQ(wk.ZoneStructHtIndex[1], 7);
    EXPECT_TRUE(ConditionsComplete(wk, 1));
    EXPECT_EQ(BaseSpacingFor(wk, 1, 0), 18);
    EXPECT_EQ(*ShowConditions(wk, 1).lines[1], "The structural ceiling height is more than 20 feet.");
    EXPECT_EQ(ChooseStructHeight(wk, 1, 8), 0);  // outside the list: nothing chosen
    EXPECT_EQ(wk.ZoneStructHtIndex[1], 7);
}
