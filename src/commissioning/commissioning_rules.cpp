#include "commissioning/commissioning_rules.h"

#include <cmath>
#include <map>

namespace commissioning {

namespace {

constexpr double EdgeSlackDb = 1e-9;

bool within(double deviation, double tolerance) { return std::fabs(deviation) <= tolerance + EdgeSlackDb; }

} // namespace

Check CheckReading(const Spectrum& measured, const Spectrum& target, const Tolerance& tolerance,
                   const std::array<bool, BandCount>& notValid)
{
    Check c;
    c.la = acoustics::AWeightedLevel(measured);
    c.targetLa = acoustics::AWeightedLevel(target);
    c.laDeviation = c.la - c.targetLa;
    c.laPass = within(c.laDeviation, tolerance.dba);
    for (int i = 0; i < BandCount; ++i) {
        c.deviation[i] = measured[i] - target[i];
        c.bandPass[i] = within(c.deviation[i], tolerance.bandDb);
        if (notValid[i] && c.deviation[i] >= -tolerance.bandDb - EdgeSlackDb) {
            c.bandPass[i] = true;
            c.unjudged[i] = true;
        }
        if (!c.bandPass[i]) ++c.bandsFailed;
    }
    c.pass = c.laPass && c.bandsFailed == 0;
    return c;
}

double RoundToStep(double v, double step)
{
    if (!(step > 0.0)) return v;
    const double r = std::round(v / step) * step;
    return r == 0.0 ? 0.0 : r;
}

Correction CorrectionOf(const std::vector<Check>& checks, double eqStepDb)
{
    Correction out;
    out.locations = int(checks.size());
    if (checks.empty()) return out;
    const double n = double(checks.size());
    std::array<std::optional<double>, BandCount> wanted{};  // the mean deviation reversed, per judged band
    for (int i = 0; i < BandCount; ++i) {
        double sum = 0;
        int judged = 0;
        for (const Check& c : checks) {
            if (c.unjudged[i]) continue;
            sum += c.deviation[i];
            ++judged;
        }
        if (judged > 0) wanted[i] = -sum / judged;
    }
    double sum = 0;
    for (const Check& c : checks) sum += c.laDeviation;
    out.levelDb = RoundToStep(-sum / n, eqStepDb);
    for (int i = 0; i < BandCount; ++i) {
        if (!wanted[i]) continue;
        out.bandDb[i] = RoundToStep(*wanted[i], eqStepDb);
        // what the level change leaves for the equaliser (levelDb is on the step)
        out.eqDb[i] = RoundToStep(*wanted[i] - out.levelDb, eqStepDb);
    }
    return out;
}

bool NotCalibrated(const Reading& r) { return r.calibrationNote.trimmed().startsWith(QStringLiteral("not calibrated")); }

RoundResult EvaluateRound(const Commissioning& c, int round, const std::vector<int>& channelOfZone)
{
    RoundResult out;
    out.round = round;
    // per zone the checks the corrections take, and how many were left out
    std::map<int, std::pair<std::vector<Check>, int>> byZone;
    for (const Location& l : c.locations) {
        LocationResult r;
        r.location = &l;
        r.reading = l.reading(round);
        r.target = ZoneTarget(c, l.zone);
        if (r.reading) {
            r.privacy = acoustics::FiguresOf(r.reading->bands, l.talker);
            if (r.target) {
                r.check = CheckReading(r.reading->bands, r.target->bands, c.tolerance, r.reading->notValid);
                auto& [checks, leftOut] = byZone[l.zone];
                if (NotCalibrated(*r.reading) && !c.includeUncalibrated) ++leftOut;
                else checks.push_back(*r.check);
                ++(r.check->pass ? out.passed : out.failed);
            }
        }
        out.locations.push_back(r);
    }
    std::map<int, ChannelCorrection> byChannel;
    std::map<int, std::pair<std::vector<Check>, int>> channelChecks;
    for (const auto& [zone, taken] : byZone) {
        const auto& [checks, leftOut] = taken;
        const int channel = zone >= 0 && zone < int(channelOfZone.size()) ? channelOfZone[size_t(zone)] : 0;
        Correction zc = CorrectionOf(checks, c.tolerance.eqStepDb);
        zc.leftOut = leftOut;
        out.zones.push_back({zone, channel, zc});
        if (channel <= 0) continue;
        byChannel[channel].channel = channel;
        byChannel[channel].zones.push_back(zone);
        auto& all = channelChecks[channel];
        all.first.insert(all.first.end(), checks.begin(), checks.end());
        all.second += leftOut;
    }
    for (auto& [channel, cc] : byChannel) {
        cc.correction = CorrectionOf(channelChecks[channel].first, c.tolerance.eqStepDb);
        cc.correction.leftOut = channelChecks[channel].second;
        out.channels.push_back(cc);
    }
    return out;
}

} // namespace commissioning
