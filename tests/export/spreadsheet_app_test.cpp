// The workbook opened by a real spreadsheet application: LibreOffice,
// headless, converts every sheet of the full design's workbook and of the
// one with nothing priced to CSV, each cell as the spreadsheet shows it and
// every text cell quoted. Every sheet reads exactly as the golden
// transcripts, the amounts are numbers to the spreadsheet (unquoted), and
// the spreadsheet's values add up to the totals the sheets show.
//
// The test is skipped, saying so, only when soffice is not installed
// (Debian: libreoffice-calc-nogui; tools/setup.sh installs it). LibreOffice
// runs once for both workbooks, with a profile of its own in a temporary
// folder, so tests running side by side do not share one.
#include "priced_designs.h"

#include "costing/equipment_walk.h"
#include "costing/money.h"
#include "export/xlsx_workbook.h"
#include "platform/numbers.h"
#include "store/store.h"
#include "support/golden.h"
#include "support/sample_projects.h"
#include "support/shown_sums.h"
#include "support/office_convert.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <map>
#include <utility>
#include <vector>

using namespace exporting;
using namespace exporttest;

namespace {

// Tab between fields (no cell of the designs holds one, so only a text cell
// is ever quoted), '"' around texts, UTF-8, from line 1, English, text cells
// all quoted, cells as shown, every sheet to a file of its own.
const QString CsvFilter = testsupport::OfficeCsvFilter(9, true);
// The same with each number cell's value as the spreadsheet holds it (what
// its own SUM adds), not as shown.
const QString CsvValuesFilter = testsupport::OfficeCsvFilter(9, false);

// How long one conversion may take on a busy machine.
constexpr int ConversionMs = 240000;

using Grid = std::map<std::pair<int, int>, QString>;  // (row, col) -> text

// The sheets of a golden transcript (tests/data/export/<name>.txt), by name.
std::vector<std::pair<QString, Grid>> GoldenSheets(const QString& name)
{
    static const QRegularExpression sheetLine(QStringLiteral("^sheet [0-9]+ \"([^\"]*)\""));
    static const QRegularExpression cellLine(QStringLiteral("^([A-E])([0-9]+) (bold )?\"(.*)\"$"));
    std::vector<std::pair<QString, Grid>> sheets;
    const QString text =
        QString::fromUtf8(testsupport::ReadFileBytes(testsupport::DataPath(QStringLiteral("export/") + name + ".txt")));
    for (const QString& line : text.split(u'\n')) {
        if (const auto m = sheetLine.match(line); m.hasMatch()) {
            sheets.push_back({m.captured(1), {}});
        } else if (const auto c = cellLine.match(line); c.hasMatch() && !sheets.empty()) {
            sheets.back().second[{c.captured(2).toInt(), c.captured(1)[0].unicode() - u'A' + 1}] = c.captured(4);
        }
    }
    return sheets;
}

struct Field {
    QString text;
    bool quoted = false;
};
using CsvRows = std::vector<std::vector<Field>>;

// A CSV file: fields between tabs, "..." with "" for a quote.
CsvRows ParseCsv(const QString& csv)
{
    CsvRows rows(1, std::vector<Field>(1));
    bool inQuotes = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv[i];
        Field& f = rows.back().back();
        if (inQuotes) {
            if (c == u'"' && i + 1 < csv.size() && csv[i + 1] == u'"') {
                f.text += u'"';
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                f.text += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
            f.quoted = true;
        } else if (c == u'\t') {
            rows.back().emplace_back();
        } else if (c == u'\n') {
            rows.emplace_back(1);
        } else if (c != u'\r') {
            f.text += c;
        }
    }
    if (rows.back().size() == 1 && rows.back()[0].text.isEmpty() && !rows.back()[0].quoted) rows.pop_back();
    return rows;
}

// An amount as the spreadsheet shows it ("$1,790.10", ".50") in cents.
long long Cents(QString shown)
{
    shown.remove(u'$').remove(u',');
    const qsizetype dot = shown.indexOf(u'.');
    EXPECT_TRUE(dot >= 0 && shown.size() - dot == 3) << shown.toStdString();
    const bool negative = shown.startsWith(u'-');
    const long long whole = shown.left(dot).remove(u'-').toLongLong();
    const long long cents = whole * 100 + shown.mid(dot + 1).toLongLong();
    return negative ? -cents : cents;
}

class SpreadsheetAppTest : public PricedDesignTest {
protected:
    // Converts the workbooks (stems without ".xlsx") in `folder`; true when
    // LibreOffice finished without an error.
    bool Convert(const QString& folder, const QStringList& stems, const QString& filter = CsvFilter)
    {
        QStringList files;
        for (const QString& s : stems) files << folder + u'/' + s + QStringLiteral(".xlsx");
        const QString why = testsupport::OfficeConvert(files, filter, folder, folder + QStringLiteral("/profile"),
                                                       ConversionMs);
        EXPECT_EQ(why, "");
        return why.isEmpty();
    }

    QString soffice = testsupport::OfficeProgram();
};

TEST_F(SpreadsheetAppTest, EverySheetReadsAsTheGoldenTextsAndTheAmountsAddUp)
{
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice is not installed (Debian package libreoffice-calc-nogui): "
                                           "the workbook was not opened in a spreadsheet application";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    struct Design {
        QString stem, golden;
        bool full;
        int numbers;  // cells the spreadsheet holds as numbers (as in list_sheets_file_test)
    };
    const Design designs[] = {{"full", "full_design", true, 307}, {"empty", "nothing_priced", false, 5}};
    std::map<QString, xlsxread::ReadBook> books;
    for (const Design& d : designs) {
        if (d.full) FullDesign(w);
        else w = costing_test::EmptyDesign();
        const QString path = ExportDesignFile(d.stem);
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(QFile::copy(path, work.path() + u'/' + d.stem + QStringLiteral(".xlsx")));
        books[d.stem] = xlsxread::ReadXlsx(path);
        ASSERT_TRUE(books[d.stem].ok()) << books[d.stem].error.toStdString();
    }
    ASSERT_TRUE(Convert(work.path(), {"full", "empty"}));

    for (const Design& d : designs) {
        SCOPED_TRACE(d.golden.toStdString());
        int numbers = 0;
        const auto golden = GoldenSheets(d.golden);
        ASSERT_EQ(golden.size(), 6u);
        for (std::size_t s = 0; s < golden.size(); ++s) {
            const auto& [name, expected] = golden[s];
            SCOPED_TRACE(name.toStdString());
            const QString csvPath = work.path() + u'/' + d.stem + u'-' + name + QStringLiteral(".csv");
            QFile f(csvPath);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << csvPath.toStdString();
            const CsvRows rows = ParseCsv(QString::fromUtf8(f.readAll()));
            const xlsxread::ReadSheet& written = books[d.stem].sheets[s];

            int lastRow = 0;
            for (const auto& [rc, text] : expected) lastRow = std::max(lastRow, rc.first);
            EXPECT_EQ(int(rows.size()), lastRow);
            std::map<int, long long> amounts;  // column E of the rows, in cents
            for (int r = 1; r <= std::max(lastRow, int(rows.size())); ++r) {
                const std::vector<Field> none;
                const std::vector<Field>& row = r <= int(rows.size()) ? rows[std::size_t(r - 1)] : none;
                EXPECT_LE(row.size(), 5u) << "row " << r;
                for (int c = 1; c <= 5; ++c) {
                    const auto it = expected.find({r, c});
                    const QString want = it == expected.end() ? QString() : it->second;
                    const Field got = c <= int(row.size()) ? row[std::size_t(c - 1)] : Field{};
                    EXPECT_EQ(got.text, want) << "R" << r << "C" << c;
                    if (want.isEmpty()) continue;
                    // A number to the spreadsheet is not quoted; the file
                    // holds a number there.
                    const bool number = written.cells.count({r, c}) &&
                                        written.cells.at({r, c}).kind == xlsxread::Kind::Number;
                    EXPECT_EQ(!got.quoted, number) << "R" << r << "C" << c << " " << want.toStdString();
                    if (!got.quoted) ++numbers;
                    if (c == 5 && !got.quoted) amounts[r] = Cents(got.text);
                }
            }

            // The detail sheets: the extended amounts of the equipment and
            // wiring rows add up to the materials subtotal, to the cent.
            const bool customerDetail = name == QStringLiteral("Customer Detail List");
            if (d.full && (customerDetail || name == QStringLiteral("Reseller Detail List"))) {
                long long materials = 0, subtotal = -1;
                int lines = 0;
                for (const auto& [r, cents] : amounts) {
                    const QString a = expected.count({r, 1}) ? expected.at({r, 1}) : QString();
                    const QString b = expected.count({r, 2}) ? expected.at({r, 2}) : QString();
                    if (a.isEmpty() && expected.at({r, 3}) == CustomerMaterialsText()) subtotal = cents;
                    else if (!a.isEmpty() && a != QStringLiteral(" 1 Lot") && !b.startsWith(QStringLiteral("Speaker"))) {
                        materials += cents;
                        ++lines;
                    }
                }
                EXPECT_EQ(lines, 22);
                ASSERT_GT(subtotal, 0);
                EXPECT_EQ(materials, subtotal) << (customerDetail ? "customer" : "reseller");
            }

            // The reseller equipment sheet: its extended costs add up to its
            // total, the reseller's materials.
            if (d.full && name == QStringLiteral("Reseller Equipment List")) {
                ASSERT_GE(amounts.size(), 3u);
                long long sum = 0;
                for (auto it = amounts.begin(); std::next(it) != amounts.end(); ++it) sum += it->second;
                EXPECT_EQ(sum, amounts.rbegin()->second);
                EXPECT_EQ(amounts.rbegin()->second, 4722200);
            }
        }
        EXPECT_EQ(numbers, d.numbers);
    }
}

// ---- The sample projects' workbooks -------------------------------------------------

using testsupport::SumGroupOf;
using testsupport::SumKind;

std::optional<SumKind> SumOfSheetLabel(const QString& label)
{
    if (label == CustomerMaterialsText()) return SumKind::Materials;
    if (label == CustomerLaborText() || label == ResellerLaborText()) return SumKind::Labour;
    if (label == CustomerOtherText() || label == ResellerOtherText()) return SumKind::Other;
    if (label == TotalPriceText() || label == TotalCostText() || label == EquipmentTotalCostText())
        return SumKind::Total;
    return std::nullopt;
}

// The walked rows a sheet lists, by sheet position (0-based).
std::vector<costing::ListRow> SheetRows(std::size_t sheet)
{
    const bool customer = sheet == 0 || sheet == 1 || sheet == 4;
    std::vector<costing::ListRow> rows = costing::WalkRows(
        costing::Costs(), store::Wk(), store::Cat(), customer ? costing::Side::Customer : costing::Side::Reseller);
    if (sheet >= 4)  // the equipment sheets: equipment and wiring
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [](const costing::ListRow& r) {
                                      return r.kind == costing::RowKind::InstallLabor ||
                                             r.kind == costing::RowKind::Service;
                                  }),
                   rows.end());
    return rows;
}

// The sample loaded, priced as the System Costs window prices it and saved
// to a workbook in `folder` as <stem>.xlsx.
QString ExportSample(testsupport::Sample s, const QString& folder, const QString& stem, Opener& opener,
                     const std::optional<costing::Tax>& tax = std::nullopt)
{
    if (!testsupport::LoadSample(s)) return {};
    if (tax) costing::SetSettingsTax(tax);  // Default Data's tax of the loaded project's data folder
    store::Run().CurrencySymbol = QStringLiteral("$");
    store::CopyToEditBuffer();
    if (!costing::PriceEditBuffer().ok) return {};
    ExportSettings settings;
    settings.folder = folder;
    settings.baseName = stem;
    settings.when = SomeTime();
    settings.open = opener.fn();
    const ExportResult r = ExportLists(ProjectListRows(), settings);
    EXPECT_TRUE(r.messages.empty());
    if (r.failed || r.path.isEmpty()) return {};
    const QString path = folder + u'/' + stem + QStringLiteral(".xlsx");
    QFile::remove(path);
    return QFile::copy(r.path, path) ? path : QString();
}

// Every sheet of both samples' workbooks: the amounts of the lines add up to
// every subtotal and total the sheet shows, read from the file; and in the
// spreadsheet application the values it holds add up the same, so its own
// SUM of a column gives the total the sheet shows.
TEST_F(SpreadsheetAppTest, TheSampleWorkbooksAddUpInTheFileAndInTheSpreadsheet)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const std::pair<testsupport::Sample, QString> samples[] = {{testsupport::Sample::LargeDesign, "large"},
                                                               {testsupport::Sample::SmallRack, "small"}};
    // The walked rows of each sheet, and the total of each side's lines.
    std::map<QString, std::vector<std::vector<costing::ListRow>>> rowsOf;
    for (const auto& [sample, stem] : samples) {
        SCOPED_TRACE(stem.toStdString());
        const QString path = ExportSample(sample, work.path(), stem, opener);
        ASSERT_FALSE(path.isEmpty());
        for (std::size_t sheet = 0; sheet < 6; ++sheet) rowsOf[stem].push_back(SheetRows(sheet));

        const xlsxread::ReadBook book = xlsxread::ReadXlsx(path);
        ASSERT_TRUE(book.ok()) << book.error.toStdString();
        // the six lists, then the samples' arrays' predicted levels
        ASSERT_EQ(book.sheets.size(), 7u);
        EXPECT_EQ(book.sheets[6].name, QStringLiteral("Predicted Levels"));
        std::map<std::size_t, std::optional<int64_t>> detailTotal;
        for (std::size_t sheet : {0u, 2u, 1u, 3u, 5u}) {
            SCOPED_TRACE(sheet);
            const xlsxread::ReadSheet& sh = book.sheets[sheet];
            const auto& rows = rowsOf[stem][sheet];
            testsupport::ShownList list;
            int line = 0;
            int lastRow = 0;
            for (const auto& [rc, cell] : sh.cells) lastRow = std::max(lastRow, rc.first);
            for (int r = 2; r <= lastRow; ++r) {
                if (!sh.has(r, 5)) continue;
                const xlsxread::ReadCell& e = sh.cells.at({r, 5});
                const bool amount = e.kind == xlsxread::Kind::Number;
                const QString shown = amount ? platform::Format(e.value, QStringLiteral("0.00")) : QString();
                if (sh.has(r, 1) && !sh.text(r, 1).isEmpty()) {
                    if (amount && line < int(rows.size())) list.Line(SumGroupOf(rows[std::size_t(line)]), shown);
                    ++line;
                } else if (const auto kind = SumOfSheetLabel(sh.text(r, 3)); kind && amount) {
                    list.Sum(*kind, shown);
                }
            }
            EXPECT_EQ(line, int(rows.size()));
            if (sheet == 1 || sheet == 3) {  // the short sheets: the detail sheet's total
                EXPECT_EQ(list.Lines(), 0);
                EXPECT_EQ(list.Shown(SumKind::Total), detailTotal[sheet - 1]);
            } else {
                list.ExpectAddsUp(sheet != 5);
                EXPECT_GT(list.Lines(), 3);
                detailTotal[sheet] = list.Shown(SumKind::Total);
            }
        }
    }

    if (soffice.isEmpty()) GTEST_SKIP() << "soffice is not installed (Debian package libreoffice-calc-nogui): "
                                           "the sample workbooks were read from the files only";
    ASSERT_TRUE(Convert(work.path(), {"large", "small"}, CsvValuesFilter));
    const QString names[] = {"Customer Detail List", "Customer Short List", "Reseller Detail List",
                             "Reseller Short List", "Customer Equipment List", "Reseller Equipment List"};
    for (const auto& [sample, stem] : samples) {
        for (std::size_t sheet : {0u, 2u, 5u}) {
            SCOPED_TRACE((stem + u' ' + names[sheet]).toStdString());
            QFile f(work.path() + u'/' + stem + u'-' + names[sheet] + QStringLiteral(".csv"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            const CsvRows csv = ParseCsv(QString::fromUtf8(f.readAll()));
            const auto& rows = rowsOf[stem][sheet];
            std::map<SumKind, double> lines, sums;
            std::size_t line = 0;
            for (std::size_t r = 1; r < csv.size(); ++r) {
                const auto& row = csv[r];
                if (row.size() < 5) continue;
                const Field& e = row[4];
                if (e.quoted || e.text.isEmpty()) continue;  // a text, not a number
                bool ok = false;
                const double v = e.text.toDouble(&ok);
                ASSERT_TRUE(ok) << e.text.toStdString();
                if (!row[0].text.isEmpty()) {
                    ASSERT_LT(line, rows.size());
                    lines[SumGroupOf(rows[line++])] += v;
                    lines[SumKind::Total] += v;
                } else if (const auto kind = SumOfSheetLabel(row[2].text)) {
                    sums[*kind] = v;
                }
            }
            EXPECT_EQ(line, rows.size());
            ASSERT_TRUE(sums.count(SumKind::Total));
            for (const auto& [kind, value] : sums)
                EXPECT_NEAR(lines[kind], value, 0.001) << testsupport::SumName(kind);
        }
    }
}

} // namespace

namespace {

// The row of a sheet whose column C reads `label` (blanks around it aside); 0 when none.
int AppRowLabelled(const xlsxread::ReadSheet& sh, const QString& label)
{
    for (const auto& [rc, cell] : sh.cells)
        if (rc.second == 3 && cell.text.trimmed() == label) return rc.first;
    return 0;
}

// The tax line of the customer sheets: a formula over the total's cell that
// the file stores with its result, and that the spreadsheet computes.
TEST_F(SpreadsheetAppTest, TheTaxRowsComputeFromTheCustomerTotal)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString path = ExportSample(testsupport::Sample::LargeDesign, work.path(), "taxed", opener,
                                      costing::Tax{QStringLiteral("VAT"), 17.5});
    ASSERT_FALSE(path.isEmpty());
    const double total = costing::Costs().TotalPrice;
    const double tax = costing::TaxAmount(total, 17.5);
    ASSERT_GT(tax, 0);

    const xlsxread::ReadBook book = xlsxread::ReadXlsx(path);
    ASSERT_TRUE(book.ok()) << book.error.toStdString();
    for (std::size_t sheet : {0u, 1u}) {
        SCOPED_TRACE(sheet);
        const xlsxread::ReadSheet& sh = book.sheets[sheet];
        const int totalRow = AppRowLabelled(sh, "TOTAL PRICE");
        ASSERT_GT(totalRow, 0);
        EXPECT_EQ(AppRowLabelled(sh, "VAT 17.5 %"), totalRow + 1);
        EXPECT_EQ(AppRowLabelled(sh, "GRAND TOTAL"), totalRow + 2);
        const xlsxread::ReadCell& t = sh.cells.at({totalRow, 5});
        const xlsxread::ReadCell& x = sh.cells.at({totalRow + 1, 5});
        const xlsxread::ReadCell& g = sh.cells.at({totalRow + 2, 5});
        EXPECT_FALSE(t.formula);
        EXPECT_TRUE(x.formula);
        EXPECT_TRUE(g.formula);
        // a formula's stored result, for readers that do not compute
        EXPECT_DOUBLE_EQ(x.text.toDouble(), tax);
        EXPECT_NEAR(g.text.toDouble(), t.value + tax, 1e-9);
        EXPECT_EQ(x.numberFormat, t.numberFormat) << "shown as the total is";
        int last = 0;
        for (const auto& [rc, cell] : sh.cells) last = std::max(last, rc.first);
        EXPECT_EQ(last, totalRow + 2) << "the grand total closes the sheet";
    }
    for (std::size_t sheet : {2u, 3u, 4u, 5u}) {
        for (const auto& [rc, cell] : book.sheets[sheet].cells) {
            EXPECT_FALSE(cell.text.contains("VAT")) << sheet;
            EXPECT_FALSE(cell.formula) << sheet;
        }
    }

    // A formula whose stored result is wrong on purpose: the spreadsheet
    // shows what it computes, not what the file stored.
    {
        XlsxWorkbook probe(work.path() + QStringLiteral("/probe.xlsx"));
        Sheet& s = probe.addSheet(QStringLiteral("Probe"));
        s.writeNumber(1, 5, NumberCell{1234.5, QStringLiteral("0.00"), QStringLiteral("1234.50"), QString()});
        s.writeNumber(2, 5, NumberCell{0, QStringLiteral("0.00"), QStringLiteral(".00"), QStringLiteral("=ROUND(E1*17.5/100,2)")});
        probe.close();
    }

    if (soffice.isEmpty()) GTEST_SKIP() << "soffice is not installed (Debian package libreoffice-calc-nogui): "
                                           "the workbook was read from the file only";
    // LibreOffice keeps a workbook's stored results unless told to compute
    // every formula on loading: its profile says so.
    ASSERT_TRUE(QDir().mkpath(work.path() + QStringLiteral("/profile/user")));
    QFile xcu(work.path() + QStringLiteral("/profile/user/registrymodifications.xcu"));
    ASSERT_TRUE(xcu.open(QIODevice::WriteOnly));
    xcu.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
              "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
              "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\">"
              "<prop oor:name=\"OOXMLRecalcMode\" oor:op=\"fuse\"><value>0</value></prop></item>\n"
              "</oor:items>\n");
    xcu.close();
    ASSERT_TRUE(Convert(work.path(), {"taxed", "probe"}, CsvValuesFilter));
    QFile probe(work.path() + QStringLiteral("/probe-Probe.csv"));  // one file a sheet
    ASSERT_TRUE(probe.open(QIODevice::ReadOnly));
    const CsvRows p = ParseCsv(QString::fromUtf8(probe.readAll()));
    ASSERT_GE(p.size(), 2u);
    ASSERT_GE(p[1].size(), 5u);
    EXPECT_EQ(p[1][4].text.toDouble(), 216.04) << "LibreOffice computes the formula";

    for (const char* name : {"Customer Detail List", "Customer Short List"}) {
        SCOPED_TRACE(name);
        QFile f(work.path() + QStringLiteral("/taxed-") + QLatin1String(name) + QStringLiteral(".csv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const CsvRows csv = ParseCsv(QString::fromUtf8(f.readAll()));
        ASSERT_GE(csv.size(), 3u);
        const auto& totalRow = csv[csv.size() - 3];
        const auto& taxRow = csv[csv.size() - 2];
        const auto& grandRow = csv[csv.size() - 1];
        ASSERT_GE(grandRow.size(), 5u);
        EXPECT_EQ(totalRow[2].text.trimmed(), "TOTAL PRICE");
        EXPECT_EQ(taxRow[2].text.trimmed(), "VAT 17.5 %");
        EXPECT_EQ(grandRow[2].text.trimmed(), "GRAND TOTAL");
        EXPECT_FALSE(taxRow[4].quoted);
        EXPECT_FALSE(grandRow[4].quoted);
        EXPECT_NEAR(taxRow[4].text.toDouble(), tax, 1e-9);
        EXPECT_NEAR(grandRow[4].text.toDouble(), totalRow[4].text.toDouble() + tax, 1e-6);
    }
}

} // namespace
