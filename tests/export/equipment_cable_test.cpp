// The cable of the runs from the layout, by type, on every equipment list:
// the System Costs window's lists, the printed lists (read back from a PDF)
// and the workbook's two equipment sheets (read back from the file and
// converted by LibreOffice) show the same lines; a design without runs
// from its layout shows none anywhere.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "costing/cable_fixture.h"
#include "costing/cable_layout.h"
#include "costing/cable_runs.h"
#include "costing/cost_lists.h"
#include "export/export_lists.h"
#include "export/sheet_rows.h"
#include "export/xlsx_workbook.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "reports/equipment_lists.h"
#include "store/store.h"
#include "support/pdf_check.h"
#include "support/qstring_print.h"
#include "units/units.h"
#include "xlsx_reader.h"
#include "support/office_convert.h"

namespace {

// The rectangle with its home run's rack end in a plenum region: 278.3 ft
// of the standard cable (the chain), 161.15 ft plenum-rated (the home run).
store::ProjectRecord SplitRectangle()
{
    store::ProjectRecord wk = cable_test::RectangleLayout();
    costing::CableSettings s;
    s.plenumRegions = {{0, {QPointF(0, 250), QPointF(40, 250), QPointF(40, 350), QPointF(0, 350)}}};
    costing::SetCableSettings(wk, s);
    return wk;
}

const QString Standard = QStringLiteral("Cable, standard: 278.3 ft (the runs from the layout)");
const QString Plenum = QStringLiteral("Cable, plenum-rated: 161.2 ft (the runs from the layout)");

TEST(EquipmentCable, TheLinesByType)
{
    const std::vector<costing::CableLine> lines = costing::CableLines(SplitRectangle());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].cable, "CL2");
    EXPECT_EQ(lines[0].text, Standard);
    EXPECT_NEAR(lines[0].feet, 278.3, 1e-9);
    EXPECT_EQ(lines[1].cable, "CL2P");
    EXPECT_EQ(lines[1].text, Plenum);
    EXPECT_NEAR(lines[1].feet, 161.15, 1e-9);
    // a metric project in metres; no rack place: no runs from the layout, no lines
    store::ProjectRecord metric = SplitRectangle();
    units::SetProjectSystem(metric, units::System::Metric);
    const std::vector<costing::CableLine> m = costing::CableLines(metric);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, "Cable, standard: 84.83 m (the runs from the layout)");
    store::ProjectRecord noRack = SplitRectangle();
    floorplan::PlanRecord p = *floorplan::PlanOf(noRack);
    p.rack.reset();
    floorplan::SetPlan(noRack, p);
    EXPECT_TRUE(costing::CableLines(noRack).empty());
}

TEST(EquipmentCable, OnTheSystemCostsWindowsLists)
{
    const store::ProjectRecord wk = SplitRectangle();
    const costing::CostTable t;
    const store::ProductCatalogue cat;
    const costing::ListSource s{t, wk, cat, QStringLiteral("$")};
    for (int16_t kind : {costing::KindDetailed, costing::KindShort}) {
        SCOPED_TRACE(kind);
        const costing::ListColumns c = costing::MaterialsListColumns(s, kind);
        const qsizetype at = c.col[3].indexOf(Standard);
        ASSERT_GE(at, 0) << c.col[3].join('|').toStdString();
        EXPECT_EQ(c.col[2].value(at), "CL2");
        EXPECT_EQ(c.col[3].value(at + 1), Plenum);
        EXPECT_EQ(c.col[2].value(at + 1), "CL2P");
        EXPECT_EQ(c.col[1].value(at).trimmed(), "");
        EXPECT_EQ(c.col[5].value(at).trimmed(), "");
    }
    // none without the layout's runs
    const store::ProjectRecord none;
    const costing::ListSource n{t, none, cat, QStringLiteral("$")};
    EXPECT_FALSE(costing::MaterialsListColumns(n, costing::KindShort).col[3].join('|').contains("Cable, "));
}

TEST(EquipmentCable, OnThePrintedListsAsAPdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const store::ProjectRecord wk = SplitRectangle();
    const costing::CostTable t;
    const store::ProductCatalogue cat;
    for (int16_t kind : {costing::KindDetailed, costing::KindShort}) {
        SCOPED_TRACE(kind);
        platform::SetPdfFolder(dir.path());
        auto pdf = platform::QtPrinter::Pdf();
        const auto m = reports::PrintMaterialsList(kind, reports::ReportSource{t, wk, cat, "$", "Client", QDate(2026, 12, 1)}, *pdf);
        const QString file = platform::LastPdfFile();
        platform::SetPdfFolder(QString());
        EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m[0].text.toStdString());
        const QString text = testsupport::PopplerOutput("pdftotext", file);
        if (text.isNull()) GTEST_SKIP() << "poppler-utils are not installed";
        const QString flat = text.simplified();
        EXPECT_TRUE(flat.contains("CL2 " + Standard)) << flat.toStdString();
        EXPECT_TRUE(flat.contains("CL2P " + Plenum)) << flat.toStdString();
    }
}

TEST(EquipmentCable, OnTheWorkbooksEquipmentSheets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const store::ProjectRecord wk = SplitRectangle();
    const costing::CostTable t;
    const exporting::ListRows rows = exporting::RowsFromCostTable(t, wk, store::ProductCatalogue{}, "$");
    const QString path = dir.filePath(QStringLiteral("lists.xlsx"));
    {
        exporting::XlsxWorkbook book(path);
        int step = 0;
        exporting::SetUpSheets(book, step);
        EXPECT_FALSE(exporting::WriteCustomerEquipSheet(book, rows).has_value());
        EXPECT_FALSE(exporting::WriteResellerEquipSheet(book, rows).has_value());
        book.close();
    }
    const xlsxread::ReadBook book = xlsxread::ReadXlsx(path);
    ASSERT_TRUE(book.ok()) << book.error.toStdString();
    for (int sheet : {store::SheetCustomerEquip, store::SheetResellerEquip}) {
        SCOPED_TRACE(sheet);
        const xlsxread::ReadSheet& s = book.sheets.at(std::size_t(sheet - 1));
        EXPECT_EQ(s.text(2, 2), "CL2");
        EXPECT_EQ(s.text(2, 3), Standard);
        EXPECT_EQ(s.text(3, 2), "CL2P");
        EXPECT_EQ(s.text(3, 3), Plenum);
    }
    // the other sheets have no cable lines
    EXPECT_FALSE(book.sheets.at(0).has(2, 3));

    if (testsupport::OfficeProgram().isEmpty()) GTEST_SKIP() << "soffice is not installed: the workbook was read from the file only";
    ASSERT_EQ(testsupport::OfficeConvert({path}, testsupport::OfficeCsvFilter(44, false), dir.path(),
                                         dir.filePath(QStringLiteral("profile"))),
              "");
    for (const QString& name : {exporting::SheetNames()[store::SheetCustomerEquip], exporting::SheetNames()[store::SheetResellerEquip]}) {
        SCOPED_TRACE(name.toStdString());
        QFile csv(dir.filePath(QStringLiteral("lists-%1.csv").arg(name)));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << csv.fileName().toStdString();
        const QList<QByteArray> lines = csv.readAll().split('\n');
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[1].trimmed(), "\" \",\"CL2\",\"" + Standard.toUtf8() + "\",\" \",\" \"");
        EXPECT_EQ(lines[2].trimmed(), "\" \",\"CL2P\",\"" + Plenum.toUtf8() + "\",\" \",\" \"");
    }
}

} // namespace
