#include "platform/money.h"

#include <cmath>

#include "platform/numbers.h"

namespace platform {

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsUs(const MoneyStyle& s) { return s.decimal == u'.' && s.group == u','; }

// The style's group sign, a blank standing for any blank.
bool IsGroup(QChar c, const MoneyStyle& s) { return c == s.group || (IsBlank(s.group) && IsBlank(c)); }

} // namespace

MoneyStyle UsMoneyStyle() { return MoneyStyle{}; }

MoneyStyle LocaleMoneyStyle(const QLocale& locale)
{
    if (locale.language() == QLocale::C) return UsMoneyStyle();
    MoneyStyle s;
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    const QString d = locale.decimalPoint();
    const QString g = locale.groupSeparator();
    if (d.size() != 1 || g.size() != 1) return UsMoneyStyle();
    s.symbol = symbol.isEmpty() ? QStringLiteral("$") : symbol;
    s.decimal = d[0];
    s.group = g[0];
    return ValidMoneyStyle(s) ? s : UsMoneyStyle();
}

bool ValidMoneyStyle(const MoneyStyle& s)
{
    const auto bad = [](QChar c) {
        return IsDigit(c) || c == u'-' || c == u'+' || c == u'\n' || c == u'\r' || c == u'\t' || c.isNull();
    };
    if (bad(s.decimal) || bad(s.group) || s.decimal == s.group) return false;
    if (IsBlank(s.decimal)) return false;
    if (s.symbol.size() > 8) return false;
    for (const QChar c : s.symbol)
        if (c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029)) return false;
    return true;
}

QString FormatMoney(double v, const QString& pattern, const MoneyStyle& s)
{
    QString text = Format(v, pattern);
    if (IsUs(s)) return text;
    for (QChar& c : text) {
        if (c == u'.') c = s.decimal;
        else if (c == u',') c = s.group;
    }
    return text;
}

QString MoneyTotalText(double v, const MoneyStyle& s)
{
    return s.symbol + FormatMoney(v, QStringLiteral("#,###,###.00"), s);
}

double ReadMoney(const QString& text, const MoneyStyle& s)
{
    if (IsUs(s)) return Val(text);
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    // The run of digits and signs the number is made of.
    QString run;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsDigit(c) || c == u'.' || c == u',') run += c;
        else if (IsGroup(c, s) && !run.isEmpty() && i + 1 < text.size() && IsDigit(text[i + 1])) run += s.group;
        else break;
    }
    qsizetype point = run.lastIndexOf(s.decimal);
    const QChar other = s.decimal == u'.' ? QLatin1Char(',') : QLatin1Char('.');
    if (point < 0) {
        const qsizetype first = run.indexOf(other);
        if (first >= 0 && first == run.lastIndexOf(other)) {
            const bool grouping = other == s.group && first > 0 && run.size() - first - 1 == 3;
            if (!grouping) point = first;
        }
    }
    QString digits;
    const qsizetype wholeEnd = point < 0 ? run.size() : point;
    for (qsizetype k = 0; k < wholeEnd; ++k)
        if (IsDigit(run[k])) digits += run[k];
    if (point >= 0) {
        digits += u'.';
        for (qsizetype k = point + 1; k < run.size() && IsDigit(run[k]); ++k) digits += run[k];
    }
    const double v = Val(digits);
    return negative ? -v : v;
}

} // namespace platform
