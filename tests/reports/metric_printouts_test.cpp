// The printouts of a metric project: the six breakdowns and lists of the
// full design and the sample's proposal against their metric transcripts
// (beside the imperial ones), the same money as the project imperial, no
// foot left on any page, and every page inside its paper.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "documents/proposal.h"
#include "report_fixture.h"
#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"
#include "support/page_layout_check.h"
#include "units/units.h"

using namespace reports_test;
using platform::PrintOp;
using platform::RecordingPrinter;
using testsupport::Sample;

namespace {

// A foot, as a word or an abbreviation, anywhere in a text.
const QRegularExpression AnyFoot(QStringLiteral("\\b(ft|Ft|FT|feet|Feet|FEET|foot|Foot)\\b"));
// A money amount as the lists print it.
const QRegularExpression Money(QStringLiteral("^\\$?[0-9,]*\\.[0-9]{2}$"));

QStringList Texts(const RecordingPrinter& rec)
{
    QStringList out;
    for (const auto& job : rec.Pages())
        for (const PrintOp& op : job)
            if (op.kind == PrintOp::Text) out << op.text;
    return out;
}

// The amounts of the lists' sum column (the recording printer's 10-point
// character is 100 twips wide: they end on its edge), or only the totals
// ("$...") wherever they stand.
QStringList MoneyTexts(const RecordingPrinter& rec, bool totalsOnly = false)
{
    QStringList out;
    for (const auto& job : rec.Pages())
        for (const PrintOp& op : job) {
            if (op.kind != PrintOp::Text || !Money.match(op.text).hasMatch()) continue;
            const bool sum = op.x1 + double(op.text.size()) * op.fontSize * 10 == reports::SubEdge;
            if (totalsOnly ? op.text.startsWith(u'$') : sum) out << op.text;
        }
    return out;
}

QStringList FeetLeft(const RecordingPrinter& rec)
{
    QStringList out;
    for (const QString& t : Texts(rec))
        if (AnyFoot.match(t).hasMatch()) out << t;
    return out;
}

// Texts of a row that start inside the QTY text before them (the
// recording printer's 10-point character is 100 twips wide).
QStringList QtyOverlaps(const RecordingPrinter& rec)
{
    QStringList out;
    for (const auto& page : rec.Pages())
        for (const PrintOp& qty : page) {
            if (qty.kind != PrintOp::Text || qty.x1 != reports::QtyX) continue;
            const double end = qty.x1 + double(qty.text.size()) * qty.fontSize * 10;
            for (const PrintOp& op : page)
                if (op.kind == PrintOp::Text && op.y1 == qty.y1 && op.x1 > qty.x1 && op.x1 < end)
                    out << qty.text + " / " + op.text;
        }
    return out;
}

using PrintFn = std::vector<platform::Message> (*)(int16_t, const reports::ReportSource&, platform::Printer&);

} // namespace

TEST(MetricPrintouts, SixPrintoutsInMetresWithTheSameMoney)
{
    ASSERT_TRUE(SetUpStore());
    PricedDesign feet, metres;
    FullLargeDesign(feet.wk);
    metres.wk = feet.wk;
    units::SetProjectSystem(metres.wk, units::System::Metric);
    feet.Price();
    metres.Price();
    struct Case {
        PrintFn print;
        int16_t kind;
        const char* golden;
        bool wiring;
    };
    const Case cases[] = {
        {reports::PrintResellerList, 1, "metric_full_reseller_detailed", true},
        {reports::PrintResellerList, 2, "metric_full_reseller_summary", true},
        {reports::PrintCustomerList, 1, "metric_full_customer_detailed", true},
        {reports::PrintCustomerList, 2, "metric_full_customer_summary", true},
        {reports::PrintMaterialsList, 1, "metric_full_reseller_equipment", false},
        {reports::PrintMaterialsList, 2, "metric_full_customer_equipment", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        RecordingPrinter imperial, metric;
        EXPECT_TRUE(c.print(c.kind, feet.Source(), imperial).empty());
        EXPECT_TRUE(c.print(c.kind, metres.Source(), metric).empty());
        ExpectGolden(metric.Transcript(), QString::fromLatin1(c.golden));
        EXPECT_EQ(MoneyTexts(metric), MoneyTexts(imperial));
        // every printout but the customer's equipment list has amounts
        EXPECT_EQ(MoneyTexts(metric).isEmpty(), !c.wiring && c.kind == 2);
        EXPECT_TRUE(FeetLeft(metric).isEmpty()) << FeetLeft(metric).join(" | ").toStdString();
        EXPECT_EQ(Texts(metric).contains(QStringLiteral("Metres")), c.wiring);
        const QStringList faults = testsupport::LayoutFaults(metric);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        // "1219.20" is wider than the QTY column: "Metres" starts after it
        EXPECT_TRUE(QtyOverlaps(metric).isEmpty()) << QtyOverlaps(metric).join(" | ").toStdString();
        // Only the wiring rows differ: the same number of texts, in the same places.
        EXPECT_EQ(Texts(metric).size(), Texts(imperial).size());
    }
}

// The longest lengths the pricing lets through print inside their column.
TEST(MetricPrintouts, LongWireRunsStayInTheirColumn)
{
    ASSERT_TRUE(SetUpStore());
    PricedDesign d;
    FullLargeDesign(d.wk);
    d.wk.HomeRunLeng = 9999;
    units::SetProjectSystem(d.wk, units::System::Metric);
    d.Price();
    for (PrintFn print : {reports::PrintResellerList, reports::PrintCustomerList}) {
        RecordingPrinter rec;
        EXPECT_TRUE(print(1, d.Source(), rec).empty());
        const QStringList faults = testsupport::LayoutFaults(rec);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
}

TEST(MetricPrintouts, TheSamplesProposalInMetres)
{
    ASSERT_TRUE(LoadPricedSample(Sample::LargeDesign));
    documents::ProposalSource s = documents::StoreProposalSource();
    s.report.today = PrintDay;
    RecordingPrinter imperial;
    EXPECT_TRUE(documents::PrintProposal(imperial, s).empty());

    ASSERT_TRUE(LoadPricedSample(Sample::LargeDesign));
    units::ChangeProjectSystem(units::System::Metric);
    documents::ProposalSource m = documents::StoreProposalSource();
    m.report.today = PrintDay;
    RecordingPrinter metric;
    EXPECT_TRUE(documents::PrintProposal(metric, m).empty());
    static const QRegularExpression date(QStringLiteral("PRINT DATE: [A-Z][a-z]{2} \\d{1,2} \\d{4}"));
    testsupport::ExpectSampleGolden({Sample::LargeDesign, QStringLiteral("proposal_metric")},
                                    metric.Transcript().replace(date, QStringLiteral("PRINT DATE: <today>")));
    EXPECT_EQ(MoneyTexts(metric, true), MoneyTexts(imperial, true));
    EXPECT_GE(MoneyTexts(metric, true).size(), 4);
    EXPECT_TRUE(FeetLeft(metric).isEmpty()) << FeetLeft(metric).join(" | ").toStdString();
    EXPECT_TRUE(Texts(metric).contains(QStringLiteral("Metres")));
    // the rack's weight in kilograms from the same pounds ("178 lbs." imperial), no pounds left
    EXPECT_FALSE(metric.Transcript().contains(QStringLiteral("lbs")));
    EXPECT_TRUE(Texts(metric).contains(QStringLiteral("Estimated Installed Weight: 80.6 kg.")));
    EXPECT_TRUE(Texts(imperial).contains(QStringLiteral("Estimated Installed Weight: 178 lbs.")));
}
