#pragma once
// The priced large design the unit and tax benchmarks print and export, and
// the pairs they run (paired_cases.h): printouts to the recording printer
// or PDF, and the workbook.
#include <benchmark/benchmark.h>

#include "large_design.h"
#include "paired_cases.h"
#include "six_printouts_loop.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

#include "costing/money.h"
#include "costing/pricing.h"
#include "export/export_lists.h"
#include "export/sheet_rows.h"
#include "platform/money.h"
#include "platform/recording_printer.h"
#include "platform/ui/qt_printer.h"
#include "reports/report_page.h"
#include "store/store.h"

namespace benchpriced {

struct Priced {
    store::ProjectRecord wk;
    costing::CostTable t;
    bool ok = false;
};

// United States money (symbol "$", "." and ","), no tax in Default Data.
inline void UsMoneyWithoutTax()
{
    store::Run().CurrencySymbol = "$";
    costing::SetSettingsMoneyStyle(platform::UsMoneyStyle());
    costing::SetSettingsTax(std::nullopt);
    costing::ForgetMoney();
}

// The sample catalogue loaded afresh (a benchmark run before may have
// emptied the store) and the large design with the sample owner and client,
// in feet and without a tax, priced in United States money.
inline Priced PricedLargeDesign(benchmark::State& state)
{
    Priced p;
    if (!benchdesign::LoadCatalogue(state)) return p;
    UsMoneyWithoutTax();
    p.wk = benchdesign::LargeDesign();
    testsupport::PutSampleOwner(p.wk);
    p.wk.ClientData[1] = "NORTHWIND LEGAL LLP";
    p.ok = costing::ComputeCostsAndPrices(p.t, p.wk, store::Cat(), p.wk.PriceLevel).ok;
    if (!p.ok) state.SkipWithError("pricing failed");
    store::Prj() = p.wk;
    store::Wk() = p.wk;
    return p;
}

// The report source of the priced table and one side's copy of the design.
inline reports::ReportSource Source(const Priced& p, const store::ProjectRecord& wk)
{
    return reports::ReportSource{p.t, wk, store::Cat(), costing::CurrencySymbol(), wk.ClientData[1], QDate(2026, 12, 3)};
}

// Every file in `folder` removed (the PDF printer's files between rounds).
inline void EmptyFolder(const QString& folder)
{
    QDir d(folder);
    for (const QString& name : d.entryList(QDir::Files)) d.remove(name);
}

// A side's printing: `use(side)` makes the side current; `print(side, p)`
// prints it and returns true when nothing failed.
using UseSide = std::function<void(int side)>;
using PrintSide = std::function<bool(int side, platform::Printer& p)>;

// The two sides printed alternately, to a fresh recording printer each time
// or, with `pdf`, to PDF files in a temporary folder (removed between
// rounds). Counters pages_anchor, pages_case, ops_anchor and ops_case: the
// pages and drawing operations each side prints.
inline void PrintoutPair(benchmark::State& state, bool pdf, const UseSide& use, const PrintSide& print)
{
    for (int side : {0, 1}) {
        use(side);
        platform::RecordingPrinter rec;
        print(side, rec);
        state.counters[side ? "pages_case" : "pages_anchor"] = double(rec.Pages().size());
        std::size_t ops = 0;
        for (const auto& page : rec.Pages()) ops += page.size();
        state.counters[side ? "ops_case" : "ops_anchor"] = double(ops);
    }
    QTemporaryDir dir;
    platform::SetPdfFolder(dir.path());
    const std::unique_ptr<platform::QtPrinter> file = pdf ? platform::QtPrinter::Pdf() : nullptr;
    benchpair::AlternateSides(
        state, use,
        [&](int side) {
            if (file) return print(side, *file);
            platform::RecordingPrinter rec;
            const bool ok = print(side, rec);
            benchmark::DoNotOptimize(rec.Pages().size());
            return ok;
        },
        [&](int) {
            if (file) EmptyFolder(dir.path());
        });
    platform::SetPdfFolder(QString());
    use(0);
}

// The six printouts of each side's report source.
inline void SixPrintoutsPair(benchmark::State& state, bool pdf, const UseSide& use,
                             const std::function<reports::ReportSource(int side)>& source)
{
    std::optional<reports::ReportSource> src[2];
    for (int side : {0, 1}) {
        use(side);
        src[side].emplace(source(side));
    }
    PrintoutPair(state, pdf, use, [&](int side, platform::Printer& p) { return benchreports::PrintSix(*src[side], p) == 0; });
}

// The workbook of the priced table with each side's copy of the design,
// written into a temporary folder (the opener does nothing) and removed
// again outside the timing.
inline void WorkbookPair(benchmark::State& state, const Priced& p, const store::ProjectRecord (&wk)[2],
                         const UseSide& use, const QString& baseName)
{
    QTemporaryDir dir;
    exporting::ExportSettings s;
    s.folder = dir.path();
    s.baseName = baseName;
    s.open = [](const QString&) { return true; };
    QString written;
    benchpair::AlternateSides(
        state, use,
        [&](int side) {
            const exporting::ExportResult r = exporting::ExportLists(
                exporting::RowsFromCostTable(p.t, wk[side], store::Cat(), costing::CurrencySymbol()), s);
            written = r.path;
            return !r.failed && r.messages.empty();
        },
        [&](int) { QFile::remove(written); });
    use(0);
}

} // namespace benchpriced
