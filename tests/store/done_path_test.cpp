/*
 * Tests three table-driven helpers: StageAfterDone, which picks the project's stage after a window
 * is closed with Done; the save-question texts and whether an answer leads to a save; and
 * DecodeCaller, which turns a caller code into the flags and zone it stands for.
 */
#include <gtest/gtest.h>

#include "store/codes.h"
#include "store/done_path.h"

namespace {

using store::StageRule;

TEST(DonePath, StageRule)
{
    // Traced cases: RaiseOnly takes New to the window's Client stage and keeps Costs even after a
    // change. RaiseOrReset keeps Costs when nothing changed, falls back to Size after a change,
    // and takes Client up to Zoning.
    struct Case { int16_t stage, window; StageRule rule; bool changed; int16_t expected; };
    const Case cases[] = {
        {store::StageNew, store::StageClient, StageRule::RaiseOnly, false, store::StageClient},
        {store::StageCosts, store::StageClient, StageRule::RaiseOnly, true, store::StageCosts},
        {store::StageCosts, store::StageSize, StageRule::RaiseOrReset, false, store::StageCosts},
        {store::StageCosts, store::StageSize, StageRule::RaiseOrReset, true, store::StageSize},
        {store::StageClient, store::StageZoning, StageRule::RaiseOrReset, false, store::StageZoning},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::StageAfterDone(c.stage, c.window, c.rule, c.changed), c.expected) << c.stage << " " << c.window;
}

TEST(DonePath, SaveQuestionTexts)
{
    // A name of only spaces gives an information box with just an Ok button, not a question.
    EXPECT_EQ(store::SaveQuestion("  ").buttons, platform::Buttons::Ok);
    const store::SaveTexts own{QStringLiteral("Make a file."), QStringLiteral("Save changes to ")};
    // With no name the caller's own first text is used as it is; with a name, the second text is
    // followed by the name and "?".
    EXPECT_EQ(store::SaveQuestion("", own).text, "Make a file.");
    EXPECT_EQ(store::SaveQuestion("A.RCK", own).text, "Save changes to A.RCK?");
    // Only a Yes to the question saves; the information box never does.
    EXPECT_FALSE(store::SaveAfterAnswer(store::SaveQuestion(""), platform::Answer::Yes).has_value());
    // Answering No to a real question leads to no save either.
    EXPECT_FALSE(store::SaveAfterAnswer(store::SaveQuestion("A.RCK"), platform::Answer::No).has_value());
}

TEST(CallerCodes, DecodeEveryCode)
{
    struct Case { int16_t code; bool systemSize; int zone; bool multi; bool maskers; };
    // Besides the named codes, the table expects plain 5 and 10 to decode as multi-zone with zones
    // 1 and 6, and 12 to decode with every flag off.
    const Case cases[] = {
        {store::CallerSingleArray, false, 0, false, false}, {store::CallerSystemSize, true, 1, false, false},
        {store::CallerZoning, false, 0, false, false},      {store::CallerTwoZoneFirst, true, 1, false, false},
        {store::CallerRaveVezudu2, true, 0, false, true},   {5, true, 1, true, false},
        {10, true, 6, true, false},                         {store::CallerTwoZoneSecond, true, 2, false, false},
        {12, false, 0, false, false},                       {store::CallerNone, false, 0, false, false},
    };
    for (const Case& c : cases) {
        const store::CallerInfo i = store::DecodeCaller(c.code);
        EXPECT_EQ(i.SystemSize, c.systemSize) << c.code;
        EXPECT_EQ(i.Zone, c.zone) << c.code;
        EXPECT_EQ(i.MultiZone, c.multi) << c.code;
        EXPECT_EQ(i.Maskers, c.maskers) << c.code;
    }
    // Every zone code decodes back to its zone.
    for (int z = 1; z <= 6; ++z) EXPECT_EQ(store::DecodeCaller(store::CallerCodeForZone(store::SysMultiZone, z)).Zone, z);
}

} // namespace
