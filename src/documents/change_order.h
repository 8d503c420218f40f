#pragma once
// The change order: a numbered document of what a new revision changes
// against the version that was sold, priced line by line.
//
// Rules (MakeChangeOrder, from the two versions' facts and their
// difference, version_difference.h):
//  - the number: how many versions the revision comes after the sold one
//    (the sold Base and revision A: 1; B: 2);
//  - added: every priced line of equipment, wire or service that the
//    revision adds or whose amount it raises, with the change of its
//    amount; removed: those it drops or lowers (a negative amount);
//  - labour: the change of the installation labour;
//  - the subtotal: the sum of those changes, which is the change of the
//    customer total, to the cent; the tax: the revision's tax on its total
//    less the sold version's tax on its total (each version's own rate);
//    the net: subtotal plus tax;
//  - the tax lines say what the tax amount is of: under the same tax in
//    both versions one line, "VAT 8.25 % on the change"; when the tax
//    itself changed (none to VAT, or another rate), the tax of each version
//    on its own total ("Tax of version Base, sold: none", "Tax of revision
//    A: VAT 8.25 % of $19,121.77") and then "Change of tax"; no line when
//    neither version has a tax;
//  - titled "Change Order" when the net is 0 or more, "Credit Memo" when
//    it is below 0 (a deduction: the net is negative).
//
// The document is one flowing section through the document engine
// (document.h): the title and number, the project, the two versions,
// the lines, the totals and the sign-off; the page frame on every page.
#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "documents/document.h"
#include "documents/version_difference.h"
#include "platform/message.h"
#include "platform/outcome.h"
#include "platform/printer.h"

namespace store {
struct ProjectRecord;
}

namespace documents {

struct ChangeOrderLine {
    QString item;
    LineGroup group = LineGroup::Equipment;
    int32_t fromQty = 0, toQty = 0;
    int64_t cents = 0;   // the change of the line's amount
};

struct ChangeOrder {
    int number = 1;
    QString soldLabel, revisionLabel;
    QDate soldDate, revisionDate;
    std::vector<ChangeOrderLine> added, removed, labour;
    int64_t subtotalCents = 0;
    int64_t taxCents = 0;    // the change of the tax
    QString taxLabel;        // "" without a tax
    struct TaxRow {
        QString label;
        int64_t cents = 0;
    };
    std::vector<TaxRow> taxRows;  // the tax lines under the subtotal, by the rule above
    int64_t netCents = 0;
    bool credit() const { return netCents < 0; }
    QString title() const;   // "Change Order 2", "Credit Memo 1"
};

// The labels: the versions' labels for the tax lines ("Base", "A").
ChangeOrder MakeChangeOrder(const VersionFacts& sold, const VersionFacts& revision,
                            const QString& soldLabel = QStringLiteral("Base"),
                            const QString& revisionLabel = QStringLiteral("A"));

// The change order of revision `label` of the record against the last
// version sold before it; fails when there is no such revision, no sold
// version before it, or a design cannot be read or priced.
platform::Outcome<ChangeOrder> ChangeOrderOf(const store::ProjectRecord& rec, const QString& label);

// Cents as money in the style in force, a minus sign before a credit
// ("-$1,234.56").
QString MoneyOfCents(int64_t cents);

// The document; `rec` gives the project's texts and the page frame.
Document ChangeOrderDocument(const ChangeOrder& co, const store::ProjectRecord& rec, const QString& fileName,
                             const QDate& today);
std::vector<platform::Message> PrintChangeOrder(platform::Printer& prn, const ChangeOrder& co,
                                                const store::ProjectRecord& rec, const QString& fileName,
                                                const QDate& today);

// The difference of two versions printed as the Versions window shows it
// (versions_rules.h: ChangeHeadings, ChangeCells): the title "Difference of
// Versions A and B", the project, then a line a change, or "No difference."
Document DifferenceDocument(const std::vector<Change>& changes, const QString& fromLabel, const QString& toLabel,
                            const store::ProjectRecord& rec, const QString& fileName, const QDate& today);
std::vector<platform::Message> PrintDifference(platform::Printer& prn, const std::vector<Change>& changes,
                                               const QString& fromLabel, const QString& toLabel,
                                               const store::ProjectRecord& rec, const QString& fileName,
                                               const QDate& today);

} // namespace documents
