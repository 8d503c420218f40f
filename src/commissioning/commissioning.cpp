/*
 * Lookups and upkeep on the commissioning data: a round's generator setting, a location's reading
 * of a round, a zone's target, the highest round measured, and the tolerance's check. Every lookup
 * is a linear scan. putSetting and readingFor are the writers that keep each round at most once in
 * their vectors, and readingFor also keeps readings in rising round order.
 */
#include "commissioning/commissioning.h"

#include <algorithm>

namespace commissioning {

std::optional<double> RoundSetting::driveOf(int zone) const
{
    // zones and driveDb are paired by position and the scan stops at the shorter; a zone not
    // listed gives nullopt.
    for (std::size_t i = 0; i < zones.size() && i < driveDb.size(); ++i)
        if (zones[i] == zone) return driveDb[i];
    return std::nullopt;
}

const RoundSetting* Commissioning::setting(int round) const
{
    for (const RoundSetting& s : settings)
        if (s.round == round) return &s;
    return nullptr;
}

// Replaces the round's setting in place when it exists, else appends it at the end, so settings
// keep one entry per round but are not sorted.
void Commissioning::putSetting(const RoundSetting& s)
{
    for (RoundSetting& old : settings)
        if (old.round == s.round) {
            old = s;
            return;
        }
    settings.push_back(s);
}

bool Reading::anyNotValid() const
{
    return std::any_of(notValid.begin(), notValid.end(), [](bool b) { return b; });
}

const Reading* Location::reading(int round) const
{
    for (const Reading& r : readings)
        if (r.round == round) return &r;
    return nullptr;
}

Reading& Location::readingFor(int round)
{
    for (Reading& r : readings)
        if (r.round == round) return r;
    // The new reading goes before the first later round, so with rounds 1 and 3, asking for 2
    // inserts between them. The reference returned holds only until readings next changes.
    const auto at = std::find_if(readings.begin(), readings.end(), [&](const Reading& r) { return r.round > round; });
    Reading fresh;
    fresh.round = round;
    return *readings.insert(at, fresh);
}

const Target* ZoneTarget(const Commissioning& c, int zone)
{
    for (const Target& t : c.targets)
        if (t.zone == zone) return &t;
    return nullptr;
}

int LastRound(const Commissioning& c)
{
    int last = 0;
    for (const Location& l : c.locations)
        for (const Reading& r : l.readings) last = std::max(last, r.round);
    return last;
}

QString ToleranceError(const Tolerance& t)
{
    // Written as !(a && b) so a NaN, which fails every comparison, is refused too; eqStepDb is
    // compared exactly against 0.5 and 1.0.
    if (!(t.bandDb > 0.0 && t.bandDb <= 20.0))
        return QStringLiteral("The band tolerance must be above 0 and at most 20 dB.");
    if (!(t.dba > 0.0 && t.dba <= 20.0))
        return QStringLiteral("The overall tolerance must be above 0 and at most 20 dBA.");
    if (t.eqStepDb != 0.5 && t.eqStepDb != 1.0)
        return QStringLiteral("The equaliser's step must be 0.5 or 1 dB.");
    return {};
}

} // namespace commissioning
