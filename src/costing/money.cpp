/*
 * Keeps the money style (symbol, decimal mark and group mark) and the sales tax. The style comes
 * from three program settings when all three exist and are valid, otherwise from the system
 * locale; Money caches it in a session part until ForgetMoney. The tax is held in the settings as
 * a name and a rate, and per project in the "TAX" extension section that RegisterTaxSection hooks
 * to ReadTax and WriteTax. Rates are kept to thousandths of a per cent, and TaxAmount multiplies
 * whole cents by those thousandths in integer steps.
 */
#include "costing/money.h"

#include <QLocale>
#include <cmath>
#include <vector>

#include "platform/numbers.h"
#include "store/program_settings.h"
#include "store/project_extension.h"
#include "store/session.h"
#include "store/store.h"

namespace costing {

namespace {

using platform::MoneyStyle;

const QByteArray TaxTag = "TAX";

QString Key(const char* k) { return QString::fromLatin1(k); }

// The session's part: the style in force, read from the settings on first
// use. It only spares reading the settings for every amount, so two sessions
// never differ by it (a session in use still equals a fresh one), and a
// reset makes the next amount read the settings again.
struct MoneyInForce {
    std::optional<MoneyStyle> style;
    bool operator==(const MoneyInForce&) const { return true; }
};

// The TAX section's data.
struct ProjectTaxData {
    Tax tax;
    bool operator==(const ProjectTaxData&) const = default;
};

// 7.1234 becomes 7.123, and 8.25 stays 8.25.
double RoundedRate(double rate) { return platform::RoundHalfEven(rate, 3); }

ProjectTaxData ReadTax(const std::vector<store::ext::Item>& items)
{
    // The section must hold exactly one item; otherwise the error points at the line of the last
    // item.
    if (items.size() != 1) throw store::ext::ItemError(QStringLiteral("more than one TAX item"), items.back().line());
    const store::ext::Item& it = items.front();
    if (it.tag() != TaxTag) throw store::ext::ItemError(QStringLiteral("unknown item"), it.line());
    ProjectTaxData d;
    d.tax.name = it.text("name");
    d.tax.rate = it.number("rate");
    // A rate of exactly 0 is a project kept without tax; its name (the one
    // shown in the window) may be empty then.
    const bool without = d.tax.rate == 0;
    // A rate of 0 with an empty name passes. A rate of 0 with a name still needs a valid name. Any
    // other rate needs both a valid name and a rate above 0 up to MaxTaxRate.
    QString problem = without && d.tax.name.isEmpty() ? QString() : TaxNameProblem(d.tax.name);
    if (problem.isEmpty() && !without) problem = TaxRateProblem(d.tax.rate);
    if (!problem.isEmpty()) throw store::ext::ItemError(problem, it.line());
    return d;
}

std::vector<store::ext::Item> WriteTax(const ProjectTaxData& d)
{
    // Written as a single item, in the form ReadTax expects.
    return {store::ext::Item(TaxTag).set("name", d.tax.name).set("rate", d.tax.rate)};
}

} // namespace

// ---- the style ----------------------------------------------------------------

bool SettingsHaveMoneyStyle()
{
    const store::ProgramSettings& s = store::Settings();
    // All three keys are needed; a partial set counts as none.
    return s.Has(Key(MoneyDecimalKey)) && s.Has(Key(MoneyGroupKey)) && s.Has(Key(MoneySymbolKey));
}

MoneyStyle SettingsMoneyStyle()
{
    if (SettingsHaveMoneyStyle()) {
        const store::ProgramSettings& s = store::Settings();
        const QString d = s.Text(Key(MoneyDecimalKey));
        const QString g = s.Text(Key(MoneyGroupKey));
        // The decimal and group marks must each be exactly one character.
        if (d.size() == 1 && g.size() == 1) {
            const MoneyStyle m{s.Text(Key(MoneySymbolKey)), d[0], g[0]};
            // Any failed test falls back to the locale's style.
            if (platform::ValidMoneyStyle(m)) return m;
        }
    }
    return platform::LocaleMoneyStyle(QLocale());
}

void SetSettingsMoneyStyle(const std::optional<MoneyStyle>& style)
{
    store::ProgramSettings& s = store::Settings();
    // Clearing removes all three keys. The style already cached stays in force until ForgetMoney.
    if (!style) {
        s.Remove(Key(MoneySymbolKey));
        s.Remove(Key(MoneyDecimalKey));
        s.Remove(Key(MoneyGroupKey));
        return;
    }
    s.Set(Key(MoneySymbolKey), style->symbol);
    s.Set(Key(MoneyDecimalKey), QString(style->decimal));
    s.Set(Key(MoneyGroupKey), QString(style->group));
}

const MoneyStyle& Money()
{
    MoneyInForce& part = store::Ses().Part<MoneyInForce>();
    // Only the first call in a session, or the first after ForgetMoney, reads the settings.
    if (!part.style) part.style = SettingsMoneyStyle();
    return *part.style;
}

QString CurrencySymbol() { return Money().symbol; }

// The next Money call reads the settings again.
void ForgetMoney() { store::Ses().Part<MoneyInForce>().style.reset(); }

QString MoneyText(double v, const QString& pattern) { return platform::FormatMoney(v, pattern, Money()); }

// ---- the tax ---------------------------------------------------------------------

QString TaxNameProblem(const QString& name)
{
    const QString t = name.trimmed();
    if (t.isEmpty()) return QStringLiteral("The tax needs a name.");
    // Leading and trailing blanks are refused, not trimmed away.
    if (t != name) return QStringLiteral("The tax name starts or ends with a blank.");
    if (t.size() > MaxTaxNameChars)
        return QStringLiteral("The tax name is longer than %1 characters.").arg(MaxTaxNameChars);
    // Control characters and the Unicode line and paragraph separators are refused.
    for (const QChar c : t)
        if (c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029))
            return QStringLiteral("The tax name holds a character that cannot be printed.");
    return {};
}

QString TaxRateProblem(double rate)
{
    // The !(rate > 0) test refuses both 0 and NaN. A project without tax is stored through
    // SetProjectWithoutTax instead.
    if (!std::isfinite(rate) || !(rate > 0) || rate > MaxTaxRate)
        return QStringLiteral("The tax rate must be above 0 and at most 100 %.");
    return {};
}

std::optional<Tax> SettingsTax()
{
    const store::ProgramSettings& s = store::Settings();
    // Both keys must be present and valid, or there is no settings tax; the rate is returned
    // rounded.
    if (!s.Has(Key(TaxNameKey)) || !s.Has(Key(TaxRateKey))) return std::nullopt;
    Tax t{s.Text(Key(TaxNameKey)), s.Number(Key(TaxRateKey), 0)};
    if (!TaxNameProblem(t.name).isEmpty() || !TaxRateProblem(t.rate).isEmpty()) return std::nullopt;
    t.rate = RoundedRate(t.rate);
    return t;
}

void SetSettingsTax(const std::optional<Tax>& tax)
{
    store::ProgramSettings& s = store::Settings();
    if (!tax) {
        s.Remove(Key(TaxNameKey));
        s.Remove(Key(TaxRateKey));
        return;
    }
    s.Set(Key(TaxNameKey), tax->name);
    s.SetNumber(Key(TaxRateKey), RoundedRate(tax->rate));
}

std::optional<Tax> KeptTax(const store::ProjectRecord& p)
{
    if (const ProjectTaxData* d = p.Extensions.find<ProjectTaxData>(TaxTag)) return d->tax;
    return std::nullopt;
}

std::optional<Tax> ProjectTax(const store::ProjectRecord& p)
{
    std::optional<Tax> t = KeptTax(p);
    // A kept rate of 0 counts as no tax here, while KeptTax still reports it.
    if (t && !(t->rate > 0)) t.reset();
    return t;
}

void SetProjectWithoutTax(store::ProjectRecord& p, const QString& name)
{
    // An invalid name is stored as an empty name with rate 0, which ReadTax accepts.
    p.Extensions.put(TaxTag, ProjectTaxData{Tax{TaxNameProblem(name).isEmpty() ? name : QString(), 0}});
}

void SetProjectTax(store::ProjectRecord& p, const std::optional<Tax>& tax)
{
    // Erasing leaves the project with no kept tax, so a later KeepTaxOfPricing can copy in the
    // settings tax.
    if (!tax) p.Extensions.erase(TaxTag);
    else p.Extensions.put(TaxTag, ProjectTaxData{Tax{tax->name, RoundedRate(tax->rate)}});
}

bool KeepTaxOfPricing(store::ProjectRecord& p)
{
    // Any kept tax, including a zero-rate one, blocks the copy. The function returns true only
    // when it writes a tax.
    if (KeptTax(p)) return false;
    const std::optional<Tax> t = SettingsTax();
    if (!t) return false;
    SetProjectTax(p, t);
    return true;
}

double TaxAmount(double total, double rate)
{
    if (!std::isfinite(total) || !std::isfinite(rate)) return 0;
    // Whole cents times thousandths of a per cent: exact in 64 bits for
    // any total the cost table holds.
    const long double cents = std::llround(platform::RoundHalfEven(total, 2) * 100.0);
    const long double milli = std::llround(RoundedRate(rate) * 1000.0);
    const long double product = cents * milli;  // tax in 1/100000 of a cent
    // Halves round away from zero, the same way for negative totals as for positive ones.
    const long double taxCents = product < 0 ? -std::floor(-product / 100000.0L + 0.5L)
                                             : std::floor(product / 100000.0L + 0.5L);
    return double(taxCents) / 100.0;
}

QString RateText(double rate, const MoneyStyle& s)
{
    QString t = platform::FormatMoney(RoundedRate(rate), QStringLiteral("0.###"), s);
    // When a whole rate leaves the text ending in the decimal mark, the mark is dropped.
    if (t.endsWith(s.decimal)) t.chop(1);
    return t;
}

// The name, then the rate as RateText gives it, then " %".
QString TaxLineLabel(const Tax& tax, const MoneyStyle& s) { return tax.name + QLatin1Char(' ') + RateText(tax.rate, s) + QStringLiteral(" %"); }

QString GrandTotalLabel() { return QStringLiteral("GRAND TOTAL"); }

void RegisterTaxSection()
{
    // Registering again is skipped, so the call can be made more than once.
    if (store::ext::FindSection(TaxTag)) return;
    store::ext::RegisterSection<ProjectTaxData>(TaxTag, &ReadTax, &WriteTax);
}

} // namespace costing
