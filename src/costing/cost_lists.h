#pragma once
// The on-screen lists of the System Costs window as texts: the reseller cost
// lists, the customer price lists and the equipment lists, each a set of five
// columns (quantity, model, name, unit value, subtotal) of which a line is
// the items at the same position. The window only puts the columns into its
// five list boxes.
//
// Each list walks the rows of the equipment walk (equipment_walk.h) and
// applies its own column policy: which headings, which texts for the wiring,
// installation and service rows, which number patterns.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "costing/cost_table.h"
#include "costing/equipment_walk.h"
#include "costing/money.h"
#include "platform/vbarray.h"
#include "store/catalogue.h"
#include "store/store.h"

namespace costing {

// Kind of a list: 1 the detailed list (for the equipment lists the reseller
// list), any other value the short list (the customer equipment list).
constexpr int16_t KindDetailed = 1;
constexpr int16_t KindShort = 2;

// The five list columns, 1 QTY, 2 MODEL, 3 NAME, 4 UNIT, 5 SUB TOTAL.
struct ListColumns {
    platform::VArr<QStringList, 1, 5> col;
    bool operator==(const ListColumns&) const = default;
};

// What a list reads: the table of the last pricing run, the record it priced
// (the edit buffer), the catalogue and the currency string.
struct ListSource {
    const CostTable& t;
    const store::ProjectRecord& wk;
    const store::ProductCatalogue& cat;
    QString currency;
};

// The window's source: the program's cost table, the edit buffer, the
// catalogue and the currency string of the run.
ListSource EditBufferSource();

ListColumns ResellerListColumns(const ListSource& s, int16_t kind);
ListColumns CustomerListColumns(const ListSource& s, int16_t kind);
ListColumns MaterialsListColumns(const ListSource& s, int16_t kind);

// ---- texts shared with the printouts and the workbook ----------------------

// The name of a service row ("Design Labor", ...).
QString ServiceName(ServiceLine s);
// "Installation Labor-Unit is $/Spkr" (per-speaker method) or
// "Installation Labor-Unit is $/Hr and Hrs/Spkr", with the currency string.
QString InstallLaborName(int16_t laborMethod, const QString& currency);
// A money total: the currency string and the value in "#,###,###.00" with
// the signs of the money in force.
QString MoneyTotal(double v, const QString& currency);
// A fixed text's "$" as the currency string ("Unit is $/Ft").
QString WithCurrency(const QString& text, const QString& currency);

// The lines after a customer total when the project has a tax: the tax
// ("VAT 20 %" and its amount) and the grand total; none without a tax.
struct TaxLine {
    QString label;
    double amount = 0;
};
std::vector<TaxLine> TaxLines(double total, const std::optional<Tax>& tax);
// The quantity pattern of an equipment row.
QString QtyPattern(EquipRow row);

// The equipment list's freight note, shown under a reseller total below 1500.
constexpr double FreightLimit = 1500.0;
inline const QString FreightNote1 = QStringLiteral("Product cost is less than $1500.00");
// The note with the currency string and the money's signs ("$1500.00" in the
// United States style).
QString FreightNote1Text(const QString& currency);
inline const QString FreightNote2 = QStringLiteral("There will be a freight charge.");

} // namespace costing
