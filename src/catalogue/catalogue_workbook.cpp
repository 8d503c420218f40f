#include "catalogue/catalogue_workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "export/workbook_library.h"
#include "export/xlsx_file_reader.h"
#include "export/xlsx_workbook.h"
#include "platform/new_files.h"

namespace catalogue {

namespace {

using exporting::ReadCellKind;
using exporting::XlsxCell;
using exporting::XlsxSheet;

constexpr int RowColumn = 1;   // sheet column A
constexpr int RoleColumn = 2;  // sheet column B
constexpr int FirstValueColumn = 3;

std::string utf8(const QString& s) { return s.toStdString(); }

// The value handed to the sheet for a single: the shortest decimal that
// reads back to the same single, so 0.1 shows as 0.1 and reads back exact.
double sheetNumber(const ProductCatalogue& cat, ProductTable t, int row, ProductColumn c)
{
    const double v = CellNumber(cat, t, row, c);
    if (store::KindOf(c) == ColumnKind::Single) return SingleText(float(v)).toDouble();
    return v;
}

QString refusal(const QString& path, QString what)
{
    while (what.endsWith(u'.')) what.chop(1);
    return QStringLiteral("The workbook %1 was not imported: %2. Nothing was changed.")
        .arg(QFileInfo(path).fileName(), what);
}

platform::Message refusalMessage(const QString& path, const QString& what)
{
    return platform::Message{refusal(path, what), QStringLiteral("Product Catalogue"), platform::Buttons::Ok,
                             platform::Icon::Exclamation};
}

QString cellName(int sheetRow, int col) { return exporting::ColumnLetters(col) + QString::number(sheetRow); }

// A value cell as the window and the change list name it, with the cell of
// the sheet: "Amplifiers, row 6, List (cell F7)". Catalogue row n is sheet
// row n + 1, and column A of the sheet shows n.
QString valuePlace(const QString& sheet, int sheetRow, int col, const QString& header)
{
    return QStringLiteral("%1, row %2, %3 (cell %4)").arg(sheet).arg(sheetRow - 1).arg(header, cellName(sheetRow, col));
}

// Any other cell: "Amplifiers, cell L1".
QString cellPlace(const QString& sheet, int sheetRow, int col)
{
    return QStringLiteral("%1, cell %2").arg(sheet, cellName(sheetRow, col));
}

// What a cell holds that is not the kind its column takes.
QString heldInstead(const XlsxCell& c)
{
    switch (c.kind) {
    case ReadCellKind::Error: return QStringLiteral("the cell shows the error %1").arg(c.text.trimmed());
    case ReadCellKind::Boolean: return QStringLiteral("the cell holds %1").arg(c.number != 0 ? "TRUE" : "FALSE");
    case ReadCellKind::Text: return QStringLiteral("the cell holds the text \"%1\"").arg(c.text.trimmed().left(40));
    case ReadCellKind::Number: return QStringLiteral("the cell holds a number");
    }
    return QString();
}

struct Refused {
    QString what;
};

// A cell's value as the catalogue takes it.
QString cellAsText(const XlsxCell& c)
{
    if (c.kind == ReadCellKind::Number) {
        // a model code the spreadsheet took for a number
        if (c.number == std::floor(c.number) && std::fabs(c.number) < 1e15) return QString::number(qint64(c.number));
        return QString::number(c.number, 'g', 15);
    }
    return c.text;
}

QDate dateOfCell(const XlsxCell& c)
{
    if (c.kind == ReadCellKind::Number) {
        if (!std::isfinite(c.number) || c.number < 1 || c.number > 2958465 || c.number != std::floor(c.number))
            return QDate();
        return QDate(1899, 12, 30).addDays(qint64(c.number));
    }
    if (c.kind == ReadCellKind::Text) return ParseTermDate(c.text);
    return QDate();
}

void readTable(const exporting::XlsxBook& book, const store::ProductTableInfo& info, const CatalogueData& current,
               ImportResult& out)
{
    const QString sheetName = QString::fromLatin1(info.caption);
    const XlsxSheet* sheet = book.sheet(sheetName);
    // a workbook exported before the acoustic data existed keeps the data as they are
    if (!sheet && (info.id == ProductTable::Acoustics || info.optional)) return;
    if (!sheet) throw Refused{QStringLiteral("the sheet %1 is missing").arg(sheetName)};

    // The header: Row, Role, the columns in order (the reader refused
    // anything right of them).
    std::vector<QString> expected = {QStringLiteral("Row"), QStringLiteral("Role")};
    for (ProductColumn c : info.columns) expected.push_back(store::ColumnName(c));
    for (int col = 1; col <= int(expected.size()); ++col) {
        const QString h = sheet->text(1, col).trimmed();
        if (h.compare(expected[std::size_t(col - 1)], Qt::CaseInsensitive) != 0)
            throw Refused{QStringLiteral("%1: the column %2 is missing (%3)")
                              .arg(cellPlace(sheetName, 1, col), expected[std::size_t(col - 1)],
                                   h.isEmpty() ? QStringLiteral("the heading is empty")
                                               : QStringLiteral("the heading reads \"%1\"").arg(h.left(40)))};
    }

    // The rows: every sheet row from 2 to the last one that holds a value.
    int lastRow = 1;
    for (const auto& [rc, cell] : sheet->cells)
        if (rc.first > 1 && rc.second >= FirstValueColumn && !cellAsText(cell).trimmed().isEmpty())
            lastRow = std::max(lastRow, rc.first);
    const int rows = lastRow - 1;
    const int had = store::RowCount(info.id, current.cat);
    if (rows < had)
        throw Refused{QStringLiteral("%1 holds %2 rows, fewer than the %3 of the catalogue (rows are never "
                                     "removed: the rules and saved projects take them by number)")
                          .arg(sheetName)
                          .arg(rows)
                          .arg(had)};
    if (rows > info.maxRows)
        throw Refused{QStringLiteral("%1 holds %2 rows, more than the %3 the table can hold")
                          .arg(sheetName)
                          .arg(rows)
                          .arg(info.maxRows)};

    ProductCatalogue& cat = out.data.cat;
    for (int row = had + 1; row <= rows; ++row) AddRow(cat, info.id);
    for (int row = 1; row <= rows; ++row) {
        const int sheetRow = row + 1;
        int col = FirstValueColumn;
        for (ProductColumn c : info.columns) {
            const QString header = store::ColumnName(c);
            const QString at = valuePlace(sheetName, sheetRow, col, header);
            const XlsxCell* cell = sheet->cell(sheetRow, col);
            const bool empty = !cell || cellAsText(*cell).trimmed().isEmpty();
            if (empty) throw Refused{QStringLiteral("%1: the cell is empty").arg(at)};
            EditResult r;
            QString why;
            if (store::KindOf(c) == ColumnKind::Text) {
                if (cell->kind == ReadCellKind::Error || cell->kind == ReadCellKind::Boolean)
                    throw Refused{QStringLiteral("%1: a text is needed; %2").arg(at, heldInstead(*cell))};
                const QString v = cellAsText(*cell);
                why = CheckText(info.id, row, c, v);
                if (why.isEmpty()) r = SetCellText(cat, info.id, row, c, v);
            } else {
                if (cell->kind != ReadCellKind::Number)
                    throw Refused{QStringLiteral("%1: a number is needed; %2").arg(at, heldInstead(*cell))};
                why = CheckNumber(info.id, row, c, cell->number);
                if (why.isEmpty()) r = SetCellNumber(cat, info.id, row, c, cell->number);
            }
            if (!why.isEmpty()) throw Refused{QStringLiteral("%1: %2").arg(at, why)};
            if (!r.ok) throw Refused{QStringLiteral("%1: the value cannot be taken").arg(at)};
            ++col;
        }
    }

    for (int row = 1; row <= had; ++row)
        for (ProductColumn c : info.columns) {
            const QString was = CellDisplay(current.cat, info.id, row, c);
            const QString now = CellDisplay(cat, info.id, row, c);
            if (!SameCell(current.cat, cat, info.id, row, c)) out.changes.push_back({info.id, row, c, was, now});
        }
    for (int row = had + 1; row <= rows; ++row)
        out.added.push_back({info.id, row, CellText(cat, info.id, row, ProductColumn::Model)});
}

} // namespace

QString TermDateSheetName() { return QStringLiteral("Price List"); }
QString TermDateHeader() { return QStringLiteral("TermDate"); }

QString ExportCatalogueWorkbook(const CatalogueData& data, const QString& path)
{
    // Only a target that may be written: a new name, or a regular file that
    // is not write-protected (never a device, a pipe or a folder).
    const QString problem = platform::TargetProblem(path);
    if (!problem.isEmpty()) return problem.startsWith(QLatin1String("is ")) ? QStringLiteral("it ") + problem : problem;
    // The workbook is written into an unnamed file in the target's folder
    // and takes its name only when whole: a kill part-way leaves nothing.
    platform::TempFile partial;
    if (const int err = partial.Open(QFileInfo(path).absolutePath(), QStringLiteral(".xlsx")))
        return platform::SystemErrorText(err);
    QString moduleProblem;
    const exporting::WorkbookLibrary* xl = exporting::TryXlsx(&moduleProblem);
    if (!xl) return moduleProblem;
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    options.tmpdir = nullptr;
    options.use_zip64 = LXW_FALSE;
    const QByteArray tmpName = partial.Path();
    lxw_workbook* book = xl->workbook_new_opt(tmpName.constData(), &options);
    if (!book) return QStringLiteral("the workbook could not be made");

    lxw_format* header = xl->workbook_add_format(book);
    xl->format_set_bold(header);
    lxw_format* lockedText = xl->workbook_add_format(book);
    lxw_format* lockedWhole = xl->workbook_add_format(book);
    xl->format_set_num_format(lockedWhole, "0");
    lxw_format* text = xl->workbook_add_format(book);
    xl->format_set_unlocked(text);
    xl->format_set_num_format(text, "@");
    lxw_format* whole = xl->workbook_add_format(book);
    xl->format_set_unlocked(whole);
    xl->format_set_num_format(whole, "0");
    lxw_format* single = xl->workbook_add_format(book);
    xl->format_set_unlocked(single);
    xl->format_set_num_format(single, "0.00");
    lxw_format* date = xl->workbook_add_format(book);
    xl->format_set_unlocked(date);
    xl->format_set_num_format(date, "yyyy-mm-dd");
    (void)lockedText;

    lxw_protection protection{};
    protection.format_columns = 1;
    for (const store::ProductTableInfo& info : store::ProductTables()) {
        lxw_worksheet* ws = xl->workbook_add_worksheet(book, info.caption);
        if (!ws) {
            xl->lxw_workbook_free(book);
            return QStringLiteral("the sheet %1 could not be made").arg(QString::fromLatin1(info.caption));
        }
        xl->worksheet_set_column(ws, 0, 0, 6, nullptr);
        xl->worksheet_set_column(ws, 1, 1, 48, nullptr);
        xl->worksheet_write_string(ws, 0, 0, "Row", header);
        xl->worksheet_write_string(ws, 0, 1, "Role", header);
        lxw_col_t col = 2;
        for (ProductColumn c : info.columns) {
            const ColumnKind kind = store::KindOf(c);
            lxw_format* f = kind == ColumnKind::Text ? text : kind == ColumnKind::Whole ? whole : single;
            const double width = c == ProductColumn::Name                                     ? 56
                                  : c == ProductColumn::Model || c == ProductColumn::Mounting ? 16
                                                                                              : 10;
            xl->worksheet_set_column(ws, col, col, width, f);
            xl->worksheet_write_string(ws, 0, col, utf8(store::ColumnName(c)).c_str(), header);
            ++col;
        }
        const int rows = store::RowCount(info.id, data.cat);
        for (int row = 1; row <= rows; ++row) {
            const lxw_row_t r = lxw_row_t(row);
            xl->worksheet_write_number(ws, r, 0, row, lockedWhole);
            const QString role = store::RoleText(info.id, row);
            if (!role.isEmpty()) xl->worksheet_write_string(ws, r, 1, utf8(role).c_str(), nullptr);
            col = 2;
            for (ProductColumn c : info.columns) {
                const ColumnKind kind = store::KindOf(c);
                if (kind == ColumnKind::Text)
                    xl->worksheet_write_string(ws, r, col, utf8(CellText(data.cat, info.id, row, c)).c_str(), text);
                else
                    xl->worksheet_write_number(ws, r, col, sheetNumber(data.cat, info.id, row, c),
                                           kind == ColumnKind::Whole ? whole : single);
                ++col;
            }
        }
        xl->worksheet_freeze_panes(ws, 1, 0);
        xl->worksheet_protect(ws, nullptr, &protection);
    }
    lxw_worksheet* ws = xl->workbook_add_worksheet(book, utf8(TermDateSheetName()).c_str());
    xl->worksheet_set_column(ws, 0, 0, 14, date);
    xl->worksheet_write_string(ws, 0, 0, utf8(TermDateHeader()).c_str(), header);
    lxw_datetime dt{};
    dt.year = data.termDate.year();
    dt.month = data.termDate.month();
    dt.day = data.termDate.day();
    xl->worksheet_write_datetime(ws, 1, 0, &dt, date);
    xl->worksheet_protect(ws, nullptr, &protection);

    const QString failed = exporting::CloseXlsxFile(book);
    if (!failed.isEmpty()) return failed;
    return platform::ReplaceWithTempFile(partial, path);
}

exporting::XlsxLimits ImportLimits()
{
    exporting::XlsxLimits limits;
    limits.entryBytes = MaxImportEntryBytes;
    limits.totalBytes = MaxImportTotalBytes;
    qint64 cells = 0;
    for (const store::ProductTableInfo& info : store::ProductTables()) {
        const int columns = FirstValueColumn - 1 + int(info.columns.size());
        limits.sheets.push_back({QString::fromLatin1(info.caption), info.maxRows + 1, columns});
        cells += qint64(info.maxRows + 1) * columns;
    }
    limits.sheets.push_back({TermDateSheetName(), 2, 1});
    // room for the texts a spreadsheet keeps besides the cells
    limits.cells = 2 * (cells + 2);
    return limits;
}

namespace {

// The reader's refusal in the catalogue's terms.
QString readFault(const exporting::XlsxRead& read)
{
    using exporting::XlsxFault;
    const exporting::XlsxReadFault& book = read.fault();
    const exporting::XlsxFaultPlace& w = book.where;
    if (book.fault != XlsxFault::PastRows && book.fault != XlsxFault::PastColumns) return read.Why();
    if (w.sheet.compare(TermDateSheetName(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("%1: the sheet holds only the term date, in cell A2").arg(cellPlace(w.sheet, w.row, w.column));
    if (book.fault == XlsxFault::PastRows)
        return QStringLiteral("%1, row %2 (cell %3): the table holds at most %4 rows")
            .arg(w.sheet)
            .arg(w.row - 1)
            .arg(cellName(w.row, w.column))
            .arg(w.limit - 1);
    return QStringLiteral("%1: the table has no column %2 (its last column is %3)")
        .arg(cellPlace(w.sheet, w.row, w.column), exporting::ColumnLetters(w.column),
             exporting::ColumnLetters(int(w.limit)));
}

} // namespace

ImportResult ReadCatalogueWorkbook(const QString& path, const CatalogueData& current)
{
    ImportResult out;
    const exporting::XlsxRead read = exporting::ReadXlsxFile(path, ImportLimits());
    if (!read) {
        out.message = refusalMessage(path, readFault(read));
        return out;
    }
    const exporting::XlsxBook& book = *read;
    out.data = current;
    try {
        for (const store::ProductTableInfo& info : store::ProductTables()) readTable(book, info, current, out);
        const QString dateSheet = TermDateSheetName();
        const XlsxSheet* dates = book.sheet(dateSheet);
        if (!dates) throw Refused{QStringLiteral("the sheet %1 is missing").arg(dateSheet)};
        if (dates->text(1, 1).trimmed().compare(TermDateHeader(), Qt::CaseInsensitive) != 0)
            throw Refused{QStringLiteral("%1: the heading %2 is missing").arg(cellPlace(dateSheet, 1, 1), TermDateHeader())};
        const XlsxCell* d = dates->cell(2, 1);
        const QDate term = d ? dateOfCell(*d) : QDate();
        if (!term.isValid())
            throw Refused{QStringLiteral("%1: the term date is needed; %2")
                              .arg(cellPlace(dateSheet, 2, 1),
                                   d ? (d->kind == ReadCellKind::Number ? QStringLiteral("the cell holds no valid date")
                                                                     : heldInstead(*d))
                                     : QStringLiteral("the cell is empty"))};
        out.data.termDate = term;
        out.oldTermDate = current.termDate;
        out.termDateChanged = term != current.termDate;
        const QString whole = CheckCatalogue(out.data);
        if (!whole.isEmpty()) throw Refused{whole};
    } catch (const Refused& r) {
        ImportResult refused;
        refused.message = refusalMessage(path, r.what);
        return refused;
    }
    out.ok = true;
    return out;
}

QString ChangesText(const ImportResult& r, int maxLines)
{
    QStringList lines;
    for (const ImportChange& c : r.changes)
        lines << QStringLiteral("%1, row %2, %3: %4 -> %5")
                     .arg(QString::fromLatin1(store::TableInfo(c.table).caption))
                     .arg(c.row)
                     .arg(store::ColumnName(c.column), c.oldValue, c.newValue);
    for (const ImportResult::AddedRow& a : r.added)
        lines << QStringLiteral("%1, row %2 added: %3")
                     .arg(QString::fromLatin1(store::TableInfo(a.table).caption))
                     .arg(a.row)
                     .arg(a.model);
    if (r.termDateChanged)
        lines << QStringLiteral("Price list term date: %1 -> %2").arg(TermDateText(r.oldTermDate), TermDateText(r.data.termDate));
    if (lines.size() > maxLines) {
        const int more = int(lines.size()) - maxLines;
        lines = lines.mid(0, maxLines);
        lines << QStringLiteral("... and %1 more").arg(more);
    }
    return lines.join(u'\n');
}

} // namespace catalogue
