/*
 * Holds each step that writes the designer's zone into the edit-buffer record and its DesignState.
 * For a zone outside 0..MaxZones, only the state fields are reset and the record is left alone. A
 * room taken as an outline keeps its shape and bounding size through a reset. Done's counts are
 * bounded to the 16-bit range.
 */
#include "arrays/zone_start.h"

#include <algorithm>

#include "arrays/array_layout.h"
#include "arrays/dimension_rules.h"
#include "platform/numbers.h"
#include "store/codes.h"
#include "store/room_outline.h"
#include "store/store.h"

namespace arrays {

namespace {
// Zone 0 is the single array.
bool StartInZone(int z) { return z >= 0 && z <= store::MaxZones; }
} // namespace

bool HasOutlineRoom(const store::ProjectRecord& w, int z)
{
    return StartInZone(z) && w.RoomShape[z] == store::ShapePolygon && store::ZoneOutline(w, z) != nullptr;
}

void StartNewZone(store::ProjectRecord& w, int z, DesignState& s)
{
    // The state is reset even for an invalid zone; only the record fields need a valid z.
    s.DelSpkrNr = 0;
    s.MinOpenFeet = DefaultMinOpenFeet;
    s.DimMethod = store::DimInFeet;
    if (!StartInZone(z)) return;
    w.DelSpkrCount[z] = 0;
    // a room taken from a drawing stays: nobody could type its outline again
    if (!HasOutlineRoom(w, z)) w.RoomShape[z] = store::ShapeRect;
}

void ResetZoneDesign(store::ProjectRecord& w, int z, DesignState& s, bool maskerCaller)
{
    // Plan sizes and previous conditions start at zero; an outline room then refills RoomLeng and
    // RoomWidth from the record below.
    s.Plan.RoomLeng = s.Plan.RoomWidth = s.Plan.ExclLeng = s.Plan.ExclWidth = 0;
    s.AddedSpkrCount = 0;
    s.module->PrevPlenumDepth = s.module->PrevCeilMaterial = s.module->PrevCeilHeight = 0;
    s.module->PrevStructHeight = 0;
    s.module->PrevBatts = 0;
    if (!StartInZone(z)) return;
    w.ZoneSpkrCount[z] = 0;
    w.ZoneArraySpkrs[z] = 0;
    // Only the masker caller's total is zeroed, since its total is this zone's own count.
    if (maskerCaller) w.TotalSpkrs = 0;
    if (HasOutlineRoom(w, z)) {
        // the room of the drawing: its bounding size stays the room's
        s.Plan.RoomLeng = float(w.RoomLeng[z]);
        s.Plan.RoomWidth = float(w.RoomWidth[z]);
    } else {
        w.RoomLeng[z] = 0;
        w.RoomWidth[z] = 0;
    }
    w.ExclLeng[z] = 0;
    w.ExclWidth[z] = 0;
    w.CoreLengPos[z] = 0;
    w.CoreWidthPos[z] = 0;
    ClearSubArrays(w, z);
    // The zone's speaker location is saved into the state before the rest is cleared; the location
    // itself is left in the record.
    s.PrevSpkrLocation = w.ZoneSpkrLocation[z];
    w.ZonePlenumDepth[z] = w.ZoneCeilMaterial[z] = w.ZoneCeilHeight[z] = 0;
    w.ZoneStructHeight[z] = 0;
    w.ZoneBatts[z] = 0;
    w.ZoneStructHtIndex[z] = 0;
    w.ZoneCavity[z] = 0;
    w.ZoneAddedSpkrs[z] = 0;
}

void SetRoomShape(store::ProjectRecord& w, int z, int16_t shape)
{
    if (StartInZone(z)) w.RoomShape[z] = shape;
}

void SetReferenceInches(store::ProjectRecord& w, const QString& digits)
{
    // The value is clamped to ±1e6 and rounded half to even, so "2.5" stores 2 and "3.5" stores 4.
    w.RefInches = float(platform::RoundHalfEven(std::clamp(platform::Val(digits), -1e6, 1e6)));
}

void SetReferenceFraction(store::ProjectRecord& w, int row) { w.RefFraction = FractionValue(row); }

void CommitSpeakerCount(store::ProjectRecord& w, int z, int16_t added)
{
    if (!StartInZone(z)) return;
    // For example, 30 array speakers plus 4 added store 34; the result is clamped to 0..32767.
    const int total = int(w.ZoneArraySpkrs[z]) + int(added);
    w.ZoneSpkrCount[z] = int16_t(std::clamp(total, 0, 32767));
}

void HandBackMaskerTotal(store::ProjectRecord& prj, const store::ProjectRecord& w, int z)
{
    // The total is written into the project record prj, not the edit buffer.
    if (StartInZone(z)) prj.TotalSpkrs = w.ZoneArraySpkrs[z];
}

} // namespace arrays
