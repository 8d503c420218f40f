// The benchmark program's own main: the application object lives on main's
// stack, so it is gone (with the forms it owns, the posted deletions and the
// database connections) before the libraries' exit handlers run. An
// application object in a static is destroyed after Qt's own globals (the
// SQL driver plugins among them) and crashes the program on exit.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QStringList>

#include "first_print.h"
#include "planfile/reader/plan_reader_client.h"
#include "platform/heap.h"
#include "platform/modules.h"
#include "frame/capabilities.h"
#include "frame/ui/startup.h"
#include "platform/ui/form.h"
#include "platform/ui/user_input.h"
#include "support/test_paths.h"

int main(int argc, char** argv)
{
    // The allocator's thresholds fixed, as the program fixes them: no
    // benchmark's figure depends on the blocks the ones before it freed.
    platform::TuneHeap();
    // Without a display the windows work on the offscreen platform; under a
    // display (e.g. xvfb-run) on the real one.
    if (!frame::DisplayAvailable(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"), qgetenv("QT_QPA_PLATFORM")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the program registers first, before any project is read.
    frame::RegisterCapabilities();
    int status = 0;
    {
        QApplication app(argc, argv);
        floorplan::SetPlanReaderProgram(testpaths::AppDir() + QStringLiteral("/soundmask-plan-reader"));
        platform::SetModuleFolder(testpaths::AppDir());
        if (benchfirst::IsFirstPrintRun(argc, argv)) {
            // one print in this fresh process, for the first-print benchmark
            status = benchfirst::RunFirstPrint(argc, argv);
        } else if (benchfirst::IsThirtyZonesRun(argc, argv)) {
            status = benchfirst::WriteThirtyZones(argc, argv);
        } else {
            benchmark::Initialize(&argc, argv);
            if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }

        platform::ResetForms();
        platform::user::ProcessEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& name : QSqlDatabase::connectionNames()) QSqlDatabase::removeDatabase(name);
    }
    return status;
}
