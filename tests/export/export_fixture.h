#pragma once
// Shared pieces of the export tests: rows given as tables, a recording
// opener, a temporary documents folder.
#include "export/export_lists.h"
#include "export/recording_workbook.h"
#include "platform/vbarray.h"
#include "xlsx_reader.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/qstring_print.h"

namespace exporttest {

using Row = std::vector<exporting::CellText>;
using SheetTable = std::vector<Row>;

// Rows per sheet position (1 to 6).
struct Tables {
    platform::VArr<SheetTable, 1, 6> sheets;
};

// ListRows that write the tables' rows, each sheet its own.
inline exporting::ListRows RowsOf(const Tables& t)
{
    exporting::ListRows r;
    auto write = [](exporting::RowWriter& w, const SheetTable& rows) {
        for (const Row& row : rows) w.writeRow(row);
    };
    r.customer = [t, write](exporting::RowWriter& w, int16_t kind) { write(w, t.sheets[kind]); };
    r.reseller = [t, write](exporting::RowWriter& w, int16_t kind) { write(w, t.sheets[kind + 2]); };
    r.customerEquip = [t, write](exporting::RowWriter& w) { write(w, t.sheets[5]); };
    r.resellerEquip = [t, write](exporting::RowWriter& w) { write(w, t.sheets[6]); };
    return r;
}

// A full row A to E whose texts name the sheet and the row.
inline Row SampleRow(int sheet, int n)
{
    Row r;
    for (int c = 1; c <= 5; ++c) r.push_back({c, QStringLiteral("s%1 r%2 c%3").arg(sheet).arg(n).arg(c)});
    return r;
}

inline Tables SampleTables(int rowsPerSheet)
{
    Tables t;
    for (int s = 1; s <= 6; ++s)
        for (int n = 1; n <= rowsPerSheet; ++n) t.sheets[s].push_back(SampleRow(s, n));
    return t;
}

// An opener that records its calls and answers `result`.
struct Opener {
    QStringList calls;
    bool result = true;
    std::function<bool(const QString&)> fn()
    {
        return [this](const QString& p) {
            calls << p;
            return result;
        };
    }
};

// The files in a folder, hidden ones included.
inline QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

inline QDateTime SomeTime()
{
    return QDateTime(QDate(2026, 12, 14), QTime(8, 30, 5));
}

} // namespace exporttest
