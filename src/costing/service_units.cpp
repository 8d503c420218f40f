#include "costing/service_units.h"

#include <cmath>

#include "costing/money.h"
#include "costing/service_pricing.h"
#include "platform/numbers.h"

namespace costing {

namespace {
bool metric(units::System s) { return s == units::System::Metric; }
} // namespace

double ReadTypedNumber(const QString& typed, units::System s, const units::Notation& n)
{
    if (metric(s))
        if (const std::optional<double> v = units::ReadNumber(typed, n)) return *v;
    return platform::Val(typed);
}

const char* NumberBoxKeys(units::System s) { return metric(s) ? "0123456789.," : "0123456789."; }

QString WireLengthBoxText(float feet, units::System s, const units::Notation& n)
{
    if (!metric(s)) return WireLengthBoxText(feet);
    if (!(feet > 0) && !(feet < 0)) return QString();
    return units::LengthBoxText(double(feet), s, n);
}

QString WireCostBoxText(float perThousandFeet, units::System s)
{
    if (!metric(s)) return WireCostBoxText(perThousandFeet);
    // an amount: in the money's signs, as the imperial box shows it
    return MoneyText(units::PricePerMetre(double(perThousandFeet)), QStringLiteral("##0.00"));
}

double TypedLengthInFeet(double typed, units::System s) { return metric(s) ? units::MetresToFeet(typed) : typed; }

double TypedWireCostPerThousandFeet(double typed, units::System s)
{
    return metric(s) ? units::PricePerFoot(typed) : typed;
}

double LargestTypedLength(double maxFeet, units::System s)
{
    return metric(s) ? std::floor(units::FeetToMetres(maxFeet)) : maxFeet;
}

QString WireLengthCaption(units::System s)
{
    return QStringLiteral("Estimated Average Home Run Length ") + (metric(s) ? QStringLiteral("m") : QStringLiteral("Ft"));
}

QString WireCostCaption(bool homeRun, const QString& currency, units::System s)
{
    return (homeRun ? QStringLiteral("Cost of Home Run Wire ") : QStringLiteral("Cost of Zone Wire ")) + currency +
           (metric(s) ? QStringLiteral("/1000 m") : QStringLiteral("/1000 Ft"));
}

QString WireCostPrompt(bool homeRun, units::System s)
{
    return QStringLiteral("Modify or accept the cost per 1000 ") +
           (metric(s) ? QStringLiteral("Metres") : QStringLiteral("Feet")) +
           (homeRun ? QStringLiteral(" for home run wire.") : QStringLiteral(" for zone wire."));
}

QString WireLengthWordInPrompt(units::System s) { return metric(s) ? QStringLiteral(" metres ") : QStringLiteral(" feet "); }

} // namespace costing
