// Lengths typed and shown in a project's units, and the project's system kept
// in its file.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "store/program_settings.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/sample_projects.h"
#include "units/quantities.h"
#include "units/units.h"

namespace {

using testfile::ReadBytes;
using testfile::WriteBytes;
using units::Notation;
using units::System;

const Notation English{QLatin1Char('.'), QLatin1Char(',')};
const Notation German{QLatin1Char(','), QLatin1Char('.')};

TEST(MetricEntry, BothDecimalSignsAndTheAmbiguousGroupReadAsTheNotationSays)
{
    struct Case {
        const char* text;
        double metresEnglish;  // NAN: refused
        double metresGerman;
    };
    const Case cases[] = {
        {"12,5", 12.5, 12.5},        {"12.5", 12.5, 12.5},      {"12", 12, 12},
        {" 12.50 m", 12.5, 12.5},    {"12,5m", 12.5, 12.5},     {"1250 cm", 12.5, 12.5},
        {"0,3048", 0.3048, 0.3048},  {".5", 0.5, 0.5},          {"7.", 7, 7},
        // One sign before exactly three digits: the notation's group sign groups.
        {"1,250", 1250, 1.25},       {"1.250", 1.25, 1250},     {"12.345", 12.345, 12345},
        {"1234,567", 1234.567, 1234.567},  // four digits before it: never a group
        // Several signs: only the notation's own grouping.
        {"1.234,5", NAN, 1234.5},    {"1,234.5", 1234.5, NAN},  {"1,234,567", 1234567, NAN},
        {"1.2.3", NAN, NAN},         {"12,5,3", NAN, NAN},      {"1,23,456", NAN, NAN},
        // Junk.
        {"abc", NAN, NAN},           {"12x", NAN, NAN},         {"12 ft", NAN, NAN},
        {"12m5", NAN, NAN},          {",", NAN, NAN},           {"m", NAN, NAN},
        {"1e3", NAN, NAN},           {"--1", NAN, NAN},         {"12 5", NAN, NAN},
    };
    for (const Case& c : cases) {
        for (const auto& [n, metres] : {std::pair{English, c.metresEnglish}, std::pair{German, c.metresGerman}}) {
            const units::LengthEntry e = units::ReadMetres(QString::fromUtf8(c.text), n);
            SCOPED_TRACE(std::string(c.text) + " decimal " + QString(n.decimal).toStdString());
            if (std::isnan(metres)) {
                EXPECT_FALSE(e.ok);
                EXPECT_TRUE(e.message.contains(QStringLiteral("is not a length in metres"))) << e.message.toStdString();
                EXPECT_TRUE(e.message.contains(QStringLiteral("12") + n.decimal + QStringLiteral("5")));
            } else {
                ASSERT_TRUE(e.ok) << e.message.toStdString();
                EXPECT_DOUBLE_EQ(e.feet * units::MetresPerFoot, metres);
            }
        }
    }
}

TEST(MetricEntry, NothingTypedIsEmptyAndNegativeIsLeftToTheRules)
{
    const units::LengthEntry empty = units::ReadMetres(QStringLiteral("  "), German);
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.empty);
    EXPECT_EQ(empty.feet, 0);
    const units::LengthEntry negative = units::ReadMetres(QStringLiteral("-2,5"), German);
    ASSERT_TRUE(negative.ok);
    EXPECT_DOUBLE_EQ(negative.feet, -2.5 / 0.3048);
}

TEST(MetricEntry, TheFeetBoxReadsAsItAlwaysDid)
{
    const units::LengthEntry e = units::ReadLength(QStringLiteral("41abc"), System::Imperial, German);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.feet, 41);
    EXPECT_EQ(units::ReadLength(QStringLiteral("12,5"), System::Metric, German).feet, 12.5 / 0.3048);
}

TEST(MetricEntry, ConvertedOnceAndShownRoundedRoundTrips)
{
    // Every centimetre up to 100 m typed, read and shown gives the same text
    // back (the feet kept unrounded), in both notations.
    for (int cm = 0; cm <= 10000; ++cm) {
        for (const Notation& n : {English, German}) {
            const QString typed = units::NumberText(cm / 100.0, 2, n);
            const units::LengthEntry e = units::ReadMetres(typed, n);
            ASSERT_TRUE(e.ok) << typed.toStdString();
            ASSERT_EQ(units::LengthBoxText(e.feet, System::Metric, n), typed);
        }
    }
    // Whole feet, as the designer keeps them, shown in metres and read back
    // land on the same whole foot.
    for (int ft = 0; ft <= 9999; ++ft) {
        const QString shown = units::LengthBoxText(ft, System::Metric, German);
        ASSERT_EQ(std::lround(units::ReadMetres(shown, German).feet), ft) << shown.toStdString();
    }
}

TEST(MetricDisplay, RoundingEdgesUnitsAndSigns)
{
    struct Case {
        double feet;
        System s;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {41, System::Metric, "12.50 m", "12,50 m"},          // 12.4968
        {1, System::Metric, "0.30 m", "0,30 m"},             // 0.3048
        {0.0164042, System::Metric, "0.01 m", "0,01 m"},     // 5.0000 mm: 0.005 up
        {-0.001, System::Metric, "0.00 m", "0,00 m"},        // no "-0,00"
        {9999, System::Metric, "3,047.70 m", "3.047,70 m"},  // 3047.6952
        {41, System::Imperial, "41 ft", "41 ft"},
        {12345, System::Imperial, "12,345 ft", "12.345 ft"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(units::LengthText(c.feet, c.s, English), QString::fromUtf8(c.english)) << c.feet;
        EXPECT_EQ(units::LengthText(c.feet, c.s, German), QString::fromUtf8(c.german)) << c.feet;
    }
    EXPECT_EQ(units::AreaText(1000, System::Metric, German), QString::fromUtf8("92,9 m²"));
    EXPECT_EQ(units::AreaText(1000, System::Imperial, English), QStringLiteral("1,000 sq ft"));
    // A price per foot is a price per metre 1/0.3048 times as high, and back.
    EXPECT_DOUBLE_EQ(units::PerLengthPrice(0.3048, System::Metric), 1.0);
    EXPECT_DOUBLE_EQ(units::PerFootPrice(units::PerLengthPrice(1.37, System::Metric), System::Metric), 1.37);
    EXPECT_EQ(units::PerLengthPrice(1.37, System::Imperial), 1.37);
    EXPECT_EQ(units::LengthBoxText(40.6, System::Imperial, German), QStringLiteral("41"));
}

TEST(TypedLengths, OneFormatterWritesFeetAsTheTextsAlwaysDidAndMetricUnitsInTheNotation)
{
    using units::Formatter;
    using units::Length;
    namespace form = units::form;
    struct Case {
        std::function<QString(const Formatter&)> say;
        const char* imperial;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {[](const Formatter& f) { return f.range(Length::Inches(6), Length::Inches(8), " to ", form::ShortInches); },
         "6 to 8 inches", "15 to 20 cm", "15 to 20 cm"},
        {[](const Formatter& f) { return f.range(Length::Feet(0.5), Length::Feet(1), " and ", form::HalvesFeet); },
         "1/2 and 1 feet", "0.15 and 0.30 m", "0,15 and 0,30 m"},
        {[](const Formatter& f) { return f.range(Length::Feet(3), Length::Feet(6), " and ", form::HalvesFeet); },
         "3 and 6 feet", "0.91 and 1.83 m", "0,91 and 1,83 m"},
        {[](const Formatter& f) { return f.range(Length::Feet(0.5), Length::Feet(50), " to ", form::ShortFt); },
         "0.5 to 50 ft", "0.15 to 15.24 m", "0,15 to 15,24 m"},
        {[](const Formatter& f) { return f.length(Length::Feet(12), form::ShortFeet); }, "12 feet", "3.66 m", "3,66 m"},
        {[](const Formatter& f) { return f.inches(Length::Inches(12)); }, "12 inches", "30 cm", "30 cm"},
        {[](const Formatter& f) { return f.bound(Length::Feet(12), "or higher"); }, "12 or higher feet",
         "3.66 m or higher", "3,66 m or higher"},
        // Spaced keeps the blank in front of the number, a minus sign in its place.
        {[](const Formatter& f) { return f.length(Length::Feet(14), form::SpacedFt); }, " 14 ft", " 4.27 m", " 4,27 m"},
        {[](const Formatter& f) { return f.length(Length::Feet(-3)); }, "-3 feet", "-0.91 m", "-0,91 m"},
        {[](const Formatter& f) { return f.length(Length::Feet(1234), form::PlainFeet); }, "1234 feet", "376.12 m",
         "376,12 m"},
        {[](const Formatter& f) { return f.length(Length::Feet(9999), form::PlainFeet); }, "9999 feet", "3,047.70 m",
         "3.047,70 m"},
        // The design's own value, not the feet the imperial table rounds to.
        {[](const Formatter& f) { return f.length(Length::Feet(4.55), form::TenthFt); }, "4.6 ft", "1.39 m", "1,39 m"},
        {[](const Formatter& f) { return f.length(Length::Feet(12.6), form::WholeFt); }, "13 ft", "3.84 m", "3,84 m"},
        {[](const Formatter& f) { return f.length(Length::Metres(5.52), form::ShortFt); }, "18.1102 ft", "5.52 m",
         "5,52 m"},
        {[](const Formatter& f) { return f.area(units::Area::SquareFeet(9600)); }, " 9600 Square Feet", " 891.9 m²",
         " 891,9 m²"},
        {[](const Formatter& f) { return f.area(units::Area::SquareMetres(100), {units::Digits::Plain, "", " sq ft"}); },
         "1076.391 sq ft", "100.0 m²", "100,0 m²"},
        {[](const Formatter& f) { return f.number(Length::Feet(18.1)); }, "18.1", "5.52", "5,52"},
        {[](const Formatter& f) { return f.typedIn(); }, "in whole feet", "in metres", "in metres"},
        {[](const Formatter& f) { return f.UnitWord() + "/" + f.unitWord() + "/" + f.unit(); }, "Feet/feet/ft",
         "Metres/metres/m", "Metres/metres/m"},
        // Levels are decibels in both systems, in the notation (the imperial
        // column is written in the German one).
        {[](const Formatter& f) { return f.level(units::Level::Decibels(45.26)); }, "45,3 dB", "45.3 dB", "45,3 dB"},
        {[](const Formatter& f) { return f.level(units::Level::Decibels(-0.04), 1, " dBA"); }, "0,0 dBA", "0.0 dBA",
         "0,0 dBA"},
        // A change of level carries its sign, rounded half away from zero;
        // one that rounds to nothing has none.
        {[](const Formatter& f) { return f.signedLevel(units::Level::Decibels(1.5)); }, "+1,5", "+1.5", "+1,5"},
        {[](const Formatter& f) { return f.signedLevel(units::Level::Decibels(-2)); }, "-2,0", "-2.0", "-2,0"},
        {[](const Formatter& f) { return f.signedLevel(units::Level::Decibels(0.25)); }, "+0,3", "+0.3", "+0,3"},
        {[](const Formatter& f) { return f.signedLevel(units::Level::Decibels(-0.25)); }, "-0,3", "-0.3", "-0,3"},
        {[](const Formatter& f) { return f.signedLevel(units::Level::Decibels(-0.04), 1, " dB"); }, "0,0 dB",
         "0.0 dB", "0,0 dB"},
        {[](const Formatter& f) { return f.signedLevel(units::Level::Decibels(3.14159), 2); }, "+3,14", "+3.14",
         "+3,14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imperial);
        EXPECT_EQ(c.say(Formatter(System::Imperial, German)), QString::fromUtf8(c.imperial));
        EXPECT_EQ(c.say(Formatter(System::Metric, English)), QString::fromUtf8(c.english));
        EXPECT_EQ(c.say(Formatter(System::Metric, German)), QString::fromUtf8(c.german));
    }
}

TEST(TypedLengths, ValuesKeepTheirUnitAcrossConversions)
{
    EXPECT_DOUBLE_EQ(units::Length::Metres(0.3048).feet(), 1.0);
    EXPECT_DOUBLE_EQ(units::Length::Inches(18).feet(), 1.5);
    EXPECT_DOUBLE_EQ(units::Length::Feet(10).metres(), 3.048);
    EXPECT_DOUBLE_EQ(units::Length::Feet(10).in(System::Metric), 3.048);
    EXPECT_DOUBLE_EQ(units::Length::Feet(10).in(System::Imperial), 10.0);
    EXPECT_DOUBLE_EQ(units::Area::SquareMetres(units::SquareMetresPerSquareFoot).squareFeet(), 1.0);
    EXPECT_DOUBLE_EQ(units::Area::SquareFeet(1000).squareMetres(), 92.90304);
}

TEST(TypedLengths, TheFormatterOfAProjectReadsItsUnitsAndTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    store::ProjectRecord p;
    EXPECT_EQ(units::Formatter::Of(p).length(units::Length::Feet(41)), QStringLiteral(" 41 feet"));
    units::SetProjectSystem(p, System::Metric);
    EXPECT_EQ(units::Formatter::Of(p).length(units::Length::Feet(41)), QStringLiteral(" 12,50 m"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(units::Formatter::Of(p).length(units::Length::Feet(41)), QStringLiteral(" 12.50 m"));
    QLocale::setDefault(saved);
}

TEST(MetricDisplay, TheLocaleGivesTheNotation)
{
    const Notation de = units::NotationOf(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.decimal, QLatin1Char(','));
    EXPECT_EQ(de.group, QLatin1Char('.'));
    const Notation gb = units::NotationOf(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(gb.decimal, QLatin1Char('.'));
    EXPECT_EQ(gb.group, QLatin1Char(','));
    // A locale grouping with a blank still reads the other sign as the decimal one.
    const Notation fr = units::NotationOf(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(fr.decimal, QLatin1Char(','));
    EXPECT_EQ(fr.group, QLatin1Char('.'));
}

TEST(MetricDisplay, TheLocaleNotationFollowsTheLocaleSetMeanwhile)
{
    // The signs are kept between calls; a locale set in between is seen.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(units::LocaleNotation().decimal, QLatin1Char('.'));
    EXPECT_EQ(units::LengthText(41, System::Metric), QStringLiteral("12.50 m"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(units::LocaleNotation().decimal, QLatin1Char(','));
    EXPECT_EQ(units::LocaleNotation().group, QLatin1Char('.'));
    EXPECT_EQ(units::LengthText(9999, System::Metric), QStringLiteral("3.047,70 m"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(units::LengthText(9999, System::Metric), QStringLiteral("3,047.70 m"));
    QLocale::setDefault(saved);
}

class ProjectUnits : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        sample = ReadBytes(testsupport::SamplePath(testsupport::Sample::LargeDesign));
    }
    QByteArray save(const QString& name)
    {
        QString fileName;
        const store::ProjectFileResult r = store::SaveProjectFile(dir.path() + "/" + name, fileName);
        EXPECT_TRUE(r.ok()) << r.Why().toStdString();
        return ReadBytes(dir.path() + "/" + name);
    }
    store::ProjectFileResult load(const QString& name)
    {
        store::ResetStore();
        QString fileName;
        return store::LoadProjectFile(dir.path() + "/" + name, fileName);
    }
    QTemporaryDir dir;
    QByteArray sample;
};

TEST_F(ProjectUnits, AnImperialProjectIsWrittenAsBefore)
{
    EXPECT_EQ(units::ProjectSystem(store::Prj()), System::Imperial);
    EXPECT_EQ(save("a.rck"), sample);
    units::SetProjectSystem(store::Prj(), System::Metric);
    units::SetProjectSystem(store::Prj(), System::Imperial);
    EXPECT_EQ(save("b.rck"), sample) << "switched back: no trace";
}

TEST_F(ProjectUnits, AMetricProjectRoundTripsByteForByteWithTheDesignUntouched)
{
    const store::ProjectRecord designed = store::Prj();
    units::SetProjectSystem(store::Prj(), System::Metric);
    const QByteArray bytes = save("m.rck");
    EXPECT_EQ(bytes, sample + "[EXTENSIONS 1]\r\nUNITS system=\"metric\"\r\n[END]\r\n");

    const store::ProjectFileResult r = load("m.rck");
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    EXPECT_TRUE(r->warning.text.isEmpty()) << r->warning.text.toStdString();
    EXPECT_EQ(units::ProjectSystem(store::Prj()), System::Metric);
    EXPECT_EQ(save("m2.rck"), bytes);

    // The change of system changes nothing that was designed.
    store::ProjectRecord back = store::Prj();
    units::SetProjectSystem(back, System::Imperial);
    EXPECT_TRUE(back == designed);
}

TEST_F(ProjectUnits, AnUnknownSystemIsRefusedWithItsLineAndTheDesignKept)
{
    ASSERT_TRUE(WriteBytes(dir.path() + "/x.rck", sample + "[EXTENSIONS 1]\r\nUNITS system=\"cubits\"\r\n[END]\r\n"));
    const store::ProjectFileResult r = load("x.rck");
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r->warning.text.contains(QStringLiteral("3839"))) << r->warning.text.toStdString();
    EXPECT_EQ(units::ProjectSystem(store::Prj()), System::Imperial);
    EXPECT_EQ(save("y.rck"), sample + "[EXTENSIONS 1]\r\nUNITS system=\"cubits\"\r\n[END]\r\n")
        << "the refused block is written back as it was";
}

TEST(DefaultUnits, KeptInTheProgramSettings)
{
    QTemporaryDir dir;
    store::ResetStore();
    store::Run().DataPath = dir.path();
    store::ForgetSettings();
    EXPECT_EQ(units::DefaultSystem(), System::Imperial);
    units::SetDefaultSystem(System::Metric);
    ASSERT_TRUE(store::Settings().Save());
    store::ForgetSettings();
    EXPECT_EQ(units::DefaultSystem(), System::Metric);
    store::Settings().Set(QStringLiteral("units.default"), QStringLiteral("furlongs"));
    EXPECT_EQ(units::DefaultSystem(), System::Imperial) << "a damaged setting falls back";
    store::ForgetSettings();
}

} // namespace

// A date in the order of the locale in force when the formatter was made,
// with the month's short English name; the system does not change it.
TEST(FormatterDate, TheLocalesOrder)
{
    struct Case {
        QLocale locale;
        const char* text;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "5 Jan 2027"},
        {QLocale(QLocale::German, QLocale::Germany), "5 Jan 2027"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "Jan 5 2027"},
        {QLocale(QLocale::Chinese, QLocale::China), "2027 Jan 5"},
        {QLocale::c(), "Jan 5 2027"},
    };
    const QLocale saved;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        for (units::System s : {units::System::Imperial, units::System::Metric}) {
            EXPECT_EQ(units::Formatter(s).date(QDate(2027, 1, 5)), c.text);
            EXPECT_EQ(units::Formatter(s).date(QDate()), "");
        }
    }
    QLocale::setDefault(saved);
}
