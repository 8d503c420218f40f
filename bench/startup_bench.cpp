// Start-up from the first step to the main window shown, with the sample
// product catalogue, the owner and defaults files and the logos in the
// program folder, the agreement accepted as soon as it shows, until the
// main window has had its first paint. Goal: well under 300 ms.
#include <benchmark/benchmark.h>
#include "support/test_paths.h"

#include "first_paint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "frame/ui/agreement_window.h"
#include "frame/ui/main_window.h"
#include "frame/ui/startup.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/user_input.h"
#include "store/catalogue_loader.h"
#include "store/data_folder.h"
#include "store/defaults_files.h"
#include "store/store.h"

namespace {

// Accepts the agreement as soon as the start-up shows it.
void AcceptAgreementWhenShown()
{
    QTimer::singleShot(0, [] {
        auto* a = platform::ExistingFormInstance<frame::AgreementWindow>();
        if (a && a->isVisible()) a->CmdAccept->click();
        else AcceptAgreementWhenShown();
    });
}

// The program folder as the build makes its own: its marker makes it the
// folder the program reads the owner and defaults files from (without it the
// program takes the user's data folder, finds no files there and starts as
// on its first start, with the Default Data window).
bool MakeProgramFolder(const QString& folder)
{
    QFile marker(QDir(folder).filePath(store::BuildFolderMarkerName()));
    if (!marker.open(QIODevice::WriteOnly)) return false;
    marker.close();
    for (const QString& name : {store::ProductDatabaseName(), QStringLiteral("BrenlowLogo.jpg"),
                                QStringLiteral("CorvaneLogoNew.jpg")}) {
        const QString from = QDir(testpaths::AppDir()).filePath(name);
        if (QFile::exists(from) && !QFile::copy(from, QDir(folder).filePath(name))) return false;
    }
    store::ResetStore();
    store::Prj().OwnerData[0] = QStringLiteral("BENCH SOUND");
    store::Prj().DefEquipMarkup = 1.25f;
    store::Prj().DefServMarkup = 1.5f;
    store::Prj().DefTap = 1;
    store::Prj().LaborMethod = 1;
    return store::WriteOwnerFile(folder) == 0 && store::WriteDefaultsFile(folder) == 0;
}

void BM_StartupToMainWindow(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!dir.isValid() || !MakeProgramFolder(dir.path())) {
        state.SkipWithError("could not set up the program folder");
        return;
    }
    platform::ScriptedDialogs dlg;
    dlg.setAutoOk(true);
    platform::ScopedDialogs use(dlg);

    benchpaint::FirstPaint paint;
    for (auto _ : state) {
        state.PauseTiming();
        platform::ResetForms();
        platform::user::ProcessEvents();
        platform::SetExitHook([] {});
        store::ResetStore();
        AcceptAgreementWhenShown();
        paint.Reset();
        state.ResumeTiming();

        const frame::StartupResult r = frame::Main(dir.path());

        // shown means put on the screen and painted: the platform window
        // exists and is visible, and the window has had its first paint
        frame::MainWindow* m = platform::ExistingFormInstance<frame::MainWindow>();
        if (r != frame::StartupResult::Running || !m || !paint.Wait(m) || !m->windowHandle() ||
            !m->windowHandle()->isVisible()) {
            state.SkipWithError("the main window was not shown");
            break;
        }
    }
    platform::ResetForms();
    platform::user::ProcessEvents();
    if (!dlg.shown.empty()) state.SetLabel("messages were shown: " + dlg.texts().join(" | ").toStdString());
}
BENCHMARK(BM_StartupToMainWindow)->Unit(benchmark::kMillisecond);

} // namespace
