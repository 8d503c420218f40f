/*
 * Turns the designer's condition lists, captions and hanging height into metric text when the
 * project's system is metric, and otherwise returns the feet and inch wording unchanged. Each list
 * function keeps its codes. For an imperial project, or a code outside its range, it falls back to
 * the matching Name function. The metric text is built from fixed bounds in feet or inches,
 * converted and rounded for display.
 */
#include "arrays/condition_units.h"

#include <array>

#include "platform/numbers.h"

namespace arrays {

namespace {

bool Metric(units::System s) { return s == units::System::Metric; }

// Feet as metres with centimetres, in the notation in force.
QString Metres(double feet) { return units::NumberText(units::FeetToMetres(feet), 2); }

// Inches as whole centimetres.
QString Centimetres(double inches) { return units::NumberText(inches * 2.54, 0); }

} // namespace

DesignCaptions CaptionsIn(units::System s)
{
    DesignCaptions c;
    // An imperial project gets the captions as DesignCaptions constructs them.
    if (!Metric(s)) return c;
    c.structHeight = QStringLiteral("Structural Ceiling Height, m");
    c.hangHeight = QStringLiteral("Recommended Hanging Height, m");
    c.plenumList = QStringLiteral("Plenum Depth, m");
    c.ceilHeightList = QStringLiteral("Ceiling Height, m");
    c.cavity = QStringLiteral("Cavity Depth, cm");
    return c;
}

QString PlenumDepthItem(int code, units::System s)
{
    if (!Metric(s) || code < 1 || code > 4) return PlenumDepthName(code);
    // Bounds are in feet, and code n lies between bounds[n-1] and bounds[n], so code 2 reads
    // between 1 ft and 3 ft, shown as 0.30 m and 0.91 m.
    static const std::array<double, 4> bounds = {0.5, 1, 3, 6};
    if (code == 4) return QStringLiteral("More than ") + Metres(bounds[3]);
    return QStringLiteral("Between ") + Metres(bounds[std::size_t(code - 1)]) + QStringLiteral(" and ")
           + Metres(bounds[std::size_t(code)]);
}

QString CeilHeightItem(int code, units::System s)
{
    if (!Metric(s) || code < 1 || code > 2) return CeilHeightName(code);
    return code == 1 ? QStringLiteral("lower than ") + Metres(12) : Metres(12) + QStringLiteral(" or higher");
}

QString CavityItem(int code, units::System s)
{
    if (!Metric(s) || code < 1 || code > 2) return CavityName(code);
    // 6 in and 12 in round to 15 cm and 30 cm.
    return code == 1 ? QStringLiteral("Between ") + Centimetres(6) + QStringLiteral(" and ") + Centimetres(12)
                           + QStringLiteral(" ")
                     : Centimetres(12) + QStringLiteral(" or more ");
}

QString StructHeightItem(int item, units::System s)
{
    const QString feet = StructHeightName(item);
    if (!Metric(s) || feet.isEmpty()) return feet;
    // A leading '>' is kept, and only the number after it is converted.
    if (feet.startsWith(QLatin1Char('>'))) return QStringLiteral(">") + Metres(platform::Val(feet.mid(1)));
    return Metres(platform::Val(feet));
}

QString HangHeightText(int16_t feet, units::System s)
{
    return Metric(s) ? Metres(feet) : platform::NumText(feet);
}

} // namespace arrays
