// The six lists of a priced design written to a real file and read back:
// every cell of every sheet against a golden transcript, and hostile texts
// of the catalogue and the project that come back as they were.
#include "export_fixture.h"

#include "costing/costing_fixture.h"
#include "costing/pricing.h"
#include "export/sheet_rows.h"
#include "support/golden.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

using namespace exporting;
using namespace exporttest;

namespace {

QString ColumnLetter(int col) { return QString(QChar(u'A' + col - 1)); }

// The whole workbook as text: the active sheet, then per sheet its name,
// whether it is selected, its selected cell, column widths and every cell.
QString Transcript(const xlsxread::ReadBook& b)
{
    QString out = QStringLiteral("active sheet %1\n").arg(b.activeTab + 1);
    int n = 0;
    for (const xlsxread::ReadSheet& s : b.sheets) {
        out += QStringLiteral("\nsheet %1 \"%2\"%3 selection %4 active cell %5\nwidths")
                   .arg(++n)
                   .arg(s.name, s.tabSelected ? QStringLiteral(" selected") : QString(), s.selection, s.activeCell);
        for (const auto& [col, width] : s.widths) out += QStringLiteral(" %1=%2").arg(ColumnLetter(col)).arg(width);
        out += u'\n';
        for (const auto& [rc, cell] : s.cells) {
            out += QStringLiteral("%1%2 %3\"%4\"").arg(ColumnLetter(rc.second)).arg(rc.first)
                       .arg(cell.bold ? QStringLiteral("bold ") : QString(), cell.text);
            if (cell.type != QLatin1String("s")) out += QStringLiteral(" type=%1").arg(cell.type);
            if (cell.formula) out += QStringLiteral(" formula");
            out += u'\n';
        }
    }
    return out;
}

// Compares with tests/data/export/<name>.txt; with UPDATE_GOLDEN=1 in the
// environment the file is written instead.
void ExpectGolden(const QString& transcript, const QString& name)
{
    testsupport::ExpectGoldenText(transcript, QStringLiteral("export/") + name + QStringLiteral(".txt"));
}

// A full design: the small rack-mounted multi-zone design of the pricing
// tests with every kind of equipment row the sheets treat apart (scheduler,
// generator amplifier, rear support, shelf), zone wiring and home runs,
// installation by the speaker and services in both groups.
void FullDesign(store::ProjectRecord& w)
{
    w = costing_test::EmptyDesign();
    costing_test::FullSmallDesign(w);
    w.ClientData[1] = QStringLiteral("=HYPERLINK(\"http://example.invalid\",\"Client\")");
    w.GenAmpQty = 1;
    w.RearSupportQty = 2;
    w.SmallAmpMountQty = 1;
    w.EqualizerQty = 1;
    w.ShelfQty = 1;
    w.ShelfKind = 2;
    w.OtherCost[store::OtherConsultant] = 320;
    w.OtherPrice[store::OtherConsultant] = 400;
    w.OtherCost[store::OtherTaxes] = 61.25f;
    w.OtherPrice[store::OtherTaxes] = 61.25f;
}

class ListSheetsFileTest : public ::testing::Test {
protected:
    void SetUp() override { costing_test::FillSynthCatalogue(cat); }

    // Prices the design, exports its lists and reads the file back.
    xlsxread::ReadBook ExportDesign()
    {
        const costing::PricingResult r = costing::ComputeCostsAndPrices(t, w, cat, store::PriceDirect);
        EXPECT_TRUE(r.ok);
        ExportSettings s;
        s.folder = dir.path();
        s.baseName = QStringLiteral("Lists");
        s.when = SomeTime();
        s.open = opener.fn();
        const ExportResult result = ExportLists(RowsFromCostTable(t, w, cat, QStringLiteral("$")), s);
        EXPECT_FALSE(result.failed);
        EXPECT_TRUE(result.messages.empty());
        EXPECT_EQ(opener.calls.size(), 1);
        xlsxread::ReadBook book = xlsxread::ReadXlsx(result.path);
        EXPECT_TRUE(book.ok()) << book.error.toStdString();
        return book;
    }

    store::ProductCatalogue cat;
    store::ProjectRecord w;
    costing::CostTable t;
    QTemporaryDir dir;
    Opener opener;
};

TEST_F(ListSheetsFileTest, EveryCellOfAFullDesign)
{
    FullDesign(w);
    const xlsxread::ReadBook book = ExportDesign();
    ASSERT_EQ(book.sheets.size(), 6u);
    ExpectGolden(Transcript(book), QStringLiteral("full_design"));
}

// Nothing priced: the headings, and the total rows of $.00.
TEST_F(ListSheetsFileTest, EveryCellOfADesignWithNothingPriced)
{
    w = costing_test::EmptyDesign();
    const xlsxread::ReadBook book = ExportDesign();
    ASSERT_EQ(book.sheets.size(), 6u);
    ExpectGolden(Transcript(book), QStringLiteral("nothing_priced"));
}

// On a detail sheet each subtotal is what its rows above add up to, within
// the rounding of the two-decimal texts, and the total is the sum of the
// subtotals (each of the three texts rounded to the cent).
TEST_F(ListSheetsFileTest, TheDetailSheetsAddUp)
{
    FullDesign(w);
    const xlsxread::ReadBook book = ExportDesign();
    ASSERT_EQ(book.sheets.size(), 6u);
    auto amount = [](QString text) { return text.remove(u'$').remove(u',').toDouble(); };
    for (int sheet : {0, 2}) {
        SCOPED_TRACE(sheet + 1);
        const xlsxread::ReadSheet& s = book.sheets[std::size_t(sheet)];
        double materials = 0, labour = 0, other = 0, subtotals = 0;
        int rows = 0;
        for (int r = 2; r <= s.lastRow(); ++r) {
            const QString a = s.text(r, 1), b = s.text(r, 2), c = s.text(r, 3);
            const double e = amount(s.text(r, 5));
            if (a.isEmpty()) {  // a subtotal or the total
                if (c.trimmed() == "MATERIALS") {
                    EXPECT_NEAR(e, materials, 0.005 * rows);
                }
                if (c.trimmed() == "LABOR") {
                    EXPECT_NEAR(e, labour, 0.005 * rows);
                }
                if (c.trimmed() == "OTHER COSTS") {
                    EXPECT_NEAR(e, other, 0.005 * rows);
                }
                if (c.trimmed().startsWith("TOTAL")) EXPECT_NEAR(e, subtotals, 0.015);
                else subtotals += e;
                continue;
            }
            ++rows;
            const bool service = a == " 1 Lot";
            const bool otherGroup = service && QStringList{"Freight Costs", "Permit Costs", "Taxes", "Equipment Rentals",
                                                           "Service Contract", "Miscellaneous Costs"}
                                                   .contains(c);
            if (otherGroup) other += e;
            else if (service || b.startsWith("Speaker")) labour += e;
            else materials += e;
        }
        EXPECT_GT(materials, 0);
        EXPECT_GT(labour, 0);
        EXPECT_GT(other, 0);
    }
    // The reseller equipment sheet's total is the detail sheet's materials.
    const xlsxread::ReadSheet& detail = book.sheets[2];
    const xlsxread::ReadSheet& equip = book.sheets[5];
    int materialsRow = 0;
    for (int r = 2; r <= detail.lastRow(); ++r)
        if (detail.text(r, 3) == CustomerMaterialsText()) materialsRow = r;
    ASSERT_GT(materialsRow, 0);
    EXPECT_EQ(equip.text(equip.lastRow(), 5), detail.text(materialsRow, 5));
}

// Texts a catalogue, a rack or door choice or a client name may hold.
std::vector<QString> HostileTexts()
{
    return {
        QStringLiteral("=HYPERLINK(\"http://example.invalid\",\"Click\")"),
        QStringLiteral("=1+1"),
        QStringLiteral("+1"),
        QStringLiteral("-1"),
        QStringLiteral("@A1"),
        QStringLiteral("=cmd|' /C calc'!A0"),
        QStringLiteral("00123"),
        QStringLiteral("\"double\" and 'single' quotes"),
        QStringLiteral("<b>bold</b> & &amp; ]]>"),
        QStringLiteral("Caf\u00e9 M\u00fcller \u2014 \u65e5\u672c\u8a9e"),
        QString::fromUtf8("\xF0\x9F\x8E\xB5 notes"),
        QStringLiteral("_x0041_ escape-like"),
        QStringLiteral("  blanks  "),
        QString(5000, QChar(0x00E9)),
    };
}

// Every model and name of the design is hostile: the file holds exactly the
// texts the writers wrote, every one as text, none as a formula.
TEST_F(ListSheetsFileTest, HostileTextsComeBackLiterally)
{
    FullDesign(w);
    const std::vector<QString> hostile = HostileTexts();
    std::size_t k = 0;
    auto next = [&] { return hostile[k++ % hostile.size()]; };
    auto spoil = [&](auto& table, int rows) {
        for (int i = 1; i <= rows; ++i) {
            table[i].model = next();
            table[i].Name = next();
        }
    };
    spoil(cat.GenTable, cat.GenRows);
    spoil(cat.AmpTable, cat.AmpRows);
    spoil(cat.PanelTable, cat.PanelRows);
    spoil(cat.ZoneCtrlTable, cat.ZoneCtrlRows);
    spoil(cat.MiscTable, 11);
    spoil(cat.SpkrTable, cat.SpkrRows);
    spoil(cat.MonitorTable, cat.MonitorRows);
    w.RackModel = next();
    w.RackName = next();
    w.DoorModel = next();
    w.DoorName = next();
    w.ClientData[1] = next();

    const xlsxread::ReadBook book = ExportDesign();
    ASSERT_EQ(book.sheets.size(), 6u);

    // The same rows on the recording workbook: what the writers wrote.
    RecordingWorkbook written;
    int step = 0;
    SetUpSheets(written, step);
    const ListRows rows = RowsFromCostTable(t, w, cat, QStringLiteral("$"));
    EXPECT_FALSE(WriteCustomerSheet(written, store::ListDetail, rows));
    EXPECT_FALSE(WriteCustomerSheet(written, store::ListShort, rows));
    EXPECT_FALSE(WriteResellerSheet(written, store::ListDetail, rows));
    EXPECT_FALSE(WriteResellerSheet(written, store::ListShort, rows));
    EXPECT_FALSE(WriteCustomerEquipSheet(written, rows));
    EXPECT_FALSE(WriteResellerEquipSheet(written, rows));

    int hostileCells = 0;
    for (int sheet = 1; sheet <= 6; ++sheet) {
        SCOPED_TRACE(sheet);
        const xlsxread::ReadSheet& got = book.sheets[std::size_t(sheet - 1)];
        std::size_t nonEmpty = 0;
        for (const auto& [rc, cell] : written.at(sheet).cells) {
            if (cell.text.isEmpty()) {
                EXPECT_FALSE(got.has(rc.first, rc.second));
                continue;
            }
            ++nonEmpty;
            ASSERT_TRUE(got.has(rc.first, rc.second)) << rc.first << "," << rc.second;
            const xlsxread::ReadCell& c = got.cells.at(rc);
            EXPECT_TRUE(c.text == cell.text) << rc.first << "," << rc.second;
            EXPECT_EQ(c.type, "s");
            EXPECT_FALSE(c.formula);
            if (std::find(hostile.begin(), hostile.end(), cell.text) != hostile.end()) ++hostileCells;
        }
        EXPECT_EQ(got.cells.size(), nonEmpty);
    }
    EXPECT_GT(hostileCells, 100);
    // The rack and door texts reached the sheets as they were.
    for (const QString& text : {w.RackModel, w.RackName, w.DoorModel, w.DoorName}) {
        bool found = false;
        for (const auto& [rc, cell] : book.sheets[0].cells) found = found || cell.text == text;
        EXPECT_TRUE(found) << text.left(40).toStdString();
    }
}

} // namespace
