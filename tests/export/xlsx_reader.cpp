#include "export/xlsx_reader.h"

// The tests read workbooks with the program's own reader (libzip and
// QXmlStreamReader), seen through the tests' view of a cell: a text cell is a
// shared or inline string, a number cell a value without a formula, and
// anything else (a formula's result, a boolean, an error, no value) Other.
#include <map>

#include "export/xlsx_file_reader.h"

namespace xlsxread {

namespace {

Kind TestKind(const exporting::XlsxCell& c)
{
    if (c.type == u"s" || c.type == u"inlineStr") return Kind::Text;
    if (c.kind == exporting::ReadCellKind::Number && !c.formula && !c.text.isEmpty()) return Kind::Number;
    return Kind::Other;
}

} // namespace

QString BuiltInNumberFormat(int id)
{
    static const std::map<int, QString> codes = {
        {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"},
        {5, "($#,##0_);($#,##0)"}, {6, "($#,##0_);[Red]($#,##0)"}, {7, "($#,##0.00_);($#,##0.00)"},
        {8, "($#,##0.00_);[Red]($#,##0.00)"}, {9, "0%"}, {10, "0.00%"}, {11, "0.00E+00"}, {12, "# ?/?"},
        {13, "# ?""?/?""?"}, {14, "m/d/yy"}, {15, "d-mmm-yy"}, {16, "d-mmm"}, {17, "mmm-yy"}, {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"}, {22, "m/d/yy h:mm"}, {37, "(#,##0_);(#,##0)"},
        {38, "(#,##0_);[Red](#,##0)"}, {39, "(#,##0.00_);(#,##0.00)"}, {40, "(#,##0.00_);[Red](#,##0.00)"},
        {45, "mm:ss"}, {46, "[h]:mm:ss"}, {47, "mm:ss.0"}, {48, "##0.0E+0"}, {49, "@"},
    };
    const auto it = codes.find(id);
    return it == codes.end() ? QString() : it->second;
}

QString DecodeXString(const QString& s) { return exporting::DecodeXString(s); }

std::pair<int, int> CellRef(const QString& ref) { return exporting::CellRef(ref); }

QString ReadSheet::text(int row, int col) const
{
    const auto it = cells.find({row, col});
    return it == cells.end() ? QString() : it->second.text;
}

bool ReadSheet::bold(int row, int col) const
{
    const auto it = cells.find({row, col});
    return it != cells.end() && it->second.bold;
}

int ReadSheet::lastRow() const { return cells.empty() ? 0 : cells.rbegin()->first.first; }

ReadBook ReadXlsx(const QString& path)
{
    const exporting::XlsxRead read = exporting::ReadXlsxFile(path);
    ReadBook book;
    if (!read) {
        book.error = read.Why();
        return book;
    }
    const exporting::XlsxBook& in = *read;
    book.activeTab = in.activeTab;
    book.entries = in.entries;
    for (const exporting::XlsxSheet& s : in.sheets) {
        ReadSheet sheet;
        sheet.name = s.name;
        sheet.widths = s.widths;
        sheet.activeCell = s.activeCell;
        sheet.selection = s.selection;
        sheet.tabSelected = s.tabSelected;
        for (const auto& [rc, c] : s.cells) {
            ReadCell cell;
            cell.text = c.text;
            cell.type = c.type;
            cell.bold = c.bold;
            cell.formula = c.formula;
            cell.kind = TestKind(c);
            cell.value = cell.kind == Kind::Number ? c.number : 0;
            cell.numberFormat = c.numberFormat;
            sheet.cells[rc] = cell;
        }
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

} // namespace xlsxread
