// The stored fields of one zone, walked from the field table: read, written
// to another zone number, the zone's place in the zoning kept on request,
// and nothing outside the zone touched.
#include <gtest/gtest.h>

#include <cstring>

#include "project_fill.h"
#include "store/project_layout.h"
#include "store/zone_fields.h"

namespace {

using namespace store::layout;

TEST(ZoneFields, TheZoneFieldsAreThePerZoneMembersButTheChannelArrays)
{
    int zoneFields = 0;
    for (const Field& f : Fields()) {
        const bool channel = std::strcmp(f.name, "ChanSpkrCount") == 0 || std::strcmp(f.name, "AmpChanGenChan") == 0 ||
                             std::strcmp(f.name, "AmpChanSpkrCount") == 0;
        SCOPED_TRACE(f.name);
        EXPECT_EQ(store::IsZoneField(f), f.lo == 0 && f.hi == store::MaxZones && !channel);
        zoneFields += store::IsZoneField(f);
    }
    EXPECT_GT(zoneFields, 50);
    for (const char* name : {"RoomLeng", "DelSpkrX", "DelSpkrY", "ZoneAddedSpkrs", "SubDWidthEnd", "ZoneCavity"})
        EXPECT_TRUE(store::IsZoneField(*FieldNamed(name, 3))) << name;
    for (const char* name : {"ZoneChan", "ZoneAmpChan", "ZoneFunctionName", "ZoneDescriptor"})
        EXPECT_TRUE(store::IsZonePlaceField(*FieldNamed(name, 3))) << name;
}

// Zone 4 written over zone 9, with and without the place fields: every entry
// of every field compared with the record before.
TEST(ZoneFields, WritingAZoneChangesThatZoneOnly)
{
    for (const bool withPlace : {true, false}) {
        SCOPED_TRACE(withPlace);
        store::ResetStore();
        testfill::FillProject(store::St(), false);
        const store::ProjectRecord before = store::Prj();
        const store::ZoneValues four = store::ReadZone(store::Prj(), 4);
        store::WriteZone(store::Prj(), 9, four, withPlace);
        auto& st = store::St();
        store::ProjectRecord old = before;
        int compared = 0;
        for (const Field& f : Fields()) {
            ForEachEntry(f, st, st.Prj, [&](const Ctx& c) {
                const Ctx was{st, old, c.i, c.k};
                Value expected = GetEntry(f.ref, was);
                if (store::IsZoneField(f) && c.i == 9 && (withPlace || !store::IsZonePlaceField(f)))
                    expected = GetEntry(f.ref, Ctx{st, old, 4, c.k});
                EXPECT_EQ(GetEntry(f.ref, c), expected) << f.name << "(" << c.i << ", " << c.k << ")";
                ++compared;
            });
        }
        EXPECT_GT(compared, 8000);
        EXPECT_EQ(store::ReadZone(store::Prj(), 9) == four, withPlace);
        EXPECT_TRUE(store::ZoneDifferences(store::Prj(), 9, store::Prj(), 4, false).empty());
        // Without the place: the texts differ (the channel codes may be equal by chance).
        const auto places = store::ZoneDifferences(store::Prj(), 9, store::Prj(), 4, true);
        EXPECT_EQ(places.size() >= 2u, !withPlace);
        for (const char* name : places) EXPECT_TRUE(store::IsZonePlaceField(*FieldNamed(name, 9))) << name;
    }
}

TEST(ZoneFields, ZoneNumbersOutsideTheRecordAreRefused)
{
    store::ResetStore();
    testfill::FillProject(store::St(), false);
    const store::ProjectRecord before = store::Prj();
    EXPECT_TRUE(store::ReadZone(store::Prj(), -1).values.empty());
    EXPECT_TRUE(store::ReadZone(store::Prj(), store::MaxZones + 1).values.empty());
    const store::ZoneValues two = store::ReadZone(store::Prj(), 2);
    store::WriteZone(store::Prj(), store::MaxZones + 1, two);
    store::WriteZone(store::Prj(), -1, two);
    store::WriteZone(store::Prj(), 5, store::ZoneValues{});  // nothing to write
    EXPECT_TRUE(store::ZoneDifferences(store::Prj(), 5, before, 5).empty());
    EXPECT_TRUE(store::ZoneDifferences(store::Prj(), 2, before, 2).empty());
}

} // namespace
