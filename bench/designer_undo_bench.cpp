// Undo of one deletion in the array designer: the zone put back from the
// undo history, laid out again with its stored deletions, the results, the
// model and the plan drawn again on the room picture, the events processed.
// Goal: under 16 ms. The anchor, in the same run: the deletion itself (a
// click on a speaker of the same plan, its mark drawn).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "designer_zone.h"

#include "arrays/plan_geometry.h"
#include "arrays/ui/designer_link.h"
#include "arrays/ui/designer_window.h"
#include "arrays/ui/history_panel.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/user_input.h"
#include "store/store.h"

namespace {

constexpr int Zone = 1;

// The designer open on the stored zone of 110 speakers with 10 deletions.
struct OpenDesigner {
    platform::ScriptedDialogs dlg;
    platform::ScopedDialogs use{dlg};
    arrays::SpkrArrayWindow designer;
    QPointF speaker;  // a speaker away from the stored deletions

    OpenDesigner()
    {
        benchdesign::StoredDesignerZone(Zone);
        benchdesign::OpenFromZoning(designer, Zone);
        for (std::size_t k = 0; k < designer.Plan.items.size(); ++k) {
            if (!designer.Plan.isSymbol(k) || designer.Plan.items[k].y1 < 40) continue;
            speaker = QPointF(designer.Plan.items[k].x1, designer.Plan.items[k].y1);
            break;
        }
    }
    ~OpenDesigner()
    {
        designer.Unload();
        platform::ResetForms();
    }
    bool deleteOne()
    {
        const int16_t before = store::Wk().ZoneArraySpkrs[Zone];
        platform::user::MouseDownAt(designer.PicRoom, speaker.x(), speaker.y());
        QCoreApplication::processEvents();
        return store::Wk().ZoneArraySpkrs[Zone] == before - 1;
    }
    bool undoOne()
    {
        const int16_t before = store::Wk().ZoneArraySpkrs[Zone];
        platform::user::Click(designer.History->Undo);
        QCoreApplication::processEvents();
        return store::Wk().ZoneArraySpkrs[Zone] == before + 1;
    }
};

void UndoOneDeletion(benchmark::State& state)
{
    OpenDesigner o;
    for (auto _ : state) {
        state.PauseTiming();
        const bool deleted = o.deleteOne();
        state.ResumeTiming();
        if (!deleted || !o.undoOne()) {
            state.SkipWithError("the deletion was not undone");
            break;
        }
    }
}
BENCHMARK(UndoOneDeletion)->Unit(benchmark::kMillisecond);

// The anchor: the deletion itself.
void DeleteOneSpeaker(benchmark::State& state)
{
    OpenDesigner o;
    for (auto _ : state) {
        if (!o.deleteOne()) {
            state.SkipWithError("the speaker was not deleted");
            break;
        }
        state.PauseTiming();
        const bool undone = o.undoOne();
        state.ResumeTiming();
        if (!undone) {
            state.SkipWithError("the deletion was not undone");
            break;
        }
    }
}
BENCHMARK(DeleteOneSpeaker)->Unit(benchmark::kMillisecond);

} // namespace
