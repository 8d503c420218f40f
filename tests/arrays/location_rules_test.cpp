// The speaker location of a designer zone, decided without the window: a
// location clicked and a stored zone shown again.
#include <gtest/gtest.h>

#include <optional>

#include "array_fixture.h"
#include "arrays/location_rules.h"
#include "arrays/spacing_rules.h"
#include "platform/numbers.h"

using namespace arrays;
using array_test::Fixture;

namespace {

using OptBool = std::optional<bool>;

void ExpectFrames(const ConditionFrames& f, OptBool ceiling, OptBool open, OptBool cavity, CeilingLists lists)
{
    EXPECT_EQ(f.Ceiling, ceiling);
    EXPECT_EQ(f.OpenCeiling, open);
    EXPECT_EQ(f.Cavity, cavity);
    EXPECT_EQ(f.Lists, lists);
}

TEST(LocationRules, StartClearsTheConditionsAndTakesTheLocation)
{
    Fixture f;
    auto& w = f.wk();
    w.ZoneHangHeight[2] = 9;
    w.ZoneLowProfile[2] = true;
    w.ZonePlenumDepth[2] = 2;
    w.ZoneCeilMaterial[2] = 3;
    w.ZoneCeilHeight[2] = 1;
    w.ZoneBatts[2] = 1;
    w.ZoneStructHeight[2] = 14;
    w.ZoneCavity[2] = 2;
    f.module.PrevPlenumDepth = f.module.PrevCeilMaterial = f.module.PrevCeilHeight = f.module.PrevBatts = 3;
    f.module.PrevStructHeight = 14;
    StartLocation(w, 2, f.state, store::LocOpenCeiling);
    EXPECT_EQ(w.ZoneSpkrLocation[2], store::LocOpenCeiling);
    EXPECT_EQ(w.ZoneHangHeight[2], 0);
    EXPECT_FALSE(w.ZoneLowProfile[2]);
    EXPECT_EQ(w.ZonePlenumDepth[2] + w.ZoneCeilMaterial[2] + w.ZoneCeilHeight[2] + w.ZoneBatts[2], 0);
    EXPECT_EQ(w.ZoneStructHeight[2], 0);
    EXPECT_EQ(f.module.PrevPlenumDepth + f.module.PrevCeilMaterial + f.module.PrevCeilHeight + f.module.PrevBatts, 0);
    EXPECT_EQ(f.module.PrevStructHeight, 0);
    // The cavity is the location's own choice: it stays until chosen again.
    EXPECT_EQ(w.ZoneCavity[2], 2);
    // Nothing recorded yet: the window first compares with the location before.
    EXPECT_EQ(f.state.PrevSpkrLocation, 0);
}

TEST(LocationRules, EachLocationShowsItsPanelsTitlesNoteAndFocus)
{
    struct Case {
        int16_t location;
        OptBool ceiling, open, cavity;
        CeilingLists lists;
        OptBool results;
        std::optional<QString> resultsTitle, frame1, frame2;
        const char* note;
        bool refill, question;
        LocationFocus focus;
    } cases[] = {
        {store::LocAboveCeiling, true, false, std::nullopt, CeilingLists::All, true,
         QString("Speaker Array for ") + LocationPhrase(1) + ".", QString("Ceiling Conditions"),
         QString("Plenum Conditions"), "Pick the plenum depth, ceiling height and tile type.", true, false,
         LocationFocus::PlenumList},
        {store::LocOpenCeiling, false, true, std::nullopt, CeilingLists::All, true,
         QString("Speaker Array for ") + LocationPhrase(2) + ".", QString("Open Ceiling Conditions"), QString(),
         "Choose the structural ceiling height.", false, true, LocationFocus::StructList},
        {store::LocUnderFloor, false, false, true, CeilingLists::All, false, std::nullopt, QString(), QString(),
         "Enter the floor cavity depth.", false, false, LocationFocus::None},
        {store::LocInCeiling, true, false, false, CeilingLists::HeightOnly, true,
         QString("Paging speaker array for ") + LocationPhrase(4) + ".", std::nullopt, std::nullopt,
         "Pick the suspended ceiling height.", true, false, LocationFocus::CeilHeightList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        Fixture f;
        const LocationView v = ChooseLocation(f.wk(), 1, f.state, c.location, false);
        EXPECT_EQ(f.state.PrevSpkrLocation, c.location);
        ExpectFrames(v.Frames, c.ceiling, c.open, c.cavity, c.lists);
        EXPECT_EQ(v.ResultsShown, c.results);
        EXPECT_EQ(v.ResultsTitle, c.resultsTitle);
        EXPECT_EQ(v.Frame1Title, c.frame1);
        EXPECT_EQ(v.Frame2Title, c.frame2);
        EXPECT_EQ(v.Note, QString(c.note));
        EXPECT_EQ(v.RefillLists, c.refill);
        EXPECT_EQ(v.ColourQuestion.has_value(), c.question);
        EXPECT_EQ(v.Focus, c.focus);
    }
}

TEST(LocationRules, ModelAndTapFollowTheLocation)
{
    struct Case {
        int16_t location;
        bool zoning;
        int16_t model, tap;  // after; the zone starts with model 0 and tap 1
    } cases[] = {
        {store::LocAboveCeiling, false, store::ModelMasking, 1},
        {store::LocAboveCeiling, true, store::ModelMasking, 1},
        {store::LocOpenCeiling, true, 0, 1},  // decided by the colour question
        {store::LocUnderFloor, false, 0, 1},
        {store::LocUnderFloor, true, 0, 2},   // a zoning zone under the floor takes 2 watts
        {store::LocInCeiling, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location * 10 + c.zoning);
        Fixture f;
        auto& w = f.wk();
        w.ZoneTap[1] = 1;
        ChooseLocation(w, 1, f.state, c.location, c.zoning);
        EXPECT_EQ(w.ZoneSpkrModel[1], c.model);
        EXPECT_EQ(w.ZoneTap[1], c.tap);
    }
}

TEST(LocationRules, TheColourQuestionChoosesTheOpenCeilingModel)
{
    Fixture f;
    const LocationView v = ChooseLocation(f.wk(), 1, f.state, store::LocOpenCeiling, false);
    ASSERT_TRUE(v.ColourQuestion);
    EXPECT_EQ(*v.ColourQuestion, (platform::Message{"Do you wish white masking speakers?", "Speaker Color",
                                                    platform::Buttons::YesNo, platform::Icon::None}));
    SetOpenCeilingModel(f.wk(), 1, true);
    EXPECT_EQ(f.wk().ZoneSpkrModel[1], store::ModelWhiteMasking);
    SetOpenCeilingModel(f.wk(), 1, false);
    EXPECT_EQ(f.wk().ZoneSpkrModel[1], store::ModelMasking);
}

TEST(LocationRules, StoredZoneShowsItsLocationPanelAndChoices)
{
    struct Case {
        const char* name;
        int16_t location;
        int16_t function;
        std::optional<int16_t> chosen;
        OptBool ceiling, open, cavity;
        CeilingLists lists;
        int16_t plenum, material, height, structRow, cavityRow;
        bool hang;
    } cases[] = {
        {"above the ceiling", store::LocAboveCeiling, store::FuncMaskingOnly, store::LocAboveCeiling, true, false,
         false, CeilingLists::All, 2, 3, 1, 0, 0, false},
        {"open ceiling", store::LocOpenCeiling, store::FuncMaskingPage, store::LocOpenCeiling, false, true, false,
         CeilingLists::All, 0, 0, 0, 4, 0, true},
        {"under the floor", store::LocUnderFloor, store::FuncPlenumPage, store::LocUnderFloor, false, false, true,
         CeilingLists::All, 0, 0, 0, 0, 2, false},
        {"paging in the ceiling", store::LocInCeiling, store::FuncCeilingPage, store::LocInCeiling, true, false, false,
         CeilingLists::HeightOnly, 0, 0, 1, 0, 0, false},
        // A paging channel offers only the in-ceiling location, the other
        // channels every location but that one: no option is shown chosen,
        // and the panel follows the channel.
        {"paging, stored above the ceiling", store::LocAboveCeiling, store::FuncCeilingPage, int16_t(0), true, false,
         false, CeilingLists::HeightOnly, 0, 0, 1, 0, 0, false},
        {"masking, stored in the ceiling", store::LocInCeiling, store::FuncMaskingOnly, int16_t(0), std::nullopt,
         std::nullopt, std::nullopt, CeilingLists::All, 0, 0, 0, 0, 0, false},
        {"no location", store::LocNone, store::FuncMaskingOnly, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         CeilingLists::All, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto& w = f.wk();
        w.ZoneSpkrLocation[1] = c.location;
        w.ZonePlenumDepth[1] = 2;
        w.ZoneCeilMaterial[1] = 3;
        w.ZoneCeilHeight[1] = 1;
        w.ZoneStructHtIndex[1] = 4;
        w.ZoneHangHeight[1] = 11;
        w.ZoneCavity[1] = 2;
        const StoredZoneView v = StoredZone(w, 1, c.function, f.state);
        EXPECT_EQ(v.LocationChosen, c.chosen);
        ExpectFrames(v.Frames, c.ceiling, c.open, c.cavity, c.lists);
        EXPECT_EQ(v.PlenumRow, c.plenum);
        EXPECT_EQ(v.MaterialRow, c.material);
        EXPECT_EQ(v.HeightRow, c.height);
        EXPECT_EQ(v.StructRow, c.structRow);
        EXPECT_EQ(v.CavityRow, c.cavityRow);
        EXPECT_EQ(v.HangHeight.has_value(), c.hang);
        if (c.hang) {
            EXPECT_EQ(*v.HangHeight, platform::NumText(w.ZoneHangHeight[1]));
        }
        EXPECT_EQ(v.PlusMinusEnabled, c.function != store::FuncCeilingPage);
    }
}

TEST(LocationRules, StoredZoneKeepsTheAddedSpeakersAndOffersUndelete)
{
    struct Case {
        int16_t count, arraySpkrs, deleted;
        bool add;
        int16_t added;
        bool undelete;
    } cases[] = {
        {12, 12, 0, false, 0, false},
        {15, 12, 0, true, 3, false},
        {12, 14, 2, false, 0, true},
        {32767, -1, 1, true, 32767, true},  // the added count stays within 16 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count * 100 + c.arraySpkrs);
        Fixture f;
        auto& w = f.wk();
        w.ZoneSpkrLocation[1] = store::LocAboveCeiling;
        w.ZoneSpkrCount[1] = c.count;
        w.ZoneArraySpkrs[1] = c.arraySpkrs;
        w.DelSpkrCount[1] = c.deleted;
        f.state.AddedSpkrCount = 99;
        const StoredZoneView v = StoredZone(w, 1, store::FuncMaskingOnly, f.state);
        EXPECT_EQ(v.AddShown, c.add);
        EXPECT_EQ(f.state.AddedSpkrCount, c.added);
        EXPECT_EQ(v.UndeleteEnabled, c.undelete);
    }
}

} // namespace

namespace {

struct ShallowCase {
    const char* what;
    int16_t system, function, location, plenum, cavity;
    bool lowProfile;
};

} // namespace

// The low-profile speaker over a shallow space, in the designer, for a
// stored zone and in the samples alike.
TEST(LocationRules, TheLowProfileSpeakerGoesOverAShallowSpace)
{
    const ShallowCase cases[] = {
        {"0.5-1 ft plenum", store::SysLarge, store::FuncMaskingOnly, store::LocAboveCeiling, store::PlenumHalfToOne, 0,
         true},
        {"plenum page", store::SysLarge, store::FuncPlenumPage, store::LocAboveCeiling, store::PlenumHalfToOne, 0, true},
        {"1-3 ft plenum", store::SysLarge, store::FuncMaskingOnly, store::LocAboveCeiling, store::PlenumOneToThree, 0,
         false},
        {"over 6 ft", store::SysLarge, store::FuncMaskingOnly, store::LocAboveCeiling, store::PlenumOverSix, 0, false},
        {"6-12 in cavity", store::SysLarge, store::FuncMaskingOnly, store::LocUnderFloor, 0, store::Cavity6To12, true},
        {"12 in cavity", store::SysLarge, store::FuncMaskingOnly, store::LocUnderFloor, 0, store::Cavity12OrMore, false},
        {"open ceiling", store::SysLarge, store::FuncMaskingOnly, store::LocOpenCeiling, store::PlenumHalfToOne, 0,
         false},
        {"ceiling paging", store::SysLarge, store::FuncCeilingPage, store::LocAboveCeiling, store::PlenumHalfToOne, 0,
         false},
        {"second rave-vezudu", store::SysRaveVezudu2, store::FuncMaskingOnly, store::LocAboveCeiling,
         store::PlenumHalfToOne, 0, false},
        {"small system", store::SysOneZone, 0, store::LocAboveCeiling, store::PlenumHalfToOne, 0, true},
    };
    for (const ShallowCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        auto& w = f.wk();
        w.SystemType = c.system;
        w.ZoneChan[3] = c.function ? 2 : 0;
        w.ChanFunction[2] = c.function;
        w.ZoneSpkrLocation[3] = c.location;
        w.ZonePlenumDepth[3] = c.plenum;
        w.ZoneCavity[3] = c.cavity;
        w.ZoneSpkrModel[3] = store::ModelMasking;
        EXPECT_EQ(NeedsLowProfile(w, 3), c.lowProfile);
        const auto question = StoredSpeakerQuestion(w, f.cat, 3);
        EXPECT_EQ(question.has_value(), c.lowProfile);
        UseLowProfile(w, 3);
        EXPECT_EQ(w.ZoneSpkrModel[3], store::ModelLowProfile);
        EXPECT_TRUE(w.ZoneLowProfile[3]);
        EXPECT_FALSE(StoredSpeakerQuestion(w, f.cat, 3)) << "a zone that keeps the rule is not asked about";
    }
    Fixture f;
    EXPECT_FALSE(NeedsLowProfile(f.wk(), 0));
    EXPECT_FALSE(NeedsLowProfile(f.wk(), 31));
    EXPECT_FALSE(NeedsLowProfile(f.wk(), -1));
}

TEST(LocationRules, TheStoredSpeakerQuestionNamesTheZoneTheSpaceAndBothSpeakers)
{
    Fixture f;
    auto& w = f.wk();
    w.SystemType = store::SysLarge;
    w.ZoneChan[2] = 1;
    w.ChanFunction[1] = store::FuncMaskingOnly;
    w.ZoneSpkrLocation[2] = store::LocUnderFloor;
    w.ZoneCavity[2] = store::Cavity6To12;
    w.ZoneSpkrModel[2] = 9;
    const auto q = StoredSpeakerQuestion(w, f.cat, 2);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->title, "Low Profile Speaker");
    EXPECT_EQ(q->buttons, platform::Buttons::YesNo);
    EXPECT_EQ(q->text, "Zone 2's floor cavity is between 6 and 12 in deep, where the designer uses the low-profile "
                       "speaker SP6, but the zone has the SP9.  Change Zone 2 to the SP6?  (No keeps the SP9.)");
    // a model row the catalogue does not have is named by its number
    w.ZoneSpkrModel[2] = 0;
    EXPECT_TRUE(StoredSpeakerQuestion(w, f.cat, 2)->text.contains("but the zone has the speaker 0."));
}
