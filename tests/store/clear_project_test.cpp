/*
 * Tests ClearProject, which empties the store's project record while keeping a set of members,
 * then reseeds defaults from GORVAIN.DAT in the given folder. It returns the messages it would
 * show. A test fills the store, takes a copy, clears, and compares the result with a record built
 * by expectedAfterClear from the copy and the defaults. With the file missing, a single File Error
 * message comes back and the defaults come from memory. A last test saves and reloads a cleared
 * project.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/file_util.h"
#include "project_fill.h"
#include "store/clear_project.h"
#include "store/project_file.h"
#include "store/store.h"

using namespace store;
using namespace testfile;

namespace {

// One defaults line ending in CRLF. The numbers, in order, match the defaults that the first test
// sets up: WiringStyle 2 through PriceFactor 1.1, with two 0 fields that the tests do not name.
// The leading #TRUE# goes with NoDateWarning being true after the clear.
const QByteArray Defaults = "#TRUE#,2,12.5,45.25,0.5,22.5,1,0.75,35,50.5,1.4,1.25,2,0,1.1,0\r\n";

class ClearProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetStore();
        ASSERT_TRUE(dir.isValid());
    }
    // The defaults file and saved projects live in the temporary folder.
    QString path(const QString& name) const { return dir.path() + "/" + name; }

    // Everything filled, a file open, a zone handed to the designer.
    void fillEverything()
    {
        // Fills with variant 2, copies the project into Wk, then refills with variant 1, so the
        // edit buffer and the project data differ and a clear touching Wk would show.
        testfill::FillProject(St(), false, 2);  // the edit buffer differs from the project data
        St().Wk = St().Prj;
        testfill::FillProject(St(), false, 1);
        store::Run().AppPath = "/opt/app";
        store::Run().ProjectPath = "/jobs/Tower.rck";
        store::Run().ProjectFileName = "TOWER.RCK";
        store::Run().TodayText = "1/2/2030";
        store::Run().FileGetMode = -1;
        // CurZone 7, ArrayCaller 2, ArrayReturn -1; after a clear only ArrayReturn changes, to 0.
        St().Handoff = ArrayHandoff{7, 2, -1};
    }

    // The project data a clear must leave: empty, but for the kept members
    // of `before`, the "0" function names and what the defaults give.
    static ProjectRecord expectedAfterClear(const ProjectRecord& before, const ProjectRecord& defaults)
    {
        // Starts from a default-constructed record, so every member not set below is expected to
        // be cleared.
        ProjectRecord e;
        for (int z = 0; z <= MaxZones; ++z) {
            e.SubCLengCount[z] = before.SubCLengCount[z];
            e.SubCLengSpacing[z] = before.SubCLengSpacing[z];
            e.SubCLengEnd[z] = before.SubCLengEnd[z];
            e.SubCWidthCount[z] = before.SubCWidthCount[z];
            e.SubCWidthSpacing[z] = before.SubCWidthSpacing[z];
            e.SubCWidthEnd[z] = before.SubCWidthEnd[z];
            e.SubDLengCount[z] = before.SubDLengCount[z];
            e.SubDLengSpacing[z] = before.SubDLengSpacing[z];
            e.SubDLengEnd[z] = before.SubDLengEnd[z];
            e.SubDWidthCount[z] = before.SubDWidthCount[z];
            e.SubDWidthSpacing[z] = before.SubDWidthSpacing[z];
            e.SubDWidthEnd[z] = before.SubDWidthEnd[z];
            // Every zone from 0 to MaxZones gets the function name "0".
            e.ZoneFunctionName[z] = "0";
        }
        e.MountClass = before.MountClass;
        e.RackRow = before.RackRow;
        e.SpareChanCt = before.SpareChanCt;
        e.OwnerData = before.OwnerData;
        // Only these single elements are kept, not the whole ChanFunction or SpkrModelTotals
        // arrays.
        e.ChanFunction[0] = before.ChanFunction[0];
        e.ChanFunction[10] = before.ChanFunction[10];
        e.SpkrModelTotals[10] = before.SpkrModelTotals[10];

        // The stored defaults are taken over unchanged from defaults.
        e.WiringStyle = defaults.WiringStyle;
        e.DefZoneWireLeng = defaults.DefZoneWireLeng;
        e.DefLaborRate = defaults.DefLaborRate;
        e.DefHrsPerSpkr = defaults.DefHrsPerSpkr;
        e.DefLaborPerSpkr = defaults.DefLaborPerSpkr;
        e.LaborMethod = defaults.LaborMethod;
        e.PrintSize = defaults.PrintSize;
        e.ZoneWireCost = defaults.ZoneWireCost;
        e.HomeRunWireCost = defaults.HomeRunWireCost;
        e.DefEquipMarkup = defaults.DefEquipMarkup;
        e.DefServMarkup = defaults.DefServMarkup;
        e.DefTap = defaults.DefTap;
        e.PriceFactor = defaults.PriceFactor;

        // Fixed values, plus working values seeded from the defaults: the wire length from
        // DefZoneWireLeng, both overall markups from DefServMarkup, and the tap from DefTap.
        e.PriceLevel = 3;
        e.DoorAdded = false;
        e.ZoneWireLeng = defaults.DefZoneWireLeng;
        e.DefHomeRunLeng = 100;
        e.HomeRunLeng = 100;
        e.EquipmentMarkup = defaults.DefEquipMarkup;
        e.OverallMarkup[0] = defaults.DefServMarkup;
        e.OverallMarkup[1] = defaults.DefServMarkup;
        e.ProjectTap = defaults.DefTap;
        return e;
    }

    QTemporaryDir dir;
};

TEST_F(ClearProjectTest, ClearsTheProjectKeepsTheNamedMembersAndSeedsFromTheDefaults)
{
    ASSERT_TRUE(WriteBytes(path("GORVAIN.DAT"), Defaults));
    fillEverything();
    const Store before = St();

    // An empty list means the clear showed no message.
    EXPECT_TRUE(ClearProject(dir.path()).isEmpty());

    ProjectRecord defaults;
    defaults.WiringStyle = 2;
    defaults.DefZoneWireLeng = 12.5f;
    defaults.DefLaborRate = 45.25f;
    defaults.DefHrsPerSpkr = 0.5f;
    defaults.DefLaborPerSpkr = 22.5f;
    defaults.LaborMethod = 1;
    defaults.PrintSize = 0.75f;
    defaults.ZoneWireCost = 35;
    defaults.HomeRunWireCost = 50.5f;
    defaults.DefEquipMarkup = 1.4f;
    defaults.DefServMarkup = 1.25f;
    defaults.DefTap = 2;
    defaults.PriceFactor = 1.1f;
    const ProjectRecord expected = expectedAfterClear(before.Prj, defaults);
    EXPECT_TRUE(Prj() == expected);
    // The same, member by member where it matters most.
    EXPECT_EQ(Prj().ZoneFunctionName[0], "0");
    EXPECT_EQ(Prj().ZoneFunctionName[30], "0");
    EXPECT_EQ(Prj().ZoneDescriptor[30], "");
    EXPECT_EQ(Prj().ClientData[1], "");
    EXPECT_EQ(Prj().SubALengCount[5], 0);
    EXPECT_EQ(Prj().SubCLengCount[5], before.Prj.SubCLengCount[5]);
    EXPECT_EQ(Prj().SubDWidthEnd[0], before.Prj.SubDWidthEnd[0]);
    EXPECT_EQ(Prj().DelSpkrX[0][120], 0.0f);
    EXPECT_EQ(Prj().EquipmentMarkup, 1.4f);
    EXPECT_EQ(Prj().OverallMarkup[0], 1.25f);
    EXPECT_EQ(Prj().OverallMarkup[1], 1.25f);
    EXPECT_EQ(Prj().ProjectTap, 2);
    EXPECT_EQ(Prj().ZoneWireLeng, 12.5f);
    EXPECT_EQ(Prj().HomeRunLeng, 100.0f);

    // Members outside the project record.
    EXPECT_EQ(St().ProjectStage, 0);
    EXPECT_FALSE(St().ServCostsDone);
    // ExportAllowed keeps the filled value, and NoDateWarning comes from the defaults file.
    EXPECT_TRUE(St().ExportAllowed) << "ExportAllowed is left alone";
    EXPECT_TRUE(St().NoDateWarning) << "read from the defaults file";
    // Only ArrayReturn is reset; the zone and caller are kept.
    EXPECT_EQ(St().Handoff.ArrayReturn, 0);
    EXPECT_EQ(St().Handoff.CurZone, 7);
    EXPECT_EQ(St().Handoff.ArrayCaller, 2);
    EXPECT_EQ(store::Run().ProjectPath, "/jobs/Tower.rck");
    EXPECT_EQ(store::Run().ProjectFileName, "TOWER.RCK");
    EXPECT_EQ(store::Run().AppPath, "/opt/app");
    EXPECT_EQ(store::Run().TodayText, "1/2/2030");
    EXPECT_EQ(store::Run().FileGetMode, -1);
    EXPECT_EQ(store::Run().CurrencySymbol, "$");
    // The clear resets Prj but leaves Wk equal to the filled copy.
    EXPECT_TRUE(St().Wk == before.Wk) << "the edit buffer is not touched";
}

TEST_F(ClearProjectTest, MissingDefaultsFileShowsItsMessageAndSeedsFromTheDefaultsInMemory)
{
    fillEverything();
    St().ExportAllowed = false;
    const Store before = St();

    const QList<platform::Message> shown = ClearProject(dir.path());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], (platform::Message{
                            "The default data file could not be opened. Press Information/Default Data to re-enter data.",
                            "File Error", platform::Buttons::Ok, platform::Icon::Information}));

    // With no file, the Def members keep their previous values, while LaborMethod is cleared to 0
    // because no file supplies it.
    ProjectRecord defaults = before.Prj;
    defaults.LaborMethod = 0;  // cleared, and no file to read it from
    EXPECT_TRUE(Prj() == expectedAfterClear(before.Prj, defaults));
    EXPECT_EQ(Prj().LaborMethod, 0);
    EXPECT_EQ(Prj().PriceLevel, 3);
    EXPECT_EQ(store::Run().CurrencySymbol, "$");
    EXPECT_EQ(Prj().EquipmentMarkup, before.Prj.DefEquipMarkup);
    EXPECT_EQ(Prj().ProjectTap, before.Prj.DefTap);
    // ExportAllowed stays false, as set before the clear.
    EXPECT_FALSE(St().ExportAllowed);

    // Once per clear.
    EXPECT_EQ(ClearProject(dir.path()).size(), 1);
}

TEST_F(ClearProjectTest, LabourMethodOfALoadedProjectGoesBackToTheDefault)
{
    ASSERT_TRUE(WriteBytes(path("GORVAIN.DAT"), Defaults));
    // A loaded project's method is replaced by the file's value of 1.
    Prj().LaborMethod = 2;  // as a loaded project brought it
    ClearProject(dir.path());
    EXPECT_EQ(Prj().LaborMethod, 1);
}

TEST_F(ClearProjectTest, ClearedProjectSavesAndLoadsBackUnchanged)
{
    ASSERT_TRUE(WriteBytes(path("GORVAIN.DAT"), Defaults));
    fillEverything();
    ClearProject(dir.path());
    const ProjectRecord cleared = Prj();
    QString fileName;
    ASSERT_TRUE(SaveProjectFile(path("c.rck"), fileName).ok());
    // Clearing again before loading means only LoadProjectFile can bring the saved record back.
    ClearProject(dir.path());
    ASSERT_TRUE(LoadProjectFile(path("c.rck"), fileName).ok());
    EXPECT_TRUE(Prj() == cleared);
}

} // namespace
