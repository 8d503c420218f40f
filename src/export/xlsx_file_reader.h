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
// that does not exist make the read fail with a reason (XlsxFault and the
// place, for the caller to say in its own terms); nothing is half read (a
// failure holds no sheets).
#include <QString>
#include <QStringList>

#include "platform/outcome.h"

#include <map>
#include <utility>
#include <vector>

namespace exporting {

enum class ReadCellKind { Text, Number, Boolean, Error };

struct XlsxCell {
    ReadCellKind kind = ReadCellKind::Text;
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

// Why a read failed.
enum class XlsxFault {
    None,
    Missing,      // no such file
    Unreadable,   // the file cannot be read (permissions, a folder, ...)
    NotAWorkbook, // no zip container, or a damaged one
    Damaged,      // a part of the workbook is missing or broken
    TooLarge,     // an entry, all entries or the cells pass their limit
    PastRows,     // a value below a bounded sheet's last row
    PastColumns,  // a value right of a bounded sheet's last column
};

struct XlsxFaultPlace {
    QString sheet;   // the sheet concerned ("" for the workbook as a whole)
    int row = 0;     // the cell (PastRows, PastColumns), from 1
    int column = 0;
    qint64 limit = 0;  // the limit passed (rows, columns, bytes or cells)
};

struct XlsxBook {
    std::vector<XlsxSheet> sheets;
    int activeTab = 0;  // 0-based, as the file stores it
    QStringList entries;
    qint64 bytesInflated = 0;  // unpacked bytes read, all entries together

    const XlsxSheet* sheet(const QString& name) const;
};

// Why a read failed, beside the reason in a reader's terms (Why()).
struct XlsxReadFault {
    XlsxFault fault = XlsxFault::Damaged;
    XlsxFaultPlace where;
    qint64 bytesInflated = 0;  // unpacked bytes read before the read stopped
};

// The whole workbook, or why it was not read.
using XlsxRead = platform::Outcome<XlsxBook, XlsxReadFault>;

// The largest entry of the container that is read (uncompressed bytes).
constexpr qint64 MaxXlsxEntryBytes = qint64(64) << 20;
// The most uncompressed bytes read from one file, all entries together.
constexpr qint64 MaxXlsxTotalBytes = qint64(256) << 20;
// The most cells kept, all sheets together (and the most shared strings).
constexpr qint64 MaxXlsxCells = 1000000;

// The rows and columns one sheet may use.
struct XlsxSheetBounds {
    QString name;  // the sheet's name (case ignored)
    int rows = 0;
    int columns = 0;
};

// How much of a file is read. Entries are inflated as a stream and the
// reading stops the moment a limit is passed, so a small file that unpacks
// to gigabytes, or a sheet of a million rows, costs no more than the limit.
struct XlsxLimits {
    qint64 entryBytes = MaxXlsxEntryBytes;  // unpacked bytes of one entry
    qint64 totalBytes = MaxXlsxTotalBytes;  // unpacked bytes, all entries together
    qint64 cells = MaxXlsxCells;            // cells kept, all sheets together
    // When not empty, only these sheets are read (the others are skipped
    // unread); a cell holding a value below a sheet's rows or right of its
    // columns ends the read there (blank cells out there are dropped).
    std::vector<XlsxSheetBounds> sheets;
};

XlsxRead ReadXlsxFile(const QString& path);
XlsxRead ReadXlsxFile(const QString& path, const XlsxLimits& limits);

// "AB" for column 28.
QString ColumnLetters(int column);

// "_x0041_" -> "A"; "_x005F_" -> "_".
QString DecodeXString(const QString& s);
// "AB12" -> (12, 28); (0, 0) when it is not a cell reference of a sheet.
std::pair<int, int> CellRef(const QString& ref);

} // namespace exporting
