// Service pricing: line prices, installation, subtotals, required data,
// markup copy and revert, change test.
#include "costing/service_pricing.h"

#include "costing/money.h"
#include "costing/labour_choice.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/numbers.h"
#include "store/session.h"

namespace costing {

namespace {

// A product or sum held inside the single range: values read from a project
// file can be as large as a single holds, and their product must not become
// infinite (the project file cannot store that).
float Capped(float v)
{
    // A NaN becomes 0, and anything beyond the single range is held at its largest magnitude. For
    // example, 1e30f * 1e30f gives +infinity, and this returns FLT_MAX instead.
    if (std::isnan(v)) return 0.0f;
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return v;
}

// Every line price, installation figure and running sum below goes through these two functions, so
// no stored or summed value can be infinite or NaN.
float Mul(float a, float b) { return Capped(a * b); }
float Add(float a, float b) { return Capped(a + b); }

// LaborBoth counts on both sides, so the internal-labour checks and the subcontract check can both
// apply to the same project.
bool InternalLabor(int16_t source) { return source == store::LaborInternalOnly || source == store::LaborBoth; }
bool SubcontractLabor(int16_t source) { return source == store::LaborSubOnly || source == store::LaborBoth; }

} // namespace

// The state is a part of the session rather than of the window, so closing and reopening the
// window finds the same state.
ServiceState& RunServiceState() { return store::Ses().Part<ServiceState>(); }

int16_t EffectiveLaborSource(int16_t source)
{
    // Sub Only and Both pass through unchanged. Every other value, including 0, reads as Internal
    // Only.
    if (source == store::LaborSubOnly || source == store::LaborBoth) return source;
    return store::LaborInternalOnly;
}

QString MoneyBoxText(float v) { return MoneyText(v, QStringLiteral("####0.00")); }
QString MarkupBoxText(float v) { return platform::Format(v, QStringLiteral("0.00")); }
QString WireCostBoxText(float v) { return MoneyText(v, QStringLiteral("##0.00")); }
QString WireLengthBoxText(float v) { return platform::Format(v, QStringLiteral("#####")); }

QString SubtotalText(float sum, const QString& currency)
{
    // The negated test also catches NaN, so 0, negative sums and NaN all leave the label empty.
    if (!(sum > 0)) return QString();
    return currency + MoneyText(sum, QStringLiteral("###,###.00"));
}

ServicePriceTexts ComputeServicePrices(ServiceState& st, store::ProjectRecord& wk, int16_t source,
                                       const QString& currency)
{
    ServicePriceTexts t;
    float laborCost = 0, laborPrice = 0, otherCost = 0, otherPrice = 0;

    for (int i = 1; i <= store::LaborCostLines; ++i) {
        // The line's price is its cost times its markup, written back into wk. For example, a cost
        // of 100 with a markup of 1.5 stores 150 and shows "150.00".
        wk.LaborPrice[i] = Mul(wk.LaborCost[i], wk.LaborMarkup[i]);
        laborCost = Add(laborCost, wk.LaborCost[i]);
        laborPrice = Add(laborPrice, wk.LaborPrice[i]);
        t.LaborPrice[i] = MoneyBoxText(wk.LaborPrice[i]);
    }

    // Installation: a customer price per speaker for the method in force (the
    // hourly one with the hours multiplied in), and the project's totals.
    const bool subOnly = source == store::LaborSubOnly;
    const float spkrs = float(wk.TotalSpkrs);
    const float instMarkup = wk.LaborMarkup[store::LaborInstall];
    // Under labour from units, the two stored per-speaker prices are not touched. In Sub Only, the
    // totals keep their earlier values, but the block below skips them.
    if (LabourFromUnits(wk)) {
        // the build-up's total; the stored per-speaker prices of today's
        // methods stay as they are for a return to them
        if (!subOnly) {
            const UnitsInstallation u = UnitsInstallationOf(wk, store::Cat());
            st.InstCostTotal = float(u.cost);
            st.InstPriceTotal = float(u.price);
        }
    } else if (PerSpeakerMethod(wk)) {
        // Sub Only zeroes the per-speaker price. The totals are left alone and are not added
        // below.
        if (subOnly) {
            wk.InstPriceSpkrMethod = 0;
        } else {
            // The price per speaker is the markup times the rate. For example, a rate of 20 with a
            // markup of 1.25 gives 25. With 10 speakers, the cost total is 200 and the price total
            // is 250.
            wk.InstPriceSpkrMethod = Mul(instMarkup, st.EntryRatePerSpkr);
            st.InstCostTotal = Mul(spkrs, st.EntryRatePerSpkr);
            st.InstPriceTotal = Mul(spkrs, wk.InstPriceSpkrMethod);
        }
    } else {
        if (subOnly) {
            wk.InstPriceHrMethod = 0;
        } else {
            // Hourly method: the price per speaker is hours times markup times rate. For example,
            // 0.5 h × 1.2 × 40 gives 24. With 10 speakers, the cost is 10 × 0.5 × 40 = 200 and the
            // price is 240.
            wk.InstPriceHrMethod = Mul(Mul(wk.InstHrsPerSpkr, instMarkup), st.EntryRatePerHr);
            st.InstCostTotal = Mul(Mul(spkrs, wk.InstHrsPerSpkr), st.EntryRatePerHr);
            st.InstPriceTotal = Mul(spkrs, wk.InstPriceHrMethod);
        }
    }
    // The installation line joins the labour sums only when internal labour is priced. Its price
    // text also becomes the LaborInstall price label.
    if (!subOnly) {
        laborCost = Add(laborCost, st.InstCostTotal);
        laborPrice = Add(laborPrice, st.InstPriceTotal);
        t.InstCost = MoneyBoxText(st.InstCostTotal);
        t.InstPrice = MoneyBoxText(st.InstPriceTotal);
        t.LaborPrice[store::LaborInstall] = *t.InstPrice;
    }

    for (int i = 1; i <= store::OtherLines; ++i) {
        wk.OtherPrice[i] = Mul(wk.OtherCost[i], wk.OtherMarkup[i]);
        otherCost = Add(otherCost, wk.OtherCost[i]);
        otherPrice = Add(otherPrice, wk.OtherPrice[i]);
        t.OtherPrice[i] = MoneyBoxText(wk.OtherPrice[i]);
    }

    t.LaborCostSum = laborCost;
    t.LaborPriceSum = laborPrice;
    t.OtherCostSum = otherCost;
    t.OtherPriceSum = otherPrice;
    // The subtotal labels come out empty when a sum is not above 0.
    t.SubLaborCost = SubtotalText(laborCost, currency);
    t.SubLaborPrice = SubtotalText(laborPrice, currency);
    t.SubOtherCost = SubtotalText(otherCost, currency);
    t.SubOtherPrice = SubtotalText(otherPrice, currency);
    return t;
}

void FindMissingItems(ServiceState& st, const store::ProjectRecord& wk)
{
    // Running the source through EffectiveLaborSource means an unset or odd source is checked as
    // Internal Only.
    const int16_t source = EffectiveLaborSource(wk.LaborSource);
    const bool perSpkr = PerSpeakerMethod(wk);
    VArr<bool, 1, 9>& m = st.MissingItem;
    // Clearing every flag first stops a flag from an earlier run from lingering.
    m.fill(false);
    // labour from units takes its rates from the catalogue
    const bool rule = !LabourFromUnits(wk);
    m[ReqRatePerSpkr] = rule && InternalLabor(source) && perSpkr && st.EntryRatePerSpkr == 0;
    m[ReqRatePerHr] = rule && InternalLabor(source) && !perSpkr && st.EntryRatePerHr == 0;
    m[ReqHrsPerSpkr] = rule && InternalLabor(source) && !perSpkr && wk.InstHrsPerSpkr == 0;
    m[ReqSubcontractCost] = SubcontractLabor(source) && wk.LaborCost[store::LaborSubcontract] == 0;
    // The zone wire cost is required only for system types above SysRaveVezudu1.
    m[ReqZoneWireCost] = wk.SystemType > store::SysRaveVezudu1 && wk.ZoneWireCost == 0;
    m[ReqLaborMarkup] = wk.OverallMarkup[store::OverallLabor] < 1;
    m[ReqOtherMarkup] = wk.OverallMarkup[store::OverallOther] < 1;
    // DataMissing ends as -1 when any flag is set and 0 otherwise. ShowMissingItems tests only
    // this value.
    st.DataMissing = 0;
    for (int i = 1; i <= RequiredItems; ++i)
        if (m[i]) st.DataMissing = -1;
}

QStringList MissingItemNames(const ServiceState& st, const QString& currency)
{
    // The names are indexed by item minus one, so they must stay in the same order as
    // RequiredItem.
    const QString names[RequiredItems] = {
        currency + QStringLiteral("/Speaker"),
        currency + QStringLiteral("/Hour"),
        QStringLiteral("Hours/Speaker"),
        QStringLiteral("subcontractor cost"),
        QStringLiteral("wire length cost"),
        QStringLiteral("labor service multiplier"),
        QStringLiteral("multifplier for other costs"),
    };
    QStringList out;
    for (int i = 1; i <= RequiredItems; ++i)
        if (st.MissingItem[i]) out << names[i - 1];
    return out;
}

MissingView ShowMissingItems(const ServiceState& st, const QString& currency)
{
    MissingView v;
    // When nothing is missing, the default view is returned: "Done" enabled and an empty note.
    if (st.DataMissing == 0) return v;
    v.DoneEnabled = false;
    v.Note = QStringLiteral("The following items require data: ") +
             MissingItemNames(st, currency).join(QStringLiteral(", "));
    return v;
}

VArr<QString, 1, 9> SetAllLineMarkups(ServiceState& st, store::ProjectRecord& wk, int group)
{
    VArr<QString, 1, 9> texts;
    if (group == GroupLabor) {
        const float overall = wk.OverallMarkup[store::OverallLabor];
        // Each old line markup is saved before it is overwritten, so Revert restores the values
        // from just before this copy. PrevOverallMarkup is not set here.
        for (int i = 1; i <= st.LaborMarkBoxCount && i <= store::LaborMarkupLines; ++i) {
            st.PrevLaborMarkup[i] = wk.LaborMarkup[i];
            wk.LaborMarkup[i] = overall;
            texts[i] = MarkupBoxText(overall);
        }
    } else {
        const float overall = wk.OverallMarkup[store::OverallOther];
        for (int i = 1; i <= store::OtherLines; ++i) {
            st.PrevOtherMarkup[i] = wk.OtherMarkup[i];
            wk.OtherMarkup[i] = overall;
            texts[i] = MarkupBoxText(overall);
        }
    }
    return texts;
}

RevertTexts RevertMarkup(ServiceState& st, store::ProjectRecord& wk, int group)
{
    RevertTexts r;
    if (group == GroupLabor) {
        // This uses the same bound as SetAllLineMarkups, so the labour lines put back are exactly
        // the ones that were copied over.
        r.LineCount = std::min<int>(st.LaborMarkBoxCount, store::LaborMarkupLines);
        for (int i = 1; i <= r.LineCount; ++i) {
            wk.LaborMarkup[i] = st.PrevLaborMarkup[i];
            r.Lines[i] = MarkupBoxText(wk.LaborMarkup[i]);
        }
    } else {
        r.LineCount = store::OtherLines;
        for (int i = 1; i <= r.LineCount; ++i) {
            wk.OtherMarkup[i] = st.PrevOtherMarkup[i];
            r.Lines[i] = MarkupBoxText(wk.OtherMarkup[i]);
        }
    }
    // g folds any group number into 1 or 2, so the PrevOverallMarkup index stays within 1 to 2.
    const int g = group == GroupLabor ? GroupLabor : GroupOther;
    // The Prev copies are only read here, so pressing Revert twice puts back the same values both
    // times.
    wk.OverallMarkup[OverallIndex(g)] = st.PrevOverallMarkup[g];
    r.Overall = MarkupBoxText(wk.OverallMarkup[OverallIndex(g)]);
    return r;
}

bool ServiceDataChanged(const ServiceState& st, const store::ProjectRecord& wk, const store::ProjectRecord& prj)
{
    // After the labour choice, only the fields of the method in force are compared, so a rate kept
    // for the other method never counts as a change.
    if (LabourChoiceOf(wk) != LabourChoiceOf(prj)) return true;
    if (PerSpeakerMethod(wk)) {
        // The window's working rate is compared with the project's stored rate, because the entry
        // boxes store into the working rate and not into wk.
        if (st.EntryRatePerSpkr != prj.InstRatePerSpkr) return true;
        if (wk.InstPriceSpkrMethod != prj.InstPriceSpkrMethod) return true;
    } else {
        if (st.EntryRatePerHr != prj.InstRatePerHr) return true;
        if (wk.InstPriceHrMethod != prj.InstPriceHrMethod) return true;
        if (wk.InstHrsPerSpkr != prj.InstHrsPerSpkr) return true;
        if (wk.InstHrsCust != prj.InstHrsCust) return true;
    }
    if (wk.LaborSource != prj.LaborSource) return true;
    if (wk.ZoneWireLeng != prj.ZoneWireLeng) return true;
    if (wk.HomeRunLeng != prj.HomeRunLeng) return true;
    // This compares OverallMarkup entries 0 and 1 of both records.
    for (int g = 0; g <= 1; ++g)
        if (wk.OverallMarkup[g] != prj.OverallMarkup[g]) return true;
    // Both cost and price are compared for each line. A markup edit with the cost left alone is
    // therefore caught through the price it produced.
    for (int i = 1; i <= store::LaborCostLines; ++i)
        if (wk.LaborCost[i] != prj.LaborCost[i] || wk.LaborPrice[i] != prj.LaborPrice[i]) return true;
    for (int i = 1; i <= store::OtherLines; ++i)
        if (wk.OtherCost[i] != prj.OtherCost[i] || wk.OtherPrice[i] != prj.OtherPrice[i]) return true;
    return false;
}

} // namespace costing
