// The six printouts of the System Costs window (reseller and customer
// breakdowns, detailed and summary, and both equipment lists) for a full large
// design with every row the catalogue allows (the breakdowns take two pages),
// on the recording printer and as PDF files. Goal: all six under 1 s to PDF.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QtGlobal>

#include "costing/pricing.h"
#include "platform/qt_printer.h"
#include "platform/recording_printer.h"
#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"
#include "store/catalogue_loader.h"
#include "store/store.h"

namespace {

void EnsureApplication()
{
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "soundmask_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// Every equipment row, ten speaker models, four vented blank panels, both
// wires, hourly installation and all fifteen service lines.
void LargeDesign(store::ProjectRecord& w)
{
    w.PriceFactor = 1;
    w.PriceLevel = store::PriceDirect;
    w.EquipmentMarkup = 1.4f;
    w.SystemType = store::SysLarge;
    w.MountClass = 1;
    w.GenQty = 2;
    w.GenRow = 2;
    w.SchedulerQty = 1;
    w.MaskerQty = 2;
    w.MaskerRow = 1;
    w.MonitorQty = 1;
    w.MonitorRow = 3;
    w.AmpQty = 5;
    w.AmpRow = 6;
    w.Amp2Qty = 2;
    w.Amp2Row = 7;
    w.GenAmpQty = 1;
    w.AmpMountQty = 2;
    w.RearSupportQty = 5;
    w.SmallAmpMountQty = 1;
    w.EqualizerQty = 1;
    w.ZonePanelQty = 5;
    w.ZoneCtrlCount = 30;
    w.ZoneCtrlQty[1] = 30;
    w.ShelfQty = 1;
    w.ShelfKind = 1;
    for (int i = 1; i <= 10; ++i) w.SpkrModelTotals[i] = int16_t(40 + 7 * i);
    w.RackAccessoryQty = 4;
    for (int i = 1; i <= 4; ++i) w.BlankPanelQtyL[i] = int16_t(i);
    w.RackQty = 1;
    w.RackModel = "WRC-32";
    w.RackName = "Wall rack cabinet, 32 rack units, 19 in., steel";
    for (int k = 1; k <= 4; ++k) w.RackPrice[k] = 500.0f + 100.0f * float(k);
    w.DoorAdded = true;
    w.DoorQty = 1;
    w.DoorModel = "WRD-32";
    w.DoorName = "Locking front door for WRC-32, smoked acrylic";
    for (int k = 1; k <= 4; ++k) w.DoorPrice[k] = 150.0f + 20.0f * float(k);
    w.PowerSupplyQty = 2;
    w.TotalSpkrs = 855;
    w.ZoneCount = 30;
    w.ZoneWireLeng = 12;
    w.HomeRunLeng = 150;
    w.ZoneWireCost = 95;
    w.HomeRunWireCost = 140;
    w.LaborMethod = store::LaborPerHour;
    w.LaborSource = store::LaborBoth;
    w.InstRatePerHr = 42;
    w.InstHrsPerSpkr = 0.75f;
    w.InstPriceHrMethod = 47.25f;
    for (int i = 1; i <= 6; ++i) {
        w.LaborCost[i] = 100.0f * float(i);
        w.LaborPrice[i] = 130.0f * float(i);
    }
    for (int i = 1; i <= 9; ++i) {
        w.OtherCost[i] = 10.0f * float(i);
        w.OtherPrice[i] = 12.5f * float(i);
    }
}

struct Priced {
    store::ProjectRecord wk;
    costing::CostTable t;
};

const Priced& Design()
{
    static Priced d = [] {
        EnsureApplication();
        store::ResetStore();
        store::LoadProductData(QStringLiteral(APP_DIR));
        const QStringList owner{"Quiet Office Systems", "12 Harbor Road", "Springfield", "IL", "62701",
                                "217-555-0100", "217-555-0101"};
        for (int i = 0; i <= 6; ++i) store::Prj().OwnerData[i] = owner[i];
        store::Prj().ClientData[1] = "NORTHWIND LEGAL LLP";
        store::Prj().ClientData[9] = "11/20/2026";
        store::Run().CurrencySymbol = "$";
        Priced p;
        LargeDesign(p.wk);
        costing::ComputeCostsAndPrices(p.t, p.wk, store::Cat(), p.wk.PriceLevel);
        return p;
    }();
    return d;
}

std::size_t PrintAllSix(platform::Printer& prn)
{
    const Priced& d = Design();
    const reports::ReportSource s{d.t, d.wk, store::Cat(), "$", store::Prj().ClientData[1], QDate(2026, 12, 3)};
    std::size_t messages = 0;
    for (int16_t kind : {1, 2}) {
        messages += reports::PrintResellerList(kind, s, prn).size();
        messages += reports::PrintCustomerList(kind, s, prn).size();
        messages += reports::PrintMaterialsList(kind, s, prn).size();
    }
    return messages;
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

void BM_SixPrintoutsPdf(benchmark::State& state)
{
    Design();
    QTemporaryDir dir;
    platform::SetPdfFolder(dir.path());
    auto pdf = platform::QtPrinter::Pdf();
    for (auto _ : state) {
        if (PrintAllSix(*pdf) != 0) state.SkipWithError("a printout failed");
    }
    platform::SetPdfFolder(QString());
}
BENCHMARK(BM_SixPrintoutsPdf)->Unit(benchmark::kMillisecond);

} // namespace
