// The prediction's calibration offsets: each zone's map moves by exactly the
// offset of its ceiling type and by nothing else; the offsets are kept in
// the project file (a project without them written byte for byte as
// before), and a damaged line is refused with its line number.
#include "acoustics/ceiling_offsets.h"
#include "acoustics/zone_model.h"

#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/rect_zone.h"
#include "support/sample_file_fixture.h"
#include "support/sample_projects.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace acoustics;
using field::CeilingType;

namespace {

store::ProjectRecord ZoneRecord(int16_t location, int16_t material)
{
    return testsupport::RectZoneProject(40, 30, location, material);
}

CeilingOffsets Fitted()
{
    CeilingOffsets o;
    o.of(CeilingType::MineralFibreTile) = 3.7;
    o.of(CeilingType::FibreglassTile) = -2.2;
    o.of(CeilingType::Gypsum) = 5.25;
    o.of(CeilingType::Open) = -11.5;
    return o;
}

TEST(CeilingOffsets, EachZoneMovesByExactlyItsCeilingTypesOffset)
{
    RegisterCeilingOffsetsSection();
    struct Case {
        const char* what;
        int16_t location, material;
        CeilingType type;
    };
    const Case cases[] = {
        {"in a mineral tile ceiling", store::LocInCeiling, store::MaterialMineralTile, CeilingType::MineralFibreTile},
        {"over spline tiles", store::LocAboveCeiling, store::MaterialSpline, CeilingType::MineralFibreTile},
        {"over fibreglass with foil", store::LocAboveCeiling, store::MaterialFiberglassFoil, CeilingType::FibreglassTile},
        {"over gypsum", store::LocAboveCeiling, store::MaterialGypsum, CeilingType::Gypsum},
        {"open ceiling (its tiles ignored)", store::LocOpenCeiling, store::MaterialGypsum, CeilingType::Open},
        {"under the floor, no ceiling chosen", store::LocUnderFloor, store::MaterialNone, CeilingType::MineralFibreTile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store::ProjectRecord wk = ZoneRecord(c.location, c.material);
        const ZoneLevels plain = PredictZoneLevels(wk, 1);
        ASSERT_TRUE(plain.ok()) << plain.error.toStdString();
        EXPECT_EQ(ModelOfZone(wk, 1).ceilingType, c.type);

        StoreCeilingOffsets(wk, Fitted());
        const ZoneLevels shifted = PredictZoneLevels(wk, 1);
        ASSERT_TRUE(shifted.ok());
        const double offset = Fitted().of(c.type);
        ASSERT_EQ(shifted.map.dBA.size(), plain.map.dBA.size());
        double worst = 0;
        for (std::size_t k = 0; k < plain.map.dBA.size(); ++k)
            worst = std::max(worst, std::fabs(double(shifted.map.dBA[k]) - double(plain.map.dBA[k]) - offset));
        EXPECT_LT(worst, 1e-4) << "every grid point moves by the offset";
        for (int band : {0, 9, 19})
            EXPECT_NEAR(shifted.map.BandLevel(77, band) - plain.map.BandLevel(77, band), offset, 1e-4) << band;
        EXPECT_NEAR(shifted.stats.mean - plain.stats.mean, offset, 1e-4);
        EXPECT_NEAR(shifted.stats.spread, plain.stats.spread, 1e-4) << "evenness is not changed";

        // Only the zone's own type counts.
        CeilingOffsets others = Fitted();
        others.of(c.type) = 0;
        StoreCeilingOffsets(wk, others);
        EXPECT_EQ(PredictZoneLevels(wk, 1).map.dBA, plain.map.dBA);
    }
}

TEST(CeilingOffsets, AnOffsetThatIsNoNumberIsRefusedByName)
{
    store::ProjectRecord wk = ZoneRecord(store::LocInCeiling, store::MaterialMineralTile);
    ZoneModel m = ModelOfZone(wk, 1);
    ASSERT_TRUE(m.error.isEmpty());
    m.zone.ceiling.offsetDb = std::nan("");
    EXPECT_EQ(field::ZoneError(m.zone), "The ceiling's calibration offset is not a number.");
    EXPECT_EQ(PredictZoneLevels(m).error, "The ceiling's calibration offset is not a number.");
}

class CeilingOffsetsFile : public testsupport::SampleFileTest {
protected:
    void SetUp() override
    {
        RegisterCeilingOffsetsSection();
        SampleFileTest::SetUp();
    }
};

TEST_F(CeilingOffsetsFile, KeptWithTheProjectAndAbsentWhenAllZero)
{
    EXPECT_EQ(ProjectCeilingOffsets(store::Prj()), CeilingOffsets{});
    StoreCeilingOffsets(store::Prj(), Fitted());
    StoreCeilingOffsets(store::Prj(), CeilingOffsets{});
    EXPECT_EQ(save("a.rck"), sample) << "all 0: the file as before";

    StoreCeilingOffsets(store::Prj(), Fitted());
    const QByteArray bytes = save("a.rck");
    EXPECT_EQ(bytes, sample + "[EXTENSIONS 1]\r\nCALIB mineral_tile=3.7 fibreglass_tile=-2.2 gypsum=5.25 open=-11.5\r\n"
                              "[END]\r\n");
    const store::ProjectFileResult r = load("a.rck");
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->warning.text.isEmpty()) << r->warning.text.toStdString();
    EXPECT_EQ(ProjectCeilingOffsets(store::Prj()), Fitted());
    EXPECT_EQ(save("b.rck"), bytes);

    // A line with one type: the others are 0.
    ASSERT_TRUE(testfile::WriteBytes(dir.filePath("c.rck"), sample + "[EXTENSIONS 1]\r\nCALIB gypsum=-0.5\r\n[END]\r\n"));
    ASSERT_TRUE(load("c.rck").ok());
    CeilingOffsets one;
    one.of(CeilingType::Gypsum) = -0.5;
    EXPECT_EQ(ProjectCeilingOffsets(store::Prj()), one);
}

TEST_F(CeilingOffsetsFile, ADamagedLineIsRefusedWithItsLineAndTheDesignKept)
{
    struct Case {
        const char* what;
        QByteArray lines;
        const char* reason;
    };
    const Case cases[] = {
        {"beyond 40 dB", "CALIB gypsum=40.5", "the gypsum offset of 40.5 dB is outside -40 to +40 dB"},
        {"a word", "CALIB open=\"loud\"", "open"},
        {"an unknown type", "CALIB wood=1", "unknown ceiling type \"wood\""},
        {"two lines", "CALIB open=1\r\nCALIB open=2", "a second CALIB line"},
        {"a sub-line", "CALIB.ZONE zone=1", "unknown line CALIB.ZONE"},
    };
    const int zones = store::Prj().ZoneCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testfile::WriteBytes(dir.filePath("b.rck"), sample + "[EXTENSIONS 1]\r\n" + c.lines + "\r\n[END]\r\n"));
        const store::ProjectFileResult r = load("b.rck");
        EXPECT_TRUE(r.ok()) << "the fixed part loads";
        EXPECT_TRUE(r->warning.text.contains(QString::fromUtf8(c.reason))) << r->warning.text.toStdString();
        EXPECT_TRUE(r->warning.text.startsWith("Line 38")) << r->warning.text.toStdString();
        EXPECT_EQ(ProjectCeilingOffsets(store::Prj()), CeilingOffsets{});
        EXPECT_EQ(store::Prj().ZoneCount, zones);
    }
}

} // namespace
