#pragma once
// Designs, owner data and golden files for the printed breakdowns and
// equipment lists.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "costing/cost_lists.h"
#include "costing/cost_table.h"
#include "costing/pricing.h"
#include "platform/recording_printer.h"
#include "reports/report_page.h"
#include "store/catalogue_loader.h"
#include "store/store.h"
#include "support/golden.h"
#include "support/test_designs.h"

// Texts in failure output as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace reports_test {

inline const QDate PrintDay(2026, 12, 3);

// Compares with tests/data/reports/<name>.txt; with UPDATE_GOLDEN=1 in the
// environment the file is written instead.
inline void ExpectGolden(const QString& transcript, const QString& name)
{
    testsupport::ExpectGoldenText(transcript, QStringLiteral("reports/") + name + QStringLiteral(".txt"));
}

// The store with the sample catalogue of the program folder, the owner and a
// project with a design date and a file name.
inline bool SetUpStore()
{
    if (!testsupport::LoadProgramCatalogue()) return false;
    testsupport::PutSampleOwner(store::Prj());
    store::Prj().ClientData[1] = QStringLiteral("NORTHWIND LEGAL LLP");
    store::Prj().ClientData[9] = QStringLiteral("11/20/2026");
    store::Run().ProjectFileName = QStringLiteral("NORTHWIND.RCK");
    store::Run().CurrencySymbol = QStringLiteral("$");
    return true;
}

// A full large system in a rack: generator, scheduler, monitor panel, two
// amplifier models with mounts and rear supports, equalizer, zone panels and
// controls, three speaker models, rack hardware, vented blank panels, rack
// cabinet and door, both wires, hourly installation and ten service lines.
inline void FullLargeDesign(store::ProjectRecord& w)
{
    w.PriceFactor = 1;
    w.PriceLevel = store::PriceDirect;
    w.EquipmentMarkup = 1.4f;
    w.SystemType = store::SysLarge;
    w.MountClass = 1;
    w.GenQty = 1;
    w.GenRow = 2;
    w.SchedulerQty = 1;
    w.MonitorQty = 1;
    w.MonitorRow = 3;
    w.AmpQty = 3;
    w.AmpRow = 6;
    w.Amp2Qty = 2;
    w.Amp2Row = 7;
    w.AmpMountQty = 2;
    w.RearSupportQty = 3;
    w.EqualizerQty = 1;
    w.ZonePanelQty = 2;
    w.ZoneCtrlCount = 8;
    w.ZoneCtrlQty[1] = 8;
    w.SpkrModelTotals[2] = 4;
    w.SpkrModelTotals[5] = 120;
    w.SpkrModelTotals[7] = 14;
    w.RackAccessoryQty = 3;
    w.BlankPanelQtyL[1] = 2;
    w.BlankPanelQtyL[2] = 1;
    testsupport::PutRackAndDoor(w, 24, {860.00f, 473.00f, 645.00f, 731.00f}, {240.00f, 132.00f, 180.00f, 204.00f});
    w.TotalSpkrs = 138;
    w.ZoneCount = 8;
    w.ZoneWireLeng = 12;
    w.HomeRunLeng = 150;
    w.ZoneWireCost = 95;
    w.HomeRunWireCost = 140;
    w.LaborMethod = store::LaborPerHour;
    w.LaborSource = store::LaborBoth;
    w.InstRatePerHr = 42;
    w.InstHrsPerSpkr = 0.75f;
    w.InstPriceHrMethod = 47.25f;
    w.LaborCost[store::LaborDesign] = 640;
    w.LaborPrice[store::LaborDesign] = 960;
    w.LaborCost[store::LaborSubcontract] = 2200;
    w.LaborPrice[store::LaborSubcontract] = 2860;
    w.LaborCost[store::LaborEqualization] = 480;
    w.LaborPrice[store::LaborEqualization] = 720;
    w.LaborCost[store::LaborTravel] = 160;
    w.LaborPrice[store::LaborTravel] = 200;
    w.LaborCost[store::LaborPerDiem] = 225;
    w.LaborPrice[store::LaborPerDiem] = 270;
    w.OtherCost[store::OtherCleanup] = 150;
    w.OtherPrice[store::OtherCleanup] = 210;
    w.OtherCost[store::OtherConsultant] = 400;
    w.OtherPrice[store::OtherConsultant] = 520;
    w.OtherCost[store::OtherFreight] = 185.5f;
    w.OtherPrice[store::OtherFreight] = 222.6f;
    w.OtherCost[store::OtherTaxes] = 612.37f;
    w.OtherPrice[store::OtherTaxes] = 612.37f;
    w.OtherCost[store::OtherRental] = 300;
    w.OtherPrice[store::OtherRental] = 390;
}

// A design and its pricing, as the System Costs window leaves them.
struct PricedDesign {
    store::ProjectRecord wk;
    costing::CostTable t;

    void Price()
    {
        const costing::PricingResult r = costing::ComputeCostsAndPrices(t, wk, store::Cat(), wk.PriceLevel);
        ASSERT_TRUE(r.ok);
    }
    reports::ReportSource Source() const
    {
        return {t, wk, store::Cat(), store::Run().CurrencySymbol, store::Prj().ClientData[1], PrintDay};
    }
};

// A recording printer that also counts every attempt to end the document,
// the failed ones too.
class CountingPrinter : public platform::RecordingPrinter {
public:
    int endDocAttempts = 0;

protected:
    void DoEndDoc() override
    {
        ++endDocAttempts;
        platform::RecordingPrinter::DoEndDoc();
    }
};

} // namespace reports_test
