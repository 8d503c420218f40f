// The workbook as a real .xlsx file, read back: the six sheets' set-up, the
// rows, and texts that must come back exactly as they were given.
#include "export_fixture.h"
#include "support/comma_locale.h"

#include "export/xlsx_workbook.h"

#include <QProcess>
#include <QStandardPaths>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace workbook_file_test {

using namespace exporting;
using namespace exporttest;

namespace {

// Fixture for the tests that write a real workbook: each test gets its own temporary folder,
// removed with the fixture, and exportAndRead goes through the full export path and then parses
// the written file, so every check below sees what a spreadsheet would load.
class WorkbookFileTest : public ::testing::Test {
protected:
    // Exports `rows` into the temporary folder and reads the file back.
    xlsxread::ReadBook exportAndRead(const ListRows& rows)
    {
        // A fixed time from SomeTime() keeps anything in the workbook that depends on the export
        // time the same on every run.
        ExportSettings s;
        s.folder = dir.path();
        s.baseName = QStringLiteral("Office");
        s.when = SomeTime();
        s.open = opener.fn();
        result = ExportLists(rows, s);
        // gtest builds the streamed message only when the check fails, so messages.front() is read
        // only for a failed export.
        EXPECT_FALSE(result.failed) << result.messages.front().text.toStdString();
        // The path is read even after a failed export, so that book.ok() and its error also report
        // the failure.
        xlsxread::ReadBook book = xlsxread::ReadXlsx(result.path);
        EXPECT_TRUE(book.ok()) << book.error.toStdString();
        return book;
    }

    QTemporaryDir dir;
    Opener opener;
    // Kept after exportAndRead so a test can look at the path and messages of its last export.
    ExportResult result;
};

TEST_F(WorkbookFileTest, SixSheetsWithHeadingsWidthsSelectionAndActiveSheet)
{
    // SampleTables(3) gives each of the six sheets three rows whose cells read "s<sheet> r<row>
    // c<col>", as checked below, so a cell that lands on the wrong sheet, row or column shows up
    // at once.
    const Tables tables = SampleTables(3);
    const xlsxread::ReadBook book = exportAndRead(RowsOf(tables));
    ASSERT_EQ(book.sheets.size(), 6u);
    const QStringList names = {"Customer Detail List", "Customer Short List", "Reseller Detail List",
                               "Reseller Short List", "Customer Equipment List", "Reseller Equipment List"};
    const QStringList headings = {"Qty", "Model", "Description", "Unit Price", "Extended Price"};
    // Widths of columns A to E as read back from the file, compared exactly with EXPECT_DOUBLE_EQ.
    const double widths[] = {7, 17, 42, 12, 15};
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE(s);
        const xlsxread::ReadSheet& sh = book.sheets[std::size_t(s - 1)];
        EXPECT_EQ(sh.name, names[s - 1]);
        for (int c = 1; c <= 5; ++c) {
            EXPECT_EQ(sh.text(1, c), headings[c - 1]);
            EXPECT_TRUE(sh.bold(1, c));
            ASSERT_TRUE(sh.widths.count(c));
            EXPECT_DOUBLE_EQ(sh.widths.at(c), widths[c - 1]);
        }
        EXPECT_EQ(sh.widths.size(), 5u);  // no other column is formatted
        EXPECT_EQ(sh.activeCell, "E1");
        EXPECT_EQ(sh.selection, "E1");
        // Only the sixth sheet has its tab selected; this matches activeTab 5 below, which counts
        // sheets from 0.
        EXPECT_EQ(sh.tabSelected, s == 6);
        // The rows from row 2 down, plain, and nothing else on the sheet.
        std::size_t expected = 5;
        for (int n = 1; n <= 3; ++n) {
            for (int c = 1; c <= 5; ++c) {
                EXPECT_EQ(sh.text(n + 1, c), QStringLiteral("s%1 r%2 c%3").arg(s).arg(n).arg(c));
                EXPECT_FALSE(sh.bold(n + 1, c));
                ++expected;
            }
        }
        EXPECT_EQ(sh.cells.size(), expected);
        for (const auto& [rc, cell] : sh.cells) {
            // "s" is the shared-string cell type, so none of the sample texts came back as a
            // number or an inline string.
            EXPECT_EQ(cell.type, "s");
            EXPECT_FALSE(cell.formula);
        }
    }
    EXPECT_EQ(book.activeTab, 5);  // the reseller equipment list is the one shown
}

TEST_F(WorkbookFileTest, WithoutRowsEverySheetHasItsHeadingsOnly)
{
    // With no rows, each sheet holds only its five heading cells and its last row is 1.
    const xlsxread::ReadBook book = exportAndRead(ListRows{});
    ASSERT_EQ(book.sheets.size(), 6u);
    for (const auto& sh : book.sheets) {
        EXPECT_EQ(sh.cells.size(), 5u);
        EXPECT_EQ(sh.lastRow(), 1);
    }
}

// Texts a client name, a descriptor or a model may hold.
const QString LongText = QString(10000, QChar(0x00E9));  // é, 10000 times

// One text to round-trip; `what` only labels the failure trace.
struct Hostile {
    const char* what;
    QString text;
};

// Built once on first call. The texts begin with =, +, - or @, look like numbers, or hold XML
// specials, characters outside the first plane, tabs, CR/LF, control characters, NUL or Unicode
// non-characters.
const std::vector<Hostile>& HostileTexts()
{
    static const std::vector<Hostile> texts = {
        {"formula", QStringLiteral("=HYPERLINK(\"http://example.invalid\",\"Click\")")},
        {"sum", QStringLiteral("=1+1")},
        {"plus", QStringLiteral("+1")},
        {"minus", QStringLiteral("-1")},
        {"at", QStringLiteral("@A1")},
        {"dde", QStringLiteral("=cmd|' /C calc'!A0")},
        {"number", QStringLiteral("00123")},
        {"apostrophe", QStringLiteral("'leading apostrophe")},
        {"quotes", QStringLiteral("\"double\" and 'single' quotes")},
        {"markup", QStringLiteral("<b>bold</b> & &amp; ]]>")},
        {"non-ascii", QStringLiteral("Caf\u00e9 M\u00fcller \u2014 \u65e5\u672c\u8a9e \u0639\u0631\u0628\u064a")},
        {"astral", QString::fromUtf8("\xF0\x9F\x8E\xB5 notes \xF0\x9D\x84\x9E")},
        {"blanks", QStringLiteral("  leading and trailing  ")},
        {"one blank", QStringLiteral(" ")},
        {"tab and line feed", QStringLiteral("tab\there\nnext line")},
        {"carriage return", QStringLiteral("cr\r\nline")},
        {"escape-like", QStringLiteral("_x0041_ and _x000D_ and _X0042_")},
        {"control", QStringLiteral("bell\x07 and esc\x1b")},
        {"nul", QStringLiteral("before") + QChar(0) + QStringLiteral("after")},
        {"non-characters", QStringLiteral("a") + QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral("b")},
        {"long", LongText},
    };
    return texts;
}

TEST_F(WorkbookFileTest, HostileTextsComeBackLiterally)
{
    Tables t;
    for (const Hostile& h : HostileTexts()) {
        // Tables::sheets counts from 1 and book.sheets from 0, so sheet 1 here is book.sheets[0]
        // and sheet 6 is book.sheets[5]. Each text gets one row, in list order.
        t.sheets[1].push_back({{1, QStringLiteral("1")}, {2, h.text}, {3, h.text}});
        t.sheets[6].push_back({{3, h.text}});
    }
    const xlsxread::ReadBook book = exportAndRead(RowsOf(t));
    ASSERT_EQ(book.sheets.size(), 6u);
    // Row 1 holds the headings, so the first text is on row 2.
    int row = 2;
    for (const Hostile& h : HostileTexts()) {
        SCOPED_TRACE(h.what);
        // Pairs of (book sheet index from 0, column): the text in columns B and C of the first
        // sheet and column C of the last.
        for (const auto& [sheet, col] : {std::pair{0, 2}, std::pair{0, 3}, std::pair{5, 3}}) {
            const xlsxread::ReadSheet& sh = book.sheets[std::size_t(sheet)];
            ASSERT_TRUE(sh.has(row, col));
            const xlsxread::ReadCell& c = sh.cells.at({row, col});
            EXPECT_EQ(c.text, h.text);
            EXPECT_EQ(c.type, "s");  // a text cell, never a number or a formula
            EXPECT_FALSE(c.formula);
        }
        ++row;
    }
}

TEST_F(WorkbookFileTest, EmptyTextLeavesTheCellEmptyAndABlankStays)
{
    Tables t;
    // Sheet 3 of the tables is book.sheets[2]. An empty text must leave no cell at all, while a
    // single blank is a real text cell.
    t.sheets[3].push_back({{1, QString()}, {2, QStringLiteral(" ")}, {3, QStringLiteral("x")}});
    const xlsxread::ReadBook book = exportAndRead(RowsOf(t));
    ASSERT_EQ(book.sheets.size(), 6u);
    EXPECT_FALSE(book.sheets[2].has(2, 1));
    EXPECT_EQ(book.sheets[2].text(2, 2), " ");
    EXPECT_EQ(book.sheets[2].text(2, 3), "x");
}

// A text longer than a cell holds is cut at the cell's limit, counted as
// the spreadsheet counts (UTF-16 units), never inside a character.
TEST_F(WorkbookFileTest, OverlongTextsAreCutAtTheCellLimit)
{
    // One code point, two UTF-16 units; 20000 of them make 40000 units.
    const QString astral = QString::fromUtf8("\xF0\x9F\x8E\xB5");
    struct Case {
        const char* what;
        QString text;
        QString expected;
    };
    QString astrals;
    for (int i = 0; i < 20000; ++i) astrals += astral;
    const std::vector<Case> cases = {
        {"exactly the limit", QString(MaxCellChars, u'x'), QString(MaxCellChars, u'x')},
        {"one more", QString(MaxCellChars + 1, u'y'), QString(MaxCellChars, u'y')},
        {"far more", QString(100000, u'z'), QString(MaxCellChars, u'z')},
        {"astral", astrals, astrals.left(MaxCellChars - 1)},
    };
    Tables t;
    // Sheet 2 of the tables is book.sheets[1], read from row 2 in case order.
    for (const Case& c : cases) t.sheets[2].push_back({{3, c.text}});
    const xlsxread::ReadBook book = exportAndRead(RowsOf(t));
    ASSERT_EQ(book.sheets.size(), 6u);
    int row = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString got = book.sheets[1].text(row++, 3);
        // The sizes are compared first and the texts with EXPECT_TRUE, so a failure reports two
        // lengths instead of printing texts tens of thousands of characters long.
        EXPECT_EQ(got.size(), c.expected.size());
        EXPECT_TRUE(got == c.expected);
    }
}

TEST(XlsxCellText, EscapesWhatTheFileCannotCarryAsItIs)
{
    // A literal that already looks like an _xHHHH_ escape gets its underscore escaped as _x005F_,
    // so a reader does not decode it; _x41_ has only two hex digits and is left as it is.
    EXPECT_EQ(XlsxCellText(QStringLiteral("_x0041_")), "_x005F_x0041_");
    EXPECT_EQ(XlsxCellText(QStringLiteral("_x41_")), "_x41_");
    // CR is escaped as _x000D_, while tab and line feed go through unchanged.
    EXPECT_EQ(XlsxCellText(QStringLiteral("a\rb")), "a_x000D_b");
    EXPECT_EQ(XlsxCellText(QStringLiteral("a\tb\nc")), "a\tb\nc");
    // Escapes count against the limit of what is handed to the file.
    const std::string many = XlsxCellText(QString(10000, QChar(1)));
    EXPECT_EQ(many.size(), std::size_t(MaxCellChars / 7) * 7);
    // Plain texts as they are, up to the limit and cut there.
    EXPECT_EQ(XlsxCellText(QStringLiteral("Caf\u00e9 \u20ac 12, \"a\" <b>")), "Caf\xc3\xa9 \xe2\x82\xac 12, \"a\" <b>");
    EXPECT_EQ(XlsxCellText(QString()), "");
    EXPECT_EQ(XlsxCellText(QString(MaxCellChars, QChar(u'x'))), std::string(std::size_t(MaxCellChars), 'x'));
    EXPECT_EQ(XlsxCellText(QString(MaxCellChars + 1, QChar(u'x'))), std::string(std::size_t(MaxCellChars), 'x'));
    // A character beyond the first plane is one point, two units.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    EXPECT_EQ(XlsxCellText(QStringLiteral("a") + clef), "a\xf0\x9d\x84\x9e");
    // MaxCellChars - 1 x's plus the clef would be MaxCellChars + 1 units, so the clef is dropped
    // whole rather than split.
    EXPECT_EQ(XlsxCellText(QString(MaxCellChars - 1, QChar(u'x')) + clef), std::string(std::size_t(MaxCellChars - 1), 'x'));
}

TEST(XlsxWorkbookTest, DestroyedWithoutCloseWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("never.xlsx"));
    {
        XlsxWorkbook book(path);
        book.addSheet(QStringLiteral("One")).writeText(1, 1, QStringLiteral("x"));
    }
    // Only close() writes the file; the destructor alone leaves nothing on disk.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(XlsxWorkbookTest, CloseIntoAMissingFolderFails)
{
    QTemporaryDir dir;
    XlsxWorkbook book(dir.filePath(QStringLiteral("no/such/folder/x.xlsx")));
    book.addSheet(QStringLiteral("One"));
    EXPECT_THROW(book.close(), WorkbookError);
}

TEST(XlsxWorkbookTest, BadSheetPositionsAndNamesAreRefused)
{
    QTemporaryDir dir;
    XlsxWorkbook book(dir.filePath(QStringLiteral("x.xlsx")));
    book.addSheet(QStringLiteral("One"));
    // Sheet positions count from 1, so with one sheet only 1 is valid; the same holds for
    // activateSheet.
    EXPECT_THROW(book.sheet(0), platform::SubscriptError);
    EXPECT_THROW(book.sheet(2), platform::SubscriptError);
    EXPECT_THROW(book.activateSheet(2), platform::SubscriptError);
    EXPECT_THROW(book.addSheet(QStringLiteral("One")), WorkbookError);  // taken
    EXPECT_THROW(book.addSheet(QString(MaxSheetNameChars + 1, u'n')), WorkbookError);
    // Row 0 is refused: rows count from 1.
    EXPECT_THROW(book.sheet(1).writeText(0, 1, QStringLiteral("x")), WorkbookError);
}

// Number cells: the value as given, the format code of each (one cell
// format per code), a value no spreadsheet holds kept as its text.
TEST(XlsxWorkbookTest, NumberCellsKeepTheirValueAndFormat)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("n.xlsx"));
    // A money format with separate sections for positive and negative values, read back unchanged.
    const QString money = QStringLiteral("\"$\"#,###,###.00;\"$\"-#,###,###.00");
    {
        XlsxWorkbook book(path);
        Sheet& s = book.addSheet(QStringLiteral("One"));
        s.writeText(1, 1, QStringLiteral("Qty"), TextStyle::Bold);
        s.writeNumber(2, 1, {71, QStringLiteral("0"), QStringLiteral("71")});
        s.writeNumber(2, 4, {54.6, QStringLiteral("####.00"), QStringLiteral("54.60")});
        s.writeNumber(3, 4, {0, QStringLiteral("####.00"), QStringLiteral(".00")});
        s.writeNumber(2, 5, {0.162, QStringLiteral("#0.000"), QStringLiteral("0.162")});
        s.writeNumber(3, 5, {26499.95, money, QStringLiteral("$26,499.95")});
        // Infinity cannot be a number value in the file, so the cell holds the shown text "inf"
        // instead (checked at the end).
        s.writeNumber(4, 5, {std::numeric_limits<double>::infinity(), QStringLiteral("####.00"), QStringLiteral("inf")});
        // An empty format code reads back as "General".
        s.writeNumber(5, 5, {-0.25, QString(), QStringLiteral("-0.25")});
        EXPECT_THROW(s.writeNumber(0, 1, {1, QStringLiteral("0"), QStringLiteral("1")}), WorkbookError);
        // A 256-character format code is refused, so row 6 never gets a cell, as the last check
        // confirms.
        EXPECT_THROW(s.writeNumber(6, 1, {1, QString(256, u'0'), QStringLiteral("1")}), WorkbookError);
        book.close();
    }
    const xlsxread::ReadBook book = xlsxread::ReadXlsx(path);
    ASSERT_TRUE(book.ok()) << book.error.toStdString();
    const xlsxread::ReadSheet& s = book.sheets.at(0);
    struct Case {
        int row, col;
        double value;
        QString format;
    };
    for (const Case& c : {Case{2, 1, 71, "0"}, Case{2, 4, 54.6, "####.00"}, Case{3, 4, 0, "####.00"},
                          Case{2, 5, 0.162, "#0.000"}, Case{3, 5, 26499.95, money}, Case{5, 5, -0.25, "General"}}) {
        SCOPED_TRACE(QStringLiteral("R%1C%2").arg(c.row).arg(c.col).toStdString());
        ASSERT_TRUE(s.has(c.row, c.col));
        const xlsxread::ReadCell& cell = s.cells.at({c.row, c.col});
        EXPECT_EQ(cell.kind, xlsxread::Kind::Number);
        EXPECT_EQ(cell.value, c.value);
        EXPECT_EQ(cell.numberFormat, c.format);
        EXPECT_FALSE(cell.bold);
        EXPECT_FALSE(cell.formula);
    }
    EXPECT_EQ(s.cells.at({4, 5}).kind, xlsxread::Kind::Text);
    EXPECT_EQ(s.text(4, 5), "inf");
    EXPECT_EQ(s.cells.at({1, 1}).kind, xlsxread::Kind::Text);
    EXPECT_TRUE(s.bold(1, 1));
    EXPECT_FALSE(s.has(6, 1));
}

// The program runs with the desktop's locale (Qt takes it at start). On a
// desktop whose decimal sign is a comma the file still holds numbers,
// column widths and margins in the notation every spreadsheet reads.
TEST(XlsxWorkbookTest, ACommaDecimalDesktopStillWritesNumbersAFileCanHold)
{
    QTemporaryDir dir;
    // Restores the C locale and clears LOCPATH on every exit from the test, including a skip or a
    // failed ASSERT.
    struct Restore {
        std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
        ~Restore()
        {
            std::setlocale(LC_NUMERIC, numeric.c_str());
            qunsetenv("LOCPATH");
        }
    } restore;
    const QString name = testsupport::CommaLocale(dir.path());
    if (name.isEmpty()) GTEST_SKIP() << "no locale with a decimal comma could be had (Debian package locales)";
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, name.toLatin1().constData()));
    char probe[16];
    // Formatted while the comma locale is in force; it is checked after the locale is restored, to
    // prove the workbook was written under it.
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    const QString path = dir.filePath(QStringLiteral("comma.xlsx"));
    {
        XlsxWorkbook book(path);
        Sheet& s = book.addSheet(QStringLiteral("One"));
        s.setColumnWidth(3, 42);
        s.writeNumber(2, 4, {54.6, QStringLiteral("####.00"), QStringLiteral("54.60")});
        book.close();
    }
    // The locale is restored before the file is read back, so the reader parses under the usual
    // locale.
    std::setlocale(LC_NUMERIC, restore.numeric.c_str());
    EXPECT_STREQ(probe, "0,5");  // the locale was in force while the file was written
    const xlsxread::ReadBook book = xlsxread::ReadXlsx(path);
    ASSERT_TRUE(book.ok()) << book.error.toStdString();
    const xlsxread::ReadSheet& s = book.sheets.at(0);
    ASSERT_TRUE(s.has(2, 4));
    EXPECT_EQ(s.cells.at({2, 4}).kind, xlsxread::Kind::Number);
    EXPECT_EQ(s.cells.at({2, 4}).value, 54.6);
    EXPECT_DOUBLE_EQ(s.widths.at(3), 42);
    QProcess unzip;
    // The sheet XML is read raw from the archive, because the reader's parsed values could not
    // show how the number is spelled in the file.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QByteArray xml = unzip.readAllStandardOutput();
    EXPECT_TRUE(xml.contains("<v>54.6</v>")) << xml.constData();
    EXPECT_FALSE(xml.contains("0,7")) << xml.constData();  // the page margins
}

} // namespace

}  // namespace workbook_file_test
