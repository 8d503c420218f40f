#include "arrays/metric_scale_rules.h"

namespace arrays::metricscale {

const std::vector<int>& Ratios()
{
    static const std::vector<int> r{50, 100, 200};
    return r;
}

QStringList RatioNames()
{
    QStringList names;
    for (int r : Ratios()) names << QStringLiteral("1:%1").arg(r);
    return names;
}

namespace {

// The entry as a length of at most MaxMetres (in metres when metresPerUnit is 1).
std::optional<double> Entry(const QString& text, double metresPerUnit, const units::Notation& n, QString* message)
{
    const std::optional<double> v = units::ReadNumber(text, n);
    if (!v || *v < 0) {
        *message = QStringLiteral("Enter a length of 0 or more, for example 12") + n.decimal + QStringLiteral("5.");
        return std::nullopt;
    }
    if (*v * metresPerUnit > MaxMetres) {
        *message = QStringLiteral("Enter a length of at most ") + units::NumberText(MaxMetres / metresPerUnit, 0, n, true)
                   + QStringLiteral(".");
        return std::nullopt;
    }
    return v;
}

} // namespace

Conversion DrawingToActual(const QString& drawingMillimetres, int ratio, const units::Notation& n)
{
    Conversion c;
    if (ratio <= 0) return c;
    const std::optional<double> mm = Entry(drawingMillimetres, ratio / 1000.0, n, &c.message);
    if (!mm) return c;
    c.ok = true;
    c.text = units::NumberText(*mm * ratio / 1000.0, 2, n, true) + QStringLiteral(" m");
    return c;
}

Conversion ActualToDrawing(const QString& actualMetres, int ratio, const units::Notation& n)
{
    Conversion c;
    if (ratio <= 0) return c;
    const std::optional<double> m = Entry(actualMetres, 1, n, &c.message);
    if (!m) return c;
    c.ok = true;
    c.text = units::NumberText(*m * 1000.0 / ratio, 1, n, true) + QStringLiteral(" mm");
    return c;
}

} // namespace arrays::metricscale
