// The design results: shape lines, model and placement sentences, wiring and
// area lines, and the speaker maximum check of every system type.
#include <gtest/gtest.h>

#include "array_fixture.h"
#include "arrays/design_results.h"
#include "config/zoning_rules.h"

using namespace arrays;
using array_test::Fixture;

namespace {

store::ArrayHandoff Handed(int16_t caller) { return {1, caller, -1}; }

} // namespace

TEST(DesignResults, RectangleLinesExactly)
{
    Fixture f;
    auto& wk = f.wk();
    wk.SystemType = store::SysLarge;
    wk.ProjectTap = 1;
    wk.ZoneChan[1] = 1;
    wk.ChanFunction[1] = store::FuncMaskingOnly;
    f.Spacing12(1);
    f.Room(1, store::ShapeRect, 30, 20);
    ASSERT_TRUE(f.LayOut(1).laidOut);
    const DesignResults r = ShowDesignResults(wk, f.cat, 1, Handed(store::CallerZoning), f.state);
    EXPECT_EQ(r.panelCaption, "Design Results");
    EXPECT_EQ(r.fram1Caption, "Rectangular Room Array");
    EXPECT_FALSE(r.fram2Visible);
    EXPECT_EQ(r.lines[1], "Length: There are  3 columns  11 ft. apart. Edges are 4 ft. from walls.");
    EXPECT_EQ(r.lines[2], " Width: There are  2 rows  10 ft. apart. Edges are 5 ft. from walls.");
    EXPECT_EQ(r.lines[3], "");
    EXPECT_EQ(r.lines[5], "The SP5 has been chosen. There are  6 array masking speakers . Place  them  facing up, "
                          "attached to the suspended ceiling frame. ");
    EXPECT_EQ(r.lines[6], "Estimated length of zone wiring at 10 feet per speaker is 70 feet");
    EXPECT_EQ(r.lines[7], "Room Area is  600 Square Feet");
    EXPECT_EQ(wk.ZoneArea[1], 600);
    {
        // 6.10 m typed in Default Data, held in feet: not "20.01312 feet"
        store::ProjectRecord w2 = wk;
        w2.ZoneWireLeng = float(6.10 / 0.3048);
        const DesignResults m = ShowDesignResults(w2, f.cat, 1, Handed(store::CallerZoning), f.state);
        EXPECT_TRUE(m.lines[6].startsWith("Estimated length of zone wiring at 20.01 feet per speaker is "))
            << m.lines[6].toStdString();
    }
    EXPECT_EQ(f.state.ArraySpkrCount, 6);
    EXPECT_FALSE(r.maximum);
    EXPECT_EQ(r.note, "Press DONE to save and exit , or CANCEL to exit without saving data.");
}

TEST(DesignResults, SingularWordsAndNotchAndTriangleAndCoreLines)
{
    Fixture f;
    auto& wk = f.wk();
    wk.SystemType = store::SysRaveVezudu2;
    f.Spacing12(1);
    wk.ZonePlenumDepth[1] = store::PlenumOneToThree;
    f.Room(1, store::ShapeRect, 10, 10);
    ASSERT_TRUE(f.LayOut(1).laidOut);
    DesignResults r = ShowDesignResults(wk, f.cat, 1, Handed(store::CallerRaveVezudu2), f.state);
    // one column and one row: no spacing "0 ft. apart" to give
    EXPECT_EQ(r.lines[1], "Length: There is 1 column. Edges are 5 ft. from walls.");
    EXPECT_EQ(r.lines[2], " Width: There is 1 row. Edges are 5 ft. from walls.");
    EXPECT_EQ(r.lines[5], "The RZ3465-28FW has been chosen. There is  1 array  speaker . Place  it  facing up, 6 to 8 "
                          "inches above the suspended ceiling  ");
    EXPECT_EQ(r.note, "Press DONE to save and exit , or CANCEL to exit without saving data.");  // never limited
    wk.ZonePlenumDepth[1] = store::PlenumHalfToOne;  // S = 12 again

    struct Case { int16_t shape; const char* f1; const char* f2; } notches[] = {
        {2, "Lower Section Array", "Upper Right Section Array"}, {3, "Lower Section Array", "Upper Left Section Array"},
        {4, "Upper Section Array", "Lower Right Section Array"}, {5, "Upper Section Array", "Lower Left Section Array"},
    };
    for (const auto& c : notches) {
        f.Room(1, c.shape, 60, 40, 20, 16);
        ASSERT_TRUE(f.LayOut(1).laidOut);
        r = ShowDesignResults(wk, f.cat, 1, Handed(store::CallerRaveVezudu2), f.state);
        EXPECT_EQ(r.fram1Caption, c.f1);
        EXPECT_TRUE(r.fram2Visible);
        EXPECT_EQ(r.fram2Caption, c.f2);
        EXPECT_EQ(r.lines[3], "Length: There are  4 columns  11 ft. apart. Edges are 3.5 ft. from walls.");
        EXPECT_EQ(r.lines[4], " Width: There are  2 rows  8 ft. apart. Edges are 4 ft. from walls.");
        EXPECT_EQ(r.lines[7], "Room Area is  2080 Square Feet");
    }
    f.Room(1, store::ShapeLeftTriangle, 40, 30);
    ASSERT_TRUE(f.LayOut(1).laidOut);
    r = ShowDesignResults(wk, f.cat, 1, Handed(store::CallerRaveVezudu2), f.state);
    EXPECT_EQ(r.fram1Caption, "Triangular Room Array");
    EXPECT_EQ(r.lines[1], "Length: Speakers are  11 ft. apart. Edges are 3.5 ft. from walls.");
    EXPECT_EQ(r.lines[2], " Width: Speakers are  11 ft. apart. Edges are 4 ft. from walls.");

    f.Room(1, store::ShapeLeftTriangle, 10, 8);  // no speaker passes
    ASSERT_TRUE(f.LayOut(1).laidOut);
    r = ShowDesignResults(wk, f.cat, 1, Handed(store::CallerRaveVezudu2), f.state);
    EXPECT_EQ(r.lines[6], "");
    EXPECT_TRUE(r.lines[5].contains("There are  0 array"));

    f.Room(1, store::ShapeCore, 60, 40, 20, 10, 20, 15);
    ASSERT_TRUE(f.LayOut(1).laidOut);
    r = ShowDesignResults(wk, f.cat, 1, Handed(store::CallerRaveVezudu2), f.state);
    EXPECT_EQ(r.fram1Caption, "Rectangular Room with Core Array");
    EXPECT_EQ(r.lines[1], "Length: There are four sub-arrays with variable length spacings.");
    EXPECT_EQ(r.lines[2], " Width: There are four sub-arrays with variable width spacings.");
}

TEST(DesignResults, PlacementSentencesByLocationAndFunction)
{
    using namespace config::zoning;
    struct Case { int16_t loc, plenum, model, function, hang; const char* tail; } cases[] = {
        {1, 1, 5, store::FuncMaskingOnly, 0, "There are  30 array masking speakers . Place  them  facing up, attached to the suspended ceiling frame. "},
        {1, 4, 1, store::FuncMaskingPage, 0, "There are  30 array masking + paging speakers . Place  them  facing up, attached to the suspended ceiling frame. "},
        {1, 4, 5, store::FuncPlenumPage, 0, "There are  30 array  paging speakers . Place  them  facing up, 6 to 8 inches above the suspended ceiling  "},
        {1, 2, 5, store::FuncCeilingPage, 0, ""},
        {1, 2, 5, store::FuncHornPage, 0, ""},
        {2, 0, 9, store::FuncMaskingOnly, 12, "There are  30 array masking speakers . Place  them facing up, about 12 feet high and painted to match the ceiling. "},
        {3, 0, 6, store::FuncHornPage, 0, "There are  30 array speakers . Place  them on the structural floor facing up. "},
        {4, 0, 7, store::FuncCeilingPage, 0, "There are  30 array paging speakers . Place  them face down in the suspended ceiling."},
        {0, 0, 5, store::FuncMaskingOnly, 0, ""},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto& wk = f.wk();
        wk.SystemType = store::SysRaveVezudu1;
        wk.ZoneChan[1] = 2;
        wk.ChanFunction[2] = c.function;
        wk.ZoneSpkrLocation[1] = c.loc;
        wk.ZonePlenumDepth[1] = c.plenum;
        wk.ZoneSpkrModel[1] = c.model;
        wk.ZoneHangHeight[1] = c.hang;
        wk.RoomShape[1] = store::ShapeRect;
        wk.ZoneArraySpkrs[1] = 30;
        const DesignResults r = ShowDesignResults(wk, f.cat, 1, Handed(store::CallerSystemSize), f.state);
        EXPECT_EQ(r.lines[5], QString("The SP%1 has been chosen.").arg(c.model) + (*c.tail ? " " : "") + c.tail)
            << c.loc << " " << c.function;
    }
}

TEST(DesignResults, MaximumCheckOfEverySystemTypeAndZone)
{
    struct Case {
        int16_t type, genOpt, zoneTap, projectTap, zone, caller, count;
        int max;  // -1 none
        const char* phrase;
    } cases[] = {
        {6, 0, 0, 1, 5, 2, 120, 120, " for this zone."},
        {6, 0, 0, 2, 5, 2, 60, 60, " for this zone."},
        {6, 0, 0, 0, 5, 2, 120, 120, " for this zone."},  // project tap 0 takes the default tap 1
        {3, 1, 1, 1, 1, 1, 288, 288, " for Zone 1 of the small system."},
        {3, 5, 2, 2, 1, 1, 144, 144, " for Zone 1 of the small system."},
        {3, 6, 1, 1, 1, 1, 144, 144, " for Zone 1 of the small system."},
        {3, 7, 2, 1, 1, 1, 72, 72, " for Zone 1 of the small system."},
        {4, 6, 2, 2, 1, 3, 72, 72, " for Zone 1 of the small system."},
        {4, 6, 2, 2, 2, 11, 144, 144, " for Zone 2 of the small system."},
        {4, 7, 1, 1, 2, 11, 288, 288, " for Zone 2 of the small system."},
        {5, 6, 1, 1, 3, 7, 144, 144, " for Zone 3 of the small system."},
        {5, 2, 0, 1, 6, 10, 288, 288, " for Zone 6 of the small system."},  // zone tap 0: the default tap 1
        {5, 0, 1, 1, 1, 5, 0, 0, " for Zone 1 of the small system."},      // no generator option: maximum 0
        {1, 0, 0, 1, 1, 1, 5000, -1, ""},
        {2, 0, 0, 2, 1, 4, 5000, -1, ""},
    };
    for (const auto& c : cases) {
        for (int extra : {0, 1}) {
            Fixture f;
            auto& wk = f.wk();
            wk.SystemType = c.type;
            wk.SmallGenOption = c.genOpt;
            wk.ZoneTap[c.zone] = c.zoneTap;
            wk.ProjectTap = c.projectTap;
            wk.ZoneSpkrLocation[c.zone] = store::LocUnderFloor;
            wk.RoomShape[c.zone] = store::ShapeRect;
            wk.ZoneArraySpkrs[c.zone] = int16_t(c.count + extra);
            store::ArrayHandoff h{int16_t(c.zone), c.caller, -1};
            const DesignResults r = ShowDesignResults(wk, f.cat, c.zone, h, f.state);
            EXPECT_EQ(wk.ZoneTap[c.zone], c.zoneTap);  // the zone's own tap is not changed
            if (c.max < 0 || extra == 0) {
                EXPECT_FALSE(r.maximum) << c.type << " " << c.zone << " " << c.count;
                EXPECT_EQ(r.note, "Press DONE to save and exit , or CANCEL to exit without saving data.");
                continue;
            }
            ASSERT_TRUE(r.maximum) << c.type << " " << c.zone;
            QString want = QString::number(c.count + 1) + " speakers are more than the maximum of " +
                           QString::number(c.max) + c.phrase;
            if (c.projectTap == 2)
                want += "\nReduce the speaker tap setting to 1 Watt. It will double the number of speakers for the zone.";
            want += "\n Press Yes to allow overage, or press No and then CANCEL.";
            EXPECT_EQ(r.maximum->text, want);
            EXPECT_EQ(r.maximum->title, " Speaker Maximum Exceeded");
            EXPECT_EQ(r.maximum->buttons, platform::Buttons::YesNo);
            EXPECT_EQ(r.note, "");
        }
    }
    // A large system's project tap of 0 becomes the default tap in the edit buffer.
    Fixture f;
    f.wk().SystemType = store::SysLarge;
    f.wk().ProjectTap = 0;
    f.wk().ZoneSpkrLocation[1] = store::LocAboveCeiling;
    ShowDesignResults(f.wk(), f.cat, 1, Handed(store::CallerZoning), f.state);
    EXPECT_EQ(f.wk().ProjectTap, 1);
}

TEST(DesignResults, NoCheckForPagingInTheCeilingOrWithoutACaller)
{
    Fixture f;
    auto& wk = f.wk();
    wk.SystemType = store::SysLarge;
    wk.ProjectTap = 2;
    wk.ZoneArraySpkrs[1] = 500;
    wk.ZoneSpkrLocation[1] = store::LocInCeiling;
    DesignResults r = ShowDesignResults(wk, f.cat, 1, Handed(store::CallerZoning), f.state);
    EXPECT_FALSE(r.maximum);
    EXPECT_EQ(r.note, "");
    wk.ZoneSpkrLocation[1] = store::LocOpenCeiling;
    r = ShowDesignResults(wk, f.cat, 1, store::ArrayHandoff{1, store::CallerZoning, 0}, f.state);
    EXPECT_FALSE(r.maximum);
    EXPECT_EQ(r.note, "");
}

TEST(DesignResults, TapZeroWithoutADefaultTapTakesTapOne)
{
    Fixture f;
    store::Prj().DefTap = 0;
    auto& wk = f.wk();
    wk.SystemType = store::SysLarge;
    wk.ProjectTap = 0;
    wk.ZoneSpkrLocation[1] = store::LocAboveCeiling;
    wk.ZoneArraySpkrs[1] = 121;
    DesignResults r = ShowDesignResults(wk, f.cat, 1, Handed(store::CallerZoning), f.state);
    EXPECT_EQ(wk.ProjectTap, 1);
    ASSERT_TRUE(r.maximum);
    EXPECT_TRUE(r.maximum->text.startsWith("121 speakers are more than the maximum of 120 for this zone."));
    wk.SystemType = store::SysOneZone;
    wk.SmallGenOption = 1;
    wk.ZoneTap[1] = 0;
    wk.ZoneArraySpkrs[1] = 288;
    r = ShowDesignResults(wk, f.cat, 1, Handed(store::CallerSystemSize), f.state);
    EXPECT_FALSE(r.maximum);
    EXPECT_EQ(wk.ZoneTap[1], 0);
}
