// The zone grid of the zoning window, decided without the window: the boxes
// taking the focus and Enter, a row completed, the grid as the window opens,
// a zone handed back by the designer and a removal declined.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "config/speaker_models.h"
#include "config/zoning_rules_grid.h"
#include "platform/numbers.h"
#include "support/qstring_print.h"
#include "support/test_catalogue.h"

using namespace config::zoning;
using store::ProjectRecord;
using zoning_test::PutZone;
using zoning_test::ResetZoningStore;

namespace {

TEST(ZoningGrid, ChannelBoxFocusNamesTheChannelsOnOffer)
{
    ResetZoningStore();
    auto& wk = store::Wk();
    wk.GenChanCt = 1;
    BoxFocus f = ChannelFocus(wk, 3);
    EXPECT_EQ(f.Note, "Enter the generator channel number to which Zone 3 is assigned. Press ENTER when done.\n"
                      " Only Channel 1 is available.");
    EXPECT_FALSE(f.ToolTip);
    EXPECT_FALSE(f.Refused);
    wk.GenChanCt = 4;
    f = ChannelFocus(wk, 3);
    EXPECT_TRUE(f.Note.endsWith("\n Channels 1 to 4 are available."));
    EXPECT_EQ(f.ToolTip, QString("Enter a channel number between 1 and 4"));
}

TEST(ZoningGrid, CountAndTapBoxesWaitForTheChannel)
{
    ResetZoningStore();
    auto& wk = store::Wk();
    const BoxFocus count = CountFocus(wk, 2, 5);
    ASSERT_TRUE(count.Refused);
    EXPECT_EQ(count.Refused->text, "Enter the channel assignment before entering the number of speakers.");
    EXPECT_EQ(count.Refused->title, "Error");
    EXPECT_EQ(count.Refused->icon, platform::Icon::Information);
    const BoxFocus tap = TapFocus(wk, 2);
    ASSERT_TRUE(tap.Refused);
    EXPECT_EQ(tap.Refused->text, "Enter the channel assignment before entering the tap setting.");
    EXPECT_EQ(tap.Refused->title, "Error");

    wk.ZoneChan[2] = 1;
    EXPECT_FALSE(TapFocus(wk, 2).Refused);
    EXPECT_TRUE(TapFocus(wk, 2).Note.startsWith("Enter 1 Watt for normal installations in zone 2."));
}

TEST(ZoningGrid, CountBoxFocusByModelAndContents)
{
    struct Case {
        int16_t model;
        double typed;
        bool horn, deleteLine, clear;
    } cases[] = {
        {store::ModelMasking, 0, false, false, true},
        {store::ModelMasking, 12, false, true, false},
        {store::ModelHorn, 0, true, false, true},
        {store::ModelHorn2, 3, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model * 100 + int(c.typed));
        ResetZoningStore();
        auto& wk = store::Wk();
        PutZone(wk, 4, 1, 1, 7, c.model);
        const BoxFocus f = CountFocus(wk, 4, c.typed);
        EXPECT_FALSE(f.Refused);
        EXPECT_TRUE(f.Note.startsWith("Enter the number of speakers in Zone 4.  Maximum is" +
                                      platform::NumText(ZoneMaxSpkrs(wk, 4))));
        EXPECT_EQ(f.Note.contains("not available for horn speakers"), c.horn);
        EXPECT_EQ(f.ToolTip.has_value(), c.horn);
        EXPECT_EQ(f.Note.endsWith("\nTo delete a zone, zero amount and press Up/Down key or ENTER."), c.deleteLine);
        EXPECT_EQ(f.ClearBox, c.clear);
    }
}

TEST(ZoningGrid, EnterAsksForWhatTheRowLacks)
{
    struct Case {
        const char* name;
        int16_t chan, tap, count, model;
        EnterKey channel, countBox, tapBox;
    } cases[] = {
        {"complete", 1, 1, 5, 5, {}, {std::nullopt, EnterMove::Leave}, {std::nullopt, EnterMove::Leave}},
        {"no count", 1, 1, 0, 5, {QString("Enter the number of speakers in Zone 2."), EnterMove::ToCount},
         {std::nullopt, EnterMove::Leave}, {QString("Enter the number of speakers in Zone 2."), EnterMove::Leave}},
        {"no tap", 1, 0, 5, 5, {QString("Enter the speaker tap setting for Zone 2."), EnterMove::Leave},
         {QString("Enter the speaker tap setting for Zone 2."), EnterMove::Stay}, {std::nullopt, EnterMove::Leave}},
        {"no model", 1, 1, 5, 0, {QString("Choose a speaker model or Zone 2."), EnterMove::Leave},
         {QString("Choose a speaker model for Zone 2."), EnterMove::Stay},
         {QString("Choose a speaker model for Zone 2."), EnterMove::Leave}},
        {"no channel", 0, 1, 5, 5, {}, {QString("Assign a channel to Zone 2."), EnterMove::Stay},
         {QString("Assign a channel to Zone 2."), EnterMove::Leave}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetZoningStore();
        auto& wk = store::Wk();
        PutZone(wk, 2, c.chan, c.tap, c.count, c.model);
        const auto same = [](const EnterKey& got, const EnterKey& want) {
            EXPECT_EQ(got.Note, want.Note);
            EXPECT_EQ(got.Move, want.Move);
        };
        same(ChannelEnter(wk, 2), c.channel);
        same(CountEnter(wk, 2), c.countBox);
        same(TapEnter(wk, 2), c.tapBox);
    }
}

TEST(ZoningGrid, CompletedRowCountsTheZoneAndOpensTheNext)
{
    struct Case {
        int16_t zoneCount;
        int z;
        int16_t countAfter;
        int next;
        RowFocus focus;
        std::optional<QString> note;
    } cases[] = {
        {2, 3, 3, 4, RowFocus::NextChannel, QString("Enter the channel assignment for Zone 4.")},
        {5, 3, 5, 4, RowFocus::None, QString("Enter data for Zone 4 or add zone descriptors or press DONE.")},
        {0, 1, 1, 2, RowFocus::NextChannel, QString("Enter the channel assignment for Zone 2.")},
        {29, 30, 30, 0, RowFocus::Done, std::nullopt},
        {30, 30, 30, 0, RowFocus::Done, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoneCount * 100 + c.z);
        ResetZoningStore();
        auto& wk = store::Wk();
        wk.ZoneCount = c.zoneCount;
        const RowAdvance a = AdvanceZoneRow(wk, c.z);
        EXPECT_EQ(wk.ZoneCount, c.countAfter);
        EXPECT_EQ(a.NextRow, c.next);
        EXPECT_EQ(a.Focus, c.focus);
        EXPECT_EQ(a.Note, c.note);
    }
}

// A row completed while the zones after it hold their data already (a
// zoning made from a plan): the note names the zone still wanting data, or
// says that every zone has it and what comes next.
TEST(ZoningGrid, CompletedRowAmongEnteredZonesNamesWhatComesNext)
{
    struct Case {
        int16_t zoneCount;
        int z;
        std::vector<int> wanting;  // the zones left without data
        QString note;
    } cases[] = {
        {30, 1, {}, "Data entry is complete for all 30 zones. Add zone descriptors or press DONE."},
        {30, 29, {}, "Data entry is complete for all 30 zones. Add zone descriptors or press DONE."},
        {12, 4, {}, "Data entry is complete for zones 1 to 12. Enter data for Zone 13, add zone descriptors or press DONE."},
        {30, 1, {7, 20}, "Enter data for Zone 7 or add zone descriptors or press DONE."},
        {30, 9, {2, 20}, "Enter data for Zone 20 or add zone descriptors or press DONE."},
        {30, 25, {2}, "Enter data for Zone 2 or add zone descriptors or press DONE."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note.toStdString());
        ResetZoningStore();
        auto& wk = store::Wk();
        wk.ZoneCount = c.zoneCount;
        for (int k = 1; k <= c.zoneCount; ++k)
            if (std::find(c.wanting.begin(), c.wanting.end(), k) == c.wanting.end()) PutZone(wk, k, 1, 1, 8);
        const RowAdvance a = AdvanceZoneRow(wk, c.z);
        EXPECT_EQ(wk.ZoneCount, c.zoneCount);
        EXPECT_EQ(a.NextRow, c.z + 1);
        EXPECT_EQ(a.Focus, RowFocus::None);
        EXPECT_EQ(a.Note, c.note);
    }
}

TEST(ZoningGrid, GridRowsShowTheZonesInUseAndOpenOneMore)
{
    ResetZoningStore();
    auto& wk = store::Wk();
    PutZone(wk, 1, 1, 2, 12);
    PutZone(wk, 2, 2, 1, 0, 0);
    wk.ZoneLowProfile[1] = true;
    wk.ZoneDescriptor[1] = "Lobby";
    wk.ZoneDescriptor[2] = "   ";
    ZoneMemory m;
    const auto rows = GridRows(wk, store::Cat(), m);
    for (int r = 1; r <= 30; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rows[r].Enabled, r <= 3);
        EXPECT_EQ(rows[r].InUse, r <= 2);
        EXPECT_EQ(rows[r].Texts.has_value(), r <= 2);
    }
    const ZoneRowTexts& t1 = *rows[1].Texts;
    EXPECT_EQ(t1.Count, "12");
    EXPECT_EQ(t1.Channel, "1");
    EXPECT_EQ(t1.Tap, "2");
    EXPECT_EQ(t1.Model, config::zoning::SpeakerModelCode(store::Cat(), 5));
    EXPECT_TRUE(t1.LowProfile);
    EXPECT_EQ(t1.Name, "Lobby");
    const ZoneRowTexts& t2 = *rows[2].Texts;
    EXPECT_EQ(t2.Count, "");  // none shown as an empty box
    EXPECT_EQ(t2.Model, config::zoning::SpeakerModelCode(store::Cat(), 0));
    EXPECT_EQ(t2.Name, "");   // a blank descriptor as an empty box
    EXPECT_EQ(m.EnteredSpkrs[1], 12);
    EXPECT_EQ(m.PrevZoneTap[1], 2);
    EXPECT_EQ(m.PrevZoneTap[2], 1);
    EXPECT_EQ(m.EnteredSpkrs[3], 0);
}

TEST(ZoningGrid, HornZonesStayWithTheGrid)
{
    ResetZoningStore();
    auto& wk = store::Wk();
    wk.GenChanCt = 2;
    wk.ChanFunction[1] = store::FuncMaskingOnly;
    wk.ChanFunction[2] = store::FuncHornPage;
    PutZone(wk, 1, 1, 1, 4);
    PutZone(wk, 2, 2, 10, 4, store::ModelHorn);
    EXPECT_FALSE(HandOffRefusal(wk, 1));
    const auto m = HandOffRefusal(wk, 2);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title, "Limitation");
    EXPECT_TRUE(m->text.startsWith("The speaker array module cannot be used for horn speakers."));
}

TEST(ZoningGrid, ZoneHandedBackTakesItsModelAndMovesOn)
{
    struct Case {
        const char* name;
        int16_t count, model;
        bool lowProfile;
        bool manual;
        int16_t modelAfter, remembered;
        bool advance;
    } cases[] = {
        {"no speakers", 0, 5, false, true, 5, 0, false},
        {"standard", 9, 0, false, false, store::ModelMasking, store::ModelMasking, true},
        {"chosen model kept", 9, 7, false, false, 7, 7, true},
        {"low profile", 9, 7, true, false, store::ModelLowProfile, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetZoningStore();
        auto& wk = store::Wk();
        PutZone(wk, 3, 1, 2, c.count, c.model);
        wk.ZoneLowProfile[3] = c.lowProfile;
        ZoneMemory m;
        const ZoneResume r = ResumeZone(wk, store::Cat(), m, 3);
        EXPECT_EQ(r.Manual.has_value(), c.manual);
        if (c.manual) {
            EXPECT_EQ(r.Manual->text, "Enter the number of speakers for Zone 3 manually.");
        }
        EXPECT_EQ(wk.ZoneSpkrModel[3], c.modelAfter);
        EXPECT_EQ(m.PrevSpkrModel[3], c.remembered);
        EXPECT_EQ(r.Advance, c.advance);
        if (c.manual) continue;
        EXPECT_EQ(r.Count, "9");
        EXPECT_EQ(r.Tap, "2");
        EXPECT_EQ(r.LowProfile, c.lowProfile);
        EXPECT_EQ(r.Model, config::zoning::SpeakerModelCode(store::Cat(), c.modelAfter));
    }
}

TEST(ZoningGrid, KeptZoneGetsItsCountBack)
{
    struct Case {
        int16_t old, arrayBefore;
        int16_t count, arrayAfter;
        const char* text;
    } cases[] = {
        {8, 0, 8, 8, "8"},   // the array count follows where it had none
        {8, 6, 8, 6, "8"},   // a designed array keeps its own
        {0, 6, 0, 0, ""},
        {-3, 6, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old * 100 + c.arrayBefore);
        ResetZoningStore();
        auto& wk = store::Wk();
        wk.ZoneSpkrCount[5] = 0;
        wk.ZoneArraySpkrs[5] = c.arrayBefore;
        ZoneMemory m;
        EXPECT_EQ(KeepZoneCount(wk, m, 5, c.old), c.text);
        EXPECT_EQ(wk.ZoneSpkrCount[5], c.count);
        EXPECT_EQ(wk.ZoneArraySpkrs[5], c.arrayAfter);
        EXPECT_EQ(m.EnteredSpkrs[5], c.count);
    }
}

} // namespace
