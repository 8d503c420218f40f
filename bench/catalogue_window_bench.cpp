// The Product Catalogue window with the full sample catalogue: opening it
// from the menu's routine to its first paint (goal: under 50 ms), and the
// import of the workbook it exports (goal: under 100 ms). Anchors in the
// same run: an empty window of the same size opened and painted, the
// catalogue load at start-up (BM_LoadSampleCatalogue) and the plain read of
// the workbook without the checks.
//
// The refusal of hostile workbooks (goal: well under a second, against an
// unbounded read of 203 s): a sheet of a million rows, and four sheets that
// unpack to 60 MB each. Anchor in the same run: the import of the normal
// exported workbook (BM_CatalogueWorkbookImport).
#include <benchmark/benchmark.h>
#include "support/test_paths.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "catalogue/catalogue_save.h"
#include "catalogue/catalogue_workbook.h"
#include "export/xlsx_file_reader.h"
#include "catalogue/ui/catalogue_window.h"
#include "catalogue/hostile_workbook.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/user_input.h"
#include "store/catalogue_loader.h"
#include "store/store.h"

namespace {

bool LoadCatalogue(benchmark::State& state)
{
    store::ResetStore();
    store::Run().AppPath = testpaths::AppDir();
    const store::CatalogueLoadResult r = store::LoadProductData(testpaths::AppDir());
    if (!r.ok) state.SkipWithError(("catalogue load failed: " + r.description).toStdString().c_str());
    return r.ok;
}

// Shows the window the way the menu does, lets Qt lay it out and paints it.
template <class OpenFn>
void OpenAndPaint(benchmark::State& state, OpenFn open)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs the widget application");
        return;
    }
    platform::ScriptedDialogs dlg;
    platform::ScopedDialogs use(dlg);
    platform::SetExitHook([] {});
    for (auto _ : state) {
        platform::Form* w = open();
        platform::user::ProcessEvents();
        w->repaint();  // the first paint, whatever the platform did already
        state.PauseTiming();
        w->Unload();
        platform::ResetForms();
        platform::user::ProcessEvents();
        state.ResumeTiming();
    }
}

void BM_CatalogueWindowOpen(benchmark::State& state)
{
    if (!LoadCatalogue(state)) return;
    OpenAndPaint(state, [] {
        frame::OpenCatalogueWindow();
        return static_cast<platform::Form*>(platform::ExistingFormInstance<frame::CatalogueWindow>());
    });
}
BENCHMARK(BM_CatalogueWindowOpen)->Unit(benchmark::kMillisecond);

// Anchor: an empty window of the same size, opened and painted.
class EmptyWindow : public platform::Form {};
void BM_AnchorEmptyWindowOpen(benchmark::State& state)
{
    OpenAndPaint(state, [] {
        auto* w = platform::FormInstance<EmptyWindow>();
        platform::ShowFormCentred(*w, frame::CatalogueWindow::WidthTw, frame::CatalogueWindow::HeightTw);
        return static_cast<platform::Form*>(w);
    });
}
BENCHMARK(BM_AnchorEmptyWindowOpen)->Unit(benchmark::kMillisecond);

struct ExportedWorkbook {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("catalogue.xlsx"));
    bool ok = catalogue::ExportCatalogueWorkbook(catalogue::CurrentCatalogue(), path).isEmpty();
};

void BM_CatalogueWorkbookImport(benchmark::State& state)
{
    if (!LoadCatalogue(state)) return;
    ExportedWorkbook book;
    if (!book.ok) {
        state.SkipWithError("export failed");
        return;
    }
    const catalogue::CatalogueData current = catalogue::CurrentCatalogue();
    for (auto _ : state) {
        const catalogue::ImportResult r = catalogue::ReadCatalogueWorkbook(book.path, current);
        if (!r.ok || !r.noChange()) {
            state.SkipWithError(r.message.text.toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(r.data.cat.AmpRows);
    }
}
BENCHMARK(BM_CatalogueWorkbookImport)->Unit(benchmark::kMillisecond);

// Anchor: the same workbook read by the reader alone, without the checks.
void BM_AnchorWorkbookRead(benchmark::State& state)
{
    if (!LoadCatalogue(state)) return;
    ExportedWorkbook book;
    for (auto _ : state) {
        const exporting::XlsxRead b = exporting::ReadXlsxFile(book.path);
        benchmark::DoNotOptimize(b->sheets.size());
    }
}
BENCHMARK(BM_AnchorWorkbookRead)->Unit(benchmark::kMillisecond);

// A hostile workbook refused: the exported workbook with sheets replaced.
void HostileRefusal(benchmark::State& state, const std::map<QString, hostile::GeneratedSheet>& replace)
{
    if (!LoadCatalogue(state)) return;
    ExportedWorkbook book;
    const QString path = book.dir.filePath(QStringLiteral("hostile.xlsx"));
    if (!book.ok || !hostile::Write(book.path, path, replace)) {
        state.SkipWithError("the hostile workbook could not be made");
        return;
    }
    const catalogue::CatalogueData current = catalogue::CurrentCatalogue();
    for (auto _ : state) {
        const catalogue::ImportResult r = catalogue::ReadCatalogueWorkbook(path, current);
        if (r.ok) {
            state.SkipWithError("the hostile workbook was taken");
            break;
        }
        benchmark::DoNotOptimize(r.message.text.size());
    }
}

void BM_HostileWorkbookMillionRowsRefused(benchmark::State& state)
{
    HostileRefusal(state, {{QStringLiteral("xl/worksheets/sheet2.xml"), {hostile::ValueRow, 1000000}}});
}
BENCHMARK(BM_HostileWorkbookMillionRowsRefused)->Unit(benchmark::kMillisecond);

void BM_HostileWorkbookFourSheetsOf60MBRefused(benchmark::State& state)
{
    const hostile::GeneratedSheet blank60{hostile::BlankRow, 510000};
    HostileRefusal(state, {{QStringLiteral("xl/worksheets/sheet1.xml"), blank60},
                           {QStringLiteral("xl/worksheets/sheet2.xml"), blank60},
                           {QStringLiteral("xl/worksheets/sheet3.xml"), blank60},
                           {QStringLiteral("xl/worksheets/sheet4.xml"), blank60}});
}
BENCHMARK(BM_HostileWorkbookFourSheetsOf60MBRefused)->Unit(benchmark::kMillisecond);

// Rows past the table within the byte limit: read until the first value
// outside, then refused.
void BM_HostileWorkbookRowsPastTheTableRefused(benchmark::State& state)
{
    HostileRefusal(state, {{QStringLiteral("xl/worksheets/sheet2.xml"), {hostile::ValueRow, 50000}}});
}
BENCHMARK(BM_HostileWorkbookRowsPastTheTableRefused)->Unit(benchmark::kMillisecond);

void BM_CatalogueWorkbookExport(benchmark::State& state)
{
    if (!LoadCatalogue(state)) return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("catalogue.xlsx"));
    const catalogue::CatalogueData current = catalogue::CurrentCatalogue();
    for (auto _ : state) benchmark::DoNotOptimize(catalogue::ExportCatalogueWorkbook(current, path));
}
BENCHMARK(BM_CatalogueWorkbookExport)->Unit(benchmark::kMillisecond);

} // namespace
