// The totals of both sample projects checked as a client checks a quote:
// on every list of the System Costs window, every printed breakdown and
// equipment list and every price page of the proposal, the amounts of the
// lines as shown add up exactly to each subtotal and total shown.
#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <map>

#include "costing/cost_lists.h"
#include "costing/equipment_walk.h"
#include "costing/pricing.h"
#include "platform/recording_printer.h"
#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"
#include "documents/proposal.h"
#include "reports/report_page.h"
#include "report_fixture.h"
#include "store/store.h"
#include "support/sample_projects.h"
#include "support/shown_sums.h"

using costing::ListRow;
using costing::Side;
using platform::PrintOp;
using testsupport::Sample;
using testsupport::ShownList;
using testsupport::SumGroupOf;
using testsupport::SumKind;

namespace {

const Sample Samples[] = {Sample::LargeDesign, Sample::SmallRack};

bool TotalsLoadPriced(Sample s) { return reports_test::LoadPricedSample(s); }

std::vector<ListRow> Rows(Side side, costing::RowSet set = costing::RowSet::All)
{
    return costing::WalkRows(costing::Costs(), store::Wk(), store::Cat(), side, set);
}

std::optional<SumKind> SumOfLabel(const QString& label)
{
    const QString l = label.trimmed();
    if (l == QLatin1String("MATERIALS") || l == QLatin1String("MATERIALS SUBTOTAL")) return SumKind::Materials;
    if (l == QLatin1String("LABOR") || l == QLatin1String("LABOR SUBTOTAL")) return SumKind::Labour;
    if (l == QLatin1String("OTHER COSTS") || l == QLatin1String("OTHER COSTS SUBTOTAL")) return SumKind::Other;
    if (l == QLatin1String("TOTAL COST") || l == QLatin1String("TOTAL PRICE") || l == QLatin1String("TOTAL US"))
        return SumKind::Total;
    return std::nullopt;
}

// ---- the on-screen lists ----------------------------------------------------------

// A detailed list: the heading lines, one line a walked row, then the sums.
ShownList ScreenList(const costing::ListColumns& c, const std::vector<ListRow>& rows, int headingLines)
{
    ShownList list;
    const QStringList& amounts = c.col[5];
    const QStringList& names = c.col[3];
    EXPECT_GE(amounts.size(), headingLines + qsizetype(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) list.Line(SumGroupOf(rows[i]), amounts[headingLines + qsizetype(i)]);
    for (qsizetype i = headingLines + qsizetype(rows.size()); i < amounts.size(); ++i) {
        const auto kind = SumOfLabel(names[i]);
        EXPECT_TRUE(kind.has_value()) << names[i].toStdString();
        if (kind) list.Sum(*kind, amounts[i]);
    }
    return list;
}

TEST(SampleTotals, EveryListOfTheSystemCostsWindowAddsUp)
{
    for (Sample s : Samples) {
        SCOPED_TRACE(testsupport::SampleName(s).toStdString());
        ASSERT_TRUE(TotalsLoadPriced(s));
        const costing::ListSource src = costing::EditBufferSource();
        for (Side side : {Side::Reseller, Side::Customer}) {
            SCOPED_TRACE(side == Side::Reseller ? "reseller" : "customer");
            const bool reseller = side == Side::Reseller;
            const auto detailed = reseller ? costing::ResellerListColumns(src, costing::KindDetailed)
                                           : costing::CustomerListColumns(src, costing::KindDetailed);
            const ShownList list = ScreenList(detailed, Rows(side), 3);
            list.ExpectAddsUp(true);
            EXPECT_GT(list.Lines(), 5);
            // The summary shows the total alone: the same.
            const auto summary = reseller ? costing::ResellerListColumns(src, costing::KindShort)
                                          : costing::CustomerListColumns(src, costing::KindShort);
            EXPECT_EQ(testsupport::ShownCents(summary.col[5].last()), list.Shown(SumKind::Total));
        }
        // The reseller equipment list: its equipment rows and its total.
        const auto materials = costing::MaterialsListColumns(src, costing::KindDetailed);
        ShownList list;
        const auto rows = Rows(Side::Reseller, costing::RowSet::Equipment);
        for (std::size_t i = 0; i < rows.size(); ++i) list.Line(SumKind::Materials, materials.col[5][3 + qsizetype(i)]);
        list.Sum(SumKind::Total, materials.col[5].last());
        list.ExpectAddsUp(false);
    }
}

// ---- the printouts -------------------------------------------------------------------

// The pages of a recorded job.
std::vector<std::vector<PrintOp>> PagesOf(const platform::RecordingPrinter& prn)
{
    std::vector<std::vector<PrintOp>> pages;
    for (const auto& job : prn.Pages()) {
        pages.emplace_back();
        for (const PrintOp& op : job) {
            if (op.kind == PrintOp::NewPage) pages.emplace_back();
            else pages.back().push_back(op);
        }
    }
    return pages;
}

bool EndsAt(const PrintOp& op, int edge)
{
    // The recording printer's texts are 10 twips a character a point wide.
    return op.kind == PrintOp::Text && std::fabs(op.x1 + op.text.size() * op.fontSize * 10.0 - edge) < 1.0;
}

// The amounts and sums of printed list pages, in printing order: a money
// text at the right edge of the SUB TOTAL column is a line's amount, or a
// sum when a sum's label ends at the label edge on the same line.
struct PrintedAmounts {
    QStringList lines;
    std::vector<std::pair<SumKind, QString>> sums;
};

PrintedAmounts ReadPrinted(const std::vector<std::vector<PrintOp>>& pages)
{
    PrintedAmounts out;
    for (const auto& page : pages) {
        std::map<double, SumKind> labels;  // y -> the sum labelled there
        for (const PrintOp& op : page)
            if (const auto kind = SumOfLabel(op.text); kind && EndsAt(op, reports::LabelEdge)) labels[op.y1] = *kind;
        for (const PrintOp& op : page) {
            if (!EndsAt(op, reports::SubEdge) || !testsupport::ShownCents(op.text)) continue;
            const auto label = labels.find(op.y1);
            if (label == labels.end()) {
                out.lines << op.text;
                continue;
            }
            out.sums.emplace_back(label->second, op.text);
        }
    }
    return out;
}

ShownList Checked(const PrintedAmounts& p, const std::vector<ListRow>& rows)
{
    ShownList list;
    EXPECT_EQ(p.lines.size(), qsizetype(rows.size()));
    for (qsizetype i = 0; i < p.lines.size() && i < qsizetype(rows.size()); ++i)
        list.Line(SumGroupOf(rows[std::size_t(i)]), p.lines[i]);
    for (const auto& [kind, text] : p.sums) list.Sum(kind, text);
    return list;
}

bool HasText(const std::vector<PrintOp>& page, const QString& text)
{
    for (const PrintOp& op : page)
        if (op.kind == PrintOp::Text && op.text == text) return true;
    return false;
}

TEST(SampleTotals, EveryPrintedBreakdownAndEquipmentListAddsUp)
{
    for (Sample s : Samples) {
        SCOPED_TRACE(testsupport::SampleName(s).toStdString());
        ASSERT_TRUE(TotalsLoadPriced(s));
        const reports::ReportSource src = reports::EditBufferReport();
        for (Side side : {Side::Reseller, Side::Customer}) {
            SCOPED_TRACE(side == Side::Reseller ? "reseller" : "customer");
            platform::RecordingPrinter detailed, summary;
            EXPECT_TRUE(reports::PrintCostBreakdown(side, costing::KindDetailed, src, detailed).empty());
            EXPECT_TRUE(reports::PrintCostBreakdown(side, costing::KindShort, src, summary).empty());
            const ShownList list = Checked(ReadPrinted(PagesOf(detailed)), Rows(side));
            list.ExpectAddsUp(true);
            const PrintedAmounts total = ReadPrinted(PagesOf(summary));
            EXPECT_TRUE(total.lines.isEmpty());
            ASSERT_EQ(total.sums.size(), 1u);
            EXPECT_EQ(total.sums[0].first, SumKind::Total);
            EXPECT_EQ(testsupport::ShownCents(total.sums[0].second), list.Shown(SumKind::Total));
        }
        platform::RecordingPrinter equipment;
        EXPECT_TRUE(reports::PrintMaterialsList(costing::KindDetailed, src, equipment).empty());
        Checked(ReadPrinted(PagesOf(equipment)), Rows(Side::Reseller, costing::RowSet::Equipment)).ExpectAddsUp(false);
    }
}

TEST(SampleTotals, ThePricePagesOfTheProposalAddUp)
{
    for (Sample s : Samples) {
        SCOPED_TRACE(testsupport::SampleName(s).toStdString());
        ASSERT_TRUE(TotalsLoadPriced(s));
        documents::ProposalSource src = documents::StoreProposalSource();
        src.report.today = QDate(2026, 12, 3);
        platform::RecordingPrinter prn;
        EXPECT_TRUE(documents::PrintProposal(prn, src).empty());
        std::vector<std::vector<PrintOp>> detailed, summary;
        for (const auto& page : PagesOf(prn)) {
            if (HasText(page, QStringLiteral("DETAILED PROJECT BREAKDOWN"))) detailed.push_back(page);
            if (HasText(page, QStringLiteral("SUMMARY PROJECT BREAKDOWN"))) summary.push_back(page);
        }
        ASSERT_FALSE(detailed.empty());
        ASSERT_FALSE(summary.empty());
        const ShownList list = Checked(ReadPrinted(detailed), Rows(Side::Customer));
        list.ExpectAddsUp(true);
        const PrintedAmounts total = ReadPrinted(summary);
        ASSERT_EQ(total.sums.size(), 1u);
        EXPECT_EQ(testsupport::ShownCents(total.sums[0].second), list.Shown(SumKind::Total));
    }
}

// The reason for all of the above: a price of 1,837.50 x 1.35 is 2,480.625 and
// shows 2,480.62 (half to even); the table holds that line's cents, and the
// sums hold the cents of the lines, not the sum of the unrounded products.
TEST(SampleTotals, LinesAreHeldToTheCentAndTheSumsAreTheirCents)
{
    for (Sample s : Samples) {
        ASSERT_TRUE(TotalsLoadPriced(s));
        const costing::CostTable& t = costing::Costs();
        for (Side side : {Side::Reseller, Side::Customer}) {
            int64_t total = 0;
            for (const ListRow& r : Rows(side)) {
                const int64_t cents = std::llround(r.ext * 100.0);
                EXPECT_EQ(double(cents) / 100.0, r.ext);
                total += cents;
            }
            EXPECT_EQ(double(total) / 100.0, side == Side::Reseller ? t.TotalCost : t.TotalPrice);
        }
    }
}

} // namespace
