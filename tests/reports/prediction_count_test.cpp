// One prediction per zone and design state: the proposal (its measuring and
// its printed pass, the level pages, their tuned settings and the summary),
// the workbook's levels sheet after it and the Targets panel's figures share
// the zone's levels; a change to anything the prediction reads predicts the
// zone again, and only the zones it touches.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <set>

#include "acoustics/ceiling_offsets.h"
#include "acoustics/level_summary.h"
#include "acoustics/masking_mean.h"
#include "acoustics/masking_zones.h"
#include "acoustics/predicted_levels_csv.h"
#include "acoustics/prediction_cache.h"
#include "acoustics/target_levels.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_targets.h"
#include "documents/proposal.h"
#include "export/sheet_rows.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_fixture.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_scale.h"
#include "platform/recording_printer.h"
#include "report_fixture.h"
#include "store/project_extension.h"
#include "store/session.h"
#include "support/sample_projects.h"

using acoustics::ZonePredictionsRun;

namespace {

// The zones whose levels can be predicted (masking zones with a model).
std::vector<int> PredictableZones(const store::ProjectRecord& wk)
{
    std::vector<int> out;
    for (int z = 1; z <= store::MaxZones; ++z)
        if (acoustics::ZoneHasArray(wk, z) && acoustics::CarriesMasking(wk, z)
            && acoustics::ModelWithNeighbours(wk, z).error.isEmpty())
            out.push_back(z);
    return out;
}

// The kept levels forgotten, the rest of the session (the pricing) kept.
void ForgetPredictions() { acoustics::Predictions() = acoustics::PredictionCache{}; }

class PredictionCount : public ::testing::Test {
protected:
    void SetUp() override
    {
        floorplan::RegisterPlanSection();
        ASSERT_TRUE(reports_test::LoadPricedSample(testsupport::Sample::LargeDesign));
        ASSERT_TRUE(dir.isValid());
        const QString pdf = dir.path() + "/Level 2.pdf";
        ASSERT_TRUE(plan_test::WritePdf(pdf, 1));
        // every zone placed on the plan: the proposal has its floor view page
        floorplan::PlanRecord p;
        p.path = pdf;
        p.sha256Hex = floorplan::HexOf(floorplan::FileSha256(pdf));
        p.sheetFeetPerInch = 8;
        p.feetPerUnit = floorplan::FeetPerUnit(8, 72);
        for (int z = 1; z <= store::MaxZones; ++z)
            if (acoustics::ZoneHasArray(store::Wk(), z))
                p.zones[z] = floorplan::Placement{0, QPointF(144 + 4 * z, 144 + 4 * z), 0};
        floorplan::SetPlan(store::Prj(), p);
        floorplan::SetPlan(store::Wk(), p);
        // targets on two zones of one channel: their pages show the tuned setting
        acoustics::ZoneTargets t;
        for (int z : {1, 2}) t.put(acoustics::PresetTarget(z, acoustics::TargetPreset::OpenOffice));
        acoustics::StoreTargets(store::Wk(), t);
        ForgetPredictions();
        zones = PredictableZones(store::Wk());
    }
    void TearDown() override
    {
        store::ResetSession();
        store::ext::UnregisterSection("PLAN");
    }
    std::uint64_t PrintProposal()
    {
        const std::uint64_t before = ZonePredictionsRun();
        platform::RecordingPrinter prn;
        const auto msgs = documents::PrintProposal(prn, documents::StoreProposalSource());
        EXPECT_TRUE(msgs.empty()) << (msgs.empty() ? "" : msgs[0].text.toStdString());
        return ZonePredictionsRun() - before;
    }
    std::uint64_t WorkbookRows()
    {
        const std::uint64_t before = ZonePredictionsRun();
        const exporting::ListRows rows = exporting::ProjectListRows();
        EXPECT_FALSE(rows.levels.empty());
        return ZonePredictionsRun() - before;
    }
    QTemporaryDir dir;
    std::vector<int> zones;
};

} // namespace

TEST_F(PredictionCount, TheProposalPredictsEachZoneOnceAndTheWorkbookNoneAgain)
{
    ASSERT_EQ(zones.size(), 6u) << "the large sample's six masking zones";
    const std::vector<documents::ProposalSection> sections =
        documents::ProposalSections(documents::StoreProposalSource());
    int levelPages = 0, floorPages = 0;
    for (const auto& s : sections) {
        levelPages += s.kind == documents::ProposalSection::ZoneLevel;
        floorPages += s.kind == documents::ProposalSection::FloorView;
    }
    ASSERT_EQ(levelPages, 6);
    ASSERT_EQ(floorPages, 1);

    EXPECT_EQ(PrintProposal(), zones.size());
    EXPECT_EQ(WorkbookRows(), 0u);
    EXPECT_EQ(PrintProposal(), 0u) << "printed again without a change";
    // the Targets panel's figures
    EXPECT_EQ(acoustics::ZoneFigures(store::Wk(), acoustics::ProjectTargets(store::Wk())).size(), 12u);
    EXPECT_EQ(ZonePredictionsRun(), zones.size());
}

TEST_F(PredictionCount, AChangedInputPredictsTheZonesItTouchesAgain)
{
    struct Case {
        const char* what;
        std::function<void(store::ProjectRecord&, int)> change;
    };
    const Case cases[] = {
        {"a speaker deleted",
         [](store::ProjectRecord& w, int z) {
             const acoustics::field::Speaker s = acoustics::ModelOfZone(w, z).zone.groups.at(0).speakers.at(0);
             const int n = ++w.DelSpkrCount[z];
             w.DelSpkrX[z][n] = float(s.xFt);
             w.DelSpkrY[z][n] = float(s.yFt);
         }},
        {"the room longer", [](store::ProjectRecord& w, int z) { w.RoomLeng[z] += 2; }},
        {"the ceiling material", [](store::ProjectRecord& w, int z) {
             w.ZoneCeilMaterial[z] = w.ZoneCeilMaterial[z] == store::MaterialGypsum ? store::MaterialMineralTile
                                                                                      : store::MaterialGypsum;
         }},
        {"the plenum depth", [](store::ProjectRecord& w, int z) {
             w.ZonePlenumDepth[z] = w.ZonePlenumDepth[z] == store::PlenumOverSix ? store::PlenumOneToThree
                                                                                  : store::PlenumOverSix;
         }},
        {"the ceiling height", [](store::ProjectRecord& w, int z) {
             w.ZoneCeilHeight[z] = w.ZoneCeilHeight[z] == store::Ceil12OrHigher ? store::CeilBelow12
                                                                                 : store::Ceil12OrHigher;
         }},
    };
    const int z = zones[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetPredictions();
        ASSERT_EQ(PrintProposal(), zones.size());
        const store::ProjectRecord before = store::Wk();
        const std::string keyBefore = acoustics::PredictionKey(acoustics::ModelWithNeighbours(before, z), z);
        c.change(store::Wk(), z);
        const bool modelChanged =
            acoustics::PredictionKey(acoustics::ModelWithNeighbours(store::Wk(), z), z) != keyBefore;
        // the zone and the neighbours it leaks into (or no longer leaks into)
        std::set<int> touched;
        if (modelChanged) touched.insert(z);
        for (const std::vector<int>& near : {acoustics::NeighbourZones(before, z), acoustics::NeighbourZones(store::Wk(), z)})
            for (int n : near)
                if (acoustics::PredictionKey(acoustics::ModelWithNeighbours(store::Wk(), n), n)
                    != acoustics::PredictionKey(acoustics::ModelWithNeighbours(before, n), n))
                    touched.insert(n);
        EXPECT_EQ(WorkbookRows(), touched.size());
        EXPECT_TRUE(touched.count(z)) << "the zone itself";
        // the figures are those of the changed design
        const acoustics::ZoneLevels fresh = acoustics::PredictZoneLevels(acoustics::ModelWithNeighbours(store::Wk(), z));
        const acoustics::ZoneLevels kept = acoustics::PredictZoneLevelsWithLeakage(store::Wk(), z);
        ASSERT_EQ(fresh.ok(), kept.ok());
        EXPECT_EQ(fresh.map.dBA, kept.map.dBA);
        EXPECT_EQ(fresh.error, kept.error);
        store::Wk() = before;
        EXPECT_EQ(WorkbookRows(), 0u) << "back to a state still kept";
    }
}

TEST_F(PredictionCount, TheCalibrationOffsetAndTheSpeakerDataAreInputsTheNameIsNot)
{
    const int z = zones[0];
    ASSERT_EQ(WorkbookRows(), zones.size());
    const auto first = acoustics::SharedZoneLevels(store::Wk(), z);
    EXPECT_EQ(acoustics::SharedZoneLevels(store::Wk(), z), first) << "the same state: the same levels";

    // renamed: the same figures under the new name, nothing predicted
    store::Wk().ZoneDescriptor[z] = QStringLiteral("Renamed zone");
    const auto renamed = acoustics::SharedZoneLevels(store::Wk(), z);
    EXPECT_EQ(renamed->name, QStringLiteral("Renamed zone"));
    EXPECT_EQ(renamed->map.dBA, first->map.dBA);
    EXPECT_EQ(WorkbookRows(), 0u);

    // a fitted offset of the zone's ceiling type moves every zone of that type
    acoustics::CeilingOffsets o = acoustics::ProjectCeilingOffsets(store::Wk());
    const acoustics::field::CeilingType type = acoustics::ModelOfZone(store::Wk(), z).ceilingType;
    o.of(type) += 1.5;
    acoustics::StoreCeilingOffsets(store::Wk(), o);
    std::size_t sameType = 0;
    for (int n : zones) sameType += acoustics::ModelOfZone(store::Wk(), n).ceilingType == type;
    ASSERT_GT(sameType, 0u);
    EXPECT_GE(WorkbookRows(), sameType);
    const auto moved = acoustics::SharedZoneLevels(store::Wk(), z);
    EXPECT_NEAR(moved->stats.mean, first->stats.mean + 1.5, 0.05);

    // the catalogue's acoustic data of the zone's speaker
    const std::uint64_t before = ZonePredictionsRun();
    store::Cat().AcousticTable[store::Wk().ZoneSpkrModel[z]].sensitivityDb[10] += 3;
    EXPECT_NE(acoustics::SharedZoneLevels(store::Wk(), z), moved);
    EXPECT_EQ(ZonePredictionsRun(), before + 1);
}

TEST_F(PredictionCount, TheKeptLevelsGoWithTheSession)
{
    ASSERT_EQ(WorkbookRows(), zones.size());
    EXPECT_NE(acoustics::Predictions(), acoustics::PredictionCache{});
    EXPECT_TRUE(store::Ses().Differences(store::Session()).contains(QStringLiteral("acoustics::PredictionCache")))
        << store::Ses().Differences(store::Session()).join(", ").toStdString();
    store::ResetSession();
    EXPECT_EQ(acoustics::Predictions(), acoustics::PredictionCache{});
    EXPECT_EQ(ZonePredictionsRun(), 0u);
    ASSERT_TRUE(reports_test::LoadPricedSample(testsupport::Sample::LargeDesign));
    EXPECT_EQ(WorkbookRows(), zones.size()) << "nothing kept after the reset";
}

TEST_F(PredictionCount, ZonesPredictedApartShareTheSessionsTablesAndKeepTheirFigures)
{
    // one zone at a time, as the level pages and the summary ask for them
    ASSERT_EQ(WorkbookRows(), zones.size());
    const std::shared_ptr<acoustics::field::TableCache> tables = acoustics::Predictions().tables;
    ASSERT_TRUE(tables);
    EXPECT_GE(tables->entries.size(), 1u);
    EXPECT_LT(tables->entries.size(), zones.size()) << "the sample's zones share tables";
    // each zone's figures are those of a prediction with tables of its own
    for (int z : zones) {
        SCOPED_TRACE(z);
        acoustics::field::TableCache own;
        const acoustics::ZoneLevels alone = acoustics::PredictZoneLevels(acoustics::ModelWithNeighbours(store::Wk(), z), &own);
        const auto kept = acoustics::SharedZoneLevels(store::Wk(), z);
        ASSERT_TRUE(alone.ok() && kept->ok());
        EXPECT_EQ(alone.map.dBA, kept->map.dBA);
        EXPECT_EQ(alone.meanBands, kept->meanBands);
        EXPECT_EQ(alone.meanPointDba, kept->meanPointDba);
    }
    // a later miss (a longer room: the same heights and speakers) is
    // predicted again over the tables kept, none built anew
    const std::size_t before = tables->entries.size();
    store::Wk().RoomLeng[zones[0]] += 2;
    EXPECT_GE(WorkbookRows(), 1u);
    EXPECT_EQ(acoustics::Predictions().tables, tables) << "the same tables kept";
    EXPECT_EQ(tables->entries.size(), before);
    store::ResetSession();
    EXPECT_FALSE(acoustics::Predictions().tables) << "the tables go with the session";
}

// The program's maps keep no band energies: the same levels and figures,
// masking mean included, as maps that keep them, each zone predicted once;
// whoever turns the bands on gets each zone predicted again with them, and
// levels kept with their bands serve a run without.
TEST_F(PredictionCount, LevelsKeptWithoutTheirBandsAreTheSameAndPredictedAgainForTheBands)
{
    EXPECT_FALSE(acoustics::Predictions().bands) << "the program keeps none";
    QString why;
    acoustics::Predictions().bands = true;
    const QByteArray csvWithBands = acoustics::PredictedLevelsCsv(store::Wk(), false, &why);
    ForgetPredictions();
    acoustics::Predictions().bands = false;
    EXPECT_EQ(WorkbookRows(), zones.size());
    EXPECT_EQ(acoustics::PredictedLevelsCsv(store::Wk(), false, &why), csvWithBands);
    EXPECT_EQ(WorkbookRows(), 0u) << "kept without the bands, asked without them";
    for (int z : zones) {
        SCOPED_TRACE(z);
        const acoustics::ZoneLevels full = acoustics::PredictZoneLevels(acoustics::ModelWithNeighbours(store::Wk(), z));
        const auto kept = acoustics::SharedZoneLevels(store::Wk(), z);
        ASSERT_TRUE(full.ok() && kept->ok());
        EXPECT_TRUE(kept->map.bandEnergy.empty());
        EXPECT_EQ(kept->map.dBA, full.map.dBA);
        EXPECT_EQ(kept->stats.mean, full.stats.mean);
        EXPECT_EQ(kept->stats.withinOneDbPct, full.stats.withinOneDbPct);
        const acoustics::MaskingMean a = acoustics::MaskingMeanOf(*kept), b = acoustics::MaskingMeanOf(full);
        ASSERT_TRUE(a.ok && b.ok);
        EXPECT_EQ(a.bands, b.bands);
        EXPECT_EQ(a.dba, b.dba);
    }
    acoustics::Predictions().bands = true;
    EXPECT_EQ(WorkbookRows(), zones.size()) << "the bands wanted: each zone again";
    for (int z : zones) {
        const acoustics::ZoneLevels full = acoustics::PredictZoneLevels(acoustics::ModelWithNeighbours(store::Wk(), z));
        EXPECT_EQ(acoustics::SharedZoneLevels(store::Wk(), z)->map.bandEnergy, full.map.bandEnergy) << z;
    }
    EXPECT_EQ(WorkbookRows(), 0u);
    acoustics::Predictions().bands = false;
    EXPECT_EQ(WorkbookRows(), 0u) << "levels with their bands serve a run without";
    EXPECT_FALSE(acoustics::SharedZoneLevels(store::Wk(), zones[0])->map.bandEnergy.empty());
}
