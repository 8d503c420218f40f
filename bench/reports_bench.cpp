// The six printouts of the System Costs window (reseller and customer
// breakdowns, detailed and summary, and both equipment lists) for a full large
// design with every row the catalogue allows (the breakdowns take two pages),
// on the recording printer and as PDF files. Goal: all six under 1 s to PDF;
// on A4 within 1.1 x of Letter.
#include <benchmark/benchmark.h>

#include "large_design.h"
#include "six_printouts_loop.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtGlobal>

#include "costing/pricing.h"
#include "platform/ui/qt_printer.h"
#include "platform/recording_printer.h"
#include "store/catalogue_loader.h"
#include "store/store.h"

namespace {

struct Priced {
    store::ProjectRecord wk;
    costing::CostTable t;
};

const Priced& Design()
{
    static Priced d = [] {
        testsupport::LoadProgramCatalogue();
        testsupport::PutSampleOwner(store::Prj());
        store::Prj().ClientData[1] = "NORTHWIND LEGAL LLP";
        store::Prj().ClientData[9] = "11/20/2026";
        store::Run().CurrencySymbol = "$";
        Priced p;
        p.wk = benchdesign::LargeDesign();
        costing::ComputeCostsAndPrices(p.t, p.wk, store::Cat(), p.wk.PriceLevel);
        return p;
    }();
    return d;
}

std::size_t PrintAllSix(platform::Printer& prn)
{
    const Priced& d = Design();
    return benchreports::PrintSix({d.t, d.wk, store::Cat(), "$", store::Prj().ClientData[1], QDate(2026, 12, 3)}, prn);
}

void BM_SixPrintoutsRecording(benchmark::State& state)
{
    Design();
    for (auto _ : state) {
        platform::RecordingPrinter prn;
        benchmark::DoNotOptimize(PrintAllSix(prn));
        benchmark::DoNotOptimize(prn.Pages().size());
    }
}
BENCHMARK(BM_SixPrintoutsRecording)->Unit(benchmark::kMillisecond);

void SixPrintoutsPdf(benchmark::State& state, platform::PaperSize paper)
{
    Design();
    QTemporaryDir dir;
    platform::SetPdfFolder(dir.path());
    auto pdf = platform::QtPrinter::Pdf(paper);
    for (auto _ : state) {
        if (PrintAllSix(*pdf) != 0) state.SkipWithError("a printout failed");
    }
    platform::SetPdfFolder(QString());
}

void BM_SixPrintoutsPdf(benchmark::State& state) { SixPrintoutsPdf(state, platform::PaperSize::Letter); }
BENCHMARK(BM_SixPrintoutsPdf)->Unit(benchmark::kMillisecond);

// The same on A4 (goal: within 1.1 x of Letter, BM_SixPrintoutsPdf, same run).
void BM_SixPrintoutsPdfA4(benchmark::State& state) { SixPrintoutsPdf(state, platform::PaperSize::A4); }
BENCHMARK(BM_SixPrintoutsPdfA4)->Unit(benchmark::kMillisecond);

void BM_SixPrintoutsRecordingA4(benchmark::State& state)
{
    Design();
    for (auto _ : state) {
        platform::RecordingPrinter prn;
        prn.SetPaper(platform::PaperSize::A4);
        benchmark::DoNotOptimize(PrintAllSix(prn));
        benchmark::DoNotOptimize(prn.Pages().size());
    }
}
BENCHMARK(BM_SixPrintoutsRecordingA4)->Unit(benchmark::kMillisecond);

} // namespace
