#pragma once
// The "Alternates" part of the proposal: the base bid, each alternate with
// its status, whether it adds or deducts and its own total, and the
// contract total of the base with the alternates accepted and included.
// One table (AlternatesTableOf) that the printed section and the Versions
// window's list both read, so what is shown is what is printed.
//
// Every amount is whole cents: an alternate's amount is the exact sum of
// its lines, the contract total the base plus the amounts of the ones that
// count (costing::CountsInTotal), so the total printed is the sum of the
// amounts printed beside it, to the cent. A project without alternates has
// no such part: its proposal is printed as before.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "costing/alternates.h"
#include "documents/document.h"

namespace documents {

struct AlternatesRow {
    QString name;      // "Alt 1 – paging in the cafeteria"
    QString status;    // "Proposed", "Accepted", "Rejected"
    QString effect;    // "Add" (0 or more) or "Deduct"
    int64_t cents = 0; // the alternate's total (a deduction below 0)
    bool counted = false;  // in the contract total
};

struct AlternatesTable {
    int64_t baseCents = 0;
    std::vector<AlternatesRow> rows;
    int64_t contractCents = 0;  // base + the counted rows
    bool empty() const { return rows.empty(); }
};

AlternatesTable AlternatesTableOf(int64_t baseCents, const costing::Alternates& a);

// The headings and the cells of a row as shown and printed: name, status,
// add or deduct, "Yes"/"No" for the contract total, the amount (money).
QStringList AlternatesHeadings();
QStringList AlternatesCells(const AlternatesRow& r);
// "Base bid" and "Contract total (base and accepted alternates)", with
// their amounts.
QString BaseBidText();
QString ContractTotalText();

// The proposal's section: the table flowing over as many pages as it needs,
// each with the page frame.
DocumentSection AlternatesSection(const AlternatesTable& t, const paper::PageFrameSource& frame);

} // namespace documents
