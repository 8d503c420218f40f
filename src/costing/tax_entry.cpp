#include "costing/tax_entry.h"

#include <QRegularExpression>

#include "store/store.h"

namespace costing {

QStringList TaxNames() { return {QStringLiteral("VAT"), QStringLiteral("GST"), QStringLiteral("Sales Tax")}; }

std::optional<double> ReadRate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,3})(?:[.,](\\d{1,3}))?\\s*%?\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = (m.captured(1) + QLatin1Char('.') + m.captured(2) + QLatin1Char('0')).toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

TaxEntry ReadTaxEntry(const QString& name, const QString& rateText, TaxField* field)
{
    TaxField unused;
    TaxField& at = field ? *field : unused;
    at = TaxField::None;
    const QString typed = rateText.trimmed();
    const std::optional<double> rate = typed.isEmpty() ? std::optional<double>(0.0) : ReadRate(typed);
    if (!rate || *rate > MaxTaxRate) {
        at = TaxField::Rate;
        return TaxEntry::Failed(QStringLiteral("Enter the tax rate in per cent, from 0 to 100 with up to 3 decimals, "
                                               "or leave it empty for no tax."));
    }
    if (*rate == 0) return std::optional<Tax>();
    const Tax tax{name.trimmed(), *rate};
    if (const QString p = TaxNameProblem(tax.name); !p.isEmpty()) {
        at = TaxField::Name;
        return TaxEntry::Failed(p);
    }
    return std::optional<Tax>(tax);
}

TaxBoxes BoxesOf(const std::optional<Tax>& tax, const platform::MoneyStyle& s, const QString& noTaxName)
{
    if (tax) return {tax->name, RateText(tax->rate, s)};
    return {noTaxName.isEmpty() ? TaxNames().front() : noTaxName, QStringLiteral("0")};
}

std::optional<Tax> TaxInEffect(const store::ProjectRecord& p, const std::optional<Tax>& defaults)
{
    if (KeptTax(p)) return ProjectTax(p);
    return defaults;
}

TaxBoxes OpenedBoxes(const store::ProjectRecord& p, const std::optional<Tax>& defaults, const platform::MoneyStyle& s)
{
    const std::optional<Tax> kept = KeptTax(p);
    const QString name = kept ? kept->name : defaults ? defaults->name : QString();
    return BoxesOf(TaxInEffect(p, defaults), s, name);
}

QString TaxSourceNote(const store::ProjectRecord& p, const std::optional<Tax>& defaults)
{
    if (const std::optional<Tax> kept = KeptTax(p)) {
        if (kept->rate > 0) return QStringLiteral("The tax this project is priced with; Default Data's tax does not change it.");
        return QStringLiteral("This project is priced without tax, whatever Default Data's tax.");
    }
    if (defaults) return QStringLiteral("Default Data's tax: the project takes it when it is next priced.");
    return QStringLiteral("No tax: Default Data has none, and the project follows Default Data.");
}

bool KeepEnteredTax(store::ProjectRecord& p, const std::optional<Tax>& entered, const std::optional<Tax>& defaults,
                    const QString& typedName)
{
    const std::optional<Tax> before = KeptTax(p);
    if (entered == defaults) {
        // following Default Data: a project never priced under a tax already does
        if (before) SetProjectTax(p, defaults);  // none: no TAX section, as a project never priced
    } else if (entered) {
        SetProjectTax(p, entered);
    } else {
        SetProjectWithoutTax(p, typedName.trimmed());
    }
    return KeptTax(p) != before;
}

platform::Message TaxEntryRefusal(const QString& problem)
{
    return platform::Message{problem, QStringLiteral("Project Tax"), platform::Buttons::Ok, platform::Icon::Exclamation};
}

platform::Message TaxCancelQuestion()
{
    return platform::Message{QStringLiteral("Ok to exit without keeping the changes?"), QStringLiteral("Project Tax"),
                             platform::Buttons::OkCancel, platform::Icon::None};
}

} // namespace costing
