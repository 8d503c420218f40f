// A project with a tax against the same project without, in the same run:
// the six printouts of the System Costs window and the workbook of the
// priced large design. Arg 0 is the anchor (no tax, United States money),
// arg 1 the project with a tax and a comma style; goal: within 1.1 times
// the anchor.
#include <benchmark/benchmark.h>

#include "large_design.h"
#include "six_printouts_loop.h"
#include "workbook_loop.h"

#include <QFile>
#include <QTemporaryDir>

#include "costing/money.h"
#include "costing/pricing.h"
#include "export/export_lists.h"
#include "export/sheet_rows.h"
#include "platform/recording_printer.h"
#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"
#include "store/program_settings.h"
#include "store/store.h"

namespace {

struct Priced {
    store::ProjectRecord wk;
    costing::CostTable t;
    bool ok = false;
};

// The priced large design with or without a tax, and the money style of the arg.
const Priced& Design(benchmark::State& state)
{
    static Priced d = [&state] {
        Priced p;
        if (!benchdesign::LoadCatalogue(state)) return p;
        p.wk = benchdesign::LargeDesign();
        testsupport::PutSampleOwner(p.wk);
        p.wk.ClientData[1] = "NORTHWIND LEGAL LLP";
        p.ok = costing::ComputeCostsAndPrices(p.t, p.wk, store::Cat(), p.wk.PriceLevel).ok;
        return p;
    }();
    const bool taxed = state.range(0) != 0;
    costing::SetProjectTax(d.wk, taxed ? std::optional<costing::Tax>(costing::Tax{"VAT", 20}) : std::nullopt);
    costing::SetSettingsMoneyStyle(taxed ? std::optional<platform::MoneyStyle>(platform::MoneyStyle{"€", u',', u'.'})
                                         : std::optional<platform::MoneyStyle>(platform::MoneyStyle{}));
    costing::ForgetMoney();
    store::Prj() = d.wk;
    store::Wk() = d.wk;
    if (!d.ok) state.SkipWithError("pricing failed");
    return d;
}

void BM_TaxSixPrintouts(benchmark::State& state)
{
    const Priced& d = Design(state);
    const QString symbol = costing::CurrencySymbol();
    const reports::ReportSource s{d.t, d.wk, store::Cat(), symbol, store::Prj().ClientData[1], QDate(2026, 12, 3)};
    benchreports::SixPrintoutsLoop(state, s);
}
BENCHMARK(BM_TaxSixPrintouts)->ArgName("tax")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TaxWorkbook(benchmark::State& state)
{
    const Priced& d = Design(state);
    const QString symbol = costing::CurrencySymbol();
    benchworkbook::ExportLoop(state, QStringLiteral("TAX"),
                              [&] { return exporting::RowsFromCostTable(d.t, d.wk, store::Cat(), symbol); });
}
BENCHMARK(BM_TaxWorkbook)->ArgName("tax")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
