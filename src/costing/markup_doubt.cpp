/*
 * Builds the Yes/No question asked when a typed markup above UsualMarkupLimit looks like a
 * percentage, together with the unit label and tool tip shown beside markup boxes. The question
 * offers 1 + typed / 100 as the markup the user meant.
 */
#include "costing/markup_doubt.h"

#include <cmath>

#include "platform/numbers.h"

namespace costing {

namespace {

// A markup as its boxes show it: two decimals, the point.
QString MarkupFigureText(double v) { return QString::number(v, 'f', 2); }

// A percentage as typed: no trailing zeros.
QString TypedPercentText(double v)
{
    // 20.00 becomes "20" and 12.50 becomes "12.5". Because of the 'f', 2 format there is always a
    // point, so the zero chopping stops at it.
    QString t = QString::number(v, 'f', 2);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    return t;
}

} // namespace

QString MarkupUnitText() { return QStringLiteral("\u00d7 cost"); }

QString MarkupUnitToolTip() { return QStringLiteral("A multiplier of the cost: 1.20 adds 20 %, 2.00 doubles it"); }

std::optional<MarkupDoubt> DoubtfulMarkup(double typed, const QString& boxName)
{
    // Values that are not finite, and markups up to and including 3.0, raise no question.
    if (!std::isfinite(typed) || typed <= UsualMarkupLimit) return std::nullopt;
    MarkupDoubt d;
    // 20 gives 1.20, and 150 gives 2.50.
    d.asPercent = platform::RoundHalfEven(1.0 + typed / 100.0, 2);
    // %1 is the box name, %2 the typed value with two decimals, %3 the same value read as a
    // percentage, and %4 the markup offered.
    d.question.text = QStringLiteral("%1 %2 sells each item at %3 times its cost.\n\n"
                                     "A markup is a multiplier: 1.20 adds 20 %.\n\n"
                                     "Did you mean %3 %, a markup of %4?\n\n"
                                     "Yes: use %4.   No: keep %2.")
                          .arg(boxName, MarkupFigureText(typed), TypedPercentText(typed), MarkupFigureText(d.asPercent));
    d.question.title = boxName;
    d.question.buttons = platform::Buttons::YesNo;
    d.question.icon = platform::Icon::Question;
    return d;
}

} // namespace costing
