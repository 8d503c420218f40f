// The low-impedance calculator's rules: the two wirings, the verdict with
// its ties, the limits and the texts.
#include <gtest/gtest.h>

#include <variant>

#include "arrays/low_impedance_rules.h"
#include "platform/recording_drawing.h"

namespace li = arrays::lowimp;

namespace {

li::Wiring calc(float z, float m, int32_t c, int32_t r)
{
    const auto result = li::Calculate({z, m, c, r});
    EXPECT_TRUE(std::holds_alternative<li::Wiring>(result));
    if (!std::holds_alternative<li::Wiring>(result)) return {};
    return std::get<li::Wiring>(result);
}

const QString Either = "Either wiring array is acceptable.";
const QString ParallelOnly = "The columns in parallel array is acceptable.";
const QString SeriesOnly = "The columns in series array is acceptable.";
// The wirings as the pictures show them: speakers, wires, junctions.
const QString ParallelGolden =
    "cls\n"
    "filledbox 20,20 30,30 width 1 solid\n"
    "filledbox 70,20 80,30 width 1 solid\n"
    "filledbox 20,70 30,80 width 1 solid\n"
    "filledbox 70,70 80,80 width 1 solid\n"
    "line 10,10 10,76 width 1 solid\n"
    "line 15,15 15,22 width 1 solid\n"
    "line 15,26 15,73 width 1 solid\n"
    "line 60,10 60,76 width 1 solid\n"
    "line 65,15 65,22 width 1 solid\n"
    "line 65,26 65,73 width 1 solid\n"
    "line 15,22 20,22 width 1 solid\n"
    "line 15,26 20,26 width 1 solid\n"
    "line 15,73 20,73 width 1 solid\n"
    "line 10,76 20,76 width 1 solid\n"
    "line 65,22 70,22 width 1 solid\n"
    "line 65,26 70,26 width 1 solid\n"
    "line 65,73 70,73 width 1 solid\n"
    "line 60,76 70,76 width 1 solid\n"
    "line 10,10 84,10 width 1 solid\n"
    "line 15,15 84,15 width 1 solid\n"
    "circle 60,10 r 2 width 1 solid fill #000000\n"
    "circle 65,15 r 2 width 1 solid fill #000000\n"
    "box 84,4 97,21 width 1 solid\n"
    "text 87.615,9.551 \"Times New Roman\" 10 \"AMP\"\n";
const QString SeriesGolden =
    "cls\n"
    "filledbox 20,20 30,30 width 1 solid\n"
    "filledbox 70,20 80,30 width 1 solid\n"
    "filledbox 20,70 30,80 width 1 solid\n"
    "filledbox 70,70 80,80 width 1 solid\n"
    "line 10,26 10,85 width 1 solid\n"
    "line 15,22 15,90 width 1 solid\n"
    "line 60,10 60,85 width 1 solid\n"
    "line 65,15 65,90 width 1 solid\n"
    "line 15,22 20,22 width 1 solid\n"
    "line 15,73 20,73 width 1 solid\n"
    "line 10,26 20,26 width 1 solid\n"
    "line 10,76 20,76 width 1 solid\n"
    "circle 15,22 r 1 width 1 solid fill #000000\n"
    "circle 10,26 r 1 width 1 solid fill #000000\n"
    "circle 15,73 r 1 width 1 solid fill #000000\n"
    "circle 10,76 r 1 width 1 solid fill #000000\n"
    "line 65,22 70,22 width 1 solid\n"
    "line 65,73 70,73 width 1 solid\n"
    "line 60,26 70,26 width 1 solid\n"
    "line 60,76 70,76 width 1 solid\n"
    "circle 60,26 r 1 width 1 solid fill #000000\n"
    "circle 60,76 r 1 width 1 solid fill #000000\n"
    "circle 65,22 r 1 width 1 solid fill #000000\n"
    "circle 65,73 r 1 width 1 solid fill #000000\n"
    "line 10,85 60,85 width 1 solid\n"
    "line 15,90 65,90 width 1 solid\n"
    "line 60,10 84,10 width 1 solid\n"
    "line 65,15 84,15 width 1 solid\n"
    "box 84,4 97,21 width 1 solid\n"
    "text 87.615,9.551 \"Times New Roman\" 10 \"AMP\"\n";
const QString Neither =
    "Neither wiring method has sufficient impedance.  The wiring array and the geometric arry must be differeent.";

TEST(LowImpedanceRules, WiringsAndVerdicts)
{
    struct Case {
        float z, m;
        int32_t c, r;
        const char* par;
        const char* ser;
        QString verdict;
    } cases[] = {
        {8, 4, 4, 2, " 4", " 16", Either},
        {8, 8, 4, 2, " 4", " 16", SeriesOnly},
        {8, 8, 2, 4, " 16", " 4", ParallelOnly},
        {8, 16, 8, 8, " 8", " 8", Neither},
        {8, 8, 2, 2, " 8", " 8", Either},  // both exactly the minimum
        {8, 1, 3, 1, " 2.7", " 24", Either},
        {8, 1, 20, 1, " .4", " 160", SeriesOnly},
        {4, 2, 50, 50, " 4", " 4", Either},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.z << " " << c.m << " " << c.c << "x" << c.r);
        const li::Wiring w = calc(c.z, c.m, c.c, c.r);
        EXPECT_EQ(w.LabC, QString("Impedance:%1 ohms. Columns in Parallel, Rows in Series.").arg(c.par));
        EXPECT_EQ(w.LabR, QString("Impedance:%1 ohms. Columns in Series,Rows in Parallel.").arg(c.ser));
        EXPECT_EQ(w.Verdict, c.verdict);
    }
}

// A square array gives the speaker's own impedance both ways: equal to the
// minimum, so both wirings are accepted for every size up to the limit
// (summed single-precision reciprocals fall just below it for some sizes).
TEST(LowImpedanceRules, EveryExactTieIsAccepted)
{
    for (int n = 1; n <= li::MaxLines; ++n) {
        for (float z : {4.0f, 8.0f, 16.0f, 3.0f, 7.0f}) {
            SCOPED_TRACE(::testing::Message() << n << " x " << n << " at " << z);
            const li::Wiring w = calc(z, z, n, n);
            EXPECT_EQ(w.ParallelOhms, z);
            EXPECT_EQ(w.SeriesOhms, z);
            EXPECT_EQ(w.Verdict, Either);
        }
    }
    // a tie on one side only: 3 x 6 at 8 ohms gives 16 and 4
    EXPECT_EQ(calc(8, 16, 3, 6).Verdict, ParallelOnly);
    EXPECT_EQ(calc(8, 16, 6, 3).Verdict, SeriesOnly);
}

TEST(LowImpedanceRules, CountsAndImpedancesOutOfRangeAreRefused)
{
    struct Case {
        li::Inputs in;
        platform::Message message;
    } cases[] = {
        {{8, 4, 51, 2}, li::TooManyColumns()},
        {{8, 4, 2, 51}, li::TooManyRows()},
        {{8, 4, 32767, 32767}, li::TooManyColumns()},
        {{8, 4, 0, 2}, li::NoColumns()},
        {{8, 4, 2, 0}, li::NoRows()},
        {{0, 4, 2, 2}, li::NoSpeakerOhms()},
        {{8, 0, 2, 2}, li::NoAmpMinimum()},
        {{100000, 4, 2, 2}, li::TooManyOhms()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.text.toStdString());
        const auto result = li::Calculate(c.in);
        ASSERT_TRUE(std::holds_alternative<platform::Message>(result));
        EXPECT_EQ(std::get<platform::Message>(result), c.message);
        EXPECT_FALSE(li::ReadyToCalculate(c.in));
    }
    EXPECT_TRUE(li::ReadyToCalculate({8, 4, 50, 50}));
    EXPECT_EQ(li::TooManyColumns().icon, platform::Icon::None);
    EXPECT_TRUE(li::TooManyColumns().title.isEmpty());
}

TEST(LowImpedanceRules, TextsOfTheBoxes)
{
    EXPECT_EQ(li::Spaced(8), " 8");
    EXPECT_EQ(li::Spaced(0.4), " .4");
    EXPECT_EQ(li::SpeakerTotalText(4, 2), " 8");
    EXPECT_EQ(li::SpeakerTotalText(0, 2), "");
    EXPECT_EQ(li::SpeakerTotalText(51, 2), "");
    EXPECT_EQ(li::SpeakerTotalText(50, 50), " 2500");
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {{"4.5", 4}, {"5.5", 6}, {"", 0}, {"-5", 0}, {".", 0}, {"99999999", 99999999},
                 {"2147483648", 1000000000}, {"1.2.3", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(li::WholeValue(QString::fromLatin1(c.text)), c.value);
    }
    EXPECT_EQ(li::WholeValue(QString(400, QChar('9'))), 1000000000);
}

TEST(LowImpedanceRules, MessagesOfEmptyBoxes)
{
    EXPECT_EQ(li::NoSpeakerOhms().text, "Add the impedance for the speakers");
    EXPECT_EQ(li::NoAmpMinimum().text, "Add the minimum acceptable impedance for the amplifier.");
    EXPECT_EQ(li::NoColumns().text, "Add number of speakeer columns");
    EXPECT_EQ(li::NoRows().text, "Add the number of speaker rows");
    EXPECT_EQ(li::NoRows().buttons, platform::Buttons::Ok);
}

TEST(LowImpedanceRules, HelpTopics)
{
    EXPECT_EQ(li::Help(1).caption, "Impedance");
    EXPECT_TRUE(li::Help(1).text.contains("8 ohms.  Enter the minimum desired impedance for the amplifier."));
    EXPECT_EQ(li::Help(2).caption, "Speaker Array");
    EXPECT_TRUE(li::Help(2).text.endsWith("in the array will be shown as a check."));
}

TEST(LowImpedanceRules, WiringPictures)
{
    platform::RecordingDrawing rec;
    rec.Scale(0, 0, 100, 100);
    rec.ClearRecord();
    li::DrawParallelWiring(rec);
    EXPECT_EQ(rec.Transcript(), ParallelGolden);
    rec.ClearRecord();
    li::DrawSeriesWiring(rec);
    EXPECT_EQ(rec.Transcript(), SeriesGolden);
    EXPECT_EQ(rec.FillStyle(), platform::FillStyle::Transparent);
}

} // namespace
