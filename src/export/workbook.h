#pragma once
// The workbook the lists are written into: sheets by position, text and
// number cells by row and column, bold, column widths, the selected cell and
// the active sheet. XlsxWorkbook (xlsx_workbook.h) writes a real .xlsx file;
// RecordingWorkbook (recording_workbook.h) records the calls for tests.
//
//   std::unique_ptr<Workbook> book = std::make_unique<XlsxWorkbook>(path);
//   Sheet& s = book->addSheet("Customer Detail List");
//   s.setColumnWidth(1, 7);
//   s.writeText(1, 1, "Qty", TextStyle::Bold);
//   s.selectCell(1, 5);
//   book->activateSheet(1);
//   book->close();                      // the file is written here
//
// Rows and columns count from 1 (row 1 is the heading row, column 1 is A).
// A text cell holds the text it is given, as text: "=1+1", "+1" or "@A1"
// stay those characters and never become a formula or a number. A number
// cell holds a value and the number format code the spreadsheet shows it
// with; nothing is written as a formula but the sums of the tax and grand
// total rows (NumberCell::formula).
// Every operation throws WorkbookError (or platform::SubscriptError for a
// sheet position that does not exist) when it fails.
//
// -------- The spreadsheet workbook --------
// The lists go to an `.xlsx` file; no spreadsheet application is driven. The namespace
// is `exporting` (`export` is a C++ keyword).
//
// - **`Workbook` / `Sheet`** (`workbook.h`): sheets by position (from 1), text and
//   number cells by row and column (from 1; row 1 is the heading row), bold, column
//   widths in the spreadsheet's character unit, the selected cell, the active sheet,
//   `close()`. A text cell stays text: "=1+1", "+1" or "@A1" never become a formula
//   or a number. A number cell (`NumberCell`) carries its value, its number format
//   code and the text that code shows. Only the tax rows are formulas. Failures
//   throw `WorkbookError` (a bad sheet position `platform::SubscriptError`).
//   - `XlsxWorkbook` writes the file with libxlsxwriter, only at `close()` (destroyed
//     unclosed it writes nothing). `XlsxCellText` escapes what a cell cannot carry as
//     it is (`_xHHHH_`-like text, control characters) and cuts a text at the cell's
//     32767 characters. One cell format per number format code; a value that is not
//     finite is written as its text. Selections and the active sheet are handed over
//     once, at `close()`, so the last call counts. The library formats numbers,
//     widths and margins with `printf`, and Qt gives the process the desktop's locale,
//     so `close()` runs under `platform::CNumberNotation` (the C notation on this
//     thread): a desktop with a decimal comma still gets a file a spreadsheet reads.
//   - `RecordingWorkbook` records every operation as a line, keeps the cells (a
//     number cell's line is that of a text cell with its shown text; its kind, value
//     and format are kept with the cell), and fails an operation on request
//     (`failWhen`) for tests.
// - **Sheet writers and rows** (`export_lists.h`): `SetUpSheets` adds the six named
//   sheets with widths, bold headings and E1 selected. `WriteCustomerSheet(Kind)`,
//   `WriteResellerSheet(Kind)`, `WriteCustomerEquipSheet` and `WriteResellerEquipSheet`
//   share one frame: take the sheet, activate it, hand a `RowWriter` (16-bit row
//   counter from row 2, one step number per row) to the rows of the list, and turn a
//   failure into the writer's information box; rows written before stay. The rows
//   themselves come in through `ListRows`, one function per list. A row is a list
//   of `CellText` (column, shown text, kind, and a number's value and format code);
//   the `RowWriter` hands each to its sheet as a text or a number.
// - **Cell kinds** (`sheet_texts.h`): the one place that decides a cell's kind. The
//   rows make every cell with its makers: `QtyCell`, `AmountCell`, `PerFootCell`
//   and `MoneyCell` give a number cell whose value is exactly the number its text
//   shows (the amount rounded as the text rounds it) and whose format code shows it
//   as today's text ("0"; "####.00" for "54.60" and ".00"; "#0.000"; the currency
//   literal and "#,###,###.00" in two sections, so "$-5.00" keeps its order);
//   `TextCell` gives a text cell for everything else (descriptions, units,
//   " 1 Lot", headings, labels, any text of the client or the catalogue). A text
//   of more than 15 digits or a value that is not finite stays text. The sheet
//   writers and the workbooks never look at a text to guess its kind.
// - **The rows** (`sheet_rows.h`): `RowsFromCostTable(table, record, catalogue,
//   currency)` fills `ListRows` from the priced project (`ProjectListRows()` is the
//   window's: `Costs()`, the edit buffer, the catalogue, the run's currency). It
//   walks `WalkRows` once per side, when it is called, and keeps its own copy, so a
//   later pricing changes nothing in it. Each sheet applies a `SheetPolicy` to the
//   same rows: the side (customer prices or reseller costs), amounts or blanks in
//   D and E, the model code or a blank in B (the empty text on the scheduler row of
//   the customer short list and on the scheduler and rear-support rows of the
//   customer equipment list), the cell order (C before B on the customer and
//   equipment sheets), whether installation labour and services are listed (not
//   on the two equipment sheets), the zone-wiring wording, and the closing rows
//   (subtotals above 0 on the detail sheets, the grand total on the four price
//   and cost sheets, the reseller's materials cost on the reseller equipment
//   sheet, none on the customer equipment sheet). Which rows exist is the walk's
//   decision, so a wiring row is there exactly when that line was priced on that
//   side and every amount comes from the cost table the totals were summed in: a
//   sheet lists what its totals add up, and no line of an earlier pricing
//   reaches it. Codes of the record that name no loaded catalogue row give no row
//   (the pricing leaves them out too); a shelf kind that names no shelf keeps its
//   row without model and name. The service names, the installation text, money
//   totals and quantity patterns are the on-screen lists' (`cost_lists.h`).
// - **The command** `ExportLists(rows, settings)` is plain code: it reserves a hidden
//   temporary file (".tmp-" and 8 random characters, mode 0666 less the creation
//   mask, which the workbook keeps) in the target folder (the documents folder, else
//   home), builds and writes the workbook there, renames it with
//   `platform::RenameNoReplace` to a new "<project> Lists <date> <time>.xlsx" (never
//   over an existing file, even one that appears just before the rename: " (2)",
//   " (3)" ... otherwise), then calls the opener
//   (`platform::OpenDocument` unless the settings give one). It returns the messages;
//   a failure deletes the partial file and quotes its step. Its steps: 31 the file,
//   33 the workbook, 34-56 the set-up, 59-70 the writers, 81 writing the file, 82 the
//   rename, 83 opening it. `ExportListsToSpreadsheet(controls, rows, settings)`
//   (`export_button.h`) is the button's click: notes, busy pointer, the boxes, then
//   `ExportAllowed` cleared and the button disabled, after success and failure alike.
// - **Tests** read the files back (`tests/export/xlsx_reader.h`) with the program's
//   own reader (`export/xlsx_file_reader`: libzip, then Qt's XML reader), seen as
//   the tests' cells; each cell comes back
//   with its kind (text, number, other), a number's value and its number format code
//   (custom or built-in). Every cell of every sheet of a full design and of a design
//   with nothing priced is compared with a transcript in `tests/data/export/`, a
//   number cell as a spreadsheet shows it through its format (`testsupport::ShownNumber`)
//   (`UPDATE_GOLDEN=1` rewrites them); each cell's kind, exact value and format are
//   checked against its text. One reader serves the Product Catalogue's import
//   and the tests.
//   `spreadsheet_app_test.cpp` opens both workbooks in LibreOffice (headless, one
//   run with a profile of its own in a temporary folder; skipped, saying so, only
//   when `soffice` is missing) and converts every sheet to CSV as shown with the
//   text cells quoted: every sheet reads as the golden texts, exactly the amounts are
//   unquoted numbers, and the spreadsheet's values add up to the sheets' totals.
//   A workbook written under a locale with a decimal comma (made with `localedef`
//   when the system has none) must still hold "54.6".
//   The program's own reader, `export/xlsx_file_reader` (libzip and
//   `QXmlStreamReader`), reads the product catalogue's workbooks back; it gives every
//   cell's kind, value, number format and lock, so the tests' reader can move onto it.
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace exporting {

class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const std::string& what) : std::runtime_error(what) {}
};

enum class TextStyle { Plain, Bold };

// A number cell: the value, the spreadsheet's number format code that shows
// it (for example "####.00" or "\"$\"#,###,###.00"), and the text the
// spreadsheet shows with that code, which a workbook that keeps texts
// (the recording one) keeps.
struct NumberCell {
    double value = 0;
    QString format;
    QString shown;
    // Not empty: the cell computes its value by this formula ("=E12+E13",
    // A1 references, C notation); `value` is the result a spreadsheet
    // shows before it computes it.
    QString formula{};
};

class Sheet {
public:
    virtual ~Sheet() = default;
    virtual QString name() const = 0;
    // The cell at (row, col) holds `text`; "" leaves the cell empty.
    virtual void writeText(int row, int col, const QString& text, TextStyle style = TextStyle::Plain) = 0;
    // The cell at (row, col) holds a number (plain style).
    virtual void writeNumber(int row, int col, const NumberCell& cell) = 0;
    // Width of one column in the spreadsheet's unit (characters of the
    // default font).
    virtual void setColumnWidth(int col, double width) = 0;
    // The sheet's selection becomes this one cell (the last call counts).
    virtual void selectCell(int row, int col) = 0;
};

class Workbook {
public:
    virtual ~Workbook() = default;
    // Adds a sheet after the last one.
    virtual Sheet& addSheet(const QString& name) = 0;
    virtual int sheetCount() const = 0;
    // The sheet at a position, 1 to sheetCount().
    virtual Sheet& sheet(int position) = 0;
    // The sheet at `position` becomes the one shown when the file is
    // opened (the last call counts).
    virtual void activateSheet(int position) = 0;
    // Writes the workbook out; nothing may be called after it. After a
    // failure the output may be incomplete: the caller deletes it.
    virtual void close() = 0;
};

// Makes the workbook that will be written to `path` (nothing is written
// until close()).
using WorkbookFactory = std::function<std::unique_ptr<Workbook>(const QString& path)>;

// The most characters a cell holds; a longer text is cut to this length.
constexpr int MaxCellChars = 32767;
// The most characters of a sheet name.
constexpr int MaxSheetNameChars = 31;

} // namespace exporting
