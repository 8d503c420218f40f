// The designer's condition choices and zone steps decided without the
// window: what each writes into the edit buffer and what it asks or tells.
#include <gtest/gtest.h>

#include "array_fixture.h"
#include "arrays/condition_choices.h"
#include "arrays/zone_start.h"
#include "store/codes.h"

using namespace arrays;
using array_test::Fixture;

namespace {

struct PlenumCase {
    int16_t system;
    int16_t code;
    bool lowProfile;
    int16_t model;
    bool tilesQuestion;
    bool orientationNote;
};

TEST(ConditionChoices, PlenumDepthSetsTheSpeakerAndAsksOrTells)
{
    const PlenumCase cases[] = {
        {store::SysOneZone, store::PlenumHalfToOne, true, store::ModelLowProfile, false, false},
        {store::SysOneZone, store::PlenumOneToThree, false, store::ModelMasking, false, false},
        {store::SysOneZone, store::PlenumThreeToSix, false, store::ModelMasking, false, false},
        {store::SysOneZone, store::PlenumOverSix, false, store::ModelMasking, true, false},
        // the second rave-vezudu's maskers are pointed sideways: the model stays
        {store::SysRaveVezudu2, store::PlenumHalfToOne, false, store::ModelOnTiles, false, true},
        {store::SysRaveVezudu2, store::PlenumOverSix, false, store::ModelMasking, true, false},
    };
    for (const PlenumCase& c : cases) {
        Fixture f;
        auto& w = f.wk();
        w.SystemType = c.system;
        w.ZoneLowProfile[3] = false;
        w.ZoneSpkrModel[3] = store::ModelOnTiles;
        const ConditionChoice r = ChoosePlenumDepth(w, 3, c.code);
        SCOPED_TRACE(testing::Message() << "system " << c.system << " plenum " << c.code);
        EXPECT_EQ(w.ZonePlenumDepth[3], c.code);
        EXPECT_EQ(bool(w.ZoneLowProfile[3]), c.lowProfile);
        EXPECT_EQ(w.ZoneSpkrModel[3], c.model);
        EXPECT_EQ(r.TilesQuestion.has_value(), c.tilesQuestion);
        EXPECT_EQ(r.OrientationNote.has_value(), c.orientationNote);
        EXPECT_EQ(w.ZonePlenumDepth[2], 0);  // no other zone touched
    }
}

TEST(ConditionChoices, TheQuestionsAndNotesKeepTheirWords)
{
    Fixture f;
    auto& w = f.wk();
    const ConditionChoice tiles = ChoosePlenumDepth(w, 1, store::PlenumOverSix);
    ASSERT_TRUE(tiles.TilesQuestion);
    EXPECT_EQ(*tiles.TilesQuestion,
              (platform::Message{"Do you want to put the masking speakers on top of the ceiling tiles?",
                                 "Speaker Color", platform::Buttons::YesNo}));
    SetTilesModel(w, 1, true);
    EXPECT_EQ(w.ZoneSpkrModel[1], store::ModelOnTiles);
    SetTilesModel(w, 1, false);
    EXPECT_EQ(w.ZoneSpkrModel[1], store::ModelMasking);

    w.SystemType = store::SysRaveVezudu2;
    const ConditionChoice shallow = ChooseCavity(w, 1, store::Cavity6To12);
    ASSERT_TRUE(shallow.OrientationNote);
    EXPECT_EQ(*shallow.OrientationNote,
              (platform::Message{"The RZ3465 is 6 inches high.  You should point the speaker horizontally.",
                                 "Speaker Orientation", platform::Buttons::Ok, platform::Icon::Information}));
}

TEST(ConditionChoices, CavitySetsTheSpeaker)
{
    const struct {
        int16_t code;
        bool lowProfile;
        int16_t model;
    } cases[] = {{store::Cavity6To12, true, store::ModelLowProfile}, {store::Cavity12OrMore, false, store::ModelMasking}};
    for (const auto& c : cases) {
        Fixture f;
        auto& w = f.wk();
        w.SystemType = store::SysMultiZone;
        w.ZoneLowProfile[4] = !c.lowProfile;
        const ConditionChoice r = ChooseCavity(w, 4, c.code);
        EXPECT_EQ(w.ZoneCavity[4], c.code);
        EXPECT_EQ(bool(w.ZoneLowProfile[4]), c.lowProfile) << c.code;
        EXPECT_EQ(w.ZoneSpkrModel[4], c.model) << c.code;
        EXPECT_FALSE(r.OrientationNote);
        EXPECT_FALSE(r.TilesQuestion);
    }
}

TEST(ConditionChoices, BattsCeilingAndAddedSpeakers)
{
    const struct {
        bool checked, open;
        int16_t code;
    } batts[] = {{true, false, store::BattsInPlenum},
                 {true, true, store::InsulationOnStructure},
                 {false, false, store::BattsNone},
                 {false, true, store::BattsNone}};
    Fixture f;
    auto& w = f.wk();
    for (const auto& b : batts) {
        EXPECT_EQ(ChooseBatts(w, 2, b.checked, b.open), b.code);
        EXPECT_EQ(w.ZoneBatts[2], b.code);
    }
    // gypsum takes the 2-watt tap; another material leaves the tap
    w.ZoneTap[2] = 1;
    ChooseCeilMaterial(w, 2, store::MaterialSpline);
    EXPECT_EQ(w.ZoneCeilMaterial[2], store::MaterialSpline);
    EXPECT_EQ(w.ZoneTap[2], 1);
    ChooseCeilMaterial(w, 2, store::MaterialGypsum);
    EXPECT_EQ(w.ZoneTap[2], 2);
    ChooseCeilHeight(w, 2, store::Ceil12OrHigher);
    EXPECT_EQ(w.ZoneCeilHeight[2], store::Ceil12OrHigher);

    // the added speakers go into the project data and the edit buffer both
    RecordAddedSpkrs(store::Prj(), w, 2, 4);
    EXPECT_EQ(store::Prj().ZoneAddedSpkrs[2], 5);
    EXPECT_EQ(w.ZoneAddedSpkrs[2], 5);
}

TEST(ConditionChoices, AZoneOutsideTheRecordChangesNothing)
{
    Fixture f;
    auto& w = f.wk();
    const store::ProjectRecord before = w;
    for (int z : {-1, store::MaxZones + 1, 32767}) {
        EXPECT_FALSE(ChoosePlenumDepth(w, z, store::PlenumOverSix).TilesQuestion);
        ChooseCavity(w, z, store::Cavity6To12);
        ChooseBatts(w, z, true, false);
        ChooseCeilMaterial(w, z, store::MaterialGypsum);
        ChooseCeilHeight(w, z, 1);
        SetTilesModel(w, z, true);
        RecordAddedSpkrs(store::Prj(), w, z, 2);
        SetRoomShape(w, z, store::ShapeCore);
        CommitSpeakerCount(w, z, 5);
        ResetZoneDesign(w, z, f.state, true);
        StartNewZone(w, z, f.state);
    }
    EXPECT_TRUE(w == before);
}

// ---------------------------------------------------------------------------
// The zone's steps

TEST(ZoneStart, ResetZoneDesignClearsTheDesignInTheEditBufferOnly)
{
    Fixture f;
    auto& w = f.wk();
    f.Spacing12(5);
    f.Room(5, store::ShapeCore, 80, 60, 20, 10, 30, 25);
    w.ZoneSpkrCount[5] = 40;
    w.ZoneArraySpkrs[5] = 36;
    w.TotalSpkrs = 90;
    w.ZoneStructHeight[5] = 14;
    w.ZoneStructHtIndex[5] = 3;
    w.ZoneCavity[5] = 1;
    w.ZoneAddedSpkrs[5] = 2;
    w.ZoneBatts[5] = 1;
    w.SubALengCount[5] = 4;
    w.ZoneSpkrLocation[5] = store::LocAboveCeiling;
    w.RoomLeng[6] = 50;  // another zone
    store::Prj().RoomLeng[5] = 80;
    f.module.PrevPlenumDepth = f.module.PrevCeilMaterial = f.module.PrevCeilHeight = f.module.PrevBatts = 2;
    f.module.PrevStructHeight = 14;
    f.state.AddedSpkrCount = 4;

    ResetZoneDesign(w, 5, f.state, false);
    for (int32_t v : {int32_t(w.ZoneSpkrCount[5]), int32_t(w.ZoneArraySpkrs[5]), int32_t(w.ZonePlenumDepth[5]),
                      int32_t(w.ZoneCeilMaterial[5]), int32_t(w.ZoneCeilHeight[5]), int32_t(w.ZoneStructHeight[5]),
                      int32_t(w.ZoneStructHtIndex[5]), int32_t(w.ZoneCavity[5]), int32_t(w.ZoneAddedSpkrs[5]),
                      int32_t(w.ZoneBatts[5]), int32_t(w.SubALengCount[5])})
        EXPECT_EQ(v, 0);
    for (float v : {float(w.RoomLeng[5]), float(w.RoomWidth[5]), float(w.ExclLeng[5]), float(w.ExclWidth[5]),
                    float(w.CoreLengPos[5]), float(w.CoreWidthPos[5])})
        EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(f.module, (ModuleState{f.module.SpacingOffset, f.module.BaseSpacing}));
    EXPECT_EQ(f.state.AddedSpkrCount, 0);
    EXPECT_EQ(f.state.Plan.RoomLeng, 0.0f);
    EXPECT_EQ(f.state.PrevSpkrLocation, store::LocAboveCeiling);
    // the whole design's total, the location, another zone and the project data stay
    EXPECT_EQ(w.TotalSpkrs, 90);
    EXPECT_EQ(w.ZoneSpkrLocation[5], store::LocAboveCeiling);
    EXPECT_EQ(w.RoomLeng[6], 50);
    EXPECT_EQ(store::Prj().RoomLeng[5], 80);

    // the second rave-vezudu's masker zone: its total is the zone's own
    w.TotalSpkrs = 90;
    ResetZoneDesign(w, 5, f.state, true);
    EXPECT_EQ(w.TotalSpkrs, 0);
}

TEST(ZoneStart, ANewZoneStartsInFeetOnARectangle)
{
    Fixture f;
    auto& w = f.wk();
    w.DelSpkrCount[7] = 3;
    w.RoomShape[7] = store::ShapeCore;
    f.state.DelSpkrNr = 3;
    f.state.MinOpenFeet = 2;
    f.state.DimMethod = 2;
    StartNewZone(w, 7, f.state);
    EXPECT_EQ(w.DelSpkrCount[7], 0);
    EXPECT_EQ(w.RoomShape[7], store::ShapeRect);
    EXPECT_EQ(f.state.DelSpkrNr, 0);
    EXPECT_EQ(f.state.MinOpenFeet, DefaultMinOpenFeet);
    EXPECT_EQ(f.state.DimMethod, store::DimInFeet);
}

TEST(ZoneStart, DoneCountsTheArrayAndTheAddedSpeakers)
{
    const struct {
        int16_t array, added, count;
    } cases[] = {{36, 0, 36}, {36, 4, 40}, {0, 0, 0}, {32767, 5, 32767}, {32000, 32000, 32767}, {10, -20, 0}};
    for (const auto& c : cases) {
        Fixture f;
        auto& w = f.wk();
        w.ZoneArraySpkrs[2] = c.array;
        CommitSpeakerCount(w, 2, c.added);
        EXPECT_EQ(w.ZoneSpkrCount[2], c.count) << c.array << " + " << c.added;
    }
    Fixture f;
    f.wk().ZoneArraySpkrs[1] = 22;
    HandBackMaskerTotal(store::Prj(), f.wk(), 1);
    EXPECT_EQ(store::Prj().TotalSpkrs, 22);
}

TEST(ZoneStart, DrawingScaleReference)
{
    const struct {
        const char* typed;
        float inches;
    } cases[] = {{"12", 12}, {"0", 0}, {"", 0}, {"2.5", 2}, {"3.5", 4}, {"99999999", 1e6f}};
    for (const auto& c : cases) {
        Fixture f;
        SetReferenceInches(f.wk(), QString::fromLatin1(c.typed));
        EXPECT_EQ(f.wk().RefInches, c.inches) << c.typed;
    }
    Fixture f;
    SetReferenceFraction(f.wk(), 1);
    EXPECT_EQ(f.wk().RefFraction, 0.0f);
    SetReferenceFraction(f.wk(), 9);
    EXPECT_EQ(f.wk().RefFraction, 0.5f);
    SetRoomShape(f.wk(), 0, store::ShapeCore);  // zone 0: the single array
    EXPECT_EQ(f.wk().RoomShape[0], store::ShapeCore);
}

} // namespace
