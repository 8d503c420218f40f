/*
 * Describes the project file line by line, each line as a list of typed items, and expands that
 * description into the full order of the file. Each item either reaches one member of the project
 * data or store through a capture-free accessor over a context, or is a filler with no member.
 * Items can carry a range of whole numbers the reader accepts. The builders below run once to fill
 * a static table, and Lines() then lists every line of the file in order, numbered from 1. Many
 * lines share one layout, and the row or zone `i` and the position `k` carried with each line pick
 * which array element its accessors reach.
 */
#include "store/project_layout.h"

#include "store/room_outline.h"

#include <limits>

namespace store::layout {

namespace {

// Item builders: the member an item holds, as an expression over the line's
// context c (c.p the project data, c.st the store, c.i the row or zone,
// c.k the deleted position).
#define I16(e) Item{.type = Type::I16, .i16 = [](const Ctx& c) -> int16_t& { return e; }}
// The accessor's return type is a reference of the item's own type, so a member of any other type
// fails to compile rather than being converted. Since the lambda captures nothing, `c` is its only
// way to the data.
#define I32(e) Item{.type = Type::I32, .i32 = [](const Ctx& c) -> int32_t& { return e; }}
#define SGL(e) Item{.type = Type::Single, .single = [](const Ctx& c) -> float& { return e; }}
#define BOOL(e) Item{.type = Type::Bool, .boolean = [](const Ctx& c) -> bool& { return e; }}
#define TEXT(e) Item{.type = Type::Text, .text = [](const Ctx& c) -> QString& { return e; }}

// Filler items: written as 0, #FALSE# or "" and read and dropped.
const Item Z16{.type = Type::I16};
const Item ZSGL{.type = Type::Single};
const Item ZBOOL{.type = Type::Bool};
const Item ZTEXT{.type = Type::Text};

// 32767, so a count item accepts 0 to 32767. On an I16 member this refuses only negative values,
// while on an I32 member such as a sub-array count it also caps the value.
constexpr int32_t Int16Max = std::numeric_limits<int16_t>::max();

// Ranges the reader accepts for the values the program uses as indexes,
// loop bounds or codes.
Item count(const Item& it) { return it.range(0, Int16Max); }
// A catalogue row: 0 (none) up to the rows the table holds, and never
// beyond the table's bound.
template <class Table>
Item row(const Item& it, RowCount rows)
{
    // A copy of the item with its range set from 0 to the table's compile-time bound `upper`.
    // `rows` keeps the function that gives the store's current number of rows of that table.
    Item c = it.range(0, Table::upper);
    c.rows = rows;
    return c;
}

using Gen = decltype(ProductCatalogue::GenTable);
using Amp = decltype(ProductCatalogue::AmpTable);
using Rack = decltype(ProductCatalogue::RackTable);
using Door = decltype(ProductCatalogue::DoorTable);
using Masker = decltype(ProductCatalogue::MaskerTable);
using Monitor = decltype(ProductCatalogue::MonitorTable);
using Spkr = decltype(ProductCatalogue::SpkrTable);

// The store catalogue's current row counts, one per table, handed to row<> so that each catalogue
// item carries the count of its own table.
int genRows(const Store& st) { return st.Cat.GenRows; }
int ampRows(const Store& st) { return st.Cat.AmpRows; }
int rackRows(const Store& st) { return st.Cat.RackRows; }
int doorRows(const Store& st) { return st.Cat.DoorRows; }
int maskerRows(const Store& st) { return st.Cat.MaskerRows; }
int monitorRows(const Store& st) { return st.Cat.MonitorRows; }
int spkrRows(const Store& st) { return st.Cat.SpkrRows; }

constexpr int32_t MaxTap = 10;        // taps 1, 2 and the horn tap 10; 0 unset
// Upper bounds for code values. A read value outside its item's range is refused, and with these
// bounds a negative code is refused as well.
constexpr int32_t MaxAudioFunction = 6;
constexpr int32_t MaxRoomShape = store::ShapePolygon;  // 9: a polygon room (room_outline.h)
constexpr int32_t MaxRoomSize = 2147483647;  // a room length or width is never negative
constexpr int32_t MaxStage = 7;
constexpr int32_t MaxSystemType = 6;
constexpr int32_t MaxPriceLevel = 4;
constexpr int32_t MaxStructHtIndex = 7;  // entries of the structural height list

// Returns the head lines in file order, one push per line. The element order within each line is
// the order of the items on that line.
std::vector<LineLayout> headLines()
{
    std::vector<LineLayout> h;
    // Line 1: the client record.
    h.push_back({37,
                 {TEXT(c.p.ClientData[1]), TEXT(c.p.ClientData[2]), TEXT(c.p.ClientData[3]), TEXT(c.p.ClientData[4]),
                  TEXT(c.p.ClientData[5]), TEXT(c.p.ClientData[6]), TEXT(c.p.ClientData[7]), TEXT(c.p.ClientData[8]),
                  TEXT(c.p.ClientData[9])}});
    // Line 2.
    h.push_back({38,
                 {I16(c.st.ProjectStage).range(0, MaxStage), row<Gen>(I16(c.p.GenRow), genRows), row<Amp>(I16(c.p.AmpRow), ampRows),
                  I16(c.p.ZoneCtrlUsed), count(I16(c.p.GenQty)), count(I16(c.p.AmpQty)), count(I16(c.p.RackQty)),
                  count(I16(c.p.ZonePanelQty)), count(I16(c.p.RackAccessoryQty)), count(I16(c.p.ZoneCtrlCount)),
                  I16(c.p.ZoneCount).range(0, MaxZones), count(I16(c.p.TotalSpkrs))}});
    // Line 3.
    h.push_back({39,
                 {I16(c.p.SystemType).range(0, MaxSystemType), I16(c.p.SmallGenOption).range(0, 7),
                  TEXT(c.p.RackModel), TEXT(c.p.RackName), count(I16(c.p.RackUnits)), SGL(c.p.RackWeight),
                  SGL(c.p.ZoneWireLeng), SGL(c.p.HomeRunLeng), ZBOOL}});
    // Line 4.
    h.push_back({40,
                 {Z16, SGL(c.p.DoorWeight), SGL(c.p.OverallMarkup[0]), SGL(c.p.OverallMarkup[1]), SGL(c.p.RefInches),
                  SGL(c.p.RefFraction), SGL(c.p.RefFeet), ZSGL, ZSGL, ZSGL}});
    // Lines 5 and 6: labour lines 1 to 6, then other-cost lines 1 to 9.
    h.push_back({41,
                 {SGL(c.p.LaborCost[1]), SGL(c.p.LaborCost[2]), SGL(c.p.LaborCost[3]), SGL(c.p.LaborCost[4]),
                  SGL(c.p.LaborCost[5]), SGL(c.p.LaborCost[6]), SGL(c.p.OtherCost[1]), SGL(c.p.OtherCost[2]),
                  SGL(c.p.OtherCost[3]), SGL(c.p.OtherCost[4]), SGL(c.p.OtherCost[5]), SGL(c.p.OtherCost[6]),
                  SGL(c.p.OtherCost[7]), SGL(c.p.OtherCost[8]), SGL(c.p.OtherCost[9])}});
    // Like the cost line before it, this line writes elements 1 to 6 and 1 to 9 of its arrays, so
    // element 0 of each array is never written or read.
    h.push_back({42,
                 {SGL(c.p.LaborPrice[1]), SGL(c.p.LaborPrice[2]), SGL(c.p.LaborPrice[3]), SGL(c.p.LaborPrice[4]),
                  SGL(c.p.LaborPrice[5]), SGL(c.p.LaborPrice[6]), SGL(c.p.OtherPrice[1]), SGL(c.p.OtherPrice[2]),
                  SGL(c.p.OtherPrice[3]), SGL(c.p.OtherPrice[4]), SGL(c.p.OtherPrice[5]), SGL(c.p.OtherPrice[6]),
                  SGL(c.p.OtherPrice[7]), SGL(c.p.OtherPrice[8]), SGL(c.p.OtherPrice[9])}});
    // Line 7: installation rates.
    h.push_back({43,
                 {SGL(c.p.InstRatePerHr), SGL(c.p.InstHrsPerSpkr), SGL(c.p.InstRatePerSpkr),
                  SGL(c.p.InstPriceHrMethod), SGL(c.p.InstHrsCust), SGL(c.p.InstPriceSpkrMethod),
                  SGL(c.p.RackLoadWeight), count(I16(c.p.BlankPanelUnits))}});
    // Line 8: flags.
    h.push_back({44,
                 {Z16, Z16, BOOL(c.p.DoorAdded), I16(c.p.MountClass).range(0, 2), BOOL(c.st.ServCostsDone),
                  BOOL(c.p.SmallAmps), BOOL(c.st.ExportAllowed), ZBOOL, ZBOOL, ZBOOL}});
    // Line 9.
    h.push_back({45,
                 {I16(c.p.GenOption).range(0, 3), row<Amp>(I16(c.p.Amp2Row), ampRows), count(I16(c.p.Amp2Qty)), Z16,
                  I16(c.p.LaborMethod).range(0, 2), I16(c.p.LaborSource).range(0, 3), BOOL(c.p.ProjectSpareFlag)}});
    // Line 10.
    h.push_back({46,
                 {I16(c.p.ProjectSpareInt), Z16, count(I16(c.p.MonitorQty)), row<Monitor>(I16(c.p.MonitorRow), monitorRows),
                  row<Rack>(I16(c.p.RackRow), rackRows), I16(c.p.GenChanCt).range(0, MaxGenChans), I16(c.p.SpareChanCt),
                  I16(c.p.PriceLevel).range(0, MaxPriceLevel)}});
    // Line 11.
    h.push_back({47,
                 {SGL(c.p.EquipmentMarkup), ZSGL, row<Masker>(I16(c.p.MaskerRow), maskerRows), count(I16(c.p.MaskerQty)),
                  count(I16(c.p.PowerSupplyQty)), count(I16(c.p.ShelfQty)), I16(c.p.ShelfKind).range(0, 2),
                  I16(c.p.ProjectTap).range(0, MaxTap)}});
    // Line 12.
    h.push_back({48,
                 {I16(c.p.MountingOption).range(0, 3), count(I16(c.p.RearSupportQty)), count(I16(c.p.SchedulerQty)),
                  Z16, row<Door>(I16(c.p.DoorRow), doorRows), count(I16(c.p.DoorQty)), count(I16(c.p.AmpMountQty)),
                  count(I16(c.p.SmallAmpMountQty)), count(I16(c.p.EqualizerQty)), count(I16(c.p.GenAmpQty))}});
    // Line 13: the door.
    h.push_back({49, {ZTEXT, ZTEXT, Z16, TEXT(c.p.DoorModel), TEXT(c.p.DoorName), ZTEXT, ZTEXT, ZTEXT, ZTEXT}});
    // Line 14: spare.
    h.push_back({50, {Z16, Z16, Z16, Z16, Z16}});
    return h;
}

// Lines 15 to 18, row i = 1 to 4.
LineLayout panelRow()
{
    // One layout serves all four panel lines. Lines() sets `c.i` to 1 to 4, and each accessor then
    // reaches that row's element.
    return {51,
            {count(I16(c.p.BlankPanelQtyL[c.i])), count(I16(c.p.BlankPanelQty[c.i])), count(I16(c.p.ZoneCtrlQty[c.i])),
             SGL(c.p.RackPrice[c.i]), Z16, SGL(c.p.DoorPrice[c.i]), Z16}};
}

// Lines 19 to 27, row i = 1 to 9.
LineLayout markupRow()
{
    // Shared by the nine markup lines in the same way, with `c.i` running from 1 to 9.
    return {52,
            {SGL(c.p.LaborMarkup[c.i]), SGL(c.p.OtherMarkup[c.i]), count(I16(c.p.SpkrModelTotals[c.i])),
             I16(c.p.ChanFunction[c.i]).range(0, MaxAudioFunction), Z16, Z16, Z16, Z16, Z16, Z16}};
}

// The seven lines of zone z = c.i.
std::vector<LineLayout> zoneBlock()
{
    std::vector<LineLayout> b;
    // The four sub-array lines (A to D) share one shape. Only each count item is ranged, and the
    // spacing and end items accept any value.
    b.push_back({53,
                 {count(I32(c.p.SubALengCount[c.i])), I32(c.p.SubALengSpacing[c.i]), SGL(c.p.SubALengEnd[c.i]),
                  count(I32(c.p.SubAWidthCount[c.i])), I32(c.p.SubAWidthSpacing[c.i]), SGL(c.p.SubAWidthEnd[c.i]),
                  SGL(c.p.CoreLengPos[c.i]), SGL(c.p.CoreWidthPos[c.i]), Z16, Z16}});
    b.push_back({54,
                 {count(I32(c.p.SubBLengCount[c.i])), I32(c.p.SubBLengSpacing[c.i]), SGL(c.p.SubBLengEnd[c.i]),
                  count(I32(c.p.SubBWidthCount[c.i])), I32(c.p.SubBWidthSpacing[c.i]), SGL(c.p.SubBWidthEnd[c.i]),
                  I16(c.p.ZoneTap[c.i]).range(0, MaxTap), Z16, Z16, Z16}});
    b.push_back({55,
                 {count(I32(c.p.SubCLengCount[c.i])), I32(c.p.SubCLengSpacing[c.i]), SGL(c.p.SubCLengEnd[c.i]),
                  count(I32(c.p.SubCWidthCount[c.i])), I32(c.p.SubCWidthSpacing[c.i]), SGL(c.p.SubCWidthEnd[c.i]), Z16, Z16,
                  Z16, Z16}});
    b.push_back({56,
                 {count(I32(c.p.SubDLengCount[c.i])), I32(c.p.SubDLengSpacing[c.i]), SGL(c.p.SubDLengEnd[c.i]),
                  count(I32(c.p.SubDWidthCount[c.i])), I32(c.p.SubDWidthSpacing[c.i]), SGL(c.p.SubDWidthEnd[c.i]), Z16, Z16,
                  Z16, Z16}});
    // A room shape of 9 is the largest accepted, which is ShapePolygon. The zone area item carries
    // no range.
    b.push_back({57,
                 {I32(c.p.RoomLeng[c.i]).range(0, MaxRoomSize), I32(c.p.RoomWidth[c.i]).range(0, MaxRoomSize), I16(c.p.RoomShape[c.i]).range(0, MaxRoomShape),
                  SGL(c.p.ExclLeng[c.i]), SGL(c.p.ExclWidth[c.i]), I32(c.p.ZoneArea[c.i]),
                  count(I16(c.p.ChanSpkrCount[c.i])), count(I16(c.p.AmpChanSpkrCount[c.i])),
                  count(I16(c.p.ZoneArraySpkrs[c.i])), count(I16(c.p.ZoneSpkrCount[c.i]))}});
    b.push_back({58,
                 {BOOL(c.p.ZoneLowProfile[c.i]), TEXT(c.p.ZoneFunctionName[c.i]),
                  row<Spkr>(I16(c.p.ZoneSpkrModel[c.i]), spkrRows), I16(c.p.ZoneAmpChan[c.i]).range(0, MaxAmpChans),
                  I16(c.p.AmpChanGenChan[c.i]).range(0, MaxGenChans), BOOL(c.p.ZoneSpareFlag[c.i]),
                  TEXT(c.p.ZoneDescriptor[c.i]), I16(c.p.ZoneChan[c.i]).range(0, MaxGenChans),
                  I16(c.p.ZoneHangHeight[c.i])}});
    // DelSpkrCount is limited to MaxDelSpkrs. Lines() still lists all MaxDelSpkrs deleted-position
    // lines for each zone whatever this count holds.
    b.push_back({59,
                 {I16(c.p.DelSpkrCount[c.i]).range(0, MaxDelSpkrs), I16(c.p.ZoneSpkrLocation[c.i]).range(0, 4),
                  I16(c.p.ZonePlenumDepth[c.i]).range(0, 4), I16(c.p.ZoneCeilMaterial[c.i]).range(0, 5),
                  I16(c.p.ZoneCeilHeight[c.i]).range(0, 2), I16(c.p.ZoneBatts[c.i]), I16(c.p.ZoneStructHeight[c.i]),
                  I16(c.p.ZoneStructHtIndex[c.i]).range(0, MaxStructHtIndex), I16(c.p.ZoneCavity[c.i]).range(0, 2),
                  I16(c.p.ZoneAddedSpkrs[c.i])}});
    // Seven lines, matching the stride of 7 that Lines() gives each zone.
    return b;
}

// One deleted speaker position k of zone z = c.i.
LineLayout deletedPosition() { return {59, {SGL(c.p.DelSpkrX[c.i][c.k]), SGL(c.p.DelSpkrY[c.i][c.k])}}; }

#undef I16
#undef I32
#undef SGL
#undef BOOL
#undef TEXT

// The members are built by their builders in declaration order, once, when layoutTable() first
// runs.
struct Layout {
    std::vector<LineLayout> head = headLines();
    LineLayout panel = panelRow();
    LineLayout markup = markupRow();
    std::vector<LineLayout> zone = zoneBlock();
    LineLayout deleted = deletedPosition();
};

// A function-local static, built on first call and kept for the rest of the program. This is why
// the LineLayout pointers stored by Lines() never dangle.
const Layout& layoutTable()
{
    static const Layout l;
    return l;
}

} // namespace

const std::vector<LinePos>& Lines()
{
    // Built once, on the first call. Reserving ProjectFileLines entries sizes the vector for the
    // whole file up front.
    static const std::vector<LinePos> lines = [] {
        const Layout& l = layoutTable();
        std::vector<LinePos> v;
        v.reserve(ProjectFileLines);
        auto add = [&](const LineLayout& s, int index, int i, int k) {
            // The line number is the count of lines already added plus one, so numbering starts at
            // 1 and always matches the line's place in the vector. The fields that follow are the
            // index, the `i`, and the `k` the line is evaluated with.
            v.push_back({&s, int(v.size()) + 1, index, i, k});
        };
        // Head lines get index 0 and no row, since their accessors do not use `c.i` or `c.k`.
        for (const LineLayout& s : l.head) add(s, 0, 0, 0);
        for (int i = 1; i <= 4; ++i) add(l.panel, i, i, 0);
        for (int i = 1; i <= 9; ++i) add(l.markup, i, i, 0);
        // For zones, both the index and `i` are the zone number, so all seven lines of a zone
        // share an index.
        for (int z = 1; z <= MaxZones; ++z)
            for (const LineLayout& s : l.zone) add(s, z, z, 0);
        // The deleted positions follow every zone block rather than each zone's own lines. Zone
        // z's position k is entry (z−1)·MaxDelSpkrs + k of this last section, so zone 2's first
        // position is entry MaxDelSpkrs + 1.
        for (int z = 1; z <= MaxZones; ++z)
            for (int k = 1; k <= MaxDelSpkrs; ++k) add(l.deleted, z, z, k);
        return v;
    }();
    return lines;
}

} // namespace store::layout
