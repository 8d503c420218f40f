// The prediction calibrated from the Commissioning window as a user does
// it: locations imported from the meter's file, placed by clicks on the
// zone's plan, measured levels made from the model with known offsets per
// ceiling type (and a little scatter), Calibrate Prediction showing the fit
// and each residual, Yes keeping the offsets, Done storing them so every
// prediction of the project includes them. Without placed readings in a
// zone with a prediction, one box says why and nothing changes.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

#include "acoustics/zone_leakage.h"
#include "acoustics/ceiling_offsets.h"
#include "acoustics/zone_model.h"
#include "acoustics/zone_targets.h"
#include "commissioning/commissioning_edit.h"
#include "commissioning/commissioning_section.h"
#include "commissioning/ui/commissioning_window.h"
#include "store/store.h"
#include "units/units.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"
#include "support/table_cells.h"
#include "support/window_test.h"

namespace {

using namespace commissioning;
using acoustics::CeilingOffsets;
using acoustics::field::CeilingType;
namespace user = platform::user;

using testui::Cell;

// Three points well inside zone z's room (not in a notch or core).
std::vector<std::pair<double, double>> InsideSpots(int z)
{
    const acoustics::ZoneModel m = acoustics::ModelOfZone(store::Wk(), z);
    std::vector<std::pair<double, double>> out;
    const double fractions[][2] = {{0.3, 0.3}, {0.6, 0.5}, {0.4, 0.7}, {0.8, 0.2}, {0.2, 0.8}, {0.7, 0.8}, {0.5, 0.5}};
    for (const auto& f : fractions) {
        const int ix = int(f[0] * m.grid.nx), iy = int(f[1] * m.grid.ny);
        if (out.size() < 3 && m.inside[size_t(iy) * size_t(m.grid.nx) + size_t(ix)])
            out.emplace_back(ix + 0.5, iy + 0.5);
    }
    return out;
}

class CalibrationWindowTest : public testui::MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        RegisterSection();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        // The first two zones with an array; the second made a gypsum
        // ceiling with the speakers above it, so two types are fitted.
        for (int z = 1; z <= store::MaxZones && zoneB == 0; ++z)
            if (acoustics::ZoneHasArray(store::Prj(), z) && acoustics::ModelOfZone(store::Prj(), z).error.isEmpty())
                (zoneA == 0 ? zoneA : zoneB) = z;
        ASSERT_GT(zoneB, 0) << "the sample has two zones with arrays";
        // The last zone's speakers not laid out: a zone without a prediction.
        noArray = store::Prj().ZoneCount;
        ASSERT_GT(noArray, zoneB);
        store::Prj().ZoneArraySpkrs[noArray] = 0;
        store::Prj().ZoneSpkrLocation[zoneB] = store::LocAboveCeiling;
        store::Prj().ZoneCeilMaterial[zoneB] = store::MaterialGypsum;
        typeA = acoustics::ModelOfZone(store::Prj(), zoneA).ceilingType;
        ASSERT_NE(typeA, CeilingType::Gypsum);
        if (metric) {
            units::SetProjectSystem(store::Prj(), units::System::Metric);
            units::SetProjectSystem(store::Wk(), units::System::Metric);
        }
        w = OpenWindow<CommissioningWindow>(&OpenCommissioningWindow);
        ASSERT_NE(w, nullptr);
    }
    // The zone chosen in the box as a user does: the keys Home, then Down.
    void selectZone(int zone)
    {
        user::Key(w->CboZone, Qt::Key_Home);
        for (int i = 1; i < zone; ++i) user::Key(w->CboZone, Qt::Key_Down);
        ASSERT_EQ(w->Zone(), zone);
    }
    void selectRow(int row)
    {
        user::ClickAt(w->GrdLocations->viewport(), w->GrdLocations->visualItemRect(w->GrdLocations->item(row, 0)).center());
        ASSERT_EQ(w->GrdLocations->currentRow(), row);
    }
    void import(const QByteArray& rows)
    {
        const QString path = dir.filePath("meter.csv");
        ASSERT_TRUE(testfile::WriteBytes(path, acoustics::MeasurementHeader().toUtf8() + '\n' + rows));
        dlg.file(path);
        user::Click(w->CmdImport);
    }
    static QByteArray row(const QString& name, const acoustics::Spectrum& bands)
    {
        QByteArray r = name.toUtf8();
        for (double b : bands) r += ',' + QByteArray::number(b, 'f', 6);
        return r + '\n';
    }
    QTemporaryDir dir;
    CommissioningWindow* w = nullptr;
    int zoneA = 0, zoneB = 0, noArray = 0;
    CeilingType typeA{};
    bool metric = false;  // the project in metric units before the window opens
};

class MetricCalibrationWindowTest : public CalibrationWindowTest {
protected:
    void SetUp() override
    {
        metric = true;
        CalibrationWindowTest::SetUp();
    }
};

TEST_F(CalibrationWindowTest, AClickOnThePlanPlacesTheSelectedLocationToATenthOfAFoot)
{
    selectZone(zoneA);
    user::Click(w->CmdAdd);
    ASSERT_EQ(w->Current(), 0);
    const double pixel = w->PicPlan->UserXOfPixel(1) - w->PicPlan->UserXOfPixel(0);
    ASSERT_GT(pixel, 0.0);
    ASSERT_LT(pixel, 0.5) << "a plan that small cannot be clicked to a foot";

    ASSERT_TRUE(user::MouseDownAt(w->PicPlan, 12.5, 7.25));
    const Location& l = w->Data().locations[0];
    ASSERT_TRUE(l.located);
    EXPECT_NEAR(l.xFt, 12.5, pixel + 0.05);
    EXPECT_NEAR(l.yFt, 7.25, pixel + 0.05);
    EXPECT_NEAR(l.xFt * 10, std::round(l.xFt * 10), 1e-9) << "to a tenth of a foot";
    EXPECT_NEAR(l.yFt * 10, std::round(l.yFt * 10), 1e-9);
    EXPECT_EQ(Cell(w->GrdLocations, 0, 10), QString::number(l.xFt));
    EXPECT_EQ(Cell(w->GrdLocations, 0, 11), QString::number(l.yFt));
    // The mark is drawn there, in red.
    EXPECT_EQ(w->PicPlan->Point(l.xFt, l.yFt), QColor(220, 0, 0));
    // Placed, not measured: no residual yet, but its predicted level.
    EXPECT_FALSE(Cell(w->GrdLocations, 0, 12).isEmpty());
    EXPECT_TRUE(Cell(w->GrdLocations, 0, 13).isEmpty());

    // Outside the room: nothing moves, the status says why.
    const double L = store::Wk().RoomLeng[zoneA];
    const double margin = -w->PicPlan->ScaleLeft();
    ASSERT_GT(margin, 2 * pixel);
    ASSERT_TRUE(user::MouseDownAt(w->PicPlan, L + margin / 2, 5));
    EXPECT_EQ(w->LabStatus->text(), "The point clicked is outside the room.");
    EXPECT_EQ(w->Data().locations[0].xFt, l.xFt);

    // A right click does not place.
    const double x = l.xFt;
    ASSERT_TRUE(user::MouseDownAt(w->PicPlan, 20, 10, Qt::RightButton));
    EXPECT_EQ(w->Data().locations[0].xFt, x);
}

TEST_F(CalibrationWindowTest, KnownOffsetsAreFoundFromPlacedReadingsAndKeptOnDone)
{
    // The site's truth: the model with these offsets, and a scatter of mean 0 per type.
    CeilingOffsets truth;
    truth.of(typeA) = 3.7;
    truth.of(CeilingType::Gypsum) = -2.2;
    const double scatter[] = {0.3, -0.1, -0.2};

    std::vector<int> zones{zoneA, zoneB};
    acoustics::Spectrum flat{};
    flat.fill(40);
    for (int zone : zones) {
        selectZone(zone);
        const QString p = QStringLiteral("Z%1 ").arg(zone);
        import(row(p + "A", flat) + row(p + "B", flat) + row(p + "C", flat));
        ASSERT_EQ(w->GrdLocations->rowCount(), 3);
        EXPECT_EQ(w->LabStatus->text(), "Round 1: 3 location(s) added, 0 updated.");
        const std::vector<std::pair<double, double>> spots = InsideSpots(zone);
        ASSERT_EQ(spots.size(), 3u);
        for (int r = 0; r < 3; ++r) {
            selectRow(r);
            ASSERT_TRUE(user::MouseDownAt(w->PicPlan, spots[size_t(r)].first, spots[size_t(r)].second));
        }
        // The meter's levels at the places clicked.
        store::ProjectRecord site = store::Wk();
        acoustics::StoreCeilingOffsets(site, truth);
        const acoustics::ZoneModel model = acoustics::ModelOfZone(site, zone);
        ASSERT_TRUE(model.error.isEmpty()) << model.error.toStdString();
        QByteArray measured;
        for (int r = 0; r < 3; ++r) {
            const Location& l = w->Data().locations[size_t(w->Data().locations.size() - 3 + size_t(r))];
            ASSERT_TRUE(l.located);
            acoustics::Spectrum bands = acoustics::field::PredictPoint(model.zone, l.xFt, l.yFt);
            for (double& b : bands) b += scatter[r];
            measured += row(l.name, bands);
        }
        import(measured);
        EXPECT_EQ(w->LabStatus->text(), "Round 1: 0 location(s) added, 3 updated.");
    }

    // Left out and said so: a location measured but not placed.
    selectZone(zoneA);
    import(row("Unplaced", flat));

    // The readings were taken at rated output (the prediction's own drive):
    // the round's setting says so (no zone has a target, so no tuned setting).
    dlg.answer(platform::Answer::Ok, "At Rated Output: every speaker at its lower tap");
    user::Click(w->CmdSetting);
    EXPECT_TRUE(w->LabSetting->text().startsWith("Round 1 measured at: Rated output: every speaker at its lower tap"))
        << w->LabSetting->text().toStdString();

    const QString fitA = QStringLiteral("%1: offset +3.7 dB (was 0.0) from 3 readings, rms residual 0.2 dB")
                             .arg(acoustics::CeilingTypeName(typeA));
    dlg.answer(platform::Answer::Yes, fitA);
    user::Click(w->CmdCalibrate);
    ASSERT_EQ(dlg.shown.size(), 2u) << dlg.texts().join("|").toStdString();
    const QString text = dlg.shown[1].text;
    EXPECT_TRUE(text.contains("Round 1 measured at: Rated output: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Gypsum board: offset -2.2 dB (was 0.0) from 3 readings")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Z%1 A (Zone %1, ").arg(zoneA))) << text.toStdString();
    EXPECT_TRUE(text.contains(", +0.3 dB\n")) << "each reading's residual: " << text.toStdString();
    EXPECT_TRUE(text.contains(", -0.1 dB\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Unplaced (Zone %1): not placed on the plan").arg(zoneA))) << text.toStdString();

    EXPECT_NEAR(w->Offsets().of(typeA), 3.7, 1e-4);
    EXPECT_NEAR(w->Offsets().of(CeilingType::Gypsum), -2.2, 1e-4);
    // The table re-predicts with the offsets: the residuals are the scatter.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Cell(w->GrdLocations, r, 13), SignedDb(scatter[r])) << r;
    EXPECT_TRUE(Cell(w->GrdLocations, 3, 12).isEmpty()) << "not placed: no prediction";

    // Done: in the project; the zone's prediction moved by the offset.
    const double before = acoustics::PredictZoneLevels(store::Prj(), zoneA).stats.mean;
    user::Click(w->CmdDone);
    const CeilingOffsets kept = acoustics::ProjectCeilingOffsets(store::Prj());
    EXPECT_NEAR(kept.of(typeA), 3.7, 1e-4);
    EXPECT_NEAR(kept.of(CeilingType::Gypsum), -2.2, 1e-4);
    EXPECT_NEAR(acoustics::PredictZoneLevels(store::Prj(), zoneA).stats.mean - before, kept.of(typeA), 1e-4);
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(CalibrationWindowTest, WithoutPlacedReadingsInAPredictedZoneOneBoxSaysWhyAndNothingChanges)
{
    // No location at all.
    dlg.answer(platform::Answer::Ok, "No test location is measured in round 1");
    user::Click(w->CmdCalibrate);

    // Measured but not placed; placed in a zone without an array; placed outside the room.
    acoustics::Spectrum flat{};
    flat.fill(45);
    selectZone(zoneA);
    import(row("Loose", flat) + row("Outside", flat));
    testui::EditCell(w->GrdLocations, 1, 10, "-4");
    testui::EditCell(w->GrdLocations, 1, 11, "3");
    ASSERT_GT(noArray, 0);
    selectZone(noArray);
    import(row("Store room", flat));
    testui::EditCell(w->GrdLocations, 0, 10, "2");
    testui::EditCell(w->GrdLocations, 0, 11, "2");
    // without the round's setting: refused, saying what to do
    EXPECT_TRUE(w->LabSetting->text().startsWith("Round 1: setting not recorded")) << w->LabSetting->text().toStdString();
    dlg.answer(platform::Answer::Ok, "Round 1 has no recorded setting");
    user::Click(w->CmdCalibrate);
    dlg.answer(platform::Answer::Ok, "At Rated Output");
    user::Click(w->CmdSetting);
    dlg.answer(platform::Answer::Ok, "None of the 3 test location(s) measured in round 1 can be compared");
    user::Click(w->CmdCalibrate);
    ASSERT_EQ(dlg.shown.size(), 4u);
    const QString why = dlg.shown[3].text;
    EXPECT_TRUE(why.contains(QStringLiteral("Loose (Zone %1): not placed on the plan").arg(zoneA))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("Outside (Zone %1): at -4, 3 ft, outside the room").arg(zoneA))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("Store room (Zone %1): no predicted level (the zone has no array)").arg(noArray)))
        << why.toStdString();

    // A fit answered No: nothing kept.
    selectZone(zoneA);
    selectRow(0);
    ASSERT_TRUE(user::MouseDownAt(w->PicPlan, 10, 10));
    dlg.answer(platform::Answer::No, "Keep these offsets in the project?");
    user::Click(w->CmdCalibrate);
    EXPECT_EQ(w->Offsets(), CeilingOffsets{});

    // Kept in the window, then Cancel: asked first, and the project keeps none.
    dlg.answer(platform::Answer::Yes, "Keep these offsets in the project?");
    user::Click(w->CmdCalibrate);
    EXPECT_NE(w->Offsets(), CeilingOffsets{});
    dlg.answer(platform::Answer::Ok, "without keeping the changes");
    user::Click(w->CmdCancel);
    EXPECT_EQ(acoustics::ProjectCeilingOffsets(store::Prj()), CeilingOffsets{});
    EXPECT_TRUE(dlg.allUsed());
}

// New Round asks the setting the round is measured at: with a target, the
// tuned setting or rated output; Cancel leaves it unknown. Done keeps it in
// the project, and the project file reads it back.
TEST_F(CalibrationWindowTest, NewRoundAsksTheSettingItIsMeasuredAt)
{
    acoustics::ZoneTargets t;
    t.put(acoustics::PresetTarget(zoneA, acoustics::TargetPreset::OpenOffice));
    acoustics::StoreTargets(store::Wk(), t);
    dlg.answer(platform::Answer::Yes, "At Tuned Setting: Channel ");
    user::Click(w->CmdNewRound);
    ASSERT_EQ(w->Round(), 2);
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].title, "Round 2 Setting");
    EXPECT_EQ(dlg.shown[0].yesCaption, "At Tuned Setting");
    const RoundSetting* s = w->Data().setting(2);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->zones, std::vector<int>{zoneA});
    const acoustics::ZoneLevels ref = acoustics::PredictZoneLevelsWithLeakage(store::Wk(), zoneA);
    EXPECT_NEAR(s->driveDb[0], 45.0 - ref.stats.mean, 1e-6) << "the tuned mean is the target";
    EXPECT_TRUE(w->LabSetting->text().startsWith("Round 2 measured at: Channel ")) << w->LabSetting->text().toStdString();

    dlg.answer(platform::Answer::No, "At Rated Output");
    user::Click(w->CmdNewRound);
    ASSERT_EQ(w->Round(), 3);
    ASSERT_NE(w->Data().setting(3), nullptr);
    EXPECT_EQ(w->Data().setting(3)->driveDb[0], 0.0);

    dlg.answer(platform::Answer::Cancel, "the setting is not known");
    user::Click(w->CmdNewRound);
    EXPECT_EQ(w->Round(), 4);
    EXPECT_EQ(w->Data().setting(4), nullptr);
    EXPECT_TRUE(w->LabSetting->text().startsWith("Round 4: setting not recorded")) << w->LabSetting->text().toStdString();

    const RoundSetting second = *w->Data().setting(2);
    user::Click(w->CmdDone);
    const Commissioning kept = ProjectCommissioning(store::Prj());
    ASSERT_EQ(kept.settings.size(), 2u);
    EXPECT_EQ(*kept.setting(2), second);
    EXPECT_TRUE(dlg.allUsed());
}

} // namespace

namespace {

// A metric project: the Commissioning window and the calibration speak
// metres from the start, in the column heads, the cells, the status after a
// click, the calibration's reasons and the plan of a zone without a room.
TEST_F(MetricCalibrationWindowTest, TheWindowAndTheCalibrationSpeakMetres)
{
    EXPECT_EQ(w->GrdLocations->horizontalHeaderItem(10)->text(), "x m") << "as the window opens";
    EXPECT_EQ(w->GrdLocations->horizontalHeaderItem(11)->text(), "y m");

    selectZone(zoneA);
    user::Click(w->CmdAdd);
    ASSERT_TRUE(user::MouseDownAt(w->PicPlan, 12.5, 7.25));
    const Location& l = w->Data().locations[0];
    ASSERT_TRUE(l.located);
    const QString x = units::NumberText(l.xFt * 0.3048, 2), y = units::NumberText(l.yFt * 0.3048, 2);
    EXPECT_EQ(Cell(w->GrdLocations, 0, 10), x);
    EXPECT_EQ(Cell(w->GrdLocations, 0, 11), y);
    EXPECT_EQ(w->LabStatus->text(), QStringLiteral("%1 placed at %2, %3 m.").arg(l.name, x, y));

    // A reading placed outside the room: the calibration names it in metres.
    acoustics::Spectrum flat{};
    flat.fill(45);
    import(row("Outside", flat));
    const int outside = w->GrdLocations->rowCount() - 1;
    testui::EditCell(w->GrdLocations, outside, 10, "-1.22");
    testui::EditCell(w->GrdLocations, outside, 11, "0.91");
    dlg.answer(platform::Answer::Ok, "At Rated Output");
    user::Click(w->CmdSetting);
    dlg.answer(platform::Answer::Ok, "can be compared");
    user::Click(w->CmdCalibrate);
    ASSERT_EQ(dlg.shown.size(), 2u) << dlg.texts().join("|").toStdString();
    const QString why = dlg.shown[1].text;
    EXPECT_TRUE(why.contains(QStringLiteral("Outside (Zone %1): at -1.22, 0.91 m, outside the room").arg(zoneA)))
        << why.toStdString();
    QStringList said = dlg.texts();
    said << w->LabStatus->text() << w->LabSetting->text();
    for (const QString& text : said)
        EXPECT_FALSE(text.contains(QRegularExpression("\\bft\\b|feet"))) << text.toStdString();

    // A zone without a room drawn: positions are typed, in metres.
    store::Wk().RoomLeng[zoneB] = 0;
    selectZone(zoneB);
    user::Click(w->CmdAdd);
    ASSERT_TRUE(user::MouseDownAt(w->PicPlan, 5, 5));
    EXPECT_EQ(w->LabStatus->text(), "The zone has no room drawn; type the position in metres.");
    EXPECT_TRUE(dlg.allUsed());
}

} // namespace
