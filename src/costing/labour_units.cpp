/*
 * Turns the catalogue's labour table into decimal LabourUnits and builds a design's labour from
 * them. LabourUnitsOf passes each single through Decimal so that build-ups match figures worked by
 * hand. BuildLabour sums cable feet per zone, then adds one line per zone for speakers and one for
 * cable in hundreds of feet, both at the zone's difficulty, and one rack line. It then prices the
 * hours at the crew rate and takes management and engineering from the rounded installation.
 * CheckLabourValue gives the limits any table value must keep.
 */
#include "costing/labour_units.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/numbers.h"

namespace costing {

namespace {

// To the cent, with halves going to the even cent.
double Cents(double v) { return platform::RoundHalfEven(v, 2); }

// The shortest decimal that reads back as the single.
double Decimal(float v)
{
    // A value that is not finite becomes 0.
    if (!std::isfinite(v)) return 0;
    char buf[64];
    // Each pass tries one more significant digit. Nine digits always read back as the same float,
    // so the loop ends with a text that reads back. For 0.1f, "%.1g" gives "0.1", which reads
    // back, so the result is the double 0.1.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    // Reads the short text as a double, so the value is the one nearest that decimal and not the
    // float's binary value.
    return std::strtod(buf, nullptr);
}

} // namespace

QString DifficultyName(Difficulty d)
{
    switch (d) {
    case Difficulty::Difficult: return QStringLiteral("difficult");
    case Difficulty::VeryDifficult: return QStringLiteral("very difficult");
    // Any value other than the two named kinds reads as normal.
    default: return QStringLiteral("normal");
    }
}

QString LabourKindName(LabourKind k)
{
    switch (k) {
    case LabourKind::Cable100Ft: return QStringLiteral("Cable, per 100 ft");
    case LabourKind::RackDevice: return QStringLiteral("Rack device");
    // Any value other than the two named kinds reads as a speaker.
    default: return QStringLiteral("Speaker");
    }
}

LabourUnits LabourUnitsOf(const store::LabourTable& t)
{
    LabourUnits u;
    for (int k = 0; k < LabourKindCount; ++k)
        for (int d = 0; d < 3; ++d) u.hours[std::size_t(k)][std::size_t(d)] = Decimal(t.hours[std::size_t(k)][std::size_t(d)]);
    u.crewRate = Decimal(t.crewRate);
    u.managementPct = Decimal(t.managementPct);
    u.engineeringPct = Decimal(t.engineeringPct);
    return u;
}

LabourUnits DefaultLabourUnits() { return LabourUnitsOf(store::DefaultLabourTable()); }

QString CheckLabourValue(double v, bool percent)
{
    // Non-finite and negative values are refused first; the upper limit then depends on the kind
    // of value. An empty result means the value is accepted.
    if (!std::isfinite(v) || v < 0) return QStringLiteral("The value must be a number of 0 or more.");
    if (percent && v > 100) return QStringLiteral("A percentage must be from 0 to 100.");
    if (!percent && v > 100000) return QStringLiteral("The value must be at most 100000.");
    return QString();
}

LabourBuildUp BuildLabour(const store::ProjectRecord& wk, const CableLayout& runs, const LabourUnits& u,
                          const std::map<int, Difficulty>& zoneDifficulty, int rackDevices)
{
    LabourBuildUp b;
    std::map<int, double> cableFt;
    // Runs are summed by zone first, so each zone gets a single cable line however many runs it
    // has.
    for (const CableRun& r : runs.runs) cableFt[r.zone] += r.totalFt();
    auto add = [&](int zone, LabourKind kind, Difficulty d, double qty) {
        // Zero, negative and NaN quantities all fail this test, so a zone with no speakers or no
        // cable adds no line for them.
        if (!(qty > 0)) return;
        LabourLine l;
        l.zone = zone;
        l.kind = kind;
        l.difficulty = d;
        l.quantity = qty;
        l.unitHours = u.hours[std::size_t(kind)][std::size_t(d)];
        // Line hours stay unrounded; rounding happens only on money.
        l.hours = qty * l.unitHours;
        b.hours += l.hours;
        b.lines.push_back(l);
    };
    // Zones run from 0 to MaxZones inclusive, and a zone missing from the map is priced at normal
    // difficulty.
    for (int z = 0; z <= store::MaxZones; ++z) {
        const auto it = zoneDifficulty.find(z);
        const Difficulty d = it == zoneDifficulty.end() ? Difficulty::Normal : it->second;
        // A negative speaker count is treated as none.
        const int spk = std::max<int>(wk.ZoneSpkrCount[z], 0);
        add(z, LabourKind::Speaker, d, spk);
        const auto c = cableFt.find(z);
        // A zone's feet become hundreds: 250 ft is a quantity of 2.5.
        if (c != cableFt.end()) add(z, LabourKind::Cable100Ft, d, c->second / 100.0);
    }
    add(0, LabourKind::RackDevice, Difficulty::Normal, rackDevices);
    // Example: 10 hours at 45 an hour gives 450.00; 5 % management gives 22.50; 7.5 % engineering
    // gives 33.75; the total is 506.25.
    b.installation = Cents(b.hours * u.crewRate);
    // Both per cents apply to the installation already rounded to the cent, not to the raw hours
    // times the rate.
    b.management = Cents(b.installation * u.managementPct / 100.0);
    b.engineering = Cents(b.installation * u.engineeringPct / 100.0);
    b.total = Cents(b.installation + b.management + b.engineering);
    return b;
}

} // namespace costing
