#include "export/sheet_texts.h"

#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace exporting {

namespace {

// The most significant digits a spreadsheet keeps.
constexpr int MaxDigits = 15;

// The value a number text shows: an optional minus, digits with "," between
// groups and at most one "."; false for any other text or more than
// MaxDigits digits.
bool ShownValue(const QString& text, double* value)
{
    std::string plain;
    int digits = 0;
    bool point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'-' && i == 0) {
            plain += '-';
        } else if (c >= u'0' && c <= u'9') {
            plain += char(c.unicode());
            ++digits;
        } else if (c == u'.' && !point) {
            plain += '.';
            point = true;
        } else if (c != u',' || point) {
            return false;
        }
    }
    if (digits == 0 || digits > MaxDigits) return false;
    double v = 0;
    const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (r.ec != std::errc() || r.ptr != plain.data() + plain.size() || !std::isfinite(v)) return false;
    *value = v == 0 ? 0.0 : v;  // never a negative zero
    return true;
}

// A literal text of a number format code: quoted, a double quote escaped.
QString Literal(const QString& text)
{
    QString out;
    bool open = false;
    for (const QChar c : text) {
        if (c == u'"') {
            if (open) out += u'"';
            open = false;
            out += QStringLiteral("\\\"");
            continue;
        }
        if (!open) out += u'"';
        open = true;
        out += c;
    }
    if (open) out += u'"';
    return out;
}

// prefix + Format(v, pattern) as a number cell, or a text cell when the
// spreadsheet could not show that text from a number.
CellText NumberCellOf(int col, const QString& prefix, double v, const QString& pattern)
{
    const QString digits = platform::Format(v, pattern);
    CellText cell{col, prefix + digits};
    double value = 0;
    const QString code = NumberFormatCode(pattern, prefix);
    if (!std::isfinite(v) || code.isEmpty() || !ShownValue(digits, &value)) return cell;
    cell.kind = CellKind::Number;
    cell.value = value;
    cell.format = code;
    return cell;
}

// Format(v, pattern) shown by a number cell that keeps v unrounded.
CellText ExactNumberCell(int col, double v, const QString& pattern)
{
    CellText cell{col, platform::Format(v, pattern)};
    double shown = 0;
    const QString code = NumberFormatCode(pattern);
    if (!std::isfinite(v) || code.isEmpty() || !ShownValue(cell.text, &shown)) return cell;
    cell.kind = CellKind::Number;
    cell.value = v == 0 ? 0.0 : v;
    cell.format = code;
    return cell;
}

} // namespace

QString QtyText(int qty) { return platform::Format(qty, QtyPattern); }
QString AmountText(double amount) { return platform::Format(amount, AmountPattern); }
QString PerFootText(float price) { return platform::Format(double(price), PerFootPattern); }

QString MoneyText(const QString& currency, double amount)
{
    return currency + platform::Format(amount, MoneyPattern);
}

QString NumberFormatCode(const QString& pattern, const QString& prefix)
{
    if (pattern.isEmpty() || pattern.count(u'.') > 1) return QString();
    for (const QChar c : pattern)
        if (c != u'0' && c != u'#' && c != u',' && c != u'.') return QString();
    if (prefix.isEmpty()) return pattern;
    // Two sections: a negative value is shown by the second without its
    // sign, which is written after the prefix.
    const QString lit = Literal(prefix);
    return lit + pattern + u';' + lit + u'-' + pattern;
}

CellText TextCell(int col, const QString& text) { return CellText{col, text}; }
CellText QtyCell(int col, int32_t qty) { return NumberCellOf(col, QString(), double(qty), QtyPattern); }
CellText AmountCell(int col, double amount) { return NumberCellOf(col, QString(), amount, AmountPattern); }
CellText PatternCell(int col, double value, const QString& pattern) { return NumberCellOf(col, QString(), value, pattern); }
CellText PerFootCell(int col, float price) { return NumberCellOf(col, QString(), double(price), PerFootPattern); }

CellText MetresCell(int col, double metres) { return ExactNumberCell(col, metres, QStringLiteral("###0.00")); }
CellText PerMetreCell(int col, double price) { return ExactNumberCell(col, price, PerFootPattern); }

CellText MoneyCell(int col, double amount, const QString& currency)
{
    return NumberCellOf(col, currency, amount, MoneyPattern);
}

CellText MoneyFormulaCell(int col, double amount, const QString& currency, const QString& formula)
{
    CellText cell = NumberCellOf(col, currency, amount, MoneyPattern);
    if (cell.kind == CellKind::Number) cell.formula = formula;
    return cell;
}

} // namespace exporting
