// The equipment walk: the rows of the design in their one order.
#include "costing/equipment_walk.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace costing {

using store::CatalogItem;
using store::MiscRow;
using store::ProductCatalogue;
using store::ProjectRecord;

namespace {

// Catalogue rows with a role in the walk.
constexpr int16_t ClosedShelfKind = 1;
constexpr int16_t OpenShelfKind = 2;
constexpr int16_t RackMounted = 1;     // MountClass: in a rack cabinet

bool RowLoaded(int row, int16_t rows, int hi) { return row >= 1 && row <= rows && row <= hi; }

template <class Item>
void Fill(EquipItem& e, const Item& c)
{
    e.model = c.model;
    e.name = c.Name;
    for (int k = 1; k <= 4; ++k) e.price[std::size_t(k)] = c.Price[k];
    e.columns = 4;
}

EquipItem Make(EquipRow row, CostLine line, int32_t qty)
{
    EquipItem e;
    e.row = row;
    e.line = line;
    e.qty = qty;
    return e;
}

} // namespace

namespace {

using Items = std::vector<EquipItem>;

void AddMisc(Items& out, const ProductCatalogue& cat, EquipRow row, CostLine line, int16_t qty, MiscRow m)
{
    if (qty <= 0) return;
    EquipItem e = Make(row, line, qty);
    Fill(e, cat.MiscTable[m]);
    out.push_back(std::move(e));
}

// E1 to E6: generator, scheduler, masker, monitor and amplifiers.
void AddSourcesAndAmplifiers(Items& out, const ProjectRecord& wk, const ProductCatalogue& cat)
{
    // E1 generator: not with the amplifier that carries its own generator.
    if (wk.GenQty > 0 && wk.AmpRow != store::AmpRowWithGen && RowLoaded(wk.GenRow, cat.GenRows, 6)) {
        EquipItem e = Make(EquipRow::Generator, CostLine::Generator, wk.GenQty);
        Fill(e, cat.GenTable[wk.GenRow]);
        out.push_back(std::move(e));
    }
    AddMisc(out, cat, EquipRow::Scheduler, CostLine::Scheduler, wk.SchedulerQty, store::Scheduler);
    if (wk.MaskerQty > 0 && RowLoaded(wk.MaskerRow, cat.MaskerRows, 6)) {
        EquipItem e = Make(EquipRow::Masker, CostLine::Masker, wk.MaskerQty);
        Fill(e, cat.MaskerTable[wk.MaskerRow]);
        out.push_back(std::move(e));
    }
    if (wk.MonitorQty > 0 && RowLoaded(wk.MonitorRow, cat.MonitorRows, 4)) {
        EquipItem e = Make(EquipRow::Monitor, CostLine::Monitor, wk.MonitorQty);
        Fill(e, cat.MonitorTable[wk.MonitorRow]);
        out.push_back(std::move(e));
    }
    // E5/E6: two amplifier sets on one catalogue row are one row.
    const bool merged = wk.AmpQty > 0 && wk.Amp2Qty > 0 && wk.Amp2Row == wk.AmpRow;
    if (wk.AmpQty > 0 && RowLoaded(wk.AmpRow, cat.AmpRows, 10)) {
        const int32_t q = merged ? int32_t(wk.AmpQty) + int32_t(wk.Amp2Qty) : int32_t(wk.AmpQty);
        EquipItem e = Make(EquipRow::AmplifierA, CostLine::AmplifierA, q);
        Fill(e, cat.AmpTable[wk.AmpRow]);
        out.push_back(std::move(e));
    }
    if (wk.Amp2Qty > 0 && !merged && RowLoaded(wk.Amp2Row, cat.AmpRows, 10)) {
        EquipItem e = Make(EquipRow::AmplifierB, CostLine::AmplifierB, wk.Amp2Qty);
        Fill(e, cat.AmpTable[wk.Amp2Row]);
        out.push_back(std::move(e));
    }
}

// E13 and E14: the zone control and the shelf.
void AddZoneControlAndShelf(Items& out, const ProjectRecord& wk, const ProductCatalogue& cat)
{
    // E13: the first zone-control product with a quantity, with that quantity.
    const int zoneRows = std::min<int>(cat.ZoneCtrlRows, 4);
    for (int i = 1; i <= zoneRows; ++i) {
        if (wk.ZoneCtrlQty[i] > 0) {
            EquipItem e = Make(EquipRow::ZoneControl, CostLine::ZoneControl, wk.ZoneCtrlQty[i]);
            Fill(e, cat.ZoneCtrlTable[i]);
            out.push_back(std::move(e));
            break;
        }
    }

    // E14: the shelf of its kind; a kind that names no shelf is priced at 0.
    if (wk.ShelfQty > 0) {
        EquipItem e = Make(EquipRow::Shelf, CostLine::Shelf, wk.ShelfQty);
        if (wk.ShelfKind == ClosedShelfKind) Fill(e, cat.MiscTable[store::ClosedShelf]);
        else if (wk.ShelfKind == OpenShelfKind) Fill(e, cat.MiscTable[store::OpenShelf]);
        out.push_back(std::move(e));
    }
}

// E15: one row per speaker model with speakers.
void AddSpeakers(Items& out, const ProjectRecord& wk, const ProductCatalogue& cat)
{
    const int spkrRows = std::min<int>(cat.SpkrRows, 10);
    for (int i = 1; i <= spkrRows; ++i) {
        if (wk.SpkrModelTotals[i] <= 0) continue;
        EquipItem e = Make(EquipRow::Speaker, CostLine::Speaker, wk.SpkrModelTotals[i]);
        e.index = i;
        const auto& s = cat.SpkrTable[i];
        e.model = s.model;
        e.name = s.Name;
        for (int k = 1; k <= 6; ++k) e.price[std::size_t(k)] = s.Price[k];
        e.columns = 6;
        out.push_back(std::move(e));
    }
}

// E17: blank panels, the vented ones for the large system.
void AddBlankPanels(Items& out, const ProjectRecord& wk, const ProductCatalogue& cat)
{
    const bool large = wk.SystemType == store::SysLarge;
    const int panelRows = std::min<int>(large ? cat.Panel1Rows : cat.PanelRows, 4);
    for (int i = 1; i <= panelRows; ++i) {
        const int16_t q = large ? wk.BlankPanelQtyL[i] : wk.BlankPanelQty[i];
        if (q <= 0) continue;
        EquipItem e = Make(EquipRow::BlankPanel, CostLine::BlankPanel, q);
        e.index = i;
        Fill(e, large ? cat.Panel1Table[i] : cat.PanelTable[i]);
        out.push_back(std::move(e));
    }
}

// E18/E19: rack cabinet and door, only when mounted in a rack cabinet.
void AddRackCabinet(Items& out, const ProjectRecord& wk)
{
    if (wk.RackQty <= 0 || wk.MountClass != RackMounted) return;
    EquipItem e = Make(EquipRow::RackCabinet, CostLine::RackCabinet, wk.RackQty);
    e.model = wk.RackModel;
    e.name = wk.RackName;
    for (int k = 1; k <= 4; ++k) e.price[std::size_t(k)] = wk.RackPrice[k];
    out.push_back(std::move(e));
    if (wk.DoorAdded) {
        EquipItem d = Make(EquipRow::RackDoor, CostLine::RackDoor, std::max<int16_t>(wk.DoorQty, 0));
        d.model = wk.DoorModel;
        d.name = wk.DoorName;
        for (int k = 1; k <= 4; ++k) d.price[std::size_t(k)] = wk.DoorPrice[k];
        out.push_back(std::move(d));
    }
}

} // namespace

std::vector<EquipItem> EquipmentItems(const ProjectRecord& wk, const ProductCatalogue& cat)
{
    std::vector<EquipItem> out;
    out.reserve(24);
    AddSourcesAndAmplifiers(out, wk, cat);
    AddMisc(out, cat, EquipRow::GenAmp, CostLine::GenAmp, wk.GenAmpQty, store::GenAmp);
    AddMisc(out, cat, EquipRow::AmpMount, CostLine::AmpMount, wk.AmpMountQty, store::AmpMount);
    AddMisc(out, cat, EquipRow::RearSupport, CostLine::RearSupport, wk.RearSupportQty, store::RearSupport);
    AddMisc(out, cat, EquipRow::SmallAmpMount, CostLine::SmallAmpMount, wk.SmallAmpMountQty, store::SmallAmpMount);
    AddMisc(out, cat, EquipRow::Equalizer, CostLine::Equalizer, wk.EqualizerQty, store::Equalizer);
    AddMisc(out, cat, EquipRow::ZonePanel, CostLine::ZonePanel, wk.ZonePanelQty, store::ZonePanel);
    AddZoneControlAndShelf(out, wk, cat);
    AddSpeakers(out, wk, cat);
    AddMisc(out, cat, EquipRow::RackAccessory, CostLine::RackAccessory, wk.RackAccessoryQty, store::RackAccessory);
    AddBlankPanels(out, wk, cat);
    AddRackCabinet(out, wk);
    AddMisc(out, cat, EquipRow::PowerSupply, CostLine::PowerSupply, wk.PowerSupplyQty, store::PowerSupply);
    return out;
}

bool IsLaborGroup(ServiceLine s) { return s <= ServiceLine::ShopDrawing; }

namespace {

struct ServiceSource {
    bool labour;  // LaborCost/LaborPrice, else OtherCost/OtherPrice
    int line;
};

ServiceSource SourceOf(ServiceLine s)
{
    switch (s) {
    case ServiceLine::Design: return {true, store::LaborDesign};
    case ServiceLine::Removal: return {true, store::LaborRemoval};
    case ServiceLine::Subcontract: return {true, store::LaborSubcontract};
    case ServiceLine::Equalization: return {true, store::LaborEqualization};
    case ServiceLine::Travel: return {true, store::LaborTravel};
    case ServiceLine::PerDiem: return {true, store::LaborPerDiem};
    case ServiceLine::Cleanup: return {false, store::OtherCleanup};
    case ServiceLine::Consultant: return {false, store::OtherConsultant};
    case ServiceLine::ShopDrawing: return {false, store::OtherShopDrawing};
    case ServiceLine::Freight: return {false, store::OtherFreight};
    case ServiceLine::Permit: return {false, store::OtherPermit};
    case ServiceLine::Taxes: return {false, store::OtherTaxes};
    case ServiceLine::Rental: return {false, store::OtherRental};
    case ServiceLine::ServiceContract: return {false, store::OtherServiceContract};
    case ServiceLine::Misc: return {false, store::OtherMisc};
    }
    return {false, store::OtherMisc};
}

} // namespace

float ServiceCost(const ProjectRecord& wk, ServiceLine s)
{
    const ServiceSource src = SourceOf(s);
    return src.labour ? wk.LaborCost[src.line] : wk.OtherCost[src.line];
}

float ServicePrice(const ProjectRecord& wk, ServiceLine s)
{
    const ServiceSource src = SourceOf(s);
    return src.labour ? wk.LaborPrice[src.line] : wk.OtherPrice[src.line];
}

namespace {

// Whole feet of a wire length (a half to the even neighbour); the pricing
// has refused lengths outside the 32-bit range.
int32_t WholeFeet(float feet)
{
    const double r = std::nearbyint(double(feet));
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return 0;
    return int32_t(r);
}

} // namespace

std::vector<ListRow> WalkRows(const CostTable& t, const ProjectRecord& wk, const ProductCatalogue& cat, Side side,
                              RowSet set)
{
    const bool reseller = side == Side::Reseller;
    std::vector<ListRow> out;
    out.reserve(40);
    for (EquipItem& e : EquipmentItems(wk, cat)) {
        ListRow r;
        r.kind = RowKind::Equipment;
        r.row = e.row;
        r.line = e.line;
        r.index = e.index;
        r.qty = e.qty;
        r.model = std::move(e.model);
        r.name = std::move(e.name);
        if (e.line == CostLine::Speaker) {
            r.unit = reseller ? t.SpkrUnitCost[e.index] : t.SpkrUnitPrice[e.index];
            r.ext = reseller ? t.SpkrExtCost[e.index] : t.SpkrExtPrice[e.index];
        } else if (e.line == CostLine::BlankPanel) {
            r.unit = reseller ? t.PanelUnitCost[e.index] : t.PanelUnitPrice[e.index];
            r.ext = reseller ? t.PanelExtCost[e.index] : t.PanelExtPrice[e.index];
        } else {
            r.unit = reseller ? t.UnitCost[e.line] : t.UnitPrice[e.line];
            r.ext = reseller ? t.ExtCost[e.line] : t.ExtPrice[e.line];
        }
        out.push_back(std::move(r));
    }
    if (set == RowSet::Equipment) return out;

    auto line = [&](RowKind kind, EquipRow row, CostLine l, int32_t qty) {
        ListRow r;
        r.kind = kind;
        r.row = row;
        r.line = l;
        r.qty = qty;
        r.unit = reseller ? t.UnitCost[l] : t.UnitPrice[l];
        r.ext = reseller ? t.ExtCost[l] : t.ExtPrice[l];
        out.push_back(std::move(r));
    };
    if (reseller ? t.ZoneWireCostPriced : t.ZoneWirePricePriced)
        line(RowKind::ZoneWire, EquipRow::ZoneWire, CostLine::ZoneWire,
             WholeFeet(reseller ? t.ZoneWireCostFeet : t.ZoneWireFeet));
    if (reseller ? t.HomeRunCostPriced : t.HomeRunPricePriced)
        line(RowKind::HomeRun, EquipRow::HomeRun, CostLine::HomeRunWire,
             WholeFeet(reseller ? t.HomeRunCostFeet : t.HomeRunFeet));
    if (wk.TotalSpkrs > 0) line(RowKind::InstallLabor, EquipRow::InstallLabor, CostLine::InstallLabor, wk.TotalSpkrs);

    for (int i = 1; i <= store::ServiceLineCount; ++i) {
        const auto s = static_cast<ServiceLine>(i);
        const double v = reseller ? t.ServiceCost[i] : t.ServicePrice[i];
        if (!(v > 0)) continue;
        ListRow r;
        r.kind = RowKind::Service;
        r.row = EquipRow::Service;
        r.service = s;
        r.qty = 1;
        r.unit = float(v);
        r.ext = v;
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace costing
