#pragma once
// An alternate's own lines as the Versions window edits them: equipment or
// service lines with a quantity and a unit price, added to or deducted from
// the base; a new alternate by its name. Each edit is one step of the
// alternates' undo (a part of the session, emptied with the project), so
// Undo puts the alternates back as they were before it, one edit at a time.
//
// A line's amount is its quantity times its unit price, in whole cents
// (negative for a deduction), so the alternate's total is the sum of the
// amounts shown. A unit price is typed as money in the style in force
// ("1,234.56", "$840", "0.5"): at most two decimals, not negative, and a
// line's amount within costing::MaxLineCents. A zone's line (Deduct Zone)
// follows its zone's design: it can be removed, not edited here.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "costing/alternates.h"
#include "platform/money.h"
#include "platform/outcome.h"

namespace store {
struct ProjectRecord;
}

namespace documents {

// What the line boxes hold.
struct AltLineEntry {
    costing::AltLineKind kind = costing::AltLineKind::Equipment;  // Equipment or Service
    QString item;
    QString qty;        // as typed
    QString unitPrice;  // as typed
    bool deduct = false;
};

// The unit price typed, in cents; "" parsed nothing: why not.
platform::Outcome<int64_t> UnitPriceCents(const QString& text, const platform::MoneyStyle& style);
// The line of the boxes, or why it cannot be kept (the message names the box).
platform::Outcome<costing::AlternateLine> LineOfEntry(const AltLineEntry& e, const platform::MoneyStyle& style);
// The boxes of a line (its unit price its amount over its quantity).
AltLineEntry EntryOfLine(const costing::AlternateLine& l, const platform::MoneyStyle& style);

// The lines of an alternate as listed: kind, item, "3 × $840.00", "Add" or
// "Deduct", the amount.
QStringList AlternateLineCells(const costing::AlternateLine& l);
QStringList AlternateLineHeadings();

// The edits, on the record's alternates (the edit buffer); each pushes one
// undo step when it changes something. `alt` and `line` from 0.
platform::Outcome<QString> NewAlternate(store::ProjectRecord& wk, const QString& name);
platform::Outcome<QString> AddAlternateLine(store::ProjectRecord& wk, int alt, const costing::AlternateLine& l);
platform::Outcome<QString> ChangeAlternateLine(store::ProjectRecord& wk, int alt, int line,
                                               const costing::AlternateLine& l);
platform::Outcome<QString> RemoveAlternateLine(store::ProjectRecord& wk, int alt, int line);

// The alternates' undo: how many steps it holds, and the last one taken
// back onto the record (false: none).
int AlternatesUndoSteps();
bool UndoAlternates(store::ProjectRecord& wk);
// One step more: the alternates as they were before an edit (every edit of
// the alternates, their statuses and Deduct Zone too, pushes one).
void PushAlternatesUndo(const costing::Alternates& before);
// No step left: another version was taken up, whose alternates these
// steps are not.
void ForgetAlternatesUndo();
constexpr int MaxAlternatesUndo = 50;

} // namespace documents
