#include "frame/money_defaults.h"

namespace frame::money {

namespace {

const QChar Decimals[] = {QLatin1Char('.'), QLatin1Char(',')};
const QChar Groups[] = {QLatin1Char(','), QLatin1Char('.'), QLatin1Char('\''), QChar(0x00A0)};

bool IsBlank(QChar c) { return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F); }

platform::Message Refusal(const QString& text)
{
    return platform::Message{text, QStringLiteral("Default Data"), platform::Buttons::Ok, platform::Icon::Exclamation};
}

} // namespace

QStringList DecimalCaptions() { return {QStringLiteral("Point (.)"), QStringLiteral("Comma (,)")}; }

QStringList GroupCaptions()
{
    return {QStringLiteral("Comma (,)"), QStringLiteral("Point (.)"), QStringLiteral("Apostrophe (')"),
            QStringLiteral("Blank")};
}

QChar DecimalOfOption(int i) { return i >= 0 && i < 2 ? Decimals[i] : Decimals[0]; }
QChar GroupOfOption(int i) { return i >= 0 && i < 4 ? Groups[i] : Groups[0]; }

int DecimalOptionOf(QChar c) { return c == u',' ? 1 : 0; }

int GroupOptionOf(QChar c)
{
    if (IsBlank(c)) return 3;
    for (int i = 0; i < 3; ++i)
        if (Groups[i] == c) return i;
    return 0;
}

MoneyChoice ReadMoneyEntry(const MoneyEntry& e)
{
    MoneyChoice c;
    c.style = platform::MoneyStyle{e.symbol.trimmed(), DecimalOfOption(e.decimalOption), GroupOfOption(e.groupOption)};
    if (c.style.decimal == c.style.group) {
        c.message = Refusal(QStringLiteral("The decimal sign and the thousands sign must differ."));
        c.field = MoneyField::Signs;
        return c;
    }
    if (!platform::ValidMoneyStyle(c.style)) {
        c.message = Refusal(QStringLiteral("The currency symbol may have at most 8 characters that can be printed."));
        c.field = MoneyField::Symbol;
        return c;
    }
    costing::TaxField field = costing::TaxField::None;
    const costing::TaxEntry tax = costing::ReadTaxEntry(e.taxName, e.rateText, &field);
    if (!tax) {
        c.message = Refusal(tax.Why());
        c.field = field == costing::TaxField::Name ? MoneyField::TaxName : MoneyField::TaxRate;
        return c;
    }
    c.tax = *tax;
    c.ok = true;
    return c;
}

MoneyEntry EntryOf(const platform::MoneyStyle& s, const std::optional<costing::Tax>& tax)
{
    MoneyEntry e;
    e.symbol = s.symbol;
    e.decimalOption = DecimalOptionOf(s.decimal);
    e.groupOption = GroupOptionOf(s.group);
    e.taxName = tax ? tax->name : TaxNames().front();
    e.rateText = tax ? costing::RateText(tax->rate, s) : QString();
    return e;
}

QString MoneyExample(const platform::MoneyStyle& s)
{
    return QStringLiteral("Example: ") + platform::MoneyTotalText(1234567.5, s);
}

} // namespace frame::money
