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
// catalogue and the term date keep what they held.
CatalogueLoadResult LoadProductData(const QString& folder);

// Reads the catalogue file at `path` (any name) into `out` and its term
// date into `termDate`, with every check of LoadProductData; both are set
// only when all of it was read. The store is not touched.
CatalogueLoadResult ReadCatalogueFile(const QString& path, ProductCatalogue& out, QDate& termDate);

// Reads only the price term date (for the agreement window, which comes
// before the full load). An invalid QDate when it cannot be read; the store
// is not touched.
QDate ReadPriceTermDate(const QString& folder);

// The "Database Error" box for a failed load (critical icon, OK).
platform::Message DatabaseErrorMessage(const QString& description);

} // namespace store
