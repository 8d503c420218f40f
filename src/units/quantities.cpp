/*
 * Turns lengths, areas and levels into text. An imperial project writes the feet, inch or
 * square-foot figure through feetNumber by the form's Digits and appends the form's unit; a metric
 * project keeps only the form's Spaced blank and writes metres, square metres or centimetres
 * through the unit helpers in the formatter's notation. System, notation and date order are fixed
 * when the Formatter is built.
 */
#include "units/quantities.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "store/store.h"

namespace units {

namespace {

// A form counts in inches when its unit text contains "inch", as " inches" does; range and bound
// then use inches, or whole centimetres when metric.
bool InInches(const FeetForm& f) { return QLatin1String(f.unit).contains(QLatin1String("inch")); }

// The blank a Spaced number has in front of it.
QString SpacedBlank(double v, const FeetForm& f)
{
    // Keeps a metric text aligned with the imperial Spaced form, which puts a blank before zero
    // and positive numbers.
    return f.digits == Digits::Spaced && !(v < 0) ? QStringLiteral(" ") : QString();
}


} // namespace

// The notation and date order come from the locale in force when this is called.
Formatter Formatter::Of(const store::ProjectRecord& p) { return Formatter(ProjectSystem(p)); }

QString Formatter::date(const QDate& d) const { return platform::DateBoxText(d, dates_); }

QString Formatter::feetNumber(double v, const FeetForm& f) const
{
    switch (f.digits) {
    case Digits::Spaced: return platform::NumText(v);
    case Digits::Plain: return platform::NumText(v).trimmed();
    case Digits::Short: return QString::number(v, 'g', 6);
    // Only exactly 0.5 becomes "1/2"; 1.5 is written "1.5".
    case Digits::Halves: return v == 0.5 ? QStringLiteral("1/2") : QString::number(v, 'g', 6);
    case Digits::Pattern: return platform::Format(v, QString::fromLatin1(f.pattern));
    }
    return {};
}

QString Formatter::length(Length l, const FeetForm& f) const
{
    if (!metric()) return feetNumber(l.feet(), f) + QString::fromLatin1(f.unit);
    return SpacedBlank(l.feet(), f) + LengthText(l.feet(), sys_, n_);
}

QString Formatter::inches(Length l, const FeetForm& f) const
{
    if (!metric()) return feetNumber(l.inches(), f) + QString::fromLatin1(f.unit);
    return SpacedBlank(l.feet(), f) + NumberText(l.inches() * 2.54, 0, n_) + QStringLiteral(" cm");
}

QString Formatter::area(Area a, const FeetForm& f) const
{
    if (!metric()) return feetNumber(a.squareFeet(), f) + QString::fromLatin1(f.unit);
    return SpacedBlank(a.squareFeet(), f) + AreaText(a.squareFeet(), sys_, n_);
}

QString Formatter::range(Length low, Length high, const QString& joiner, const FeetForm& f) const
{
    const bool inch = InInches(f);
    if (!metric()) {
        const double lo = inch ? low.inches() : low.feet(), hi = inch ? high.inches() : high.feet();
        return feetNumber(lo, f) + joiner + feetNumber(hi, f) + QString::fromLatin1(f.unit);
    }
    // With an inch form in metric, 6 to 8 inches gives 15.24 and 20.32, written with no decimals
    // as "15 to 20 cm".
    if (inch)
        return NumberText(low.inches() * 2.54, 0, n_) + joiner + NumberText(high.inches() * 2.54, 0, n_)
               + QStringLiteral(" cm");
    return NumberText(low.metres(), 2, n_) + joiner + NumberText(high.metres(), 2, n_) + QStringLiteral(" m");
}

QString Formatter::bound(Length l, const QString& words, const FeetForm& f) const
{
    if (!metric()) return feetNumber(InInches(f) ? l.inches() : l.feet(), f) + QLatin1Char(' ') + words
                          + QString::fromLatin1(f.unit);
    if (InInches(f)) return NumberText(l.inches() * 2.54, 0, n_) + QStringLiteral(" cm ") + words;
    return NumberText(l.metres(), 2, n_) + QStringLiteral(" m ") + words;
}

QString Formatter::rounded(Length l, int metricDecimals, int feetDecimals) const
{
    // The decimals are clamped to 0 to 6 before formatting.
    const int decimals = std::clamp(metric() ? metricDecimals : feetDecimals, 0, 6);
    return NumberText(l.in(sys_), decimals, n_, true) + QLatin1Char(' ') + unit();
}

QString Formatter::point(Length x, Length y) const
{
    return NumberText(x.in(sys_), 2, n_) + QLatin1Char(' ') + NumberText(y.in(sys_), 2, n_);
}

QString Formatter::number(Length l, const FeetForm& f) const
{
    return metric() ? NumberText(l.metres(), 2, n_) : feetNumber(l.feet(), f);
}

QString Formatter::level(Level l, int decimals, const QString& unit) const
{
    return NumberText(l.decibels(), decimals, n_) + unit;
}

QString Formatter::signedLevel(Level l, int decimals, const QString& unit) const
{
    const double scale = std::pow(10.0, std::clamp(decimals, 0, 6));
    // Rounding first decides the sign: -0.04 with one decimal rounds to -0.0, which equals 0.0, so
    // the text is "0.0" with no minus; 1.25 rounds half away from zero to 1.3, giving "+1.3".
    const double r = std::round(l.decibels() * scale) / scale;
    if (r == 0.0) return NumberText(0.0, decimals, n_) + unit;
    return (r > 0 ? QStringLiteral("+") : QString()) + NumberText(r, decimals, n_) + unit;
}

QString Formatter::UnitWord() const { return metric() ? QStringLiteral("Metres") : QStringLiteral("Feet"); }

QString Formatter::typedIn() const { return metric() ? QStringLiteral("in metres") : QStringLiteral("in whole feet"); }

} // namespace units
