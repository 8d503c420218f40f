#pragma once
// Editing the product catalogue: every cell of every product table by
// (table, row, column), the checks each value passes before it is taken, the
// rows a table may gain or lose, and the check of the whole catalogue before
// it is saved. The Product Catalogue window and the workbook import both
// edit through these, so an edit and an import are checked alike.
//
// The checks are the loader's and stricter where a value cannot be right:
// prices and weights finite and not negative, heights and weights within
// their ranges, powers and channel counts positive, model codes and names
// within the lengths the project files and printouts hold. A refused value
// leaves the catalogue as it was; the message names the table, row and
// column and says why.
//
// -------- The product catalogue --------
// Plain rules over a copy of the catalogue (`CatalogueData`: `ProductCatalogue` and the
// term date); the window edits the copy and nothing reaches `Cat()` before Save.
//
// - `catalogue_edit`: every cell by (table, row, column) (`ProductColumn`; texts,
//   whole numbers, singles), its display text (singles in the shortest decimal that
//   reads back to the same single), the check of every value (`CheckText`,
//   `CheckNumber`: prices finite, 0 to 1,000,000; heights whole, 0 to 60 units, racks
//   and doors from 1; weights 0 to 2,000 lbs; powers 1 to 10,000 W; channels 1 to 8;
//   model codes up to 16 characters, names up to 80, neither empty nor with control
//   characters). `SetCellText`/`SetCellNumber` keep the old value on a refusal and
//   return the message naming table, row and column. Rows are added at the end up to
//   the table's limit (a copy of the last row); only rows added since the save can be
//   removed, so no saved project loses a row it refers to. `CheckCatalogue` is the
//   whole check before a save (fewest rows from the role table, every cell).
// - `catalogue_save`: `SaveCatalogue` writes a new SQLite file with a temporary name in
//   the target folder (".HalvexdB-new-<pid>-<n>.db", `platform::OwnTempName`; the
//   stale ones of killed saves and their journals go first; the tables of `data/catalogue.sql`, bound values), reads it back
//   with the loader and compares it, syncs it, keeps the old file as `HalvexdB.bak`
//   (`WriteFileAtomically`), renames the new one over `HalvexdB.db` and reloads
//   `Cat()` and the term date. Any failure before the rename removes the new file and
//   leaves the old one byte for byte. The cost table (`Costs()`) is not touched: a
//   priced project keeps its figures until the next pricing.
// - `catalogue_workbook`: the export (libxlsxwriter into an unnamed `platform::TempFile`
//   in the target's folder, put in place with `ReplaceWithTempFile` when complete; only a
//   target `TargetProblem` allows, its permissions kept; a failed write is the system's
//   reason through `exporting::CloseXlsxFile`, never the library's zip error): one sheet a table named by its caption, header "Row", "Role",
//   the columns; numbers as numbers ("0" and "0.00"), the sheets protected with the
//   value columns unlocked; a "Price List" sheet with the term date as a date. The
//   import reads the workbook with `export/xlsx_file_reader` and checks it whole
//   before anything changes (sheets, header, no extra columns, number cells in number
//   columns, no empty cells, at least the rows the catalogue has and at most the
//   table's limit, every value through the edit checks, then `CheckCatalogue`); the
//   result is the new catalogue and the list of changes (old and new values, rows
//   added, the term date) for the user to confirm. Refusals and changes name a
//   cell alike, by table, catalogue row and column ("Amplifiers, row 6, List"), the
//   refusals with the sheet's cell besides ("(cell H7)").
// - `export/xlsx_file_reader`: the product's `.xlsx` reader: the zip container with
//   libzip, the parts with `QXmlStreamReader` reading each entry as a stream
//   (`EntryStream`, a `QIODevice` that inflates block by block); sheets in order,
//   each cell's kind (text, number, boolean, error), text and number, formula flag,
//   bold, number format and lock, column widths, selection, active and protected
//   sheets. `XlsxLimits` bound the unpacked bytes of an entry and of the file (the
//   stored size is checked before inflating, the bytes counted while inflating), the
//   cells kept, and, per named sheet, the rows and columns: the read ends at the
//   first value past them, and sheets not named are not read. A failure gives an
//   `XlsxFault` with its place (sheet, cell, limit) and a reason in the user's terms
//   (never a part's name or a library's text); nothing is half read. The catalogue
//   import reads with `catalogue::ImportLimits()` (the tables' rows and columns, 4 MB
//   a sheet, 16 MB in all); the tests read unbounded but for the defaults.
// - `catalogue_merge`: two copies of the program at one catalogue file. The window's
//   Save passes the catalogue it read (`readBefore`); `SaveCatalogue` reads the file
//   again just before the rename and ends `changedOnDisk` (with the file's catalogue)
//   when it holds anything else. `ChangedOnDiskQuestion` (Keep Both Changes /
//   Replace / Cancel); `MergeCatalogue(base, mine, theirs)` applies the cells this
//   copy changed over the file's, keeps the file's value where both changed a cell
//   (listed as collisions) and appends the rows added here.
// - The window (`catalogue_window.cpp`: controls, grids, edits, rows;
//   `catalogue_window_files.cpp`: Save, Cancel, export, import; `OpenCatalogueWindow`
//   from "Information"/"Product Catalogue", 13500 x 8400) holds the main window
//   disabled while open. One `platform::Grid` (`control_grid.h`, a table widget whose
//   `CellEdited` runs only for the user's edits) a table on a tab; Row and Role grey
//   and read-only, the value cells white. A refused edit shows the rule's message and
//   puts the kept value back. Save shows a failure and stays open; Cancel asks only
//   after changes.
#include <QDate>
#include <QString>

#include "platform/message.h"
#include "store/catalogue.h"
#include "store/catalogue_roles.h"

namespace catalogue {

using store::ColumnKind;
using store::ProductCatalogue;
using store::ProductColumn;
using store::ProductTable;

// Limits of the values.
constexpr int MaxModelChars = 16;   // the model column of the printed lists
constexpr int MaxNameChars = 80;    // the name column of the printed lists and the lists workbook
constexpr int MaxHeightUnits = 60;  // rack units
constexpr double MaxWeightLbs = 2000;
constexpr int MaxPowerWatts = 10000;
constexpr int MaxChannels = 8;
constexpr double MaxPrice = 1000000;
constexpr double MaxLabourHours = 1000;  // hours of one labour unit

// The catalogue being edited with its price-list term date.
struct CatalogueData {
    ProductCatalogue cat;
    QDate termDate;
};

// The value of a cell: the text of a text column, the number of the others.
QString CellText(const ProductCatalogue& cat, ProductTable t, int row, ProductColumn c);
double CellNumber(const ProductCatalogue& cat, ProductTable t, int row, ProductColumn c);
// A cell as the grid shows it: the text, or the number as the shortest
// decimal that reads back to the stored value ("1347.5", "12").
QString CellDisplay(const ProductCatalogue& cat, ProductTable t, int row, ProductColumn c);
// The shortest decimal of a single.
QString SingleText(float v);

// "" when `value` may stand in the cell, else why not ("a price cannot be
// negative"). Text columns take the text, number columns the number.
QString CheckText(ProductTable t, int row, ProductColumn c, const QString& value);
QString CheckNumber(ProductTable t, int row, ProductColumn c, double value);

struct EditResult {
    bool ok = true;
    platform::Message message;  // the refusal (title "Product Catalogue")
};

// "Amplifiers, row 6, List: a price cannot be negative."
QString CellFaultText(ProductTable t, int row, ProductColumn c, const QString& why);
// The same and " The value stays 1480."
platform::Message RefusalMessage(const ProductCatalogue& cat, ProductTable t, int row, ProductColumn c,
                                 const QString& why);

// Sets a cell from the text typed into the grid (number columns: a decimal
// number, blanks around it allowed) or from a number. A refused value
// leaves the cell as it was.
EditResult SetCellText(ProductCatalogue& cat, ProductTable t, int row, ProductColumn c, const QString& text);
EditResult SetCellNumber(ProductCatalogue& cat, ProductTable t, int row, ProductColumn c, double value);

// Rows: a table gains a row at its end while below its limit (the new row
// starts as a copy of the last one); it loses its last row only while that
// row was added since `saved` (the rows a saved project may refer to stay)
// and the table keeps the rows the rules take by role.
bool CanAddRow(const ProductCatalogue& cat, ProductTable t);
bool AddRow(ProductCatalogue& cat, ProductTable t);
bool CanRemoveRow(const ProductCatalogue& cat, const ProductCatalogue& saved, ProductTable t);
bool RemoveLastRow(ProductCatalogue& cat, const ProductCatalogue& saved, ProductTable t);

// The price-list term date as typed ("m/d/yyyy" or "yyyy-mm-dd"); an
// invalid QDate for anything else.
QDate ParseTermDate(const QString& text);
QString TermDateText(const QDate& d);  // as a date box shows it (platform::DateBoxText)

// The note over the labour tables: whether they still hold the placeholders.
QString LabourNote(const ProductCatalogue& cat);
// The note over the other tables.
QString EditingNote();

// The whole catalogue before a save: every table holds its fewest rows
// (role rows, a door for every rack) and every cell passes its check. ""
// when it may be saved, else the first fault as a sentence.
QString CheckCatalogue(const CatalogueData& data);

// True when the cell holds the same value in both (both hold the row).
bool SameCell(const ProductCatalogue& a, const ProductCatalogue& b, ProductTable t, int row, ProductColumn c);

// True when the two hold the same rows, values and term date.
bool SameCatalogue(const CatalogueData& a, const CatalogueData& b);

} // namespace catalogue
