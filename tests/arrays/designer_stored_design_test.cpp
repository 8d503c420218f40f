// A zone designed before, opened in the designer as a user opens it: Done
// without an edit leaves the project file byte for byte; a stored speaker
// that breaks the designer's rule for a shallow plenum is asked about, and
// only a Yes changes it (stored and priced).
#include "sample_window_fixture.h"

#include <QRegularExpression>

#include "arrays/location_rules.h"
#include "store/project_file.h"

namespace {

using arrays_test::SampleWindowTest;
using platform::Answer;
using testsupport::Sample;
namespace user = platform::user;

class StoredDesign : public SampleWindowTest {};

// The samples keep the designer's rules: every zone whose plenum (or cavity)
// asks for the low-profile speaker has it, so the designer has nothing to ask.
TEST_F(StoredDesign, SamplesKeepTheDesignersSpeakerRule)
{
    for (Sample s : {Sample::LargeDesign, Sample::SmallRack}) {
        SCOPED_TRACE(testsupport::SampleName(s).toStdString());
        ASSERT_TRUE(testsupport::LoadSample(s));
        int shallow = 0;
        for (int z : designedZones()) {
            SCOPED_TRACE(z);
            EXPECT_FALSE(arrays::StoredSpeakerQuestion(store::Prj(), store::Cat(), z));
            if (!arrays::NeedsLowProfile(store::Prj(), z)) continue;
            ++shallow;
            EXPECT_EQ(store::Prj().ZoneSpkrModel[z], store::ModelLowProfile);
            EXPECT_TRUE(store::Prj().ZoneLowProfile[z]);
        }
        EXPECT_GT(shallow, 0) << "the samples have zones over a 0.5-1 ft plenum";
    }
}

// Every designed zone of a sample: Functions (System Size for the small
// system), the zone's count double-clicked, the designer's Done, the
// caller's Done saving to the file: the file is what it was, byte for byte.
class DoneWithoutAnEdit : public SampleWindowTest {
protected:
    void everyZone(Sample s)
    {
        const QByteArray before = testfile::ReadBytes(testsupport::SamplePath(s));
        ASSERT_FALSE(before.isEmpty());
        ASSERT_TRUE(startWith(s));
        const std::vector<int> zones = designedZones();
        ASSERT_FALSE(zones.empty());
        for (int z : zones) {
            SCOPED_TRACE(z);
            platform::Form* caller = openCaller();
            ASSERT_TRUE(caller);
            arrays::SpkrArrayWindow* d = openDesigner(caller, z);
            ASSERT_TRUE(d);
            EXPECT_TRUE(dlg.shown.empty()) << "opening asks nothing: " << dlg.texts().join("|").toStdString();
            ASSERT_TRUE(d->CmdDone->isEnabled());
            user::Click(d->CmdDone);
            user::ProcessEvents();
            ASSERT_TRUE(caller->isVisible());
            doneAndSave(caller);
            EXPECT_TRUE(projectBytes() == before)
                << "zone " << z << " changed the file: " << FirstDifference(before, projectBytes());
            dlg.clear();
        }
    }
};

TEST_F(DoneWithoutAnEdit, LeavesTheLargeSampleByteForByte) { everyZone(Sample::LargeDesign); }
TEST_F(DoneWithoutAnEdit, LeavesTheSmallSampleByteForByte) { everyZone(Sample::SmallRack); }

class StoredRuleBroken : public SampleWindowTest {
protected:
    // The large sample as it was stored before the rule was kept: zone 1
    // over its 0.5-1 ft plenum with the standard speaker (and the totals
    // that price it), saved as OLD.RCK.
    QString oldSample()
    {
        EXPECT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
        store::ProjectRecord& p = store::Prj();
        EXPECT_EQ(p.ZoneSpkrModel[1], store::ModelLowProfile);
        p.ZoneSpkrModel[1] = store::ModelMasking;
        p.ZoneLowProfile[1] = false;
        p.SpkrModelTotals[store::ModelLowProfile] = int16_t(p.SpkrModelTotals[store::ModelLowProfile] - p.ZoneSpkrCount[1]);
        p.SpkrModelTotals[store::ModelMasking] = int16_t(p.SpkrModelTotals[store::ModelMasking] + p.ZoneSpkrCount[1]);
        const QString path = tmp.filePath(QStringLiteral("OLD.RCK"));
        QString name;
        EXPECT_TRUE(store::SaveProjectFile(path, name).ok());
        store::ResetStore();
        return path;
    }
};

TEST_F(StoredRuleBroken, TheDesignerSaysSoAndNoKeepsTheFile)
{
    const QString old = oldSample();
    const QByteArray before = testfile::ReadBytes(old);
    ASSERT_TRUE(startWith(Sample::LargeDesign, old));
    platform::Form* caller = openCaller();
    ASSERT_TRUE(caller);
    dlg.answer(Answer::No, "where the designer uses the low-profile speaker MS-8LP, but the zone has the MS-8");
    arrays::SpkrArrayWindow* d = openDesigner(caller, 1);
    ASSERT_TRUE(d);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_FALSE(dlg.shown.empty());
    EXPECT_EQ(dlg.shown.back().title, "Low Profile Speaker");
    EXPECT_EQ(dlg.shown.back().text,
              "Zone 1's plenum is between 1/2 and 1 ft deep, where the designer uses the low-profile speaker MS-8LP, "
              "but the zone has the MS-8.  Change Zone 1 to the MS-8LP?  (No keeps the MS-8.)");
    EXPECT_EQ(store::Wk().ZoneSpkrModel[1], store::ModelMasking);
    user::Click(d->CmdDone);
    user::ProcessEvents();
    doneAndSave(caller);
    EXPECT_TRUE(projectBytes() == before) << FirstDifference(before, projectBytes());
}

TEST_F(StoredRuleBroken, YesStoresAndPricesTheLowProfileSpeaker)
{
    const QString old = oldSample();
    ASSERT_TRUE(startWith(Sample::LargeDesign, old));
    const int16_t count = store::Prj().ZoneSpkrCount[1];
    const int16_t standard = store::Prj().SpkrModelTotals[store::ModelMasking];
    const int16_t low = store::Prj().SpkrModelTotals[store::ModelLowProfile];
    auto* w = dynamic_cast<config::ZoningWindow*>(openCaller());
    ASSERT_TRUE(w);
    dlg.answer(Answer::Yes, "Change Zone 1 to the MS-8LP?");
    arrays::SpkrArrayWindow* d = openDesigner(w, 1);
    ASSERT_TRUE(d);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(store::Wk().ZoneSpkrModel[1], store::ModelLowProfile);
    user::Click(d->CmdDone);
    user::ProcessEvents();
    EXPECT_EQ(w->ChkNr[1].value(), 1) << "the zone's LP box";
    EXPECT_EQ(w->LabSType[1].text(), "MS-8LP");
    doneAndSave(w);
    // the file holds it, and the equipment list prices it
    store::ResetStore();
    QString name;
    ASSERT_TRUE(store::LoadProjectFile(projectPath(), name).ok());
    EXPECT_EQ(store::Prj().ZoneSpkrModel[1], store::ModelLowProfile);
    EXPECT_TRUE(store::Prj().ZoneLowProfile[1]);
    EXPECT_EQ(store::Prj().SpkrModelTotals[store::ModelMasking], standard - count);
    EXPECT_EQ(store::Prj().SpkrModelTotals[store::ModelLowProfile], low + count);
    // and the file is the sample's own again
    EXPECT_TRUE(projectBytes() == testfile::ReadBytes(testsupport::SamplePath(Sample::LargeDesign)));
}

} // namespace
