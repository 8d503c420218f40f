#pragma once
// Default Data's "Money" tab as rules: the currency symbol, the decimal and
// thousands signs, and the tax of new pricings, read from what the user
// typed and chose; the window only puts the result on its controls.
//
//   const MoneyChoice c = ReadMoneyEntry(entry);
//   if (!c.ok) { show c.message; focus field c.field; }
//   else { costing::SetSettingsMoneyStyle(c.style); costing::SetSettingsTax(c.tax); save }
#include <QString>
#include <QStringList>
#include <optional>

#include "costing/money.h"
#include "costing/tax_entry.h"
#include "platform/message.h"
#include "platform/money.h"

namespace frame::money {

// The options of the two sign lists, as shown, and their signs.
QStringList DecimalCaptions();    // "Point (.)", "Comma (,)"
QStringList GroupCaptions();      // "Comma (,)", "Point (.)", "Apostrophe (')", "Blank"
QChar DecimalOfOption(int i);     // "." for an index out of range
QChar GroupOfOption(int i);       // ","
int DecimalOptionOf(QChar c);     // 0 for a sign not listed
int GroupOptionOf(QChar c);       // a blank of any width is "Blank"; 0 for a sign not listed

// The tax names offered (the user may type another).
using costing::TaxNames;  // "VAT", "GST", "Sales Tax"

// What the tab holds.
struct MoneyEntry {
    QString symbol;
    int decimalOption = 0;
    int groupOption = 0;
    QString taxName;
    QString rateText;  // "" or 0: no tax
};

enum class MoneyField { None, Symbol, Signs, TaxName, TaxRate };

struct MoneyChoice {
    bool ok = false;
    platform::MoneyStyle style;
    std::optional<costing::Tax> tax;
    platform::Message message;         // when not ok
    MoneyField field = MoneyField::None;
};

MoneyChoice ReadMoneyEntry(const MoneyEntry& e);

// The entry that shows a style and a tax.
MoneyEntry EntryOf(const platform::MoneyStyle& s, const std::optional<costing::Tax>& tax);

// A rate as typed: "20", "7,5", "8.875", "20 %"; nullopt when it is not a
// number of at most 3 decimals.
using costing::ReadRate;

// "Example: $1,234,567.50" in the style.
QString MoneyExample(const platform::MoneyStyle& s);

} // namespace frame::money
