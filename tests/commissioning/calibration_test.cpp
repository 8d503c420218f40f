// The prediction's calibration: readings "measured" from the model with a
// known offset per ceiling type (and a little scatter) give that offset
// back (to the model's single-precision sums), with the scatter as the residuals; re-predicted with the fitted
// offset, the model meets the measurements to the residuals.
#include <gtest/gtest.h>

#include "commissioning/calibration.h"
#include "support/office_zone.h"
#include "store/store.h"
#include "support/rect_zone.h"

namespace {

using namespace acoustics;
using namespace acoustics::field;
using commissioning::FitCeilingOffsets;
using commissioning::LocatedReading;
using commissioning::PredictedDbaWithoutOffset;

Zone Office(CeilingType ceiling, double offsetDb)
{
    Zone z = testsupport::OfficeZone();
    z.ceiling = CeilingPreset(ceiling);
    z.ceiling.offsetDb = offsetDb;
    z.groups[0].speakers = {{10, 8, 0}, {30, 8, 0}, {10, 22, 0}, {30, 22, 0}};
    return z;
}

TEST(Calibration, AKnownOffsetPerCeilingTypeIsFoundWithItsResiduals)
{
    // The true rooms: tile 3.7 dB louder than the model, gypsum 2.2 dB quieter.
    const Zone tile = Office(CeilingType::MineralFibreTile, 3.7);
    const Zone gypsum = Office(CeilingType::Gypsum, -2.2);
    const double scatter[] = {0.3, -0.3, 0.1, -0.1};  // mean 0
    const double points[][2] = {{5, 5}, {20, 15}, {35, 25}, {12, 20}};
    std::vector<LocatedReading> readings;
    for (const Zone* z : {&tile, &gypsum})
        for (int i = 0; i < 4; ++i) {
            LocatedReading r;
            r.name = QStringLiteral("P%1").arg(i + 1);
            r.ceiling = z == &tile ? CeilingType::MineralFibreTile : CeilingType::Gypsum;
            r.measuredDba = AWeightedLevel(PredictPoint(*z, points[i][0], points[i][1])) + scatter[i];
            r.predictedDba = *PredictedDbaWithoutOffset(*z, points[i][0], points[i][1]);
            readings.push_back(r);
        }
    // A reading with no number is left out.
    readings.push_back({QStringLiteral("bad"), CeilingType::Gypsum, std::nan(""), 40});

    const std::vector<commissioning::CeilingFit> fits = FitCeilingOffsets(readings);
    ASSERT_EQ(fits.size(), 2u);
    EXPECT_EQ(fits[0].ceiling, CeilingType::MineralFibreTile);
    EXPECT_NEAR(fits[0].offsetDb, 3.7, 1e-5);
    EXPECT_EQ(fits[1].ceiling, CeilingType::Gypsum);
    EXPECT_NEAR(fits[1].offsetDb, -2.2, 1e-5);
    EXPECT_EQ(fits[1].readings, 4);
    for (const auto& f : fits) {
        ASSERT_EQ(f.residuals.size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(f.residuals[size_t(i)], scatter[i], 1e-5) << i;
        EXPECT_NEAR(f.rmsResidualDb, std::sqrt((0.09 + 0.09 + 0.01 + 0.01) / 4), 1e-5);
        EXPECT_EQ(f.names[0], "P1");
    }

    // Re-predicted with the fitted offset, the model gives the measured
    // level less the scatter.
    Zone refit = Office(CeilingType::MineralFibreTile, fits[0].offsetDb);
    EXPECT_NEAR(AWeightedLevel(PredictPoint(refit, 20, 15)), readings[1].measuredDba - scatter[1], 1e-6);

    EXPECT_TRUE(FitCeilingOffsets({}).empty());
}

} // namespace

namespace {

commissioning::Location Placed(const char* name, double x, double y, double level)
{
    commissioning::Location l;
    l.name = QString::fromUtf8(name);
    l.zone = 1;
    l.located = true;
    l.xFt = x;
    l.yFt = y;
    l.readingFor(1).bands.fill(level);
    return l;
}

TEST(Calibration, AFitBeyondTheLimitIsShownButNotKeptAndOtherTypesKeepTheirOffsets)
{
    const store::ProjectRecord wk = testsupport::RectZoneProject(40, 30, store::LocInCeiling);
    commissioning::Commissioning c;
    c.locations = {Placed("Near", 10, 10, 139), Placed("Far", 30, 20, 139)};
    // measured at the prediction's own drive
    commissioning::RoundSetting rated;
    rated.round = 1;
    rated.zones = {1};
    rated.driveDb = {0.0};
    c.putSetting(rated);
    acoustics::CeilingOffsets current;
    current.of(CeilingType::Gypsum) = 1.5;

    const commissioning::CalibrationResult fitted = commissioning::CalibrateFromRound(c, wk, 1, current);
    ASSERT_TRUE(fitted) << fitted.Why().toStdString();
    const commissioning::Calibration& cal = *fitted;
    ASSERT_EQ(cal.fits.size(), 1u);
    ASSERT_EQ(cal.rows.size(), 2u);
    EXPECT_GT(cal.fits[0].offsetDb, acoustics::MaxCeilingOffsetDb);
    EXPECT_FALSE(cal.storable());
    EXPECT_TRUE(cal.refused.contains("beyond 40 dB")) << cal.refused.toStdString();
    EXPECT_EQ(cal.after, current) << "nothing is taken from a refused fit";

    // A fit within the limit replaces its own type's offset only.
    for (auto& l : c.locations) l.readings[0].bands.fill(40);
    const commissioning::CalibrationResult ok = commissioning::CalibrateFromRound(c, wk, 1, current);
    ASSERT_TRUE(ok && ok->storable()) << ok.Why().toStdString() << (ok ? ok->refused.toStdString() : "");
    EXPECT_EQ(ok->after.of(CeilingType::Gypsum), 1.5);
    EXPECT_EQ(ok->after.of(CeilingType::MineralFibreTile), ok->fits[0].offsetDb);
    // Round 2 has no reading: nothing to fit.
    EXPECT_TRUE(commissioning::CalibrateFromRound(c, wk, 2, current).Why().contains("No test location is measured in round 2"));
}

} // namespace
