// The tax line of the customer's printed breakdowns and of the proposal's
// price pages; the reseller's printouts never carry it.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "costing/cost_lists.h"
#include "costing/money.h"
#include "costing/pricing.h"
#include "documents/proposal.h"
#include "platform/recording_printer.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "report_fixture.h"
#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"
#include "store/program_settings.h"
#include "support/page_layout_check.h"
#include "support/pdf_check.h"

using platform::PrintOp;
using platform::RecordingPrinter;
using namespace reports_test;
using testsupport::LayoutFaults;

namespace {

const costing::Tax Vat{QStringLiteral("VAT"), 20};

class TaxedBreakdowns : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetUpStore());
        FullLargeDesign(d.wk);
        d.Price();
        plain = d.wk;
        costing::SetProjectTax(d.wk, Vat);
    }
    QString Print(costing::Side side, int16_t kind, const store::ProjectRecord& wk, RecordingPrinter& prn) const
    {
        const reports::ReportSource s{d.t, wk, store::Cat(), costing::CurrencySymbol(), store::Prj().ClientData[1],
                                      PrintDay};
        EXPECT_TRUE(reports::PrintCostBreakdown(side, kind, s, prn).empty());
        return prn.Transcript();
    }
    PricedDesign d;
    store::ProjectRecord plain;
};

// The texts of a page after the one that is `from`, with their positions.
std::vector<PrintOp> TextsFrom(const std::vector<PrintOp>& ops, const QString& from)
{
    std::vector<PrintOp> out;
    bool seen = false;
    for (const PrintOp& op : ops) {
        if (op.kind != PrintOp::Text) continue;
        if (op.text == from) seen = true;
        if (seen) out.push_back(op);
    }
    return out;
}

double TaxRightEnd(const PrintOp& op) { return op.x1 + double(op.text.size()) * op.fontSize * 10; }

TEST_F(TaxedBreakdowns, BothCustomerBreakdownsEndWithTheTaxAndTheGrandTotal)
{
    const double tax = costing::TaxAmount(d.t.TotalPrice, 20);
    const double grand = double(costing::CentsOf(d.t.TotalPrice) + costing::CentsOf(tax)) / 100.0;
    for (int16_t kind : {int16_t(1), int16_t(2)}) {
        SCOPED_TRACE(kind);
        RecordingPrinter withTax, without;
        const QString taxed = Print(costing::Side::Customer, kind, d.wk, withTax);
        const QString untaxed = Print(costing::Side::Customer, kind, plain, without);
        ASSERT_EQ(withTax.Pages().size(), 1u);
        EXPECT_TRUE(LayoutFaults(withTax).isEmpty()) << LayoutFaults(withTax).join("\n").toStdString();

        const std::vector<PrintOp> tail = TextsFrom(withTax.Pages()[0], QStringLiteral("TOTAL PRICE"));
        ASSERT_EQ(tail.size(), 6u);
        const QStringList texts{tail[0].text, tail[1].text, tail[2].text, tail[3].text, tail[4].text, tail[5].text};
        EXPECT_EQ(texts, (QStringList{"TOTAL PRICE", costing::MoneyTotal(d.t.TotalPrice, "$"), "VAT 20 %",
                                      costing::MoneyTotal(tax, "$"), "GRAND TOTAL", costing::MoneyTotal(grand, "$")}));
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(tail[2 * row].y1, tail[0].y1 + 300 * row);
            EXPECT_EQ(TaxRightEnd(tail[2 * row]), TaxRightEnd(tail[0])) << "labels end on one edge";
            EXPECT_EQ(TaxRightEnd(tail[2 * row + 1]), 10300) << "amounts end on the subtotal edge";
        }
        // everything before the closing lines as without the tax
        EXPECT_TRUE(taxed.startsWith(untaxed.left(untaxed.indexOf(QStringLiteral("TOTAL PRICE")))));
    }
}

TEST_F(TaxedBreakdowns, TheResellersPrintoutsAreTheSameWithAndWithoutTheTax)
{
    for (int16_t kind : {int16_t(1), int16_t(2)}) {
        RecordingPrinter a, b;
        EXPECT_EQ(Print(costing::Side::Reseller, kind, d.wk, a), Print(costing::Side::Reseller, kind, plain, b));
        EXPECT_FALSE(a.Transcript().contains("VAT"));
        const reports::ReportSource taxed{d.t, d.wk, store::Cat(), "$", "", PrintDay};
        const reports::ReportSource untaxed{d.t, plain, store::Cat(), "$", "", PrintDay};
        RecordingPrinter c, e;
        EXPECT_TRUE(reports::PrintMaterialsList(kind, taxed, c).empty());
        EXPECT_TRUE(reports::PrintMaterialsList(kind, untaxed, e).empty());
        EXPECT_EQ(c.Transcript(), e.Transcript());
    }
}

TEST_F(TaxedBreakdowns, EveryAmountOnThePagePrintsInTheChosenSigns)
{
    costing::SetSettingsMoneyStyle(platform::MoneyStyle{QStringLiteral("€"), u',', u'.'});
    costing::ForgetMoney();
    RecordingPrinter prn;
    Print(costing::Side::Customer, 1, d.wk, prn);
    EXPECT_TRUE(LayoutFaults(prn).isEmpty()) << LayoutFaults(prn).join("\n").toStdString();
    int amounts = 0;
    static const QRegularExpression usAmount(QStringLiteral("^\\$?[\\d,]*\\.\\d\\d\\d?$"));
    static const QRegularExpression deAmount(QStringLiteral("^(€[\\d.]*,\\d\\d|\\d*,\\d\\d\\d?)$"));
    for (const PrintOp& op : prn.Pages()[0]) {
        if (op.kind != PrintOp::Text) continue;
        EXPECT_FALSE(usAmount.match(op.text).hasMatch()) << op.text.toStdString();
        if (deAmount.match(op.text).hasMatch()) ++amounts;
    }
    EXPECT_GT(amounts, 30);
    const QString t = prn.Transcript();
    EXPECT_TRUE(t.contains("Unit is €/Ft"));
    EXPECT_TRUE(t.contains("\"VAT 20 %\""));
}

// ---- the proposal -------------------------------------------------------------------

TEST(TaxedProposal, ThePricePagesOfThePdfCarryTheTaxLine)
{
    ASSERT_TRUE(LoadPricedSample(testsupport::Sample::LargeDesign));
    EXPECT_FALSE(costing::ProjectTax(store::Wk()));
    // priced again under Default Data's tax (the loaded project's data folder's settings)
    costing::SetSettingsTax(costing::Tax{QStringLiteral("GST"), 10});
    ASSERT_TRUE(costing::PriceEditBuffer().ok);
    ASSERT_TRUE(costing::ProjectTax(store::Wk()));
    documents::ProposalSource s = documents::StoreProposalSource();
    s.report.today = PrintDay;

    RecordingPrinter rec;
    ASSERT_TRUE(documents::PrintProposal(rec, s).empty());
    EXPECT_EQ(rec.Transcript().count(QStringLiteral("\"GST 10 %\"")), 2) << "the summary and the detailed page";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::SetPdfFolder(dir.path());
    auto pdf = platform::QtPrinter::Pdf();
    EXPECT_TRUE(documents::PrintProposal(*pdf, s).empty());
    platform::SetPdfFolder(QString());
    const QString file = platform::LastPdfFile();
    if (testsupport::PopplerOutput("pdftotext", file).isNull()) GTEST_SKIP() << "poppler-utils not installed";
    const QStringList pages = testsupport::PopplerOutput("pdftotext", file).split(u'\f', Qt::SkipEmptyParts);
    const costing::CostTable& t = costing::Costs();
    const double tax = costing::TaxAmount(t.TotalPrice, 10);
    const QString taxText = costing::MoneyTotal(tax, "$");
    const QString grandText =
        costing::MoneyTotal(double(costing::CentsOf(t.TotalPrice) + costing::CentsOf(tax)) / 100.0, "$");
    int priced = 0;
    for (const QString& page : pages) {
        if (!page.contains("TOTAL PRICE")) {
            EXPECT_FALSE(page.contains("GST")) << "only the price pages";
            continue;
        }
        ++priced;
        EXPECT_TRUE(page.contains("GST 10 %"));
        EXPECT_TRUE(page.contains(taxText)) << taxText.toStdString();
        EXPECT_TRUE(page.contains("GRAND TOTAL"));
        EXPECT_TRUE(page.contains(grandText)) << grandText.toStdString();
    }
    EXPECT_EQ(priced, 2);
}

} // namespace
