#pragma once
// The stored zone the designer benchmarks open: a large system's zone 1..30
// under a raised floor, a 192 x 160 ft rectangle of 110 speakers with 10
// deletions, in a fresh store.
#include "arrays/ui/designer_link.h"
#include "arrays/ui/designer_window.h"
#include "platform/ui/form.h"
#include "store/codes.h"
#include "store/store.h"

#include <QCoreApplication>

namespace benchdesign {

inline void StoredDesignerZone(int z)
{
    store::ResetStore();
    auto& p = store::Prj();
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
}

// Opens the designer on zone z as the zoning window does, shown and laid out.
inline void OpenFromZoning(arrays::SpkrArrayWindow& designer, int z)
{
    auto& h = store::St().Handoff;
    h.CurZone = z;
    h.ArrayCaller = store::CallerZoning;
    h.ArrayReturn = -1;
    platform::ShowFormCentred(designer, arrays::DesignerWidthTwips, arrays::DesignerHeightTwips);
    QCoreApplication::processEvents();
}

} // namespace benchdesign
