// The corrections as a technician applies them: the level change first,
// then the equaliser. The equaliser's figures are what the level change
// leaves, so the two together land each band on its target; readings taken
// without a calibration stay out of the corrections unless the
// commissioning includes them, and the corrections say so.
#include <gtest/gtest.h>

#include <QByteArray>

#include "commissioning/commissioning_edit.h"
#include "commissioning/commissioning_rules.h"
#include "commissioning/commissioning_section.h"

#include <cmath>

namespace corrections_after_level_test {

using namespace commissioning;

Spectrum Flat(double level)
{
    Spectrum s;
    s.fill(level);
    return s;
}

TEST(CorrectionsAfterTheLevel, AKnownCase)
{
    // 9.5 dB short of a flat 46 dB target in every band, 100 Hz 20 dB short:
    // the level goes up 9.5 dB, and then only 100 Hz needs the equaliser,
    // by the 10.5 dB the level change did not give it.
    Spectrum measured = Flat(36.5);
    measured[0] = 26.0;
    const Correction k = CorrectionOf({CheckReading(measured, Flat(46), Tolerance{})}, 0.5);
    EXPECT_EQ(k.levelDb, 9.5);
    EXPECT_EQ(k.eqDb[0], 10.5);
    for (int b = 1; b < BandCount; ++b) EXPECT_EQ(k.eqDb[b], 0.0) << b;
    EXPECT_EQ(measured[0] + k.levelDb + k.eqDb[0], 46.0);
    // the deviation itself, reversed, as before
    EXPECT_EQ(k.bandDb[0], 20.0);
    EXPECT_EQ(CorrectionText(k), "1 location: level +9.5 dB; then EQ 100 Hz +10.5");
}

TEST(CorrectionsAfterTheLevel, LevelAndEqualiserTogetherLandOnTheTarget)
{
    struct Case {
        const char* what;
        double offset;  // every band's deviation
        double tilt;    // dB from 100 Hz to 8 kHz, added along the bands
        double dip;     // added to 1 kHz
        double step;
    };
    const Case cases[] = {
        {"short, flat", -9.5, 0, 0, 0.5},
        {"loud, tilted up", 6.0, 8.0, 0, 0.5},
        {"short, tilted down, a dip", -4.2, -10.0, -7.3, 0.5},
        {"close, step of 1 dB", 0.7, 3.0, 2.2, 1.0},
    };
    Spectrum target;
    for (int b = 0; b < BandCount; ++b) target[b] = 50.0 - 0.6 * b;
    for (const Case& c : cases) {
        Spectrum measured = target;
        for (int b = 0; b < BandCount; ++b) measured[b] += c.offset + c.tilt * b / (BandCount - 1);
        measured[10] += c.dip;
        const Correction k = CorrectionOf({CheckReading(measured, target, Tolerance{2, 1, c.step})}, c.step);
        for (int b = 0; b < BandCount; ++b)
            EXPECT_LE(std::fabs(measured[b] + k.levelDb + k.eqDb[b] - target[b]), c.step / 2 + 1e-9)
                << c.what << ", band " << b << ": level " << k.levelDb << ", EQ " << k.eqDb[b];
    }
}

TEST(CorrectionsAfterTheLevel, ABandNotJudgedFollowsTheLevel)
{
    // 8 kHz marked not valid and reading above the target: no correction of
    // its own, whatever the level does.
    Spectrum measured = Flat(40);
    measured[19] = 47;
    std::array<bool, BandCount> marks{};
    marks[19] = true;
    const Correction k = CorrectionOf({CheckReading(measured, Flat(44), Tolerance{}, marks)}, 0.5);
    EXPECT_EQ(k.levelDb, 3.0);
    EXPECT_EQ(k.eqDb[19], 0.0);
    EXPECT_EQ(k.eqDb[0], 1.0);
}

Commissioning ThreeDesks()
{
    Commissioning c;
    c.targets = {{1, Flat(46)}};
    const struct {
        const char* name;
        double level;
        const char* note;
    } desks[] = {{"A", 36.5, ""}, {"B", 36.5, "calibrated 2024-03-01, over a year ago"}, {"C", 43.0, "not calibrated"}};
    for (const auto& d : desks) {
        Location l;
        l.name = QString::fromLatin1(d.name);
        Reading& r = l.readingFor(1);
        r.bands = Flat(d.level);
        r.calibrationNote = QString::fromLatin1(d.note);
        c.locations.push_back(l);
    }
    return c;
}

TEST(UncalibratedReadings, LeftOutOfTheCorrectionsUnlessIncluded)
{
    Commissioning c = ThreeDesks();
    RoundResult r = EvaluateRound(c, 1, {0, 2});
    ASSERT_EQ(r.zones.size(), 1u);
    // C is judged all the same; an old calibration is still a calibration
    EXPECT_EQ(r.failed, 3);
    EXPECT_EQ(r.zones[0].correction.locations, 2);
    EXPECT_EQ(r.zones[0].correction.leftOut, 1);
    EXPECT_EQ(r.zones[0].correction.levelDb, 9.5);
    EXPECT_EQ(r.channels[0].correction.leftOut, 1);
    EXPECT_EQ(CorrectionText(r.zones[0].correction), "2 locations: level +9.5 dB (1 reading not calibrated left out)");

    c.includeUncalibrated = true;
    r = EvaluateRound(c, 1, {0, 2});
    EXPECT_EQ(r.zones[0].correction.locations, 3);
    EXPECT_EQ(r.zones[0].correction.leftOut, 0);
    EXPECT_EQ(r.zones[0].correction.levelDb, 7.5);  // the mean of 9.5, 9.5 and 3

    // A zone measured only without a calibration asks nothing, and says why.
    c = ThreeDesks();
    c.locations.erase(c.locations.begin(), c.locations.begin() + 2);
    r = EvaluateRound(c, 1, {});
    ASSERT_EQ(r.zones.size(), 1u);
    EXPECT_EQ(r.zones[0].correction.locations, 0);
    EXPECT_EQ(r.zones[0].correction.levelDb, 0.0);
    EXPECT_EQ(CorrectionText(r.zones[0].correction), "no correction: 1 reading not calibrated left out");
}

TEST(UncalibratedReadings, TheChoiceIsKeptInTheFileOnlyWhenMade)
{
    Commissioning c = ThreeDesks();
    const std::vector<store::ext::Item> off = WriteItems(c);
    ASSERT_FALSE(off.empty());
    EXPECT_FALSE(off[0].has("uncalibrated"));
    EXPECT_FALSE(ReadItems(off).includeUncalibrated);
    c.includeUncalibrated = true;
    const std::vector<store::ext::Item> on = WriteItems(c);
    EXPECT_EQ(on[0].text("uncalibrated"), "include");
    EXPECT_EQ(ReadItems(on), c);
    // the choice alone is worth keeping
    Commissioning alone;
    alone.includeUncalibrated = true;
    EXPECT_FALSE(alone.isEmpty());
}

}  // namespace corrections_after_level_test
