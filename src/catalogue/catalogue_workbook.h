#pragma once
// The product catalogue as a workbook, and back.
//
// Export: one sheet per product table (its caption as the sheet's name) and
// a "Price List" sheet with the term date. Row 1 is the header: "Row",
// "Role", then the table's columns by their database names. Every catalogue
// row is a sheet row in row order (catalogue row n on sheet row n + 1):
// numbers as numbers, texts as texts. The sheets are protected with the Row
// and Role columns locked; the value columns are left unlocked, so a
// spreadsheet lets the user change the values and nothing else.
//
// The acoustic data of the speakers are the sheet "Speaker Acoustics"
// (Typical, Mounting, Pattern as texts, a sensitivity and a coverage per
// band as numbers); a workbook without that sheet leaves them as they are.
//
// Import: the workbook is read whole and checked before anything changes.
// A missing sheet, a missing or extra column, text in a number column, an
// empty cell, too few rows (fewer than the catalogue holds: saved projects
// refer to rows by number, so rows are never removed) or too many, and every
// value the edit checks refuse, refuse the whole workbook with a message
// naming the table, the catalogue row and column as the window and the
// change list name them, and the cell of the sheet ("Amplifiers, row 6,
// List (cell F7)"). Otherwise the result is the catalogue
// as the workbook has it with the list of changes (old and new values, rows
// added) for the user to confirm.
#include <QString>

#include <vector>

#include "catalogue/catalogue_edit.h"
#include "export/xlsx_file_reader.h"

namespace catalogue {

QString TermDateSheetName();  // "Price List"
QString TermDateHeader();     // "TermDate"

// Writes the workbook to `path` (through a temporary file beside it,
// renamed over `path` when complete). "" on success, else the reason.
QString ExportCatalogueWorkbook(const CatalogueData& data, const QString& path);

struct ImportChange {
    ProductTable table;
    int row = 0;  // catalogue row
    ProductColumn column = ProductColumn::Model;
    QString oldValue;  // as the grid shows it
    QString newValue;
};

struct ImportResult {
    bool ok = false;
    platform::Message message;  // the refusal (ok false)
    CatalogueData data;         // the catalogue as the workbook has it (ok true)
    std::vector<ImportChange> changes;  // values changed in rows that were there
    struct AddedRow {
        ProductTable table;
        int row;
        QString model;
    };
    std::vector<AddedRow> added;
    bool termDateChanged = false;
    QDate oldTermDate;

    bool noChange() const { return changes.empty() && added.empty() && !termDateChanged; }
};

// What the import reads of a workbook: each table's sheet within the
// table's rows and columns (the header row and the Row and Role columns
// besides), the Price List within A1:A2, other sheets not at all, and a few
// megabytes unpacked. A catalogue's sheets take a few kilobytes; a file
// past these is refused as soon as the reading gets there.
constexpr qint64 MaxImportEntryBytes = qint64(4) << 20;
constexpr qint64 MaxImportTotalBytes = qint64(16) << 20;
exporting::XlsxLimits ImportLimits();

// Reads and checks the workbook at `path` against `current`.
ImportResult ReadCatalogueWorkbook(const QString& path, const CatalogueData& current);

// The confirmation text: every change as "Amplifiers, row 6, List: 1480 ->
// 1500", the rows added and the term date; at most `maxLines` lines, then
// "... and n more".
QString ChangesText(const ImportResult& r, int maxLines = 40);

} // namespace catalogue
