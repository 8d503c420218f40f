// The printed plans of a metric project: every length and area of the page
// in metres and square metres, the drawing itself as in feet.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <set>
#include <vector>

#include "arrays/sub_arrays.h"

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
    // (wider) labels, in more pieces where a label is wider: no wall, box or
    // symbol moves. Beside the texts in feet, the grid labels (positions, in
    // metres with centimetres) and the dimensions beside the ticks differ.
    auto drawing = [](const QString& transcript) {
        QStringList kept = transcript.split('\n');
        kept.removeIf([](const QString& l) { return l.startsWith("text ") || l.endsWith(" dot"); });
        return kept;
    };
    EXPECT_EQ(drawing(feet), drawing(metres));
    auto texts = [](const QString& transcript) { return transcript.split('\n').filter(QRegularExpression("^text ")); };
    const QStringList a = texts(feet), b = texts(metres);
    ASSERT_EQ(a.size(), b.size());
    int differing = 0, inFeet = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++differing;
        inFeet += a[i].contains(feetWords);
    }
    EXPECT_GT(inFeet, 0);
    EXPECT_GT(differing, inFeet) << "the grid labels in metres";
    EXPECT_TRUE(metres.contains(QRegularExpression(QStringLiteral("text [0-9,]+ \"[^\"]+\" [0-9]+ \"[0-9]+\\.[0-9]{2}\"")))) << "a label like \"1.68\"";
}

namespace {

// The lengths of zone z's design in feet: every position of a grid line
// from the wall (each sub-array's columns and rows, from its area's corner),
// and every end distance and spacing.
struct DesignLengths {
    std::vector<double> positions, dimensions;
};
DesignLengths LengthsOf(const store::ProjectRecord& r, int z)
{
    DesignLengths d;
    const double NL = r.ExclLeng[z], NW = r.ExclWidth[z], W = r.RoomWidth[z], KX = r.CoreLengPos[z];
    const double corners[] = {0, NL, NW, W - NW, KX, KX + NL};
    for (arrays::SubId id : {arrays::SubId::A, arrays::SubId::B, arrays::SubId::C, arrays::SubId::D}) {
        const arrays::SubArray s = arrays::GetSub(r, z, id);
        if (s.LengCount <= 0 || s.WidthCount <= 0) continue;
        for (double corner : corners) {
            for (int i = 0; i < s.LengCount; ++i) d.positions.push_back(corner + s.X(i));
            for (int j = 0; j < s.WidthCount; ++j) d.positions.push_back(corner + s.Y(j));
        }
        for (double v : {double(s.LengEnd), double(s.LengSpacing), double(s.WidthEnd), double(s.WidthSpacing)})
            d.dimensions.push_back(v);
    }
    return d;
}

bool AnyWithin(const std::vector<double>& feet, double metres)
{
    for (double f : feet)
        if (std::abs(units::FeetToMetres(f) - metres) < 0.0051) return true;
    return false;
}

} // namespace

// Every number on the drawing of a metric zone plan is a length of the
// design in metres with centimetres: grid positions ("1.68"), end distances
// and spacings ("4.57"), the caption saying metres; none is left in feet
// ("15", "5.5", "10.0").
TEST(MetricPlans, EveryPlanIsLabelledInMetresWithTheDesignsValues)
{
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    units::SetProjectSystem(store::Prj(), units::System::Metric);
    store::CopyToEditBuffer();
    platform::RecordingPrinter rec;
    ASSERT_TRUE(plans::PrintZoningArrays(rec).empty());
    std::vector<int> zones;
    for (int z = 1; z <= store::MaxZones; ++z)
        if (store::Prj().ZoneSpkrCount[z] > 0) zones.push_back(z);
    ASSERT_EQ(rec.Pages().size(), zones.size());
    std::set<int16_t> shapes;
    const QRegularExpression metres(QStringLiteral("^\\d+\\.\\d\\d$")), bare(QStringLiteral("^[-0-9.,]+$"));
    for (std::size_t k = 0; k < zones.size(); ++k) {
        const int z = zones[k];
        SCOPED_TRACE(z);
        shapes.insert(store::Prj().RoomShape[z]);
        const DesignLengths design = LengthsOf(store::Prj(), z);
        std::vector<double> any = design.positions;
        any.insert(any.end(), design.dimensions.begin(), design.dimensions.end());
        int numbers = 0, captions = 0;
        for (const platform::PrintOp& op : rec.Pages()[k]) {
            // the drawing: from the ticks above the plan down to the page's foot
            if (op.kind != platform::PrintOp::Text || op.y1 < 5300 || op.y1 > 14500) continue;
            const QString t = op.text;
            captions += t == "Length Dimension (m)";
            if (metres.match(t).hasMatch()) {
                ++numbers;
                EXPECT_TRUE(AnyWithin(any, t.toDouble())) << t.toStdString();
            } else {
                EXPECT_FALSE(bare.match(t).hasMatch()) << "a number without metres: " << t.toStdString();
            }
        }
        EXPECT_GT(numbers, 3);
        EXPECT_EQ(captions, 1);
    }
    EXPECT_GE(shapes.size(), 3u) << "the sample's rectangles, notches and more";
}

namespace {

// Zone 1 of the large sample made a 60 x 21 ft room with rows 5.5 ft from
// the wall 10 ft apart and four columns `end` ft from the wall 15 ft apart,
// printed in `system`: the texts of its plan page below the table (the
// plan's dimensions) or above it (the table).
QStringList PrintedRoomTexts(units::System system, float end, bool table)
{
    EXPECT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    store::ProjectRecord& p = store::Prj();
    const int z = 1;
    p.RoomShape[z] = store::ShapeRect;
    p.RoomLeng[z] = 60;
    p.RoomWidth[z] = 21;
    p.ZoneArea[z] = 1260;
    arrays::PutSub(p, z, arrays::SubId::A, arrays::SubArray{4, 15, end, 2, 10, 5.5f});
    p.ZoneArraySpkrs[z] = 8;
    p.DelSpkrCount[z] = 0;
    p.ZoneSpkrCount[z] = 8;
    units::SetProjectSystem(p, system);
    store::CopyToEditBuffer();
    platform::RecordingPrinter rec;
    EXPECT_TRUE(plans::PrintZoneArrayPlan(rec, z).empty());
    QStringList texts;
    if (rec.Pages().empty()) return texts;
    for (const platform::PrintOp& op : rec.Pages().at(0))
        if (op.kind == platform::PrintOp::Text && (op.y1 < 5300) == table) texts << op.text;
    return texts;
}

} // namespace

// A room with rows 5.5 ft from the wall 10 ft apart, columns 7.5 ft from
// the wall 15 ft apart: on paper 1.68 and 4.72 m, the ends and spacings
// 1.68, 3.05, 2.29 and 4.57 m; in feet the page as ever.
TEST(MetricPlans, TheRowsStandWhereTheDesignHasThem)
{
    for (const units::System system : {units::System::Metric, units::System::Imperial}) {
        SCOPED_TRACE(units::SystemName(system).toStdString());
        const QStringList texts = PrintedRoomTexts(system, 7.5f, false);
        const QStringList expected = system == units::System::Metric
                                         ? QStringList{"1.68", "4.72", "2.29", "6.86", "11.43", "16.00", "4.57", "3.05",
                                                       "Length Dimension (m)"}
                                         : QStringList{"6", "16", "8", "23", "38", "53", "7.5", "15", "5.5", "10.0",
                                                       "Length Dimension"};
        for (const QString& e : expected) EXPECT_TRUE(texts.contains(e)) << e.toStdString() << " in " << texts.join('|').toStdString();
        if (system == units::System::Metric) {
            for (const char* feet : {"1.8", "4.9", "15", "10.0", "5.5", "7.5"}) EXPECT_FALSE(texts.contains(feet)) << feet;
        }
    }
}

// The table above the plan gives the design's own lengths: an end distance
// of 7.55 ft is "7.6 ft" in feet and 2.30 m in metres (not the 7.6 ft of the
// feet table converted, 2.32 m); the overall line in metres and square metres.
TEST(MetricPlans, TheTableGivesTheDesignsOwnLengths)
{
    for (const units::System system : {units::System::Metric, units::System::Imperial}) {
        SCOPED_TRACE(units::SystemName(system).toStdString());
        const QStringList texts = PrintedRoomTexts(system, 7.55f, true);
        const QStringList expected =
            system == units::System::Metric
                ? QStringList{"18.29 m", "6.40 m", "4.57 m", "2.30 m", "3.05 m", "1.68 m",
                              QString::fromUtf8("OVERALL DIMENSIONS: Length:  18.29 m  Width:  6.40 m.  Actual Area: 117.1 m²")}
                : QStringList{"60 ft", "21 ft", "15 ft", "7.6 ft", "10 ft", "5.5 ft",
                              "OVERALL DIMENSIONS: Length:  60 ft  Width:  21 ft.  Actual Area: 1260 sq ft"};
        for (const QString& e : expected)
            EXPECT_TRUE(texts.contains(e)) << e.toStdString() << " in " << texts.join('|').toStdString();
    }
}
