// Writing the six-sheet workbook to a file: set-up, rows, the file itself
// and its new name (the opener does nothing).
// BM_ExportWorkbook: rows given as texts, arg: rows per sheet.
// BM_ExportLargeDesign: the whole workbook of the priced 30-zone large
// design, its rows made from the cost table. Goal: under 100 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "costing/pricing.h"
#include "export/export_lists.h"
#include "export/sheet_rows.h"
#include "large_design.h"

namespace {

using exporting::CellText;

// Rows shaped like a priced large design: quantity, model, description,
// unit and extended amounts.
exporting::ListRows BenchRows(int perSheet)
{
    auto fill = [perSheet](exporting::RowWriter& w) {
        for (int i = 1; i <= perSheet; ++i) {
            w.writeRow({{1, QString::number(i % 40 + 1)},
                        {3, QStringLiteral("Masking speaker, plenum rated, row %1").arg(i)},
                        {2, QStringLiteral("MS-%1").arg(100 + i % 10)},
                        {4, QStringLiteral("%1.25").arg(i * 3)},
                        {5, QStringLiteral("%1.50").arg(i * 37)}});
        }
        w.writeLastRow({{1, ""}, {2, ""}, {3, QStringLiteral("                                      TOTAL PRICE")},
                        {5, QStringLiteral("$1,234,567.00")}});
    };
    exporting::ListRows r;
    r.customer = [fill](exporting::RowWriter& w, int16_t) { fill(w); };
    r.reseller = r.customer;
    r.customerEquip = fill;
    r.resellerEquip = fill;
    return r;
}

void BM_ExportWorkbook(benchmark::State& state)
{
    QTemporaryDir dir;
    const exporting::ListRows rows = BenchRows(int(state.range(0)));
    exporting::ExportSettings s;
    s.folder = dir.path();
    s.baseName = QStringLiteral("BENCH");
    s.open = [](const QString&) { return true; };
    for (auto _ : state) {
        const exporting::ExportResult r = exporting::ExportLists(rows, s);
        if (r.failed) {
            state.SkipWithError("export failed");
            break;
        }
        state.PauseTiming();
        QFile::remove(r.path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExportWorkbook)->Arg(60)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_ExportLargeDesign(benchmark::State& state)
{
    if (!benchdesign::LoadCatalogue(state)) return;
    store::ProjectRecord w = benchdesign::LargeDesign();
    costing::CostTable t;
    if (!costing::ComputeCostsAndPrices(t, w, store::Cat(), store::PriceDirect).ok) {
        state.SkipWithError("pricing failed");
        return;
    }
    QTemporaryDir dir;
    exporting::ExportSettings s;
    s.folder = dir.path();
    s.baseName = QStringLiteral("LARGE");
    s.open = [](const QString&) { return true; };
    for (auto _ : state) {
        const exporting::ExportResult r =
            exporting::ExportLists(exporting::RowsFromCostTable(t, w, store::Cat(), QStringLiteral("$")), s);
        if (r.failed || !r.messages.empty()) {
            state.SkipWithError("export failed");
            break;
        }
        state.PauseTiming();
        QFile::remove(r.path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExportLargeDesign)->Unit(benchmark::kMillisecond);

} // namespace
