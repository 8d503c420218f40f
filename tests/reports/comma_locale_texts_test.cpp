// A metric project under a German locale: every length and level a page or
// a window shows is written by the formatter, in metres and with the decimal
// comma; a length written by hand in feet, or a point where the locale
// writes a comma, is a fault of the text that shows it.
#include <gtest/gtest.h>

#include <QLocale>

#include <functional>

#include "acoustics/zone_privacy.h"
#include "acoustics/zone_targets.h"
#include "documents/versions_rules.h"
#include "plans/level_pages.h"
#include "platform/recording_printer.h"
#include "report_fixture.h"
#include "support/printed_pages.h"
#include "support/sample_projects.h"
#include "units/quantities.h"

namespace comma_locale_texts_test {

class GermanMetricTexts : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

// The texts of the large sample's level page of zone 1, the project metric.
QString MetricLevelPage()
{
    if (!reports_test::LoadPricedSample(testsupport::Sample::LargeDesign)) return QStringLiteral("<no sample>");
    units::SetProjectSystem(store::Prj(), units::System::Metric);
    units::SetProjectSystem(store::Wk(), units::System::Metric);
    platform::RecordingPrinter prn;
    std::vector<platform::Message> msgs;
    plans::DrawLevelPage(prn, plans::StorePlanData(), 1, msgs);
    prn.EndDoc();
    return testsupport::TextsOf(prn.Pages()[0]).join(QLatin1Char(' '));
}

// The texts of the large sample's level summary, zone 1 tuned to a target,
// the project metric.
QString MetricTunedSummary()
{
    if (!reports_test::LoadPricedSample(testsupport::Sample::LargeDesign)) return QStringLiteral("<no sample>");
    units::SetProjectSystem(store::Prj(), units::System::Metric);
    units::SetProjectSystem(store::Wk(), units::System::Metric);
    acoustics::ZoneTargets t;
    t.put(acoustics::PresetTarget(1, acoustics::TargetPreset::OpenOffice));
    acoustics::StoreTargets(store::Wk(), t);
    platform::RecordingPrinter prn;
    plans::PrintLevelSummary(prn, plans::StorePlanData());
    QStringList texts;
    for (const auto& page : prn.Pages()) texts << testsupport::TextsOf(page);
    return texts.join(QLatin1Char(' '));
}

documents::Change Moved()
{
    documents::Change c;
    c.kind = documents::ChangeKind::SpeakerMoved;
    c.zone = 1;
    c.item = QStringLiteral("speaker");
    c.from = QStringLiteral("10.00 20.00");
    c.to = QStringLiteral("12.00 20.00");
    c.fromAt = QPointF(10, 20);
    c.toAt = QPointF(12, 20);
    c.amount = 2;
    return c;
}

QStringList MetricCells(const documents::Change& c)
{
    return documents::ChangeCells(c, units::Formatter(units::System::Metric));
}

TEST_F(GermanMetricTexts, LengthsAndLevelsAreTheFormattersInMetresWithTheComma)
{
    struct Case {
        const char* what;
        std::function<QString()> text;
        QString expected;
    };
    const std::vector<Case> cases{
        {"the distance a speaker moved", [] { return MetricCells(Moved())[5]; }, QStringLiteral("0,61 m")},
        {"where it stood", [] { return MetricCells(Moved())[3]; }, QStringLiteral("3,05 6,10")},
        {"where it stands", [] { return MetricCells(Moved())[4]; }, QStringLiteral("3,66 6,10")},
        {"a change of evenness",
         [] {
             documents::Change c;
             c.kind = documents::ChangeKind::Evenness;
             c.amount = 1.25;
             return MetricCells(c)[5];
         },
         QStringLiteral("1,25 dB")},
        {"the privacy distance found",
         [] {
             acoustics::privacy::Figures f;
             f.privacyDistanceM = 7.3;
             return acoustics::PrivacyDistanceText(f, units::System::Metric);
         },
         QStringLiteral("7,3 m")},
        {"the masking level of the privacy lines",
         [] {
             acoustics::ZonePrivacy p;
             p.masking.atTarget = true;
             p.masking.dba = 45;
             p.figures.privacyDistanceM = 7.3;
             return acoustics::PrivacyLines(p, units::System::Metric).join(QLatin1Char('|'));
         },
         QStringLiteral("masking at the 45,0 dBA target")},
        {"the level page's listener height", MetricLevelPage, QStringLiteral("speaker data at 1,2 m above the floor")},
        {"the tuned summary's listener height", MetricTunedSummary,
         QStringLiteral("speaker data at 1,2 m above the floor")},
    };
    for (const Case& c : cases) {
        const QString text = c.text();
        EXPECT_TRUE(text.contains(c.expected)) << c.what << ": " << text.toStdString();
    }
}

// The imperial project keeps its feet; the formatter writes them in the
// locale's notation too.
TEST_F(GermanMetricTexts, AnImperialProjectsSpeakerMovedInFeet)
{
    const QStringList cells = documents::ChangeCells(Moved(), units::Formatter(units::System::Imperial));
    EXPECT_EQ(cells[3], QStringLiteral("10,00 20,00"));
    EXPECT_EQ(cells[5], QStringLiteral("2,00 ft"));
}

} // namespace comma_locale_texts_test
