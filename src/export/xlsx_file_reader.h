#pragma once
// Reads an .xlsx workbook: the zip container with libzip, the sheets' XML
// with QXmlStreamReader. Gives the sheets in workbook order with their
// names, every cell with its kind (text, number, boolean, error), its text
// and number, whether it carries a formula, its bold font, its number
// format and whether it is locked; column widths, the selected cell, the
// active sheet and whether a sheet is protected.
//
// The file is untrusted: a damaged container, an entry larger than the
// limit, broken XML, a cell reference outside the sheet or a shared string
// that does not exist make the read fail with a reason; nothing is half
// read (the result then holds no sheets).
#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

namespace exporting {

enum class CellKind { Text, Number, Boolean, Error };

struct XlsxCell {
    CellKind kind = CellKind::Text;
    QString text;          // a text cell's text; a number's, boolean's or error's stored value
    double number = 0;     // a number cell's value (a boolean's 0 or 1)
    QString type;          // the cell's t attribute ("s", "inlineStr", "str", "n", "b", "e" or "")
    bool formula = false;  // the cell carries a formula
    bool bold = false;
    bool locked = true;    // the cell's protection (locked unless its format unlocks it)
    QString numberFormat;  // the format code ("General", "0.00", "m/d/yyyy", ...)
};

struct XlsxSheet {
    QString name;
    std::map<std::pair<int, int>, XlsxCell> cells;  // (row, col), both from 1
    std::map<int, double> widths;                   // col -> width in characters
    QString activeCell;                             // e.g. "E1"
    QString selection;                              // sqref
    bool tabSelected = false;
    bool protectedSheet = false;

    const XlsxCell* cell(int row, int col) const;
    QString text(int row, int col) const;
    bool has(int row, int col) const { return cells.count({row, col}) > 0; }
    bool bold(int row, int col) const;
    int lastRow() const;
    int lastColumn() const;
};

struct XlsxBook {
    QString error;  // "" when the whole file was read
    std::vector<XlsxSheet> sheets;
    int activeTab = 0;  // 0-based, as the file stores it
    QStringList entries;

    bool ok() const { return error.isEmpty(); }
    const XlsxSheet* sheet(const QString& name) const;
};

// The largest entry of the container that is read (uncompressed bytes).
constexpr qint64 MaxXlsxEntryBytes = qint64(64) << 20;
// The most uncompressed bytes read from one file, all entries together.
constexpr qint64 MaxXlsxTotalBytes = qint64(256) << 20;

XlsxBook ReadXlsxFile(const QString& path);

// "_x0041_" -> "A"; "_x005F_" -> "_".
QString DecodeXString(const QString& s);
// "AB12" -> (12, 28); (0, 0) when it is not a cell reference of a sheet.
std::pair<int, int> CellRef(const QString& ref);

} // namespace exporting
