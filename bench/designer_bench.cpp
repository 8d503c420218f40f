// Opening the array designer on a stored zone of 120 speakers with ten
// stored deletions: activation (edit buffer copy, lists, conditions), the
// layout, the plan drawn on the room picture and the deletions marked.
// Goal: under 50 ms.
#include <benchmark/benchmark.h>

#include "arrays/designer_link.h"
#include "arrays/designer_window.h"
#include "platform/form.h"
#include "platform/scripted_dialogs.h"
#include "store/store.h"

namespace {

void OpenStoredZone(benchmark::State& state)
{
    store::ResetStore();
    auto& p = store::Prj();
    const int z = 1;
    p.SystemType = store::SysLarge;
    p.ProjectTap = 1;
    p.DefTap = 1;
    p.ZoneWireLeng = 10;
    p.ZoneChan[z] = 1;
    p.ChanFunction[1] = 1;
    p.ZoneSpkrLocation[z] = store::LocUnderFloor;
    p.ZoneCavity[z] = store::Cavity12OrMore;
    p.ZoneSpkrModel[z] = store::ModelMasking;
    p.RoomShape[z] = store::ShapeRect;
    p.RoomLeng[z] = 192;  // 12 x 10 speakers at 16 ft
    p.RoomWidth[z] = 160;
    p.ZoneSpkrCount[z] = 110;
    p.ZoneArraySpkrs[z] = 110;
    p.DelSpkrCount[z] = 10;
    for (int k = 1; k <= 10; ++k) {
        p.DelSpkrX[z][k] = 8.3f + 16 * (k - 1);
        p.DelSpkrY[z][k] = 8.2f;
    }
    platform::ScriptedDialogs dlg;
    platform::ScopedDialogs use(dlg);
    arrays::SpkrArrayWindow designer;
    auto& h = store::St().Handoff;
    h.CurZone = z;
    h.ArrayCaller = store::CallerZoning;
    for (auto _ : state) {
        h.ArrayReturn = -1;
        platform::ShowFormCentred(designer, arrays::DesignerWidthTwips, arrays::DesignerHeightTwips);
        if (store::Wk().ZoneArraySpkrs[z] != 110) state.SkipWithError("the stored deletions were not applied");
        designer.Hide();
    }
    designer.Unload();
    platform::ResetForms();
}
BENCHMARK(OpenStoredZone)->Unit(benchmark::kMillisecond);

} // namespace
