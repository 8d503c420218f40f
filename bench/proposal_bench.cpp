// "Print Proposal" of a large design of 30 zones (every room shape, dense
// grids with deletions, a rack and the schematic, the zones placed on a
// floor plan, each zone's predicted-level page) to a PDF file with its
// outline, against the same sections printed alone by their own print
// buttons (the floor view, the zone plans, each zone's level page and the
// level summary among them), measured in the same iterations. Each round
// starts both from a fresh session, as the first print after the program
// starts: nothing predicted, no plan picture kept. The two alternate which
// goes first; the counters are the medians of each side's wall-clock time
// (proposal_ms, alone_ms, their "ratio") and of its process CPU time
// (proposal_cpu_ms, alone_cpu_ms, cpu_ratio). Goals: the proposal under
// 400 ms, and within 1.3 x the sections printed alone ("ratio").
#include <benchmark/benchmark.h>

#include "large_design.h"
#include "paired_cases.h"
#include "plans_design.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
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
#include "floorplan/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_scale.h"
#include "plans/floor_view_page.h"
#include "plans/level_pages.h"
#include "plans/plan_printouts.h"
#include "store/session.h"
#include "store/codes.h"
#include "store/program_settings.h"
#include "store/shared.h"
#include "store/store.h"

namespace {

// The floor plan the zones are placed on: a sheet of 48 x 30 in at
// 1/16 in = 1 ft with the 30 rooms (120 x 80 ft, six across, five down),
// a 4 ft grid over them and their names.
QString FloorSheet()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty()) return path;
    path = dir.filePath(QStringLiteral("floor.pdf"));
    QPdfWriter w(path);
    w.setPageSize(QPageSize(QSizeF(48, 30), QPageSize::Inch));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(72);
    QPainter p(&w);
    const double ft = 72.0 / 16;
    const QPointF o(72, 72);
    p.setPen(QPen(Qt::gray, 0.3));
    for (double x = 0; x <= 6 * 120; x += 4) p.drawLine(o + QPointF(x * ft, 0), o + QPointF(x * ft, 5 * 80 * ft));
    for (double y = 0; y <= 5 * 80; y += 4) p.drawLine(o + QPointF(0, y * ft), o + QPointF(6 * 120 * ft, y * ft));
    p.setPen(QPen(Qt::black, 1.5));
    for (int z = 0; z < 30; ++z) {
        const QRectF room(o + QPointF((z % 6) * 120 * ft, (z / 6) * 80 * ft), QSizeF(120 * ft, 80 * ft));
        p.drawRect(room);
        p.drawText(room.center(), QStringLiteral("OPEN OFFICE %1").arg(z + 1));
    }
    p.end();
    return path;
}

// Every zone placed on the sheet, in the project data and the edit buffer.
void PlaceZones()
{
    floorplan::PlanRecord plan;
    plan.path = FloorSheet();
    plan.sha256Hex = floorplan::HexOf(floorplan::FileSha256(plan.path));
    plan.sheetFeetPerInch = 16;
    plan.feetPerUnit = floorplan::FeetPerUnit(16, 72);
    const double ft = 72.0 / 16;
    for (int z = 1; z <= store::MaxZones; ++z)
        plan.zones[z] = floorplan::Placement{0, QPointF(72 + ((z - 1) % 6) * 120 * ft, 72 + ((z - 1) / 6) * 80 * ft), 0};
    floorplan::SetPlan(store::Prj(), plan);
    floorplan::SetPlan(store::Wk(), plan);
}

// The design; `placed`: its zones on the floor plan.
bool Design(benchmark::State& state, bool placed = true)
{
    if (!benchdesign::LoadCatalogue(state)) return false;
    store::ResetSession();  // nothing of the benchmarks before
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
    if (placed) PlaceZones();
    if (!costing::PriceEditBuffer().ok) {
        state.SkipWithError("the design could not be priced");
        return false;
    }
    return true;
}

// A fresh session (as at the program's start: nothing predicted, no plan
// picture kept) with the design priced again; false when it cannot be.
bool FreshSession()
{
    store::ResetSession();
    return costing::PriceEditBuffer().ok;
}

// The sections as their own buttons print them, each its own job and file.
std::size_t PrintSectionsAlone(platform::Printer& prn)
{
    const reports::ReportSource s = reports::EditBufferReport();
    const plans::PlanData data = plans::StorePlanData();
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
    messages += plans::PrintFloorView(prn, plans::StoreFloorViewSource(), 0).size();
    messages += plans::PrintZoningArrays(prn).size();
    for (int16_t z = 1; z <= store::MaxZones; ++z) {
        if (!plans::HasLevelPage(store::Wk(), z)) continue;
        std::vector<platform::Message> frame;
        messages += platform::RunPrintJob(
                        prn, [&](platform::Printer& p) { plans::DrawLevelPage(p, data, z, frame); },
                        plans::PlanPrintFailure)
                        .size();
        messages += frame.size();
    }
    messages += plans::PrintLevelSummary(prn, data).size();
    return messages;
}

void BM_ProposalPdfAgainstSectionsAlone(benchmark::State& state)
{
    if (!Design(state)) return;
    QTemporaryDir dir;
    platform::SetPdfFolder(dir.path());
    auto pdf = platform::QtPrinter::Pdf();
    std::size_t sections = 0, levelPages = 0, floorPages = 0;
    for (const documents::ProposalSection& sec : documents::ProposalSections(documents::StoreProposalSource())) {
        ++sections;
        levelPages += sec.kind == documents::ProposalSection::ZoneLevel;
        floorPages += sec.kind == documents::ProposalSection::FloorView;
    }
    if (levelPages == 0 || floorPages != 1) {
        state.SkipWithError("the proposal lacks its level pages or its floor view");
        return;
    }
    // wall-clock and process CPU times of each side; the plan reader's own
    // process (the floor view, the plans' underlays) is in the wall-clock only
    std::vector<double> wall[2], cpu[2];
    QElapsedTimer t;
    std::size_t round = 0;
    bool failed = false;
    for (auto _ : state) {
        const int first = int(round++ % 2);  // proposal first, then the sections first
        double proposalWall = 0;
        for (const int side : {first, 1 - first}) {
            if (!FreshSession()) {
                state.SkipWithError("the design could not be priced");
                failed = true;
                break;
            }
            const documents::ProposalSource source = documents::StoreProposalSource();
            const double c0 = benchpair::CpuSeconds();
            t.start();
            if (side == 0) {
                failed = PrintSectionsAlone(*pdf) != 0;
                if (failed) state.SkipWithError("a section printed alone failed");
            } else {
                const std::vector<platform::Message> msgs = documents::PrintProposal(*pdf, source);
                failed = !msgs.empty();
                if (failed) state.SkipWithError(("the proposal reported: " + msgs.front().text).toStdString().c_str());
            }
            const double seconds = double(t.nsecsElapsed()) / 1e9;
            cpu[side].push_back(1000 * (benchpair::CpuSeconds() - c0));
            wall[side].push_back(1000 * seconds);
            if (side == 1) proposalWall = seconds;
            if (failed) break;
        }
        if (failed) break;
        state.SetIterationTime(proposalWall);
    }
    state.counters["sections"] = double(sections);
    state.counters["level_pages"] = double(levelPages);
    const double alone = benchpair::Median(wall[0]), proposal = benchpair::Median(wall[1]);
    const double aloneCpu = benchpair::Median(cpu[0]), proposalCpu = benchpair::Median(cpu[1]);
    state.counters["proposal_ms"] = proposal;
    state.counters["alone_ms"] = alone;
    state.counters["ratio"] = alone > 0 ? proposal / alone : 0;
    state.counters["proposal_cpu_ms"] = proposalCpu;
    state.counters["alone_cpu_ms"] = aloneCpu;
    state.counters["cpu_ratio"] = aloneCpu > 0 ? proposalCpu / aloneCpu : 0;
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
    if (!Design(state, false)) return;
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
