// The catalogue's workbook: exported with numbers as numbers and the role
// column locked, imported back with exactly the changes made in it, and
// refused whole when it is damaged, foreign or wrong anywhere.
#include "catalogue_fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <xlsxwriter.h>

#include "catalogue/catalogue_workbook.h"
#include "export/xlsx_file_reader.h"
#include "export/xlsx_workbook.h"
#include "hostile_workbook.h"
#include "support/office_convert.h"

#include <algorithm>

using namespace catalogue;
using exporting::ReadCellKind;
using exporting::XlsxBook;
using store::ProductColumn;
using store::ProductTable;

namespace {

// The base class supplies tmp. Every workbook these tests write goes into it.
class CatalogueWorkbook : public cattest::CatalogueFolder {
protected:
    QString book(const QString& name = QStringLiteral("catalogue.xlsx")) const { return tmp.filePath(name); }

    // Writes a workbook cell by cell from what was read, with `edit`
    // applied to the cells first: the tests' stand-in for a user's
    // spreadsheet.
    QString rewrite(const XlsxBook& from, const std::function<void(std::vector<exporting::XlsxSheet>&)>& edit,
                    const QString& name)
    {
        // The sheets are copied, so the workbook read in is never changed by an edit. Cell keys
        // are 1-based (row, column) pairs, while the writing library counts from 0, hence the -1s.
        // Only each cell's kind and value are written, with no format, lock or protection, so an
        // import that passes on a rewritten book does not depend on those.
        std::vector<exporting::XlsxSheet> sheets = from.sheets;
        edit(sheets);
        const QString path = book(name);
        lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
        for (const auto& s : sheets) {
            lxw_worksheet* ws = workbook_add_worksheet(wb, s.name.toUtf8().constData());
            for (const auto& [rc, c] : s.cells) {
                // A Boolean keeps its truth value in number; any cell that is neither Boolean nor
                // Number is written as text.
                if (c.kind == ReadCellKind::Boolean)
                    worksheet_write_boolean(ws, lxw_row_t(rc.first - 1), lxw_col_t(rc.second - 1), int(c.number), nullptr);
                else if (c.kind == ReadCellKind::Number)
                    worksheet_write_number(ws, lxw_row_t(rc.first - 1), lxw_col_t(rc.second - 1), c.number, nullptr);
                else
                    worksheet_write_string(ws, lxw_row_t(rc.first - 1), lxw_col_t(rc.second - 1),
                                           c.text.toUtf8().constData(), nullptr);
            }
        }
        // The file is only written when the workbook is closed, so errors from the writing library
        // surface here.
        EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
        return path;
    }

    // Throws when no sheet has the name, and gtest reports the thrown exception as a failure of
    // the test that called it.
    static exporting::XlsxSheet& sheetOf(std::vector<exporting::XlsxSheet>& sheets, const QString& name)
    {
        for (auto& s : sheets)
            if (s.name == name) return s;
        throw std::runtime_error("no sheet");
    }
};

TEST_F(CatalogueWorkbook, EveryTableIsASheetWithNumbersAsNumbersAndTheRoleLocked)
{
    const CatalogueData data = CurrentCatalogue();
    ASSERT_EQ(ExportCatalogueWorkbook(data, book()), "");
    const exporting::XlsxRead b = exporting::ReadXlsxFile(book());
    ASSERT_TRUE(b.ok()) << b.Why().toStdString();
    // There is one sheet per table, in table order, plus the term-date sheet at the end.
    ASSERT_EQ(b->sheets.size(), store::ProductTables().size() + 1);
    for (std::size_t i = 0; i < store::ProductTables().size(); ++i) {
        const auto& info = store::ProductTables()[i];
        const auto& s = b->sheets[i];
        SCOPED_TRACE(info.caption);
        EXPECT_EQ(s.name, info.caption);
        EXPECT_TRUE(s.protectedSheet);
        EXPECT_EQ(s.text(1, 1), "Row");
        EXPECT_EQ(s.text(1, 2), "Role");
        EXPECT_TRUE(s.bold(1, 1));
        const int rows = store::RowCount(info.id, data.cat);
        // Row 1 holds the headings, so catalogue row n sits in sheet row n + 1 and the last sheet
        // row is the row count plus one.
        EXPECT_EQ(s.lastRow(), rows + 1);
        for (int row = 1; row <= rows; ++row) {
            EXPECT_EQ(s.cell(row + 1, 1)->kind, ReadCellKind::Number);
            EXPECT_EQ(s.cell(row + 1, 1)->number, row);
            EXPECT_TRUE(s.cell(row + 1, 1)->locked);
            EXPECT_EQ(s.text(row + 1, 2), store::RoleText(info.id, row));
            // An empty role may leave no cell at all, so the lock is only checked where a cell
            // exists.
            if (s.has(row + 1, 2)) {
                EXPECT_TRUE(s.cell(row + 1, 2)->locked);
            }
            // Data columns start at column 3, after Row and Role, in the order of info.columns,
            // and unlike those two they are unlocked.
            int col = 3;
            for (ProductColumn c : info.columns) {
                EXPECT_EQ(s.text(1, col), store::ColumnName(c));
                const exporting::XlsxCell* cell = s.cell(row + 1, col);
                ASSERT_NE(cell, nullptr);
                EXPECT_FALSE(cell->locked);
                if (store::KindOf(c) == store::ColumnKind::Text) {
                    EXPECT_EQ(cell->kind, ReadCellKind::Text);
                    EXPECT_EQ(cell->text, CellText(data.cat, info.id, row, c));
                } else {
                    EXPECT_EQ(cell->kind, ReadCellKind::Number);
                    EXPECT_FLOAT_EQ(float(cell->number), float(CellNumber(data.cat, info.id, row, c)));
                    // Whole-number columns get format "0"; every other numeric column gets "0.00".
                    EXPECT_EQ(cell->numberFormat, store::KindOf(c) == store::ColumnKind::Whole ? "0" : "0.00");
                }
                ++col;
            }
        }
    }
    const auto& dates = b->sheets.back();
    EXPECT_EQ(dates.name, TermDateSheetName());
    EXPECT_EQ(dates.text(1, 1), "TermDate");
    ASSERT_NE(dates.cell(2, 1), nullptr);
    EXPECT_EQ(dates.cell(2, 1)->kind, ReadCellKind::Number);
    // The date is a serial day count, turned back into a date by adding it to the spreadsheet
    // epoch on this line.
    EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(dates.cell(2, 1)->number)), data.termDate);
    EXPECT_EQ(dates.cell(2, 1)->numberFormat, "yyyy-mm-dd");
    // no temporary file left beside it
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"catalogue.xlsx"}));
}

TEST_F(CatalogueWorkbook, ExportThenImportWithoutEditsChangesNothing)
{
    const CatalogueData data = CurrentCatalogue();
    ASSERT_EQ(ExportCatalogueWorkbook(data, book()), "");
    // Reading the book against the catalogue it was exported from must report no change and give
    // back an equal catalogue.
    const ImportResult r = ReadCatalogueWorkbook(book(), data);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_TRUE(r.noChange()) << ChangesText(r).toStdString();
    EXPECT_TRUE(SameCatalogue(r.data, data));
}

// The workbook as a spreadsheet saves it again (LibreOffice rewrites every
// part of it) still reads back as the catalogue.
TEST_F(CatalogueWorkbook, AWorkbookSavedAgainByASpreadsheetImportsUnchanged)
{
    // The test is skipped, not failed, on machines without the office program.
    if (testsupport::OfficeProgram().isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const CatalogueData data = CurrentCatalogue();
    ASSERT_EQ(ExportCatalogueWorkbook(data, book()), "");
    const QString out = tmp.filePath(QStringLiteral("lo"));
    ASSERT_TRUE(QDir().mkpath(out));
    // The conversion gets its own profile folder inside tmp, so it does not use or change the
    // user's own profile.
    ASSERT_EQ(testsupport::OfficeConvert({book()}, QStringLiteral("xlsx"), out, tmp.filePath(QStringLiteral("profile"))), "");
    // The converted file keeps the exported file's name, in the out folder.
    const QString again = QDir(out).filePath(QStringLiteral("catalogue.xlsx"));
    ASSERT_TRUE(QFileInfo::exists(again));
    const ImportResult r = ReadCatalogueWorkbook(again, data);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_TRUE(r.noChange()) << ChangesText(r).toStdString();
}

TEST_F(CatalogueWorkbook, AnImportShowsExactlyTheEditsMade)
{
    const CatalogueData data = CurrentCatalogue();
    CatalogueData edited = data;
    ASSERT_TRUE(SetCellText(edited.cat, ProductTable::Amplifier, 6, ProductColumn::List, "1500").ok);
    ASSERT_TRUE(SetCellText(edited.cat, ProductTable::Misc, 8, ProductColumn::Name, "Graphic equalizer").ok);
    ASSERT_TRUE(SetCellText(edited.cat, ProductTable::Speaker, 10, ProductColumn::Weight, "5").ok);
    ASSERT_TRUE(AddRow(edited.cat, ProductTable::Rack));
    ASSERT_TRUE(SetCellText(edited.cat, ProductTable::Rack, 8, ProductColumn::Model, "WRC-36").ok);
    // The added door row is given its model by AddRow, as no SetCellText sets it, and the change
    // list reports that value.
    ASSERT_TRUE(AddRow(edited.cat, ProductTable::Door));
    edited.termDate = QDate(2031, 1, 31);
    ASSERT_EQ(ExportCatalogueWorkbook(edited, book()), "");

    // The comparison is against the unedited data, so each edit appears once. Added rows are
    // reported with their model, and the term date comes last.
    const ImportResult r = ReadCatalogueWorkbook(book(), data);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_TRUE(SameCatalogue(r.data, edited));
    EXPECT_EQ(ChangesText(r), "Amplifiers, row 6, List: 1480.00 -> 1500.00\n"
                              "Single Items, row 8, Name: External 1/3 octave band equalizer -> Graphic equalizer\n"
                              "Speakers, row 10, Weight: 4.8 -> 5\n"
                              "Racks, row 8 added: WRC-36\n"
                              "Doors, row 8 added: WRD-32\n"
                              "Price list term date: Dec 31 2028 -> Jan 31 2031");
}

// The acoustic data go out and come back as the other tables; a workbook
// from before they existed leaves them as they are.
TEST_F(CatalogueWorkbook, AcousticDataRoundTripAndAnOlderWorkbookKeepsThem)
{
    const CatalogueData data = CurrentCatalogue();
    CatalogueData edited = data;
    // SensColumn(10) is the Sens1000 column, column 16 (P) of the sheet.
    ASSERT_TRUE(SetCellText(edited.cat, ProductTable::Acoustics, 5, store::SensColumn(10), "81.5").ok);
    ASSERT_TRUE(SetCellText(edited.cat, ProductTable::Acoustics, 2, ProductColumn::Pattern, "Wide").ok);
    ASSERT_EQ(ExportCatalogueWorkbook(edited, book()), "");
    const exporting::XlsxRead exported = exporting::ReadXlsxFile(book());
    ASSERT_TRUE(exported.ok());
    const exporting::XlsxSheet* sheet = exported->sheet(QStringLiteral("Speaker Acoustics"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->text(1, 16), "Sens1000");
    EXPECT_EQ(sheet->cell(6, 16)->kind, ReadCellKind::Number);  // numbers as numbers
    EXPECT_EQ(sheet->cell(6, 16)->number, 81.5);
    // Editing an acoustic value also sets that row's Typical to No, so the change list below shows
    // Typical changing for rows 2 and 5.
    EXPECT_EQ(sheet->text(6, 3), "No");

    const ImportResult r = ReadCatalogueWorkbook(book(), data);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_TRUE(SameCatalogue(r.data, edited));
    EXPECT_EQ(ChangesText(r), "Speaker Acoustics, row 2, Typical: Yes -> No\n"
                              "Speaker Acoustics, row 2, Pattern: Narrow -> Wide\n"
                              "Speaker Acoustics, row 5, Typical: Yes -> No\n"
                              "Speaker Acoustics, row 5, Sens1000: 76 -> 81.5");

    // This rewritten book lacks the acoustics sheet, like one exported before that sheet existed.
    const QString older = rewrite(
        *exported,
        [](std::vector<exporting::XlsxSheet>& sheets) {
            sheets.erase(std::remove_if(sheets.begin(), sheets.end(),
                                        [](const exporting::XlsxSheet& x) { return x.name == "Speaker Acoustics"; }),
                         sheets.end());
        },
        QStringLiteral("older.xlsx"));
    // Imported against the edited data, the missing sheet leaves the acoustic rows as they are
    // instead of refusing the book or clearing them.
    const ImportResult o = ReadCatalogueWorkbook(older, edited);
    ASSERT_TRUE(o.ok) << o.message.text.toStdString();
    EXPECT_TRUE(o.noChange()) << ChangesText(o).toStdString();
    EXPECT_EQ(o.data.cat.AcousticTable[5], edited.cat.AcousticTable[5]);
}

TEST_F(CatalogueWorkbook, LabourUnitsRoundTripAndAnOlderWorkbookKeepsThem)
{
    const CatalogueData data = CurrentCatalogue();
    CatalogueData edited = data;
    ASSERT_TRUE(SetCellText(edited.cat, ProductTable::Labour, 1, ProductColumn::Difficult, "0.8").ok);
    ASSERT_TRUE(SetCellText(edited.cat, ProductTable::LabourRate, 1, ProductColumn::CrewRate, "92").ok);
    ASSERT_EQ(ExportCatalogueWorkbook(edited, book()), "");
    const exporting::XlsxRead exported = exporting::ReadXlsxFile(book());
    ASSERT_TRUE(exported.ok());
    const exporting::XlsxSheet* units = exported->sheet(QStringLiteral("Labor Units"));
    ASSERT_TRUE(units);
    EXPECT_EQ(units->text(1, 3), "Normal");
    EXPECT_EQ(units->text(1, 5), "VeryDifficult");
    EXPECT_EQ(units->text(3, 2), "Row 2: hours to pull 100 ft of cable");
    // Sheet row 2, column 4 is row 1's Difficult, the value set to 0.8 above.
    EXPECT_EQ(units->cell(2, 4)->kind, ReadCellKind::Number);
    EXPECT_FLOAT_EQ(float(units->cell(2, 4)->number), 0.8f);
    const exporting::XlsxSheet* rates = exported->sheet(QStringLiteral("Labor Rates"));
    ASSERT_TRUE(rates);
    EXPECT_EQ(rates->text(1, 3), "CrewRate");
    EXPECT_EQ(rates->cell(2, 3)->number, 92);

    const ImportResult r = ReadCatalogueWorkbook(book(), data);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_TRUE(SameCatalogue(r.data, edited));
    EXPECT_EQ(ChangesText(r), "Labor Units, row 1, Difficult: 0.75 -> 0.8\n"
                              "Labor Rates, row 1, CrewRate: 85.00 -> 92.00");

    // a percentage past 100 typed into the sheet refuses the workbook
    const QString wrong = rewrite(
        *exported,
        [](std::vector<exporting::XlsxSheet>& sheets) { sheetOf(sheets, "Labor Rates").cells[{2, 4}].number = 140; },
        QStringLiteral("wrong.xlsx"));
    const ImportResult w = ReadCatalogueWorkbook(wrong, data);
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.message.text.contains("Labor Rates, row 1, ManagementPct (cell D2): a percentage is from 0 to 100"))
        << w.message.text.toStdString();

    // a workbook exported before the labour sheets existed keeps the units
    const QString older = rewrite(
        *exported,
        [](std::vector<exporting::XlsxSheet>& sheets) {
            sheets.erase(std::remove_if(sheets.begin(), sheets.end(),
                                        [](const exporting::XlsxSheet& x) {
                                            return x.name == "Labor Units" || x.name == "Labor Rates";
                                        }),
                         sheets.end());
        },
        QStringLiteral("older.xlsx"));
    // Without either labour sheet, the import keeps the labour data of the catalogue it is
    // compared against.
    const ImportResult o = ReadCatalogueWorkbook(older, edited);
    ASSERT_TRUE(o.ok) << o.message.text.toStdString();
    EXPECT_TRUE(o.noChange()) << ChangesText(o).toStdString();
    EXPECT_EQ(o.data.cat.Labour, edited.cat.Labour);
}

// Anything wrong anywhere refuses the whole workbook with the sheet, row
// and column, and nothing changes.
TEST_F(CatalogueWorkbook, AWrongWorkbookIsRefusedWholeNamingSheetRowAndColumn)
{
    const CatalogueData data = CurrentCatalogue();
    ASSERT_EQ(ExportCatalogueWorkbook(data, book()), "");
    const exporting::XlsxRead exported = exporting::ReadXlsxFile(book());
    ASSERT_TRUE(exported.ok());
    using Sheets = std::vector<exporting::XlsxSheet>;
    // Each case applies one fault to an otherwise exact rewrite of the exported book, and pairs it
    // with the reason expected in the refusal.
    const struct {
        const char* what;
        std::function<void(Sheets&)> edit;
        const char* message;
    } cases[] = {
        {"missing sheet", [](Sheets& s) { s.erase(s.begin() + 4); }, "the sheet Blank Panels is missing"},
        {"missing date sheet", [](Sheets& s) { s.pop_back(); }, "the sheet Price List is missing"},
        {"missing column",
         [](Sheets& s) {
             auto& a = sheetOf(s, "Amplifiers");
             // Column 12 (L), Weight, is erased in every row including the heading, so the column
             // is reported through its empty heading cell.
             for (int row = 1; row <= a.lastRow(); ++row) a.cells.erase({row, 12});  // Weight, the last
         },
         "Amplifiers, cell L1: the column Weight is missing (the heading is empty)"},
        {"extra column",
         [](Sheets& s) {
             exporting::XlsxCell c;
             c.text = "Colour";
             sheetOf(s, "Racks").cells[{1, 11}] = c;
         },
         "Racks, cell K1: the table has no column K (its last column is J)"},
        {"text in a number column",
         [](Sheets& s) {
             exporting::XlsxCell c;
             c.text = "about 500";
             sheetOf(s, "Generators").cells[{3, 6}] = c;
         },
         "Generators, row 2, List (cell F3): a number is needed; the cell holds the text \"about 500\""},
        {"a boolean in a number column",
         [](Sheets& s) {
             exporting::XlsxCell c;
             c.kind = ReadCellKind::Boolean;
             c.number = 1;
             sheetOf(s, "Generators").cells[{3, 6}] = c;
         },
         "Generators, row 2, List (cell F3): a number is needed; the cell holds TRUE"},
        {"too many rows",
         [](Sheets& s) {
             auto& a = sheetOf(s, "Amplifiers");
             // Sheet row 8, catalogue row 7, is copied to sheet row 13, catalogue row 12, past the
             // 10-row limit. The reported cell is C13.
             a.cells[{13, 3}] = a.cells[{8, 3}];
         },
         "Amplifiers, row 12 (cell C13): the table holds at most 10 rows"},
        {"a value beside the term date",
         [](Sheets& s) {
             exporting::XlsxCell c;
             c.text = "note";
             sheetOf(s, "Price List").cells[{5, 2}] = c;
         },
         "Price List, cell B5: the sheet holds only the term date, in cell A2"},
        {"too few rows",
         [](Sheets& s) {
             auto& a = sheetOf(s, "Amplifiers");
             // Erasing sheet row 8 leaves 6 rows where the catalogue has 7, and rows may never be
             // removed.
             for (int col = 1; col <= 12; ++col) a.cells.erase({8, col});
         },
         "Amplifiers holds 6 rows, fewer than the 7 of the catalogue (rows are never removed: the rules and saved "
         "projects take them by number)"},
        {"empty cell", [](Sheets& s) { sheetOf(s, "Speakers").cells.erase({4, 4}); },
         "Speakers, row 3, Name (cell D4): the cell is empty"},
        {"negative price",
         [](Sheets& s) { sheetOf(s, "Maskers").cells[{2, 7}].number = -1; },
         "Maskers, row 1, Dealer (cell G2): a price cannot be negative"},
        {"overlong model",
         [](Sheets& s) { sheetOf(s, "Doors").cells[{5, 3}].text = QString(17, u'D'); },
         "Doors, row 4, model (cell C5): a model code holds at most 16 characters"},
        {"channels zero",
         [](Sheets& s) { sheetOf(s, "Amplifiers").cells[{7, 6}].number = 0; },
         "Amplifiers, row 6, Channels (cell F7): a channel count is from 1 to 8"},
        {"no date",
         [](Sheets& s) {
             exporting::XlsxCell c;
             c.text = "soon";
             sheetOf(s, "Price List").cells[{2, 1}] = c;
         },
         "Price List, cell A2: the term date is needed; the cell holds the text \"soon\""},
        {"sensitivity out of range",
         [](Sheets& s) { sheetOf(s, "Speaker Acoustics").cells[{6, 16}].number = 131; },
         "Speaker Acoustics, row 5, Sens1000 (cell P6): a sensitivity is from 40 to 130 dB"},
        {"coverage out of range",
         [](Sheets& s) { sheetOf(s, "Speaker Acoustics").cells[{3, 45}].number = 5; },
         "Speaker Acoustics, row 2, Cov8000 (cell AS3): a coverage angle is from 10 to 360 degrees"},
        {"a mounting that is none of the choices",
         [](Sheets& s) { sheetOf(s, "Speaker Acoustics").cells[{2, 4}].text = "Sideways"; },
         "Speaker Acoustics, row 1, Mounting (cell D2): the value is one of Up into plenum, Down, Under floor"},
        {"a speaker without its acoustic data",
         [](Sheets& s) {
             auto& a = sheetOf(s, "Speaker Acoustics");
             for (int col = 1; col <= 45; ++col) a.cells.erase({11, col});
         },
         "Speaker Acoustics holds 9 rows, fewer than the 10 of the catalogue (rows are never removed: the rules and "
         "saved projects take them by number)"},
        {"rack without a door",
         [](Sheets& s) {
             auto& racks = sheetOf(s, "Racks");
             // Copying rack sheet row 8 to row 9 makes 8 racks, while Doors still holds 7.
             for (int col = 1; col <= 10; ++col) racks.cells[{9, col}] = racks.cells[{8, col}];
         },
         "Doors holds 7 rows, fewer than the 8 needed (a door for every rack)"},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case gets its own file name, so no case reads another's workbook, and the message
        // names that file.
        const QString path = rewrite(*exported, k.edit, QStringLiteral("wrong%1.xlsx").arg(++n));
        const ImportResult r = ReadCatalogueWorkbook(path, data);
        EXPECT_FALSE(r.ok);
        // the fault once, in the user's terms, as the whole reason
        EXPECT_EQ(r.message.text, QStringLiteral("The workbook %1 was not imported: %2. Nothing was changed.")
                                      .arg(QFileInfo(path).fileName(), QString::fromLatin1(k.message)));
        EXPECT_TRUE(r.changes.empty());
    }
    // the same rewriting with no edit is accepted: the cases fail for their fault only
    const ImportResult same = ReadCatalogueWorkbook(rewrite(*exported, [](Sheets&) {}, "same.xlsx"), data);
    EXPECT_TRUE(same.ok) << same.message.text.toStdString();
    EXPECT_TRUE(same.noChange());
    EXPECT_TRUE(SameCatalogue(CurrentCatalogue(), data));
}

TEST_F(CatalogueWorkbook, ADamagedOrForeignWorkbookIsRefusedWhole)
{
    const CatalogueData data = CurrentCatalogue();
    ASSERT_EQ(ExportCatalogueWorkbook(data, book()), "");
    // The good workbook's bytes are the base that the damaged variants below are made from.
    const QByteArray good = cattest::Bytes(book());
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(tmp.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return tmp.filePath(name);
    };
    // two entries of one name: a sheet's name given to the next sheet
    QByteArray twice = good;
    // Replacing one entry name with another in the raw bytes leaves two entries of the same name
    // in the container.
    twice.replace("xl/worksheets/sheet2.xml", "xl/worksheets/sheet1.xml");
    // a sheet whose XML breaks off inside a cell
    const QString cutSheet = tmp.filePath(QStringLiteral("cutsheet.xlsx"));
    // hostile::Write replaces sheet2's content with XML that breaks off inside an unclosed cell.
    // sheet2 is the Amplifiers sheet, as the expected message names it.
    EXPECT_TRUE(hostile::Write(book(), cutSheet,
                               {{"xl/worksheets/sheet2.xml",
                                 {[](qint64) { return QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></row>"); }, 1}}}));
    QByteArray flipped = good;
    // 64 bytes from a third of the way in are XORed with a fixed value. Where that lands is not
    // controlled, so that case expects no particular wording.
    for (qsizetype i = flipped.size() / 3; i < flipped.size() / 3 + 64; ++i) flipped[i] = char(flipped[i] ^ 0x5A);
    // a workbook of another kind: the program's own lists workbook
    const QString foreign = tmp.filePath(QStringLiteral("lists.xlsx"));
    {
        // A workbook the program itself writes for another purpose, which has none of the
        // catalogue's sheets.
        exporting::XlsxWorkbook w(foreign);
        w.addSheet(QStringLiteral("Customer Detail List")).writeText(1, 1, QStringLiteral("Qty"));
        w.close();
    }
    const struct {
        const char* what;
        QString path;
        const char* message;
    } cases[] = {
        {"truncated", write("cut.xlsx", good.left(good.size() / 2)), "not a workbook"},
        {"bytes changed", write("flipped.xlsx", flipped), ""},
        {"not a zip", write("text.xlsx", "Model,Name\nA,B\n"), "not a workbook"},
        {"empty file", write("empty.xlsx", QByteArray()), "not a workbook"},
        {"missing file", tmp.filePath(QStringLiteral("none.xlsx")), "the file does not exist"},
        {"a folder", tmp.path(), "it is a folder, not a file"},
        {"the same entry twice", write("twice.xlsx", twice), "the file is not a workbook, or it is damaged"},
        {"a sheet's XML cut short", cutSheet, "sheet Amplifiers is damaged"},
        {"foreign workbook", foreign, "the sheet Generators is missing"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const ImportResult r = ReadCatalogueWorkbook(k.path, data);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.text.contains(QString::fromLatin1(k.message))) << r.message.text.toStdString();
        // Every refusal ends with the same closing sentence as the one in the wrong-content cases.
        EXPECT_TRUE(r.message.text.endsWith("Nothing was changed."));
        // no library's wording, no part of the container, no doubled stop
        for (const char* never : {"..", "xml", "File already exists", "Zip", "Premature"})
            EXPECT_FALSE(r.message.text.contains(QLatin1String(never), Qt::CaseInsensitive)) << never;
    }
}

// The reader itself on what a file may hold that the exporter never writes.
TEST(XlsxFileReader, ReadsCellKindsAndRefusesBadReferences)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("kinds.xlsx"));
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Kinds");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    // _x0041_ is the spreadsheet escape for a single character, and the expected text shows the
    // reader unescaping it.
    worksheet_write_string(ws, 0, 0, "text _x0041_", bold);
    worksheet_write_number(ws, 0, 1, 2.5, nullptr);
    worksheet_write_boolean(ws, 0, 2, 1, nullptr);
    // The formula is stored with a cached result of 5. The reader marks the cell as a formula and
    // reads that result as its number.
    worksheet_write_formula_num(ws, 0, 3, "=B1*2", nullptr, 5);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    const exporting::XlsxRead b = exporting::ReadXlsxFile(path);
    ASSERT_TRUE(b.ok()) << b.Why().toStdString();
    const auto& s = b->sheets.at(0);
    EXPECT_EQ(s.cell(1, 1)->kind, ReadCellKind::Text);
    EXPECT_EQ(s.text(1, 1), "text A");  // read as a spreadsheet reads it
    EXPECT_TRUE(s.bold(1, 1));
    EXPECT_EQ(s.cell(1, 2)->kind, ReadCellKind::Number);
    EXPECT_EQ(s.cell(1, 2)->number, 2.5);
    EXPECT_EQ(s.cell(1, 3)->kind, ReadCellKind::Boolean);
    EXPECT_TRUE(s.cell(1, 4)->formula);
    EXPECT_EQ(s.cell(1, 4)->number, 5);
    // CellRef gives a 1-based (row, column) pair: AB is column 28.
    EXPECT_EQ(exporting::CellRef("AB12"), std::make_pair(12, 28));
    // (0, 0) is the result for any reference it refuses. XFE is one column past the last one a
    // sheet allows, and row 1048577 is one past the last row.
    EXPECT_EQ(exporting::CellRef("XFE1"), std::make_pair(0, 0));       // past the last column
    EXPECT_EQ(exporting::CellRef("A1048577"), std::make_pair(0, 0));   // past the last row
    EXPECT_EQ(exporting::CellRef("A-1"), std::make_pair(0, 0));
    EXPECT_EQ(exporting::CellRef("1A"), std::make_pair(0, 0));
}

} // namespace
