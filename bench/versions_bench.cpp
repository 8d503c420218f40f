// The difference of two versions of the largest sample project (the
// twelve-zone large design of tests/data/samples): its base and a revision
// with a speaker deleted, a zone's spacing changed and a service price
// raised, compared as the Versions window and --compare compare them (each
// version's design read from its text, priced, its speakers laid out, its
// evenness from the session's predictions, which the window has made by
// then). Goal: under 10 ms.
// Anchor: reading the same project from its text into a record of its own
// (store::ReadRecordBytes, the store and the session left alone, so neither
// side changes what the other finds), run alternately in the same process.
// Under load the figures move; the benchmark measures and reports them
// (and says why a side failed), it asserts no time: bench_smoke fails only
// on a side that could not do its work.
//
// And the change order of the same two versions as a PDF: goal under 300 ms.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "documents/change_order.h"
#include "documents/version_difference.h"
#include "frame/capabilities.h"
#include "large_design.h"
#include "paired_cases.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "store/project_file.h"
#include "store/project_versions.h"
#include "store/store.h"

namespace {

// The sample read into the store, with a sold base and revision A.
bool SampleWithRevision(benchmark::State& state, QByteArray* bytes)
{
    if (!benchdesign::LoadCatalogue(state)) return false;
    frame::RegisterCapabilities();
    QFile f(QStringLiteral(SAMPLES_DIR "/LARGE_DESIGN.RCK"));
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the sample cannot be read");
        return false;
    }
    *bytes = f.readAll();
    QString name;
    if (!store::LoadProjectData(*bytes, QStringLiteral("LARGE_DESIGN.RCK"), name).ok()) {
        state.SkipWithError("the sample cannot be loaded");
        return false;
    }
    store::ProjectRecord& p = store::Prj();
    store::StartVersions(p, QDate(2026, 11, 2), QStringLiteral("Bid"));
    if (!store::MarkCurrentSold(p).ok() || !store::NewRevision(p, QDate(2026, 12, 15), QStringLiteral("Walls moved")).ok()) {
        state.SkipWithError("the sample's versions cannot be made");
        return false;
    }
    p.DelSpkrCount[2] = int16_t(p.DelSpkrCount[2] + 1);
    p.DelSpkrX[2][p.DelSpkrCount[2]] = 0;
    p.DelSpkrY[2][p.DelSpkrCount[2]] = 0;
    p.SubALengSpacing[3] = p.SubALengSpacing[3] + 1;
    p.OtherPrice[9] = p.OtherPrice[9] + 250.0f;
    return true;
}

void BM_DifferenceOfTwoVersions(benchmark::State& state)
{
    QByteArray bytes;
    if (!SampleWithRevision(state, &bytes)) return;
    const store::ProjectRecord project = store::Prj();
    // the predictions the window has made by the time it compares
    const auto warm = documents::CompareVersions(project, QStringLiteral("Base"), QStringLiteral("A"), true);
    if (!warm.ok() || warm->empty()) {
        state.SkipWithError(warm.ok() ? "the versions do not differ" : warm.Why().toStdString().c_str());
        return;
    }
    std::size_t changes = 0;
    store::ProjectRecord scratch = project;
    benchpair::AlternateSides(state, [&](int side) {
        if (side == 0) scratch = project;
    }, [&](int side) {
        if (side == 0) {
            const QString why = store::ReadRecordBytes(bytes, scratch);
            if (!why.isEmpty()) std::fprintf(stderr, "the anchor: %s\n", why.toLocal8Bit().constData());
            benchmark::DoNotOptimize(scratch.ZoneCount);
            return why.isEmpty();
        }
        const auto d = documents::CompareVersions(project, QStringLiteral("Base"), QStringLiteral("A"), true);
        changes = d.ok() ? d->size() : 0;
        if (!d.ok()) std::fprintf(stderr, "the difference: %s\n", d.Why().toLocal8Bit().constData());
        else if (changes == 0) std::fprintf(stderr, "the difference: the versions do not differ\n");
        benchmark::DoNotOptimize(changes);
        return d.ok() && changes > 0;
    });
    state.counters["changes"] = double(changes);
}
BENCHMARK(BM_DifferenceOfTwoVersions)->Unit(benchmark::kMillisecond);

void BM_ChangeOrderPdf(benchmark::State& state)
{
    QByteArray bytes;
    if (!SampleWithRevision(state, &bytes)) return;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        state.SkipWithError("no temporary folder for the PDF");
        return;
    }
    platform::SetPdfFolder(dir.path());
    for (auto _ : state) {
        const auto co = documents::ChangeOrderOf(store::Prj(), QStringLiteral("A"));
        if (!co.ok()) {
            state.SkipWithError(co.Why().toStdString().c_str());
            break;
        }
        auto pdf = platform::QtPrinter::Pdf();
        const auto told = documents::PrintChangeOrder(*pdf, *co, store::Prj(), QStringLiteral("LARGE_DESIGN.RCK"),
                                                      QDate(2026, 12, 15));
        if (!told.empty()) {
            for (const platform::Message& m : told) std::fprintf(stderr, "the change order: %s\n", m.text.toLocal8Bit().constData());
            state.SkipWithError("the change order could not be printed");
            break;
        }
    }
    platform::SetPdfFolder(QString());
}
BENCHMARK(BM_ChangeOrderPdf)->Unit(benchmark::kMillisecond);

} // namespace
