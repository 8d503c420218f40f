// The record writes of the System Size, zoning, client and defaults windows
// made by rules: what follows a size chosen, the channels' functions, the
// zone names, the boxes left and the print size.
#include <gtest/gtest.h>

#include <QDate>
#include <optional>

#include "config/size_choices.h"
#include "config/system_size_texts.h"
#include "config/zoning_rules.h"
#include "frame/client_rules.h"
#include "frame/default_data_editors.h"
#include "store/codes.h"
#include "store/store.h"
#include "support/qstring_print.h"

namespace {

namespace sz = config::size;
namespace zn = config::zoning;

TEST(SizeChosen, TheButtonsAndNoteOfEachSize)
{
    const QString lf(QChar(10));
    const QString costing = QStringLiteral("Press DONE, then go to Project Costing.");
    struct Case {
        int16_t size;
        int16_t masker, total, supplies;  // the second rave-vezudu's masker data
        int16_t zone1, zone2;             // the zone counts
        std::optional<bool> done, close;
        std::optional<QString> note;
    };
    const Case cases[] = {
        {store::SysRaveVezudu1, 0, 0, 0, 0, 0, true, {}, costing + lf + sz::ClickTitleNote},
        {store::SysRaveVezudu2, 3, 10, 2, 0, 0, true, {}, costing},
        {store::SysRaveVezudu2, 3, 0, 0, 0, 0, false, {}, {}},
        {store::SysOneZone, 0, 0, 0, 12, 0, false, true, {}},
        {store::SysOneZone, 0, 0, 0, 0, 0, false, false, {}},
        {store::SysTwoZone, 0, 0, 0, 12, 0, false, false, {}},
        {store::SysTwoZone, 0, 0, 0, 12, 8, false, true, {}},
        {store::SysMultiZone, 0, 0, 0, 5, 0, false, true, {}},
        {store::SysLarge, 0, 0, 0, 0, 0, true, {},
         QStringLiteral("Press DONE, then go to Project Design/Functions.") + lf + sz::ClickTitleNote},
        {0, 0, 0, 0, 0, 0, {}, {}, {}},
        {7, 0, 0, 0, 0, 0, {}, {}, {}},
    };
    for (const Case& c : cases) {
        store::ResetStore();
        auto& w = store::Wk();
        w.SystemType = c.size;
        w.MaskerRow = c.masker;
        w.TotalSpkrs = c.total;
        w.PowerSupplyQty = c.supplies;
        w.ZoneSpkrCount[1] = c.zone1;
        w.ZoneSpkrCount[2] = c.zone2;
        const sz::SizeChosenView v = sz::SizeChosen(w, c.size);
        SCOPED_TRACE(testing::Message() << "size " << c.size << " zones " << c.zone1 << "," << c.zone2);
        EXPECT_EQ(v.DoneEnabled, c.done);
        EXPECT_EQ(v.CloseSmallEnabled, c.close);
        EXPECT_EQ(v.Note, c.note);
    }
}

TEST(SizeWrites, StartOverTypedCountsResumedZonesAndMaskers)
{
    store::ResetStore();
    auto& w = store::Wk();
    w.SystemType = store::SysMultiZone;
    sz::ClearSystemSize(w);
    EXPECT_EQ(w.SystemType, 0);

    w.SubALengCount[3] = 4;
    sz::TypedCountReplacesArray(w, 3);
    EXPECT_EQ(w.SubALengCount[3], 0);
    const store::ProjectRecord before = w;
    for (int bad : {-1, store::MaxZones + 1}) {
        sz::TypedCountReplacesArray(w, bad);
        sz::ResumeZoneCount(w, bad);
    }
    EXPECT_TRUE(w == before);
    sz::ResumeZoneCount(w, 4);
    EXPECT_EQ(w.ZoneCount, 4);

    // the designer's masker count: the maskers follow, the low-profile box clears
    w.TotalSpkrs = 15;
    w.ZoneLowProfile[1] = true;
    sz::TakeMaskersFromDesigner(w);
    EXPECT_EQ(w.MaskerQty, 15);
    EXPECT_EQ(w.PowerSupplyQty, 3);
    EXPECT_FALSE(w.ZoneLowProfile[1]);
}

TEST(ZoningWrites, AmpRowChannelsAndNames)
{
    store::ResetStore();
    auto& w = store::Wk();
    w.AmpRow = 5;
    w.SmallAmps = true;
    zn::OpenAmpRow(w);
    EXPECT_EQ(w.AmpRow, 5);
    w.SmallAmps = false;
    zn::OpenAmpRow(w);
    EXPECT_EQ(w.AmpRow, store::AmpRowLarge);

    zn::SetChanFunction(w, 2, store::FuncNotUsed);
    EXPECT_EQ(w.ChanFunction[2], store::FuncNotUsed);
    zn::MarkChanUsed(w, 2);
    EXPECT_EQ(w.ChanFunction[2], store::FuncNone);
    zn::SetChanFunction(w, 2, 3);
    zn::MarkChanUsed(w, 2);  // a channel with a function keeps it
    EXPECT_EQ(w.ChanFunction[2], 3);
    // channels 0, 9 and 10 are no generator channels of the panel
    w.ChanFunction[9] = 1;
    for (int c : {-1, 0, 9, 10, 11}) zn::SetChanFunction(w, c, store::FuncNotUsed);
    EXPECT_EQ(w.ChanFunction[0], 0);
    EXPECT_EQ(w.ChanFunction[9], 1);
    EXPECT_EQ(w.ChanFunction[10], 0);

    zn::SetZoneDescriptor(w, 30, QStringLiteral("Lobby"));
    EXPECT_EQ(w.ZoneDescriptor[30], "Lobby");
    zn::SetZoneDescriptor(w, 31, QStringLiteral("Nowhere"));  // refused, not written past the zones
}

TEST(FrameWrites, ClientAndOwnerBoxesAndThePrintSize)
{
    store::ResetStore();
    auto& w = store::Wk();
    EXPECT_EQ(frame::client::LeaveBox(1, QStringLiteral("  acme ")), frame::client::ItemOnLeave(1, "  acme "));
    EXPECT_EQ(w.ClientData[1], frame::client::ItemOnLeave(1, "  acme "));
    EXPECT_EQ(frame::client::LeaveBox(3, QStringLiteral("xyz")), QStringLiteral("UNKNOWN"));
    EXPECT_EQ(w.ClientData[3], QStringLiteral("UNKNOWN"));
    frame::client::LeaveBox(0, QStringLiteral("none"));  // no box 0: nothing written
    frame::client::LeaveBox(10, QStringLiteral("none"));
    frame::client::KeepDesignDate(QDate(2026, 3, 4));
    EXPECT_FALSE(w.ClientData[9].isEmpty());

    EXPECT_EQ(frame::defaults::LeaveOwnerBox(w, 2, QStringLiteral(" main st ")), QStringLiteral("MAIN ST"));
    EXPECT_EQ(w.OwnerData[2], QStringLiteral("MAIN ST"));
    EXPECT_EQ(frame::defaults::LeaveOwnerBox(w, 7, QStringLiteral("x")), QStringLiteral("X"));
    const struct {
        int option;
        float size;
    } sizes[] = {{1, 0.5f}, {2, 0.75f}, {3, 1.0f}};
    for (const auto& s : sizes) {
        frame::defaults::ChoosePrintSize(w, s.option);
        EXPECT_EQ(w.PrintSize, s.size) << s.option;
    }
    EXPECT_TRUE(store::Prj().ClientData[1].isEmpty());  // the edit buffer only
}

} // namespace
