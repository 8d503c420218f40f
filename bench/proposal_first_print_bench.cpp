// "Print Proposal" of the 30-zone design with its floor plan, floor view and
// level pages as the first print after the program starts, against the
// same sections printed alone as the first print of a program: each sample
// is a fresh process (nothing predicted, no plan picture, no font, image
// plugin or module loaded yet), the two sides alternate, and each process
// times its one print, from asking for the proposal's texts to the last
// file written (the plan reader's own process counts in the wall-clock
// time). Counters: the medians of each side's wall-clock time
// (proposal_ms, alone_ms, "ratio") and of its process CPU time
// (proposal_cpu_ms, alone_cpu_ms, cpu_ratio). Goals: the proposal under
// 400 ms, within 1.3 x the sections printed alone.
#include <benchmark/benchmark.h>

#include "smoke.h"

#include "first_print.h"
#include "paired_cases.h"
#include "proposal_design.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

#include "documents/proposal.h"
#include "platform/ui/qt_printer.h"

namespace benchfirst {

bool IsFirstPrintRun(int argc, char** argv) { return argc >= 2 && std::strcmp(argv[1], "--first-print") == 0; }

int RunFirstPrint(int argc, char** argv)
{
    auto fail = [](const std::string& why) {
        std::fprintf(stderr, "first print: %s\n", why.c_str());
        return 1;
    };
    if (argc != 5) return fail("usage: --first-print proposal|sections <sheet.pdf> <folder>");
    const bool proposal = std::strcmp(argv[2], "proposal") == 0;
    if (!proposal && std::strcmp(argv[2], "sections") != 0) return fail("proposal or sections");
    const QString sheet = QFile::decodeName(argv[3]), folder = QFile::decodeName(argv[4]);
    if (const std::string why = benchproposal::MakeDesign(sheet); !why.empty()) return fail(why);
    int levelPages = 0, floorPages = 0;
    for (const documents::ProposalSection& sec : documents::ProposalSections(documents::StoreProposalSource())) {
        levelPages += sec.kind == documents::ProposalSection::ZoneLevel;
        floorPages += sec.kind == documents::ProposalSection::FloorView;
    }
    if (levelPages == 0 || floorPages != 1) return fail("the proposal lacks its level pages or its floor view");
    platform::SetPdfFolder(folder);
    auto pdf = platform::QtPrinter::Pdf();

    QElapsedTimer t;
    const double c0 = benchpair::CpuSeconds();
    t.start();
    std::size_t messages = 0;
    if (proposal) messages = documents::PrintProposal(*pdf, documents::StoreProposalSource()).size();
    else messages = benchproposal::PrintSectionsAlone(*pdf);
    const double wallMs = double(t.nsecsElapsed()) / 1e6;
    const double cpuMs = 1000 * (benchpair::CpuSeconds() - c0);
    if (messages != 0) return fail("the print gave a message");
    const QStringList made = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    if (made.isEmpty() || (proposal && made.size() != 1)) return fail("the print wrote no PDF file");
    std::printf("%.3f %.3f\n", wallMs, cpuMs);
    return 0;
}

bool IsThirtyZonesRun(int argc, char** argv) { return argc >= 2 && std::strcmp(argv[1], "--thirty-zones") == 0; }

int WriteThirtyZones(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: --thirty-zones <folder>\n");
        return 1;
    }
    if (const std::string why = benchproposal::SaveThirtyZones(QDir(QFile::decodeName(argv[2]))); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    return 0;
}

} // namespace benchfirst

namespace {

// One print in a fresh process: its wall-clock and CPU ms, false on a failure.
bool FirstPrint(const char* what, const QString& sheet, double* wallMs, double* cpuMs, std::string* why)
{
    QTemporaryDir out;
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--first-print"), QLatin1String(what), sheet, out.path()});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = std::string(what) + ": " + p.readAllStandardError().trimmed().toStdString();
        return false;
    }
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    bool ok1 = false, ok2 = false;
    if (f.size() == 2) {
        *wallMs = f[0].toDouble(&ok1);
        *cpuMs = f[1].toDouble(&ok2);
    }
    if (!ok1 || !ok2) *why = std::string(what) + ": no figures";
    return ok1 && ok2;
}

void BM_ProposalFirstPrintInFreshProcess(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("floor.pdf"));
    if (!benchproposal::WriteFloorSheet(sheet)) {
        state.SkipWithError("the floor sheet could not be written");
        return;
    }
    std::vector<double> wall[2], cpu[2];
    std::size_t round = 0;
    for (auto _ : state) {
        const int first = int(round++ % 2);  // the sections first, then the proposal first
        double proposalWall = 0;
        for (const int side : {first, 1 - first}) {
            double w = 0, c = 0;
            std::string why;
            if (!FirstPrint(side ? "proposal" : "sections", sheet, &w, &c, &why)) {
                state.SkipWithError(why.c_str());
                return;
            }
            wall[side].push_back(w);
            cpu[side].push_back(c);
            if (side == 1) proposalWall = w;
        }
        state.SetIterationTime(proposalWall / 1000);
    }
    const double alone = benchpair::Median(wall[0]), proposal = benchpair::Median(wall[1]);
    const double aloneCpu = benchpair::Median(cpu[0]), proposalCpu = benchpair::Median(cpu[1]);
    state.counters["proposal_ms"] = proposal;
    state.counters["alone_ms"] = alone;
    state.counters["ratio"] = alone > 0 ? proposal / alone : 0;
    state.counters["proposal_cpu_ms"] = proposalCpu;
    state.counters["alone_cpu_ms"] = aloneCpu;
    state.counters["cpu_ratio"] = aloneCpu > 0 ? proposalCpu / aloneCpu : 0;
}
// Each iteration is two processes: a few rounds give the medians.
BENCHMARK(BM_ProposalFirstPrintInFreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(benchsmoke::Rounds(5));

} // namespace
