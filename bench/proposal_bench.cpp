// "Print Proposal" of a large design of 30 zones (every room shape, dense
// grids with deletions, a rack and the schematic) to a PDF file with its
// outline, against the same sections printed alone by their own print
// buttons, measured in the same iterations. Goals: the proposal under 1 s,
// and within 1.3 x the sections printed alone ("ratio").
#include <benchmark/benchmark.h>

#include "large_design.h"
#include "plans_design.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "arrays/sub_arrays.h"
#include "costing/pricing.h"
#include "plans/array_plans.h"
#include "platform/print_job.h"
#include "platform/ui/qt_printer.h"
#include "rack/rack_drawing.h"
#include "rack/rack_elevation.h"
#include "rack/schematic.h"
#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"
#include "paper/page_frame.h"
#include "documents/proposal.h"
#include "store/codes.h"
#include "store/shared.h"
#include "store/store.h"

namespace {


bool Design(benchmark::State& state)
{
    if (!benchdesign::LoadCatalogue(state)) return false;
    store::InitNameTables(QString());
    store::ProjectRecord& p = store::Prj();
    p = benchdesign::LargeDesign();
    testsupport::PutSampleOwner(p);
    p.ClientData[1] = "NORTHWIND LEGAL LLP";
    p.ClientData[6] = "555-0100";
    p.ClientData[8] = "HEADQUARTERS";
    p.ClientData[9] = "11/20/2026";
    p.SystemType = store::SysLarge;
    p.GenChanCt = 4;
    for (int c = 1; c <= 4; ++c) p.ChanFunction[c] = int16_t(c);
    store::Run().CurrencySymbol = "$";
    store::Run().ProjectFileName = "NORTHWIND.RCK";
    const int16_t shapes[] = {store::ShapeRect,        store::ShapeUpperLeftNotch, store::ShapeUpperRightNotch,
                              store::ShapeLowerLeftNotch, store::ShapeLowerRightNotch, store::ShapeLeftTriangle,
                              store::ShapeCore,        store::ShapeRightTriangle};
    for (int z = 1; z <= store::MaxZones; ++z) {
        benchplans::PutPlanZone(p, z, shapes[(z - 1) % 8]);
        p.ZoneChan[z] = int16_t((z - 1) % 4 + 1);      // generator channels 1 to 4
        p.ZoneAmpChan[z] = int16_t((z - 1) % 10 + 1);  // five two-channel amplifiers
        p.ZoneDescriptor[z] = QStringLiteral("Open office %1").arg(z);
    }
    store::CopyToEditBuffer();
    if (!costing::PriceEditBuffer().ok) {
        state.SkipWithError("the design could not be priced");
        return false;
    }
    return true;
}

// The sections as their own buttons print them, each its own job and file.
std::size_t PrintSectionsAlone(platform::Printer& prn)
{
    const reports::ReportSource s = reports::EditBufferReport();
    std::size_t messages = 0;
    messages += reports::PrintCostBreakdown(costing::Side::Customer, 2, s, prn).size();
    messages += reports::PrintCostBreakdown(costing::Side::Customer, 1, s, prn).size();
    messages += reports::PrintMaterialsList(2, s, prn).size();
    messages += rack::PrintRack(prn, rack::BuildRackPrintLayout(store::Wk(), store::Cat()), paper::StorePageFrame()).size();
    const rack::scheme::SchemeResult r = rack::scheme::BuildSchematic(store::Prj(), store::Cat());
    if (r.Scheme) {
        std::vector<platform::Message> frame;
        messages += platform::RunPrintJob(
                        prn, [&](platform::Printer& p) { rack::DrawSchematicPage(p, *r.Scheme, {}, frame); },
                        rack::SchematicFailure)
                        .size();
    }
    messages += plans::PrintZoningArrays(prn).size();
    return messages;
}

void BM_ProposalPdfAgainstSectionsAlone(benchmark::State& state)
{
    if (!Design(state)) return;
    QTemporaryDir dir;
    platform::SetPdfFolder(dir.path());
    auto pdf = platform::QtPrinter::Pdf();
    const documents::ProposalSource source = documents::StoreProposalSource();
    const std::size_t sections = documents::ProposalSections(source).size();
    double proposalSeconds = 0, aloneSeconds = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        const std::vector<platform::Message> msgs = documents::PrintProposal(*pdf, source);
        if (!msgs.empty()) {
            state.SkipWithError(("the proposal reported: " + msgs.front().text).toStdString().c_str());
            break;
        }
        const double proposal = double(t.nsecsElapsed()) / 1e9;
        t.start();
        if (PrintSectionsAlone(*pdf) != 0) {
            state.SkipWithError("a section printed alone failed");
            break;
        }
        aloneSeconds += double(t.nsecsElapsed()) / 1e9;
        proposalSeconds += proposal;
        state.SetIterationTime(proposal);
    }
    const double n = double(state.iterations());
    state.counters["sections"] = double(sections);
    state.counters["alone_ms"] = n > 0 ? 1000 * aloneSeconds / n : 0;
    state.counters["ratio"] = aloneSeconds > 0 ? proposalSeconds / aloneSeconds : 0;
    platform::SetPdfFolder(QString());
}
BENCHMARK(BM_ProposalPdfAgainstSectionsAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
