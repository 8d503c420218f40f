// The Floor Plan window as the user meets it: the real window on the
// offscreen platform, a fresh session each round (the plan opened again, no
// tile, no overview, nothing of its rooms found before).
//
// The first click inside a room: the ARCH D sheet of offices at 1/8 in =
// 1 ft (tests/support/arch_d_sheet.h) with its scale set; the window opened
// on it, left until it is idle as a user looks at the sheet (its view sharp
// and the page made ready for clicks off the window's thread: ready_ms, from
// the window's opening), Take Rooms pressed, then one click inside office
// 197; timed from the click until the room's outline is drawn and its
// question asked (answered No). Goal: under 100 ms. Beside it the same click
// made at once after the window opened (nothing ready yet: the click draws
// round itself), and the longest stall of the window's thread during the
// click (stall_ms: the longest gap between two turns of its event loop).
//
// A sheet sharpening and a zoom rendering: the ARCH D sheet of 10,693 paths
// (a ceiling grid over 60 offices) opened in the window, timed from the
// window's opening until its view is sharp (every tile of the view drawn
// and shown); then, the fitted view sharp, two quarter-octave wheel steps in
// at the sheet's middle (tiles not drawn yet), timed until sharp again.
// Goals: sharp under 0.5 s; the longest stall of the window's thread while
// it sharpens (stall_ms) under 16 ms.
//
// Every figure is wall time (UseManualTime: the time set by the round). The
// window is made and shown once before the rounds: its first use (fonts,
// style) is the program's start-up (first_window_bench), not the plan's.
#include <benchmark/benchmark.h>

#include "smoke.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "floorplan/pdf_rooms.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_scale.h"
#include "floorplan/plan_view.h"
#include "floorplan/room_taking.h"
#include "floorplan/ui/floor_plan_window.h"
#include "plans_design.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/user_input.h"
#include "store/session.h"
#include "store/store.h"
#include "support/arch_d_sheet.h"

namespace {

using floorplan::FloorPlanWindow;
namespace user = platform::user;

// The longest gap between two turns of the window thread's event loop while
// it lives (a zero timer runs once a turn).
class StallProbe {
public:
    StallProbe()
    {
        beat_.setInterval(0);
        QObject::connect(&beat_, &QTimer::timeout, [this] { tick(); });
        since_.start();
        beat_.start();
    }
    void Restart()
    {
        longest_ = 0;
        since_.start();
    }
    double LongestMs() const { return std::max(longest_, since_.nsecsElapsed() / 1e6); }

private:
    void tick()
    {
        longest_ = std::max(longest_, since_.nsecsElapsed() / 1e6);
        since_.start();
    }
    QTimer beat_;
    QElapsedTimer since_;
    double longest_ = 0;
};

// Runs the event loop until `done` holds (true) or `ms` have passed.
bool RunUntil(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A fresh session with the benchmarks' large design and `sheet` as its plan
// at 1/8 in = 1 ft (the window not open yet).
void FreshProject(const QString& sheet)
{
    platform::ResetForms();
    benchplans::LargeDesign();
    floorplan::PlanRecord p;
    p.path = sheet;
    p.sha256Hex = floorplan::HexOf(floorplan::FileSha256(sheet));
    p.sheetFeetPerInch = 8;
    p.feetPerUnit = floorplan::FeetPerUnit(8, 72);
    floorplan::SetPlan(store::Prj(), p);
    floorplan::SetPlan(store::Wk(), p);
    store::ResetSession();
    user::ProcessEvents();
}

// The Floor Plan window opened for zone 1.
FloorPlanWindow* OpenWindow()
{
    floorplan::FloorPlanCaller caller;
    caller.zone = 1;
    return floorplan::OpenFloorPlanWindow(caller);
}

void Close()
{
    platform::ResetForms();
    user::ProcessEvents();
    store::ResetSession();
}

// The window made and shown once before the rounds (not timed): the fonts,
// style and widgets' first use are the program's start-up, not the plan's.
void WarmUp(const QString& sheet)
{
    FreshProject(sheet);
    OpenWindow();
    RunUntil([] { return false; }, 300);
    Close();
}

// `waitReady`: the window left until it is idle before the click.
void FirstClick(benchmark::State& state, bool waitReady)
{
    platform::ScriptedDialogs dlg;
    QString unexpected;
    dlg.onUnexpected = [&](const QString& what) { unexpected = what; };
    platform::ScopedDialogs use(dlg);
    const QString sheet = testsupport::ArchDOfficesSheet();
    const QPointF click = testsupport::ArchDOfficeClick(6, 7);
    double readyMs = 0, stall = 0;
    WarmUp(sheet);
    for (auto _ : state) {
        FreshProject(sheet);
        QElapsedTimer opened;
        opened.start();
        FloorPlanWindow* w = OpenWindow();
        if (waitReady && !RunUntil([w] { return w->Sharp() && !w->PreparingRooms(); })) {
            state.SkipWithError("the window did not become idle");
            break;
        }
        readyMs = std::max(readyMs, opened.nsecsElapsed() / 1e6);
        user::Click(w->CmdTakeRooms);
        dlg.answer(platform::Answer::No, QStringLiteral("OFFICE 197"));
        StallProbe probe;
        QElapsedTimer t;
        t.start();
        const bool clicked = user::ClickPictureAt(w->PicPlan, click.x(), click.y());
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        stall = std::max(stall, probe.LongestMs());
        if (!clicked || !dlg.allUsed() || !unexpected.isEmpty()) {
            state.SkipWithError(("the room was not found and asked: " + w->LabNote->text() + " " + unexpected)
                                    .toStdString()
                                    .c_str());
            break;
        }
        Close();
    }
    Close();
    if (waitReady) state.counters["ready_ms"] = readyMs;
    state.counters["stall_ms"] = stall;
}
void BM_PlanWindowFirstClickInsideARoom(benchmark::State& state) { FirstClick(state, true); }
BENCHMARK(BM_PlanWindowFirstClickInsideARoom)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(benchsmoke::Rounds(3));
void BM_PlanWindowClickAtOnceAfterOpening(benchmark::State& state) { FirstClick(state, false); }
BENCHMARK(BM_PlanWindowClickAtOnceAfterOpening)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(benchsmoke::Rounds(3));

// `zoomSteps` quarter-octave wheel steps in from the fitted view (0: the
// fitted view itself), timed until sharp.
void Sharpen(benchmark::State& state, int zoomSteps)
{
    const QString sheet = testsupport::ArchDGridSheet();
    double stall = 0;
    QSize view;
    WarmUp(sheet);
    for (auto _ : state) {
        FreshProject(sheet);
        QElapsedTimer t;
        t.start();
        StallProbe probe;
        FloorPlanWindow* w = OpenWindow();
        if (zoomSteps != 0) {
            if (!RunUntil([w] { return w->Sharp(); })) {
                state.SkipWithError("the fitted view did not become sharp");
                break;
            }
            const QRectF v = w->Visible();
            probe.Restart();
            t.start();
            user::WheelAt(w->PicPlan, v.center().x(), v.center().y(), zoomSteps);
        }
        if (!RunUntil([w] { return w->Sharp(); })) {
            state.SkipWithError("the view did not become sharp");
            break;
        }
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        stall = std::max(stall, probe.LongestMs());
        view = w->PicPlan->size();
        Close();
    }
    Close();
    state.counters["stall_ms"] = stall;
    state.counters["view_px"] = double(view.width()) * view.height();
}
void BM_PlanWindowOpensSharp(benchmark::State& state) { Sharpen(state, 0); }
BENCHMARK(BM_PlanWindowOpensSharp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(benchsmoke::Rounds(3));
void BM_PlanWindowZoomSharpens(benchmark::State& state) { Sharpen(state, 2); }
BENCHMARK(BM_PlanWindowZoomSharpens)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(benchsmoke::Rounds(3));

}  // namespace
