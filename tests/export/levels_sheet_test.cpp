// The workbook's "Predicted Levels" sheet: one row per zone with an array,
// the figures as numbers equal to the rule's (read back from the file and
// by LibreOffice), a zone without a prediction with its reason; a project
// without arrays gets the six lists alone.
#include "priced_designs.h"

#include "acoustics/level_summary.h"
#include "acoustics/target_levels.h"
#include "acoustics/zone_targets.h"
#include "export/levels_sheet.h"
#include "support/rect_zone.h"
#include "support/office_convert.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cmath>

using namespace exporttest;

namespace {

double Tenth(double v) { return std::round(v * 10) / 10; }

class LevelsSheetTest : public PricedDesignTest {
protected:
    // Zones 1 and 2 side by side above one ceiling, zone 3 whose speakers
    // would hang under the listener (no prediction).
    void ThreeZones()
    {
        w = costing_test::EmptyDesign();
        testsupport::DesignRectZone(w, 1, 40, 30, store::LocAboveCeiling);
        testsupport::DesignRectZone(w, 2, 50, 30, store::LocAboveCeiling);
        testsupport::DesignRectZone(w, 3, 40, 30, store::LocOpenCeiling);
        w.ZoneDescriptor[1] = QStringLiteral("Open office");
        w.ZoneDescriptor[2] = QStringLiteral("Meeting rooms");
        w.ZoneStructHeight[3] = 5;
    }
};

} // namespace

TEST_F(LevelsSheetTest, FiguresAreNumbersAsTheRuleGivesThem)
{
    ThreeZones();
    const std::vector<acoustics::ZoneLevelRow> rows = acoustics::ZoneLevelRows(w);
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_TRUE(rows[0].ok && rows[1].ok);
    ASSERT_FALSE(rows[2].ok);

    const xlsxread::ReadBook book = ExportDesign();
    ASSERT_EQ(book.sheets.size(), 7u);
    EXPECT_EQ(book.activeTab, 5);  // the workbook opens on the last list, as without the sheet
    const xlsxread::ReadSheet& s = book.sheets[6];
    EXPECT_EQ(s.name, QStringLiteral("Predicted Levels"));
    const QStringList head = acoustics::ZoneLevelHeadings();
    for (int c = 1; c <= head.size(); ++c) {
        EXPECT_EQ(s.text(1, c), head[c - 1]);
        EXPECT_TRUE(s.bold(1, c));
    }
    // the zones, a blank row, the drive the levels hold at
    EXPECT_EQ(s.lastRow(), 6);
    EXPECT_EQ(s.text(6, 1), QStringLiteral("Levels at the reference drive: every speaker at its lower tap (1 W a "
                                           "circle, 2 W a square), the amplifier at its rated output."));
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const int row = r + 2;
        const acoustics::field::MapStats& st = rows[std::size_t(r)].stats;
        const double expected[] = {double(r + 1), 0, Tenth(st.mean), Tenth(st.min), Tenth(st.max),
                                   Tenth(st.max) - Tenth(st.min), std::round(st.withinOneDbPct)};
        for (int c : {1, 3, 4, 5, 6, 7}) {
            const xlsxread::ReadCell& cell = s.cells.at({row, c});
            EXPECT_EQ(cell.kind, xlsxread::Kind::Number) << "column " << c;
            EXPECT_NEAR(cell.value, expected[c - 1], 1e-9) << "column " << c;
            EXPECT_EQ(cell.numberFormat, c == 1 || c == 7 ? QStringLiteral("0") : QStringLiteral("0.0")) << c;
        }
        EXPECT_FALSE(s.has(row, 8));
    }
    EXPECT_EQ(s.text(2, 2), QStringLiteral("Open office"));
    EXPECT_EQ(s.cells.at({4, 1}).value, 3);
    for (int c = 3; c <= 7; ++c) EXPECT_FALSE(s.has(4, c)) << c;
    EXPECT_EQ(s.text(4, 8), rows[2].note);
    EXPECT_FALSE(rows[2].note.isEmpty());
}

// With a target, the drive that reaches it: a row a channel with the
// amplifier's output re rated, the power a speaker, the tap, the load and
// the equaliser's bands, as numbers equal to the rule's.
TEST_F(LevelsSheetTest, TheDriveThatReachesTheTargetsFollowsTheZones)
{
    ThreeZones();
    acoustics::ZoneTargets targets;
    targets.put(acoustics::PresetTarget(1, acoustics::TargetPreset::OpenOffice));
    acoustics::StoreTargets(w, targets);
    const std::vector<acoustics::ChannelDrive> drives =
        acoustics::DrivesOf(acoustics::ZoneFigures(w, targets), acoustics::EquipmentOf(w, cat));
    ASSERT_EQ(drives.size(), 1u);
    const xlsxread::ReadBook book = ExportDesign();
    ASSERT_EQ(book.sheets.size(), 7u);
    const xlsxread::ReadSheet& s = book.sheets[6];
    EXPECT_EQ(s.text(8, 1), QStringLiteral("To reach the zones' targets:"));
    EXPECT_EQ(s.text(9, 3), QStringLiteral("Output re rated dB"));
    EXPECT_EQ(s.text(9, 8), QStringLiteral("EQ 100 Hz dB"));
    EXPECT_EQ(s.cells.at({10, 1}).value, drives[0].channel);
    EXPECT_EQ(s.text(10, 2), QStringLiteral("1"));
    EXPECT_NEAR(s.cells.at({10, 3}).value, std::round(drives[0].outputDb * 10) / 10, 1e-9);
    EXPECT_NEAR(s.cells.at({10, 4}).value, drives[0].wattsPerSpeaker, 1e-5);
    EXPECT_EQ(s.cells.at({10, 5}).value, drives[0].tapW);
    for (int b = 0; b < acoustics::BandCount; ++b)
        EXPECT_NEAR(s.cells.at({10, 8 + b}).value, drives[0].eqDb[b], 1e-9) << b;
}

TEST_F(LevelsSheetTest, AProjectWithoutArraysKeepsItsSixSheets)
{
    w = costing_test::EmptyDesign();
    const xlsxread::ReadBook book = ExportDesign();
    EXPECT_EQ(book.sheets.size(), 6u);
    EXPECT_EQ(book.activeTab, 5);
}

TEST_F(LevelsSheetTest, LibreOfficeReadsTheFiguresAsNumbers)
{
    if (testsupport::OfficeProgram().isEmpty()) GTEST_SKIP() << "soffice is not installed (Debian package libreoffice-calc-nogui)";
    ThreeZones();
    const std::vector<acoustics::ZoneLevelRow> rows = acoustics::ZoneLevelRows(w);
    const QString path = ExportDesignFile(QStringLiteral("levels"));
    ASSERT_FALSE(path.isEmpty());
    QTemporaryDir work;
    ASSERT_TRUE(QFile::copy(path, work.path() + QStringLiteral("/levels.xlsx")));
    // every sheet to a CSV file of its own, texts quoted, cells as shown
    ASSERT_EQ(testsupport::OfficeConvert({work.path() + QStringLiteral("/levels.xlsx")}, testsupport::OfficeCsvFilter(),
                                         work.path(), work.path() + QStringLiteral("/profile")),
              "");
    QFile f(work.path() + QStringLiteral("/levels-Predicted Levels.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // the heading, three zones, (a blank row,) the drive the levels hold at
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("\"Levels at the reference drive: "))) << lines.last().toStdString();
    for (int r = 0; r < 2; ++r) {
        const acoustics::field::MapStats& st = rows[std::size_t(r)].stats;
        const QString expected = QStringLiteral("%1,\"%2\",%3,%4,%5,%6,%7")
                                     .arg(r + 1)
                                     .arg(rows[std::size_t(r)].name)
                                     .arg(QString::number(Tenth(st.mean), 'f', 1), QString::number(Tenth(st.min), 'f', 1),
                                          QString::number(Tenth(st.max), 'f', 1),
                                          QString::number(Tenth(st.max) - Tenth(st.min), 'f', 1),
                                          QString::number(std::lround(st.withinOneDbPct)));
        // the numbers unquoted: numbers to the spreadsheet
        EXPECT_TRUE(lines[r + 1].startsWith(expected)) << lines[r + 1].toStdString() << " / " << expected.toStdString();
    }
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("3,"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains(rows[2].note)) << lines[3].toStdString();
}
