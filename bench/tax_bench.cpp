// A project with a tax against the same project without, in the same run:
// the six printouts of the System Costs window (recording printer and PDF)
// and the workbook of the priced large design. Each benchmark runs both
// sides alternately (paired_cases.h): the anchor is the project without a
// tax, the case the same project priced with VAT 20 %, both in United
// States money; with "euro" 1 the case is also in the euro style ("€",
// "," and "."). Goal: "ratio" within 1.1.
#include <benchmark/benchmark.h>

#include "smoke.h"

#include "priced_design.h"

#include <memory>

namespace {

// The priced design and its two copies, without a tax (side 0) and with
// VAT 20 % (side 1), and the case's money style.
struct TaxSides {
    benchpriced::Priced p;
    store::ProjectRecord wk[2];
    platform::MoneyStyle caseStyle;

    // The side's tax on the open project (data and edit buffer) and its
    // money style in force.
    void use(int side) const
    {
        costing::SetProjectTax(store::Prj(), costing::ProjectTax(wk[side]));
        costing::SetProjectTax(store::Wk(), costing::ProjectTax(wk[side]));
        costing::SetSettingsMoneyStyle(side ? caseStyle : platform::UsMoneyStyle());
        costing::ForgetMoney();
        costing::Money();
    }
};

std::unique_ptr<TaxSides> MakeSides(benchmark::State& state)
{
    auto t = std::make_unique<TaxSides>();
    t->p = benchpriced::PricedLargeDesign(state);
    t->wk[0] = t->wk[1] = t->p.wk;
    costing::SetProjectTax(t->wk[1], costing::Tax{QStringLiteral("VAT"), 20});
    t->caseStyle = state.range(0) ? platform::MoneyStyle{QStringLiteral("€"), u',', u'.'} : platform::UsMoneyStyle();
    return t;
}

void SixPrintouts(benchmark::State& state, bool pdf)
{
    const std::unique_ptr<TaxSides> t = MakeSides(state);
    if (t->p.ok)
        benchpriced::SixPrintoutsPair(
            state, pdf, [&](int side) { t->use(side); },
            [&](int side) { return benchpriced::Source(t->p, t->wk[side]); });
}

void BM_TaxSixPrintouts(benchmark::State& state) { SixPrintouts(state, false); }
BENCHMARK(BM_TaxSixPrintouts)->ArgName("euro")->Arg(0)->Arg(1)->MinTime(benchsmoke::MinTime(1.0))->Unit(benchmark::kMillisecond);

void BM_TaxSixPrintoutsPdf(benchmark::State& state) { SixPrintouts(state, true); }
BENCHMARK(BM_TaxSixPrintoutsPdf)->ArgName("euro")->Arg(0)->Arg(1)->MinTime(benchsmoke::MinTime(2.0))->Unit(benchmark::kMillisecond);

void BM_TaxWorkbook(benchmark::State& state)
{
    const std::unique_ptr<TaxSides> t = MakeSides(state);
    if (t->p.ok) benchpriced::WorkbookPair(state, t->p, t->wk, [&](int side) { t->use(side); }, QStringLiteral("TAX"));
}
BENCHMARK(BM_TaxWorkbook)->ArgName("euro")->Arg(0)->Arg(1)->MinTime(benchsmoke::MinTime(1.0))->Unit(benchmark::kMillisecond);

} // namespace
