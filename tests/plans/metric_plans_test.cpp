// The printed plans of a metric project: every length and area of the page
// in metres and square metres, the drawing itself as in feet.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "plans/array_plans.h"
#include "platform/recording_printer.h"
#include "store/store.h"
#include "support/sample_projects.h"
#include "units/units.h"

namespace {

QString PrintArrays(units::System s)
{
    EXPECT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    units::SetProjectSystem(store::Prj(), s);
    store::CopyToEditBuffer();
    platform::RecordingPrinter rec;
    const std::vector<platform::Message> failures = plans::PrintZoningArrays(rec);
    EXPECT_TRUE(failures.empty());
    EXPECT_GE(rec.Pages().size(), 12u);
    return rec.Transcript();
}

} // namespace

TEST(MetricPlans, NoFeetLeftOnAMetricPlan)
{
    const QString feet = PrintArrays(units::System::Imperial);
    const QString metres = PrintArrays(units::System::Metric);
    const QRegularExpression feetWords(QStringLiteral("\\b(ft|feet|Feet|sq ft)\\b"));
    EXPECT_TRUE(feet.contains(feetWords));
    const QRegularExpressionMatch left = feetWords.match(metres);
    EXPECT_FALSE(left.hasMatch()) << metres.mid(std::max<qsizetype>(0, left.capturedStart() - 200), 300).toStdString();
    EXPECT_TRUE(metres.contains(QString::fromUtf8(" m²")));
    EXPECT_TRUE(metres.contains(QRegularExpression(QStringLiteral("Length: +[0-9.,]+ m  Width: +[0-9.,]+ m\\."))));

    // Only texts differ, and the dotted grid lines that pass around the
    // (wider) labels: no wall, box or symbol moves. Beside the texts in feet,
    // the grid labels (positions, in metres with one decimal) differ.
    const QStringList a = feet.split('\n'), b = metres.split('\n');
    ASSERT_EQ(a.size(), b.size());
    int differing = 0, inFeet = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++differing;
        inFeet += a[i].contains(feetWords);
        const bool text = a[i].startsWith("text ") && b[i].startsWith("text ");
        const bool dotted = a[i].endsWith(" dot") && b[i].endsWith(" dot");
        EXPECT_TRUE(text || dotted) << a[i].toStdString() << " | " << b[i].toStdString();
    }
    EXPECT_GT(inFeet, 0);
    EXPECT_GT(differing, inFeet) << "the grid labels in metres";
    EXPECT_TRUE(metres.contains(QRegularExpression(QStringLiteral("text [0-9,]+ \"[^\"]+\" [0-9]+ \"[0-9]+\\.[0-9]\"")))) << "a label like \"1.8\"";
}
