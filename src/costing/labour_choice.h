#pragma once
// How a project prices its installation labour besides today's methods (per
// speaker, per hour, chosen in the default data): from the firm's labour
// units in the catalogue (labour_units.h). The choice and the project's own
// per cents of project management and engineering are section LABOUR of the
// extension block (store/project_extension.h):
//
//   LABOUR method="units" management=5 engineering=5
//
// method is "units" or "rule" (today's method); a per cent not given is the
// catalogue's. A project that never chose labour from units has no LABOUR
// line and is written byte for byte as before; going back to today's method
// with the catalogue's per cents removes the line again.
//
// Labour from units prices the installation line as one amount: the
// build-up's total (installation at the crew rate, project management and
// engineering) is its cost, that cost times the installation markup its
// price; the unit values shown are those amounts a speaker. Under "Sub
// Contractor Only" it has neither cost nor price, as today.
#include <QString>

#include <cstdint>
#include <optional>

#include "costing/labour_units.h"
#include "store/store.h"

namespace costing {

struct LabourChoice {
    bool fromUnits = false;
    std::optional<double> managementPct;   // the catalogue's when not set
    std::optional<double> engineeringPct;
    bool operator==(const LabourChoice&) const = default;
};

// Registers section LABOUR (once, at start-up).
void RegisterLabourSection();

LabourChoice LabourChoiceOf(const store::ProjectRecord& wk);
// Stores it; today's method with the catalogue's per cents removes the section.
void SetLabourChoice(store::ProjectRecord& wk, const LabourChoice& c);
inline bool LabourFromUnits(const store::ProjectRecord& wk) { return LabourChoiceOf(wk).fromUnits; }

// The method code the lists name the installation line by: store::LaborPerSpkr,
// store::LaborPerHour, or LaborFromUnitsCode.
constexpr int16_t LaborFromUnitsCode = 3;
int16_t InstallLaborMethod(const store::ProjectRecord& wk);

// The units the project uses: the catalogue's, with its own per cents.
LabourUnits ProjectLabourUnits(const store::ProjectRecord& wk, const store::ProductCatalogue& cat);
// The build-up of the design: its cable runs (cable_runs.h), its zones'
// difficulties (section CABLE), the rack's devices.
LabourBuildUp ProjectLabour(const store::ProjectRecord& wk, const store::ProductCatalogue& cat);
// The difficulty of each zone the project marks.
std::map<int, Difficulty> ZoneDifficulties(const store::ProjectRecord& wk);

// The installation of labour from units: cost and price (0 under "Sub
// Contractor Only" or without speakers).
struct UnitsInstallation {
    double cost = 0;   // to the cent
    double price = 0;  // to the cent
};
UnitsInstallation UnitsInstallationOf(const store::ProjectRecord& wk, const store::ProductCatalogue& cat);

} // namespace costing
