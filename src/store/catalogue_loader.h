#pragma once
// Reading the product catalogue from the product database HalvexdB.db in the
// program folder (an SQLite file, opened read-only; no password).
//
// Twelve tables are read, each with "SELECT * FROM <table> ORDER BY rowid",
// so the order in which the rows were stored gives the row numbers. Columns
// are found by name, whatever their case and order. Every value is checked
// as it is read: a missing file, table or column, a table without rows, a
// NULL cell, a value that cannot be converted, a number outside its 16-bit
// or single range and a row beyond a table's limit each stop the load.
//
// The loader shows nothing itself: the start-up shows DatabaseErrorMessage()
// for a failed load and then ends the program.
//
// -------- Product database --------
// Read-only SQLite through Qt SQL, fixed statements only. `catalogue_roles` is the one
// table of the product tables: database and sheet names, row limits, columns, and the
// rows the rules take by a fixed role with the role's text ("Row 6: two-channel
// amplifier of the large system"). Besides the row limits the loader refuses a
// catalogue with fewer rows than that table's fewest (`MinRows`: generators 1–3,
// amplifiers 1–7, the four blank-panel rows of both panel tables, zone control 1, the
// eleven single items, speaker models 1–7, maskers 1–2, a door for every rack), naming
// the table in the "Database Error" message; the Product Catalogue window, its checks
// and the workbook import read the same table. `ReadCatalogueFile(path, out, term)`
// reads any file with every check into a copy (the save reads its new file back with
// it). `catalogue_folder`: the catalogue is read from the writable-files folder
// (`RunState::DataPath`, else the program folder when writable, else the user's
// `AppDataLocation`) when a saved catalogue is there, else from the program folder;
// it is saved where it is read when that can be written (`access(2)`, which also
// knows read-only mounts), else into the data folder.
#include <QDate>
#include <QString>

#include "platform/message.h"
#include "store/catalogue.h"

namespace store {

// The file name of the product database in the program folder.
QString ProductDatabaseName();

struct CatalogueLoadResult {
    bool ok = true;
    // The error's description when the load failed ("Subscript out of range",
    // "Overflow", "Invalid use of Null", "Type mismatch", "File not found",
    // or the database layer's own text).
    QString description;
    // Where it happened (table, row, column), for diagnostics; not shown.
    QString where;
};

// Reads the whole catalogue from folder/HalvexdB.db into Cat() and the price
// term date (TermDate of the first tblDate row) into Run().PriceTermDate.
// The store is changed only when everything was read: after a failure the
// catalogue and the term date keep what they held. While the file is as it
// was at the last read, its snapshot answers instead (catalogue_snapshot.h);
// each read of the file keeps a new one.
CatalogueLoadResult LoadProductData(const QString& folder);

// Reads the catalogue file at `path` (any name) into `out` and its term
// date into `termDate`, with every check of LoadProductData; both are set
// only when all of it was read. The store is not touched.
CatalogueLoadResult ReadCatalogueFile(const QString& path, ProductCatalogue& out, QDate& termDate);

// Reads only the price term date (for the agreement window, which comes
// before the full load), from the snapshot too while it stands. An invalid QDate when it cannot be read; the store
// is not touched.
QDate ReadPriceTermDate(const QString& folder);

// The "Database Error" box for a failed load (critical icon, OK).
platform::Message DatabaseErrorMessage(const QString& description);

} // namespace store
