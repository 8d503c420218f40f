// Every priced line of the printouts and the on-screen lists reads
// quantity x unit = total to the cent, worked by hand from the printed
// digits: the breakdowns, the equipment list and the proposal, in feet and in
// metres, under markups that make units of fractions of a cent (83 x 90.565,
// 609.60 m x 0.12151). The money itself does not move.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "documents/proposal.h"
#include "report_fixture.h"
#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"
#include "support/line_by_hand.h"
#include "units/units.h"

namespace line_totals_test {

using namespace reports_test;
using platform::PrintOp;
using platform::RecordingPrinter;

using testsupport::LineByHand;
using testsupport::ShownMillionths;

bool ByHand(const QString& qty, const QString& unit, const QString& total) { return LineByHand(qty, unit, total); }
bool Millionths(const QString& text, __int128& out) { return ShownMillionths(text, out); }

struct Line {
    QString qty, unit, total;
};

// The priced lines of a printout: a quantity in the QTY column with a unit
// ending on the unit edge and a sum on the sum edge of the same line (the
// recording printer's 10-point character is 100 twips wide).
std::vector<Line> PrintedLines(const RecordingPrinter& rec)
{
    std::vector<Line> out;
    const auto end = [](const PrintOp& op) { return op.x1 + double(op.text.size()) * op.fontSize * 10; };
    for (const auto& job : rec.Pages()) {
        // the sheets of the job, each its own list of operations
        std::vector<std::vector<PrintOp>> sheets(1);
        for (const PrintOp& op : job) {
            if (op.kind == PrintOp::NewPage) sheets.emplace_back();
            else sheets.back().push_back(op);
        }
        for (const auto& page : sheets)
        for (const PrintOp& qty : page) {
            if (qty.kind != PrintOp::Text || qty.x1 != reports::QtyX) continue;
            Line l{qty.text, QString(), QString()};
            for (const PrintOp& op : page) {
                if (op.kind != PrintOp::Text || op.y1 != qty.y1) continue;
                if (end(op) == reports::UnitEdge) l.unit = op.text;
                if (end(op) == reports::SubEdge) l.total = op.text;
            }
            __int128 ignored = 0;
            if (Millionths(l.unit, ignored) && Millionths(l.total, ignored)) out.push_back(l);
        }
    }
    return out;
}

// The lines of an on-screen list with a unit and a sum.
std::vector<Line> ListLines(const costing::ListColumns& c)
{
    std::vector<Line> out;
    for (int i = 0; i < c.col[1].size() && i < c.col[4].size() && i < c.col[5].size(); ++i) {
        __int128 ignored = 0;
        if (Millionths(c.col[1][i], ignored) && Millionths(c.col[4][i], ignored) && Millionths(c.col[5][i], ignored))
            out.push_back({c.col[1][i], c.col[4][i], c.col[5][i]});
    }
    return out;
}

void ExpectLinesAddUp(const std::vector<Line>& lines, std::size_t atLeast)
{
    EXPECT_GE(lines.size(), atLeast);
    for (const Line& l : lines)
        EXPECT_TRUE(ByHand(l.qty, l.unit, l.total))
            << l.qty.toStdString() << " x " << l.unit.toStdString() << " != " << l.total.toStdString();
}

TEST(LineTotals, ByHandTheWayTheIssueWorkedThem)
{
    EXPECT_TRUE(ByHand("83", "90.565", "7516.90"));
    EXPECT_FALSE(ByHand("83", "90.57", "7516.90"));
    EXPECT_FALSE(ByHand("609.60", "0.122", "74.07"));
    EXPECT_TRUE(ByHand("609.60", "0.12151", "74.07"));
    EXPECT_TRUE(ByHand("1 Lot", "250.00", "$250.00"));
}

TEST(LineTotals, EveryPrintedLineIsQuantityTimesItsUnit)
{
    ASSERT_TRUE(SetUpStore());
    using PrintFn = std::vector<platform::Message> (*)(int16_t, const reports::ReportSource&, platform::Printer&);
    const struct {
        const char* what;
        PrintFn print;
        int16_t kind;
        std::size_t lines;  // at least
    } printouts[] = {
        {"reseller breakdown", reports::PrintResellerList, 1, 10},
        {"customer breakdown", reports::PrintCustomerList, 1, 10},
        {"reseller equipment list", reports::PrintMaterialsList, 1, 8},
    };
    for (const units::System system : {units::System::Imperial, units::System::Metric})
        for (const float markup : {1.4f, 1.137f, 1.3333f, 2.05f}) {
            SCOPED_TRACE(testing::Message() << (system == units::System::Metric ? "metric" : "imperial") << " markup "
                                            << markup);
            PricedDesign d;
            FullLargeDesign(d.wk);
            d.wk.EquipmentMarkup = markup;
            units::SetProjectSystem(d.wk, system);
            d.Price();
            for (const auto& p : printouts) {
                SCOPED_TRACE(p.what);
                RecordingPrinter rec;
                EXPECT_TRUE(p.print(p.kind, d.Source(), rec).empty());
                ExpectLinesAddUp(PrintedLines(rec), p.lines);
            }
            const costing::ListSource s{d.t, d.wk, store::Cat(), QStringLiteral("$")};
            for (const costing::ListColumns& c : {costing::CustomerListColumns(s, costing::KindDetailed),
                                                  costing::ResellerListColumns(s, costing::KindDetailed),
                                                  costing::MaterialsListColumns(s, costing::KindDetailed)})
                ExpectLinesAddUp(ListLines(c), 8);
        }
}

TEST(LineTotals, EveryLineOfTheSamplesProposal)
{
    for (const units::System system : {units::System::Imperial, units::System::Metric}) {
        SCOPED_TRACE(system == units::System::Metric ? "metric" : "imperial");
        ASSERT_TRUE(LoadPricedSample(testsupport::Sample::LargeDesign));
        units::ChangeProjectSystem(system);
        documents::ProposalSource s = documents::StoreProposalSource();
        s.report.today = PrintDay;
        RecordingPrinter rec;
        EXPECT_TRUE(documents::PrintProposal(rec, s).empty());
        ExpectLinesAddUp(PrintedLines(rec), 15);
    }
}

} // namespace line_totals_test
