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

#include "paired_cases.h"
#include "proposal_design.h"

#include <QBuffer>
#include <QImage>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "costing/pricing.h"
#include "documents/proposal.h"
#include "paper/company_logo.h"
#include "platform/ui/qt_printer.h"
#include "store/program_settings.h"
#include "store/session.h"
#include "store/store.h"

namespace {

// The floor plan the zones are placed on (benchproposal::WriteFloorSheet),
// written once for the run.
QString FloorSheet()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty()) return path;
    const QString made = dir.filePath(QStringLiteral("floor.pdf"));
    if (benchproposal::WriteFloorSheet(made)) path = made;
    return path;
}

// The design (benchproposal::MakeDesign); `placed`: its zones on the floor
// plan.
bool Design(benchmark::State& state, bool placed = true)
{
    QString sheet;
    if (placed) {
        sheet = FloorSheet();
        if (sheet.isEmpty()) {
            state.SkipWithError("the floor sheet could not be written");
            return false;
        }
    }
    if (const std::string why = benchproposal::MakeDesign(sheet); !why.empty()) {
        state.SkipWithError(why.c_str());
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

using benchproposal::PrintSectionsAlone;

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
