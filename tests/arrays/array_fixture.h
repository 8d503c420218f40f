#pragma once
// A fresh store and designer state for the array rule tests, and zones of
// each room shape with their conditions.
#include <QString>
#include <ostream>

#include "arrays/array_layout.h"
#include "arrays/design_state.h"
#include "store/shared.h"
#include "store/store.h"
#include "support/test_designs.h"

#include "support/qstring_print.h"

namespace array_test {

// The store with speaker rows "SP1" .. "SP10", DefTap 1 and a zone wire
// length of 10 ft per speaker; a state with module values of its own.
struct Fixture {
    arrays::ModuleState module;
    arrays::DesignState state;
    store::ProductCatalogue cat;

    Fixture()
    {
        store::ResetStore();
        store::Prj().DefTap = 1;
        store::Wk().DefTap = 1;
        store::Wk().ZoneWireLeng = 10;
        testsupport::FillSpeakerModels(cat, 10);
        state.module = &module;
    }
    store::ProjectRecord& wk() { return store::Wk(); }

    // Zone z above a suspended ceiling giving S = 12 (mineral tile, plenum
    // 1 to 3 ft would give 15; fiberglass with foil in a shallow plenum 11
    // + high ceiling 1 = 12).
    void Spacing12(int z)
    {
        auto& w = wk();
        w.ZoneSpkrLocation[z] = store::LocAboveCeiling;
        w.ZonePlenumDepth[z] = store::PlenumHalfToOne;
        w.ZoneCeilMaterial[z] = store::MaterialFiberglassFoil;
        w.ZoneCeilHeight[z] = store::Ceil12OrHigher;
        w.ZoneBatts[z] = 0;
        w.ZoneSpkrModel[z] = store::ModelMasking;
    }

    // Room of shape `shape` with its dimensions, in the edit buffer and the plan values.
    void Room(int z, int16_t shape, int32_t L, int32_t W, float nl = 0, float nw = 0, float cpx = 0, float cpy = 0)
    {
        auto& w = wk();
        w.RoomShape[z] = shape;
        w.RoomLeng[z] = L;
        w.RoomWidth[z] = W;
        w.ExclLeng[z] = nl;
        w.ExclWidth[z] = nw;
        w.CoreLengPos[z] = cpx;
        w.CoreWidthPos[z] = cpy;
        state.Plan = {float(L), float(W), nl, nw, cpx, cpy};
    }

    arrays::LayoutOutcome LayOut(int z, int16_t wiringStyle = 0)
    {
        return arrays::LayOutZone(wk(), z, state, wiringStyle);
    }
};

} // namespace array_test
