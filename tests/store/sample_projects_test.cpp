// The sample projects: built with the real rules, they save byte for byte to
// their files under tests/data/samples/, and each file loads and saves back
// byte for byte.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "costing/equipment_walk.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/golden.h"
#include "support/sample_projects.h"

using testsupport::Sample;

namespace {

QByteArray SaveToBytes(const QString& folder)
{
    QString name;
    const QString path = folder + "/SAMPLE.RCK";
    EXPECT_EQ(store::SaveProjectFile(path, name).Failed, 0);
    return testsupport::ReadFileBytes(path);
}

// The equipment rows of the walk, each checked to have a quantity.
QList<store::EquipRow> Rows(const store::ProjectRecord& p)
{
    QList<store::EquipRow> rows;
    for (const auto& e : costing::EquipmentItems(p, store::Cat())) {
        EXPECT_GT(e.qty, 0) << int(e.row);
        rows << e.row;
    }
    return rows;
}

} // namespace

TEST(SampleProjects, BuiltSavedLoadedAndSavedAgainByteForByte)
{
    for (Sample s : {Sample::LargeDesign, Sample::SmallRack}) {
        SCOPED_TRACE(testsupport::SampleName(s).toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        testsupport::BuildSample(s);
        const QByteArray built = SaveToBytes(dir.path());
        ASSERT_FALSE(built.isEmpty());
        testsupport::ExpectGoldenBytes(built, "samples/" + testsupport::SampleName(s).toUpper() + ".RCK");

        ASSERT_TRUE(testsupport::LoadSample(s));
        const QByteArray again = SaveToBytes(dir.path());
        EXPECT_EQ(again, testsupport::ReadFileBytes(testsupport::SamplePath(s)));
    }
}

TEST(SampleProjects, TheLargeDesignHoldsWhatTheGoldenTestsNeed)
{
    ASSERT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
    const store::ProjectRecord& p = store::Prj();
    EXPECT_EQ(p.SystemType, store::SysLarge);
    EXPECT_EQ(p.ZoneCount, 12);
    QList<int> shapes;
    int deleted = 0;
    for (int z = 1; z <= 12; ++z) {
        EXPECT_GT(p.ZoneSpkrCount[z], 0) << z;
        EXPECT_GT(p.ZoneAmpChan[z], 0) << z;
        if (!shapes.contains(p.RoomShape[z])) shapes << p.RoomShape[z];
        deleted += p.DelSpkrCount[z];
    }
    EXPECT_EQ(shapes.size(), 7);  // every shape an array is laid out in
    EXPECT_GT(deleted, 0);
    EXPECT_GT(p.RackQty, 0);
    EXPECT_GT(p.DoorQty, 0);
    EXPECT_GT(p.MonitorQty, 0);
    for (int c = 1; c <= 4; ++c) EXPECT_GT(p.ChanFunction[c], 0) << c;
    // Every equipment row a large system can hold, each with a quantity.
    using R = store::EquipRow;
    EXPECT_EQ(Rows(p), (QList<R>{R::Generator, R::Scheduler, R::Monitor, R::AmplifierA, R::RearSupport, R::ZonePanel,
                                 R::ZoneControl, R::Speaker, R::Speaker, R::RackAccessory, R::BlankPanel, R::BlankPanel,
                                 R::RackCabinet, R::RackDoor}));
}

TEST(SampleProjects, TheSmallRackSystemHasItsRack)
{
    ASSERT_TRUE(testsupport::LoadSample(Sample::SmallRack));
    const store::ProjectRecord& p = store::Prj();
    EXPECT_EQ(p.SystemType, store::SysOneZone);
    EXPECT_EQ(p.MountingOption, 3);
    EXPECT_GT(p.RackQty, 0);
    EXPECT_GT(p.RackRow, 0);
    EXPECT_GT(p.ZoneSpkrCount[1], 0);
    EXPECT_GT(p.DelSpkrCount[1], 0);
    using R = store::EquipRow;
    EXPECT_EQ(Rows(p), (QList<R>{R::Generator, R::AmplifierA, R::SmallAmpMount, R::Equalizer, R::Speaker,
                                 R::RackAccessory, R::BlankPanel, R::BlankPanel, R::RackCabinet, R::RackDoor}));
}

// The table mechanism of the golden tests, on the samples' zone tables: one
// line a zone (channel, function, shape, room, array and zone speakers,
// deletions, amplifier channel), compared with golden/<sample>/zones.txt.
TEST(SampleProjects, ZoneTablesMatchTheirGoldenFiles)
{
    const testsupport::GoldenCase cases[] = {{Sample::LargeDesign, "zones"}, {Sample::SmallRack, "zones"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testsupport::GoldenFile(c).toStdString());
        ASSERT_TRUE(testsupport::LoadSample(c.sample));
        const store::ProjectRecord& p = store::Prj();
        QString out;
        for (int z = 1; z <= p.ZoneCount; ++z) {
            out += QString("zone %1 chan %2 func %3 shape %4 room %5x%6 array %7 speakers %8 deleted %9 amp %10\n")
                       .arg(z)
                       .arg(p.ZoneChan[z])
                       .arg(p.ZoneChan[z] >= 1 && p.ZoneChan[z] <= 8 ? p.ChanFunction[p.ZoneChan[z]] : 0)
                       .arg(p.RoomShape[z])
                       .arg(p.RoomLeng[z])
                       .arg(p.RoomWidth[z])
                       .arg(p.ZoneArraySpkrs[z])
                       .arg(p.ZoneSpkrCount[z])
                       .arg(p.DelSpkrCount[z])
                       .arg(p.ZoneAmpChan[z]);
        }
        testsupport::ExpectSampleGolden(c, out);
    }
}
