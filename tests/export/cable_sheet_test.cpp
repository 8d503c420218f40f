// The "Cable Schedule" sheet: a row a run with its parts, the row totals,
// the sums and the labour build-up as formulas whose stored results are the
// rules' figures; LibreOffice computes the same totals. A design without
// runs from its layout and without labour from units gets no such sheet.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "costing/cable_runs.h"
#include "costing/labour_choice.h"
#include "export/cable_sheet.h"
#include "export/sheet_rows.h"
#include "export/xlsx_workbook.h"
#include "floorplan/plan_record.h"
#include "support/qstring_print.h"
#include "support/rect_zone.h"
#include "xlsx_reader.h"
#include "support/office_convert.h"

namespace {

// Builds one 40 × 30 zone above the ceiling with 12 speakers and 24 rack units. It also sets a
// plan at 0.5 ft per plan unit that places zone 1. The rack is placed on the plan only when rack
// is true, and the tests below tie runs from the layout to that placement.
store::ProjectRecord Rectangle(bool rack)
{
    store::ProjectRecord wk;
    wk.ZoneCount = 1;
    testsupport::DesignRectZone(wk, 1, 40, 30, store::LocAboveCeiling);
    wk.ZoneSpkrCount[1] = 12;
    wk.MountClass = 1;
    wk.RackUnits = 24;
    floorplan::PlanRecord p;
    p.path = QStringLiteral("/nowhere/plan.pdf");
    p.storedFile = QStringLiteral("plan.pdf");
    p.feetPerUnit = 0.5;
    p.zones[1] = {0, QPointF(100, 100), 0};
    if (rack) p.rack = floorplan::Placement{0, QPointF(20, 300), 0};
    floorplan::SetPlan(wk, p);
    return wk;
}

// The firm's figures of the worked example (labour_choice_test.cpp).
store::ProductCatalogue Catalogue()
{
    store::ProductCatalogue cat;
    cat.Labour.crewRate = 92;
    cat.Labour.managementPct = 7.5f;
    cat.Labour.engineeringPct = 4;
    return cat;
}

// Returns a row whose column 2 holds the label, or 0 when none does. Rows start at 1, with row 1
// holding the headings.
int RowLabelled(const xlsxread::ReadSheet& s, const QString& label)
{
    for (const auto& [rc, cell] : s.cells)
        if (rc.second == 2 && cell.text == label) return rc.first;
    return 0;
}

// The chain run lands in row 2 and the home run in row 3. Their column 9 totals are formulas
// storing 278.3 and 161.15. The Total row 4 sums them: 278.3 + 161.15 = 439.45.
TEST(CableSheet, RunsSumsAndLabourAsFormulas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    store::ProjectRecord wk = Rectangle(true);
    wk.GenQty = 1;
    wk.AmpQty = 4;
    costing::CableSettings cs;
    cs.zoneDifficulty[1] = 1;  // difficult
    costing::SetCableSettings(wk, cs);
    costing::SetLabourChoice(wk, {true, std::nullopt, std::nullopt});
    const store::ProductCatalogue cat = Catalogue();
    const QString path = dir.filePath(QStringLiteral("cable.xlsx"));
    {
        exporting::XlsxWorkbook book(path);
        ASSERT_FALSE(exporting::WriteCableSheet(book, wk, cat).has_value());
        book.close();
    }
    const xlsxread::ReadBook book = xlsxread::ReadXlsx(path);
    ASSERT_TRUE(book.ok()) << book.error.toStdString();
    ASSERT_EQ(book.sheets.size(), 1u);
    const xlsxread::ReadSheet& s = book.sheets[0];
    EXPECT_EQ(s.name, "Cable Schedule");
    EXPECT_EQ(s.text(1, 9), "Total ft");
    EXPECT_EQ(s.text(2, 2), "chain");
    EXPECT_EQ(s.text(3, 2), "home run");
    // Column 5 of the chain row is a plain number, not a formula.
    EXPECT_EQ(s.cells.at({2, 5}).value, 110);
    EXPECT_TRUE(s.cells.at({2, 9}).formula);
    EXPECT_DOUBLE_EQ(s.cells.at({2, 9}).text.toDouble(), 278.3);
    EXPECT_DOUBLE_EQ(s.cells.at({3, 9}).text.toDouble(), 161.15);
    EXPECT_EQ(s.text(2, 10), "CL2");
    const int total = RowLabelled(s, "Total");
    ASSERT_EQ(total, 4);
    EXPECT_TRUE(s.cells.at({total, 9}).formula);
    EXPECT_NEAR(s.cells.at({total, 9}).text.toDouble(), 439.45, 1e-9);
    // the worked example at "difficult": 18.09175 h, 1664.44 + 124.83 + 66.58
    const costing::LabourBuildUp b = costing::ProjectLabour(wk, cat);
    EXPECT_NEAR(b.total, 1855.85, 1e-9);
    const int labour = RowLabelled(s, "Labor total");
    ASSERT_GT(labour, total);
    EXPECT_TRUE(s.cells.at({labour, 9}).formula);
    EXPECT_NEAR(s.cells.at({labour, 9}).text.toDouble(), 1855.85, 1e-9);
    // The rows just above "Hours" hold the difficulty per line. The rack's devices stay normal,
    // and zone 1 is difficult as set in its cable settings.
    EXPECT_EQ(s.text(RowLabelled(s, "Hours") - 1, 3), "normal");  // the rack's devices
    EXPECT_EQ(s.text(RowLabelled(s, "Hours") - 3, 3), "difficult");

    // Without soffice the test stops here, and only the stored results have been checked.
    if (testsupport::OfficeProgram().isEmpty()) GTEST_SKIP() << "soffice is not installed: the workbook was read from the file only";
    // LibreOffice computes every formula on loading (its profile says so)
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("profile/user"))));
    // With recalculation forced on load, the CSV carries LibreOffice's own results. Matching
    // totals therefore prove the formulas, not just the stored values.
    QFile xcu(dir.filePath(QStringLiteral("profile/user/registrymodifications.xcu")));
    ASSERT_TRUE(xcu.open(QIODevice::WriteOnly));
    xcu.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
              "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
              "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\">"
              "<prop oor:name=\"OOXMLRecalcMode\" oor:op=\"fuse\"><value>0</value></prop></item>\n"
              "</oor:items>\n");
    xcu.close();
    ASSERT_EQ(testsupport::OfficeConvert({path}, testsupport::OfficeCsvFilter(44, false), dir.path(),
                                         dir.filePath(QStringLiteral("profile"))),
              "");
    // The converter may name the CSV after the sheet or after the workbook alone, so both names
    // are tried.
    QFile csv(dir.filePath(QStringLiteral("cable-Cable Schedule.csv")));
    if (!csv.exists()) csv.setFileName(dir.filePath(QStringLiteral("cable.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << csv.fileName().toStdString();
    const QList<QByteArray> lines = csv.readAll().split('\n');
    // Maps the sheet's 1-based row and column to the CSV's lines and fields. value() yields an
    // empty field for a missing one, which reads as 0.
    auto cell = [&](int row, int col) { return lines.value(row - 1).split(',').value(col - 1); };
    EXPECT_NEAR(cell(total, 9).toDouble(), 439.45, 1e-9) << lines.value(total - 1).constData();
    EXPECT_NEAR(cell(labour, 9).toDouble(), 1855.85, 1e-9) << lines.value(labour - 1).constData();
}

// The cables flag is off when the rack is not placed and labour is not from units. Either one
// turns it on.
TEST(CableSheet, OnlyWithRunsFromTheLayoutOrLabourFromUnits)
{
    costing::CostTable t;
    EXPECT_FALSE(exporting::RowsFromCostTable(t, Rectangle(false), store::ProductCatalogue{}, "$").cables);
    EXPECT_TRUE(exporting::RowsFromCostTable(t, Rectangle(true), store::ProductCatalogue{}, "$").cables);
    store::ProjectRecord units = Rectangle(false);
    costing::SetLabourChoice(units, {true, std::nullopt, std::nullopt});
    EXPECT_TRUE(exporting::RowsFromCostTable(t, units, store::ProductCatalogue{}, "$").cables);
}

// Runs alone still give the Total in row 4, but no labour build-up rows.
TEST(CableSheet, RunsWithoutLabourFromUnitsHaveNoBuildUp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("runs.xlsx"));
    {
        exporting::XlsxWorkbook book(path);
        ASSERT_FALSE(exporting::WriteCableSheet(book, Rectangle(true), Catalogue()).has_value());
        book.close();
    }
    const xlsxread::ReadBook book = xlsxread::ReadXlsx(path);
    ASSERT_TRUE(book.ok());
    EXPECT_EQ(RowLabelled(book.sheets[0], "Total"), 4);
    EXPECT_EQ(RowLabelled(book.sheets[0], "Labor total"), 0);
}

} // namespace
