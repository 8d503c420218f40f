// The sample projects built with the real rules (see sample_projects.h).
#include "support/sample_projects.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include "arrays/create_array.h"
#include "arrays/deletion_rules.h"
#include "arrays/design_state.h"
#include "arrays/location_rules.h"
#include "config/amp_allocation.h"
#include "config/size_rules.h"
#include "config/zoning_rules.h"
#include "rack/rack_rules.h"
#include "store/catalogue_loader.h"
#include "store/project_file.h"
#include "store/shared.h"
#include "store/store.h"
#include "support/golden.h"

namespace testsupport {

namespace zn = config::zoning;

QString SampleName(Sample s)
{
    return s == Sample::LargeDesign ? QStringLiteral("large_design") : QStringLiteral("small_rack");
}

QString SamplePath(Sample s)
{
    return DataPath(QStringLiteral("samples/") + SampleName(s).toUpper() + QStringLiteral(".RCK"));
}

bool LoadRealCatalogue()
{
    return store::LoadProductData(testpaths::AppDir()).ok;
}

namespace {

void FreshStore()
{
    store::ResetStore();
    store::InitNameTables(testpaths::AppDir());
    EXPECT_TRUE(LoadRealCatalogue());
}

void ClientAndOwner(store::ProjectRecord& p, const QString& company, const QString& description)
{
    const QString owner[] = {"QUIET WORKS INC", "12 ELM STREET", "SPRINGFIELD", "IL", "62701", "2175550100",
                             "2175550101"};
    for (int i = 0; i <= 6; ++i) p.OwnerData[i] = owner[i];
    // The client window's items: company, street, city, state, zip, phone,
    // contact, description, design date.
    const QString client[] = {"", company, "400 Harbor Drive, Suite 12", "Portland", "OR", "97201", "5035550142",
                              "Dana Whitfield", description, "3/7/2025"};
    for (int i = 1; i <= 9; ++i) p.ClientData[i] = client[i];
}

void Defaults(store::ProjectRecord& p)
{
    p.DefLaborRate = 50;
    p.DefLaborPerSpkr = 35;
    p.DefHrsPerSpkr = 0.5f;
    p.DefZoneWireLeng = 25;
    p.DefHomeRunLeng = 100;
    p.HomeRunWireCost = 150;
    p.ZoneWireCost = 90;
    p.DefEquipMarkup = 1.3f;
    p.DefServMarkup = 1.4f;
    p.LaborMethod = store::LaborPerSpkr;
    p.PrintSize = 1.0f;
    p.DefTap = 1;
}

// The service cost sheet filled: labour and other costs with their markups.
void Services(store::ProjectRecord& p)
{
    const float labour[] = {0, 1200, 850, 400, 0, 275, 600};
    for (int i = 1; i <= 6; ++i) {
        p.LaborCost[i] = labour[i];
        p.LaborPrice[i] = labour[i] * 1.4f;
    }
    for (int i = 1; i <= 9; ++i) {
        p.LaborMarkup[i] = 1.4f;
        p.OtherCost[i] = i <= 4 ? 100.0f * i : 0;
        p.OtherPrice[i] = p.OtherCost[i] * 1.25f;
        p.OtherMarkup[i] = 1.25f;
    }
    p.OverallMarkup[0] = 1.4f;
    p.OverallMarkup[1] = 1.25f;
    p.EquipmentMarkup = 1.3f;
    p.PriceLevel = 2;
    p.InstRatePerHr = 50;
}

struct ZonePlan {
    int16_t chan;
    int16_t shape;
    int32_t L, W;
    float nl, nw, cpx, cpy;
    int deletions;
};

// Zone z laid out by the array rules in its room, then `deletions` speakers
// deleted as a user clicks them: on the centre of the first symbols of the
// plan (a symbol item carries its centre).
void DesignZone(store::ProjectRecord& p, const store::ProductCatalogue& cat, int z, const ZonePlan& zp)
{
    SCOPED_TRACE(z);
    // Ceiling paging speakers sit in the ceiling tiles; the others above a
    // suspended ceiling.
    const bool inCeiling = p.ZoneChan[z] >= 1 && p.ZoneChan[z] <= store::MaxGenChans &&
                           p.ChanFunction[p.ZoneChan[z]] == store::FuncCeilingPage;
    p.ZoneSpkrLocation[z] = inCeiling ? store::LocInCeiling : store::LocAboveCeiling;
    p.ZonePlenumDepth[z] = inCeiling ? store::PlenumNone : store::PlenumHalfToOne;
    p.ZoneCeilMaterial[z] = inCeiling ? store::MaterialNone : store::MaterialFiberglassFoil;
    p.ZoneCeilHeight[z] = store::Ceil12OrHigher;
    p.ZoneBatts[z] = 0;
    p.RoomShape[z] = zp.shape;
    p.RoomLeng[z] = zp.L;
    p.RoomWidth[z] = zp.W;
    p.ExclLeng[z] = zp.nl;
    p.ExclWidth[z] = zp.nw;
    p.CoreLengPos[z] = zp.cpx;
    p.CoreWidthPos[z] = zp.cpy;
    // The speaker the designer puts over the plenum chosen (the low-profile
    // one over a 0.5-1 ft plenum), as a user's choice of the plenum gives it.
    if (arrays::NeedsLowProfile(p, z)) arrays::UseLowProfile(p, z);
    arrays::ModuleState module;
    arrays::DesignState s;
    s.module = &module;
    s.Plan = {float(zp.L), float(zp.W), zp.nl, zp.nw, zp.cpx, zp.cpy};
    const store::ArrayHandoff h{static_cast<int16_t>(z), store::CallerZoning, -1};
    const arrays::CreateArrayResult r = arrays::CreateArray(p, cat, z, h, s, 0);
    ASSERT_TRUE(r.layout.laidOut) << (r.layout.refusal ? r.layout.refusal->text.toStdString() : std::string());
    int done = 0;
    const auto& plan = r.layout.plan;
    for (std::size_t k = 0; k < plan.items.size() && done < zp.deletions; ++k) {
        if (!plan.isSymbol(k)) continue;
        const auto& it = plan.items[k];
        if (arrays::DeleteSpeakerAt(p, cat, z, it.x1, it.y1, s).outcome == arrays::DeleteOutcome::Deleted) ++done;
    }
    EXPECT_EQ(done, zp.deletions);
    // What the designer's Done leaves: the zone's count is its array's.
    p.ZoneSpkrCount[z] = p.ZoneArraySpkrs[z];
}

// The smallest rack that leaves at least `spare` units for blank panels, then
// its door, as the Rack window takes them: choosing the rack lays it out and
// fills the blank panels, the door adds its weight.
void ChooseFittingRack(rack::RackSession& s, store::ProjectRecord& p, const store::ProductCatalogue& cat, int spare)
{
    int16_t row = cat.RackRows;
    for (int r = cat.RackRows; r >= 1; --r)
        if (cat.RackTable[r].Height >= s.NeededUnits + spare) row = static_cast<int16_t>(r);
    const rack::RackChoice c = rack::ChooseRack(s, p, cat, row);
    EXPECT_FALSE(c.Layout.TooSmall);
    rack::ChooseDoor(p, cat, true);
    EXPECT_GT(p.BlankPanelUnits, 0);
}

void BuildLarge()
{
    FreshStore();
    store::ProjectRecord& p = store::Prj();
    const store::ProductCatalogue& cat = store::Cat();
    Defaults(p);
    ClientAndOwner(p, "HARBOR LAW GROUP", "Offices, floors 2 and 3");
    p.SystemType = store::SysLarge;
    zn::ChooseGenOption(p, 2);
    zn::AcceptChanCount(p, 4);
    p.ChanFunction[1] = store::FuncMaskingOnly;
    p.ChanFunction[2] = store::FuncMaskingPage;
    p.ChanFunction[3] = store::FuncCeilingPage;
    p.ChanFunction[4] = store::FuncPlenumPage;

    using S = store::RoomShapeCode;
    const ZonePlan zones[] = {
        {1, S::ShapeRect, 30, 20, 0, 0, 0, 0, 1},
        {1, S::ShapeUpperLeftNotch, 60, 40, 20, 16, 0, 0, 2},
        {1, S::ShapeUpperRightNotch, 60, 40, 20, 16, 0, 0, 0},
        {2, S::ShapeLowerLeftNotch, 60, 40, 20, 16, 0, 0, 1},
        {2, S::ShapeLowerRightNotch, 60, 40, 20, 16, 0, 0, 0},
        {2, S::ShapeLeftTriangle, 40, 30, 0, 0, 0, 0, 0},
        {3, S::ShapeCore, 60, 40, 20, 10, 20, 15, 2},
        {3, S::ShapeLeftTriangle, 56, 42, 0, 0, 0, 0, 1},
        {3, S::ShapeRect, 45, 25, 0, 0, 0, 0, 1},
        {4, S::ShapeRect, 50, 36, 0, 0, 0, 0, 0},
        {4, S::ShapeCore, 80, 60, 30, 20, 25, 20, 1},
        {4, S::ShapeUpperLeftNotch, 50, 30, 15, 10, 0, 0, 0},
    };
    zn::ZoneMemory memory;
    int z = 0;
    for (const ZonePlan& zp : zones) {
        ++z;
        p.ZoneCount = static_cast<int16_t>(z);
        zn::AssignZoneChannel(p, memory, z, zp.chan);
        if (p.ZoneTap[z] == 0) p.ZoneTap[z] = zn::DefaultTap();
        if (p.ZoneSpkrModel[z] == 0) p.ZoneSpkrModel[z] = store::ModelMasking;
        DesignZone(p, cat, z, zp);
    }
    // What the zoning window stores for the rows it shows: every tap set
    // (the empty rows' the default), so its Done without an edit keeps the file.
    zn::SettleZoneTaps(p, memory);
    const zn::AllocResult a =
        zn::AllocateAmpChannels(p, zn::ChannelCapacity(zn::LargeAmpPower(cat)));
    EXPECT_FALSE(a.message);
    zn::ApplyRearSupportAnswer(p, true);

    p.MountClass = store::MountClassRack;
    rack::RackSession s;
    rack::ChooseMonitor(s, p, cat, 1);
    rack::CountRackUnits(s, p, cat);
    ChooseFittingRack(s, p, cat, 3);
    p.ZoneWireLeng = 25;
    p.HomeRunLeng = 100;
    Services(p);
    store::St().ProjectStage = 4;
}

void BuildSmall()
{
    FreshStore();
    store::ProjectRecord& p = store::Prj();
    const store::ProductCatalogue& cat = store::Cat();
    Defaults(p);
    ClientAndOwner(p, "CEDAR DENTAL", "Reception and two treatment rooms");
    p.SystemType = store::SysOneZone;
    store::St().ExportAllowed = true;  // choosing a size allows the export again
    p.SmallGenOption = store::GenOptHrtEq;
    p.MountClass = store::MountClassRack;
    p.MountingOption = store::MountRack;
    p.GenRow = 1;
    p.GenQty = 1;
    p.ZoneCount = 1;
    p.ZoneTap[1] = 1;
    p.ZoneSpkrModel[1] = store::ModelMasking;
    // The one zone on the generator's channel and amplifier channel 1, as
    // System Size's Done puts it.
    p.ZoneChan[1] = 1;
    p.AmpChanGenChan[1] = 1;
    p.ZoneAmpChan[1] = 1;
    DesignZone(p, cat, 1, {1, store::ShapeRect, 40, 30, 0, 0, 0, 0, 1});
    // What closing the small system's panels stores: the speakers of the zone's model.
    p.TotalSpkrs = p.ZoneSpkrCount[1];
    p.SpkrModelTotals[p.ZoneSpkrModel[1]] = p.ZoneSpkrCount[1];
    p.AmpRow = config::size::AmpRowForLoad(zn::ZoneLoad(p, 1));
    p.AmpQty = 1;
    const config::size::RackComponents c = config::size::DeriveRackComponents(p, cat);
    p.AmpMountQty = c.AmpMountQty;
    p.SmallAmpMountQty = c.SmallAmpMountQty;
    p.EqualizerQty = c.EqualizerQty;
    p.ZonePanelQty = c.ZonePanelQty;
    rack::RackSession s;
    rack::CountRackUnits(s, p, cat);
    ChooseFittingRack(s, p, cat, 2);
    p.ZoneWireLeng = 25;
    p.HomeRunLeng = 60;
    Services(p);
    store::St().ProjectStage = 4;
}

} // namespace

void BuildSample(Sample s)
{
    if (s == Sample::LargeDesign) BuildLarge();
    else BuildSmall();
}

void BuildThirtyZones(int channels)
{
    FreshStore();
    store::ProjectRecord& p = store::Prj();
    const store::ProductCatalogue& cat = store::Cat();
    Defaults(p);
    ClientAndOwner(p, "HARBOR LAW GROUP", "Offices, floors 2 to 5");
    p.SystemType = store::SysLarge;
    zn::ChooseGenOption(p, 2);
    zn::AcceptChanCount(p, int16_t(channels));
    for (int c = 1; c <= channels; ++c) p.ChanFunction[c] = store::FuncMaskingOnly;
    using S = store::RoomShapeCode;
    zn::ZoneMemory memory;
    for (int z = 1; z <= store::MaxZones; ++z) {
        p.ZoneCount = static_cast<int16_t>(z);
        zn::AssignZoneChannel(p, memory, z, int16_t((z - 1) % channels + 1));
        if (p.ZoneTap[z] == 0) p.ZoneTap[z] = zn::DefaultTap();
        if (p.ZoneSpkrModel[z] == 0) p.ZoneSpkrModel[z] = store::ModelMasking;
        p.ZoneDescriptor[z] = QStringLiteral("Open office %1").arg(z);
        // rooms of a few sizes, so the zones need trims of their own
        DesignZone(p, cat, z, {int16_t((z - 1) % channels + 1), S::ShapeRect, 24 + 4 * (z % 5), 16 + 2 * (z % 3), 0, 0, 0, 0, 0});
    }
    zn::SettleZoneTaps(p, memory);
    const zn::AllocResult a = zn::AllocateAmpChannels(p, zn::ChannelCapacity(zn::LargeAmpPower(cat)));
    EXPECT_FALSE(a.message);
    zn::ApplyRearSupportAnswer(p, true);
    p.MountClass = store::MountClassNoRack;
    p.ZoneWireLeng = 25;
    p.HomeRunLeng = 100;
    Services(p);
    store::St().ProjectStage = 4;
}

bool LoadSample(Sample s)
{
    FreshStore();
    QString name;
    return store::LoadProjectFile(SamplePath(s), name).ok();
}

QString GoldenFile(const GoldenCase& c)
{
    return QStringLiteral("golden/") + SampleName(c.sample) + QStringLiteral("/") + c.kind + QStringLiteral(".txt");
}

void ExpectSampleGolden(const GoldenCase& c, const QString& output)
{
    ExpectGoldenText(output, GoldenFile(c));
}

} // namespace testsupport
