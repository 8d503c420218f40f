/*
 * Keeps the rack form's working state in a project record and a RackSession. It covers counting
 * needed and free rack units and the load weight, choosing a rack, door and monitor, filling free
 * space with blank panels, removing and restoring the rack, and building the texts and message
 * boxes the form shows. A choice writes catalogue data into the record, resets RackLoadWeight to
 * rack plus door, then RunRelayout calls CountRackUnits, FillBlankPanels and BlankPanelCheck in
 * that order. Weights are added onto RackLoadWeight, so every recount starts from that reset.
 * RemoveRack can leave a snapshot in the session that RestoreRack puts back once.
 */
#include "rack/rack_rules.h"
#include "store/done_path.h"

#include <algorithm>

#include "config/size_rules.h"
#include "platform/numbers.h"
#include "rack/rack_elevation.h"
#include "store/store.h"
#include "units/units.h"

namespace rack {

using platform::Buttons;
using platform::Icon;
using store::ProductCatalogue;
using store::ProjectRecord;

namespace {

// A sum that must fit the 16-bit item it is kept in.
int16_t To16(int32_t v)
{
    // For example, a sum of 40000 throws OverflowError instead of wrapping when stored in an
    // int16_t field.
    if (v < -32768 || v > 32767) throw platform::OverflowError();
    return static_cast<int16_t>(v);
}

bool Large(const ProjectRecord& wk) { return wk.SystemType == store::SysLarge; }

// Returns a reference into the record, so writing through it changes the record's quantities for
// the current system type.
platform::VArr<int16_t, 1, 4>& PanelQty(ProjectRecord& wk)
{
    return Large(wk) ? wk.BlankPanelQtyL : wk.BlankPanelQty;
}

const platform::VArr<store::CatalogItem, 1, 4>& PanelTable(const ProjectRecord& wk, const ProductCatalogue& cat)
{
    return Large(wk) ? cat.Panel1Table : cat.PanelTable;
}

int16_t PanelRows(const ProjectRecord& wk, const ProductCatalogue& cat)
{
    // Clamped to 0..PanelRowsMax so the 1-based loops over quantities and the FillTable entry stay
    // in range.
    return std::clamp<int16_t>(Large(wk) ? cat.Panel1Rows : cat.PanelRows, 0, PanelRowsMax);
}

// The product is formed in float; a quantity of 0 adds nothing.
void AddWeight(float& load, int32_t qty, float each)
{
    const float add = static_cast<float>(qty) * each;
    load = load + add;
}

QString InchesText(int32_t units)
{
    // 1.75 inches per unit, computed in float: 14 units gives 24.5, shown with two decimals as
    // 24.50.
    return platform::Format(static_cast<double>(static_cast<float>(units) * 1.75f), "##.#0");
}

// Rack space in the project's units: "24.50 inches", or "622 mm" (a rack
// unit is 44.45 mm).
QString SpaceText(int32_t units, units::System sys)
{
    if (sys != units::System::Metric) return InchesText(units) + " inches";
    // 14 units is 622.3 mm, shown whole as 622.
    return platform::Format(static_cast<double>(units) * 44.45, "##0") + " mm";
}

// Always returns a message; the optional type only matches the callers' return.
std::optional<Message> RowOutOfRange(const QString& what, int32_t row)
{
    return Message{"The project names " + what + " row" + platform::NumText(row) +
                       " that the product list does not hold. Choose the equipment again in the configuration windows.",
                   "Data Error", Buttons::Ok, Icon::Critical};
}

} // namespace

// The index is the number of free rack units, and each entry gives the panel counts for panel rows
// 1 to 4. Free 5 gives {1, 2, 0, 0}. Zero, negative, or 23 and more free units give no panels.
std::array<int16_t, PanelRowsMax> FillTable(int32_t freeUnits)
{
    static constexpr std::array<std::array<int16_t, PanelRowsMax>, 23> table{{
        {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 2, 0, 0}, {1, 2, 0, 0},
        {0, 3, 0, 0}, {1, 3, 0, 0}, {1, 2, 1, 0}, {1, 1, 2, 0}, {2, 1, 2, 0}, {1, 2, 2, 0},
        {2, 2, 2, 0}, {1, 3, 2, 0}, {2, 2, 0, 2}, {2, 1, 1, 2}, {1, 2, 1, 2}, {2, 2, 1, 2},
        {1, 3, 1, 2}, {1, 2, 2, 2}, {1, 2, 1, 3}, {2, 2, 1, 3}, {1, 3, 1, 3},
    }};
    if (freeUnits <= 0 || freeUnits >= static_cast<int32_t>(table.size())) return {0, 0, 0, 0};
    return table[static_cast<size_t>(freeUnits)];
}

// Row 0 means none for the generator, amplifiers and rack. Each limit is the catalogue's row count
// capped at 6, 10, 4 or 30, so with 12 amplifier rows row 11 fails. A generator quantity without a
// row fails. The monitor row is checked only when a monitor is counted. Only the first failure is
// returned.
std::optional<Message> CheckRackIndexes(const ProjectRecord& wk, const ProductCatalogue& cat)
{
    auto bad = [](int32_t row, int32_t rows) { return row < 1 || row > rows; };
    if (wk.GenRow != 0 && bad(wk.GenRow, std::min<int32_t>(cat.GenRows, 6))) return RowOutOfRange("a generator", wk.GenRow);
    if (wk.GenQty > 0 && wk.GenRow == 0) return RowOutOfRange("a generator", wk.GenRow);
    if (wk.AmpRow != 0 && bad(wk.AmpRow, std::min<int32_t>(cat.AmpRows, 10))) return RowOutOfRange("an amplifier", wk.AmpRow);
    if (wk.Amp2Row != 0 && bad(wk.Amp2Row, std::min<int32_t>(cat.AmpRows, 10)))
        return RowOutOfRange("an amplifier", wk.Amp2Row);
    if (wk.MonitorQty > 0 && bad(wk.MonitorRow, std::min<int32_t>(cat.MonitorRows, 4)))
        return RowOutOfRange("a monitor panel", wk.MonitorRow);
    if (wk.RackRow != 0 && bad(wk.RackRow, std::min<int32_t>(cat.RackRows, 30))) return RowOutOfRange("a rack", wk.RackRow);
    return std::nullopt;
}

// A message only when no rack row is chosen or the chosen rack has no units.
std::optional<Message> RackPrintMissing(const ProjectRecord& wk)
{
    if (wk.RackRow > 0 && wk.RackUnits > 0) return std::nullopt;
    return Message{QStringLiteral("No rack cabinet is chosen yet, so there is no rack layout to print. "
                                  "Choose a rack from the list, then print. Nothing was printed."),
                   QStringLiteral("Print Rack"), Buttons::Ok, Icon::Information};
}

// The first term is widened to 32 bits so the sum of the 16-bit quantities cannot wrap.
int32_t RackDevices(const ProjectRecord& wk)
{
    return int32_t(wk.EqualizerQty) + wk.GenQty + wk.AmpQty + wk.Amp2Qty + wk.MonitorQty;
}

int16_t AccessoriesFor(int32_t devices)
{
    // Rounds up. With d devices per accessory, d devices need 1 and d + 1 need 2; zero or fewer
    // devices need none.
    return devices <= 0 ? int16_t(0) : To16((devices + DevicesPerAccessory - 1) / DevicesPerAccessory);
}

// Needed units come from the same stack the elevation draws, and weights are added onto the
// current RackLoadWeight. Callers must first reset it to rack plus door, or the equipment is
// weighed twice. FreeUnits changes only when a rack is chosen, so without one it keeps its last
// value.
void CountRackUnits(RackSession& s, ProjectRecord& wk, const ProductCatalogue& cat)
{
    if (Large(wk)) {
        wk.AmpMountQty = 0;
        wk.SmallAmpMountQty = 0;
    }
    // The units are those the elevation stacks, so the count, the blank
    // panels and the drawing always agree.
    const int16_t needed = To16(EquipmentUnits(StackUnits(wk, cat)));

    float load = wk.RackLoadWeight;
    if (wk.GenQty > 0 && wk.GenRow > 0) AddWeight(load, wk.GenQty, cat.GenTable[wk.GenRow].Weight);
    switch (wk.SystemType) {
    case store::SysOneZone:
    case store::SysMultiZone:
    case store::SysLarge:
        // Two-zone systems also weigh the second amplifier row. The equalizer and monitor are
        // weighed once whatever their quantities. Zone controllers all use row 1's weight.
        if (wk.AmpQty > 0 && wk.AmpRow > 0) AddWeight(load, wk.AmpQty, cat.AmpTable[wk.AmpRow].Weight);
        break;
    case store::SysTwoZone:
        if (wk.AmpRow > 0) AddWeight(load, wk.AmpQty, cat.AmpTable[wk.AmpRow].Weight);
        if (wk.Amp2Row > 0) AddWeight(load, wk.Amp2Qty, cat.AmpTable[wk.Amp2Row].Weight);
        break;
    default:
        break;
    }
    if (wk.EqualizerQty > 0) AddWeight(load, 1, cat.MiscTable[store::Equalizer].Weight);
    if (wk.ZonePanelQty > 0) AddWeight(load, wk.ZonePanelQty, cat.MiscTable[store::ZonePanel].Weight);
    if (wk.ZoneCtrlCount > 0) AddWeight(load, wk.ZoneCtrlCount, cat.ZoneCtrlTable[1].Weight);
    if (wk.MonitorQty > 0) AddWeight(load, 1, cat.MonitorTable[wk.MonitorRow].Weight);
    wk.RackLoadWeight = load;

    wk.RackAccessoryQty = AccessoriesFor(RackDevices(wk));
    s.NeededUnits = needed;
    // Rack 24 with 19 needed gives 5 free; 30 needed gives −6, which callers read as too small.
    if (wk.RackUnits > 0) s.FreeUnits = To16(int32_t(wk.RackUnits) - needed);
}

void ClearBlankPanels(ProjectRecord& wk)
{
    for (int k = 1; k <= PanelRowsMax; ++k) {
        wk.BlankPanelQty[k] = 0;
        wk.BlankPanelQtyL[k] = 0;
    }
    wk.BlankPanelUnits = 0;
}

// Zeroes the current system's quantities, then takes them from FillTable (entry k−1 for 1-based
// row k). Free 5 gives quantities {1, 2, 0, 0}, so BlankPanelUnits is 3 panels. Panel weights are
// added to RackLoadWeight, so this must run once per recount. PanelCheckUnits is needed units plus
// each row's height times its quantity.
void FillBlankPanels(RackSession& s, ProjectRecord& wk, const ProductCatalogue& cat)
{
    auto& qty = PanelQty(wk);
    const auto& table = PanelTable(wk, cat);
    const int16_t rows = PanelRows(wk, cat);
    for (int k = 1; k <= rows; ++k) qty[k] = 0;
    // No rack chosen: nothing to close.
    const auto fill = wk.RackUnits > 0 ? FillTable(s.FreeUnits) : std::array<int16_t, PanelRowsMax>{};
    for (int k = 1; k <= rows; ++k) qty[k] = fill[static_cast<size_t>(k - 1)];

    int32_t count = 0;
    int32_t check = s.NeededUnits;
    float load = wk.RackLoadWeight;
    for (int k = 1; k <= rows; ++k) {
        count += qty[k];
        AddWeight(load, qty[k], table[k].Weight);
        check += int32_t(table[k].Height) * qty[k];
    }
    wk.BlankPanelUnits = To16(count);
    wk.RackLoadWeight = load;
    s.PanelCheckUnits = To16(check);
}

// Warns when needed units plus the panels' heights are more than the rack holds; the caller still
// draws.
std::optional<Message> BlankPanelCheck(const RackSession& s, const ProjectRecord& wk)
{
    if (wk.RackUnits >= s.PanelCheckUnits) return std::nullopt;
    return Message{"The number of blank panels added will more than fill the rack. This is a program error but you may proceed.",
                   "Program Error", Buttons::Ok, Icon::Critical};
}

// Empty is rack plus door, Filled is the running load, and Equipment is the load less both.
RackWeights Weights(const ProjectRecord& wk)
{
    RackWeights w;
    w.Empty = wk.RackWeight + wk.DoorWeight;
    w.Filled = wk.RackLoadWeight;
    const float lessRack = wk.RackLoadWeight - wk.RackWeight;
    w.Equipment = lessRack - wk.DoorWeight;
    return w;
}

// Whole pounds, no decimals.
QString WeightText(float pounds) { return platform::Format(static_cast<double>(pounds), "##0"); }

QString WeightText(float pounds, units::System s)
{
    return s == units::System::Metric ? units::KilogramsText(pounds) : WeightText(pounds);
}

QString WeightHeading(units::System s) { return QStringLiteral("Rack Weight ") + units::WeightUnit(s); }

int16_t WholePounds(float pounds) { return platform::CInt(static_cast<double>(pounds)); }

// For example, a 24-unit imperial rack with 19 needed gives "There are 8.75 inches for
// expansion."; equal counts give the no-room sentence instead.
UnitTexts RackUnitTexts(const RackSession& s, const ProjectRecord& wk)
{
    UnitTexts t;
    t.Need = platform::Format(s.NeededUnits, "##");
    const units::System sys = units::ProjectSystem(wk);
    t.NeedTip = "Needed space is " + SpaceText(s.NeededUnits, sys);
    t.Have = platform::Format(wk.RackUnits, "##");
    t.HaveTip = "Rack space is " + SpaceText(wk.RackUnits, sys);
    t.UnitTip = sys == units::System::Metric ? QStringLiteral("Each rack unit is 44.45 mm")
                                             : QStringLiteral("Each rack unit is 1.75 inches");
    if (wk.RackUnits == s.NeededUnits) t.Expansion = QStringLiteral("There is no room for expansion.");
    else t.Expansion = "There are " + SpaceText(int32_t(wk.RackUnits) - s.NeededUnits, sys) + " for expansion.";
    return t;
}

QString UnitsNote(int16_t freeUnits)
{
    return "This choice will provide" + platform::NumText(freeUnits) + " rack units for expansion.";
}

Message RackSizeMessage(SizeMessage kind, int16_t freeUnits)
{
    // The long form shows the shortfall as a positive number: free −6 reads "at least 6 more".
    const QString text = kind == SizeMessage::Long
                             ? "The rack chosen is too small to accommodate the products.  You need at least " +
                                   platform::NumText(-int32_t(freeUnits)) + " more rack units. Choose a larger rack."
                             : QStringLiteral("The rack chosen is too small to accommodate the products.  Choose a larger rack.");
    return Message{text, "Rack Size Error", Buttons::Ok, Icon::Critical};
}

// Only rack-mounted projects with a chosen rack can be too small.
bool RackTooSmall(const RackSession& s, const ProjectRecord& wk)
{
    return wk.MountClass == store::MountClassRack && wk.RackUnits > 0 && s.NeededUnits > wk.RackUnits;
}

// Resets the load to rack plus door, then recounts. When the rack is too small it reports this and
// clears every blank panel, and the note and the drawing are left alone. Otherwise it sets the
// note, fills panels, checks them and asks for a drawing.
Relayout RunRelayout(RackSession& s, ProjectRecord& wk, const ProductCatalogue& cat, SizeMessage kind)
{
    Relayout r;
    wk.RackLoadWeight = wk.RackWeight + wk.DoorWeight;
    CountRackUnits(s, wk, cat);
    if (wk.RackUnits > 0 && s.FreeUnits < 0) {
        r.Boxes.push_back(RackSizeMessage(kind, s.FreeUnits));
        // The blank panels of an earlier rack do not stay in the equipment.
        ClearBlankPanels(wk);
        r.TooSmall = true;
        return r;
    }
    s.Note = UnitsNote(s.FreeUnits);
    FillBlankPanels(s, wk, cat);
    if (auto m = BlankPanelCheck(s, wk)) r.Boxes.push_back(*m);
    r.Draw = true;
    return r;
}

// For a small system a chosen rack only renames the button, with no tip or note. A large system
// falls through to the activation texts. Any moment outside the cases gives an empty result.
RackButtonTexts ButtonTexts(RackMoment when, const ProjectRecord& wk)
{
    const bool large = Large(wk);
    const bool door = wk.DoorAdded;
    switch (when) {
    case RackMoment::ActivationUndecided:
        return {"Include a Rack", 0, QStringLiteral("Choose a rack form the list."), std::nullopt};
    case RackMoment::RackChosen:
        if (!large) return {"Delete the Rack", SmallButtonWidth, std::nullopt, std::nullopt};
        [[fallthrough]];
    case RackMoment::ActivationRack:
        if (large)
            return {"Use an Existing Rack", LargeButtonWidth, QStringLiteral("Delete only the rack and door from equipment list"),
                    door ? QStringLiteral("A rack cabinet, door and all  rack components will be included in the equipment list.")
                         : QStringLiteral("A rack cabinet without a door and all rack components will be included in the equipment list.")};
        return {"Delete the Rack", SmallButtonWidth,
                QStringLiteral("Delete the rack, door, and all rack components from equipment list"),
                door ? QStringLiteral("A rack cabinet, door and all rack components will be included in the equipment list.")
                     : QStringLiteral("A rack cabinet without a door, and all rack components will be included in the equipment list.")};
    case RackMoment::Removal:
        if (large)
            return {"Include a Rack", SmallButtonWidth, QStringLiteral("Add rack/door and alll rack components to the equipment list"),
                    QStringLiteral("A rack cabinet/door will NOT be included in the equipment list, but all rack components will be included.")};
        return {"Include a Rack", SmallButtonWidth, QStringLiteral("Add rack/door to equipment list"),
                QStringLiteral("A rack cabinet/door and all rack oomponents will NOT be included in the equipment list.")};
    case RackMoment::ActivationRemoved:
        return {"Include a Rack", SmallButtonWidth, QStringLiteral("Add rack/door to the equipment list"),
                QStringLiteral("A rack cabinet/door will NOT be included in the equipment list.")};
    case RackMoment::Restoration:
        if (large)
            return {"Use an Existing Rack", LargeButtonWidth, QStringLiteral("Delete rack and door from the equipment list"),
                    door ? QStringLiteral("A rack cabinet with a door and all rack components will be included in the equipment list.")
                         : QStringLiteral("A rack cabinet without a door and all rack components will be included in the equipment list.")};
        return {"Delete the Rack", SmallButtonWidth, QStringLiteral("Delete rack/door and all rack components from the equipment list"),
                door ? QStringLiteral("A rack cabinet, door and all rack components will be included in the equipment list.")
                     : QStringLiteral("A rack cabinet without a door, and all rack components will be included in the equipment list.")};
    }
    return {};
}

void SetRackData(ProjectRecord& wk, const ProductCatalogue& cat, int16_t row)
{
    // Row 0 clears the rack. A row past the catalogue (capped at 30) or below 0 throws
    // SubscriptError. With a door ticked, the door is then taken from the same row, so the two
    // stay matched.
    if (row < 0 || row > std::min<int16_t>(cat.RackRows, 30)) throw platform::SubscriptError();
    if (row == 0) {
        wk.RackModel.clear();
        wk.RackName.clear();
        wk.RackUnits = 0;
        wk.RackWeight = 0;
        for (int c = 1; c <= 4; ++c) wk.RackPrice[c] = 0;
    } else {
        const auto& r = cat.RackTable[row];
        wk.RackModel = r.model;
        wk.RackName = r.Name;
        wk.RackUnits = r.Height;
        wk.RackWeight = r.Weight;
        for (int c = 1; c <= 4; ++c) wk.RackPrice[c] = r.Price[c];
    }
    if (wk.DoorAdded) SetDoorData(wk, cat, true, row);
}

void SetDoorData(ProjectRecord& wk, const ProductCatalogue& cat, bool on, int16_t row)
{
    // The door's limit is DoorRows, or RackRows when the catalogue lists no doors, capped at 30.
    // DoorQty follows RackQty. Turning off, or turning on with row 0, clears the door without
    // throwing and leaves DoorRow unchanged.
    if (on && row >= 1 && row <= std::min<int16_t>(cat.DoorRows > 0 ? cat.DoorRows : cat.RackRows, 30)) {
        const auto& d = cat.DoorTable[row];
        wk.DoorModel = d.model;
        wk.DoorName = d.Name;
        wk.DoorWeight = d.Weight;
        for (int c = 1; c <= 4; ++c) wk.DoorPrice[c] = d.Price[c];
        wk.DoorQty = wk.RackQty;
        wk.DoorRow = row;
        return;
    }
    if (on && row != 0) throw platform::SubscriptError();
    // Off, or no rack row to take a door from.
    wk.DoorModel.clear();
    wk.DoorName.clear();
    wk.DoorWeight = 0;
    for (int c = 1; c <= 4; ++c) wk.DoorPrice[c] = 0;
    wk.DoorQty = 0;
}

// Rack data must be in the record before RunRelayout reads RackUnits and the weights. The empty
// weight shown is the rack alone, while the filled weight is rack plus door before recounting.
RackChoice ChooseRack(RackSession& s, ProjectRecord& wk, const ProductCatalogue& cat, int16_t row)
{
    RackChoice c;
    wk.RackQty = 1;
    wk.MountClass = store::MountClassRack;
    wk.RackRow = row;
    SetRackData(wk, cat, row);
    c.EmptyWeight = WeightText(wk.RackWeight, units::ProjectSystem(wk));
    c.Texts = ButtonTexts(RackMoment::RackChosen, wk);
    c.FilledWeight = WeightText(wk.RackWeight + wk.DoorWeight, units::ProjectSystem(wk));
    c.Layout = RunRelayout(s, wk, cat, SizeMessage::Long);
    return c;
}

// Ticking with no rack unticks again and leaves the weight texts empty. Otherwise the load is
// moved by the door's weight instead of being recounted. When unticking, the subtraction must come
// before SetDoorData zeroes DoorWeight.
DoorChoice ChooseDoor(ProjectRecord& wk, const ProductCatalogue& cat, bool ticked)
{
    DoorChoice d;
    if (ticked) {
        wk.DoorAdded = true;
        if (wk.RackQty <= 0) {
            wk.DoorAdded = false;
        } else {
            SetDoorData(wk, cat, true, wk.RackRow);
            wk.RackLoadWeight = wk.RackLoadWeight + wk.DoorWeight;
            d.EmptyWeight = WeightText(wk.RackWeight + wk.DoorWeight, units::ProjectSystem(wk));
            d.FilledWeight = WeightText(wk.RackLoadWeight, units::ProjectSystem(wk));
        }
    } else {
        wk.DoorAdded = false;
        if (wk.RackQty > 0) {
            wk.RackLoadWeight = wk.RackLoadWeight - wk.DoorWeight;
            SetDoorData(wk, cat, false, wk.RackRow);
            d.EmptyWeight = WeightText(wk.RackWeight, units::ProjectSystem(wk));
            d.FilledWeight = WeightText(wk.RackLoadWeight, units::ProjectSystem(wk));
        }
    }
    d.DoorAdded = wk.DoorAdded;
    d.Note1 = wk.DoorAdded ? QStringLiteral("A rack cabinet with a door will be included in the equipment list.")
                           : QStringLiteral("A rack cabinet without a door will be included in the equipment list.");
    return d;
}

Relayout ChooseMonitor(RackSession& s, ProjectRecord& wk, const ProductCatalogue& cat, int16_t row)
{
    // A row outside 1 to the catalogue's monitor rows (capped at 4) throws before the record
    // changes.
    if (row < 1 || row > std::min<int16_t>(cat.MonitorRows, 4)) throw platform::SubscriptError();
    wk.MonitorQty = 1;
    wk.MonitorRow = row;
    return RunRelayout(s, wk, cat, SizeMessage::Short);
}

Relayout DeleteMonitor(RackSession& s, ProjectRecord& wk, const ProductCatalogue& cat)
{
    wk.MonitorQty = 0;
    wk.MonitorRow = 0;
    return RunRelayout(s, wk, cat, SizeMessage::Short);
}

MonitorButtons SetMonitorButtons(const ProjectRecord& wk)
{
    MonitorButtons b;
    // Projects not mounted in a rack get the default buttons. Change is enabled only while a
    // monitor is present.
    if (wk.MountClass != store::MountClassRack) return b;
    if (wk.MonitorQty == 1) {
        b.AddEnabled = true;
        b.ChangeEnabled = true;
        b.AddCaption = QStringLiteral("Delete Monitor");
    } else {
        b.AddEnabled = true;
        b.AddCaption = QStringLiteral("Add Monitor");
    }
    return b;
}

// Saves the rack and component fields in a snapshot before clearing them. Small systems drop every
// rack component, and the monitor's weight leaves the equipment weight. The new load is the
// equipment weight, and its text is returned. At activation the snapshot is discarded, so a later
// RestoreRack derives components instead.
QString RemoveRack(RackSession& s, ProjectRecord& wk, const ProductCatalogue& cat, bool atActivation)
{
    RemovedRack r;
    r.BlankPanelQty = wk.BlankPanelQty;
    r.BlankPanelQtyL = wk.BlankPanelQtyL;
    r.BlankPanelUnits = wk.BlankPanelUnits;
    r.RackAccessoryQty = wk.RackAccessoryQty;
    r.ZonePanelQty = wk.ZonePanelQty;
    r.MonitorQty = wk.MonitorQty;
    r.MonitorRow = wk.MonitorRow;
    r.EqualizerQty = wk.EqualizerQty;
    r.AmpMountQty = wk.AmpMountQty;
    r.SmallAmpMountQty = wk.SmallAmpMountQty;
    r.MountClass = wk.MountClass;
    r.RackQty = wk.RackQty;
    r.RackRow = wk.RackRow;
    r.RackUnits = wk.RackUnits;
    r.RackModel = wk.RackModel;
    r.DoorAdded = wk.DoorAdded;
    r.RackWeight = wk.RackWeight;
    r.DoorWeight = wk.DoorWeight;
    r.RackLoadWeight = wk.RackLoadWeight;
    r.NeededUnits = s.NeededUnits;
    r.FreeUnits = s.FreeUnits;

    float equipment = Weights(wk).Equipment;
    if (!Large(wk)) {
        // Small systems: every rack component leaves the equipment list.
        if (wk.MonitorQty > 0 && wk.MonitorRow >= 1 && wk.MonitorRow <= 4)
            equipment = equipment - cat.MonitorTable[wk.MonitorRow].Weight;
        for (int k = 1; k <= PanelRowsMax; ++k) wk.BlankPanelQty[k] = 0;
        wk.RackAccessoryQty = 0;
        wk.ZonePanelQty = 0;
        wk.MonitorQty = 0;
        wk.MonitorRow = 0;
        wk.EqualizerQty = 0;
        wk.AmpMountQty = 0;
        wk.SmallAmpMountQty = 0;
        wk.BlankPanelUnits = 0;
    }
    // The large system keeps its components: only the rack and door go.
    wk.MountClass = store::MountClassNoRack;
    wk.RackQty = 0;
    wk.RackRow = 0;
    wk.RackUnits = 0;
    wk.RackModel.clear();
    wk.DoorAdded = false;
    wk.RackWeight = 0;
    wk.DoorWeight = 0;
    s.NeededUnits = 0;
    wk.RackLoadWeight = equipment;
    if (atActivation) s.Removed.reset();
    else s.Removed = r;
    return WeightText(equipment, units::ProjectSystem(wk));
}

void RestoreRack(RackSession& s, ProjectRecord& wk, const ProductCatalogue& cat)
{
    // Puts the snapshot back, forcing a rack mount class and one rack. The snapshot is then
    // dropped, so a second restore takes the derive path.
    if (s.Removed) {
        const RemovedRack& r = *s.Removed;
        wk.BlankPanelQty = r.BlankPanelQty;
        wk.BlankPanelQtyL = r.BlankPanelQtyL;
        wk.BlankPanelUnits = r.BlankPanelUnits;
        wk.RackAccessoryQty = r.RackAccessoryQty;
        wk.ZonePanelQty = r.ZonePanelQty;
        wk.MonitorQty = r.MonitorQty;
        wk.MonitorRow = r.MonitorRow;
        wk.EqualizerQty = r.EqualizerQty;
        wk.AmpMountQty = r.AmpMountQty;
        wk.SmallAmpMountQty = r.SmallAmpMountQty;
        wk.MountClass = store::MountClassRack;
        wk.RackQty = 1;
        wk.RackRow = r.RackRow;
        wk.RackUnits = r.RackUnits;
        wk.RackModel = r.RackModel;
        wk.DoorAdded = r.DoorAdded;
        wk.RackWeight = r.RackWeight;
        wk.DoorWeight = r.DoorWeight;
        wk.RackLoadWeight = r.RackLoadWeight;
        s.NeededUnits = r.NeededUnits;
        s.FreeUnits = r.FreeUnits;
        s.Removed.reset();
        return;
    }
    // No copy in this opening: a rack cabinet with no rack chosen yet, and
    // the components the configuration derives for a rack mounting.
    wk.MountClass = store::MountClassRack;
    wk.RackQty = 1;
    if (!Large(wk)) {
        const auto c = config::size::DeriveRackComponents(wk, cat);
        wk.AmpMountQty = c.AmpMountQty;
        wk.SmallAmpMountQty = c.SmallAmpMountQty;
        wk.EqualizerQty = c.EqualizerQty;
        wk.ZonePanelQty = c.ZonePanelQty;
    }
    wk.RackLoadWeight = wk.RackWeight + wk.DoorWeight;
    CountRackUnits(s, wk, cat);
}

RestoredTexts RestorationTexts(const RackSession& s, const ProjectRecord& wk)
{
    RestoredTexts t;
    t.Need = platform::Format(s.NeededUnits, "##");
    t.Have = platform::Format(wk.RackUnits, "##");
    t.Model = wk.RackModel;
    t.EmptyWeight = WeightText(wk.RackWeight + wk.DoorWeight, units::ProjectSystem(wk));
    t.FilledWeight = WeightText(wk.RackLoadWeight, units::ProjectSystem(wk));
    t.KeptNote = s.Note;
    t.Texts = ButtonTexts(RackMoment::Restoration, wk);
    return t;
}

// One line per catalogue rack row, capped at 30, so line i−1 describes row i.
std::vector<QString> RackListLines(const ProductCatalogue& cat)
{
    std::vector<QString> lines;
    for (int r = 1; r <= std::min<int16_t>(cat.RackRows, 30); ++r)
        lines.push_back(QString::number(cat.RackTable[r].Height) + " Units " + cat.RackTable[r].Name);
    return lines;
}

std::vector<QString> MonitorListLines(const ProductCatalogue& cat)
{
    std::vector<QString> lines;
    for (int r = 1; r <= std::min<int16_t>(cat.MonitorRows, 4); ++r) {
        const auto& m = cat.MonitorTable[r];
        lines.push_back(QString::number(m.Height) + " Units " + m.model + " " + m.Name);
    }
    return lines;
}

// Also stores the expansion sentence as the session note and the equipment weight as whole pounds.
RackDisplays DisplaysAfterDrawing(RackSession& s, const ProjectRecord& wk)
{
    RackDisplays d;
    d.Units = RackUnitTexts(s, wk);
    s.Note = d.Units.Expansion;
    d.Model = wk.RackModel;
    const RackWeights w = Weights(wk);
    d.EmptyWeight = WeightText(w.Empty, units::ProjectSystem(wk));
    d.FilledWeight = WeightText(w.Filled, units::ProjectSystem(wk));
    d.EquipmentWeight = WeightText(w.Equipment, units::ProjectSystem(wk));
    s.EquipWeight = WholePounds(w.Equipment);
    return d;
}

RackActivation ActivateRack(RackSession& s, ProjectRecord& wk, const ProductCatalogue& cat)
{
    RackActivation a;
    // A bad row returns at once, with only IndexError set and the record untouched.
    if ((a.IndexError = CheckRackIndexes(wk, cat))) return a;
    switch (wk.MountClass) {
    case store::MountClassUndecided:
        a.Texts = ButtonTexts(RackMoment::ActivationUndecided, wk);
        wk.RackLoadWeight = wk.RackWeight + wk.DoorWeight;
        CountRackUnits(s, wk, cat);
        break;
    // The rack data is reread from the catalogue row before counting. A too-small rack reports it
    // and clears the panels without drawing; a rack that fits fills panels, draws and sets the
    // note.
    case store::MountClassRack:
        a.SelectRow = wk.RackRow > 0 ? wk.RackRow : int16_t(0);
        a.DoorTicked = wk.DoorAdded;
        a.ShowPicture = true;
        SetRackData(wk, cat, wk.RackRow);
        wk.RackLoadWeight = wk.DoorWeight + wk.RackWeight;
        CountRackUnits(s, wk, cat);
        if (wk.RackUnits > 0) {
            if (s.FreeUnits < 0) {
                a.Boxes.push_back(RackSizeMessage(SizeMessage::Short, s.FreeUnits));
                ClearBlankPanels(wk);
            } else {
                FillBlankPanels(s, wk, cat);
                if (auto m = BlankPanelCheck(s, wk)) a.Boxes.push_back(*m);
                a.Draw = true;
                s.Note = UnitsNote(s.FreeUnits);
                a.Note = s.Note;
            }
        }
        a.Texts = ButtonTexts(RackMoment::ActivationRack, wk);
        break;
    default:
        // Counting before RemoveRack lets Need show the units the equipment takes; the removal
        // then discards its snapshot and disables the rack controls.
        wk.RackLoadWeight = wk.RackWeight + wk.DoorWeight;
        CountRackUnits(s, wk, cat);
        a.Need = platform::Format(s.NeededUnits, "##");  // stays shown after the removal
        a.EquipmentWeight = RemoveRack(s, wk, cat, true);
        a.Texts = ButtonTexts(RackMoment::ActivationRemoved, wk);
        a.PrintEnabled = false;
        a.RackListEnabled = false;
        a.DoorEnabled = false;
        a.Note = QString();
        return a;
    }
    a.Need = platform::Format(s.NeededUnits, "##");
    return a;
}

int16_t StageAfterSchematic(int16_t stage, bool drawn, bool sameProject)
{
    return drawn && sameProject ? int16_t(store::StageSchematic) : stage;
}

bool CheckRackChange(const ProjectRecord& prj, const ProjectRecord& wk)
{
    // Only the rack model and the monitor are compared, so a door change alone is not reported as
    // a change.
    return prj.RackModel != wk.RackModel || prj.MonitorQty != wk.MonitorQty || prj.MonitorRow != wk.MonitorRow;
}

Message CancelQuestion()
{
    return Message{"Ok to exit without saving changes?", "Exit Rack Layout Form", Buttons::OkCancel, Icon::None};
}

std::optional<Message> TooSmallDoneQuestion(const RackSession& s, const ProjectRecord& wk)
{
    // Asked only when a rack-mounted project has a chosen rack holding fewer units than needed.
    if (!RackTooSmall(s, wk)) return std::nullopt;
    return Message{"The rack chosen is too small to accommodate the products.  Keep this rack without blank panels?",
                   "Rack Size Error", Buttons::OkCancel, Icon::Exclamation};
}

int16_t StageAfterDone(int16_t stage, bool changed)
{
    return store::StageAfterDone(stage, store::StageRack, store::StageRule::RaiseOrReset, changed);
}

Message SaveQuestion(const QString& projectFileName)
{
    return store::SaveQuestion(projectFileName);
}

QString RackCaption(const QString& company)
{
    // A blank or all-space company name gives the plain caption.
    return company.trimmed().isEmpty() ? QStringLiteral("Rack Design") : "Rack Design for " + company;
}

} // namespace rack
