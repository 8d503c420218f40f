#include "export/xlsx_workbook.h"

#include "export/workbook_library.h"

#include "platform/new_files.h"
#include "platform/number_notation.h"
#include "platform/vbarray.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace exporting {

namespace {

void Check(const WorkbookLibrary& xl, lxw_error e)
{
    if (e != LXW_NO_ERROR) throw WorkbookError(xl.lxw_strerror(e));
}

// The errors of writing the file itself, which leave the system's errno.
bool IsFileWriteError(lxw_error e)
{
    switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: return true;
    default: return false;
    }
}

bool IsHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// "_xHHHH_" starting at i.
bool EscapeLike(const QString& t, qsizetype i)
{
    if (i + 6 >= t.size() || t[i] != u'_' || (t[i + 1] != u'x' && t[i + 1] != u'X') || t[i + 6] != u'_')
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k)
        if (!IsHex(t[k])) return false;
    return true;
}

QString Escaped(char16_t u)
{
    return QString::asprintf("_x%04X_", unsigned(u));
}

} // namespace

std::string XlsxCellText(const QString& text)
{
    // The usual text, every character handed as it is and within the
    // cell's length, converted at once.
    if (text.size() <= MaxCellChars &&
        std::all_of(text.begin(), text.end(), [](QChar c) {
            const char16_t u = c.unicode();
            return (u >= 0x20 || u == u'\t' || u == u'\n') && u != u'_' && !QChar::isSurrogate(u) && u != 0xFFFE &&
                   u != 0xFFFF;
        }))
        return text.toStdString();
    QString out;
    out.reserve(qMin<qsizetype>(text.size(), MaxCellChars));
    qsizetype readChars = 0;    // UTF-16 units of the text as it reads back
    qsizetype handedPoints = 0; // code points handed to the file
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        QString piece;
        qsizetype units = 1;
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            piece = text.mid(i, 2);
            units = 2;
        } else if (u == u'_' && EscapeLike(text, i)) {
            piece = QStringLiteral("_x005F_");
        } else if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF) {
            piece = Escaped(u);
        } else {
            piece = QString(QChar(u));
        }
        const qsizetype points = units == 2 ? 1 : piece.size();
        if (readChars + units > MaxCellChars || handedPoints + points > MaxCellChars) break;
        out += piece;
        readChars += units;
        handedPoints += points;
        i += units - 1;
    }
    return out.toStdString();
}

class XlsxWorkbook::XSheet : public Sheet {
public:
    XSheet(XlsxWorkbook& book, lxw_worksheet* ws, const QString& name)
        : book_(book), ws_(ws), name_(name), bold_(book.bold_)
    {
    }

    QString name() const override { return name_; }

    void writeText(int row, int col, const QString& text, TextStyle style) override
    {
        CheckCell(row, col);
        const std::string s = XlsxCellText(text);
        lxw_format* f = style == TextStyle::Bold ? bold_ : nullptr;
        if (s.empty() && !f) return;  // an empty text leaves the cell empty
        Check(book_.xl_, book_.xl_.worksheet_write_string(ws_, lxw_row_t(row - 1), lxw_col_t(col - 1), s.c_str(), f));
    }

    void writeNumber(int row, int col, const NumberCell& cell) override
    {
        CheckCell(row, col);
        // A value no spreadsheet can hold keeps its text.
        if (!std::isfinite(cell.value)) {
            writeText(row, col, cell.shown, TextStyle::Plain);
            return;
        }
        if (!cell.formula.isEmpty()) {
            // The result is stored too, for readers that do not compute.
            const QByteArray f = cell.formula.toUtf8();
            Check(book_.xl_, book_.xl_.worksheet_write_formula_num(ws_, lxw_row_t(row - 1), lxw_col_t(col - 1), f.constData(),
                                              book_.numberFormat(cell.format), cell.value));
            return;
        }
        Check(book_.xl_, book_.xl_.worksheet_write_number(ws_, lxw_row_t(row - 1), lxw_col_t(col - 1), cell.value,
                                     book_.numberFormat(cell.format)));
    }

    void setColumnWidth(int col, double width) override
    {
        CheckCell(1, col);
        if (!(width >= 0 && width <= 255)) throw WorkbookError("Invalid column width");
        Check(book_.xl_, book_.xl_.worksheet_set_column(ws_, lxw_col_t(col - 1), lxw_col_t(col - 1), width, nullptr));
    }

    void selectCell(int row, int col) override
    {
        CheckCell(row, col);
        selRow_ = row;
        selCol_ = col;
    }

    // The selection is handed over once, when the file is written.
    void finish()
    {
        if (selRow_ > 0) book_.xl_.worksheet_set_selection(ws_, lxw_row_t(selRow_ - 1), lxw_col_t(selCol_ - 1),
                                                 lxw_row_t(selRow_ - 1), lxw_col_t(selCol_ - 1));
    }

    lxw_worksheet* ws() const { return ws_; }

private:
    static void CheckCell(int row, int col)
    {
        if (row < 1 || row > LXW_ROW_MAX || col < 1 || col > LXW_COL_MAX)
            throw WorkbookError("Cell outside the sheet");
    }

    XlsxWorkbook& book_;
    lxw_worksheet* ws_;
    QString name_;
    lxw_format* bold_;
    int selRow_ = 0;
    int selCol_ = 0;
};

XlsxWorkbook::XlsxWorkbook(const QString& path) : xl_(Xlsx())
{
    const QByteArray name = QFile::encodeName(path);
    book_ = xl_.workbook_new(name.constData());
    if (!book_) throw WorkbookError("The workbook could not be made");
    bold_ = xl_.workbook_add_format(book_);
    if (!bold_) {
        xl_.lxw_workbook_free(book_);
        throw WorkbookError("The workbook could not be made");
    }
    xl_.format_set_bold(bold_);
}

XlsxWorkbook::~XlsxWorkbook()
{
    if (book_) xl_.lxw_workbook_free(book_);
}

std::unique_ptr<Workbook> XlsxWorkbook::Make(const QString& path)
{
    return std::make_unique<XlsxWorkbook>(path);
}

Sheet& XlsxWorkbook::addSheet(const QString& name)
{
    if (!book_) throw WorkbookError("The workbook is closed");
    const QByteArray n = name.toUtf8();
    Check(xl_, xl_.workbook_validate_sheet_name(book_, n.constData()));
    lxw_worksheet* ws = xl_.workbook_add_worksheet(book_, n.constData());
    if (!ws) throw WorkbookError("The sheet could not be added");
    sheets_.push_back(std::make_unique<XSheet>(*this, ws, name));
    return *sheets_.back();
}

lxw_format* XlsxWorkbook::numberFormat(const QString& code)
{
    if (code.isEmpty()) return nullptr;  // the spreadsheet's general format
    const auto it = numberFormats_.find(code);
    if (it != numberFormats_.end()) return it->second;
    // The longest format code a spreadsheet takes.
    if (code.size() > 255) throw WorkbookError("Invalid number format");
    if (!book_) throw WorkbookError("The workbook is closed");
    lxw_format* f = xl_.workbook_add_format(book_);
    if (!f) throw WorkbookError("The number format could not be made");
    xl_.format_set_num_format(f, code.toUtf8().constData());
    numberFormats_.emplace(code, f);
    return f;
}

int XlsxWorkbook::sheetCount() const { return int(sheets_.size()); }

Sheet& XlsxWorkbook::sheet(int position)
{
    if (position < 1 || position > int(sheets_.size())) throw platform::SubscriptError();
    return *sheets_[std::size_t(position - 1)];
}

void XlsxWorkbook::activateSheet(int position)
{
    if (position < 1 || position > int(sheets_.size())) throw platform::SubscriptError();
    active_ = position;
}

void XlsxWorkbook::close()
{
    if (!book_) throw WorkbookError("The workbook is closed");
    for (auto& s : sheets_) s->finish();
    if (active_ > 0) xl_.worksheet_activate(sheets_[std::size_t(active_ - 1)]->ws());
    lxw_workbook* b = book_;
    book_ = nullptr;  // workbook_close frees it, also after a failure
    const QString why = CloseXlsxFile(b);
    if (!why.isEmpty()) throw WorkbookError(why.toStdString());
}

QString CloseXlsxFile(lxw_workbook* b)
{
    const WorkbookLibrary& xl = Xlsx();
    // The library writes numbers, widths and margins with printf: in the
    // C notation, whatever the desktop's decimal sign.
    const platform::CNumberNotation notation;
    errno = 0;
    lxw_error e = LXW_NO_ERROR;
    {
        // The library prints its own "[ERROR]" lines; the caller's message
        // is the one the user gets.
        const platform::QuietStandardError quiet;
        e = xl.workbook_close(b);
    }
    const int err = errno;
    if (e == LXW_NO_ERROR) return QString();
    // The library reports a failed write of its zip file as a zip error
    // ("Zip generic error ZIP_ERRNO"); the system's reason is the one a
    // user can act on ("No space left on device").
    if (err != 0 && IsFileWriteError(e)) return QString::fromLocal8Bit(std::strerror(err));
    return QString::fromLatin1(xl.lxw_strerror(e));
}

} // namespace exporting
