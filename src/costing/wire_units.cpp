#include "costing/wire_units.h"

#include "costing/money.h"

#include "platform/numbers.h"

namespace costing {

units::System ListSystem(const store::ProjectRecord& wk) { return units::ProjectSystem(wk); }

QString WireLengthWord(units::System s)
{
    return s == units::System::Metric ? QStringLiteral("Metres") : QStringLiteral("Feet");
}

QString WireRowName(const QString& perFootName, units::System s)
{
    if (s != units::System::Metric) return perFootName;
    QString name = perFootName;
    if (name.endsWith(QLatin1String("/Ft"))) name.replace(name.size() - 2, 2, QStringLiteral("m"));
    return name;
}

double WireLength(double feet, units::System s) { return units::LengthValue(feet, s); }

double WireUnitPrice(float perFoot, units::System s) { return units::PerLengthPrice(double(perFoot), s); }

QString WireLengthText(double feet, units::System s, const QString& feetPattern)
{
    if (s != units::System::Metric) return platform::Format(feet, feetPattern);
    // metres with centimetres, in the notation every metric length is shown in
    return units::NumberText(units::FeetToMetres(feet), 2);
}

QString WireUnitText(float perFoot, units::System s, const QString& pattern)
{
    if (s != units::System::Metric) return MoneyText(perFoot, pattern);
    return MoneyText(units::PricePerMetre(double(perFoot)), pattern);
}

} // namespace costing
