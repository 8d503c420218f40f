// Commissioning holds its measurements to the zones' own targets: a target
// set in the zoning window is the one commissioning sees, a target changed
// in commissioning is the zone's target, and the targets of older files
// kept in the commissioning lines are read as the zones' targets.
#include <gtest/gtest.h>

#include "acoustics/zone_targets.h"
#include "commissioning/commissioning_rules.h"
#include "commissioning/commissioning_section.h"
#include "store/store.h"

using namespace commissioning;
using namespace acoustics;

namespace {

class CommissioningTargets : public ::testing::Test {
protected:
    void SetUp() override { commissioning::RegisterSection(); }
    store::ProjectRecord wk;
};

} // namespace

TEST_F(CommissioningTargets, AZoneTargetIsTheTargetCommissioningHoldsTo)
{
    ZoneTargets t;
    t.put(PresetTarget(3, TargetPreset::Corridor));
    t.put(PresetTarget(5, TargetPreset::ClosedOffice));
    StoreTargets(wk, t);
    const Commissioning c = ProjectCommissioning(wk);
    ASSERT_NE(ZoneTarget(c, 3), nullptr);
    EXPECT_EQ(ZoneTarget(c, 3)->bands, TargetBands(*t.find(3)));
    ASSERT_NE(ZoneTarget(c, 5), nullptr);
    EXPECT_EQ(ZoneTarget(c, 5)->bands, TargetBands(*t.find(5)));
    EXPECT_EQ(ZoneTarget(c, 4), nullptr);

    // stored back unchanged, each keeps its spectrum and level
    Commissioning withLocation = c;
    Location l;
    l.name = QStringLiteral("Desk 1");
    l.zone = 3;
    withLocation.locations.push_back(l);
    StoreCommissioning(wk, withLocation);
    EXPECT_EQ(ProjectTargets(wk), t);
    EXPECT_EQ(ProjectCommissioning(wk), withLocation);
    // the commissioning lines hold no target of their own
    for (const store::ext::Item& it : WriteItems(*wk.Extensions.find<Commissioning>(SectionTag)))
        EXPECT_NE(it.tag(), "COMM.TARGET");
}

TEST_F(CommissioningTargets, ATargetChangedInCommissioningIsTheZonesTarget)
{
    ZoneTargets t;
    t.put(PresetTarget(3, TargetPreset::OpenOffice));
    StoreTargets(wk, t);
    Commissioning c = ProjectCommissioning(wk);
    c.targets[0].bands[10] = 44.0;  // typed in the commissioning window
    Target added;
    added.zone = 7;
    added.bands.fill(40.0);
    c.targets.push_back(added);
    StoreCommissioning(wk, c);
    const ZoneTargets now = ProjectTargets(wk);
    ASSERT_NE(now.find(3), nullptr);
    EXPECT_EQ(now.find(3)->preset, TargetPreset::Custom);
    EXPECT_EQ(TargetBands(*now.find(3)), c.targets[0].bands);
    ASSERT_NE(now.find(7), nullptr);
    EXPECT_EQ(TargetBands(*now.find(7)), added.bands);
    EXPECT_EQ(ProjectCommissioning(wk).targets.size(), 2u);
    // the rules read the same target
    EXPECT_EQ(ZoneTarget(ProjectCommissioning(wk), 7)->bands, added.bands);
}

TEST_F(CommissioningTargets, AnOlderFilesCommissioningTargetIsTheZonesTarget)
{
    Commissioning old;
    Target t;
    t.zone = 4;
    for (int b = 0; b < BandCount; ++b) t.bands[b] = 46.0 - 0.5 * b;
    old.targets.push_back(t);
    wk.Extensions.put(SectionTag, old);  // as an older file reads
    const ZoneTargets z = ProjectTargets(wk);
    ASSERT_NE(z.find(4), nullptr);
    EXPECT_EQ(z.find(4)->preset, TargetPreset::Custom);
    EXPECT_EQ(TargetBands(*z.find(4)), t.bands);
    EXPECT_EQ(ZoneTarget(ProjectCommissioning(wk), 4)->bands, t.bands);
    // a zone target set since wins over the older line
    ZoneTargets set;
    set.put(PresetTarget(4, TargetPreset::Corridor));
    StoreTargets(wk, set);
    EXPECT_EQ(ZoneTarget(ProjectCommissioning(wk), 4)->bands, TargetBands(*set.find(4)));
    // and the next store moves everything into the zones' targets
    StoreCommissioning(wk, ProjectCommissioning(wk));
    EXPECT_EQ(wk.Extensions.find<Commissioning>(SectionTag), nullptr);
    EXPECT_EQ(ProjectTargets(wk), set);
}
