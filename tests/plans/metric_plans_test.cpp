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

    // Everything but the texts is drawn as before: the same operations, line for line.
    const QStringList a = feet.split('\n'), b = metres.split('\n');
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            ++differing;
            EXPECT_TRUE(a[i].contains(feetWords) || a[i].contains(QStringLiteral("Text")) || a[i].contains("Font"))
                << a[i].toStdString() << " | " << b[i].toStdString();
        }
    EXPECT_GT(differing, 0);
}
