// Commissioning rules: a reading against its zone's target (deviations,
// pass or fail exactly at the tolerance edges), the corrections of a
// measured set, per zone and per channel.
#include <gtest/gtest.h>

#include "commissioning/commissioning_rules.h"

namespace {

using namespace commissioning;

Spectrum Flat(double level)
{
    Spectrum s;
    s.fill(level);
    return s;
}

TEST(CommissioningCheck, PassAndFailAtTheToleranceEdges)
{
    // Measured values that are not exact in binary, so the edge is met only
    // to rounding: 41.1 - 39.1 is 2.0000000000000036.
    struct Case {
        double measured, target;
        bool bandPass;
    };
    const Case cases[] = {{41.1, 39.1, true}, {37.1, 39.1, true}, {41.2, 39.1, false},
                          {37.0, 39.1, false}, {39.1, 39.1, true}, {41.10001, 39.1, false}};
    const Tolerance tol;  // +-2 dB per band, +-1 dBA
    for (const Case& c : cases) {
        Spectrum m = Flat(40.0), t = Flat(40.0);
        m[7] = c.measured;  // 500 Hz
        t[7] = c.target;
        const Check k = CheckReading(m, t, tol);
        EXPECT_EQ(k.bandPass[7], c.bandPass) << c.measured << " against " << c.target;
        EXPECT_NEAR(k.deviation[7], c.measured - c.target, 1e-12);
        EXPECT_EQ(k.bandsFailed, c.bandPass ? 0 : 1);
    }

    // The overall level: every band 1 dB up is exactly 1 dBA up, which
    // passes; 1.01 dB fails, with every band itself passing.
    const Spectrum target = Flat(40.0);
    const Check edge = CheckReading(Flat(41.0), target, tol);
    EXPECT_NEAR(edge.laDeviation, 1.0, 1e-9);
    EXPECT_NEAR(edge.la, 52.56, 0.01);
    EXPECT_TRUE(edge.laPass);
    EXPECT_TRUE(edge.pass);
    const Check over = CheckReading(Flat(41.01), target, tol);
    EXPECT_FALSE(over.laPass);
    EXPECT_EQ(over.bandsFailed, 0);
    EXPECT_FALSE(over.pass);
    const Check wide = CheckReading(Flat(41.01), target, Tolerance{2.0, 1.5, 0.5});
    EXPECT_TRUE(wide.pass);
}

TEST(CommissioningCorrection, MeanDeviationReversedAndRoundedToTheStep)
{
    // Three locations against a flat 40 dB target, 500 Hz: +3, +2, +2.2
    // (mean +2.4 -> -2.5 at 0.5 dB, -2 at 1 dB); 1 kHz: -1, -0.5, -0.2
    // (mean -0.5667 -> +0.5 / +1); 2 kHz: +0.2, -0.2, +0.2 (mean 0.0667 -> 0,
    // never -0).
    Spectrum a = Flat(40), b = Flat(40), c = Flat(40);
    a[7] = 43, b[7] = 42, c[7] = 42.2;
    a[10] = 39, b[10] = 39.5, c[10] = 39.8;
    a[13] = 40.2, b[13] = 39.8, c[13] = 40.2;
    const Tolerance tol;
    const std::vector<Check> checks{CheckReading(a, Flat(40), tol), CheckReading(b, Flat(40), tol),
                                    CheckReading(c, Flat(40), tol)};
    const Correction half = CorrectionOf(checks, 0.5);
    EXPECT_EQ(half.locations, 3);
    EXPECT_EQ(half.bandDb[7], -2.5);
    EXPECT_EQ(half.bandDb[10], 0.5);
    EXPECT_EQ(half.bandDb[13], 0.0);
    EXPECT_FALSE(std::signbit(half.bandDb[13]));
    EXPECT_EQ(half.bandDb[0], 0.0);
    const Correction whole = CorrectionOf(checks, 1.0);
    EXPECT_EQ(whole.bandDb[7], -2.0);
    EXPECT_EQ(whole.bandDb[10], 1.0);
    // The level change: minus the mean dBA deviation, to the step.
    double meanLa = 0;
    for (const Check& k : checks) meanLa += k.laDeviation / 3.0;
    EXPECT_GT(meanLa, 0.0);
    EXPECT_EQ(half.levelDb, RoundToStep(-meanLa, 0.5));
    EXPECT_EQ(CorrectionOf({}, 0.5).locations, 0);
}

TEST(CommissioningRound, PerZoneAndPerChannelOverTheRoundsReadings)
{
    Commissioning c;
    c.targets = {{1, Flat(40)}, {2, Flat(45)}};
    auto loc = [](const char* name, int zone, int round, double level) {
        Location l;
        l.name = QString::fromLatin1(name);
        l.zone = zone;
        l.readingFor(round).bands = Flat(level);
        return l;
    };
    c.locations = {loc("A", 1, 1, 43), loc("B", 1, 1, 41), loc("C", 2, 1, 44), loc("D", 3, 1, 50),
                   loc("E", 1, 2, 40)};
    // Zones 1 and 2 on channel 4, zone 3 (no target) on channel 5.
    const std::vector<int> channels{0, 4, 4, 5};
    const RoundResult r = EvaluateRound(c, 1, channels);
    ASSERT_EQ(r.locations.size(), 5u);
    EXPECT_FALSE(r.locations[0].check->pass);  // +3 dB
    EXPECT_TRUE(r.locations[1].check->pass);   // +1 dB
    EXPECT_TRUE(r.locations[2].check->pass);   // -1 dB
    EXPECT_FALSE(r.locations[3].check) << "no target for zone 3";
    EXPECT_TRUE(r.locations[3].privacy) << "its speech privacy all the same";
    EXPECT_EQ(r.locations[4].reading, nullptr) << "E was measured in round 2 only";
    EXPECT_EQ(r.passed, 2);
    EXPECT_EQ(r.failed, 1);
    ASSERT_EQ(r.zones.size(), 2u);
    EXPECT_EQ(r.zones[0].zone, 1);
    EXPECT_EQ(r.zones[0].channel, 4);
    EXPECT_EQ(r.zones[0].correction.bandDb[5], -2.0);  // mean +2
    EXPECT_EQ(r.zones[0].correction.levelDb, -2.0);
    EXPECT_EQ(r.zones[1].correction.bandDb[5], 1.0);
    ASSERT_EQ(r.channels.size(), 1u);
    EXPECT_EQ(r.channels[0].channel, 4);
    EXPECT_EQ(r.channels[0].zones, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.channels[0].correction.locations, 3);
    EXPECT_EQ(r.channels[0].correction.bandDb[5], -1.0);  // mean of +3, +1, -1

    // A channel list shorter than the zones is no fault.
    EXPECT_EQ(EvaluateRound(c, 1, {}).zones[0].channel, 0);
    EXPECT_TRUE(EvaluateRound(c, 1, {}).channels.empty());
    EXPECT_EQ(LastRound(c), 2);
}

TEST(CommissioningTolerance, OnlyUsableValues)
{
    EXPECT_TRUE(ToleranceError({}).isEmpty());
    EXPECT_TRUE(ToleranceError({1.5, 0.5, 1.0}).isEmpty());
    for (const Tolerance& t : {Tolerance{0, 1, 0.5}, Tolerance{2, -1, 0.5}, Tolerance{2, 1, 0.25},
                               Tolerance{std::nan(""), 1, 0.5}, Tolerance{2, 21, 1}})
        EXPECT_FALSE(ToleranceError(t).isEmpty()) << t.bandDb << " " << t.dba << " " << t.eqStepDb;
}

} // namespace
