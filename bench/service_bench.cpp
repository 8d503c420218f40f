// Service pricing of a full project (activation, every entry box, a labour
// source change) and one markup file save and read.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "costing/markup_file.h"
#include "costing/service_activation.h"
#include "costing/service_entry.h"

namespace {

// Times two costing paths on one fixed project record built by FullProject. The pricing benchmark
// activates the service data and types values into the labour, other-cost, other-markup and
// overall boxes. It then switches the labour source to internal only. The markup benchmark writes
// the record's markup file to a temporary folder and reads it back. One ServiceState is made
// before the loop and reused by every round of the pricing benchmark.
const QString kDollar = QStringLiteral("$");

store::ProjectRecord FullProject()
{
    store::ProjectRecord p;
    p.LaborMethod = store::LaborPerHour;
    p.LaborSource = store::LaborBoth;
    p.SystemType = store::SysLarge;
    p.ZoneCount = 30;
    p.TotalSpkrs = 1800;
    p.ZoneWireCost = 80;
    p.HomeRunWireCost = 120;
    p.HomeRunLeng = 100;
    p.DefServMarkup = 1.4f;
    p.DefLaborRate = 45;
    p.DefHrsPerSpkr = 0.5f;
    p.OverallMarkup[0] = 1.3f;
    p.OverallMarkup[1] = 1.35f;
    for (int i = 1; i <= 6; ++i) p.LaborCost[i] = 100.0f * i;
    for (int i = 1; i <= 9; ++i) {
        p.OtherCost[i] = 75.0f * i;
        // Markups rise in steps with the index: item 3 gets a labour markup of 1.3 and an other
        // markup of 1.15.
        p.LaborMarkup[i] = 1.0f + i / 10.0f;
        p.OtherMarkup[i] = 1.0f + i / 20.0f;
    }
    return p;
}

void BM_ServicePricingFullProject(benchmark::State& state)
{
    const store::ProjectRecord prj = FullProject();
    costing::ServiceState st;
    for (auto _ : state) {
        // A fresh copy each round, so the entries typed below never carry into the next round's
        // starting record.
        store::ProjectRecord wk = prj;
        const costing::ServiceActivation a = costing::ActivateServiceData(st, wk, prj, kDollar);
        for (int i = 1; i <= 8; ++i)
            costing::AcceptEntry(st, wk, {costing::BoxFamily::LaborCost, i}, QStringLiteral("125.5"), kDollar);
        for (int i = 1; i <= 9; ++i) {
            costing::AcceptEntry(st, wk, {costing::BoxFamily::OtherCost, i}, QStringLiteral("80"), kDollar);
            costing::AcceptEntry(st, wk, {costing::BoxFamily::OtherMark, i}, QStringLiteral("1.25"), kDollar);
        }
        costing::AcceptEntry(st, wk, {costing::BoxFamily::Overall, 1}, QStringLiteral("1.5"), kDollar);
        costing::ChangeLaborSource(st, wk, prj, store::LaborInternalOnly, 1, kDollar);
        // Keeping both results stops the compiler from dropping the pricing work as unused.
        benchmark::DoNotOptimize(a.Prices.SubLaborPrice);
        benchmark::DoNotOptimize(wk.LaborPrice[1]);
    }
}
BENCHMARK(BM_ServicePricingFullProject);

void BM_MarkupFileSaveAndRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const store::ProjectRecord wk = FullProject();
    for (auto _ : state) {
        // A nonzero result from WriteMarkupFile counts as a failed write.
        if (costing::WriteMarkupFile(dir.path(), wk)) state.SkipWithError("write failed");
        const costing::MarkupReadResult r = costing::ReadMarkupFile(dir.path());
        if (r.Failed) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(r.values.Overall[1]);
    }
}
BENCHMARK(BM_MarkupFileSaveAndRead);

} // namespace
