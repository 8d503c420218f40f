// The level-time view's rules: the level of each tenth of a second, cuts on
// the tenths, parts between them named a test location each, pauses found,
// clipped, short, silent and twice-named parts refused with their reason,
// and the readings handed to commissioning; the microphone calibrated.
#include "measure/level_time.h"

#include <gtest/gtest.h>

#include "measure/level_time_chart.h"
#include "measure/signals.h"
#include "platform/recording_drawing.h"
#include "cli/qt_stream.h"
#include "support/qstring_print.h"

#include <cmath>

using namespace measure;
using measuretest::MakeNoise;
using measuretest::Sine;

namespace {

// Every check that takes "today" gets this one fixed day, so calibration ages and the dates in the
// messages come out the same on every run.
const QDate Today(2026, 12, 15);
// Sample rate for all signals in this file; one tenth of a second is 4800 samples.
constexpr double Rate = 48000;

// Pink noise (rms 0.01) for `loud` seconds, silence-like hiss (rms 1e-5) for
// `quiet` seconds, in turn: loud, quiet, loud, ...
std::vector<float> Readings(const std::vector<double>& loud, double quiet)
{
    // Each loud stretch is a leading slice of this single 20 s noise, so no entry of `loud` may be
    // longer than 20 s.
    const std::vector<float> noise = MakeNoise(true, 0.01, 20, Rate).samples;
    // This hiss is made once and copied into every gap between loud stretches.
    const std::vector<float> hiss = MakeNoise(false, 1e-5, quiet, Rate, 3).samples;
    std::vector<float> out;
    for (std::size_t k = 0; k < loud.size(); ++k) {
        // Hiss goes only between stretches, never before the first or after the last. For example
        // {3, 3} with quiet 1.5 gives 3 + 1.5 + 3 = 7.5 s.
        if (k > 0) out.insert(out.end(), hiss.begin(), hiss.end());
        // The cast truncates loud[k] * Rate, so 3 s takes exactly 144000 samples.
        out.insert(out.end(), noise.begin(), noise.begin() + std::ptrdiff_t(loud[k] * Rate));
    }
    return out;
}

std::vector<TracePoint> Trace(std::initializer_list<std::pair<double, int>> stretches)
{
    std::vector<TracePoint> t;
    for (const auto& [level, tenths] : stretches)
        for (int i = 0; i < tenths; ++i) t.push_back({level, false});
    return t;
}

// A 0.1 amplitude sine is 20 dB below full scale, so 114 - 20 = 94 dB.
TEST(LevelTime, TheTraceIsTheALevelOfEachTenth)
{
    // a 94 dB tone at 1 kHz (a tenth of full scale at 114 dB SPL full scale)
    const AnalysedRecording rec = AnalyseSamples(Sine(1000, 0.1, 3, Rate), Rate, QStringLiteral("tone"));
    // The second argument is the dB SPL at full scale, and it is added to every level.
    const std::vector<TracePoint> trace = LevelTrace(rec, 114.0);
    // 3 s at ten points a second gives 30 points.
    ASSERT_EQ(trace.size(), 30u);
    // each tenth's level is the A-weighted total of its bands, as a reading's
    // LAeq is (the neighbours' skirts add 0.03 dB to a tone)
    const double laeq = ATotal(MeasurePart(rec, 1.0, 3.0)->db) + 114.0;
    // The reference is the A-weighted total of the part from 1 to 3 s plus full scale. The tight
    // tolerance pins the 0.03 dB excess.
    EXPECT_NEAR(laeq, 94.03, 0.02);
    // The first two tenths are left out of the comparison with the steady level.
    for (std::size_t i = 2; i < trace.size(); ++i) {
        EXPECT_NEAR(trace[i].laeq, laeq, 0.01) << i;
        EXPECT_FALSE(trace[i].clipped);
    }
    // For this trace the expected range is 80 to 110 dB, which brackets the 94 dB tone. An empty
    // trace falls back to 30 to 90 dB.
    EXPECT_EQ(TraceRange(trace), std::make_pair(80.0, 110.0));
    EXPECT_EQ(TraceRange({}), std::make_pair(30.0, 90.0));

    // An amplitude of 1.2 is past full scale, so every tenth must be flagged clipped.
    const AnalysedRecording loud = AnalyseSamples(Sine(1000, 1.2, 1, Rate), Rate);
    const std::vector<TracePoint> clipped = LevelTrace(loud, 114.0);
    EXPECT_TRUE(std::all_of(clipped.begin(), clipped.end(), [](const TracePoint& p) { return p.clipped; }));
    // 4800 zeros is one silent tenth. Its level is expected to be non-finite, not a number.
    const AnalysedRecording silent = AnalyseSamples(std::vector<float>(4800, 0.0f), Rate);
    EXPECT_FALSE(std::isfinite(LevelTrace(silent, 114.0)[0].laeq));
}

TEST(LevelTime, CutsFallOnTheTenthsInsideTheRecording)
{
    // Each case gives the cuts before, the time asked for, and the cuts expected after. The times
    // round to tenths: 12.34 becomes 12.3, and 12.36 becomes 12.4 and is placed in order between 5
    // and 20. 5.04 becomes 5.0, which is already a cut. 0.02 and 29.97 round onto the recording's
    // start and end. Negative, NaN and huge times are refused.
    struct Case {
        std::vector<double> cuts;
        double t;
        std::vector<double> after;  // empty: refused
        const char* why;
    } cases[] = {
        {{}, 12.34, {12.3}, ""},
        {{5.0, 20.0}, 12.36, {5.0, 12.4, 20.0}, ""},
        {{5.0}, 5.04, {}, "There is a cut at 5.0 s already."},
        {{}, 0.02, {}, "A cut goes between the start and the end of the recording (0 to 30.0 s)."},
        {{}, 29.97, {}, "A cut goes between the start and the end of the recording (0 to 30.0 s)."},
        {{}, -3, {}, "A cut goes between"},
        {{}, std::nan(""), {}, "A cut goes between"},
        {{}, 1e300, {}, "A cut goes between"},
    };
    for (const Case& c : cases) {
        // 30.0 is the recording's length, which the refusal message quotes.
        const auto r = AddCut(c.cuts, c.t, 30.0);
        if (c.after.empty()) {
            ASSERT_FALSE(r) << c.t;
            // Only the start of the reason is compared, so a case may give just a prefix.
            EXPECT_TRUE(r.Why().startsWith(QString::fromUtf8(c.why))) << r.Why();
            continue;
        }
        ASSERT_TRUE(r) << r.Why();
        ASSERT_EQ(r->size(), c.after.size());
        // Rounded tenths such as 12.3 are not exact doubles, hence the small tolerance.
        for (std::size_t i = 0; i < c.after.size(); ++i) EXPECT_NEAR((*r)[i], c.after[i], 1e-9) << c.t;
    }
}

TEST(LevelTime, PartsLieBetweenTheCutsAndKeepTheirNames)
{
    // Two cuts over 40 s give three parts. The first name is trimmed of spaces; the second part
    // gets the given null name and the third gets none, since only two names are given.
    const std::vector<RecordingPart> parts = PartsOf({10, 25}, 40, {QStringLiteral(" Desk 1 "), QString()});
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].start, 0.0);
    EXPECT_EQ(parts[0].end, 10.0);
    EXPECT_EQ(parts[0].location, "Desk 1");
    // A null QString compares equal to "", so unnamed parts read as empty.
    EXPECT_EQ(parts[1].location, "");
    EXPECT_EQ(parts[2].start, 25.0);
    EXPECT_EQ(parts[2].end, 40.0);
    EXPECT_EQ(parts[2].location, "");
}

TEST(LevelTime, PausesAreCutAtBothEndsAndLeftUnnamed)
{
    // 50 dB readings with two pauses of 2 s at 30 dB; a 0.5 s dip is no pause,
    // nor is the quiet at the start
    const std::vector<TracePoint> trace =
        Trace({{30, 15}, {50, 80}, {30, 20}, {50, 40}, {35, 5}, {50, 40}, {30, 20}, {51, 60}});
    // The trace runs 0–1.5 s at 30, 1.5–9.5 at 50, 9.5–11.5 at 30, 11.5–15.5 at 50, 15.5–16.0 at
    // 35, 16.0–20.0 at 50, 20.0–22.0 at 30 and 22.0–28.0 at 51. Only the two 2 s quiet stretches
    // inside the readings are cut, at both ends.
    const std::vector<double> cuts = CutsAtPauses(trace);
    const std::vector<double> expected{9.5, 11.5, 20.0, 22.0};
    ASSERT_EQ(cuts.size(), expected.size());
    for (std::size_t i = 0; i < cuts.size(); ++i) EXPECT_NEAR(cuts[i], expected[i], 1e-9);
    // 280 tenths make 28 s; four cuts make five parts.
    const std::vector<RecordingPart> parts = PartsOf(cuts, trace.size() * IntervalSeconds, {});
    // In the expected names, part 3 does not keep "Desk 1", which part 1 already has. Both pauses
    // stay empty, and the loud parts without a name kept get "Location N" names.
    const QStringList names = SuggestedNames(parts, trace, {QStringLiteral("Desk 1"), QString(), QStringLiteral("Desk 1")});
    EXPECT_EQ(names, QStringList({"Desk 1", "", "Location 4", "", "Location 5"}));
    // A trace without any quiet stretch, and an empty trace, both yield no cuts.
    EXPECT_TRUE(CutsAtPauses(Trace({{40, 100}})).empty());
    EXPECT_TRUE(CutsAtPauses({}).empty());
}

TEST(LevelTime, ShortClippedSilentAndTwiceNamedPartsAreRefusedWithTheirReason)
{
    // 6 s of noise, then 2 s of a tone past full scale, then 2 s of noise
    std::vector<float> x = MakeNoise(true, 0.01, 6, Rate).samples;
    // An amplitude of 1.5 is past full scale, so the part from 6 to 8 s is clipped.
    const std::vector<float> loud = Sine(1000, 1.5, 2, Rate);
    x.insert(x.end(), loud.begin(), loud.end());
    x.insert(x.end(), x.begin(), x.begin() + std::ptrdiff_t(2 * Rate));
    const AnalysedRecording rec = AnalyseSamples(x, Rate, QStringLiteral("floor.wav"));
    // Over 10 s the cuts give A 0–3, B 3–5.5, C 5.5–6 (0.5 s, too short), D 6–8 (the clipped tone)
    // and E 8–10.
    const std::vector<RecordingPart> parts =
        PartsOf({3.0, 5.5, 6.0, 8.0}, rec.seconds,
                {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")});
    // The default setup is used, and there is one check per part, in part order.
    const std::vector<PartCheck> checks = CheckParts(rec, parts, ReadingSetup{}, Today);
    ASSERT_EQ(checks.size(), 5u);
    EXPECT_TRUE(checks[0].ok);
    EXPECT_TRUE(checks[1].ok);
    EXPECT_FALSE(checks[2].ok);
    EXPECT_EQ(checks[2].why, "The part from 5.5 s to 6.0 s is 0.5 s long; a reading needs at least 1 s.");
    EXPECT_TRUE(checks[3].why.startsWith("The part from 6.0 s to 8.0 s is clipped: ")) << checks[3].why;
    EXPECT_TRUE(checks[4].ok) << checks[4].why;
    // 2 s of zeros in one named part is refused for holding no sound.
    const AnalysedRecording silent = AnalyseSamples(std::vector<float>(std::size_t(2 * Rate), 0.0f), Rate);
    EXPECT_EQ(CheckParts(silent, PartsOf({}, 2.0, {QStringLiteral("Q")}), ReadingSetup{}, Today)[0].why,
              "The part from 0.0 s to 2.0 s holds no sound.");

    // a name given twice refuses both parts; a part left out is not checked
    std::vector<RecordingPart> twice = PartsOf({3.0}, 6.0, {QStringLiteral("A"), QStringLiteral("A")});
    // Both parts of `twice` are named "A", so both checks carry the same reason.
    const AnalysedRecording six = AnalyseSamples(MakeNoise(true, 0.01, 6, Rate).samples, Rate);
    for (const PartCheck& c : CheckParts(six, twice, ReadingSetup{}, Today))
        EXPECT_EQ(c.why, "\"A\" is the name of another part too.");
    // The round's refusal quotes one part, numbered from 1 with its name in brackets.
    const auto refused = PartsForRound(six, twice, ReadingSetup{}, Today);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Why(), "Part 1 (A): \"A\" is the name of another part too.");
    // Clearing the second name removes the duplicate. The first part then passes, and the unnamed
    // one is not checked and has no reason.
    twice[1].location.clear();
    const std::vector<PartCheck> one = CheckParts(six, twice, ReadingSetup{}, Today);
    EXPECT_TRUE(one[0].ok);
    EXPECT_FALSE(one[1].used);
    EXPECT_TRUE(one[1].why.isEmpty());

    // nothing named: nothing to take
    const auto none = PartsForRound(six, PartsOf({}, 6.0, {}), ReadingSetup{}, Today);
    // With no part named, the round is refused as a whole.
    ASSERT_FALSE(none);
    EXPECT_TRUE(none.Why().startsWith("No part has a test location")) << none.Why();
    // the clipped part among those named: refused, saying which
    const auto clipped = PartsForRound(rec, parts, ReadingSetup{}, Today);
    // Part 3 (C, too short) is quoted, not part 4 (D, clipped), which comes after it.
    ASSERT_FALSE(clipped);
    EXPECT_TRUE(clipped.Why().startsWith("Part 3 (C): The part from 5.5 s to 6.0 s is 0.5 s long")) << clipped.Why();
}

TEST(LevelTime, NamedPartsBecomeTheRoundsReadings)
{
    // The same noise twice, the second time at half amplitude: 20·log10(0.5) = −6.02 dB, the
    // difference expected in every band below.
    const measuretest::Multisine noise = MakeNoise(true, 0.01, 4, Rate);
    std::vector<float> x = noise.samples;
    for (float v : noise.samples) x.push_back(v * 0.5f);  // 6 dB down
    const AnalysedRecording rec = AnalyseSamples(x, Rate);
    ReadingSetup setup;
    // Full scale is 110 dB SPL and the calibration date is today.
    setup.fullScaleDb = 110;
    setup.calibrated = Today;
    // Self-noise is 0 dB everywhere except one band.
    BandValues hiss{};
    hiss.fill(0);
    // The reading's bands count from the first program band, so this analysed band shows up as
    // index 19 in notValid below.
    hiss[FirstProgramBand + 19] = 60;  // the 8 kHz band: within 6 dB
    setup.selfNoise = hiss;
    // One cut at 4 s over 8 s: "Near" holds the loud half and "Far" the quieter half.
    const auto r = PartsForRound(rec, PartsOf({4.0}, 8.0, {QStringLiteral("Near"), QStringLiteral("Far")}), setup, Today);
    ASSERT_TRUE(r) << r.Why();
    ASSERT_EQ(r->size(), 2u);
    EXPECT_EQ((*r)[0].name, "Near");
    EXPECT_EQ((*r)[1].name, "Far");
    EXPECT_EQ((*r)[1].row, 2);
    for (int b = 0; b < acoustics::BandCount; ++b) {
        // to a tenth, as the readings' file gives them
        EXPECT_EQ((*r)[0].bands[b], std::round((*r)[0].bands[b] * 10) / 10);
        // The tolerance of 0.25 covers both readings being rounded to tenths on top of the noise's
        // own spread.
        EXPECT_NEAR((*r)[0].bands[b] - (*r)[1].bands[b], 6.02, 0.25) << b;
        EXPECT_EQ((*r)[0].notValid[b], b == 19) << b;
    }

    // a band without sound: 0 dB and not valid
    Reading silent;
    // A reading built by hand: every band without sound except the first program band at 45.04.
    silent.location = QStringLiteral("x");
    silent.db.fill(-std::numeric_limits<double>::infinity());
    silent.db[FirstProgramBand] = 45.04;
    // Converting it rounds 45.04 to 45.0. A band at minus infinity becomes 0 dB and is marked not
    // valid.
    const acoustics::MeasuredLocation m = MeasuredOf(silent);
    EXPECT_EQ(m.bands[0], 45.0);
    EXPECT_FALSE(m.notValid[0]);
    EXPECT_EQ(m.bands[1], 0.0);
    EXPECT_TRUE(m.notValid[1]);
}

TEST(LevelTime, TheMicrophoneIsCalibratedAndSaysSo)
{
    std::vector<Microphone> mics;
    // With no microphone the text falls back to 120 dB at full scale.
    EXPECT_EQ(SetupText(nullptr, Today), "No microphone chosen: not calibrated; the levels assume 120.0 dB SPL at full scale.");
    // A 0.1 amplitude tone is 20 dB below full scale. With a 94 dB calibrator that makes full
    // scale 114 dB SPL.
    const AnalysedRecording cal = AnalyseSamples(Sine(1000, 0.1, 4, Rate), Rate, QStringLiteral("cal.wav"));
    // Index −1 adds a new microphone. The returned index is where it went, and it gets the next
    // "Microphone N" name.
    const auto at = CalibrateMicrophone(mics, -1, cal, 94, Today);
    ASSERT_TRUE(at) << at.Why();
    EXPECT_EQ(*at, 0);
    ASSERT_EQ(mics.size(), 1u);
    EXPECT_EQ(mics[0].name, "Microphone 1");
    EXPECT_NEAR(mics[0].fullScaleDb, 114.0, 0.05);
    EXPECT_EQ(mics[0].calibrated, Today);
    // Set to exactly 114.0 so the texts below do not hang on the 0.05 dB measuring tolerance.
    mics[0].fullScaleDb = 114.0;
    EXPECT_EQ(SetupText(&mics[0], Today), "Microphone 1: 114.0 dB SPL at full scale, calibrated 2026-12-15.");
    // Two years later the same text gains "over a year ago".
    EXPECT_EQ(SetupText(&mics[0], Today.addYears(2)),
              "Microphone 1: 114.0 dB SPL at full scale, calibrated 2026-12-15, over a year ago.");
    // The setup carries the microphone's full scale and calibration date.
    const auto setup = SetupOf(&mics[0]);
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->fullScaleDb, 114.0);
    EXPECT_EQ(setup->calibrated, Today);

    // a recording that is no calibrator leaves the microphone as it was
    const AnalysedRecording noise = AnalyseSamples(MakeNoise(true, 0.1, 3, Rate).samples, Rate, QStringLiteral("n.wav"));
    // The refusal comes on a later day, yet the stored calibration date is left unchanged.
    const auto refused = CalibrateMicrophone(mics, 0, noise, 94, Today.addDays(3));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.Why().contains("does not sound like a calibrator")) << refused.Why();
    EXPECT_EQ(mics[0].calibrated, Today);
    // its own noise kept; a band without noise as 0 dB
    BandValues hiss{};
    // 20 dB in every band except band 0, which has no noise and is kept as 0 dB.
    hiss.fill(20);
    hiss[0] = -std::numeric_limits<double>::infinity();
    // Index 0 updates the existing microphone and returns 0. Index −1 (below) appends a second one
    // and returns 1.
    EXPECT_EQ(KeepOwnNoise(mics, 0, hiss), 0);
    ASSERT_TRUE(mics[0].selfNoise);
    EXPECT_EQ((*mics[0].selfNoise)[0], 0.0);
    EXPECT_EQ((*mics[0].selfNoise)[5], 20.0);
    EXPECT_TRUE(SetupText(&mics[0], Today).endsWith(" Its own noise is kept: bands within 6 dB of it are marked not valid."));
    EXPECT_EQ(KeepOwnNoise(mics, -1, hiss), 1);
    EXPECT_EQ(mics[1].name, "Microphone 2");
    // The added microphone is dropped, so the response-file check below sees only the first.
    mics.pop_back();
    // a response file that cannot be read is said
    mics[0].responseFile = QStringLiteral("/nonexistent/mic.txt");
    EXPECT_FALSE(SetupOf(&mics[0]));
}

TEST(LevelTime, TheMicrophoneInUseIsTheOneCalibratedLast)
{
    // Builds a microphone with only a name and an optional calibration date set.
    auto mic = [](const char* name, std::optional<QDate> calibrated) {
        Microphone m;
        m.name = QString::fromLatin1(name);
        m.calibrated = calibrated;
        return m;
    };
    const struct {
        const char* what;
        std::vector<Microphone> mics;
        int inUse;
    } cases[] = {
        {"no microphone", {}, -1},
        {"none calibrated", {mic("A", std::nullopt), mic("B", std::nullopt)}, -1},
        {"the one calibrated", {mic("A", std::nullopt), mic("B", Today)}, 1},
        {"the later date", {mic("A", Today), mic("B", Today.addDays(-30))}, 0},
        {"the same day: the later in the list", {mic("A", Today), mic("B", Today), mic("C", std::nullopt)}, 1},
    };
    // The cases expect −1 when none is calibrated and the latest date otherwise. On the same day
    // the later index wins, and an uncalibrated microphone is never chosen.
    for (const auto& c : cases) EXPECT_EQ(LatestCalibrated(c.mics), c.inUse) << c.what;
}

TEST(LevelTime, TheChartsTimeAxisAndClicks)
{
    // Worked numbers: 30 s gives steps of 5 s (6 ticks), 3600 s steps of 600 s (6 ticks), and 5 s
    // steps of 1 s.
    EXPECT_EQ(TimeStep(30, 10), 5.0);
    EXPECT_EQ(TimeStep(3600, 8), 600.0);
    EXPECT_EQ(TimeStep(5, 10), 1.0);
    // These numbers fit a plot spanning x = 100 to 1100: a click at 600 is halfway, 30 of 60 s.
    // Clicks left or right of it clamp to 0 and 60 s.
    const PlotBox plot{100, 0, 1100, 500};
    EXPECT_NEAR(TimeAt(plot, 60, 600), 30.0, 1e-9);
    EXPECT_EQ(TimeAt(plot, 60, 50), 0.0);
    EXPECT_EQ(TimeAt(plot, 60, 5000), 60.0);

    // the parts drawn in their state's shade, the level as a line
    const AnalysedRecording rec = AnalyseSamples(Readings({3, 3}, 1.5), Rate);
    LevelTimeChart in;
    in.trace = LevelTrace(rec, 110);
    in.seconds = rec.seconds;
    in.parts = PartsOf(CutsAtPauses(in.trace), rec.seconds, {QStringLiteral("A"), QString(), QStringLiteral("B")});
    in.checks = CheckParts(rec, in.parts, ReadingSetup{}, Today);
    platform::RecordingDrawing d;
    DrawLevelTime(d, 0, 0, 8000, 3000, in);
    const QString t = d.Transcript();
    // Two filled boxes are expected for the three parts, the middle one having no name.
    EXPECT_EQ(t.count("filledbox"), 2) << t.toStdString();
    EXPECT_TRUE(t.contains("\"0 s\"")) << t.toStdString();
    // #fae6c8 is the shade the test counts for parts that are not steady.
    EXPECT_FALSE(t.contains("#fae6c8")) << "no part is unsteady";
    // a part that is not steady is shaded orange
    in.checks[2].unsteady = QStringLiteral("Not steady: ...");
    // A fresh drawing, so the count holds only the second rendering.
    platform::RecordingDrawing orange;
    DrawLevelTime(orange, 0, 0, 8000, 3000, in);
    EXPECT_EQ(orange.Transcript().count("#fae6c8"), 1) << orange.Transcript().toStdString();
}

}  // namespace
