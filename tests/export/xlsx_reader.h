#pragma once
// Reads an .xlsx file back for the tests: the sheets in workbook order with
// their names, each cell's kind (text or number), text cells (shared and
// inline strings, "_xHHHH_" escapes decoded as a spreadsheet decodes them),
// number cells' values and number format codes, bold cells, column widths
// in characters, the selected cell and which sheet is active and selected.
//
// The tests' view over the program's own reader (export/xlsx_file_reader):
// one reader serves the product and the tests.
#include <QString>
#include <QStringList>

#include <map>
#include <ostream>
#include <utility>
#include <vector>

namespace xlsxread {

enum class Kind {
    Text,    // a shared or inline string
    Number,  // a number value without a formula
    Other,   // a formula's result, a boolean, an error, or no value
};

inline void PrintTo(Kind k, std::ostream* os)
{
    *os << (k == Kind::Text ? "Text" : k == Kind::Number ? "Number" : "Other");
}

struct ReadCell {
    QString text;          // a text cell's text; a number cell's stored value as written ("1790.1")
    QString type;          // the cell's t attribute ("s", "inlineStr", "str", "" ...)
    bool bold = false;
    bool formula = false;  // the cell carries a formula
    Kind kind = Kind::Other;
    double value = 0;      // a number cell's value
    QString numberFormat;  // the format code of the cell's style ("General" when it has none)
};

struct ReadSheet {
    QString name;
    std::map<std::pair<int, int>, ReadCell> cells;  // (row, col)
    std::map<int, double> widths;                   // col -> width in characters
    QString activeCell;                             // e.g. "E1"
    QString selection;                              // sqref
    bool tabSelected = false;

    QString text(int row, int col) const;
    bool has(int row, int col) const { return cells.count({row, col}) > 0; }
    bool bold(int row, int col) const;
    int lastRow() const;
};

struct ReadBook {
    QString error;  // "" when the whole file was read
    std::vector<ReadSheet> sheets;
    int activeTab = 0;  // 0-based, as the file stores it
    QStringList entries;

    bool ok() const { return error.isEmpty(); }
};

ReadBook ReadXlsx(const QString& path);

// The format code of a built-in number format (0 "General", 1 "0", 2 "0.00"
// ...); "" for an id without one.
QString BuiltInNumberFormat(int id);

// "_x0041_" -> "A"; "_x005F_" -> "_".
QString DecodeXString(const QString& s);
// "AB12" -> (12, 28); (0, 0) when it is not a cell reference.
std::pair<int, int> CellRef(const QString& ref);

} // namespace xlsxread
