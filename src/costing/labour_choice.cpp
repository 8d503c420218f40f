#include "costing/labour_choice.h"

#include <algorithm>
#include <cmath>

#include "costing/cable_layout.h"
#include "platform/numbers.h"
#include "rack/rack_rules.h"
#include "store/codes.h"
#include "store/project_extension.h"

namespace costing {

namespace {

using store::ext::Item;
using store::ext::ItemError;

const QByteArray LabourTag = "LABOUR";

std::optional<double> readPct(const Item& it, const QByteArray& key, const QString& what)
{
    if (!it.has(key)) return std::nullopt;
    const double v = it.number(key);
    if (!(v >= 0) || !(v <= 100)) throw ItemError(what + QStringLiteral(" is out of range"), it.line());
    return v;
}

LabourChoice readLabour(const std::vector<Item>& items)
{
    LabourChoice c;
    bool head = false;
    for (const Item& it : items) {
        if (it.tag() != LabourTag) throw ItemError(QStringLiteral("an unknown labour line"), it.line());
        if (head) throw ItemError(QStringLiteral("a second LABOUR line"), it.line());
        head = true;
        const QString method = it.has("method") ? it.text("method") : QStringLiteral("rule");
        if (method == QLatin1String("units")) c.fromUnits = true;
        else if (method != QLatin1String("rule"))
            throw ItemError(QStringLiteral("the labour method is \"units\" or \"rule\""), it.line());
        c.managementPct = readPct(it, "management", QStringLiteral("the project management per cent"));
        c.engineeringPct = readPct(it, "engineering", QStringLiteral("the engineering per cent"));
    }
    return c;
}

std::vector<Item> writeLabour(const LabourChoice& c)
{
    Item it(LabourTag);
    it.set("method", c.fromUnits ? QStringLiteral("units") : QStringLiteral("rule"));
    if (c.managementPct) it.set("management", *c.managementPct);
    if (c.engineeringPct) it.set("engineering", *c.engineeringPct);
    return {it};
}

} // namespace

void RegisterLabourSection() { store::ext::RegisterSection<LabourChoice>(LabourTag, &readLabour, &writeLabour); }

LabourChoice LabourChoiceOf(const store::ProjectRecord& wk)
{
    const LabourChoice* c = wk.Extensions.find<LabourChoice>(LabourTag);
    return c ? *c : LabourChoice{};
}

void SetLabourChoice(store::ProjectRecord& wk, const LabourChoice& c)
{
    if (c == LabourChoice{}) wk.Extensions.erase(LabourTag);
    else wk.Extensions.put(LabourTag, c);
}

int16_t InstallLaborMethod(const store::ProjectRecord& wk)
{
    return LabourFromUnits(wk) ? LaborFromUnitsCode : wk.LaborMethod;
}

LabourUnits ProjectLabourUnits(const store::ProjectRecord& wk, const store::ProductCatalogue& cat)
{
    LabourUnits u = LabourUnitsOf(cat.Labour);
    const LabourChoice c = LabourChoiceOf(wk);
    if (c.managementPct) u.managementPct = *c.managementPct;
    if (c.engineeringPct) u.engineeringPct = *c.engineeringPct;
    return u;
}

std::map<int, Difficulty> ZoneDifficulties(const store::ProjectRecord& wk)
{
    std::map<int, Difficulty> d;
    for (const auto& [zone, level] : CableSettingsOf(wk).zoneDifficulty)
        d[zone] = Difficulty(std::clamp(level, 0, 2));
    return d;
}

LabourBuildUp ProjectLabour(const store::ProjectRecord& wk, const store::ProductCatalogue& cat)
{
    return BuildLabour(wk, CableRunsOf(wk), ProjectLabourUnits(wk, cat), ZoneDifficulties(wk),
                       std::max<int>(rack::RackDevices(wk), 0));
}

UnitsInstallation UnitsInstallationOf(const store::ProjectRecord& wk, const store::ProductCatalogue& cat)
{
    if (wk.LaborSource == store::LaborSubOnly || wk.TotalSpkrs <= 0) return {};
    UnitsInstallation u;
    u.cost = ProjectLabour(wk, cat).total;
    const double markup = wk.LaborMarkup[store::LaborInstall];
    u.price = platform::RoundHalfEven(u.cost * (std::isfinite(markup) ? markup : 0.0), 2);
    return u;
}

} // namespace costing
