#pragma once
// The product tables of the catalogue as one table: their database and sheet
// names, their row limits, the columns each holds and the rows the design
// rules take by a fixed role ("Row 6: two-channel amplifier of the large
// system"). The loader's row checks, the Product Catalogue window, its
// checks and the workbook export and import all read this one table, so a
// role named here is the role checked everywhere.
#include <QString>

#include <vector>

#include "store/catalogue.h"

namespace store {

enum class ProductTable {
    Generator,
    Amplifier,
    Rack,
    Door,
    Panel,
    Panel1,
    ZoneCtrl,
    Misc,
    Speaker,
    Masker,
    Monitor,
    Acoustics,  // tblSpeakerAcoustics: row n for the speaker of tblSpeaker row n
    Labour,     // tblLabour: hours by kind (store::LabourRow) and difficulty
    LabourRate, // tblLabourRate: one row, the crew rate and the two per cents
};

// The columns a product row can have, in the order the tables hold them.
// The acoustic data have Typical, Mounting and Pattern, then a sensitivity
// ("Sens100" .. "Sens8000") and a coverage ("Cov100" .. "Cov8000") per
// band: SensColumn(b) and CovColumn(b), b from 0 (100 Hz) to 19 (8 kHz).
enum class ProductColumn {
    Model, Name, Power, Channels, Height, List, Dealer, Direct, Var, Large1, Large2, Weight,
    Typical = 100, Mounting, Pattern,
    SensFirst = 200,
    CovFirst = 300,
    Normal = 400, Difficult, VeryDifficult,  // labour hours by difficulty
    CrewRate = 410, ManagementPct, EngineeringPct,
};
ProductColumn SensColumn(int band);
ProductColumn CovColumn(int band);
// The band of a sensitivity or coverage column, else -1.
int SensBand(ProductColumn c);
int CovBand(ProductColumn c);

enum class ColumnKind { Text, Whole, Single };

struct RoleRow {
    int row;
    const char* role;  // what the rules take this row for
};

struct ProductTableInfo {
    ProductTable id;
    const char* dbName;     // table of the product database ("tblAmplifier")
    const char* caption;    // the grid's and the sheet's name ("Amplifiers")
    int maxRows;            // the most rows the catalogue holds
    int roleRows;           // rows 1..roleRows are taken by role (the fewest rows)
    bool rowPerRack;        // door row n belongs to rack row n: at least as many rows as racks
                            // (acoustic data: row n belongs to speaker row n, as many rows as speakers)
    std::vector<ProductColumn> columns;
    std::vector<RoleRow> roles;
    // A catalogue file or workbook written before the table existed may lack
    // it: the catalogue then keeps what it holds (the labour placeholders).
    bool optional = false;
};

// Every product table in the order the database is read and the window
// shows them.
const std::vector<ProductTableInfo>& ProductTables();
const ProductTableInfo& TableInfo(ProductTable t);

// The column's name as the database and the workbook's header name it
// ("model", "Name", "List", ...), and its kind.
QString ColumnName(ProductColumn c);
ColumnKind KindOf(ProductColumn c);

// "Row 6: two-channel amplifier of the large system", or "" for a row
// without a fixed role.
QString RoleText(ProductTable t, int row);

// The fewest rows the table may hold in `cat` (doors: as many as racks;
// acoustic data: as many as speakers).
int MinRows(ProductTable t, const ProductCatalogue& cat);
// The most rows it may hold in `cat` (acoustic data: as many as speakers).
int MaxRows(ProductTable t, const ProductCatalogue& cat);

// The rows the table holds in `cat` (tblMisc: always its eleven).
int RowCount(ProductTable t, const ProductCatalogue& cat);

// A table's rows below its fewest, as the loader and the window say it:
// "Table tblAmplifier holds 6 rows, fewer than the 7 needed"; "" when
// enough.
QString TooFewRowsText(ProductTable t, int rows, int needed);

} // namespace store
