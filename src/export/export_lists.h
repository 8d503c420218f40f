#pragma once
// Saving the six lists of the System Costs window to a spreadsheet file.
//
// ExportLists builds a new workbook of six sheets, each with its bold
// heading row and column widths, lets the four sheet writers fill them from
// row 2 down, writes the file as an unnamed temporary file in the target
// folder (platform/new_files.h), links it in under a new name
// ("<project> Lists <date> <time>.xlsx", never an existing file) and opens it in the desktop's application for it. It
// returns the messages to show; it opens no box itself. The window layer
// (export_button.h) shows them, sets the notes and clears ExportAllowed.
//
//   ExportResult r = ExportLists(rows, ProjectExportSettings());
//   for (const platform::Message& m : r.messages) platform::Show(m);
//
// A failure of the command deletes the partial file and gives one "File
// Error" box (stop icon) that quotes the step that failed. A failure inside
// a sheet writer gives an information box quoting the writer's step; the
// rows written before it stay, and the other sheets are still written.
#include "acoustics/channel_drive.h"
#include "acoustics/level_summary.h"
#include "export/workbook.h"
#include "platform/message.h"
#include "platform/vbarray.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace exporting {

// ---- the workbook's set-up --------------------------------------------------

// Sheet names by position, 1 to 6.
const platform::VArr<QString, 1, 6>& SheetNames();
// Headings of columns A to E (row 1, bold) and the columns' widths.
const platform::VArr<QString, 1, 5>& ColHeadings();
const platform::VArr<int16_t, 1, 5>& ColWidths();
constexpr int ListColumns = 5;
constexpr int ListSheets = 6;
// The first row the writers fill, below the headings.
constexpr int16_t FirstListRow = 2;

// ---- texts ------------------------------------------------------------------

// The export button of the System Costs window.
QString ExportButtonCaption();   // "Save Lists to Spreadsheet"
QString ExportButtonTip();       // "Copy all lists to a spreadsheet file"
// LabNote while the lists are written, and after.
QString NoteWhileExporting();
QString NoteAfterExport();
// "Lists saved to <full path>": the note as soon as the workbook is written.
QString NoteWritten(const QString& path);
// The note after the export: the file named, then NoteAfterExport(); just
// NoteAfterExport() when no file was written.
QString NoteAfterExport(const QString& path);

// ---- the rows ---------------------------------------------------------------

enum class CellKind { Text, Number };

// One cell of a list row: its column (1 = A .. 5 = E) and the text the
// sheet shows. A number cell also holds the value that text shows and the
// number format code that shows the value as that text; the cells are made
// by the cell makers of sheet_texts.h, which alone decide a cell's kind.
struct CellText {
    CellText() = default;
    CellText(int column, QString shown) : col(column), text(std::move(shown)) {}
    int col = 1;
    QString text;
    CellKind kind = CellKind::Text;
    double value = 0;
    QString format;
    QString formula;  // a number cell that computes its value ("=E12+E13"); "" for a plain one
};

// What a sheet writer hands to the rows of its sheet: the row counter (a
// 16-bit row number starting at row 2) and the cell writing. Each row is
// one step of the writer, which its failure message quotes.
class RowWriter {
public:
    RowWriter(Sheet& sheet, int firstStep);
    // The sheet row the next row goes to.
    int16_t row() const { return row_; }
    // The writer's step number of the next row.
    int step() const { return step_; }
    // Writes the cells into the current row, in the order given (a column
    // left out is not written; a number cell as a number), then moves to
    // the next row. Past row 32767
    // the row counter overflows (platform::OverflowError).
    void writeRow(const std::vector<CellText>& cells);
    // The same, but the row counter stays where it is: the total row that
    // closes a sheet.
    void writeLastRow(const std::vector<CellText>& cells);

private:
    void put(const std::vector<CellText>& cells);
    Sheet& sheet_;
    int16_t row_ = FirstListRow;
    int step_;
};

// The rows of the six lists. Each function writes the rows of its list
// through the RowWriter it is given, in the order the list shows them; an
// empty function writes no row. RowsFromCostTable (sheet_rows.h) fills them
// from the priced project (the equipment walk, the wiring rule, the services
// and the totals of the cost table), so that the sheets show what the
// on-screen lists and the printouts show. `kind` is 1 for the detail list and 2 for
// the short list. A row function may throw (a bad catalogue row, an
// overflow): the writer reports it, and the rows written before stay.
struct ListRows {
    std::function<void(RowWriter&, int16_t kind)> customer;   // sheets 1 (kind 1) and 2 (kind 2)
    std::function<void(RowWriter&, int16_t kind)> reseller;   // sheets 3 (kind 1) and 4 (kind 2)
    std::function<void(RowWriter&)> customerEquip;            // sheet 5
    std::function<void(RowWriter&)> resellerEquip;            // sheet 6
    // The "Predicted Levels" sheet after the six (levels_sheet.h); none
    // without a zone with an array.
    std::vector<acoustics::ZoneLevelRow> levels;
    std::vector<acoustics::ChannelDrive> drives;  // what reaches the zones' targets, per channel
    // The "Cable Schedule" sheet after them (cable_sheet.h); unset when the
    // design has no runs from its layout.
    std::function<std::optional<platform::Message>(Workbook&)> cables;
};

// ---- the sheet writers --------------------------------------------------------
// Each takes its sheet of a workbook whose six sheets are set up, makes it
// the active sheet, sets the row counter to row 2 and runs the rows of its
// list. A failure ends the writer: the result is the information box to
// show; the rows written before stay.

// Sheet `Kind` (1 detail, 2 short).
std::optional<platform::Message> WriteCustomerSheet(Workbook& book, int16_t Kind, const ListRows& rows);
// Sheet `Kind` + 2 (1 detail, 2 short).
std::optional<platform::Message> WriteResellerSheet(Workbook& book, int16_t Kind, const ListRows& rows);
// Sheet 5.
std::optional<platform::Message> WriteCustomerEquipSheet(Workbook& book, const ListRows& rows);
// Sheet 6.
std::optional<platform::Message> WriteResellerEquipSheet(Workbook& book, const ListRows& rows);

// Adds the six sheets to an empty workbook with their names, column widths,
// bold headings and E1 selected (the command's set-up, steps 34 to 56).
// `step` follows the step being run, for the failure message.
void SetUpSheets(Workbook& book, int& step);

// ---- the command ---------------------------------------------------------------

struct ExportSettings {
    QString folder;                 // where the file goes; "" = store::ProjectsFolder()
    QString baseName;               // first part of the file name; "" = "Untitled"
    QDateTime when;                 // date and time in the name; invalid = now
    WorkbookFactory makeWorkbook;   // empty = XlsxWorkbook
    std::function<bool(const QString& path)> open;  // empty = platform::OpenDocument
    // Told the workbook's full path as soon as it is written, before it is
    // opened (the window names it in its note).
    std::function<void(const QString& path)> written;
    // With the desktop's opener: it was still running when we stopped
    // waiting and failed afterwards (runs later, from the event loop).
    std::function<void(const QString& path)> openFailedLater;
};

// The settings of the open project: its file's base name ("Untitled" when
// no file is open), the documents folder, now, the real file and opener.
ExportSettings ProjectExportSettings();

struct ExportResult {
    bool failed = false;    // the command failed: no file was left
    QString path;           // the file written (also when it could not be opened)
    bool opened = false;    // the desktop opened it
    std::vector<platform::Message> messages;  // to show, in order
};

ExportResult ExportLists(const ListRows& rows, const ExportSettings& settings);

// ---- files ---------------------------------------------------------------------

// "<base> Lists yyyy-MM-dd HH-mm-ss" with the base name made safe for a file
// name ("Untitled" when it is empty).
QString ListsFileStem(const QString& baseName, const QDateTime& when);
// The first of "<stem>.xlsx", "<stem> (2).xlsx", ... that does not exist in
// `folder` ("" when none is free).
QString FreeListsFilePath(const QString& folder, const QString& stem);

// The boxes of the command and the writers.
platform::Message CommandFailure(const QString& description, int step);
platform::Message NotOpenedMessage(const QString& path);

} // namespace exporting
