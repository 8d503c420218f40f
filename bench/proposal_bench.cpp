// "Print Proposal" of a large design of 30 zones (every room shape, dense
// grids with deletions, a rack and the schematic) to a PDF file with its
// outline, against the same sections printed alone by their own print
// buttons, measured in the same iterations. Goals: the proposal under 1 s,
// and within 1.3 x the sections printed alone ("ratio").
#include <benchmark/benchmark.h>

#include "large_design.h"
#include "plans_design.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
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
#include "paper/company_logo.h"
#include "paper/page_frame.h"
#include "documents/proposal.h"
#include "store/codes.h"
#include "store/program_settings.h"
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

namespace {

// The same proposal with the company logo (a 2000 x 700 pixel JPEG, read
// from the data folder's copy and scaled for the cover, then drawn on the
// cover and in every page's corner) against it without a logo, in the same
// iterations. Goal: "ratio" within 1.2.
void BM_ProposalPdfWithLogoAgainstWithout(benchmark::State& state)
{
    if (!Design(state)) return;
    QTemporaryDir dir;
    platform::SetPdfFolder(dir.path());
    const QString keepData = store::Run().DataPath;
    store::Run().DataPath = dir.path();
    store::ForgetSettings();
    QImage img(2000, 700, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x * 255 / 2000, y * 255 / 700, (x ^ y) & 255));
    QByteArray jpeg;
    {
        QBuffer buf(&jpeg);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPEG", 90);
    }
    const paper::LogoRead logo = paper::ReadLogoBytes(jpeg, "logo.jpg");
    QString why;
    if (!logo || !paper::InstallLogo(*logo, dir.path(), store::Settings(), &why)) {
        state.SkipWithError("the logo could not be installed");
        return;
    }
    auto pdf = platform::QtPrinter::Pdf();
    double withSeconds = 0, withoutSeconds = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        const documents::ProposalSource with = documents::StoreProposalSource();  // reads the logo
        if (with.logo.isNull() || !documents::PrintProposal(*pdf, with).empty()) {
            state.SkipWithError("the proposal with the logo failed");
            break;
        }
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        t.start();
        documents::ProposalSource without = documents::StoreProposalSource();
        without.logo = QImage();
        if (!documents::PrintProposal(*pdf, without).empty()) {
            state.SkipWithError("the proposal without the logo failed");
            break;
        }
        withoutSeconds += double(t.nsecsElapsed()) / 1e9;
        withSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double n = double(state.iterations());
    state.counters["without_ms"] = n > 0 ? 1000 * withoutSeconds / n : 0;
    state.counters["ratio"] = withoutSeconds > 0 ? withSeconds / withoutSeconds : 0;
    platform::SetPdfFolder(QString());
    store::Run().DataPath = keepData;
    store::ForgetSettings();
}
BENCHMARK(BM_ProposalPdfWithLogoAgainstWithout)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
