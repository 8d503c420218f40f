// Numbers, dates and texts as the program shows and reads them.
#include "platform/numbers.h"

#include "platform/fixed_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {

namespace {

bool IsNumberBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// The decimal digits of |v| with a number of significant digits, rounded to
// nearest: digits holds them without leading zeros, and the value is
// 0.digits x 10^(exp10 + 1), i.e. exp10 is the power of ten of the first digit.
struct Decimal {
    std::string digits;
    int exp10 = 0;
};

Decimal ToDecimal(double v, int significant)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific,
                           significant - 1);
    *r.ptr = '\0';
    Decimal d;
    const char* e = std::find(buf, r.ptr, 'e');
    for (const char* c = buf; c < e; ++c)
        if (*c >= '0' && *c <= '9') d.digits += *c;
    d.exp10 = e < r.ptr ? std::atoi(e + 1) : 0;
    return d;
}

double Pow10(int n)
{
    static const std::array<double, 23> table = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (n >= 0 && n < int(table.size())) return table[std::size_t(n)];
    return std::pow(10.0, n);
}

// |v| rounded half to even to `decimals` places, as a whole number of units
// of 10^-decimals. The value is first taken to 15 significant digits (the
// precision of a double shown in full), so 2.675 counts as the half it reads as.
// Returns false when the result does not fit 18 digits (v left as it is).
bool RoundToUnits(double v, int decimals, long long* units)
{
    const Decimal d = ToDecimal(v, 15);
    if (d.digits.find_first_not_of('0') == std::string::npos) {
        *units = 0;
        return true;
    }
    const int keep = d.exp10 + 1 + decimals;  // digits left of the rounding point
    if (keep > 18) return false;
    if (keep < 0) {
        *units = 0;
        return true;
    }
    long long n = 0;
    for (int i = 0; i < keep; ++i)
        n = n * 10 + (i < int(d.digits.size()) ? d.digits[std::size_t(i)] - '0' : 0);
    if (keep < int(d.digits.size())) {
        const std::string rest = d.digits.substr(std::size_t(keep));
        const int first = rest[0] - '0';
        const bool restZero = rest.find_first_not_of('0', 1) == std::string::npos;
        if (first > 5 || (first == 5 && !restZero) || (first == 5 && restZero && (n % 2) != 0))
            ++n;
    }
    *units = n;
    return true;
}

// The number part of a formatted value: at least `intMin` whole digits,
// `fracPlaces` decimals of which trailing zeros beyond `fracMin` are dropped,
// grouped by thousands or not, with or without the point; `point` and
// `group` are written for it and the thousands. `negative`: the value is
// below 0 and does not round to 0.
struct NumberPart {
    bool negative = false;
    QString text;
};

NumberPart FormatNumberPart(double v, int intMin, int fracPlaces, int fracMin, bool grouping, bool withPoint,
                            QChar point, QChar group)
{
    // The value in whole units of the last decimal place.
    std::string whole, frac;
    long long units = 0;
    if (RoundToUnits(v, fracPlaces, &units)) {
        std::string all = std::to_string(units);
        if (int(all.size()) <= fracPlaces) all.insert(0, std::size_t(fracPlaces + 1) - all.size(), '0');
        whole = all.substr(0, all.size() - std::size_t(fracPlaces));
        frac = all.substr(all.size() - std::size_t(fracPlaces));
    } else {
        // too large for the decimals to matter: 15 significant digits, then zeros
        const Decimal d = ToDecimal(v, 15);
        whole = d.digits;
        if (int(whole.size()) < d.exp10 + 1) whole.append(std::size_t(d.exp10 + 1) - whole.size(), '0');
        frac.assign(std::size_t(fracPlaces), '0');
        units = 1;
    }
    NumberPart part;
    part.negative = v < 0 && units != 0;

    // whole digits: no leading zeros beyond what the pattern's zeros ask for
    std::size_t nz = whole.find_first_not_of('0');
    if (nz == std::string::npos) nz = whole.size();
    const int digits = int(whole.size() - nz);
    const int pad = std::max(0, intMin - digits);
    const int len = digits + pad;
    // decimals beyond the pattern's last zero are dropped when they are zeros
    while (int(frac.size()) > fracMin && frac.back() == '0') frac.pop_back();

    QString& out = part.text;
    out.reserve(len + len / 3 + 1 + qsizetype(frac.size()));
    for (int i = 0; i < len; ++i) {
        if (grouping && len > 3 && i > 0 && (len - i) % 3 == 0) out += group;
        out += i < pad ? QLatin1Char('0') : QLatin1Char(whole[nz + std::size_t(i - pad)]);
    }
    if (withPoint) {
        out += point;
        out += QLatin1String(frac.data(), qsizetype(frac.size()));
    }
    return part;
}

} // namespace


double Val(const QString& text)
{
    // Blanks are skipped wherever they stand.
    std::string s;
    int i = 0;
    const int n = int(text.size());
    while (i < n && IsNumberBlank(text[i])) ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-') s += '-';
        ++i;
    }
    bool point = false;
    bool digits = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (IsNumberBlank(c)) continue;
        if (c >= u'0' && c <= u'9') {
            s += char(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            if (!digits) s += '0';
            s += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    double v = 0.0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range) v = std::numeric_limits<double>::infinity();
    if (s[0] == '-') v = -std::fabs(v);
    return v == 0.0 ? 0.0 : v;
}

double RoundHalfEven(double v, int decimals)
{
    if (!std::isfinite(v)) return v;
    if (decimals < 0) decimals = 0;
    long long units = 0;
    if (!RoundToUnits(v, decimals, &units)) return v;
    double r = double(units) / Pow10(decimals);
    if (v < 0) r = -r;
    return r == 0.0 ? 0.0 : r;
}

int16_t CInt(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= -32768.0 && r <= 32767.0)) throw OverflowError();
    return int16_t(r);
}

int32_t CLng(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw OverflowError();
    return int32_t(r);
}

bool FitsInt16(double v)
{
    const double r = std::nearbyint(v);
    return r >= -32768.0 && r <= 32767.0;
}

QString Format(double v, const QString& pattern)
{
    // The pattern: literal text before and after, and the number part made of
    // 0 # , and at most one point.
    int first = -1, last = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'0' || c == u'#' || c == u'.' || (c == u',' && first >= 0)) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (pattern.isEmpty()) return NumText(v).trimmed();  // no pattern: the plain number
    if (first < 0) return pattern;
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);
    const QString body = pattern.mid(first, last - first + 1);
    const int dot = int(body.indexOf(u'.'));
    const QString intPart = dot < 0 ? body : body.left(dot);
    const QString fracPart = dot < 0 ? QString() : body.mid(dot + 1);

    int fracPlaces = 0, fracMin = 0;
    for (int i = 0; i < fracPart.size(); ++i) {
        if (fracPart[i] == u'0' || fracPart[i] == u'#') ++fracPlaces;
        if (fracPart[i] == u'0') fracMin = fracPlaces;
    }
    int intMin = 0;
    bool seenZero = false;
    bool grouping = false;
    for (int i = 0; i < intPart.size(); ++i) {
        if (intPart[i] == u'0') seenZero = true;
        if (intPart[i] == u',') grouping = true;
        if (seenZero && (intPart[i] == u'0' || intPart[i] == u'#')) ++intMin;
    }

    if (!std::isfinite(v)) return prefix + QString::number(v) + suffix;

    const NumberPart part = FormatNumberPart(v, intMin, fracPlaces, fracMin, grouping, dot >= 0, u'.', u',');
    QString out = part.negative ? QStringLiteral("-") : QString();
    out += prefix;
    out += part.text;
    out += suffix;
    return out;
}

QString FixedText(double v, int decimals, bool grouped, QChar point, QChar group)
{
    if (!std::isfinite(v)) return QString::number(v);
    decimals = std::max(0, decimals);
    const NumberPart part = FormatNumberPart(v, 1, decimals, decimals, grouped, decimals > 0, point, group);
    return part.negative ? QLatin1Char('-') + part.text : part.text;
}

QString NumText(double v)
{
    if (std::isnan(v)) return QStringLiteral(" 0");
    const QString sign = v < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    const double a = std::fabs(v);
    if (a == std::trunc(a) && a < 1e15) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 0);
        return (a == 0 ? QStringLiteral(" ") : sign) + QString::fromLatin1(buf, int(r.ptr - buf));
    }
    if (std::isinf(v)) return sign + QStringLiteral("1E+39");
    // a single: 7 significant digits, trailing zeros dropped
    Decimal d = ToDecimal(a, 7);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    const int e = d.exp10;
    std::string s;
    if (e >= 15 || e < -5) {
        // the exponent form: 1.5E+20, 1E-06
        s = d.digits.substr(0, 1);
        if (d.digits.size() > 1) s += '.' + d.digits.substr(1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
        s += eb;
    } else if (e < 0) {
        s.assign(1, '.');
        s.append(std::size_t(-e - 1), '0');
        s.append(d.digits);
    } else if (int(d.digits.size()) <= e + 1) {
        s = d.digits + std::string(std::size_t(e + 1) - d.digits.size(), '0');
    } else {
        s = d.digits.substr(0, std::size_t(e + 1)) + '.' + d.digits.substr(std::size_t(e + 1));
    }
    return sign + QString::fromLatin1(s.c_str());
}

QString DateText(const QDate& d)
{
    if (!d.isValid()) return QString();
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
}

QString DateTextLong(const QDate& d)
{
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!d.isValid()) return QString();
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(months[d.month() - 1]))
        .arg(d.day())
        .arg(d.year());
}

QDate ParseDateText(const QString& text)
{
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3) return QDate();
    int n[3];
    for (int i = 0; i < 3; ++i) {
        const QString p = parts[i].trimmed();
        if (p.isEmpty() || p.size() > 4) return QDate();
        for (QChar c : p)
            if (c < u'0' || c > u'9') return QDate();
        n[i] = p.toInt();
    }
    if (parts[2].trimmed().size() != 4) return QDate();
    return QDate(n[2], n[0], n[1]);  // invalid when the month or day is out of range
}

} // namespace platform
