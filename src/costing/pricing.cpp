// The pricing of a design into the cost table.
#include "costing/pricing.h"

#include "costing/money.h"

#include <QString>
#include <cmath>
#include <cstdint>

#include "costing/equipment_walk.h"
#include "costing/labour_choice.h"
#include "platform/numbers.h"
#include "store/session.h"

namespace costing {

using store::ProjectRecord;

namespace {

// Each statement is evaluated in double (exact for the products of two
// singles) and its result stored as a single.
inline float Sgl(double v) { return static_cast<float>(v); }

constexpr int16_t LowestLevel = store::PriceList;
constexpr int16_t HighestLevel = store::PriceVar;
constexpr float FeetPerSpool = 1000.0f;  // wire costs are per 1000 feet

bool Fits32(double v)
{
    if (!std::isfinite(v)) return false;
    const double r = std::nearbyint(v);
    return r >= -2147483648.0 && r <= 2147483647.0;
}

// The running sums of a run in whole cents, each line added once to its
// subtotal and once to the grand total of its side.
struct CentSums {
    int64_t materials = 0, labour = 0, other = 0, total = 0, equipment = 0;
};

// The amount of a line to the cent, added to its subtotal and the total.
// Refused (nothing added) when the single value leaves the 32-bit range.
double Line(int64_t& sub, int64_t& total, float ext, bool& fits)
{
    if (!Fits32(ext)) {
        fits = false;
        return 0;
    }
    const int64_t cents = CentsOf(ext);
    sub += cents;
    total += cents;
    return double(cents) / 100.0;
}

// An amount already to the cent (labour from units), taken as it is: a
// single would lose cents of a large amount.
double Amount(int64_t& sub, int64_t& total, double amount, bool& fits)
{
    if (!Fits32(amount)) {
        fits = false;
        return 0;
    }
    const int64_t cents = CentsOf(amount);
    sub += cents;
    total += cents;
    return double(cents) / 100.0;
}

double Dollars(int64_t cents) { return double(cents) / 100.0; }

bool TableFits(const CostTable& t)
{
    for (int l = 0; l < store::CostLineCount; ++l) {
        const auto line = static_cast<CostLine>(l);
        if (!Fits32(t.UnitCost[line]) || !Fits32(t.UnitPrice[line]) || !Fits32(t.ExtCost[line]) ||
            !Fits32(t.ExtPrice[line]))
            return false;
    }
    for (int i = 1; i <= 10; ++i) {
        for (const RowValues* a : {&t.SpkrUnitCost, &t.SpkrUnitPrice, &t.PanelUnitCost, &t.PanelUnitPrice})
            if (!Fits32((*a)[i])) return false;
        for (const RowAmounts* a : {&t.SpkrExtCost, &t.SpkrExtPrice, &t.PanelExtCost, &t.PanelExtPrice})
            if (!Fits32((*a)[i])) return false;
    }
    for (int i = 1; i <= store::ServiceLineCount; ++i)
        if (!Fits32(t.ServiceCost[i]) || !Fits32(t.ServicePrice[i])) return false;
    for (double v : {t.MaterialsSubCost, t.MaterialsSubPrice, t.LaborSubCost, t.LaborSubPrice, t.OtherSubCost,
                     t.OtherSubPrice, t.TotalCost, t.TotalPrice, t.EquipmentSubCost, double(t.ZoneWireFeet),
                     double(t.HomeRunFeet), double(t.ZoneWireCostFeet), double(t.HomeRunCostFeet)})
        if (!Fits32(v)) return false;
    return true;
}

// One wiring line: its reseller feet F (plain product, single), and whether
// it is priced on each side. A line of 0 whole feet is not priced.
struct Wire {
    bool cost = false;
    bool price = false;
    float costFeet = 0;
    float priceFeet = 0;  // F for the customer side (its own run count)
};

} // namespace

int16_t CostPriceColumn(int32_t /*quantity*/) { return store::PriceDealer; }

platform::Message TotalsTooLargeMessage()
{
    return {QStringLiteral("The totals of this design are too large to be priced. Please check the quantities, "
                           "wire lengths, costs and markups."),
            QStringLiteral("Pricing Error"), platform::Buttons::Ok, platform::Icon::Critical};
}

namespace {

// One pricing of a design into a cost table: the running sums of both
// sides, and whether every amount so far fits.
struct PricingRun {
    CostTable& t;
    ProjectRecord& wk;
    const store::ProductCatalogue& cat;
    int16_t level;
    bool resellerPass;
    double factor;
    double markup;
    CentSums cost, price;
    bool fits = true;

    void equipment();
    bool wire(CostLine line, bool costOn, float costFeet, bool priceOn, float priceFeet, float perThousand,
              bool& costFlag, bool& priceFlag, float& costFeetOut, float& charged);
    void wires();
    void installation();
    void services();
    void totals();
};

// Equipment rows E1 to E20.
void PricingRun::equipment()
{
    for (const EquipItem& e : EquipmentItems(wk, cat)) {
        const double q = float(e.qty);
        float unitCost = 0;
        double extCost = 0;
        if (resellerPass) {
            unitCost = Sgl(factor * e.price[std::size_t(CostPriceColumn(e.qty))]);
            extCost = Line(cost.materials, cost.total, Sgl(q * unitCost), fits);
            if (fits) cost.equipment += CentsOf(extCost);
        }
        const float unitPrice = Sgl(factor * e.price[std::size_t(level)] * markup);
        const double extPrice = Line(price.materials, price.total, Sgl(q * unitPrice), fits);

        if (e.line == CostLine::Speaker) {
            t.SpkrUnitCost[e.index] = unitCost;
            t.SpkrExtCost[e.index] = extCost;
            t.SpkrUnitPrice[e.index] = unitPrice;
            t.SpkrExtPrice[e.index] = extPrice;
        } else if (e.line == CostLine::BlankPanel) {
            t.PanelUnitCost[e.index] = unitCost;
            t.PanelExtCost[e.index] = extCost;
            t.PanelUnitPrice[e.index] = unitPrice;
            t.PanelExtPrice[e.index] = extPrice;
        } else {
            t.UnitCost[e.line] = unitCost;
            t.ExtCost[e.line] = extCost;
            t.UnitPrice[e.line] = unitPrice;
            t.ExtPrice[e.line] = extPrice;
        }
    }
}

// One wiring line on each side it is priced on; false when its feet leave
// the 32-bit range.
bool PricingRun::wire(CostLine line, bool costOn, float costFeet, bool priceOn, float priceFeet, float perThousand,
                      bool& costFlag, bool& priceFlag, float& costFeetOut, float& charged)
{
    if (costOn) {
        if (!Fits32(costFeet)) return false;
        if (std::nearbyint(double(costFeet)) > 0) {
            costFlag = true;
            costFeetOut = costFeet;
            if (resellerPass) {
                t.UnitCost[line] = Sgl(double(perThousand) / FeetPerSpool);
                t.ExtCost[line] = Line(cost.materials, cost.total, Sgl(double(costFeet) * t.UnitCost[line]), fits);
            }
        }
    }
    if (priceOn) {
        if (!Fits32(priceFeet)) return false;
        const auto whole = static_cast<int32_t>(std::nearbyint(double(priceFeet)));
        if (whole > 0) {
            priceFlag = true;
            charged = GetNewLeng(whole);
            t.UnitPrice[line] = Sgl(markup * double(perThousand) / FeetPerSpool);
            t.ExtPrice[line] = Line(price.materials, price.total, Sgl(double(charged) * t.UnitPrice[line]), fits);
        }
    }
    return true;
}

// Zone wire, then home run.
void PricingRun::wires()
{
    {
        const bool on = wk.ZoneWireLeng > 0 && wk.TotalSpkrs > 1;
        const float feet = on ? Sgl(double(wk.TotalSpkrs - 1) * wk.ZoneWireLeng) : 0.0f;
        fits = wire(CostLine::ZoneWire, on, feet, on, feet, wk.ZoneWireCost, t.ZoneWireCostPriced,
                    t.ZoneWirePricePriced, t.ZoneWireCostFeet, t.ZoneWireFeet) &&
               fits;
    }
    if (fits) {
        // Runs: one per power supply, else one per zone (the reseller from one
        // speaker on, the customer from two).
        const bool hasLeng = wk.HomeRunLeng > 0;
        const bool supplies = wk.PowerSupplyQty > 0;
        const bool costOn = hasLeng && (supplies || wk.TotalSpkrs >= 1);
        const bool priceOn = hasLeng && (supplies || wk.TotalSpkrs >= 2);
        const double runs = supplies ? wk.PowerSupplyQty : wk.ZoneCount;
        const float feet = hasLeng ? Sgl(runs * wk.HomeRunLeng) : 0.0f;
        fits = wire(CostLine::HomeRunWire, costOn, feet, priceOn, feet, wk.HomeRunWireCost, t.HomeRunCostPriced,
                    t.HomeRunPricePriced, t.HomeRunCostFeet, t.HomeRunFeet) &&
               fits;
    }
}

// Installation labour, per speaker. Under "Sub Contractor Only" the
// contractor installs nothing: neither cost nor price.
void PricingRun::installation()
{
    const bool subOnly = wk.LaborSource == store::LaborSubOnly;
    const bool perSpkr = wk.LaborMethod == store::LaborPerSpkr;
    const double spkrs = float(wk.TotalSpkrs > 0 ? wk.TotalSpkrs : 0);
    const CostLine line = CostLine::InstallLabor;
    if (LabourFromUnits(wk)) {
        // one amount, shown a speaker (labour_choice.h)
        const UnitsInstallation u = UnitsInstallationOf(wk, cat);
        if (resellerPass) {
            t.UnitCost[line] = spkrs > 0 ? Sgl(u.cost / spkrs) : 0.0f;
            t.ExtCost[line] = Amount(cost.labour, cost.total, u.cost, fits);
        }
        t.UnitPrice[line] = spkrs > 0 ? Sgl(u.price / spkrs) : 0.0f;
        t.ExtPrice[line] = Amount(price.labour, price.total, u.price, fits);
        return;
    }
    if (resellerPass) {
        t.UnitCost[line] = subOnly ? 0.0f
                                   : (perSpkr ? wk.InstRatePerSpkr
                                              : Sgl(double(wk.InstHrsPerSpkr) * wk.InstRatePerHr));
        t.ExtCost[line] = Line(cost.labour, cost.total, Sgl(spkrs * t.UnitCost[line]), fits);
    }
    if (perSpkr) {
        t.UnitPrice[line] = wk.InstPriceSpkrMethod;
    } else {
        t.UnitPrice[line] = wk.InstPriceHrMethod;
        wk.InstHrsCust = wk.InstHrsPerSpkr;
    }
    if (subOnly) t.UnitPrice[line] = 0;
    t.ExtPrice[line] = Line(price.labour, price.total, Sgl(spkrs * t.UnitPrice[line]), fits);
}

// The service rows by group; a row counts when it is shown.
void PricingRun::services()
{
    for (int i = 1; i <= store::ServiceLineCount; ++i) {
        const auto s = static_cast<store::ServiceLine>(i);
        const bool labour = IsLaborGroup(s);
        if (resellerPass) {
            const float c = ServiceCost(wk, s);
            if (c > 0) t.ServiceCost[i] = Line(labour ? cost.labour : cost.other, cost.total, c, fits);
        }
        const float p = ServicePrice(wk, s);
        if (p > 0) t.ServicePrice[i] = Line(labour ? price.labour : price.other, price.total, p, fits);
    }
}

void PricingRun::totals()
{
    t.MaterialsSubCost = Dollars(cost.materials);
    t.LaborSubCost = Dollars(cost.labour);
    t.OtherSubCost = Dollars(cost.other);
    t.TotalCost = Dollars(cost.total);
    t.EquipmentSubCost = Dollars(cost.equipment);
    t.MaterialsSubPrice = Dollars(price.materials);
    t.LaborSubPrice = Dollars(price.labour);
    t.OtherSubPrice = Dollars(price.other);
    t.TotalPrice = Dollars(price.total);
}

} // namespace

PricingResult ComputeCostsAndPrices(CostTable& t, ProjectRecord& wk, const store::ProductCatalogue& cat,
                                    int16_t level)
{
    // 1. Every line, sum and length back to 0.
    t = CostTable{};
    if (level < LowestLevel || level > HighestLevel) level = store::PriceDirect;
    const bool resellerPass = level > LowestLevel;
    // No control sets the price factor, so a program folder without a
    // defaults file leaves it at 0; a factor that is not above 0 counts as 1
    // rather than pricing every product at nothing.
    const double factor = wk.PriceFactor > 0 && std::isfinite(wk.PriceFactor) ? double(wk.PriceFactor) : 1.0;
    PricingRun run{t, wk, cat, level, resellerPass, factor, double(wk.EquipmentMarkup), {}, {}, true};

    // the reseller's side and the customer's, line by line
    run.equipment();
    run.wires();
    run.installation();
    run.services();
    run.totals();

    if (!run.fits || !TableFits(t)) {
        t = CostTable{};
        return {false, TotalsTooLargeMessage()};
    }
    return {};
}

CostTable& Costs() { return store::Ses().Part<CostTable>(); }

int64_t CentsOf(double amount)
{
    // The same digits as the lists' "#####.00": half to even on the digits
    // the amount shows.
    return std::llround(platform::RoundHalfEven(amount, 2) * 100.0);
}

PricingResult PriceEditBuffer()
{
    const PricingResult r = ComputeCostsAndPrices(Costs(), store::Wk(), store::Cat(), store::Prj().PriceLevel);
    // The project keeps the tax of its first pricing under one.
    if (r.ok) KeepTaxOfPricing(store::Wk());
    return r;
}

float GetNewLeng(int32_t oldLeng)
{
    if (oldLeng <= 1000) return 1000.0f;
    if (oldLeng % 1000 == 0) return static_cast<float>(oldLeng);
    // The leading digit plus one, followed by as many zeros as the length
    // has digits after its first.
    int64_t place = 1;
    while (oldLeng / place >= 10) place *= 10;
    const int64_t lead = oldLeng / place;
    return static_cast<float>((lead + 1) * place);
}

} // namespace costing
