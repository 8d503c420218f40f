// The sample projects: built with the real rules, they save byte for byte to
// their files under tests/data/samples/, and each file loads and saves back
// byte for byte.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "arrays/create_array.h"
#include "arrays/deletion_rules.h"
#include "arrays/design_state.h"
#include "arrays/plan_geometry.h"
#include "costing/equipment_walk.h"
#include "rack/rack_rules.h"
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
    EXPECT_TRUE(store::SaveProjectFile(path, name).ok());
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

// What the samples store agrees with what the program makes of it.

// The client items stand where the client window puts them: 1 company,
// 2 street, 3 city, 4 state (two letters), 5 zip and 6 phone (the boxes take
// digits, "-" and the UNK markers only), 7 contact, 8 description, 9 date.
TEST(SampleProjects, ClientItemsStandWhereTheClientWindowPutsThem)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9-]+$"));
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z .'-]+$"));
    for (Sample s : {Sample::LargeDesign, Sample::SmallRack}) {
        SCOPED_TRACE(testsupport::SampleName(s).toStdString());
        ASSERT_TRUE(testsupport::LoadSample(s));
        const auto& c = store::Prj().ClientData;
        EXPECT_FALSE(c[1].isEmpty());
        EXPECT_TRUE(c[2].contains(QRegularExpression(QStringLiteral("^[0-9]+ ")))) << c[2].toStdString();
        EXPECT_TRUE(letters.match(c[3]).hasMatch()) << c[3].toStdString();
        EXPECT_EQ(c[4].size(), 2) << c[4].toStdString();
        EXPECT_TRUE(digits.match(c[5]).hasMatch() && c[5].size() <= 10) << c[5].toStdString();
        EXPECT_TRUE(digits.match(c[6]).hasMatch()) << c[6].toStdString();
        EXPECT_TRUE(letters.match(c[7]).hasMatch()) << c[7].toStdString();
        EXPECT_FALSE(c[8].isEmpty());
        EXPECT_TRUE(c[9].contains(QRegularExpression(QStringLiteral("^[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}$"))));
    }
}

// The filled rack weight stored is the one the Rack window works out when
// it opens on the project: rack and door, equipment, blank panels, each once.
TEST(SampleProjects, StoredRackWeightIsTheOneTheRackWindowComputes)
{
    for (Sample s : {Sample::LargeDesign, Sample::SmallRack}) {
        SCOPED_TRACE(testsupport::SampleName(s).toStdString());
        ASSERT_TRUE(testsupport::LoadSample(s));
        const store::ProjectRecord stored = store::Prj();
        store::ProjectRecord w = stored;
        rack::RackSession session;
        const rack::RackActivation a = rack::ActivateRack(session, w, store::Cat());
        ASSERT_FALSE(a.IndexError.has_value());
        EXPECT_TRUE(a.Boxes.empty());
        EXPECT_EQ(w.RackLoadWeight, stored.RackLoadWeight);
        EXPECT_EQ(rack::WeightText(w.RackLoadWeight), rack::WeightText(stored.RackLoadWeight));
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(w.BlankPanelQty[k], stored.BlankPanelQty[k]) << k;
            EXPECT_EQ(w.BlankPanelQtyL[k], stored.BlankPanelQtyL[k]) << k;
        }
    }
}

// Every stored deletion lies on a speaker of its zone's array, a speaker of
// its own: the zone opened again in the designer, and its printed plan, show
// the stored count of speakers.
TEST(SampleProjects, EveryStoredDeletionTakesOffOneSpeakerOfItsZone)
{
    for (Sample s : {Sample::LargeDesign, Sample::SmallRack}) {
        SCOPED_TRACE(testsupport::SampleName(s).toStdString());
        ASSERT_TRUE(testsupport::LoadSample(s));
        const store::ProjectRecord stored = store::Prj();
        for (int z = 1; z <= stored.ZoneCount; ++z) {
            SCOPED_TRACE(z);
            store::ProjectRecord w = stored;
            arrays::ModuleState module;
            arrays::DesignState st;
            st.module = &module;
            st.Plan = arrays::PlanValuesOf(w, z);
            const store::ArrayHandoff h{static_cast<int16_t>(z), store::CallerZoning, -1};
            arrays::CreateArrayResult r = arrays::CreateArray(w, store::Cat(), z, h, st, 0);
            ASSERT_TRUE(r.layout.laidOut);
            // The layout's full count, then the stored points as the designer
            // applies them when the zone is opened again.
            for (int k = 1; k <= store::MaxDelSpkrs; ++k) {
                w.DelSpkrX[z][k] = stored.DelSpkrX[z][k];
                w.DelSpkrY[z][k] = stored.DelSpkrY[z][k];
            }
            w.DelSpkrCount[z] = stored.DelSpkrCount[z];
            EXPECT_EQ(r.layout.plan.speakers, stored.ZoneArraySpkrs[z] + stored.DelSpkrCount[z]);
            st.ArraySpkrCount = w.ZoneArraySpkrs[z];
            EXPECT_EQ(arrays::ApplyStoredDeletions(w, z, r.layout.plan, st), stored.DelSpkrCount[z]);
            EXPECT_EQ(w.ZoneArraySpkrs[z], stored.ZoneArraySpkrs[z]);
            EXPECT_EQ(w.ZoneArraySpkrs[z], stored.ZoneSpkrCount[z]);
        }
    }
}
