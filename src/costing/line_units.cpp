#include "costing/line_units.h"

#include <algorithm>
#include <cmath>

#include "costing/money.h"
#include "costing/wire_units.h"

namespace costing {

namespace {

int64_t Pow10(int d)
{
    int64_t p = 1;
    for (int i = 0; i < d; ++i) p *= 10;
    return p;
}

// |v| below this is kept exact as a count of 10^-MaxUnitDecimals (and its
// products with a quantity in hundredths fit 128 bits).
constexpr double Largest = 1e12;

bool Scaled(double v, int decimals, int64_t& out)
{
    const double s = v * double(Pow10(decimals));
    if (!std::isfinite(s) || std::fabs(v) >= Largest) return false;
    out = std::llround(s);
    return true;
}

// Hundredths of the shown quantity times units of 10^-d lie within half a
// cent of the total (an exact half cent reads either way).
bool AddsUp(int64_t qtyHundredths, int64_t unitScaled, int decimals, int64_t totalCents)
{
    const __int128 product = __int128(qtyHundredths) * unitScaled;  // 10^-(d+2)
    const __int128 div = Pow10(decimals);
    __int128 gap = product - __int128(totalCents) * div;
    if (gap < 0) gap = -gap;
    return 2 * gap <= div;
}

} // namespace

bool ShownLineAddsUp(double shownQty, double shownUnit, double total)
{
    int64_t q = 0, t = 0, u = 0;
    if (!Scaled(shownQty, 2, q) || !Scaled(total, 2, t) || !Scaled(shownUnit, MaxUnitDecimals, u)) return false;
    return AddsUp(q, u, MaxUnitDecimals, t);
}

ShownUnit UnitForTotal(double shownQty, double unit, double total, int minDecimals)
{
    const int first = std::clamp(minDecimals, 0, MaxUnitDecimals);
    ShownUnit shown{unit, first};
    int64_t q = 0, t = 0;
    if (!Scaled(shownQty, 2, q) || !Scaled(total, 2, t) || q == 0 || !std::isfinite(unit)) return shown;
    // the fewest decimals: the unit priced from, else the total over the
    // quantity shown
    for (int d = first; d <= MaxUnitDecimals; ++d) {
        for (const double candidate : {unit, double(t) / double(q)}) {
            int64_t u = 0;
            if (Scaled(candidate, d, u) && AddsUp(q, u, d, t)) return {double(u) / double(Pow10(d)), d};
        }
    }
    return shown;
}

int PatternDecimals(const QString& pattern)
{
    const int dot = pattern.indexOf(u'.');
    return dot < 0 ? 0 : int(pattern.size()) - dot - 1;
}

QString PatternWithDecimals(const QString& pattern, int decimals)
{
    const int dot = pattern.indexOf(u'.');
    const QString whole = dot < 0 ? pattern : pattern.left(dot);
    return decimals <= 0 ? whole : whole + u'.' + QString(decimals, u'0');
}

double ShownQuantity(const ListRow& r, units::System s)
{
    const bool wire = r.kind == RowKind::ZoneWire || r.kind == RowKind::HomeRun;
    if (!wire || s != units::System::Metric) return double(r.qty);
    return std::round(units::FeetToMetres(double(r.qty)) * 100.0) / 100.0;
}

ShownUnit RowUnit(const ListRow& r, units::System s, int minDecimals)
{
    const bool wire = r.kind == RowKind::ZoneWire || r.kind == RowKind::HomeRun;
    const double unit = wire ? WireUnitPrice(r.unit, s) : double(r.unit);
    return UnitForTotal(ShownQuantity(r, s), unit, r.ext, minDecimals);
}

QString RowUnitText(const ListRow& r, units::System s, const QString& pattern)
{
    const ShownUnit u = RowUnit(r, s, PatternDecimals(pattern));
    return MoneyText(u.value, PatternWithDecimals(pattern, std::max(u.decimals, PatternDecimals(pattern))));
}

} // namespace costing
