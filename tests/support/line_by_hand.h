#pragma once
// Checking a priced line as a reader checks it by hand: the quantity as
// shown times the unit as shown gives the line's amount as shown, to the
// cent (within half a cent), worked in exact decimals from the printed
// digits ("$1,609.60", "609.60", "1 Lot", "0.12151").
//
//   EXPECT_TRUE(testsupport::LineByHand("83", "90.565", "7516.90"));
#include <QRegularExpression>
#include <QString>

namespace testsupport {

// A shown number in millionths ("$1,609.60" -> 1609600000); false when the
// text is not a plain number of at most six decimals.
inline bool ShownMillionths(QString text, __int128& out)
{
    text.remove(u'$').remove(u',');
    text = text.trimmed();
    if (text == QLatin1String("1 Lot")) text = QStringLiteral("1");
    static const QRegularExpression number(QStringLiteral("^(\\d*)(?:\\.(\\d{1,6}))?$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch() || text.isEmpty() || text == QLatin1String(".")) return false;
    out = 0;
    for (const QChar c : m.captured(1)) out = out * 10 + (c.unicode() - '0');
    for (const QChar c : m.captured(2).leftJustified(6, u'0')) out = out * 10 + (c.unicode() - '0');
    return true;
}

inline bool LineByHand(const QString& qty, const QString& unit, const QString& total)
{
    __int128 q = 0, u = 0, t = 0;
    if (!ShownMillionths(qty, q) || !ShownMillionths(unit, u) || !ShownMillionths(total, t)) return false;
    __int128 gap = q * u - t * 1000000;  // in 10^-12
    if (gap < 0) gap = -gap;
    return gap <= __int128(5000000000);  // half a cent
}

} // namespace testsupport
