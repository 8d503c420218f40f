#include "support/number_format.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <string>

namespace testsupport {

namespace {

// The sections of a format code, split at ";" outside quotes and escapes.
QStringList Sections(const QString& code)
{
    QStringList out{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') quoted = !quoted;
        if (!quoted && c == u'\\' && i + 1 < code.size()) {
            out.back() += c;
            out.back() += code[++i];
            continue;
        }
        if (!quoted && c == u';') out << QString();
        else out.back() += c;
    }
    return out;
}

struct Section {
    QString before, after;  // literals
    QString whole;          // digit places and "," left of the point
    QString fraction;       // digit places right of the point
    bool point = false;
};

bool ParseSection(const QString& s, Section* out, QString* error)
{
    bool digitsSeen = false, digitsDone = false;
    auto literal = [&](const QString& text) {
        if (!digitsSeen) out->before += text;
        else {
            digitsDone = true;
            out->after += text;
        }
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"') {
            const qsizetype end = s.indexOf(u'"', i + 1);
            if (end < 0) {
                *error = QStringLiteral("unclosed quote");
                return false;
            }
            literal(s.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'\\' && i + 1 < s.size()) {
            literal(QString(s[++i]));
        } else if (c == u'0' || c == u'#' || c == u',' || c == u'.') {
            if (digitsDone) {
                *error = QStringLiteral("a literal between digit places");
                return false;
            }
            if (c == u',' && !digitsSeen) {
                literal(QString(c));
                continue;
            }
            digitsSeen = true;
            if (c == u'.') {
                if (out->point) {
                    *error = QStringLiteral("two points");
                    return false;
                }
                out->point = true;
            } else if (out->point) {
                if (c == u',') {
                    *error = QStringLiteral("a group sign after the point");
                    return false;
                }
                out->fraction += c;
            } else {
                out->whole += c;
            }
        } else if (QStringLiteral("$-+() :/").contains(c)) {
            literal(QString(c));
        } else {
            *error = QStringLiteral("unsupported format character '%1'").arg(c);
            return false;
        }
    }
    if (!digitsSeen) {
        *error = QStringLiteral("no digit places");
        return false;
    }
    if (out->whole.endsWith(u',')) {
        *error = QStringLiteral("scaling by a trailing group sign");
        return false;
    }
    return true;
}

// |v| in decimal digits, taken to 15 significant digits: `digits` holds the
// whole part ("" for none) and `fraction` the rest, `places` long, rounded
// half away from zero.
void Decimal(double v, int places, std::string* whole, std::string* fraction)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string s(buf, r.ptr);
    const auto e = s.find('e');
    std::string mantissa;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') mantissa += s[i];
    const int exp10 = std::stoi(s.substr(e + 1));
    // All digits with the point after `intDigits` of them.
    std::string all = mantissa;
    int intDigits = exp10 + 1;
    if (intDigits <= 0) {
        all.insert(0, std::size_t(-intDigits + 1), '0');
        intDigits = 1;
    }
    if (int(all.size()) < intDigits + places + 1) all.append(std::size_t(intDigits + places + 1) - all.size(), '0');
    const bool up = all[std::size_t(intDigits + places)] >= '5';
    all.resize(std::size_t(intDigits + places));
    if (up) {
        int i = int(all.size()) - 1;
        while (i >= 0 && all[std::size_t(i)] == '9') all[std::size_t(i--)] = '0';
        if (i >= 0) ++all[std::size_t(i)];
        else {
            all.insert(0, 1, '1');
            ++intDigits;
        }
    }
    *whole = all.substr(0, std::size_t(intDigits));
    *fraction = all.substr(std::size_t(intDigits));
}

} // namespace

QString ShownNumber(double value, const QString& formatCode, QString* error)
{
    QString why;
    QString* err = error ? error : &why;
    err->clear();
    if (!std::isfinite(value)) {
        *err = QStringLiteral("not a finite value");
        return QString();
    }
    const QStringList sections = Sections(formatCode);
    if (sections.size() > 3) {
        *err = QStringLiteral("more than three sections");
        return QString();
    }
    QString chosen = sections[0];
    bool minus = false;
    if (value < 0 && sections.size() >= 2) chosen = sections[1];
    else if (value == 0 && sections.size() >= 3) chosen = sections[2];
    else minus = value < 0;
    Section s;
    if (!ParseSection(chosen, &s, err)) return QString();

    std::string whole, fraction;
    Decimal(value, int(s.fraction.size()), &whole, &fraction);
    // Whole digits: no leading zeros beyond the pattern's zeros.
    const std::size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? std::string() : whole.substr(nz);
    const int minWhole = int(s.whole.count(u'0'));
    if (int(whole.size()) < minWhole) whole.insert(0, std::size_t(minWhole) - whole.size(), '0');
    if (s.whole.contains(u',') && whole.size() > 3) {
        std::string grouped;
        const int len = int(whole.size());
        for (int i = 0; i < len; ++i) {
            if (i > 0 && (len - i) % 3 == 0) grouped += ',';
            grouped += whole[std::size_t(i)];
        }
        whole = grouped;
    }
    // Decimals beyond the last 0 place are dropped when they are zeros.
    const int minFraction = int(s.fraction.lastIndexOf(u'0')) + 1;
    while (int(fraction.size()) > minFraction && fraction.back() == '0') fraction.pop_back();

    const bool zero = whole.find_first_not_of("0,") == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    QString out = minus && !zero ? QStringLiteral("-") : QString();
    out += s.before + QString::fromLatin1(whole.c_str());
    if (s.point) out += u'.' + QString::fromLatin1(fraction.c_str());
    return out + s.after;
}

} // namespace testsupport
