// Only zones that carry masking are predicted as masking. The large
// sample's zones 7 to 12 ("Ceiling Page", "Plenum Page") are paging zones:
// the level window shows no map for them but says why, the proposal prints
// no level page for them and its summary gives the reason, the workbook's
// sheet and --predict-levels keep their rows with empty figures and the
// reason; a paging zone leaks no masking into its neighbour. A zone the
// model cannot predict keeps its reason and the others their figures.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "acoustics/level_map.h"
#include "acoustics/level_summary.h"
#include "acoustics/masking_zones.h"
#include "acoustics/predicted_levels_csv.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_model.h"
#include "cli/program_run.h"
#include "cli/qt_stream.h"
#include "export/levels_sheet.h"
#include "export/recording_workbook.h"
#include "plans/level_pages.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

using testsupport::Sample;

QList<QList<QByteArray>> Rows(const QByteArray& text)
{
    QList<QList<QByteArray>> out;
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty()) out << lines[i].split(',');
    return out;
}

TEST(PagingZones, AreLeftOutOfEveryMaskingFigureWithAWordWhy)
{
    clitest::ProgramFolder prog;
    ASSERT_TRUE(QFileInfo(prog.exe()).isExecutable()) << "the program is not built";
    ASSERT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
    const store::ProjectRecord& wk = store::Prj();
    std::vector<int> paging;
    for (int z = 1; z <= store::MaxZones; ++z)
        if (acoustics::ZoneHasArray(wk, z) && !acoustics::CarriesMasking(wk, z)) paging.push_back(z);
    ASSERT_EQ(paging, (std::vector<int>{7, 8, 9, 10, 11, 12}));
    for (int z : paging) {
        SCOPED_TRACE(z);
        const QString function = wk.ZoneFunctionName[z].trimmed();
        EXPECT_TRUE(function == "Ceiling Page" || function == "Plenum Page") << function.toStdString();
        const QString note = acoustics::NoMaskingNote(wk, z);
        EXPECT_EQ(note, QStringLiteral("a paging zone (%1) carries no masking sound").arg(function));
        // the level window: no map, the reason
        const acoustics::LevelMapView view = acoustics::LevelMapOf(acoustics::PredictZoneLevelsWithLeakage(wk, z));
        EXPECT_FALSE(view.shown);
        EXPECT_EQ(view.note, QStringLiteral("No predicted level for zone %1: %2.").arg(z).arg(note));
        // the proposal: no level page
        EXPECT_FALSE(plans::HasLevelPage(wk, int16_t(z)));
        // no masking leaks from it
        for (int n : {z - 1, z + 1})
            if (n >= 1) {
                const std::vector<int> near = acoustics::NeighbourZones(wk, n);
                EXPECT_EQ(std::count(near.begin(), near.end(), z), 0) << "into zone " << n;
            }
    }
    for (int z = 1; z <= 6; ++z) EXPECT_TRUE(plans::HasLevelPage(wk, int16_t(z))) << z;

    // the workbook's sheet
    exporting::RecordingWorkbook book;
    const std::vector<acoustics::ZoneLevelRow> rows = acoustics::ZoneLevelRows(wk);
    ASSERT_FALSE(exporting::WritePredictedLevelsSheet(book, rows));
    for (int r = 2; r <= 13; ++r) {
        const int z = r - 1;
        SCOPED_TRACE(z);
        ASSERT_EQ(book.text(1, r, 1), QString::number(z));
        const bool masking = z <= 6;
        for (int c = 3; c <= 7; ++c) EXPECT_EQ(book.isNumber(1, r, c), masking) << c;
        EXPECT_EQ(book.text(1, r, 8), masking ? QString() : acoustics::NoMaskingNote(wk, z));
    }
    EXPECT_EQ(book.text(1, 15, 1),
              QStringLiteral("Levels at the reference drive: every speaker at its lower tap (1 W a circle, 2 W a "
                             "square), the amplifier at its rated output."));

    // --predict-levels
    const QString out = prog.file("levels.csv");
    const clitest::ProgramResult r =
        prog.run({"--predict-levels", out, testsupport::SamplePath(Sample::LargeDesign)});
    ASSERT_EQ(r.status, 0) << r.err;
    const QList<QList<QByteArray>> lines = Rows(testfile::ReadBytes(out));
    ASSERT_EQ(lines.size(), 12);
    for (const QList<QByteArray>& f : lines) {
        const int z = f[0].toInt();
        SCOPED_TRACE(z);
        ASSERT_EQ(f.size(), 10);
        if (z <= 6) {
            EXPECT_FALSE(f[2].isEmpty());
            EXPECT_EQ(f[8], "1.00");
            EXPECT_EQ(f[9], "");
        } else {
            for (int k = 2; k <= 8; ++k) EXPECT_EQ(f[k], "") << k;
            EXPECT_EQ(QString::fromUtf8(f[9]), acoustics::NoMaskingNote(wk, z));
        }
    }
    store::ResetStore();
}

// A zone that cannot be predicted (its speakers hung under the listener)
// keeps its line with the reason; the other zones keep their figures. Only
// when no zone has figures does the command fail.
TEST(PagingZones, AZoneThatCannotBePredictedLeavesTheOthersTheirRows)
{
    clitest::ProgramFolder prog;
    ASSERT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
    store::Prj().ZoneSpkrLocation[2] = store::LocOpenCeiling;
    store::Prj().ZoneStructHeight[2] = 5;
    const acoustics::ZoneLevels two = acoustics::PredictZoneLevelsWithLeakage(store::Prj(), 2);
    ASSERT_FALSE(two.ok());
    QString why;
    const QByteArray csv = acoustics::PredictedLevelsCsv(store::Prj(), false, &why);
    ASSERT_FALSE(csv.isEmpty()) << why.toStdString();
    const QString file = prog.file("two.rck");
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(file, name).ok());
    store::ResetStore();
    const QString out = prog.file("levels.csv");
    const clitest::ProgramResult r = prog.run({"--predict-levels", out, file});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(testfile::ReadBytes(out), csv);
    for (const QList<QByteArray>& f : Rows(csv)) {
        const int z = f[0].toInt();
        if (z == 2) {
            for (int k = 2; k <= 6; ++k) EXPECT_EQ(f[k], "") << k;
            EXPECT_TRUE(QString::fromUtf8(f.mid(9).join(',')).contains(two.error.left(20))) << f.mid(9).join(',').constData();
        } else if (z <= 6) {
            EXPECT_FALSE(f[2].isEmpty()) << z;
        }
    }
}

} // namespace
