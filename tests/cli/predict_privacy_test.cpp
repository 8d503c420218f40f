// The predicted speech privacy command on both samples: one line per zone
// with an array, the figures the program gives in a window; a zone that
// cannot be predicted keeps its line with empty figures and a warning; a
// project without arrays and a mistaken command line fail with one line and
// leave nothing.
#include <QSet>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "acoustics/masking_zones.h"
#include "acoustics/zone_model.h"
#include "acoustics/zone_privacy.h"
#include "acoustics/zone_screens.h"
#include "acoustics/zone_targets.h"
#include "cli/program_run.h"
#include "cli/qt_stream.h"
#include "frame/batch_commands.h"
#include "frame/command_line.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

using clitest::ProgramResult;
using testsupport::Sample;

// The header has eight fields. The per-zone figures are the last six, so the lines below are
// indexed from the end, as a name may hold commas.
const QByteArray Header = "zone,name,SII_2m,SII_4m,SII_8m,D2S_dB,LpAS4m_dB,privacy_distance_m";

using clitest::CsvLines;
using clitest::CsvNumber;

// The fixture adds a helper that saves a sample with targets and one screen. It reports through
// screened which zone got the screen, or 0 if none did.
class PredictPrivacy : public clitest::ProgramTest {
protected:
    // The sample with its zones' targets and a screen in its first zone with
    // an array, saved under `name`.
    QString SavedWithTargets(Sample s, const QString& name, int* screened)
    {
        // EXPECT is used here because gtest's ASSERT macros can only be used in functions that
        // return void, and this one returns a path.
        EXPECT_TRUE(testsupport::LoadSample(s));
        acoustics::ZoneTargets targets;
        acoustics::ZoneScreens screens;
        *screened = 0;
        // The loop starts at zone 1, so zone 0 never receives a target or a screen.
        for (int z = 1; z <= store::MaxZones; ++z) {
            if (!acoustics::ZoneHasArray(store::Prj(), z)) continue;
            // Every zone with an array gets the OpenOffice preset target. The test below expects
            // its masking to sit at 45 dBA.
            targets.put(acoustics::PresetTarget(z, acoustics::TargetPreset::OpenOffice));
            // Only the first zone with an array is screened. Its number is kept so the check at
            // the end can expect a screen on that zone alone.
            if (*screened == 0) {
                screens.put({z, 5.0, 3.0});
                *screened = z;
            }
        }
        acoustics::StoreTargets(store::Prj(), targets);
        acoustics::StoreScreens(store::Prj(), screens);
        const QString path = prog.file(name);
        QString saved;
        EXPECT_TRUE(store::SaveProjectFile(path, saved).ok());
        return path;
    }
};

// Both samples are run as shipped and again with targets and a screen. Each time the expected CSV,
// the warnings and each zone's figures are computed in-process, then compared with what the
// program writes.
TEST_F(PredictPrivacy, BothSamplesGiveTheWindowsFigures)
{
    for (Sample s : {Sample::LargeDesign, Sample::SmallRack}) {
        SCOPED_TRACE(testsupport::SampleName(s).toStdString());
        for (bool tuned : {false, true}) {
            SCOPED_TRACE(tuned ? "targets and a screen" : "as the sample is");
            int screened = 0;
            const QString project =
                tuned ? SavedWithTargets(s, QStringLiteral("Tuned.RCK"), &screened) : testsupport::SamplePath(s);
            // LoadSample runs in both cases. Its failure is tolerated only when tuned, because the
            // saved copy is then loaded over it.
            ASSERT_TRUE(testsupport::LoadSample(s) || tuned);
            if (tuned) {
                QString name;
                ASSERT_TRUE(store::LoadProjectFile(project, name).ok());
            }
            int arrays = 0;
            for (int z = 0; z <= store::MaxZones; ++z) arrays += acoustics::ZoneHasArray(store::Prj(), z) ? 1 : 0;
            QStringList notes;
            QString why;
            // notes collects the warnings the program is expected to print. Their count is
            // compared with the stderr line count below.
            const QByteArray expected = acoustics::PredictedPrivacyCsv(store::Prj(), &notes, &why);
            // Zones are collected in ascending zone order, the same order as the file's lines.
            // zones[i - 1] relies on this.
            std::vector<acoustics::ZonePrivacy> zones;
            for (int z = 0; z <= store::MaxZones; ++z)
                if (acoustics::ZoneHasArray(store::Prj(), z))
                    zones.push_back(acoustics::PredictZonePrivacy(store::Prj(), z));
            store::ResetStore();

            const QString out = prog.file("out/privacy.csv");
            QFile::remove(out);
            const ProgramResult r = prog.run({"--predict-privacy", out, project});
            if (arrays == 0) {
                clitest::ExpectOneLineFailure(r, out, "the project has no zone with a speaker array");
                EXPECT_FALSE(QFileInfo::exists(out));
                continue;
            }
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err.count('\n'), notes.size()) << r.err;
            const QByteArray text = testfile::ReadBytes(out);
            EXPECT_EQ(text, expected);
            const QList<QByteArray> lines = CsvLines(text);
            ASSERT_EQ(lines.size(), arrays + 1);
            EXPECT_EQ(lines[0], Header);
            for (int i = 1; i < lines.size(); ++i) {
                const acoustics::ZonePrivacy& p = zones[std::size_t(i - 1)];
                const QList<QByteArray> f = lines[i].split(',');
                ASSERT_GE(f.size(), 8) << lines[i].constData();
                EXPECT_EQ(int(CsvNumber(f[0])), p.zone);
                // A zone that cannot be predicted keeps its number but leaves all six figure
                // fields empty.
                if (!p.ok()) {
                    for (int c = 1; c <= 6; ++c) EXPECT_TRUE(f[f.size() - c].isEmpty());
                    continue;
                }
                const double sii2 = CsvNumber(f[f.size() - 6]), sii4 = CsvNumber(f[f.size() - 5]),
                             sii8 = CsvNumber(f[f.size() - 4]);
                // A tolerance of half of 0.01 allows for the SII values being written to two
                // decimals. The 1e-9 absorbs floating-point error.
                EXPECT_NEAR(sii2, p.figures.sii2m, 0.005 + 1e-9);
                EXPECT_NEAR(sii4, p.figures.sii4m, 0.005 + 1e-9);
                EXPECT_NEAR(sii8, p.figures.sii8m, 0.005 + 1e-9);
                // Intelligibility must not rise with distance: the 2 m value is at least the 4 m
                // value, which is at least the 8 m value.
                EXPECT_GE(sii2, sii4);
                EXPECT_GE(sii4, sii8);
                // A tolerance of half of 0.1 allows for these figures being written to one
                // decimal.
                EXPECT_NEAR(CsvNumber(f[f.size() - 3]), p.figures.d2sDb, 0.05 + 1e-9);
                EXPECT_NEAR(CsvNumber(f[f.size() - 2]), p.figures.lpas4mDb, 0.05 + 1e-9);
                // within the range ISO 3382-3 finds in open-plan offices
                EXPECT_GT(p.figures.d2sDb, 3.0);
                EXPECT_LT(p.figures.d2sDb, 12.0);
                // A privacy distance is written only when it was found. Otherwise the last field
                // stays empty.
                if (p.figures.reach == acoustics::privacy::Reach::Found)
                    EXPECT_NEAR(CsvNumber(f.last()), p.figures.privacyDistanceM, 0.05 + 1e-9);
                else
                    EXPECT_TRUE(f.last().isEmpty());
                // Masking sits at the target only in the tuned project.
                EXPECT_EQ(p.masking.atTarget, tuned);
                if (tuned) EXPECT_NEAR(p.masking.dba, 45.0, 1e-9);
                // Only the screened zone in the tuned project may carry a screen.
                EXPECT_EQ(p.screen.has_value(), tuned && p.zone == screened);
            }
        }
    }
}

// One zone loses every speaker and the program still succeeds. That zone keeps its line with empty
// figures and a warning on standard error, while every other masking zone keeps its figures.
TEST_F(PredictPrivacy, AZoneWithoutSpeakersKeepsItsLineAndTheOthersTheirFigures)
{
    ASSERT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
    // the first zone whose speakers can all be marked deleted
    int first = 0, arrays = 0, firstLine = 0;
    for (int z = 0; z <= store::MaxZones; ++z) {
        if (!acoustics::ZoneHasArray(store::Prj(), z)) continue;
        ++arrays;
        const acoustics::ZoneModel m = acoustics::ModelOfZone(store::Prj(), z);
        // The chosen zone must model without error, and its first group must fit within the
        // deletion slots. firstLine is its line number after the header; for example, if it is the
        // third zone with an array, firstLine is 3.
        if (first == 0 && m.error.isEmpty() && m.zone.groups.front().speakers.size() <= std::size_t(store::MaxDelSpkrs)) {
            first = z;
            firstLine = arrays;
        }
    }
    ASSERT_GT(arrays, 1) << "the sample needs two zones with arrays";
    ASSERT_GT(first, 0);
    // every speaker of that zone marked deleted (the plan may lay the
    // remaining ones anew, so until none is left)
    store::ProjectRecord& prj = store::Prj();
    int marks = 0;
    // Each round marks every speaker the model still places, since a re-laid plan can place new
    // ones. The loop stops once the model reports an error, after at most ten rounds.
    for (int round = 0; round < 10; ++round) {
        const acoustics::ZoneModel m = acoustics::ModelOfZone(prj, first);
        if (!m.error.isEmpty()) break;
        for (const acoustics::field::Speaker& sp : m.zone.groups.front().speakers) {
            // The check comes before the increment, so the slots used run from 1 to MaxDelSpkrs
            // and never past it.
            ASSERT_LT(marks, store::MaxDelSpkrs);
            ++marks;
            // marks is incremented first, so slot 0 stays unused and DelSpkrCount always equals
            // the highest slot filled.
            prj.DelSpkrX[first][marks] = float(sp.xFt);
            prj.DelSpkrY[first][marks] = float(sp.yFt);
            prj.DelSpkrCount[first] = int16_t(marks);
        }
    }
    // If ten rounds did not empty the zone, the test stops here.
    ASSERT_EQ(acoustics::ModelOfZone(prj, first).error, QStringLiteral("the zone has no speaker placed"));
    // paging zones carry no masking, so they have no privacy figures either
    QSet<QByteArray> paging;
    // Zone numbers are stored as text so they can be compared directly with each line's first
    // field.
    for (int z = 0; z <= store::MaxZones; ++z)
        if (acoustics::ZoneHasArray(prj, z) && !acoustics::CarriesMasking(prj, z)) paging.insert(QByteArray::number(z));
    const QString project = prog.file("Deleted.RCK");
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(project, name).ok());
    store::ResetStore();

    const QString out = prog.file("out/privacy.csv");
    const ProgramResult r = prog.run({"--predict-privacy", out, project});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.contains(QStringLiteral("soundmask: warning: ")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("zone %1 has no speech privacy figures (the zone has no speaker placed)")
                                   .arg(first)))
        << r.err;
    const QList<QByteArray> lines = CsvLines(testfile::ReadBytes(out));
    ASSERT_EQ(lines.size(), arrays + 1);
    EXPECT_TRUE(lines[firstLine].startsWith(QByteArray::number(first) + ',')) << lines[firstLine].constData();
    // Six commas mean six empty figure fields after the name.
    EXPECT_TRUE(lines[firstLine].endsWith(",,,,,,")) << lines[firstLine].constData();
    // Every other zone that carries masking must have at least one figure.
    for (int i = 1; i < lines.size(); ++i)
        if (i != firstLine && !paging.contains(lines[i].left(lines[i].indexOf(','))))
            EXPECT_FALSE(lines[i].endsWith(",,,,,,")) << lines[i].constData();
}

TEST_F(PredictPrivacy, FailuresAndMistakes)
{
    ASSERT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
    // Clearing ZoneArraySpkrs for every zone leaves the saved project with no zone holding an
    // array.
    for (int z = 0; z <= store::MaxZones; ++z) store::Prj().ZoneArraySpkrs[z] = 0;
    const QString bare = prog.file("No arrays.RCK");
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(bare, name).ok());
    store::ResetStore();
    const QString out = prog.file("out/privacy.csv");
    clitest::ExpectOneLineFailure(prog.run({"--predict-privacy", out, bare}), out,
                                  "the project has no zone with a speaker array");
    const QString missing = prog.file("Missing.RCK");
    clitest::ExpectOneLineFailure(prog.run({"--predict-privacy", out, missing}), missing, "no such file");
    // Neither the no-array failure nor the missing-file failure may leave anything in "out".
    EXPECT_TRUE(clitest::Entries(prog.file("out")).isEmpty()) << "a partial file was left";

    const QString project = testsupport::SamplePath(Sample::LargeDesign);
    // Each case must be rejected: a missing project, --grid, which belongs to the levels command,
    // a second command, the --units option, and an empty output name.
    const QStringList cases[] = {
        {"--predict-privacy", "a.csv"},                                        // no project
        {"--predict-privacy", "a.csv", "--grid", project},                     // --grid is the levels'
        {"--predict-privacy", "a.csv", "--predict-levels", "b.csv", project},  // two commands
        {"--predict-privacy", "a.csv", "--predict-privacy", "b.csv", project},
        {"--predict-privacy", "a.csv", "--units", "metric", project},
        {"--predict-privacy", "", project},
    };
    // Every case is checked through the parser. Only one of them is also run as a process below.
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(frame::ParseCommandLine(QStringList{"soundmask"} + args).action, frame::CommandLine::Action::Invalid);
    }
    // cases[2] is the case with two commands. The program must exit with status 2 and print one
    // line.
    const ProgramResult r = prog.run(cases[2]);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.count('\n'), 1) << r.err;
    const frame::CommandLine ok = frame::ParseCommandLine(QStringList{"soundmask", "--predict-privacy", "a.csv", project});
    EXPECT_EQ(ok.action, frame::CommandLine::Action::Batch);
    EXPECT_EQ(ok.command, "predict-privacy");
    EXPECT_EQ(ok.output, "a.csv");
    EXPECT_EQ(ok.project, project);
    EXPECT_TRUE(frame::IsBatch(ok));
    // The help text must list the command with its two arguments.
    EXPECT_TRUE(frame::HelpText().contains("--predict-privacy OUT.csv PATH.RCK"));
}

} // namespace
