#pragma once
// The workbook as an .xlsx file, written with libxlsxwriter. A text cell is
// a shared-string cell, a number cell a numeric cell with its number format
// (one cell format per format code); nothing is written as a formula. The
// file is written only by close(); a workbook destroyed without close()
// writes nothing.
#include "export/workbook.h"

#include <map>
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace exporting {
struct WorkbookLibrary;
}

namespace exporting {

class XlsxWorkbook : public Workbook {
public:
    // Throws WorkbookError when the workbook cannot be made.
    explicit XlsxWorkbook(const QString& path);
    ~XlsxWorkbook() override;
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    Sheet& addSheet(const QString& name) override;
    int sheetCount() const override;
    Sheet& sheet(int position) override;
    void activateSheet(int position) override;
    void close() override;

    static std::unique_ptr<Workbook> Make(const QString& path);

private:
    class XSheet;
    // The cell format of a number format code, made on first use.
    lxw_format* numberFormat(const QString& code);

    const WorkbookLibrary& xl_;  // the library, through the workbook module
    lxw_workbook* book_ = nullptr;
    lxw_format* bold_ = nullptr;
    std::map<QString, lxw_format*> numberFormats_;
    std::vector<std::unique_ptr<XSheet>> sheets_;
    int active_ = 0;
};

// The UTF-8 text handed to the file for a cell's text. A spreadsheet reads
// "_xHHHH_" in a cell as an escaped character, so the underscore of such a
// sequence in the text is itself escaped ("_x005F_"); characters that XML
// cannot carry (control characters but tab and line feed, U+FFFE, U+FFFF)
// are written in that escaped form. The text is cut so that it stays within
// MaxCellChars characters as read back and as handed to the file.
std::string XlsxCellText(const QString& text);

// Writes and frees a libxlsxwriter workbook (the workbook module is loaded:
// `book` was made through it): "" or why it failed, in the
// user's terms (the system's reason for a failed write of the file, not the
// library's zip error); the library's own lines on standard error are not
// shown.
QString CloseXlsxFile(lxw_workbook* book);

} // namespace exporting
