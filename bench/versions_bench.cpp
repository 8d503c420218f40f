// The difference of two versions of the largest sample project (the
// twelve-zone large design of tests/data/samples): its base and a revision
// with a speaker deleted, a zone's spacing changed and a service price
// raised, compared as the Versions window and --compare compare them (each
// version's design read from its text, priced, its speakers laid out, its
// evenness from the session's predictions, which the window has made by
// then). Goal: under 10 ms.
// Anchor: reading the same project from its text (store::LoadProjectData),
// run alternately in the same process.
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
    if (store::LoadProjectData(*bytes, QStringLiteral("LARGE_DESIGN.RCK"), name).Failed != 0) {
        state.SkipWithError("the sample cannot be loaded");
        return false;
    }
    store::ProjectRecord& p = store::Prj();
    store::StartVersions(p, QDate(2026, 11, 2), QStringLiteral("Bid"));
    store::MarkCurrentSold(p);
    store::NewRevision(p, QDate(2026, 12, 15), QStringLiteral("Walls moved"));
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
    benchpair::AlternateSides(state, [](int) {}, [&](int side) {
        if (side == 0) {
            QString name;
            const bool ok = store::LoadProjectData(bytes, QStringLiteral("LARGE_DESIGN.RCK"), name).Failed == 0;
            store::Prj() = project;
            return ok;
        }
        const auto d = documents::CompareVersions(project, QStringLiteral("Base"), QStringLiteral("A"), true);
        changes = d.ok() ? d->size() : 0;
        if (!d.ok()) std::fprintf(stderr, "%s\n", d.Why().toLocal8Bit().constData());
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
    platform::SetPdfFolder(dir.path());
    for (auto _ : state) {
        const auto co = documents::ChangeOrderOf(store::Prj(), QStringLiteral("A"));
        if (!co.ok()) {
            state.SkipWithError(co.Why().toStdString().c_str());
            break;
        }
        auto pdf = platform::QtPrinter::Pdf();
        if (!documents::PrintChangeOrder(*pdf, *co, store::Prj(), QStringLiteral("LARGE_DESIGN.RCK"),
                                         QDate(2026, 12, 15))
                 .empty()) {
            state.SkipWithError("the change order could not be printed");
            break;
        }
    }
    platform::SetPdfFolder(QString());
}
BENCHMARK(BM_ChangeOrderPdf)->Unit(benchmark::kMillisecond);

} // namespace
