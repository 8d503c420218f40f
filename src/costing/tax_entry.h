#pragma once
// A tax as the user types it (a name and a rate in per cent), read the same
// way in Default Data's Money tab and in a project's Project Tax window,
// and the rules of the Project Tax window (Project Costing/Project Tax...).
//
// A project keeps the tax of its first pricing (costing/money.h). The
// window shows that tax; for a project not priced under a tax yet, the tax
// of Default Data its next pricing takes. Done with another tax:
//   - the tax equal to Default Data's ("Use Defaults"): the project follows
//     Default Data as a project never priced does; Default Data's tax is
//     kept (none: the project keeps no TAX section and is written as it
//     would be without the window);
//   - another rate above 0: that tax, kept in the project;
//   - a rate of 0 (or none typed) while Default Data has a tax: the project
//     is priced without tax and stays so (TAX name=".." rate=0), whatever
//     Default Data says later.
// The customer lists, printouts, proposal and workbook show the kept tax
// from then on; the amounts before the tax do not change.
#include <QString>
#include <QStringList>
#include <optional>

#include "costing/money.h"
#include "platform/message.h"
#include "platform/outcome.h"

namespace store {
struct ProjectRecord;
}

namespace costing {

// The tax names offered (the user may type another).
QStringList TaxNames();  // "VAT", "GST", "Sales Tax"

// A rate as typed: "20", "7,5", "8.875", "20 %"; nullopt when it is not a
// number of at most 3 decimals.
std::optional<double> ReadRate(const QString& text);

enum class TaxField { None, Name, Rate };

// The tax typed, or nullopt for no tax (rate 0 or none typed).
using TaxEntry = platform::Outcome<std::optional<Tax>>;

// The name and rate as typed. The rate must be a number from 0 to 100 with
// at most 3 decimals, either decimal sign, "%" after it allowed; empty or 0
// is no tax (the name is not looked at then). Refused: why, in the user's
// terms, and in *field (when given) the box at fault (None on success).
TaxEntry ReadTaxEntry(const QString& name, const QString& rateText, TaxField* field = nullptr);

// ---- the Project Tax window ------------------------------------------------

// What the window's two boxes hold.
struct TaxBoxes {
    QString name;
    QString rate;
    bool operator==(const TaxBoxes&) const = default;
};

// A tax in the boxes: its name and rate in the style's decimal sign; no tax
// is the name given (else "VAT") and "0".
TaxBoxes BoxesOf(const std::optional<Tax>& tax, const platform::MoneyStyle& s, const QString& noTaxName = QString());

// The tax the project's lists show now: its own, else (never priced under
// a tax) the tax Default Data gives its next pricing.
std::optional<Tax> TaxInEffect(const store::ProjectRecord& p, const std::optional<Tax>& defaults);

// What the window opens with, and the line under the boxes saying where
// that tax comes from.
TaxBoxes OpenedBoxes(const store::ProjectRecord& p, const std::optional<Tax>& defaults, const platform::MoneyStyle& s);
QString TaxSourceNote(const store::ProjectRecord& p, const std::optional<Tax>& defaults);

// Keeps the entered tax in the project as the header says; true when the
// project changed.
bool KeepEnteredTax(store::ProjectRecord& p, const std::optional<Tax>& entered, const std::optional<Tax>& defaults,
                    const QString& typedName);

// The window's messages.
platform::Message TaxEntryRefusal(const QString& problem);
platform::Message TaxCancelQuestion();  // "Ok to exit without keeping the changes?"

} // namespace costing
