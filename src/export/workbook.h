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
// with; nothing is ever written as a formula.
// Every operation throws WorkbookError (or platform::SubscriptError for a
// sheet position that does not exist) when it fails.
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
