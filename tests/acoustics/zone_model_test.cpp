// The project's zones in the sound-field model: every sample's arrays
// predicted with consistent figures, a symmetric room's symmetric map, and
// deletions that never raise the level.
#include "acoustics/zone_model.h"
#include "platform/csv_cell.h"

#include "acoustics/predicted_levels_csv.h"
#include "acoustics/zone_leakage.h"

#include "arrays/array_layout.h"
#include "arrays/plan_geometry.h"
#include "acoustics/privacy_figures.h"
#include "store/store.h"
#include "support/rect_zone.h"
#include "support/sample_projects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace acoustics;
using testsupport::Sample;

namespace {

double MaxInside(const ZoneLevels& r)
{
    double m = -1e9;
    for (std::size_t k = 0; k < r.map.dBA.size(); ++k)
        if (r.inside[k])
            m = std::max(m, double(r.map.dBA[k]));
    return m;
}

// A rectangular zone of L x W ft laid out by the real rules (below 12 ft,
// mineral tile), in zone 1 of a fresh project.
store::ProjectRecord RectZone(int32_t L, int32_t W, int16_t location)
{
    return testsupport::RectZoneProject(L, W, location);
}

} // namespace

TEST(ZoneModel, EverySampleZoneWithAnArrayHasConsistentFigures)
{
    for (Sample s : {Sample::LargeDesign, Sample::SmallRack}) {
        ASSERT_TRUE(testsupport::LoadSample(s));
        const store::ProjectRecord& wk = store::Prj();
        int predicted = 0;
        for (int z = 0; z <= store::MaxZones; ++z) {
            if (!ZoneHasArray(wk, z))
                continue;
            const ZoneLevels r = PredictZoneLevels(wk, z);
            ASSERT_TRUE(r.ok()) << testsupport::SampleName(s).toStdString() << " zone " << z << ": "
                                << r.error.toStdString();
            ++predicted;
            EXPECT_LE(r.stats.min, r.stats.mean);
            EXPECT_LE(r.stats.mean, r.stats.max);
            EXPECT_DOUBLE_EQ(r.stats.spread, r.stats.max - r.stats.min);
            EXPECT_DOUBLE_EQ(MaxInside(r), r.stats.max);
            EXPECT_GT(r.stats.withinOneDbPct, 0.0);
            EXPECT_LE(r.stats.withinOneDbPct, 100.0);
            // Plausible masking levels for typical data, not tuned ones.
            EXPECT_GT(r.stats.mean, 20.0);
            EXPECT_LT(r.stats.mean, 90.0);
        }
        EXPECT_GT(predicted, 0) << testsupport::SampleName(s).toStdString();
    }
}

TEST(ZoneModel, SampleDeletionsLeaveTheirSpeakersOut)
{
    ASSERT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
    const store::ProjectRecord& wk = store::Prj();
    int checked = 0;
    for (int z = 0; z <= store::MaxZones; ++z) {
        if (!ZoneHasArray(wk, z) || wk.DelSpkrCount[z] <= 0)
            continue;
        store::ProjectRecord undeleted = wk;
        undeleted.DelSpkrCount[z] = 0;
        const ZoneModel with = ModelOfZone(wk, z), without = ModelOfZone(undeleted, z);
        ASSERT_TRUE(with.error.isEmpty() && without.error.isEmpty());
        EXPECT_EQ(with.zone.groups[0].speakers.size() + std::size_t(wk.DelSpkrCount[z]),
                  without.zone.groups[0].speakers.size())
            << "zone " << z;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(ZoneModel, SymmetricRectangularZoneGivesASymmetricMap)
{
    for (int16_t location : {store::LocInCeiling, store::LocAboveCeiling, store::LocOpenCeiling, store::LocUnderFloor}) {
        const ZoneLevels r = PredictZoneLevels(RectZone(40, 30, location), 1);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        const int nx = r.map.grid.nx, ny = r.map.grid.ny;
        ASSERT_EQ(nx, 40);
        ASSERT_EQ(ny, 30);
        double worst = 0;
        for (int iy = 0; iy < ny; ++iy)
            for (int ix = 0; ix < nx; ++ix) {
                const double v = r.map.dBA[std::size_t(iy * nx + ix)];
                worst = std::max(worst, std::abs(v - r.map.dBA[std::size_t(iy * nx + (nx - 1 - ix))]));
                worst = std::max(worst, std::abs(v - r.map.dBA[std::size_t((ny - 1 - iy) * nx + ix)]));
            }
        EXPECT_LE(worst, 0.01) << "location " << location;
    }
}

TEST(ZoneModel, DeletingASpeakerNeverRaisesAnyPointAndLowersMostNearIt)
{
    for (int16_t location : {store::LocInCeiling, store::LocAboveCeiling, store::LocUnderFloor}) {
        SCOPED_TRACE(location);
        store::ProjectRecord wk = RectZone(40, 30, location);
        const ZoneLevels before = PredictZoneLevels(wk, 1);
        ASSERT_TRUE(before.ok());
        wk.DelSpkrCount[1] = 1;
        wk.DelSpkrX[1][1] = 15;  // the second speaker of the first row
        wk.DelSpkrY[1][1] = 5;
        wk.ZoneArraySpkrs[1] = 11;
        EXPECT_EQ(ModelOfZone(wk, 1).zone.groups[0].speakers.size(), 11u);
        const ZoneLevels after = PredictZoneLevels(wk, 1);
        ASSERT_TRUE(after.ok());
        ASSERT_EQ(after.map.dBA.size(), before.map.dBA.size());
        double largestDrop = 0;
        std::size_t at = 0;
        for (std::size_t k = 0; k < after.map.dBA.size(); ++k) {
            EXPECT_LE(after.map.dBA[k], before.map.dBA[k] + 1e-4f) << "point " << k;
            if (before.map.dBA[k] - after.map.dBA[k] > largestDrop) {
                largestDrop = before.map.dBA[k] - after.map.dBA[k];
                at = k;
            }
        }
        // near the speaker, or between it and the wall 5 ft away, which
        // loses its image as well
        EXPECT_GT(largestDrop, 0.25);
        EXPECT_NEAR(double(at % 40) + 0.5, 15.0, 1.0);
        EXPECT_LE(double(at / 40) + 0.5, 6.0);
        EXPECT_LT(after.stats.mean, before.stats.mean);
    }
}

TEST(ZoneModel, ZonesThatCannotBeModelledSayWhy)
{
    store::ProjectRecord wk = RectZone(40, 30, store::LocInCeiling);
    EXPECT_FALSE(PredictZoneLevels(wk, 2).ok());  // no array there
    EXPECT_FALSE(PredictZoneLevels(wk, -1).ok());
    EXPECT_FALSE(PredictZoneLevels(wk, store::MaxZones + 1).ok());
    store::ProjectRecord low = RectZone(40, 30, store::LocOpenCeiling);
    low.ZoneStructHeight[1] = 5;  // the speakers would hang below the listener
    const ZoneLevels r = PredictZoneLevels(low, 1);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.isEmpty());
}

// The model's data come from the catalogue's acoustic table: 3 dB more
// sensitivity in every band is 3 dB more everywhere; a model without data
// (or with data out of range) gives no prediction and names the model, and
// the levels file gives the zone's line without figures.
TEST(ZoneModel, TheCataloguesAcousticDataDecideAndMissingDataNameTheModel)
{
    ASSERT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
    const store::ProjectRecord wk = store::Prj();
    int z = -1;
    for (int k = 0; k <= store::MaxZones && z < 0; ++k)
        if (ZoneHasArray(wk, k)) z = k;
    ASSERT_GE(z, 0);
    const int model = wk.ZoneSpkrModel[z];
    ASSERT_GE(model, 1);
    const ZoneLevels base = PredictZoneLevels(wk, z);
    ASSERT_TRUE(base.ok()) << base.error.toStdString();

    store::ProductCatalogue& cat = store::Cat();
    const store::SpeakerAcoustics kept = cat.AcousticTable[model];
    for (float& s : cat.AcousticTable[model].sensitivityDb) s += 3.0f;
    const ZoneLevels louder = PredictZoneLevels(wk, z);
    ASSERT_TRUE(louder.ok());
    ASSERT_EQ(louder.map.dBA.size(), base.map.dBA.size());
    for (std::size_t k = 0; k < base.map.dBA.size(); ++k)
        ASSERT_NEAR(louder.map.dBA[k] - base.map.dBA[k], 3.0, 0.01) << k;
    cat.AcousticTable[model] = kept;

    const QString name = cat.SpkrTable[model].model;
    const int16_t rows = cat.AcousticRows;
    cat.AcousticRows = int16_t(model - 1);
    const ZoneLevels none = PredictZoneLevels(wk, z);
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.error, "no acoustic data for speaker model " + name);
    EXPECT_TRUE(none.map.dBA.empty());
    // the project's only zone has no figures: the levels file is refused with its reason
    QString why;
    const QByteArray csv = PredictedLevelsCsv(wk, false, &why);
    EXPECT_TRUE(csv.isEmpty()) << csv.constData();
    EXPECT_EQ(why, QStringLiteral("zone %1 cannot be predicted (no acoustic data for speaker model %2)").arg(z).arg(name));
    cat.AcousticRows = rows;

    cat.AcousticTable[model].coverageDeg[4] = 2.0f;
    const ZoneLevels wrong = PredictZoneLevels(wk, z);
    EXPECT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.error, "the acoustic data of speaker model " + name +
                               " are out of range: the 250 Hz coverage of 2 degrees is outside 10 to 360 degrees");
    cat.AcousticTable[model] = kept;
    EXPECT_TRUE(PredictZoneLevels(wk, z).ok());
}

// Sizes: a room beyond the prediction's points is refused before its grid
// is made (quickly, without its memory); a zone whose speakers are all
// deleted, or whose speaker lies outside its room, keeps its reason while
// the other zones keep their figures.
TEST(ZoneModel, RoomsBeyondTheLimitAreRefusedBeforeTheyAreMade)
{
    store::ProjectRecord wk = RectZone(40, 30, store::LocAboveCeiling);
    for (int32_t side : {100000, 30000, 2001}) {
        wk.RoomLeng[1] = wk.RoomWidth[1] = side;
        const auto start = std::chrono::steady_clock::now();
        const ZoneModel m = ModelOfZone(wk, 1);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(ms, 100.0) << side;
        EXPECT_TRUE(m.inside.empty()) << side;
        EXPECT_EQ(m.error, QStringLiteral("the room of %1 x %1 ft is larger than the 4000000 square feet a prediction covers")
                               .arg(side));
        EXPECT_FALSE(PredictZoneLevelsWithLeakage(wk, 1).ok());
    }
    wk.RoomLeng[1] = wk.RoomWidth[1] = 2000;  // 4,000,000: the largest taken
    EXPECT_TRUE(ModelOfZone(wk, 1).error.isEmpty());
}

TEST(ZoneModel, AZoneThatCannotBePredictedLeavesTheOthersTheirFigures)
{
    store::ProjectRecord wk = RectZone(40, 30, store::LocInCeiling);
    wk.ZoneCount = 3;
    testsupport::DesignRectZone(wk, 2, 40, 30, store::LocInCeiling);
    testsupport::DesignRectZone(wk, 3, 40, 30, store::LocInCeiling);
    // zone 2: every speaker deleted
    const arrays::PlanGeometry plan = arrays::ZonePlan(wk, 2, arrays::PlanValuesOf(wk, 2), 0);
    int deleted = 0;
    for (std::size_t k = 0; k < plan.items.size(); ++k)
        if (plan.isSymbol(k)) {
            ++deleted;
            wk.DelSpkrX[2][deleted] = plan.items[k].x1;
            wk.DelSpkrY[2][deleted] = plan.items[k].y1;
        }
    ASSERT_EQ(deleted, 12);
    wk.DelSpkrCount[2] = int16_t(deleted);
    // zone 3: its array runs beyond the room
    wk.SubALengSpacing[3] = 20;
    const ZoneLevels two = PredictZoneLevels(wk, 2), three = PredictZoneLevels(wk, 3);
    EXPECT_EQ(two.error, "the zone has no speaker placed");
    EXPECT_TRUE(three.error.startsWith("a speaker at (")) << three.error.toStdString();
    EXPECT_TRUE(three.error.endsWith("lies outside the room of 40 x 30 ft")) << three.error.toStdString();
    const ZoneLevels one = PredictZoneLevels(wk, 1);
    ASSERT_TRUE(one.ok());

    QString why;
    const QByteArray csv = PredictedLevelsCsv(wk, false, &why);
    ASSERT_FALSE(csv.isEmpty()) << why.toStdString();
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 5);  // header, three zones, the last line break
    EXPECT_TRUE(lines[1].startsWith("1,")) << lines[1].constData();
    EXPECT_TRUE(lines[1].contains(QByteArray::number(std::round(one.stats.mean * 100.0) / 100.0, 'f', 2)));
    // the figures and the drive empty, the reason in the note
    EXPECT_TRUE(lines[2].startsWith("2,") && lines[2].contains(",,,,,,")
                && lines[2].endsWith(",,the zone has no speaker placed")) << lines[2].constData();
    EXPECT_TRUE(lines[3].startsWith("3,") && lines[3].contains(",,,,,,")
                && lines[3].endsWith("lies outside the room of 40 x 30 ft\"")) << lines[3].constData();
    const QByteArray grid = PredictedLevelsCsv(wk, true, &why);
    EXPECT_TRUE(grid.contains("\n1,"));
    EXPECT_FALSE(grid.contains("\n2,"));
    EXPECT_FALSE(grid.contains("\n3,"));
}
