// Writing the six-sheet workbook to a file: set-up, rows, the file itself
// and its new name (the opener does nothing).
// BM_ExportWorkbook: rows given as texts, arg: rows per sheet.
// BM_ExportLargeDesign: the whole workbook of the priced 30-zone large
// design, its rows made from the cost table. Goal: under 100 ms.
// BM_ExportFullDesign: the whole workbook of the export tests' full design
// (every kind of row, quantities and amounts as number cells), its rows made
// from the cost table. Goal: under 10 ms. Its anchor, measured in the same
// run, BM_ExportFullDesignAllText: the same workbook with every cell written
// as text, as the files were before amounts became numbers.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "acoustics/prediction_cache.h"
#include "costing/pricing.h"
#include "store/session.h"
#include "export/export_lists.h"
#include "export/full_design.h"
#include "export/sheet_rows.h"
#include "export/xlsx_workbook.h"
#include "large_design.h"
#include "workbook_loop.h"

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
    store::ResetSession();
    benchworkbook::ExportLoop(state, QStringLiteral("LARGE"), [&] {
        // each round a first export: the levels sheet predicts its zones
        acoustics::Predictions() = acoustics::PredictionCache{};
        return exporting::RowsFromCostTable(t, w, store::Cat(), QStringLiteral("$"));
    });
}
BENCHMARK(BM_ExportLargeDesign)->Unit(benchmark::kMillisecond);

// A workbook whose number cells are written as the texts they show.
class AllTextWorkbook : public exporting::Workbook {
public:
    explicit AllTextWorkbook(std::unique_ptr<exporting::Workbook> inner) : inner_(std::move(inner)) {}
    exporting::Sheet& addSheet(const QString& name) override
    {
        sheets_.push_back(std::make_unique<TextSheet>(inner_->addSheet(name)));
        return *sheets_.back();
    }
    int sheetCount() const override { return inner_->sheetCount(); }
    exporting::Sheet& sheet(int position) override
    {
        inner_->sheet(position);  // the inner workbook checks the position
        return *sheets_[std::size_t(position - 1)];
    }
    void activateSheet(int position) override { inner_->activateSheet(position); }
    void close() override { inner_->close(); }

private:
    class TextSheet : public exporting::Sheet {
    public:
        explicit TextSheet(exporting::Sheet& s) : s_(s) {}
        QString name() const override { return s_.name(); }
        void writeText(int row, int col, const QString& text, exporting::TextStyle style) override
        {
            s_.writeText(row, col, text, style);
        }
        void writeNumber(int row, int col, const exporting::NumberCell& cell) override
        {
            s_.writeText(row, col, cell.shown, exporting::TextStyle::Plain);
        }
        void setColumnWidth(int col, double width) override { s_.setColumnWidth(col, width); }
        void selectCell(int row, int col) override { s_.selectCell(row, col); }

    private:
        exporting::Sheet& s_;
    };
    std::unique_ptr<exporting::Workbook> inner_;
    std::vector<std::unique_ptr<TextSheet>> sheets_;
};

// The full design priced on the synthetic catalogue, exported `state`'s
// iterations long; every cell as text when `allText`.
void ExportFullDesign(benchmark::State& state, bool allText)
{
    store::ProductCatalogue cat;
    costing_test::FillSynthCatalogue(cat);
    store::ProjectRecord w;
    exporttest::FullDesign(w);
    costing::CostTable t;
    if (!costing::ComputeCostsAndPrices(t, w, cat, store::PriceDirect).ok) {
        state.SkipWithError("pricing failed");
        return;
    }
    exporting::ExportSettings s;
    if (allText) {
        s.makeWorkbook = [](const QString& path) -> std::unique_ptr<exporting::Workbook> {
            return std::make_unique<AllTextWorkbook>(exporting::XlsxWorkbook::Make(path));
        };
    }
    benchworkbook::ExportLoop(
        state, QStringLiteral("FULL"), [&] { return exporting::RowsFromCostTable(t, w, cat, QStringLiteral("$")); }, s);
}

void BM_ExportFullDesign(benchmark::State& state) { ExportFullDesign(state, false); }
BENCHMARK(BM_ExportFullDesign)->Unit(benchmark::kMillisecond);

void BM_ExportFullDesignAllText(benchmark::State& state) { ExportFullDesign(state, true); }
BENCHMARK(BM_ExportFullDesignAllText)->Unit(benchmark::kMillisecond);

} // namespace
