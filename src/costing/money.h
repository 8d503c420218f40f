#pragma once
// The money of the program and of a project: the currency symbol and signs
// every amount is shown with, and the tax a project is priced with.
//
// Default Data chooses both; they are program settings (store::Settings()):
//   money.symbol, money.decimal, money.group   the style (absent: the locale's)
//   money.tax.name, money.tax.rate              the tax of new pricings
//                                               (absent or rate 0: no tax)
//
// The style in force is read from the settings on first use and kept in the
// session (so File/New and the tests start from the settings again);
// Default Data's Done forgets it. MoneyText is what every list, printout and
// window formats an amount with.
//
// The tax: a project keeps the tax it was priced with. The first pricing
// under a Default Data tax stores it in the project's TAX section (name and
// rate), and from then on the project shows that rate, whatever Default
// Data says later. A project never priced with a tax has no section and is
// written byte for byte as before. The customer price lists, breakdowns, the
// proposal and the workbook's customer sheets show a line after the total
// ("VAT 20 %" and the amount) and then the grand total; the reseller lists
// never do.
//
//   TAX name="VAT" rate=20
//   TAX name="VAT" rate=0      kept without tax (the Project Tax window)
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/money.h"

namespace store {
struct ProjectRecord;
}

namespace costing {

// ---- the style ----------------------------------------------------------------

inline constexpr const char* MoneySymbolKey = "money.symbol";
inline constexpr const char* MoneyDecimalKey = "money.decimal";
inline constexpr const char* MoneyGroupKey = "money.group";

// Default Data's style: the settings' where they hold a valid one, else the
// locale's (QLocale(), the C locale giving "$", "." and ",").
platform::MoneyStyle SettingsMoneyStyle();
// True when the settings hold a style of their own.
bool SettingsHaveMoneyStyle();
// Sets it in the settings held (the caller saves them); nullopt removes it,
// so the locale's applies.
void SetSettingsMoneyStyle(const std::optional<platform::MoneyStyle>& style);

// The style in force, and its symbol.
const platform::MoneyStyle& Money();
QString CurrencySymbol();
// Reads the settings again on next use (Default Data's Done).
void ForgetMoney();

// An amount in a program pattern ("#####.00", "#,###,###.00") with the
// signs of the style in force; no symbol.
QString MoneyText(double v, const QString& pattern);

// ---- the tax ---------------------------------------------------------------------

inline constexpr const char* TaxNameKey = "money.tax.name";
inline constexpr const char* TaxRateKey = "money.tax.rate";

struct Tax {
    QString name;     // "VAT", "GST", "Sales Tax", or what the user typed
    double rate = 0;  // per cent, above 0 and at most 100, at most 3 decimals
    bool operator==(const Tax&) const = default;
};

constexpr double MaxTaxRate = 100.0;
constexpr int MaxTaxNameChars = 24;

// Why a name or rate cannot be a tax's ("" when it can).
QString TaxNameProblem(const QString& name);
QString TaxRateProblem(double rate);

// Default Data's tax; nullopt when none is chosen (or the settings hold a
// damaged one).
std::optional<Tax> SettingsTax();
void SetSettingsTax(const std::optional<Tax>& tax);

// The tax a project was priced with; nullopt when it has none (or is kept
// without tax).
std::optional<Tax> ProjectTax(const store::ProjectRecord& p);
void SetProjectTax(store::ProjectRecord& p, const std::optional<Tax>& tax);
// The TAX section as kept: a rate of 0 for a project kept without tax
// (Project Tax window, TAX name=".." rate=0: its pricings take no tax from
// Default Data); nullopt when the project has no tax of its own.
std::optional<Tax> KeptTax(const store::ProjectRecord& p);
void SetProjectWithoutTax(store::ProjectRecord& p, const QString& name);
// A pricing: a project without a tax of its own takes Default Data's.
// True when it took one.
bool KeepTaxOfPricing(store::ProjectRecord& p);

// The tax on a total, in whole cents rounded half away from zero (as a
// spreadsheet's ROUND does).
double TaxAmount(double total, double rate);

// The rate as shown: up to 3 decimals, no trailing zeros, the style's sign.
QString RateText(double rate, const platform::MoneyStyle& s);
// "VAT 20 %".
QString TaxLineLabel(const Tax& tax, const platform::MoneyStyle& s);
// The label of the total with the tax.
QString GrandTotalLabel();  // "GRAND TOTAL"

void RegisterTaxSection();

} // namespace costing
