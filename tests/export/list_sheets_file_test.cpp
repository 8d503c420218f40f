// The six lists of a priced design written to a real file and read back:
// every cell of every sheet against a golden transcript (a number cell as
// the spreadsheet shows it through its format), each cell's kind, value and
// format, and hostile texts of the catalogue and the project that come back
// as they were.
#include "priced_designs.h"

#include "export/sheet_texts.h"
#include "support/golden.h"
#include "support/number_format.h"
#include "units/units.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

using namespace exporting;
using namespace exporttest;

namespace {

QString ColumnLetter(int col) { return QString(QChar(u'A' + col - 1)); }

// What a spreadsheet shows in a cell: a number through its format code.
QString Shown(const xlsxread::ReadCell& cell)
{
    if (cell.kind != xlsxread::Kind::Number) return cell.text;
    QString error;
    const QString shown = testsupport::ShownNumber(cell.value, cell.numberFormat, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString() << " in " << cell.numberFormat.toStdString();
    return shown;
}

// The whole workbook as text: the active sheet, then per sheet its name,
// whether it is selected, its selected cell, column widths and every cell as
// it is shown.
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
                       .arg(cell.bold ? QStringLiteral("bold ") : QString(), Shown(cell));
            if (cell.type != QLatin1String("s") && cell.kind != xlsxread::Kind::Number)
                out += QStringLiteral(" type=%1").arg(cell.type);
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

class ListSheetsFileTest : public PricedDesignTest {};

TEST_F(ListSheetsFileTest, EveryCellOfAFullDesign)
{
    FullDesign(w);
    const xlsxread::ReadBook book = ExportDesign();
    ASSERT_EQ(book.sheets.size(), 6u);
    ExpectGolden(Transcript(book), QStringLiteral("full_design"));
}

// The same design in a metric project: the wiring rows in metres and per
// metre (the transcript beside the imperial one), every other cell as there.
TEST_F(ListSheetsFileTest, EveryCellOfAFullDesignInMetres)
{
    FullDesign(w);
    units::SetProjectSystem(w, units::System::Metric);
    const xlsxread::ReadBook book = ExportDesign();
    ASSERT_EQ(book.sheets.size(), 6u);
    ExpectGolden(Transcript(book), QStringLiteral("full_design_metric"));
}

// Nothing priced: the headings, and the total rows of $.00.
TEST_F(ListSheetsFileTest, EveryCellOfADesignWithNothingPriced)
{
    w = costing_test::EmptyDesign();
    const xlsxread::ReadBook book = ExportDesign();
    ASSERT_EQ(book.sheets.size(), 6u);
    ExpectGolden(Transcript(book), QStringLiteral("nothing_priced"));
}

// The kind a cell of the test designs must have, told from the text it
// shows: a quantity, an amount or a money total is a number (none of the
// designs' descriptions, models or labels reads as a number), held with the
// value the text shows and the format code of its kind of text.
struct Expected {
    bool number = false;
    double value = 0;
    QString format;
};

Expected ExpectedCell(const QString& text)
{
    static const QRegularExpression quantity(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression amount(QStringLiteral("^-?[0-9]*\\.[0-9][0-9]$"));
    static const QRegularExpression perFoot(QStringLiteral("^-?[0-9]+\\.[0-9][0-9][0-9]$"));
    static const QRegularExpression money(QStringLiteral("^\\$-?[0-9]{0,3}(,[0-9]{3})*\\.[0-9][0-9]$"));
    Expected e;
    QString plain = text;
    if (quantity.match(text).hasMatch()) e.format = QStringLiteral("0");
    else if (amount.match(text).hasMatch()) e.format = QStringLiteral("####.00");
    else if (perFoot.match(text).hasMatch()) e.format = QStringLiteral("#0.000");
    else if (money.match(text).hasMatch()) {
        e.format = QStringLiteral("\"$\"#,###,###.00;\"$\"-#,###,###.00");
        plain.remove(u'$').remove(u',');
    } else return e;
    e.number = true;
    bool ok = false;
    e.value = plain.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return e;
}

// Every cell of both designs: the kind its text asks for, the exact value
// the text shows, the format code that shows it, and text cells as shared
// strings, never formulas.
TEST_F(ListSheetsFileTest, EveryCellHasTheKindValueAndFormatOfItsText)
{
    struct Case {
        const char* name;
        bool full;
        int numbers;  // number cells in the workbook
    };
    // Full: every quantity but the services' " 1 Lot", the amounts of the
    // two detail sheets and the reseller equipment sheet, the subtotals and
    // the totals; nothing priced: the five totals of $.00.
    for (const Case& c : {Case{"full design", true, 307}, Case{"nothing priced", false, 5}}) {
        SCOPED_TRACE(c.name);
        if (c.full) FullDesign(w);
        else w = costing_test::EmptyDesign();
        const xlsxread::ReadBook book = ExportDesign();
        ASSERT_EQ(book.sheets.size(), 6u);
        int numbers = 0, texts = 0;
        for (const xlsxread::ReadSheet& sheet : book.sheets) {
            SCOPED_TRACE(sheet.name.toStdString());
            for (const auto& [rc, cell] : sheet.cells) {
                SCOPED_TRACE(QStringLiteral("R%1C%2").arg(rc.first).arg(rc.second).toStdString());
                const QString shown = Shown(cell);
                const Expected e = ExpectedCell(shown);
                EXPECT_FALSE(cell.formula);
                if (!e.number) {
                    ++texts;
                    EXPECT_EQ(cell.kind, xlsxread::Kind::Text);
                    EXPECT_EQ(cell.type, "s");
                    continue;
                }
                ++numbers;
                ASSERT_EQ(cell.kind, xlsxread::Kind::Number) << shown.toStdString();
                EXPECT_EQ(cell.value, e.value) << shown.toStdString();
                EXPECT_EQ(cell.numberFormat, e.format);
                EXPECT_FALSE(cell.bold);
            }
        }
        EXPECT_GT(texts, 0);
        EXPECT_EQ(numbers, c.numbers);
    }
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
                if (c.trimmed().startsWith("TOTAL")) {
                    EXPECT_NEAR(e, subtotals, 0.015);
                }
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
            EXPECT_FALSE(c.formula);
            const bool isHostile = std::find(hostile.begin(), hostile.end(), cell.text) != hostile.end();
            if (isHostile) ++hostileCells;
            if (cell.number) {
                // The sheets' own amounts; no text of the catalogue or the
                // project becomes a number.
                EXPECT_FALSE(isHostile) << rc.first << "," << rc.second;
                EXPECT_EQ(c.kind, xlsxread::Kind::Number);
                EXPECT_EQ(Shown(c), cell.text) << rc.first << "," << rc.second;
                continue;
            }
            EXPECT_EQ(c.kind, xlsxread::Kind::Text);
            EXPECT_TRUE(c.text == cell.text) << rc.first << "," << rc.second;
            EXPECT_EQ(c.type, "s");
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
