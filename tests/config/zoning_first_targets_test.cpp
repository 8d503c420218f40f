// The zoning window's Targets in the first zoning of a new project: greyed
// until a zone row is complete, then open to the zones entered so far,
// before Done was ever pressed.
#include "support/e2e_fixture.h"

#include "platform/ui/control_grid.h"

using config::ZoningWindow;
namespace user = platform::user;

namespace {

class FirstZoning : public e2e::EndToEnd {};

} // namespace

TEST_F(FirstZoning, TargetsOpenAsSoonAsTheFirstZoneIsEntered)
{
    writeProgramFiles(1);
    ASSERT_TRUE(startWithClient("harbor offices"));
    ASSERT_NO_FATAL_FAILURE(chooseLargeSystem());
    ZoningWindow* w = openFunctions();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->CmdTargets->isEnabled()) << "no zone yet";
    ASSERT_NO_FATAL_FAILURE(setChannels(w, 2, {store::FuncMaskingOnly, store::FuncMaskingPage}));
    EXPECT_FALSE(w->CmdTargets->isEnabled()) << "no zone yet";

    enterZone(w, 1, {1, 24});
    EXPECT_TRUE(w->CmdTargets->isEnabled()) << "the first zone entered";
    enterZone(w, 2, {2, 12});
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(store::Prj().ZoneCount, 0) << "nothing committed yet: the first zoning";

    user::Click(w->CmdTargets);
    ASSERT_TRUE(w->FramTargets->isVisible());
    EXPECT_FALSE(w->FramZone->isVisible());
    ASSERT_EQ(w->GrdTargets->rowCount(), 2);
    EXPECT_EQ(w->GrdTargets->Cell(0, 0), "1");
    EXPECT_EQ(w->GrdTargets->Cell(1, 0), "2");
    // closed again by the same button: the zone rows back
    user::Click(w->CmdTargets);
    EXPECT_FALSE(w->FramTargets->isVisible());
    EXPECT_TRUE(w->FramZone->isVisible());
    EXPECT_FALSE(dlg.unexpected()) << dlg.unexpectedLog.join("|").toStdString();
}
